// Our client against an independent server (libmodbus) over a pseudo-terminal: every function
// code the client requests, exception replies, broadcasts, retries and time-outs, a wrong
// address, and the gauge poll's exact query.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "interop_peers.h"
#include "modbus/ModbusComm.h"

using namespace interop;

namespace {

// What one completed transaction told the client's events.
struct Outcome {
  // The data events fill the fields that suit their function code and the rest stay empty or zero.
  // Address and Value also carry the action and result of a diagnostics request.
  TTransactionInfo Info;
  Byte Command = 0;
  std::vector<bool> Bits;
  std::vector<Word> Regs;
  std::vector<Byte> Data;
  Word Address = 0, Value = 0;
};

// Turns the client's events into a queue of outcomes. A data event writes into Pending, the
// completion event moves Pending to Done, and Next() hands the entries out in order. Derived
// fixtures supply the peer that works on the master end of Link.
class ClientOnALine : public ::testing::Test {
protected:
  void SetUp() override {
    Connection = std::make_unique<TModbusConnection>(nullptr);
    Connection->SetPort(Link.Port());
    Connection->SetBaudRate(br9600);
    Connection->SetParity(psNone);
    // Long enough for the peer's answer however busy the machine; tests that wait for a time-out
    // set their own.
    Connection->SetReceiveTimeout(5000);
    Connection->SetTurnaroundDelay(20);
    Connection->OnFrameSend = [this](TObject*, const TFrameData& data) { Sent.push_back(data); };
    Connection->SetActive(true);
    Client = std::make_unique<TModbusClient>(nullptr);
    Client->SetConnection(Connection.get());
    // Relies on the data event of a transaction firing before this one: what it left in Pending is
    // filed together with the verdict. Clearing Pending afterwards keeps old values out of a later
    // outcome whose data event does not fire.
    Client->OnTransactionProcessed = [this](TObject*, const TTransactionInfo& info, Byte command, bool) {
      Pending.Info = info;
      Pending.Command = command;
      Done.push_back(Pending);
      Pending = {};
    };
    // These three events share one signature, so one handler serves them. For the write it records
    // the values that were written.
    Client->OnCoilsRead = Client->OnDiscreteInputsRead = Client->OnMultipleCoilsWrite =
        [this](TObject*, const TTransactionInfo&, Word, Word, const TBitValues& bits) {
          Pending.Bits.assign(bits.begin(), bits.end());
        };
    Client->OnHoldingRegistersRead = Client->OnInputRegistersRead = Client->OnMultipleRegistersWrite =
        [this](TObject*, const TTransactionInfo&, Word, Word, const TRegValues& regs) {
          Pending.Regs.assign(regs.begin(), regs.end());
        };
    Client->OnSingleRegisterWrite = [this](TObject*, const TTransactionInfo&, Word address, Word value) {
      Pending.Address = address;
      Pending.Value = value;
    };
    // The bool is stored in a Word, so a coil switched on appears as 1, not as the 0xFF00 used on
    // the wire.
    Client->OnSingleCoilWrite = [this](TObject*, const TTransactionInfo&, Word address, bool value) {
      Pending.Address = address;
      Pending.Value = value;
    };
    Client->OnServerIdentificationReport = [this](TObject*, const TTransactionInfo&, Integer,
                                                  const TServerIdentificationData& data) {
      Pending.Data.assign(data.begin(), data.end());
    };
    Client->OnMultipleRegistersReadWrite = [this](TObject*, const TTransactionInfo&, Word, Word,
                                                  const TRegValues& read, Word, Word, const TRegValues&) {
      Pending.Regs.assign(read.begin(), read.end());
    };
    Client->OnExceptionStatusRead = [this](TObject*, const TTransactionInfo&, const TExceptionStatusValues& bits) {
      Pending.Bits.assign(bits.begin(), bits.end());
    };
    Client->OnDiagnostics = [this](TObject*, const TTransactionInfo&, TDiagnosticAction action, Word result) {
      Pending.Address = Word(action);
      Pending.Value = result;
    };
    // Joins the values of all records end to end in list order, so record boundaries are not
    // visible in Regs.
    Client->OnFileRecordRead = Client->OnFileRecordWrite = [this](TObject*, const TTransactionInfo&,
                                                                  TModbusFileRecordList* records) {
      for (Integer i = 0; i < records->Count(); ++i)
        for (Word v : records->Items(i)->Values()) Pending.Regs.push_back(v);
    };
  }
  // The client goes first because it holds a raw pointer to the connection. Link is a member and
  // closes only after this, when the fixture is destroyed.
  void TearDown() override {
    Client.reset();
    Connection.reset();
  }

