// Each way a data file or folder can be unusable gets its own message, naming
// the full path; two spellings of one file are refused with both names; an
// install cut short leaves a database that the lookup still finds.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/data_lookup.h"
#include "core/file_reading.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tavo::FileTrouble;

// Builds one folder for each trouble, with zelr1.dat in that state, then looks up the same name in
// all of them.
TEST(DataFileTroubles, EachTroubleNamesTheFullPath) {
  tavo::test::TempDir tmp;
  const fs::path d = tmp.path();
  fs::create_directories(d / "ok");
  tavo::test::writeText(d / "ok" / "zelr1.dat", "x");
  fs::create_directories(d / "two");
  // Needs a file system that tells upper from lower case; elsewhere the second write would land in
  // the first file.
  tavo::test::writeText(d / "two" / "ZELR1.DAT", "x");
  tavo::test::writeText(d / "two" / "Zelr1.dat", "y");
  fs::create_directories(d / "odd" / "zelr1.dat");  // a folder with the file's name
  fs::create_directories(d / "fifo");
  ASSERT_EQ(::mkfifo((d / "fifo" / "zelr1.dat").c_str(), 0600), 0);
  fs::create_directories(d / "loop");
  // The link names itself, so following it never arrives at a file.
  fs::create_symlink("zelr1.dat", d / "loop" / "zelr1.dat");
  fs::create_directories(d / "dangling");
  fs::create_symlink("nowhere", d / "dangling" / "zelr1.dat");
  fs::create_directories(d / "locked");
  tavo::test::writeText(d / "locked" / "zelr1.dat", "x");
  ::chmod((d / "locked" / "zelr1.dat").c_str(), 0);
  tavo::test::writeText(d / "plain-file", "x");
  // Mode 0 does not stop root, for whom the locked file counts as found.
  const bool root = ::geteuid() == 0;

  struct Case {
    const char* what;
    fs::path dir;
    bool found;
    // Not looked at when the file is found, so the value in those rows means nothing.
    FileTrouble trouble;
    std::string message;  // the whole line; empty: only the trouble is checked
  };
  // The two spellings are named in byte order, 'E' (0x45) before 'e' (0x65), so the message can be
  // compared whole. A dangling symlink counts as missing, while a link that loops has a trouble of
  // its own.
  const Case cases[] = {
      {"a file", d / "ok", true, FileTrouble::missing, ""},
      {"two spellings", d / "two", false, FileTrouble::twoSpellings,
       (d / "two" / "ZELR1.DAT").string() + " and " + (d / "two" / "Zelr1.dat").string() +
           " are two spellings of one file; keep one"},
      {"no folder", d / "nonexistent", false, FileTrouble::noFolder,
       "the folder " + (d / "nonexistent").string() + " is not there"},
      {"not a folder", d / "plain-file", false, FileTrouble::notAFolder,
       (d / "plain-file").string() + " is not a folder"},
      {"a folder", d / "odd", false, FileTrouble::folder,
       (d / "odd" / "zelr1.dat").string() + " is a folder, not a file"},
      {"a FIFO", d / "fifo", false, FileTrouble::notRegular,
       (d / "fifo" / "zelr1.dat").string() + " is a device, FIFO or socket, not a file"},
      {"a loop", d / "loop", false, FileTrouble::loop,
       (d / "loop" / "zelr1.dat").string() + " is a loop of symlinks"},
      {"a dangling symlink", d / "dangling", false, FileTrouble::missing,
       (d / "dangling" / "zelr1.dat").string() + " is missing"},
      {"unreadable", d / "locked", root, FileTrouble::unreadable, ""},
  };
  for (const auto& c : cases) {
    const auto found = tavo::locateDataFile(c.dir, "zelr1.dat");
    // An ASSERT, because the lines below ask for the error, which is there only if the lookup
    // failed.
    ASSERT_EQ(found.ok(), c.found) << c.what << ": " << found.reason();
    if (c.found) continue;
    EXPECT_EQ(found.error().trouble, c.trouble) << c.what;
    if (!c.message.empty()) {
      EXPECT_EQ(found.reason(), c.message) << c.what;
    }
  }
  // Checked apart from the table because the lookup succeeds for root and then has no reason to
  // give.
  if (!root) {
    const auto locked = tavo::locateDataFile(d / "locked", "zelr1.dat");
    EXPECT_EQ(locked.reason(), (d / "locked" / "zelr1.dat").string() + " cannot be read: Permission denied");
  }
  // The folder is fine and holds another data file, so only the name asked for is missing.
  const auto missing = tavo::locateDataFile(d / "ok", "zelr3.dat");
  EXPECT_EQ(missing.reason(), (d / "ok" / "zelr3.dat").string() + " is missing");
}

