// Putting a code database into the user's own data folder in one step: the
// files are copied into a new folder beside it, which takes the folder's place
// only when every file is copied, checked and on the disk.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/result.h"

namespace tavo {

// The files installed, under the names the tool uses (small letters).
struct InstalledDatabase {
  std::filesystem::path folder;
  std::vector<std::string> files;
};

// Copies the ten database files of source (any case of their names) into
// target. A source that fails checkDatabase is refused with its problems; on
// any failure the previous target is as it was and nothing new is left beside it.
Result<InstalledDatabase> installDatabase(const std::filesystem::path& source,
                                          const std::filesystem::path& target);

}  // namespace tavo
