// The service screen: timer entry, program number, code file, and the checks
// made when Next is pressed.
#include "tests/support/code_numbers.h"
#include "tests/support/screens_fixture.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

namespace tavo::testing {
namespace {

// Drives the real service screen through simulated clicks and key presses and reads the results
// from the wizard state, the widgets and the recorded message boxes. The parameterised fixtures
// below derive from it, so they share these helpers.
class ServiceModeTest : public WindowFixture {
 protected:
  // Goes the way a user does: load, choose a language, press F10. A failed ASSERT leaves only this
  // helper, so the calling test still runs on.
  void openServiceScreen() {
    loadAndChoose();
    press(Qt::Key_F10);
    ASSERT_EQ(window().state().step, tavo::Step::service);
  }

  // Fills the file with one repeated byte, so the tests that use it depend on the name and the
  // size alone.
  void writeCodeFile(const fs::path& file, std::size_t size) {
    writeFile(file, std::vector<std::uint8_t>(size, 0x01));
  }

  // Compares the most recent box only, so a loop has to clear boxes.shown first or an old box
  // would count again. With no box recorded the answer is false, and back() is not called on an
  // empty list.
  bool boxShown(int messageNumber) {
    return !boxes.shown.empty() && boxes.shown.back().text == message(messageNumber) &&
           boxes.shown.back().title == message(15) && boxes.shown.back().icon == BoxIcon::error;
  }
};

TEST_F(ServiceModeTest, TheScreen) {
  openServiceScreen();
  SetupWindow& f = window();
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_EQ(backButton()->text(), message(4));
  EXPECT_EQ(nextButton()->text(), message(3));
  EXPECT_TRUE(nextButton()->isHidden());
  EXPECT_TRUE(isShown(helpButton()));
  EXPECT_TRUE(logo()->isHidden());
  EXPECT_TRUE(isShown(codeFileOption()));
  EXPECT_TRUE(isShown(codeNumberOption()));
  EXPECT_EQ(codeFileOption()->text(), QStringLiteral("FILE"));
  EXPECT_EQ(codeNumberOption()->text(), QStringLiteral("PROG. N°"));
  EXPECT_TRUE(hasFocus(serviceEntry()));
  EXPECT_EQ(serviceEntry()->maxLength(), 3);
  EXPECT_EQ(f.state().flags.desktopPath, desktopDir.string());
  // joined() ends each message with a line break, the last one too. One more break after 105
  // therefore gives an empty line, while 101 brings no break of its own and needs two.
  EXPECT_EQ(helpBox()->text(), joined(104, 105) + QStringLiteral("\r\n") + message(101) +
                                   QStringLiteral("\r\n\r\n") + joined(102, 103));
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(f.drawnTexts().size(), 2u);
  EXPECT_EQ(f.drawnTexts()[0].text, QStringLiteral("TIMER"));
  EXPECT_EQ(f.drawnTexts()[0].x, 540);
  EXPECT_EQ(f.drawnTexts()[0].y, 570);
  EXPECT_EQ(f.drawnTexts()[1].text, message(106));
  EXPECT_EQ(f.drawnTexts()[1].x, 600);
  EXPECT_EQ(f.drawnTexts()[1].y, 930);
}

TEST_F(ServiceModeTest, OptionsHaveTheWindowColour) {
  openServiceScreen();
  for (QRadioButton* option : {codeFileOption(), codeNumberOption()}) {
    const QImage image = option->grab().toImage();
    // The pixel beside the top right corner is taken as plain background. Its grey is the one the
    // start-up test expects of the window palette.
    EXPECT_EQ(image.pixelColor(image.width() - 2, 1), QColor(208, 208, 208)) << option->text().toStdString();
  }
}

TEST_F(ServiceModeTest, OpeningItForgetsTheImage) {
  loadAndChoose();
  // Puts in place what an earlier preparation would leave behind. The bytes do not matter, only
  // that the image is not empty before F10 is pressed.
  window().wizard().keepImage(std::vector<std::uint8_t>(448, 0));
  window().wizard().markSoundReady();
  press(Qt::Key_F10);
  EXPECT_TRUE(window().state().products.programImage.empty());
  EXPECT_EQ(window().state().products.soundReady, false);
}

// The timer is judged at every keystroke.
struct Keystroke {
  QChar key;
  // What the entry holds once the key has been handled. It is empty after a refusal, because the
  // whole number is wiped and not just its last digit.
  QString textAfter;
  bool nextShown;
  bool refused;  // box with message 87
};

// Judges the whole text after each key: "2" and "25" pass and show Next, then the second 5 makes
// 255, which brings the box, empties the entry and hides Next again.
TEST_F(ServiceModeTest, TimerTyped255) {
  openServiceScreen();
  const Keystroke strokes[] = {{u'2', QStringLiteral("2"), true, false},
                               {u'5', QStringLiteral("25"), true, false},
                               {u'5', QString(), false, true}};
  for (const Keystroke& k : strokes) {
    SCOPED_TRACE(k.key.toLatin1());
    // Without this the box of an earlier key could be taken for the answer to the present one.
    boxes.shown.clear();
    QTest::keyClicks(serviceEntry(), QString(k.key));
    EXPECT_EQ(serviceEntry()->text(), k.textAfter);
    EXPECT_EQ(isShown(nextButton()), k.nextShown);
    EXPECT_EQ(boxShown(87), k.refused);
    EXPECT_EQ(boxes.shown.size(), k.refused ? 1u : 0u);
  }
}

// A timer cannot begin with 0, so no second digit is waited for. A program number may, as "0001"
// shows further down.
TEST_F(ServiceModeTest, FirstDigitZeroIsRefusedAtOnce) {
  openServiceScreen();
  QTest::keyClicks(serviceEntry(), QStringLiteral("0"));
  EXPECT_TRUE(boxShown(87));
  EXPECT_TRUE(serviceEntry()->text().isEmpty());
  EXPECT_TRUE(nextButton()->isHidden());
}

TEST_F(ServiceModeTest, LetterIsRemovedAtOnce) {
  openServiceScreen();
  // The 1 stays and the a goes, with the cursor left behind the 1 so that typing can go on. A
  // letter is dropped without a box, unlike a number that is refused.
  QTest::keyClicks(serviceEntry(), QStringLiteral("1a"));
  EXPECT_EQ(serviceEntry()->text(), QStringLiteral("1"));
  EXPECT_EQ(serviceEntry()->cursorPosition(), 1);
  EXPECT_TRUE(isShown(nextButton()));
  QTest::keyClicks(serviceEntry(), QStringLiteral("x"));
  EXPECT_EQ(serviceEntry()->text(), QStringLiteral("1"));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ServiceModeTest, TimerWithoutAnOptionGoesToTheBrandEntry) {
  openServiceScreen();
  QTest::keyClicks(serviceEntry(), QStringLiteral("120"));
  // Next takes the timer over into the state and empties the same entry. With neither option
  // clicked, serviceChoice stays false.
  click(nextButton());
  EXPECT_EQ(window().state().choice.timerValue, tavo::TimerValue::of(120));
  EXPECT_TRUE(serviceEntry()->text().isEmpty());
  EXPECT_EQ(window().state().choice.serviceChoice, false);
}

TEST_F(ServiceModeTest, ProgramNumberOptionMovesTheEntry) {
  openServiceScreen();
  click(codeNumberOption());
  SetupWindow& f = window();
  EXPECT_EQ(f.state().choice.serviceChoice, true);
  EXPECT_TRUE(isShown(serviceEntry()));
  EXPECT_TRUE(hasFocus(serviceEntry()));
  EXPECT_EQ(leftOf(serviceEntry()), layout::programNumberLeft);
  // At 15 twips to the pixel, 2975 twips are 198.3 pixels, and 198 whole pixels read back as 2970.
  EXPECT_EQ(topOf(serviceEntry()), 2970);  // 2975 twips on whole pixels
  // One entry serves both the timer and the program number, so its limit has to change from 3 to 4
  // characters with the option.
  EXPECT_EQ(serviceEntry()->maxLength(), 4);
  EXPECT_TRUE(codeFileOption()->isHidden());
  EXPECT_TRUE(codeNumberOption()->isChecked());
  EXPECT_EQ(helpBox()->text(), message(101));
  EXPECT_TRUE(f.drawnTexts().empty());  // "TIMER" and message 106 are gone
}

// A program number is judged when its fourth character is typed.
struct ProgramCase {
  const char* typed;
  bool accepted;
  // Read only when the number is accepted. The refused rows hold 0 as a filler.
  std::int16_t codeNumber;  // of the code set chosen when accepted
};
// GoogleTest finds this overload by the argument's type and prints the typed digits in its reports
// instead of the raw bytes of the struct.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.typed; }

class ProgramNumberTest : public ServiceModeTest, public ::testing::WithParamInterface<ProgramCase> {};

// Types the number in two parts to catch the moment of judgement: for "4000", the three characters
// "400" bring no box, and the last 0 brings message 87 and an empty entry.
TEST_P(ProgramNumberTest, FourthDigit) {
  const ProgramCase& c = GetParam();
  openServiceScreen();
  click(codeNumberOption());
  const QString typed = QString::fromLatin1(c.typed);
  QTest::keyClicks(serviceEntry(), typed.left(3));
  EXPECT_TRUE(isShown(nextButton()));  // Next says what is missing
  EXPECT_TRUE(boxes.shown.empty());
  QTest::keyClicks(serviceEntry(), typed.mid(3));
  // A refused number ends the test here, because Next is hidden and there is nothing to go on
  // with.
  if (!c.accepted) {
    EXPECT_TRUE(boxShown(87));
    EXPECT_TRUE(serviceEntry()->text().isEmpty());
    EXPECT_TRUE(nextButton()->isHidden());
    return;
  }
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_TRUE(isShown(nextButton()));
  click(nextButton());
  // Compares the whole code source with the set the helper gives for that number, so "0001" has to
  // arrive as code set 1.
  EXPECT_EQ(window().state().choice.codeSource, tavo::test::codeSetNumbered(c.codeNumber));
  EXPECT_TRUE(serviceEntry()->isHidden());
  EXPECT_NE(window().state().step, tavo::Step::service);  // on to the transfer preparation
}

// The two ends of the accepted range, 1 and 3999, and the value just outside each of them.
INSTANTIATE_TEST_SUITE_P(Numbers, ProgramNumberTest,
                         ::testing::Values(ProgramCase{"0001", true, 1}, ProgramCase{"3999", true, 3999},
                                           ProgramCase{"4000", false, 0}, ProgramCase{"0000", false, 0}));

// With PROG. N°, Next shows from the first digit; Next and Enter with fewer
// than four say so, and the screen stays with the digits typed.
TEST_F(ServiceModeTest, NextWithAShortProgramNumberSaysWhatIsMissing) {
  openServiceScreen();
  click(codeNumberOption());
  EXPECT_TRUE(nextButton()->isHidden());
  QTest::keyClicks(serviceEntry(), QStringLiteral("1"));
  ASSERT_TRUE(isShown(nextButton()));
  // Both rounds use the digit typed once above. The Enter round therefore also depends on the
  // click before it having left the entry and the screen alone.
  for (const bool byKey : {false, true}) {
    boxes.shown.clear();
    if (byKey)
      press(Qt::Key_Return);
    else
      click(nextButton());
    EXPECT_TRUE(boxShown(63)) << (byKey ? "Enter" : "Next");
    EXPECT_EQ(window().state().step, tavo::Step::service);
    EXPECT_EQ(serviceEntry()->text(), QStringLiteral("1"));
  }
}

TEST_F(ServiceModeTest, ChoosingFileAfterATimerShowsIt) {
  openServiceScreen();
  QTest::keyClicks(serviceEntry(), QStringLiteral("120"));
  // The click on FILE is enough to store the timer; Next is not needed. The entry is then emptied
  // and hidden, and the value moves into the drawn line.
  click(codeFileOption());
  SetupWindow& f = window();
  EXPECT_EQ(f.state().choice.timerValue, tavo::TimerValue::of(120));
  // One text is left: the line with the value replaces both the TIMER caption and message 106.
  ASSERT_EQ(f.drawnTexts().size(), 1u);
  const DrawnText& t = f.drawnTexts()[0];
  EXPECT_EQ(t.text, QStringLiteral("TIMER = 120"));
  EXPECT_EQ(t.x, 540);
  EXPECT_EQ(t.y, 540);
  EXPECT_EQ(t.size, 12);
  EXPECT_EQ(t.colour, 12);
  EXPECT_TRUE(serviceEntry()->isHidden());
  EXPECT_TRUE(serviceEntry()->text().isEmpty());
  EXPECT_TRUE(isShown(folderList()));
  EXPECT_TRUE(isShown(codeFileList()));
  EXPECT_TRUE(codeNumberOption()->isHidden());
  EXPECT_EQ(helpBox()->text(), joined(102, 103));
}

TEST_F(ServiceModeTest, FileListShowsTheCodeFilesOfTheDesktop) {
  writeCodeFile(desktopDir / "b.zel", 9);
  writeCodeFile(desktopDir / "A.ZEL", 9);
  writeCodeFile(desktopDir / "notes.txt", 9);
  // A folder whose name ends like a code file must not be listed among the files.
  fs::create_directories(desktopDir / "folder.zel");
  openServiceScreen();
  click(codeFileOption());
  QStringList names;
  for (int i = 0; i < codeFileList()->count(); ++i) names << codeFileList()->item(i)->text();
  EXPECT_EQ(names, (QStringList{QStringLiteral("A.ZEL"), QStringLiteral("b.zel")}));
  EXPECT_EQ(folderList()->path(), QString::fromStdString(desktopDir.string()));
}

// A name longer than the list is read without scrolling: cut in the middle on
// the screen, whole in its tooltip, to the screen reader and when chosen; with
// few files and with a vertical scroll bar.
TEST_F(ServiceModeTest, ALongFileNameIsReadWithoutScrolling) {
  const QString longName = QStringLiteral("living_room_television_2019_series_remote.zel");
  // Two files fit into the list. Forty need a vertical scroll bar, which takes width from the
  // names, so the cut has to follow the narrower view.
  for (int files : {2, 40}) {
    const fs::path folder = desktopDir / ("with-" + std::to_string(files));
    fs::create_directories(folder);
    writeCodeFile(folder / longName.toStdString(), 9);
    // Counts from 1 because the long name is already one of the files: for 40, c1 to c39 are
    // added.
    for (int i = 1; i < files; ++i) writeCodeFile(folder / ("c" + std::to_string(i) + ".zel"), 9);
    openServiceScreen();
    click(codeFileOption());
    // Sets the folder on the file list directly, without going through the folder list.
    codeFileList()->setFolder(QString::fromStdString(folder.string()));
    // Lets pending layout work finish, so that the scroll ranges and item rectangles read below
    // are settled.
    QApplication::processEvents();
    FileList* list = codeFileList();
    ASSERT_EQ(list->count(), files);
    // Confirms the set-up itself: a vertical range above 0 means the names do not all fit, which
    // has to be so for 40 files and not for 2.
    EXPECT_EQ(list->verticalScrollBar()->maximum() > 0, files == 40) << files;
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << files;
    const auto found = list->findItems(longName, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const QModelIndex longIndex = list->indexFromItem(found[0]);
    // The first item is one of the short c names, which sort before the long one.
    const QModelIndex shortIndex = list->indexFromItem(list->item(0));
    for (const QModelIndex& index : {longIndex, shortIndex})
      EXPECT_LE(list->visualRect(index).right(), list->viewport()->rect().right()) << files;

    // QToolTip::hideText() hides after a delay: the tooltip's label is hidden at once.
    auto closeToolTip = [] {
      // Finds the label by the object name Qt gives it, since it is a top-level window of its own
      // and not a child of the list.
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("qtooltip_label")) top->hide();
    };
    // Asks for the tooltip as a resting mouse would and returns its text, or an empty string when
    // none shows. It closes the label before and after, so one item's tooltip is not read as the
    // next one's.
    auto toolTipAt = [&](const QModelIndex& index) {
      closeToolTip();
      const QPoint at = list->visualRect(index).center();
      // The event carries the point twice: within the viewport, to find the item under it, and on
      // the screen, to place the tooltip.
      QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
      QApplication::sendEvent(list->viewport(), &event);
      const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
      closeToolTip();
      return text;
    };
    EXPECT_EQ(toolTipAt(longIndex), longName) << files;
    // A name that fits is already readable in full, so it gets no tooltip.
    EXPECT_EQ(toolTipAt(shortIndex), QString()) << files << ": " << list->item(0)->text().toStdString();

    // Reads the names as a screen reader would. Only the presence of the full long name is asked
    // for, so other children of the list do no harm.
    QAccessibleInterface* listAccess = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(listAccess, nullptr);
    QStringList names;
    for (int i = 0; i < listAccess->childCount(); ++i) names << listAccess->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(names.contains(longName)) << names.join(QLatin1Char(',')).toStdString();

    // Among 40 files the long name can lie below the visible part, and a click needs it in view.
    list->scrollToItem(found[0]);
    clickItem(list, found[0]);
    EXPECT_EQ(window().state().choice.selectedCodeFile, (folder / longName.toStdString()).string());
    // Leaves the service screen, so that the next round can load, choose and press F10 afresh.
    click(backButton());
  }
}

// The screen ready to transfer names what the service screen chose: the code
// file by its name (not as code 4000) or the program number, and the timer.
struct ReadyCase {
  // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* name;
  const char* timer;   // typed first; "" for none
  // Also decides the path of the test: nullptr takes the FILE branch, anything else is typed after
  // a click on PROG. N°.
  const char* number;  // PROG. N°; nullptr for the code file
  const char* codeLine;
  const char* timerLine;  // nullptr: no timer line
};
void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.name; }

class ReadyScreenTest : public ServiceModeTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(ReadyScreenTest, CaptionNamesTheChoice) {
  const ReadyCase& c = GetParam();
  fs::copy_file(dataDir / "codes" / "no_header.zel", desktopDir / "no_header.zel");
  openServiceScreen();
  // An empty string types nothing, so the cases without a timer need no branch of their own.
  QTest::keyClicks(serviceEntry(), QString::fromLatin1(c.timer));
  if (c.number) {
    click(codeNumberOption());
    QTest::keyClicks(serviceEntry(), QString::fromLatin1(c.number));
  } else {
    chooseFile(QStringLiteral("no_header.zel"));
  }
  ASSERT_TRUE(isShown(nextButton()));
  click(nextButton());
  ASSERT_NE(window().state().step, tavo::Step::service);
  // The caption is read line by line: message 13 first, then the code, then the timer if there is
  // one.
  const QStringList lines = captionLabel()->text().split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0], message(13));
  EXPECT_EQ(lines[1], QString::fromLatin1(c.codeLine));
  if (c.timerLine) {
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[2], QString::fromLatin1(c.timerLine));
  } else {
    // Searches the whole caption and not just the third line, so a timer line in any place would
    // be noticed.
    EXPECT_FALSE(captionLabel()->text().contains(QStringLiteral("TIMER")));
  }
}

