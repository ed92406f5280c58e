// The six operations the USB link needs of a HID layer. The hidapi backend
// and the simulated interface both provide them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavo::hid {

// One report as it goes on the wire: byte 0 is the report ID (always 0),
// bytes 1 to 8 the data bytes.
using Report = std::array<std::uint8_t, 9>;

// An open device; negative when nothing is open.
using Handle = int;
inline constexpr Handle noHandle = -1;

struct Attributes {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t release = 0;  // bcdDevice
};

enum class ReadOutcome {
  arrived,   // the report is in the buffer
  timedOut,  // nothing within the time-out; the pending read is cancelled
  failed,    // the read could not be started or waited for
};

class HidLayer {
 public:
  virtual ~HidLayer() = default;

  // 1. The device paths of the HID interfaces present, in the platform's order.
  virtual std::vector<std::string> listInterfaces() = 0;
  //    The identifiers the platform lists for a path without opening it, so
  //    that a device that cannot be opened is still known; none when the path
  //    is not listed or the platform does not say.
  virtual std::optional<Attributes> listedAttributes(const std::string& path) = 0;
  // 2. Opens a path for reading and writing, both through the one handle;
  //    noHandle when it cannot be opened.
  virtual Handle open(const std::string& path) = 0;
  // 3. Vendor ID, product ID and release number through an open handle.
  virtual std::optional<Attributes> attributes(Handle handle) = 0;
  // 4. Writes one report; blocks until the platform has taken it or given up
  //    (false). Never retried by the caller.
  virtual bool write(Handle handle, const Report& report) = 0;
  // 5. Reads one input report into report, waiting at most timeoutMs.
  virtual ReadOutcome read(Handle handle, Report& report, int timeoutMs) = 0;
  // 6. Closes a handle; closing noHandle does nothing.
  virtual void close(Handle handle) = 0;

  // What the platform says of the last failure on a handle; empty when it
  // says nothing.
  virtual std::string lastError(Handle) { return {}; }
  // The folder of the per-device lock files that keep other programs off a
  // device this one uses; none when its devices are its own.
  virtual std::optional<std::filesystem::path> lockFolder() const { return std::nullopt; }
};

// The interface's identifiers.
inline constexpr std::uint16_t tavoVendorId = 0x04D8;
inline constexpr std::uint16_t tavoProductId = 0x2953;
// The release on which the USB transfer is based.
inline constexpr std::uint16_t tavoUsbRelease = 0x0101;

}  // namespace tavo::hid
