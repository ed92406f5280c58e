#include "database/brand_table.h"

#include "database/packed_text.h"

#include <system_error>

namespace tavo {

namespace {
void appendBrands(std::span<const std::uint8_t> records, BrandTable& table) {
  // Unpacked into room for the longest name, then copied at its own length:
  // most names then fit in the string itself, with no allocation.
  std::string name;
  for (std::size_t at = 0; at + brandRecordLength <= records.size(); at += brandRecordLength) {
    tavo::unpackText6(brandRecord::name.of(records.subspan(at)), name);
    table.brandNames.emplace_back(name);
    table.brandNumbers.push_back(static_cast<std::int32_t>(table.brandNumbers.size() + 1));
  }
  table.brandCount = static_cast<std::int16_t>(table.brandNames.size());
}

// Room for every brand at once: a table grown step by step costs more in
// fresh pages than in the reading.
void reserveBrands(BrandTable& table, std::int64_t count) {
  table.brandNames.reserve(static_cast<std::size_t>(count));
  table.brandNumbers.reserve(static_cast<std::size_t>(count));
}
}  // namespace

BrandTable parseBrandTable(std::span<const std::uint8_t> file) {
  BrandTable table;
  const auto count = recordCount(file.size(), brandRecordLength, maxBrandRecords);
  reserveBrands(table, count);
  appendBrands(file.first(static_cast<std::size_t>(count) * brandRecordLength), table);
  return table;
}

DataFileResult<BrandTable> loadBrandTable(const std::filesystem::path& dataDir) {
  BrandTable read;
  std::error_code ec;
  const auto size = std::filesystem::file_size(findDataFile(dataDir, "zelr3.dat"), ec);
  // Only a speed-up: without a size the reservation is skipped, and the scan below decides whether
  // the file can be read.
  if (!ec)
    reserveBrands(read, recordCount(static_cast<std::size_t>(size), brandRecordLength, maxBrandRecords));
  const auto scanned = scanRecords(dataDir, "zelr3.dat", brandRecordLength, maxBrandRecords,
                                   [&](std::span<const std::uint8_t> block, std::int64_t) {
                                     appendBrands(block, read);
                                     return true;
                                   });
  if (!scanned) return fail(scanned.error());
  // scanRecords succeeds on a file shorter than one record without calling the visitor, so that
  // case is caught here.
  if (read.brandCount == 0)
    return fail(
        DataFileFailure{DataFileProblem::empty, "zelr3.dat",
                        FileFailure{FileTrouble::unreadable, findDataFile(dataDir, "zelr3.dat"), {}, {}, 0}});
  return read;
}

std::int32_t linkedBrandOf(std::span<const std::uint8_t> record) {
  return brandRecord::linkedBrand.of(record);
}

DataFileResult<std::int32_t> readLinkedBrand(const std::filesystem::path& dataDir, std::int32_t brandNumber) {
  const auto record = loadRecord(dataDir, "zelr3.dat", brandRecordLength, brandNumber);
  if (!record) return fail(record.error());
  return linkedBrandOf(*record);
}

std::string brandNameOf(const BrandTable& table, std::int32_t b) {
  if (b < 1 || b > table.brandCount) return {};
  return table.brandNames[static_cast<std::size_t>(b - 1)];
}

}  // namespace tavo
