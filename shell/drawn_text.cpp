/*
 * Turns stored texts into pixel rectangles and painter calls. drawnTextRect and paintDrawnTexts
 * build the font and position from the same fields, so a change to one must be made in the other
 * for the rectangle to keep matching what is painted.
 */
#include "shell/drawn_text.h"

#include "shell/twips.h"

#include <QFontMetrics>
#include <QPainter>

#include <array>

namespace tavo {

QColor paletteColour(int index) {
  static constexpr std::array<QRgb, 16> palette = {
      qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
      qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
      qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
  if (index < 0 || index >= static_cast<int>(palette.size())) return QColor(palette[0]);
  return QColor(palette[static_cast<std::size_t>(index)]);
}

QRect drawnTextRect(const DrawnText& t) {
  const QFontMetrics metrics(windowFont(t.fontName, t.size, t.bold));
  return QRect(pixels(t.x), pixels(t.y), metrics.horizontalAdvance(t.text), metrics.height());
}

void paintDrawnTexts(QPainter& painter, const std::vector<DrawnText>& texts) {
  for (const DrawnText& t : texts) {
    const QFont font = windowFont(t.fontName, t.size, t.bold);
    painter.setFont(font);
    painter.setPen(paletteColour(t.colour));
    const QFontMetrics metrics(font);
    // drawText takes the baseline, while y is the top of the line: a top at pixel 100 with an
    // ascent of 12 is drawn at 112.
    painter.drawText(QPoint(pixels(t.x), pixels(t.y) + metrics.ascent()), t.text);
  }
}

}  // namespace tavo
