// The client end to end over a pseudo-terminal: request -> frame on the line -> scripted answer ->
// event on the main thread through the connection's window.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "modbus/ModbusComm.h"
#include "platform/classes/Application.h"
#include "scripted_peer.h"

namespace {

using peer::Frame;
using peer::WithCrc;

const Frame kPollQuery = {1, 3, 0, 0, 0, 0x0D, 0x84, 0x0F};

Frame PollReply(Byte address = 1) {
  Frame r = {address, 3, 26};
  for (int i = 0; i < 26; ++i) r.push_back(static_cast<Byte>(i));
  return WithCrc(r);
}

struct Result {
  TTransactionInfo info;
  Word start = 0, count = 0;
  TRegValues values;
};

struct ClientLine : ::testing::Test {
  peer::ScriptedPeer line;
  TComponent owner{nullptr};
  TModbusConnection* connection = new TModbusConnection(&owner);
  TModbusClient* client = new TModbusClient(&owner);
  std::vector<Result> reads;
  std::vector<std::string> order;

  ClientLine() {
    connection->SetPort(line.Port());
    connection->SetBaudRate(br9600);
    connection->SetParity(psNone);
    connection->SetSilentInterval(25);
    // Long enough for the peer's answer however busy the machine; tests that wait for a time-out
    // set their own.
    connection->SetReceiveTimeout(5000);
    client->SetConnection(connection);
    client->OnHoldingRegistersRead = [this](TObject*, const TTransactionInfo& info, Word start, Word count,
                                            const TRegValues& values) {
      reads.push_back({info, start, count, values});
      order.push_back("read");
    };
    client->OnTransactionProcessed = [this](TObject*, const TTransactionInfo&, Byte, bool) {
      order.push_back("processed");
    };
  }
  ~ClientLine() override { connection->Close(); }

