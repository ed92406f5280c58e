/*
 * Scans the HID interfaces for a matching one, then exchanges reports with it over two handles, a
 * plain one for writing and an asynchronous one for reading. FindTheHid has to open the link
 * before WriteReport or ReadReport can do anything. A timed-out read closes both handles, so the
 * caller must search again.
 */
#include "transfer/usbir1.h"

#include <algorithm>
#include <optional>

namespace tavo {

usbir1::usbir1(hid::HidLayer& layer) : layer_(layer) {}

usbir1::~usbir1() { Shutdown(); }

namespace {

bool isInterface(const std::optional<hid::Attributes>& attributes) {
  return attributes && attributes->vendorId == hid::tavoVendorId && attributes->productId == hid::tavoProductId;
}

}  // namespace

std::int16_t usbir1::FindTheHid() {
  // Releases the handles of an earlier search, which would otherwise be overwritten and leak.
  Shutdown();
  lastSearch_ = HidSearch::notFound;
  devicePath_.clear();
  for (const std::string& path : layer_.listInterfaces()) {
    const hid::Handle handle = layer_.open(path, hid::OpenMode::plain);
    if (handle == hid::noHandle) {
      // Counts as not matching; remembered when the platform lists it as ours.
      if (lastSearch_ == HidSearch::notFound && isInterface(layer_.listedAttributes(path))) {
        // Leaving notFound keeps the first such path; a later interface that opens still replaces
        // it.
        lastSearch_ = HidSearch::notOpenable;
        devicePath_ = path;
      }
      continue;
    }
    const auto attributes = layer_.attributes(handle);
    if (!isInterface(attributes)) {
      layer_.close(handle);
      continue;
    }
    writeHandle_ = handle;
    readHandle_ = layer_.open(path, hid::OpenMode::asyncRead);
    PrepareOverlappedRead();
    lastSearch_ = HidSearch::found;
    devicePath_ = path;
    return static_cast<std::int16_t>(attributes->release);
  }
  return -1;
}

void usbir1::PrepareOverlappedRead() { receive_.fill(0); }

void usbir1::WriteReport(std::span<const std::uint8_t> datawrite) {
  if (writeHandle_ == hid::noHandle || datawrite.size() < 8) return;
  hid::Report wire{};
  // Byte 0 stays zero as the report ID, so datawrite[0] lands in wire[1] and datawrite[7] in
  // wire[8].
  std::copy_n(datawrite.begin(), 8, wire.begin() + 1);
  // The result is not examined: a lost report shows as a missing reply.
  layer_.write(writeHandle_, wire);
}

bool usbir1::ReadReport(std::span<std::uint8_t> dataread) {
  if (readHandle_ == hid::noHandle || dataread.size() < 8) return false;
  switch (layer_.read(readHandle_, receive_, valtimeout)) {
    case hid::ReadOutcome::arrived:
      std::copy_n(receive_.begin() + 1, 8, dataread.begin());
      return true;
    case hid::ReadOutcome::timedOut:
      Shutdown();
      return false;
    // Unlike a time-out, this leaves the handles open, so the caller may try again without
    // searching.
    case hid::ReadOutcome::failed:
      return false;
  }
  return false;
}

void usbir1::Shutdown() {
  layer_.close(writeHandle_);
  layer_.close(readHandle_);
  writeHandle_ = hid::noHandle;
  readHandle_ = hid::noHandle;
}

}  // namespace tavo
