/*
 * Runs the image exchange against simulated remotes and checks the reports on the wire, the log,
 * the final status and the state of the link. A remote is a function that supplies replies; a
 * reply with status 0 asks for the 16-byte block at an offset, which is answered with two 8-byte
 * reports, and any other status ends the exchange. Time comes from a manual clock, so time-outs
 * are checked exactly and without waiting. The tests before the fixture cover the pure helpers:
 * hex output, the reply check and the meaning of a final status.
 */
#include "transfer/usb_exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/hex.h"
#include "platform/hid/simulated_hid.h"
#include "tests/transfer/transfer_fixtures.h"
#include "transfer/wire_protocol.h"

namespace {

using tavo::hid::ReplyData;
using tavo::test::Bytes;
using tavo::test::dataOf;
using tavo::test::linesOf;

// As a vector, so that it compares directly with the entries of sent().
const Bytes startReport(tavo::wire::startReport.begin(), tavo::wire::startReport.end());

TEST(HexBytes, TwoUpperCaseDigitsPerByte) {
  EXPECT_EQ(tavo::hexBytes(startReport), "000080C001C00000");
  // 0x0A must keep its leading zero; without it the digits of neighbouring bytes would run
  // together.
  EXPECT_EQ(tavo::hexBytes(Bytes{0x0A, 0xFF, 0x10}), "0AFF10");
  EXPECT_EQ(tavo::hexBytes(Bytes{}), "");
}

TEST(HexDigits, TheLowestDigitsWithLeadingZeros) {
  EXPECT_EQ(tavo::hexDigits(0x101, 4), "0101");
  EXPECT_EQ(tavo::hexDigits(0xFFFF, 4), "FFFF");
  // Digits above the requested width are dropped, not refused: 0x1AB in two digits is AB.
  EXPECT_EQ(tavo::hexDigits(0x1AB, 2), "AB");
  EXPECT_EQ(tavo::hexDigits(0x0A, 2), "0A");
}

// A good reply has 00 00 80 10, then the offset with its high byte first, a zero byte and the
// status. For offset 16 and status 0 that is 00 00 80 10 00 10 00 00.
TEST(CheckReply, MalformedRepliesGiveNoStatus) {
  constexpr std::optional<int> none;
  struct Case {
    const char* name;
    ReplyData reply;
    std::optional<int> result;
  };
  // Offsets up to the image size of 448 pass this check although no block starts there; the
  // exchange deals with them later by wrapping. 449 is the first one refused, and 0xFF in byte 4
  // makes an offset of at least 65280.
  const Case cases[] = {
      {"status 0", tavo::wire::reply(0, 0), 0},
      {"status 7", tavo::wire::reply(16, 7), 7},
      {"offset 448 is still well-formed", tavo::wire::reply(448, 1), 1},
      {"status 255", tavo::wire::reply(0, 255), 255},
      {"byte 0", {0x01, 0x00, 0x80, 0x10, 0x00, 0x00, 0x00, 0x00}, none},
      {"byte 1", {0x00, 0x01, 0x80, 0x10, 0x00, 0x00, 0x00, 0x00}, none},
      {"byte 2 is 0x81", {0x00, 0x00, 0x81, 0x10, 0x00, 0x00, 0x00, 0x00}, none},
      {"byte 3", {0x00, 0x00, 0x80, 0x11, 0x00, 0x00, 0x00, 0x00}, none},
      {"offset 449", tavo::wire::reply(449, 0), none},
      {"byte 4 is 0xFF", {0x00, 0x00, 0x80, 0x10, 0xFF, 0x00, 0x00, 0x00}, none},
      {"byte 6", {0x00, 0x00, 0x80, 0x10, 0x00, 0x00, 0x01, 0x00}, none},
  };
  for (const auto& c : cases) EXPECT_EQ(tavo::checkReply(c.reply), c.result) << c.name;
}

// What each final status means, and an exchange that ended without one.
TEST(RemoteStatusOf, EachFinalStatusAndEachFailedExchange) {
  using tavo::ExchangeFailure;
  using tavo::RemoteStatus;
  // An exchange that ended with a status from the remote, whatever its value.
  const auto finished = [](int status) {
    tavo::ExchangeResult r;
    r.status = status;
    return r;
  };
  // An exchange that ended on our side, with a failure in place of a status.
  const auto failed = [](ExchangeFailure why) {
    tavo::ExchangeResult r;
    r.status = tavo::fail(why);
    return r;
  };
  struct Case {
    const char* name;
    tavo::ExchangeResult exchange;
    RemoteStatus meaning;
    bool transferred;
  };
  // Only 1 and 32 count as transferred. The values are compared whole and not as bits: 7 contains
  // 1, 2 and 4 and is still just another failure. A 255 sent by the remote means the same as most
  // failed exchanges, while a lost interface keeps a meaning of its own.
  const Case cases[] = {
      {"1", finished(1), RemoteStatus::done, true},
      {"32", finished(32), RemoteStatus::doneWithWarning, true},
      {"2", finished(2), RemoteStatus::notCompleted, false},
      {"4", finished(4), RemoteStatus::refused, false},
      {"8", finished(8), RemoteStatus::notAccepted, false},
      {"16", finished(16), RemoteStatus::brokenOff, false},
      {"255 from the remote", finished(255), RemoteStatus::noValidAnswer, false},
      {"0", finished(0), RemoteStatus::otherFailure, false},
      {"7", finished(7), RemoteStatus::otherFailure, false},
      {"64", finished(64), RemoteStatus::otherFailure, false},
      {"no reply", failed(ExchangeFailure::noReply), RemoteStatus::noValidAnswer, false},
      {"malformed reply", failed(ExchangeFailure::malformedReply), RemoteStatus::noValidAnswer, false},
      {"endless requests", failed(ExchangeFailure::endlessRequests), RemoteStatus::noValidAnswer, false},
      {"wrong image size", failed(ExchangeFailure::wrongImageSize), RemoteStatus::noValidAnswer, false},
      {"interface lost", failed(ExchangeFailure::interfaceLost), RemoteStatus::interfaceLost, false},
      {"stopped", failed(ExchangeFailure::stopped), RemoteStatus::noValidAnswer, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tavo::remoteStatus(c.exchange), c.meaning) << c.name;
    EXPECT_EQ(tavo::transferred(tavo::remoteStatus(c.exchange)), c.transferred) << c.name;
  }
}

// One open link to a simulated interface on a hand-moved clock.
class Exchange : public ::testing::Test {
 protected:
  // Moves only when the simulated layer has to wait, so an exchange with prompt replies takes no
  // time at all.
  tavo::hid::ManualClock clock;
  // Optional, so that one test can connect again with a new device. The layer is declared before
  // the link because members are destroyed in reverse order and the link has to go first.
  std::optional<tavo::hid::SimulatedHid> layer;
  std::optional<tavo::InterfaceLink> link;
  Bytes image = tavo::test::sampleImage();

