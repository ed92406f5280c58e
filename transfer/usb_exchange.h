// The report exchange that sends a programming image to the remote: a start
// report, then 16 image bytes for each reply that asks for them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "builder/image_format.h"
#include "core/result.h"
#include "transfer/interface_link.h"
#include "transfer/pump_events.h"
#include "transfer/wire_protocol.h"

namespace tavo {

// Why an exchange ended without a final status from the remote.
enum class ExchangeFailure {
  wrongImageSize,   // the image is not 448 bytes long: nothing is sent
  noReply,          // a reply did not come within the time-out
  malformedReply,   // a reply that is not a well-formed status report
  endlessRequests,  // the remote kept asking for blocks
  interfaceLost,    // a write or read failed on the wire; the link is closed
  stopped,          // the caller stopped the exchange (window closed, signal)
};

// One line for the user, e.g. "no reply from the remote".
std::string_view describe(ExchangeFailure f);

struct ExchangeResult {
  // The status byte of the remote's last reply, or why it gave none.
  Result<int, ExchangeFailure> status = fail(ExchangeFailure::noReply);
  // The remote asked for a block past the image and was sent the first one
  // instead: the transfer counts as not completed, whatever ended it.
  bool addressWrapped = false;
  bool startReportTaken = false;  // the interface took the start report
  std::string log;                // "T <hex>" and "R <hex>" lines, each ended by "\r\n", also after a failure
  int blocksSent = 0;             // blocks written whole
  std::optional<LinkFailure> fault;  // interfaceLost: what failed on the wire
};

// One line naming how an exchange without a final status ended, e.g. "the
// interface vanished after block 5 of 28 (No such device)"; none when the
// remote gave a status.
std::optional<std::string> describeEnd(const ExchangeResult& result);

// The remote's final status as a number, as `tavo send` prints it: 2 (not
// completed) after a wrapped address; none when the exchange failed.
std::optional<int> shownStatus(const ExchangeResult& result);

// What the remote's final status means.
enum class RemoteStatus {
  done,             // 1: the remote took the image
  doneWithWarning,  // 32: the remote took the image, with a warning
  notCompleted,     // 2, or the remote asked for a block past the image: not completed
  refused,          // 4: the remote refused the image
  notAccepted,      // 8: the remote did not accept the image
  brokenOff,        // 16: the transfer broke off
  noValidAnswer,    // 255 from the remote, or no final status: no reply, a malformed one, endless requests
  interfaceLost,    // the interface vanished or refused a report: no final status
  otherFailure,     // any other status
};

// The meaning of an exchange's outcome.
RemoteStatus remoteStatus(const ExchangeResult& result);

// True for done and doneWithWarning: the remote holds the image.
bool transferred(RemoteStatus status);

// Status-0 replies answered at most: ten times the blocks of an image.
inline constexpr int maxBlocksAnswered = 10 * wire::blockCount;

// Runs the exchange over an open link. pumpEvents runs after each write that
// precedes a read, between the short reads of each wait for a reply, and
// after each read; Pump::stopNow ends the exchange at once. An image that is
// not 448 bytes long sends nothing.
ExchangeResult exchangeImage(InterfaceLink& link, std::span<const std::uint8_t> image,
                             const PumpEvents& pumpEvents);

// The status byte (byte 7) of an 8-byte reply; none when the reply is malformed.
std::optional<int> checkReply(std::span<const std::uint8_t, wire::reportSize> reply);

}  // namespace tavo
