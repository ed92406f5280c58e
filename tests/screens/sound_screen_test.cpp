// Step 10: the transfer sound played, and Back that repeats it; after it the
// sound check and the volume test, before it the volume test alone, from
// prepared recordings.
#include "tests/support/heard_sound.h"
#include "tests/support/screens_fixture.h"
#include "transfer/sound_check.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>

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
  EXPECT_EQ(helpBox()->text(), joined(97, 98) + blank + message(146) + blank + message(164));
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
  EXPECT_EQ(helpBox()->text(),
            joined(97, 98) + crlf + message(105) + blank + message(146) + blank + message(164));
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

// The sound played, with a catalogue whose numbered messages show their number.
class SoundCheckTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    if (HasFatalFailure()) return;
    std::string catalogue = syntheticCatalogue();
    for (const char* n : {"152", "153", "154", "162"}) {
      const std::string line = std::string("en ") + n + "\r\n";
      catalogue.replace(catalogue.find(line), line.size(), std::string("en ") + n + " %1\r\n");
    }
    writeText(dataDir / "message.dat", catalogue);
  }

  // Ready to transfer by sound, the microphone to hear the test tone at db.
  void toSoundReady(std::optional<double> db = std::nullopt) {
    toTransfer();
    ASSERT_EQ(window().state().step, tavo::Step::soundPath);
    if (db) microphone = test::heardTestTone(*db);
  }

  void toSoundPlayed() {
    toSoundReady();
    click(nextButton());
    ASSERT_EQ(window().state().step, tavo::Step::soundTransfer);
  }

  // Every file under the fixture's folders and the home folder, with its size.
  static std::vector<std::string> filesUnder(const std::vector<fs::path>& roots) {
    std::vector<std::string> files;
    for (const fs::path& root : roots)
      for (const auto& entry : fs::recursive_directory_iterator(root))
        files.push_back(entry.path().string() + " " +
                        (entry.is_regular_file() ? std::to_string(entry.file_size()) : std::string()));
    std::sort(files.begin(), files.end());
    return files;
  }

  // Texts as patterns: the messages as they stand, the numbers they carry as ranges.
  QString lit(int n) { return QRegularExpression::escape(message(n)); }
  // The line under a verdict that sends the user to Help.
  QString details() { return QRegularExpression::escape(crlf) + lit(61); }
  static bool matches(const QString& pattern, const QString& text) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
  }
  const QColor blue{0, 0, 255};
  const QColor red{175, 0, 0};
};

using test::Heard;

