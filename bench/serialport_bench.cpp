// The serial port's receive path over a pseudo-terminal: from a byte written by the far end to the
// port's OnRxChar handler having read it, in each of the three ways of reaching the handler.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "platform/classes/MessageLoop.h"
#include "serialport/CPort.h"

namespace {

void BM_ByteToHandlerLatency(benchmark::State& state) {
  const auto method = static_cast<CPort::TSyncMethod>(state.range(0));
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  CPort::TComPort port(nullptr);
  port.SetPort(UTF8ToString(ptsname(master)));
  port.SetSyncMethod(method);
  port.SetEvents({CPort::evRxChar});
  std::atomic<int> received = 0;
  port.OnRxChar = [&](TObject*, Integer count) {
    char buffer[16];
    received += port.Read(buffer, count < 16 ? count : 16);
    received.notify_one();
  };
  port.Open();
  int expected = 0;
  for (auto _ : state) {
    const char byte = 'x';
    if (write(master, &byte, 1) != 1) state.SkipWithError("the far end cannot write");
    ++expected;
    while (received < expected) {
      if (method == CPort::smNone)
        std::atomic_wait(&received, received.load());
      else
        HandleMessage();
    }
  }
  port.Close();
  close(master);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ByteToHandlerLatency)
    ->ArgName("method")
    ->Arg(CPort::smThreadSync)
    ->Arg(CPort::smWindowSync)
    ->Arg(CPort::smNone)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
