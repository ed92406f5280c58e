/*
 * Finds the infrared interface among the devices the layer lists, opens it, and exchanges
 * fixed-size reports with it. A successful open() must come first, since reads and writes without
 * a handle return notOpen. The handle and the inter-program lock are held together and given up
 * together in close(), which the destructor also calls, so the layer must outlive the link. A
 * failed write or read, or a read that times out, ends the connection, and open() is needed again.
 */
#include "transfer/interface_link.h"

#include <algorithm>
#include <optional>

namespace tavo {

InterfaceLink::InterfaceLink(hid::HidLayer& layer) : layer_(layer) {}

InterfaceLink::~InterfaceLink() { close(); }

namespace {

// Attributes that could not be obtained count as no match. The release is not compared, so open()
// accepts any release and returns it for the caller to judge.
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
    case OpenFailure::unreadable:
      return "the USB infrared interface is plugged in, but cannot be opened";
    case OpenFailure::inUse:
      return "the USB infrared interface is in use by another program";
  }
  return "the USB infrared interface cannot be opened";
}

std::string describe(LinkFault f) {
  switch (f) {
    case LinkFault::notOpen:
      return "the USB infrared interface is not open";
    case LinkFault::writeRefused:
      return "the USB infrared interface refused a report";
    case LinkFault::readFailed:
      return "reading from the USB infrared interface failed";
    case LinkFault::vanished:
      return "the USB infrared interface vanished";
    case LinkFault::timedOut:
      return "no report from the USB infrared interface within " + wire::replyTimeoutText();
    case LinkFault::stopped:
      return "the wait for a report was stopped";
  }
  return {};
}

// The layer's reason is added in brackets only when there is one: a refused write with reason
// "busy" reads "the USB infrared interface refused a report (busy)".
std::string describe(const LinkFailure& f) {
  std::string line = describe(f.fault);
  if (!f.reason.empty()) line += " (" + f.reason + ")";
  return line;
}

Result<std::uint16_t, OpenFailure> InterfaceLink::open() {
  close();
  OpenFailure failure = OpenFailure::notFound;
  devicePath_.clear();
  openReason_.clear();
  lockProblem_.clear();
  // The first of ours that failed is named, unless another program holds one.
  auto note = [&](OpenFailure why, const std::string& path, std::string reason) {
    if (failure != OpenFailure::notFound) return;
    failure = why;
    devicePath_ = path;
    openReason_ = std::move(reason);
  };
  const std::optional<std::filesystem::path> lockFolder = layer_.lockFolder();
  for (const std::string& path : layer_.listInterfaces()) {
    const bool listedAsOurs = isInterface(layer_.listedAttributes(path));
    if (lockFolder && listedAsOurs) {
      // Nothing is opened, let alone sent, while another program holds it.
      auto lock = hid::DeviceLock::take(*lockFolder, path, lockWaitMs,
                                        [this] { return whileWaiting && whileWaiting() == Pump::stopNow; });
      if (!lock) {
        // Being in use outranks a failure noted for an earlier device, whose reason is cleared
        // below; among several devices in use, the first is reported.
        if (failure != OpenFailure::inUse) {
          failure = OpenFailure::inUse;
          holder_ = lock.error().holder;
          lockProblem_ = lock.error().problem;
          devicePath_ = path;
          openReason_.clear();
        }
        continue;
      }
      lock_ = std::move(lock).value();
    }
    const hid::Handle handle = layer_.open(path);
    if (handle == hid::noHandle) {
      // The lock was taken for this path alone, so it is released before the next candidate is
      // tried.
      lock_.reset();
      // Counts as not matching; remembered when the platform lists it as ours.
      if (listedAsOurs) note(OpenFailure::notOpenable, path, {});
      continue;
    }
    const auto attributes = layer_.attributes(handle);
    if (!isInterface(attributes)) {
      // Listed as ours, yet its information cannot be read: it is there, but
      // cannot be used.
      if (listedAsOurs && !attributes) note(OpenFailure::unreadable, path, layer_.lastError(handle));
      layer_.close(handle);
      lock_.reset();
      continue;
    }
    handle_ = handle;
    receive_.fill(0);
    devicePath_ = path;
    return attributes->release;
  }
  return fail(failure);
}

// The reason is fetched first, while the handle is still open. A device missing from a fresh
// listing turns whatever fault was passed in into vanished.
LinkFailure InterfaceLink::fault(LinkFault fault) {
  std::string reason = layer_.lastError(handle_);
  const auto listed = layer_.listInterfaces();
  if (std::find(listed.begin(), listed.end(), devicePath_) == listed.end()) fault = LinkFault::vanished;
  close();
  return LinkFailure{fault, std::move(reason)};
}

Status<LinkFailure> InterfaceLink::writeReport(std::span<const std::uint8_t, wire::reportSize> report) {
  if (handle_ == hid::noHandle) return fail(LinkFailure{LinkFault::notOpen, {}});
  hid::Report bytes{};
  // The report starts at index 1 and the leading byte stays zero; readReport() likewise skips the
  // first byte received.
  std::copy(report.begin(), report.end(), bytes.begin() + 1);
  if (layer_.write(handle_, bytes)) return Done{};
  return fail(fault(LinkFault::writeRefused));
}

Result<wire::ReportData, LinkFailure> InterfaceLink::readReport(const PumpEvents& betweenSlices) {
  if (handle_ == hid::noHandle) return fail(LinkFailure{LinkFault::notOpen, {}});
  for (int waited = 0;;) {
    // The last slice is cut to the time left: a timeout of 250 with slices of 100 would wait 100,
    // 100 and 50.
    const int slice = std::clamp(readTimeoutMs - waited, 0, readSliceMs);
    switch (layer_.read(handle_, receive_, slice)) {
      case hid::ReadOutcome::arrived: {
        wire::ReportData data{};
        std::copy_n(receive_.begin() + 1, data.size(), data.begin());
        return data;
      }
      case hid::ReadOutcome::failed:
        return fail(fault(LinkFault::readFailed));
      case hid::ReadOutcome::timedOut:
        break;
    }
    waited += slice;
    if (waited >= readTimeoutMs) {
      close();
      return fail(LinkFailure{LinkFault::timedOut, {}});
    }
    // Asked only after a slice that brought nothing, with time remaining. Unlike the other
    // failures, a stop leaves the handle and lock in place, so the link can still be used.
    if (betweenSlices && betweenSlices() == Pump::stopNow) return fail(LinkFailure{LinkFault::stopped, {}});
  }
}

void InterfaceLink::close() {
  // The handle is closed before the lock is dropped, so another program waiting for the lock does
  // not get it while this one still has the device open.
  layer_.close(handle_);
  handle_ = hid::noHandle;
  lock_.reset();
}

}  // namespace tavo
