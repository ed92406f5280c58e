#include "builder/image_format.h"

namespace tavo {

namespace {
// The bytes the checksum adds up: all before it.
constexpr std::size_t summedBytes = imageLayout::checksum.offset;
}  // namespace

void setTimer(FeatureBlock& featureBlock, int timer) {
  const int value = timer * 24;
  featureBlock[1] = static_cast<std::uint8_t>(value % 256);
  featureBlock[2] = static_cast<std::uint8_t>(value / 256);
}

bool hasTimer(const FeatureBlock& featureBlock) {
  return !(featureBlock[1] == 0xFF && featureBlock[2] == 0xFF);
}

int timerOf(const FeatureBlock& featureBlock) {
  if (!hasTimer(featureBlock)) return 0;
  return (featureBlock[1] + 256 * featureBlock[2]) / 24;
}

std::uint16_t imageChecksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t sum = 0;
  for (const auto b : bytes) sum += b;
  return static_cast<std::uint16_t>(sum & 0xFFFFu);
}

void writeChecksum(std::span<std::uint8_t> image) {
  const std::uint16_t sum = imageChecksum(image.first(summedBytes));
  const auto field = imageLayout::bytesOf(image, imageLayout::checksum);
  field[0] = static_cast<std::uint8_t>(sum >> 8);
  field[1] = static_cast<std::uint8_t>(sum & 0xFF);
}

bool imageChecksumHolds(std::span<const std::uint8_t> image) {
  if (image.size() != imageSize) return false;
  const std::uint16_t sum = imageChecksum(image.first(summedBytes));
  const auto field = imageLayout::bytesOf(image, imageLayout::checksum);
  return field[0] == (sum >> 8) && field[1] == (sum & 0xFFu);
}

}  // namespace tavo
