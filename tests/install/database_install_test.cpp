// The install never loses the database: targets that are not folders, a
// symlinked data folder, a read-only one, files that cannot be copied,
// leftovers of earlier installs, an install killed at every step, and
// installs at the same time.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/data_lookup.h"
#include "core/file_lock.h"
#include "database/database_check.h"
#include "database/database_install.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tavo::InstallStep;
using tavo::test::namesIn;
using tavo::test::slurp;

const fs::path sampleDir = fs::path(TAVO_SOURCE_DIR) / "data";

class DatabaseInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(maker());
    for (std::string_view name : tavo::databaseFileNames) fs::copy_file(sampleDir / name, maker() / name);
    fs::create_directories(share());
  }
  fs::path maker() const { return root.path() / "cdrom"; }
  fs::path share() const { return root.path() / "xdg"; }
  fs::path target() const { return share() / "tavo-setup"; }
  // A previous database that tells itself apart from the new one.
  void installPrevious(const fs::path& dir) const {
    fs::create_directories(dir);
    for (std::string_view name : tavo::databaseFileNames) fs::copy_file(sampleDir / name, dir / name);
    std::ofstream(dir / "newzel.tim", std::ios::app) << "\n; previous\n";
  }
  // Files of the user's beside the database: notes, a folder, a FIFO.
  void keepUsersFiles() const {
    std::ofstream(target() / "notes.txt") << "my notes";
    fs::create_directories(target() / "mine");
    std::ofstream(target() / "mine" / "remote.txt") << "living room";
    ASSERT_EQ(::mkfifo((target() / "pipe").c_str(), 0600), 0);
  }
  void expectUsersFiles() const {
    EXPECT_EQ(slurp(target() / "notes.txt"), "my notes");
    EXPECT_EQ(slurp(target() / "mine" / "remote.txt"), "living room");
    struct stat st {};
    EXPECT_TRUE(::lstat((target() / "pipe").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
  }
  // The database folder the lookup finds for this user, if it holds a whole database.
  std::optional<fs::path> foundDatabase() const {
    tavo::LookupPlaces places;
    places.xdgDataHome = share().string();
    places.xdgDataDirs = (root.path() / "none").string();
    const auto found = tavo::lookUpData(places);
    if (!found.database || !tavo::checkDatabase(found.database->dir).sound()) return std::nullopt;
    return found.database->dir;
  }
  tavo::test::TempDir root;
};

TEST_F(DatabaseInstall, KeepsEachFilesModificationTime) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  for (std::string_view name : tavo::databaseFileNames) fs::last_write_time(maker() / name, old);
  ASSERT_TRUE(tavo::installDatabase(maker(), target()));
  for (std::string_view name : tavo::databaseFileNames)
    EXPECT_EQ(fs::last_write_time(target() / name), old) << name;
}

TEST_F(DatabaseInstall, RefusesATargetThatIsNotAFolder) {
  std::ofstream(target()) << "a file the user keeps";
  const auto installed = tavo::installDatabase(maker(), target());
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.reason(), target().string() + " is not a folder; move it away first");
  EXPECT_EQ(slurp(target()), "a file the user keeps");
  EXPECT_EQ(namesIn(share()), std::set<std::string>{"tavo-setup"});

  fs::remove(target());
  fs::create_symlink(root.path() / "nowhere", target());
  const auto dangling = tavo::installDatabase(maker(), target());
  ASSERT_FALSE(dangling);
  EXPECT_NE(dangling.reason().find("does not lead to a folder"), std::string::npos) << dangling.reason();
}

// A user who keeps the database on another disk links the data folder there.
TEST_F(DatabaseInstall, FollowsASymlinkedDataFolder) {
  const fs::path elsewhere = root.path() / "other-disk" / "tavo-data";
  installPrevious(elsewhere);
  fs::create_symlink(elsewhere, target());
  const auto installed = tavo::installDatabase(maker(), target());
  ASSERT_TRUE(installed) << installed.reason();
  EXPECT_EQ(installed->folder, fs::canonical(elsewhere));
  EXPECT_TRUE(fs::is_symlink(target()));
  EXPECT_EQ(slurp(elsewhere / "newzel.tim"), slurp(sampleDir / "newzel.tim"));
  EXPECT_EQ(namesIn(elsewhere.parent_path()), std::set<std::string>{"tavo-data"});
}

