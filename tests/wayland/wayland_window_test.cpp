// The window on a real display server: started under a headless Wayland
// compositor (tests/wayland/run_under_weston.sh), it shows its first screen
// and programs a remote through the simulated interface.
#include "tests/support/screens_fixture.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdlib>

namespace tavo::testing {
namespace {

using WaylandWindow = ScreensFixture;

TEST_F(WaylandWindow, StartsShowsTheLanguagesAndTransfers) {
  if (const char* expected = std::getenv("TAVO_EXPECT_PLATFORM")) {
    ASSERT_EQ(QGuiApplication::platformName().toStdString(), expected);
  }
  connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote(1));
  ASSERT_TRUE(load());
  window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window(), 5000)) << "the compositor never showed the window";
  ASSERT_GE(flagButtons().size(), 2U);
  EXPECT_TRUE(isShown(flagButtons()[1]));

  click(flagButtons()[1]);
  click(nextButton());
  brandAndModel(QStringLiteral("KELSTRON"), QStringLiteral("KL100"));
  click(nextButton());
  ASSERT_EQ(window().state().step, tavo::Step::transferPreparation);
  click(nextButton());
  ASSERT_EQ(window().state().step, tavo::Step::usbTransfer);
  EXPECT_EQ(statusLabel()->text(), message(56));
  EXPECT_EQ(hid.written().size(), 57U);
}

}  // namespace
}  // namespace tavo::testing
