/*
 * Exercises the server's query handling directly, with no connection, line or second thread. A
 * test passes the bytes of a query to the fixture, which appends the check, runs the query through
 * a transaction and hands back the reply without its check. The server reaches its data only
 * through event handlers, which work on two maps the tests fill beforehand and inspect afterwards.
 * Tests swap single handlers to provoke refusals and failures, and must do so before the query
 * they are meant to affect.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "modbus/ModbusFraming.h"
#include "modbus/ModbusServer.h"

namespace {

// A server at address 1 over a small register and coil map; writes to address 13 are refused as
// illegal values, addresses from 100 on do not exist.
struct ServerFixture : ::testing::Test {
  TModbusServer server{nullptr};
  // Looking up a missing key with [] inserts a zero entry, also when the server reads. A check
  // that nothing was written through empty() therefore has to come before any such lookup.
  std::map<Word, Word> regs;
  std::map<Word, bool> coils;
  std::vector<std::pair<Byte, Byte>> exceptions;  // command, code

  ServerFixture() {
    server.OnAcceptCommand = [](TObject*, Byte, bool& accept) { accept = true; };
    server.OnCanReadHoldingRegister = [](TObject*, Word a, bool& ok) { ok = a < 100; };
    server.OnCanReadInputRegister = server.OnCanReadHoldingRegister;
    server.OnCanReadCoil = [](TObject*, Word a, bool& ok) { ok = a < 100; };
    server.OnGetHoldingRegisterValue = [this](TObject*, Word a, Word& v) { v = regs[a]; };
    server.OnGetCoilValue = [this](TObject*, Word a, bool& v) { v = coils[a]; };
    auto canWrite = [](TObject*, Word a, Word v, TItemWriteStatus& s) {
      // The address decides first, then the value: 13 is refused at every address below 100, while
      // at 100 and above the answer is an illegal address whatever the value.
      s = a >= 100 ? iwsIllegalAddress : v == 13 ? iwsIllegalValue : iwsAllowWrite;
    };
    server.OnCanWriteHoldingRegister = canWrite;
    server.OnCanWriteCoil = [](TObject*, Word a, bool, TItemWriteStatus& s) {
      s = a >= 100 ? iwsIllegalAddress : iwsAllowWrite;
    };
    server.OnSetHoldingRegisterValue = [this](TObject*, Word a, Word v) { regs[a] = v; };
    server.OnSetCoilValue = [this](TObject*, Word a, bool v) { coils[a] = v; };
    server.OnCommandHandlerException = [this](TObject*, Byte c, TServerException e, Byte code) {
      // The enumerators have the same numbers as the exception codes sent in the reply.
      EXPECT_EQ(static_cast<Byte>(e), code);
      exceptions.push_back({c, code});
    };
  }

  // The reply's bytes without the CRC (which is checked), or empty when nothing would be sent.
  std::vector<Byte> Answer(const std::vector<Byte>& query) {
    TModbusTransaction t(256);
    t.QueryBuffer()->PutBlock(query.data(), static_cast<Integer>(query.size()));
    EmitErrorCheck(*t.QueryBuffer(), tmRTU);
    // Filled in by hand from the first query byte, as no connection takes part here.
    t.Info.Address = query[0];
    server.AnswerQuery(&t, tmRTU);
    TModbusBuffer& reply = *t.ReplyBuffer();
    if (reply.Size() == 0) return {};
    EXPECT_TRUE(VerifyErrorCheck(reply, tmRTU));
    // The last two bytes are the CRC, already verified above.
    return {reply.StartPtr(), reply.StartPtr() + reply.Size() - 2};
  }
};

TEST_F(ServerFixture, WithoutAcceptHandlerEveryCommandIsRefused) {
  server.OnAcceptCommand = nullptr;
  EXPECT_EQ(Answer({1, 3, 0, 0, 0, 1}), (std::vector<Byte>{1, 0x83, 1}));
  EXPECT_EQ(Answer({0, 6, 0, 0, 0, 1}), std::vector<Byte>{});  // a broadcast gets nothing
}

TEST_F(ServerFixture, UnsupportedCommandIsIllegal) {
  // The accept handler agrees to command 7, so the refusal comes from the server itself. The
  // reply's command byte is 7 with the top bit set, 0x87.
  EXPECT_EQ(Answer({1, 7}), (std::vector<Byte>{1, 0x87, 1}));
  EXPECT_EQ(exceptions, (std::vector<std::pair<Byte, Byte>>{{7, 1}}));
}

TEST_F(ServerFixture, ReadsAndRefusals) {
  regs[0] = 0x1234;
  regs[1] = 0xABCD;
  // Nine coils from address 0 take two bytes, lowest address in the lowest bit: coil 1 gives 0x02
  // in the first byte and coil 8 gives 0x01 in the second.
  coils[1] = coils[8] = true;
  struct Case {
    const char* name;
    std::vector<Byte> query, reply;
  };
  const std::vector<Case> cases = {
      {"two registers", {1, 3, 0, 0, 0, 2}, {1, 3, 4, 0x12, 0x34, 0xAB, 0xCD}},
      {"coils", {1, 1, 0, 0, 0, 9}, {1, 1, 2, 0x02, 0x01}},
      {"126 registers", {1, 3, 0, 0, 0, 126}, {1, 0x83, 3}},
      {"zero registers", {1, 3, 0, 0, 0, 0}, {1, 0x83, 3}},
      {"past 65535", {1, 3, 0xFF, 0xFF, 0, 2}, {1, 0x83, 2}},
      {"not readable", {1, 3, 0, 99, 0, 2}, {1, 0x83, 2}},
      {"no input handler for discrete inputs", {1, 2, 0, 0, 0, 1}, {1, 0x82, 2}},
      {"query cut before count", {1, 3, 0, 0}, {1, 0x83, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Answer(c.query), c.reply) << c.name;
}

TEST_F(ServerFixture, WritesAreAllOrNothing) {
  // The values are 1, 13 and 3. The second is refused, and the first must not have been stored by
  // then.
  EXPECT_EQ(Answer({1, 16, 0, 0, 0, 3, 6, 0, 1, 0, 13, 0, 3}), (std::vector<Byte>{1, 0x90, 3}));
  EXPECT_TRUE(regs.empty());
  EXPECT_EQ(Answer({1, 16, 0, 0, 0, 2, 4, 0, 1, 0, 2}), (std::vector<Byte>{1, 16, 0, 0, 0, 2}));
  EXPECT_EQ(regs[1], 2);
  EXPECT_EQ(Answer({1, 6, 0, 100, 0, 1}), (std::vector<Byte>{1, 0x86, 2}));
  EXPECT_EQ(Answer({1, 6, 0, 5, 0, 13}), (std::vector<Byte>{1, 0x86, 3}));
  // A single coil write accepts only 0xFF00 or 0x0000 as its value.
  EXPECT_EQ(Answer({1, 5, 0, 5, 0x12, 0x34}), (std::vector<Byte>{1, 0x85, 3}));
  EXPECT_EQ(Answer({1, 5, 0, 5, 0xFF, 0}), (std::vector<Byte>{1, 5, 0, 5, 0xFF, 0}));
  EXPECT_TRUE(coils[5]);
  // Ten coils in two bytes: 0x01 sets coil 0, and 0x02 is bit 1 of the second byte, so coil 9.
  EXPECT_EQ(Answer({1, 15, 0, 0, 0, 10, 2, 0x01, 0x02}), (std::vector<Byte>{1, 15, 0, 0, 0, 10}));
  EXPECT_TRUE(coils[0] && coils[9] && !coils[1]);
}

TEST_F(ServerFixture, WriteDataMayNotReachIntoTheCheck) {
  // Three values announced, two in the frame: the third would be the CRC.
  EXPECT_EQ(Answer({1, 16, 0, 0, 0, 3, 6, 0, 1, 0, 2}), (std::vector<Byte>{1, 0x90, 3}));
  EXPECT_TRUE(regs.empty());
  // Sixteen coils need two data bytes but only one is present, so the next byte would be part of
  // the CRC.
  EXPECT_EQ(Answer({1, 15, 0, 0, 0, 16, 2, 0xFF}), (std::vector<Byte>{1, 0x8F, 3}));
  EXPECT_TRUE(coils.empty());
}

TEST_F(ServerFixture, BroadcastWritesAreDoneSilently) {
  EXPECT_EQ(Answer({0, 5, 0, 3, 0xFF, 0}), std::vector<Byte>{});
  EXPECT_TRUE(coils[3]);
  EXPECT_EQ(Answer({0, 6, 0, 100, 0, 1}), std::vector<Byte>{});  // refused, still silent
  // A refused broadcast does not raise the exception event either.
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(ServerFixture, HandlerFailuresAndExceptionRepliesFromEvents) {
  // An exception thrown while storing a value becomes a reply with code 4.
  server.OnSetHoldingRegisterValue = [](TObject*, Word, Word) { throw Exception(u"disk full"); };
  EXPECT_EQ(Answer({1, 6, 0, 1, 0, 1}), (std::vector<Byte>{1, 0x86, 4}));
  server.OnGetHoldingRegisterValue = [this](TObject*, Word, Word& v) {
    v = 1;
    // Called from inside a handler, this replaces the normal reply: the value 1 is dropped and the
    // client gets only code 6.
    server.EmitExceptionReply(seServerBusy);
  };
  EXPECT_EQ(Answer({1, 3, 0, 0, 0, 2}), (std::vector<Byte>{1, 0x83, 6}));
  // A permission handler's exception is not the server's to answer.
  server.OnCanReadHoldingRegister = [](TObject*, Word, bool&) { throw Exception(u"boom"); };
  EXPECT_THROW(Answer({1, 3, 0, 0, 0, 1}), Exception);
  // With no query being answered there is nothing to reply to, so the call throws.
  EXPECT_THROW(server.EmitExceptionReply(seServerBusy), EModbusError);
}

TEST_F(ServerFixture, AddressRange) {
  // These are the values just outside both ends of the permitted range.
  for (int bad : {0, 248}) {
    try {
      server.SetAddress(static_cast<Byte>(bad));
      ADD_FAILURE() << bad;
    } catch (const EModbusError& e) {
      EXPECT_EQ(e.Message(), u"Value must be between 1 and 247");
    }
  }
  server.SetAddress(247);
  EXPECT_EQ(server.Address(), 247);
}

}  // namespace
