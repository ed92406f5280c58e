// Back, Next, Help and the keys of the step machine.
#include "tests/support/window_fixture.h"

#include "shell/screens/screen_common.h"

namespace tavo::testing {
namespace {

using StepMachineTest = WindowFixture;

// Sends clicks and key presses to a loaded window and reads back the wizard's step, its flags and
// which controls are shown. loadAndChoose brings a test to the welcome screen, with Back and Next
// shown; from there F10 opens the service screen, or goTo sets a step directly. Where the controls
// or the end of the program matter after goTo, showStep or a button handler has to follow. The
// parameterised tests run one body over a table of steps or keys.
TEST_F(StepMachineTest, ShowStepResetsTheSharedControls) {
  loadAndChoose();
  SetupWindow& f = window();
  statusLabel()->show();
  setTop(statusLabel(), 2828);
  setWidth(statusLabel(), 3210);
  statusLabel()->setTextColour(tavo::screens::red);
  for (QWidget* w :
       std::initializer_list<QWidget*>{brandEntry(), codeFileOption(), codeNumberOption(), folderList(),
                                       codeFileList(), usbKeypadPicture(), soundKeypadPicture()})
    w->show();
  backButton()->hide();
  f.wizard().goTo(Step::soundPath);  // no screen of its own: only the reset shows
  f.showStep();
  EXPECT_TRUE(f.drawnTexts().empty());
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_TRUE(nextButton()->isHidden());
  EXPECT_TRUE(isShown(helpButton()));
  EXPECT_TRUE(statusLabel()->isHidden());
  EXPECT_EQ(topOf(statusLabel()), 2040);
  EXPECT_EQ(widthOf(statusLabel()), 4500);
  EXPECT_EQ(statusLabel()->textColour(), QColor(0, 0, 0));
  for (QWidget* w :
       std::initializer_list<QWidget*>{brandEntry(), codeFileOption(), codeNumberOption(), folderList(),
                                       codeFileList(), logo(), usbKeypadPicture(), soundKeypadPicture()})
    EXPECT_TRUE(w->isHidden());
}

// Back goes one step lower up to step 8, four from step 9 on.
struct BackCase {
  Step from;
  Step to;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BackCase; without it a failure would print the raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) {
  *os << static_cast<int>(c.from) << " to " << static_cast<int>(c.to);
}

class BackTest : public WindowFixture, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackTest, LandsOnTheRightStep) {
  loadAndChoose();
  window().wizard().goTo(GetParam().from);
  // Set beforehand so that the check below proves onBack clears the busy pointer, and not merely
  // that it was never set.
  window().setBusyPointer(true);
  window().onBack();
  EXPECT_EQ(window().state().step, GetParam().to);
  EXPECT_FALSE(window().isBusyPointer());
  EXPECT_FALSE(window().isUnloaded());
}

INSTANTIATE_TEST_SUITE_P(Steps, BackTest,
                         ::testing::Values(BackCase{Step::brandEntry, Step::welcome},
                                           BackCase{Step::brandSearch, Step::brandEntry},
                                           BackCase{Step::soundPath, Step::modelDetails},
                                           BackCase{Step::endAfterSound, Step::usbTransfer}));

TEST_F(StepMachineTest, BackOnTheWelcomeScreenEndsTheProgram) {
  loadAndChoose();
  click(backButton());
  EXPECT_TRUE(window().isUnloaded());
  EXPECT_FALSE(window().isVisible());
}

// The step before an ending step, and the ending step.
class EndingStepTest : public WindowFixture, public ::testing::WithParamInterface<Step> {};

TEST_P(EndingStepTest, NextIntoItEndsTheProgram) {
  loadAndChoose();
  // The parameter is the ending step itself, so the start has to be the step before it:
  // endAfterUsb starts at usbTransfer, endAfterSound at soundTransfer.
  window().wizard().goTo(GetParam() == Step::endAfterUsb ? Step::usbTransfer : Step::soundTransfer);
  nextButton()->show();
  click(nextButton());
  EXPECT_TRUE(window().isUnloaded());
}

INSTANTIATE_TEST_SUITE_P(Steps, EndingStepTest, ::testing::Values(Step::endAfterUsb, Step::endAfterSound));

TEST_F(StepMachineTest, StepZeroOrBelowEndsTheProgram) {
  loadAndChoose();
  window().wizard().goTo(Step::languageChoice);
  // load alone also leaves the wizard at the language choice, as the last test here relies on; it
  // is showStep at that step that ends the program.
  window().showStep();
  EXPECT_TRUE(window().isUnloaded());
}

// ---- Keys

TEST_F(StepMachineTest, EscapeOnTheWelcomeScreenDoesNothing) {
  loadAndChoose();
  // Back is shown on this screen and a click on it ends the program, so Escape must not simply
  // stand for Back here.
  press(Qt::Key_Escape);
  EXPECT_EQ(window().state().step, Step::welcome);
  EXPECT_FALSE(window().isUnloaded());
}

TEST_F(StepMachineTest, EscapeIsBackWhereBackIsShown) {
  loadAndChoose();
  press(Qt::Key_F10);  // the service screen, step 2, with Back shown
  ASSERT_EQ(window().state().step, Step::service);
  press(Qt::Key_Escape);
  EXPECT_EQ(window().state().step, Step::welcome);
  EXPECT_TRUE(isShown(logo()));
}

TEST_F(StepMachineTest, EscapeWithBackHiddenDoesNothing) {
  loadAndChoose();
  press(Qt::Key_F10);
  backButton()->hide();
  press(Qt::Key_Escape);
  EXPECT_EQ(window().state().step, Step::service);
}

TEST_F(StepMachineTest, EnterIsNextWhereNextIsShown) {
  loadAndChoose();
  ASSERT_TRUE(hasFocus(nextButton()));
  press(Qt::Key_Return);
  EXPECT_EQ(window().state().step, Step::brandEntry);
}

TEST_F(StepMachineTest, KeypadEnterIsNextToo) {
  loadAndChoose();
  // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter with KeypadModifier,
  // so handling one does not cover the other.
  press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(window().state().step, Step::brandEntry);
}

TEST_F(StepMachineTest, EnterWithNextHiddenDoesNothing) {
  loadAndChoose();
  press(Qt::Key_F10);  // Next is hidden on the service screen until a choice is typed
  ASSERT_TRUE(nextButton()->isHidden());
  press(Qt::Key_Return);
  EXPECT_EQ(window().state().step, Step::service);
}

// While the help box is open, Enter and Esc close it; neither moves the wizard.
TEST_F(StepMachineTest, EnterAndEscapeOnlyCloseTheOpenHelp) {
  loadAndChoose();
  press(Qt::Key_F10);
  // A typed choice brings Next up, so with Back also shown each of the two keys would move the
  // wizard if the help box let it through.
  typeInto(serviceEntry(), QStringLiteral("12"));
  ASSERT_TRUE(isShown(nextButton()));
  // Both keys run on the same window: the second round needs the box closed and the entry still at
  // 12, since F1 toggles and a box left open would close at the next press.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    press(Qt::Key_F1);
    ASSERT_EQ(window().state().flags.helpVisible, true);
    press(key);
    EXPECT_EQ(window().state().step, Step::service);
    EXPECT_EQ(window().state().flags.helpVisible, false);
    EXPECT_EQ(serviceEntry()->text(), QStringLiteral("12"));
  }
}

