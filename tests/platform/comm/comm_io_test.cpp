// Overlapped reads, writes and comm-event waits on a serial device, with the far end played
// through a pseudo-terminal master.

#include <optional>
#include <thread>

#include "tests/platform/comm/PtyPair.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

class CommIo : public testing::Test {
protected:
  CommIo() : port(pty) {
    DCB dcb;
    dcb.BaudRate = CBR_9600;
    dcb.ByteSize = 8;
    dcb.fBinary = true;
    dcb.XonChar = 17;
    dcb.XoffChar = 19;
    EXPECT_TRUE(SetCommState(port.handle, &dcb));
    Timeouts({MAXDWORD, 0, 0, 0, 0});
  }
  void Timeouts(const COMMTIMEOUTS& t) { ASSERT_TRUE(SetCommTimeouts(port.handle, &t)); }
  void ChangeDcb(void (*change)(DCB&)) {
    DCB dcb;
    ASSERT_TRUE(GetCommState(port.handle, &dcb));
    change(dcb);
    ASSERT_TRUE(SetCommState(port.handle, &dcb));
  }

  // Starts a read; nullopt while it is pending, else what it got at once.
  std::optional<std::string> StartRead(Overlapped& ov, DWORD count) {
    buffer.assign(count, '\0');
    DWORD read = 0;
    if (ReadFile(port.handle, buffer.data(), count, &read, &ov.record)) return buffer.substr(0, read);
    EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
    return std::nullopt;
  }
  std::string Result(Overlapped& ov) {
    DWORD read = 0;
    EXPECT_TRUE(GetOverlappedResult(port.handle, &ov.record, &read, true)) << GetLastError();
    return buffer.substr(0, read);
  }
  // Starts a comm-event wait; the mask when it completes at once.
  std::optional<DWORD> StartWait(Overlapped& ov) {
    if (WaitCommEvent(port.handle, &events, &ov.record)) return events;
    EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
    return std::nullopt;
  }
  // What has arrived, without waiting.
  std::string ReadAll() {
    Timeouts({MAXDWORD, 0, 0, 0, 0});
    char chunk[256];
    DWORD read = 0;
    ReadFile(port.handle, chunk, sizeof chunk, &read, nullptr);
    return std::string(chunk, read);
  }
  // What arrives, read until it ends with `last` (sent after what the test looks at).
  std::string ReadThrough(const std::string& last) {
    std::string got;
    EXPECT_TRUE(WaitUntil([&] { return (got += ReadAll()).ends_with(last); })) << got;
    return got;
  }
  // Waits until the port holds `count` received bytes (its buffer and the kernel's together): bytes
  // the far end sent take their time to cross the pseudo-terminal. Returns the line errors seen on
  // the way, which ClearCommError hands out once.
  DWORD WaitInQueue(DWORD count) {
    DWORD seen = 0;
    EXPECT_TRUE(WaitUntil([&] {
      DWORD errors = 0;
      COMSTAT stat;
      ClearCommError(port.handle, &errors, &stat);
      seen |= errors;
      return stat.cbInQue >= count;
    })) << count << " bytes never arrived";
    return seen;
  }

  PtyPair pty;
  // Records outlive the port, so whatever is still pending when a check fails ends into them.
  Overlapped ov, other;
  OpenPort port;
  std::string buffer;
  DWORD events = 0xDEAD;
};

}  // namespace

TEST_F(CommIo, ReadPendsUntilTheFarEndHasSentEverything) {
  Timeouts({0, 0, 0, 0, 0});  // no time-outs: wait for the whole count
  ASSERT_TRUE(SetCommMask(port.handle, EV_RXCHAR));
  ASSERT_EQ(StartRead(ov, 4), std::nullopt);
  DWORD got = 0;
  EXPECT_FALSE(GetOverlappedResult(port.handle, &ov.record, &got, false));
  EXPECT_EQ(GetLastError(), ERROR_IO_INCOMPLETE);
  ASSERT_EQ(StartWait(other), std::nullopt);
  pty.Send("ab");
  ASSERT_TRUE(other.Done(kSettleMs)) << "the port never received the first bytes";
  EXPECT_FALSE(ov.Done(0));
  pty.Send("cdef");
  EXPECT_TRUE(ov.Done(kSettleMs));
  EXPECT_EQ(Result(ov), "abcd");
  EXPECT_EQ(ReadAll(), "ef");  // the rest stays for the next read
}

