// Which files are taken as code files: 1 to 85 whole records of 9 bytes (a
// header and 84 keys at most), in a regular file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/result.h"

namespace tavo {

inline constexpr std::uintmax_t codeFileRecordSize = 9;
inline constexpr std::uintmax_t maxCodeFileRecords = 85;

// True when a file of this many bytes can be a code file.
bool acceptableCodeFileSize(std::uintmax_t size);

// Done when a code file of this many bytes is acceptable, else why not; what
// names the file in the reason.
Status<> acceptCodeFileSize(const std::string& what, std::uintmax_t size);

// Done when file is a regular file of an acceptable size, else why not.
Status<> acceptCodeFile(const std::filesystem::path& file);

}  // namespace tavo