// Each verdict through the window: the status line in its colour, the advice
// first in the help, what was played, and the screen as after the sound.
TEST_F(SoundCheckTest, EachVerdictFromARecording) {
  toSoundPlayed();
  SetupWindow& f = window();
  const std::vector<std::uint8_t> image = f.state().products.programImage;
  const std::vector<std::uint8_t> wav = f.transferSound->wav();
  const std::vector<std::uint8_t> tone = tavo::testToneWav();
  EXPECT_EQ(microphoneOpened, 0) << "nothing is recorded before the user asks";
  EXPECT_TRUE(isShown(checkSoundButton()));
  EXPECT_EQ(checkSoundButton()->text(), message(145));
  EXPECT_TRUE(isShown(testVolumeButton()));
  EXPECT_EQ(testVolumeButton()->text(), message(160));
  EXPECT_EQ(helpBox()->text(), joined(97, 98) + blank + message(146) + blank + message(164));

  using Recording = std::function<std::unique_ptr<sound::RecordedInput>()>;
  const auto heardAs = [&image](Heard how) {
    return Recording([&image, how] { return test::heardTransferSound(image, how); });
  };
  const auto toneAt = [](double db) { return Recording([db] { return test::heardTestTone(db); }); };
  struct Case {
    const char* name;
    WrapButton* button;
    Recording heard;  // none: no microphone
    QString status;
    QColor colour;
    QString advice;  // empty: the help after the sound
  };
  WrapButton* check = checkSoundButton();
  WrapButton* volume = testVolumeButton();
  const std::vector<Case> cases = {
      {"the sound itself", check, heardAs(Heard::itself), lit(148) + details(), blue, lit(149)},
      {"30 dB quieter", check, heardAs(Heard::quieter), "en 154 (29|30|31)", red, lit(155)},
      // Where noise damages it is the decoder's matter: the window names the part.
      {"with noise", check, heardAs(Heard::withNoise), lit(150) + details(), red, "en 15[23] [0-9]+"},
      {"other bytes", check, heardAs(Heard::otherBytes), lit(150) + details(), red, "en 153 3"},
      {"cut short", check, heardAs(Heard::cutShort), lit(150) + details(), red, "en 152 [1-9][0-9]*"},
      {"its start lost", check, heardAs(Heard::startLost), lit(150) + details(), red, lit(151)},
      {"silence", check, heardAs(Heard::silence), lit(156) + details(), red, lit(157)},
      {"no microphone", check, nullptr, lit(158) + details(), red, lit(159)},
      {"tone at -10 dB", volume, toneAt(-10), lit(161), blue, ""},
      {"tone at -30 dB", volume, toneAt(-30), "en 162 (17|18|19)", red, ""},
      {"tone at full scale", volume, toneAt(0), lit(163), red, ""},
      {"no tone heard", volume, toneAt(-400), lit(156) + details(), red, lit(157)},
      {"no microphone for the tone", volume, nullptr, lit(158) + details(), red, lit(159)},
  };
  const std::vector<fs::path> folders = {dataDir.parent_path(), std::getenv("HOME")};
  const auto filesBefore = filesUnder(folders);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.heard)
      microphone = c.heard();
    else
      microphone.reset();
    const std::size_t played = sound.played.size();
    click(c.button);
    ASSERT_EQ(f.state().step, tavo::Step::soundTransfer);
    EXPECT_EQ(microphone, nullptr);
    if (c.heard) {
      ASSERT_EQ(sound.played.size(), played + 1);
      EXPECT_EQ(sound.played.back(), c.button == checkSoundButton() ? wav : tone);
    } else {
      EXPECT_EQ(sound.played.size(), played) << "nothing played without a microphone";
    }
    EXPECT_TRUE(matches(c.status, statusLabel()->text())) << statusLabel()->text().toStdString();
    EXPECT_EQ(statusLabel()->textColour(), c.colour);
    const QString advice = c.advice.isEmpty() ? QRegularExpression::escape(joined(97, 98)) : c.advice;
    const QString checksHelp = blank + message(146) + blank + message(164);
    EXPECT_TRUE(matches(advice + QRegularExpression::escape(checksHelp), helpBox()->text()))
        << helpBox()->text().toStdString();
    // Retry, Exit, another remote and the checks are there again.
    for (WrapButton* b :
         {backButton(), nextButton(), helpButton(), anotherButton(), checkSoundButton(), testVolumeButton()})
      EXPECT_TRUE(isShown(b)) << b->objectName().toStdString();
    EXPECT_EQ(backButton()->text(), message(7));
    EXPECT_TRUE(hasFocus(c.button));
  }
  EXPECT_EQ(filesUnder(folders), filesBefore) << "a recording was written";

  // Retry after a check: ready to transfer again; Enter plays the plain sound.
  press(Qt::Key_Escape);
  EXPECT_EQ(f.state().step, tavo::Step::soundPath);
  EXPECT_TRUE(checkSoundButton()->isHidden());
  press(Qt::Key_Return);
  EXPECT_EQ(f.state().step, tavo::Step::soundTransfer);
  EXPECT_EQ(sound.played.back(), wav);
}

// A sound check whose sound cannot be played: as for the plain sound, the
// screen ready to transfer again under the box that says so.
TEST_F(SoundCheckTest, SoundThatCannotBePlayed) {
  toSoundPlayed();
  microphone = test::heardTransferSound(window().state().products.programImage, Heard::itself);
  sound.playFails = true;
  click(checkSoundButton());
  EXPECT_EQ(window().state().step, tavo::Step::soundPath);
  ASSERT_EQ(boxes.shown.size(), 1U);
  EXPECT_EQ(boxes.shown[0].text, message(107));
  EXPECT_TRUE(checkSoundButton()->isHidden());
  EXPECT_TRUE(isShown(nextButton()));
}

// The window answers while it listens: a close there ends the check and the window.
TEST_F(SoundCheckTest, ClosedWhileListening) {
  toSoundPlayed();
  microphone = test::heardTransferSound(window().state().products.programImage, Heard::itself);
  bool listening = false;
  whenMicrophoneOpens = [&] {
    listening = statusLabel()->text() == message(147) && checkSoundButton()->isHidden() &&
                backButton()->isHidden() && nextButton()->isHidden();
    later([&] { window().close(); });
  };
  click(checkSoundButton());
  EXPECT_TRUE(listening);
  EXPECT_TRUE(window().isUnloaded());
}

