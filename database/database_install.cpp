#include "database/database_install.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/atomic_file.h"
#include "core/data_lookup.h"
#include "database/data_files.h"
#include "database/database_check.h"

namespace tavo {

namespace {

std::string problemsOf(const DatabaseCheck& check) {
  std::string text;
  for (const auto& f : check.files)
    if (!f.problem.empty()) text += (text.empty() ? "" : "; ") + f.problem;
  return text;
}

// Swaps the new folder into place; the previous folder ends under the new
// folder's temporary name.
Status<> putInPlace(const std::filesystem::path& fresh, const std::filesystem::path& target) {
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return Done{};
  if (errno == EEXIST || errno == ENOTEMPTY) {
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return Done{};
  }
  if (errno != EINVAL && errno != ENOSYS)
    return fail("cannot replace " + target.string() + ": " + std::strerror(errno));
  // A file system without atomic exchange: two renames, the old folder kept aside until the second one.
  std::error_code ec;
  const bool hadTarget = std::filesystem::exists(target, ec);
  const std::filesystem::path aside = fresh.string() + ".old";
  if (hadTarget && ::rename(target.c_str(), aside.c_str()) != 0)
    return fail("cannot replace " + target.string() + ": " + std::strerror(errno));
  if (::rename(fresh.c_str(), target.c_str()) != 0) {
    const int error = errno;
    if (hadTarget) (void)::rename(aside.c_str(), target.c_str());
    return fail("cannot replace " + target.string() + ": " + std::strerror(error));
  }
  if (hadTarget) (void)::rename(aside.c_str(), fresh.c_str());
  return Done{};
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Everything else the user keeps in the folder (the tool's own files, notes)
// comes along into the new folder; only the database files are replaced.
Status<> carryOver(const std::filesystem::path& previous, const std::filesystem::path& fresh,
                   const DatabaseCheck& check) {
  std::error_code ec;
  if (!std::filesystem::is_directory(previous, ec)) return Done{};
  for (const auto& entry : std::filesystem::directory_iterator(previous, ec)) {
    const std::string name = entry.path().filename().string();
    const bool databaseFile = std::any_of(check.files.begin(), check.files.end(),
                                          [&](const auto& f) { return sameNameIgnoringCase(f.name, name); });
    if (databaseFile) continue;
    std::filesystem::copy(
        entry.path(), fresh / name,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, ec);
    if (ec) return fail("cannot keep " + entry.path().string() + ": " + ec.message());
  }
  if (ec) return fail("cannot read " + previous.string() + ": " + ec.message());
  return Done{};
}

}  // namespace

Result<InstalledDatabase> installDatabase(const std::filesystem::path& source,
                                          const std::filesystem::path& target) {
  const DatabaseCheck check = checkDatabase(source);
  if (!check.sound()) return fail(source.string() + " does not hold a sound database: " + problemsOf(check));

  std::error_code ec;
  const std::filesystem::path parent = target.parent_path();
  std::filesystem::create_directories(parent, ec);
  if (ec) return fail("cannot create " + parent.string() + ": " + ec.message());
  std::string pattern = (parent / ("." + target.filename().string() + ".new-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr)
    return fail("cannot create a folder in " + parent.string() + ": " + std::strerror(errno));
  const std::filesystem::path fresh = pattern;
  const auto giveUp = [&](const std::string& why) -> Result<InstalledDatabase> {
    std::filesystem::remove_all(fresh, ec);
    return fail(why);
  };

  InstalledDatabase installed{target, {}};
  for (const auto& file : check.files) {
    const auto bytes = readWholeFile(file.path);
    if (!bytes) return giveUp("cannot read " + file.path.string());
    if (auto written = writeFileAtomically(fresh / file.name, *bytes); !written)
      return giveUp(written.reason());
    installed.files.push_back(file.name);
  }
  if (auto kept = carryOver(target, fresh, check); !kept) return giveUp(kept.reason());
  // What was copied must read as what was checked.
  const DatabaseCheck copy = checkDatabase(fresh);
  if (!copy.sound()) return giveUp("the copy in " + fresh.string() + " is damaged: " + problemsOf(copy));
  for (std::size_t i = 0; i < copy.files.size(); ++i)
    if (copy.files[i].size != check.files[i].size)
      return giveUp("the copy of " + copy.files[i].name + " is short");
  if (auto synced = syncFolder(fresh); !synced) return giveUp(synced.reason());

  if (auto placed = putInPlace(fresh, target); !placed) return giveUp(placed.reason());
  std::filesystem::remove_all(fresh, ec);  // the previous database, if there was one
  if (auto synced = syncFolder(parent); !synced) return fail(synced.reason());
  return installed;
}

}  // namespace tavo
