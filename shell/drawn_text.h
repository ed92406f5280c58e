// Texts drawn on the window's surface: a persistent layer under the controls,
// kept until it is cleared, repainted whenever the window is.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace tavo {

struct DrawnText {
  QString text;
  QString fontName;
  int x = 0;  // twips, top-left corner
  int y = 0;
  double size = 0;  // points
  int colour = 0;   // palette index
  bool bold = false;

  bool operator==(const DrawnText&) const = default;
};

// The 16-colour palette; black for an index outside 0..15.
QColor paletteColour(int index);

// Where a text shows on the window, in pixels: its advance by its line's height.
QRect drawnTextRect(const DrawnText& text);

void paintDrawnTexts(QPainter& painter, const std::vector<DrawnText>& texts);

}  // namespace tavo
