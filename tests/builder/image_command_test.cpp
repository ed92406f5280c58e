// tavo image, run as a program on a fixture database.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/builder/build_helpers.h"
#include "tests/support/code_db.h"
#include "tests/support/code_numbers.h"

namespace tavo::fixture {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Makes one shell word. Inside single quotes only the quote itself is special, so each one closes
// the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A file that cannot be opened reads as empty, so callers cannot tell a missing file from an empty
// one.
Bytes readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Outcome {
  int exit;
  Bytes out;
  std::string err;
};

// Runs the built program through the shell and collects its exit code and both output streams. The
// database lives in one folder and the outputs in another, so a run's output never lands among the
// data files.
class ImageCommand : public ::testing::Test {
 protected:
  TempDir dir;
  TempDir work;  // outputs of the runs
  std::filesystem::path zel = dir.path() / "set.zel";

  void SetUp() override {
    Database db = standardTables();
    // Number 5000 is there for the lookup of codes above 4095.
    for (const int code : {1, 5000}) db.addCodeSet(code, keysUsing({{1, 5, 0x11, 0x22, 0, 0}}));
    db.write(dir.path());
    // The feature byte 0x42 and timer 10 tell an image of this file from those of the database
    // sets, whose feature block starts with 0x00.
    writeFile(zel, codeFile({0x00, 0, 0, 0, 0, 0, 0, 0x42, 10}, keysUsing({{2, 1, 0, 0, 0, 0}})));
  }

  Outcome tavo(const std::vector<std::string>& args, const std::filesystem::path& dataDir) {
    std::string command =
        quoted(std::string(TAVO_BIN_DIR) + "/tavo") + " -C " + quoted(dataDir.string()) + " image";
    for (const auto& a : args) command += " " + quoted(a);
    // Input comes from /dev/null so that a run cannot wait for a terminal. Every run overwrites
    // the same two files, which is why they are read into the Outcome before returning.
    command += " </dev/null >" + quoted((work.path() / "out").string()) + " 2>" +
               quoted((work.path() / "err").string());
    const int status = std::system(command.c_str());
    const Bytes err = readAll(work.path() / "err");
    // std::system returns a wait status, not an exit code, and WEXITSTATUS has a meaning only
    // after a normal exit. The -1 matches no exit code the tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(work.path() / "out"),
            std::string(err.begin(), err.end())};
  }
  Outcome tavo(const std::vector<std::string>& args) { return tavo(args, dir.path()); }
};

TEST_F(ImageCommand, WritesTheImageOfACodeSet) {
  const Outcome run = tavo({"1"});
  EXPECT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(run.out, buildImage(dir.path(), tavo::test::codeSetNumbered(1)).image);
  EXPECT_EQ(run.err, "");
}

// Each case compares only a few bytes from one offset. Timers are stored times 24, low byte first:
// 254 gives 6096 = 0x17D0 and 5 gives 120 = 0x78. Options are accepted before or after the code
// number.
TEST_F(ImageCommand, ImageVariants) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::size_t offset;
    Bytes bytes;
  } cases[] = {
      {"code above 4095 is looked up", {"5000"}, 256, {0x00, 0x00, 0x05}},
      {"timer", {"1", "--timer", "10"}, 4, {0x00, 0xF0, 0x00, 0xFF}},
      {"timer 254", {"--timer", "254", "1"}, 4, {0x00, 0xD0, 0x17}},
      {"code file with its header timer", {"--file", zel.string()}, 4, {0x42, 0xF0, 0x00}},
      {"the user's timer wins over the header's",
       {"--file", zel.string(), "--timer", "5"},
       4,
       {0x42, 0x78, 0x00}},
      {"code file is code number 4000", {"--file", zel.string()}, 256, {0x00, 0x00, 0x04}},
  };
  for (const auto& c : cases) {
    const Outcome run = tavo(c.args);
    // Exit code and size are asserted first, as the slice below needs a full image.
    ASSERT_EQ(run.exit, 0) << c.name << ": " << run.err;
    ASSERT_EQ(run.out.size(), 448u) << c.name;
    EXPECT_TRUE(checksumHolds(run.out)) << c.name;
    EXPECT_EQ(Bytes(run.out.begin() + static_cast<long>(c.offset),
                    run.out.begin() + static_cast<long>(c.offset + c.bytes.size())),
              c.bytes)
        << c.name;
  }
}

