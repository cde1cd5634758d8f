// Reading and writing in every form, line control, and the one-off event wait.

#include <functional>
#include <utility>

#include "tests/serialport/PortFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class IoTest : public PortTest {
protected:
  void SetUp() override {
    PortTest::SetUp();
    OpenQuiet();
  }
  // The bytes reach the port's receive queue.
  void Arrive(const std::string& bytes) {
    pty.Send(bytes);
    ASSERT_TRUE(ServeUntil([&] { return port->InputCount() >= Integer(bytes.size()); }));
  }
};

TEST_F(IoTest, SynchronousWritesSendTheirBytesAndLinksSeeThem) {
  std::vector<std::string> log;
  TComLink link;
  link.OnTx = [&](TObject*, bool on) { log.push_back(on ? "tx on" : "tx off"); };
  link.OnTxBuf = [&](TObject* sender, const void* buffer, Integer count) {
    EXPECT_EQ(sender, port.get());
    log.push_back("sent " + std::string(static_cast<const char*>(buffer), size_t(count)));
  };
  port->RegisterLink(&link);
  EXPECT_EQ(port->Write("\x01\x02hey", 5), 5);
  EXPECT_EQ(pty.Receive(5), "\x01\x02hey");
  EXPECT_EQ(log, (std::vector<std::string>{"tx on", "sent \x01\x02hey"}));

  // Strings go one byte per character, the low eight bits of each; an empty one sends nothing.
  EXPECT_EQ(port->WriteStr(u"\u0141b\u00FF"), 3);
  EXPECT_EQ(pty.Receive(3), "\x41" "b\xFF");
  EXPECT_EQ(port->WriteStr(u""), 0);
  port->UnRegisterLink(&link);
}

TEST_F(IoTest, UnicodeStringsGoThroughTheCodePage) {
  struct Case {
    Cardinal codePage;
    String text;
    std::string bytes;
  } cases[] = {
      {1252, u"\u20AC1", "\x80" "1"},
      {65001, u"\u20AC", "\xE2\x82\xAC"},
      {936, u"\u529B", "\xC1\xA6"},  // 力 in GBK
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    port->SetCodePage(c.codePage);
    EXPECT_EQ(port->WriteUnicodeString(c.text), Integer(c.bytes.size()));
    EXPECT_EQ(pty.Receive(c.bytes.size()), c.bytes);
    Arrive(c.bytes);
    String back;
    EXPECT_EQ(port->ReadUnicodeString(back, 10), Integer(c.text.size()));
    EXPECT_EQ(back, c.text);
  }
}

