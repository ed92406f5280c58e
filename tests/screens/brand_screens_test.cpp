// Steps 2 and 3: the brand typed, found exactly, for every brand, or offered
// among the close brands back at step 2.
#include "tests/support/screens_fixture.h"

#include "shell/screens/screen_common.h"

namespace tavo::testing {
namespace {

// One search and the screen it must lead to. The step decides which later fields the test reads:
// brand and caption at brandSearch, offered and warning at brandEntry.
struct BrandCase {
  const char* name;
  const char* typed;
  Step step;                               // where the search leaves the wizard
  std::optional<tavo::BrandChoice> brand;  // at step 3; none after a fuzzy search
  const char* caption;                     // at step 3: the brand shown
  std::vector<const char*> offered;        // at step 2: the candidates under the entry
  bool warning;                            // at step 2: the red "nothing found"
};

// gtest finds this through the argument's type, so it must stay in BrandCase's namespace; a
// failing case is then printed by name.
void PrintTo(const BrandCase& c, std::ostream* os) { *os << c.name; }

class BrandRoadTest : public ScreensFixture, public ::testing::WithParamInterface<BrandCase> {};

// What holds after either outcome is checked first. Then the step splits the test, with an early
// return for a brand that was found, so everything after the return belongs to the entry screen.
TEST_P(BrandRoadTest, SearchLeadsToTheRightScreen) {
  const BrandCase& c = GetParam();
  toBrandEntry();
  searchBrandFor(QString::fromUtf8(c.typed));
  SetupWindow& f = window();
  // The branch below goes by the expected step, so a search that ended elsewhere must stop the
  // test here, before the wrong screen's controls are checked.
  ASSERT_EQ(f.state().step, c.step);
  EXPECT_FALSE(f.state().choice.codeSource.has_value());
  EXPECT_TRUE(f.state().products.programImage.empty());
  EXPECT_TRUE(modelList()->isHidden());
  EXPECT_EQ(modelList()->count(), 0);

  if (c.step == Step::brandSearch) {
    EXPECT_EQ(f.state().choice.brand, c.brand);
    EXPECT_EQ(captionLabel()->text(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(isShown(captionLabel()));
    EXPECT_EQ(statusLabel()->text(), message(9));
    EXPECT_TRUE(isShown(statusLabel()));
    EXPECT_EQ(statusLabel()->y(), pixels(2828));
    EXPECT_EQ(statusLabel()->textColour(), QColor(0, 0, 0));
    EXPECT_TRUE(isShown(modelEntry()));
    EXPECT_TRUE(hasFocus(modelEntry()));
    EXPECT_TRUE(brandEntry()->isHidden());
    EXPECT_EQ(brandEntry()->count(), 0);
    EXPECT_TRUE(isShown(backButton()));
    EXPECT_TRUE(isShown(nextButton()));
    EXPECT_EQ(helpBox()->text(), message(43) + blank + joined(44, 46));
    return;
  }

  // Back at step 2 with the entry in capitals.
  EXPECT_EQ(brandEntry()->text(), QString::fromUtf8(c.typed).trimmed().toUpper());
  // The lists are compared in order: for miradyn, MIRADYNE (one letter added) must come before
  // MIRADINE (one changed, one added).
  std::vector<std::string> offered;
  for (int i = 0; i < brandEntry()->count(); ++i) offered.push_back(brandEntry()->itemText(i).toStdString());
  EXPECT_EQ(offered, std::vector<std::string>(c.offered.begin(), c.offered.end()));
  // Without candidates the entry keeps its closed height; with them it opens to make room for the
  // list.
  EXPECT_EQ(brandEntry()->height(), pixels(c.offered.empty() ? 400 : 3000));
  EXPECT_TRUE(hasFocus(brandEntry()));
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_TRUE(modelEntry()->isHidden());
  EXPECT_EQ(captionLabel()->text(), message(8));
  EXPECT_EQ(backButton()->text(), message(4));
  if (c.warning) {
    EXPECT_TRUE(isShown(statusLabel()));
    EXPECT_EQ(statusLabel()->text(), message(39) + blank + message(40));
    EXPECT_EQ(statusLabel()->textColour(), tavo::screens::red);
    EXPECT_EQ(helpBox()->text(), message(42) + blank + message(36));
  } else {
    EXPECT_TRUE(statusLabel()->isHidden());
    EXPECT_EQ(helpBox()->text(), message(35) + blank + message(36));
  }
}

// The second number in OneBrand is the linked brand; only NOVIQ has one here, 5. The sameNameTwice
// case must still end at one brand and not at a list of candidates. An entry that is blank once
// trimmed means every brand and is not a failed search. NOVI is one letter short of NOVIQ and gets
// it offered, while a single K gets nothing, though KELSTRON begins with it.
INSTANTIATE_TEST_SUITE_P(
    Entries, BrandRoadTest,
    ::testing::Values(
        BrandCase{"exact", "KELSTRON", Step::brandSearch, tavo::OneBrand{1, 0}, "KELSTRON", {}, false},
        BrandCase{
            "smallLetters", "  kelstron ", Step::brandSearch, tavo::OneBrand{1, 0}, "KELSTRON", {}, false},
        BrandCase{"linked", "noviq", Step::brandSearch, tavo::OneBrand{4, 5}, "NOVIQ", {}, false},
        BrandCase{"sameNameTwice", "ALDORA", Step::brandSearch, tavo::OneBrand{7, 0}, "ALDORA", {}, false},
        BrandCase{"empty", "", Step::brandSearch, tavo::EveryBrand{}, "en 41", {}, false},
        BrandCase{"spacesOnly", "   ", Step::brandSearch, tavo::EveryBrand{}, "en 41", {}, false},
        BrandCase{"fuzzy", "miradyn", Step::brandEntry, std::nullopt, "", {"MIRADYNE", "MIRADINE"}, false},
        BrandCase{"fuzzyFourLetters", "NOVI", Step::brandEntry, std::nullopt, "", {"NOVIQ"}, false},
        BrandCase{"nothingClose", "ZZZZ", Step::brandEntry, std::nullopt, "", {}, true},
        BrandCase{"oneLetter", "K", Step::brandEntry, std::nullopt, "", {}, true}),
    CaseName());

using BrandScreensTest = ScreensFixture;

// An accented letter is one character: NÓVIQX (6 characters) is two steps from
// NOVIQ, close enough to be offered; counted in UTF-8 bytes it would not be.
TEST_F(BrandScreensTest, AccentedEntryCountsCharacters) {
  toBrandEntry();
  // In UTF-8 the accented letter takes two bytes, so reaching NOVIQ would cost three steps: one
  // byte changed, one removed, and the X removed.
  brandEntry()->editField()->setText(QString::fromUtf8("n\u00F3viqx"));
  click(nextButton());
  SetupWindow& f = window();
  ASSERT_EQ(f.state().step, tavo::Step::brandEntry);
  EXPECT_EQ(brandEntry()->text(), QString::fromUtf8("N\u00D3VIQX"));
  QStringList offered;
  for (int i = 0; i < brandEntry()->count(); ++i) offered << brandEntry()->itemText(i);
  EXPECT_TRUE(offered.contains(QStringLiteral("NOVIQ"))) << offered.join(',').toStdString();
}

TEST_F(BrandScreensTest, EntryScreenAfterTheWelcome) {
  toBrandEntry();
  SetupWindow& f = window();
  EXPECT_TRUE(isShown(brandEntry()));
  EXPECT_TRUE(hasFocus(brandEntry()));
  EXPECT_EQ(brandEntry()->height(), pixels(400));
  EXPECT_EQ(captionLabel()->text(), message(8));
  EXPECT_TRUE(statusLabel()->isHidden());
  EXPECT_TRUE(modelEntry()->isHidden());
  EXPECT_TRUE(serviceEntry()->isHidden());
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_EQ(backButton()->text(), message(4));
  EXPECT_EQ(helpBox()->text(), message(35) + blank + message(36));
  // No search has run yet, so there is no result, not even an empty one.
  EXPECT_FALSE(f.state().choice.brandSearch.has_value());
}

// A candidate chosen from the list becomes the entry, and Next finds it exactly.
TEST_F(BrandScreensTest, ChosenCandidateIsFoundExactly) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("MIRADYN"));
  // Fatal, because item(1) below is null if the list has fewer than two entries.
  ASSERT_EQ(brandEntry()->count(), 2);
  QListWidget* list = brandEntry()->listBox();
  // Item rectangles are in the viewport's coordinates, and the viewport receives the mouse, so the
  // click goes there and not to the list itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(brandEntry()->text(), QStringLiteral("MIRADINE"));
  click(nextButton());
  EXPECT_EQ(window().state().step, tavo::Step::brandSearch);
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(window().state().choice.brand, (tavo::BrandChoice{tavo::OneBrand{3, 0}}));
  EXPECT_EQ(captionLabel()->text(), QStringLiteral("MIRADINE"));
}

// After the warning the user corrects the entry; the warning goes with the next search.
TEST_F(BrandScreensTest, CorrectedEntryAfterTheWarning) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("ZZZZ"));
  ASSERT_TRUE(isShown(statusLabel()));
  searchBrandFor(QStringLiteral("Miradyne"));
  EXPECT_EQ(window().state().step, tavo::Step::brandSearch);
  // The same label carries the warning and this prompt, so the text and the red colour must both
  // be replaced; checking the text alone would miss a prompt left in red.
  EXPECT_EQ(statusLabel()->text(), message(9));
  EXPECT_EQ(statusLabel()->textColour(), QColor(0, 0, 0));
}

