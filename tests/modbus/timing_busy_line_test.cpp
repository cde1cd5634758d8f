// Closing a connection never waits on a busy line: frames for other addresses that keep coming
// must not hold up the worker's receive loop once it has been told to stop.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "interop_peers.h"
#include "modbus/ModbusComm.h"

using namespace interop;

namespace {

// How long the chatter goes on by itself: a close that waited for the line to fall quiet takes
// at least this long, so it fails the test instead of hanging it.
constexpr auto ChatterSpan = 60s;

// Writes a well-formed frame for address 2 every 20 ms until stopped, or for ChatterSpan.
class Chatter {
public:
  explicit Chatter(int fd)
      : FThread([this, fd] {
          const Byte frame[] = {0x02, 0x03, 0x02, 0x12, 0x34, 0xF1, 0x33};  // reply of server 2, CRC 33F1
          const auto end = std::chrono::steady_clock::now() + ChatterSpan;
          while (!FStop && std::chrono::steady_clock::now() < end) {
            (void)!write(fd, frame, sizeof frame);
            ++FSent;
            std::this_thread::sleep_for(20ms);
          }
        }) {}
  int Sent() const { return FSent; }
  ~Chatter() {
    FStop = true;
    FThread.join();
  }

private:
  std::atomic<bool> FStop{false};
  std::atomic<int> FSent{0};
  std::thread FThread;
};

std::chrono::steady_clock::duration TimeToClose(TModbusConnection& connection) {
  const auto t0 = std::chrono::steady_clock::now();
  connection.SetActive(false);
  return std::chrono::steady_clock::now() - t0;
}

TEST(BusyLine, ClientClosesWhileAnotherServerKeepsTalking) {
  PtyLink link;
  TModbusConnection connection(nullptr);
  connection.SetPort(link.Port());
  connection.SetParity(psNone);
  connection.SetReceiveTimeout(1000);
  connection.SetActive(true);
  TModbusClient client(nullptr);
  client.SetConnection(&connection);
  int completions = 0;
  client.OnTransactionProcessed = [&](TObject*, const TTransactionInfo&, Byte, bool) { ++completions; };

  bool sent = false;
  connection.OnFrameSend = [&](TObject*, const TFrameData&) { sent = true; };
  Chatter chatter(link.Master);
  client.ReadHoldingRegisters(0, 13);  // the chatter runs into one endless frame: it keeps listening
  ASSERT_TRUE(PumpUntil([&] { return sent; }));
  const int before = chatter.Sent();
  ASSERT_TRUE(PumpUntil([&] { return chatter.Sent() >= before + 5; }));
  // One receive time-out is the most a stop may wait for; the chatter would hold it far longer.
  EXPECT_LT(TimeToClose(connection), ChatterSpan / 2);
  EXPECT_FALSE(connection.Active());
  client.SetConnection(nullptr);
}

TEST(BusyLine, ServerClosesWhileOtherAddressesTalk) {
  PtyLink link;
  TModbusConnection connection(nullptr);
  connection.SetPort(link.Port());
  connection.SetParity(psNone);
  connection.SetConnectionMode(cmServer);
  TModbusServer server(nullptr);
  server.SetConnection(&connection);
  connection.SetActive(true);

  Chatter chatter(link.Master);
  ASSERT_TRUE(PumpUntil([&] { return chatter.Sent() >= 5; }));
  EXPECT_LT(TimeToClose(connection), ChatterSpan / 2);
  server.SetConnection(nullptr);
}

}  // namespace
