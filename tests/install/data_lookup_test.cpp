// The order in which the code database and the tool's own files are looked
// for, each answer taken whole from one folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "core/data_lookup.h"
#include "tests/support/temp_dir.h"

namespace {

using tavo::DataRule;

// Folders of the cases, under one temporary root.
enum Place { cmd, env, cwd, home, xdgHome, sys1, sys2, installed, none };

class DataLookup : public ::testing::Test {
 protected:
  // The cmd, env and cwd folders are handed to the lookup as they are; the others carry the tail
  // it has to add itself, as in home/.local/share/tavo-setup for a home of root/home. The value
  // none has no entry, so at() throws for it and callers must test for none first.
  std::filesystem::path folderOf(Place p) const {
    static const std::map<Place, std::string> names = {
        {cmd, "cmd"},
        {env, "env"},
        {cwd, "cwd"},
        {home, "home/.local/share/tavo-setup"},
        {xdgHome, "xdg-home/tavo-setup"},
        {sys1, "sys1/tavo-setup"},
        {sys2, "sys2/tavo-setup"},
        {installed, "prefix/share/tavo-setup"},
    };
    return root.path() / names.at(p);
  }
  // The file holds a single byte, so these cases rest on which names a folder holds and not on a
  // sound database.
  void put(Place p, const std::string& file) const {
    std::filesystem::create_directories(folderOf(p));
    std::ofstream(folderOf(p) / file) << "x";
  }
  tavo::test::TempDir root;
};

// Each row fills some folders, sets some of the places and gives the expected folder for the
// database and for the tool's own files. The two answers are independent: in the row with
// newzel.tim in cwd, the database comes from cwd, while message.dat is only in home, so the own
// files come from home although home has a zelr1.dat too.
TEST_F(DataLookup, EachRuleWinsAndFallsThroughInOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<Place, std::string>> files;  // what the folders hold
    // Which of the optional settings the row sets; current folder, home and program path are set
    // in every row.
    bool commandLine, environment, xdgDataHome, xdgDataDirs;
    // With none, no folder may be found, and the rule given for it is not compared.
    Place database;
    DataRule databaseRule;
    Place ownFiles;
    DataRule ownRule;
  };
  const Case cases[] = {
      {"command line holds both",
       {{cmd, "zelr1.dat"}, {cmd, "message.dat"}, {cwd, "zelr1.dat"}},
       true,
       true,
       true,
       true,
       cmd,
       DataRule::commandLine,
       cmd,
       DataRule::commandLine},
      {"command line is taken for the database even empty",
       {{cwd, "zelr1.dat"}, {cwd, "message.dat"}},
       true,
       false,
       false,
       false,
       cmd,
       DataRule::commandLine,
       cwd,
       DataRule::currentFolder},
      {"environment before the current folder",
       {{env, "ZELR3.DAT"}, {env, "message.dat"}, {cwd, "zelr3.dat"}},
       false,
       true,
       false,
       false,
       env,
       DataRule::environment,
       env,
       DataRule::environment},
      {"empty environment folder falls through",
       {{cwd, "zelr3.dat"}, {cwd, "message.dat"}},
       false,
       true,
       false,
       false,
       cwd,
       DataRule::currentFolder,
       cwd,
       DataRule::currentFolder},
      {"current folder before the user's",
       {{cwd, "newzel.tim"}, {home, "zelr1.dat"}, {home, "message.dat"}},
       false,
       false,
       false,
       false,
       cwd,
       DataRule::currentFolder,
       home,
       DataRule::userData},
      {"XDG_DATA_HOME unset: ~/.local/share",
       {{home, "zelr1.dat"}, {sys1, "zelr1.dat"}, {sys1, "message.dat"}},
       false,
       false,
       false,
       true,
       home,
       DataRule::userData,
       sys1,
       DataRule::systemData},
      {"XDG_DATA_HOME set: not ~/.local/share",
       {{home, "zelr1.dat"}, {xdgHome, "zelr1.dat"}, {sys2, "message.dat"}},
       false,
       false,
       true,
       true,
       xdgHome,
       DataRule::userData,
       sys2,
       DataRule::systemData},
      {"system folders in their order",
       {{sys2, "zelr1.dat"}, {sys1, "zelr1.dat"}, {installed, "message.dat"}},
       false,
       false,
       false,
       true,
       sys1,
       DataRule::systemData,
       installed,
       DataRule::install},
      {"install's own folder last",
       {{installed, "zelr1.dat"}, {installed, "message.dat"}},
       false,
       false,
       false,
       true,
       installed,
       DataRule::install,
       installed,
       DataRule::install},
      {"nothing anywhere", {}, false, true, true, true, none, DataRule::install, none, DataRule::install},
      {"own files alone are no database",
       {{cwd, "message.dat"}},
       false,
       false,
       false,
       true,
       none,
       DataRule::install,
       cwd,
       DataRule::currentFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one root, so a file left by the previous row could win the next lookup. This
    // also deletes root itself; create_directories makes it again.
    std::filesystem::remove_all(root.path());
    std::filesystem::create_directories(root.path() / "cmd");
    std::filesystem::create_directories(root.path() / "cwd");
    std::filesystem::create_directories(root.path() / "prefix/bin");
    for (const auto& [place, file] : c.files) put(place, file);
    tavo::LookupPlaces places;
    if (c.commandLine) places.commandLine = folderOf(cmd);
    if (c.environment) places.dataDirVariable = folderOf(env).string();
    places.currentFolder = folderOf(cwd);
    places.home = (root.path() / "home").string();
    if (c.xdgDataHome) places.xdgDataHome = (root.path() / "xdg-home").string();
    // Unset, the system folders would be the machine's own.
    places.xdgDataDirs =
        c.xdgDataDirs ? (root.path() / "sys1").string() + ":relative:" + (root.path() / "sys2").string()
                      : (root.path() / "nowhere").string();
    // No file is created at this path: the path alone has to lead from prefix/bin to
    // prefix/share/tavo-setup.
    places.executable = root.path() / "prefix/bin/tavo";

    const tavo::DataLookup found = tavo::lookUpData(places);
    // A failed ASSERT_EQ leaves just this lambda, so the own files are still checked after a wrong
    // database. The early return keeps folderOf from being called with none.
    const auto expectFolder = [&](const std::optional<tavo::DataFolder>& folder, Place place, DataRule rule) {
      ASSERT_EQ(folder.has_value(), place != none);
      if (!folder) return;
      EXPECT_EQ(folder->dir, folderOf(place));
      EXPECT_EQ(folder->rule, rule);
    };
    expectFolder(found.database, c.database, c.databaseRule);
    expectFolder(found.ownFiles, c.ownFiles, c.ownRule);
    if (!found.database) {
      // The message names every folder, the relative entry of XDG_DATA_DIRS left out.
      const std::string text = found.triedText();
      EXPECT_NE(text.find(folderOf(cwd).string()), std::string::npos) << text;
      EXPECT_NE(text.find(folderOf(installed).string()), std::string::npos) << text;
      // The rows that expect no database all set XDG_DATA_DIRS, so the entry was really offered
      // and its absence from the text shows that it was dropped.
      EXPECT_EQ(text.find("relative"), std::string::npos) << text;
    }
  }
}

TEST(UserDataFolder, FollowsXdgDataHomeThenHome) {
  // A relative XDG_DATA_HOME counts as unset, so relative/data gives the same folder as an empty
  // value. With no home either, the result is an empty path and not a folder relative to the
  // current one.
  const struct {
    std::string xdgDataHome, home, folder;
  } cases[] = {
      {"/x/data", "/home/u", "/x/data/tavo-setup"},
      {"", "/home/u", "/home/u/.local/share/tavo-setup"},
      {"relative/data", "/home/u", "/home/u/.local/share/tavo-setup"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    tavo::LookupPlaces places;
    places.xdgDataHome = c.xdgDataHome;
    places.home = c.home;
    EXPECT_EQ(tavo::userDataFolder(places), std::filesystem::path(c.folder))
        << c.xdgDataHome << "|" << c.home;
  }
}

// With no place set, tried must be exactly these two in this order, so the comparison also shows
// that empty places add no entry. What was found in them is not checked, since that depends on the
// machine.
TEST(DataLookupDefaults, SystemFoldersDefaultToTheStandardOnes) {
  tavo::LookupPlaces places;
  const auto found = tavo::lookUpData(places);
  std::vector<std::filesystem::path> expected = {"/usr/local/share/tavo-setup", "/usr/share/tavo-setup"};
  EXPECT_EQ(found.tried, expected);
}

}  // namespace
