// The link to the USB infrared interface: finds it among the HID interfaces,
// writes 8-byte output reports and waits for 8-byte input reports.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/hid/hid_layer.h"

namespace tavo {

// Why open() found no interface to open.
enum class OpenFailure {
  notFound,     // no device with the interface's identifiers
  notOpenable,  // present, but none with its identifiers could be opened (permission)
};

// One line for the user, e.g. "no USB infrared interface found".
std::string_view describe(OpenFailure f);

class InterfaceLink {
 public:
  // The layer must outlive the link.
  explicit InterfaceLink(hid::HidLayer& layer);
  ~InterfaceLink();
  InterfaceLink(const InterfaceLink&) = delete;
  InterfaceLink& operator=(const InterfaceLink&) = delete;

  // Time-out of readReport in milliseconds.
  std::int16_t readTimeoutMs = 0;

  // Opens the first interface with the tool's vendor and product IDs: its
  // release number, or why there is none that opens.
  Result<std::uint16_t, OpenFailure> open();
  // Sends report[0..7] as one report; nothing when the link is closed or
  // report has fewer than 8 bytes.
  void writeReport(std::span<const std::uint8_t> report);
  // Waits up to readTimeoutMs ms for one report and puts its 8 data bytes in
  // reply[0..7]. False when nothing came (the link is then closed) or the
  // read failed; reply is then unchanged.
  bool readReport(std::span<std::uint8_t> reply);
  // Closes both handles; a second call closes nothing.
  void close();

  bool isOpen() const { return writeHandle_ != hid::noHandle || readHandle_ != hid::noHandle; }
  // The device path of the interface the last search opened, or of the first
  // one it could not open; empty when it found none.
  const std::string& devicePath() const { return devicePath_; }

 private:
  void clearReceiveBuffer();

  hid::HidLayer& layer_;
  hid::Handle writeHandle_ = hid::noHandle;
  hid::Handle readHandle_ = hid::noHandle;
  hid::Report receive_{};  // owned by the link, not by a call
  std::string devicePath_;
};

}  // namespace tavo