// Both kinds of code, each with and without a timer. The number has to show as typed, "0042" with
// its zeros and not 42.
INSTANTIATE_TEST_SUITE_P(Choices, ReadyScreenTest,
                         ::testing::Values(ReadyCase{"File", "", nullptr, "no_header.zel", nullptr},
                                           ReadyCase{"FileAndTimer", "120", nullptr, "no_header.zel",
                                                     "TIMER = 120"},
                                           ReadyCase{"Number", "", "0042", "0042", nullptr},
                                           ReadyCase{"NumberAndTimer", "25", "0042", "0042", "TIMER = 25"}),
                         [](const auto& param) { return std::string(param.param.name); });

// A code file of 1 to 85 records of 9 bytes is accepted.
class CodeFileSizeTest : public ServiceModeTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(CodeFileSizeTest, CheckedAtNext) {
  const std::size_t size = GetParam();
  // 765 is 85 times 9. The check for more than 0 is needed because 0 % 9 is 0 as well, so an empty
  // file would pass the record rule.
  const bool accepted = size > 0 && size <= 765 && size % 9 == 0;
  writeCodeFile(desktopDir / "codes.zel", size);
  openServiceScreen();
  chooseFile(QStringLiteral("codes.zel"));
  // Choosing a file does not judge its size: the path is stored and Next shows even for an empty
  // file. The refusal comes with the click on Next.
  EXPECT_EQ(window().state().choice.selectedCodeFile, (desktopDir / "codes.zel").string());
  ASSERT_TRUE(isShown(nextButton()));
  click(nextButton());
  if (accepted) {
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window().state().choice.codeSource, CodeSource{CodeFile{desktopDir / "codes.zel"}});
    EXPECT_NE(window().state().step, tavo::Step::service);
    return;
  }
  ASSERT_EQ(boxes.shown.size(), 1u);
  // Compared in full here, since boxShown() knows only boxes that hold a single message.
  EXPECT_EQ(boxes.shown[0].text, message(76) + QStringLiteral("\r\n") + message(66));
  EXPECT_EQ(boxes.shown[0].title, message(15));
  // The service screen stays as it was: FILE checked and its lists open, for another file.
  SetupWindow& f = window();
  EXPECT_EQ(f.state().step, tavo::Step::service);
  EXPECT_EQ(f.state().choice.serviceChoice, true);
  EXPECT_FALSE(f.state().choice.codeSource.has_value());
  EXPECT_TRUE(codeFileOption()->isChecked());
  EXPECT_TRUE(isShown(codeFileOption()));
  EXPECT_TRUE(codeNumberOption()->isHidden());
  EXPECT_TRUE(isShown(folderList()));
  EXPECT_TRUE(isShown(codeFileList()));
}

