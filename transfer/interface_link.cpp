#include "transfer/interface_link.h"

#include <algorithm>
#include <optional>

namespace tavo {

InterfaceLink::InterfaceLink(hid::HidLayer& layer) : layer_(layer) {}

InterfaceLink::~InterfaceLink() { close(); }

namespace {

bool isInterface(const std::optional<hid::Attributes>& attributes) {
  return attributes && attributes->vendorId == hid::tavoVendorId &&
         attributes->productId == hid::tavoProductId;
}

}  // namespace

std::string_view describe(OpenFailure f) {
  switch (f) {
    case OpenFailure::notFound:
      return "no USB infrared interface found";
    case OpenFailure::notOpenable:
      return "the USB infrared interface is plugged in, but this user may not open it";
    case OpenFailure::inUse:
      return "the USB infrared interface is in use by another program";
  }
  return "the USB infrared interface cannot be opened";
}

Result<std::uint16_t, OpenFailure> InterfaceLink::open() {
  close();
  OpenFailure failure = OpenFailure::notFound;
  devicePath_.clear();
  lockProblem_.clear();
  lastFailure_.reset();
  const std::optional<std::filesystem::path> lockFolder = layer_.lockFolder();
  for (const std::string& path : layer_.listInterfaces()) {
    const bool listedAsOurs = isInterface(layer_.listedAttributes(path));
    if (lockFolder && listedAsOurs) {
      // Nothing is opened, let alone sent, while another program holds it.
      auto lock = hid::DeviceLock::take(*lockFolder, path, lockWaitMs,
                                        [this] { return whileWaiting && whileWaiting() == Pump::stopNow; });
      if (!lock) {
        if (failure != OpenFailure::inUse) {
          failure = OpenFailure::inUse;
          holder_ = lock.error().holder;
          lockProblem_ = lock.error().problem;
          devicePath_ = path;
        }
        continue;
      }
      lock_ = std::move(lock).value();
    }
    const hid::Handle handle = layer_.open(path, hid::OpenMode::plain);
    if (handle == hid::noHandle) {
      lock_.reset();
      // Counts as not matching; remembered when the platform lists it as ours.
      if (failure == OpenFailure::notFound && listedAsOurs) {
        failure = OpenFailure::notOpenable;
        devicePath_ = path;
      }
      continue;
    }
    const auto attributes = layer_.attributes(handle);
    if (!isInterface(attributes)) {
      layer_.close(handle);
      lock_.reset();
      continue;
    }
    writeHandle_ = handle;
    readHandle_ = layer_.open(path, hid::OpenMode::asyncRead);
    clearReceiveBuffer();
    devicePath_ = path;
    return attributes->release;
  }
  return fail(failure);
}

void InterfaceLink::clearReceiveBuffer() { receive_.fill(0); }

void InterfaceLink::fault(LinkFault fault, hid::Handle handle) {
  std::string reason = layer_.lastError(handle);
  const auto listed = layer_.listInterfaces();
  if (std::find(listed.begin(), listed.end(), devicePath_) == listed.end()) fault = LinkFault::vanished;
  lastFailure_ = LinkFailure{fault, std::move(reason)};
  close();
}

bool InterfaceLink::writeReport(std::span<const std::uint8_t> report) {
  if (writeHandle_ == hid::noHandle || report.size() < 8) return false;
  hid::Report wire{};
  std::copy_n(report.begin(), 8, wire.begin() + 1);
  if (layer_.write(writeHandle_, wire)) return true;
  fault(LinkFault::writeRefused, writeHandle_);
  return false;
}

bool InterfaceLink::readReport(std::span<std::uint8_t> reply) {
  if (readHandle_ == hid::noHandle || reply.size() < 8) return false;
  switch (layer_.read(readHandle_, receive_, readTimeoutMs)) {
    case hid::ReadOutcome::arrived:
      std::copy_n(receive_.begin() + 1, 8, reply.begin());
      return true;
    case hid::ReadOutcome::timedOut:
      close();
      return false;
    case hid::ReadOutcome::failed:
      fault(LinkFault::readFailed, readHandle_);
      return false;
  }
  return false;
}

void InterfaceLink::close() {
  layer_.close(writeHandle_);
  layer_.close(readHandle_);
  writeHandle_ = hid::noHandle;
  readHandle_ = hid::noHandle;
  lock_.reset();
}

}  // namespace tavo
