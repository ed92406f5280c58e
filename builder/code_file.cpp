// Reading a code file: an optional header record, then 9-byte key entries.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "builder/image_builder.h"
#include "builder/image_format.h"

namespace tavo {

namespace {
constexpr std::size_t recordSize = 9;
}  // namespace

Result<ImageBuilder::KeyEntries, BuildFailure> ImageBuilder::loadCodeFile(
    const std::filesystem::path& codeFilePath, FeatureBlock& featureBlock) const {
  std::error_code ec;
  const auto size = codeFilePath.empty() ? 0 : std::filesystem::file_size(codeFilePath, ec);
  std::ifstream in;
  if (!codeFilePath.empty() && !ec) in.open(codeFilePath, std::ios::binary);
  KeyEntry record{};
  const auto readRecord = [&] {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(record.data()), recordSize));
  };
  const std::size_t records = in.is_open() ? static_cast<std::size_t>(size) / recordSize : 0;
  if (records == 0 || !readRecord()) return fail(BuildFailure::codeFileUnreadable);

  // The first record is a header when its byte 0 is 0x00: byte 7 the feature byte, byte 8 the timer.
  const bool hasHeader = record[0] == 0;
  const std::uint8_t featureByte = hasHeader ? record[7] : 0x00;
  const std::uint8_t timer = hasHeader ? record[8] : 0xFF;
  featureBlock[0] = featureByte;
  // The header's timer counts only while the user has set none.
  if (!hasTimer(featureBlock) && timer != 0xFF) setTimer(featureBlock, timer);

  KeyEntries keyEntries(keyCount, KeyEntry{});
  for (std::size_t r = hasHeader ? 1 : 0; r < records; ++r) {
    if (r > 0 && !readRecord()) return fail(BuildFailure::codeFileUnreadable);
    const int k = record[0];
    if (k < 1 || k > keyCount) return fail(BuildFailure::codeFileBadKey);
    keyEntries[static_cast<std::size_t>(k - 1)] = record;
  }
  return keyEntries;
}

std::string describeCodeFileFailure(const std::filesystem::path& codeFilePath) {
  if (codeFilePath.empty()) return std::string(describe(BuildFailure::codeFileNotNamed));
  const std::string name = codeFilePath.string();
  const int fd = ::open(codeFilePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return "cannot read the code file " + name + ": " + std::strerror(errno);
  struct stat st {};
  std::string why;
  std::uint8_t record[recordSize];
  if (::fstat(fd, &st) != 0)
    why = "cannot read the code file " + name + ": " + std::strerror(errno);
  else if (S_ISDIR(st.st_mode))
    why = "cannot read the code file " + name + ": " + std::strerror(EISDIR);
  else if (!S_ISREG(st.st_mode))
    why = "the code file " + name + " is not a regular file";
  else if (static_cast<std::size_t>(st.st_size) < recordSize)
    why = "the code file " + name + " holds no whole record of 9 bytes (it holds " +
          std::to_string(st.st_size) + ")";
  else if (::read(fd, record, recordSize) < 0)
    why = "cannot read the code file " + name + ": " + std::strerror(errno);
  else
    why = "cannot read the code file " + name + ": it changed while it was read";
  ::close(fd);
  return why;
}

}  // namespace tavo
