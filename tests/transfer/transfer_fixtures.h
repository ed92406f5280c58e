// Shared pieces of the transfer tests: a sample image, simulated devices, and
// running the tavo program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/hid/simulated_hid.h"

namespace tavo::test {

using Bytes = std::vector<std::uint8_t>;

// 448 bytes that differ from block to block, closed by a valid checksum.
Bytes sampleImage();

// A device with the interface's vendor and product IDs.
hid::SimulatedDevice interfaceDevice(const std::string& path, std::uint16_t release, hid::Remote remote = {});
// A HID device of another maker.
hid::SimulatedDevice otherDevice(const std::string& path);

// The 8 data bytes of every report written, in order.
std::vector<Bytes> dataOf(const std::vector<hid::WrittenReport>& written);

// The lines of a text, without their line ends (split at "\n"; a "\r" before it is dropped).
std::vector<std::string> linesOf(const std::string& text);

struct Run {
  int exitCode = -1;
  std::string out;
  std::string err;
};
// Runs "tavo ARGS" with a shell, TAVO_AUDIO=none and TAVO_INTERFACE=none
// (no HID device is ever opened), or the interface choice given; environment
// holds further "NAME=value" words.
Run runTavo(const std::string& args, const std::string& interfaceChoice = "none",
            const std::string& environment = "");

}  // namespace tavo::test
