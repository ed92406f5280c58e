// The reports the host and the remote exchange through the USB infrared
// interface: 8 data bytes each (the HID layer adds and removes the report ID
// byte), a start report, then two data reports for each reply that asks for a
// block of the image. The exchange, the simulated remote, the tests and the
// help texts take every value of the wire from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tavo::wire {

// The data bytes of one report, either way.
inline constexpr std::size_t reportSize = 8;
using ReportData = std::array<std::uint8_t, reportSize>;

// The image bytes one reply asks for: two data reports.
inline constexpr unsigned blockSize = 16;
inline constexpr unsigned reportsPerBlock = blockSize / reportSize;
// The blocks of a whole image, at offsets 0, 16, ..., 432.
inline constexpr unsigned blockCount = 28;
inline constexpr unsigned imageLength = blockSize * blockCount;
// The highest offset whose block lies wholly inside the image.
inline constexpr unsigned lastBlockOffset = imageLength - blockSize;

// Sent once to begin an exchange; bytes 4 and 5 give the image length, high
// byte first.
inline constexpr ReportData startReport = {0x00,
                                           0x00,
                                           0x80,
                                           0xC0,
                                           static_cast<std::uint8_t>(imageLength >> 8),
                                           static_cast<std::uint8_t>(imageLength & 0xFF),
                                           0x00,
                                           0x00};

// A reply: this header, the offset of the block wanted (bytes 4 and 5, high
// byte first, at most imageLength), a zero byte and the remote's status.
inline constexpr std::array<std::uint8_t, 4> replyHeader = {0x00, 0x00, 0x80, 0x10};
inline constexpr std::size_t replyOffsetHigh = 4;
inline constexpr std::size_t replyOffsetLow = 5;
inline constexpr std::size_t replyZero = 6;
inline constexpr std::size_t replyStatus = 7;

// The status byte of a well-formed reply.
enum class StatusCode : std::uint8_t {
  sendBlock = 0,         // send the block at the offset; the exchange goes on
  done = 1,              // the remote took the image
  notCompleted = 2,      // the transfer was not completed
  refused = 4,           // the remote refused the image
  notAccepted = 8,       // the remote did not accept the image
  brokenOff = 16,        // the transfer broke off
  doneWithWarning = 32,  // the remote took the image, with a warning
  noValidAnswer = 255,   // the remote found no valid answer
};

inline constexpr std::uint8_t code(StatusCode status) { return static_cast<std::uint8_t>(status); }

// A well-formed reply asking for the block at offset with status.
inline constexpr ReportData reply(unsigned offset, std::uint8_t status) {
  return {replyHeader[0],
          replyHeader[1],
          replyHeader[2],
          replyHeader[3],
          static_cast<std::uint8_t>(offset >> 8),
          static_cast<std::uint8_t>(offset & 0xFF),
          0x00,
          status};
}

// How long each reply is awaited.
inline constexpr int replyTimeoutMs = 3000;
static_assert(replyTimeoutMs % 1000 == 0, "the help texts give the time-out in whole seconds");
inline constexpr int replyTimeoutSeconds = replyTimeoutMs / 1000;

// The time-out as the help texts write it: "3 s".
inline std::string replyTimeoutText() { return std::to_string(replyTimeoutSeconds) + " s"; }

}  // namespace tavo::wire
