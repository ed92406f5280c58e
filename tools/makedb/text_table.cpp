#include "tools/makedb/text_table.h"

namespace tavo::gen {

std::string quoted(Prng& rng, const std::string& field) {
  switch (rng.below(4)) {
    case 0:
      return "\"" + field + "\"";
    case 1:
      return "'" + field + "'";
    default:
      return field;
  }
}

std::string hex2(unsigned value) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[(value >> 4) & 15u], digits[value & 15u]};
}

std::string hex4(unsigned value) { return hex2(value >> 8) + hex2(value & 255u); }

std::string halves(int halfUnits) {
  std::string text = std::to_string(halfUnits / 2);
  if (halfUnits % 2 != 0) text += ".5";
  return text;
}

}  // namespace tavo::gen
