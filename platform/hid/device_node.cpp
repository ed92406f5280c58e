/*
 * Gathers what stat, access and the access list attribute say about one path. Only a failed stat
 * gives no result; a missing attribute just leaves the list empty. IDs are turned into names where
 * the system knows them and stay numbers otherwise.
 */
#include "platform/hid/device_node.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>

namespace tavo::hid {

namespace {

// The layout of system.posix_acl_access: a 4-byte version, then entries of
// tag (2 bytes), permissions (2 bytes) and id (4 bytes), little-endian.
constexpr std::uint32_t aclVersion = 2;
constexpr std::uint16_t aclNamedUser = 0x02;
constexpr std::uint16_t aclNamedGroup = 0x08;

// Starts at the highest byte, so the bytes 02 01 give 0x0102.
unsigned little(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  unsigned value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

std::string userName(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry != nullptr ? entry->pw_name : std::to_string(uid);
}

std::string groupName(gid_t gid) {
  const group* entry = ::getgrgid(gid);
  return entry != nullptr ? entry->gr_name : std::to_string(gid);
}

std::string permissions(unsigned bits) {
  return {bits & 4 ? 'r' : '-', bits & 2 ? 'w' : '-', bits & 1 ? 'x' : '-'};
}

}  // namespace

std::vector<std::string> namedAclEntries(const std::vector<unsigned char>& xattr) {
  std::vector<std::string> entries;
  // The length must be 4 plus a multiple of 8, which keeps every read in the loop inside the
  // buffer; 28 bytes hold three entries.
  if (xattr.size() < 4 || (xattr.size() - 4) % 8 != 0 || little(xattr, 0, 4) != aclVersion) return entries;
  for (std::size_t at = 4; at < xattr.size(); at += 8) {
    const unsigned tag = little(xattr, at, 2);
    const unsigned bits = little(xattr, at + 2, 2);
    const unsigned id = little(xattr, at + 4, 4);
    // Permission bits 6 give "rw-". Entries with other tags, such as the owner or the mask, are
    // skipped.
    if (tag == aclNamedUser) entries.push_back("user:" + userName(id) + ":" + permissions(bits));
    if (tag == aclNamedGroup) entries.push_back("group:" + groupName(id) + ":" + permissions(bits));
  }
  return entries;
}

std::optional<DeviceNode> readDeviceNode(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  DeviceNode node;
  node.owner = userName(info.st_uid);
  node.group = groupName(info.st_gid);
  node.mode = info.st_mode & 07777;
  // Asks the kernel, which also weighs the access list, instead of working it out from the mode;
  // access judges by the real user ID.
  node.readWrite = ::access(path.c_str(), R_OK | W_OK) == 0;
  // Room for 63 entries; a longer list makes getxattr fail, and acl stays empty.
  std::vector<unsigned char> xattr(512);
  const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", xattr.data(), xattr.size());
  if (size > 0) {
    xattr.resize(static_cast<std::size_t>(size));
    node.acl = namedAclEntries(xattr);
  }
  return node;
}

}  // namespace tavo::hid
