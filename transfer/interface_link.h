// The link to the USB infrared interface: finds it among the HID interfaces,
// writes 8-byte output reports and waits for 8-byte input reports, all
// through one open handle.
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
#include "transfer/wire_protocol.h"

namespace tavo {

// Why open() found no interface to open.
enum class OpenFailure {
  notFound,     // no device with the interface's identifiers
  notOpenable,  // present, but none with its identifiers could be opened (permission)
  unreadable,   // listed with its identifiers and opened, but its device information cannot be read
  inUse,        // present, but another program holds it, or its lock cannot be taken safely
};

// A report that could not be written or read.
enum class LinkFault {
  notOpen,       // no interface is open: never opened, or closed by an earlier fault
  writeRefused,  // the platform refused a report
  readFailed,    // a read failed, not by a time-out
  vanished,      // the device is no longer listed: unplugged or gone
  timedOut,      // no report within readTimeoutMs; the link is closed
  stopped,       // the caller's events asked to stop while a reply was awaited
};

struct LinkFailure {
  LinkFault fault = LinkFault::readFailed;
  std::string reason;  // the platform's words; empty when it gave none
};

// One line for the user, e.g. "no USB infrared interface found".
std::string_view describe(OpenFailure f);
// E.g. "the USB infrared interface refused a report".
std::string describe(LinkFault f);
// The same with the platform's reason: "... refused a report (Broken pipe)".
std::string describe(const LinkFailure& f);

// A reply is awaited in reads of at most this long, with the caller's events
// run between them.
inline constexpr int readSliceMs = 100;

class InterfaceLink {
 public:
  // The layer must outlive the link.
  explicit InterfaceLink(hid::HidLayer& layer);
  ~InterfaceLink();
  InterfaceLink(const InterfaceLink&) = delete;
  InterfaceLink& operator=(const InterfaceLink&) = delete;

  // How long readReport waits for a report, in milliseconds.
  int readTimeoutMs = wire::replyTimeoutMs;
  // How long open() waits for another program to let go of the interface,
  // and what runs meanwhile (may be empty); stopNow ends the wait.
  int lockWaitMs = hid::lockWaitMs;
  PumpEvents whileWaiting;

  // Opens the first interface with the tool's vendor and product IDs, once,
  // for writes and reads alike: its release number, or why there is none
  // that opens (openReason() adds the platform's words). When the layer
  // shares its devices with other programs, the interface's lock is taken
  // before it is opened and kept until close().
  Result<std::uint16_t, OpenFailure> open();
  // Sends the 8 bytes as one report. A refused report closes the link.
  Status<LinkFailure> writeReport(std::span<const std::uint8_t, wire::reportSize> report);
  // Waits up to readTimeoutMs for one report and gives its 8 data bytes. The
  // wait goes in reads of at most readSliceMs; betweenSlices (may be empty)
  // runs after each read that brought nothing, and stopNow ends the wait
  // with LinkFault::stopped, the link left open. A time-out or a failed read
  // closes the link.
  Result<wire::ReportData, LinkFailure> readReport(const PumpEvents& betweenSlices = {});
  // Closes the interface; a second call closes nothing.
  void close();

  bool isOpen() const { return handle_ != hid::noHandle; }
  // The device path of the interface the last search opened, or of the first
  // one it could not open; empty when it found none.
  const std::string& devicePath() const { return devicePath_; }
  // What the platform said when open() failed with unreadable; empty when it
  // said nothing.
  const std::string& openReason() const { return openReason_; }
  // Who held the interface when open() failed with inUse.
  const hid::LockHolder& holder() const { return holder_; }
  // Why the interface's lock could not be taken at all when open() failed
  // with inUse; empty when another program merely held it.
  const std::string& lockProblem() const { return lockProblem_; }

 private:
  LinkFailure fault(LinkFault fault);

  hid::HidLayer& layer_;
  hid::Handle handle_ = hid::noHandle;
  hid::Report receive_{};  // owned by the link, not by a call
  std::string devicePath_;
  std::string openReason_;
  std::optional<hid::DeviceLock> lock_;
  hid::LockHolder holder_;
  std::string lockProblem_;
};

}  // namespace tavo
