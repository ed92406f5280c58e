#include "platform/hid/hidapi_layer.h"

#include <hidapi.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <string>

#include "platform/hid/device_lock.h"

namespace tavo::hid {

namespace {

// hidapi's wide text as UTF-8.
std::string narrow(const wchar_t* text) {
  // Null text, like empty text, gives an empty string.
  std::string out;
  if (text == nullptr) return out;
  for (; *text != L'\0'; ++text) {
    // On Linux wchar_t has 32 bits, so one element is a whole code point and there are no
    // surrogate pairs to join.
    const auto c = static_cast<std::uint32_t>(*text);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // The shift binds tighter than the bitwise or. U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 |
      // 0x29 = 0xA9.
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

class HidapiLayer final : public HidLayer {
 public:
  HidapiLayer() { hid_init(); }
  ~HidapiLayer() override {
    // The devices are closed before hid_exit releases the library they belong to.
    for (auto& [handle, device] : open_) hid_close(device);
    hid_exit();
  }
  HidapiLayer(const HidapiLayer&) = delete;
  HidapiLayer& operator=(const HidapiLayer&) = delete;

  std::vector<std::string> listInterfaces() override {
    std::vector<std::string> paths;
    // Starting from an empty map drops the identifiers of interfaces that have gone since the last
    // listing.
    listed_.clear();
    hid_device_info* all = hid_enumerate(0, 0);
    for (const hid_device_info* d = all; d != nullptr; d = d->next) {
      if (d->path == nullptr) continue;
      paths.emplace_back(d->path);
      // Both containers copy the path, because hid_free_enumeration below frees the whole list
      // with its strings. A path listed twice appears twice in the result, but the map keeps its
      // last identifiers.
      listed_[d->path] = Attributes{d->vendor_id, d->product_id, d->release_number};
    }
    hid_free_enumeration(all);
    return paths;
  }

  // hidraw lists the identifiers from sysfs, which needs no access to the node.
  std::optional<Attributes> listedAttributes(const std::string& path) override {
    // Knows only what the latest listInterfaces saw: before the first listing, or for a path not
    // in it, there is no answer.
    auto it = listed_.find(path);
    if (it == listed_.end()) return std::nullopt;
    return it->second;
  }

  Handle open(const std::string& path) override {
    // hidraw reads wait with poll(), so one handle serves writes and reads.
    hid_device* device = hid_open_path(path.c_str());
    if (device == nullptr) return noHandle;  // usually a node without permission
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

  // hid_write returns the number of bytes written or -1, so comparing with the full size turns
  // both an error and a partial write into false.
  bool write(Handle handle, const Report& report) override {
    hid_device* device = find(handle);
    if (device == nullptr) return false;
    // A blocked hidraw write gives up by itself after a few seconds.
    return hid_write(device, report.data(), report.size()) == static_cast<int>(report.size());
  }

  ReadOutcome read(Handle handle, Report& report, int timeoutMs) override {
    hid_device* device = find(handle);
    if (device == nullptr) return ReadOutcome::failed;
    // Removes the note of an earlier read, or lastError would go on reporting it after a different
    // failure.
    shortRead_.erase(handle);
    // hidraw gives reports without the ID byte of an unnumbered report.
    unsigned char data[64];
    // hidapi takes a negative timeout as a wait without end. Raising it to 0 makes such a call
    // return at once instead.
    const int got = hid_read_timeout(device, data, sizeof data, std::max(timeoutMs, 0));
    if (got == 0) return ReadOutcome::timedOut;
    if (got < 0) return ReadOutcome::failed;
    if (got < 8) {
      // To hidapi this read succeeded, so it has no error text for it; the note supplies one.
      shortRead_[handle] = "a report of " + std::to_string(got) + " bytes instead of 8";
      return ReadOutcome::failed;
    }
    report[0] = 0;
    // The data goes to bytes 1 to 8, behind the zero ID byte set above. Anything past the eighth
    // data byte is dropped.
    std::copy(data, data + 8, report.begin() + 1);
    return ReadOutcome::arrived;
  }

  void close(Handle handle) override {
    auto it = open_.find(handle);
    if (it == open_.end()) return;
    hid_close(it->second);
    open_.erase(it);
    shortRead_.erase(handle);
  }

  std::string lastError(Handle handle) override {
    if (auto note = shortRead_.find(handle); note != shortRead_.end()) return note->second;
    hid_device* device = find(handle);
    if (device == nullptr) return {};
    return narrow(hid_error(device));
  }

  std::optional<std::filesystem::path> lockFolder() const override { return defaultLockFolder(); }

 private:
  // Null stands for a handle that was not given out or is already closed; the callers turn it into
  // their own failure result.
  hid_device* find(Handle handle) const {
    auto it = open_.find(handle);
    return it == open_.end() ? nullptr : it->second;
  }

  // Owns the devices: an entry lives until close or the destructor passes its device to hid_close.
  std::map<Handle, hid_device*> open_;
  Handle next_ = 0;
  std::map<std::string, Attributes> listed_;  // the last enumeration, by path
  std::map<Handle, std::string> shortRead_;   // a short report that ended the last read
};

}  // namespace

std::unique_ptr<HidLayer> makeHidapiLayer() { return std::make_unique<HidapiLayer>(); }

}  // namespace tavo::hid