TEST_F(CommIo, ReadTimeoutsHaveTheirWin32Meaning) {
  // A time-out that a read must not wait for is one no busy machine outlasts: a read ends before it
  // only by the rule under test.
  constexpr DWORD kLong = 30'000;
  struct Case {
    const char* what;
    COMMTIMEOUTS timeouts;
    std::string before, later;  // sent before the read, and while it is pending
    DWORD count;
    std::string expected;
    bool atOnce;   // completes inside ReadFile
    int minMs;     // it waited at least this long
    bool early;    // it ended long before its time-out
  } cases[] = {
      {"interval MAXDWORD alone: at once, nothing there", {MAXDWORD, 0, 0, 0, 0}, "", "", 10, "", true, 0, false},
      {"interval MAXDWORD alone: at once with what is there", {MAXDWORD, 0, 0, 0, 0}, "xy", "", 10, "xy", true, 0, false},
      {"total constant ends an idle read", {0, 0, 80, 0, 0}, "", "", 10, "", false, 75, false},
      {"total per byte", {0, 20, 0, 0, 0}, "", "", 4, "", false, 75, false},
      {"total keeps what came", {0, 0, 80, 0, 0}, "ab", "", 10, "ab", false, 75, false},
      {"interval after the last byte", {40, 0, 0, 0, 0}, "", "abc", 10, "abc", false, 40, false},
      {"full count ends before the time-out", {0, 0, kLong, 0, 0}, "", "abcd", 4, "abcd", false, 0, true},
      {"first byte ends the wait", {MAXDWORD, MAXDWORD, kLong, 0, 0}, "", "z", 10, "z", false, 0, true},
      {"first byte already there", {MAXDWORD, MAXDWORD, kLong, 0, 0}, "q", "", 10, "q", true, 0, false},
      {"first byte never comes", {MAXDWORD, MAXDWORD, 60, 0, 0}, "", "", 10, "", false, 55, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Timeouts(c.timeouts);
    if (!c.before.empty()) {
      pty.Send(c.before);
      WaitInQueue(static_cast<DWORD>(c.before.size()));
    }
    Overlapped op;
    const auto start = SteadyClock::now();
    auto got = StartRead(op, c.count);
    EXPECT_EQ(got.has_value(), c.atOnce);
    if (!got) {
      if (!c.later.empty()) pty.Send(c.later);
      if (!op.Done(kSettleMs)) {
        ADD_FAILURE() << "the read never ended";
        CancelIo(port.handle);  // the record is this loop's
      }
      got = Result(op);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count();
    EXPECT_EQ(*got, c.expected);
    EXPECT_GE(ms, c.minMs);
    if (c.early) {
      EXPECT_LT(ms, kLong / 2);
    }
  }
}

TEST_F(CommIo, WritesReachTheFarEndWithAndWithoutARecord) {
  DWORD written = 0;
  const std::string frame("\x01\x03\x00\x00\x00\x0D\x84\x0F", 8);
  if (!WriteFile(port.handle, frame.data(), 8, &written, &ov.record)) {
    ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
    ASSERT_TRUE(GetOverlappedResult(port.handle, &ov.record, &written, true));
  }
  EXPECT_EQ(written, 8u);
  EXPECT_TRUE(ov.Done(0));  // the event is set however the write completed
  EXPECT_TRUE(FlushFileBuffers(port.handle));
  EXPECT_EQ(pty.Receive(8), frame);

  ASSERT_TRUE(WriteFile(port.handle, "xyz", 3, &written, nullptr));
  EXPECT_EQ(written, 3u);
  ASSERT_TRUE(TransmitCommChar(port.handle, '!'));
  EXPECT_EQ(pty.Receive(4), "xyz!");

  // A read without a record waits like the overlapped one.
  Timeouts({0, 0, kSettleMs, 0, 0});
  const pid_t reader = CurrentThreadId();
  std::thread later([&] {
    WaitUntilBlocked(reader);
    pty.Send("hi");
  });
  char in[2];
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(port.handle, in, 2, &read, nullptr));
  later.join();
  EXPECT_EQ(std::string(in, read), "hi");
}

TEST_F(CommIo, FlushOnAHeldLineEndsByATransmitPurge) {
  ASSERT_TRUE(EscapeCommFunction(port.handle, SETXOFF));
  DWORD written = 0;
  const std::string data(64 * 1024, 'w');
  ASSERT_FALSE(WriteFile(port.handle, data.data(), static_cast<DWORD>(data.size()), &written, &ov.record));
  ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
  const pid_t flusher = CurrentThreadId();
  std::thread purger([&] {
    WaitUntilBlocked(flusher);  // inside the flush
    PurgeComm(port.handle, PURGE_TXABORT | PURGE_TXCLEAR);
  });
  EXPECT_FALSE(FlushFileBuffers(port.handle));
  EXPECT_EQ(GetLastError(), ERROR_OPERATION_ABORTED);
  purger.join();
  EXPECT_EQ(ov.record.Internal, ERROR_OPERATION_ABORTED);

  ASSERT_TRUE(EscapeCommFunction(port.handle, SETXON));
  ASSERT_TRUE(WriteFile(port.handle, "ok", 2, &written, nullptr));
  EXPECT_TRUE(FlushFileBuffers(port.handle));
  // What the purge left of the data, then the new write.
  const std::string arrived = pty.ReceiveUntil([](const std::string& got) { return got.ends_with("ok"); });
  EXPECT_EQ(arrived.substr(arrived.size() - 2), "ok");
}

TEST_F(CommIo, ATransmittedCharacterGoesAheadOfWhatPendingWritesHaveLeft) {
  std::string data(256 * 1024, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 26);
  for (bool xoff : {false, true}) {
    // The far end reads nothing yet, or output is held as by a received XOFF: the write fills the
    // kernel's buffer and stays pending.
    if (xoff) {
      ASSERT_TRUE(EscapeCommFunction(port.handle, SETXOFF));
    }
    DWORD written = 0;
    ASSERT_FALSE(WriteFile(port.handle, data.data(), static_cast<DWORD>(data.size()), &written, &ov.record));
    ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
    ASSERT_TRUE(TransmitCommChar(port.handle, '!')) << GetLastError();
    ASSERT_TRUE(TransmitCommChar(port.handle, '?')) << GetLastError();
    COMSTAT stat;
    ASSERT_TRUE(ClearCommError(port.handle, nullptr, &stat));
    if (xoff) {
      ASSERT_TRUE(EscapeCommFunction(port.handle, SETXON));
    }

    // Both come, in their order, long before the write's end, and none of its bytes is lost.
    std::string arrived = pty.Receive(data.size() + 2);
    ASSERT_EQ(arrived.size(), data.size() + 2) << xoff;
    const size_t at = arrived.find('!'), next = arrived.find('?');
    ASSERT_LT(at, next);
    ASSERT_LT(next, data.size() / 2);
    arrived.erase(next, 1);
    arrived.erase(at, 1);
    EXPECT_TRUE(arrived == data) << xoff;
    // On the held line both were certainly still waiting (an unread pseudo-terminal may take a
    // byte now and then): they count as output.
    if (xoff) {
      EXPECT_GE(stat.cbOutQue, data.size() - at + 2);
    }
    ASSERT_TRUE(GetOverlappedResult(port.handle, &ov.record, &written, true));
    EXPECT_EQ(written, data.size());
  }

  // A transmit purge drops a character still waiting; a line that is gone refuses one.
  ASSERT_TRUE(EscapeCommFunction(port.handle, SETXOFF));
  ASSERT_FALSE(WriteFile(port.handle, data.data(), static_cast<DWORD>(data.size()), nullptr, &ov.record));
  ASSERT_TRUE(TransmitCommChar(port.handle, '!'));
  ASSERT_TRUE(PurgeComm(port.handle, PURGE_TXABORT | PURGE_TXCLEAR));
  ASSERT_TRUE(EscapeCommFunction(port.handle, SETXON));
  // Whatever else comes, the marker written afterwards comes last.
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(port.handle, "#", 1, &written, nullptr));
  EXPECT_EQ(pty.ReceiveUntil([](const std::string& got) { return got.ends_with('#'); }).find('!'), std::string::npos);
  pty.CloseMaster();
  EXPECT_FALSE(TransmitCommChar(port.handle, '!'));
  EXPECT_NE(GetLastError(), ERROR_SUCCESS);
}