  bool WaitForReads(size_t n) {
    return peer::PumpUntil([&] { return reads.size() >= n; });
  }
};

TEST_F(ClientLine, ThePollReadsThirteenRegisters) {
  line.SetResponder([](const Frame&) { return PollReply(); });
  connection->OnFrameSend = [&](TObject*, const TFrameData& d) {
    EXPECT_EQ(d, kPollQuery);
    order.push_back("sent");
  };
  connection->OnFrameReceive = [&](TObject*, const TFrameData& d) {
    EXPECT_EQ(d, PollReply());
    order.push_back("received");
  };
  connection->Open();
  int userData = 0;
  Cardinal id = client->ReadHoldingRegisters(0, 13, &userData);
  ASSERT_TRUE(WaitForReads(1));
  EXPECT_EQ(line.Received(), std::vector<Frame>{kPollQuery});
  const Result& r = reads[0];
  EXPECT_EQ(r.info.ID, id);
  EXPECT_EQ(r.info.UserData, &userData);
  EXPECT_EQ(r.info.Reply, srNormalReply);
  EXPECT_EQ(r.info.Retries, 1u);
  EXPECT_EQ(r.start, 0);
  EXPECT_EQ(r.count, 13);
  ASSERT_EQ(r.values.size(), 13u);
  EXPECT_EQ(r.values[12], 0x1819);
  EXPECT_EQ(order, (std::vector<std::string>{"sent", "received", "read", "processed"}));
}

TEST_F(ClientLine, RequestFramesOnTheWire) {
  connection->SetReceiveTimeout(5);
  connection->Open();
  TModbusFileRecordList records;
  records.Add(4, 1, TRegValues{0xAABB});
  struct Case {
    std::function<void()> request;
    Frame frame;  // without the CRC
  };
  const std::vector<Case> cases = {
      {[&] { client->ReadCoils(0x13, 0x25); }, {1, 1, 0, 0x13, 0, 0x25}},
      {[&] { client->ReadDiscreteInputs(0xC4, 0x16); }, {1, 2, 0, 0xC4, 0, 0x16}},
      {[&] { client->ReadInputRegisters(8, 1); }, {1, 4, 0, 8, 0, 1}},
      {[&] { client->WriteSingleCoil(0xAC, true); }, {1, 5, 0, 0xAC, 0xFF, 0}},
      {[&] { client->WriteSingleCoil(0xAC, false); }, {1, 5, 0, 0xAC, 0, 0}},
      {[&] { client->WriteSingleRegister(100, 3); }, {1, 6, 0, 100, 0, 3}},
      {[&] { client->ReadExceptionStatus(); }, {1, 7}},
      {[&] { client->Diagnostics(daReturnQueryData); }, {1, 8, 0, 0, 0xA5, 0x37}},
      {[&] { client->Diagnostics(daRestartCommsOptionAndClearEventLog); }, {1, 8, 0, 1, 0xFF, 0}},
      {[&] { client->Diagnostics(daClearOverrunCounterAndFlag); }, {1, 8, 0, 20, 0, 0}},
      {[&] {
         TBitValues bits(10);
         bits[0] = bits[9] = true;
         client->WriteMultipleCoils(0x13, bits);
       }, {1, 15, 0, 0x13, 0, 10, 2, 0x01, 0x02}},
      {[&] { client->WriteMultipleRegisters(1, {0x000A, 0x0102}); }, {1, 16, 0, 1, 0, 2, 4, 0, 0x0A, 1, 2}},
      {[&] { client->ReportServerID(); }, {1, 17}},
      {[&] { client->ReadFileRecord(&records); }, {1, 20, 7, 6, 0, 4, 0, 1, 0, 1}},
      {[&] { client->WriteFileRecord(&records); }, {1, 21, 9, 6, 0, 4, 0, 1, 0, 1, 0xAA, 0xBB}},
      {[&] { client->MaskWriteSingleRegister(4, 0xF2, 0x25); }, {1, 22, 0, 4, 0, 0xF2, 0, 0x25}},
      {[&] { client->ReadWriteMultipleRegisters(3, 6, 14, {0x00FF}); },
       {1, 23, 0, 3, 0, 6, 0, 14, 0, 1, 2, 0, 0xFF}},
      {[&] { client->InitCustomTransaction(0x41, {}, false); }, {1, 0x41}},
      {[&] { client->InitCustomTransaction(0x42, {7, 8}, true); }, {1, 0x42, 7, 8}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].request();
    ASSERT_TRUE(peer::PumpUntil([&] { return line.ReceivedCount() == i + 1; })) << i;
    EXPECT_EQ(line.Received()[i], WithCrc(cases[i].frame)) << i;
  }
}

TEST_F(ClientLine, RetriesUntilAGoodReply) {
  int calls = 0;
  line.SetResponder([&](const Frame&) {
    Frame r = PollReply();
    if (++calls < 3) r.back() ^= 0xFF;  // bad CRC twice
    return r;
  });
  connection->SetMaxRetries(3);
  connection->Open();
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(WaitForReads(1));
  EXPECT_EQ(reads[0].info.Reply, srNormalReply);
  EXPECT_EQ(reads[0].info.Retries, 3u);
}

TEST_F(ClientLine, SilenceTimesOutAfterEveryAttemptAndCountsTowardsTheLimit) {
  connection->SetMaxRetries(2);
  connection->SetReceiveTimeout(50);
  client->SetMaxConsecutiveTimeouts(2);
  int exceeded = 0;
  client->OnConsecutiveTimeoutLimitExceed = [&](TObject*) { ++exceeded; };
  connection->Open();
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(WaitForReads(1));
  EXPECT_EQ(reads[0].info.Reply, srNone);
  EXPECT_EQ(reads[0].info.Retries, 2u);
  EXPECT_EQ(reads[0].values, TRegValues(13, 0));
  EXPECT_EQ(line.ReceivedCount(), 2u);
  EXPECT_EQ(client->ConsecutiveTimeoutCount(), 2u);
  EXPECT_EQ(exceeded, 0);
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(WaitForReads(2));
  EXPECT_EQ(exceeded, 1);
  EXPECT_EQ(client->ConsecutiveTimeoutCount(), 0u);
}

TEST_F(ClientLine, ExceptionReplyStopsRetrying) {
  line.SetResponder([](const Frame&) { return WithCrc({1, 0x83, 2}); });
  connection->SetMaxRetries(3);
  connection->Open();
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(WaitForReads(1));
  EXPECT_EQ(reads[0].info.Reply, srExceptionReply);
  EXPECT_EQ(reads[0].info.Exception, seIllegalDataAddress);
  EXPECT_EQ(reads[0].info.ExceptionCode, 2);
  EXPECT_EQ(reads[0].info.Retries, 1u);
  EXPECT_EQ(client->ExceptionCodeToStr(reads[0].info.ExceptionCode), u"Illegal data address");
}

TEST_F(ClientLine, AReplyFromAnotherServerKeepsTheAttemptListening) {
  // The right answer goes out only once the client has taken in the stray one, so a starved
  // receiver can never see both as one block; the attempt's time-out is long enough for the
  // main thread to hear of the first frame however busy the machine is.
  std::atomic<bool> strayReceived{false};
  connection->OnFrameReceive = [&](TObject*, const TFrameData&) { strayReceived = true; };
  connection->SetReceiveTimeout(peer::PatienceMs);
  std::thread rightAnswer;
  line.SetResponder([&](const Frame&) {
    rightAnswer = std::thread([&] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(peer::PatienceMs);
      while (!strayReceived && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      line.Send(PollReply(1));
    });
    return PollReply(2);
  });
  connection->Open();
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(WaitForReads(1));
  rightAnswer.join();
  EXPECT_EQ(reads[0].info.Reply, srNormalReply);
  EXPECT_EQ(reads[0].info.Retries, 1u);
}

TEST_F(ClientLine, EchoedQueryIsSkipped) {
  line.SetResponder([](const Frame& query) {
    Frame block = query;
    Frame reply = PollReply();
    block.insert(block.end(), reply.begin(), reply.end());
    return block;
  });
  connection->SetEchoQueryBeforeReply(true);
  connection->Open();
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(WaitForReads(1));
  EXPECT_EQ(reads[0].info.Reply, srNormalReply);
  EXPECT_EQ(reads[0].values[0], 0x0001);
}

TEST_F(ClientLine, IncomingFramesCanBeRewrittenBeforeDecoding) {
  // A line adapter that prefixes every answer with a marker byte, which the handler strips.
  line.SetResponder([](const Frame&) {
    Frame r = PollReply();
    r.insert(r.begin(), 0xEE);
    return r;
  });
  connection->OnPreprocessIncomingFrame = [](TObject*, void* buffer, Integer, Integer& size) {
    auto* bytes = static_cast<Byte*>(buffer);
    if (size > 0 && bytes[0] == 0xEE) {
      std::memmove(bytes, bytes + 1, static_cast<size_t>(size - 1));
      --size;
    }
  };
  connection->Open();
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(WaitForReads(1));
  EXPECT_EQ(reads[0].info.Reply, srNormalReply);
}

TEST_F(ClientLine, BroadcastsAndDroppedTransactionsFireNothing) {
  connection->SetTurnaroundDelay(10);
  connection->Open();
  client->SetServerAddress(0);
  client->ReadHoldingRegisters(0, 13);
  connection->WriteSingleRegister(100, 3);
  ASSERT_TRUE(peer::PumpUntil([&] { return line.ReceivedCount() == 2; }));
  EXPECT_EQ(line.Received()[1], WithCrc({0, 6, 0, 100, 0, 3}));
  // A read whose client moved to another address before it came back is dropped.
  // The reply is sent only once the address has changed, however slowly this thread runs.
  client->SetServerAddress(1);
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(peer::PumpUntil([&] { return line.ReceivedCount() == 3; }));
  client->SetServerAddress(2);
  line.Send(PollReply());
  // Transactions come back in order, so once a later read of server 2 has fired, the broadcast
  // and the dropped read have had their chance to fire too.
  line.SetResponder([](const Frame&) { return PollReply(2); });
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(WaitForReads(1));
  EXPECT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].info.Address, 2);
  EXPECT_EQ(order, (std::vector<std::string>{"read", "processed"}));
}

