// The window's own controls and its drawn-text layer.
#include "tests/support/window_fixture.h"

#include <QImage>

#include <map>

namespace tavo::testing {
namespace {

// Twips turn into pixels at 15 to one, rounded to the nearest: 6200 / 15 = 413.33 gives 413, while
// 2828 / 15 = 188.53 gives 189. Cutting off the fraction would pass the first three lines and fail
// the fourth.
TEST(Twips, PixelsAndFontSizes) {
  EXPECT_EQ(pixels(7410), 494);
  EXPECT_EQ(pixels(4125), 275);
  EXPECT_EQ(pixels(6200), 413);
  EXPECT_EQ(pixels(2828), 189);
  // Points times 96 / 72, rounded too: 10 points are 13.33 and give 13, 14 points are 18.67 and
  // give 19.
  const std::pair<double, int> sizes[] = {{9, 12}, {9.75, 13}, {10, 13}, {12, 16}, {14, 19}};
  for (const auto& [points, px] : sizes) EXPECT_EQ(fontPixels(points), px) << points;
}

// In the indices checked, bit 1 adds blue, 2 green, 4 red, and 8 makes them bright: 12 = 8 + 4 is
// full red, 4 alone half red. 8 by itself is the exception, a grey.
TEST(PaletteColours, FixedSixteen) {
  EXPECT_EQ(paletteColour(0), QColor(0, 0, 0));
  EXPECT_EQ(paletteColour(2), QColor(0, 128, 0));
  EXPECT_EQ(paletteColour(4), QColor(128, 0, 0));
  EXPECT_EQ(paletteColour(8), QColor(128, 128, 128));
  EXPECT_EQ(paletteColour(9), QColor(0, 0, 255));
  EXPECT_EQ(paletteColour(12), QColor(255, 0, 0));
  EXPECT_EQ(paletteColour(15), QColor(255, 255, 255));
  // An index outside 0 to 15 gives black, on either side of the range.
  EXPECT_EQ(paletteColour(16), QColor(0, 0, 0));
  EXPECT_EQ(paletteColour(-1), QColor(0, 0, 0));
}

// Qt takes a single & in a button's text as the mark of an Alt shortcut. The button has to keep
// that from happening and still return the text exactly as it was set.
TEST(WrapButton, AmpersandIsNoShortcut) {
  QWidget parent;
  WrapButton button(&parent);
  button.setText(QStringLiteral("Save & Go"));
  EXPECT_EQ(button.text(), QStringLiteral("Save & Go"));
  EXPECT_TRUE(button.shortcut().isEmpty());
}

TEST(PlainLabel, KeepsItsTextAndShowsLines) {
  QWidget parent;
  PlainLabel label(&parent);
  label.setText(QStringLiteral("<b>one</b>\r\ntwo"));
  EXPECT_EQ(label.text(), QStringLiteral("<b>one</b>\r\ntwo"));
  // The qualified call reaches the text QLabel really holds: \r\n has become \n there, while the
  // label's own text() still returns what was set. The tags stay as typed because the format is
  // plain text.
  EXPECT_EQ(label.QLabel::text(), QStringLiteral("<b>one</b>\ntwo"));
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

TEST(OpenComboBox, HeightDecidesWhetherTheListShows) {
  QWidget parent;
  OpenComboBox combo(&parent);
  parent.show();
  combo.addItem(QStringLiteral("ALPHA"));
  combo.addItem(QStringLiteral("ALPINE"));
  // 400 twips are 27 pixels, too low for the list to show under the field.
  place(&combo, 0, 0, 4500, 400);
  EXPECT_TRUE(combo.listBox()->isHidden());
  setHeight(&combo, 3000);
  EXPECT_FALSE(combo.listBox()->isHidden());
  // The list ends exactly at the control's lower edge, here 3000 / 15 = 200 pixels.
  EXPECT_EQ(combo.listBox()->y() + combo.listBox()->height(), pixels(3000));
  combo.setCurrentIndex(1);
  EXPECT_EQ(combo.text(), QStringLiteral("ALPINE"));
  // Taking the selection away leaves the typed field alone: the index is -1, yet the text of the
  // last entry stays.
  combo.setCurrentIndex(-1);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(combo.text(), QStringLiteral("ALPINE"));
}

// Nothing is selected at first, so the first Down takes A and the second B. The keys go to the
// edit field, which has to move the list's selection for them.
TEST(OpenComboBox, ArrowKeysWalkTheList) {
  QWidget parent;
  OpenComboBox combo(&parent);
  for (const char* name : {"A", "B", "C"}) combo.addItem(QString::fromLatin1(name));
  QTest::keyClick(combo.editField(), Qt::Key_Down);
  QTest::keyClick(combo.editField(), Qt::Key_Down);
  EXPECT_EQ(combo.text(), QStringLiteral("B"));
  QTest::keyClick(combo.editField(), Qt::Key_Up);
  EXPECT_EQ(combo.text(), QStringLiteral("A"));
}

class FolderListTest : public ::testing::Test {
 protected:
  // The folders are created in the reverse of the order expected in the list, so creation order
  // can't pass for sorting. The file is there to show that only folders are listed.
  void SetUp() override {
    root = fs::path(dir.path().toStdString());
    fs::create_directories(root / "b");
    fs::create_directories(root / "A");
    writeText(root / "file.zel", "");
  }
  QTemporaryDir dir;
  fs::path root;
};

TEST_F(FolderListTest, AncestorsThenSubfolders) {
  QWidget parent;
  FolderList list(&parent);
  list.setPath(QString::fromStdString(root.string()));
  // Guards the indices counted from the end below, which would be negative in a shorter list.
  ASSERT_GE(list.count(), 3);
  EXPECT_EQ(list.item(0)->text(), QStringLiteral("/"));
  EXPECT_EQ(list.item(list.count() - 2)->text().trimmed(), QStringLiteral("A"));
  EXPECT_EQ(list.item(list.count() - 1)->text().trimmed(), QStringLiteral("b"));
  // The opened folder stands just before its two subfolders. Any entry for file.zel at the end
  // would shift all three of these checks.
  EXPECT_EQ(list.item(list.count() - 3)->text().trimmed(), QString::fromStdString(root.filename().string()));
}

TEST_F(FolderListTest, ChangeIsSignalledOnlyForAnotherFolder) {
  QWidget parent;
  FolderList list(&parent);
  int changes = 0;
  QObject::connect(&list, &FolderList::pathChanged, [&] { ++changes; });
  list.setPath(QString::fromStdString(root.string()));
  // The same folder with a slash at its end is no change, so the count stays at 1.
  list.setPath(QString::fromStdString(root.string()) + QStringLiteral("/"));
  EXPECT_EQ(changes, 1);
  // Up one level through the list's own entry.
  emit list.itemActivated(list.item(list.count() - 4));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(list.path(), QString::fromStdString(root.parent_path().string()));
}

// ---- The window's controls by name

using ControlNamesTest = WindowFixture;

// Tests, the screenshot walk and the benchmarks find each control by its name:
// one control a name, a flag button a language, and no control left unnamed.
TEST_F(ControlNamesTest, EveryControlIsFoundByItsOwnName) {
  ASSERT_TRUE(load());
  const std::pair<const char*, QWidget*> found[] = {
      {"backButton", backButton()},
      {"nextButton", nextButton()},
      {"helpButton", helpButton()},
      {"helpBox", helpBox()},
      {"captionLabel", captionLabel()},
      {"statusLabel", statusLabel()},
      {"brandEntry", brandEntry()},
      {"modelEntry", modelEntry()},
      {"modelList", modelList()},
      {"notListedButton", notListedButton()},
      {"applianceKindList", applianceKindList()},
      {"yesButton", yesButton()},
      {"noButton", noButton()},
      {"serviceEntry", serviceEntry()},
      {"usbKeypadPicture", usbKeypadPicture()},
      {"soundKeypadPicture", soundKeypadPicture()},
      {"logo", logo()},
      {"folderList", folderList()},
      {"codeFileList", codeFileList()},
      {"codeFileOption", codeFileOption()},
      {"codeNumberOption", codeNumberOption()},
      {"anotherButton", anotherButton()},
      {"checkSoundButton", checkSoundButton()},
      {"testVolumeButton", testVolumeButton()},
  };
  // The five flag buttons share one name, so they enter as a count; the other names are added one
  // by one below.
  std::map<QString, int> expected{{QStringLiteral("flagButtons"), 5}};
  for (const auto& [name, control] : found) {
    EXPECT_NE(control, nullptr) << name;
    ++expected[QString::fromLatin1(name)];
  }
  EXPECT_EQ(flagButtons().size(), 5u);
  // Counting names catches a duplicate as 2 and an unnamed control under the empty name. Only the
  // window's direct children count, so parts inside a control need no entry, but a new control
  // placed on the window must be added to the list above.
  std::map<QString, int> names;
  for (const QWidget* w : window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    ++names[w->objectName()];
  EXPECT_EQ(names, expected);
}

// ---- Drawn texts

class DrawnTextTest : public WindowFixture {
 protected:
  // Pixels of colour inside the rectangle (twips) of the rendered window.
  int pixelsOf(QColor colour, int left, int top, int width, int height) {
    // Only exact matches count, so smoothed glyph edges are left out. Compare the result with 0,
    // not with an exact number.
    const QImage image = window().grab().toImage();
    int count = 0;
    for (int y = pixels(top); y < pixels(top + height); ++y)
      for (int x = pixels(left); x < pixels(left + width); ++x)
        if (image.pixelColor(x, y) == colour) ++count;
    return count;
  }
};

TEST_F(DrawnTextTest, TextsStayUntilCleared) {
  loadAndChoose();
  SetupWindow& f = window();
  // The screen has drawn texts of its own; they must go before the count means anything.
  f.clearDrawnTexts();
  f.printText(QStringLiteral("one"), "Arial", 600, 600, 10, 0);
  f.printText(QStringLiteral("two"), "Arial", 600, 600, 10, 0);
  // A second text at the same place does not replace the first: both are kept.
  EXPECT_EQ(f.drawnTexts().size(), 2u);
  f.clearDrawnTexts();
  EXPECT_TRUE(f.drawnTexts().empty());
}

TEST_F(DrawnTextTest, OpaqueStatusLabelHidesTextTransparentCaptionShowsIt) {
  loadAndChoose();
  SetupWindow& f = window();
  logo()->hide();
  f.clearDrawnTexts();
  f.printText(QStringLiteral("WWWW"), "Arial", 600, 2100, 14, 12);
  f.printText(QStringLiteral("WWWW"), "Arial", 600, 600, 14, 12);
  const QColor red(255, 0, 0);
  // Proves the red text shows in this area first; otherwise the 0 expected below could come from a
  // text that was never drawn there.
  ASSERT_GT(pixelsOf(red, 480, 2040, 4500, 600), 0);
  // With empty labels, only their backgrounds can make the difference between the two areas.
  statusLabel()->setText(QString());
  statusLabel()->show();
  captionLabel()->setText(QString());
  captionLabel()->show();
  EXPECT_EQ(pixelsOf(red, 480, 2040, 4500, 600), 0);  // under statusLabel
  EXPECT_GT(pixelsOf(red, 480, 480, 4500, 600), 0);   // under captionLabel
}

}  // namespace
}  // namespace tavo::testing
