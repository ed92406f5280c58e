// Steps 4 and 5: the model list, a selection in it, and the model details.
#include "tests/support/code_numbers.h"
#include "tests/support/screens_fixture.h"

#include "shell/screens/screen_common.h"

#include "shell/layout.h"

namespace tavo::testing {
namespace {

// Checks the screens on which a user picks a model: the list a search gives, its empty and refused
// forms, and the details with the model's code set. The tests enter a brand and a query, choose an
// entry and move with Next and Back, then compare the widgets with the wizard state behind them.
// Choosing an entry sets the model key at once, while the details text is checked after Next has
// opened the details screen. Three tables of cases drive the parameterised tests; single tests
// cover going back, a changed selection, the double click and the warning for a full list.
std::vector<std::string> listed(const QListWidget* list) {
  std::vector<std::string> names;
  for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
  return names;
}

struct ListCase {
  const char* name;
  const char* brand;
  const char* query;
  std::vector<std::string> entries;  // the first ones, in order
  std::size_t count;                 // all of them
  const char* details;               // captionLabel once a single entry is selected; nullptr: none is
};

// Found by GoogleTest through argument-dependent lookup; a failure then shows the case name rather
// than the bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ModelListTest : public ScreensFixture, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ModelListTest, ListScreen) {
  const ListCase& c = GetParam();
  toBrandEntry();
  searchBrandFor(QString::fromUtf8(c.brand));
  ASSERT_EQ(window().state().step, tavo::Step::brandSearch);
  searchModelFor(QString::fromUtf8(c.query));
  SetupWindow& f = window();
  ASSERT_EQ(f.state().step, tavo::Step::modelList);

  const auto names = listed(modelList());
  // This has to be an ASSERT and come before std::equal, which reads as many names as there are
  // expected entries and would run past the end of a shorter list. Only the beginning is compared:
  // the twoHundred case gives 2 entries for 200 names.
  ASSERT_EQ(names.size(), c.count);
  EXPECT_TRUE(std::equal(c.entries.begin(), c.entries.end(), names.begin()));
  EXPECT_TRUE(isShown(modelList()));
  // Under the caption's two lines, clear of them.
  EXPECT_EQ(modelList()->y(), pixels(layout::modelListShownTop));
  // The layout constants are in the layout's own units, so pixels converts them before they are
  // compared with widget geometry.
  EXPECT_EQ(modelList()->height(), pixels(layout::modelListShownHeight));
  // One line break means two caption lines.
  EXPECT_EQ(captionLabel()->text().count(QStringLiteral("\r\n")), 1);
  EXPECT_TRUE(isShown(notListedButton()));
  EXPECT_GT(notListedButton()->y(), modelList()->y() + modelList()->height());
  EXPECT_TRUE(hasFocus(modelList()));
  EXPECT_TRUE(statusLabel()->isHidden());
  EXPECT_TRUE(modelEntry()->isHidden());
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_TRUE(isShown(helpButton()));
  EXPECT_EQ(helpBox()->text(),
            message(53) + blank + message(54) + blank + window().message(Msg::notListedButtonHelp));
  EXPECT_FALSE(f.isBusyPointer());