TEST_F(ClientLine, ClosingReleasesQueuedRequestsWithoutEvents) {
  // The worker stays on the first request until the close, however slowly this thread queues (a
  // client's close waits for the receive under way, so the time-out is not made longer still).
  connection->SetReceiveTimeout(10000);
  connection->Open();
  for (int i = 0; i < 10; ++i) client->ReadHoldingRegisters(0, 13);
  EXPECT_GE(connection->CountPendingTransactions(client), 9);
  connection->Close();
  // The worker has ended: anything it posted is already queued.
  ProcessMessages();
  EXPECT_TRUE(reads.empty());
}

TEST_F(ClientLine, DiscardDropsOnlyThatClientsRequests) {
  TModbusClient* other = new TModbusClient(&owner);
  other->SetConnection(connection);
  other->SetServerAddress(7);
  // The worker stays on the first request for the rest of the test.
  connection->SetReceiveTimeout(10000);
  connection->Open();
  client->ReadHoldingRegisters(0, 13);  // being worked once the worker has taken it
  ASSERT_TRUE(peer::PumpUntil([&] { return connection->CountPendingTransactions(nullptr) == 0; }));
  client->ReadHoldingRegisters(0, 13);
  other->ReadHoldingRegisters(0, 1);
  EXPECT_EQ(connection->CountPendingTransactions(other), 1);
  connection->DiscardPendingTransactions(client);
  EXPECT_EQ(connection->CountPendingTransactions(client), 0);
  EXPECT_EQ(connection->CountPendingTransactions(nullptr), 1);
}

