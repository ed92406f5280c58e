#include "database/database_install.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/atomic_file.h"
#include "core/data_lookup.h"
#include "core/file_lock.h"
#include "core/file_reading.h"
#include "database/database_check.h"

namespace tavo {

namespace {

std::string because(const std::string& what, int error) { return what + ": " + std::strerror(error); }

std::string problemsOf(const DatabaseCheck& check) {
  std::string text;
  for (const auto& f : check.files)
    if (!f.problem.empty()) text += (text.empty() ? "" : "; ") + f.problem;
  return text;
}

// Copies one regular file a block at a time, flushed to the disk, with the
// source's modification time (the window shows the database's date from it).
// A failure to write names the file as shown, where it was to go in the end.
Status<> copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                  const std::filesystem::path& shown) {
  struct stat st {};
  if (::stat(from.c_str(), &st) != 0) return fail(because("cannot read " + from.string(), errno));
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
  if (fd < 0) return fail(because("cannot write " + shown.string(), errno));
  int writeError = 0;
  const auto read = readInBlocks(from, 256 * 1024, [&](std::span<const std::uint8_t> block) {
    std::size_t done = 0;
    while (done < block.size()) {
      const ssize_t n = ::write(fd, block.data() + done, block.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        writeError = n < 0 ? errno : EIO;
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    return true;
  });
  const timespec times[2] = {st.st_atim, st.st_mtim};
  if (read && writeError == 0 && (::futimens(fd, times) != 0 || ::fsync(fd) != 0)) writeError = errno;
  if (::close(fd) != 0 && writeError == 0) writeError = errno;
  if (!read) return fail(read.reason());
  if (writeError != 0) return fail(because("cannot write " + shown.string(), writeError));
  return Done{};
}

// What the user keeps in the folder besides the database (the tool's own
// files, notes) comes along into the new folder. Regular files, folders and
// symlinks are copied; what cannot be copied (a FIFO, a socket, a device, an
// unreadable file) is listed, to be moved across once the new folder is in place.
struct CarriedOver {
  std::vector<std::filesystem::path> toMove;
  std::vector<std::string> why;
};

Result<CarriedOver> carryOver(const std::filesystem::path& previous, const std::filesystem::path& fresh) {
  CarriedOver carried;
  std::error_code ec;
  if (!std::filesystem::is_directory(previous, ec)) return carried;
  std::filesystem::directory_iterator it(previous, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::filesystem::path from = it->path();
    const std::string name = from.filename().string();
    if (isDatabaseFileName(name)) continue;
    const auto type = it->symlink_status(ec).type();
    std::string cannot;
    if (type == std::filesystem::file_type::symlink) {
      std::filesystem::copy_symlink(from, fresh / name, ec);
      if (ec) return fail("cannot keep " + from.string() + ": " + ec.message());
    } else if (type == std::filesystem::file_type::regular) {
      if (::access(from.c_str(), R_OK) != 0) {
        cannot = std::strerror(errno);
      } else if (auto copied = copyFile(from, fresh / name, from); !copied) {
        return fail("cannot keep " + from.string() + ": " + copied.reason());
      }
    } else if (type == std::filesystem::file_type::directory) {
      std::filesystem::copy(
          from, fresh / name,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, ec);
      if (ec) cannot = ec.message();  // moved across whole instead
    } else {
      cannot = "it is a FIFO, socket or device";
    }
    if (!cannot.empty()) {
      std::filesystem::remove_all(fresh / name, ec);
      carried.toMove.push_back(from);
      carried.why.push_back(from.string() + " cannot be copied (" + cannot + "); it is kept as it was");
    }
  }
  if (ec) return fail("cannot read " + previous.string() + ": " + ec.message());
  return carried;
}

// Where the database goes: the folder, or what its symlink leads to.
Result<std::filesystem::path> destinationOf(const std::filesystem::path& target) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(target, ec);
  if (status.type() == std::filesystem::file_type::not_found) return target;
  if (status.type() == std::filesystem::file_type::symlink) {
    const auto resolved = std::filesystem::canonical(target, ec);
    if (ec || !std::filesystem::is_directory(resolved, ec))
      return fail(target.string() +
                  " is a symlink that does not lead to a folder; remove it or point it at one");
    return resolved;
  }
  if (status.type() != std::filesystem::file_type::directory)
    return fail(target.string() + " is not a folder; move it away first");
  return target;
}

// Leftovers of earlier installs that were cut short, beside target. None of
// them belongs to a running install (the install lock is held), but any may
// hold files of the user's: a previous folder moved aside, or one whose
// FIFO was still to be moved back. Their database files go; whatever else
// target lacks is moved into it; a leftover whose files cannot all be moved
// stays, and the notes name it. The previous folders come first, since they
// hold the originals.
void tidyLeftovers(const std::filesystem::path& target, const std::filesystem::path& keep,
                   std::vector<std::string>& notes) {
  std::error_code ec;
  std::vector<std::filesystem::path> leftovers;
  for (const InstallStage stage : {InstallStage::previous, InstallStage::ready, InstallStage::filling}) {
    const std::string prefix = installFolderPrefix(target, stage);
    std::filesystem::directory_iterator it(target.parent_path(), ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.starts_with(prefix) && it->path() != keep &&
          it->symlink_status(ec).type() == std::filesystem::file_type::directory)
        leftovers.push_back(it->path());
    }
  }
  for (const auto& dir : leftovers) {
    std::vector<std::filesystem::path> entries;
    std::filesystem::directory_iterator it(dir, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
      if (!isDatabaseFileName(it->path().filename().string())) entries.push_back(it->path());
    if (ec) {
      notes.push_back(dir.string() + " is left as it was: " + ec.message());
      continue;
    }
    std::string stuck;
    for (const auto& from : entries) {
      const std::filesystem::path to = target / from.filename();
      struct stat st {};
      if (::lstat(to.c_str(), &st) == 0) continue;  // target has it (a copy, or the user's newer one)
      if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ||
          (errno == EINVAL && ::rename(from.c_str(), to.c_str()) == 0)) {
        notes.push_back(to.string() + " is moved back from an install that was cut short");
        continue;
      }
      stuck += (stuck.empty() ? "" : ", ") + from.filename().string() + " (" + std::strerror(errno) + ")";
    }
    if (!stuck.empty()) {
      notes.push_back(dir.string() + " is kept: it holds " + stuck + ", which cannot be moved into " +
                      target.string());
      continue;
    }
    std::filesystem::remove_all(dir, ec);
  }
}

std::filesystem::path sibling(const std::filesystem::path& fresh, const std::filesystem::path& target,
                              InstallStage stage) {
  const std::string name = fresh.filename().string();
  const std::string suffix = name.substr(installFolderPrefix(target, InstallStage::filling).size());
  return target.parent_path() / (installFolderPrefix(target, stage) + suffix);
}

// Puts the complete folder fresh in target's place. With atomic exchange the
// target is whole at every moment. Without it, each step leaves a whole
// database where the lookup finds it: fresh is first renamed to its ready
// name, and while target is missing the lookup takes the ready folder (or
// the previous one, moved aside). On success, previous names the folder that
// holds the former database, if any.
Status<> putInPlace(const std::filesystem::path& fresh, const std::filesystem::path& target,
                    const InstallOptions& options, std::filesystem::path& previous) {
  const auto step = [&](InstallStep s) {
    if (options.onStep) options.onStep(s);
  };
  const auto cannot = [&](int error) { return fail(because("cannot replace " + target.string(), error)); };
  std::error_code ec;
  const bool hadTarget = std::filesystem::exists(target, ec);
  if (!options.withoutExchange) {
    const unsigned flag = hadTarget ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), flag) == 0) {
      if (hadTarget) previous = fresh;
      step(InstallStep::placed);
      return Done{};
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return cannot(errno);
  }
  const std::filesystem::path ready = sibling(fresh, target, InstallStage::ready);
  if (::rename(fresh.c_str(), ready.c_str()) != 0) return cannot(errno);
  step(InstallStep::ready);
  if (hadTarget) {
    previous = sibling(fresh, target, InstallStage::previous);
    if (::rename(target.c_str(), previous.c_str()) != 0) {
      const int error = errno;
      (void)::rename(ready.c_str(), fresh.c_str());
      previous.clear();
      return cannot(error);
    }
    step(InstallStep::oldAside);
  }
  if (::rename(ready.c_str(), target.c_str()) != 0) {
    const int error = errno;
    if (hadTarget) (void)::rename(previous.c_str(), target.c_str());
    (void)::rename(ready.c_str(), fresh.c_str());
    previous.clear();
    return cannot(error);
  }
  step(InstallStep::placed);
  return Done{};
}

}  // namespace

