#include "database/brand_table.h"

#include "database/Module2.h"

namespace tavo {

namespace {
void appendBrands(std::span<const std::uint8_t> records, BrandTable& table) {
  // Unpacked into room for the longest name, then copied at its own length:
  // most names then fit in the string itself, with no allocation.
  std::string name;
  for (std::size_t at = 0; at + brandRecordLength <= records.size(); at += brandRecordLength) {
    Module2::unpackText6(records.subspan(at, 18), name);
    table.brandNames.emplace_back(name);
    table.brandNumbers.push_back(static_cast<std::int32_t>(table.brandNumbers.size() + 1));
  }
  table.brandCount = static_cast<std::int16_t>(table.brandNames.size());
}
}  // namespace

BrandTable parseBrandTable(std::span<const std::uint8_t> file) {
  BrandTable table;
  const auto count = recordCount(file.size(), brandRecordLength, maxBrandRecords);
  appendBrands(file.first(static_cast<std::size_t>(count) * brandRecordLength), table);
  return table;
}

DataFileStatus loadBrandTable(const std::filesystem::path& dataDir, BrandTable& table) {
  BrandTable read;
  auto status = scanRecords(dataDir, "zelr3.dat", brandRecordLength, maxBrandRecords,
                            [&](std::span<const std::uint8_t> block, std::int64_t) {
                              appendBrands(block, read);
                              return true;
                            });
  if (!status.ok()) return status;
  if (read.brandCount == 0) {
    status.problem = DataFileProblem::empty;
    return status;
  }
  table = std::move(read);
  return status;
}

std::int32_t linkedBrandOf(std::span<const std::uint8_t> record) {
  return Module2::bytesToNumber(record.subspan(18, 2));
}

DataFileStatus readLinkedBrand(const std::filesystem::path& dataDir, std::int32_t brandNumber,
                               std::int32_t& linkedBrand) {
  std::vector<std::uint8_t> record;
  auto status = loadRecord(dataDir, "zelr3.dat", brandRecordLength, brandNumber, record);
  if (status.ok()) linkedBrand = linkedBrandOf(record);
  return status;
}

std::string brandNameOf(const BrandTable& table, std::int32_t b) {
  if (b < 1 || b > table.brandCount) return {};
  return table.brandNames[static_cast<std::size_t>(b - 1)];
}

}  // namespace tavo
