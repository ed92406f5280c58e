#include "platform/hid/simulated_hid.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace tavo::hid {

namespace {
// The start report begins a new exchange.
bool isStartReport(const Report& report) {
  return report[0] == 0 && std::equal(wire::startReport.begin(), wire::startReport.end(), report.begin() + 1);
}
}  // namespace

SimulatedHid::SimulatedHid(std::vector<SimulatedDevice> devices, Clock* clock)
    : clock_(clock != nullptr ? *clock : ownClock_) {
  for (auto& d : devices) {
    const bool plugged = d.plugged;
    devices_.push_back(Device{std::move(d), {}, 0, 0, 0, plugged, 0});
  }
}

std::vector<std::string> SimulatedHid::listInterfaces() {
  std::vector<std::string> paths;
  for (const auto& d : devices_) {
    if (d.present) paths.push_back(d.setup.path);
  }
  return paths;
}

// Looks at the devices as they are now, so an unplugged one has no identifiers even if an earlier
// listing named it.
std::optional<Attributes> SimulatedHid::listedAttributes(const std::string& path) {
  for (const auto& d : devices_) {
    if (d.present && d.setup.path == path) return d.setup.attributes;
  }
  return std::nullopt;
}

Handle SimulatedHid::open(const std::string& path) {
  for (std::size_t i = 0; i < devices_.size(); ++i) {
    const Device& d = devices_[i];
    if (d.setup.path != path || !d.present) continue;
    if (!d.setup.opens || (d.setup.refuseOpenFrom && d.opened >= *d.setup.refuseOpenFrom)) {
      journal_.push_back("refused " + path);
      return noHandle;
    }
    ++devices_[i].opened;
    journal_.push_back("open " + path);
    handles_.push_back(Open{i, d.stay});
    return static_cast<Handle>(handles_.size() - 1);
  }
  journal_.push_back("refused " + path);
  return noHandle;
}

// Gives null for a handle out of range, closed, or from an earlier stay. A handle opened in stay 0
// fails while the device is unplugged, and still fails after plugIn raises the stay to 1; a handle
// opened then works.
SimulatedHid::Device* SimulatedHid::deviceOf(Handle handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= handles_.size()) return nullptr;
  const auto& h = handles_[static_cast<std::size_t>(handle)];
  if (!h) return nullptr;
  Device& d = devices_[h->device];
  return d.present && d.stay == h->stay ? &d : nullptr;
}

std::optional<Attributes> SimulatedHid::attributes(Handle handle) {
  const Device* d = deviceOf(handle);
  if (d == nullptr || !d->setup.attributesReadable) return std::nullopt;
  return d->setup.attributes;
}

bool SimulatedHid::write(Handle handle, const Report& report) {
  Device* d = deviceOf(handle);
  if (d == nullptr) return false;
  const std::size_t index = d->writes++;
  if (d->setup.writeFault != WriteFault::none && index >= d->setup.faultFromWrite) {
    if (d->setup.writeFault == WriteFault::stalls) clock_.sleepFor(std::chrono::milliseconds(stalledWriteMs));
    return false;
  }
  written_.push_back(WrittenReport{d->setup.path, report});
  if (wireLog_) {
    std::string line = std::to_string(::getpid()) + ' ';
    for (const std::uint8_t b : report) {
      constexpr char digits[] = "0123456789ABCDEF";
      line += digits[b >> 4];
      line += digits[b & 0x0F];
    }
    line += '\n';
    // One append a line: lines of several programs never mix.
    if (std::FILE* f = std::fopen(wireLog_->c_str(), "a")) {
      std::fwrite(line.data(), 1, line.size(), f);
      std::fclose(f);
    }
  }
  // A start report begins a new exchange: the remote answers from its start again.
  if (isStartReport(report)) {
    d->taken = 0;
    d->input.clear();
  }
  // The remote answers the start report and then every block's last data report.
  const std::size_t taken = ++d->taken;
  if (taken % wire::reportsPerBlock == 1 && d->setup.remote) {
    if (auto reply = d->setup.remote((taken - 1) / wire::reportsPerBlock)) {
      Report input{};
      std::copy(reply->begin(), reply->end(), input.begin() + 1);
      d->input.push_back(input);
    }
  }
  return true;
}

ReadOutcome SimulatedHid::read(Handle handle, Report& report, int timeoutMs) {
  Device* d = deviceOf(handle);
  if (d == nullptr) return ReadOutcome::failed;
  if (d->input.empty()) {
    // Waits out the whole timeout, without looking at the queue again, and then reports it as
    // passed.
    clock_.sleepFor(std::chrono::milliseconds(std::max(timeoutMs, 0)));
    return ReadOutcome::timedOut;
  }
  report = d->input.front();
  d->input.pop_front();
  return ReadOutcome::arrived;
}

// Works for a handle whose device is gone as well, since it checks the slot and not deviceOf. A
// second close does nothing and adds no journal entry.
void SimulatedHid::close(Handle handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= handles_.size()) return;
  auto& h = handles_[static_cast<std::size_t>(handle)];
  if (!h) return;
  journal_.push_back("close " + devices_[h->device].setup.path);
  h.reset();
}

// Only an open handle whose device was unplugged has an error text; a closed or unknown handle
// gives an empty string, as a working one does.
std::string SimulatedHid::lastError(Handle handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= handles_.size() ||
      !handles_[static_cast<std::size_t>(handle)])
    return {};
  return deviceOf(handle) == nullptr ? "No such device" : "";
}

// Open handles, queued input and the write counters stay as they are, so this can be called in the
// middle of an exchange.
void SimulatedHid::forgetRecords() {
  written_.clear();
  journal_.clear();
}

std::size_t SimulatedHid::openHandles() const {
  return static_cast<std::size_t>(
      std::count_if(handles_.begin(), handles_.end(), [](const auto& h) { return h.has_value(); }));
}

// Queues the report even for an absent device, but plugIn empties the queue, so such input is lost
// on arrival.
void SimulatedHid::pushInput(const std::string& path, const Report& report) {
  for (auto& d : devices_) {
    if (d.setup.path == path) d.input.push_back(report);
  }
}

void SimulatedHid::unplug(const std::string& path) {
  for (auto& d : devices_) {
    if (d.setup.path == path) d.present = false;
  }
}

void SimulatedHid::plugIn(const std::string& path) {
  for (auto& d : devices_) {
    // A device already present is left alone; raising its stay would kill the handles in use.
    if (d.setup.path != path || d.present) continue;
    d.present = true;
    // The new stay shuts out older handles, and the exchange starts afresh. The count of writes is
    // kept, so faultFromWrite goes on counting across the replugging.
    ++d.stay;
    d.input.clear();
    d.taken = 0;
  }
}

}  // namespace tavo::hid
