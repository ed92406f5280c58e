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
  if (!result.status) return RemoteStatus::noValidAnswer;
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
  }
  return "the exchange failed";
}

ExchangeResult exchangeImage(InterfaceLink& link, std::span<const std::uint8_t> image,
                             const PumpEvents& pumpEvents) {
  ExchangeResult result;
  if (image.size() != imageSize) {
    result.status = fail(ExchangeFailure::wrongImageSize);
    return result;
  }

  std::array<std::uint8_t, 8> rx{};
  // One read, with events pumped around it; false for a missing reply or a stop.
  auto awaitReply = [&] {
    if (!carryOn(pumpEvents)) return false;
    const bool ok = link.readReport(rx);
    return carryOn(pumpEvents) && ok;
  };

  logLine(result.log, 'T', startReport);
  link.writeReport(startReport);
  bool ok = awaitReply();
  bool wrapped = false;
  int answered = 0;
  for (;;) {
    if (!ok) {
      result.status = fail(ExchangeFailure::noReply);
      break;
    }
    logLine(result.log, 'R', rx);
    const std::optional<int> status = checkReply(rx);
    if (!status) {
      result.status = fail(ExchangeFailure::malformedReply);
      break;
    }
    result.status = *status;
    if (*status != 0) break;
    if (answered == maxBlocksAnswered) {
      // A remote that never stops asking: give up as on a missing reply.
      result.status = fail(ExchangeFailure::endlessRequests);
      return result;
    }
    ++answered;
    unsigned address = static_cast<unsigned>(rx[4]) << 8 | rx[5];
    if (address > lastBlockAddress) {
      address = 0;
      wrapped = true;
    }
    for (const unsigned half : {address, address + 8}) {
      const auto tx = image.subspan(half, 8);
      logLine(result.log, 'T', tx);
      link.writeReport(tx);
    }
    ok = awaitReply();
  }
  if (wrapped) result.status = 2;
  return result;
}

}  // namespace tavo