  void connect(tavo::hid::SimulatedDevice device) {
    // The old link is dropped before its layer is replaced, so no link is left on a layer that is
    // gone. The clock is not reset here, and the written reports start again from none.
    link.reset();
    layer.emplace(std::vector<tavo::hid::SimulatedDevice>{std::move(device)}, &clock);
    link.emplace(*layer);
    const auto opened = link->open();
    ASSERT_TRUE(opened.ok());
    // 257 is 0x0101, the release number of the devices used here; open returns it on success. A
    // failed assertion leaves only connect, not the test that called it.
    ASSERT_EQ(*opened, 257);
    // Uses the time-out of the protocol itself, so the tests measure the real limit.
    link->readTimeoutMs = tavo::wire::replyTimeoutMs;
  }
  void connect(tavo::hid::Remote remote) {
    connect(tavo::test::interfaceDevice("A", 0x0101, std::move(remote)));
  }
  // Without an argument the pump is an empty function, which the exchange has to accept.
  tavo::ExchangeResult run(const tavo::PumpEvents& pump = {}) {
    return tavo::exchangeImage(*link, image, pump);
  }
  // Covers everything written since the last connect, including earlier runs on the same link.
  std::vector<Bytes> sent() const { return dataOf(layer->written()); }
  // The 8 bytes carried by one report, which is half a block. The offset must not exceed 440 for
  // the full image.
  Bytes block(std::size_t from) const {
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(from),
                 image.begin() + static_cast<std::ptrdiff_t>(from + 8));
  }
};

