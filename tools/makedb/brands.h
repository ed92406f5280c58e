// The brands (zelr3.dat): a few dozen hand-picked invented names first, then names
// made of syllables.
#pragma once

#include "tools/makedb/key_layout.h"

#include "database/record_formats.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::gen {

struct Brand {
  std::string name;    // at most 24 characters of the packed-text alphabet
  std::string prefix;  // letters its model names start with
  int weight = 1;      // share of the models
  std::uint16_t linked = 0;
};

// Packed text of exactly fieldBytes bytes: the text cut to what the field holds,
// characters outside the alphabet replaced by blanks.
Bytes packName(std::string_view text, std::size_t fieldBytes);

std::vector<Brand> makeBrands(std::uint64_t seed, int count);

// zelr3.dat: packed name, then the linked brand number, high byte first.
Bytes brandFile(const std::vector<Brand>& brands);

}  // namespace tavo::gen