// Enter and Space press the focused check; Esc while it listens changes nothing.
TEST_F(SoundCheckTest, KeysPressTheFocusedCheck) {
  toSoundPlayed();
  const std::vector<std::uint8_t> image = window().state().products.programImage;
  int escapes = 0;
  whenMicrophoneOpens = [&] {
    QTest::keyClick(&window(), Qt::Key_Escape);
    ++escapes;
  };
  for (const auto& [button, key] :
       {std::pair{checkSoundButton(), Qt::Key_Return}, std::pair{testVolumeButton(), Qt::Key_Space}}) {
    SCOPED_TRACE(button->objectName().toStdString());
    microphone = test::heardTransferSound(image, Heard::itself);
    const int opened = microphoneOpened;
    button->setFocus(Qt::TabFocusReason);
    press(key);
    EXPECT_EQ(microphoneOpened, opened + 1);
    EXPECT_EQ(window().state().step, tavo::Step::soundTransfer);
    EXPECT_TRUE(hasFocus(button));
  }
  EXPECT_EQ(escapes, 2);
}

// Before the sound only the volume test is offered: the sound check replays the
// transfer itself. Nothing is recorded until it is pressed.
TEST_F(SoundCheckTest, OnlyTheVolumeTestBeforeTheSound) {
  toSoundReady();
  EXPECT_TRUE(checkSoundButton()->isHidden());
  EXPECT_TRUE(isShown(testVolumeButton()));
  EXPECT_EQ(microphoneOpened, 0);
  EXPECT_TRUE(sound.played.empty());
}

// The volume test on the screen ready to transfer by sound: each advice, the
// screen still ready with Transfer focused, and the advice first in the help.
TEST_F(SoundCheckTest, VolumeTestBeforeTheTransfer) {
  toSoundReady();
  SetupWindow& f = window();
  const std::vector<std::uint8_t> wav = f.transferSound->wav();
  const std::vector<std::uint8_t> tone = tavo::testToneWav();
  const QString caption = captionLabel()->text();
  const QString readyHelp = joined(88, 97) + blank + message(164);
  ASSERT_EQ(helpBox()->text(), readyHelp);

  struct Case {
    const char* name;
    std::optional<double> db;  // the tone heard at; none: no microphone
    QString status;
    QColor colour;
    QString advice;  // first in the help
  };
  const std::vector<Case> cases = {
      {"right", -10.0, lit(161), blue, lit(161)},
      {"too low", -30.0, "en 162 (17|18|19)", red, "en 162 (17|18|19)"},
      {"too high", 0.0, lit(163), red, lit(163)},
      {"nothing heard", -400.0, lit(156) + details(), red, lit(157)},
      {"no microphone", std::nullopt, lit(158) + details(), red, lit(159)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.db)
      microphone = test::heardTestTone(*c.db);
    else
      microphone.reset();
    const std::size_t played = sound.played.size();
    click(testVolumeButton());
    ASSERT_EQ(f.state().step, tavo::Step::soundPath);
    EXPECT_EQ(microphone, nullptr);
    if (c.db) {
      ASSERT_EQ(sound.played.size(), played + 1);
      EXPECT_EQ(sound.played.back(), tone);
    } else {
      EXPECT_EQ(sound.played.size(), played) << "nothing played without a microphone";
    }
    EXPECT_TRUE(matches(c.status, statusLabel()->text())) << statusLabel()->text().toStdString();
    EXPECT_EQ(statusLabel()->textColour(), c.colour);
    EXPECT_EQ(widthOf(statusLabel()), 3120) << "clear of the keypad picture";
    EXPECT_TRUE(matches(c.advice + QRegularExpression::escape(blank + readyHelp), helpBox()->text()))
        << helpBox()->text().toStdString();
    // Still ready to transfer: the caption, the keys, Back, Help, Transfer focused.
    EXPECT_EQ(captionLabel()->text(), caption);
    EXPECT_TRUE(isShown(soundKeypadPicture()));
    for (WrapButton* b : {backButton(), nextButton(), helpButton(), testVolumeButton()})
      EXPECT_TRUE(isShown(b)) << b->objectName().toStdString();
    EXPECT_TRUE(checkSoundButton()->isHidden());
    EXPECT_TRUE(anotherButton()->isHidden());
    EXPECT_EQ(nextButton()->text(), message(14));
    EXPECT_EQ(backButton()->text(), message(4));
    EXPECT_TRUE(hasFocus(nextButton()));
  }
  EXPECT_EQ(microphoneOpened, static_cast<int>(cases.size()));

  // Help holds the advice and gives the focus back to Transfer, where Enter
  // plays the transfer sound, not the tone.
  press(Qt::Key_F1);
  EXPECT_TRUE(isShown(helpBox()));
  press(Qt::Key_F1);
  EXPECT_TRUE(hasFocus(nextButton()));
  press(Qt::Key_Return);
  EXPECT_EQ(f.state().step, tavo::Step::soundTransfer);
  EXPECT_EQ(sound.played.back(), wav);
  EXPECT_EQ(statusLabel()->text(), message(99));
  EXPECT_EQ(microphoneOpened, static_cast<int>(cases.size())) << "the transfer records nothing";
}

