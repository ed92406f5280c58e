// Finding a file by name in any case, and reading one whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tavo {

// The file called name in dir; when no file has exactly that name, the one whose
// name matches it ignoring ASCII case (data from Windows media, e.g. ZELR1.DAT).
// An empty path when there is none. Only regular files count.
std::filesystem::path findDataFile(const std::filesystem::path& dir, std::string_view name);

// The whole file as bytes, read in one pass; nothing when it cannot be read,
// is not a regular file (a folder, FIFO or device is never opened) or holds
// more than maxBytes.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::size_t maxBytes = SIZE_MAX);

}  // namespace tavo