TEST_F(CommIo, WriteTimeoutEndsAHeldWriteWithWhatTheDriverTook) {
  ASSERT_TRUE(EscapeCommFunction(port.handle, SETXOFF));
  Timeouts({MAXDWORD, 0, 0, 0, 60});
  const std::string data(256 * 1024, 'w');
  DWORD written = 0;
  const auto start = SteadyClock::now();
  ASSERT_FALSE(WriteFile(port.handle, data.data(), static_cast<DWORD>(data.size()), &written, &ov.record));
  ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
  EXPECT_TRUE(GetOverlappedResult(port.handle, &ov.record, &written, true));  // a time-out is no failure
  EXPECT_GE(SteadyClock::now() - start, 55ms);
  EXPECT_LT(written, data.size());
  ASSERT_TRUE(PurgeComm(port.handle, PURGE_TXCLEAR));
  ASSERT_TRUE(EscapeCommFunction(port.handle, SETXON));
}

TEST_F(CommIo, ReceivedCharacterEventsComeOncePerNewBatch) {
  ASSERT_TRUE(SetCommMask(port.handle, EV_RXCHAR));
  DWORD mask = 0;
  ASSERT_TRUE(GetCommMask(port.handle, &mask));
  EXPECT_EQ(mask, EV_RXCHAR);

  ASSERT_EQ(StartWait(ov), std::nullopt);
  EXPECT_FALSE(ov.Done(30));
  pty.Send("a");
  ASSERT_TRUE(ov.Done(kSettleMs));  // every arriving byte wakes the waiter
  EXPECT_EQ(events, EV_RXCHAR);
  EXPECT_EQ(ReadAll(), "a");

  // Everything read: the next wait pends until something new comes.
  ASSERT_EQ(StartWait(ov), std::nullopt);
  EXPECT_FALSE(ov.Done(30));
  pty.Send("b");
  ASSERT_TRUE(ov.Done(kSettleMs));
  EXPECT_EQ(ReadAll(), "b");

  // Bytes that come while nobody waits are reported by the next wait at once...
  pty.Send("c");
  WaitInQueue(1);
  EXPECT_EQ(StartWait(ov), std::optional<DWORD>(EV_RXCHAR));
  EXPECT_EQ(ReadAll(), "c");
  // ...but not once a read has taken them.
  pty.Send("d");
  WaitInQueue(1);
  EXPECT_EQ(ReadAll(), "d");
  ASSERT_EQ(StartWait(ov), std::nullopt);
  EXPECT_TRUE(CancelIo(port.handle));
}