TEST_F(Exchange, WellBehavedRemoteGetsTheWholeImage) {
  connect(tavo::hid::wellBehavedRemote());
  const auto result = run();
  EXPECT_EQ(shownStatus(result), 1);

  const auto wire = sent();
  // One start report and 448 / 8 = 56 data reports.
  ASSERT_EQ(wire.size(), 57u);
  EXPECT_EQ(wire[0], startReport);
  Bytes carried;
  // Joins the data reports in the order sent. The result equals the image only if no part is
  // missing, repeated or out of order.
  for (std::size_t i = 1; i < wire.size(); ++i) carried.insert(carried.end(), wire[i].begin(), wire[i].end());
  EXPECT_EQ(carried, image);

  const auto lines = linesOf(result.log);
  // The 57 sent reports plus 29 replies: 28 requests for a block and the final status.
  ASSERT_EQ(lines.size(), 86u);
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("T "); }),
      57);
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("R "); }),
      29);
  EXPECT_EQ(lines[0], "T 000080C001C00000");
  EXPECT_EQ(lines[1], "R 0000801000000000");
  EXPECT_EQ(lines[2], "T " + tavo::hexBytes(block(0)));
  EXPECT_EQ(lines[3], "T " + tavo::hexBytes(block(8)));
  EXPECT_EQ(lines[4], "R 0000801000100000");
  EXPECT_EQ(lines[85], "R 0000801000000001");
  // Every line, the last included, ends with CR LF.
  EXPECT_TRUE(result.log.ends_with("01\r\n"));
  EXPECT_EQ(std::count(result.log.begin(), result.log.end(), '\n'), 86);
  EXPECT_EQ(std::count(result.log.begin(), result.log.end(), '\r'), 86);
  // No reply had to be waited for, and the exchange adds no pauses of its own.
  EXPECT_EQ(clock.now().count(), 0);
}

// The link stays open after a final status, and a new start report makes the remote begin again.
// Status 8 shows that this holds after a failed transfer too. Both runs write 57 reports, 114
// together.
TEST_F(Exchange, ASecondExchangeIsAnsweredFromTheStart) {
  connect(tavo::hid::wellBehavedRemote(8));
  EXPECT_EQ(shownStatus(run()), 8);
  const auto again = run();
  EXPECT_EQ(shownStatus(again), 8);
  EXPECT_EQ(linesOf(again.log).size(), 86u);
  EXPECT_EQ(sent().size(), 114u);
}

// The remote asks for one block and then gives its verdict, long before the image is complete. Any
// status other than 0 must end the exchange there.
TEST_F(Exchange, TheFinalStatusEndsTheExchange) {
  for (const int status : {1, 2, 4, 8, 16, 32, 255, 7, 64}) {
    connect(tavo::hid::scriptedRemote(
        {tavo::wire::reply(0, 0), tavo::wire::reply(0, static_cast<std::uint8_t>(status))}));
    const auto result = run();
    EXPECT_EQ(shownStatus(result), status);
    EXPECT_TRUE(result.status.ok()) << "a status 255 that the remote sends is a finished exchange";
    EXPECT_EQ(sent().size(), 3u) << status;
    // Start report, request, two data reports and the final reply.
    EXPECT_EQ(linesOf(result.log).size(), 5u) << status;
    // A bad verdict from the remote is no fault of the interface, so the link is kept for another
    // try.
    EXPECT_TRUE(link->isOpen()) << status;
  }
}

TEST_F(Exchange, MalformedRepliesEndItWithoutAStatus) {
  const ReplyData malformed[] = {
      {0x00, 0x00, 0x81, 0x10, 0x00, 0x00, 0x00, 0x00},
      tavo::wire::reply(449, 0),
      {0x00, 0x00, 0x80, 0x10, 0xFF, 0x00, 0x00, 0x00},
      {0x00, 0x00, 0x80, 0x10, 0x00, 0x00, 0x01, 0x00},
  };
  for (const auto& reply : malformed) {
    // A valid request comes first, so the malformed reply arrives in the middle of an exchange,
    // after one block has been sent.
    connect(tavo::hid::scriptedRemote({tavo::wire::reply(16, 0), reply}));
    const auto result = run();
    EXPECT_EQ(shownStatus(result), std::nullopt) << tavo::hexBytes(reply);
    ASSERT_FALSE(result.status.ok());
    EXPECT_EQ(result.status.error(), tavo::ExchangeFailure::malformedReply);
    // The malformed reply is logged, then nothing more is sent.
    const auto lines = linesOf(result.log);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.back(), "R " + tavo::hexBytes(reply));
    EXPECT_EQ(sent().size(), 3u);
  }
}

