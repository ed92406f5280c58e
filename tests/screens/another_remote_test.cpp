// Every final screen offers to program another remote: shown, pressed by Enter,
// and back at the brand entry in the same language with nothing of the last
// choice (code set, code file, timer, image, sound).
#include "tests/support/screens_fixture.h"

#include "builder/image_format.h"

namespace tavo::testing {
namespace {

class AnotherRemoteTest;

struct FinalScreen {
  const char* name;
  std::function<void(AnotherRemoteTest&)> reach;
};
void PrintTo(const FinalScreen& c, std::ostream* os) { *os << c.name; }

class AnotherRemoteTest : public ScreensFixture, public ::testing::WithParamInterface<FinalScreen> {
 public:
  using ScreensFixture::click;
  using ScreensFixture::connectInterface;
  using ScreensFixture::nextButton;
  using ScreensFixture::toTransfer;
  using ScreensFixture::toTransferWithTimer;
  using ScreensFixture::window;
};

TEST_P(AnotherRemoteTest, EnterLeadsToTheBrandEntryWithNothingKept) {
  GetParam().reach(*this);
  if (HasFatalFailure()) return;
  SetupWindow& f = window();
  ASSERT_TRUE(f.state().step == Step::usbTransfer || f.state().step == Step::soundTransfer ||
              f.state().step == Step::noImage);
  ASSERT_TRUE(isShown(anotherButton()));
  EXPECT_EQ(anotherButton()->text(), window().message(Msg::programAnother));
  EXPECT_TRUE(hasFocus(anotherButton()));
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_EQ(nextButton()->text(), message(6));  // Exit stays, not as the default

  press(Qt::Key_Return);
  EXPECT_FALSE(f.isUnloaded());
  EXPECT_EQ(f.state().step, Step::brandEntry);
  EXPECT_TRUE(anotherButton()->isHidden());
  EXPECT_TRUE(hasFocus(brandEntry()));
  EXPECT_TRUE(brandEntry()->text().isEmpty());
  EXPECT_EQ(nextButton()->text(), message(3));
  EXPECT_EQ(message(3), QStringLiteral("en 3"));  // the same language
  EXPECT_FALSE(f.state().choice.codeSource.has_value());
  EXPECT_EQ(f.state().choice.timerValue, std::nullopt);
  EXPECT_FALSE(hasTimer(f.state().choice.featureBlock));
  EXPECT_FALSE(f.state().choice.serviceChoice);
  EXPECT_TRUE(f.state().choice.selectedCodeFile.empty());
  EXPECT_TRUE(f.state().products.programImage.empty());
  EXPECT_FALSE(f.state().products.soundReady);
  EXPECT_EQ(modelList()->count(), 0);

  // The next remote goes the whole road again, with its own image and no timer.
  searchBrandFor(QStringLiteral("KELSTRON"));
  searchModelFor(QStringLiteral("KL400"));
  click(nextButton());
  click(nextButton());
  ASSERT_FALSE(f.state().products.programImage.empty());
  EXPECT_FALSE(hasTimer(f.state().choice.featureBlock));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AnotherRemoteTest,
    ::testing::Values(FinalScreen{"SoundPlayedWithATimer",
                                  [](AnotherRemoteTest& test) {
                                    test.toTransferWithTimer(QStringLiteral("25"));
                                    test.click(test.nextButton());
                                  }},
                      FinalScreen{"UsbResult",
                                  [](AnotherRemoteTest& test) {
                                    test.connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote());
                                    test.toTransfer();
                                    test.click(test.nextButton());
                                  }},
                      FinalScreen{"NoImage",
                                  [](AnotherRemoteTest& test) { test.toTransfer(QStringLiteral("KL200")); }}),
    CaseName());

}  // namespace
}  // namespace tavo::testing
