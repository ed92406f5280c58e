#include "core/file_reading.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace tavo {

namespace {
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}
}  // namespace

std::filesystem::path findDataFile(const std::filesystem::path& dir, std::string_view name) {
  std::error_code ec;
  const auto exact = dir / std::filesystem::path(name);
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec);
  if (ec) return {};
  std::filesystem::path best;
  for (const auto& entry : it) {
    const auto candidate = entry.path().filename().string();
    if (!sameIgnoringCase(candidate, name) || !entry.is_regular_file(ec)) continue;
    // Several spellings: take the smallest name, so the choice does not depend on
    // the order the folder lists them in.
    if (best.empty() || candidate < best.filename().string()) best = dir / candidate;
  }
  return best;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::uintmax_t>(size) > maxBytes) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

}  // namespace tavo
