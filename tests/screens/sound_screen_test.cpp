// Step 10: the transfer sound played, and Back that repeats it.
#include "tests/support/screens_fixture.h"

namespace tavo::testing {
namespace {

using SoundScreenTest = ScreensFixture;

TEST_F(SoundScreenTest, PlaysTheSoundAndRepeatsItOnBack) {
  toTransfer();
  SetupWindow& f = window();
  ASSERT_EQ(f.state().step, tavo::Step::soundPath);
  const std::vector<std::uint8_t> wav = f.transferSound->wav();
  ASSERT_FALSE(wav.empty());
  EXPECT_TRUE(sound.played.empty());

  click(nextButton());
  ASSERT_EQ(f.state().step, tavo::Step::soundTransfer);
  ASSERT_EQ(sound.played.size(), 1U);
  EXPECT_EQ(sound.played[0], wav);
  const QString code = QStringLiteral("%1").arg(codes.builds, 4, 10, QLatin1Char('0'));
  EXPECT_EQ(captionLabel()->text(), message(13) + crlf + code);
  EXPECT_EQ(statusLabel()->text(), message(99));
  EXPECT_EQ(statusLabel()->textColour(), QColor(0, 0, 255));
  EXPECT_TRUE(isShown(statusLabel()));
  EXPECT_EQ(helpBox()->text(), joined(97, 98));
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_EQ(backButton()->text(), message(7));
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_EQ(nextButton()->text(), message(6));
  EXPECT_TRUE(hasFocus(anotherButton()));
  EXPECT_TRUE(isShown(helpButton()));
  EXPECT_TRUE(soundKeypadPicture()->isHidden());
  EXPECT_EQ(widthOf(statusLabel()), 4500);

  // Back: the preparation again, which builds neither the image nor the sound anew.
  std::vector<std::uint8_t> marked = f.state().products.programImage;
  marked[200] ^= 0xFF;
  f.wizard().keepImage(marked);
  press(Qt::Key_Escape);
  EXPECT_EQ(f.state().step, tavo::Step::soundPath);
  EXPECT_EQ(statusLabel()->text(), joined(85, 86) + message(61));
  EXPECT_TRUE(isShown(soundKeypadPicture()));
  EXPECT_EQ(f.transferSound->wav(), wav);
  press(Qt::Key_Return);
  EXPECT_EQ(f.state().step, tavo::Step::soundTransfer);
  ASSERT_EQ(sound.played.size(), 2U);
  EXPECT_EQ(sound.played[1], wav);
  // Exit ends the program.
  click(nextButton());
  EXPECT_TRUE(f.isUnloaded());
}

TEST_F(SoundScreenTest, TimerNotice) {
  toTransferWithTimer(QStringLiteral("254"));
  ASSERT_EQ(window().state().step, tavo::Step::soundPath);
  // 254 x 24 = 6096.
  EXPECT_EQ(window().state().choice.featureBlock[1], 0xD0);
  EXPECT_EQ(window().state().choice.featureBlock[2], 0x17);
  click(nextButton());
  EXPECT_EQ(statusLabel()->text(), message(99) + crlf + message(61));
  EXPECT_EQ(helpBox()->text(), joined(97, 98) + crlf + message(105));
}

// No sound could be played: a warning box over the screen that is ready to
// transfer again (not over "transfer in progress"), from which the next try plays.
TEST_F(SoundScreenTest, FailedPlayingShowsABoxAndOffersTheTransferAgain) {
  toTransfer();
  SetupWindow& f = window();
  ASSERT_EQ(f.state().step, tavo::Step::soundPath);
  sound.playFails = true;
  bool readyBehindTheBox = false;
  boxes.whileOpen = [&](const ShownBox&) {
    readyBehindTheBox = f.state().step == tavo::Step::soundPath && isShown(nextButton()) &&
                        isShown(backButton()) && isShown(soundKeypadPicture()) &&
                        statusLabel()->text() == joined(85, 86) + message(61);
  };
  click(nextButton());
  ASSERT_EQ(sound.played.size(), 1U);
  ASSERT_EQ(boxes.shown.size(), 1U);
  EXPECT_TRUE(readyBehindTheBox);
  EXPECT_EQ(boxes.shown[0].icon, BoxIcon::exclamation);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("en 15"));
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("en 107"));
  // The ready-to-transfer screen of the sound path, as Back would show it.
  EXPECT_EQ(f.state().step, tavo::Step::soundPath);
  EXPECT_EQ(statusLabel()->text(), joined(85, 86) + message(61));
  EXPECT_TRUE(isShown(soundKeypadPicture()));
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_TRUE(isShown(nextButton()));
  EXPECT_TRUE(hasFocus(nextButton()));
  EXPECT_NE(statusLabel()->text(), message(99));

  sound.playFails = false;
  press(Qt::Key_Return);
  EXPECT_EQ(f.state().step, tavo::Step::soundTransfer);
  EXPECT_EQ(sound.played.size(), 2U);
  EXPECT_EQ(statusLabel()->text(), message(99));
  EXPECT_EQ(boxes.shown.size(), 1U);
}

// A new model after the sound: the image and the sound are made for it.
TEST_F(SoundScreenTest, NewChoiceBuildsANewSound) {
  toTransfer();
  ASSERT_EQ(window().state().step, tavo::Step::soundPath);
  const std::vector<std::uint8_t> first = window().transferSound->wav();
  click(backButton());  // step 5
  click(backButton());  // step 4
  ASSERT_EQ(window().state().step, tavo::Step::modelList);
  click(backButton());  // step 3: the brand search again
  searchModelFor(QStringLiteral("KL400"));
  click(nextButton());
  click(nextButton());
  ASSERT_EQ(window().state().step, tavo::Step::soundPath);
  EXPECT_EQ(window().state().products.soundReady, true);
  EXPECT_NE(window().transferSound->wav(), first);
}

}  // namespace
}  // namespace tavo::testing
