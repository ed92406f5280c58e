// Finding and reading the tool's files: data files, pictures, sounds.
#pragma once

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

// The whole file as bytes, read in one pass; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file);

// The names of the eleven data files, in the order start-up checks them.
inline constexpr std::string_view dataFileNames[11] = {
    "zelr1.dat",  "zelr2.dat",  "zelr3.dat",  "zelr4.dat",  "zelr8.dat",  "zelr22.dat",
    "newzel.lib", "newzel.bit", "newzel.tim", "newlib.dat", "message.dat"};

}  // namespace tavo
