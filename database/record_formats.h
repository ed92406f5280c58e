// The record files of the code database, field by field: where each field of
// a record lies, and each record as a struct read from its bytes and written
// back (tavo-makedb writes through the same definitions). Bytes count from 0;
// a two-byte number is high byte x 256 + low byte, wherever the two stand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tavo {

// A field of one byte.
struct ByteField {
  std::size_t at;
  constexpr std::uint8_t of(std::span<const std::uint8_t> record) const { return record[at]; }
  constexpr void put(std::span<std::uint8_t> record, std::uint8_t value) const { record[at] = value; }
};

// A two-byte number whose bytes stand apart.
struct NumberField {
  std::size_t high;
  std::size_t low;
  constexpr std::uint16_t of(std::span<const std::uint8_t> record) const {
    return static_cast<std::uint16_t>(record[high] * 256 + record[low]);
  }
  constexpr void put(std::span<std::uint8_t> record, std::uint16_t value) const {
    record[high] = static_cast<std::uint8_t>(value >> 8);
    record[low] = static_cast<std::uint8_t>(value & 0xFF);
  }
};

// A run of bytes (a packed name, a code record).
struct BytesField {
  std::size_t offset;
  std::size_t size;
  constexpr std::span<const std::uint8_t> of(std::span<const std::uint8_t> record) const {
    return record.subspan(offset, size);
  }
};

// zelr1.dat: model records.
namespace modelRecord {
inline constexpr std::size_t size = 36;
inline constexpr BytesField name{0, 30};  // packed text
// The name's last byte, 255: an empty record that every scan skips.
inline constexpr ByteField emptyMark{29};
inline constexpr std::uint8_t empty = 255;
inline constexpr NumberField brand{33, 30};
inline constexpr ByteField category{31};  // index into the category names
inline constexpr NumberField modelKey{32, 35};
// Bit 7: the category label; bits 0-5: the suffix letter.
inline constexpr ByteField flags{34};
}  // namespace modelRecord

struct ModelRecord {
  std::array<std::uint8_t, modelRecord::name.size> name{};
  std::uint16_t brand = 0;
  std::uint8_t category = 0;
  std::uint16_t modelKey = 0;
  std::uint8_t flags = 0;
};

// zelr3.dat: brand records; the record number is the brand number.
namespace brandRecord {
inline constexpr std::size_t size = 20;
inline constexpr BytesField name{0, 18};           // packed text
inline constexpr NumberField linkedBrand{18, 19};  // 0: none
}  // namespace brandRecord

struct BrandRecord {
  std::array<std::uint8_t, brandRecord::name.size> name{};
  std::uint16_t linkedBrand = 0;
};

// zelr8.dat: code-set records, a model key's code set.
namespace codeSetRecord {
inline constexpr std::size_t size = 24;
inline constexpr NumberField modelKey{2, 0};
inline constexpr ByteField selector{1};  // the record takes part when 0 or 1
inline constexpr ByteField category{8};
inline constexpr NumberField codeNumber{14, 22};
}  // namespace codeSetRecord

struct CodeSetRecord {
  std::uint16_t modelKey = 0;
  std::uint8_t selector = 0;
  std::uint8_t category = 0;
  std::uint16_t codeNumber = 0;
};

// zelr22.dat: key records, one key of a code set.
namespace keyRecord {
inline constexpr std::size_t size = 13;
inline constexpr ByteField keyIndex{1};  // 1..84; others are passed over
inline constexpr NumberField codeNumber{2, 7};
inline constexpr NumberField codeRecord{10, 5};  // record number in zelr4.dat; 0: none
inline constexpr ByteField keyData{11};
inline constexpr ByteField keyType{12};
}  // namespace keyRecord

struct KeyRecord {
  std::uint8_t keyIndex = 0;
  std::uint16_t codeNumber = 0;
  std::uint16_t codeRecord = 0;
  std::uint8_t keyData = 0;
  std::uint8_t keyType = 0;
};

// zelr4.dat: code records, numbered from 1.
namespace codeRecord {
inline constexpr std::size_t size = 6;
inline constexpr ByteField library{0};
inline constexpr ByteField codeValue{1};  // 0: the key has no code
// Bytes 2 and 3 enter the image's record table; 4 and 5 only tell records apart.
inline constexpr BytesField codeBytes{2, 4};
}  // namespace codeRecord

// A name packed into the name field of a model or brand record (packText6).
std::array<std::uint8_t, modelRecord::name.size> packedModelName(std::string_view name);
std::array<std::uint8_t, brandRecord::name.size> packedBrandName(std::string_view name);

using ModelRecordBytes = std::array<std::uint8_t, modelRecord::size>;
using BrandRecordBytes = std::array<std::uint8_t, brandRecord::size>;
using CodeSetRecordBytes = std::array<std::uint8_t, codeSetRecord::size>;
using KeyRecordBytes = std::array<std::uint8_t, keyRecord::size>;

// Each record from its bytes (a span of at least the record's size), and back:
// encodeInto writes the fields the tool reads and leaves the other bytes as
// they are; encode leaves them 0x00.
ModelRecord decodeModelRecord(std::span<const std::uint8_t> bytes);
void encodeInto(std::span<std::uint8_t> bytes, const ModelRecord& record);
BrandRecord decodeBrandRecord(std::span<const std::uint8_t> bytes);
void encodeInto(std::span<std::uint8_t> bytes, const BrandRecord& record);
CodeSetRecord decodeCodeSetRecord(std::span<const std::uint8_t> bytes);
void encodeInto(std::span<std::uint8_t> bytes, const CodeSetRecord& record);
KeyRecord decodeKeyRecord(std::span<const std::uint8_t> bytes);
void encodeInto(std::span<std::uint8_t> bytes, const KeyRecord& record);

template <class Record, std::size_t size>
std::array<std::uint8_t, size> encode(const Record& record) {
  std::array<std::uint8_t, size> bytes{};
  encodeInto(bytes, record);
  return bytes;
}
inline ModelRecordBytes encode(const ModelRecord& r) { return encode<ModelRecord, modelRecord::size>(r); }
inline BrandRecordBytes encode(const BrandRecord& r) { return encode<BrandRecord, brandRecord::size>(r); }
inline CodeSetRecordBytes encode(const CodeSetRecord& r) {
  return encode<CodeSetRecord, codeSetRecord::size>(r);
}
inline KeyRecordBytes encode(const KeyRecord& r) { return encode<KeyRecord, keyRecord::size>(r); }

}  // namespace tavo
