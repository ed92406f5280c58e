#include "database/edit_distance.h"

#include "database/format_limits.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tavo {

namespace {

constexpr auto maxResult = static_cast<std::size_t>(max16BitValue);  // the distance is a 16-bit value

std::int16_t clamp16(std::size_t v) { return static_cast<std::int16_t>(std::min(v, maxResult)); }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// Levenshtein distance, one row of the table at a time.
std::size_t rowDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

EditDistanceFrom::EditDistanceFrom(std::string_view pattern) : pattern_(pattern) {
  if (pattern_.size() > 64) return;
  for (std::size_t i = 0; i < pattern_.size(); ++i)
    positions_[static_cast<unsigned char>(pattern_[i])] |= std::uint64_t{1} << i;
}

std::int16_t EditDistanceFrom::operator()(std::string_view text) const {
  if (pattern_.empty()) return clamp16(text.size());
  if (text.empty()) return clamp16(pattern_.size());
  if (pattern_.size() == text.size() && equalIgnoringCase(pattern_, text)) return 0;
  if (pattern_.size() > 64) return clamp16(rowDistance(pattern_, text));

  // Bit-parallel Levenshtein: one column of the table per character of text,
  // held as vertical +1/-1 deltas of the pattern's rows.
  const std::uint64_t last = std::uint64_t{1} << (pattern_.size() - 1);
  std::uint64_t plusV = ~std::uint64_t{0};
  std::uint64_t minusV = 0;
  std::size_t score = pattern_.size();
  for (char c : text) {
    const std::uint64_t eq = positions_[static_cast<unsigned char>(c)];
    const std::uint64_t xv = eq | minusV;
    const std::uint64_t xh = (((eq & plusV) + plusV) ^ plusV) | eq;
    std::uint64_t plusH = minusV | ~(xh | plusV);
    std::uint64_t minusH = plusV & xh;
    if (plusH & last)
      ++score;
    else if (minusH & last)
      --score;
    plusH = (plusH << 1) | 1;  // row 0 grows by one per column
    minusH <<= 1;
    plusV = minusH | ~(xv | plusH);
    minusV = plusH & xv;
  }
  return clamp16(score);
}

std::int16_t minOfThree(std::int16_t a, std::int16_t b, std::int16_t c) { return std::min({a, b, c}); }

std::int16_t editDistance(std::string_view a, std::string_view b) {
  // The distance is symmetric: the shorter text makes the cheaper pattern.
  if (b.size() < a.size()) std::swap(a, b);
  return EditDistanceFrom(a)(b);
}

}  // namespace tavo
