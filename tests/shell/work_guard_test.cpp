// Long work inside a handler: events that arrive meanwhile must not run a step
// again, and a close request waits until the handler returns.
#include "tests/support/window_fixture.h"

#include <QCloseEvent>
#include <QMouseEvent>

namespace tavo::testing {
namespace {

using WorkGuardTest = WindowFixture;

void postClick(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  const QPointF global = w->mapToGlobal(at);
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                 Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                 Qt::NoButton, Qt::NoModifier));
}

// The welcome screen lets pending events run while it is built; a click on
// Back that arrives then (it would end the program) is ignored.
TEST_F(WorkGuardTest, ClickDuringWorkIsIgnored) {
  ASSERT_TRUE(load());
  postClick(backButton());
  click(flagButtons()[0]);
  EXPECT_EQ(window().state().step, tavo::Step::welcome);
  EXPECT_FALSE(window().isUnloaded());
  QCoreApplication::processEvents();  // nothing is left to run later
  EXPECT_EQ(window().state().step, tavo::Step::welcome);
}

TEST_F(WorkGuardTest, KeyDuringWorkIsIgnored) {
  ASSERT_TRUE(load());
  QCoreApplication::postEvent(&window(), new QKeyEvent(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier));
  click(flagButtons()[0]);
  QCoreApplication::processEvents();
  EXPECT_EQ(window().state().step, tavo::Step::welcome);
  EXPECT_TRUE(codeFileOption()->isHidden());
}

TEST_F(WorkGuardTest, CloseDuringWorkWaitsForTheHandler) {
  ASSERT_TRUE(load());
  QCoreApplication::postEvent(&window(), new QCloseEvent);
  click(flagButtons()[0]);
  // The welcome screen was finished before the window went.
  EXPECT_EQ(window().state().step, tavo::Step::welcome);
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_TRUE(window().isUnloaded());
  EXPECT_FALSE(window().isVisible());
}

TEST_F(WorkGuardTest, PumpSaysStopOnceACloseIsPending) {
  fs::remove(findDataFile(dataDir, "zelr4.dat"));
  Pump during = Pump::carryOn;
  bool unloadedDuring = true;
  boxes.whileOpen = [&](const ShownBox&) {
    window().close();  // the title bar's close box while start-up still runs
    unloadedDuring = window().isUnloaded();
    during = window().pumpEvents()();
  };
  EXPECT_FALSE(load());
  EXPECT_FALSE(unloadedDuring);
  EXPECT_EQ(during, Pump::stopNow);
  EXPECT_TRUE(window().isUnloaded());
}

TEST_F(WorkGuardTest, BusyPointerIsSetOnceAndRestored) {
  loadAndChoose();
  window().setBusyPointer(true);
  window().setBusyPointer(true);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  window().setBusyPointer(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WorkGuardTest, UnloadRestoresTheBusyPointer) {
  loadAndChoose();
  window().setBusyPointer(true);
  window().close();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace tavo::testing
