// tavo sound, send and decode, run as a program on a fixture database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hex.h"
#include "database/data_files.h"
#include "platform/sound/sound_output.h"
#include "tests/builder/build_helpers.h"
#include "tests/support/code_db.h"
#include "tests/support/code_numbers.h"
#include "tests/transfer/transfer_fixtures.h"
#include "transfer/transfer_sound.h"
#include "transfer/usb_exchange.h"

namespace {

using tavo::test::Bytes;
using tavo::test::linesOf;
using tavo::test::runTavo;

// Captured output arrives as a string even when it is a WAV or an image; as bytes it can be
// compared with what the libraries return.
Bytes asBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Gives a test its own database with code set 7 and a separate directory for output files.
// Expected images are built in the test process from the same database that the program is pointed
// at, so program and libraries can be compared byte for byte.
class TransferCommands : public ::testing::Test {
 protected:
  tavo::fixture::TempDir db;
  tavo::fixture::TempDir work;
  std::string dir;

  void SetUp() override {
    auto tables = tavo::fixture::standardTables();
    tables.addCodeSet(7, tavo::fixture::keysUsing({{1, 5, 0x11, 0x22, 0, 0}}));
    tables.write(db.path());
    // The option that points tavo at the fixture database, with the path quoted for the shell and
    // a trailing space so that a command can be appended directly.
    dir = "-C '" + db.path().string() + "' ";
  }
  // The path is returned without quotes and goes into a shell command as it is, so keep names free
  // of spaces and shell characters.
  std::string file(const char* name) const { return (work.path() / name).string(); }
  // The image and its sound as the libraries make them.
  Bytes image(long timer = 0) const {
    auto feature = tavo::defaultFeatureBlock();
    // A timer of 0 stands for no --timer option and leaves the default feature block alone; the
    // program itself refuses 0 as an option value.
    if (timer > 0) tavo::setTimer(feature, static_cast<int>(timer));
    return tavo::fixture::buildImage(db.path(), tavo::test::codeSetNumbered(7), feature).image;
  }
};

// Goes round in a circle: sound to stdout, sound to a file, then decode of that file to stdout and
// to another file. Where -o is given, stdout has to stay empty.
TEST_F(TransferCommands, SoundWritesTheWavThatDecodeReadsBack) {
  ASSERT_EQ(image().size(), 448u);
  const auto toStdout = runTavo(dir + "sound 7");
  EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err;
  EXPECT_EQ(asBytes(toStdout.out), tavo::transferSoundOf(image()));

  // 254 is the highest timer accepted; 0 and 255 are among the refused arguments further down.
  const auto toFile = runTavo(dir + "sound 7 --timer 254 -o " + file("s.wav"));
  EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(tavo::readWholeFile(file("s.wav")), tavo::transferSoundOf(image(254)));

  // Runs without the database option, since decoding needs nothing but the recording.
  const auto decoded = runTavo("decode " + file("s.wav"));
  EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
  EXPECT_EQ(asBytes(decoded.out), image(254));
  const Bytes withTimer = image(254);
  // The other comparisons use the image builder on both sides and would miss a mistake in it.
  // These fixed bytes check the timer independently of it.
  EXPECT_EQ(withTimer[5], 0xD0);
  EXPECT_EQ(withTimer[6], 0x17);

  const auto decodedToFile = runTavo("decode " + file("s.wav") + " -o " + file("image"));
  EXPECT_EQ(decodedToFile.exitCode, 0) << decodedToFile.err;
  EXPECT_EQ(tavo::readWholeFile(file("image")), image(254));
}

// runTavo sets TAVO_AUDIO=none, so --play goes through without a sound device. The WAV must not
// end up on stdout in this mode.
TEST_F(TransferCommands, SoundPlaysSilentlyUnderTests) {
  const auto run = runTavo(dir + "sound 7 --play");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(TransferCommands, SendOverTheSimulatedInterface) {
  const auto run = runTavo(dir + "send 7 --simulate");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The exchange log ends its lines with CR LF, while the program has to print plain line ends.
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
  const auto lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), 87u);
  EXPECT_EQ(lines[0], "T 000080C001C00000");
  EXPECT_EQ(lines[1], "R 0000801000000000");
  const Bytes sent = image();
  EXPECT_EQ(lines[2], "T " + tavo::hexBytes(std::span(sent).first(8)));
  EXPECT_EQ(lines[85], "R 0000801000000001");
  EXPECT_EQ(lines[86], "status\t1");
  // The simulated remote's log is the same every time.
  EXPECT_EQ(runTavo(dir + "send 7 --simulate").out, run.out);
}

