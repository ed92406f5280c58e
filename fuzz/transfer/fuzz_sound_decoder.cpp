// Any bytes as a WAV file: the decoder must return an image of 448 bytes or a
// reason, and never read outside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "builder/image_format.h"
#include "transfer/sound_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto decoded = tavo::decodeTransferSound(std::span<const std::uint8_t>(data, size));
  if (decoded ? decoded->size() != tavo::imageSize : decoded.reason().empty()) std::abort();
  return 0;
}
