// The generators of the data folder replace their files only when complete.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/install/run_program.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using tavo::test::namesIn;
using tavo::test::slurp;

// Both generators run against targets that already exist, under a limit that lets them begin an
// output but not finish it. Their failures must leave the old contents and the folder listings as
// they were.
TEST(ToolOutputs, AFullDiskLeavesTheOldFilesAndNoTemporary) {
  const tavo::test::TempDir dir;
  const auto catalogue = dir.path() / "message.dat";
  const auto database = dir.path() / "db";
  std::filesystem::create_directories(database / "codes");
  std::ofstream(catalogue) << "old catalogue";
  std::ofstream(database / "zelr1.dat") << "old models";
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"tavo-catalogue",
       {TAVO_BIN_DIR "/tavo-catalogue", TAVO_SOURCE_DIR "/data/messages", catalogue.string()}},
      {"tavo-makedb", {TAVO_BIN_DIR "/tavo-makedb", "--sample", database.string()}},
  };
  for (const auto& c : cases) {
    tavo::test::ProgramCall call;
    call.args = c.args;
    call.fileSizeLimit = 4096;  // message.dat and zelr1.dat are far longer
    const auto run = tavo::test::runProgram(call);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // child, so there is a real exit code, not -1, and a message to look at.
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << c.name << ": " << run.err;
  }
  EXPECT_EQ(slurp(catalogue), "old catalogue");
  EXPECT_EQ(slurp(database / "zelr1.dat"), "old models");
  // The whole set of names is compared, so a temporary left beside a target would show up as an
  // extra name.
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"db", "message.dat"}));
  EXPECT_EQ(namesIn(database), (std::set<std::string>{"codes", "zelr1.dat"}));
}

}  // namespace