TEST_F(ClientLine, AnExceptionInAHandlerReachesTheApplication) {
  TApplication app(nullptr);
  std::vector<String> shown;
  app.OnException = [&](TObject* sender, Exception* e) {
    EXPECT_EQ(sender, connection);
    shown.push_back(e->Message());
  };
  line.SetResponder([](const Frame&) { return PollReply(); });
  client->OnHoldingRegistersRead = [](TObject*, const TTransactionInfo&, Word, Word, const TRegValues&) {
    throw Exception(u"handler failed");
  };
  connection->Open();
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(peer::PumpUntil([&] { return !shown.empty(); }));
  EXPECT_EQ(shown[0], u"handler failed");
  EXPECT_TRUE(order.empty());  // OnTransactionProcessed was skipped
  connection->Close();
}

// A bus busy with frames for other servers must not hold up closing.
TEST_F(ClientLine, BusyBusDoesNotDelayClosing) {
  // A close that waited for the bus to fall quiet, or for the request to time out, would take
  // longer than the chatter lasts.
  const auto chatterSpan = std::chrono::seconds(40);
  connection->SetReceiveTimeout(120000);
  connection->SetMaxRetries(5);
  std::atomic<bool> chatter{true};
  std::thread bus([&] {
    // Stops by itself, so a close that waits for the bus fails instead of hanging.
    const auto end = std::chrono::steady_clock::now() + chatterSpan;
    while (chatter && std::chrono::steady_clock::now() < end) {
      line.Send(PollReply(9));
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
  });
  int heard = 0;
  connection->OnFrameReceive = [&](TObject*, const TFrameData&) { ++heard; };
  connection->Open();
  client->ReadHoldingRegisters(0, 13);
  // The worker is listening through the chatter once it has heard a few frames of it.
  ASSERT_TRUE(peer::PumpUntil([&] { return heard >= 3; }));
  auto start = std::chrono::steady_clock::now();
  connection->Close();
  auto took = std::chrono::steady_clock::now() - start;
  chatter = false;
  bus.join();
  EXPECT_LT(took, chatterSpan / 2);
}

// More bytes than a frame can hold: the surplus is drained and the attempt fails as invalid, even
// when the first 256 bytes on their own would pass as a frame.
// The receiver ends a frame at the first gap of the silent interval: a pause well inside it keeps
// the reply whole, a longer one cuts it, and the cut-off head fails its check.
TEST_F(ClientLine, AReplyEndsAtTheFirstSilentGap) {
  // A silent interval of 560 characters is over half a second at 9600 baud: the short pause stays
  // well inside it even when a busy machine stretches it, and the long one is far beyond it.
  struct Case {
    int gapMs;
    TServerReply expected;
  } cases[] = {{10, srNormalReply}, {2500, srInvalidFrame}};
  connection->SetSilentInterval(560);
  connection->SetMaxRetries(1);
  connection->Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gapMs);
    std::thread tailSender;
    line.SetResponder([&](const Frame&) {
      const Frame reply = PollReply();
      const Frame tail(reply.begin() + 12, reply.end());
      tailSender = std::thread([this, tail, gap = c.gapMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        line.Send(tail);
      });
      return Frame(reply.begin(), reply.begin() + 12);
    });
    const size_t before = reads.size();
    client->ReadHoldingRegisters(0, 13);
    ASSERT_TRUE(WaitForReads(before + 1));
    tailSender.join();
    EXPECT_EQ(reads.back().info.Reply, c.expected);
    EXPECT_EQ(reads.back().info.Retries, 1u);
  }
}

