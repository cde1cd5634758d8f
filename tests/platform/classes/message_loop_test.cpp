#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/classes/Application.h"
#include "platform/classes/MessageLoop.h"
#include "platform/system/Clock.h"
#include "platform/system/Exceptions.h"
#include "tests/platform/Waiting.h"

namespace {

// A hidden window that records what it receives; destroyed with the fixture.
struct Recorder {
  std::vector<TMessage> received;
  std::function<void(TMessage&)> extra;
  HWND wnd = AllocateHWnd([this](TMessage& m) {
    received.push_back(m);
    if (extra) extra(m);
  });
  ~Recorder() { DeallocateHWnd(wnd); }
};

struct Payload {
  static inline std::atomic<int> alive{0};
  int value;
  explicit Payload(int v) : value(v) { ++alive; }
  ~Payload() { --alive; }
};

}  // namespace

TEST(MessageLoop, FourSendersArriveOnceEachInOrderPerSender) {
  constexpr int kSenders = 4, kPerSender = 100'000;
  std::vector<int> next(kSenders, 0);
  int total = 0, outOfOrder = 0;
  HWND wnd = AllocateHWnd([&](TMessage& m) {
    if (m.Msg != WM_USER) return;
    const auto sender = static_cast<std::size_t>(m.LParam);
    if (static_cast<int>(m.WParam) != next[sender]) ++outOfOrder;
    next[sender] = static_cast<int>(m.WParam) + 1;
    ++total;
  });
  std::vector<std::thread> senders;
  for (int s = 0; s < kSenders; ++s)
    senders.emplace_back([wnd, s] {
      for (int i = 0; i < kPerSender; ++i) ASSERT_TRUE(PostMessage(wnd, WM_USER, i, s));
    });
  while (total < kSenders * kPerSender) HandleMessage();
  for (auto& t : senders) t.join();
  EXPECT_TRUE(ProcessMessages());
  EXPECT_EQ(total, kSenders * kPerSender);  // nothing duplicated by the final drain
  EXPECT_EQ(outOfOrder, 0);
  for (int n : next) EXPECT_EQ(n, kPerSender);
  DeallocateHWnd(wnd);
}

TEST(MessageLoop, OwnedPayloadsAreFreedWhenNeverDelivered) {
  std::unique_ptr<Payload> delivered;
  {
    Recorder target;
    target.extra = [&](TMessage& m) { delivered.reset(reinterpret_cast<Payload*>(m.LParam)); };
    ASSERT_TRUE(PostOwnedMessage(target.wnd, WM_USER, 0, std::make_unique<Payload>(1)));
    ASSERT_TRUE(ProcessMessages());
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->value, 1);  // handed over, not freed behind the handler's back
    EXPECT_EQ(Payload::alive, 1);

    // From another thread, then the window dies before the loop runs.
    std::thread([&] {
      for (int i = 0; i < 3; ++i) PostOwnedMessage(target.wnd, WM_USER + 1, 0, std::make_unique<Payload>(i));
    }).join();
    EXPECT_EQ(Payload::alive, 4);
  }
  EXPECT_EQ(Payload::alive, 1);
  ASSERT_TRUE(ProcessMessages());

  // An invalid target frees at once and reports failure.
  HWND gone = AllocateHWnd([](TMessage&) {});
  DeallocateHWnd(gone);
  EXPECT_FALSE(PostOwnedMessage(gone, WM_USER, 0, std::make_unique<Payload>(9)));
  EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
  EXPECT_EQ(Payload::alive, 1);

  // Retrieved, then the target dies before dispatch: DispatchMessage frees it.
  HWND late = AllocateHWnd([](TMessage&) { FAIL() << "dead window called"; });
  PostOwnedMessage(late, WM_USER, 0, std::make_unique<Payload>(5));
  MSG msg;
  ASSERT_TRUE(PeekMessage(msg, nullptr, 0, 0, PM_REMOVE));
  DeallocateHWnd(late);
  DispatchMessage(msg);
  EXPECT_EQ(Payload::alive, 1);
}

