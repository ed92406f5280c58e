#include "transfer/interface_search.h"

#include "platform/hid/hid_layer.h"

namespace tavo {

InterfaceSearchResult findInterface(InterfaceLink& link) {
  link.readTimeoutMs = transferReadTimeoutMs;
  const auto opened = link.open();
  InterfaceSearchResult result;
  result.devicePath = link.devicePath();
  if (!opened) {
    result.found =
        opened.error() == OpenFailure::notOpenable ? InterfaceFound::notOpenable : InterfaceFound::none;
    return result;
  }
  result.release = *opened;
  result.found = *opened == hid::tavoUsbRelease ? InterfaceFound::usb : InterfaceFound::otherRelease;
  return result;
}

TransferRoute routeFor(InterfaceFound found) {
  return found == InterfaceFound::usb ? TransferRoute::usb : TransferRoute::sound;
}

}  // namespace tavo
