// Places and sizes in twips on Qt's device-independent pixels: 15 twips a pixel,
// font sizes in points at 96 pixels an inch, as the window was laid out.
#pragma once

#include "shell/layout.h"

#include <QFont>
#include <QWidget>

#include <cmath>

namespace tavo {

inline constexpr int twipsPerPixel = 15;

inline int pixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / twipsPerPixel));
}
inline int twips(int pixelCount) { return pixelCount * twipsPerPixel; }

// Whole pixels for a size in points, rounded as the screen fonts were (10 pt: 13 px).
inline int fontPixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

inline QFont windowFont(const QString& family, double points, bool bold = false) {
  QFont font(family);
  font.setPixelSize(fontPixels(points));
  font.setBold(bold);
  return font;
}
inline QFont windowFont(const layout::Font& f) {
  return windowFont(QString::fromLatin1(f.family), f.points, f.bold);
}

// Left, Top, Width and Height of a control, in twips.
inline void place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
}
inline void place(QWidget* w, const layout::Rect& r) { place(w, r.left, r.top, r.width, r.height); }
inline void moveTo(QWidget* w, const layout::Point& p) { w->move(pixels(p.left), pixels(p.top)); }
inline void setLeft(QWidget* w, int left) { w->move(pixels(left), w->y()); }
inline void setTop(QWidget* w, int top) { w->move(w->x(), pixels(top)); }
inline void setWidth(QWidget* w, int width) { w->resize(pixels(width), w->height()); }
inline void setHeight(QWidget* w, int height) { w->resize(w->width(), pixels(height)); }
inline int leftOf(const QWidget* w) { return twips(w->x()); }
inline int topOf(const QWidget* w) { return twips(w->y()); }
inline int widthOf(const QWidget* w) { return twips(w->width()); }
inline int heightOf(const QWidget* w) { return twips(w->height()); }

// The control's own Visible setting, whatever its window's state.
inline bool isShown(const QWidget* w) { return !w->isHidden(); }

}  // namespace tavo