  // Waits for the next completed transaction.
  Outcome Next() {
    // Counts from what was already handed out, so a completion that arrived early is returned at
    // once and none is skipped. It throws because a fatal assertion cannot be used in a function
    // that returns a value; the test framework reports the exception as a failure.
    const size_t want = Taken + 1;
    if (!PumpUntil([&] { return Done.size() >= want; })) throw std::runtime_error("no completion arrived");
    return Done[Taken++];
  }

  PtyLink Link;
  std::unique_ptr<TModbusConnection> Connection;
  std::unique_ptr<TModbusClient> Client;
  std::vector<TFrameData> Sent;
  std::vector<Outcome> Done;
  size_t Taken = 0;
  Outcome Pending;
};

class ClientAgainstLibmodbus : public ClientOnALine {
protected:
  // Built with the fixture, before SetUp opens the port, so the server is already listening when
  // the first query goes out. As a member of the derived class it is destroyed before Link, which
  // ends its thread while the descriptor is still open.
  LibmodbusServer Server{Link.Master, 1};
};

TEST_F(ClientAgainstLibmodbus, GaugePollSendsTheKnownQueryAndDecodesTheRegisters) {
  const Word gauge[13] = {0x4148, 0x0000, 0x42C8, 0, 0xC148, 0, 0x4248, 0, 0, 0, 31, 6, 0xFFFF};
  Server.With([&](modbus_mapping_t& m) { return std::memcpy(m.tab_registers, gauge, sizeof gauge); });
  Client->ReadHoldingRegisters(0, 13);
  Outcome o = Next();
  EXPECT_EQ(o.Info.Reply, srNormalReply);
  // Retries counts attempts, the first one included, so 1 means that nothing was repeated.
  EXPECT_EQ(o.Info.Retries, 1u);
  EXPECT_EQ(o.Regs, std::vector<Word>(gauge, gauge + 13));
  ASSERT_GE(Sent.size(), 1u);
  // The check bytes are written out instead of computed, which pins the whole frame: address 1,
  // function 3, start 0, count 13, then the CRC with its low byte first.
  EXPECT_EQ(Sent[0], (TFrameData{0x01, 0x03, 0x00, 0x00, 0x00, 0x0D, 0x84, 0x0F}));
}

TEST_F(ClientAgainstLibmodbus, ReadsBitsAndRegisters) {
  Server.With([](modbus_mapping_t& m) {
    // Different patterns and bases for the four tables make a read that reaches the wrong table
    // show up in the values.
    for (int i = 0; i < 20; ++i) m.tab_bits[i] = i % 3 == 0, m.tab_input_bits[i] = i % 2;
    for (int i = 0; i < 10; ++i) m.tab_registers[i] = Word(0x1000 + i), m.tab_input_registers[i] = Word(0xA000 + i);
    return 0;
  });
  // Starts off a byte boundary and asks for 11 bits, which travel in two bytes. The five padding
  // bits must not reach the event, and comparing whole vectors checks the length too.
  Client->ReadCoils(3, 11);
  Outcome coils = Next();
  Client->ReadDiscreteInputs(0, 9);
  Outcome inputs = Next();
  Client->ReadHoldingRegisters(7, 3);
  Outcome holding = Next();
  Client->ReadInputRegisters(0, 2);
  Outcome input = Next();

  for (auto* o : {&coils, &inputs, &holding, &input}) EXPECT_EQ(o->Info.Reply, srNormalReply);
  std::vector<bool> wantCoils, wantInputs;
  // Follows absolute addresses, not offsets: the first bit is coil 3, which is on, and the last is
  // coil 13, which is off.
  for (int i = 3; i < 14; ++i) wantCoils.push_back(i % 3 == 0);
  for (int i = 0; i < 9; ++i) wantInputs.push_back(i % 2);
  EXPECT_EQ(coils.Bits, wantCoils);
  EXPECT_EQ(inputs.Bits, wantInputs);
  EXPECT_EQ(holding.Regs, (std::vector<Word>{0x1007, 0x1008, 0x1009}));
  EXPECT_EQ(input.Regs, (std::vector<Word>{0xA000, 0xA001}));
}

TEST_F(ClientAgainstLibmodbus, WritesReachTheServer) {
  Client->WriteSingleCoil(4, true);
  Outcome coil = Next();
  Client->WriteSingleRegister(100, 8);
  Outcome reg = Next();
  // Nine coils need two data bytes. Packed from the lowest bit they are 0x4D and 0x01, so the last
  // coil tests the carry into the second byte.
  Client->WriteMultipleCoils(10, {true, false, true, true, false, false, true, false, true});
  Outcome coils = Next();
  Client->WriteMultipleRegisters(20, {1, 0xFFFF, 0x8000});
  Outcome regs = Next();
  // Works on the 1 that the previous request left in register 20, so the order of these requests
  // matters.
  Client->MaskWriteSingleRegister(20, 0x00F2, 0x0025);
  Outcome mask = Next();
  // Reads 20 to 23 and writes 30 and 31 in one request. Nothing has written register 23, so the
  // fourth value read is the mapping's initial 0.
  Client->ReadWriteMultipleRegisters(20, 4, 30, {7, 8});
  Outcome readWrite = Next();

  for (auto* o : {&coil, &reg, &coils, &regs, &mask, &readWrite}) EXPECT_EQ(o->Info.Reply, srNormalReply);
  EXPECT_EQ(coil.Address, 4);
  EXPECT_EQ(coil.Value, 1);
  EXPECT_EQ(reg.Address, 100);
  EXPECT_EQ(reg.Value, 8);
  // Mask write: (1 AND 00F2) OR (0025 AND NOT 00F2) = 0x0005.
  EXPECT_EQ(readWrite.Regs, (std::vector<Word>{0x0005, 0xFFFF, 0x8000, 0}));
  // Looks into the server's own data, since a normal reply alone does not show that the values
  // were stored. Going through With() takes the lock that the server thread also holds while it
  // applies a query.
  Server.With([](modbus_mapping_t& m) {
    EXPECT_EQ(m.tab_bits[4], 1);
    EXPECT_EQ(m.tab_registers[100], 8);
    const uint8_t want[9] = {1, 0, 1, 1, 0, 0, 1, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m.tab_bits[10 + i], want[i]) << "coil " << 10 + i;
    EXPECT_EQ(m.tab_registers[30], 7);
    EXPECT_EQ(m.tab_registers[31], 8);
    return 0;
  });
}

TEST_F(ClientAgainstLibmodbus, ServerIdentificationReport) {
  Client->ReportServerID();
  Outcome o = Next();
  EXPECT_EQ(o.Info.Reply, srNormalReply);
  ASSERT_GE(o.Data.size(), 2u);
  EXPECT_EQ(o.Data[1], 0xFF);  // run indicator: on
}

// libmodbus does not serve functions 7, 8, 20 and 21 (it ignores them), so a scripted server
// checks the client's query bytes and answers with a frame written out here by hand.
class ClientAgainstScriptedServer : public ClientOnALine {
protected:
  // Answers one query: waits for the expected number of bytes, keeps them, sends the reply.
  std::vector<Byte> Exchange(size_t queryLength, std::vector<Byte> reply) {
    // Filled by the peer thread and read here only after join(), which is what makes sharing it
    // without a lock correct. The caller must have issued its request already. The peer needs a
    // thread of its own because Next() keeps this one busy running messages.
    std::vector<Byte> query;
    std::thread peer([&] {
      while (query.size() < queryLength) {
        // A query may arrive in pieces, so blocks are gathered until the expected length is there.
        // The first wait is long; 30 ms of quiet ends a block.
        std::vector<Byte> more = Link.ReadUntilQuiet(30ms);
        if (more.empty()) return;
        query.insert(query.end(), more.begin(), more.end());
      }
      // Replies are passed without check bytes and get a valid CRC here, so a malformed body is
      // judged by its content and not rejected as a damaged frame.
      Link.Write(WithCrc(reply));
    });
    Outcome o = Next();
    peer.join();
    Last = o;
    return query;
  }
  Outcome Last;
};

TEST_F(ClientAgainstScriptedServer, ExceptionStatusDiagnosticsAndFileRecords) {
  Client->ReadExceptionStatus();
  // Four bytes are address, function and CRC. The status byte 0x6D is 0110 1101 in binary and is
  // delivered lowest bit first, which gives 1 0 1 1 0 1 1 0.
  EXPECT_EQ(Exchange(4, {1, 0x07, 0x6D}), WithCrc({1, 0x07}));
  EXPECT_EQ(Last.Info.Reply, srNormalReply);
  EXPECT_EQ(Last.Bits, (std::vector<bool>{1, 0, 1, 1, 0, 1, 1, 0}));

  Client->Diagnostics(daReturnBusMessageCount);
  EXPECT_EQ(Exchange(8, {1, 0x08, 0x00, 0x0B, 0x00, 0x05}), WithCrc({1, 0x08, 0x00, 0x0B, 0x00, 0x00}));
  EXPECT_EQ(Last.Info.Reply, srNormalReply);
  EXPECT_EQ(Last.Address, Word(daReturnBusMessageCount));
  EXPECT_EQ(Last.Value, 5);

  TModbusFileRecordList read;
  read.Add(4, 1, 2);
  Client->ReadFileRecord(&read);
  // The query is 12 bytes: three of header, seven for the one record request, two of CRC. In the
  // reply, 0x05 counts the reference type and four data bytes, and 0x06 adds the length byte
  // itself.
  EXPECT_EQ(Exchange(12, {1, 0x14, 0x06, 0x05, 0x06, 0xAA, 0xAA, 0xBB, 0xBB}),
            WithCrc({1, 0x14, 0x07, 0x06, 0x00, 0x04, 0x00, 0x01, 0x00, 0x02}));
  EXPECT_EQ(Last.Info.Reply, srNormalReply);
  EXPECT_EQ(Last.Regs, (std::vector<Word>{0xAAAA, 0xBBBB}));

  TModbusFileRecordList write;
  write.Add(4, 1, TRegValues{0x1234, 0x5678});
  // The byte count 0x0B is 11: seven bytes describing the record plus four of data. A normal reply
  // to this function repeats the query, so the same bytes serve as expectation and answer.
  const std::vector<Byte> writeQuery{1, 0x15, 0x0B, 0x06, 0x00, 0x04, 0x00, 0x01, 0x00, 0x02, 0x12, 0x34, 0x56, 0x78};
  Client->WriteFileRecord(&write);
  EXPECT_EQ(Exchange(16, writeQuery), WithCrc(writeQuery));
  EXPECT_EQ(Last.Info.Reply, srNormalReply);
}

TEST_F(ClientAgainstScriptedServer, ReplyClaimingMoreThanItHoldsIsNotMatched) {
  // Byte count 4 (two registers) but only one register before the CRC: the CRC must not be
  // read as the second register.
  Client->ReadHoldingRegisters(0, 2);
  Exchange(8, {1, 0x03, 0x04, 0x12, 0x34});
  EXPECT_EQ(Last.Info.Reply, srUnmatchedReply);
  // The event still delivers as many registers as were asked for. The size is asserted first so
  // that the index below stays in range.
  ASSERT_EQ(Last.Regs.size(), 2u);
  EXPECT_EQ(Last.Regs[1], 0);
}

TEST_F(ClientAgainstLibmodbus, ExceptionReplyForAnAddressOutsideTheServer) {
  // Allows three attempts so that the count of 1 below means something: an exception is an answer
  // and must not be retried.
  Connection->SetMaxRetries(3);
  // Registers 190 to 209 run past the 200 that the server's mapping holds.
  Client->ReadHoldingRegisters(190, 20);
  Outcome o = Next();
  EXPECT_EQ(o.Info.Reply, srExceptionReply);
  EXPECT_EQ(o.Info.Exception, seIllegalDataAddress);
  EXPECT_EQ(o.Info.Retries, 1u);
  EXPECT_EQ(o.Regs, std::vector<Word>(20, 0));
}

TEST_F(ClientAgainstLibmodbus, BroadcastsAreWrittenAndNeverAnswered) {
  // Address 0 is the Modbus broadcast address, which servers act on without replying.
  Client->SetServerAddress(0);
  Client->WriteSingleRegister(5, 77);
  Connection->WriteMultipleRegisters(40, {1, 2, 3});
  Connection->WriteSingleCoil(9, true);
  // No completion can be waited for here, so the server's own count is used. It rises only after a
  // query has been applied, so the values may be checked as soon as it reaches three.
  ASSERT_TRUE(PumpUntil([&] { return Server.Queries() >= 3; }));
  Server.With([](modbus_mapping_t& m) {
    EXPECT_EQ(m.tab_registers[5], 77);
    EXPECT_EQ(m.tab_registers[41], 2);
    EXPECT_EQ(m.tab_bits[9], 1);
    return 0;
  });
  // The line is free again for addressed requests, and completions come in order: the first is
  // this read's, so the broadcasts fired nothing.
  Client->SetServerAddress(1);
  // Reads back the broadcast value through an addressed request, which also shows that the server
  // still answers normally.
  Client->ReadHoldingRegisters(5, 1);
  EXPECT_EQ(Next().Regs, std::vector<Word>{77});
  EXPECT_EQ(Done.size(), 1u);
}

TEST_F(ClientAgainstLibmodbus, SilentServerTimesOutAfterEveryRetry) {
  // The server still reads and counts queries while silent, which lets the test compare the
  // attempts sent with those reported.
  Server.SetSilent(true);
  // Kept short because the test sits through this time-out once per attempt, three times in all.
  Connection->SetReceiveTimeout(100);
  Connection->SetMaxRetries(3);
  Client->ReadHoldingRegisters(0, 13);
  Outcome o = Next();
  EXPECT_EQ(o.Info.Reply, srNone);
  EXPECT_EQ(o.Info.Retries, 3u);
  // A request that fails still fires its data event, with the full 13 registers at zero.
  EXPECT_EQ(o.Regs, std::vector<Word>(13, 0));
  // The server thread counts a query once it has read it, which may come after the time-out.
  EXPECT_TRUE(PumpUntil([&] { return Server.Queries() >= 3; }));
  // The wait above accepts three or more; this rejects a fourth attempt.
  EXPECT_EQ(Server.Queries(), 3);
  // The server answering again ends the run of failures.
  Server.SetSilent(false);
  Client->ReadHoldingRegisters(0, 1);
  EXPECT_EQ(Next().Info.Reply, srNormalReply);
}

TEST_F(ClientAgainstLibmodbus, AnotherServersAddressIsNotAnswered) {
  Connection->SetReceiveTimeout(100);
  // The server on the line has address 1, so it ignores the query and the client sees only
  // silence.
  Client->SetServerAddress(2);
  Client->ReadHoldingRegisters(0, 13);
  Outcome o = Next();
  EXPECT_EQ(o.Info.Reply, srNone);
  // With no reply to take an address from, the outcome must still name the server that was asked.
  EXPECT_EQ(o.Info.Address, 2);
}

}  // namespace