  // The first entry is chosen with one hit or many: Next shows, and takes it.
  EXPECT_EQ(modelList()->currentRow(), 0);
  // The current row and the selection are separate in a QListWidget: a row can be current without
  // being selected, so both are checked.
  EXPECT_EQ(modelList()->selectedItems().size(), 1);
  EXPECT_TRUE(isShown(nextButton()));
  if (c.details) {
    // The record held in the choice and the key stored beside it must name the same model.
    EXPECT_EQ(f.state().choice.model->modelKey, f.state().choice.modelKey);
  }
  // A list of 200 is a full one, and only then does a box warn that more models may match: KX5
  // fills the list and gives one box, KL finds 4 and gives none.
  const bool full = c.count == 200;
  ASSERT_EQ(boxes.shown.size(), full ? 1U : 0U);
  if (full) {
    EXPECT_EQ(boxes.shown[0].icon, BoxIcon::exclamation);
    EXPECT_EQ(boxes.shown[0].title, message(15));
    EXPECT_EQ(boxes.shown[0].text, joined(50, 51));
  }
}

// The queries show how matching works: kl100 finds "KL 100" and "k.l/4 00" finds "KL-400", so
// case, spaces, dots, slashes and hyphens do not count. NOVIQ also lists "CV 10", a model of the
// linked brand CORVANTE, and an empty brand searches all brands, which gives the ALDORA model for
// al1.
INSTANTIATE_TEST_SUITE_P(
    Queries, ModelListTest,
    ::testing::Values(
        ListCase{"oneEntry", "KELSTRON", "kl100", {"KL 100"}, 1, "KELSTRON\r\nen 10CAT1\r\nKL 100"},
        ListCase{
            "separatorsIgnored", "KELSTRON", "k.l/4 00", {"KL-400"}, 1, "KELSTRON\r\nen 10CAT3\r\nKL-400"},
        ListCase{"several", "KELSTRON", "KL", {"KL 100", "KL 200", "KL 300", "KL-400"}, 4, nullptr},
        ListCase{"linkedBrand", "NOVIQ", "10", {"NQ 10", "CV 10"}, 2, nullptr},
        ListCase{"everyBrand", "", "al1", {"AL 1"}, 1, "ALDORA\r\nen 10CAT0\r\nAL 1"},
        ListCase{"twoHundred", "KELSTRON", "KX5", {"KX 5000", "KX 5001"}, 200, nullptr}),
    CaseName());

using ModelScreensTest = ScreensFixture;

// An empty result still moves on to the model list step, but with the list hidden and a red
// message in its place.
TEST_F(ModelScreensTest, NothingFound) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("xyz"));
  SetupWindow& f = window();
  ASSERT_EQ(f.state().step, tavo::Step::modelList);
  EXPECT_EQ(modelList()->count(), 0);
  EXPECT_TRUE(modelList()->isHidden());
  // The caption shows the query in capitals, while the entry field checked further down keeps xyz
  // as it was typed.
  EXPECT_EQ(captionLabel()->text(), QStringLiteral("KELSTRON\r\nXYZ"));
  EXPECT_TRUE(isShown(statusLabel()));
  EXPECT_EQ(statusLabel()->text(), message(39) + blank + message(52));
  EXPECT_EQ(statusLabel()->textColour(), tavo::screens::red);
  EXPECT_EQ(helpBox()->text(),
            message(49) + blank + message(54) + blank + window().message(Msg::notListedButtonHelp));
  EXPECT_TRUE(nextButton()->isHidden());
  EXPECT_TRUE(isShown(backButton()));
  // The focus is where the user goes on: Enter tries the brand's code sets.
  EXPECT_TRUE(hasFocus(notListedButton()));
  EXPECT_TRUE(boxes.shown.empty());
  press(Qt::Key_Return);
  // Enter presses the focused "My model is not listed" button. Here it matters only that the list
  // step is left, and that Esc then leads back to it.
  EXPECT_NE(f.state().step, tavo::Step::modelList);
  press(Qt::Key_Escape);
  ASSERT_EQ(f.state().step, tavo::Step::modelList);
  // Back leads to the model entry with the text kept.
  click(backButton());
  EXPECT_EQ(f.state().step, tavo::Step::brandSearch);
  EXPECT_EQ(modelEntry()->text(), QStringLiteral("xyz"));
  // The kept text is selected as well, so typing a new query replaces it.
  EXPECT_EQ(modelEntry()->selectedText(), QStringLiteral("xyz"));
}

// Fewer than two characters after trimming: a box, and the model entry again.
TEST_F(ModelScreensTest, ShortQueryIsRefused) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("KELSTRON"));
  // Trimming leaves "k", one character, which is below the minimum of two.
  searchModelFor(QStringLiteral("  k "));
  SetupWindow& f = window();
  ASSERT_EQ(boxes.shown.size(), 1U);
  EXPECT_EQ(boxes.shown[0].icon, BoxIcon::exclamation);
  EXPECT_EQ(boxes.shown[0].title, message(15));
  EXPECT_EQ(boxes.shown[0].text, message(48));
  EXPECT_EQ(f.state().step, tavo::Step::brandSearch);
  EXPECT_TRUE(isShown(modelEntry()));
  EXPECT_TRUE(hasFocus(modelEntry()));
  EXPECT_EQ(modelList()->count(), 0);
  // The caption holds the brand alone; a search that ran would have added the query as a second
  // line.
  EXPECT_EQ(captionLabel()->text(), QStringLiteral("KELSTRON"));
  // Two characters are searched.
  searchModelFor(QStringLiteral("kl"));
  EXPECT_EQ(f.state().step, tavo::Step::modelList);
  EXPECT_EQ(modelList()->count(), 4);
}

