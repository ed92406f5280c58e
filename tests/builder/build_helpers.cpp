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
  namespace layout = imageLayout;
  if (image.size() != layout::imageSize) return false;
  const auto summed = static_cast<std::ptrdiff_t>(layout::checksum.offset);
  const unsigned sum = std::accumulate(image.begin(), image.begin() + summed, 0u) & 0xFFFFu;
  return fieldOf(image, layout::checksum) == std::vector<std::uint8_t>{static_cast<std::uint8_t>(sum >> 8),
                                                                       static_cast<std::uint8_t>(sum & 0xFF)};
}

std::vector<std::uint8_t> fieldOf(const std::vector<std::uint8_t>& image, imageLayout::Field field) {
  if (field.end() > image.size()) return {};
  const auto bytes = imageLayout::bytesOf(image, field);
  return {bytes.begin(), bytes.end()};
}

int selectorAt(const std::vector<std::uint8_t>& image, int bank, int slot) {
  namespace layout = imageLayout;
  const auto& bankField = layout::keyBanks.at(static_cast<std::size_t>(bank - 1));
  int selector = 0;
  for (const auto& plane : layout::bankSelectorPlanes) {
    const std::uint8_t byte = image.at(bankField.part(plane).offset + static_cast<std::size_t>(slot / 8));
    selector = selector * 2 + ((byte >> (7 - slot % 8)) & 1);
  }
  return selector;
}

std::uint8_t keyDataAt(const std::vector<std::uint8_t>& image, int bank, int slot) {
  const auto& bankField = imageLayout::keyBanks.at(static_cast<std::size_t>(bank - 1));
  return image.at(bankField.part(imageLayout::bankKeyData).offset + static_cast<std::size_t>(slot));
}

std::string keyTypeAt(const std::vector<std::uint8_t>& image, int slot) {
  const std::uint8_t byte = image.at(imageLayout::keyTypes.offset + static_cast<std::size_t>(slot / 2));
  const int nibble = slot % 2 == 0 ? byte >> 4 : byte & 15;
  std::string bits;
  for (int b = 3; b >= 0; --b) bits += ((nibble >> b) & 1) != 0 ? '1' : '0';
  return bits;
}

}  // namespace tavo::fixture