TEST(MessageLoop, CrossThreadSendBlocksAndReturnsTheResult) {
  Recorder target;
  std::atomic<bool> handled{false};
  bool inSendSeen = false;
  target.extra = [&](TMessage& m) {
    inSendSeen = InSendMessage();
    m.Result = static_cast<LRESULT>(m.WParam * 2);
    handled = true;
  };
  std::atomic<LRESULT> answer{-1};
  std::thread sender([&] { answer = SendMessage(target.wnd, WM_USER, 21, 0); });
  while (!handled) HandleMessage();
  sender.join();
  EXPECT_EQ(answer, 42);
  EXPECT_TRUE(inSendSeen);

  // Same thread: a direct call, not a cross-thread send.
  EXPECT_EQ(SendMessage(target.wnd, WM_USER, 5, 0), 10);
  EXPECT_FALSE(inSendSeen);
  EXPECT_EQ(SendMessage(reinterpret_cast<HWND>(0x8), WM_USER, 5, 0), 0);
}

TEST(MessageLoop, SendersWaitingForADestroyedWindowGetZero) {
  HWND wnd = AllocateHWnd([](TMessage& m) { m.Result = 5; });
  std::atomic<LRESULT> answer{-1};
  std::thread sender([&] { answer = SendMessage(wnd, WM_USER, 0, 0); });
  while (!MainThreadCallsPending()) Sleep(1);
  DeallocateHWnd(wnd);  // before the loop ever served the send
  sender.join();  // would hang if the sender were left waiting
  EXPECT_EQ(answer, 0);
}

TEST(MessageLoop, ReplyMessageReleasesTheSenderBeforeTheHandlerEnds) {
  Recorder target;
  std::atomic<bool> senderBack{false};
  bool senderBackBeforeHandlerEnded = false;
  target.extra = [&](TMessage& m) {
    EXPECT_TRUE(ReplyMessage(7));
    EXPECT_FALSE(ReplyMessage(8));  // only once
    senderBackBeforeHandlerEnded = WaitUntil([&] { return senderBack.load(); });
    m.Result = 99;  // too late: the sender already has its answer
  };
  std::atomic<LRESULT> answer{-1};
  std::thread sender([&] {
    answer = SendMessage(target.wnd, WM_USER, 0, 0);
    senderBack = true;
  });
  while (target.received.empty()) HandleMessage();
  sender.join();
  EXPECT_TRUE(senderBackBeforeHandlerEnded);
  EXPECT_EQ(answer, 7);
  EXPECT_FALSE(ReplyMessage(1));  // not inside a sent message
}

TEST(MessageLoop, TimersFollowTheTestClockAndComeAfterPostedMessages) {
  TTestClock clock;
  Recorder target;
  ASSERT_EQ(SetTimer(target.wnd, 7, 100, nullptr), 7u);
  ProcessMessages();
  clock.Advance(99);
  ProcessMessages();
  EXPECT_TRUE(target.received.empty());

  clock.Advance(1);
  PostMessage(target.wnd, WM_USER, 0, 0);
  ProcessMessages();
  ASSERT_EQ(target.received.size(), 2u);
  EXPECT_EQ(target.received[0].Msg, WM_USER);  // posted first, timer after
  EXPECT_EQ(target.received[1].Msg, WM_TIMER);
  EXPECT_EQ(target.received[1].WParam, 7u);

  clock.Advance(1000);  // ten intervals late: one tick, not a burst
  ProcessMessages();
  EXPECT_EQ(target.received.size(), 3u);

  SetTimer(target.wnd, 7, 500, nullptr);  // same id: restarted with the new interval
  clock.Advance(400);
  ProcessMessages();
  EXPECT_EQ(target.received.size(), 3u);
  clock.Advance(100);
  ProcessMessages();
  EXPECT_EQ(target.received.size(), 4u);

  EXPECT_TRUE(KillTimer(target.wnd, 7));
  EXPECT_FALSE(KillTimer(target.wnd, 7));
  clock.Advance(5000);
  ProcessMessages();
  EXPECT_EQ(target.received.size(), 4u);
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x8), 1, 10, nullptr), 0u);
}

