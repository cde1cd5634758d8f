// Server and monitor modes over a pseudo-terminal: the scripted far end plays the master.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <vector>

#include "modbus/ModbusComm.h"
#include "platform/classes/Application.h"
#include "scripted_peer.h"

namespace {

using peer::Frame;
using peer::WithCrc;

struct ServerLine : ::testing::Test {
  peer::ScriptedPeer line;
  TComponent owner{nullptr};
  TModbusConnection* connection = new TModbusConnection(&owner);
  int invalid = 0;

  ServerLine() {
    connection->SetPort(line.Port());
    connection->SetBaudRate(br9600);
    connection->SetParity(psNone);
    connection->SetSilentInterval(25);
    connection->OnInvalidFrameDiscard = [this](TObject*) { ++invalid; };
  }
  ~ServerLine() override { connection->Close(); }

  // Sends a query as the master and collects what comes back within the time.
  Frame Ask(const Frame& query, int ms = 400) {
    size_t before = line.ReceivedCount();
    line.Send(query);
    peer::PumpUntil([&] { return line.ReceivedCount() > before; }, ms);
    auto got = line.Received();
    return got.size() > before ? got.back() : Frame{};
  }
};

TEST_F(ServerLine, AnswersThroughItsEventsAndIgnoresOtherAddresses) {
  auto* first = new TModbusServer(&owner);
  auto* twin = new TModbusServer(&owner);
  std::map<Word, Word> regs = {{0, 0x1234}};
  for (TModbusServer* s : {first, twin}) {
    s->SetConnection(connection);
    s->OnAcceptCommand = [](TObject*, Byte, bool& a) { a = true; };
    s->OnCanReadHoldingRegister = [](TObject*, Word, bool& a) { a = true; };
    s->OnCanWriteHoldingRegister = [](TObject*, Word, Word, TItemWriteStatus& st) { st = iwsAllowWrite; };
  }
  first->OnGetHoldingRegisterValue = [&](TObject*, Word a, Word& v) { v = regs[a]; };
  twin->OnGetHoldingRegisterValue = [](TObject*, Word, Word& v) { v = 0xDEAD; };
  std::vector<Word> writtenBy;  // 1 first, 2 twin
  first->OnSetHoldingRegisterValue = [&](TObject*, Word a, Word v) { regs[a] = v, writtenBy.push_back(1); };
  twin->OnSetHoldingRegisterValue = [&](TObject*, Word, Word) { writtenBy.push_back(2); };
  connection->SetConnectionMode(cmServer);
  connection->Open();

  // Only the first registered server with the address answers.
  EXPECT_EQ(Ask(WithCrc({1, 3, 0, 0, 0, 1})), WithCrc({1, 3, 2, 0x12, 0x34}));
  EXPECT_EQ(Ask(WithCrc({5, 3, 0, 0, 0, 1}), 200), Frame{});
  // A broadcast write reaches every server and is not answered.
  EXPECT_EQ(Ask(WithCrc({0, 6, 0, 7, 0, 9}), 200), Frame{});
  EXPECT_EQ(writtenBy, (std::vector<Word>{1, 2}));
  EXPECT_EQ(regs[7], 9);
  // A broken frame is reported, not answered.
  EXPECT_EQ(Ask({1, 3, 0, 0, 0, 1, 0, 0}, 200), Frame{});
  EXPECT_EQ(invalid, 1);
}

TEST_F(ServerLine, AFailingPermissionHandlerIsShownAndTheServerGoesOn) {
  TApplication app(nullptr);
  std::vector<String> shown;
  app.OnException = [&](TObject*, Exception* e) { shown.push_back(e->Message()); };
  auto* server = new TModbusServer(&owner);
  server->SetConnection(connection);
  server->OnAcceptCommand = [](TObject*, Byte, bool& a) { a = true; };
  server->OnCanReadHoldingRegister = [](TObject*, Word a, bool& ok) {
    if (a == 9) throw Exception(u"no register 9 today");
    ok = true;
  };
  connection->SetConnectionMode(cmServer);
  connection->Open();
  EXPECT_EQ(Ask(WithCrc({1, 3, 0, 9, 0, 1}), 200), Frame{});
  EXPECT_EQ(shown, std::vector<String>{u"no register 9 today"});
  EXPECT_EQ(Ask(WithCrc({1, 3, 0, 1, 0, 1})), WithCrc({1, 3, 2, 0, 0}));
  connection->Close();
}

TEST_F(ServerLine, ClosingEndsAWaitingServerAtOnce) {
  connection->SetConnectionMode(cmServer);
  connection->Open();
  peer::PumpFor(50);
  auto start = std::chrono::steady_clock::now();
  connection->Close();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  // The stopped receive returns nothing, which counts as one invalid frame.
  EXPECT_EQ(invalid, 1);
}

// A master may speak the moment the port is open: its query must be answered without waiting for
// another byte to wake the server.
TEST_F(ServerLine, AnswersAQuerySentRightAfterOpening) {
  auto* server = new TModbusServer(&owner);
  server->SetConnection(connection);
  server->OnAcceptCommand = [](TObject*, Byte, bool& a) { a = true; };
  server->OnCanReadHoldingRegister = [](TObject*, Word, bool& a) { a = true; };
  server->OnGetHoldingRegisterValue = [](TObject*, Word, Word& v) { v = 0x0102; };
  connection->SetConnectionMode(cmServer);
  for (int round = 0; round < 5; ++round) {
    connection->Open();
    line.Send(WithCrc({1, 3, 0, 0, 0, 1}));
    EXPECT_TRUE(peer::PumpUntil([&] { return line.ReceivedCount() == size_t(round + 1); }, 1000)) << "round " << round;
    ASSERT_EQ(line.ReceivedCount(), size_t(round + 1));
    EXPECT_EQ(line.Received().back(), WithCrc({1, 3, 2, 1, 2}));
    connection->Close();
  }
  EXPECT_EQ(invalid, 5);  // each close ends one listening receive
}

TEST_F(ServerLine, MonitorReportsEveryFrame) {
  struct Captured {
    Byte address, command;
    TFrameData data;
  };
  std::vector<Captured> captured;
  connection->OnInspectCapturedFrame = [&](TObject*, Byte a, Byte c, const TFrameData& d) {
    captured.push_back({a, c, d});
  };
  connection->SetConnectionMode(cmMonitor);
  connection->Open();
  line.Send(WithCrc({1, 3, 0, 0, 0, 13}));
  ASSERT_TRUE(peer::PumpUntil([&] { return captured.size() == 1; }));
  line.Send(WithCrc({1, 7}));
  ASSERT_TRUE(peer::PumpUntil([&] { return captured.size() == 2; }));
  line.Send({1, 2, 3, 4, 5});
  ASSERT_TRUE(peer::PumpUntil([&] { return invalid == 1; }));
  EXPECT_EQ(captured[0].address, 1);
  EXPECT_EQ(captured[0].command, 3);
  EXPECT_EQ(captured[0].data, (TFrameData{0, 0, 0, 13}));
  EXPECT_TRUE(captured[1].data.empty());
  EXPECT_EQ(line.ReceivedCount(), 0u);  // a monitor never sends
}

}  // namespace
