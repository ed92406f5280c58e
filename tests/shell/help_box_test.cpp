// The help box over a screen that changes under it: closing it brings back the
// buttons of the screen shown then, and every F1 opens or closes it.
#include "tests/support/window_fixture.h"

namespace tavo::testing {
namespace {

using HelpBoxTest = WindowFixture;

TEST_F(HelpBoxTest, FlagClickedWhileOpenLeavesAWayOnOnceClosed) {
  ASSERT_TRUE(load());
  SetupWindow& f = window();
  press(Qt::Key_F1);
  click(flagButtons()[1]);
  ASSERT_EQ(f.state.step, Step::welcome);
  // Still open, now over the welcome screen and with its help text.
  EXPECT_TRUE(f.state.flags.helpVisible);
  EXPECT_TRUE(isShown(helpBox()));
  EXPECT_TRUE(backButton()->isHidden());
  EXPECT_TRUE(nextButton()->isHidden());
  EXPECT_EQ(helpButton()->text(), message(6) + QStringLiteral("  ") + message(2));
  EXPECT_EQ(helpBox()->text().left(5), message(24).left(5));

  press(Qt::Key_F1);
  EXPECT_FALSE(f.state.flags.helpVisible);
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_EQ(helpButton()->text(), message(2));
  EXPECT_TRUE(hasFocus(nextButton()));
  press(Qt::Key_Return);
  EXPECT_EQ(f.state.step, Step::brandEntry);
  press(Qt::Key_Escape);
  EXPECT_EQ(f.state.step, Step::welcome);
}

// What changes under the open box, and the buttons that closing it shows.
class UnderTheBoxTest;
struct UnderTheBoxCase {
  const char* name;
  std::function<void(UnderTheBoxTest&)> arrange;  // from the welcome screen
  std::function<void(UnderTheBoxTest&)> whileOpen;
  bool back;
  bool next;
};
void PrintTo(const UnderTheBoxCase& c, std::ostream* os) { *os << c.name; }

class UnderTheBoxTest : public WindowFixture, public ::testing::WithParamInterface<UnderTheBoxCase> {
 public:
  using WindowFixture::press;
  using WindowFixture::typeInto;
  using WindowFixture::window;
};

TEST_P(UnderTheBoxTest, ClosingShowsTheButtonsOfTheScreenShownThen) {
  const UnderTheBoxCase& c = GetParam();
  loadAndChoose();
  SetupWindow& f = window();
  c.arrange(*this);
  press(Qt::Key_F1);
  ASSERT_TRUE(f.state.flags.helpVisible);
  c.whileOpen(*this);
  EXPECT_TRUE(backButton()->isHidden()) << "Back over the open box";
  EXPECT_TRUE(nextButton()->isHidden()) << "Next over the open box";
  press(Qt::Key_F1);
  EXPECT_FALSE(f.state.flags.helpVisible);
  EXPECT_EQ(isShown(backButton()), c.back);
  EXPECT_EQ(isShown(nextButton()), c.next);
}

void nothing(UnderTheBoxTest&) {}
void serviceScreen(UnderTheBoxTest& t) { t.press(Qt::Key_F10); }
void typeTimer(UnderTheBoxTest& t) { t.typeInto(t.serviceEntry(), QStringLiteral("12")); }

INSTANTIATE_TEST_SUITE_P(
    Changes, UnderTheBoxTest,
    ::testing::Values(UnderTheBoxCase{"NothingChanges", nothing, nothing, true, true},
                      UnderTheBoxCase{"F10OpensTheServiceScreen", nothing, serviceScreen, true, false},
                      UnderTheBoxCase{"TimerTypedOnTheServiceScreen", serviceScreen, typeTimer, true, true},
                      UnderTheBoxCase{"TimerEmptiedOnTheServiceScreen",
                                      [](UnderTheBoxTest& test) {
                                        serviceScreen(test);
                                        typeTimer(test);
                                      },
                                      [](UnderTheBoxTest& test) { test.serviceEntry()->clear(); }, true,
                                      false}),
    [](const auto& param) { return std::string(param.param.name); });

// A keyboard user on the flags: each F1 opens or closes the box.
TEST_F(HelpBoxTest, EveryF1TogglesOnTheLanguageChoice) {
  ASSERT_TRUE(load());
  SetupWindow& f = window();
  flagButtons()[0]->setFocus();
  for (bool open : {true, false, true, false}) {
    press(Qt::Key_F1);
    EXPECT_EQ(f.state.flags.helpVisible, open);
    EXPECT_EQ(isShown(helpBox()), open);
  }
  EXPECT_EQ(f.state.step, Step::languageChoice);
}

}  // namespace
}  // namespace tavo::testing
