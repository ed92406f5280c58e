// The quick look a model search takes at every record of zelr1.dat before it
// unpacks a name: the packed name is read as its 40 six-bit groups and only
// counted, so most records are passed over without building a string.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "database/brand_choice.h"

namespace tavo {

// How the names are looked at. `vector` needs an x86-64 processor with
// AVX-512 VBMI; `portable` runs anywhere; `off` picks every record of the brand.
enum class NamePrefilter { off, portable, vector };

bool available(NamePrefilter how);
// `vector` where the processor has it, else `portable`.
NamePrefilter bestNamePrefilter();

// Up to four different characters of the query are counted in each name, the
// ones the query holds most often first, then the earlier.
inline constexpr std::size_t trackedCharacters = 4;

// What the look learns of one name (separators are '-', '.', ' ' and '/').
struct NameCounts {
  int letters = 0;                               // characters that are not separators
  int foreign = 0;                               // of those, characters the query does not hold
  std::array<int, trackedCharacters> tracked{};  // how often it holds each tracked character
};

// Class bits of one six-bit group.
namespace name_class {
inline constexpr std::uint8_t end = 1;  // 63: the name ends before it
inline constexpr std::uint8_t separator = 2;
inline constexpr std::uint8_t foreign = 4;  // a character the query does not hold
inline constexpr std::uint8_t tracked(std::size_t j) { return static_cast<std::uint8_t>(8u << j); }
}  // namespace name_class

class ModelPrefilter {
 public:
  // strippedQuery has no separators; similarAllowed and h as the search uses
  // them; brand: whose records are picked.
  ModelPrefilter(std::string_view strippedQuery, bool similarAllowed, std::size_t h, const BrandChoice& brand,
                 NamePrefilter how);

  // Appends to picked the index in records (36 bytes each) of every record
  // that is not empty, belongs to the brands looked for and whose name may
  // equal, contain or resemble the query. Never leaves out one that does.
  void pick(std::span<const std::uint8_t> records, std::vector<std::uint32_t>& picked) const;

  // Whether a name with these counts may match (true for every name when
  // the look is off).
  bool admits(const NameCounts& n) const {
    // Each occurrence of a tracked character the name lacks, and each of its
    // characters the query lacks, costs an edit of its own; a name that
    // equals or contains the query lacks none. Plain & and |: the answer is
    // a coin toss per name, a branch would mispredict half the time.
    int missing = 0;
    for (std::size_t j = 0; j < trackedCharacters; ++j) missing += std::max(0, need_[j] - n.tracked[j]);
    const bool maySimilar = (n.letters < similarLimit_) & (n.foreign < h_) & (missing < h_);
    return (!looking_) | ((n.letters >= length_) & ((missing == 0) | maySimilar));
  }

  struct Shape {
    int length;                               // characters of the query
    int similarLimit;                         // names this long or longer cannot be similar (0: none can)
    int h;                                    // a similar name is fewer than h edits away
    std::array<int, trackedCharacters> need;  // how often the query holds each tracked character
  };
  Shape shape() const { return {length_, similarLimit_, h_, need_}; }

  // The class bits of every six-bit group, indexed by the group with its six
  // bits in reverse order (the order a little-endian read of the field gives).
  const std::array<std::uint8_t, 64>& classes() const { return classes_; }

  // The same classes as weights for the vector look, three tables. Each byte
  // is two counts, the second in units of 64: letters and foreign characters
  // (with the end in the top bit), then the tracked characters two by two.
  using VectorWeights = std::array<std::array<std::uint8_t, 64>, 3>;
  const VectorWeights& vectorWeights() const { return vectorWeights_; }

  // Counts one name from its 30 packed bytes.
  NameCounts count(const std::uint8_t* field) const;

  bool wantsEveryBrand() const { return std::holds_alternative<EveryBrand>(brand_); }
  bool wantsBrand(std::int32_t brand) const { return takesBrand(brand_, brand); }

 private:
  bool looking_ = false;
  int length_ = 0;
  int similarLimit_ = 0;
  int h_ = 0;
  std::array<int, trackedCharacters> need_{};
  BrandChoice brand_;
  NamePrefilter how_ = NamePrefilter::off;
  std::array<std::uint8_t, 64> classes_{};
  // For the portable count: each group's contribution to the six counts,
  // six bits a count (a name holds at most 40 groups); the end stands apart.
  static constexpr std::size_t countBits = 6;
  static constexpr std::uint64_t endWeight = ~std::uint64_t{0};
  std::array<std::uint64_t, 64> countWeights_{};
  alignas(64) VectorWeights vectorWeights_{};
  static NameCounts countsOf(std::uint64_t sums);
};

// The AVX-512 VBMI pass over a block; only called where available(vector).
// Picks the records of whole groups of eight and returns how many it looked
// at; the rest are left to the portable look.
std::size_t pickWithVectors(const ModelPrefilter& filter, std::span<const std::uint8_t> records,
                            std::vector<std::uint32_t>& picked);

}  // namespace tavo