// Return in the field must do what a click on Next does, so the brand expected is that of the
// exact search.
TEST_F(BrandScreensTest, EnterKeySearches) {
  toBrandEntry();
  typeInto(brandEntry()->editField(), QStringLiteral("kelstron"));
  press(Qt::Key_Return);
  EXPECT_EQ(window().state().step, tavo::Step::brandSearch);
  EXPECT_EQ(window().state().choice.brand, (tavo::BrandChoice{tavo::OneBrand{1, 0}}));
}

// Back from the model entry: the brand entry again, with the brand found and no warning.
TEST_F(BrandScreensTest, BackFromTheModelEntry) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("kelstron"));
  typeInto(modelEntry(), QStringLiteral("KL"));
  // Escape goes back one step. The KL typed for the model is dropped, while the brand typed in
  // small letters is there again in capitals.
  press(Qt::Key_Escape);
  SetupWindow& f = window();
  EXPECT_EQ(f.state().step, tavo::Step::brandEntry);
  EXPECT_EQ(brandEntry()->text(), QStringLiteral("KELSTRON"));
  EXPECT_TRUE(modelEntry()->isHidden());
  EXPECT_TRUE(modelEntry()->text().isEmpty());
  EXPECT_TRUE(statusLabel()->isHidden());
  EXPECT_TRUE(hasFocus(brandEntry()));
}

}  // namespace
}  // namespace tavo::testing
