#include "platform/hid/hid_factory.h"

#include <cstdlib>
#include <string_view>

#include "platform/hid/hidapi_layer.h"
#include "platform/hid/simulated_hid.h"

namespace tavo::hid {

std::unique_ptr<HidLayer> makeHidLayer() {
  const char* choice = std::getenv("TAVO_INTERFACE");
  if (choice != nullptr && std::string_view(choice) == "simulated") return makeSimulatedInterface();
  return makeHidapiLayer();
}

}  // namespace tavo::hid
