// Reading a code file: an optional header record, then 9-byte key entries.
#include <fstream>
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

}  // namespace tavo
