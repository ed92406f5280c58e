/*
 * Turns the command line, the environment and the program's own location into an ordered list of
 * candidate folders, then walks it once to settle where the database and the own files are.
 * placesOfThisProcess gathers the raw inputs; lookUpData works from that struct and the file
 * system alone, so a caller can pass other places. Before the walk, a user data folder lost to an
 * interrupted install is swapped for the leftover beside it. The first folder that qualifies wins,
 * separately for each answer.
 */
#include "core/data_lookup.h"

#include <cstdlib>
#include <system_error>

#include "core/file_reading.h"

namespace tavo {

bool isDatabaseFileName(std::string_view name) {
  for (std::string_view d : databaseFileNames)
    if (sameNameIgnoringCase(d, name)) return true;
  return false;
}

std::string_view describe(DataRule rule) {
  switch (rule) {
    case DataRule::commandLine:
      return "the command line";
    case DataRule::environment:
      return "$TAVO_DATA_DIR";
    case DataRule::currentFolder:
      return "the current folder";
    case DataRule::userData:
      return "the user's data folder ($XDG_DATA_HOME)";
    case DataRule::systemData:
      return "the system's data folders ($XDG_DATA_DIRS)";
    case DataRule::install:
      return "the install's data folder";
  }
  return "?";
}

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Folders from a colon-separated list; relative entries do not count.
std::vector<std::filesystem::path> absoluteFolders(std::string_view list) {
  std::vector<std::filesystem::path> folders;
  while (!list.empty()) {
    const auto colon = list.find(':');
    const std::filesystem::path entry(list.substr(0, colon));
    if (entry.is_absolute()) folders.push_back(entry);
    // From "/a::b:/c" the empty and the relative entry drop out, leaving /a and /c in that order;
    // the last entry has no colon after it, so the list becomes empty and the loop ends.
    list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
  }
  return folders;
}

// A name that is there, usable or not.
bool holds(const std::filesystem::path& dir, std::string_view name) {
  const auto found = locateDataFile(dir, name);
  // Trouble with the folder itself also counts as held, so lookUpData calls checkFolder before it
  // asks.
  return found || found.error().trouble != FileTrouble::missing;
}

bool holdsDatabase(const std::filesystem::path& dir) {
  for (std::string_view name : databaseFileNames)
    if (holds(dir, name)) return true;
  return false;
}

}  // namespace

LookupPlaces placesOfThisProcess(const std::filesystem::path& commandLine) {
  LookupPlaces places;
  places.commandLine = commandLine;
  places.dataDirVariable = variable("TAVO_DATA_DIR");
  std::error_code ec;
  // With an error code these calls do not throw but give an empty path, which lookUpData leaves
  // out of its order.
  places.currentFolder = std::filesystem::current_path(ec);
  places.xdgDataHome = variable("XDG_DATA_HOME");
  places.home = variable("HOME");
  places.xdgDataDirs = variable("XDG_DATA_DIRS");
  places.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  return places;
}

std::filesystem::path userDataFolder(const LookupPlaces& places) {
  const std::filesystem::path dataHome(places.xdgDataHome);
  if (dataHome.is_absolute()) return dataHome / dataFolderName;
  const std::filesystem::path home(places.home);
  if (home.is_absolute()) return home / ".local" / "share" / dataFolderName;
  return {};
}

std::string installFolderPrefix(const std::filesystem::path& folder, InstallStage stage) {
  const std::string name = "." + folder.filename().string();
  switch (stage) {
    case InstallStage::filling:
      return name + ".new-";
    case InstallStage::ready:
      return name + ".ready-";
    case InstallStage::previous:
      return name + ".old-";
  }
  return name + ".?-";
}

std::optional<std::filesystem::path> interruptedInstall(const std::filesystem::path& folder) {
  std::error_code ec;
  // symlink_status does not follow links, so even a dangling symlink in the folder's place counts
  // as there and no leftover is taken.
  if (std::filesystem::symlink_status(folder, ec).type() != std::filesystem::file_type::not_found)
    return std::nullopt;
  // The filling stage is left out because such a folder may be half copied.
  for (const InstallStage stage : {InstallStage::ready, InstallStage::previous}) {
    const std::string prefix = installFolderPrefix(folder, stage);
    std::filesystem::directory_iterator it(folder.parent_path(), ec);
    if (ec) return std::nullopt;
    for (const auto& entry : it)
      if (entry.path().filename().string().starts_with(prefix) && holdsDatabase(entry.path()))
        return entry.path();
  }
  return std::nullopt;
}

std::string DataLookup::triedText() const {
  std::string text = "looked in ";
  for (std::size_t i = 0; i < tried.size(); ++i) text += (i ? ", " : "") + tried[i].string();
  if (tried.empty()) text += "no folder";
  for (const FileFailure& failure : unreadable) text += "; " + describe(failure);
  return text;
}

DataLookup lookUpData(const LookupPlaces& places) {
  std::vector<DataFolder> order;
  if (!places.commandLine.empty()) order.push_back({places.commandLine, DataRule::commandLine});
  if (!places.dataDirVariable.empty()) order.push_back({places.dataDirVariable, DataRule::environment});
  if (!places.currentFolder.empty()) order.push_back({places.currentFolder, DataRule::currentFolder});
  if (const auto user = userDataFolder(places); !user.empty()) order.push_back({user, DataRule::userData});
  // The default pair stands in for an empty variable only; a list with nothing but relative
  // entries gives no system folder at all.
  const std::string_view systemDirs =
      places.xdgDataDirs.empty() ? std::string_view("/usr/local/share:/usr/share") : places.xdgDataDirs;
  for (const auto& dir : absoluteFolders(systemDirs))
    order.push_back({dir / dataFolderName, DataRule::systemData});
  // /opt/x/bin/tavo leads to /opt/x/share/tavo-setup.
  if (!places.executable.empty())
    order.push_back(
        {places.executable.parent_path().parent_path() / "share" / dataFolderName, DataRule::install});

  // An install into the user's folder that was cut short left its database beside it.
  for (DataFolder& folder : order)
    if (folder.rule == DataRule::userData)
      if (const auto left = interruptedInstall(folder.dir)) folder.dir = *left;

  DataLookup found;
  for (const DataFolder& folder : order) {
    // One folder can come from two rules: for /usr/bin/tavo the install folder is
    // /usr/share/tavo-setup, already in the default system list. It is tried once and keeps the
    // earlier rule. Paths are compared as written, without resolving symlinks.
    bool seen = false;
    for (const auto& t : found.tried) seen = seen || t == folder.dir;
    if (seen) continue;
    found.tried.push_back(folder.dir);
    if (auto listed = checkFolder(folder.dir); !listed) {
      if (listed.error().trouble != FileTrouble::noFolder) found.unreadable.push_back(listed.error());
      // The user's explicit choice stands even when it cannot be listed, so no other database
      // quietly takes its place; the walk goes on for the own files.
      if (folder.rule == DataRule::commandLine && !found.database) found.database = folder;
      continue;
    }
    if (!found.database && (folder.rule == DataRule::commandLine || holdsDatabase(folder.dir)))
      found.database = folder;
    if (!found.ownFiles && holds(folder.dir, ownFilesMarker)) found.ownFiles = folder;
    if (found.database && found.ownFiles) break;
  }
  return found;
}

}  // namespace tavo
