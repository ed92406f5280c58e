// What a database folder is at one moment: the folder itself and each of its
// data files, by identity, size and time of change. A window that keeps tables
// of one database compares it before reading more, so that a choice made in
// one database is never combined with the files of another.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tavo {

struct FileIdentity {
  std::string name;  // as the folder spells it
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t changedNs = 0;  // last modification, in nanoseconds
  bool operator==(const FileIdentity&) const = default;
};

struct DatabaseIdentity {
  bool found = false;        // the folder could be found and read
  std::uint64_t device = 0;  // of the folder (a symlink followed)
  std::uint64_t inode = 0;
  std::vector<FileIdentity> files;  // the database files it holds, by name
};

// The folder and its database files (any case of their names) as they are now.
DatabaseIdentity identifyDatabase(const std::filesystem::path& dir);

// True when now is another folder than before, or a database file has been
// replaced, changed or added. A file that went missing is not counted: the
// read that needs it reports it.
bool replacedSince(const DatabaseIdentity& before, const DatabaseIdentity& now);

}  // namespace tavo