Result<InstalledDatabase> installDatabase(const std::filesystem::path& source,
                                          const std::filesystem::path& requested,
                                          const InstallOptions& options) {
  const DatabaseCheck check = checkDatabase(source);
  if (!check.sound()) return fail(source.string() + " does not hold a whole database: " + problemsOf(check));
  const auto destination = destinationOf(requested);
  if (!destination) return fail(destination.reason());
  const std::filesystem::path target = *destination;

  std::error_code ec;
  const std::filesystem::path parent = target.parent_path();
  std::filesystem::create_directories(parent, ec);
  if (ec) return fail("cannot create " + parent.string() + ": " + ec.message());
  for (const auto& dir : {parent, target})
    if (std::filesystem::exists(dir, ec) && ::access(dir.c_str(), W_OK) != 0)
      return fail(because("cannot install into " + target.string() + ": " + dir.string(), errno));
  // One install at a time into this folder, from the first copy to the last clean-up.
  const std::filesystem::path lockFile = parent / ("." + target.filename().string() + ".lock");
  const auto lock = FileLock::take(lockFile, options.lockWaitMs, {}, LockFileEnd::removed);
  if (!lock) {
    if (!lock.error().problem.empty()) return fail(lock.error().problem);
    return fail("another install into " + target.string() + " is running (" + describe(lock.error().holder) +
                "); try again when it is done");
  }

  std::string pattern = (parent / (installFolderPrefix(target, InstallStage::filling) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr)
    return fail(because("cannot create a folder in " + parent.string(), errno));
  const std::filesystem::path fresh = pattern;
  const auto giveUp = [&](const std::string& why) -> Result<InstalledDatabase> {
    std::filesystem::remove_all(fresh, ec);
    return fail(why);
  };

  InstalledDatabase installed{target, {}, {}};
  for (const auto& file : check.files) {
    if (auto copied = copyFile(file.path, fresh / file.name, target / file.name); !copied)
      return giveUp(copied.reason());
    installed.files.push_back(file.name);
  }
  const auto carried = carryOver(target, fresh);
  if (!carried) return giveUp(carried.reason());
  // What was copied must read as what was checked.
  const DatabaseCheck copy = checkDatabase(fresh);
  if (!copy.sound()) return giveUp("the copy is damaged: " + problemsOf(copy));
  for (std::size_t i = 0; i < copy.files.size(); ++i)
    if (copy.files[i].size != check.files[i].size)
      return giveUp("the copy of " + copy.files[i].name + " is short");
  if (auto synced = syncFolder(fresh); !synced) return giveUp(synced.reason());
  if (auto synced = syncFolder(parent); !synced) return giveUp(synced.reason());
  if (options.onStep) options.onStep(InstallStep::copied);

  std::filesystem::path previous;
  if (auto placed = putInPlace(fresh, target, options, previous); !placed) return giveUp(placed.reason());
  if (auto synced = syncFolder(parent); !synced) return fail(synced.reason());
  // What could not be copied moves across as it is, before the previous folder goes.
  bool allMoved = true;
  for (const auto& from : carried->toMove)  // now in the previous folder, under the same name
    allMoved = ::rename((previous / from.filename()).c_str(), from.c_str()) == 0 && allMoved;
  installed.keptAsTheyWere = carried->why;
  if (!allMoved) {
    installed.keptAsTheyWere.push_back("the previous folder is kept as " + previous.string() +
                                       ", since not everything in it could be moved");
    tidyLeftovers(target, previous, installed.keptAsTheyWere);
    return installed;
  }
  if (!previous.empty()) std::filesystem::remove_all(previous, ec);
  if (options.onStep) options.onStep(InstallStep::oldRemoved);
  tidyLeftovers(target, {}, installed.keptAsTheyWere);
  if (auto synced = syncFolder(parent); !synced) return fail(synced.reason());
  return installed;
}

}  // namespace tavo
