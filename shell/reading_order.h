// The order in which the window is read: the text area top to bottom (left to
// right at one height), then the button column. The keyboard (Tab) and a screen
// reader both follow it.
#pragma once

#include "shell/layout.h"
#include "shell/twips.h"

#include <QRect>

namespace tavo {

inline bool readsBefore(const QRect& a, const QRect& b) {
  const int column = pixels(layout::textAreaRight);
  const bool aInColumn = a.left() >= column;
  const bool bInColumn = b.left() >= column;
  if (aInColumn != bInColumn) return bInColumn;
  if (a.top() != b.top()) return a.top() < b.top();
  return a.left() < b.left();
}

}  // namespace tavo
