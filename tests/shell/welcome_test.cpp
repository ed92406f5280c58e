// The welcome screen: its texts, the database date, and the clean state it leaves.
#include "tests/support/window_fixture.h"

#include "shell/screens/welcome_screen.h"

#include "shell/language_date.h"

#include <QFile>

namespace tavo::testing {
namespace {

using WelcomeTest = WindowFixture;

// Compares what the welcome screen shows and draws with message numbers, positions and sizes given
// here. The window records its drawn lines in drawnTexts, so they are checked as data and not as
// pixels. The date line takes its day from the change time of a data file, which must therefore be
// set before the window loads. The last test fills the wizard and the controls first, then shows
// the screen again to see them emptied.
TEST_F(WelcomeTest, CaptionsPicturesAndFocus) {
  loadAndChoose();
  EXPECT_EQ(backButton()->text(), message(6));
  EXPECT_EQ(nextButton()->text(), message(3));
  EXPECT_EQ(helpButton()->text(), message(2));
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_TRUE(isShown(helpButton()));
  EXPECT_TRUE(isShown(logo()));
  EXPECT_EQ(leftOf(logo()), 1200);
  EXPECT_EQ(topOf(logo()), 480);
  EXPECT_TRUE(captionLabel()->isHidden());
  EXPECT_TRUE(helpBox()->isHidden());
  EXPECT_TRUE(hasFocus(nextButton()));
}

TEST_F(WelcomeTest, DrawsTheEightLines) {
  loadAndChoose();
  struct Expected {
    QString text;
    int x, y;
    double size;
    int colour;
  };
  const Expected lines[] = {
      {message(17), 500, 1200, 10, 0},
      {message(18), 500, 1440, 10, 0},
      {message(100), 500, 1680, 10, 0},
      {message(19), 500, 1920, 10, 0},
      {message(20), 500, 2280, 10, 9},
      {message(21), 1590, 2550, 14, 12},
      {message(22) + tavo::databaseDate(window()), 500, 2910, 10, 2},
      {message(23), 500, 3360, 10, 4},
  };
  const auto& drawn = window().drawnTexts();
  // Must stop the test on a mismatch: the loop below runs over drawn and uses the same index into
  // lines, so an extra drawn line would read past its end.
  ASSERT_EQ(drawn.size(), std::size(lines));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn[i].text, lines[i].text);
    EXPECT_EQ(drawn[i].x, lines[i].x);
    EXPECT_EQ(drawn[i].y, lines[i].y);
    EXPECT_EQ(drawn[i].size, lines[i].size);
    EXPECT_EQ(drawn[i].colour, lines[i].colour);
    EXPECT_EQ(drawn[i].fontName, QStringLiteral("Arial"));
    EXPECT_FALSE(drawn[i].bold);
  }
}

// The date of the model records' last change (which an install keeps), in the
// words and order of the language chosen, whatever the desktop's locale.
struct DateCase {
  // Passed to loadAndChoose as the language and used in the test's name: 0 Italian, 1 English, 2
  // German, 3 French, 4 Spanish, as the dates in the table show.
  int flag;
  const char* shown;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.shown; }

class DatabaseDateTest : public WindowFixture, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DatabaseDateTest, InTheChosenLanguage) {
  const auto models = findDataFile(dataDir, "zelr1.dat");
  writeText(models, "");  // only the date counts, even of an empty file
  QFile file(QString::fromStdString(models.string()));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // Stamped after the write, since writing would set the change time to now. Noon keeps the day
  // the same if the time comes back shifted by a few hours.
  ASSERT_TRUE(
      file.setFileTime(QDateTime(QDate(2026, 12, 16), QTime(12, 0)), QFileDevice::FileModificationTime));
  file.close();
  loadAndChoose(GetParam().flag);
  EXPECT_EQ(tavo::databaseDate(window()), QString::fromUtf8(GetParam().shown));
  // Index 6 is the seventh line drawn, message 22 with the date behind it; a line added before it
  // moves the index.
  EXPECT_EQ(window().drawnTexts().at(6).text, message(22) + QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Languages, DatabaseDateTest,
                         ::testing::Values(DateCase{0, "16 dicembre 2026"}, DateCase{1, "16 December 2026"},
                                           DateCase{2, "16. Dezember 2026"}, DateCase{3, "16 décembre 2026"},
                                           DateCase{4, "16 de diciembre de 2026"}),
                         [](const auto& param) { return "flag" + std::to_string(param.param.flag); });

TEST(LongDate, DayMonthYearWithoutTheWeekday) {
  // The day has no leading zero, and the language code works in lower or upper case.
  EXPECT_EQ(longDate(QDate(2004, 3, 5), "it"), QStringLiteral("5 marzo 2004"));
  EXPECT_EQ(longDate(QDate(2004, 3, 5), "DE"), QStringLiteral("5. März 2004"));
  // A language Qt does not know: still day, month and year.
  EXPECT_TRUE(longDate(QDate(2004, 3, 5), "zz").contains(QStringLiteral("2004")));
}

// The choice is forgotten, and with it its image and sound.
TEST_F(WelcomeTest, ClearsTheChoiceAndItsImage) {
  loadAndChoose();
  SetupWindow& f = window();
  // The values below are moved away from their empty state first; otherwise the checks after
  // showStep would pass even if the welcome screen cleared nothing.
  f.wizard().beginServiceChoice();
  f.wizard().chooseTimer(tavo::TimerValue::of(120));
  f.wizard().selectCodeFile("/tmp/x.zel");
  f.wizard().chooseCodeSource(CodeFile{"/tmp/x.zel"});
  f.wizard().keepImage(std::vector<std::uint8_t>(448, 1));
  f.wizard().markSoundReady();
  brandEntry()->addItem(QStringLiteral("ALPHA"));
  brandEntry()->setText(QStringLiteral("ALP"));
  setHeight(brandEntry(), 3000);
  codeFileOption()->setChecked(true);
  serviceEntry()->setText(QStringLiteral("12"));
  f.wizard().goTo(tavo::Step::welcome);
  f.showStep();
  EXPECT_EQ(f.state().choice.serviceChoice, false);
  EXPECT_EQ(f.state().choice.timerValue, std::nullopt);
  EXPECT_TRUE(f.state().choice.selectedCodeFile.empty());
  EXPECT_FALSE(f.state().choice.codeSource.has_value());
  EXPECT_EQ(f.state().products.soundReady, false);
  EXPECT_TRUE(f.state().products.programImage.empty());
  EXPECT_EQ(brandEntry()->count(), 0);
  EXPECT_TRUE(brandEntry()->text().isEmpty());
  // With 15 twips to a pixel, 400 twips are 26.67 pixels, rounded to 27, which read back as 405.
  EXPECT_EQ(heightOf(brandEntry()), 405);  // 400 twips on whole pixels
  EXPECT_FALSE(codeFileOption()->isChecked());
  EXPECT_FALSE(codeNumberOption()->isChecked());
  EXPECT_TRUE(serviceEntry()->text().isEmpty());
  EXPECT_TRUE(serviceEntry()->isHidden());
  EXPECT_EQ(leftOf(serviceEntry()), 1275);
  EXPECT_EQ(topOf(serviceEntry()), 540);
  EXPECT_EQ(leftOf(codeFileOption()), 3360);
  EXPECT_EQ(topOf(codeFileOption()), 540);
  EXPECT_EQ(topOf(codeNumberOption()), 3000);
}

}  // namespace
}  // namespace tavo::testing
