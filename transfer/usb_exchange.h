// The report exchange that sends a programming image to the remote: a start
// report, then 16 image bytes for each reply that asks for them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "builder/image_format.h"
#include "core/result.h"
#include "transfer/interface_link.h"
#include "transfer/pump_events.h"

namespace tavo {

// Why an exchange ended without a final status from the remote.
enum class ExchangeFailure {
  wrongImageSize,   // the image is not 448 bytes long: nothing is sent
  noReply,          // a reply did not come, or the exchange was stopped
  malformedReply,   // a reply that is not a well-formed status report
  endlessRequests,  // the remote kept asking for blocks
};

// One line for the user, e.g. "no reply from the remote".
std::string_view describe(ExchangeFailure f);

struct ExchangeResult {
  Result<int, ExchangeFailure> status = fail(ExchangeFailure::noReply);  // the remote's final status
  std::string log;  // "T <hex>" and "R <hex>" lines, each ended by "\r\n", also after a failure
};

// What the result screens and `tavo send` show as the status: the remote's final
// status, or 255 when the exchange failed.
int shownStatus(const ExchangeResult& result);

// Status-0 replies answered at most: ten times the 28 blocks of an image.
inline constexpr int maxBlocksAnswered = 280;

// Runs the exchange over an open link. pumpEvents runs after each write that
// precedes a read and after each read; Pump::stopNow ends the exchange at
// once, as a missing reply does. An image that is not 448 bytes long sends
// nothing.
ExchangeResult exchangeImage(InterfaceLink& link, std::span<const std::uint8_t> image,
                             const PumpEvents& pumpEvents);

// Two upper-case hex digits per byte, no separators.
std::string hexBytes(std::span<const std::uint8_t> bytes);

// 255 when the 8-byte reply is malformed, otherwise its status byte (byte 7).
int checkReply(std::span<const std::uint8_t, 8> reply);

}  // namespace tavo
