/*
 * Picks the HID layer from an environment variable on each call; an unset, empty or unknown value
 * gives hidapi, and "none" is a simulated layer without devices.
 */
#include "platform/hid/hid_factory.h"

#include <cstdlib>
#include <string_view>

#include "platform/hid/hidapi_layer.h"
#include "platform/hid/simulated_hid.h"

namespace tavo::hid {

std::unique_ptr<HidLayer> makeHidLayer() {
  const char* variable = std::getenv("TAVO_INTERFACE");
  const std::string_view choice = variable != nullptr ? variable : "";
  if (choice == "simulated") return makeSimulatedInterface();
  if (choice == "none") return std::make_unique<SimulatedHid>(std::vector<SimulatedDevice>{});
  return makeHidapiLayer();
}

}  // namespace tavo::hid
