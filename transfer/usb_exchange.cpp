/*
 * Sends the image at the remote's pace: after the start report, each status-0 reply names an
 * offset and is answered with the 16 bytes from there, as two 8-byte reports, until a non-zero
 * status or a failure ends the loop. The remote, not a counter here, picks the order of blocks, so
 * one may be sent more than once. The outcome, the log and the block count gather in one result,
 * which the other functions turn into a meaning for the program or a line for the user. The link
 * must already be open.
 */
#include "transfer/usb_exchange.h"

#include <array>
#include <optional>

#include "core/hex.h"

namespace tavo {

namespace {

constexpr std::array<std::uint8_t, 8> startReport = {0x00, 0x00, 0x80, 0xC0, 0x01, 0xC0, 0x00, 0x00};
// The highest offset whose 16 bytes lie inside the image.
constexpr unsigned lastBlockAddress = imageSize - 16;

void logLine(std::string& log, char direction, std::span<const std::uint8_t> report) {
  log += direction;
  log += ' ';
  log += hexBytes(report);
  log += "\r\n";
}

bool carryOn(const PumpEvents& pumpEvents) { return !pumpEvents || pumpEvents() == Pump::carryOn; }

}  // namespace

std::optional<int> checkReply(std::span<const std::uint8_t, 8> reply) {
  // High byte first: 0x01 0xB0 is 432, the start of the last block. An offset up to 448 passes as
  // well formed, so exchangeImage() has to deal with those above 432 itself.
  const unsigned offset = static_cast<unsigned>(reply[4]) << 8 | reply[5];
  const bool malformed = reply[0] != 0x00 || reply[1] != 0x00 || reply[2] != 0x80 || reply[3] != 0x10 ||
                         offset > imageSize || reply[6] != 0x00;
  if (malformed) return std::nullopt;
  return reply[7];
}

std::optional<int> shownStatus(const ExchangeResult& result) {
  if (!result.status) return std::nullopt;
  return *result.status;
}

RemoteStatus remoteStatus(const ExchangeResult& result) {
  if (!result.status)
    return result.status.error() == ExchangeFailure::interfaceLost ? RemoteStatus::interfaceLost
                                                                   : RemoteStatus::noValidAnswer;
  switch (*result.status) {
    case 1:
      return RemoteStatus::done;
    case 32:
      return RemoteStatus::doneWithWarning;
    case 2:
      return RemoteStatus::notCompleted;
    case 4:
      return RemoteStatus::refused;
    case 8:
      return RemoteStatus::notAccepted;
    case 16:
      return RemoteStatus::brokenOff;
    case 255:
      return RemoteStatus::noValidAnswer;
    default:
      return RemoteStatus::otherFailure;
  }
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

std::string_view describe(LinkFault f) {
  switch (f) {
    case LinkFault::writeRefused:
      return "the USB infrared interface refused a report";
    case LinkFault::readFailed:
      return "reading from the USB infrared interface failed";
    case LinkFault::vanished:
      return "the USB infrared interface vanished";
  }
  return "the USB infrared interface failed";
}

}  // namespace

std::optional<std::string> describeEnd(const ExchangeResult& result) {
  if (result.status) return std::nullopt;
  const ExchangeFailure failure = result.status.error();
  // A recorded wire fault gives the more exact wording; otherwise the general one for the failure
  // is used.
  std::string line(failure == ExchangeFailure::interfaceLost && result.fault ? describe(result.fault->fault)
                                                                             : describe(failure));
  if (failure == ExchangeFailure::wrongImageSize) return line;
  if (failure == ExchangeFailure::noReply) line += " within 3 s";
  // Only blocks written whole count, so a break in the second half of block 6 reads "after block 5
  // of 28".
  line += result.blocksSent == 0
              ? std::string(" after the start report")
              : " after block " + std::to_string(result.blocksSent) + " of " + std::to_string(imageSize / 16);
  if (result.fault && !result.fault->reason.empty()) line += " (" + result.fault->reason + ")";
  return line;
}

ExchangeResult exchangeImage(InterfaceLink& link, std::span<const std::uint8_t> image,
                             const PumpEvents& pumpEvents) {
  ExchangeResult result;
  if (image.size() != imageSize) {
    result.status = fail(ExchangeFailure::wrongImageSize);
    return result;
  }

  std::array<std::uint8_t, 8> rx{};
  // Why the exchange ends before a reply: a stop, a fault on the wire or a
  // missing reply, in that order, since a signal also breaks off a read.
  auto ended = [&](bool stopped) {
    if (stopped) return ExchangeFailure::stopped;
    // A time-out leaves no failure on the link, which is how a silent remote is told from a lost
    // interface.
    result.fault = link.lastFailure();
    return result.fault ? ExchangeFailure::interfaceLost : ExchangeFailure::noReply;
  };
  // One read, with events pumped around it; none when a reply is there.
  auto awaitReply = [&]() -> std::optional<ExchangeFailure> {
    if (!carryOn(pumpEvents)) return ended(true);
    const bool ok = link.readReport(rx);
    // Pumped even when the read failed, so that a stop requested during the wait is reported as a
    // stop and not as a missing reply.
    const bool stopped = !carryOn(pumpEvents);
    if (ok && !stopped) return std::nullopt;
    return ended(stopped);
  };
  auto write = [&](std::span<const std::uint8_t> tx) {
    logLine(result.log, 'T', tx);
    return link.writeReport(tx);
  };

  // A failed write skips the wait, as no reply can be expected to a report that did not go out.
  std::optional<ExchangeFailure> failure = write(startReport) ? awaitReply() : ended(false);
  bool wrapped = false;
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
    // Zero asks for another block; any other value is the remote's final word and is kept as it
    // came.
    result.status = *status;
    if (*status != 0) break;
    // 280 requests are answered and the next one ends the exchange. Returning here, not breaking,
    // keeps this failure from being replaced by the 2 set after the loop.
    if (answered == maxBlocksAnswered) {
      // A remote that never stops asking: give up as on a missing reply.
      result.status = fail(ExchangeFailure::endlessRequests);
      return result;
    }
    ++answered;
    unsigned address = static_cast<unsigned>(rx[4]) << 8 | rx[5];
    // Sixteen bytes from here would run past the image: offset 440 would need bytes up to 455, but
    // the last is 447. The first block is sent instead and the exchange goes on, marked as
    // wrapped.
    if (address > lastBlockAddress) {
      address = 0;
      wrapped = true;
    }
    // The second half is written only if the first went through.
    const bool sent = write(image.subspan(address, 8)) && write(image.subspan(address + 8, 8));
    if (sent) ++result.blocksSent;
    failure = sent ? awaitReply() : ended(false);
  }
  // Once wrapped, the outcome is 2 however the loop ended, even after a final 1 or a failure, so
  // remoteStatus() gives notCompleted and describeEnd() gives no line.
  if (wrapped) result.status = 2;
  return result;
}

}  // namespace tavo
