#include "database/database_identity.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "core/data_lookup.h"

namespace tavo {

DatabaseIdentity identifyDatabase(const std::filesystem::path& dir) {
  DatabaseIdentity identity;
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return identity;
  identity.found = true;
  identity.device = st.st_dev;
  identity.inode = st.st_ino;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isDatabaseFileName(name) || ::stat(it->path().c_str(), &st) != 0) continue;
    identity.files.push_back(
        {name, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec});
  }
  std::ranges::sort(identity.files, {}, &FileIdentity::name);
  return identity;
}

bool replacedSince(const DatabaseIdentity& before, const DatabaseIdentity& now) {
  if (!now.found) return false;  // the folder is gone: the reads say so
  if (before.device != now.device || before.inode != now.inode) return true;
  for (const FileIdentity& file : now.files) {
    const auto was = std::ranges::find(before.files, file.name, &FileIdentity::name);
    if (was == before.files.end() || !(*was == file)) return true;
  }
  return false;
}

}  // namespace tavo
