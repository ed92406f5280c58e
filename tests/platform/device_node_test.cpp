// The facts of a device node: owner, mode and the named entries of its access list.
#include "platform/hid/device_node.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Little-endian entries as Linux stores system.posix_acl_access.
std::vector<unsigned char> aclBytes(const std::vector<std::array<unsigned, 3>>& entries,
                                    unsigned version = 2) {
  std::vector<unsigned char> bytes;
  auto put = [&bytes](unsigned value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
  };
  put(version, 4);
  for (const auto& [tag, perm, id] : entries) {
    put(tag, 2);
    put(perm, 2);
    put(id, 4);
  }
  return bytes;
}

TEST(DeviceNode, NamedAclEntries) {
  // user::rw-, user:0:rw-, group::---, group:0:r--, mask::rw-, other::---
  const auto full = aclBytes({{0x01, 6, 0xFFFFFFFF},
                              {0x02, 6, 0},
                              {0x04, 0, 0xFFFFFFFF},
                              {0x08, 4, 0},
                              {0x10, 6, 0xFFFFFFFF},
                              {0x20, 0, 0xFFFFFFFF}});
  EXPECT_EQ(tavo::hid::namedAclEntries(full), (std::vector<std::string>{"user:root:rw-", "group:root:r--"}));
  // Only the owner's, group's and others' bits: nothing named.
  EXPECT_TRUE(tavo::hid::namedAclEntries(aclBytes({{0x01, 6, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF}})).empty());
  // Not an access list: another version, a cut entry, nothing at all.
  EXPECT_TRUE(tavo::hid::namedAclEntries(aclBytes({{0x02, 6, 0}}, 1)).empty());
  auto cut = full;
  cut.pop_back();
  EXPECT_TRUE(tavo::hid::namedAclEntries(cut).empty());
  EXPECT_TRUE(tavo::hid::namedAclEntries({}).empty());
}

TEST(DeviceNode, OwnerModeAndAccessOfAFile) {
  const auto file = std::filesystem::temp_directory_path() / ("tavo-node-" + std::to_string(::getpid()));
  std::ofstream(file) << "x";
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  const auto node = tavo::hid::readDeviceNode(file.string());
  ASSERT_TRUE(node);
  EXPECT_EQ(node->mode, 0640u);
  EXPECT_FALSE(node->owner.empty());
  EXPECT_FALSE(node->group.empty());
  EXPECT_TRUE(node->readWrite);  // the owner may read and write it
  std::filesystem::remove(file);
  EXPECT_FALSE(tavo::hid::readDeviceNode(file.string()));
}

}  // namespace