// A click shows the details of the record's own brand and category label.
struct ClickCase {
  const char* name;
  const char* brand;
  const char* query;
  const char* entry;
  // Switches the technician view on before the search, which puts the model key behind the brand
  // in the details.
  bool technician;
  const char* details;
  // The key expected in the choice as soon as the entry is clicked, before Next.
  std::int32_t modelKey;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ModelClickTest : public ScreensFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ModelClickTest, DetailsOfTheSelection) {
  const ClickCase& c = GetParam();
  // The steps of toBrandEntry are taken one by one here, because the technician view has to be
  // switched on at the welcome screen, before Next.
  loadAndChoose(1);
  if (c.technician) press(Qt::Key_F12, Qt::ShiftModifier | Qt::AltModifier);
  click(nextButton());
  searchBrandFor(QString::fromUtf8(c.brand));
  searchModelFor(QString::fromUtf8(c.query));
  ASSERT_EQ(window().state().step, tavo::Step::modelList);
  const QString caption = captionLabel()->text();
  clickModel(QString::fromUtf8(c.entry));
  // The caption over the list stays as it was; the details show on the next screen.
  EXPECT_EQ(captionLabel()->text(), caption);
  EXPECT_EQ(window().state().choice.modelKey, c.modelKey);
  ASSERT_TRUE(isShown(nextButton()));
  click(nextButton());
  EXPECT_EQ(QString::fromStdString(window().state().choice.modelDetails), QString::fromUtf8(c.details));
  EXPECT_EQ(captionLabel()->text(), QString::fromUtf8(c.details));
}

// NQ 10 and CV 10 expect the same model key, so only the details tell the two records apart: each
// shows its own brand and category label. In the technician view the brand line reads "KELSTRON
// 104a" for a record with a suffix and "KELSTRON 102" for one without.
INSTANTIATE_TEST_SUITE_P(Entries, ModelClickTest,
                         ::testing::Values(ClickCase{"ownBrand", "NOVIQ", "10", "NQ 10", false,
                                                     "NOVIQ\r\nen 10CAT0\r\nNQ 10", keyBuilds},
                                           ClickCase{"linkedBrandAndOriginalRemote", "NOVIQ", "10", "CV 10",
                                                     false, "CORVANTE\r\nen 11CAT0\r\nCV 10", keyBuilds},
                                           ClickCase{"technicianKeyAndSuffix", "KELSTRON", "KL", "KL-400",
                                                     true, "KELSTRON 104a\r\nen 10CAT3\r\nKL-400", keySuffix},
                                           ClickCase{"technicianKeyAlone", "KELSTRON", "KL", "KL 200", true,
                                                     "KELSTRON 102\r\nen 10CAT1\r\nKL 200", keyFails}),
                         CaseName());

// Step 5: the code set of the model, or the dead end when it has none.
struct DetailsCase {
  const char* name;
  const char* query;
  // A pointer to member, because the table is built before any fixture exists: the case says which
  // sample code it wants, and the test reads the number from the fixture's codes with
  // codes.*c.code.
  std::int16_t SampleCodes::*code;  // nullptr: the model has none
  // The category drawn under the second heading; it stays empty for the model without a code set,
  // whose branch returns before the drawn texts are compared.
  const char* category;
};

void PrintTo(const DetailsCase& c, std::ostream* os) { *os << c.name; }

class ModelDetailsTest : public ScreensFixture, public ::testing::WithParamInterface<DetailsCase> {};

