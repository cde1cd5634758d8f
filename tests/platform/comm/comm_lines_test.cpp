// Modem lines over a pseudo-terminal, which has none of its own: the device is handed stand-in lines
// whose inputs the test sets and whose outputs it reads.

#include <atomic>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/comm/SerialDevice.h"
#include "tests/platform/comm/PtyPair.h"

namespace {

using namespace std::chrono_literals;

struct TestLines : TModemLines {
  std::atomic<DWORD> inputs{MS_CTS_ON | MS_DSR_ON | MS_RLSD_ON};
  std::atomic<bool> dtr{false};
  std::atomic<int> looks{0};  // how often the device read the inputs
  int Status(DWORD& status) override {
    ++looks;
    status = inputs;
    return 0;
  }
  int Set(int lines, bool on) override {
    if (lines & tlDtr) dtr = on;
    return 0;
  }
  void Input(DWORD bit, bool on) { on ? inputs |= bit : inputs &= ~bit; }
};

// 9600 baud, 8 data bits, DTR raised, changed as the test wants.
DCB Line(const std::function<void(DCB&)>& change) {
  DCB dcb;
  dcb.BaudRate = CBR_9600;
  dcb.ByteSize = 8;
  dcb.fBinary = true;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  change(dcb);
  return dcb;
}

class CommLines : public testing::Test {
protected:
  CommLines() {
    auto owned = std::make_unique<TestLines>();
    lines = owned.get();
    auto device = TSerialDevice::Open(pty.SlavePath(), std::move(owned));
    EXPECT_TRUE(device) << GetLastError();
    if (device) port = RegisterHandle(std::move(device));
    const COMMTIMEOUTS immediate{MAXDWORD, 0, 0, 0, 0};
    EXPECT_TRUE(SetCommTimeouts(port, &immediate));
  }
  ~CommLines() override { CloseHandle(port); }

  void State(const std::function<void(DCB&)>& change) {
    const DCB dcb = Line(change);
    ASSERT_TRUE(SetCommState(port, &dcb)) << GetLastError();
  }
  // Starts a comm-event wait; the mask when it completes at once.
  std::optional<DWORD> StartWait() {
    if (WaitCommEvent(port, &events, &ov.record)) return events;
    EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
    return std::nullopt;
  }
  // What has arrived, without waiting.
  std::string ReadAll() {
    char chunk[256];
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(port, chunk, sizeof chunk, &read, nullptr));
    return std::string(chunk, read);
  }

  PtyPair pty;
  Overlapped ov;  // outlives the port, so a wait still pending ends into it
  TestLines* lines = nullptr;
  HANDLE port = INVALID_HANDLE_VALUE;
  DWORD events = 0;
};

}  // namespace

TEST_F(CommLines, ARingIsOneEventWhenTheIndicationEnds) {
  ASSERT_TRUE(SetCommMask(port, EV_RING | EV_RLSD));
  ASSERT_EQ(StartWait(), std::nullopt);
  lines->Input(MS_RING_ON, true);
  // The device has read the lines since, and dealt with what it read: the leading edge is no ring.
  const int looks = lines->looks;
  ASSERT_TRUE(WaitUntil([&] { return lines->looks >= looks + 2; }));
  EXPECT_FALSE(ov.Done(0));
  lines->Input(MS_RING_ON, false);
  ASSERT_TRUE(ov.Done(kSettleMs));
  EXPECT_EQ(events, DWORD{EV_RING});
  EXPECT_EQ(ov.record.Internal, ERROR_SUCCESS);

  // The wait after it pends: the ring left nothing behind. A carrier change is an event each way.
  for (bool on : {false, true}) {
    ASSERT_EQ(StartWait(), std::nullopt);
    lines->Input(MS_RLSD_ON, on);
    ASSERT_TRUE(ov.Done(kSettleMs));
    EXPECT_EQ(events, DWORD{EV_RLSD}) << on;
  }
}

