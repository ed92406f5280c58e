// The two ways a built image reaches the remote, shared by tavo send, tavo
// sound --play, tavo try and tavo program.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "cli/cli_common.h"
#include "platform/sound/sound_output.h"

namespace tavo::cli {

// Whether tavo send's exchange log is printed before the status line.
enum class ExchangeLog { printed, leftOut };

// Both stop early when a StopSignals of the caller has seen Ctrl-C or SIGTERM,
// and then give its exit code.

// Sends image through the USB interface (the simulated one when asked) and
// prints "status<TAB>N". The exit code: 0 when the remote reports success,
// else the one tavo send ends with after saying why on the error stream.
int sendImage(const Invocation& inv, std::span<const std::uint8_t> image, bool simulate, ExchangeLog log);

// The output the sound is played through: silent when TAVO_AUDIO is "none",
// else ALSA's default device; none when that does not open (say noSoundDevice).
std::unique_ptr<sound::SoundOutput> openSpeaker();
extern const std::string_view noSoundDevice;

// Plays image as the transfer sound and returns when it has been played: 0,
// or 1 after saying why.
int playImage(const Invocation& inv, std::span<const std::uint8_t> image);

// Plays image as the transfer sound while the default capture device records,
// prints "check<TAB>VERDICT<TAB>LEVEL" and, unless it was heard exactly, says
// why and what to do on the error stream. The exit code is the verdict's. The
// recording is written as a WAV to keep when keep is not empty.
int playAndCheckImage(const Invocation& inv, std::span<const std::uint8_t> image, const std::string& keep);

// Plays the test tone while the default capture device records, prints
// "level<TAB>ADVICE<TAB>LEVEL" and, unless the level is right, says what to do.
int measureVolume(const Invocation& inv);

}  // namespace tavo::cli
