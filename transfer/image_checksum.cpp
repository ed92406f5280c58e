#include "transfer/image_checksum.h"

#include <numeric>

#include "transfer/usb_exchange.h"

namespace tavo {

bool imageChecksumHolds(std::span<const std::uint8_t> image) {
  if (image.size() != imageSize) return false;
  const unsigned sum = std::accumulate(image.begin(), image.end() - 2, 0u) & 0xFFFFu;
  return image[imageSize - 2] == (sum >> 8) && image[imageSize - 1] == (sum & 0xFFu);
}

}  // namespace tavo
