#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// The mode a new file gets from the umask; an existing target keeps its own.
mode_t modeFor(const std::filesystem::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

Status<> syncFolder(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail(because("cannot open " + dir.string(), errno));
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot
  const int error = errno;
  ::close(fd);
  if (!synced) return fail(because("cannot sync " + dir.string(), error));
  return Done{};
}

Status<> writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  if (target.empty() || !target.has_filename()) return fail(std::string("no file name to write to"));
  const std::filesystem::path dir = target.parent_path();
  std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return fail(because("cannot write " + target.string(), errno));
  const std::string temporary = pattern;
  const auto giveUp = [&](int error) -> Status<> {
    ::close(fd);
    ::unlink(temporary.c_str());
    return fail(because("cannot write " + target.string(), error));
  };
  if (::fchmod(fd, modeFor(target)) != 0) return giveUp(errno);
  if (!writeAll(fd, bytes)) return giveUp(errno);
  if (::fsync(fd) != 0) return giveUp(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return fail(because("cannot write " + target.string(), error));
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return fail(because("cannot write " + target.string(), error));
  }
  return syncFolder(dir);
}

Status<> writeFileAtomically(const std::filesystem::path& target, std::string_view text) {
  return writeFileAtomically(
      target, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace tavo
