// Whose models a search looks at: every brand's, or one brand's with the brand
// it is linked to.
#pragma once

#include <cstdint>
#include <variant>

namespace tavo {

// The empty brand entry: the models of every brand.
struct EveryBrand {
  bool operator==(const EveryBrand&) const = default;
};

// One brand of zelr3.dat and the brand its record links it to.
struct OneBrand {
  std::int32_t brandNumber = 1;  // record number in zelr3.dat, from 1
  // Bytes 19-20 of its record, compared as they stand: 0 (no linked brand)
  // also takes the models whose brand field is 0.
  std::int32_t linkedBrand = 0;
  bool operator==(const OneBrand&) const = default;
};

using BrandChoice = std::variant<EveryBrand, OneBrand>;

// Whether a model record whose brand field holds brand belongs to the choice.
inline bool takesBrand(const OneBrand& one, std::int32_t brand) {
  return brand == one.brandNumber || brand == one.linkedBrand;
}
inline bool takesBrand(const BrandChoice& choice, std::int32_t brand) {
  const auto* one = std::get_if<OneBrand>(&choice);
  return one == nullptr || takesBrand(*one, brand);
}

}  // namespace tavo
