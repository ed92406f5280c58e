/*
 * Runs one image build for the tests and reads values back out of the finished bytes. buildImage
 * turns the build's either-or result into a plain struct through imageOf and failureOf, while the
 * remaining functions decode the checksum, selector planes and key types from fixed offsets.
 */
#include "tests/builder/build_helpers.h"

#include <numeric>

namespace tavo::fixture {

BuildFailure failureOf(const Result<std::vector<std::uint8_t>, BuildFailure>& built) {
  return built ? BuildFailure::none : built.error();
}

std::vector<std::uint8_t> imageOf(const Result<std::vector<std::uint8_t>, BuildFailure>& built) {
  return built ? *built : std::vector<std::uint8_t>{};
}

BuildResult buildImage(const std::filesystem::path& dir, const CodeSource& source, FeatureBlock feature) {
  const auto built = ImageBuilder(dir).build(source, feature);
  // The build writes into the feature block, so the block moves into the result only after the
  // build has run.
  return {imageOf(built), failureOf(built), std::move(feature)};
}

bool checksumHolds(const std::vector<std::uint8_t>& image) {
  if (image.size() != 448) return false;
  // 446 bytes can add up to 113730, more than 16 bits hold, hence the mask.
  const unsigned sum = std::accumulate(image.begin(), image.begin() + 446, 0u) & 0xFFFFu;
  return image[446] == (sum >> 8) && image[447] == (sum & 0xFF);
}

int selectorAt(const std::vector<std::uint8_t>& image, int bank, int slot) {
  // Each bank has three planes of 6 bytes, one bit per slot, highest selector bit first. Slot 10
  // of bank 1 is bit 5 of bytes 306, 312 and 318.
  const std::size_t planes = bank == 1 ? 305 : 369;
  int selector = 0;
  for (std::size_t p = 0; p < 3; ++p) {
    const std::uint8_t byte = image.at(planes + 6 * p + static_cast<std::size_t>(slot / 8));
    selector = selector * 2 + ((byte >> (7 - slot % 8)) & 1);
  }
  return selector;
}

std::string keyTypeAt(const std::vector<std::uint8_t>& image, int slot) {
  // Two slots share a byte, the even one in the high half: slot 41 is the low half of byte 407.
  const std::uint8_t byte = image.at(387 + static_cast<std::size_t>(slot / 2));
  const int nibble = slot % 2 == 0 ? byte >> 4 : byte & 15;
  std::string bits;
  for (int b = 3; b >= 0; --b) bits += ((nibble >> b) & 1) != 0 ? '1' : '0';
  return bits;
}

}  // namespace tavo::fixture