TEST_F(ImageCommand, OutputFile) {
  const auto out = work.path() / "image.bin";
  const Outcome run = tavo({"1", "-o", out.string()});
  EXPECT_EQ(run.exit, 0) << run.err;
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(readAll(out), buildImage(dir.path(), tavo::test::codeSetNumbered(1)).image);

  const Outcome unwritable = tavo({"1", "-o", (work.path() / "no-such-folder" / "image.bin").string()});
  EXPECT_EQ(unwritable.exit, 1);
  EXPECT_TRUE(unwritable.out.empty());
  EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}

TEST_F(ImageCommand, FailedBuildsSayWhyAndWriteNothing) {
  const auto out = work.path() / "failed.bin";
  const struct {
    std::vector<std::string> args;
    BuildFailure why;
  } cases[] = {
      {{"0"}, BuildFailure::noCodeNumber},
      {{"77"}, BuildFailure::noSuchCodeSet},
      {{"4000"}, BuildFailure::codeFileNotNamed},
      {{"--file", (dir.path() / "absent.zel").string()}, BuildFailure::codeFileUnreadable},
      {{"77", "-o", out.string()}, BuildFailure::noSuchCodeSet},
  };
  for (const auto& c : cases) {
    const Outcome run = tavo(c.args);
    EXPECT_EQ(run.exit, 1) << c.args[0];
    EXPECT_TRUE(run.out.empty()) << c.args[0];
    EXPECT_EQ(run.err, "tavo: " + std::string(describe(c.why)) + "\n") << c.args[0];
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(ImageCommand, MissingDatabaseIsExit2) {
  const TempDir empty;
  const Outcome run = tavo({"1"}, empty.path());
  EXPECT_EQ(run.exit, 2);
  EXPECT_TRUE(run.out.empty());
  // The message names the file in the folder given with -C.
  EXPECT_EQ(run.err, "tavo: " + (empty.path() / "zelr22.dat").string() + " is missing\n");
}

// Exit 2 keeps bad usage apart from a failed build's 1. The numbers sit just outside the accepted
// ranges: 32768 and -1 for the code, 0 and 255 for the timer. A repeated option and a code number
// together with --file are refused too.
TEST_F(ImageCommand, RefusesBadArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"32768"},
      {"-1"},
      {"abc"},
      {"12x"},
      {"1", "2"},
      {"1", "--file", zel.string()},
      {"--file"},
      {"1", "--timer", "0"},
      {"1", "--timer", "255"},
      {"1", "--timer", "x"},
      {"1", "--timer"},
      {"1", "--timer", "5", "--timer", "6"},
      {"1", "-o"},
      {"1", "--frobnicate"},
  };
  for (const auto& args : cases) {
    const Outcome run = tavo(args);
    // Labels a failed check with the arguments of its run; it is empty for the case without
    // arguments.
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(run.exit, 2) << shown;
    EXPECT_TRUE(run.out.empty()) << shown;
    EXPECT_FALSE(run.err.empty()) << shown;
  }
}

TEST_F(ImageCommand, Help) {
  const Outcome run = tavo({"--help"});
  EXPECT_EQ(run.exit, 0);
  const std::string text(run.out.begin(), run.out.end());
  // Only fragments are looked for, so the help text may be reworded around them.
  for (const char* part : {"tavo [-C DIR] image (CODE | --file PATH) [--timer N] [-o OUT]", "0 to 32767",
                           "4000", "1 to 254", "x 24", "Exit status"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace tavo::fixture