TEST_F(CommLines, DsrOutputFlowHoldsWritesAndTransmittedCharactersWhileDsrIsLow) {
  State([](DCB& dcb) { dcb.fOutxDsrFlow = true; });
  lines->Input(MS_DSR_ON, false);
  DWORD written = 0;
  ASSERT_FALSE(WriteFile(port, "abc", 3, &written, &ov.record));
  ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
  ASSERT_TRUE(TransmitCommChar(port, '!'));
  EXPECT_EQ(pty.Receive(1, 60ms), "");  // a while of quiet; the order below shows the rest
  COMSTAT stat;
  ASSERT_TRUE(ClearCommError(port, nullptr, &stat));
  EXPECT_TRUE(stat.fDsrHold);
  EXPECT_EQ(stat.cbOutQue, 4u);

  lines->Input(MS_DSR_ON, true);
  EXPECT_EQ(pty.Receive(4), "!abc");  // the character still goes first
  ASSERT_TRUE(GetOverlappedResult(port, &ov.record, &written, true));
  EXPECT_EQ(written, 3u);
  ASSERT_TRUE(ClearCommError(port, nullptr, &stat));
  EXPECT_FALSE(stat.fDsrHold);

  // Without the flow setting a low DSR holds nothing.
  State([](DCB&) {});
  lines->Input(MS_DSR_ON, false);
  ASSERT_TRUE(WriteFile(port, "de", 2, &written, nullptr));
  EXPECT_EQ(pty.Receive(2), "de");
}

TEST_F(CommLines, DsrSensitivityDropsWhatArrivesWhileDsrIsLow) {
  struct Case {
    bool sensitive;
    bool dsr;
    const char* kept;
  } cases[] = {{true, false, ""}, {true, true, "xy"}, {false, false, "xy"}};
  for (const Case& c : cases) {
    State([&](DCB& dcb) { dcb.fDsrSensitivity = c.sensitive; });
    lines->Input(MS_DSR_ON, c.dsr);
    const int looks = lines->looks;
    pty.Send("xy");
    // A sensitive port reads DSR when bytes come; what it keeps, and what the others keep, is read.
    std::string got;
    EXPECT_TRUE(WaitUntil([&] {
      got += ReadAll();
      return got.size() >= std::strlen(c.kept) && (!c.sensitive || lines->looks > looks);
    }));
    got += ReadAll();
    EXPECT_EQ(got, c.kept) << c.sensitive << c.dsr;
  }
}

TEST_F(CommLines, DtrHandshakeFollowsTheReceiveBufferFill) {
  ASSERT_TRUE(SetupComm(port, 100, 100));
  State([](DCB& dcb) {
    dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
    dcb.XonLim = 25;
    dcb.XoffLim = 25;
  });
  EXPECT_TRUE(lines->dtr);
  auto inBuffer = [&] {
    COMSTAT stat;
    EXPECT_TRUE(ClearCommError(port, nullptr, &stat));
    return stat.cbInQue;
  };
  char sink[100];
  DWORD read = 0;
  struct Step {
    int arrive;  // bytes the far end sends
    int take;    // then bytes the port reads
    bool dtr;
  } steps[] = {
      {70, 0, true},   // 30 free
      {6, 0, false},   // 24 free: fewer than the limit
      {0, 40, false},  // 36 used: more than the limit
      {0, 11, true},   // 25 used
      {0, 25, true},
  };
  DWORD held = 0;
  for (const Step& s : steps) {
    if (s.arrive) pty.Send(std::string(static_cast<size_t>(s.arrive), 'r'));
    held += s.arrive;
    ASSERT_TRUE(WaitUntil([&] { return inBuffer() == held; })) << held;
    if (s.take) {
      ASSERT_TRUE(ReadFile(port, sink, static_cast<DWORD>(s.take), &read, nullptr));
    }
    held -= s.take;
    EXPECT_EQ(lines->dtr, s.dtr) << held;
  }

  // Enabled, DTR stays up whatever the fill.
  pty.Send(std::string(95, 'r'));
  ASSERT_TRUE(WaitUntil([&] { return inBuffer() == 95; }));
  EXPECT_FALSE(lines->dtr);
  State([](DCB&) {});
  EXPECT_TRUE(lines->dtr);
}

TEST(CommNoLines, DsrSettingsHoldAndDropNothingWithoutTheLine) {
  PtyPair pty;
  OpenPort port(pty);
  const DCB dcb = Line([](DCB& line) {
    line.fOutxDsrFlow = true;
    line.fDsrSensitivity = true;
  });
  ASSERT_TRUE(SetCommState(port.handle, &dcb));
  const COMMTIMEOUTS none{0, 0, 1000, 0, 0};
  ASSERT_TRUE(SetCommTimeouts(port.handle, &none));
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(port.handle, "out", 3, &done, nullptr));
  EXPECT_EQ(pty.Receive(3), "out");
  pty.Send("in");
  char in[2];
  ASSERT_TRUE(ReadFile(port.handle, in, 2, &done, nullptr));
  EXPECT_EQ(std::string(in, done), "in");
}
