// The model records looked at eight at a time with AVX-512 VBMI. Two records
// share a 64-byte register: one load, one byte shuffle and one multishift give
// the first 32 groups of both names; table lookups masked to the text before
// each name's end give per-group weights, and sums of bytes count them.
#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>

#include "database/model_prefilter.h"
#include "database/model_records.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace tavo {

#if defined(__x86_64__) && defined(__GNUC__)

namespace {

// A byte shuffle that fills each quadword k with the six loaded bytes from
// lastByte[k] down (the rest of it, and a quadword with no lastByte, with byte
// 0): eight six-bit groups, in the order of the text. A name's text begins at
// its field's last byte.
constexpr std::array<std::uint8_t, 64> quadwordsFrom(std::initializer_list<int> lastByte) {
  std::array<std::uint8_t, 64> order{};
  std::size_t k = 0;
  for (const int last : lastByte) {
    for (int j = 0; j < 6; ++j)
      order[8 * k + static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(last - j);
    ++k;
  }
  return order;
}

// The shuffles below take the name as the record's first 30 bytes, one record
// after the other.
static_assert(modelRecord::name.offset == 0 && modelRecord::name.size == 30 && modelRecord::size == 36);

// The load starts at byte 6 of the first record of a pair, so both
// records' bytes 6-29 are in it: the first record's at 0-23, the second's at
// 36-59. Each half then holds the first 32 groups of its name.
alignas(64) constexpr auto pairOrder = quadwordsFrom({23, 17, 11, 5, 59, 53, 47, 41});
constexpr std::size_t pairLoadOffset = 6;

// Quadwords of two records side by side: even and odd lanes of a pair of
// registers, to add neighbours.
alignas(64) constexpr std::int64_t evenLanes[8] = {0, 2, 4, 6, 8, 10, 12, 14};
alignas(64) constexpr std::int64_t oddLanes[8] = {1, 3, 5, 7, 9, 11, 13, 15};

// Bits 31 and 63 set: each half then has an end at the latest at its last
// group; a name that shows none before it is looked at in full.
constexpr std::uint64_t lastGroups = 0x8000000080000000;
constexpr std::uint64_t firstGroups = 0x0000000100000001;
constexpr std::uint64_t unseenBits = 0x4000000040000000;

constexpr std::size_t batch = 8;

// The plain forms of these leave their unused source undefined, which
// GCC 12 reports as uninitialized; with every lane kept they are the same.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) __m512i shuffleBytes(__m512i index, __m512i bytes) {
  return _mm512_maskz_permutexvar_epi8(~__mmask64{0}, index, bytes);
}
__attribute__((target("avx512f"))) __m512i upperCount(__m512i sums) {
  return _mm512_maskz_srli_epi64(__mmask8{0xFF}, sums, 6);
}
__attribute__((target("avx512f"))) __m512i positivePart(__m512i x) {
  return _mm512_maskz_max_epi64(__mmask8{0xFF}, x, _mm512_setzero_si512());
}
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) __m512i sixBitGroups(__m512i shifts, __m512i bytes) {
  return _mm512_maskz_multishift_epi64_epi8(~__mmask64{0}, shifts, bytes);
}

// Quadword k of the result: the sum of the four quadwords of record k, the
// records in pairs as loaded.
__attribute__((target("avx512f"))) __m512i byRecord(const __m512i (&sums)[4], __m512i even, __m512i odd) {
  const __m512i p = _mm512_add_epi64(_mm512_permutex2var_epi64(sums[0], even, sums[1]),
                                     _mm512_permutex2var_epi64(sums[0], odd, sums[1]));
  const __m512i q = _mm512_add_epi64(_mm512_permutex2var_epi64(sums[2], even, sums[3]),
                                     _mm512_permutex2var_epi64(sums[2], odd, sums[3]));
  return _mm512_add_epi64(_mm512_permutex2var_epi64(p, even, q), _mm512_permutex2var_epi64(p, odd, q));
}

