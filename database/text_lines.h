// Text files and texts cut into lines: the library tables and message.dat.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// Fills lines with the file's lines from element 0 on: a line ends with CR LF or
// a CR alone, and a last line without an end is read too. False when the file
// cannot be read.
bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines);
// The same for text already in memory. A lone LF is part of the line.
std::vector<std::string> splitCrLines(std::string_view text);
// Lines ended by CR LF, a CR alone or an LF alone (the library tables).
std::vector<std::string> splitLines(std::string_view text);

}  // namespace tavo
