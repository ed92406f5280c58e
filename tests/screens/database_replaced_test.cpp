// The database folder replaced or changed while the window is open: a box
// says so, the choice made in the old database is dropped, and the brand is
// entered again in the new one.
#include "tests/support/screens_fixture.h"

#include <chrono>

namespace tavo::testing {
namespace {

enum class Change { fileTouched, folderReplaced };

struct ReplacedCase {
  const char* name;
  Step at;  // where the change happens, before Next is pressed
  Change change;
};

void PrintTo(const ReplacedCase& c, std::ostream* os) { *os << c.name; }

class DatabaseReplacedTest : public ScreensFixture, public ::testing::WithParamInterface<ReplacedCase> {
 protected:
  void change(Change how) {
    if (how == Change::fileTouched) {
      const fs::path file = findDataFile(dataDir, "zelr1.dat");
      fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
      return;
    }
    const fs::path fresh = dataDir.string() + ".new";
    fs::copy(dataDir, fresh, fs::copy_options::recursive);
    fs::rename(dataDir, dataDir.string() + ".old");
    fs::rename(fresh, dataDir);
  }
};

TEST_P(DatabaseReplacedTest, TheBrandIsEnteredAgainInTheNewDatabase) {
  const ReplacedCase& c = GetParam();
  toBrandEntry();
  if (c.at != Step::brandEntry) {
    searchBrandFor(QStringLiteral("KELSTRON"));
    searchModelFor(QStringLiteral("KL"));
    ASSERT_EQ(window().state().step, Step::modelList);
  }
  if (c.at == Step::modelDetails) {
    click(nextButton());
    ASSERT_EQ(window().state().step, Step::modelDetails);
  }
  ASSERT_TRUE(boxes.shown.empty());
  change(c.change);
  if (c.at == Step::brandEntry)
    searchBrandFor(QStringLiteral("KELSTRON"));
  else
    click(nextButton());

  ASSERT_EQ(boxes.shown.size(), 1U);
  EXPECT_EQ(boxes.shown[0].title, message(15));
  EXPECT_EQ(boxes.shown[0].text, message(static_cast<int>(Msg::databaseReplaced)));
  SetupWindow& w = window();
  EXPECT_EQ(w.state().step, Step::brandEntry);
  EXPECT_EQ(w.state().choice.brand, std::nullopt);
  EXPECT_FALSE(w.state().choice.codeSource.has_value());
  EXPECT_TRUE(w.state().choice.modelSearch.list.empty());
  EXPECT_FALSE(w.isBusyPointer());

  // The new database is now the window's: the road goes on without another box.
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("KL"));
  EXPECT_EQ(w.state().step, Step::modelList);
  EXPECT_EQ(boxes.shown.size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DatabaseReplacedTest,
    ::testing::Values(ReplacedCase{"fileTouchedBeforeBrandSearch", Step::brandEntry, Change::fileTouched},
                      ReplacedCase{"folderReplacedInModelList", Step::modelList, Change::folderReplaced},
                      ReplacedCase{"fileTouchedInModelDetails", Step::modelDetails, Change::fileTouched},
                      ReplacedCase{"folderReplacedInModelDetails", Step::modelDetails,
                                   Change::folderReplaced}),
    CaseName());

}  // namespace
}  // namespace tavo::testing
