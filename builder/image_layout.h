// The 448-byte programming image, field by field: the builder writes these
// fields, and every reader of an image (tavo decode, the tests) finds its bytes
// here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tavo::imageLayout {

// A run of bytes: where it starts and how long it is.
struct Field {
  std::size_t offset;
  std::size_t size;

  constexpr std::size_t end() const { return offset + size; }
  // A field given relative to this one (a part of a key bank).
  constexpr Field part(Field inner) const { return {offset + inner.offset, inner.size}; }
};

inline constexpr std::size_t imageSize = 448;

inline constexpr Field header{0, 4};
inline constexpr std::array<std::uint8_t, header.size> headerBytes = {0x0F, 0x04, 0x01, 0x50};
// The feature byte, the timer (x 24, low byte first) and nine bytes 0xFF.
inline constexpr Field featureBlock{4, 12};
// One library record per library slot; a code set with fewer libraries repeats
// its last record.
inline constexpr std::array<Field, 3> libraryRecords = {{{16, 80}, {96, 80}, {176, 80}}};
inline constexpr std::size_t libraryRecordSize = libraryRecords[0].size;
// (n mod 1000) mod 256, (n mod 1000) div 256, n div 1000.
inline constexpr Field codeNumber{256, 3};
// Bank 1 carries keys 1..42, bank 2 keys 43..84.
inline constexpr std::array<Field, 2> keyBanks = {{{259, 64}, {323, 64}}};
// Four key type bits a slot, slot 2m in the high half of byte m; then two bytes 0x00.
inline constexpr Field keyTypes{387, 23};
// Six entries of four bytes, one a code record; the last repeated.
inline constexpr Field recordTable{410, 24};
inline constexpr Field zeroFill{434, 4};
inline constexpr Field onesFill{438, 8};
// The 16-bit sum of the bytes before it, high byte first.
inline constexpr Field checksum{446, 2};

// Within a key bank: the key data byte of each slot, four bytes 0x00, then the
// three planes of the slots' 3-bit selectors (most significant bit first).
inline constexpr Field bankKeyData{0, 42};
inline constexpr Field bankZeroFill{42, 4};
inline constexpr std::array<Field, 3> bankSelectorPlanes = {{{46, 6}, {52, 6}, {58, 6}}};

// Within a library record: the data field's length + 15, the header byte, two
// timing words (low byte first), the timing set and bit pattern keys, the library
// data, the timing set's eight bytes and four bit pattern blocks.
inline constexpr Field libraryLength{0, 1};
inline constexpr Field libraryHeader{1, 1};
inline constexpr std::array<Field, 2> libraryTimingWords = {{{2, 2}, {4, 2}}};
inline constexpr Field libraryTimingSetKey{6, 1};
inline constexpr Field libraryBitPatternKey{7, 1};
inline constexpr Field libraryData{8, 32};
inline constexpr Field libraryTimingBytes{40, 8};
inline constexpr Field libraryPatterns{48, 32};
inline constexpr std::size_t libraryPatternBlockSize = 8;  // four slots of a block each

// The fields in their order: each starts where the one before ends.
inline constexpr std::array<Field, 13> imageFields = {
    header,     featureBlock, libraryRecords[0], libraryRecords[1], libraryRecords[2],
    codeNumber, keyBanks[0],  keyBanks[1],       keyTypes,          recordTable,
    zeroFill,   onesFill,     checksum};
inline constexpr std::array<Field, 5> bankFields = {bankKeyData, bankZeroFill, bankSelectorPlanes[0],
                                                    bankSelectorPlanes[1], bankSelectorPlanes[2]};

constexpr bool tiles(std::span<const Field> fields, std::size_t size) {
  std::size_t at = 0;
  for (const Field& f : fields) {
    if (f.offset != at) return false;
    at = f.end();
  }
  return at == size;
}
static_assert(tiles(imageFields, imageSize));
static_assert(tiles(bankFields, keyBanks[0].size) && keyBanks[0].size == keyBanks[1].size);
inline constexpr std::array<Field, 9> libraryFields = {
    libraryLength,        libraryHeader, libraryTimingWords[0], libraryTimingWords[1], libraryTimingSetKey,
    libraryBitPatternKey, libraryData,   libraryTimingBytes,    libraryPatterns};
static_assert(tiles(libraryFields, libraryRecordSize));
static_assert(libraryPatterns.size == 4 * libraryPatternBlockSize);

// The bytes of a field of an image (imageSize bytes, or a block of that field's
// size for a part).
template <typename Bytes>
auto bytesOf(Bytes& image, Field f) {
  return std::span(image).subspan(f.offset, f.size);
}

}  // namespace tavo::imageLayout
