// One key press, one action: a key the step machine acts on does not reach the
// control that had the focus as well; a key it leaves alone does. Enter in the
// lists acts on their highlighted entry.
#include "tests/support/window_fixture.h"

namespace tavo::testing {
namespace {

class KeyDeliveryTest : public WindowFixture {
 protected:
  // The service screen with FILE chosen, the code file clicked when there is one,
  // and then a click (no double click) on the folder "other" in the folder list.
  void fileChosenThenFolderClicked(bool withFile) {
    if (withFile) writeFile(desktopDir / "codes.zel", std::vector<std::uint8_t>(18, 0x01));
    fs::create_directories(desktopDir / "other");
    loadAndChoose();
    press(Qt::Key_F10);
    click(codeFileOption());
    if (withFile) {
      const auto files = codeFileList()->findItems(QStringLiteral("codes.zel"), Qt::MatchExactly);
      ASSERT_EQ(files.size(), 1);
      clickItem(codeFileList(), files[0]);
      ASSERT_TRUE(isShown(nextButton()));
    }
    const auto other = folderList()->findItems(QStringLiteral("other"), Qt::MatchEndsWith);
    ASSERT_EQ(other.size(), 1);
    clickItem(folderList(), other[0]);
    ASSERT_TRUE(hasFocus(folderList()));
    ASSERT_EQ(folderList()->path(), desktop());
  }

  QString desktop() const { return QString::fromStdString(desktopDir.string()); }
};

// Enter in the folder list opens the folder it highlights, also with a file
// chosen and Next shown: the key acts where the focus is, once.
TEST_F(KeyDeliveryTest, EnterInTheFolderListWithAFileChosenOpensTheFolder) {
  fileChosenThenFolderClicked(true);
  ASSERT_TRUE(isShown(nextButton()));
  press(Qt::Key_Return);
  SetupWindow& f = window();
  EXPECT_EQ(folderList()->path(), QString::fromStdString((desktopDir / "other").string()));
  EXPECT_EQ(f.state().step, Step::service);
  EXPECT_FALSE(f.state().choice.codeSource.has_value());
  EXPECT_TRUE(f.state().choice.selectedCodeFile.empty()) << "the file of the folder left";
  EXPECT_TRUE(nextButton()->isHidden());
  EXPECT_TRUE(boxes.shown.empty());
}

// Enter in the file list takes the highlighted file and goes on with it.
TEST_F(KeyDeliveryTest, EnterInTheFileListTakesTheHighlightedFile) {
  writeFile(desktopDir / "a.zel", std::vector<std::uint8_t>(18, 0x01));
  writeFile(desktopDir / "b.zel", std::vector<std::uint8_t>(18, 0x01));
  loadAndChoose();
  press(Qt::Key_F10);
  click(codeFileOption());
  codeFileList()->setFocus();
  codeFileList()->setCurrentRow(1, QItemSelectionModel::NoUpdate);
  ASSERT_TRUE(codeFileList()->selectedItems().isEmpty());
  press(Qt::Key_Return);
  EXPECT_EQ(window().state().choice.codeSource, CodeSource{CodeFile{desktopDir / "b.zel"}});
  EXPECT_NE(window().state().step, Step::service);
}

TEST_F(KeyDeliveryTest, EnterInTheFolderListWithNextHiddenOpensTheFolder) {
  fileChosenThenFolderClicked(false);
  ASSERT_TRUE(nextButton()->isHidden());
  press(Qt::Key_Return);
  EXPECT_EQ(folderList()->path(), QString::fromStdString((desktopDir / "other").string()));
  EXPECT_EQ(window().state().step, Step::service);
}

}  // namespace
}  // namespace tavo::testing