TEST(MessageLoop, AdvancingTheTestClockWakesAWaitingLoop) {
  TTestClock clock;
  Recorder target;
  SetTimer(target.wnd, 1, 60'000, nullptr);
  const pid_t loop = CurrentThreadId();
  std::thread advancer([&] {
    WaitUntilBlocked(loop);  // asleep until the timer is due
    clock.Advance(60'000);
  });
  const auto start = std::chrono::steady_clock::now();
  while (target.received.empty()) HandleMessage();  // a real minute if the advance did not wake it
  EXPECT_LT(std::chrono::steady_clock::now() - start, kSettleBound);
  advancer.join();
  ASSERT_EQ(target.received.size(), 1u);
  EXPECT_EQ(target.received[0].Msg, WM_TIMER);
}

TEST(MessageLoop, NestedLoopKeepsTimersAndPostedMessagesAlive) {
  TTestClock clock;
  Recorder outer, inner;
  int ticks = 0, posts = 0;
  inner.extra = [&](TMessage& m) {
    if (m.Msg == WM_TIMER) ++ticks;
    if (m.Msg == WM_USER) ++posts;
  };
  outer.extra = [&](TMessage& m) {
    if (m.Msg != WM_USER) return;
    // A modal loop inside a handler, as a dialog runs one.
    SetTimer(inner.wnd, 1, 50, nullptr);
    std::thread poster([&] {
      for (int i = 0; i < 3; ++i) PostMessage(inner.wnd, WM_USER, i, 0);
      clock.Advance(50);
    });
    while (ticks < 1 || posts < 3) HandleMessage();
    poster.join();
    KillTimer(inner.wnd, 1);
  };
  PostMessage(outer.wnd, WM_USER, 0, 0);
  HandleMessage();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(posts, 3);
}

TEST(MessageLoop, HandlerExceptionGoesToTheHandlerAndTheLoopGoesOn) {
  std::vector<std::string> reported;
  SetLoopExceptionHandler([&](TObject*) {
    try {
      throw;
    } catch (const Exception& e) {
      reported.push_back(e.what());
    }
  });
  Recorder target;
  target.extra = [](TMessage& m) {
    if (m.WParam == 1) throw EConvertError(u"bad value");
  };
  PostMessage(target.wnd, WM_USER, 1, 0);
  PostMessage(target.wnd, WM_USER, 2, 0);
  EXPECT_TRUE(ProcessMessages());
  SetLoopExceptionHandler(nullptr);
  EXPECT_EQ(reported, std::vector<std::string>{"bad value"});
  EXPECT_EQ(target.received.size(), 2u);
}

TEST(MessageLoop, QuitComesAfterPostedMessagesAndStopsTheLoop) {
  Recorder target;
  PostMessage(target.wnd, WM_USER, 0, 0);
  PostQuitMessage(3);
  PostMessage(target.wnd, WM_USER, 1, 0);
  MSG msg;
  int handled = 0;
  while (GetMessage(msg, nullptr, 0, 0)) {
    DispatchMessage(msg);
    ++handled;
  }
  EXPECT_EQ(handled, 2);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessage(msg, nullptr, 0, 0, PM_REMOVE));  // quit is taken once
}

TEST(MessageLoop, PeekFiltersByWindowAndRange) {
  Recorder a, b;
  PostMessage(a.wnd, WM_USER, 0, 0);
  PostMessage(b.wnd, WM_USER + 5, 0, 0);
  PostMessage(a.wnd, WM_APP, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(msg, b.wnd, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5u);
  ASSERT_TRUE(PeekMessage(msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a.wnd);
  EXPECT_FALSE(PeekMessage(msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
  ProcessMessages();
  EXPECT_EQ(a.received.size(), 1u);
  EXPECT_EQ(b.received.size(), 1u);
}

// The kinds of a peek: without PM_QS_PAINT no painting runs, yet posted messages and due timers
// are taken; PM_QS_PAINT alone paints and takes nothing from the queue.
TEST(MessageLoop, PeekKindsLeavePaintingOutOrDoOnlyPainting) {
  TTestClock clock;
  int paints = 0;
  SetIdlePaintHook([&] { ++paints; });
  Recorder target;
  ASSERT_EQ(SetTimer(target.wnd, 7, 100, nullptr), 7u);
  clock.Advance(100);
  PostMessage(target.wnd, WM_USER, 0, 0);
  MSG msg;
  const UINT queueOnly = PM_REMOVE | PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;
  ASSERT_TRUE(PeekMessage(msg, nullptr, 0, 0, queueOnly));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  ASSERT_TRUE(PeekMessage(msg, nullptr, 0, 0, queueOnly));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_FALSE(PeekMessage(msg, nullptr, 0, 0, queueOnly));
  EXPECT_EQ(paints, 0);
  KillTimer(target.wnd, 7);

  PostMessage(target.wnd, WM_USER, 0, 0);
  EXPECT_FALSE(PeekMessage(msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT));
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(PeekMessage(msg, nullptr, 0, 0, PM_REMOVE));  // still queued
  SetIdlePaintHook(nullptr);
}

TEST(MessageLoop, WaitSourcesAndTheDispatchHookServeABackend) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
  Recorder target;
  // The "backend": turns bytes on its fd into posted messages; its own windows it serves itself.
  HWND backendWnd = reinterpret_cast<HWND>(0x4);  // a window the queue does not know
  const int source = AddWaitSource(fds[0], POLLIN, [&](short) {
    char c;
    while (read(fds[0], &c, 1) == 1) PostMessage(target.wnd, WM_USER, static_cast<WPARAM>(c), 0);
  });
  std::vector<UINT> backendSeen;
  SetDispatchHook([&](const MSG& m, LRESULT& result) {
    if (m.hwnd != backendWnd) return false;
    backendSeen.push_back(m.message);
    result = 5;
    return true;
  });
  const pid_t loop = CurrentThreadId();
  std::thread writer([&] {
    WaitUntilBlocked(loop);
    ASSERT_EQ(write(fds[1], "ab", 2), 2);
  });
  while (target.received.size() < 2) HandleMessage();
  writer.join();
  EXPECT_EQ(target.received[0].WParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(target.received[1].WParam, static_cast<WPARAM>('b'));
  EXPECT_EQ(DispatchMessage(MSG{backendWnd, WM_CLOSE, 0, 0, 0, nullptr}), 5);
  EXPECT_EQ(backendSeen, std::vector<UINT>{WM_CLOSE});
  SetDispatchHook(nullptr);
  RemoveWaitSource(source);
  close(fds[0]);
  close(fds[1]);
}

TEST(MessageLoop, AWaitSourceServedWhilePeekingLetsTheLoopLookAgainBeforeItSleeps) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
  // The source's news changes the loop's state and posts nothing, as a window system's close
  // request ends a modal loop.
  bool ended = false;
  const int source = AddWaitSource(fds[0], POLLIN, [&](short) {
    char c;
    while (read(fds[0], &c, 1) == 1) ended = true;
  });
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  // Should the loop sleep instead of looking again, a watchdog wakes it after a while.
  Recorder watchdog;
  std::atomic<bool> finished = false, woken = false;
  std::thread waker([&] {
    for (int i = 0; i < 300 && !finished; ++i) Sleep(50);
    if (finished) return;
    woken = true;
    PostMessage(watchdog.wnd, WM_USER, 0, 0);
  });
  do HandleMessage();
  while (!ended);
  finished = true;
  waker.join();
  EXPECT_FALSE(woken) << "the loop slept on news it had already taken in";
  ProcessMessages();
  RemoveWaitSource(source);
  close(fds[0]);
  close(fds[1]);
}

TEST(MessageLoop, ProcessingEverythingPendingTakesASourcesItemsHandedOverOneALook) {
  // As a window system hands over its input: one item each time the loop looks, so that a modal
  // loop an item ends looks before the next.
  struct Case {
    const char* Name;
    std::function<void()> ProcessAll;
  };
  const Case cases[] = {
      {"the loop's", [] { ProcessMessages(); }},
      {"the application's",
       [] {
         TApplication app(nullptr);
         app.ProcessMessages();
       }},
  };
  for (const Case& c : cases) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    std::string taken;
    const int source = AddWaitSource(fds[0], POLLIN, [&](short) {
      char item;
      if (read(fds[0], &item, 1) == 1) taken += item;
    });
    ASSERT_EQ(write(fds[1], "abc", 3), 3);
    c.ProcessAll();
    EXPECT_EQ(taken, "abc") << c.Name;
    RemoveWaitSource(source);
    close(fds[0]);
    close(fds[1]);
  }
}

TEST(MessageLoop, CaptureChangesTellTheWindowThatLoses) {
  Recorder first, second;
  EXPECT_EQ(SetCapture(first.wnd), nullptr);
  EXPECT_EQ(SetCapture(second.wnd), first.wnd);
  ASSERT_EQ(first.received.size(), 1u);
  EXPECT_EQ(first.received[0].Msg, WM_CAPTURECHANGED);
  EXPECT_EQ(first.received[0].LParam, reinterpret_cast<LPARAM>(second.wnd));
  EXPECT_EQ(GetCapture(), second.wnd);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(second.received.size(), 1u);
  EXPECT_EQ(second.received[0].LParam, 0);
  {
    Recorder dying;
    SetCapture(dying.wnd);
  }
  EXPECT_EQ(GetCapture(), nullptr);  // a destroyed window holds nothing
}
