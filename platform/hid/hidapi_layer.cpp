#include "platform/hid/hidapi_layer.h"

#include <hidapi.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace tavo::hid {

namespace {

std::string narrow(const wchar_t* text) {
  std::string out;
  for (; text != nullptr && *text != L'\0'; ++text) {
    out += (*text > 0 && *text < 128) ? static_cast<char>(*text) : '?';
  }
  return out;
}

class HidapiLayer final : public HidLayer {
 public:
  HidapiLayer() { hid_init(); }
  ~HidapiLayer() override {
    for (auto& [handle, device] : open_) hid_close(device);
    hid_exit();
  }
  HidapiLayer(const HidapiLayer&) = delete;
  HidapiLayer& operator=(const HidapiLayer&) = delete;

  std::vector<std::string> listInterfaces() override {
    std::vector<std::string> paths;
    ours_.clear();
    hid_device_info* all = hid_enumerate(0, 0);
    for (const hid_device_info* d = all; d != nullptr; d = d->next) {
      if (d->path == nullptr) continue;
      paths.emplace_back(d->path);
      if (d->vendor_id == tavoVendorId && d->product_id == tavoProductId) ours_.insert(d->path);
    }
    hid_free_enumeration(all);
    return paths;
  }

  Handle open(const std::string& path, OpenMode) override {
    // hidraw reads wait with poll(), so one kind of handle serves both uses.
    hid_device* device = hid_open_path(path.c_str());
    if (device == nullptr) {
      // Usually a node without permission: say so once for the interface itself.
      if (ours_.count(path) != 0 && told_.insert(path).second) {
        std::fprintf(stderr,
                     "tavo: the USB infrared interface %s cannot be opened (%s); install the "
                     "udev rule 60-tavo-ir.rules, reload udev and plug the interface in again\n",
                     path.c_str(), narrow(hid_error(nullptr)).c_str());
      }
      return noHandle;
    }
    const Handle handle = next_++;
    open_[handle] = device;
    return handle;
  }

  std::optional<Attributes> attributes(Handle handle) override {
    hid_device* device = find(handle);
    if (device == nullptr) return std::nullopt;
    const hid_device_info* info = hid_get_device_info(device);
    if (info == nullptr) return std::nullopt;
    return Attributes{info->vendor_id, info->product_id, info->release_number};
  }

  bool write(Handle handle, const Report& report) override {
    hid_device* device = find(handle);
    if (device == nullptr) return false;
    // A blocked hidraw write gives up by itself after a few seconds.
    return hid_write(device, report.data(), report.size()) == static_cast<int>(report.size());
  }

  ReadOutcome read(Handle handle, Report& report, int timeoutMs) override {
    hid_device* device = find(handle);
    if (device == nullptr) return ReadOutcome::failed;
    // hidraw gives reports without the ID byte of an unnumbered report.
    unsigned char data[64];
    const int got = hid_read_timeout(device, data, sizeof data, std::max(timeoutMs, 0));
    if (got == 0) return ReadOutcome::timedOut;
    if (got < 8) return ReadOutcome::failed;
    report[0] = 0;
    std::copy(data, data + 8, report.begin() + 1);
    return ReadOutcome::arrived;
  }

  void close(Handle handle) override {
    auto it = open_.find(handle);
    if (it == open_.end()) return;
    hid_close(it->second);
    open_.erase(it);
  }

 private:
  hid_device* find(Handle handle) const {
    auto it = open_.find(handle);
    return it == open_.end() ? nullptr : it->second;
  }

  std::map<Handle, hid_device*> open_;
  Handle next_ = 0;
  std::set<std::string> ours_;  // paths whose enumeration shows the interface's IDs
  std::set<std::string> told_;  // paths already reported as not openable
};

}  // namespace

std::unique_ptr<HidLayer> makeHidapiLayer() { return std::make_unique<HidapiLayer>(); }

}  // namespace tavo::hid
