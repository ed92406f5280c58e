#include "core/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace tavo {

namespace {

constexpr auto pollStep = std::chrono::milliseconds(20);

LockHolder readHolder(const std::filesystem::path& file) {
  std::ifstream in(file);
  LockHolder holder;
  std::string line;
  if (!std::getline(in, line)) return holder;
  std::istringstream fields(line);
  if (!(fields >> holder.pid)) return LockHolder{};
  std::getline(fields >> std::ws, holder.program);
  return holder;
}

// "PID program\n" in place of what the file held.
void writeHolder(int fd) {
  const LockHolder me = thisProgram();
  const std::string line = std::to_string(me.pid) + ' ' + me.program + '\n';
  if (::ftruncate(fd, 0) != 0) return;
  // The holder's name is a courtesy to the one that waits: a short write loses nothing else.
  [[maybe_unused]] const ssize_t written = ::pwrite(fd, line.data(), line.size(), 0);
}

// The lock file, or why it cannot be used. Another user could have put a
// link or a file of theirs under the name: only a regular file of our own is used.
Result<int> openLockFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    const int error = errno;
    if (error == ELOOP) return fail(file.string() + " is a symlink, not a lock file");
    return fail("cannot make the lock file " + file.string() + ": " + std::strerror(error));
  }
  struct stat st {};
  std::string problem;
  if (::fstat(fd, &st) != 0)
    problem = "cannot read the lock file " + file.string() + ": " + std::strerror(errno);
  else if (!S_ISREG(st.st_mode))
    problem = file.string() + " is not a regular file";
  else if (st.st_uid != ::geteuid())
    problem = file.string() + " belongs to another user";
  if (!problem.empty()) {
    ::close(fd);
    return fail(problem);
  }
  return fd;
}

// Whether fd is still the file at its name: a holder that removes the file
// when it ends may have done so while this one waited.
bool stillNamed(int fd, const std::filesystem::path& file) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

LockHolder thisProgram() {
  std::ifstream comm("/proc/self/comm");
  LockHolder me{::getpid(), {}};
  std::getline(comm, me.program);
  return me;
}

std::string describe(const LockHolder& holder) {
  if (holder.pid <= 0) return "another program";
  std::string text = "PID " + std::to_string(holder.pid);
  if (!holder.program.empty()) text += " (" + holder.program + ")";
  return text;
}

Result<FileLock, LockRefusal> FileLock::take(const std::filesystem::path& file, int waitMs,
                                             const std::function<bool()>& giveUp, LockFileEnd end) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
  for (;;) {
    const auto opened = openLockFile(file);
    if (!opened) return fail(LockRefusal{{}, opened.reason()});
    const int fd = *opened;
    for (;;) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
      if (errno != EWOULDBLOCK && errno != EINTR) {
        const int error = errno;
        ::close(fd);
        return fail(LockRefusal{{}, "cannot lock " + file.string() + ": " + std::strerror(error)});
      }
      if (std::chrono::steady_clock::now() >= deadline || (giveUp && giveUp())) {
        ::close(fd);
        return fail(LockRefusal{readHolder(file), {}});
      }
      std::this_thread::sleep_for(pollStep);
    }
    if (stillNamed(fd, file)) {
      writeHolder(fd);
      return FileLock(fd, end == LockFileEnd::removed ? file : std::filesystem::path());
    }
    ::close(fd);  // taken from a file its holder removed: try the one at the name now
  }
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), removeAtEnd_(std::move(other.removeAtEnd_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    removeAtEnd_ = std::move(other.removeAtEnd_);
  }
  return *this;
}

void FileLock::release() {
  if (fd_ < 0) return;
  // Removed while still held, so that a waiter notices and takes a new file.
  if (!removeAtEnd_.empty() && stillNamed(fd_, removeAtEnd_)) ::unlink(removeAtEnd_.c_str());
  // Closing the last descriptor of the file drops the lock.
  ::close(fd_);
  fd_ = -1;
}

FileLock::~FileLock() { release(); }

std::optional<LockHolder> lockHolder(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  ::close(fd);
  if (free) return std::nullopt;
  return readHolder(file);
}

}  // namespace tavo
