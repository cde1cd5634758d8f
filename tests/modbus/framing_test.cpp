/*
 * Checks the framing functions on byte arrays alone, with no port or peer. Encode and Decode wrap
 * the library calls so that tests can state a frame as plain bytes or text and get back the
 * encoded frame or a verdict. Further tests match a reply to its query, turn a line setting into a
 * silence time, and feed the ASCII scanner in blocks. The scanner tests depend on order, since its
 * state and the kept characters carry over from one block to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modbus/ModbusFraming.h"

namespace {

// Built from the string's length, so no terminating zero gets into the frame.
std::vector<Byte> Raw(const std::string& s) { return {s.begin(), s.end()}; }

// Takes the address and PDU without a check value. The check has to be appended before
// EncodeFrame, because in ASCII mode it is sent as hex digits like the other bytes. The output
// starts at the largest size for the mode and is then cut to the length EncodeFrame returns.
std::vector<Byte> Encode(const std::vector<Byte>& pdu, TTransmissionMode mode) {
  TModbusBuffer b(PDUCapacity(mode));
  b.PutBlock(pdu.data(), static_cast<Integer>(pdu.size()));
  EmitErrorCheck(b, mode);
  std::vector<Byte> out(InterimBufferSize(mode));
  out.resize(EncodeFrame(b, mode, out.data(), static_cast<Integer>(out.size())));
  return out;
}

bool Decode(const std::vector<Byte>& raw, TTransmissionMode mode, TConnectionMode cm, TModbusBuffer& b) {
  return DecodeFrame(raw.data(), static_cast<Integer>(raw.size()), b, mode, cm);
}

TEST(ModbusFraming, EncodesThePollQueryInBothModes) {
  // Address 1, function 3, start 0, count 13. RTU adds the CRC with its low byte first. The ASCII
  // LRC is the negated sum: 1 + 3 + 0x0D = 0x11, which gives 0xEF.
  const std::vector<Byte> poll = {1, 3, 0, 0, 0, 0x0D};
  EXPECT_EQ(Encode(poll, tmRTU), (std::vector<Byte>{1, 3, 0, 0, 0, 0x0D, 0x84, 0x0F}));
  EXPECT_EQ(Encode(poll, tmASCII), Raw(":01030000000DEF\r\n"));
  // An empty buffer gives no output at all, not a bare colon with CR LF.
  TModbusBuffer empty(8);
  Byte out[4];
  EXPECT_EQ(EncodeFrame(empty, tmASCII, out, 4), 0);
}

TEST(ModbusFraming, EncodeRefusesASmallOutput) {
  TModbusBuffer b(8);
  // Four bytes need 4 in RTU, but in ASCII a colon, 8 hex digits and CR LF, 11 in total. The
  // refused sizes 3 and 10 are each one short.
  b.PutBlock("\x01\x03\x00\x00", 4);
  Byte out[10];
  EXPECT_THROW(EncodeFrame(b, tmRTU, out, 3), EModbusError);
  EXPECT_THROW(EncodeFrame(b, tmASCII, out, 10), EModbusError);
  EXPECT_EQ(EncodeFrame(b, tmASCII, out, 11), 11);
}

TEST(ModbusFraming, DecodeVerdicts) {
  const std::vector<Byte> poll = Encode({1, 3, 0, 0, 0, 0x0D}, tmRTU);
  std::vector<Byte> badCrc = poll;
  // Flipping one bit of the last byte spoils the CRC while the length stays valid.
  badCrc.back() ^= 1;
  const std::vector<Byte> exception4 = {1, 0x83, 2, 0xC0};  // 4 bytes: a request size, no reply
  struct Case {
    const char* name;
    std::vector<Byte> raw;
    TTransmissionMode mode;
    TConnectionMode cm;
    bool ok;
  };
  // The connection mode sets the shortest frame accepted: a server or monitor takes 4 RTU bytes, a
  // client does not. A whole ASCII frame has an odd length, a colon plus digit pairs plus CR LF,
  // here 1 + 14 + 2 = 17. The extra CR makes 18, whereas the case without LF keeps 17 and fails on
  // its ending alone.
  const std::vector<Case> cases = {
      {"rtu good", poll, tmRTU, cmClient, true},
      {"rtu bad crc", badCrc, tmRTU, cmClient, false},
      {"rtu 4 bytes client", exception4, tmRTU, cmClient, false},
      {"rtu 4 bytes server, crc decides", Encode({1, 7}, tmRTU), tmRTU, cmServer, true},
      {"rtu 4 bytes monitor", Encode({1, 7}, tmRTU), tmRTU, cmMonitor, true},
      {"ascii good", Raw(":01030000000DEF\r\n"), tmASCII, cmClient, true},
      {"ascii lowercase", Raw(":01030000000def\r\n"), tmASCII, cmClient, false},
      {"ascii bad lrc", Raw(":01030000000DEE\r\n"), tmASCII, cmClient, false},
      {"ascii no colon", Raw(";01030000000DEF\r\n"), tmASCII, cmClient, false},
      {"ascii even count", Raw(":01030000000DEF\r\r\n"), tmASCII, cmClient, false},
      {"ascii no lf", Raw(":01030000000DEF\r\r"), tmASCII, cmClient, false},
      {"ascii shorter than any frame", Raw(":01\r\n"), tmASCII, cmServer, false},
      {"ascii request size for server", Raw(":0107F8\r\n"), tmASCII, cmServer, true},
  };
  // Faults on the line must come back as false; an exception from DecodeFrame would fail the test.
  for (const Case& c : cases) {
    TModbusBuffer b(PDUCapacity(c.mode));
    EXPECT_EQ(Decode(c.raw, c.mode, c.cm, b), c.ok) << c.name;
  }
}

TEST(ModbusFraming, DecodedFrameFillsTheBuffer) {
  TModbusBuffer b(255);
  ASSERT_TRUE(Decode(Raw(":01030000000DEF\r\n"), tmASCII, cmClient, b));
  // The check byte stays in the buffer: 14 hex digits give 7 bytes, the last being the LRC.
  EXPECT_EQ(b.Size(), 7);
  EXPECT_EQ(GetFrameAddress(b), 1);
  EXPECT_EQ(GetCommandCode(b), 3);
  // A frame bigger than the buffer is a programming error, not a framing fault.
  std::vector<Byte> big(300, 0);
  TModbusBuffer small(256);
  EXPECT_THROW(Decode(big, tmRTU, cmClient, small), EModbusError);
}

TEST(ModbusFraming, ReplyChecks) {
  TModbusBuffer query(256), reply(256);
  query.PutBlock("\x01\x03\x00\x00\x00\x0D\x84\x0F", 8);
  // An exception reply repeats the query's function with the high bit set, 0x03 becoming 0x83, and
  // must still count as an answer to that query.
  reply.PutBlock("\x01\x83\x02\xC0\xF1", 5);
  EXPECT_TRUE(IsReplyAddressValid(query, reply, false));
  EXPECT_TRUE(IsReplyCommandValid(query, reply));
  EXPECT_TRUE(IsExceptionReply(reply, tmRTU));
  TServerException e;
  Byte code;
  GetReplyException(reply, e, code);
  EXPECT_EQ(e, seIllegalDataAddress);
  EXPECT_EQ(code, 2);

  TModbusBuffer other(256);
  // As long as the exception reply above, but function 4 lacks the high bit, so length alone does
  // not make an exception. Passing true as the last argument accepts the differing address.
  other.PutBlock("\x02\x04\x00\x00\x00", 5);
  EXPECT_FALSE(IsReplyAddressValid(query, other, false));
  EXPECT_TRUE(IsReplyAddressValid(query, other, true));
  EXPECT_FALSE(IsReplyCommandValid(query, other));
  EXPECT_FALSE(IsExceptionReply(other, tmRTU));
}

TEST(ModbusFraming, ServerExceptionCodes) {
  // Codes without a meaning of their own give seUnknown instead of raising.
  EXPECT_EQ(ServerExceptionFromCode(0), seUnknown);
  EXPECT_EQ(ServerExceptionFromCode(9), seUnknown);
  EXPECT_EQ(ServerExceptionFromCode(6), seServerBusy);
  EXPECT_EQ(ServerExceptionFromCode(8), seMemoryParityError);
}

TEST(ModbusFraming, EchoedQuery) {
  const Byte query[] = {1, 3, 0, 0};
  // The query followed by two more bytes, as when an echo and the start of a reply arrive
  // together. The match must begin at the first byte, and a block shorter than the query is no
  // match.
  const Byte block[] = {1, 3, 0, 0, 1, 3};
  EXPECT_TRUE(StartsWithQuery(block, 6, query, 4));
  EXPECT_TRUE(StartsWithQuery(block, 4, query, 4));
  EXPECT_FALSE(StartsWithQuery(block, 3, query, 4));
  EXPECT_FALSE(StartsWithQuery(block + 1, 5, query, 4));
}

TEST(ModbusFraming, RealSilentInterval) {
  struct Case {
    TTransmissionMode mode;
    TBaudRate rate;
    Cardinal custom;
    TDataBits bits;
    TParityScheme parity;
    TStopBits stop;
    Cardinal interval;
    Cardinal expected;
  };
  // In RTU the interval counts characters: data, parity and stop bits x interval x 1000 / rate,
  // rounded up and raised to at least 16. In ASCII it is used as it stands, with the same floor,
  // so 5 gives 16 and 1000 stays. The custom rate counts just for brCustom, and a rate of 0 must
  // not lead to a division.
  const Case cases[] = {
      {tmRTU, br9600, 0, db8, psNone, sb1, 25, 24},      // the gauge's setting
      {tmRTU, br19200, 0, db8, psEven, sb1, 4, 16},      // the defaults: 3 raised to 16
      {tmRTU, br115200, 0, db8, psNone, sb1, 4, 16},
      {tmRTU, br1200, 0, db7, psOdd, sb2, 4, 34},        // 10 bits x 4 x 1000 / 1200 = 33.3
      {tmRTU, brCustom, 2400, db8, psNone, sb2, 10, 42}, // 10 x 10 x 1000 / 2400 = 41.7
      {tmASCII, br9600, 0, db8, psNone, sb1, 5, 16},
      {tmASCII, br9600, 0, db8, psNone, sb1, 1000, 1000},
      {tmRTU, brCustom, 0, db8, psNone, sb1, 25, 16},    // no rate: the floor
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcRealSilentInterval(c.mode, c.rate, c.custom, c.bits, c.parity, c.stop, c.interval), c.expected)
        << c.rate << " " << c.interval;
  }
}

// Feeds blocks to the scanner the way the ASCII receiver reads them into one buffer.
struct ScanRun {
  std::vector<Byte> buffer = std::vector<Byte>(513);
  TASCIIFrameScanner scanner;
  // The new block goes right behind the characters already kept, and Scan gets the start of the
  // buffer but the length of the new block alone. Kept and new characters together must fit the
  // buffer, as nothing here checks it.
  void Feed(const std::string& block) {
    std::copy(block.begin(), block.end(), buffer.begin() + scanner.Kept());
    scanner.Scan(buffer.data(), static_cast<Integer>(block.size()));
  }
  std::string Kept() const { return {buffer.begin(), buffer.begin() + scanner.Kept()}; }
};

TEST(ModbusAsciiScanner, StrayCharactersAndPartialFrame) {
  ScanRun run;
  run.Feed("xy:0103");
  // Characters before the colon are dropped and the rest moves to the front of the buffer.
  EXPECT_EQ(run.Kept(), ":0103");
  EXPECT_EQ(run.scanner.State(), TASCIIFrameScanner::InFrame);
  EXPECT_FALSE(run.scanner.Finished());
  // The receiver stops at the silence and hands over 5 characters, which decoding rejects.
  TModbusBuffer b(255);
  EXPECT_FALSE(DecodeFrame(run.buffer.data(), run.scanner.Kept(), b, tmASCII, cmClient));
}

TEST(ModbusAsciiScanner, SecondColonRestartsAndCrLfCompletes) {
  ScanRun run;
  run.Feed(":01");
  // A colon inside a frame discards what came before it, so the earlier ":01" is gone and the
  // frame starts again at the front.
  run.Feed(":01030000000DEF\r");
  EXPECT_EQ(run.scanner.State(), TASCIIFrameScanner::AfterCR);
  // The state after CR survives between blocks, so an LF that arrives in the next read still
  // completes the frame. What follows the LF is not kept.
  run.Feed("\nrest");
  EXPECT_TRUE(run.scanner.Finished());
  EXPECT_EQ(run.Kept(), ":01030000000DEF\r\n");
}

TEST(ModbusAsciiScanner, SomethingElseAfterCrDropsTheFrame) {
  ScanRun run;
  // Finished does not mean that a frame is there: the scan also ends when CR is not followed by
  // LF, with nothing kept. A caller has to look at Kept as well. The ":99" behind it in the same
  // block does not start a new frame.
  run.Feed(":0103\rX:99");
  EXPECT_TRUE(run.scanner.Finished());
  EXPECT_EQ(run.scanner.Kept(), 0);
  ScanRun idle;
  // Noise without a colon leaves the scanner waiting, unlike the dropped frame above, which
  // finished it.
  idle.Feed("noise");
  EXPECT_FALSE(idle.scanner.FrameStarted());
  EXPECT_FALSE(idle.scanner.Finished());
  EXPECT_EQ(idle.scanner.Kept(), 0);
}

}  // namespace
