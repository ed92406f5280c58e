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

class ReplacingFixture : public ScreensFixture {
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

class DatabaseReplacedTest : public ReplacingFixture, public ::testing::WithParamInterface<ReplacedCase> {};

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
  // An empty brand entry, no list under it: what is typed is all it holds.
  EXPECT_TRUE(brandEntry()->text().isEmpty());
  EXPECT_EQ(brandEntry()->count(), 0);
  EXPECT_EQ(brandEntry()->height(), pixels(layout::brandEntryClosedHeight));
  EXPECT_TRUE(hasFocus(brandEntry()));
  QTest::keyClicks(brandEntry()->editField(), QStringLiteral("KELSTRON"));
  EXPECT_EQ(brandEntry()->text(), QStringLiteral("KELSTRON"));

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

using DatabaseCheckTest = ReplacingFixture;

// "My model is not listed" reads the kinds and code sets: in a replaced
// database it says so first and starts again from the brand, rather than
// show the new database's code sets under the old one's category names.
TEST_F(DatabaseCheckTest, TheTrialChecksTheDatabaseBeforeItReads) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("ZZZZ"));
  ASSERT_EQ(window().state().step, Step::modelList);
  change(Change::folderReplaced);
  click(notListedButton());
  ASSERT_EQ(boxes.shown.size(), 1U);
  EXPECT_EQ(boxes.shown[0].text, message(static_cast<int>(Msg::databaseReplaced)));
  EXPECT_EQ(window().state().step, Step::brandEntry);
  EXPECT_FALSE(window().state().trial.active);
  EXPECT_TRUE(applianceKindList()->isHidden());
}

// The service mode's choice is not the database's: a replaced database is
// said in the chosen language, the program number or the code file is kept,
// and the image is built from the new one.
class ServiceReplacedTest : public ReplacingFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ServiceReplacedTest, KeepsTheChoiceAndReadsTheNewDatabase) {
  const bool byFile = GetParam();
  fs::copy_file(dataDir / "codes" / "no_header.zel", desktopDir / "codes.zel");
  loadAndChoose(2);  // German
  press(Qt::Key_F10);
  if (byFile) {
    chooseFile(QStringLiteral("codes.zel"));
  } else {
    click(codeNumberOption());
    QTest::keyClicks(serviceEntry(), QStringLiteral("%1").arg(codes.builds, 4, 10, QLatin1Char('0')));
  }
  const CodeSource chosen =
      byFile ? CodeSource{CodeFile{desktopDir / "codes.zel"}} : tavo::test::codeSetNumbered(codes.builds);
  change(Change::folderReplaced);
  ::testing::internal::CaptureStderr();
  click(nextButton());
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(boxes.shown.size(), 1U);
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("de 137"));
  EXPECT_EQ(window().state().step, Step::soundPath);
  EXPECT_EQ(window().state().choice.codeSource, chosen);
  EXPECT_FALSE(window().state().products.programImage.empty());
}

INSTANTIATE_TEST_SUITE_P(Choices, ServiceReplacedTest, ::testing::Bool(), [](const auto& param) {
  return std::string(param.param ? "codeFile" : "programNumber");
});

// A database folder that is gone: said in the chosen language, and the
// program ends; no English box, no "cannot be programmed".
TEST_F(DatabaseCheckTest, ARemovedFolderIsSaidInTheChosenLanguage) {
  loadAndChoose(0);  // Italian
  click(nextButton());
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("KL"));
  ASSERT_EQ(window().state().step, Step::modelList);
  ::testing::internal::CaptureStderr();
  fs::rename(dataDir, dataDir.string() + ".gone");
  click(nextButton());
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(boxes.shown.size(), 1U);
  EXPECT_EQ(boxes.shown[0].icon, BoxIcon::error);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("it 15"));
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("it 138"));
  EXPECT_TRUE(window().isUnloaded());
  fs::rename(dataDir.string() + ".gone", dataDir);
}

}  // namespace
}  // namespace tavo::testing
