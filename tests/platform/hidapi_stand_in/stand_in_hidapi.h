// A stand-in for the hidapi library, linked into a test in place of the real
// one: the same C functions, behaving as hidapi's hidraw backend does, with a
// remote behind each device that answers as the simulated one does. Tests set
// the devices up here and read back what reached them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/hid/simulated_hid.h"

namespace tavo::test::standin {

struct Device {
  std::string path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t release = 0;
  bool opens = true;   // false: hid_open_path fails, as a node without permission
  hid::Remote remote;  // empty: never answers, every read times out
  // Faults, each counted from 0 over the device's writes or reads.
  std::optional<std::size_t> vanishAtWrite;  // the device is unplugged instead of taking this write
  std::optional<std::size_t> vanishAtRead;   // the device is unplugged while this read waits
  std::optional<std::size_t> refuseWrite;    // this write fails, the device stays
  std::optional<std::size_t> shortReadAt;    // this read gives 5 bytes
  std::optional<std::size_t> stallWriteAt;   // this write is never taken: ETIMEDOUT, the device stays
  std::optional<std::size_t> refuseOpenAt;   // this hid_open_path, counted from 0, fails
  bool infoReadable = true;                  // false: hid_get_device_info fails
};

// Replaces every device; forgets what was written, read and opened.
void reset(std::vector<Device> devices);

// The bytes of every hid_write a device took, report ID byte included.
std::vector<std::vector<std::uint8_t>> written(const std::string& path);
// Devices open now.
int openDevices();
// The time-outs, in milliseconds, of every hid_read_timeout that ran out.
std::vector<int> timeouts();
// The stand-in's clock: milliseconds since reset, moved on by every time-out
// that ran out (at once: no test waits for it).
int elapsedMs();
// hid_init calls less hid_exit calls.
int initialised();

}  // namespace tavo::test::standin
