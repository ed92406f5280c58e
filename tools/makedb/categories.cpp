/*
 * Supplies the category names, their file text and a weighted random category index.
 */
#include "tools/makedb/categories.h"

namespace tavo::gen {

const std::vector<std::string>& categoryNames() {
  // The order must match the Category enum, whose values index this list.
  static const std::vector<std::string> names = {"TV",  "VCR",    "SAT",    "DVD",   "AUDIO", "CABLE",
                                                 "AUX", "TV/VCR", "TV/DVD", "DVB-T", "CD",    "AMPLIFIER"};
  return names;
}

std::uint8_t randomCategory(Prng& rng) {
  // Repeats are the weights: tv fills 5 of the 24 places, cable one.
  static const std::vector<std::uint8_t> weighted = {tv,    tv,  tv,    tv,    tv,   vcr,  vcr,   vcr,
                                                     sat,   sat, sat,   dvd,   dvd,  dvd,  audio, audio,
                                                     cable, aux, tvVcr, tvDvd, dvbT, dvbT, cd,    amplifier};
  return rng.pick(weighted);
}

std::string categoryFile() {
  std::string text;
  for (const auto& name : categoryNames()) text += name + "\r\n";
  return text;
}

}  // namespace tavo::gen
