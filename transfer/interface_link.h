// The link to the USB infrared interface: finds it among the HID interfaces,
// writes 8-byte output reports and waits for 8-byte input reports.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/hid/device_lock.h"
#include "platform/hid/hid_layer.h"
#include "transfer/pump_events.h"

namespace tavo {

// Why open() found no interface to open.
enum class OpenFailure {
  notFound,     // no device with the interface's identifiers
  notOpenable,  // present, but none with its identifiers could be opened (permission)
  inUse,        // present, but another program holds it, or its lock cannot be taken safely
};

// A report that could not be written or read on an open link.
enum class LinkFault {
  writeRefused,  // the platform refused a report
  readFailed,    // a read failed, not by a time-out
  vanished,      // the device is no longer listed: unplugged or gone
};

struct LinkFailure {
  LinkFault fault = LinkFault::readFailed;
  std::string reason;  // the platform's words; empty when it gave none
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
  // How long open() waits for another program to let go of the interface,
  // and what runs meanwhile (may be empty); stopNow ends the wait.
  int lockWaitMs = hid::lockWaitMs;
  PumpEvents whileWaiting;

  // Opens the first interface with the tool's vendor and product IDs: its
  // release number, or why there is none that opens. When the layer shares
  // its devices with other programs, the interface's lock is taken before it
  // is opened and kept until close().
  Result<std::uint16_t, OpenFailure> open();
  // Sends report[0..7] as one report; false when the link is closed, report
  // has fewer than 8 bytes or the platform refused it (the link is then
  // closed and lastFailure() says why).
  bool writeReport(std::span<const std::uint8_t> report);
  // Waits up to readTimeoutMs ms for one report and puts its 8 data bytes in
  // reply[0..7]. False when nothing came or the read failed; the link is then
  // closed and reply unchanged; a failed read is kept in lastFailure().
  bool readReport(std::span<std::uint8_t> reply);
  // Closes both handles; a second call closes nothing.
  void close();

  bool isOpen() const { return writeHandle_ != hid::noHandle || readHandle_ != hid::noHandle; }
  // The device path of the interface the last search opened, or of the first
  // one it could not open; empty when it found none.
  const std::string& devicePath() const { return devicePath_; }
  // Who held the interface when open() failed with inUse.
  const hid::LockHolder& holder() const { return holder_; }
  // Why the interface's lock could not be taken at all when open() failed
  // with inUse; empty when another program merely held it.
  const std::string& lockProblem() const { return lockProblem_; }
  // The last write or read that failed on the wire since open(); none when
  // every one went through or merely timed out.
  const std::optional<LinkFailure>& lastFailure() const { return lastFailure_; }

 private:
  void clearReceiveBuffer();
  void fault(LinkFault fault, hid::Handle handle);

  hid::HidLayer& layer_;
  hid::Handle writeHandle_ = hid::noHandle;
  hid::Handle readHandle_ = hid::noHandle;
  hid::Report receive_{};  // owned by the link, not by a call
  std::string devicePath_;
  std::optional<hid::DeviceLock> lock_;
  hid::LockHolder holder_;
  std::string lockProblem_;
  std::optional<LinkFailure> lastFailure_;
};

}  // namespace tavo
