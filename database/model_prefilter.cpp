#include "database/model_prefilter.h"

#include <algorithm>

#include "database/model_records.h"
#include "database/packed_text.h"

namespace tavo {

namespace {

constexpr unsigned endGroup = 63;

// The six bits of g in reverse order.
unsigned reversed6(unsigned g) {
  unsigned r = 0;
  for (int i = 0; i < 6; ++i) r |= ((g >> i) & 1u) << (5 - i);
  return r;
}

// The group a character is stored as; endGroup when a name cannot hold it.
unsigned groupOf(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 32 && code < 32 + endGroup ? code - 32u : endGroup;
}

}  // namespace

bool available(NamePrefilter how) {
  if (how != NamePrefilter::vector) return true;
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool hasVbmi = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                              __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vl");
  return hasVbmi;
#else
  return false;
#endif
}

NamePrefilter bestNamePrefilter() {
  return available(NamePrefilter::vector) ? NamePrefilter::vector : NamePrefilter::portable;
}

ModelPrefilter::ModelPrefilter(std::string_view strippedQuery, bool similarAllowed, std::size_t h,
                               const BrandChoice& brand, NamePrefilter how)
    : length_(static_cast<int>(strippedQuery.size())),
      h_(static_cast<int>(h)),
      brand_(brand),
      how_(available(how) ? how : NamePrefilter::portable) {
  // An empty query is contained in every name; a character no name can hold
  // (a lower-case letter, say) is left to the full comparison.
  looking_ = how != NamePrefilter::off && !strippedQuery.empty();
  std::array<int, 64> held{};  // how often the query holds each group
  for (char c : strippedQuery) {
    const unsigned g = groupOf(c);
    if (g == endGroup) looking_ = false;
    ++held[g];
  }
  if (!looking_) {
    how_ = NamePrefilter::off;
    return;
  }
  similarLimit_ = similarAllowed ? std::min(3 * h_, length_ + h_) : 0;
  // The tracked characters: held most often first, then the earlier.
  std::array<unsigned, 64> order{};
  std::size_t distinct = 0;
  for (char c : strippedQuery) {
    const unsigned g = groupOf(c);
    if (std::find(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(distinct), g) ==
        order.begin() + static_cast<std::ptrdiff_t>(distinct))
      order[distinct++] = g;
  }
  std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(distinct),
                   [&](unsigned x, unsigned y) { return held[x] > held[y]; });
  const std::size_t tracked = std::min(distinct, trackedCharacters);
  for (std::size_t j = 0; j < tracked; ++j) need_[j] = held[order[j]];
  for (unsigned g = 0; g < 64; ++g) {
    std::uint8_t bits = 0;
    if (g == endGroup)
      bits = name_class::end;
    else if (tavo::isSeparator(static_cast<char>(g + 32)))
      bits = name_class::separator;
    else if (held[g] == 0)
      bits = name_class::foreign;
    for (std::size_t j = 0; j < tracked; ++j)
      if (order[j] == g) bits |= name_class::tracked(j);
    classes_[reversed6(g)] = bits;
  }
  for (std::size_t g = 0; g < 64; ++g) {
    const std::uint8_t c = classes_[g];
    const auto has = [c](std::uint8_t bit) { return (c & bit) ? 1u : 0u; };
    const unsigned letter = has(name_class::end) | has(name_class::separator) ? 0 : 1;
    std::uint64_t w = letter | std::uint64_t{has(name_class::foreign)} << countBits;
    for (std::size_t j = 0; j < trackedCharacters; ++j)
      w |= std::uint64_t{has(name_class::tracked(j))} << (countBits * (2 + j));
    countWeights_[g] = has(name_class::end) ? endWeight : w;
    vectorWeights_[0][g] =
        static_cast<std::uint8_t>(letter + 64 * has(name_class::foreign) + 0x80 * has(name_class::end));
    vectorWeights_[1][g] =
        static_cast<std::uint8_t>(has(name_class::tracked(0)) + 64 * has(name_class::tracked(1)));
    vectorWeights_[2][g] =
        static_cast<std::uint8_t>(has(name_class::tracked(2)) + 64 * has(name_class::tracked(3)));
  }
}

NameCounts ModelPrefilter::countsOf(std::uint64_t sums) {
  const auto field = [sums](std::size_t i) { return static_cast<int>((sums >> (countBits * i)) & 63u); };
  NameCounts n;
  n.letters = field(0);
  n.foreign = field(1);
  for (std::size_t j = 0; j < trackedCharacters; ++j) n.tracked[j] = field(2 + j);
  return n;
}

NameCounts ModelPrefilter::count(const std::uint8_t* field) const {
  // Byte 30 first, each byte from its lowest bit: a group's first bit is its
  // highest, so the groups come out reversed, as the tables are indexed. All
  // six counts are summed at once, six bits each.
  std::uint64_t sums = 0;
  for (int k = 0; k < 5; ++k) {
    std::uint64_t word = 0;
    for (int j = 0; j < 6; ++j) word |= std::uint64_t{field[29 - 6 * k - j]} << (8 * j);
    for (int m = 0; m < 8; ++m) {
      const std::uint64_t w = countWeights_[(word >> (6 * m)) & 63u];
      if (w == endWeight) return countsOf(sums);
      sums += w;
    }
  }
  return countsOf(sums);
}

void ModelPrefilter::pick(std::span<const std::uint8_t> records, std::vector<std::uint32_t>& picked) const {
  const std::size_t done = how_ == NamePrefilter::vector ? pickWithVectors(*this, records, picked) : 0;
  const std::size_t count = records.size() / modelRecordLength;
  for (std::size_t i = done; i < count; ++i) {
    const ModelRecordView rec(records.data() + i * modelRecordLength, modelRecordLength);
    if (isEmptyModel(rec) || !wantsBrand(modelBrandNumber(rec))) continue;
    if (looking_ && !admits(this->count(rec.data()))) continue;
    picked.push_back(static_cast<std::uint32_t>(i));
  }
}

}  // namespace tavo