// 9 and 765 are the ends of the accepted range. 8, 10 and 766 are no whole records, 0 holds none,
// and 774 is 86 whole records, one too many.
INSTANTIATE_TEST_SUITE_P(Sizes, CodeFileSizeTest, ::testing::Values(9, 765, 0, 8, 10, 766, 774));

TEST_F(ServiceModeTest, DoubleClickOnAFileIsNext) {
  writeCodeFile(desktopDir / "codes.zel", 18);
  openServiceScreen();
  click(codeFileOption());
  // The double click both chooses the file and goes on with it, so Next is never clicked here.
  doubleClickItem(codeFileList(), codeFileList()->item(0));
  EXPECT_EQ(window().state().choice.codeSource, CodeSource{CodeFile{desktopDir / "codes.zel"}});
}

TEST_F(ServiceModeTest, MovingToAnotherFolderForgetsTheFile) {
  writeCodeFile(desktopDir / "codes.zel", 18);
  fs::create_directories(desktopDir / "more");
  writeCodeFile(desktopDir / "more" / "other.zel", 18);
  openServiceScreen();
  chooseFile(QStringLiteral("codes.zel"));
  ASSERT_TRUE(isShown(nextButton()));
  FolderList* dirs = folderList();
  // Matching by the ending leaves open what the list shows in front of the folder name.
  const auto more = dirs->findItems(QStringLiteral("more"), Qt::MatchEndsWith);
  ASSERT_EQ(more.size(), 1);
  doubleClickItem(dirs, more[0]);
  EXPECT_EQ(dirs->path(), QString::fromStdString((desktopDir / "more").string()));
  EXPECT_TRUE(nextButton()->isHidden());
  // The state holds a full path, so it has to be emptied with the move. Otherwise it would still
  // name a file that the list no longer shows.
  EXPECT_TRUE(window().state().choice.selectedCodeFile.empty());
  ASSERT_EQ(codeFileList()->count(), 1);
  EXPECT_EQ(codeFileList()->item(0)->text(), QStringLiteral("other.zel"));
}

