// The keys of each screen as a user meets them: which of Back and Next it shows,
// where Esc and Enter lead from it, and that the help box leaves its buttons as
// they were. Every screen keeps a way on or out.
#include "tests/support/screens_fixture.h"

namespace tavo::testing {
namespace {

class KeysPerScreenTest;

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
    ASSERT_EQ(window().state.step, c.step);
    ASSERT_EQ(isShown(backButton()), c.back);
    ASSERT_EQ(isShown(nextButton()), c.next);
    boxes.shown.clear();
  }

  void pressOnTheScreen(Qt::Key key, Step expected) {
    reachTheScreen();
    if (HasFatalFailure()) return;
    press(key);
    EXPECT_EQ(window().state.step, expected);
    EXPECT_FALSE(window().isUnloaded());
  }
};

TEST_P(KeysPerScreenTest, Escape) { pressOnTheScreen(Qt::Key_Escape, GetParam().afterEscape); }

TEST_P(KeysPerScreenTest, Enter) { pressOnTheScreen(Qt::Key_Return, GetParam().afterEnter); }

TEST_P(KeysPerScreenTest, HelpOpenedAndClosedKeepsTheButtons) {
  reachTheScreen();
  if (HasFatalFailure()) return;
  press(Qt::Key_F1);
  EXPECT_TRUE(backButton()->isHidden());
  EXPECT_TRUE(nextButton()->isHidden());
  press(Qt::Key_F1);
  EXPECT_EQ(isShown(backButton()), GetParam().back);
  EXPECT_EQ(isShown(nextButton()), GetParam().next);
  EXPECT_EQ(window().state.step, GetParam().step);
}

void welcome(KeysPerScreenTest& t) { t.loadAndChoose(1); }
void serviceScreen(KeysPerScreenTest& t) {
  welcome(t);
  t.press(Qt::Key_F10);
}
void serviceTimer(KeysPerScreenTest& t) {
  serviceScreen(t);
  t.typeInto(t.serviceEntry(), QStringLiteral("12"));
}
void brandEntry(KeysPerScreenTest& t) { t.toBrandEntry(); }
void candidates(KeysPerScreenTest& t) {
  brandEntry(t);
  t.searchBrandFor(QStringLiteral("MIRADYN"));
}
void modelEntry(KeysPerScreenTest& t) {
  brandEntry(t);
  t.searchBrandFor(QStringLiteral("KELSTRON"));
  t.typeInto(t.modelEntry(), QStringLiteral("KL100"));
}
void modelList(KeysPerScreenTest& t, const char* model) {
  brandEntry(t);
  t.searchBrandFor(QStringLiteral("KELSTRON"));
  t.searchModelFor(QString::fromLatin1(model));
}
void details(KeysPerScreenTest& t, const char* model) {
  t.toModelDetails(QStringLiteral("KELSTRON"), QString::fromLatin1(model));
}

// Model not listed for KELSTRON: three kinds of appliance; the second has a
// code set that gives an image.
void applianceKind(KeysPerScreenTest& t) {
  modelList(t, "ZZZZ");
  t.click(t.notListedButton());
}
void codeSetTrial(KeysPerScreenTest& t) {
  applianceKind(t);
  t.clickItem(t.applianceKindList(), t.applianceKindList()->item(1));
  t.click(t.nextButton());
}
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
        ScreenCase{"ServiceScreen", serviceScreen, Step::brandEntry, true, false, Step::welcome,
                   Step::brandEntry},
        ScreenCase{"ServiceScreenWithATimer", serviceTimer, Step::brandEntry, true, true, Step::welcome,
                   Step::brandEntry},
        ScreenCase{"BrandEntry", brandEntry, Step::brandEntry, true, true, Step::welcome, Step::brandSearch},
        ScreenCase{"BrandCandidates", candidates, Step::brandEntry, true, true, Step::welcome,
                   Step::brandEntry},
        ScreenCase{"ModelEntry", modelEntry, Step::brandSearch, true, true, Step::brandEntry,
                   Step::modelList},
        ScreenCase{"ModelListNothingChosen", [](KeysPerScreenTest& test) { modelList(test, "KL"); },
                   Step::modelList, true, false, Step::brandSearch, Step::modelList},
        ScreenCase{"ModelListOneEntry", [](KeysPerScreenTest& test) { modelList(test, "KL100"); },
                   Step::modelList, true, true, Step::brandSearch, Step::modelDetails},
        ScreenCase{"NoModelFound", [](KeysPerScreenTest& test) { modelList(test, "ZZZZ"); }, Step::modelList,
                   true, false, Step::brandSearch, Step::modelList},
        // No interface: the preparation takes the sound path.
        ScreenCase{"ModelDetails", [](KeysPerScreenTest& test) { details(test, "KL100"); },
                   Step::modelDetails, true, true, Step::modelList, Step::soundPath},
        ScreenCase{"NoCodeSet", [](KeysPerScreenTest& test) { details(test, "KL300"); }, Step::modelDetails,
                   true, false, Step::modelList, Step::modelDetails},
        ScreenCase{"ApplianceKind", applianceKind, Step::applianceKind, true, true, Step::modelList,
                   Step::codeSetTrial},
        ScreenCase{"CodeSetTrial", codeSetTrial, Step::codeSetTrial, true, true, Step::applianceKind,
                   Step::soundPath},
        // Enter presses Yes, which has the focus; Esc keeps the code set.
        ScreenCase{"TrialQuestion", trialQuestion, Step::trialQuestion, true, false, Step::codeSetTrial,
                   Step::trialWorked}),
    CaseName());

}  // namespace
}  // namespace tavo::testing
