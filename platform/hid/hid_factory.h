// The HID layer of the tool: the simulated interface when TAVO_INTERFACE is
// "simulated", a layer with no HID device at all when it is "none", hidapi
// otherwise.
#pragma once

#include <memory>

#include "platform/hid/hid_layer.h"

namespace tavo::hid {

std::unique_ptr<HidLayer> makeHidLayer();

}  // namespace tavo::hid
