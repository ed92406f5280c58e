/*
 * Finds data files by name in any case and reads them, giving each failure as a FileFailure that
 * describe turns into a sentence. locateDataFile lists a folder and accepts exactly one readable
 * match; readFileWhole and readInBlocks take a path and load it in one piece or block by block.
 * Both readers check the name through troubleOf, then check the opened descriptor again, since the
 * file can change in between. findDataFile and readWholeFile drop the reason for a failure.
 */
#include "core/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace tavo {

namespace {

// For troubles that need neither a second path nor a size limit; twoSpellings and tooLarge build
// their FileFailure themselves.
Failed<FileFailure> failed(FileTrouble trouble, const std::filesystem::path& path, std::string cause = {}) {
  return fail(FileFailure{trouble, path, {}, std::move(cause), 0});
}

// What the name (followed through symlinks) is, when it is not a regular file
// the process may read.
std::optional<FileFailure> troubleOf(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    const int error = errno;
    // stat follows symlinks, so a dangling link is reported as missing too.
    if (error == ENOENT) return failed(FileTrouble::missing, file).why;
    if (error == ELOOP) return failed(FileTrouble::loop, file).why;
    return failed(FileTrouble::unreadable, file, std::strerror(error)).why;
  }
  if (S_ISDIR(st.st_mode)) return failed(FileTrouble::folder, file).why;
  if (!S_ISREG(st.st_mode)) return failed(FileTrouble::notRegular, file).why;
  if (::access(file.c_str(), R_OK) != 0)
    return failed(FileTrouble::unreadable, file, std::strerror(errno)).why;
  return std::nullopt;
}

// lookUpData relies on noFolder being told apart here: an absent folder is normal there and stays
// out of its unreadable list.
Failed<FileFailure> folderFailure(const std::filesystem::path& dir, const std::error_code& ec) {
  if (ec == std::errc::no_such_file_or_directory) return failed(FileTrouble::noFolder, dir);
  if (ec == std::errc::not_a_directory) return failed(FileTrouble::notAFolder, dir);
  if (ec == std::errc::too_many_symbolic_link_levels) return failed(FileTrouble::loop, dir);
  return failed(FileTrouble::unreadable, dir, ec.message());
}

}  // namespace

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  // The casts matter where char is signed: a byte from 0x80 up, as in a UTF-8 name, would reach
  // tolower as a negative number, which is undefined. Names of different length are never equal.
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string describe(const FileFailure& f) {
  const std::string path = f.path.string();
  switch (f.trouble) {
    case FileTrouble::missing:
      return path + " is missing";
    case FileTrouble::noFolder:
      return "the folder " + path + " is not there";
    case FileTrouble::notAFolder:
      return path + " is not a folder";
    case FileTrouble::twoSpellings:
      return path + " and " + f.otherPath.string() + " are two spellings of one file; keep one";
    case FileTrouble::folder:
      return path + " is a folder, not a file";
    case FileTrouble::notRegular:
      return path + " is a device, FIFO or socket, not a file";
    case FileTrouble::loop:
      return path + " is a loop of symlinks";
    case FileTrouble::unreadable:
      return path + " cannot be read" + (f.cause.empty() ? "" : ": " + f.cause);
    case FileTrouble::tooLarge:
      return path + " is larger than " + std::to_string(f.limit) + " bytes";
  }
  return path + " cannot be used";
}

Result<std::filesystem::path, FileFailure> locateDataFile(const std::filesystem::path& dir,
                                                          std::string_view name) {
  // An empty dir is listed as ".", but the results are built from dir itself, so they read
  // "message.dat" and not "./message.dat".
  const std::filesystem::path folder = dir.empty() ? "." : dir;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return folderFailure(dir, ec);
  std::vector<std::filesystem::path> matches;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const auto candidate = it->path().filename().string();
    if (sameNameIgnoringCase(candidate, name)) matches.push_back(dir / candidate);
  }
  // A failed increment also ends the loop, so the error is checked before the matches are;
  // otherwise a listing cut short could pass for a missing file or hide a second spelling.
  if (ec) return failed(FileTrouble::unreadable, dir, ec.message());
  if (matches.empty()) return failed(FileTrouble::missing, dir / std::filesystem::path(name));
  if (matches.size() > 1) {
    // Listing order is arbitrary; sorting makes the message name the same pair each time. With
    // three or more spellings the first two are named.
    std::ranges::sort(matches);
    return fail(FileFailure{FileTrouble::twoSpellings, matches[0], matches[1], {}, 0});
  }
  if (auto trouble = troubleOf(matches[0])) return fail(std::move(*trouble));
  return matches[0];
}