TEST_P(ModelDetailsTest, DetailsScreen) {
  const DetailsCase& c = GetParam();
  toModelDetails(QStringLiteral("KELSTRON"), QString::fromUtf8(c.query));
  SetupWindow& f = window();
  const QString details = QString::fromStdString(f.state().choice.modelDetails);
  EXPECT_EQ(captionLabel()->text(), details);
  EXPECT_TRUE(modelList()->isHidden());
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_TRUE(isShown(helpButton()));
  EXPECT_EQ(nextButton()->text(), message(3));
  // The dead end: without a code set there is nothing to go on with, so Next is hidden and the
  // number and category are not drawn.
  if (c.code == nullptr) {
    EXPECT_FALSE(f.state().choice.codeSource.has_value());
    EXPECT_TRUE(nextButton()->isHidden());
    EXPECT_TRUE(isShown(statusLabel()));
    EXPECT_EQ(statusLabel()->text(), message(16) + crlf + message(61));
    EXPECT_EQ(statusLabel()->textColour(), tavo::screens::red);
    EXPECT_EQ(helpBox()->text(), message(57) + blank + message(58) + blank + message(113));
    EXPECT_TRUE(f.drawnTexts().empty());
    // The brand's other code sets may serve: "My model is not listed" is offered
    // and focused; Back still leads to the list.
    ASSERT_TRUE(isShown(notListedButton()));
    EXPECT_EQ(notListedButton()->text(), message(112));
    EXPECT_TRUE(hasFocus(notListedButton()));
    press(Qt::Key_Escape);
    EXPECT_EQ(f.state().step, tavo::Step::modelList);
    // The entry is still selected in the list, so Next opens the same dead end again, and Enter
    // can then be tried on it.
    click(nextButton());
    ASSERT_EQ(f.state().step, tavo::Step::modelDetails);
    press(Qt::Key_Return);
    EXPECT_EQ(f.state().step, tavo::Step::applianceKind) << "the brand's code sets are tried";
    return;
  }
  const std::int16_t codeNumber = codes.*c.code;
  EXPECT_EQ(f.state().choice.codeSource, tavo::test::codeSetNumbered(codeNumber));
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_TRUE(hasFocus(nextButton()));
  EXPECT_TRUE(statusLabel()->isHidden());
  EXPECT_EQ(helpBox()->text(), message(59) + blank + message(60));
  // The number is padded with zeros to four digits, so 37 would be drawn as 0037.
  const QString number = QStringLiteral("%1").arg(codeNumber, 4, 10, QLatin1Char('0'));
  // Two columns, at x 1800 and 3000: the headings at y 2400 and the values below them at y 2700.
  // The order is the order of drawing, since the loop compares by index.
  const struct {
    QString text;
    int x, y, colour;
  } expected[] = {{message(13), 1800, 2400, 2},
                  {message(12), 3000, 2400, 2},
                  {number, 1800, 2700, 9},
                  {QString::fromUtf8(c.category), 3000, 2700, 4}};
  const auto& drawn = f.drawnTexts();
  // The loop indexes expected by the number of texts drawn, so the sizes must agree before it
  // starts.
  ASSERT_EQ(drawn.size(), std::size(expected));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn[i].text, expected[i].text);
    EXPECT_EQ(drawn[i].x, expected[i].x);
    EXPECT_EQ(drawn[i].y, expected[i].y);
    EXPECT_EQ(drawn[i].colour, expected[i].colour);
    EXPECT_EQ(drawn[i].size, 12);
    EXPECT_TRUE(drawn[i].bold);
    EXPECT_EQ(drawn[i].fontName, QStringLiteral("Arial"));
  }
  // The texts are drawn in bold, but the window's own font setting must be back to normal
  // afterwards.
  EXPECT_FALSE(f.fontBold());
}

// KL100 and KL400 each match one model with a code set; KL300 matches the one without and takes
// the dead end.
INSTANTIATE_TEST_SUITE_P(Models, ModelDetailsTest,
                         ::testing::Values(DetailsCase{"codeSet", "KL100", &SampleCodes::builds, "CAT2"},
                                           DetailsCase{"selectorOne", "KL400", &SampleCodes::alsoBuilds,
                                                       "CAT3"},
                                           DetailsCase{"noCodeSet", "KL300", nullptr, ""}),
                         CaseName());

// Back from the details: the same list and selection, without a new search.
TEST_F(ModelScreensTest, BackFromDetailsKeepsTheList) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("KL"));
  clickModel(QStringLiteral("KL 200"));
  click(nextButton());
  ASSERT_EQ(window().state().step, tavo::Step::modelDetails);
  fs::remove(findDataFile(dataDir, "zelr1.dat"));  // a new search would fail
  click(backButton());
  SetupWindow& f = window();
  EXPECT_EQ(f.state().step, tavo::Step::modelList);
  EXPECT_EQ(modelList()->count(), 4);
  // Row 1 is KL 200, the entry clicked above; a list filled anew would have row 0 chosen.
  EXPECT_EQ(modelList()->currentRow(), 1);
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_TRUE(hasFocus(modelList()));
  EXPECT_TRUE(boxes.shown.empty());
}

