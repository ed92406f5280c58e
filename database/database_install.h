// Putting a code database into the user's own data folder in one step: the
// files are copied into a new folder beside it, which takes the folder's place
// only when every file is copied, checked and on the disk.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/result.h"

namespace tavo {

// The files installed, under the names the tool uses (small letters).
struct InstalledDatabase {
  std::filesystem::path folder;  // where the files went (a symlinked folder's target)
  std::vector<std::string> files;
  // What else the folder held and could not be copied (a FIFO, a socket, an
  // unreadable file): moved into the new folder as it was, each with why it
  // could not be copied; and what the clean-up of installs cut short moved
  // back into the folder or had to leave beside it.
  std::vector<std::string> keptAsTheyWere;
};

// The points of an install, in order; a test stops the install at each.
enum class InstallStep {
  copied,      // the new folder is complete and on the disk
  ready,       // without atomic exchange: the new folder is marked complete
  oldAside,    // without atomic exchange: the old folder moved aside
  placed,      // the new folder holds the target's name
  oldRemoved,  // the previous database is gone
};

struct InstallOptions {
  // Called at each step; a test may end the process there.
  std::function<void(InstallStep)> onStep;
  // Behave as on a file system that refuses to exchange two names (NFS and
  // others): the tests' stand-in for one.
  bool withoutExchange = false;
  // How long an install waits for another one into the same folder to end.
  int lockWaitMs = 20000;
};

// Copies the ten database files of source (any case of their names) into
// target, keeping each file's modification time. A source that fails
// checkDatabase is refused with its problems; a target that is not a folder
// (or a symlink to one), or that the user may not write, is refused naming it.
// On any failure the previous target is as it was and nothing new is left
// beside it; at any point a crash leaves a whole database where lookUpData
// finds it. One install at a time runs into a folder: the lock file
// "." + its name + ".lock" beside it is held from the first copy to the last
// clean-up, and a second install waits for it up to lockWaitMs. Leftovers of
// earlier installs that were cut short go, but never a file of the user's:
// one the folder lacks is moved back into it, and what cannot be moved stays
// where it is, named in keptAsTheyWere.
Result<InstalledDatabase> installDatabase(const std::filesystem::path& source,
                                          const std::filesystem::path& target,
                                          const InstallOptions& options = {});

}  // namespace tavo
