// A HID layer with simulated devices and a scriptable remote behind each.
// It records every report written and every open and close, so tests can
// check the bytes on the wire and the handles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/hid/clock.h"
#include "platform/hid/hid_layer.h"
#include "transfer/wire_protocol.h"

namespace tavo::hid {

// The 8 data bytes of a reply.
using ReplyData = wire::ReportData;

// The remote behind a device: asked for reply number n (0 for the reply to the
// start report, n for the reply to the n-th pair of data reports); nothing
// means it stays silent.
using Remote = std::function<std::optional<ReplyData>(std::size_t n)>;

enum class WriteFault {
  none,
  fails,   // the platform refuses the report at once
  stalls,  // the report is never taken; the platform gives up after stalledWriteMs
};

// How long hidraw holds a write that the device never takes.
inline constexpr int stalledWriteMs = 5000;

struct SimulatedDevice {
  std::string path;
  Attributes attributes;
  bool opens = true;    // false: open fails, as a node without permission
  bool plugged = true;  // false: not present until plugIn
  bool attributesReadable = true;
  Remote remote;  // empty: never answers
  WriteFault writeFault = WriteFault::none;
  std::size_t faultFromWrite = 0;             // the first write (counting from 0) that faults
  std::optional<std::size_t> refuseOpenFrom;  // opens fail once this many went through
};

// One report written, with the path of the device it went to.
struct WrittenReport {
  std::string path;
  Report bytes;
};

class SimulatedHid final : public HidLayer {
 public:
  // Without a clock the machine's steady clock is used.
  explicit SimulatedHid(std::vector<SimulatedDevice> devices, Clock* clock = nullptr);

  std::vector<std::string> listInterfaces() override;
  std::optional<Attributes> listedAttributes(const std::string& path) override;
  Handle open(const std::string& path) override;
  std::optional<Attributes> attributes(Handle handle) override;
  bool write(Handle handle, const Report& report) override;
  ReadOutcome read(Handle handle, Report& report, int timeoutMs) override;
  void close(Handle handle) override;
  std::string lastError(Handle handle) override;
  std::optional<std::filesystem::path> lockFolder() const override { return lockFolder_; }

  // Takes the same per-device locks as the hidapi layer, in folder.
  void lockIn(std::filesystem::path folder) { lockFolder_ = std::move(folder); }
  // Appends "PID HEX" for every report a device takes to file, so that the
  // reports of several programs can be told apart on the one wire.
  void recordWireIn(std::filesystem::path file) { wireLog_ = std::move(file); }

  // Every report taken by a device, in order.
  const std::vector<WrittenReport>& written() const { return written_; }
  // "open PATH", "refused PATH", "close PATH", in order.
  const std::vector<std::string>& journal() const { return journal_; }
  std::size_t openHandles() const;
  // Forgets the reports and the journal recorded so far; long runs keep their
  // memory flat with it.
  void forgetRecords();

  // Puts a raw input report in the device's queue, report ID byte included.
  void pushInput(const std::string& path, const Report& report);
  // The device goes away: later writes and reads on its handles fail.
  void unplug(const std::string& path);
  // The device arrives (again); the handles of an earlier stay stay dead.
  void plugIn(const std::string& path);

 private:
  struct Device {
    SimulatedDevice setup;
    std::deque<Report> input;
    std::size_t writes = 0;  // writes attempted
    std::size_t taken = 0;   // writes the device received
    std::size_t opened = 0;  // opens that succeeded
    bool present = true;
    std::size_t stay = 0;  // counts the times the device was plugged in
  };
  struct Open {
    std::size_t device;
    std::size_t stay;  // the stay of the device the handle was opened in
  };
  Device* deviceOf(Handle handle);

  SteadyClock ownClock_;
  Clock& clock_;
  std::vector<Device> devices_;
  std::vector<std::optional<Open>> handles_;
  std::vector<WrittenReport> written_;
  std::vector<std::string> journal_;
  std::optional<std::filesystem::path> lockFolder_;
  std::optional<std::filesystem::path> wireLog_;
};

// Replies "00 00 80 10 hh ll 00 00" for offsets 0, 16, ..., 432 in turn, then
// "00 00 80 10 00 00 00 ss" with the final status ss, then silence.
Remote wellBehavedRemote(std::uint8_t finalStatus = 1);
// The given replies in turn, then silence.
Remote scriptedRemote(std::vector<ReplyData> replies);
// Asks for the block at offset 0 forever.
Remote endlessRemote();

// The simulated interface of release 0x0101 with the well-behaved remote, as
// the programs use it: it takes the device lock as a real interface does, and
// records its wire in $TAVO_SIMULATED_WIRE when that is set.
std::unique_ptr<SimulatedHid> makeSimulatedInterface(Clock* clock = nullptr);

}  // namespace tavo::hid
