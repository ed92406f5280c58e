// Back, Next, Help and the keys of the step machine.
#include "tests/support/form_fixture.h"

namespace tavo::testing {
namespace {

using StepMachineTest = FormFixture;

TEST_F(StepMachineTest, ShowStepResetsTheSharedControls) {
  loadAndChoose();
  Form1& f = form();
  f.Label3->show();
  setTop(f.Label3, 2828);
  setWidth(f.Label3, 3210);
  f.Label3->setTextColour(QColor(255, 0, 0));
  for (QWidget* w : std::initializer_list<QWidget*>{f.Combo1, f.Option1, f.Option2, f.Dir1,
                                                     f.File1, f.Image2, f.Image3})
    w->show();
  f.Command1->hide();
  f.state.step = Step::soundPath;  // no screen of its own: only the reset shows
  f.showStep();
  EXPECT_TRUE(f.drawnTexts().empty());
  EXPECT_TRUE(isShown(f.Command1));
  EXPECT_TRUE(f.Command2->isHidden());
  EXPECT_TRUE(isShown(f.Command3));
  EXPECT_TRUE(f.Label3->isHidden());
  EXPECT_EQ(topOf(f.Label3), 2040);
  EXPECT_EQ(widthOf(f.Label3), 4500);
  EXPECT_EQ(f.Label3->textColour(), QColor(0, 0, 0));
  for (QWidget* w : std::initializer_list<QWidget*>{f.Combo1, f.Option1, f.Option2, f.Dir1,
                                                     f.File1, f.Image1, f.Image2, f.Image3})
    EXPECT_TRUE(w->isHidden());
}

// Back goes one step lower up to step 8, four from step 9 on.
struct BackCase {
  Step from;
  Step to;
};
void PrintTo(const BackCase& c, std::ostream* os) {
  *os << static_cast<int>(c.from) << " to " << static_cast<int>(c.to);
}

class BackTest : public FormFixture, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackTest, LandsOnTheRightStep) {
  loadAndChoose();
  form().state.step = GetParam().from;
  form().setBusyPointer(true);
  form().Command1_Click();
  EXPECT_EQ(form().state.step, GetParam().to);
  EXPECT_FALSE(form().isBusyPointer());
  EXPECT_FALSE(form().isUnloaded());
}

INSTANTIATE_TEST_SUITE_P(Steps, BackTest,
                         ::testing::Values(BackCase{Step::brandEntry, Step::welcome},
                                           BackCase{Step::brandSearch, Step::brandEntry},
                                           BackCase{Step::soundPath, Step::modelDetails},
                                           BackCase{Step::endAfterSound, Step::usbTransfer}));

TEST_F(StepMachineTest, BackOnTheWelcomeScreenEndsTheProgram) {
  loadAndChoose();
  click(form().Command1);
  EXPECT_TRUE(form().isUnloaded());
  EXPECT_FALSE(form().isVisible());
}

// The step before an ending step, and the ending step.
class EndingStepTest : public FormFixture, public ::testing::WithParamInterface<Step> {};

TEST_P(EndingStepTest, NextIntoItEndsTheProgram) {
  loadAndChoose();
  form().state.step = GetParam() == Step::endAfterUsb ? Step::usbTransfer : Step::soundTransfer;
  form().Command2->show();
  click(form().Command2);
  EXPECT_TRUE(form().isUnloaded());
}

INSTANTIATE_TEST_SUITE_P(Steps, EndingStepTest, ::testing::Values(Step::endAfterUsb, Step::endAfterSound));

TEST_F(StepMachineTest, StepZeroOrBelowEndsTheProgram) {
  loadAndChoose();
  form().state.step = Step::languageChoice;
  form().showStep();
  EXPECT_TRUE(form().isUnloaded());
}

// ---- Keys

TEST_F(StepMachineTest, EscapeOnTheWelcomeScreenDoesNothing) {
  loadAndChoose();
  press(Qt::Key_Escape);
  EXPECT_EQ(form().state.step, Step::welcome);
  EXPECT_FALSE(form().isUnloaded());
}

TEST_F(StepMachineTest, EscapeIsBackWhereBackIsShown) {
  loadAndChoose();
  press(Qt::Key_F10);  // the service screen, step 2, with Back shown
  ASSERT_EQ(form().state.step, Step::brandEntry);
  press(Qt::Key_Escape);
  EXPECT_EQ(form().state.step, Step::welcome);
  EXPECT_TRUE(isShown(form().Image1));
}

TEST_F(StepMachineTest, EscapeWithBackHiddenDoesNothing) {
  loadAndChoose();
  press(Qt::Key_F10);
  form().Command1->hide();
  press(Qt::Key_Escape);
  EXPECT_EQ(form().state.step, Step::brandEntry);
}

TEST_F(StepMachineTest, EnterIsNextWhereNextIsShown) {
  loadAndChoose();
  ASSERT_TRUE(hasFocus(form().Command2));
  press(Qt::Key_Return);
  EXPECT_EQ(form().state.step, Step::brandEntry);
}

TEST_F(StepMachineTest, KeypadEnterIsNextToo) {
  loadAndChoose();
  press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(form().state.step, Step::brandEntry);
}

TEST_F(StepMachineTest, EnterWithNextHiddenDoesNothing) {
  loadAndChoose();
  press(Qt::Key_F10);  // Next is hidden on the service screen until a choice is typed
  ASSERT_TRUE(form().Command2->isHidden());
  press(Qt::Key_Return);
  EXPECT_EQ(form().state.step, Step::brandEntry);
}

TEST_F(StepMachineTest, EnterAndEscapeDoNothingWhileHelpIsOpen) {
  loadAndChoose();
  press(Qt::Key_F10);
  typeInto(form().Text3, QStringLiteral("12"));
  ASSERT_TRUE(isShown(form().Command2));
  press(Qt::Key_F1);
  press(Qt::Key_Return);
  press(Qt::Key_Escape);
  EXPECT_EQ(form().state.step, Step::brandEntry);
  EXPECT_EQ(form().state.helpVisible, true);
}

TEST_F(StepMachineTest, F10OpensTheServiceScreenOnlyOnTheWelcomeScreen) {
  loadAndChoose();
  int key = 121;
  form().form_KeyDown(key, 0);
  EXPECT_EQ(key, 0);  // consumed
  EXPECT_TRUE(isShown(form().Option1));
  EXPECT_EQ(form().state.step, Step::brandEntry);

  int again = 121;
  form().form_KeyDown(again, 0);  // step 2: nothing of the program's own
  EXPECT_EQ(again, 121);
  EXPECT_EQ(form().state.step, Step::brandEntry);
}

// Shift+Alt+F12 turns the technician view on, only on the welcome screen and
// only with exactly those modifiers; F1 to F9 turn it off, F10 to F12 leave it.
struct TechnicianCase {
  const char* name;
  bool onWelcome;
  bool before;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool after;
};
void PrintTo(const TechnicianCase& c, std::ostream* os) { *os << c.name; }

class TechnicianViewTest : public FormFixture,
                           public ::testing::WithParamInterface<TechnicianCase> {};

TEST_P(TechnicianViewTest, Key) {
  const TechnicianCase& c = GetParam();
  loadAndChoose();
  if (!c.onWelcome) {
    form().state.step = Step::soundPath;
    form().showStep();
  }
  form().state.technicianView = c.before;
  press(c.key, c.modifiers);
  EXPECT_EQ(form().state.technicianView, c.after);
}

const Qt::KeyboardModifiers shiftAlt = Qt::ShiftModifier | Qt::AltModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, TechnicianViewTest,
    ::testing::Values(
        TechnicianCase{"ShiftAltF12OnWelcome", true, false, Qt::Key_F12, shiftAlt, true},
        TechnicianCase{"ShiftAltF12Elsewhere", false, false, Qt::Key_F12, shiftAlt, false},
        TechnicianCase{"F12Alone", true, false, Qt::Key_F12, Qt::NoModifier, false},
        TechnicianCase{"CtrlShiftAltF12", true, false, Qt::Key_F12, shiftAlt | Qt::ControlModifier, false},
        TechnicianCase{"ShiftF12", true, false, Qt::Key_F12, Qt::ShiftModifier, false},
        TechnicianCase{"F5Ends", false, true, Qt::Key_F5, Qt::NoModifier, false},
        TechnicianCase{"F9Ends", false, true, Qt::Key_F9, Qt::NoModifier, false},
        TechnicianCase{"F1Ends", false, true, Qt::Key_F1, Qt::NoModifier, false},
        TechnicianCase{"F11Keeps", false, true, Qt::Key_F11, Qt::NoModifier, true},
        TechnicianCase{"F12Keeps", false, true, Qt::Key_F12, Qt::NoModifier, true},
        TechnicianCase{"F10KeepsOnWelcome", true, true, Qt::Key_F10, Qt::NoModifier, true}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- Help

TEST_F(StepMachineTest, HelpOpensAndClosesWithItsCaptionAndTheButtons) {
  loadAndChoose();
  Form1& f = form();
  click(f.Command3);
  EXPECT_EQ(f.state.helpVisible, true);
  EXPECT_TRUE(isShown(f.Text1));
  EXPECT_TRUE(f.Command1->isHidden());
  EXPECT_TRUE(f.Command2->isHidden());
  EXPECT_EQ(f.Command3->text(), message(6) + QStringLiteral("  ") + message(2));
  EXPECT_EQ(f.Text1->text(), joined(24, 25) + QStringLiteral("\r\n") +
                                 joined(26, 30) + message(31) + QStringLiteral(" ") +
                                 message(32));
  press(Qt::Key_F1);
  EXPECT_EQ(f.state.helpVisible, false);
  EXPECT_TRUE(f.Text1->isHidden());
  EXPECT_TRUE(isShown(f.Command1));
  EXPECT_TRUE(isShown(f.Command2));
  EXPECT_EQ(f.Command3->text(), message(2));
  EXPECT_TRUE(hasFocus(f.Command2));
}

TEST_F(StepMachineTest, HelpKeepsButtonsThatWereHidden) {
  loadAndChoose();
  press(Qt::Key_F10);  // Next hidden
  press(Qt::Key_F1);
  press(Qt::Key_F1);
  EXPECT_TRUE(isShown(form().Command1));
  EXPECT_TRUE(form().Command2->isHidden());
}

TEST_F(StepMachineTest, HelpBoxCoversTheScreen) {
  loadAndChoose();
  press(Qt::Key_F1);
  EXPECT_EQ(form().childAt(pixels(2000), pixels(2000)), form().Text1->viewport());
}

TEST_F(StepMachineTest, F1TwiceAtTheLanguageChoice) {
  ASSERT_TRUE(load());
  press(Qt::Key_F1);
  press(Qt::Key_F1);
  EXPECT_EQ(form().state.helpVisible, false);
  EXPECT_EQ(form().state.step, Step::languageChoice);
  EXPECT_TRUE(form().Text1->isHidden());
}

// Where closing the help box puts the focus.
struct FocusCase {
  const char* name;
  Step step;
  std::function<void(Form1&)> arrange;
  std::function<QWidget*(Form1&)> expected;
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class HelpFocusTest : public FormFixture, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(HelpFocusTest, ClosingTheBox) {
  const FocusCase& c = GetParam();
  loadAndChoose();
  Form1& f = form();
  f.state.step = Step::soundPath;
  f.showStep();
  f.state.step = c.step;
  c.arrange(f);
  press(Qt::Key_F1);
  press(Qt::Key_F1);
  EXPECT_TRUE(hasFocus(c.expected(f))) << (f.focusWidget() ? f.focusWidget()->metaObject()->className() : "none");
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HelpFocusTest,
    ::testing::Values(
        FocusCase{"BrandEntry", Step::brandEntry, [](Form1& f) { f.Combo1->show(); },
                  [](Form1& f) -> QWidget* { return f.Combo1; }},
        FocusCase{"ServiceEntryWinsAtStep2", Step::brandEntry,
                  [](Form1& f) {
                    f.Combo1->show();
                    f.Text3->show();
                  },
                  [](Form1& f) -> QWidget* { return f.Text3; }},
        FocusCase{"ModelEntry", Step::brandSearch, [](Form1& f) { f.Text2->show(); },
                  [](Form1& f) -> QWidget* { return f.Text2; }},
        FocusCase{"ModelList", Step::modelList, [](Form1& f) { f.List1->show(); },
                  [](Form1& f) -> QWidget* { return f.List1; }},
        FocusCase{"RedStatusGoesToHelp", Step::transferPreparation,
                  [](Form1& f) {
                    f.Command2->show();
                    f.Label3->setTextColour(QColor(255, 0, 0));
                  },
                  [](Form1& f) -> QWidget* { return f.Command3; }},
        FocusCase{"OtherColourGoesToNext", Step::transferPreparation,
                  [](Form1& f) {
                    f.Command2->show();
                    f.Label3->setTextColour(QColor(255, 128, 0));
                  },
                  [](Form1& f) -> QWidget* { return f.Command2; }},
        FocusCase{"NoNextGoesToBack", Step::transferPreparation, [](Form1&) {},
                  [](Form1& f) -> QWidget* { return f.Command1; }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tavo::testing
