// The image exchange against a remote that answers with the fuzzer's bytes:
// replies well formed or not, silence, refused and stalled writes, and a
// window that closes in the middle. The exchange must end, send only the
// start report and image bytes, and give a status of 0 to 255.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/hid/simulated_hid.h"
#include "transfer/interface_link.h"
#include "transfer/interface_search.h"
#include "transfer/usb_exchange.h"
#include "transfer/wire_protocol.h"

namespace {

std::optional<tavo::hid::ReplyData> replyFrom(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      return std::nullopt;  // silence
    case 1: {               // any eight bytes
      tavo::hid::ReplyData raw{};
      for (auto& b : raw) b = in.ConsumeIntegral<std::uint8_t>();
      return raw;
    }
    default:  // well formed for any offset, mostly asking for more
      return tavo::wire::reply(in.ConsumeIntegralInRange<std::uint16_t>(0, 470),
                               in.ConsumeBool() ? 0 : in.ConsumeIntegral<std::uint8_t>());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<std::uint8_t> image(in.ConsumeBool() ? tavo::imageSize
                                                   : in.ConsumeIntegralInRange<std::size_t>(0, 500));
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);

  tavo::hid::SimulatedDevice device;
  device.path = "fuzz:remote";
  device.attributes = {tavo::hid::tavoVendorId, tavo::hid::tavoProductId, tavo::hid::tavoUsbRelease};
  device.writeFault = static_cast<tavo::hid::WriteFault>(in.ConsumeIntegralInRange<int>(0, 2));
  device.faultFromWrite = in.ConsumeIntegralInRange<std::size_t>(0, 700);
  const int pumpsBeforeClose = in.ConsumeIntegralInRange<int>(-1, 1200);
  std::vector<std::optional<tavo::hid::ReplyData>> replies;
  while (in.remaining_bytes() > 0 && replies.size() < 600) replies.push_back(replyFrom(in));
  device.remote = [replies](std::size_t n) {
    return n < replies.size() ? replies[n] : std::optional<tavo::hid::ReplyData>{};
  };

  tavo::hid::ManualClock clock;
  tavo::hid::SimulatedHid layer({device}, &clock);
  tavo::InterfaceLink link(layer);
  check(tavo::findInterface(link).found == tavo::InterfaceFound::usb);
  int pumps = 0;
  const auto result = tavo::exchangeImage(link, image, [&] {
    return pumpsBeforeClose >= 0 && ++pumps > pumpsBeforeClose ? tavo::Pump::stopNow : tavo::Pump::carryOn;
  });

  const std::optional<int> status = tavo::shownStatus(result);
  // A wrapped address shows as status 2 whatever ended the exchange.
  check(status.has_value() == (result.status.ok() || result.addressWrapped) &&
        (!status || (*status >= 0 && *status <= 255)));
  const auto& written = layer.written();
  if (image.size() != tavo::imageSize)
    check(written.empty() && !result.status.ok() &&
          result.status.error() == tavo::ExchangeFailure::wrongImageSize);
  check(written.size() <= 1 + 2 * static_cast<std::size_t>(tavo::maxBlocksAnswered));
  // After the start report, pairs of reports each carry 16 bytes of the image
  // from within it.
  if (device.writeFault != tavo::hid::WriteFault::none) return 0;
  for (std::size_t w = 1; w + 1 < written.size(); w += 2) {
    std::vector<std::uint8_t> block(written[w].bytes.begin() + 1, written[w].bytes.end());
    block.insert(block.end(), written[w + 1].bytes.begin() + 1, written[w + 1].bytes.end());
    bool found = false;
    for (std::size_t at = 0; at + tavo::wire::blockSize <= image.size() && !found; ++at)
      found = std::equal(block.begin(), block.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    check(found);
  }
  return 0;
}
