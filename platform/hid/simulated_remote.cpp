#include <cstdlib>
#include <utility>

#include "platform/hid/device_lock.h"
#include "platform/hid/simulated_hid.h"
#include "transfer/wire_protocol.h"

namespace tavo::hid {

Remote wellBehavedRemote(std::uint8_t finalStatus) {
  return [finalStatus](std::size_t n) -> std::optional<ReplyData> {
    if (n < wire::blockCount) return wire::reply(static_cast<std::uint16_t>(n * wire::blockSize), 0);
    if (n == wire::blockCount) return wire::reply(0, finalStatus);
    return std::nullopt;
  };
}

Remote scriptedRemote(std::vector<ReplyData> replies) {
  return [replies = std::move(replies)](std::size_t n) -> std::optional<ReplyData> {
    if (n < replies.size()) return replies[n];
    return std::nullopt;
  };
}

Remote endlessRemote() {
  return [](std::size_t) -> std::optional<ReplyData> {
    return wire::reply(0, wire::code(wire::StatusCode::sendBlock));
  };
}

std::unique_ptr<SimulatedHid> makeSimulatedInterface(Clock* clock) {
  SimulatedDevice device;
  device.path = "simulated:tavo-ir";
  device.attributes = {tavoVendorId, tavoProductId, tavoUsbRelease};
  device.remote = wellBehavedRemote();
  auto hid = std::make_unique<SimulatedHid>(std::vector<SimulatedDevice>{std::move(device)}, clock);
  hid->lockIn(defaultLockFolder());
  // An empty value counts as unset, so no file is opened under an empty name.
  if (const char* wire = std::getenv("TAVO_SIMULATED_WIRE"); wire != nullptr && *wire != '\0')
    hid->recordWireIn(wire);
  return hid;
}

}  // namespace tavo::hid
