// One program at a time on a device: an exclusive flock on a lock file named
// after the device path. The kernel drops the lock when its holder ends, so a
// crash never leaves a device claimed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/file_lock.h"
#include "core/result.h"

namespace tavo::hid {

// The program that holds a device, and why a lock was not taken.
using tavo::describe;
using tavo::LockHolder;
using tavo::LockRefusal;
using tavo::thisProgram;

// $XDG_RUNTIME_DIR when it is a folder of this user's that only the user may
// write; otherwise privateLockFolder().
std::filesystem::path defaultLockFolder();

// The user's own folder for locks in the temporary folder, "tavo-UID", made
// 0700 when it is not there; refused when something else is at its name
// (a link, a file, another user's folder, one others may write).
Result<std::filesystem::path> privateLockFolder();

// The lock file of a device path inside folder: "tavo-" and the path with
// every character other than a letter, digit, '-' or '.' made '_'.
std::filesystem::path lockFileFor(const std::filesystem::path& folder, const std::string& devicePath);

// How long a program waits for a device another one holds.
inline constexpr int lockWaitMs = 3000;

class DeviceLock {
 public:
  // Takes the lock of devicePath, waiting up to waitMs for its holder to let
  // go; who holds it when the wait ran out or giveUp (asked between two
  // tries, may be empty) said so. Where the lock file in folder cannot be
  // used safely (a link at its name, a folder that is missing or read-only),
  // the lock is taken in privateLockFolder(); where neither serves, the lock
  // is refused with the problem. Nothing is ever opened without it.
  static Result<DeviceLock, LockRefusal> take(const std::filesystem::path& folder,
                                              const std::string& devicePath, int waitMs,
                                              const std::function<bool()>& giveUp = {});

 private:
  explicit DeviceLock(FileLock lock) : lock_(std::move(lock)) {}
  FileLock lock_;
};

// Who holds the lock of devicePath right now; none when nobody does.
std::optional<LockHolder> lockHolder(const std::filesystem::path& folder, const std::string& devicePath);

}  // namespace tavo::hid
