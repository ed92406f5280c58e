/*
 * Keeps the byte layout of the feature block's timer and of the image's checksum in one place, so
 * that writing and reading agree.
 */
#include "builder/image_format.h"

namespace tavo {

std::vector<std::uint8_t> defaultFeatureBlock() {
  std::vector<std::uint8_t> block(featureBlockSize, 0xFF);
  block[0] = 0x00;
  return block;
}

void setTimer(std::span<std::uint8_t> featureBlock, int timer) {
  // Timer 100 gives 2400, stored as 96, 9. Timers 0 to 2730 fit in 16 bits, and as 65535 is no
  // multiple of 24, none of them looks like "no timer".
  const int value = timer * 24;
  featureBlock[1] = static_cast<std::uint8_t>(value % 256);
  featureBlock[2] = static_cast<std::uint8_t>(value / 256);
}

bool hasTimer(std::span<const std::uint8_t> featureBlock) {
  return featureBlock.size() >= 3 && !(featureBlock[1] == 0xFF && featureBlock[2] == 0xFF);
}

int timerOf(std::span<const std::uint8_t> featureBlock) {
  if (!hasTimer(featureBlock)) return 0;
  return (featureBlock[1] + 256 * featureBlock[2]) / 24;
}

std::uint16_t imageChecksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t sum = 0;
  for (const auto b : bytes) sum += b;
  return static_cast<std::uint16_t>(sum & 0xFFFFu);
}

void appendChecksum(std::vector<std::uint8_t>& image) {
  const std::uint16_t sum = imageChecksum(image);
  image.push_back(static_cast<std::uint8_t>(sum >> 8));
  image.push_back(static_cast<std::uint8_t>(sum & 0xFF));
}

bool imageChecksumHolds(std::span<const std::uint8_t> image) {
  // Must precede first(), which requires a span of at least that many bytes.
  if (image.size() != imageSize) return false;
  const std::uint16_t sum = imageChecksum(image.first(imageSize - 2));
  return image[imageSize - 2] == (sum >> 8) && image[imageSize - 1] == (sum & 0xFFu);
}

}  // namespace tavo
