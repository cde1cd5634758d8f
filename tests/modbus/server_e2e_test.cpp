// Server and monitor modes over a pseudo-terminal: the scripted far end plays the master.

#include <gtest/gtest.h>

#include <atomic>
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
  peer::ScriptedPeer line{peer::Heard::Replies};
  TComponent owner{nullptr};
  TModbusConnection* connection = new TModbusConnection(&owner);
  int invalid = 0;
  size_t heard = 0;  // frames the server has taken off the line
  // Receives that ended with nothing, as one stopped by a close does (counted on the worker).
  std::atomic<int> emptyReceives{0};

  ServerLine() {
    connection->SetPort(line.Port());
    connection->SetBaudRate(br9600);
    connection->SetParity(psNone);
    connection->SetSilentInterval(25);
    connection->OnInvalidFrameDiscard = [this](TObject*) { ++invalid; };
    connection->OnFrameReceive = [this](TObject*, const TFrameData&) { ++heard; };
    connection->OnPreprocessIncomingFrame = [this](TObject*, void*, Integer, Integer& size) {
      if (size == 0) ++emptyReceives;
    };
  }
  ~ServerLine() override { connection->Close(); }

  // Sends a frame as a master does: once the server has taken the previous one off the line, so
  // the two cannot run together however late it reads; and again when it is dropped unread (a
  // server empties its input before it answers, a monitor after each frame it reports, and a frame
  // that comes meanwhile is lost).
  void Send(const Frame& frame) {
    ASSERT_TRUE(peer::PumpUntil([&] { return heard >= awaited; })) << "the server did not take a frame";
    for (int attempt = 0; attempt < 3; ++attempt) {
      line.Send(frame);
      awaited = heard + 1;
      if (peer::PumpUntil([&] { return heard >= awaited; }, 5000)) return;
      awaited = heard;
    }
    FAIL() << "the server never took the frame";
  }
  // Sends a query and waits for its answer.
  Frame Ask(const Frame& query) {
    const size_t before = line.ReceivedCount();
    Send(query);
    EXPECT_TRUE(peer::PumpUntil([&] { return line.ReceivedCount() > before; })) << "no answer";
    const std::vector<Frame> received = line.Received();
    return received.size() > before ? received[before] : Frame{};
  }
  // Sends a query that must go unanswered, then the marker, which must be answered: the server
  // works through the line in order, so when the marker's answer is all that came back, nothing
  // answered the first query.
  void ExpectUnanswered(const Frame& query, const Frame& marker, const Frame& markerAnswer) {
    const size_t before = line.ReceivedCount();
    Send(query);
    EXPECT_EQ(Ask(marker), markerAnswer);
    EXPECT_EQ(line.ReceivedCount(), before + 1);
  }

  size_t awaited = 0;  // frames the server should have taken before the next is sent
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
  const Frame query = WithCrc({1, 3, 0, 0, 0, 1}), answer = WithCrc({1, 3, 2, 0x12, 0x34});
  EXPECT_EQ(Ask(query), answer);
  ExpectUnanswered(WithCrc({5, 3, 0, 0, 0, 1}), query, answer);
  // A broadcast write reaches every server and is not answered.
  ExpectUnanswered(WithCrc({0, 6, 0, 7, 0, 9}), query, answer);
  EXPECT_EQ(writtenBy, (std::vector<Word>{1, 2}));
  EXPECT_EQ(regs[7], 9);
  // A broken frame is reported, not answered (the marker reads what the broadcast wrote, so its
  // answer differs from one to the broken frame).
  ExpectUnanswered({1, 3, 0, 0, 0, 1, 0, 0}, WithCrc({1, 3, 0, 7, 0, 1}), WithCrc({1, 3, 2, 0, 9}));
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
  ExpectUnanswered(WithCrc({1, 3, 0, 9, 0, 1}), WithCrc({1, 3, 0, 1, 0, 1}), WithCrc({1, 3, 2, 0, 0}));
  EXPECT_EQ(shown, std::vector<String>{u"no register 9 today"});
  connection->Close();
}

TEST_F(ServerLine, ClosingEndsAWaitingServerAtOnce) {
  connection->SetConnectionMode(cmServer);
  connection->Open();
  peer::PumpFor(50);  // time for the worker to reach its wait; a close before that ends no receive
  auto start = std::chrono::steady_clock::now();
  connection->Close();
  // Waiting for a frame has no time-out: a close that did not end the wait would never return.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(peer::PatienceMs));
  // The stopped receive returns nothing, which counts as one invalid frame.
  EXPECT_LE(emptyReceives, 1);
  EXPECT_EQ(invalid, emptyReceives);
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
    EXPECT_TRUE(peer::PumpUntil([&] { return line.ReceivedCount() == size_t(round + 1); })) << "round " << round;
    ASSERT_EQ(line.ReceivedCount(), size_t(round + 1));
    EXPECT_EQ(line.Received().back(), WithCrc({1, 3, 2, 1, 2}));
    connection->Close();
  }
  // Each close that found the server listening ended that receive with nothing, which counts as
  // one invalid frame; a close that came while the server was still busy with its answer ends none.
  EXPECT_LE(emptyReceives, 5);
  EXPECT_EQ(invalid, emptyReceives);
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
  Send(WithCrc({1, 3, 0, 0, 0, 13}));
  ASSERT_TRUE(peer::PumpUntil([&] { return captured.size() == 1; }));
  Send(WithCrc({1, 7}));
  ASSERT_TRUE(peer::PumpUntil([&] { return captured.size() == 2; }));
  Send({1, 2, 3, 4, 5});
  ASSERT_TRUE(peer::PumpUntil([&] { return invalid == 1; }));
  EXPECT_EQ(captured[0].address, 1);
  EXPECT_EQ(captured[0].command, 3);
  EXPECT_EQ(captured[0].data, (TFrameData{0, 0, 0, 13}));
  EXPECT_TRUE(captured[1].data.empty());
  EXPECT_EQ(line.ReceivedCount(), 0u);  // a monitor never sends
}

}  // namespace
