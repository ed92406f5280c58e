// tavo database check and install on a sound, a damaged and a half-copied
// folder: a refused or failed install leaves the previous database as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/data_lookup.h"
#include "tests/install/run_program.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using tavo::test::namesIn;
using tavo::test::slurp;
using tavo::test::writeFile;
using tavo::test::writeText;

using tavo::test::ProgramCall;
using tavo::test::runProgram;

// The sample database in the source tree, reached by a path fixed at build time. Tests change only
// their copies of it, and it stays the reference for what an install must produce.
const std::filesystem::path sampleDir = std::filesystem::path(TAVO_SOURCE_DIR) / "data";

// The step through unsigned char is needed because std::toupper is undefined for negative values,
// which a plain char can hold.
std::string upper(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Each test works under its own root: cdrom plays the maker's disc, xdg the user's data home. The
// program runs as a child process, so the tests judge it by exit code, output and the files it
// leaves.
class DatabaseStore : public ::testing::Test {
 protected:
  // Also called by hand inside loops. copy_file throws when its target exists, so a caller has to
  // remove the maker's folder first.
  void SetUp() override {
    // The maker's files come in capitals.
    std::filesystem::create_directories(maker());
    for (std::string_view name : tavo::databaseFileNames)
      std::filesystem::copy_file(sampleDir / name, maker() / upper(name));
  }
  std::filesystem::path maker() const { return root.path() / "cdrom"; }
  std::filesystem::path dataHome() const { return root.path() / "xdg"; }
  // Where the program installs by itself. No test passes this path as an argument; it follows from
  // the XDG_DATA_HOME set in tavo().
  std::filesystem::path installed() const { return dataHome() / "tavo-setup"; }

  // Runs the built program inside root. A limit makes writes past that file size fail in the
  // child; without one the child runs unrestricted.
  tavo::test::ProgramRun tavo(std::vector<std::string> args, std::optional<rlim_t> limit = {}) const {
    ProgramCall call = tavo::test::tavoCall(std::move(args));
    call.env = tavo::test::isolatedEnvironment(root.path());
    // Has to come after the line above, which replaces the whole map and would drop this entry.
    call.env["XDG_DATA_HOME"] = dataHome().string();
    call.folder = root.path();
    call.fileSizeLimit = limit;
    return runProgram(call);
  }
  // A previous database, marked so that a change shows.
  void installPrevious() const {
    std::filesystem::create_directories(installed());
    for (std::string_view name : tavo::databaseFileNames)
      std::filesystem::copy_file(sampleDir / name, installed() / name);
    // The added line makes this copy differ from the sample, so comparing newzel.tim alone tells
    // whether the old or the new database is in place.
    std::ofstream(installed() / "newzel.tim", std::ios::app) << "\n; previous\n";
  }
  std::string previousTables() const { return slurp(installed() / "newzel.tim"); }

  tavo::test::TempDir root;
};

// Each case damages a fresh copy of the maker's folder and runs the check on it. The exit code,
// the number of lines on both outputs and the wording of each problem must fit.
TEST_F(DatabaseStore, CheckReportsEachProblemByFile) {
  struct Case {
    const char* name;
    void (*damage)(const std::filesystem::path&);
    int exitCode;
    // Parts of the expected messages, one entry for each line on standard error, since the number
    // of entries is compared with the number of lines.
    std::vector<std::string> problems;
  };
  // Sizes are picked to trip one rule at a time. In the brand case 30 bytes are one record of 20
  // and 10 bytes over, so the table is neither empty nor whole.
  const Case cases[] = {
      {"sound", [](const std::filesystem::path&) {}, 0, {}},
      {"damaged: part of a brand record",
       [](const std::filesystem::path& d) { std::filesystem::resize_file(d / "ZELR3.DAT", 30); },
       1,
       {"ZELR3.DAT is not whole records of 20 bytes"}},
      {"half copied",
       [](const std::filesystem::path& d) {
         std::filesystem::remove(d / "NEWZEL.TIM");
         // A model record has 36 bytes: 27 of them make 972, which leaves 28 bytes over. With the
         // file removed above, this case also shows that the check goes on after its first
         // problem.
         std::filesystem::resize_file(d / "ZELR1.DAT", 1000);
       },
       1,
       {"newzel.tim is missing", "ZELR1.DAT is not whole records"}},
      {"no brand",
       [](const std::filesystem::path& d) { std::filesystem::resize_file(d / "ZELR3.DAT", 0); },
       1,
       {"ZELR3.DAT holds no record"}},
      {"category names past the limit",
       [](const std::filesystem::path& d) { std::filesystem::resize_file(d / "ZELR2.DAT", 2 << 20); },
       1,
       {"ZELR2.DAT is larger than 1048576 bytes"}},
      {"record tables without a usable record",
       [](const std::filesystem::path& d) {
         // An empty file has no partial record and passes the whole-records rule, so it takes the
         // look for usable records to refuse it.
         for (const char* name : {"ZELR1.DAT", "ZELR4.DAT", "ZELR8.DAT", "ZELR22.DAT"})
           std::filesystem::resize_file(d / name, 0);
       },
       1,
       {"ZELR1.DAT holds no model record that is not empty", "ZELR4.DAT holds no record",
        "ZELR8.DAT holds no code-set record that takes part",
        "ZELR22.DAT holds no key record of a key 1 to 84"}},
      {"only empty models, code sets that take no part, keys of no key",
       [](const std::filesystem::path& d) {
         // The three tables here hold whole records, so their sizes pass and only the content can
         // be refused.
         writeFile(d / "ZELR1.DAT", std::vector<std::uint8_t>(36, 0xFF));
         writeFile(d / "ZELR8.DAT", std::vector<std::uint8_t>(24, 0x02));   // selector 2
         // 0x55 is 85, one above the highest key the message allows.
         writeFile(d / "ZELR22.DAT", std::vector<std::uint8_t>(13, 0x55));  // key index 85
       },
       1,
       {"ZELR1.DAT holds no model", "ZELR8.DAT holds no code-set record", "ZELR22.DAT holds no key record"}},
      {"library tables of one byte, a header alone, zeros, a line without field 3",
       [](const std::filesystem::path& d) {
         // None of these four tables is empty, so a test for size alone would accept them; each
         // lacks a line that a lookup could use.
         writeText(d / "NEWLIB.DAT", "1");
         writeText(d / "NEWZEL.LIB", "LIB\r\n");
         writeFile(d / "NEWZEL.TIM", std::vector<std::uint8_t>(4096, 0x00));
         writeText(d / "NEWZEL.BIT", "B\r\n1,2,\"\",,5\r\n");
       },
       1,
       {"NEWLIB.DAT holds no line that a lookup can find", "NEWZEL.LIB holds no line",
        "NEWZEL.TIM holds no line", "NEWZEL.BIT holds no line"}},
      {"sparse tables past their limits",
       [](const std::filesystem::path& d) {
         // Growing a file this way leaves a hole where the file system supports it, so 8 GB take
         // hardly any disk space. The wide type matters: 8 << 30 does not fit a 32-bit int.
         std::filesystem::resize_file(d / "NEWZEL.LIB", std::uintmax_t{8} << 30);
         // One byte past the limit of 4194304.
         std::filesystem::resize_file(d / "NEWLIB.DAT", (std::uintmax_t{4} << 20) + 1);
         // 32768 records of 20 bytes are 655360, exactly one record above the limit of 655340.
         std::filesystem::resize_file(d / "ZELR3.DAT", 20 * 32768);
         // 13 * 65536 * 84 is 71565312, the limit itself. Adding a whole record of 13 bytes keeps
         // the record rule satisfied, so only the limit is broken.
         std::filesystem::resize_file(d / "ZELR22.DAT", std::uintmax_t{13} * 65536 * 84 + 13);
       },
       1,
       {"NEWZEL.LIB is larger than 4194304 bytes, the most newzel.lib may hold (8589934592 bytes)",
        "NEWLIB.DAT is larger than 4194304 bytes", "ZELR3.DAT is larger than 655340 bytes",
        "ZELR22.DAT is larger than 71565312 bytes"}},
      {"two spellings of one file",
       [](const std::filesystem::path& d) { std::filesystem::copy_file(d / "ZELR1.DAT", d / "Zelr1.dat"); },
       1,
       {"/Zelr1.dat are two spellings of one file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the damage of the case before, including files it added, and lets SetUp copy again
    // without meeting existing files.
    std::filesystem::remove_all(maker());
    SetUp();
    c.damage(maker());
    const auto run = tavo({"database", "check", maker().string()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // Ten lines, as many as the database has files, whether the folder is sound or not.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 10) << run.out;
    // Comparing the count catches a problem reported beyond the expected ones, which the search
    // below would miss.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), static_cast<long>(c.problems.size()))
        << run.err;
    for (const auto& p : c.problems) EXPECT_NE(run.err.find(p), std::string::npos) << run.err;
  }
}

TEST_F(DatabaseStore, InstallCopiesUnderTheToolsNamesAndIsFoundFromAnyFolder) {
  installPrevious();
  const auto run = tavo({"database", "install", maker().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // rfind with position 0 tries only the start of the text, so this asks whether the output begins
  // with the line.
  EXPECT_EQ(run.out.rfind("installed\t" + installed().string() + "\n", 0), 0u) << run.out;
  std::set<std::string> expected(tavo::databaseFileNames.begin(), tavo::databaseFileNames.end());
  EXPECT_EQ(namesIn(installed()), expected);
  // Equality with the sample also proves that the marked newzel.tim was replaced.
  for (std::string_view name : tavo::databaseFileNames)
    EXPECT_EQ(slurp(installed() / name), slurp(sampleDir / name)) << name;
  // A working folder or lock file left beside the database would show up here.
  EXPECT_EQ(namesIn(dataHome()), std::set<std::string>{"tavo-setup"});

  // No folder is given, so the program has to find the installed database through the data home.
  const auto info = tavo({"database", "info"});
  EXPECT_NE(info.out.find("database\t" + installed().string() + "\tthe user's data folder"),
            std::string::npos)
      << info.out;
  EXPECT_NE(info.out.find("brands\t320\n"), std::string::npos) << info.out;
  // The name is one letter short of the first candidate. An inexact name still exits with 0 and
  // lists what it may mean.
  const auto brand = tavo({"brand", "MIRADIN"});
  EXPECT_EQ(brand.exitCode, 0) << brand.err;
  EXPECT_EQ(brand.out, "candidate\t1\t8\tMIRADINE\ncandidate\t2\t2\tMIRADYNE\n");
}

TEST_F(DatabaseStore, InstallKeepsWhatElseTheFolderHolds) {
  installPrevious();
  // Were the old file kept beside the new zelr1.dat, the folder would hold two spellings of one
  // file, which the check refuses.
  std::filesystem::rename(installed() / "zelr1.dat",
                          installed() / "ZELR1.DAT");  // replaced, whatever its case
  std::filesystem::create_directories(installed() / "notes");
  std::ofstream(installed() / "notes" / "shop.txt") << "remote of the kitchen TV\n";
  // Shares the .dat ending with database files but is none of them, so the install must go by full
  // names.
  std::ofstream(installed() / "message.dat") << "#en\n";
  const auto run = tavo({"database", "install", maker().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(slurp(installed() / "notes" / "shop.txt"), "remote of the kitchen TV\n");
  EXPECT_EQ(slurp(installed() / "message.dat"), "#en\n");
  EXPECT_FALSE(std::filesystem::exists(installed() / "ZELR1.DAT"));
  EXPECT_EQ(slurp(installed() / "zelr1.dat"), slurp(sampleDir / "zelr1.dat"));
}

TEST_F(DatabaseStore, RefusedOrFailedInstallChangesNothing) {
  struct Case {
    const char* name;
    void (*damage)(const std::filesystem::path&);
    // Stands in for a full disk: SIGXFSZ is ignored in the child, so a write past the limit
    // returns an error instead of ending the program.
    std::optional<rlim_t> fileSizeLimit;
  };
  // All but the last case fail on the maker's files; the last one leaves them sound, so the
  // failure comes while copying. In the first, 100 bytes are 7 key records of 13 and 9 bytes over.
  const Case cases[] = {
      {"damaged",
       [](const std::filesystem::path& d) { std::filesystem::resize_file(d / "ZELR22.DAT", 100); },
       {}},
      {"half copied", [](const std::filesystem::path& d) { std::filesystem::remove(d / "ZELR8.DAT"); }, {}},
      {"record tables emptied",
       [](const std::filesystem::path& d) {
         for (const char* name : {"ZELR1.DAT", "ZELR4.DAT", "ZELR8.DAT", "ZELR22.DAT"})
           std::filesystem::resize_file(d / name, 0);
       },
       {}},
      {"a library table of one byte",
       [](const std::filesystem::path& d) { writeText(d / "NEWLIB.DAT", "1"); },
       {}},
      {"a sparse library table of 8 GB",
       [](const std::filesystem::path& d) {
         std::filesystem::resize_file(d / "NEWZEL.LIB", std::uintmax_t{8} << 30);
       },
       {}},
      {"disk full during the copy", [](const std::filesystem::path&) {}, 50000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole root goes, not just the maker's folder, because installPrevious copies into the
    // data home and would also fail on existing files.
    std::filesystem::remove_all(root.path());
    SetUp();
    installPrevious();
    // Taken before the run, so the comparison below covers the marker line too.
    const std::string before = previousTables();
    c.damage(maker());
    const auto run = tavo({"database", "install", maker().string()}, c.fileSizeLimit);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("nothing installed"), std::string::npos) << run.err;
    EXPECT_EQ(previousTables(), before);
    // Still the ten files of the previous database: none lost and no partial copy added.
    EXPECT_EQ(namesIn(installed()).size(), 10u);
    EXPECT_EQ(namesIn(dataHome()), std::set<std::string>{"tavo-setup"});
  }
}

// Wrong calls exit with 2, apart from the 1 of a database that is refused. The info case fails
// because SetUp fills only the maker's folder and the lookup stays inside root.
TEST_F(DatabaseStore, BadArguments) {
  const struct {
    std::vector<std::string> args;
    std::string errorPart;
  } cases[] = {
      {{"database"}, "database needs"},
      {{"database", "install"}, "install needs one folder"},
      {{"database", "install", "/nonexistent/x"}, "the folder /nonexistent/x is not there"},
      {{"database", "check", "a", "b"}, "one folder"},
      {{"database", "check", ""}, "check needs a folder name, not an empty one"},
      {{"database", "install", ""}, "install needs a folder name, not an empty one"},
      {{"database", "info"}, "no code database found"},
  };
  for (const auto& c : cases) {
    const auto run = tavo(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.errorPart << ": " << run.err;
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
  }
}

}  // namespace
