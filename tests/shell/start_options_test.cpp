// The command line of tavo-setup, read before any window opens.
#include <gtest/gtest.h>

#include "shell/application.h"

namespace {

TEST(StartOptions, EachShapeOfTheCommandLine) {
  const struct {
    QStringList args;
    std::optional<int> exitCode;
    std::string dataDir;
    // Looked for anywhere in the text. An empty part is found in every string, so it checks
    // nothing.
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
      {{"tavo-setup", "--data"}, 2, "", "", "--data"},
      {{"tavo-setup", "--data="}, 2, "", "", "--data needs a folder"},
      {{"tavo-setup", "--bogus"}, 2, "", "", "bogus"},
      {{"tavo-setup", "/db"}, 2, "", "", "--data DIR"},
  };
  for (const auto& c : cases) {
    const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
    const tavo::StartOptions options = tavo::parseStartOptions(c.args);
    EXPECT_EQ(options.exitCode, c.exitCode) << what;
    EXPECT_EQ(options.dataDir.string(), c.dataDir) << what;
    EXPECT_NE(options.text.find(c.textPart), std::string::npos) << what << ": " << options.text;
    EXPECT_NE(options.error.find(c.errorPart), std::string::npos) << what << ": " << options.error;
    // The empty textPart of these rows proves nothing, so the absence of text is checked here.
    if (c.exitCode == 2) {
      EXPECT_EQ(options.text, "") << what;
    }
  }
}

// A folder name in any encoding reaches the window byte for byte.
TEST(StartOptions, AFolderNameThatIsNotUtf8ComesThroughWhole) {
  // Bytes that are not UTF-8, a valid é, an encoded surrogate and a lead byte with nothing after
  // it.
  for (std::string name : {std::string("/db/\xff\xfe-latin-\xe9t\xe9"), std::string("/db/caf\xc3\xa9"),
                           std::string("/db/\xed\xa0\x80-surrogate"), std::string("/db/\xc3")}) {
    std::string program = "tavo-setup", option = "--data";
    // argv wants writable characters, so it points into strings that outlive the call.
    char* argv[] = {program.data(), option.data(), name.data()};
    const tavo::StartOptions options = tavo::parseStartOptions(tavo::argumentList(3, argv));
    EXPECT_FALSE(options.exitCode.has_value()) << options.error;
    EXPECT_EQ(options.dataDir.string(), name);
  }
}

}  // namespace
