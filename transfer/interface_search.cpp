/*
 * Turns one attempt to open the USB infrared interface into a result that decides how the image
 * travels, and words two of its failures for the user. The link's details are copied into the
 * result, so the wording functions need no link. After a success the link stays open, even for a
 * release that takes no image.
 */
#include "transfer/interface_search.h"

#include "platform/hid/hid_layer.h"

namespace tavo {

InterfaceSearchResult findInterface(InterfaceLink& link) {
  // The field is public and may still hold a caller's own value, so each search sets it again.
  link.readTimeoutMs = wire::replyTimeoutMs;
  const auto opened = link.open();
  InterfaceSearchResult result;
  // Read before the outcome is looked at, because a refused interface has a path to report too.
  result.devicePath = link.devicePath();
  if (!opened) {
    switch (opened.error()) {
      case OpenFailure::notFound:
        result.found = InterfaceFound::none;
        break;
      case OpenFailure::notOpenable:
        result.found = InterfaceFound::notOpenable;
        break;
      case OpenFailure::unreadable:
        result.found = InterfaceFound::unreadable;
        result.reason = link.openReason();
        break;
      case OpenFailure::inUse:
        result.found = InterfaceFound::inUse;
        result.holder = link.holder();
        result.lockProblem = link.lockProblem();
        break;
    }
    return result;
  }
  result.release = *opened;
  result.found = *opened == hid::tavoUsbRelease ? InterfaceFound::usb : InterfaceFound::otherRelease;
  return result;
}

std::string inUseLine(const InterfaceSearchResult& result) {
  // A lock problem means no holder is known to name, so it is tested first.
  if (!result.lockProblem.empty())
    return "the USB infrared interface " + result.devicePath +
           " is not used without its lock, which cannot be taken: " + result.lockProblem;
  return "the USB infrared interface " + result.devicePath + " is in use by " + hid::describe(result.holder);
}

std::string unreadableLine(const InterfaceSearchResult& result) {
  std::string line = "the USB infrared interface " + result.devicePath +
                     " is plugged in, but cannot be opened (its device information cannot be read";
  if (!result.reason.empty()) line += ": " + result.reason;
  return line + ")";
}

TransferRoute routeFor(InterfaceFound found) {
  // otherRelease goes by sound as well, although its link is open.
  return found == InterfaceFound::usb ? TransferRoute::usb : TransferRoute::sound;
}

}  // namespace tavo
