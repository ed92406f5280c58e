// The command line of tavo-setup, read before any window opens.
#include <gtest/gtest.h>

#include "shell/application.h"
#include "tests/install/run_program.h"

namespace {

TEST(StartOptions, EachShapeOfTheCommandLine) {
  const struct {
    QStringList args;
    // Empty when the window is to open, 0 when the program has only to print something, 2 when the
    // command line is wrong.
    std::optional<int> exitCode;
    std::string dataDir;
    std::string textPart;
    std::string errorPart;
  } cases[] = {
      {{"tavo-setup"}, {}, "", "", ""},
      {{"tavo-setup", "--data", "/db"}, {}, "/db", "", ""},
      {{"tavo-setup", "--data=/db"}, {}, "/db", "", ""},
      {{"tavo-setup", "-platform", "offscreen", "--data", "/db"}, {}, "/db", "", ""},
      {{"tavo-setup", "--help"}, 0, "", "Usage: ", ""},
      {{"tavo-setup", "-h"}, 0, "", "--data <dir>", ""},
      {{"tavo-setup", "--version"}, 0, "", "GPL-3.0-or-later", ""},
      {{"tavo-setup", "-v"}, 0, "", "GPL-3.0-or-later", ""},
      {{"tavo-setup", "-V"}, 0, "", "GPL-3.0-or-later", ""},
      {{"tavo-setup", "--data"}, 2, "", "", "--data needs a folder"},
      {{"tavo-setup", "--data="}, 2, "", "", "--data needs a folder"},
      {{"tavo-setup", "--data", "/db", "-platform"}, 2, "", "", "-platform needs a value"},
      {{"tavo-setup", "--bogus"}, 2, "", "", "unknown option '--bogus' (see tavo-setup --help)"},
      {{"tavo-setup", "--bogus=3"}, 2, "", "", "unknown option '--bogus=3'"},
      {{"tavo-setup", "-x"}, 2, "", "", "unknown option '-x'"},
      {{"tavo-setup", "--help=x"}, 2, "", "", "unknown option '--help=x'"},
      {{"tavo-setup", "--data", "--bogus", "-q"}, 2, "", "", "unknown option '-q'"},
      {{"tavo-setup", "/db"}, 2, "", "", "--data DIR"},
  };
  // Each row goes through the parser alone, and the joined arguments in the failure text tell
  // which row it was.
  for (const auto& c : cases) {
    const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
    const tavo::StartOptions options = tavo::parseStartOptions(c.args);
    EXPECT_EQ(options.exitCode, c.exitCode) << what;
    EXPECT_EQ(options.dataDir.string(), c.dataDir) << what;
    // Only a part is looked for. An empty part is found in any string, so "" in the table leaves
    // the text unchecked.
    EXPECT_NE(options.text.find(c.textPart), std::string::npos) << what << ": " << options.text;
    EXPECT_NE(options.error.find(c.errorPart), std::string::npos) << what << ": " << options.error;
    // A bad command line puts its message into error and leaves text empty, so the two cannot be
    // mixed up.
    if (c.exitCode == 2) {
      EXPECT_EQ(options.text, "") << what;
    }
  }
}

// A folder name in any encoding reaches the window byte for byte.
TEST(StartOptions, AFolderNameThatIsNotUtf8ComesThroughWhole) {
  // Bytes that UTF-8 does not allow, proper UTF-8, an encoded surrogate, and a sequence cut off
  // after its first byte. A plain conversion to QString and back would lose some of them.
  for (std::string name : {std::string("/db/\xff\xfe-latin-\xe9t\xe9"), std::string("/db/caf\xc3\xa9"),
                           std::string("/db/\xed\xa0\x80-surrogate"), std::string("/db/\xc3")}) {
    std::string program = "tavo-setup", option = "--data";
    // argv needs writable characters, which is why the arguments are std::string objects and the
    // loop takes name by value.
    char* argv[] = {program.data(), option.data(), name.data()};
    // Goes through argumentList(), as the list of strings made there is where the bytes could be
    // lost.
    const tavo::StartOptions options = tavo::parseStartOptions(tavo::argumentList(3, argv));
    EXPECT_FALSE(options.exitCode.has_value()) << options.error;
    EXPECT_EQ(options.dataDir.string(), name);
  }
}

// What the program itself writes and ends with, before any window opens.
TEST(StartOptions, TheProgramSaysABadOptionAsTavoDoes) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string outPart;
    std::string err;
  } cases[] = {
      {{"-V"}, 0, "tavo-setup " TAVO_VERSION "\n", ""},
      {{"--bogus"}, 2, "", "tavo-setup: unknown option '--bogus' (see tavo-setup --help)\n"},
      {{"--data"}, 2, "", "tavo-setup: --data needs a folder\n"},
  };
  for (const auto& c : cases) {
    tavo::test::ProgramCall call;
    call.args = {TAVO_BIN_DIR "/tavo-setup"};
    call.args.insert(call.args.end(), c.args.begin(), c.args.end());
    // Names the offscreen platform and gives neither display variable a value, so the run does not
    // lean on a desktop session.
    call.env = {
        {"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    const tavo::test::ProgramRun run = tavo::test::runProgram(call);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0];
    EXPECT_NE(run.out.find(c.outPart), std::string::npos) << c.args[0] << ": " << run.out;
    // Standard error is compared whole, line end included. An empty string therefore means that
    // nothing at all may be written there.
    EXPECT_EQ(run.err, c.err) << c.args[0];
  }
}

}  // namespace
