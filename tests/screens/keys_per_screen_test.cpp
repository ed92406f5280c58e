// The keys of each screen as a user meets them: which of Back and Next it shows,
// where Esc and Enter lead from it, and that the help box leaves its buttons as
// they were. Every screen keeps a way on or out. Then Enter and Space where the
// user has put the focus: they press the focused button, Enter in a list takes
// its highlighted entry; only in a field (or nowhere special) is Enter Next.
#include "tests/support/screens_fixture.h"

namespace tavo::testing {
namespace {

// Two table-driven suites walk the wizard to a screen and send it a key. The first checks what
// Esc, Enter and F1 do on each screen as it opens; the second moves the focus to a control first
// and checks that the key acts on that control. Each row carries a function that plays the user's
// steps up to the screen, and these functions build on one another, so a change to an early one
// shifts the later screens too. The row must be played and its starting state confirmed before the
// key is pressed. The test classes are declared ahead because the rows refer to them while the
// classes in turn take the rows as parameters.
class KeysPerScreenTest;

// A row whose afterEscape or afterEnter equals step expects the key to leave the step alone, as
// Enter does in NoModelFound. The service screen and the brand candidates share Step::brandEntry
// with the plain brand entry, so for them the step alone does not tell the screens apart; back and
// next add to the check.
struct ScreenCase {
  const char* name;
  std::function<void(KeysPerScreenTest&)> reach;  // from the language choice
  Step step;                                      // the step of the screen reached
  bool back;
  bool next;
  Step afterEscape;
  Step afterEnter;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class KeysPerScreenTest : public ScreensFixture, public ::testing::WithParamInterface<ScreenCase> {
 public:
  using ScreensFixture::applianceKindList;
  using ScreensFixture::click;
  using ScreensFixture::clickItem;
  using ScreensFixture::loadAndChoose;
  using ScreensFixture::nextButton;
  using ScreensFixture::notListedButton;
  using ScreensFixture::press;
  using ScreensFixture::searchBrandFor;
  using ScreensFixture::searchModelFor;
  using ScreensFixture::toBrandEntry;
  using ScreensFixture::toModelDetails;
  using ScreensFixture::typeInto;
  using ScreensFixture::window;

 protected:
  void reachTheScreen() {
    const ScreenCase& c = GetParam();
    c.reach(*this);
    if (HasFatalFailure()) return;
    ASSERT_EQ(window().state().step, c.step);
    ASSERT_EQ(isShown(backButton()), c.back);
    ASSERT_EQ(isShown(nextButton()), c.next);
    boxes.shown.clear();
  }

  void pressOnTheScreen(Qt::Key key, Step expected) {
    reachTheScreen();
    if (HasFatalFailure()) return;
    press(key);
    EXPECT_EQ(window().state().step, expected);
    EXPECT_FALSE(window().isUnloaded());
  }
};

TEST_P(KeysPerScreenTest, Escape) { pressOnTheScreen(Qt::Key_Escape, GetParam().afterEscape); }

TEST_P(KeysPerScreenTest, Enter) { pressOnTheScreen(Qt::Key_Return, GetParam().afterEnter); }

// Closing the help gives the focus back to the control of the screen that had it.
TEST_P(KeysPerScreenTest, HelpOpenedAndClosedKeepsTheButtons) {
  reachTheScreen();
  if (HasFatalFailure()) return;
  QWidget* focused = window().focusWidget();
  ASSERT_NE(focused, nullptr);
  press(Qt::Key_F1);
  EXPECT_TRUE(backButton()->isHidden());
  EXPECT_TRUE(nextButton()->isHidden());
  press(Qt::Key_F1);
  EXPECT_EQ(isShown(backButton()), GetParam().back);
  EXPECT_EQ(isShown(nextButton()), GetParam().next);
  EXPECT_EQ(window().state().step, GetParam().step);
  QWidget* now = window().focusWidget();
  EXPECT_EQ(now, focused) << (now ? now->objectName().toStdString() : "no focus");
}

void welcome(KeysPerScreenTest& t) { t.loadAndChoose(1); }
// F10 on the welcome screen opens the service screen, which runs under Step::brandEntry. Next is
// hidden there at first.
void serviceScreen(KeysPerScreenTest& t) {
  welcome(t);
  t.press(Qt::Key_F10);
}
void serviceTimer(KeysPerScreenTest& t) {
  serviceScreen(t);
  // An entry in the field is what brings up Next, the difference between the two service rows.
  t.typeInto(t.serviceEntry(), QStringLiteral("12"));
}
void brandEntry(KeysPerScreenTest& t) { t.toBrandEntry(); }
// This brand name leaves the wizard at Step::brandEntry with candidates to choose from, whereas
// KELSTRON goes straight on to Step::brandSearch.
void candidates(KeysPerScreenTest& t) {
  brandEntry(t);
  t.searchBrandFor(QStringLiteral("MIRADYN"));
}
void modelEntry(KeysPerScreenTest& t) {
  brandEntry(t);
  t.searchBrandFor(QStringLiteral("KELSTRON"));
  // Left unsubmitted, so that Enter in the test is what starts the search and leads to the model
  // list.
  t.typeInto(t.modelEntry(), QStringLiteral("KL100"));
}
// The query decides which list screen appears: KL finds several models with none chosen, KL100
// finds one and selects it, and ZZZZ finds none.
void modelList(KeysPerScreenTest& t, const char* model) {
  brandEntry(t);
  t.searchBrandFor(QStringLiteral("KELSTRON"));
  t.searchModelFor(QString::fromLatin1(model));
}
// KL100 has a code set and offers Next; KL300 has none and leaves Back as the way out.
void details(KeysPerScreenTest& t, const char* model) {
  t.toModelDetails(QStringLiteral("KELSTRON"), QString::fromLatin1(model));
}

// Model not listed for KELSTRON: three kinds of appliance; the second has a
// code set that gives an image.
void applianceKind(KeysPerScreenTest& t) {
  // A query without matches is enough here, as the button for an unlisted model is offered on the
  // empty list too.
  modelList(t, "ZZZZ");
  t.click(t.notListedButton());
}
void codeSetTrial(KeysPerScreenTest& t) {
  applianceKind(t);
  // Row 1 is the second kind. The choice must be made before Next, which then opens the trial of
  // its code set.
  t.clickItem(t.applianceKindList(), t.applianceKindList()->item(1));
  t.click(t.nextButton());
}
// Reached by way of the trial, the played sound ends in a question. The same two clicks from the
// details of a listed model end at Step::soundTransfer instead, as soundPlayed() below shows.
void trialQuestion(KeysPerScreenTest& t) {
  codeSetTrial(t);
  t.click(t.nextButton());  // the sound path
  t.click(t.nextButton());  // the sound played
}

INSTANTIATE_TEST_SUITE_P(
    Screens, KeysPerScreenTest,
    ::testing::Values(
        // Esc does nothing on the welcome screen, where Back ends the program.
        ScreenCase{"Welcome", welcome, Step::welcome, true, true, Step::welcome, Step::brandEntry},
        ScreenCase{"ServiceScreen", serviceScreen, Step::service, true, false, Step::welcome, Step::service},
        ScreenCase{"ServiceScreenWithATimer", serviceTimer, Step::service, true, true, Step::welcome,
                   Step::brandEntry},
        ScreenCase{"BrandEntry", brandEntry, Step::brandEntry, true, true, Step::welcome, Step::brandSearch},
        ScreenCase{"BrandCandidates", candidates, Step::brandEntry, true, true, Step::welcome,
                   Step::brandEntry},
        ScreenCase{"ModelEntry", modelEntry, Step::brandSearch, true, true, Step::brandEntry,
                   Step::modelList},
        // The first entry is chosen, with many hits as with one: Enter takes it.
        ScreenCase{"ModelListManyEntries", [](KeysPerScreenTest& test) { modelList(test, "KL"); },
                   Step::modelList, true, true, Step::brandSearch, Step::modelDetails},
        ScreenCase{"ModelListOneEntry", [](KeysPerScreenTest& test) { modelList(test, "KL100"); },
                   Step::modelList, true, true, Step::brandSearch, Step::modelDetails},
        // A dead end: Enter goes on where the focus is, "My model is not listed".
        ScreenCase{"NoModelFound", [](KeysPerScreenTest& test) { modelList(test, "ZZZZ"); }, Step::modelList,
                   true, false, Step::brandSearch, Step::applianceKind},
        // No interface: the preparation takes the sound path.
        ScreenCase{"ModelDetails", [](KeysPerScreenTest& test) { details(test, "KL100"); },
                   Step::modelDetails, true, true, Step::modelList, Step::soundPath},
        // Enter presses "My model is not listed", which has the focus.
        ScreenCase{"NoCodeSet", [](KeysPerScreenTest& test) { details(test, "KL300"); }, Step::modelDetails,
                   true, false, Step::modelList, Step::applianceKind},
        ScreenCase{"ApplianceKind", applianceKind, Step::applianceKind, true, true, Step::modelList,
                   Step::codeSetTrial},
        ScreenCase{"CodeSetTrial", codeSetTrial, Step::codeSetTrial, true, true, Step::applianceKind,
                   Step::soundPath},
        // Enter presses Yes, which has the focus; Esc keeps the code set.
        ScreenCase{"TrialQuestion", trialQuestion, Step::trialQuestion, true, false, Step::codeSetTrial,
                   Step::trialWorked}),
    CaseName());

// ---- The focus after the help, on the transfer screens

class TransferHelpFocusTest;

struct TransferFocusCase {
  const char* name;
  std::function<void(TransferHelpFocusTest&)> reach;  // from the language choice
  std::function<QWidget*(TransferHelpFocusTest&)> focused;
};
void PrintTo(const TransferFocusCase& c, std::ostream* os) { *os << c.name; }

class TransferHelpFocusTest : public ScreensFixture, public ::testing::WithParamInterface<TransferFocusCase> {
 public:
  using ScreensFixture::connectInterface;
  using ScreensFixture::helpButton;
  using ScreensFixture::nextButton;
  using ScreensFixture::toTransfer;
  using ScreensFixture::transferOverUsb;
  using WindowFixture::anotherButton;
  using WindowFixture::click;
};

// The control a result or a dead end offers keeps the focus over the help.
TEST_P(TransferHelpFocusTest, ClosingTheHelpKeepsTheFocus) {
  const TransferFocusCase& c = GetParam();
  c.reach(*this);
  if (HasFatalFailure()) return;
  QWidget* expected = c.focused(*this);
  ASSERT_TRUE(hasFocus(expected));
  press(Qt::Key_F1);
  ASSERT_TRUE(window().state().flags.helpVisible);
  press(Qt::Key_F1);
  QWidget* now = window().focusWidget();
  EXPECT_EQ(now, expected) << (now ? now->objectName().toStdString() : "no focus");
}

QWidget* transferButton(TransferHelpFocusTest& test) { return test.nextButton(); }
QWidget* anotherRemote(TransferHelpFocusTest& test) { return test.anotherButton(); }

INSTANTIATE_TEST_SUITE_P(
    Screens, TransferHelpFocusTest,
    ::testing::Values(
        TransferFocusCase{"ReadyBySound", [](TransferHelpFocusTest& test) { test.toTransfer(); },
                          transferButton},
        TransferFocusCase{"ReadyOverUsb",
                          [](TransferHelpFocusTest& test) {
                            test.connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote());
                            test.toTransfer();
                          },
                          transferButton},
        TransferFocusCase{"SoundPlayed",
                          [](TransferHelpFocusTest& test) {
                            test.toTransfer();
                            test.click(test.nextButton());
                          },
                          anotherRemote},
        TransferFocusCase{"UsbResult",
                          [](TransferHelpFocusTest& test) {
                            test.connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote());
                            test.transferOverUsb();
                          },
                          anotherRemote},
        // Back ends the program here: the help is where the user learns why.
        TransferFocusCase{"OtherRelease",
                          [](TransferHelpFocusTest& test) {
                            test.connectInterface(0x0100, hid::wellBehavedRemote());
                            test.toTransfer();
                          },
                          [](TransferHelpFocusTest& test) -> QWidget* { return test.helpButton(); }}),
    CaseName());

// ---- The focused control

class FocusedKeyTest;

// What a key press did.
enum class Outcome {
  step,      // the wizard is at the expected step, the help box closed
  helpOpen,  // the help box opened; the step stays
  ended,     // the program ended
};

// The step of a row that ends the program is not compared, because the test returns once it has
// seen the window unloaded.
struct FocusedCase {
  const char* name;
  std::function<void(FocusedKeyTest&)> reach;  // from the language choice
  // A function and not a widget, because the table is built before there is a window; it is called
  // after reach has brought up the screen.
  std::function<QWidget*(FocusedKeyTest&)> focus;
  Qt::Key key;
  Outcome outcome;
  Step step;  // the step after the key
};
void PrintTo(const FocusedCase& c, std::ostream* os) { *os << c.name; }

class FocusedKeyTest : public ScreensFixture, public ::testing::WithParamInterface<FocusedCase> {
 public:
  using ScreensFixture::backButton;
  using ScreensFixture::codeFileOption;
  using ScreensFixture::helpButton;
  using ScreensFixture::loadAndChoose;
  using ScreensFixture::modelList;
  using ScreensFixture::nextButton;
  using ScreensFixture::press;
  using ScreensFixture::searchBrandFor;
  using ScreensFixture::searchModelFor;
  using ScreensFixture::toBrandEntry;
  using ScreensFixture::toModelDetails;
  using ScreensFixture::window;
  using WindowFixture::anotherButton;
  using WindowFixture::brandEntry;
  using WindowFixture::click;
  using WindowFixture::flagButtons;
  using WindowFixture::load;
  using WindowFixture::modelEntry;
};

TEST_P(FocusedKeyTest, PressesWhatTheFocusShows) {
  const FocusedCase& c = GetParam();
  c.reach(*this);
  if (HasFatalFailure()) return;
  QWidget* target = c.focus(*this);
  ASSERT_TRUE(target && isShown(target));
  target->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(hasFocus(target));
  boxes.shown.clear();
  press(c.key);
  switch (c.outcome) {
    case Outcome::ended:
      EXPECT_TRUE(window().isUnloaded());
      return;
    case Outcome::helpOpen:
      EXPECT_TRUE(window().state().flags.helpVisible);
      break;
    case Outcome::step:
      EXPECT_FALSE(window().state().flags.helpVisible);
      break;
  }
  EXPECT_FALSE(window().isUnloaded());
  EXPECT_EQ(window().state().step, c.step);
}

void languageChoice(FocusedKeyTest& t) { ASSERT_TRUE(t.load()); }
void welcomeScreen(FocusedKeyTest& t) { t.loadAndChoose(1); }
void serviceOptions(FocusedKeyTest& t) {
  t.loadAndChoose(1);
  t.press(Qt::Key_F10);
}
void brandScreen(FocusedKeyTest& t) { t.toBrandEntry(); }
void modelEntryScreen(FocusedKeyTest& t) {
  t.toBrandEntry();
  t.searchBrandFor(QStringLiteral("KELSTRON"));
  t.modelEntry()->setText(QStringLiteral("KL100"));
}
// Many models, none chosen, the first highlighted as the focus frame shows it.
void highlightedModel(FocusedKeyTest& t) {
  modelEntryScreen(t);
  t.searchModelFor(QStringLiteral("KL"));
  ASSERT_GT(t.modelList()->count(), 1);
  t.modelList()->clearSelection();
  t.modelList()->setCurrentRow(1, QItemSelectionModel::NoUpdate);
  ASSERT_TRUE(t.modelList()->selectedItems().isEmpty());
}
void detailsScreen(FocusedKeyTest& t) {
  t.toModelDetails(QStringLiteral("KELSTRON"), QStringLiteral("KL100"));
}
void soundPlayed(FocusedKeyTest& t) {
  detailsScreen(t);
  t.click(t.nextButton());
  t.click(t.nextButton());
  ASSERT_EQ(t.window().state().step, Step::soundTransfer);
}

// These pick the control by its place, not its caption. After the sound has played, the Back
// button tries again and returns to soundPath, while Next ends the program, as the last two rows
// show.
QWidget* back(FocusedKeyTest& t) { return t.backButton(); }
QWidget* next(FocusedKeyTest& t) { return t.nextButton(); }
QWidget* help(FocusedKeyTest& t) { return t.helpButton(); }
QWidget* another(FocusedKeyTest& t) { return t.anotherButton(); }

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusedKeyTest,
    ::testing::Values(
        FocusedCase{"FlagEnter", languageChoice, [](FocusedKeyTest& test) { return test.flagButtons()[2]; },
                    Qt::Key_Return, Outcome::step, Step::welcome},
        FocusedCase{"FlagSpace", languageChoice, [](FocusedKeyTest& test) { return test.flagButtons()[2]; },
                    Qt::Key_Space, Outcome::step, Step::welcome},
        FocusedCase{"WelcomeNextEnter", welcomeScreen, next, Qt::Key_Return, Outcome::step, Step::brandEntry},
        FocusedCase{"WelcomeExitEnter", welcomeScreen, back, Qt::Key_Return, Outcome::ended, Step::welcome},
        FocusedCase{"WelcomeExitSpace", welcomeScreen, back, Qt::Key_Space, Outcome::ended, Step::welcome},
        FocusedCase{"WelcomeHelpEnter", welcomeScreen, help, Qt::Key_Return, Outcome::helpOpen,
                    Step::welcome},
        FocusedCase{"ServiceOptionEnter", serviceOptions,
                    [](FocusedKeyTest& test) -> QWidget* { return test.codeFileOption(); }, Qt::Key_Return,
                    Outcome::step, Step::service},
        FocusedCase{"BrandFieldEnter", brandScreen,
                    [](FocusedKeyTest& test) -> QWidget* { return test.brandEntry()->editField(); },
                    Qt::Key_Return, Outcome::step, Step::brandSearch},
        FocusedCase{"BrandBackEnter", brandScreen, back, Qt::Key_Return, Outcome::step, Step::welcome},
        FocusedCase{"BrandBackSpace", brandScreen, back, Qt::Key_Space, Outcome::step, Step::welcome},
        FocusedCase{"BrandHelpEnter", brandScreen, help, Qt::Key_Return, Outcome::helpOpen, Step::brandEntry},
        FocusedCase{"ModelFieldEnter", modelEntryScreen,
                    [](FocusedKeyTest& test) -> QWidget* { return test.modelEntry(); }, Qt::Key_Return,
                    Outcome::step, Step::modelList},
        FocusedCase{"ModelEntryBackEnter", modelEntryScreen, back, Qt::Key_Return, Outcome::step,
                    Step::brandEntry},
        FocusedCase{"HighlightedModelEnter", highlightedModel,
                    [](FocusedKeyTest& test) -> QWidget* { return test.modelList(); }, Qt::Key_Return,
                    Outcome::step, Step::modelDetails},
        FocusedCase{"ModelListBackEnter", highlightedModel, back, Qt::Key_Return, Outcome::step,
                    Step::brandSearch},
        FocusedCase{"DetailsNextEnter", detailsScreen, next, Qt::Key_Return, Outcome::step, Step::soundPath},
        FocusedCase{"DetailsBackEnter", detailsScreen, back, Qt::Key_Return, Outcome::step, Step::modelList},
        FocusedCase{"SoundPlayedAnotherEnter", soundPlayed, another, Qt::Key_Return, Outcome::step,
                    Step::brandEntry},
        FocusedCase{"SoundPlayedAnotherSpace", soundPlayed, another, Qt::Key_Space, Outcome::step,
                    Step::brandEntry},
        FocusedCase{"SoundPlayedRetryEnter", soundPlayed, back, Qt::Key_Return, Outcome::step,
                    Step::soundPath},
        FocusedCase{"SoundPlayedExitEnter", soundPlayed, next, Qt::Key_Return, Outcome::ended,
                    Step::soundTransfer}),
    CaseName());

// The entry the list highlights is the one taken: the second of the list here.
TEST_F(KeysPerScreenTest, EnterTakesTheHighlightedModel) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("KL"));
  ASSERT_GT(modelList()->count(), 1);
  modelList()->setCurrentRow(1, QItemSelectionModel::NoUpdate);
  press(Qt::Key_Return);
  ASSERT_EQ(window().state().step, Step::modelDetails);
  EXPECT_EQ(modelList()->currentRow(), 1);
  EXPECT_TRUE(modelList()->item(1)->isSelected());
}

}  // namespace
}  // namespace tavo::testing
