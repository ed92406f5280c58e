// Recordings of a transfer sound made worse on purpose: resampled, quieter,
// noisy, offset, padded with silence, written at 8 or 16 bits.
#pragma once

#include <cstdint>
#include <vector>

namespace tavo::test {

// Samples centred on 0, in the units of the 8-bit sound (peaks near +-127).
struct Signal {
  std::vector<double> samples;
  std::uint32_t rate = 0;
};

// The samples of an 8-bit mono WAV as made by TransferSound.
Signal signalOf(const std::vector<std::uint8_t>& wav);
// Band-limited resampling (windowed sinc).
Signal resampled(const Signal& in, std::uint32_t rate);
Signal scaled(Signal in, double factor);
// White Gaussian noise at the given signal-to-noise ratio over the whole signal.
Signal withNoise(Signal in, double snrDb, unsigned seed);
Signal withOffset(Signal in, double offset);
Signal padded(const Signal& in, double secondsBefore, double secondsAfter);
// The part of a signal from..to, as fractions of its length.
Signal part(Signal in, double from, double to);

// A WAV file: 8 bits (unsigned, 128 at rest) or 16 bits (the 8-bit units x 128),
// the same samples on every channel, clipped to the format's range.
std::vector<std::uint8_t> wavOf(const Signal& signal, int bits, int channels);
// The 16-bit samples alone (as a microphone gives them), the 8-bit peaks at
// full scale: twice what wavOf writes.
std::vector<std::uint8_t> fullScalePcmOf(const Signal& signal, int channels);

}  // namespace tavo::test
