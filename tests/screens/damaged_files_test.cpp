// A data file that goes missing while the window runs: an error box naming the
// file, no crash, and the screen that fits what could be read.
#include "tests/support/screens_fixture.h"

namespace tavo::testing {
namespace {

// The step just before which the file is removed; the steps ahead of it run with the file still in
// place.
enum class Moment { brandSearch, modelSearch, modelClick, codeSetLookup };

struct DamageCase {
  const char* name;
  const char* file;
  Moment moment;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFileTest : public ScreensFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, ErrorBoxAndAScreenThatFits) {
  const DamageCase& c = GetParam();
  toBrandEntry();
  const auto removeFile = [&] { fs::remove(findDataFile(dataDir, c.file)); };
  if (c.moment == Moment::brandSearch) removeFile();
  searchBrandFor(QStringLiteral("KELSTRON"));
  if (c.moment == Moment::modelSearch) removeFile();
  searchModelFor(QStringLiteral("KL"));
  if (c.moment == Moment::modelClick) removeFile();
  // The first entry is chosen as the list opens: the click reads another record.
  if (c.moment == Moment::modelClick)
    clickModel(QStringLiteral("KL 200"));
  else if (c.moment != Moment::modelSearch)
    clickModel(QStringLiteral("KL 100"));
  if (c.moment == Moment::codeSetLookup) removeFile();
  if (isShown(nextButton())) click(nextButton());

  ASSERT_EQ(boxes.shown.size(), 1U);
  EXPECT_EQ(boxes.shown[0].icon, BoxIcon::error);
  EXPECT_EQ(boxes.shown[0].title, message(15));
  EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromUtf8(c.file)));
  EXPECT_FALSE(window().isUnloaded());
  EXPECT_FALSE(window().isBusyPointer());
  SetupWindow& f = window();
  switch (c.moment) {
    case Moment::brandSearch:  // the brand's own models are still found
      ASSERT_TRUE(f.state().choice.brand);
      EXPECT_EQ(std::get<tavo::OneBrand>(*f.state().choice.brand).linkedBrand, 0);
      EXPECT_EQ(f.state().step, tavo::Step::modelDetails);
      break;
    case Moment::modelSearch:  // nothing listed
      EXPECT_EQ(f.state().step, tavo::Step::modelList);
      EXPECT_EQ(statusLabel()->text(), message(39) + blank + message(52));
      break;
    case Moment::modelClick:  // no details, no Next
      EXPECT_EQ(f.state().step, tavo::Step::modelList);
      EXPECT_EQ(f.state().choice.modelKey, 0);
      EXPECT_TRUE(nextButton()->isHidden());
      break;
    case Moment::codeSetLookup:  // no code set
      EXPECT_EQ(f.state().step, tavo::Step::modelDetails);
      EXPECT_FALSE(f.state().choice.codeSource.has_value());
      EXPECT_EQ(statusLabel()->text(), message(16) + crlf + message(61));
      break;
  }
}

// zelr1.dat stands here twice because both the model search and the later click on a model need
// it. Removed before the search, it leaves the list empty; removed before the click, the list is
// already filled and only the details fail.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(DamageCase{"brandRecord", "zelr3.dat", Moment::brandSearch},
                                           DamageCase{"modelSearch", "zelr1.dat", Moment::modelSearch},
                                           DamageCase{"modelRecord", "zelr1.dat", Moment::modelClick},
                                           DamageCase{"codeSets", "zelr8.dat", Moment::codeSetLookup}),
                         CaseName());

}  // namespace
}  // namespace tavo::testing
