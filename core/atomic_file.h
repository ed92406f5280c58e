// Writing a file so that it is either the old file or the whole new one: the
// bytes go to a temporary file in the target's folder, which is flushed to the
// disk and renamed over the target only when complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "core/result.h"

namespace tavo {

// Called with the temporary file's name once it holds every byte, just before
// it takes the target's place; tests stop the writer there.
using BeforeRename = std::function<void(const std::filesystem::path& temporary)>;

// Replaces target with bytes.
// - A symlink is followed: its target is replaced (a dangling one is created).
// - A target that is not a regular file (a device, a FIFO, /dev/stdout) is
//   written straight into, never renamed over.
// - A folder, and a file the user may not write (root aside), are refused.
// - A replaced file keeps its mode and, as root, its owner and group; a file
//   with several hard links is rewritten in place so that every link sees it.
// - SIGINT, SIGTERM and SIGHUP during the write remove the temporary file.
// On any failure (a full disk, no permission, a folder that is not there) the
// target is as it was, no temporary file is left, and the reason names the
// file and the system's cause.
Status<> writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             const BeforeRename& beforeRename = {});

// The same for a text.
Status<> writeFileAtomically(const std::filesystem::path& target, std::string_view text);

// Flushes a folder's entries (a rename, a new file) to the disk.
Status<> syncFolder(const std::filesystem::path& dir);

// The name of a hidden temporary file or folder for target's folder:
// "." + target's name + suffix + "XXXXXX", the name shortened so that the
// whole stays within the folder's limit on name length.
std::filesystem::path temporaryPattern(const std::filesystem::path& target, std::string_view suffix);

}  // namespace tavo
