// tavo sound --play --check and tavo sound --test: the sound played while the
// microphone listens, and what was heard.
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "builder/image_format.h"
#include "cli/cli_io.h"
#include "cli/image_delivery.h"
#include "cli/stop_signals.h"
#include "platform/sound/sound_factory.h"
#include "transfer/sound_check.h"
#include "transfer/transfer_sound.h"

namespace tavo::cli {

namespace {

// The level as printed: "-3.1", or "-" for none.
std::string levelText(const std::optional<double>& db) {
  // No level at all is shown as a bare hyphen, which a script can tell from a number by its lack
  // of digits.
  if (!db) return "-";
  // Rounded first, so that a level just below 0 does not print as "-0.0".
  const double tenths = std::round(std::max(*db, -99.9) * 10.0);
  // The floor of -99.9 turns even minus infinity into a short number. As examples, -3.14 becomes
  // -31 tenths and prints "-3.1", while -0.04 rounds to zero and prints "0.0".
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", tenths == 0 ? 0.0 : tenths / 10.0);
  return text;
}

// Turns the sign round for use in a sentence: -30.4 gives "30 dB below full scale". A level above
// full scale, such as 0.4, is held at 0 so that no negative distance appears.
std::string dbBelowFullScale(double db) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f dB below full scale", std::max(-db, 0.0));
  return text;
}

// These words form the second field of the "check" line and are listed in the help of tavo sound,
// so scripts may depend on them. The switch has no default, which lets a compiler warn when a
// verdict is added without a name.
const char* verdictName(SoundVerdict v) {
  switch (v) {
    case SoundVerdict::exact:
      return "exact";
    case SoundVerdict::damaged:
      return "damaged";
    case SoundVerdict::tooQuiet:
      return "too-quiet";
    case SoundVerdict::nothingHeard:
      return "nothing-heard";
    case SoundVerdict::noMicrophone:
      return "no-microphone";
  }
  return "";
}

// Gives the second field of the "level" line. Two of the words are the same as in verdictName, so
// both outputs name a missing microphone and a silent recording alike.
const char* adviceName(LevelAdvice a) {
  switch (a) {
    case LevelAdvice::right:
      return "right";
    case LevelAdvice::raise:
      return "raise";
    case LevelAdvice::lower:
      return "lower";
    case LevelAdvice::nothingHeard:
      return "nothing-heard";
    case LevelAdvice::noMicrophone:
      return "no-microphone";
  }
  return "";
}

// Which counters of the check are read depends on the kind of damage: bytesHeard only for a sound
// that breaks off, wrongCount and firstWrong only for wrong bytes.
std::string damageLine(const SoundCheck& c) {
  switch (c.damage) {
    case SoundDamage::noStart:
      return "heard, but damaged: the beginning of the sound (lead-in and start marks) was not recognised; "
             "likely cause: an output that starts late and cuts it off, such as Bluetooth speakers or HDMI";
    case SoundDamage::brokeOff:
      return "heard, but damaged: the sound breaks off after " + std::to_string(c.bytesHeard) + " of the " +
             std::to_string(imageSize) +
             " image bytes; likely cause: the output dropped out or stopped early (Bluetooth speakers, a "
             "busy "
             "sound server, another program's sound)";
    case SoundDamage::wrongBytes:
      return "heard, but damaged: " + std::to_string(c.wrongCount) + " of the " + std::to_string(imageSize) +
             " image bytes differ, the first at byte " + std::to_string(c.firstWrong) +
             "; likely cause: noise in the room, or a sound effect of the output (equaliser, noise "
             "suppression, \"enhancements\") that changes the tones";
    // A damaged verdict without a known kind falls through to the plain sentence below, so the
    // result is never empty.
    case SoundDamage::none:
      break;
  }
  return "heard, but damaged";
}

// Prints the line for scripts on standard output and the advice for people on standard error, and
// maps the verdict to its exit status.
int reportCheck(const Invocation& inv, const SoundCheck& c) {
  *inv.out << "check\t" << verdictName(c.verdict) << '\t' << levelText(c.levelDb) << '\n';
  // Flushed before fail writes, so that the two streams appear in this order on a terminal.
  inv.out->flush();
  switch (c.verdict) {
    case SoundVerdict::exact:
      return exitOk;
    case SoundVerdict::damaged:
      return fail(inv, exitDamaged, damageLine(c) + "; then try again");
    case SoundVerdict::tooQuiet:
      // The level is dereferenced unchecked: a too-quiet verdict must come with a measured level.
      return fail(inv, exitTooQuiet,
                  "heard too quietly: " + dbBelowFullScale(*c.levelDb) +
                      "; raise the volume and hold the remote near the speaker, then try again");
    case SoundVerdict::nothingHeard:
      return fail(
          inv, exitNothingHeard,
          "heard nothing of the sound: the output is muted, or the sound went to another output device "
          "(HDMI, a headset), or the microphone is muted; check them, then try again");
    case SoundVerdict::noMicrophone:
      // Needs no advice here; playAndCheckImage prints its own message when no microphone opens.
      break;
  }
  return exitNoMicrophone;
}

// The recording as a WAV file.
std::vector<std::uint8_t> recordingWav(const sound::PcmFormat& format,
                                       const std::vector<std::uint8_t>& samples) {
  // Starts with room for the header, so the samples land right behind it without being moved
  // later.
  std::vector<std::uint8_t> wav(sound::wavHeaderSize);
  wav.insert(wav.end(), samples.begin(), samples.end());
  // Written last, when the vector has its final length and the header can agree with it.
  sound::writeWavHeader(wav, format);
  return wav;
}

}  // namespace