Status<FileFailure> checkFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  // Opening the listing is the whole test, so an empty folder passes.
  const std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec);
  if (ec) return folderFailure(dir, ec);
  return Done{};
}

std::string describeDataFile(const std::filesystem::path& dir, std::string_view name) {
  const auto found = locateDataFile(dir, name);
  if (!found) return found.reason();
  // A file that passes the checks is still described as unreadable, without a cause, so this text
  // fits only after the caller has failed to use the file.
  return describe(FileFailure{FileTrouble::unreadable, *found, {}, {}, 0});
}

std::filesystem::path findDataFile(const std::filesystem::path& dir, std::string_view name) {
  auto found = locateDataFile(dir, name);
  return found ? *found : std::filesystem::path();
}

Result<std::vector<std::uint8_t>, FileFailure> readFileWhole(const std::filesystem::path& file,
                                                             std::size_t maxBytes) {
  if (auto trouble = troubleOf(file)) return fail(std::move(*trouble));
  // O_NONBLOCK keeps the open from waiting for a writer if a FIFO has taken the file's place since
  // the check; the fstat below then turns it away.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return failed(FileTrouble::unreadable, file, std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // replaced since it was looked at
    ::close(fd);
    return failed(FileTrouble::notRegular, file);
  }
  // Checked before the buffer is allocated. The limit itself is allowed: with maxBytes 100, a file
  // of 100 bytes is read and one of 101 is refused.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail(FileFailure{FileTrouble::tooLarge, file, {}, {}, maxBytes});
  }
  // The size is fixed here: bytes appended later are not read, and an empty file skips the loop
  // and gives an empty vector.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved before close, which may change errno. A read of 0 means the file ended before the
      // size seen above.
      const int error = n < 0 ? errno : 0;
      ::close(fd);
      return failed(FileTrouble::unreadable, file, error ? std::strerror(error) : "it became shorter");
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return bytes;
}

Status<FileFailure> readInBlocks(const std::filesystem::path& file, std::size_t blockBytes,
                                 const std::function<bool(std::span<const std::uint8_t>)>& visit) {
  if (auto trouble = troubleOf(file)) return fail(std::move(*trouble));
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return failed(FileTrouble::unreadable, file, std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return failed(FileTrouble::notRegular, file);
  }
  // At least one byte, since with an empty block nothing would be read and visit would never be
  // called.
  std::vector<std::uint8_t> block(std::max<std::size_t>(blockBytes, 1));
  for (;;) {
    std::size_t filled = 0;
    // Short reads are joined until the block is full, so only the last block can be smaller.
    while (filled < block.size()) {
      const ssize_t n = ::read(fd, block.data() + filled, block.size() - filled);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int error = errno;
        ::close(fd);
        return failed(FileTrouble::unreadable, file, std::strerror(error));
      }
      if (n == 0) break;
      filled += static_cast<std::size_t>(n);
    }
    // With blocks of 4, a file of 10 bytes is visited as 4, 4 and 2; one of 8 as 4 and 4, after
    // which an empty read ends the loop without a visit. The span points into the reused block, so
    // visit must copy what it wants to keep. When visit returns false the reading stops, and the
    // result is still Done.
    const bool goOn = filled > 0 && visit(std::span<const std::uint8_t>(block.data(), filled));
    if (!goOn || filled < block.size()) break;
  }
  ::close(fd);
  return Done{};
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::size_t maxBytes) {
  auto read = readFileWhole(file, maxBytes);
  if (!read) return std::nullopt;
  return std::move(*read);
}

}  // namespace tavo
