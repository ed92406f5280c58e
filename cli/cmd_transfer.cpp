// tavo sound, tavo send and tavo decode: the two ways an image travels to the
// remote, and the check of a recorded transfer sound.
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "builder/image_builder.h"
#include "builder/image_format.h"
#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/code_args.h"
#include "cli/image_delivery.h"
#include "cli/stop_signals.h"
#include "core/hex.h"
#include "database/data_files.h"
#include "platform/hid/hid_factory.h"
#include "platform/hid/simulated_hid.h"
#include "platform/sound/alsa_output.h"
#include "platform/sound/sound_factory.h"
#include "transfer/interface_link.h"
#include "transfer/interface_search.h"
#include "transfer/sound_decoder.h"
#include "transfer/transfer_sound.h"
#include "transfer/usb_exchange.h"
#include "transfer/wire_protocol.h"

namespace tavo::cli {

namespace {

// Carries a built image to the remote as a sound or through the USB interface, and recovers an
// image from a recorded sound. The commands parse their arguments, build or decode the image, and
// only then touch a device or an output. The functions outside the unnamed namespace, openSpeaker,
// playImage and sendImage, are shared with other commands. They ask StopSignals whether a signal
// came, so a StopSignals object has to be alive in the caller while they run. That question comes
// before a result is judged, so an interrupted transfer ends with the signal's status.
constexpr std::string_view soundUsage =
    "Usage: tavo [-C DIR] sound (CODE | --file PATH) [--timer N]\n"
    "                           [-o OUT | --play [--check [--keep FILE]]]\n"
    "       tavo sound --test\n"
    "\n"
    "Builds the programming image and the transfer sound that carries it (8-bit mono\n"
    "WAV at 22050 Hz) and writes the WAV to OUT, or to standard output when -o is not\n"
    "given. With --play the sound is played instead, and the command returns when it\n"
    "has been played; hold the remote near the speaker, as the setup window says.\n"
    "\n"
    "With --check the default capture device (the microphone) records while the sound\n"
    "plays, up to 1.5 s after it, in memory only; the recording is decoded as it comes\n"
    "in and \"check<TAB>VERDICT<TAB>LEVEL\" is printed, LEVEL being the loudest 20 ms\n"
    "heard in dB against a full-scale sine (\"-\" for silence). VERDICT is exact (the\n"
    "image was heard whole), damaged (standard error says which part and the likely\n"
    "cause), too-quiet (more than 24 dB below full scale), nothing-heard (a muted\n"
    "output or the wrong output device) or no-microphone (the sound is played\n"
    "unchecked). --test plays a test tone of one second instead and prints\n"
    "\"level<TAB>ADVICE<TAB>LEVEL\": right, raise, lower or nothing-heard.\n"
    "\n";

constexpr std::string_view soundExit =
    "\n"
    "Exit status: 0 done (--check: heard exactly; --test: the volume is right); 1 the\n"
    "image cannot be built or the sound cannot be played (the reason is printed on\n"
    "standard error); 2 bad arguments, a missing data file, or standard output is a\n"
    "terminal and -o is not given; 6 heard, but damaged; 7 heard too quietly (raise\n"
    "the volume); 8 heard nothing; 9 no microphone to check with; 10 (--test) too\n"
    "loud (lower the volume); 130 (143) stopped by Ctrl-C (SIGTERM) between two sound\n"
    "buffers, with no output file written.\n";

constexpr std::string_view sendUsage =
    "Usage: tavo [-C DIR] send (CODE | --file PATH) [--timer N] [--simulate]\n"
    "\n"
    "Builds the programming image and sends it to the remote through the USB infrared\n"
    "interface. Prints the exchange, one report a line (\"T\" sent, \"R\" received, in\n"
    "hexadecimal), then \"status<TAB>N\" with the remote's final status.\n"
    "\n";

// The status `tavo send` prints for an exchange that ended without one.
constexpr int noValidAnswerPrinted = wire::code(wire::StatusCode::noValidAnswer);

// The reply time-out comes from the wire protocol.
std::string sendExit() {
  return "  --simulate   use a simulated interface with a well-behaved remote.\n"
         "\n"
         "Exit status: 0 the remote reports success (status 1 or 32); 1 any other status,\n"
         "an interface of another release, or an image that cannot be built; 2 bad\n"
         "arguments or a missing data file; 3 no interface found (tavo sound --play sends\n"
         "the image as a sound instead); 4 a failure on the wire: no reply within " +
         wire::replyTimeoutText() +
         ",\n"
         "the interface vanished or refused a report (one line on standard error says\n"
         "which, after which block); 5 another program holds the interface (it is named;\n"
         "try again when it is done); 130 (143) stopped by Ctrl-C (SIGTERM) between two\n"
         "reports.\n";
}

constexpr std::string_view decodeArgsHelp =
    "Usage: tavo decode WAVFILE [-o OUT]\n"
    "\n"
    "Recovers the 448-byte programming image from a transfer sound, such as one made\n"
    "by tavo sound or a recording of the speaker (WAV, 8 or 16 bits, mono or stereo,\n"
    "at most 10 minutes long), checks its checksum and writes the image to OUT\n"
    "(-o OUT, --output=OUT), or to standard output (-o - also when it is a terminal).\n"
    "WAVFILE - reads standard input.\n"
    "\n"
    "Exit status: 0 image recovered and its checksum holds; 1 no image, or its checksum\n"
    "does not hold (the reason is printed on standard error); 2 bad arguments or a\n"
    "file that cannot be read.\n";

struct DecodeArgs {
  // A single "-" stands for standard input.
  std::string wavFile;
  std::optional<std::string> out;  // none: standard output
};

// Accepts one WAV name and at most one -o, in either order. A value for -o is taken from the next
// argument before the walk sees it, so it may start with a hyphen.
Result<DecodeArgs> parseDecodeArgs(const std::vector<std::string>& args) {
  DecodeArgs a;
  // Kept apart from the name because an empty argument also counts as given: with a second name
  // after it the message is "more than one", and alone it is refused after the loop.
  bool haveWav = false;
  OptionWalk walk;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (walk.endsOptions(arg)) continue;
    const std::string_view option = walk.option(arg);
    if (option == "-o") {
      if (i + 1 >= args.size()) return tavo::fail("-o needs a value");
      if (auto taken = takeOnce(a.out, arg, outputName(args[++i])); !taken) return tavo::fail(taken.reason());
    } else if (option.size() > 1 && option[0] == '-') {
      // A lone "-" has one character only, passes by this branch and becomes the WAV name.
      return tavo::fail("unknown option '" + arg + "'");
    } else {
      if (haveWav) return tavo::fail("more than one WAV file");
      a.wavFile = arg;
      haveWav = true;
    }
  }
  if (!haveWav || a.wavFile.empty()) return tavo::fail("give a WAV file (see tavo decode --help)");
  return a;
}

}  // namespace

