/*
 * Turns the bytes of zelr2.dat into category names indexed by number; a single resize both pads a
 * short list and cuts a long one, so any one-byte category index has an entry.
 */
#include "database/category_names.h"

#include <string_view>

#include "database/text_lines.h"

namespace tavo {

std::vector<std::string> parseCategoryNames(std::span<const std::uint8_t> file) {
  auto lines = tavo::splitCrLines(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  lines.resize(categoryCount);
  return lines;
}

DataFileResult<std::vector<std::string>> loadCategoryNames(const std::filesystem::path& dataDir) {
  const auto bytes = loadDataFile(dataDir, "zelr2.dat", maxCategoryBytes);
  if (!bytes) return fail(bytes.error());
  return parseCategoryNames(*bytes);
}

}  // namespace tavo
