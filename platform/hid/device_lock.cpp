/*
 * Claims a device by holding an exclusive flock on an open descriptor, which a DeviceLock owns and
 * closes. The holder writes its PID and name into the file only after it has the lock, and a
 * program that gives up waiting reads them back to say who is in the way. The text is information
 * only: the flock alone decides who holds the device, so text left by an ended program claims
 * nothing. The file itself stays in the folder after release.
 */
#include "platform/hid/device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace tavo::hid {

namespace {

constexpr auto pollStep = std::chrono::milliseconds(20);

// Splits "4242 my tool" into PID 4242 and the program "my tool", spaces included; an empty file or
// one without a leading number gives PID 0 and no name.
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

// The lock file, or -1. In a shared temporary folder another user could have put a
// link or a file of theirs under the name: only a regular file of our own is used.
int openLockFile(const std::filesystem::path& file) {
  // Without O_TRUNC, a waiting program that opens the file leaves the holder's text intact.
  // O_CLOEXEC keeps the descriptor, and the lock with it, from passing to a program started by
  // exec.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  // Asks about the open descriptor, not the path, so the answer concerns the very file that will
  // be locked.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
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

std::filesystem::path defaultLockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return runtime;
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path("/tmp") : temp;
}

std::filesystem::path lockFileFor(const std::filesystem::path& folder, const std::string& devicePath) {
  std::string name = "tavo-";
  for (const char c : devicePath) {
    // "/dev/hidraw3" becomes "tavo-_dev_hidraw3.lock"; replacing the slashes keeps the name a
    // single file inside folder.
    const bool kept =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    name += kept ? c : '_';
  }
  return folder / (name + ".lock");
}

Result<DeviceLock, LockHolder> DeviceLock::take(const std::filesystem::path& folder,
                                                const std::string& devicePath, int waitMs,
                                                const std::function<bool()>& giveUp) {
  const std::filesystem::path file = lockFileFor(folder, devicePath);
  const int fd = openLockFile(file);
  if (fd < 0) return DeviceLock(-1);
  // A negative wait counts as 0, and the lock is still tried once because the deadline is checked
  // after the attempt.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      writeHolder(fd);
      return DeviceLock(fd);
    }
    // A lock held elsewhere or an interrupted call is worth another try; any other error yields a
    // DeviceLock that holds nothing.
    if (errno != EWOULDBLOCK && errno != EINTR) {
      ::close(fd);
      return DeviceLock(-1);
    }
    if (std::chrono::steady_clock::now() >= deadline || (giveUp && giveUp())) break;
    std::this_thread::sleep_for(pollStep);
  }
  ::close(fd);
  return fail(readHolder(file));
}

DeviceLock::DeviceLock(DeviceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DeviceLock& DeviceLock::operator=(DeviceLock&& other) noexcept {
  // Without this test a self-move would close the descriptor and then keep its number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DeviceLock::~DeviceLock() {
  // Closing the last descriptor of the file drops the lock.
  if (fd_ >= 0) ::close(fd_);
}

std::optional<LockHolder> lockHolder(const std::filesystem::path& folder, const std::string& devicePath) {
  const std::filesystem::path file = lockFileFor(folder, devicePath);
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // A shared lock is refused only while someone holds the exclusive one, so several programs can
  // ask at once; closing the descriptor drops it again.
  const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  ::close(fd);
  if (free) return std::nullopt;
  return readHolder(file);
}

}  // namespace tavo::hid