const std::string_view noSoundDevice =
    "no sound device opens (ALSA \"default\"); write the sound with -o and play it another way";

// Returns null when no device opens, and callers must test for that. The silent output counts as a
// device, so playing and checking run the same path with it.
std::unique_ptr<sound::SoundOutput> openSpeaker() {
  // Silent when asked for; otherwise a device that does not open is a failure, not silence.
  if (sound::silencedByEnvironment()) return std::make_unique<sound::SilentOutput>();
  return sound::openAlsaOutput();
}

// Plays the image and returns only when the sound has ended or a signal stopped it. The image
// needs to live no longer than this call.
int playImage(const Invocation& inv, std::span<const std::uint8_t> image) {
  const std::unique_ptr<sound::SoundOutput> output = openSpeaker();
  if (!output) return fail(inv, exitFailed, noSoundDevice);
  // The sound is made for this output, so output is declared first and is destroyed after the
  // store.
  TransferSound store(*output);
  store.encode(image);
  // Gets the stop check so that a long sound can be broken off while it plays, not just before or
  // after.
  const bool played = output->playAndWait(store.wav(), StopSignals::stopCheck());
  // A stopped playback may also come back as not played; asking for the signal first keeps it from
  // being reported as a device failure.
  if (StopSignals::requested()) return StopSignals::exitCode();
  if (!played) return fail(inv, exitFailed, "the sound could not be played");
  return exitOk;
}