TEST_F(IoTest, ReadsReturnWhatHasArrivedWithTheDefaultTimeouts) {
  // The driver's time-outs for them end a read at once with what is there.
  COMMTIMEOUTS timeouts;
  ASSERT_TRUE(GetCommTimeouts(port->Handle(), &timeouts));
  EXPECT_EQ(timeouts.ReadIntervalTimeout, MAXDWORD);
  EXPECT_EQ(timeouts.ReadTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(timeouts.ReadTotalTimeoutConstant, 0u);
  Arrive("ab\xE9z");
  String text;
  const auto start = Clock::now();
  EXPECT_EQ(port->ReadStr(text, 10), 4);
  EXPECT_LT(Clock::now() - start, kSettleBound);  // waited for no more
  EXPECT_EQ(text, u"ab\u00E9z");  // one character per byte
  EXPECT_EQ(port->ReadStr(text, 10), 0);
  EXPECT_EQ(text, u"");

  Arrive("xyz");
  char buffer[8] = {};
  EXPECT_EQ(port->Read(buffer, 2), 2);
  EXPECT_EQ(std::string(buffer, 2), "xy");
  EXPECT_EQ(port->InputCount(), 1);
}

TEST_F(IoTest, AsynchronousTransfersCompleteThroughTheirRecords) {
  port->Timeouts()->SetReadTotalConstant(kSettleMs);  // a read now waits for its bytes
  port->Timeouts()->SetReadInterval(0);
  PAsync reading = nullptr;
  CreateAsyncRecord(reading);
  AnsiString text;
  EXPECT_EQ(port->ReadStrAsync(text, 4, reading), 0);  // nothing there yet: pending
  EXPECT_FALSE(port->IsAsyncCompleted(reading));

  PAsync writing = nullptr;
  CreateAsyncRecord(writing);
  {
    String temporary = u"ping";
    port->WriteStrAsync(temporary, writing);  // the record keeps its own copy
  }
  EXPECT_EQ(port->WaitForAsync(writing), 4);
  EXPECT_EQ(pty.Receive(4), "ping");

  pty.Send("pong");
  EXPECT_EQ(port->WaitForAsync(reading), 4);
  EXPECT_TRUE(port->IsAsyncCompleted(reading));
  EXPECT_EQ(text, "pong");

  // A record serves again; a read still pending when aborted fails as a read.
  EXPECT_EQ(port->ReadAsync(text.data(), 4, reading), 0);
  port->AbortAllAsync();
  try {
    port->WaitForAsync(reading);
    ADD_FAILURE() << "the aborted read succeeded";
  } catch (const EComPort& e) {
    EXPECT_EQ(e.Code(), CError_ReadFailed);
    EXPECT_EQ(e.WinCode(), Integer(ERROR_OPERATION_ABORTED));
  }
  FreeAsyncRecord(reading);
  FreeAsyncRecord(writing);
  EXPECT_EQ(reading, nullptr);
}

TEST_F(IoTest, LinksHearOfSentBytesOnlyForWrites) {
  std::vector<std::string> sent;
  int receptionEnds = 0;
  TComLink link;
  link.OnTxBuf = [&](TObject*, const void* buffer, Integer count) {
    sent.emplace_back(static_cast<const char*>(buffer), size_t(count));
  };
  link.OnRx = [&](TObject*, bool on) { receptionEnds += on ? 0 : 1; };
  port->RegisterLink(&link);
  PAsync record = nullptr;
  CreateAsyncRecord(record);
  port->WriteAsync("abc", 3, record);
  EXPECT_EQ(port->WaitForAsync(record), 3);
  // The same record reads next; bytes stay behind in the queue. Nothing was sent by that.
  Arrive("xyz");
  char buffer[2];
  port->ReadAsync(buffer, 2, record);
  EXPECT_EQ(port->WaitForAsync(record), 2);
  EXPECT_EQ(sent, std::vector<std::string>{"abc"});
  EXPECT_EQ(receptionEnds, 0);
  port->ReadAsync(buffer, 1, record);  // the last byte: reception ends
  EXPECT_EQ(port->WaitForAsync(record), 1);
  EXPECT_EQ(receptionEnds, 1);
  FreeAsyncRecord(record);
  port->UnRegisterLink(&link);
}

TEST_F(IoTest, TransfersWithoutARecordOrOnAClosedPortFail) {
  char buffer[4] = {};
  EXPECT_EQ(MessageOf<EComPort>([&] { port->WriteAsync("a", 1, nullptr); }), u"Invalid Async parameter");
  EXPECT_EQ(ErrorCodeOf([&] { port->ReadAsync(buffer, 1, nullptr); }), CError_InvalidAsync);
  EXPECT_EQ(ErrorCodeOf([&] { port->WaitForAsync(nullptr); }), CError_InvalidAsync);
  EXPECT_EQ(ErrorCodeOf([&] { port->IsAsyncCompleted(nullptr); }), CError_InvalidAsync);
  port->Close();
  for (const auto& transfer : std::vector<std::function<void()>>{
           [&] { port->Write("a", 1); }, [&] { port->WriteStr(u"a"); }, [&] { port->Read(buffer, 1); },
           [&] { String s; port->ReadStr(s, 4); }}) {
    try {
      transfer();
      ADD_FAILURE() << "a transfer on a closed port succeeded";
    } catch (const EComPort& e) {
      EXPECT_EQ(e.Message(), u"Port Not Open");  // never with an error number
      EXPECT_EQ(e.WinCode(), -1);
    }
  }
  EXPECT_EQ(port->WriteStr(u""), 0);  // nothing to send: the port is not touched

  // A handler that takes the failure is told once, and the transfer does nothing.
  int reports = 0;
  port->OnException = [&](TObject*, TComExceptions, const String&, Int64, const String&) { ++reports; };
  EXPECT_EQ(port->Write("a", 1), 0);
  EXPECT_EQ(reports, 1);
}

TEST_F(IoTest, QueuesCanBeClearedAndACharacterJumpsTheQueue) {
  Arrive("stale");
  port->ClearBuffer(true, false);
  EXPECT_EQ(port->InputCount(), 0);
  port->TransmitChar(u'!' + 0x300);  // the low byte goes
  EXPECT_EQ(pty.Receive(1), "!");
  EXPECT_EQ(port->OutputCount(), 0);
  // A pseudo-terminal has no modem lines: they all read off, and raising ours changes nothing.
  EXPECT_TRUE(port->Signals().Empty());
  EXPECT_NO_THROW(port->SetDTR(true));
  EXPECT_NO_THROW(port->SetRTS(false));
  EXPECT_TRUE(port->LastErrors().Empty());
  EXPECT_TRUE(port->StateFlags().Empty());
  port->SetXonXoff(false);  // as if Xoff had come: output holds
  EXPECT_EQ(port->StateFlags(), TComStateFlags{fXoffHold});
  port->SetXonXoff(true);
  EXPECT_TRUE(port->StateFlags().Empty());
}

TEST_F(IoTest, ACharacterHeldByAnXoffIsReportedUntilItGoes) {
  port->SetXonXoff(false);
  port->TransmitChar(u'?');
  EXPECT_EQ(port->StateFlags(), (TComStateFlags{fXoffHold, fTxim}));
  EXPECT_EQ(port->OutputCount(), 1);
  port->SetXonXoff(true);
  EXPECT_EQ(pty.Receive(1), "?");
  EXPECT_TRUE(ServeUntil([&] { return port->StateFlags().Empty(); }));
  EXPECT_EQ(port->OutputCount(), 0);
}

TEST_F(IoTest, LinksLeavingOrJoiningInsideAHandlerLeaveTheOthersToldOnce) {
  // Links a, b, c; while a hears of the sent bytes it changes the registrations.
  struct Case {
    const char* change;
    std::function<void(TComPort&, TComLink*)> inA;  // gets the links a, b, c, d
    std::string told;
  } cases[] = {
      {"a leaves", [](TComPort& p, TComLink* l) { p.UnRegisterLink(&l[0]); }, "abc"},
      {"a removes c", [](TComPort& p, TComLink* l) { p.UnRegisterLink(&l[2]); }, "ab"},
      {"a removes b and c", [](TComPort& p, TComLink* l) { p.UnRegisterLink(&l[1]); p.UnRegisterLink(&l[2]); }, "a"},
      {"d joins", [](TComPort& p, TComLink* l) { p.RegisterLink(&l[3]); }, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    std::string told;
    TComLink links[4];
    for (int i = 0; i < 4; ++i)
      links[i].OnTxBuf = [&told, i](TObject*, const void*, Integer) { told += char('a' + i); };
    bool changed = false;
    links[0].OnTxBuf = [&](TObject*, const void*, Integer) {
      told += 'a';
      if (!std::exchange(changed, true)) c.inA(*port, links);
    };
    for (int i = 0; i < 3; ++i) port->RegisterLink(&links[i]);
    EXPECT_EQ(port->Write("x", 1), 1);
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(pty.Receive(1), "x");
    for (TComLink& link : links) ErrorCodeOf([&] { port->UnRegisterLink(&link); });  // those still there
  }
}

TEST_F(IoTest, AWriteOfNothingTellsNoLinkOfSentBytes) {
  int sentCalls = 0;
  TComLink link;
  link.OnTxBuf = [&](TObject*, const void*, Integer) { ++sentCalls; };
  port->RegisterLink(&link);
  EXPECT_EQ(port->Write("", 0), 0);
  EXPECT_EQ(sentCalls, 0);
  EXPECT_EQ(port->Write("z", 1), 1);
  EXPECT_EQ(sentCalls, 1);
  port->UnRegisterLink(&link);
}

TEST_F(IoTest, WaitForEventReturnsWhatHappenedOrNothingAfterTheTimeout) {
  TComEvents events{evRxChar};
  auto start = Clock::now();
  port->WaitForEvent(events, nullptr, 100);
  const auto silent = Clock::now() - start;
  EXPECT_TRUE(events.Empty());
  EXPECT_GE(silent, std::chrono::milliseconds(100));
  EXPECT_LT(silent, kSettleBound);  // the time-out ended it

  // Bytes arriving during the wait end it before its time-out, with the event.
  const pid_t waiter = CurrentThreadId();
  std::thread sender([&] {
    WaitUntilBlocked(waiter);
    pty.Send("x");
  });
  events = {evRxChar, evTxEmpty};
  start = Clock::now();
  port->WaitForEvent(events, nullptr, kSettleMs);
  sender.join();
  EXPECT_EQ(events, TComEvents{evRxChar});
  EXPECT_LT(Clock::now() - start, kSettleBound);

  // The stop event ends it with nothing.
  TEvent stop(nullptr, true, true, String());
  events = {evRxChar};
  start = Clock::now();
  port->WaitForEvent(events, stop.Handle(), kSettleMs);
  EXPECT_TRUE(events.Empty());
  EXPECT_LT(Clock::now() - start, kSettleBound);
}

TEST_F(PortTest, WaitForEventIsRefusedWhileTheEventThreadRuns) {
  port->Open();
  TComEvents events{evRxChar};
  EXPECT_EQ(MessageOf<EComPort>([&] { port->WaitForEvent(events, nullptr, 10); }),
            u"Cannot wait for event if event thread is created");
  port->Close();
  EXPECT_EQ(MessageOf<EComPort>([&] { port->WaitForEvent(events, nullptr, 10); }),
            u"WaitForEvent method failed (Error: 6): Bad file descriptor (EBADF)");  // a closed port's handle
}

}  // namespace
