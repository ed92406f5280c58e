// The report exchange that sends a programming image to the remote: a start
// report, then 16 image bytes for each reply that asks for them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "transfer/pump_events.h"
#include "transfer/usbir1.h"

namespace tavo {

struct ExchangeResult {
  int status = 255;  // the remote's final status; 255 for a missing or malformed reply
  std::string log;   // "T <hex>" and "R <hex>" lines, each ended by "\r\n"
};

inline constexpr std::size_t imageSize = 448;
// Status-0 replies answered at most: ten times the 28 blocks of an image.
inline constexpr int maxBlocksAnswered = 280;

// Runs the exchange over an open link. pumpEvents runs after each write that
// precedes a read and after each read; Pump::stopNow ends the exchange at
// once, as a missing reply does. An image that is not 448 bytes long sends
// nothing and gives 255.
ExchangeResult exchangeImage(usbir1& link, std::span<const std::uint8_t> image,
                             const PumpEvents& pumpEvents);

// Two upper-case hex digits per byte, no separators.
std::string hexBytes(std::span<const std::uint8_t> bytes);

// 255 when the 8-byte reply is malformed, otherwise its status byte (byte 7).
int checkReply(std::span<const std::uint8_t, 8> reply);

}  // namespace tavo