// Searches for the interface, explains why it cannot be used if that is so, and otherwise runs the
// exchange and reports the remote's status. A simulated layer goes through the very same steps, so
// --simulate exercises the search, the exchange and the report as well.
int sendImage(const Invocation& inv, std::span<const std::uint8_t> image, bool simulate, ExchangeLog log) {
  const std::unique_ptr<hid::HidLayer> layer =
      simulate ? std::unique_ptr<hid::HidLayer>(hid::makeSimulatedInterface()) : hid::makeHidLayer();
  // Works on the layer by reference, so the layer is declared before it and outlives it.
  InterfaceLink link(*layer);
  // Set before the search, so that a signal is noticed while the search waits for an answer and
  // not only during the exchange.
  link.whileWaiting = StopSignals::pumpEvents();
  const InterfaceSearchResult interface = findInterface(link);
  // An interrupted search proves nothing about the interface, so the signal is handled before the
  // finding is turned into advice.
  if (StopSignals::requested()) return StopSignals::exitCode();
  // Only the usb case leaves the switch; the others return. The exchange below can therefore rely
  // on an interface that was found, opened and has the right release.
  switch (interface.found) {
    case InterfaceFound::notOpenable:
      return fail(inv, exitNoDevice,
                  "the USB infrared interface " + interface.devicePath +
                      " is plugged in, but this user may not open it; tavo doctor says how to fix that, "
                      "or send the image as a sound with tavo sound --play");
    case InterfaceFound::unreadable:
      return fail(inv, exitNoDevice,
                  unreadableLine(interface) +
                      "; plug it in again, or send the image as a sound with tavo sound --play");
    case InterfaceFound::none:
      return fail(inv, exitNoDevice,
                  "no USB infrared interface found; plug it in, or send the image as a sound with "
                  "tavo sound --play");
    // Has its own exit status, so a script can tell a busy interface, worth another try later,
    // from a missing one.
    case InterfaceFound::inUse:
      return fail(inv, exitInUse, inUseLine(interface) + "; try again when it is done");
    case InterfaceFound::otherRelease:
      return fail(inv, exitFailed,
                  "the interface has release 0x" + hexDigits(interface.release, 4) +
                      "; only release 0x0101 takes images over USB");
    case InterfaceFound::usb:
      break;
  }

  const ExchangeResult result = exchangeImage(link, image, StopSignals::pumpEvents());
  // Closed as soon as the exchange is over, before a result is judged, so that the early returns
  // below do not have to do it.
  link.close();
  if (StopSignals::requested()) return StopSignals::exitCode();
  // With the log left out this is empty and the loop below does nothing, but the status line is
  // still printed.
  std::string printed = log == ExchangeLog::printed ? result.log : std::string();
  // Erasing one character at the match removes the carriage return and keeps the line feed: "T
  // 01\r\n" becomes "T 01\n". The next search can start at the same index because the text has
  // moved up by one.
  for (std::size_t at = printed.find("\r\n"); at != std::string::npos; at = printed.find("\r\n", at))
    printed.erase(at, 1);
  // An exchange without a final status prints as 255, the status of no valid answer.
  *inv.out << printed << "status\t" << shownStatus(result).value_or(noValidAnswerPrinted) << '\n';
  // The status line has to be out before the explanation goes to standard error.
  inv.out->flush();
  if (const auto end = describeEnd(result)) {
    // A vanished interface or a missing reply is a failure on the wire and ends with status 4;
    // other ends that describeEnd puts into words give status 1.
    const bool onWire = result.status.error() == ExchangeFailure::interfaceLost ||
                        result.status.error() == ExchangeFailure::noReply;
    return fail(inv, onWire ? exitWire : exitFailed, *end);
  }
  // The remote did answer, and its own status decides: 1 or 32 counts as transferred, another
  // value as failed.
  return transferred(remoteStatus(result)) ? exitOk : exitFailed;
}