TEST_F(Exchange, NoFirstReplyEndsItAfterTheTimeOut) {
  // An empty Remote never answers, so the read runs into its time-out.
  connect(tavo::hid::Remote{});
  const auto result = run();
  EXPECT_EQ(shownStatus(result), std::nullopt);
  EXPECT_EQ(result.status.reason(), "no reply from the remote");
  // The log holds only reports that were sent or received; the time-out leaves no line in it.
  EXPECT_EQ(result.log, "T 000080C001C00000\r\n");
  EXPECT_EQ(clock.now(), std::chrono::milliseconds(tavo::wire::replyTimeoutMs));
  EXPECT_EQ(clock.now(), std::chrono::seconds(3));  // the remote's own bound, apart from the constant
  // Silence closes the link, unlike a final status, which leaves it open.
  EXPECT_FALSE(link->isOpen());
}

TEST_F(Exchange, OffsetsPastTheLastBlockWrapToZero) {
  struct Case {
    const char* name;
    std::vector<ReplyData> replies;
    std::vector<std::size_t> blocksSent;  // image offsets of the blocks answered
    int status;
  };
  // The last block starts at 448 - 16 = 432, and an offset above that is answered with the block
  // at 0. From then on the outcome is 2, even if the remote reports 1 or 32, falls silent or sends
  // something malformed.
  const Case cases[] = {
      {"432 is the last block", {tavo::wire::reply(432, 0), tavo::wire::reply(0, 1)}, {432}, 1},
      {"440 wraps, success becomes 2",
       {tavo::wire::reply(440, 0), tavo::wire::reply(16, 0), tavo::wire::reply(0, 1)},
       {0, 16},
       2},
      {"448 wraps", {tavo::wire::reply(448, 0), tavo::wire::reply(0, 32)}, {0}, 2},
      {"wrapped, then silence", {tavo::wire::reply(433, 0)}, {0}, 2},
      {"wrapped, then a malformed reply", {tavo::wire::reply(433, 0), tavo::wire::reply(449, 0)}, {0}, 2},
  };
  for (const auto& c : cases) {
    connect(tavo::hid::scriptedRemote(c.replies));
    const auto result = run();
    EXPECT_EQ(shownStatus(result), c.status) << c.name;
    // The wrap is kept beside the remote's own status, and outranks whatever ended it.
    const bool wrapped = c.status == tavo::wire::code(tavo::wire::StatusCode::notCompleted);
    // In this table status 2 stands only for a wrap, since no remote here sends 2 itself; wrapped
    // can therefore be derived from it.
    EXPECT_EQ(result.addressWrapped, wrapped) << c.name;
    EXPECT_EQ(tavo::remoteStatus(result),
              wrapped ? tavo::RemoteStatus::notCompleted : tavo::RemoteStatus::done)
        << c.name;
    // Because the wrap settles the outcome, there is no separate line even for the cases that
    // ended in silence or a malformed reply.
    EXPECT_EQ(tavo::describeEnd(result), std::nullopt) << c.name;
    std::vector<Bytes> expected = {startReport};
    // One requested block becomes two reports, its first and its second 8 bytes.
    for (const std::size_t from : c.blocksSent) {
      expected.push_back(block(from));
      expected.push_back(block(from + 8));
    }
    EXPECT_EQ(sent(), expected) << c.name;
  }
}