TEST_F(ClientLine, FrameFollowedBySurplusIsInvalid) {
  Frame full = {1, 0x41};
  full.resize(254, 0x5A);
  full = WithCrc(full);  // exactly 256 bytes, a valid frame
  Frame overlong = full;
  overlong.insert(overlong.end(), 20, 0x5A);
  line.SetResponder([&](const Frame&) { return overlong; });
  std::vector<TServerReply> replies;
  client->OnCustomTransactionComplete = [&](TObject*, TModbusTransaction* t, Byte) { replies.push_back(t->Info.Reply); };
  connection->Open();
  client->InitCustomTransaction(0x41, {}, false);
  ASSERT_TRUE(peer::PumpUntil([&] { return replies.size() == 1; }));
  EXPECT_EQ(replies[0], srInvalidFrame);
  line.SetResponder([&](const Frame&) { return full; });
  client->InitCustomTransaction(0x41, {}, false);
  ASSERT_TRUE(peer::PumpUntil([&] { return replies.size() == 2; }));
  EXPECT_EQ(replies[1], srNormalReply);
}

TEST_F(ClientLine, OverlongNoiseIsInvalidAndLeavesTheLineClean) {
  line.SetResponder([](const Frame&) { return Frame(400, 0x55); });
  connection->Open();
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(WaitForReads(1));
  EXPECT_EQ(reads[0].info.Reply, srInvalidFrame);
  // The line is clean for the next request.
  line.SetResponder([](const Frame&) { return PollReply(); });
  client->ReadHoldingRegisters(0, 13);
  ASSERT_TRUE(WaitForReads(2));
  EXPECT_EQ(reads[1].info.Reply, srNormalReply);
}

TEST_F(ClientLine, AsciiPoll) {
  connection->SetTransmissionMode(tmASCII);
  connection->SetSilentInterval(50);
  line.SetResponder([](const Frame& q) {
    EXPECT_EQ(std::string(q.begin(), q.end()), ":010300000002FA\r\n");
    Frame bytes = {1, 3, 4, 0, 1, 0, 2};
    bytes.push_back(CalcLRC8(bytes.data(), bytes.size()));
    std::string reply = ":";
    for (Byte b : bytes) {
      char hex[3];
      snprintf(hex, sizeof hex, "%02X", b);
      reply += hex;
    }
    reply += "\r\n";
    return Frame(reply.begin(), reply.end());
  });
  TRegValues got;
  client->OnHoldingRegistersRead = [&](TObject*, const TTransactionInfo& info, Word, Word, const TRegValues& v) {
    EXPECT_EQ(info.Reply, srNormalReply);
    got = v;
  };
  connection->Open();
  client->ReadHoldingRegisters(0, 2);
  ASSERT_TRUE(peer::PumpUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got, (TRegValues{1, 2}));
}

}  // namespace
