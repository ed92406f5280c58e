/*
 * Moves records between raw bytes and structs, taking positions from the field definitions, so a
 * layout change made there reaches both directions. Decoding and encodeInto mirror each other and
 * must handle the same fields. No size is checked here: the caller's span must cover the record.
 */
#include "database/record_formats.h"

#include <algorithm>

#include "database/packed_text.h"

namespace tavo {

namespace {
// packText6 refuses a name with an empty vector, and min then copies nothing: the result is all
// zero bytes, which unpack to spaces, not to an empty name.
template <std::size_t size>
std::array<std::uint8_t, size> packed(std::string_view name) {
  const auto bytes = packText6(name, size);
  std::array<std::uint8_t, size> field{};
  std::copy_n(bytes.begin(), std::min(size, bytes.size()), field.begin());
  return field;
}
}  // namespace

// Holds up to 40 characters. The first lies in the last byte, which becomes 255 only for an empty
// name, so packing "" yields a record that scans skip.
std::array<std::uint8_t, modelRecord::name.size> packedModelName(std::string_view name) {
  return packed<modelRecord::name.size>(name);
}

std::array<std::uint8_t, brandRecord::name.size> packedBrandName(std::string_view name) {
  return packed<brandRecord::name.size>(name);
}

ModelRecord decodeModelRecord(std::span<const std::uint8_t> bytes) {
  ModelRecord r;
  std::ranges::copy(modelRecord::name.of(bytes), r.name.begin());
  r.brand = modelRecord::brand.of(bytes);
  r.category = modelRecord::category.of(bytes);
  r.modelKey = modelRecord::modelKey.of(bytes);
  r.flags = modelRecord::flags.of(bytes);
  return r;
}

void encodeInto(std::span<std::uint8_t> bytes, const ModelRecord& record) {
  // BytesField has no put, so the name is copied here; the array has exactly the field's size.
  std::ranges::copy(record.name, bytes.begin() + static_cast<std::ptrdiff_t>(modelRecord::name.offset));
  modelRecord::brand.put(bytes, record.brand);
  modelRecord::category.put(bytes, record.category);
  modelRecord::modelKey.put(bytes, record.modelKey);
  modelRecord::flags.put(bytes, record.flags);
}

BrandRecord decodeBrandRecord(std::span<const std::uint8_t> bytes) {
  BrandRecord r;
  std::ranges::copy(brandRecord::name.of(bytes), r.name.begin());
  r.linkedBrand = brandRecord::linkedBrand.of(bytes);
  return r;
}

void encodeInto(std::span<std::uint8_t> bytes, const BrandRecord& record) {
  std::ranges::copy(record.name, bytes.begin() + static_cast<std::ptrdiff_t>(brandRecord::name.offset));
  brandRecord::linkedBrand.put(bytes, record.linkedBrand);
}

CodeSetRecord decodeCodeSetRecord(std::span<const std::uint8_t> bytes) {
  // The values must follow the member order of CodeSetRecord: swapping the two 16-bit numbers
  // would still compile.
  return {codeSetRecord::modelKey.of(bytes), codeSetRecord::selector.of(bytes),
          codeSetRecord::category.of(bytes), codeSetRecord::codeNumber.of(bytes)};
}

void encodeInto(std::span<std::uint8_t> bytes, const CodeSetRecord& record) {
  codeSetRecord::modelKey.put(bytes, record.modelKey);
  codeSetRecord::selector.put(bytes, record.selector);
  codeSetRecord::category.put(bytes, record.category);
  codeSetRecord::codeNumber.put(bytes, record.codeNumber);
}

KeyRecord decodeKeyRecord(std::span<const std::uint8_t> bytes) {
  return {keyRecord::keyIndex.of(bytes), keyRecord::codeNumber.of(bytes), keyRecord::codeRecord.of(bytes),
          keyRecord::keyData.of(bytes), keyRecord::keyType.of(bytes)};
}

void encodeInto(std::span<std::uint8_t> bytes, const KeyRecord& record) {
  keyRecord::keyIndex.put(bytes, record.keyIndex);
  keyRecord::codeNumber.put(bytes, record.codeNumber);
  // The two bytes stand apart: 300 puts 1 in byte 10 and 44 in byte 5.
  keyRecord::codeRecord.put(bytes, record.codeRecord);
  keyRecord::keyData.put(bytes, record.keyData);
  keyRecord::keyType.put(bytes, record.keyType);
}

}  // namespace tavo
