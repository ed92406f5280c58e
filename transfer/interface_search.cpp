/*
 * Opens the link once with the transfer's read time-out and turns the outcome into a result that
 * callers can show or route on. When an interface was opened the link stays open for the caller,
 * even for a release that is then routed to sound.
 */
#include "transfer/interface_search.h"

#include "platform/hid/hid_layer.h"

namespace tavo {

InterfaceSearchResult findInterface(InterfaceLink& link) {
  link.readTimeoutMs = transferReadTimeoutMs;
  const auto opened = link.open();
  InterfaceSearchResult result;
  // Copied before the outcome is checked, because a refused interface has a path too and
  // inUseLine() needs it.
  result.devicePath = link.devicePath();
  if (!opened) {
    switch (opened.error()) {
      case OpenFailure::notFound:
        result.found = InterfaceFound::none;
        break;
      case OpenFailure::notOpenable:
        result.found = InterfaceFound::notOpenable;
        break;
      case OpenFailure::inUse:
        result.found = InterfaceFound::inUse;
        result.holder = link.holder();
        break;
    }
    return result;
  }
  result.release = *opened;
  result.found = *opened == hid::tavoUsbRelease ? InterfaceFound::usb : InterfaceFound::otherRelease;
  return result;
}

std::string inUseLine(const InterfaceSearchResult& result) {
  return "the USB infrared interface " + result.devicePath + " is in use by " + hid::describe(result.holder);
}

TransferRoute routeFor(InterfaceFound found) {
  return found == InterfaceFound::usb ? TransferRoute::usb : TransferRoute::sound;
}

}  // namespace tavo
