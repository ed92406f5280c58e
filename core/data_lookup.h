// Where the code database and the tool's own files are found: the folder given
// on the command line, $TAVO_DATA_DIR, the current folder, the user's data
// folder, the system's data folders and the install's own data folder, in
// that order. The database and the own files are two separate answers, each
// taken whole from one folder.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_reading.h"

namespace tavo {

// The ten files of the code database, as the maker ships them (any case).
inline constexpr std::array<std::string_view, 10> databaseFileNames = {
    "zelr1.dat",  "zelr2.dat",  "zelr3.dat",  "zelr4.dat",  "zelr8.dat",
    "zelr22.dat", "newzel.lib", "newzel.bit", "newzel.tim", "newlib.dat"};

// Whether name is one of them, in any case.
bool isDatabaseFileName(std::string_view name);

// The tool's own files are found where the message catalogue is; the flags,
// pictures and sounds are looked for beside it.
inline constexpr std::string_view ownFilesMarker = "message.dat";

// The folder name under each data folder of the desktop.
inline constexpr std::string_view dataFolderName = "tavo-setup";

enum class DataRule {
  commandLine,    // tavo -C DIR, tavo-setup --data DIR
  environment,    // $TAVO_DATA_DIR
  currentFolder,  // the folder the program was started in
  userData,       // $XDG_DATA_HOME/tavo-setup
  systemData,     // $XDG_DATA_DIRS, each + /tavo-setup
  install,        // <bin>/../share/tavo-setup
};

// How the rule is written for the user, e.g. "$TAVO_DATA_DIR".
std::string_view describe(DataRule rule);

// What the lookup starts from; every field may be empty (unset).
struct LookupPlaces {
  std::filesystem::path commandLine;
  std::string dataDirVariable;  // $TAVO_DATA_DIR
  std::filesystem::path currentFolder;
  std::string xdgDataHome;           // $XDG_DATA_HOME
  std::string home;                  // $HOME
  std::string xdgDataDirs;           // $XDG_DATA_DIRS
  std::filesystem::path executable;  // the running program's own file
};

// The places of this process: its environment, its current folder and the
// program's own file (/proc/self/exe).
LookupPlaces placesOfThisProcess(const std::filesystem::path& commandLine);

struct DataFolder {
  std::filesystem::path dir;
  DataRule rule = DataRule::commandLine;
};

struct DataLookup {
  std::optional<DataFolder> database;        // none: no folder holds a database file
  std::optional<DataFolder> ownFiles;        // none: no folder holds message.dat
  std::vector<std::filesystem::path> tried;  // every folder looked at, in order
  std::vector<FileFailure> unreadable;       // folders among them that are there but cannot be listed

  // "looked in A, B, C": the folders tried, for an error message.
  std::string triedText() const;
};

// A folder holds the database when it holds any of its files, even one that
// cannot be read or has two spellings (a half database is reported as damaged,
// not passed over for another one); it holds the own files when it holds
// message.dat. A folder given on the command line is taken
// for the database whatever it holds.
DataLookup lookUpData(const LookupPlaces& places);

// The user's own data folder, where `tavo database install` puts a database:
// $XDG_DATA_HOME/tavo-setup, else ~/.local/share/tavo-setup. Empty when neither
// variable gives an absolute folder.
std::filesystem::path userDataFolder(const LookupPlaces& places);

// The folders an install makes beside the user's data folder, named
// "." + the folder's name + the stage + a random suffix:
enum class InstallStage {
  filling,   // ".tavo-setup.new-XXXXXX": being copied into
  ready,     // ".tavo-setup.ready-XXXXXX": complete, on its way into place
  previous,  // ".tavo-setup.old-XXXXXX": the previous database, moved aside
};

// The start of the name of an install's folder of that stage beside folder.
std::string installFolderPrefix(const std::filesystem::path& folder, InstallStage stage);

// An install cut short between moving the previous folder aside and putting
// the new one in its place leaves no folder: the whole database it left
// instead (a ready one before a previous one). None when folder is there.
std::optional<std::filesystem::path> interruptedInstall(const std::filesystem::path& folder);

}  // namespace tavo