// All 40 groups of one name, for the few whose end lies past the first 32.
alignas(64) constexpr auto wholeOrder = quadwordsFrom({29, 23, 17, 11, 5});
constexpr std::uint64_t allGroups = (std::uint64_t{1} << 40) - 1;
constexpr std::uint64_t fieldBytes = (std::uint64_t{1} << 30) - 1;

// The groups of a name whose class has bit.
__attribute__((target("avx512f,avx512bw"))) std::uint64_t groupsWith(__m512i classes, std::uint8_t bit) {
  return _cvtmask64_u64(_mm512_test_epi8_mask(classes, _mm512_set1_epi8(static_cast<char>(bit)))) & allGroups;
}

__attribute__((target("avx512f,avx512bw,avx512vbmi,popcnt,bmi"))) NameCounts countWhole(
    const std::uint8_t* rec, __m512i shifts, __m512i classes) {
  const __m512i field = _mm512_maskz_loadu_epi8(fieldBytes, rec);
  const __m512i groups = sixBitGroups(shifts, shuffleBytes(_mm512_load_si512(wholeOrder.data()), field));
  const __m512i cls = shuffleBytes(groups, classes);
  const std::uint64_t ends = groupsWith(cls, name_class::end);
  const std::uint64_t text = ends ? (ends & (0 - ends)) - 1 : allGroups;
  NameCounts n;
  n.letters = std::popcount(text & ~groupsWith(cls, name_class::separator));
  n.foreign = std::popcount(text & groupsWith(cls, name_class::foreign));
  for (std::size_t j = 0; j < trackedCharacters; ++j)
    n.tracked[j] = std::popcount(text & groupsWith(cls, name_class::tracked(j)));
  return n;
}

}  // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vl,popcnt,bmi"))) std::size_t pickWithVectors(
    const ModelPrefilter& filter, std::span<const std::uint8_t> records, std::vector<std::uint32_t>& picked) {
  const std::size_t count = records.size() / modelRecordLength;
  if (!filter.wantsEveryBrand()) {
    // One brand: its few records are looked at one by one.
    const __m512i shifts = _mm512_set1_epi64(0x2A241E18120C0600);
    const __m512i classes = _mm512_loadu_si512(filter.classes().data());
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* rec = records.data() + i * modelRecordLength;
      const ModelRecordView view(rec, modelRecordLength);
      if (isEmptyModel(view) || !filter.wantsBrand(modelBrandNumber(view))) continue;
      if (filter.admits(countWhole(rec, shifts, classes))) picked.push_back(static_cast<std::uint32_t>(i));
    }
    return count;
  }
  const std::size_t whole = count / batch * batch;
  if (whole == 0) return 0;
  const std::size_t start = picked.size();
  std::vector<std::uint32_t> unseenRecords(whole + batch);
  std::size_t unseenCount = 0;
  const __m256i recordInBatch = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);

  const __m512i order = _mm512_load_si512(pairOrder.data());
  const __m512i shifts = _mm512_set1_epi64(0x2A241E18120C0600);  // group m of a quadword at bit 6m
  const auto& tables = filter.vectorWeights();
  const __m512i weights[3] = {_mm512_load_si512(tables[0].data()), _mm512_load_si512(tables[1].data()),
                              _mm512_load_si512(tables[2].data())};
  const __m512i even = _mm512_load_si512(evenLanes);
  const __m512i odd = _mm512_load_si512(oddLanes);
  const __m512i zero = _mm512_setzero_si512();
  const __m512i classes = _mm512_loadu_si512(filter.classes().data());
  const __m512i low6 = _mm512_set1_epi64(63);

  const ModelPrefilter::Shape shape = filter.shape();
  const __m512i length = _mm512_set1_epi64(shape.length);
  const __m512i similarLimit = _mm512_set1_epi64(shape.similarLimit);
  const __m512i h = _mm512_set1_epi64(shape.h);
  __m512i need[trackedCharacters];
  for (std::size_t j = 0; j < trackedCharacters; ++j) need[j] = _mm512_set1_epi64(shape.need[j]);

  for (std::size_t base = 0; base < whole; base += batch) {
    __m512i sums[3][4];
    // Records whose end lies past the groups looked at: their text reaches
    // group 30. Pair p marks bits 2p and 2p + 32.
    std::uint64_t unseenMarks = 0;
    // Unrolled, so the sums stay in registers.
#pragma GCC unroll 4
    for (std::size_t pair = 0; pair < 4; ++pair) {
      const std::uint8_t* first = records.data() + (base + 2 * pair) * modelRecordLength;
      const __m512i bytes = _mm512_loadu_si512(first + pairLoadOffset);
      const __m512i groups = sixBitGroups(shifts, shuffleBytes(order, bytes));
      // The first weights table marks the end in its top bit.
      const __m512i weights0 = shuffleBytes(groups, weights[0]);
      const std::uint64_t endMarks = _cvtmask64_u64(_mm512_movepi8_mask(weights0)) | lastGroups;
      // In each half, the groups before its first end.
      const std::uint64_t text = (endMarks - firstGroups) & ~endMarks;
      unseenMarks |= (text & unseenBits) >> (30 - 2 * pair);
      const __mmask64 inText = _cvtu64_mask64(text);
      sums[0][pair] = _mm512_sad_epu8(_mm512_maskz_mov_epi8(inText, weights0), zero);
#pragma GCC unroll 2
      for (std::size_t w = 1; w < 3; ++w)
        sums[w][pair] = _mm512_sad_epu8(_mm512_maskz_permutexvar_epi8(inText, groups, weights[w]), zero);
    }
    const __m512i total[3] = {byRecord(sums[0], even, odd), byRecord(sums[1], even, odd),
                              byRecord(sums[2], even, odd)};
    const __m512i letters = _mm512_and_si512(total[0], low6);
    const __m512i foreign = upperCount(total[0]);
    const __m512i counts[trackedCharacters] = {_mm512_and_si512(total[1], low6), upperCount(total[1]),
                                               _mm512_and_si512(total[2], low6), upperCount(total[2])};
    __m512i missing = zero;
#pragma GCC unroll 4
    for (std::size_t j = 0; j < trackedCharacters; ++j)
      missing = _mm512_add_epi64(missing, positivePart(_mm512_sub_epi64(need[j], counts[j])));
    const __mmask8 maySimilar = _mm512_cmplt_epi64_mask(letters, similarLimit) &
                                _mm512_cmplt_epi64_mask(foreign, h) & _mm512_cmplt_epi64_mask(missing, h);
    const __mmask8 mayContain = _mm512_cmpeq_epi64_mask(missing, zero);
    unsigned admitted = _mm512_cmpge_epi64_mask(letters, length) & (mayContain | maySimilar);
    // Those are counted in full after the block, without a branch here.
    const auto unseen = static_cast<__mmask8>(unseenMarks | (unseenMarks >> 31));
    // (A compressing store to memory is slow on some processors: compress in
    // the register, store all eight.)
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(unseenRecords.data() + unseenCount),
        _mm256_maskz_compress_epi32(
            unseen, _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(base)), recordInBatch)));
    unseenCount += static_cast<std::size_t>(std::popcount(static_cast<unsigned>(unseen)));
    admitted &= ~static_cast<unsigned>(unseen);

    for (; admitted != 0; admitted &= admitted - 1) {
      const std::size_t i = base + static_cast<std::size_t>(std::countr_zero(admitted));
      // An empty record (byte 29 = 255) starts with an end: never admitted.
      picked.push_back(static_cast<std::uint32_t>(i));
    }
  }
  const std::size_t before = picked.size();
  for (std::size_t u = 0; u < unseenCount; ++u) {
    const std::uint32_t i = unseenRecords[u];
    if (filter.admits(countWhole(records.data() + std::size_t{i} * modelRecordLength, shifts, classes)))
      picked.push_back(i);
  }
  // Records in file order, as the search fills its slots.
  if (picked.size() > before) std::sort(picked.begin() + static_cast<std::ptrdiff_t>(start), picked.end());
  return whole;
}

#else

std::size_t pickWithVectors(const ModelPrefilter&, std::span<const std::uint8_t>,
                            std::vector<std::uint32_t>&) {
  return 0;
}

#endif

}  // namespace tavo