int playAndCheckImage(const Invocation& inv, std::span<const std::uint8_t> image, const std::string& keep) {
  // Opened before the speaker, so that a missing microphone is known before a sound starts and the
  // plain playImage can take over.
  auto microphone = sound::makeSoundInput();
  if (!microphone) {
    // The transfer goes on all the same: only its check is missing.
    if (const int played = playImage(inv, image); played != exitOk) return played;
    *inv.out << "check\t" << verdictName(SoundVerdict::noMicrophone) << "\t-\n";
    inv.out->flush();
    return fail(inv, exitNoMicrophone,
                "no microphone to check with (" + microphone.error() + "); the sound was played unchecked");
  }
  // Reached only with a microphone open; playImage opens a speaker of its own in the other case,
  // so the device is not opened twice.
  const std::unique_ptr<sound::SoundOutput> output = openSpeaker();
  if (!output) return fail(inv, exitFailed, noSoundDevice);
  TransferSound store(*output);
  store.encode(image);
  // The image goes in along with its sound so that the heard bytes can be compared with it. The
  // last argument asks for the recording, which is needed only when a file name was given.
  const CheckRun run =
      checkTransferSound(*output, **microphone, store.wav(), image, StopSignals::stopCheck(), !keep.empty());
  // Asked before run.played is looked at, because a playback broken off by Ctrl-C must end with
  // the signal's status and not be reported as a device failure.
  if (StopSignals::requested()) return StopSignals::exitCode();
  if (!run.played) return fail(inv, exitFailed, "the sound could not be played");
  // Saved before the verdict is reported, so a damaged or quiet recording is kept too. If the
  // writing fails, its status is returned and no check line is printed.
  if (!keep.empty()) {
    if (const int written = writeBytes(inv, recordingWav((*microphone)->format(), run.recording), keep);
        written != exitOk)
      return written;
  }
  return reportCheck(inv, run.check);
}

// Relies on the caller to hold a StopSignals object, as cmdSound does. Unlike the check of an
// image, it plays nothing without a microphone, since a tone that nobody measures gives no advice.
int measureVolume(const Invocation& inv) {
  const std::unique_ptr<sound::SoundOutput> output = openSpeaker();
  if (!output) return fail(inv, exitFailed, noSoundDevice);
  auto microphone = sound::makeSoundInput();
  if (!microphone) {
    // The same line as the check's: scripts read one line on standard output.
    *inv.out << "level\t" << adviceName(LevelAdvice::noMicrophone) << "\t-\n";
    return fail(inv, exitNoMicrophone, "no microphone to measure with (" + microphone.error() + ")");
  }
  const LevelTest test = testSoundLevel(*output, **microphone, StopSignals::stopCheck());
  if (StopSignals::requested()) return StopSignals::exitCode();
  if (!test.played) return fail(inv, exitFailed, "the test tone could not be played");
  *inv.out << "level\t" << adviceName(test.advice) << '\t' << levelText(test.levelDb) << '\n';
  inv.out->flush();
  // Only the advice "right" gives status 0. Here "raise" shares its status with a check that was
  // heard too quietly, while "lower" has one of its own.
  switch (test.advice) {
    case LevelAdvice::right:
      return exitOk;
    case LevelAdvice::raise:
      // Needs a level to work with, so this advice must come with one; the distance below full
      // scale and the suggested change are both computed from it.
      return fail(inv, exitTooQuiet,
                  "the tone is heard " + dbBelowFullScale(*test.levelDb) + ": raise the volume by about " +
                      std::to_string(volumeToRaiseDb(*test.levelDb)) + " dB before the transfer");
    case LevelAdvice::lower:
      return fail(inv, exitTooLoud,
                  "the tone is too loud and distorts: lower the volume a little before the transfer");
    case LevelAdvice::nothingHeard:
      return fail(inv, exitNothingHeard,
                  "the tone was not heard: the output is muted, or the sound went to another output device "
                  "(HDMI, a headset)");
    case LevelAdvice::noMicrophone:
      // Covered by the early return above when no microphone opens; if the test itself gives this
      // advice, only the exit status adds to the printed line.
      break;
  }
  return exitNoMicrophone;
}

}  // namespace tavo::cli
