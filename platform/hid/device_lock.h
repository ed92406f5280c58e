// One program at a time on a device: an exclusive flock on a lock file named
// after the device path. The kernel drops the lock when its holder ends, so a
// crash never leaves a device claimed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/result.h"

namespace tavo::hid {

// The program that holds a device, as it wrote itself into the lock file.
struct LockHolder {
  long pid = 0;         // 0 when the file does not say
  std::string program;  // empty when the file does not say
  bool operator==(const LockHolder&) const = default;
};

// This process as the holder of a lock: its PID and the kernel's short name
// of the program.
LockHolder thisProgram();

// "PID 4242 (tavo)", or "another program" when the holder did not say.
std::string describe(const LockHolder& holder);

// $XDG_RUNTIME_DIR when it is set, otherwise the temporary folder.
std::filesystem::path defaultLockFolder();

// The lock file of a device path inside folder: "tavo-" and the path with
// every character other than a letter, digit, '-' or '.' made '_'.
std::filesystem::path lockFileFor(const std::filesystem::path& folder, const std::string& devicePath);

// How long a program waits for a device another one holds.
inline constexpr int lockWaitMs = 3000;

class DeviceLock {
 public:
  // Takes the lock of devicePath, waiting up to waitMs for its holder to let
  // go; who holds it when the wait ran out or giveUp (asked between two
  // tries, may be empty) said so. A lock file that cannot be made (a folder
  // without write permission) takes nothing and fails neither.
  static Result<DeviceLock, LockHolder> take(const std::filesystem::path& folder,
                                             const std::string& devicePath, int waitMs,
                                             const std::function<bool()>& giveUp = {});

  DeviceLock(DeviceLock&& other) noexcept;
  DeviceLock& operator=(DeviceLock&& other) noexcept;
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;
  ~DeviceLock();

 private:
  explicit DeviceLock(int fd) : fd_(fd) {}
  int fd_ = -1;  // -1: nothing held
};

// Who holds the lock of devicePath right now; none when nobody does.
std::optional<LockHolder> lockHolder(const std::filesystem::path& folder, const std::string& devicePath);

}  // namespace tavo::hid
