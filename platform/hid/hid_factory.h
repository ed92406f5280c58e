// The HID layer of the tool: the simulated interface when TAVO_INTERFACE is
// "simulated", hidapi otherwise.
#pragma once

#include <memory>

#include "platform/hid/hid_layer.h"

namespace tavo::hid {

std::unique_ptr<HidLayer> makeHidLayer();

}  // namespace tavo::hid
