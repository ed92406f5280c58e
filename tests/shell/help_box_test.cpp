// The help box over a screen that changes under it: closing it brings back the
// buttons of the screen shown then, and every F1 opens or closes it.
#include "tests/support/form_fixture.h"

namespace tavo::testing {
namespace {

using HelpBoxTest = FormFixture;

TEST_F(HelpBoxTest, FlagClickedWhileOpenLeavesAWayOnOnceClosed) {
  ASSERT_TRUE(load());
  Form1& f = form();
  press(Qt::Key_F1);
  click(f.Command4[1]);
  ASSERT_EQ(f.state.step, Step::welcome);
  // Still open, now over the welcome screen and with its help text.
  EXPECT_TRUE(f.state.helpVisible);
  EXPECT_TRUE(isShown(f.Text1));
  EXPECT_TRUE(f.Command1->isHidden());
  EXPECT_TRUE(f.Command2->isHidden());
  EXPECT_EQ(f.Command3->text(), message(6) + QStringLiteral("  ") + message(2));
  EXPECT_EQ(f.Text1->text().left(5), message(24).left(5));

  press(Qt::Key_F1);
  EXPECT_FALSE(f.state.helpVisible);
  EXPECT_TRUE(isShown(f.Command1));
  EXPECT_TRUE(isShown(f.Command2));
  EXPECT_EQ(f.Command3->text(), message(2));
  EXPECT_TRUE(hasFocus(f.Command2));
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

class UnderTheBoxTest : public FormFixture, public ::testing::WithParamInterface<UnderTheBoxCase> {
 public:
  using FormFixture::form;
  using FormFixture::press;
  using FormFixture::typeInto;
};

TEST_P(UnderTheBoxTest, ClosingShowsTheButtonsOfTheScreenShownThen) {
  const UnderTheBoxCase& c = GetParam();
  loadAndChoose();
  Form1& f = form();
  c.arrange(*this);
  press(Qt::Key_F1);
  ASSERT_TRUE(f.state.helpVisible);
  c.whileOpen(*this);
  EXPECT_TRUE(f.Command1->isHidden()) << "Back over the open box";
  EXPECT_TRUE(f.Command2->isHidden()) << "Next over the open box";
  press(Qt::Key_F1);
  EXPECT_FALSE(f.state.helpVisible);
  EXPECT_EQ(isShown(f.Command1), c.back);
  EXPECT_EQ(isShown(f.Command2), c.next);
}

void nothing(UnderTheBoxTest&) {}
void serviceScreen(UnderTheBoxTest& t) { t.press(Qt::Key_F10); }
void typeTimer(UnderTheBoxTest& t) { t.typeInto(t.form().Text3, QStringLiteral("12")); }

INSTANTIATE_TEST_SUITE_P(
    Changes, UnderTheBoxTest,
    ::testing::Values(
        UnderTheBoxCase{"NothingChanges", nothing, nothing, true, true},
        UnderTheBoxCase{"F10OpensTheServiceScreen", nothing, serviceScreen, true, false},
        UnderTheBoxCase{"TimerTypedOnTheServiceScreen", serviceScreen, typeTimer, true, true},
        UnderTheBoxCase{"TimerEmptiedOnTheServiceScreen",
                        [](UnderTheBoxTest& test) {
                          serviceScreen(test);
                          typeTimer(test);
                        },
                        [](UnderTheBoxTest& test) { test.form().Text3->clear(); }, true, false}),
    [](const auto& param) { return std::string(param.param.name); });

// A keyboard user on the flags: each F1 opens or closes the box.
TEST_F(HelpBoxTest, EveryF1TogglesOnTheLanguageChoice) {
  ASSERT_TRUE(load());
  Form1& f = form();
  f.Command4[0]->setFocus();
  for (bool open : {true, false, true, false}) {
    press(Qt::Key_F1);
    EXPECT_EQ(f.state.helpVisible, open);
    EXPECT_EQ(isShown(f.Text1), open);
  }
  EXPECT_EQ(f.state.step, Step::languageChoice);
}

}  // namespace
}  // namespace tavo::testing
