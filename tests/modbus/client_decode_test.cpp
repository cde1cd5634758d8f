/*
 * Checks how a finished client transaction is turned into the values its caller receives. Each
 * case puts a query and a reply into a transaction, sets the verdict reached so far and decodes.
 * The decoder compares the reply with the query and, where they contradict each other, changes a
 * normal verdict to unmatched. What the reply does not repeat, such as the start address of a
 * read, is taken from the query, which also fixes the length of the result arrays.
 */
#include <gtest/gtest.h>

#include <vector>

#include "modbus/ModbusClientDecode.h"
#include "modbus/ModbusFraming.h"

namespace {

// A transaction as the worker hands it back: the query the client built and, for a normal reply,
// the decoded reply frame (both with their CRC).
struct Exchange {
  TModbusTransaction t{256};
  Exchange(const std::vector<Byte>& query, const std::vector<Byte>& reply, TServerReply verdict = srNormalReply) {
    Fill(*t.QueryBuffer(), query);
    Fill(*t.ReplyBuffer(), reply);
    t.Info.Reply = verdict;
  }
  // Takes the bytes without their CRC and appends it, so the frame in the buffer is longer than
  // the list given here.
  static void Fill(TModbusBuffer& b, const std::vector<Byte>& bytes) {
    b.PutBlock(bytes.data(), static_cast<Integer>(bytes.size()));
    EmitErrorCheck(b, tmRTU);
  }
  TDecodedReply Decode() { return DecodeClientReply(t, tmRTU); }
};

// The announced count and the real number of data bytes are separate, so that a reply can
// contradict itself. The data runs 0, 1, 2 and so on, which makes register n the pair 2n, 2n + 1:
// register 12 is 24, 25, or 0x1819.
std::vector<Byte> PollReply(Byte byteCount, int dataBytes) {
  std::vector<Byte> r = {1, 3, byteCount};
  for (int i = 0; i < dataBytes; ++i) r.push_back(static_cast<Byte>(i));
  return r;
}

const std::vector<Byte> kPoll = {1, 3, 0, 0, 0, 13};

TEST(ModbusClientDecode, ThirteenRegisterPoll) {
  Exchange x(kPoll, PollReply(26, 26));
  TDecodedReply r = x.Decode();
  EXPECT_EQ(x.t.Info.Reply, srNormalReply);
  EXPECT_EQ(r.Start, 0);
  EXPECT_EQ(r.Count, 13);
  ASSERT_EQ(r.Regs.size(), 13u);
  EXPECT_EQ(r.Regs[0], 0x0001);
  EXPECT_EQ(r.Regs[12], 0x1819);
}

// A byte count has to agree with both the query and the frame. Thirteen registers need 26 bytes,
// so 18 is refused although that frame is consistent in itself. With 26 announced and 24 present,
// the two CRC bytes would fill the gap exactly, so a check against the whole frame size would let
// them through as registers. Writes are held to the fields their reply echoes.
TEST(ModbusClientDecode, ContradictingRepliesBecomeUnmatched) {
  struct Case {
    const char* name;
    std::vector<Byte> query, reply;
  };
  const std::vector<Case> cases = {
      {"nine registers for thirteen", kPoll, PollReply(18, 18)},
      // The byte count claims more than the frame holds: the CRC must not be read as data.
      {"count reaches into the crc", kPoll, PollReply(26, 24)},
      {"count past the frame", kPoll, PollReply(26, 10)},
      {"coil byte count", {1, 1, 0, 0, 0, 10}, {1, 1, 1, 0xFF}},
      {"coil data in the crc", {1, 1, 0, 0, 0, 10}, {1, 1, 2, 0xFF}},
      {"single register not echoed", {1, 6, 0, 100, 0, 3}, {1, 6, 0, 100, 0, 4}},
      {"single register cut short", {1, 6, 0, 100, 0, 3}, {1, 6, 0, 100}},
      {"coil write value", {1, 5, 0, 7, 0xFF, 0}, {1, 5, 0, 7, 0, 0}},
      {"multiple registers start", {1, 16, 0, 0, 0, 1, 2, 0, 9}, {1, 16, 0, 1, 0, 1}},
      {"diagnostics echo", {1, 8, 0, 0, 0xA5, 0x37}, {1, 8, 0, 0, 0xA5, 0x38}},
      {"diagnostics subfunction", {1, 8, 0, 11, 0, 0}, {1, 8, 0, 12, 0, 5}},
      {"identification longer than frame", {1, 17}, {1, 17, 5, 1, 2}},
      {"mask write", {1, 22, 0, 4, 0xFF, 0xF2, 0, 0x25}, {1, 22, 0, 4, 0xFF, 0xF2, 0, 0x26}},
      {"read/write count", {1, 23, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 1}, {1, 23, 2, 0, 1}},
      {"file record length byte", {1, 20, 7, 6, 0, 1, 0, 0, 0, 1}, {1, 20, 4, 4, 6, 0, 9}},
      {"file record write not echoed", {1, 21, 9, 6, 0, 1, 0, 0, 0, 1, 0, 7}, {1, 21, 9, 6, 0, 1, 0, 0, 0, 1, 0, 8}},
  };
  for (const Case& c : cases) {
    Exchange x(c.query, c.reply);
    // The verdict is changed inside the transaction, so the returned values are not needed here.
    x.Decode();
    EXPECT_EQ(x.t.Info.Reply, srUnmatchedReply) << c.name;
  }
}

// A caller can index the arrays by what it asked for, even after a failure. The short reply does
// carry nine registers, yet none of them is copied: all 13 stay 0. Bits are not rounded up to
// whole bytes either, so 19 inputs give 19 entries.
TEST(ModbusClientDecode, ArraysKeepTheRequestedLengthWhateverTheOutcome) {
  Exchange unmatched(kPoll, PollReply(18, 18));
  EXPECT_EQ(unmatched.Decode().Regs, TRegValues(13, 0));
  Exchange timedOut(kPoll, {}, srNone);
  TDecodedReply r = timedOut.Decode();
  EXPECT_EQ(timedOut.t.Info.Reply, srNone);
  EXPECT_EQ(r.Regs, TRegValues(13, 0));
  Exchange exception(kPoll, {1, 0x83, 2}, srExceptionReply);
  EXPECT_EQ(exception.Decode().Regs, TRegValues(13, 0));
  Exchange coils({1, 2, 0, 5, 0, 19}, {}, srInvalidFrame);
  EXPECT_EQ(coils.Decode().Bits.size(), 19u);
}

TEST(ModbusClientDecode, FunctionFields) {
  {
    Exchange x({1, 1, 0, 0, 0, 10}, {1, 1, 2, 0x01, 0x02});
    TDecodedReply r = x.Decode();
    std::vector<bool> expected(10);
    expected[0] = expected[9] = true;
    EXPECT_EQ(r.Bits, expected);
  }
  {
    Exchange x({1, 5, 0, 7, 0xFF, 0}, {1, 5, 0, 7, 0xFF, 0});
    TDecodedReply r = x.Decode();
    EXPECT_EQ(x.t.Info.Reply, srNormalReply);
    EXPECT_EQ(r.Address, 7);
    EXPECT_TRUE(r.BitValue);
  }
  {
    Exchange x({1, 7}, {1, 7, 0x81});
    TDecodedReply r = x.Decode();
    ASSERT_EQ(r.Bits.size(), 8u);
    EXPECT_TRUE(r.Bits[0] && r.Bits[7] && !r.Bits[1]);
  }
  {
    Exchange x({1, 8, 0, 11, 0, 0}, {1, 8, 0, 11, 0, 5});
    TDecodedReply r = x.Decode();
    EXPECT_EQ(r.Action, daReturnBusMessageCount);
    EXPECT_EQ(r.Result, 5);
  }
  {
    // The reply echoes 0xFF00, but that is the option sent with the request and no counter, so the
    // result stays 0.
    Exchange x({1, 8, 0, 1, 0xFF, 0}, {1, 8, 0, 1, 0xFF, 0});
    TDecodedReply r = x.Decode();
    EXPECT_EQ(r.Action, daRestartCommsOptionAndClearEventLog);
    EXPECT_EQ(r.Result, 0);
  }
  {
    // This reply confirms just the start and the count. The coils come from the query's data,
    // where 0x02 in the second byte is coil 9.
    Exchange x({1, 15, 0, 0, 0, 10, 2, 0x01, 0x02}, {1, 15, 0, 0, 0, 10});
    TDecodedReply r = x.Decode();
    EXPECT_EQ(x.t.Info.Reply, srNormalReply);
    EXPECT_EQ(r.Bits.size(), 10u);
    EXPECT_TRUE(r.Bits[9]);
  }
  {
    Exchange x({1, 17}, {1, 17, 3, 0xAA, 0xBB, 0xFF});
    TDecodedReply r = x.Decode();
    EXPECT_EQ(r.Identification, (TServerIdentificationData{0xAA, 0xBB, 0xFF}));
  }
  {
    // Both directions in one exchange: the registers read come from the reply, the write start and
    // the written registers from the query.
    Exchange x({1, 23, 0, 0, 0, 2, 0, 16, 0, 1, 2, 0, 9}, {1, 23, 4, 0, 1, 0, 2});
    TDecodedReply r = x.Decode();
    EXPECT_EQ(r.Regs, (TRegValues{1, 2}));
    EXPECT_EQ(r.WriteStart, 16);
    EXPECT_EQ(r.WriteRegs, (TRegValues{9}));
  }
}

TEST(ModbusClientDecode, FileRecords) {
  // Two records: file 1 registers 0-1, file 2 register 5.
  const std::vector<Byte> query = {1, 20, 14, 6, 0, 1, 0, 0, 0, 2, 6, 0, 2, 0, 5, 0, 1};
  // The total of 10 covers two groups. Each starts with a length that counts the type byte 6 and
  // the data: 5 for two registers, 3 for one. The reply names no file, so the file number checked
  // below comes from the query, and groups are matched to requests by their order.
  Exchange x(query, {1, 20, 10, 5, 6, 0, 1, 0, 2, 3, 6, 0, 3});
  TDecodedReply r = x.Decode();
  EXPECT_EQ(x.t.Info.Reply, srNormalReply);
  ASSERT_EQ(r.Records->Count(), 2);
  EXPECT_EQ(r.Records->Items(0)->Values(), (TRegValues{1, 2}));
  EXPECT_EQ(r.Records->Items(1)->FileID(), 2);
  EXPECT_EQ(r.Records->Items(1)->Values(), (TRegValues{3}));

  const std::vector<Byte> write = {1, 21, 9, 6, 0, 4, 0, 1, 0, 1, 0xAA, 0xBB};
  // A file write is answered with a copy of the request, so one frame serves as both.
  Exchange w(write, write);
  TDecodedReply wr = w.Decode();
  EXPECT_EQ(w.t.Info.Reply, srNormalReply);
  ASSERT_EQ(wr.Records->Count(), 1);
  EXPECT_EQ(wr.Records->Items(0)->Values(), (TRegValues{0xAABB}));
}

}  // namespace
