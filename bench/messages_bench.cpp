// Posted-message throughput from 1 and 4 posting threads, and the latency from PostMessage on a
// worker to the handler running on the GUI thread.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/classes/MessageLoop.h"
#include "platform/system/Clock.h"

namespace {

void BM_PostedThroughput(benchmark::State& state) {
  if (!IsMainThread()) {
    state.SkipWithError("must run on the GUI thread");
    return;
  }
  const int senders = static_cast<int>(state.range(0));
  constexpr int kPerSender = 200'000;
  Int64 handled = 0;
  HWND wnd = AllocateHWnd([&](TMessage&) { ++handled; });
  for (auto _ : state) {
    handled = 0;
    std::vector<std::thread> threads;
    for (int s = 0; s < senders; ++s)
      threads.emplace_back([wnd] {
        for (int i = 0; i < kPerSender; ++i) PostMessage(wnd, WM_USER, i, 0);
      });
    while (handled < Int64{senders} * kPerSender) HandleMessage();
    for (auto& t : threads) t.join();
  }
  state.SetItemsProcessed(state.iterations() * senders * kPerSender);
  DeallocateHWnd(wnd);
}
BENCHMARK(BM_PostedThroughput)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// One message at a time: the worker stamps and posts, the GUI thread (usually asleep in poll)
// wakes, handles it and measures; the next post waits for that.
void BM_PostToHandledLatency(benchmark::State& state) {
  if (!IsMainThread()) {
    state.SkipWithError("must run on the GUI thread");
    return;
  }
  std::atomic<int> requested{0};
  std::atomic<bool> stop{false};
  Int64 totalNs = 0, count = 0;
  bool done = false;
  HWND wnd = AllocateHWnd([&](TMessage& m) {
    totalNs += MonotonicNanoseconds() - static_cast<Int64>(m.WParam);
    ++count;
    done = true;
  });
  std::thread poster([&] {
    int served = 0;
    while (!stop) {
      if (requested.load() == served) {
        std::this_thread::yield();
        continue;
      }
      ++served;
      std::this_thread::sleep_for(std::chrono::microseconds(50));  // let the GUI thread fall asleep
      PostMessage(wnd, WM_USER, static_cast<WPARAM>(MonotonicNanoseconds()), 0);
    }
  });
  for (auto _ : state) {
    done = false;
    ++requested;
    while (!done) HandleMessage();
  }
  stop = true;
  poster.join();
  state.counters["post_to_handled_us"] = count ? static_cast<double>(totalNs) / count / 1000.0 : 0.0;
  DeallocateHWnd(wnd);
}
BENCHMARK(BM_PostToHandledLatency)->UseRealTime();

// The same on the GUI thread itself: queue and dispatch costs without any wake-up.
void BM_SameThreadPostAndDispatch(benchmark::State& state) {
  Int64 handled = 0;
  HWND wnd = AllocateHWnd([&](TMessage&) { ++handled; });
  for (auto _ : state) {
    PostMessage(wnd, WM_USER, 0, 0);
    HandleMessage();
  }
  state.SetItemsProcessed(handled);
  DeallocateHWnd(wnd);
}
BENCHMARK(BM_SameThreadPostAndDispatch);

}  // namespace
