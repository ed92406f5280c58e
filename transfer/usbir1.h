// The link to the USB infrared interface: finds it among the HID interfaces,
// writes 8-byte output reports and waits for 8-byte input reports.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/hid/hid_layer.h"

namespace tavo {

// What the last search for the interface came to.
enum class HidSearch {
  notSearched,
  notFound,     // no device with the interface's identifiers
  found,        // found and opened
  notOpenable,  // present, but none with its identifiers could be opened (permission)
};

class usbir1 {
 public:
  // The layer must outlive the link.
  explicit usbir1(hid::HidLayer& layer);
  ~usbir1();
  usbir1(const usbir1&) = delete;
  usbir1& operator=(const usbir1&) = delete;

  // Time-out of ReadReport in milliseconds.
  std::int16_t valtimeout = 0;

  // Opens the first interface with the tool's vendor and product IDs; its
  // release number, or -1 when there is none that opens (lastSearch says why).
  std::int16_t FindTheHid();
  // Sends datawrite[0..7] as one report; nothing when the link is closed or
  // datawrite has fewer than 8 bytes.
  void WriteReport(std::span<const std::uint8_t> datawrite);
  // Waits up to valtimeout ms for one report and puts its 8 data bytes in
  // dataread[0..7]. False when nothing came (the link is then closed) or the
  // read failed; dataread is then unchanged.
  bool ReadReport(std::span<std::uint8_t> dataread);
  // Closes both handles; a second call closes nothing.
  void Shutdown();

  bool isOpen() const { return writeHandle_ != hid::noHandle || readHandle_ != hid::noHandle; }
  HidSearch lastSearch() const { return lastSearch_; }
  // The device path of the interface the last search opened, or of the first
  // one it could not open; empty when it found none.
  const std::string& devicePath() const { return devicePath_; }

 private:
  void PrepareOverlappedRead();

  hid::HidLayer& layer_;
  hid::Handle writeHandle_ = hid::noHandle;
  hid::Handle readHandle_ = hid::noHandle;
  hid::Report receive_{};  // owned by the link, not by a call
  HidSearch lastSearch_ = HidSearch::notSearched;
  std::string devicePath_;
};

}  // namespace tavo
