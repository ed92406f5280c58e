#include "tests/platform/hidapi_stand_in/stand_in_hidapi.h"

#include <hidapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <numeric>
#include <string>

#include "transfer/wire_protocol.h"

// The opaque device of hidapi's header.
struct hid_device_ {
  // An index and not a pointer, so that live() can check it against the present list.
  std::size_t device = 0;  // index into the stand-in's devices
  std::size_t stay = 0;    // the device's stay it was opened in
  hid_device_info info{};
  std::wstring error;  // empty: no error since the last call
};

namespace tavo::test::standin {

namespace {

// The report that opens an exchange, as the host writes it: ID 0 first.
bool isStartReport(const unsigned char* data, std::size_t length) {
  return length == 1 + wire::reportSize && data[0] == 0 &&
         std::equal(wire::startReport.begin(), wire::startReport.end(), data + 1);
}

struct State {
  Device setup;
  bool present = true;
  std::size_t stay = 0;
  std::size_t writes = 0;
  std::size_t reads = 0;
  std::size_t opens = 0;  // hid_open_path calls
  // Unlike writes, which numbers the faults, this starts again with each start report, so a second
  // exchange gets its replies from step 0.
  std::size_t taken = 0;  // writes taken since the last start report
  std::deque<hid::ReplyData> input;
  std::vector<std::vector<std::uint8_t>> written;
};

std::vector<State> devices;
int openCount = 0;
int initCount = 0;
std::vector<int> ranOut;
std::wstring globalError;

const wchar_t* noDevice = L"No such device";

// Finds the device behind a handle, or null if the handle is null, its index is beyond the list,
// or the device was unplugged. A handle stays allocated after that and still has to be closed.
State* live(hid_device* dev) {
  if (dev == nullptr || dev->device >= devices.size()) return nullptr;
  State& d = devices[dev->device];
  return d.present && d.stay == dev->stay ? &d : nullptr;
}

// Replies not yet read are lost with the device, but the record of writes stays for written().
void unplug(State& d) {
  d.present = false;
  d.input.clear();
}

// The device behind dev for one more write or read, counted in counter as
// index; none when it is gone or goes now (vanishAt), with hid_error set.
State* use(hid_device* dev, std::size_t State::*counter, std::optional<std::size_t> Device::*vanishAt,
           std::size_t& index) {
  State* d = live(dev);
  if (d != nullptr) {
    dev->error.clear();
    // The attempt is counted before any fault is looked at, so a failing write or read uses up its
    // index too.
    index = (d->*counter)++;
    // An empty optional differs from every index, so a device without this fault always passes.
    if (d->setup.*vanishAt != index) return d;
    unplug(*d);
  }
  dev->error = noDevice;
  return nullptr;
}

}  // namespace

// Call it with all handles closed: the open count goes to 0, and closing an older handle
// afterwards would make it negative.
void reset(std::vector<Device> setups) {
  devices.clear();
  for (auto& s : setups) {
    State state;
    state.setup = std::move(s);
    devices.push_back(std::move(state));
  }
  openCount = 0;
  initCount = 0;
  ranOut.clear();
}

// An unknown path gives the same empty list as a device that took nothing.
std::vector<std::vector<std::uint8_t>> written(const std::string& path) {
  for (const State& d : devices)
    if (d.setup.path == path) return d.written;
  return {};
}

int openDevices() { return openCount; }
std::vector<int> timeouts() { return ranOut; }
int elapsedMs() { return std::accumulate(ranOut.begin(), ranOut.end(), 0); }
int initialised() { return initCount; }

}  // namespace tavo::test::standin

using tavo::test::standin::devices;
using tavo::test::standin::State;

