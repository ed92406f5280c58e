/*
 * Field text for the tables. quoted makes one draw per call and leaves about half the fields bare,
 * so call order shapes the output.
 */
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

std::string halves(int halfUnits) {
  std::string text = std::to_string(halfUnits / 2);
  if (halfUnits % 2 != 0) text += ".5";
  return text;
}

}  // namespace tavo::gen