TEST_F(StepMachineTest, F10OpensTheServiceScreenOnlyOnTheWelcomeScreen) {
  loadAndChoose();
  // Called directly instead of through press, because the return value tells whether the key was
  // consumed or passed on.
  EXPECT_EQ(window().handleWizardKey(Qt::Key_F10, Qt::NoModifier), KeyUse::consumed);
  EXPECT_TRUE(isShown(codeFileOption()));
  EXPECT_EQ(window().state().step, Step::service);

  // step 2: nothing of the program's own
  EXPECT_EQ(window().handleWizardKey(Qt::Key_F10, Qt::NoModifier), KeyUse::passedOn);
  EXPECT_EQ(window().state().step, Step::service);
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

class TechnicianViewTest : public WindowFixture, public ::testing::WithParamInterface<TechnicianCase> {};

TEST_P(TechnicianViewTest, Key) {
  const TechnicianCase& c = GetParam();
  loadAndChoose();
  if (!c.onWelcome) {
    window().wizard().goTo(Step::soundPath);
    window().showStep();
  }
  // Set last, after the step is shown, so nothing before the key press can alter the starting
  // value.
  window().wizard().setTechnicianView(c.before);
  press(c.key, c.modifiers);
  EXPECT_EQ(window().state().flags.technicianView, c.after);
}

const Qt::KeyboardModifiers shiftAlt = Qt::ShiftModifier | Qt::AltModifier;

// CtrlShiftAltF12 holds the right pair plus one more, so a test for contained modifiers alone
// would wrongly turn the view on. F10KeepsOnWelcome also opens the service screen, and the flag
// must survive that change of step.
INSTANTIATE_TEST_SUITE_P(
    Keys, TechnicianViewTest,
    ::testing::Values(TechnicianCase{"ShiftAltF12OnWelcome", true, false, Qt::Key_F12, shiftAlt, true},
                      TechnicianCase{"ShiftAltF12Elsewhere", false, false, Qt::Key_F12, shiftAlt, false},
                      TechnicianCase{"F12Alone", true, false, Qt::Key_F12, Qt::NoModifier, false},
                      TechnicianCase{"CtrlShiftAltF12", true, false, Qt::Key_F12,
                                     shiftAlt | Qt::ControlModifier, false},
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
  SetupWindow& f = window();
  click(helpButton());
  EXPECT_EQ(f.state().flags.helpVisible, true);
  EXPECT_TRUE(isShown(helpBox()));
  EXPECT_TRUE(backButton()->isHidden());
  EXPECT_TRUE(nextButton()->isHidden());
  EXPECT_EQ(helpButton()->text(), window().message(Msg::closeHelp));  // one caption that reads as it does
  EXPECT_EQ(helpBox()->text(), joined(24, 25) + QStringLiteral("\r\n") + joined(26, 30) + message(31) +
                                   QStringLiteral(" ") + message(32));
  press(Qt::Key_F1);
  EXPECT_EQ(f.state().flags.helpVisible, false);
  EXPECT_TRUE(helpBox()->isHidden());
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_EQ(helpButton()->text(), message(2));
  // Hiding Next while help is open takes the focus from it, so closing has to give it back.
  EXPECT_TRUE(hasFocus(nextButton()));
}

TEST_F(StepMachineTest, HelpKeepsButtonsThatWereHidden) {
  loadAndChoose();
  press(Qt::Key_F10);  // Next hidden
  // The first F1 opens help and hides both buttons, the second closes it; Next must come back only
  // if it was shown before.
  press(Qt::Key_F1);
  press(Qt::Key_F1);
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_TRUE(nextButton()->isHidden());
}

TEST_F(StepMachineTest, HelpBoxCoversTheScreen) {
  loadAndChoose();
  press(Qt::Key_F1);
  // childAt gives the deepest visible child at a point, which for a scrolling box is its viewport;
  // a control lying above the box would be returned instead.
  EXPECT_EQ(window().childAt(pixels(2000), pixels(2000)), helpBox()->viewport());
}

TEST_F(StepMachineTest, F1TwiceAtTheLanguageChoice) {
  // No language is chosen here, so the wizard stays at the language choice and the two presses
  // must open and close help without moving it on.
  ASSERT_TRUE(load());
  press(Qt::Key_F1);
  press(Qt::Key_F1);
  EXPECT_EQ(window().state().flags.helpVisible, false);
  EXPECT_EQ(window().state().step, Step::languageChoice);
  EXPECT_TRUE(helpBox()->isHidden());
}

}  // namespace
}  // namespace tavo::testing
