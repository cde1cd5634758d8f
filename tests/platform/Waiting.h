#pragma once
// Waiting for what another thread or program does, decided by what happened rather than by when:
// a condition is polled until it holds, with a bound far beyond what a busy machine needs, so that
// only a real fault runs into it. Also: knowing that another thread is blocked, for tests that want
// it inside a wait before they act.

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/classes/Application.h"
#include "platform/classes/MessageLoop.h"

// How long a test waits for something that will happen: long enough for a machine busy with
// other work, so passing it means a fault, not a slow scheduler.
inline constexpr std::chrono::milliseconds kSettleBound{30'000};

namespace waiting_detail {
// Polls done() until it holds or the bound runs out, pausing ever longer up to longestPause: quick
// to notice at first, then sparing with a busy machine.
inline bool Poll(const std::function<bool()>& done, std::chrono::milliseconds bound,
                 std::chrono::milliseconds longestPause) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  std::chrono::milliseconds pause{1};
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, longestPause);
  }
  return true;
}
}  // namespace waiting_detail

// Polls without serving a message loop (another thread's or another program's state); true once
// done() holds, false when the bound ran out first.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = kSettleBound) {
  return waiting_detail::Poll(done, bound, std::chrono::milliseconds(50));
}

// Keeps this thread's message queue (and with it a window system's connection) served until
// done() holds; false when the bound ran out first. The application's loop when there is one, so
// that it sees its own end. Served often: a program talking to this one (a clipboard transfer)
// waits for each answer.
inline bool ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = kSettleBound) {
  return waiting_detail::Poll(
      [&] {
        if (Application)
          Application->ProcessMessages();
        else
          ProcessMessages();
        return done();
      },
      bound, std::chrono::milliseconds(2));
}

// The kernel's id of the calling thread, for WaitUntilBlocked.
inline pid_t CurrentThreadId() { return gettid(); }

// Waits until the thread (of this process) sleeps in the kernel, as it does inside a wait: a test
// that wants another thread already waiting before it signals, sets or writes asks this instead of
// sleeping "long enough". False when the thread never blocked within the bound.
inline bool WaitUntilBlocked(pid_t thread, std::chrono::milliseconds bound = kSettleBound) {
  const std::string path = "/proc/self/task/" + std::to_string(thread) + "/stat";
  const auto blocked = [&] {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // "tid (name) S ...": the name may hold anything, so the state follows the last ')'.
    const std::string stat = text.str();
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) return false;
    const char state = stat[close + 2];
    return state == 'S' || state == 'D';
  };
  // Seen blocked twice in a row: a moment's wait for a lock on the way is no wait.
  int seen = 0;
  return WaitUntil([&] { return (seen = blocked() ? seen + 1 : 0) >= 2; }, bound);
}
