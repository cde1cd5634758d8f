// Modem lines over a pseudo-terminal, which has none of its own: the device is handed stand-in lines
// whose inputs the test sets and whose outputs it reads.

#include <atomic>
#include <functional>
#include <optional>

#include "platform/comm/SerialDevice.h"
#include "tests/platform/comm/PtyPair.h"

namespace {

using namespace std::chrono_literals;

struct TestLines : TModemLines {
  std::atomic<DWORD> inputs{MS_CTS_ON | MS_DSR_ON | MS_RLSD_ON};
  std::atomic<bool> dtr{false};
  int Status(DWORD& status) override {
    status = inputs;
    return 0;
  }
  int Set(int lines, bool on) override {
    if (lines & tlDtr) dtr = on;
    return 0;
  }
  void Input(DWORD bit, bool on) { on ? inputs |= bit : inputs &= ~bit; }
};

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
    DCB dcb;
    dcb.BaudRate = CBR_9600;
    dcb.ByteSize = 8;
    dcb.fBinary = true;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    change(dcb);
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
  EXPECT_FALSE(ov.Done(60));  // the leading edge is no ring
  lines->Input(MS_RING_ON, false);
  ASSERT_TRUE(ov.Done(1000));
  EXPECT_EQ(events, DWORD{EV_RING});
  EXPECT_EQ(ov.record.Internal, ERROR_SUCCESS);

  // The wait after it pends: the ring left nothing behind. A carrier change is an event each way.
  for (bool on : {false, true}) {
    ASSERT_EQ(StartWait(), std::nullopt);
    lines->Input(MS_RLSD_ON, on);
    ASSERT_TRUE(ov.Done(1000));
    EXPECT_EQ(events, DWORD{EV_RLSD}) << on;
  }
}