// A report the platform refuses ends the exchange at once, without waiting
// for a reply that cannot come; the link is closed and says why.
TEST_F(Exchange, FailedOrStalledWritesEndTheExchangeAtOnce) {
  struct Case {
    const char* name;
    tavo::hid::WriteFault fault;
    // Index of the first write that goes wrong, counted from 0: 0 is the start report, 1 and 2 are
    // the halves of the first block.
    std::size_t from;
    std::size_t reportsTaken;
    int blocksSent;
    std::chrono::milliseconds elapsed;
  };
  // A block counts only when both halves were taken: with the fault at write 4, the start report,
  // block 1 and half of block 2 went out, so 4 reports but 1 block. A stalled write costs 5000 ms
  // once; a further wait for a reply would add 3000 ms.
  const Case cases[] = {
      {"start report fails", tavo::hid::WriteFault::fails, 0, 0, 0, std::chrono::milliseconds(0)},
      {"first data report fails", tavo::hid::WriteFault::fails, 1, 1, 0, std::chrono::milliseconds(0)},
      {"second half of a block fails", tavo::hid::WriteFault::fails, 4, 4, 1, std::chrono::milliseconds(0)},
      {"start report stalls", tavo::hid::WriteFault::stalls, 0, 0, 0, std::chrono::milliseconds(5000)},
      {"data reports stall", tavo::hid::WriteFault::stalls, 3, 3, 1, std::chrono::milliseconds(5000)},
  };
  for (const auto& c : cases) {
    // The clock belongs to the fixture and would otherwise carry the 5 seconds of one stalled case
    // into the next.
    clock = {};
    auto device = tavo::test::interfaceDevice("A", 0x0101, tavo::hid::wellBehavedRemote());
    // The fault has to be set before connect, which moves the device into the simulated layer.
    device.writeFault = c.fault;
    device.faultFromWrite = c.from;
    connect(device);
    const auto result = run();
    EXPECT_EQ(shownStatus(result), std::nullopt) << c.name;
    ASSERT_FALSE(result.status) << c.name;
    EXPECT_EQ(result.status.error(), tavo::ExchangeFailure::interfaceLost) << c.name;
    ASSERT_TRUE(result.fault) << c.name;
    EXPECT_EQ(result.fault->fault, tavo::LinkFault::writeRefused) << c.name;
    EXPECT_EQ(result.blocksSent, c.blocksSent) << c.name;
    // With the fault at write 0 the interface never took the start report; in the other cases it
    // did.
    EXPECT_EQ(result.startReportTaken, c.from > 0) << c.name;
    EXPECT_EQ(tavo::remoteStatus(result), tavo::RemoteStatus::interfaceLost) << c.name;
    EXPECT_EQ(layer->written().size(), c.reportsTaken) << c.name;
    EXPECT_EQ(clock.now(), c.elapsed) << c.name;
    EXPECT_FALSE(link->isOpen()) << c.name;
  }
}

TEST_F(Exchange, EveryEndWithoutAStatusIsNamedInOneLine) {
  using F = tavo::ExchangeFailure;
  using tavo::LinkFault;
  // Builds a result as if the start report had been taken, except for a wrong image size, where
  // nothing is sent.
  auto ended = [](tavo::ExchangeFailure failure, int blocks, std::optional<tavo::LinkFailure> fault = {}) {
    tavo::ExchangeResult r;
    r.status = tavo::fail(failure);
    r.startReportTaken = failure != tavo::ExchangeFailure::wrongImageSize;
    r.blocksSent = blocks;
    r.fault = std::move(fault);
    return r;
  };
  // The same lost interface, but before the start report was taken. The block count is 0 in both
  // situations, so only this flag tells them apart.
  auto startRefused = [&](tavo::LinkFailure fault) {
    tavo::ExchangeResult r = ended(F::interfaceLost, 0, std::move(fault));
    r.startReportTaken = false;
    return r;
  };
  struct Case {
    tavo::ExchangeResult result;
    std::optional<std::string> line;
  };
  tavo::ExchangeResult done;
  done.status = 1;
  // With 0 blocks the position reads "after the start report", otherwise "after block n of 28".
  // The system's own text follows in brackets and is left out, brackets included, when it is
  // empty. An exchange with a final status needs no line.
  const Case cases[] = {
      {done, std::nullopt},
      {ended(F::noReply, 0), "no reply from the remote within 3 s after the start report"},
      {ended(F::noReply, 27), "no reply from the remote within 3 s after block 27 of 28"},
      {ended(F::malformedReply, 2), "a reply from the remote is malformed after block 2 of 28"},
      {ended(F::interfaceLost, 5, tavo::LinkFailure{LinkFault::vanished, "No such device"}),
       "the USB infrared interface vanished after block 5 of 28 (No such device)"},
      {ended(F::interfaceLost, 1, tavo::LinkFailure{LinkFault::writeRefused, ""}),
       "the USB infrared interface refused a report after block 1 of 28"},
      {ended(F::interfaceLost, 0, tavo::LinkFailure{LinkFault::writeRefused, "Broken pipe"}),
       "the USB infrared interface refused a report after the start report (Broken pipe)"},
      // The start report itself refused or lost: named as such, not as a missing reply.
      {startRefused({LinkFault::writeRefused, "Connection timed out"}),
       "the USB infrared interface refused the start report (Connection timed out)"},
      {startRefused({LinkFault::vanished, "No such device"}),
       "the USB infrared interface vanished before it took the start report (No such device)"},
      {startRefused({LinkFault::notOpen, ""}),
       "the USB infrared interface is not open: the start report was not sent"},
      {ended(F::interfaceLost, 0, tavo::LinkFailure{LinkFault::readFailed, "Input/output error"}),
       "reading from the USB infrared interface failed after the start report (Input/output error)"},
      {ended(F::stopped, 3), "the transfer was stopped after block 3 of 28"},
      {ended(F::wrongImageSize, 0), "the image is not 448 bytes long"},
  };
  for (const Case& c : cases) EXPECT_EQ(tavo::describeEnd(c.result), c.line);
}

