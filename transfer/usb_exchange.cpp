#include "transfer/usb_exchange.h"

#include <array>
#include <optional>

namespace tavo {

namespace {

// The status that stands for a missing or malformed reply.
constexpr int noStatus = 255;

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

// The status byte of a well-formed reply.
std::optional<int> replyStatus(std::span<const std::uint8_t, 8> reply) {
  const unsigned offset = static_cast<unsigned>(reply[4]) << 8 | reply[5];
  const bool malformed = reply[0] != 0x00 || reply[1] != 0x00 || reply[2] != 0x80 || reply[3] != 0x10 ||
                         offset > imageSize || reply[6] != 0x00;
  if (malformed) return std::nullopt;
  return reply[7];
}

}  // namespace

std::string hexBytes(std::span<const std::uint8_t> bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 0x0F];
  }
  return text;
}

int checkReply(std::span<const std::uint8_t, 8> reply) { return replyStatus(reply).value_or(noStatus); }

int shownStatus(const ExchangeResult& result) { return result.status ? *result.status : noStatus; }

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
    const std::optional<int> status = replyStatus(rx);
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
