#include "database/brand_table.h"

#include "database/Module2.h"

namespace tavo {

BrandTable parseBrandTable(std::span<const std::uint8_t> file) {
  BrandTable table;
  const auto count = recordCount(file.size(), brandRecordLength, maxBrandRecords);
  table.brandCount = static_cast<std::int16_t>(count);
  table.brandNames.reserve(static_cast<std::size_t>(count));
  table.brandNumbers.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const auto record = file.subspan(static_cast<std::size_t>(i) * brandRecordLength, brandRecordLength);
    table.brandNames.push_back(Module2::unpackText6(record.first(18)));
    table.brandNumbers.push_back(i + 1);
  }
  return table;
}

DataFileStatus loadBrandTable(const std::filesystem::path& dataDir, BrandTable& table) {
  std::vector<std::uint8_t> bytes;
  auto status = loadDataFile(dataDir, "zelr3.dat", bytes);
  if (!status.ok()) return status;
  auto parsed = parseBrandTable(bytes);
  if (parsed.brandCount == 0) {
    status.problem = DataFileProblem::empty;
    return status;
  }
  table = std::move(parsed);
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
