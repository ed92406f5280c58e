// The help box over a screen that changes under it: closing it brings back the
// buttons of the screen shown then; the keys that close it; whole lines.
#include "tests/support/window_fixture.h"

#include "shell/layout.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

namespace tavo::testing {
namespace {

using HelpBoxTest = WindowFixture;

// The open box covers what lies under it: between its frame and its text only
// its own background shows, not the caption or a list beneath.
TEST_F(HelpBoxTest, NothingUnderTheBoxShowsThroughItsEdges) {
  loadAndChoose();
  click(nextButton());  // the brand entry: its caption lies under the box's top edge
  ASSERT_TRUE(isShown(captionLabel()));
  press(Qt::Key_F1);
  ASSERT_TRUE(isShown(helpBox()));
  window().repaint();
  const QImage shown = window().grab(helpBox()->geometry()).toImage();
  const QColor base = helpBox()->palette().color(QPalette::Base);
  const QRect text = helpBox()->viewport()->geometry();  // the margins lie around it
  int other = 0;
  for (int y = text.top() - HelpBox::textInset; y < text.top(); ++y)  // over the caption
    for (int x = text.left(); x <= text.right(); ++x)
      if (shown.pixelColor(x, y) != base) ++other;
  for (int x = text.left() - HelpBox::textInset; x < text.left(); ++x)
    for (int y = text.top(); y <= text.bottom(); ++y)
      if (shown.pixelColor(x, y) != base) ++other;
  EXPECT_EQ(other, 0);
}

// The language choice has no help: F1 there opens no box (an empty one would
// stay over the welcome screen once a flag is clicked).
TEST_F(HelpBoxTest, F1OnTheLanguageChoiceOpensNothing) {
  ASSERT_TRUE(load());
  SetupWindow& f = window();
  for (int i = 0; i < 3; ++i) {
    press(Qt::Key_F1);
    EXPECT_FALSE(f.state().flags.helpVisible);
    EXPECT_TRUE(helpBox()->isHidden());
  }
  click(flagButtons()[1]);
  ASSERT_EQ(f.state().step, Step::welcome);
  EXPECT_TRUE(helpBox()->isHidden());
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_EQ(helpButton()->text(), message(2));
  EXPECT_TRUE(hasFocus(nextButton()));
}

// Help, the box's close button, has the focus while the box is open: Enter,
// Space and Esc close the box, and the screen's own focus comes back.
TEST_F(HelpBoxTest, EnterSpaceAndEscCloseTheBox) {
  loadAndChoose();
  SetupWindow& f = window();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    press(Qt::Key_F1);
    ASSERT_TRUE(f.state().flags.helpVisible);
    EXPECT_TRUE(hasFocus(helpButton()));
    press(key);
    EXPECT_FALSE(f.state().flags.helpVisible);
    EXPECT_TRUE(helpBox()->isHidden());
    EXPECT_EQ(f.state().step, Step::welcome) << "the key went on to the screen under the box";
    EXPECT_TRUE(hasFocus(nextButton()));
  }
}

// Whole lines only, and a scroll bar only for a text longer than the box.
TEST_F(HelpBoxTest, WholeLinesAndAScrollBarOnlyWhenNeeded) {
  loadAndChoose();
  HelpBox* box = helpBox();
  press(Qt::Key_F1);  // laid out once shown
  QApplication::processEvents();
  // Scrolled or not, the viewport starts at a line's top: it holds whole lines.
  EXPECT_EQ(box->document()->documentMargin(), 0);
  const int textHeight = box->viewport()->height();
  EXPECT_EQ(textHeight % box->lineHeight(), 0) << textHeight << " px for lines of " << box->lineHeight();
  const QTextLayout* first = box->document()->firstBlock().layout();
  ASSERT_GT(first->lineCount(), 0);
  EXPECT_EQ(static_cast<int>(std::ceil(first->lineAt(0).height())), box->lineHeight());
  EXPECT_LE(box->height(), pixels(layout::helpBox.height));
  press(Qt::Key_F1);

  box->setText(QStringLiteral("one line"));
  press(Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_FALSE(box->verticalScrollBar()->isVisible());
  press(Qt::Key_F1);

  QStringList lines;
  for (int i = 0; i < 60; ++i) lines << QStringLiteral("line %1").arg(i);
  box->setText(lines.join(QStringLiteral("\r\n")));
  press(Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_TRUE(box->verticalScrollBar()->isVisible());
}

// What changes under the open box, and the buttons that closing it shows.
class UnderTheBoxTest;
struct UnderTheBoxCase {
  const char* name;
  std::function<void(UnderTheBoxTest&)> arrange;  // from the welcome screen
  std::function<void(UnderTheBoxTest&)> whileOpen;
  bool back;
  bool next;
};
void PrintTo(const UnderTheBoxCase& c, std::ostream* os) { *os << c.name; }

class UnderTheBoxTest : public WindowFixture, public ::testing::WithParamInterface<UnderTheBoxCase> {
 public:
  using WindowFixture::press;
  using WindowFixture::typeInto;
  using WindowFixture::window;
};

TEST_P(UnderTheBoxTest, ClosingShowsTheButtonsOfTheScreenShownThen) {
  const UnderTheBoxCase& c = GetParam();
  loadAndChoose();
  SetupWindow& f = window();
  c.arrange(*this);
  press(Qt::Key_F1);
  ASSERT_TRUE(f.state().flags.helpVisible);
  c.whileOpen(*this);
  EXPECT_TRUE(backButton()->isHidden()) << "Back over the open box";
  EXPECT_TRUE(nextButton()->isHidden()) << "Next over the open box";
  press(Qt::Key_F1);
  EXPECT_FALSE(f.state().flags.helpVisible);
  EXPECT_EQ(isShown(backButton()), c.back);
  EXPECT_EQ(isShown(nextButton()), c.next);
}

void nothing(UnderTheBoxTest&) {}
void serviceScreen(UnderTheBoxTest& t) { t.press(Qt::Key_F10); }
void typeTimer(UnderTheBoxTest& t) { t.typeInto(t.serviceEntry(), QStringLiteral("12")); }

INSTANTIATE_TEST_SUITE_P(
    Changes, UnderTheBoxTest,
    ::testing::Values(UnderTheBoxCase{"NothingChanges", nothing, nothing, true, true},
                      UnderTheBoxCase{"F10OpensTheServiceScreen", nothing, serviceScreen, true, false},
                      UnderTheBoxCase{"TimerTypedOnTheServiceScreen", serviceScreen, typeTimer, true, true},
                      UnderTheBoxCase{"TimerEmptiedOnTheServiceScreen",
                                      [](UnderTheBoxTest& test) {
                                        serviceScreen(test);
                                        typeTimer(test);
                                      },
                                      [](UnderTheBoxTest& test) { test.serviceEntry()->clear(); }, true,
                                      false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tavo::testing