TEST(DataFileTroubles, AFileOverTheLimitIsRefusedNamingIt) {
  tavo::test::TempDir tmp;
  const fs::path file = tmp.path() / "message.dat";
  tavo::test::writeText(file, std::string(2000, 'x'));
  const auto read = tavo::readFileWhole(file, 1000);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.reason(), file.string() + " is larger than 1000 bytes");
  // The limit itself is still allowed: 2000 bytes pass with a limit of 2000.
  EXPECT_TRUE(tavo::readFileWhole(file, 2000));
}

// A folder named by $TAVO_DATA_DIR that cannot be listed is named, not passed over in silence.
TEST(DataFileTroubles, AnUnreadableFolderIsNamedInTheLookup) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  tavo::test::TempDir tmp;
  const fs::path locked = tmp.path() / "locked";
  fs::create_directories(locked);
  tavo::test::writeText(locked / "zelr1.dat", "x");
  ::chmod(locked.c_str(), 0);
  tavo::LookupPlaces places;
  places.dataDirVariable = locked.string();
  // Points to a folder that is not there, so that a database installed on this machine is not
  // found by this way.
  places.xdgDataDirs = (tmp.path() / "none").string();
  // The result is kept and the mode put back before the checks, since a folder of mode 0 cannot be
  // listed or emptied by its owner.
  const tavo::DataLookup found = tavo::lookUpData(places);
  ::chmod(locked.c_str(), 0700);
  EXPECT_FALSE(found.database);
  EXPECT_NE(found.triedText().find(locked.string() + " cannot be read: Permission denied"), std::string::npos)
      << found.triedText();
}

// An install cut short between moving the old folder aside and putting the new
// one in place: the lookup takes the ready folder, else the previous one.
TEST(DataFileTroubles, TheLookupFindsTheDatabaseOfAnInstallCutShort) {
  tavo::test::TempDir tmp;
  const fs::path share = tmp.path() / "xdg";
  const fs::path user = share / "tavo-setup";
  // Each folder gets a zelr1.dat, the incomplete one too, so the lookup has to choose by the
  // folder's name.
  const auto make = [&](const std::string& name) {
    fs::create_directories(share / name);
    tavo::test::writeText(share / name / "zelr1.dat", name);
  };
  // The folders pile up and none is removed, so each step shows that the newcomer wins over those
  // before it: first the old folder, then the ready one, then the proper one.
  tavo::LookupPlaces places;
  places.xdgDataHome = share.string();
  places.xdgDataDirs = (tmp.path() / "none").string();
  make(".tavo-setup.new-aaaaaa");  // not complete: never taken
  EXPECT_FALSE(tavo::lookUpData(places).database);
  make(".tavo-setup.old-bbbbbb");
  // An ASSERT, because the next line reads through the optional.
  ASSERT_TRUE(tavo::lookUpData(places).database);
  EXPECT_EQ(tavo::lookUpData(places).database->dir, share / ".tavo-setup.old-bbbbbb");
  make(".tavo-setup.ready-cccccc");
  EXPECT_EQ(tavo::lookUpData(places).database->dir, share / ".tavo-setup.ready-cccccc");
  make("tavo-setup");
  // With the proper folder in place, the leftovers beside it no longer matter.
  EXPECT_EQ(tavo::lookUpData(places).database->dir, user);
}

}  // namespace
