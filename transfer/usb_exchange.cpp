/*
 * Runs the report exchange with the remote and turns its outcome into a status or a line of text.
 * exchangeImage writes the start report, then alternates between waiting for a reply and writing
 * the block that reply asks for, so the remote sets the order of the blocks. The loop ends on a
 * nonzero status, a malformed reply, a failure or too many requests. shownStatus, remoteStatus and
 * describeEnd read the finished ExchangeResult, and the first two let addressWrapped outrank the
 * status.
 */
#include "transfer/usb_exchange.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/hex.h"

namespace tavo {

namespace {

static_assert(wire::imageLength == imageSize, "the start report announces the image's length");

void logLine(std::string& log, char direction, std::span<const std::uint8_t> report) {
  log += direction;
  log += ' ';
  log += hexBytes(report);
  log += "\r\n";
}

bool carryOn(const PumpEvents& pumpEvents) { return !pumpEvents || pumpEvents() == Pump::carryOn; }

// High byte first: 0x01 and 0xB0 give 0x01B0, which is 432, the last block's offset.
unsigned replyOffset(std::span<const std::uint8_t, wire::reportSize> reply) {
  return static_cast<unsigned>(reply[wire::replyOffsetHigh]) << 8 | reply[wire::replyOffsetLow];
}

}  // namespace

// Offsets up to 448 pass, though the last whole block starts at 432; exchangeImage answers 433 to
// 448 with the first block. The status byte is not judged here, so unknown values come back too.
std::optional<int> checkReply(std::span<const std::uint8_t, wire::reportSize> reply) {
  const bool malformed = !std::equal(wire::replyHeader.begin(), wire::replyHeader.end(), reply.begin()) ||
                         replyOffset(reply) > wire::imageLength || reply[wire::replyZero] != 0x00;
  if (malformed) return std::nullopt;
  return reply[wire::replyStatus];
}

// The wrapped flag is tested first, so a final status of 1 after a wrap still shows as 2.
std::optional<int> shownStatus(const ExchangeResult& result) {
  if (result.addressWrapped) return wire::code(wire::StatusCode::notCompleted);
  if (!result.status) return std::nullopt;
  return *result.status;
}

RemoteStatus remoteStatus(const ExchangeResult& result) {
  using wire::StatusCode;
  if (result.addressWrapped) return RemoteStatus::notCompleted;
  if (!result.status)
    return result.status.error() == ExchangeFailure::interfaceLost ? RemoteStatus::interfaceLost
                                                                   : RemoteStatus::noValidAnswer;
  // StatusCode has a fixed one-byte type, so a status that matches no enumerator, such as 3, can
  // be cast and ends as otherFailure.
  switch (static_cast<StatusCode>(*result.status)) {
    case StatusCode::done:
      return RemoteStatus::done;
    case StatusCode::doneWithWarning:
      return RemoteStatus::doneWithWarning;
    case StatusCode::notCompleted:
      return RemoteStatus::notCompleted;
    case StatusCode::refused:
      return RemoteStatus::refused;
    case StatusCode::notAccepted:
      return RemoteStatus::notAccepted;
    case StatusCode::brokenOff:
      return RemoteStatus::brokenOff;
    case StatusCode::noValidAnswer:
      return RemoteStatus::noValidAnswer;
    // exchangeImage does not leave this as the final status, since a 0 keeps its loop going until
    // something replaces it.
    case StatusCode::sendBlock:
      break;
  }
  return RemoteStatus::otherFailure;
}

bool transferred(RemoteStatus status) {
  return status == RemoteStatus::done || status == RemoteStatus::doneWithWarning;
}

std::string_view describe(ExchangeFailure f) {
  switch (f) {
    case ExchangeFailure::wrongImageSize:
      return "the image is not 448 bytes long";
    case ExchangeFailure::noReply:
      return "no reply from the remote";
    case ExchangeFailure::malformedReply:
      return "a reply from the remote is malformed";
    case ExchangeFailure::endlessRequests:
      return "the remote keeps asking for image blocks";
    case ExchangeFailure::interfaceLost:
      return "the USB infrared interface was lost";
    case ExchangeFailure::stopped:
      return "the transfer was stopped";
  }
  return "the exchange failed";
}

namespace {

// Where the exchange stood when it ended.
std::string placeLine(const ExchangeResult& result) {
  // blocksSent counts whole blocks only, so a fault between the two reports of the first block
  // still reads as after the start report.
  if (result.blocksSent == 0) return " after the start report";
  return " after block " + std::to_string(result.blocksSent) + " of " + std::to_string(wire::blockCount);
}

// What failed on the wire, with where it happened.
std::string faultLine(const ExchangeResult& result) {
  const LinkFault fault = result.fault->fault;
  if (!result.startReportTaken) {
    if (fault == LinkFault::writeRefused) return "the USB infrared interface refused the start report";
    if (fault == LinkFault::vanished)
      return "the USB infrared interface vanished before it took the start report";
    if (fault == LinkFault::notOpen)
      return "the USB infrared interface is not open: the start report was not sent";
  }
  return describe(fault) + placeLine(result);
}

}  // namespace

std::optional<std::string> describeEnd(const ExchangeResult& result) {
  if (result.status || result.addressWrapped) return std::nullopt;
  const ExchangeFailure failure = result.status.error();
  if (failure == ExchangeFailure::wrongImageSize) return std::string(describe(failure));
  std::string line;
  if (failure == ExchangeFailure::interfaceLost && result.fault) {
    line = faultLine(result);
    if (!result.fault->reason.empty()) line += " (" + result.fault->reason + ")";
    return line;
  }
  line = describe(failure);
  if (failure == ExchangeFailure::noReply) line += " within " + wire::replyTimeoutText();
  return line + placeLine(result);
}

ExchangeResult exchangeImage(InterfaceLink& link, std::span<const std::uint8_t> image,
                             const PumpEvents& pumpEvents) {
  ExchangeResult result;
  if (image.size() != imageSize) {
    result.status = fail(ExchangeFailure::wrongImageSize);
    return result;
  }

  // Holds the last reply read; awaitReply changes it only on success, before the loop logs and
  // checks it.
  wire::ReportData rx{};
  // Why the exchange ends before a reply: a stop, a fault on the wire or a
  // missing reply; a stop comes first, since a signal also breaks off a read.
  auto ended = [&](const LinkFailure& why) {
    if (why.fault == LinkFault::stopped) return ExchangeFailure::stopped;
    if (why.fault == LinkFault::timedOut) return ExchangeFailure::noReply;
    result.fault = why;
    return ExchangeFailure::interfaceLost;
  };
  // One wait for a reply, with events pumped around it and between its
  // reads; none when a reply is there.
  auto awaitReply = [&]() -> std::optional<ExchangeFailure> {
    if (!carryOn(pumpEvents)) return ExchangeFailure::stopped;
    const auto reply = link.readReport(pumpEvents);
    if (!reply && reply.error().fault == LinkFault::stopped) return ExchangeFailure::stopped;
    // A stop seen here outranks both a read error and a reply that has just arrived; that reply is
    // dropped and not logged.
    if (!carryOn(pumpEvents)) return ExchangeFailure::stopped;
    if (!reply) return ended(reply.error());
    rx = *reply;
    return std::nullopt;
  };
  auto write = [&](std::span<const std::uint8_t, wire::reportSize> tx) -> std::optional<ExchangeFailure> {
    // Logged before the write, so the log also shows a report the link failed to take.
    logLine(result.log, 'T', tx);
    const auto written = link.writeReport(tx);
    if (written) return std::nullopt;
    return ended(written.error());
  };
  // The block at address, as its data reports one after the other, with no
  // events between them.
  auto writeBlock = [&](unsigned address) -> std::optional<ExchangeFailure> {
    for (unsigned r = 0; r < wire::reportsPerBlock; ++r) {
      // The caller keeps address at 432 or below, so the second report ends at byte 447 at most.
      // The address need not be a multiple of 16: 5 sends bytes 5 to 20.
      const auto report = image.subspan(address + r * wire::reportSize).first<wire::reportSize>();
      if (auto failed = write(report)) return failed;
    }
    ++result.blocksSent;
    return std::nullopt;
  };

  std::optional<ExchangeFailure> failure = write(wire::startReport);
  result.startReportTaken = !failure;
  if (!failure) failure = awaitReply();
  int answered = 0;
  for (;;) {
    if (failure) {
      result.status = fail(*failure);
      break;
    }
    logLine(result.log, 'R', rx);
    const std::optional<int> status = checkReply(rx);
    if (!status) {
      result.status = fail(ExchangeFailure::malformedReply);
      break;
    }
    result.status = *status;
    if (*status != wire::code(wire::StatusCode::sendBlock)) break;
    // With 28 blocks the limit is 280 answers, which leaves room for repeats; the 281st request
    // ends the exchange.
    if (answered == maxBlocksAnswered) {
      // A remote that never stops asking: give up as on a missing reply,
      // whatever it asked for before.
      result.status = fail(ExchangeFailure::endlessRequests);
      // Cleared because a set flag would make shownStatus and remoteStatus report not completed
      // and describeEnd return nothing.
      result.addressWrapped = false;
      return result;
    }
    ++answered;
    unsigned address = replyOffset(rx);
    // 432 is sent as asked; 433 to 448 would run past the image. The flag stays set through later
    // blocks.
    if (address > wire::lastBlockOffset) {
      address = 0;
      result.addressWrapped = true;
    }
    // A failed write skips the wait, and the top of the loop puts the failure over the 0 stored in
    // status.
    failure = writeBlock(address);
    if (!failure) failure = awaitReply();
  }
  return result;
}

}  // namespace tavo
