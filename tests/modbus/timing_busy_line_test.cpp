// Closing a connection never waits on a busy line: frames for other addresses that keep coming
// must not hold up the worker's receive loop once it has been told to stop.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "interop_peers.h"
#include "modbus/ModbusComm.h"

using namespace interop;

namespace {

// Writes a well-formed frame for address 2 every 20 ms until stopped.
class Chatter {
public:
  explicit Chatter(int fd)
      : FThread([this, fd] {
          const Byte frame[] = {0x02, 0x03, 0x02, 0x12, 0x34, 0xF1, 0x33};  // reply of server 2, CRC 33F1
          while (!FStop) {
            (void)!write(fd, frame, sizeof frame);
            std::this_thread::sleep_for(20ms);
          }
        }) {}
  ~Chatter() {
    FStop = true;
    FThread.join();
  }

private:
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

double MillisecondsToClose(TModbusConnection& connection) {
  const auto t0 = std::chrono::steady_clock::now();
  connection.SetActive(false);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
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

  Chatter chatter(link.Master);
  client.ReadHoldingRegisters(0, 13);  // every frame it hears is for server 2: it keeps listening
  PumpFor(300ms);
  const double ms = MillisecondsToClose(connection);
  // One receive time-out is the most a stop may wait for; the chatter alone would last forever.
  EXPECT_LT(ms, 1000 + 1500);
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
  PumpFor(300ms);
  EXPECT_LT(MillisecondsToClose(connection), 1500);
  server.SetConnection(nullptr);
}

}  // namespace
