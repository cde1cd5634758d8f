/*
 * Exercises the application object: its message loop, its routing of exceptions, termination, and
 * the title taken from the executable. Hidden windows from AllocateHWnd feed the loop with posted
 * messages and timer ticks, and their handlers count or throw. Exceptions end up either in
 * OnException, when a test sets it, or in the default report, which ReportCapture records.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/classes/Application.h"
#include "platform/classes/Thread.h"
#include "platform/system/Clock.h"
#include "tests/platform/Waiting.h"

namespace {

// Captures the default error report for the test's lifetime.
struct ReportCapture {
  std::vector<String> messages;
  ReportCapture() {
    SetExceptionReport([this](const String&, const String& message) { messages.push_back(message); });
  }
  // The installed report holds this object's address, so it has to be taken out before the
  // messages go.
  ~ReportCapture() { SetExceptionReport(nullptr); }
};

}  // namespace

TEST(Application, RunRoutesHandlerAndTimerExceptionsAndEndsOnTerminate) {
  TTestClock clock;
  TApplication app(nullptr);
  ASSERT_EQ(Application, &app);
  std::vector<std::pair<TObject*, String>> seen;
  app.OnException = [&](TObject* sender, Exception* e) { seen.emplace_back(sender, e->Message()); };
  int ticks = 0;
  std::atomic<bool> terminated{false};
  HWND wnd = AllocateHWnd([&](TMessage& m) {
    // Terminate is called before the throw below, so the second tick both asks the loop to end and
    // still delivers its exception.
    if (m.Msg == WM_TIMER && ++ticks == 2) {
      app.Terminate();
      terminated = true;
    }
    throw EConvertError(m.Msg == WM_TIMER ? u"tick failed" : u"post failed");
  });
  SetTimer(wnd, 1, 100, nullptr);
  PostMessage(wnd, WM_USER, 0, 0);
  // Time moves on until the second tick; a slow loop sees two intervals as one tick.
  std::thread driver([&] {
    // Run blocks the main thread, so the clock has to be moved from this one. The flag is atomic
    // because the window's handler sets it while this thread polls it.
    WaitUntil([&] {
      clock.Advance(100);
      return terminated.load();
    });
  });
  EXPECT_FALSE(app.Terminated());
  app.Run();
  driver.join();
  EXPECT_TRUE(app.Terminated());
  EXPECT_EQ(ticks, 2);
  // One posted message and two ticks, each of which threw. The post comes first because it was
  // queued before the clock moved.
  ASSERT_EQ(seen.size(), 3u);  // the loop survived every one of them
  EXPECT_EQ(seen[0].second, u"post failed");
  EXPECT_EQ(seen[1].second, u"tick failed");
  EXPECT_EQ(seen[0].first, &app);
  DeallocateHWnd(wnd);
}

TEST(Application, DefaultReportAndTheSilentAbort) {
  ReportCapture capture;
  TApplication app(nullptr);
  struct Case {
    String raised, shown;
  } cases[] = {
      {u"Port not open", u"Port not open."},
      {u"Done.", u"Done."},
      {u"Why?", u"Why?."},  // anything above '.' gets the period
      {u"(1,2)", u"(1,2)"},  // ')' sorts below '.'
      {u"", u""},
  };
  for (const Case& c : cases) {
    try {
      throw EConvertError(c.raised);
    } catch (...) {
      app.HandleException(&app);
    }
  }
  try {
    Abort();
  } catch (...) {
    app.HandleException(&app);
  }
  try {
    throw std::runtime_error("not ours");
  } catch (...) {
    app.HandleException(&app);
  }
  app.HandleException(&app);  // outside a catch block: nothing to report
  // Five table cases plus the runtime_error make six reports; neither Abort nor the call outside a
  // catch block adds one.
  ASSERT_EQ(capture.messages.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(capture.messages[i], cases[i].shown);
  EXPECT_EQ(capture.messages.back(), u"Exception not ours");

  bool handlerSawAbort = false;
  app.OnException = [&](TObject*, Exception*) { handlerSawAbort = true; };
  try {
    Abort();
  } catch (...) {
    app.HandleException(&app);
  }
  EXPECT_FALSE(handlerSawAbort);
}

TEST(Application, ProcessMessagesDrainsAndTerminateNeedsTheLoop) {
  TApplication app(nullptr);
  int handled = 0;
  HWND wnd = AllocateHWnd([&](TMessage&) { ++handled; });
  for (int i = 0; i < 5; ++i) PostMessage(wnd, WM_USER, i, 0);
  app.ProcessMessages();
  EXPECT_EQ(handled, 5);
  app.Terminate();
  // Terminate only requests the end, so the flag stays false until messages are next processed.
  EXPECT_FALSE(app.Terminated());  // only when the loop takes WM_QUIT
  app.ProcessMessages();
  EXPECT_TRUE(app.Terminated());
  DeallocateHWnd(wnd);
}

TEST(Application, TitleAndExeNameComeFromTheProgram) {
  TApplication app(nullptr);
  const String exe = app.ExeName();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.front(), u'/');
  // The title is compared with the tail of the full path, as long as the title itself.
  EXPECT_EQ(exe.substr(exe.size() - app.Title().size()), app.Title());
  EXPECT_NE(app.Title().find(u"application_test"), String::npos);
  app.SetTitle(u"Force gauge");
  EXPECT_EQ(app.Title(), u"Force gauge");

  TApplication second(nullptr);  // not the global one
  EXPECT_EQ(Application, &app);
}