TEST_F(ServiceModeTest, RejectedProgramNumberKeepsTheEntry) {
  openServiceScreen();
  click(codeNumberOption());
  QTest::keyClicks(serviceEntry(), QStringLiteral("12"));
  // Calls the handler itself, so the test does not depend on the button being visible.
  window().onNext();  // as a Next that comes with fewer than 4 digits
  EXPECT_TRUE(boxShown(63));
  SetupWindow& f = window();
  EXPECT_EQ(f.state().step, tavo::Step::service);
  EXPECT_EQ(f.state().choice.serviceChoice, true);
  EXPECT_TRUE(codeNumberOption()->isChecked());
  EXPECT_TRUE(codeFileOption()->isHidden());
  EXPECT_TRUE(isShown(codeNumberOption()));
  EXPECT_EQ(serviceEntry()->text(), QStringLiteral("12"));
  EXPECT_EQ(serviceEntry()->maxLength(), 4);
  EXPECT_EQ(leftOf(serviceEntry()), layout::programNumberLeft);
  EXPECT_TRUE(hasFocus(serviceEntry()));
}

// A timer set for one remote must not reach the next one: the welcome screen
// gives the feature block back its default.
TEST_F(ServiceModeTest, WelcomeForgetsTheTimerOfTheLastTransfer) {
  openServiceScreen();
  QTest::keyClicks(serviceEntry(), QStringLiteral("50"));
  click(codeNumberOption());
  QTest::keyClicks(serviceEntry(), QStringLiteral("0001"));
  click(nextButton());  // the transfer preparation stores the timer
  // Makes sure there is something to forget. Without a stored timer the comparison at the end
  // would prove nothing.
  ASSERT_TRUE(hasTimer(window().state().choice.featureBlock));
  // goTo() sets the step and showStep() then brings the window to it. Back is not used, so the
  // default has to come from the welcome screen itself.
  window().wizard().goTo(tavo::Step::welcome);
  window().showStep();
  EXPECT_EQ(window().state().choice.featureBlock, defaultFeatureBlock());
}

