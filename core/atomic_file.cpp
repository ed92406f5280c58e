#include "core/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <system_error>

namespace tavo {

namespace {

std::string because(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Writes every byte, going on after a short write or an interrupted call.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file a write to target ends in: target itself, or what its chain of
// symlinks leads to. exists is false when nothing is there yet.
struct Destination {
  std::filesystem::path path;
  bool exists = false;
  struct stat st {};
};

Result<Destination> destinationOf(const std::filesystem::path& target) {
  std::filesystem::path at = target;
  for (int hops = 0; hops < 40; ++hops) {
    Destination d{at};
    if (::lstat(at.c_str(), &d.st) != 0) {
      if (errno == ENOENT) return d;
      return fail(because("cannot write " + target.string(), errno));
    }
    d.exists = true;
    if (!S_ISLNK(d.st.st_mode)) return d;
    std::error_code ec;
    const std::filesystem::path link = std::filesystem::read_symlink(at, ec);
    if (ec) return fail("cannot write " + target.string() + ": " + ec.message());
    at = link.is_absolute() ? link : at.parent_path() / link;
  }
  return fail(because("cannot write " + target.string(), ELOOP));
}

// SIGINT, SIGTERM and SIGHUP remove the temporary file being written, then
// take their former course. One write at a time holds the guard.
constexpr int cleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
char pendingTemporary[4096];
volatile sig_atomic_t temporaryPending = 0;
struct sigaction formerActions[std::size(cleanedSignals)];

extern "C" void removeTemporaryAndResend(int signal) {
  if (temporaryPending) ::unlink(pendingTemporary);
  temporaryPending = 0;
  for (std::size_t i = 0; i < std::size(cleanedSignals); ++i)
    if (cleanedSignals[i] == signal) ::sigaction(signal, &formerActions[i], nullptr);
  ::raise(signal);
}

class TemporaryGuard {
 public:
  explicit TemporaryGuard(const std::string& temporary) {
    if (temporary.size() >= sizeof pendingTemporary) return;
    std::memcpy(pendingTemporary, temporary.c_str(), temporary.size() + 1);
    temporaryPending = 1;
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndResend;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(cleanedSignals); ++i) {
      ::sigaction(cleanedSignals[i], nullptr, &formerActions[i]);
      if (formerActions[i].sa_handler == SIG_IGN) continue;  // an ignored signal cannot end the write
      ::sigaction(cleanedSignals[i], &action, nullptr);
      installed_[i] = true;
    }
  }
  // The name mkostemp chose in place of the X's; the same length.
  void settle(const std::string& temporary) const {
    if (temporaryPending && temporary.size() < sizeof pendingTemporary)
      std::memcpy(pendingTemporary, temporary.c_str(), temporary.size() + 1);
  }
  ~TemporaryGuard() {
    for (std::size_t i = 0; i < std::size(cleanedSignals); ++i)
      if (installed_[i]) ::sigaction(cleanedSignals[i], &formerActions[i], nullptr);
    temporaryPending = 0;
  }
  TemporaryGuard(const TemporaryGuard&) = delete;
  TemporaryGuard& operator=(const TemporaryGuard&) = delete;

 private:
  bool installed_[std::size(cleanedSignals)] = {};
};

// A device, FIFO or terminal takes the bytes as they come; it is never replaced.
Status<> writeInto(const std::filesystem::path& target, const Destination& d,
                   std::span<const std::uint8_t> bytes) {
  if (S_ISSOCK(d.st.st_mode)) return fail("cannot write " + target.string() + ": it is a socket");
  const int fd = ::open(d.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(because("cannot write " + target.string(), errno));
  const bool written = writeAll(fd, bytes);
  const int error = errno;
  ::close(fd);
  if (!written) return fail(because("cannot write " + target.string(), error));
  return Done{};
}

// Gives the new file the replaced one's mode and, as root, its owner and group
// (before the mode, since a change of owner clears the set-id bits).
bool takeOverIdentity(int fd, const Destination& d) {
  if (!d.exists) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(fd, static_cast<mode_t>(0666 & ~mask)) == 0;
  }
  if (::geteuid() == 0) {
    if (::fchown(fd, d.st.st_uid, d.st.st_gid) != 0) return false;
  } else if (d.st.st_gid != ::getegid()) {
    (void)::fchown(fd, static_cast<uid_t>(-1), d.st.st_gid);  // a group the user is in; else the user's own
  }
  return ::fchmod(fd, d.st.st_mode & 07777) == 0;
}

}  // namespace

std::filesystem::path temporaryPattern(const std::filesystem::path& target, std::string_view suffix) {
  const std::filesystem::path dir = target.parent_path();
  long nameMax = ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = 255;
  std::string name = "." + target.filename().string() + std::string(suffix);
  const auto room = static_cast<std::size_t>(nameMax) - 6;
  if (name.size() > room) name.resize(room);
  return dir / (name + "XXXXXX");
}

Status<> syncFolder(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail(because("cannot open " + dir.string(), errno));
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot
  const int error = errno;
  ::close(fd);
  if (!synced) return fail(because("cannot sync " + dir.string(), error));
  return Done{};
}

Status<> writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             const BeforeRename& beforeRename) {
  if (target.empty() || !target.has_filename()) return fail(std::string("no file name to write to"));
  const auto found = destinationOf(target);
  if (!found) return fail(found.reason());
  const Destination& d = *found;
  if (d.exists && S_ISDIR(d.st.st_mode)) return fail("cannot write " + target.string() + ": it is a folder");
  if (d.exists && !S_ISREG(d.st.st_mode)) return writeInto(target, d, bytes);
  if (d.exists && ::faccessat(AT_FDCWD, d.path.c_str(), W_OK, AT_EACCESS) != 0)
    return fail(errno == EACCES ? "cannot write " + target.string() + ": it is read-only"
                                : because("cannot write " + target.string(), errno));

  const std::filesystem::path dir = d.path.parent_path();
  std::string temporary = temporaryPattern(d.path, ".").string();
  const TemporaryGuard guard(temporary);
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return fail(because("cannot write " + target.string(), errno));
  guard.settle(temporary);
  bool open = true;
  const auto giveUp = [&](int error) -> Status<> {
    if (open) ::close(fd);
    ::unlink(temporary.c_str());
    return fail(because("cannot write " + target.string(), error));
  };
  if (!takeOverIdentity(fd, d)) return giveUp(errno);
  if (!writeAll(fd, bytes)) return giveUp(errno);
  if (::fsync(fd) != 0) return giveUp(errno);
  open = false;
  if (::close(fd) != 0) return giveUp(errno);
  if (beforeRename) beforeRename(temporary);
  if (d.exists && d.st.st_nlink > 1) {
    // Every hard link must see the new bytes: the file is rewritten in place,
    // now that the whole of them have proved to fit on the disk.
    const int in = ::open(d.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (in < 0) return giveUp(errno);
    const bool written = writeAll(in, bytes) && ::fsync(in) == 0;
    const int error = errno;
    ::close(in);
    if (!written) return giveUp(error);
    ::unlink(temporary.c_str());
    return Done{};
  }
  if (::rename(temporary.c_str(), d.path.c_str()) != 0) return giveUp(errno);
  return syncFolder(dir);
}

Status<> writeFileAtomically(const std::filesystem::path& target, std::string_view text) {
  return writeFileAtomically(
      target, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace tavo