// Another selection forgets the code set and image of the last one.
TEST_F(ModelScreensTest, NewSelectionForgetsTheChoice) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("KL"));
  clickModel(QStringLiteral("KL 100"));
  click(nextButton());
  ASSERT_EQ(window().state().choice.codeSource, tavo::test::codeSetNumbered(codes.builds));
  // The image and the sound flag are set by hand, so the next selection has something to clear
  // without a transfer having been prepared. The image only has to be non-empty.
  window().wizard().keepImage(std::vector<std::uint8_t>(448, 1));
  window().wizard().markSoundReady();
  click(backButton());
  clickModel(QStringLiteral("KL 300"));
  // These checks come before Next: the click on the other entry alone must drop the old code set,
  // image and sound, or they could be sent for the wrong model.
  EXPECT_FALSE(window().state().choice.codeSource.has_value());
  EXPECT_TRUE(window().state().products.programImage.empty());
  EXPECT_EQ(window().state().products.soundReady, false);
  EXPECT_EQ(window().state().choice.modelKey, keyNoCodeSet);
  click(nextButton());
  EXPECT_EQ(window().state().step, tavo::Step::modelDetails);
  // KL 300 has no code set, so a Next button still shown here would mean that the choice of KL 100
  // had survived.
  EXPECT_TRUE(nextButton()->isHidden());
}

TEST_F(ModelScreensTest, DoubleClickIsNext) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("KL"));
  QListWidget* list = modelList();
  // visualItemRect gives viewport coordinates, so the mouse events go to the viewport and not to
  // the list widget itself.
  const QPoint at = list->visualItemRect(list->item(0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(window().state().step, tavo::Step::modelDetails);
  // The double click must take the row under the pointer, KL 100, with its code set, and not
  // merely change the step.
  EXPECT_EQ(window().state().choice.codeSource, tavo::test::codeSetNumbered(codes.builds));
}

// The technician view ends with F1: the details opened again show no model key.
TEST_F(ModelScreensTest, DetailsShowTheViewAsItIsNow) {
  loadAndChoose(1);
  press(Qt::Key_F12, Qt::ShiftModifier | Qt::AltModifier);
  click(nextButton());
  brandAndModel(QStringLiteral("KELSTRON"), QStringLiteral("KL-400"));
  EXPECT_TRUE(captionLabel()->text().startsWith(QStringLiteral("KELSTRON 104a\r\n")));
  // The first F1 opens the help and ends the technician view; the second closes the help, so that
  // Back can be clicked again.
  press(Qt::Key_F1);
  press(Qt::Key_F1);
  ASSERT_FALSE(window().state().flags.technicianView);
  // Leaving and reopening the details has to make the text anew; a kept string would still show
  // 104a.
  click(backButton());
  click(nextButton());
  ASSERT_EQ(window().state().step, tavo::Step::modelDetails);
  EXPECT_TRUE(captionLabel()->text().startsWith(QStringLiteral("KELSTRON\r\n")))
      << captionLabel()->text().toStdString();
}

// The warning that only the first 200 models are listed comes once a search,
// not again on each Back to the list.
TEST_F(ModelScreensTest, TheFirst200WarningComesOnceASearch) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("KX"));
  ASSERT_EQ(modelList()->count(), 200);
  ASSERT_EQ(boxes.shown.size(), 1U);
  // Next can be clicked at once because the first entry of the list is already chosen.
  click(nextButton());
  ASSERT_EQ(window().state().step, tavo::Step::modelDetails);
  click(backButton());
  ASSERT_EQ(window().state().step, tavo::Step::modelList);
  EXPECT_EQ(boxes.shown.size(), 1U);
  // From the list, Back leads to the model entry, where the same query can be searched again.
  click(backButton());
  searchModelFor(QStringLiteral("KX"));  // a new search warns again
  // The boxes are not cleared in between, so the count is the first warning plus the one from this
  // search.
  EXPECT_EQ(boxes.shown.size(), 2U);
}

}  // namespace
}  // namespace tavo::testing
