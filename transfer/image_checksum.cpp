/*
 * The length is tested first, so the indexing stays in range; an image of another size simply
 * fails the check.
 */
#include "transfer/image_checksum.h"

#include "builder/key_bank.h"
#include "transfer/usb_exchange.h"

namespace tavo {

bool imageChecksumHolds(std::span<const std::uint8_t> image) {
  if (image.size() != imageSize) return false;
  const std::uint16_t sum = keybank::imageChecksum(image.first(imageSize - 2));
  return image[imageSize - 2] == (sum >> 8) && image[imageSize - 1] == (sum & 0xFFu);
}

}  // namespace tavo
