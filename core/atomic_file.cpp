#include "core/atomic_file.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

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

// Every signal that ends the program by default (save the faults of the
// program itself) is held while a file is written: the writer looks at the
// commit point whether one came, and then leaves the old file whole and lets
// the signal take its course. Should another thread take one, its handler
// removes the temporary file first. One write at a time holds the guard.
constexpr int cleanedSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGPIPE, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR};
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

class SignalHold {
 public:
  SignalHold() {
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndResend;
    sigemptyset(&action.sa_mask);
    sigemptyset(&held_);
    for (std::size_t i = 0; i < std::size(cleanedSignals); ++i) {
      ::sigaction(cleanedSignals[i], nullptr, &formerActions[i]);
      if (formerActions[i].sa_handler == SIG_IGN) continue;  // an ignored signal cannot end the write
      ::sigaction(cleanedSignals[i], &action, nullptr);
      sigaddset(&held_, cleanedSignals[i]);
      installed_[i] = true;
    }
    ::pthread_sigmask(SIG_BLOCK, &held_, &formerMask_);
  }
  // The temporary file a signal taken by another thread removes.
  void temporary(const std::string& name) const {
    if (name.size() >= sizeof pendingTemporary) return;
    temporaryPending = 0;
    std::memcpy(pendingTemporary, name.c_str(), name.size() + 1);
    temporaryPending = 1;
  }
  // A signal that would end the program came since the hold began.
  bool signalled() const {
    sigset_t pending;
    sigemptyset(&pending);
    if (::sigpending(&pending) != 0) return false;
    for (const int signal : cleanedSignals)
      if (sigismember(&held_, signal) == 1 && sigismember(&pending, signal) == 1) return true;
    return false;
  }
  // The former handlers first: a held signal then takes its usual course.
  ~SignalHold() {
    temporaryPending = 0;
    for (std::size_t i = 0; i < std::size(cleanedSignals); ++i)
      if (installed_[i]) ::sigaction(cleanedSignals[i], &formerActions[i], nullptr);
    ::pthread_sigmask(SIG_SETMASK, &formerMask_, nullptr);
  }
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  sigset_t held_{};
  sigset_t formerMask_{};
  bool installed_[std::size(cleanedSignals)] = {};
};

// "/dev/stdout", "/dev/stderr", "/dev/fd/N", "/proc/self/fd/N": the
// descriptor they stand for. Opening them would reach what the descriptor
// points at by its name (a file to be replaced, or "pipe:[...]"), not the
// descriptor itself with its offset and append mode.
std::optional<int> descriptorNamed(const std::filesystem::path& target) {
  const std::string name = target.string();
  if (name == "/dev/stdout") return STDOUT_FILENO;
  if (name == "/dev/stderr") return STDERR_FILENO;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 9)
      continue;
    int fd = 0;
    for (const char c : std::string_view(name).substr(prefix.size())) {
      if (c < '0' || c > '9') return std::nullopt;
      fd = fd * 10 + (c - '0');
    }
    return fd;
  }
  return std::nullopt;
}

Status<> writeThrough(const std::filesystem::path& target, int fd, std::span<const std::uint8_t> bytes) {
  if (!writeAll(fd, bytes)) return fail(because("cannot write " + target.string(), errno));
  return Done{};
}

// read(buffer, size) into buffer, which grows to the size read(nullptr, 0)
// asks for when it is too small (llistxattr, lgetxattr): the length read, or
// -1 with errno.
template <typename Read>
ssize_t readGrowing(std::vector<char>& buffer, const Read& read) {
  ssize_t length = read(buffer.data(), buffer.size());
  if (length < 0 && errno == ERANGE) {
    length = read(nullptr, 0);
    if (length > 0) {
      buffer.resize(static_cast<std::size_t>(length));
      length = read(buffer.data(), buffer.size());
    }
  }
  return length;
}