// Chooses between four outcomes: the test tone, a checked playback, a plain playback, or the WAV
// written out. The test tone needs no image and so is settled before a code is parsed or built.
int cmdSound(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << soundUsage << codeArgsHelp() << "  -o OUT, --output=OUT\n"
             << "               write the WAV to the file OUT (replaced only when complete);\n"
             << "               -o - writes to standard output, also when it is a terminal.\n"
             << "  --play       play the sound instead of writing it.\n"
             << "  --check      record while playing, and say how the sound was heard.\n"
             << "  --keep FILE  write the recording of --check to FILE as a WAV.\n"
             << "  --test       play a test tone and say whether to change the volume.\n"
             << soundExit;
    return exitOk;
  }
  // Looked for before parseCodeArgs, because --test comes without a CODE or a file.
  if (wantsTestTone(inv.args)) {
    // The count includes --test itself, so more than one means that something else was given.
    if (inv.args.size() > 1) return fail(inv, exitUsage, "--test takes no other arguments");
    const StopSignals stop;
    return measureVolume(inv);
  }
  // The flags name the options that this command accepts beyond the code itself; cmdSend asks for
  // --simulate instead.
  const auto a = parseCodeArgs(inv.args, "sound", {.output = true, .play = true, .check = true});
  if (!a) return fail(inv, exitUsage, a.error());
  const auto image = buildImage(inv, *a);
  if (!image) return image.error().exitCode;

  // Created once the image is built and held to the end, because the playing functions only query
  // it and do not create one.
  const StopSignals stop;
  // Must be tested before play: --check is used together with --play, so the other order would
  // play the sound and skip the check.
  if (a->check) return playAndCheckImage(inv, *image, a->keep.value_or(""));
  if (a->play) return playImage(inv, *image);
  // Made without opening a sound device, so writing a WAV also works on a machine that has none.
  const std::vector<std::uint8_t> wav = transferSoundOf(*image);
  // A signal before the output is written leaves no file at all.
  if (StopSignals::requested()) return StopSignals::exitCode();
  return writeBytes(inv, wav, a->out.value_or(""));
}

// Differs from the USB delivery of the program command in printing the whole exchange, report by
// report, before the status line.
int cmdSend(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << sendUsage << codeArgsHelp() << sendExit();
    return exitOk;
  }
  const auto a = parseCodeArgs(inv.args, "send", {.simulate = true});
  if (!a) return fail(inv, exitUsage, a.error());
  const auto image = buildImage(inv, *a);
  if (!image) return image.error().exitCode;

  const StopSignals stop;
  return sendImage(inv, *image, a->simulate, ExchangeLog::printed);
}

// Reads a recording, recovers the image and writes it only after its checksum was tested. A file
// that cannot be opened gives status 2; a recording that yields no valid image gives status 1.
int cmdDecode(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << decodeArgsHelp;
    return exitOk;
  }
  const auto a = parseDecodeArgs(inv.args);
  if (!a) return fail(inv, exitUsage, a.reason());
  // Not const, since reading through it below moves its position.
  auto input = InputFile::open(a->wavFile);
  if (!input) return fail(inv, exitUsage, input.reason());

  // The decoder fetches the recording through this callback, one buffer at a time. The capture by
  // reference is sound because input outlives the call.
  const auto decoded =
      decodeTransferSound([&input](std::span<std::uint8_t> buffer) { return input->readSome(buffer); });
  if (!decoded) return fail(inv, exitFailed, decoded.reason());
  // Decoding alone is not enough: noise can change bytes and still leave a full-length image.
  // Returning here keeps such an image out of the output file.
  if (!imageChecksumHolds(*decoded)) {
    return fail(inv, exitFailed, "an image was recovered, but its checksum does not hold");
  }
  return writeBytes(inv, *decoded, a->out.value_or(""));
}

}  // namespace tavo::cli
