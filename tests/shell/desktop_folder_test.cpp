// The start folder of the code-file choice.
#include "platform/qt/desktop_folder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks which folder desktopFolder() gives with and without a Desktop folder in the home, by
// pointing HOME and the configuration folder at a temporary directory for each test and putting
// the environment back afterwards.
class DesktopFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedHome_ = qgetenv("HOME");
    savedDesktop_ = qgetenv("XDG_DESKTOP_DIR");
    savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qunsetenv("XDG_DESKTOP_DIR");
  }
  void TearDown() override {
    qputenv("HOME", savedHome_);
    qputenv("XDG_CONFIG_HOME", savedConfig_);
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so an unset one stays unset.
    if (!savedDesktop_.isNull()) qputenv("XDG_DESKTOP_DIR", savedDesktop_);
  }
  QTemporaryDir home;

 private:
  QByteArray savedHome_, savedDesktop_, savedConfig_;
};

TEST_F(DesktopFolderTest, DesktopWhenThereIsOne) {
  ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Desktop")));
  EXPECT_EQ(tavo::desktopFolder(), QDir::cleanPath(home.path() + QStringLiteral("/Desktop")));
}

TEST_F(DesktopFolderTest, HomeWhenThereIsNone) {
  EXPECT_EQ(tavo::desktopFolder(), QDir::homePath());
  EXPECT_EQ(QDir::cleanPath(tavo::desktopFolder()), QDir::cleanPath(home.path()));
}

}  // namespace
