// Closing the window or pressing keys while long work runs: the model search,
// the image build, the USB exchange and the transfer sound.
#include "tests/support/screens_fixture.h"

namespace tavo::testing {
namespace {

// Drives the setup window into four long pieces of work and, while each runs, either closes the
// window or presses Return, Esc and F1. The fixture walks to the screen whose Next begins the
// work, the test queues the interruption with later and then clicks Next, so the queued action
// comes up while the work handles events. The checks read the window state, the reports written to
// the simulated interface and the sounds played. A separate test closes the window at a chosen
// block of the exchange.
enum class Work { modelSearch, imageBuild, exchange, sound };
enum class Meanwhile { close, keys };

struct InterruptCase {
  const char* name;
  Work work;
  Meanwhile meanwhile;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }

class InterruptionTest : public ScreensFixture, public ::testing::WithParamInterface<InterruptCase> {
 protected:
  // Up to the screen whose Next starts the work.
  void reachTheWork(Work work) {
    // The interface has to be connected before toTransfer; without one the same walk ends on the
    // sound path, which is what Work::sound relies on.
    if (work == Work::exchange) connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote(1));
    if (work == Work::modelSearch) {
      toBrandEntry();
      searchBrandFor(QStringLiteral("KELSTRON"));
      typeInto(modelEntry(), QStringLiteral("KL"));
    } else if (work == Work::imageBuild) {
      toModelDetails(QStringLiteral("KELSTRON"), QStringLiteral("KL100"));
    } else {
      toTransfer();
    }
  }
};

TEST_P(InterruptionTest, WorkIsNeitherRepeatedNorLeftOpen) {
  const InterruptCase& c = GetParam();
  reachTheWork(c.work);
  // A failed ASSERT in a helper returns only from that helper, so the test has to stop itself
  // here.
  ASSERT_FALSE(HasFatalFailure());
  const Step before = window().state().step;
  if (c.meanwhile == Meanwhile::close) {
    later([this] { window().close(); });
  } else {
    later([this] {
      // Outside the work these keys would go on, go back and open the help; the step and
      // helpVisible checked below show whether one got through.
      press(Qt::Key_Return);
      press(Qt::Key_Escape);
      press(Qt::Key_F1);
    });
  }
  click(nextButton());

  SetupWindow& f = window();
  EXPECT_FALSE(f.isBusyPointer());
  EXPECT_EQ(f.state().flags.helpVisible, false);
  const auto starts = std::count_if(hid.written().begin(), hid.written().end(), isStartReport);
  if (c.meanwhile == Meanwhile::close) {
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(hid.openHandles(), 0U);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(soundsStarted(), std::vector<std::string>{"start.wav"});
    switch (c.work) {
      case Work::modelSearch:
        EXPECT_EQ(modelList()->count(), 0);
        break;
      case Work::imageBuild:
        EXPECT_TRUE(f.state().products.programImage.empty());
        break;
      case Work::exchange:
        EXPECT_EQ(hid.written().size(), 1U);  // the start report, then nothing
        break;
      case Work::sound:
        break;
    }
    return;
  }

  EXPECT_FALSE(f.isUnloaded());
  switch (c.work) {
    case Work::modelSearch:
      EXPECT_EQ(f.state().step, tavo::Step::modelList);
      EXPECT_EQ(modelList()->count(), 4);
      break;
    case Work::imageBuild:
      // With no interface connected the build leads to the sound path. A Return kept and delivered
      // late would press Next there and play the sound, hence the check that nothing was played.
      EXPECT_EQ(f.state().step, tavo::Step::soundPath);
      EXPECT_TRUE(sound.played.empty());
      break;
    case Work::exchange:
      EXPECT_EQ(f.state().step, tavo::Step::usbTransfer);
      // A repeated exchange would write a second start report.
      EXPECT_EQ(starts, 1);
      EXPECT_EQ(statusLabel()->text(), message(56));
      break;
    case Work::sound:
      EXPECT_EQ(before, Step::soundPath);
      EXPECT_EQ(f.state().step, tavo::Step::soundTransfer);
      EXPECT_EQ(sound.played.size(), 1U);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, InterruptionTest,
    ::testing::Values(InterruptCase{"closeDuringModelSearch", Work::modelSearch, Meanwhile::close},
                      InterruptCase{"keysDuringModelSearch", Work::modelSearch, Meanwhile::keys},
                      InterruptCase{"closeBeforeImageBuild", Work::imageBuild, Meanwhile::close},
                      InterruptCase{"keysBeforeImageBuild", Work::imageBuild, Meanwhile::keys},
                      InterruptCase{"closeDuringExchange", Work::exchange, Meanwhile::close},
                      InterruptCase{"keysDuringExchange", Work::exchange, Meanwhile::keys},
                      InterruptCase{"closeBeforeSound", Work::sound, Meanwhile::close},
                      InterruptCase{"keysDuringSound", Work::sound, Meanwhile::keys}),
    CaseName());

using ExchangeCloseTest = ScreensFixture;

// The close box in the middle of the exchange: it stops after the reply it
// came with, shows no result, and the link is closed.
TEST_F(ExchangeCloseTest, CloseInTheMiddleOfTheExchange) {
  // Reply 5 itself is still a good one, so only the close can stop the exchange: 1 + 5 * 2 = 11
  // reports are written, where all 28 blocks would take 57.
  connectInterface(hid::tavoUsbRelease, [this](std::size_t n) {
    if (n == 5) later([this] { window().close(); });
    return hid::wellBehavedRemote(1)(n);
  });
  toTransfer();
  ASSERT_EQ(window().state().step, tavo::Step::transferPreparation);
  click(nextButton());
  EXPECT_TRUE(window().isUnloaded());
  EXPECT_EQ(hid.written().size(), 11U);  // the start report and five pairs of data reports
  EXPECT_EQ(hid.openHandles(), 0U);
  // The step and the status text stay those of the running transfer; the success text, message 56,
  // must not appear.
  EXPECT_EQ(window().state().step, tavo::Step::usbTransfer);
  EXPECT_EQ(statusLabel()->text(), message(37) + blank + message(33));
  EXPECT_EQ(soundsStarted(), std::vector<std::string>{"start.wav"});
}

}  // namespace
}  // namespace tavo::testing
