#include "database/category_names.h"

#include <string_view>

#include "database/Module2.h"

namespace tavo {

std::vector<std::string> parseCategoryNames(std::span<const std::uint8_t> file) {
  auto lines = Module2::splitCrLines(
      std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  lines.resize(categoryCount);
  return lines;
}

DataFileStatus loadCategoryNames(const std::filesystem::path& dataDir,
                                 std::vector<std::string>& names) {
  std::vector<std::uint8_t> bytes;
  auto status = loadDataFile(dataDir, "zelr2.dat", bytes);
  if (status.ok()) names = parseCategoryNames(bytes);
  return status;
}

}  // namespace tavo