extern "C" {

int hid_init(void) {
  ++tavo::test::standin::initCount;
  return 0;
}

int hid_exit(void) {
  --tavo::test::standin::initCount;
  return 0;
}

// An ID of 0 matches any device, as in hidapi. The caller owns the list and gives it back through
// hid_free_enumeration. Devices that cannot be opened are listed too, which is how a search can
// find an interface and still fail to open it.
hid_device_info* hid_enumerate(unsigned short vendor_id, unsigned short product_id) {
  hid_device_info* first = nullptr;
  hid_device_info** tail = &first;
  for (const State& d : devices) {
    if (!d.present) continue;
    if (vendor_id != 0 && vendor_id != d.setup.vendorId) continue;
    if (product_id != 0 && product_id != d.setup.productId) continue;
    auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
    info->path = strdup(d.setup.path.c_str());
    info->vendor_id = d.setup.vendorId;
    info->product_id = d.setup.productId;
    info->release_number = d.setup.release;
    *tail = info;
    // Appending at the tail keeps the order given to reset(), on which "the first listed" depends.
    tail = &info->next;
  }
  return first;
}

void hid_free_enumeration(hid_device_info* devs) {
  while (devs != nullptr) {
    hid_device_info* next = devs->next;
    std::free(devs->path);
    std::free(devs);
    devs = next;
  }
}

hid_device* hid_open_path(const char* path) {
  for (std::size_t i = 0; i < devices.size(); ++i) {
    State& d = devices[i];
    if (!d.present || d.setup.path != path) continue;
    if (!d.setup.opens || d.setup.refuseOpenAt == d.opens++) {
      tavo::test::standin::globalError = L"Permission denied";
      return nullptr;
    }
    auto* dev = new hid_device_;
    dev->device = i;
    dev->stay = d.stay;
    dev->info.path = d.setup.path.data();
    dev->info.vendor_id = d.setup.vendorId;
    dev->info.product_id = d.setup.productId;
    dev->info.release_number = d.setup.release;
    ++tavo::test::standin::openCount;
    return dev;
  }
  tavo::test::standin::globalError = L"No such file or directory";
  return nullptr;
}

hid_device_info* hid_get_device_info(hid_device* dev) {
  const State* d = tavo::test::standin::live(dev);
  if (d == nullptr || !d->setup.infoReadable) {
    // hidraw reads it from sysfs through udev, which can fail.
    dev->error = L"device information not found";
    return nullptr;
  }
  return &dev->info;
}

int hid_write(hid_device* dev, const unsigned char* data, size_t length) {
  std::size_t index = 0;
  State* d =
      tavo::test::standin::use(dev, &State::writes, &tavo::test::standin::Device::vanishAtWrite, index);
  if (d == nullptr) return -1;
  if (d->setup.refuseWrite == index) {
    dev->error = L"Broken pipe";
    return -1;
  }
  if (d->setup.stallWriteAt == index) {
    // hidraw gives up on a report the device never takes.
    dev->error = L"Connection timed out";
    return -1;
  }
  d->written.emplace_back(data, data + length);
  // An unnumbered report: the ID byte 0 goes in front and is not sent on.
  if (tavo::test::standin::isStartReport(data, length)) {
    d->taken = 0;
    d->input.clear();
  }
  const std::size_t taken = ++d->taken;
  if (taken % tavo::wire::reportsPerBlock == 1 && d->setup.remote) {
    if (auto reply = d->setup.remote((taken - 1) / tavo::wire::reportsPerBlock)) d->input.push_back(*reply);
  }
  return static_cast<int>(length);
}

int hid_read_timeout(hid_device* dev, unsigned char* data, size_t length, int milliseconds) {
  std::size_t index = 0;
  State* d = tavo::test::standin::use(dev, &State::reads, &tavo::test::standin::Device::vanishAtRead, index);
  if (d == nullptr) return -1;
  if (d->input.empty()) {
    // The time-out runs out at once: the test need not wait for it.
    tavo::test::standin::ranOut.push_back(milliseconds);
    return 0;
  }
  // The whole reply leaves the queue even if the read is cut to 5 bytes or to the caller's length;
  // the rest is not given later.
  const tavo::hid::ReplyData reply = d->input.front();
  d->input.pop_front();
  // hidraw gives an unnumbered report without its ID byte.
  const std::size_t n = std::min(d->setup.shortReadAt == index ? std::size_t{5} : reply.size(), length);
  std::memcpy(data, reply.data(), n);
  return static_cast<int>(n);
}

int hid_read(hid_device* dev, unsigned char* data, size_t length) {
  // -1 means no time limit in hidapi. Here an empty queue still returns 0 at once, and -1 is noted
  // among the time-outs.
  return hid_read_timeout(dev, data, length, -1);
}

void hid_close(hid_device* dev) {
  if (dev == nullptr) return;
  --tavo::test::standin::openCount;
  delete dev;
}

// The text belongs to the handle or to the global error, so it must be copied before the next call
// changes it.
const wchar_t* hid_error(hid_device* dev) {
  if (dev == nullptr)
    return tavo::test::standin::globalError.empty() ? nullptr : tavo::test::standin::globalError.c_str();
  return dev->error.empty() ? nullptr : dev->error.c_str();
}

}  // extern "C"
