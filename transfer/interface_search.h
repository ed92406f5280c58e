// The search for the USB infrared interface before a transfer, and the route
// the image then takes: the window's transfer preparation, `tavo send` and
// `tavo doctor` all look for it here.
#pragma once

#include <cstdint>
#include <string>

#include "transfer/interface_link.h"

namespace tavo {

// What a search for the interface found.
enum class InterfaceFound {
  none,          // no device with the interface's identifiers
  notOpenable,   // plugged in, but this user may not open it (permissions)
  unreadable,    // plugged in and opened, but its device information cannot be read
  inUse,         // plugged in, but another program holds it; nothing was opened
  usb,           // release 0x0101, the one the USB transfer is made for; the link is open
  otherRelease,  // an interface of another release; the link is open, but it takes no image
};

struct InterfaceSearchResult {
  InterfaceFound found = InterfaceFound::none;
  std::uint16_t release = 0;  // usb and otherRelease: the interface's release number
  std::string devicePath;     // the interface opened, or the first one refused; empty for none
  std::string reason;         // unreadable: the platform's words, empty when it gave none
  hid::LockHolder holder;     // inUse: the program that holds it
  std::string lockProblem;    // inUse: why its lock cannot be taken; empty when it is merely held
};

// Opens the first interface on the link for a transfer (reads wait up to
// wire::replyTimeoutMs) and says what it found.
InterfaceSearchResult findInterface(InterfaceLink& link);

// How the image goes to the remote.
enum class TransferRoute {
  usb,    // the report exchange through the interface
  sound,  // the transfer sound through the speakers
};

// "the USB infrared interface /dev/hidraw3 is in use by PID 4242 (tavo)".
std::string inUseLine(const InterfaceSearchResult& result);
// "the USB infrared interface /dev/hidraw3 is plugged in, but cannot be opened
// (its device information cannot be read: ...)".
std::string unreadableLine(const InterfaceSearchResult& result);

// USB through an interface of release 0x0101; sound otherwise.
TransferRoute routeFor(InterfaceFound found);

}  // namespace tavo
