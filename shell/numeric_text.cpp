/*
 * Reads a number from the left and stops at the first character that doesn't fit, so "12a" gives
 * 12.
 */
#include "shell/numeric_text.h"

#include <algorithm>
#include <limits>

namespace tavo {

std::int16_t leadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  long value = 0;
  // The cap at each digit prevents overflow on long input yet lies outside the 16-bit range:
  // "999999" stops at 100000 and is clamped to 32767.
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
    value = std::min(value * 10 + (text[i].unicode() - u'0'), 100000L);
  if (negative) value = -value;
  using Limits = std::numeric_limits<std::int16_t>;
  return static_cast<std::int16_t>(std::clamp(value, long{Limits::min()}, long{Limits::max()}));
}

}  // namespace tavo
