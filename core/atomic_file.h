// Writing a file so that it is either the old file or the whole new one: the
// bytes go to a temporary file in the target's folder, which is flushed to the
// disk and renamed over the target only when complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "core/result.h"

namespace tavo {

// Replaces target with bytes. On any failure (a full disk, no permission, a
// folder that is not there) the target is as it was, no temporary file is left,
// and the reason names the file and the system's cause.
Status<> writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// The same for a text.
Status<> writeFileAtomically(const std::filesystem::path& target, std::string_view text);

// Flushes a folder's entries (a rename, a new file) to the disk.
Status<> syncFolder(const std::filesystem::path& dir);

}  // namespace tavo
