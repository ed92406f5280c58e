// The welcome screen: its texts, the database date, and the clean state it leaves.
#include "tests/support/form_fixture.h"

#include <QFile>
#include <QLocale>

namespace tavo::testing {
namespace {

using WelcomeTest = FormFixture;

TEST_F(WelcomeTest, CaptionsPicturesAndFocus) {
  loadAndChoose();
  Form1& f = form();
  EXPECT_EQ(f.Command1->text(), message(6));
  EXPECT_EQ(f.Command2->text(), message(3));
  EXPECT_EQ(f.Command3->text(), message(2));
  EXPECT_TRUE(isShown(f.Command1));
  EXPECT_TRUE(isShown(f.Command2));
  EXPECT_TRUE(isShown(f.Command3));
  EXPECT_TRUE(isShown(f.Image1));
  EXPECT_EQ(leftOf(f.Image1), 1200);
  EXPECT_EQ(topOf(f.Image1), 480);
  EXPECT_TRUE(f.Label1->isHidden());
  EXPECT_TRUE(f.Text1->isHidden());
  EXPECT_TRUE(hasFocus(f.Command2));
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
      {message(17), 500, 1200, 10, 0},   {message(18), 500, 1440, 10, 0},
      {message(100), 500, 1680, 10, 0},  {message(19), 500, 1920, 10, 0},
      {message(20), 500, 2280, 10, 9},   {message(21), 1590, 2550, 14, 12},
      {message(22) + form().databaseDate(), 500, 2910, 10, 2},
      {message(23), 500, 3360, 10, 4},
  };
  const auto& drawn = form().drawnTexts();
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

TEST_F(WelcomeTest, DatabaseDateIsTheChangeDateOfTheModelRecords) {
  const auto models = findDataFile(dataDir, "zelr1.dat");
  writeText(models, "");  // only the date counts, even of an empty file
  QFile file(QString::fromStdString(models.string()));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2004, 3, 5), QTime(12, 0)),
                               QFileDevice::FileModificationTime));
  file.close();
  loadAndChoose();
  const QString expected =
      QLocale::system().toString(QDate(2004, 3, 5), QStringLiteral("dd MMMM yyyy"));
  EXPECT_EQ(form().databaseDate(), expected);
  EXPECT_TRUE(expected.startsWith(QStringLiteral("05 ")));
  EXPECT_TRUE(expected.endsWith(QStringLiteral(" 2004")));
  if (QLocale::system().language() == QLocale::C ||
      QLocale::system().language() == QLocale::English) {
    EXPECT_EQ(expected, QStringLiteral("05 March 2004"));
  }
}

TEST_F(WelcomeTest, ClearsTheChoiceButNotTheImage) {
  loadAndChoose();
  Form1& f = form();
  f.state.serviceChoice = true;
  f.state.timerValue = 120;
  f.state.codeFilePath = "/tmp/x.zel";
  f.state.codeNumber = 4000;
  f.state.soundReady = true;
  f.state.programImage.assign(448, 1);
  f.Combo1->addItem(QStringLiteral("ALPHA"));
  f.Combo1->setText(QStringLiteral("ALP"));
  setHeight(f.Combo1, 3000);
  f.Option1->setChecked(true);
  f.Text3->setText(QStringLiteral("12"));
  f.state.step = tavo::Step::welcome;
  f.showStep();
  EXPECT_EQ(f.state.serviceChoice, false);
  EXPECT_EQ(f.state.timerValue, 0);
  EXPECT_TRUE(f.state.codeFilePath.empty());
  EXPECT_EQ(f.state.codeNumber, 0);
  EXPECT_EQ(f.state.soundReady, false);
  EXPECT_EQ(f.state.programImage.size(), 448u);
  EXPECT_EQ(f.Combo1->count(), 0);
  EXPECT_TRUE(f.Combo1->text().isEmpty());
  EXPECT_EQ(heightOf(f.Combo1), 405);  // 400 twips on whole pixels
  EXPECT_FALSE(f.Option1->isChecked());
  EXPECT_FALSE(f.Option2->isChecked());
  EXPECT_TRUE(f.Text3->text().isEmpty());
  EXPECT_TRUE(f.Text3->isHidden());
  EXPECT_EQ(leftOf(f.Text3), 1275);
  EXPECT_EQ(topOf(f.Text3), 540);
  EXPECT_EQ(leftOf(f.Option1), 3360);
  EXPECT_EQ(topOf(f.Option1), 540);
  EXPECT_EQ(topOf(f.Option2), 3000);
}

}  // namespace
}  // namespace tavo::testing
