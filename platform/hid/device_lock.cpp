#include "platform/hid/device_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tavo::hid {

namespace {

// A folder fit for locks: a real folder of this user's that nobody else may
// write and the user may.
std::string unfitFolder(const std::filesystem::path& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return dir.string() + ": " + std::strerror(errno);
  if (S_ISLNK(st.st_mode)) return dir.string() + " is a symlink, not a folder";
  if (!S_ISDIR(st.st_mode)) return dir.string() + " is not a folder";
  if (st.st_uid != ::geteuid()) return dir.string() + " belongs to another user";
  if ((st.st_mode & 022) != 0) return dir.string() + " may be written by other users";
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return dir.string() + ": " + std::strerror(errno);
  return {};
}

}  // namespace

namespace {

// "tavo-UID" in the temporary folder, made or not.
std::filesystem::path privateLockPath() {
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec || !temp.is_absolute()) temp = "/tmp";
  return temp / ("tavo-" + std::to_string(::geteuid()));
}

}  // namespace

std::filesystem::path defaultLockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && unfitFolder(runtime).empty()) return runtime;
  (void)privateLockFolder();  // take() finds any trouble with it again and says it
  return privateLockPath();
}

Result<std::filesystem::path> privateLockFolder() {
  const std::filesystem::path dir = privateLockPath();
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return fail("cannot make " + dir.string() + ": " + std::strerror(errno));
  if (const std::string problem = unfitFolder(dir); !problem.empty()) return fail(problem);
  return dir;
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

Result<DeviceLock, LockRefusal> DeviceLock::take(const std::filesystem::path& folder,
                                                 const std::string& devicePath, int waitMs,
                                                 const std::function<bool()>& giveUp) {
  std::string problem = unfitFolder(folder);
  if (problem.empty()) {
    auto taken = FileLock::take(lockFileFor(folder, devicePath), waitMs, giveUp);
    if (taken) return DeviceLock(std::move(taken).value());
    if (taken.error().problem.empty()) return fail(taken.error());
    problem = taken.error().problem;
  }
  if (folder == privateLockPath()) return fail(LockRefusal{{}, problem});
  const auto own = privateLockFolder();
  if (!own) return fail(LockRefusal{{}, problem + "; " + own.reason()});
  auto taken = FileLock::take(lockFileFor(*own, devicePath), waitMs, giveUp);
  if (!taken) {
    if (taken.error().problem.empty()) return fail(taken.error());
    return fail(LockRefusal{{}, problem + "; " + taken.error().problem});
  }
  return DeviceLock(std::move(taken).value());
}

std::optional<LockHolder> lockHolder(const std::filesystem::path& folder, const std::string& devicePath) {
  return tavo::lockHolder(lockFileFor(folder, devicePath));
}

}  // namespace tavo::hid
