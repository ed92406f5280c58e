// What the system says about a device node such as /dev/hidraw3: who owns it,
// its permission bits and access list, and whether this process may use it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavo::hid {

struct DeviceNode {
  std::string owner;             // user name, or the number when it has none
  std::string group;             // group name, or the number
  unsigned mode = 0;             // permission bits, e.g. 0600
  std::vector<std::string> acl;  // the named entries of the access list: "user:alice:rw-"
  bool readWrite = false;        // this process may open it for reading and writing
};

// None when the path names no file (a simulated device, a node gone).
std::optional<DeviceNode> readDeviceNode(const std::string& path);

// The named entries of a POSIX access list as Linux stores it in the extended
// attribute system.posix_acl_access; empty when the bytes are not one.
std::vector<std::string> namedAclEntries(const std::vector<unsigned char>& xattr);

}  // namespace tavo::hid