// The extended attributes of the replaced file, its access list among them
// (system.posix_acl_access), on the new one. Those of the security and
// trusted kinds are the system's to give; the others must come along.
Status<> takeOverAttributes(int fd, const std::filesystem::path& old, const std::filesystem::path& shown) {
  std::vector<char> names(4096);
  const ssize_t size = readGrowing(
      names, [&](char* buffer, std::size_t room) { return ::llistxattr(old.c_str(), buffer, room); });
  if (size < 0) {
    if (errno == ENOTSUP || errno == ENOSYS) return Done{};
    return fail(because("cannot read the extended attributes of " + shown.string(), errno));
  }
  for (std::size_t at = 0; at < static_cast<std::size_t>(size);) {
    const std::string name(names.data() + at);
    at += name.size() + 1;
    const bool optional = name.starts_with("security.") || name.starts_with("trusted.");
    std::vector<char> value(256);
    const ssize_t length = readGrowing(value, [&](char* buffer, std::size_t room) {
      return ::lgetxattr(old.c_str(), name.c_str(), buffer, room);
    });
    if (length >= 0 && ::fsetxattr(fd, name.c_str(), value.data(), static_cast<std::size_t>(length), 0) == 0)
      continue;
    if (!optional)
      return fail(because("cannot keep the extended attribute " + name + " of " + shown.string(), errno));
  }
  return Done{};
}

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

std::string stoppedBySignal(const std::filesystem::path& target) {
  return "stopped by a signal: " + target.string() + " is as it was";
}

// A file with several hard links is rewritten in place, so that every link
// sees the new bytes: only once the room for them is reserved on the disk
// and no signal came. A file system that cannot reserve it is refused, the
// file left whole. The rewrite itself holds the signals until it is done.
Status<> rewriteInPlace(const std::filesystem::path& target, const Destination& d,
                        std::span<const std::uint8_t> bytes, const SignalHold& hold,
                        const BeforeRename& beforeRename) {
  const int fd = ::open(d.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) return fail(because("cannot write " + target.string(), errno));
  const auto giveUp = [&](const std::string& why) -> Status<> {
    ::close(fd);
    return fail(why);
  };
  if (!bytes.empty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0) {
    const int error = errno;
    if (error == EOPNOTSUPP || error == ENOSYS)
      return giveUp("cannot write " + target.string() + ": it has " + std::to_string(d.st.st_nlink) +
                    " hard links, and its file system cannot reserve the room to rewrite it in place");
    return giveUp(because("cannot write " + target.string(), error));
  }
  if (beforeRename) beforeRename(d.path);
  if (hold.signalled()) return giveUp(stoppedBySignal(target));
  const bool written = ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes) &&
                       ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
  const int error = errno;
  if (!written) return giveUp(because("cannot write " + target.string(), error));
  if (::close(fd) != 0) return fail(because("cannot write " + target.string(), errno));
  return Done{};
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
  if (const auto fd = descriptorNamed(target)) return writeThrough(target, *fd, bytes);
  const auto found = destinationOf(target);
  if (!found) return fail(found.reason());
  const Destination& d = *found;
  if (d.exists && S_ISDIR(d.st.st_mode)) return fail("cannot write " + target.string() + ": it is a folder");
  if (d.exists && !S_ISREG(d.st.st_mode)) return writeInto(target, d, bytes);
  if (d.exists && ::faccessat(AT_FDCWD, d.path.c_str(), W_OK, AT_EACCESS) != 0)
    return fail(errno == EACCES ? "cannot write " + target.string() + ": it is read-only"
                                : because("cannot write " + target.string(), errno));

  const SignalHold hold;
  if (d.exists && d.st.st_nlink > 1) return rewriteInPlace(target, d, bytes, hold, beforeRename);

  const std::filesystem::path dir = d.path.parent_path();
  std::string temporary = temporaryPattern(d.path, ".").string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return fail(because("cannot write " + target.string(), errno));
  hold.temporary(temporary);
  bool open = true;
  const auto removeTemporary = [&] {
    if (open) ::close(fd);
    open = false;
    ::unlink(temporary.c_str());
  };
  const auto giveUp = [&](int error) -> Status<> {
    removeTemporary();
    return fail(because("cannot write " + target.string(), error));
  };
  if (!takeOverIdentity(fd, d)) return giveUp(errno);
  if (d.exists) {
    if (auto kept = takeOverAttributes(fd, d.path, target); !kept) {
      removeTemporary();
      return kept;
    }
  }
  if (!writeAll(fd, bytes)) return giveUp(errno);
  if (::fsync(fd) != 0) return giveUp(errno);
  open = false;
  if (::close(fd) != 0) return giveUp(errno);
  if (beforeRename) beforeRename(temporary);
  if (hold.signalled()) {
    removeTemporary();
    return fail(stoppedBySignal(target));
  }
  if (::rename(temporary.c_str(), d.path.c_str()) != 0) return giveUp(errno);
  return syncFolder(dir);
}

Status<> writeFileAtomically(const std::filesystem::path& target, std::string_view text) {
  return writeFileAtomically(
      target, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace tavo