TEST_F(CommIo, EventCharacterAndOtherEvents) {
  ChangeDcb([](DCB& d) { d.EvtChar = '\n'; });
  ASSERT_TRUE(SetCommMask(port.handle, EV_RXCHAR | EV_RXFLAG | EV_TXEMPTY | EV_RX80FULL));
  pty.Send("abc");
  WaitInQueue(3);
  EXPECT_EQ(StartWait(ov), std::optional<DWORD>(EV_RXCHAR));
  pty.Send("x\ny");
  WaitInQueue(6);
  EXPECT_EQ(StartWait(ov), std::optional<DWORD>(EV_RXCHAR | EV_RXFLAG));
  EXPECT_EQ(ReadAll(), "abcx\ny");

  DWORD written = 0;
  ASSERT_EQ(StartWait(ov), std::nullopt);
  ASSERT_TRUE(WriteFile(port.handle, "out", 3, &written, nullptr));
  ASSERT_TRUE(ov.Done(kSettleMs));
  EXPECT_EQ(events, EV_TXEMPTY);

  ASSERT_TRUE(SetupComm(port.handle, 10, 10));
  ASSERT_TRUE(SetCommMask(port.handle, EV_RX80FULL));
  ASSERT_EQ(StartWait(ov), std::nullopt);
  pty.Send("1234567");
  WaitInQueue(7);
  EXPECT_FALSE(ov.Done(0));
  pty.Send("8");  // 8 of 10
  ASSERT_TRUE(ov.Done(kSettleMs));
  EXPECT_EQ(events, EV_RX80FULL);
  // More than the input size is held (the rest waits in the kernel) and a read gets all of it.
  pty.Send("9abcdefgh");
  WaitInQueue(17);
  COMSTAT stat;
  ASSERT_TRUE(ClearCommError(port.handle, nullptr, &stat));
  EXPECT_EQ(stat.cbInQue, 17u);
  EXPECT_EQ(ReadAll(), "123456789abcdefgh");
  EXPECT_EQ(pty.Receive(3), "out");
}

