/*
 * Supplies the transfer tests with a valid image, simulated HID devices, and a way to run the real
 * program and collect its exit code and output. The image is computed, so tests can compare
 * against it without a data file. Two small converters turn written reports and logs into lists
 * that are easy to compare.
 */
#include "tests/transfer/transfer_fixtures.h"

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "builder/image_layout.h"
#include "tests/support/code_db.h"
#include "tests/support/files.h"

namespace tavo::test {

Bytes sampleImage() {
  Bytes image(imageLayout::imageSize);
  unsigned sum = 0;
  const std::size_t checksumAt = imageLayout::checksum.offset;
  for (std::size_t i = 0; i < checksumAt; ++i) {
    // The i / 16 term keeps blocks apart: i * 7 alone repeats after 256 bytes, but byte 0 is 3 and
    // byte 256 is 19.
    image[i] = static_cast<std::uint8_t>(i * 7 + i / 16 + 3);
    sum += image[i];
  }
  image[checksumAt] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
  image[checksumAt + 1] = static_cast<std::uint8_t>(sum & 0xFF);
  return image;
}

hid::SimulatedDevice interfaceDevice(const std::string& path, std::uint16_t release, hid::Remote remote) {
  hid::SimulatedDevice d;
  d.path = path;
  d.attributes = {0x04D8, 0x2953, release};
  d.remote = std::move(remote);
  return d;
}

hid::SimulatedDevice otherDevice(const std::string& path) {
  hid::SimulatedDevice d;
  d.path = path;
  d.attributes = {0x046D, 0xC52B, 0x1201};
  return d;
}

std::vector<Bytes> dataOf(const std::vector<hid::WrittenReport>& written) {
  std::vector<Bytes> data;
  // Skips the leading byte of a written report, which is not part of its 8 data bytes.
  for (const auto& w : written) data.emplace_back(w.bytes.begin() + 1, w.bytes.end());
  return data;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line end adds no empty line, so the count matches the line ends.
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

Run runTavo(const std::string& args, const std::string& interfaceChoice, const std::string& environment) {
  fixture::TempDir scratch;
  const auto out = scratch.path() / "out";
  const auto err = scratch.path() / "err";
  // Later words win in env, so environment cannot override the two settings after it.
  const std::string command = "env " + environment + " TAVO_INTERFACE=" + interfaceChoice +
                              " TAVO_AUDIO=none '" TAVO_BIN_DIR "/tavo' " + args + " >'" + out.string() +
                              "' 2>'" + err.string() + "' </dev/null";
  const int status = std::system(command.c_str());
  Run run;
  // Stays -1 when the shell could not be started or was killed.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = slurp(out);
  run.err = slurp(err);
  return run;
}

}  // namespace tavo::test
