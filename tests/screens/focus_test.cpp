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
  ASSERT_EQ(brandEntry()->count(), 2);
  QLineEdit* field = brandEntry()->editField();
  click(helpButton());  // the focus anywhere else first
  click(helpButton());
  QListWidget* list = brandEntry()->listBox();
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
  EXPECT_EQ(window().state().step, Step::brandSearch);
  EXPECT_EQ(window().state().choice.brand, (tavo::BrandChoice{tavo::OneBrand{3, 0}}));
}

TEST_F(FocusTest, ClickOnTheCurrentCandidateGivesItsNameBack) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("MIRADYN"));
  QListWidget* list = brandEntry()->listBox();
  const QPoint first = list->visualItemRect(list->item(0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
  typeInto(brandEntry()->editField(), QStringLiteral("XY"));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
  EXPECT_EQ(brandEntry()->text(), QStringLiteral("MIRADYNE"));
  EXPECT_EQ(brandEntry()->editField()->cursorPosition(), 8);
}

// The list opens with its first entry chosen; Down chooses the next.
TEST_F(FocusTest, DownInTheModelListChoosesTheNextEntry) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("KL"));
  SetupWindow& f = window();
  ASSERT_EQ(f.state().step, Step::modelList);
  ASSERT_TRUE(hasFocus(modelList()));
  EXPECT_TRUE(modelList()->item(0)->isSelected());
  EXPECT_EQ(f.state().choice.modelKey, keyBuilds);
  EXPECT_TRUE(isShown(nextButton()));
  press(Qt::Key_Down);
  EXPECT_EQ(modelList()->currentRow(), 1);
  EXPECT_TRUE(modelList()->item(1)->isSelected());
  EXPECT_EQ(f.state().choice.modelKey, keyFails);
}

TEST_F(FocusTest, FirstDownInTheFileListSelectsTheFirstFile) {
  writeFile(desktopDir / "a.zel", std::vector<std::uint8_t>(9, 1));
  writeFile(desktopDir / "b.zel", std::vector<std::uint8_t>(9, 1));
  loadAndChoose();
  press(Qt::Key_F10);
  click(codeFileOption());
  codeFileList()->setFocus();
  press(Qt::Key_Down);
  EXPECT_EQ(window().state().choice.selectedCodeFile, (desktopDir / "a.zel").string());
  EXPECT_TRUE(isShown(nextButton()));
}

// The keyboard user sees where the focus is before ever pressing Tab.
TEST_F(FocusTest, FocusFrameIsDrawnFromTheStart) {
  ASSERT_TRUE(load());
  SetupWindow& f = window();
  EXPECT_TRUE(f.testAttribute(Qt::WA_KeyboardFocusChange));
  EXPECT_TRUE(hasFocus(flagButtons()[0]));  // the first flag

  click(flagButtons()[1]);
  ASSERT_TRUE(hasFocus(nextButton()));
  ASSERT_TRUE(nextButton()->hasFocus()) << "the window is not active";
  const QImage focused = nextButton()->grab().toImage();
  backButton()->setFocus();
  const QImage unfocused = nextButton()->grab().toImage();
  EXPECT_NE(focused, unfocused) << "no focus frame on Next";
  EXPECT_TRUE(f.testAttribute(Qt::WA_KeyboardFocusChange)) << "a click took the frame away";
}

// The ring is at least 2 pixels wide and black on the buttons' grey, on flags too.
TEST_F(FocusTest, FocusRingIsTwoPixelsOfBlack) {
  ASSERT_TRUE(load());
  const std::vector<QPushButton*> flags = flagButtons();
  flags[1]->setFocus();
  ASSERT_TRUE(flags[1]->hasFocus());
  click(flags[1]);
  ASSERT_TRUE(nextButton()->hasFocus());
  for (QWidget* button : std::initializer_list<QWidget*>{nextButton(), flags[0]}) {
    SCOPED_TRACE(button->objectName().toStdString());
    if (button != nextButton()) {
      // A flag, hidden after the choice: drawn as it was, focused.
      button->show();
      button->setFocus();
    }
    const QImage image = button->grab().toImage();
    const int y = image.height() / 2;
    const int x = image.width() / 2;
    for (int inset : {3, 4}) {
      EXPECT_EQ(image.pixelColor(inset, y), QColor(Qt::black)) << "left, " << inset << " px in";
      EXPECT_EQ(image.pixelColor(x, inset), QColor(Qt::black)) << "top, " << inset << " px in";
    }
  }
}

// Tab goes through the shown controls top to bottom in the text area, then
// down the button column; Shift+Tab goes back the same way.
TEST_F(FocusTest, TabFollowsTheReadingOrder) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("KELSTRON"));
  ASSERT_EQ(window().state().step, Step::brandSearch);
  ASSERT_TRUE(hasFocus(modelEntry()));
  const std::vector<QWidget*> order = {backButton(), helpButton(), nextButton(), modelEntry()};
  for (QWidget* expected : order) {
    press(Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(expected)) << expected->objectName().toStdString();
  }
  for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(hasFocus(*it)) << (*it)->objectName().toStdString();
  }
}

// The service screen: the timer field, FILE beside it, PROG. N° further down,
// then the buttons.
TEST_F(FocusTest, TabOnTheServiceScreen) {
  loadAndChoose();
  press(Qt::Key_F10);
  ASSERT_TRUE(hasFocus(serviceEntry()));
  for (QWidget* expected : std::initializer_list<QWidget*>{codeFileOption(), codeNumberOption(), backButton(),
                                                           helpButton(), serviceEntry()}) {
    press(Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(expected)) << expected->objectName().toStdString();
  }
}

}  // namespace
}  // namespace tavo::testing
