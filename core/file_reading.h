// Finding a file by name in any case, and reading one whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace tavo {

// Why a file of a data folder cannot be used.
enum class FileTrouble {
  missing,       // no file of that name in any case (or a symlink to nothing)
  noFolder,      // the folder itself is not there
  notAFolder,    // the folder is a file
  twoSpellings,  // two names that differ only in case: which one is meant?
  folder,        // the name is a folder
  notRegular,    // a device, FIFO or socket
  loop,          // a loop of symlinks
  unreadable,    // present, but opening or reading it failed
  tooLarge,      // larger than the reader takes
};

// A file that cannot be used, with the full paths for the message.
struct FileFailure {
  FileTrouble trouble = FileTrouble::missing;
  std::filesystem::path path;       // the file (or the folder, for noFolder and notAFolder)
  std::filesystem::path otherPath;  // twoSpellings: the second name
  std::string cause;                // the system's reason, when there is one
  std::uintmax_t limit = 0;         // tooLarge: the most the reader takes
};

// One line for the user that names the full path, e.g.
// "/media/cdrom/zelr3.dat is missing".
std::string describe(const FileFailure& failure);

// Whether two names are the same when ASCII case is ignored (ZELR1.DAT, zelr1.dat).
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// The file called name in dir; when no file has exactly that name, the one
// whose name matches it ignoring ASCII case (data from Windows media, e.g.
// ZELR1.DAT). Two names that match are refused with both, and a match that is
// not a readable regular file is refused with what it is.
Result<std::filesystem::path, FileFailure> locateDataFile(const std::filesystem::path& dir,
                                                          std::string_view name);

// What is wrong with the file called name in dir, naming its full path: what
// locateDataFile refuses, else that it cannot be read.
std::string describeDataFile(const std::filesystem::path& dir, std::string_view name);

// Whether dir is a folder the process may list: the folder's own trouble
// (noFolder, notAFolder, unreadable) otherwise.
Status<FileFailure> checkFolder(const std::filesystem::path& dir);

// locateDataFile's path, or an empty path when it fails.
std::filesystem::path findDataFile(const std::filesystem::path& dir, std::string_view name);

// The whole file as bytes, read in one pass; a folder, FIFO or device is never
// opened, and a file of more than maxBytes is refused naming the limit.
Result<std::vector<std::uint8_t>, FileFailure> readFileWhole(const std::filesystem::path& file,
                                                             std::size_t maxBytes = SIZE_MAX);

// Reads file from start to end, blockBytes at a time: every block but the last
// holds exactly blockBytes. visit(block) returns false to stop early. The
// memory used is one block, whatever the file's length.
Status<FileFailure> readInBlocks(const std::filesystem::path& file, std::size_t blockBytes,
                                 const std::function<bool(std::span<const std::uint8_t>)>& visit);

// readFileWhole's bytes, or nothing.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::size_t maxBytes = SIZE_MAX);

}  // namespace tavo