TEST_F(CommIo, PendingWaitEndsByMaskChangeOrCancelOnly) {
  ASSERT_TRUE(SetCommMask(port.handle, EV_RXCHAR));
  ASSERT_EQ(StartWait(ov), std::nullopt);
  EXPECT_FALSE(WaitCommEvent(port.handle, &events, &other.record));  // one wait per port
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // The wait survives other calls and waits that time out.
  EXPECT_EQ(WaitForSingleObject(ov.record.hEvent, 20), WAIT_TIMEOUT);
  COMSTAT stat;
  EXPECT_TRUE(ClearCommError(port.handle, nullptr, &stat));
  DWORD got = 0;
  EXPECT_FALSE(GetOverlappedResult(port.handle, &ov.record, &got, false));
  EXPECT_EQ(GetLastError(), ERROR_IO_INCOMPLETE);

  ASSERT_TRUE(SetCommMask(port.handle, EV_RXCHAR | EV_BREAK));
  ASSERT_TRUE(ov.Done(0));
  EXPECT_TRUE(GetOverlappedResult(port.handle, &ov.record, &got, false));
  EXPECT_EQ(events, 0u);  // ended by the mask change

  Timeouts({0, 0, 0, 0, 0});
  ASSERT_EQ(StartWait(ov), std::nullopt);
  ASSERT_EQ(StartRead(other, 5), std::nullopt);
  ASSERT_TRUE(CancelIo(port.handle));
  for (Overlapped* o : {&ov, &other}) {
    ASSERT_TRUE(o->Done(0));
    EXPECT_FALSE(GetOverlappedResult(port.handle, &o->record, &got, false));
    EXPECT_EQ(GetLastError(), ERROR_OPERATION_ABORTED);
  }

  ASSERT_TRUE(SetCommMask(port.handle, 0));
  EXPECT_FALSE(WaitCommEvent(port.handle, &events, &ov.record));  // nothing to wait for
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(CommIo, ReceiveWaitTogetherWithAStopEvent) {
  // The receiver's pattern: a pending comm-event wait and an auto-reset break event.
  ASSERT_TRUE(SetCommMask(port.handle, EV_RXCHAR));
  HANDLE stop = CreateEvent(nullptr, false, false, nullptr);
  ASSERT_EQ(StartWait(ov), std::nullopt);
  const HANDLE handles[] = {ov.record.hEvent, stop};
  EXPECT_EQ(WaitForMultipleObjects(2, handles, false, 20), WAIT_TIMEOUT);
  const pid_t receiver = CurrentThreadId();
  std::thread stopper([&] {
    WaitUntilBlocked(receiver);
    SetEvent(stop);
  });
  EXPECT_EQ(WaitForMultipleObjects(2, handles, false, INFINITE), WAIT_OBJECT_0 + 1);
  stopper.join();
  pty.Send("r");  // the wait stayed pending and sees the byte
  EXPECT_EQ(WaitForMultipleObjects(2, handles, false, kSettleMs), WAIT_OBJECT_0);
  EXPECT_EQ(events, EV_RXCHAR);
  CloseHandle(stop);
}

TEST_F(CommIo, PurgeAndQueueCounts) {
  pty.Send("12345");
  const DWORD errorsOnTheWay = WaitInQueue(5);
  DWORD errors = 0xFF;
  COMSTAT stat;
  ASSERT_TRUE(ClearCommError(port.handle, &errors, &stat));
  EXPECT_EQ(errors | errorsOnTheWay, 0u);
  EXPECT_EQ(stat.cbInQue, 5u);
  EXPECT_EQ(stat.cbOutQue, 0u);
  ASSERT_TRUE(PurgeComm(port.handle, PURGE_RXCLEAR | PURGE_TXCLEAR));
  ASSERT_TRUE(ClearCommError(port.handle, &errors, &stat));
  EXPECT_EQ(stat.cbInQue, 0u);
  EXPECT_EQ(ReadAll(), "");

  Timeouts({0, 0, 0, 0, 0});
  pty.Send("ab");
  WaitInQueue(2);
  ASSERT_EQ(StartRead(ov, 5), std::nullopt);
  ASSERT_TRUE(PurgeComm(port.handle, PURGE_RXABORT));
  ASSERT_TRUE(ov.Done(0));
  DWORD got = 0;
  EXPECT_FALSE(GetOverlappedResult(port.handle, &ov.record, &got, false));
  EXPECT_EQ(GetLastError(), ERROR_OPERATION_ABORTED);
  EXPECT_EQ(got, 2u);  // what it had taken is counted

  EXPECT_FALSE(PurgeComm(port.handle, 0x10));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(CommIo, ReceivedBytesFilteredAsSet) {
  // With parity checking the kernel marks errors and doubles a received 0xFF; the reader sees the
  // byte once. With null stripping NULs vanish.
  ChangeDcb([](DCB& d) { d.fParity = true, d.Parity = EVENPARITY; });
  // Each ends with a marker, so the test knows it has everything.
  pty.Send(std::string("a\xFF\xFF" "b", 4));
  pty.Send("\xFF");
  pty.Send("|");
  EXPECT_EQ(ReadThrough("|"), "a\xFF\xFF" "b\xFF|");
  ChangeDcb([](DCB& d) { d.fParity = false, d.Parity = NOPARITY, d.fNull = true; });
  pty.Send(std::string("x\0y\0", 4));
  pty.Send("|");
  EXPECT_EQ(ReadThrough("|"), "xy|");
}

TEST_F(CommIo, ClosingEndsPendingWorkAndALostLineFailsIt) {
  Timeouts({0, 0, 0, 0, 0});
  ASSERT_TRUE(SetCommMask(port.handle, EV_RXCHAR));
  ASSERT_EQ(StartWait(ov), std::nullopt);
  pty.CloseMaster();  // the far end goes away
  ASSERT_TRUE(ov.Done(kSettleMs));
  DWORD got = 0;
  EXPECT_FALSE(GetOverlappedResult(port.handle, &ov.record, &got, false));
  EXPECT_NE(GetLastError(), ERROR_SUCCESS);
  EXPECT_FALSE(ReadFile(port.handle, buffer.data(), 0, &got, &other.record));
  EXPECT_NE(GetLastError(), ERROR_IO_PENDING);
}

TEST(CommClose, ClosingAbortsWhatIsPendingWithoutWaitingForAStoppedLine) {
  PtyPair pty;
  Overlapped read, write;
  OpenPort guard(pty);
  HANDLE port = guard.handle;
  const COMMTIMEOUTS none{0, 0, 0, 0, 0};
  ASSERT_TRUE(SetCommTimeouts(port, &none));
  char in[4];
  ASSERT_FALSE(ReadFile(port, in, 4, nullptr, &read.record));
  // Output held as by a received XOFF: a large write cannot finish.
  ASSERT_TRUE(EscapeCommFunction(port, SETXOFF));
  const std::string out(256 * 1024, 'x');
  ASSERT_FALSE(WriteFile(port, out.data(), static_cast<DWORD>(out.size()), nullptr, &write.record));
  ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
  COMSTAT stat;
  ASSERT_TRUE(ClearCommError(port, nullptr, &stat));
  EXPECT_TRUE(stat.fXoffHold);
  EXPECT_GT(stat.cbOutQue, 0u);

  const auto start = SteadyClock::now();
  ASSERT_TRUE(CloseHandle(port));
  guard.handle = INVALID_HANDLE_VALUE;
  EXPECT_LT(SteadyClock::now() - start, kSettleBound);  // did not wait for the line
  for (Overlapped* o : {&read, &write}) {
    ASSERT_TRUE(o->Done(0));
    EXPECT_EQ(o->record.Internal, ERROR_OPERATION_ABORTED);
  }
  EXPECT_LT(write.record.InternalHigh, out.size());
}