TEST_F(ServiceModeTest, BackUndoesTheTimerAndTheFile) {
  writeCodeFile(desktopDir / "codes.zel", 18);
  openServiceScreen();
  QTest::keyClicks(serviceEntry(), QStringLiteral("50"));
  // Choosing FILE takes the typed 50 over into the state, which the next line confirms before Back
  // has to undo it.
  chooseFile(QStringLiteral("codes.zel"));
  ASSERT_EQ(window().state().choice.timerValue, tavo::TimerValue::of(50));
  click(backButton());
  EXPECT_EQ(window().state().step, tavo::Step::welcome);
  EXPECT_EQ(window().state().choice.timerValue, std::nullopt);
  EXPECT_TRUE(window().state().choice.selectedCodeFile.empty());
  EXPECT_EQ(window().state().choice.serviceChoice, false);
  EXPECT_TRUE(isShown(logo()));
}

// Back from the screen ready to transfer leads to the service screen with the
// choice as it was made: the program number typed, or the code file chosen.
TEST_F(ServiceModeTest, BackFromTheTransferPreparationOpensTheServiceScreen) {
  fs::copy_file(dataDir / "codes" / "no_header.zel", desktopDir / "codes.zel");
  // Pads the number with zeros to the four characters at which the entry judges it; 42, for
  // example, would become "0042".
  const QString number = QStringLiteral("%1").arg(sampleCodes().builds, 4, 10, QLatin1Char('0'));
  for (const bool byFile : {false, true}) {
    SCOPED_TRACE(byFile ? "FILE" : "PROG. N°");
    openServiceScreen();
    QTest::keyClicks(serviceEntry(), QStringLiteral("50"));
    if (byFile) {
      chooseFile(QStringLiteral("codes.zel"));
    } else {
      click(codeNumberOption());
      QTest::keyClicks(serviceEntry(), number);
    }
    click(nextButton());
    // Has to be this very step, since the test is about Back from here. The other tests only ask
    // that the service screen was left.
    ASSERT_EQ(window().state().step, tavo::Step::soundPath);
    click(backButton());
    EXPECT_EQ(window().state().step, tavo::Step::service);
    EXPECT_EQ(window().state().choice.serviceChoice, true);
    EXPECT_EQ(window().state().choice.timerValue, tavo::TimerValue::of(50));
    // Next has to show at once, with nothing typed or clicked again, because the choice is
    // complete.
    EXPECT_TRUE(isShown(nextButton()));
    // Only the option that was chosen comes back; the other one stays hidden, as after the first
    // click on it.
    EXPECT_EQ(isShown(codeNumberOption()), !byFile);
    EXPECT_EQ(isShown(codeFileOption()), byFile);
    EXPECT_EQ(isShown(codeFileList()), byFile);
    if (byFile) {
      EXPECT_EQ(codeFileList()->selectedName(), QStringLiteral("codes.zel"));
    } else {
      EXPECT_EQ(serviceEntry()->text(), number);
    }
    click(nextButton());
    EXPECT_NE(window().state().step, tavo::Step::service) << "the same choice goes on again";
    click(backButton());
    // The first Back returns to the service screen and this one to the welcome screen, so the
    // round with the file starts without the number.
    click(backButton());  // the welcome screen forgets it
    ASSERT_EQ(window().state().step, tavo::Step::welcome);
  }
}

}  // namespace
}  // namespace tavo::testing
