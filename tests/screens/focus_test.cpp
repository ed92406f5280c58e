// Where the keyboard is after a click or on a new screen: the brand entry after
// a candidate is clicked, the first entry of a list at the first Down, and the
// focus frame drawn from the first screen on.
#include "tests/support/screens_fixture.h"

namespace tavo::testing {
namespace {

using FocusTest = ScreensFixture;

TEST_F(FocusTest, ClickedBrandCandidateLeavesTheKeyboardInTheEntry) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("MIRADYN"));
  ASSERT_EQ(form().Combo1->count(), 2);
  QLineEdit* field = form().Combo1->editField();
  click(form().Command3);  // the focus anywhere else first
  click(form().Command3);
  QListWidget* list = form().Combo1->listBox();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_TRUE(hasFocus(field));
  EXPECT_EQ(field->text(), QStringLiteral("MIRADINE"));
  EXPECT_EQ(field->cursorPosition(), 8);
  EXPECT_FALSE(field->hasSelectedText());

  // Typing goes on in the field, and Enter searches what it holds.
  press(Qt::Key_Backspace);
  press(Qt::Key_E);
  EXPECT_EQ(field->text(), QStringLiteral("MIRADINe"));
  press(Qt::Key_Return);
  EXPECT_EQ(form().state.step, Step::brandSearch);
  EXPECT_EQ(form().state.brandNumber, 3);
}

TEST_F(FocusTest, ClickOnTheCurrentCandidateGivesItsNameBack) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("MIRADYN"));
  QListWidget* list = form().Combo1->listBox();
  const QPoint first = list->visualItemRect(list->item(0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
  typeInto(form().Combo1->editField(), QStringLiteral("XY"));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
  EXPECT_EQ(form().Combo1->text(), QStringLiteral("MIRADYNE"));
  EXPECT_EQ(form().Combo1->editField()->cursorPosition(), 8);
}

TEST_F(FocusTest, FirstDownInTheModelListSelectsTheFirstEntry) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("KL"));
  Form1& f = form();
  ASSERT_EQ(f.state.step, Step::modelList);
  ASSERT_TRUE(hasFocus(f.List1));
  ASSERT_TRUE(f.List1->selectedItems().isEmpty());
  press(Qt::Key_Down);
  EXPECT_EQ(f.List1->currentRow(), 0);
  EXPECT_TRUE(f.List1->item(0)->isSelected());
  EXPECT_TRUE(f.Label1->text().endsWith(QStringLiteral("KL 100")));
  EXPECT_TRUE(isShown(f.Command2));
  press(Qt::Key_Down);
  EXPECT_EQ(f.List1->currentRow(), 1);
  press(Qt::Key_Up);
  EXPECT_EQ(f.List1->currentRow(), 0);
}

TEST_F(FocusTest, FirstDownInTheFileListSelectsTheFirstFile) {
  writeFile(desktopDir / "a.zel", std::vector<std::uint8_t>(9, 1));
  writeFile(desktopDir / "b.zel", std::vector<std::uint8_t>(9, 1));
  loadAndChoose();
  press(Qt::Key_F10);
  click(form().Option1);
  form().File1->setFocus();
  press(Qt::Key_Down);
  EXPECT_EQ(form().state.codeFilePath, (desktopDir / "a.zel").string());
  EXPECT_TRUE(isShown(form().Command2));
}

// The keyboard user sees where the focus is before ever pressing Tab.
TEST_F(FocusTest, FocusFrameIsDrawnFromTheStart) {
  ASSERT_TRUE(load());
  Form1& f = form();
  EXPECT_TRUE(f.testAttribute(Qt::WA_KeyboardFocusChange));
  EXPECT_TRUE(hasFocus(f.Command4[0]));  // the first flag

  click(f.Command4[1]);
  ASSERT_TRUE(hasFocus(f.Command2));
  ASSERT_TRUE(f.Command2->hasFocus()) << "the window is not active";
  const QImage focused = f.Command2->grab().toImage();
  f.Command1->setFocus();
  const QImage unfocused = f.Command2->grab().toImage();
  EXPECT_NE(focused, unfocused) << "no focus frame on Next";
  EXPECT_TRUE(f.testAttribute(Qt::WA_KeyboardFocusChange)) << "a click took the frame away";
}

}  // namespace
}  // namespace tavo::testing
