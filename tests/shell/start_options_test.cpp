// The command line of tavo-setup, read before any window opens.
#include <gtest/gtest.h>

#include "shell/application.h"

namespace {

TEST(StartOptions, EachShapeOfTheCommandLine) {
  const struct {
    QStringList args;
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
    if (c.exitCode == 2) {
      EXPECT_EQ(options.text, "") << what;
    }
  }
}

}  // namespace
