// The HID layer over hidapi's hidraw backend.
#pragma once

#include <memory>

#include "platform/hid/hid_layer.h"

namespace tavo::hid {

std::unique_ptr<HidLayer> makeHidapiLayer();

}  // namespace tavo::hid