// runTavo sets TAVO_INTERFACE=none unless told otherwise, so no device is found. This has its own
// exit code, 3, and the message points to the sound as the other way to transfer.
TEST_F(TransferCommands, SendWithoutAnInterface) {
  const auto run = runTavo(dir + "send 7");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("tavo sound --play"), std::string::npos) << run.err;
}

TEST_F(TransferCommands, FailuresAndBadArguments) {
  tavo::fixture::writeText(work.path() / "text.wav", "not a sound");
  Bytes damaged = image();
  damaged[0] ^= 0x01;  // the checksum no longer holds
  // The sound is intact and only the image in it is wrong. The decoder returns such a single copy
  // unchecked, so the refusal has to come from the decode command.
  tavo::fixture::writeFile(work.path() / "damaged.wav", tavo::transferSoundOf(damaged));
  struct Case {
    const char* name;
    std::string args;
    int exitCode;
    std::string errorPart;
  };
  // Exit code 1 is for a request that was understood but came to nothing: an unknown code set, a
  // file that is not a WAV, a checksum that fails. Code 2 is for wrong arguments and for a
  // database or file that cannot be read.
  const Case cases[] = {
      {"no such code set", dir + "sound 99", 1, "tavo: "},
      {"send of no such code set", dir + "send 99 --simulate", 1, "tavo: "},
      {"missing database", "-C '" + work.path().string() + "' sound 7", 2, "tavo: "},
      {"no code", dir + "sound", 2, "give a code number"},
      {"timer 0", dir + "sound 7 --timer 0", 2, "--timer"},
      {"timer 255", dir + "send 7 --timer 255", 2, "--timer"},
      {"-o and --play", dir + "sound 7 -o x --play", 2, "not both"},
      {"--simulate is for send", dir + "sound 7 --simulate", 2, "unknown option"},
      {"--play is for sound", dir + "send 7 --play", 2, "unknown option"},
      {"-o is not for send", dir + "send 7 -o x", 2, "unknown option"},
      {"code and file", dir + "sound 7 --file x.zel", 2, "not both"},
      {"decode without a file", "decode", 2, "give a WAV file"},
      {"decode of a missing file", "decode " + file("none.wav"), 2, "cannot read"},
      {"decode of a text", "decode " + file("text.wav"), 1, "not a WAV file"},
      {"decode with a bad checksum", "decode " + file("damaged.wav"), 1, "checksum does not hold"},
  };
  for (const auto& c : cases) {
    const auto run = runTavo(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
    // Nothing may reach stdout on failure, or a redirected command would leave a damaged image or
    // sound behind.
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << c.name << ": " << run.err;
  }
}

// Asked-for help counts as success and goes to stdout, unlike the messages about wrong arguments,
// which go to stderr.
TEST_F(TransferCommands, HelpExplainsEachCommand) {
  for (const char* command : {"sound", "send", "decode"}) {
    const auto run = runTavo(std::string(command) + " --help");
    EXPECT_EQ(run.exitCode, 0) << command;
    EXPECT_NE(run.out.find(std::string("Usage: tavo ")), std::string::npos) << command;
    EXPECT_NE(run.out.find("Exit status"), std::string::npos) << command;
  }
}

}  // namespace
