// One holder at a time: an exclusive flock on a lock file. The kernel drops
// the lock when its holder ends, so a crash never leaves anything claimed.
// The holder writes its PID and program name into the file for the one that
// waits.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/result.h"

namespace tavo {

// The program that holds a lock, as it wrote itself into the lock file.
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

// Why a lock was not taken: another program held it the whole wait, or the
// lock file cannot be used safely (problem says why, naming the file).
struct LockRefusal {
  LockHolder holder;    // who held it; empty when problem is set
  std::string problem;  // empty when the lock was merely held
};

// What take() does with the lock file when the lock ends.
enum class LockFileEnd {
  kept,     // stays for the next holder (a folder that is the program's own)
  removed,  // goes, so that nothing is left beside the user's files
};

class FileLock {
 public:
  // Takes the lock of file, made 0600 if it is not there, waiting up to
  // waitMs for its holder to let go; giveUp (asked between two tries, may be
  // empty) ends the wait early. Only a regular file of this user's is used:
  // a link, a folder or another user's file at the name is refused.
  static Result<FileLock, LockRefusal> take(const std::filesystem::path& file, int waitMs,
                                            const std::function<bool()>& giveUp = {},
                                            LockFileEnd end = LockFileEnd::kept);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  FileLock(int fd, std::filesystem::path removeAtEnd) : fd_(fd), removeAtEnd_(std::move(removeAtEnd)) {}
  void release();
  int fd_ = -1;
  std::filesystem::path removeAtEnd_;  // empty: the file stays
};

// Who holds the lock of file right now; none when nobody does.
std::optional<LockHolder> lockHolder(const std::filesystem::path& file);

}  // namespace tavo
