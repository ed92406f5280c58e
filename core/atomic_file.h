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

// Called at the commit point: with the temporary file's name once it holds
// every byte, just before it takes the target's place (with the target's own
// name when it is rewritten in place); tests stop the writer there.
using BeforeRename = std::function<void(const std::filesystem::path& temporary)>;

// Replaces target with bytes.
// - /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N are written
//   through the descriptor itself (an append stays one, a pipe takes them).
// - A symlink is followed: its target is replaced (a dangling one is created).
// - A target that is not a regular file (a device, a FIFO) is written
//   straight into, never renamed over.
// - A folder, and a file the user may not write (root aside), are refused.
// - A replaced file keeps its mode, its extended attributes and access list
//   and, as root, its owner and group.
// - A file with several hard links is rewritten in place so that every link
//   sees it, once the room for the bytes is reserved; a file system that
//   cannot reserve it is refused.
// - Every signal that ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
//   SIGPIPE, SIGUSR1 and the like) is held during the write. One that came
//   before the commit point leaves the target as it was and no temporary
//   file, the write fails, and the signal then takes its course (the
//   program ends by it, or its handler notes it); one that comes while a
//   file is rewritten in place takes its course once the rewrite is done.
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