// Back after a volume test leads where it did before, and the ready screen
// opens again with its instructions.
TEST_F(SoundCheckTest, BackAfterTheVolumeTest) {
  toSoundReady(-10);
  click(testVolumeButton());
  ASSERT_EQ(statusLabel()->text(), message(161));
  press(Qt::Key_Escape);
  EXPECT_EQ(window().state().step, tavo::Step::modelDetails);
  click(nextButton());
  ASSERT_EQ(window().state().step, tavo::Step::soundPath);
  EXPECT_EQ(statusLabel()->text(), joined(85, 86) + message(61));
  EXPECT_EQ(helpBox()->text(), joined(88, 97) + blank + message(164));
  EXPECT_TRUE(isShown(testVolumeButton()));
}

// A tone that cannot be played: the instructions again under the box that says so.
TEST_F(SoundCheckTest, ToneThatCannotBePlayedBeforeTheTransfer) {
  toSoundReady(-10);
  sound.playFails = true;
  bool readyBehindTheBox = false;
  boxes.whileOpen = [&](const ShownBox&) {
    readyBehindTheBox = isShown(nextButton()) && isShown(testVolumeButton()) &&
                        statusLabel()->text() == joined(85, 86) + message(61);
  };
  click(testVolumeButton());
  EXPECT_EQ(window().state().step, tavo::Step::soundPath);
  ASSERT_EQ(boxes.shown.size(), 1U);
  EXPECT_EQ(boxes.shown[0].text, message(107));
  EXPECT_TRUE(readyBehindTheBox);
  EXPECT_EQ(statusLabel()->textColour(), QColor(150, 0, 150));
  EXPECT_EQ(widthOf(statusLabel()), 3210);
  EXPECT_EQ(helpBox()->text(), joined(88, 97) + blank + message(164));
  EXPECT_TRUE(hasFocus(nextButton()));
}

// While the tone plays the window answers; a close there ends the test and the window.
TEST_F(SoundCheckTest, ClosedWhileTheVolumeTestListens) {
  toSoundReady(-10);
  bool listening = false;
  whenMicrophoneOpens = [&] {
    listening = statusLabel()->text() == message(147) && testVolumeButton()->isHidden() &&
                backButton()->isHidden() && nextButton()->isHidden() && helpButton()->isHidden();
    later([&] { window().close(); });
  };
  const std::vector<std::uint8_t> wav = window().transferSound->wav();
  click(testVolumeButton());
  EXPECT_TRUE(listening);
  EXPECT_TRUE(window().isUnloaded());
  EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), wav), 0) << "the transfer went on";
}

// Tab reaches the volume test from Transfer and Space presses it; Esc while it
// listens changes nothing, and the focus is back on Transfer after it.
TEST_F(SoundCheckTest, KeysOnTheReadyScreen) {
  toSoundReady(-10);
  ASSERT_TRUE(hasFocus(nextButton()));
  int escapes = 0;
  whenMicrophoneOpens = [&] {
    QTest::keyClick(&window(), Qt::Key_Escape);
    ++escapes;
  };
  press(Qt::Key_Tab);
  ASSERT_TRUE(hasFocus(testVolumeButton()));
  press(Qt::Key_Space);
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(microphoneOpened, 1);
  EXPECT_EQ(window().state().step, tavo::Step::soundPath);
  EXPECT_EQ(statusLabel()->text(), message(161));
  EXPECT_TRUE(hasFocus(nextButton()));
}

class SoundCheckUsbTest : public ScreensFixture {};

// Neither check is offered over USB, before the transfer or after it.
TEST_F(SoundCheckUsbTest, NotOfferedOverUsb) {
  connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote());
  toTransfer();
  ASSERT_EQ(window().state().step, tavo::Step::transferPreparation);
  EXPECT_TRUE(testVolumeButton()->isHidden());
  click(nextButton());
  ASSERT_EQ(window().state().step, tavo::Step::usbTransfer);
  EXPECT_TRUE(checkSoundButton()->isHidden());
  EXPECT_TRUE(testVolumeButton()->isHidden());
  EXPECT_EQ(microphoneOpened, 0);
}

}  // namespace
}  // namespace tavo::testing