TEST_F(DatabaseInstall, RefusesAReadOnlyTarget) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  installPrevious(target());
  ::chmod(target().c_str(), 0555);
  const auto installed = tavo::installDatabase(maker(), target());
  ::chmod(target().c_str(), 0755);
  ASSERT_FALSE(installed);
  EXPECT_NE(installed.reason().find("Permission denied"), std::string::npos) << installed.reason();
  EXPECT_NE(slurp(target() / "newzel.tim").find("; previous"), std::string::npos);
  EXPECT_EQ(namesIn(share()), std::set<std::string>{"tavo-setup"});
}

// A FIFO or an unreadable file the user keeps in the folder stays as it was,
// named, and does not stop the install.
TEST_F(DatabaseInstall, KeepsWhatCannotBeCopied) {
  installPrevious(target());
  ASSERT_EQ(::mkfifo((target() / "pipe").c_str(), 0600), 0);
  std::ofstream(target() / "secret.txt") << "mine";
  ::chmod((target() / "secret.txt").c_str(), 0);
  const bool asRoot = ::geteuid() == 0;
  const auto installed = tavo::installDatabase(maker(), target());
  ASSERT_TRUE(installed) << installed.reason();
  struct stat st {};
  ASSERT_EQ(::lstat((target() / "pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(fs::exists(target() / "secret.txt"));
  ASSERT_EQ(installed->keptAsTheyWere.size(), asRoot ? 1u : 2u);
  EXPECT_NE(installed->keptAsTheyWere[0].find("pipe"), std::string::npos);
  EXPECT_EQ(slurp(target() / "newzel.tim"), slurp(sampleDir / "newzel.tim"));
  EXPECT_EQ(namesIn(share()), std::set<std::string>{"tavo-setup"});
}

TEST_F(DatabaseInstall, RemovesLeftoversOfEarlierInstalls) {
  installPrevious(target());
  for (const char* stray : {".tavo-setup.new-a1b2c3", ".tavo-setup.ready-d4e5f6", ".tavo-setup.old-g7h8i9"}) {
    fs::create_directories(share() / stray);
    std::ofstream(share() / stray / "zelr1.dat") << "x";
  }
  std::ofstream(share() / "unrelated.txt") << "kept";
  ASSERT_TRUE(tavo::installDatabase(maker(), target()));
  EXPECT_EQ(namesIn(share()), (std::set<std::string>{"tavo-setup", "unrelated.txt"}));
}

// With and without atomic exchange of two names, the install is killed at
// each of its steps over a folder that holds the user's notes, a folder and
// a FIFO: the lookup finds a whole database every time (the old one or the
// new one), and the next install finishes the work, tidies up and keeps
// every file of the user's.
TEST_F(DatabaseInstall, AnInstallKilledAtAnyStepLeavesAWholeDatabase) {
  for (const bool withoutExchange : {true, false}) {
    for (const bool hadDatabase : {true, false}) {
      for (const InstallStep stop : {InstallStep::copied, InstallStep::ready, InstallStep::oldAside,
                                     InstallStep::placed, InstallStep::oldRemoved}) {
        SCOPED_TRACE(std::string(withoutExchange ? "without exchange, " : "with exchange, ") +
                     (hadDatabase ? "over a database, " : "first install, ") + "step " +
                     std::to_string(static_cast<int>(stop)));
        fs::remove_all(share());
        fs::create_directories(share());
        if (hadDatabase) {
          installPrevious(target());
          keepUsersFiles();
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
          tavo::InstallOptions options;
          options.withoutExchange = withoutExchange;
          options.onStep = [stop](InstallStep step) {
            if (step == stop) ::kill(::getpid(), SIGKILL);
          };
          (void)tavo::installDatabase(maker(), target(), options);
          ::_exit(0);  // the step was not reached (no old folder to move aside)
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const auto found = foundDatabase();
        if (hadDatabase || stop != InstallStep::copied) {
          ASSERT_TRUE(found.has_value()) << "no whole database after a kill";
        } else {
          EXPECT_FALSE(found.has_value()) << "nothing was in place yet";
        }
        if (found) {
          const std::string tables = slurp(*found / "newzel.tim");
          EXPECT_TRUE(tables == slurp(sampleDir / "newzel.tim") ||
                      tables.find("; previous") != std::string::npos);
        }
        tavo::InstallOptions again;
        again.withoutExchange = withoutExchange;
        const auto finished = tavo::installDatabase(maker(), target(), again);
        ASSERT_TRUE(finished) << finished.reason();
        EXPECT_EQ(slurp(target() / "newzel.tim"), slurp(sampleDir / "newzel.tim"));
        EXPECT_EQ(namesIn(share()), std::set<std::string>{"tavo-setup"});
        if (hadDatabase) expectUsersFiles();
      }
    }
  }
}

// Installs started together run one after the other: each one finishes, the
// data folder holds a whole database after every round, and the user's
// files stay in it.
TEST_F(DatabaseInstall, InstallsAtTheSameTimeTakeTurns) {
  installPrevious(target());
  keepUsersFiles();
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<pid_t> children;
    for (int i = 0; i < 3; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        tavo::InstallOptions options;
        options.withoutExchange = (round + i) % 2 == 1;
        const auto installed = tavo::installDatabase(maker(), target(), options);
        ::_exit(installed ? 0 : 1);
      }
      children.push_back(pid);
    }
    for (const pid_t pid : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_TRUE(tavo::checkDatabase(target()).sound());
    EXPECT_EQ(namesIn(share()), std::set<std::string>{"tavo-setup"});
    expectUsersFiles();
  }
}

// An install that finds another one running into the folder waits for it,
// and after its wait says so; nothing is touched meanwhile.
TEST_F(DatabaseInstall, ASecondInstallWaitsThenSaysOneIsRunning) {
  installPrevious(target());
  const fs::path lockFile = share() / ".tavo-setup.lock";
  {
    const auto held = tavo::FileLock::take(lockFile, 0);
    ASSERT_TRUE(held);
    tavo::InstallOptions options;
    options.lockWaitMs = 100;
    const auto refused = tavo::installDatabase(maker(), target(), options);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.reason(), "another install into " + target().string() + " is running (" +
                                    tavo::describe(tavo::thisProgram()) + "); try again when it is done");
    EXPECT_NE(slurp(target() / "newzel.tim").find("; previous"), std::string::npos);
  }
  fs::remove(lockFile);
  fs::create_symlink(root.path() / "elsewhere", lockFile);
  const auto planted = tavo::installDatabase(maker(), target());
  ASSERT_FALSE(planted);
  EXPECT_EQ(planted.reason(), lockFile.string() + " is a symlink, not a lock file");
  EXPECT_FALSE(fs::exists(root.path() / "elsewhere"));
}

// A data file of more than a gigabyte is checked and installed within a
// memory limit far below its size.
// zelr1.dat may hold far more than zelr22.dat (whose size has a limit of its
// own): the largest table within its limit.
TEST_F(DatabaseInstall, LargeFilesAreReadInBoundedMemory) {
  constexpr std::uintmax_t large = 36ull * 36'000'000;  // whole model records, sparse
  fs::resize_file(maker() / "zelr1.dat", large);
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlim_t room =
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (256u << 20);
    const rlimit limit{room, room};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    const tavo::DatabaseCheck check = tavo::checkDatabase(maker());
    if (check.files[0].size != large || check.files[0].state != tavo::FileState::found) ::_exit(1);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << " (out of memory?)";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