TEST_F(Exchange, ARemoteThatNeverStopsAskingIsCutOff) {
  // This remote keeps asking for offset 0 and would hold the exchange forever. The limit of 280
  // answered blocks is ten times the 28 blocks of an image, which leaves room for repeats.
  connect(tavo::hid::endlessRemote());
  const auto result = run();
  EXPECT_EQ(shownStatus(result), std::nullopt);
  ASSERT_FALSE(result.status.ok());
  EXPECT_EQ(result.status.error(), tavo::ExchangeFailure::endlessRequests);
  // 280 blocks answered, the 281st request refused.
  EXPECT_EQ(layer->written().size(), 1u + 2u * 280u);
  const auto lines = linesOf(result.log);
  // 1 start report, 560 data reports and 281 replies make 842 lines; the request that is refused
  // is still logged.
  EXPECT_EQ(lines.size(), 1u + 2u * 280u + 281u);
  EXPECT_EQ(lines.back(), "R 0000801000000000");
}

TEST_F(Exchange, EventsArePumpedAroundEachRead) {
  connect(tavo::hid::wellBehavedRemote());
  int pumps = 0;
  const auto result = run([&pumps] {
    ++pumps;
    return tavo::Pump::carryOn;
  });
  EXPECT_EQ(shownStatus(result), 1);
  // One pump before and one after each read, with 29 reads for 28 requests and the final status.
  EXPECT_EQ(pumps, 2 * 29);
}

TEST_F(Exchange, StopNowEndsItAtOnce) {
  // Stop at the first pump (before the first read), and at the pump after the 5th read.
  for (const int stopAt : {1, 10}) {
    connect(tavo::hid::wellBehavedRemote());
    int pumps = 0;
    // Odd calls come before a read and even calls after it, so the tenth follows the fifth read.
    const auto result = run([&] { return ++pumps == stopAt ? tavo::Pump::stopNow : tavo::Pump::carryOn; });
    EXPECT_EQ(shownStatus(result), std::nullopt) << stopAt;
    // The pump is not called again once it has said stop.
    EXPECT_EQ(pumps, stopAt);
    EXPECT_EQ(clock.now().count(), 0);
  }
  // Looks at the second case only, since connect starts a new record. Four of the five requests
  // were answered, 1 + 4 * 2 reports; the fifth had been read but its block was not sent.
  EXPECT_EQ(sent().size(), 9u);  // the start report and four blocks
}

TEST_F(Exchange, AnImageOfTheWrongLengthSendsNothing) {
  connect(tavo::hid::wellBehavedRemote());
  // One byte short is enough. The length is checked before the start report, so the remote is
  // never left with a transfer that cannot be completed.
  image.resize(447);
  const auto result = run();
  EXPECT_EQ(shownStatus(result), std::nullopt);
  ASSERT_FALSE(result.status.ok());
  EXPECT_EQ(result.status.error(), tavo::ExchangeFailure::wrongImageSize);
  EXPECT_TRUE(result.log.empty());
  EXPECT_TRUE(layer->written().empty());
}

}  // namespace
