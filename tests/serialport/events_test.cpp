// The event thread: received bytes, the event character, a nearly full receive buffer and an
// empty transmitter reach the port's events and its links in each of the three ways of reaching
// a handler; the hidden window's dispatch; closing from inside a handler.

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "tests/serialport/PortFixture.h"

namespace {

// Lets the tests see the port's thread and hidden window.
class TInspectedPort : public TComPort {
public:
  using TComPort::TComPort;
  HWND Window() const { return FWindow; }
  bool ThreadCreated() const { return FThreadCreated; }
  // False as long as there is no thread object, so it can be polled at any time. A thread that has
  // ended by itself still counts as created until the port is closed.
  bool ThreadFinished() const { return FEventThread && FEventThread->Finished(); }
};

// Handlers may run on the event thread (smNone): what they record is guarded.
struct TRecorder {
  void Add(const std::string& what) {
    std::lock_guard guard(lock);
    log.push_back(what);
  }
  // Returns a copy, so callers can search it without holding the lock. Has relies on this and
  // takes no lock itself: std::mutex isn't recursive, and locking it again around Log would hang.
  std::vector<std::string> Log() {
    std::lock_guard guard(lock);
    return log;
  }
  bool Has(const std::string& what) {
    const auto l = Log();
    return std::find(l.begin(), l.end(), what) != l.end();
  }
  std::mutex lock;
  std::vector<std::string> log;
};

// Doubles as the suffix of the parameterised tests' names, which must be unique and made of
// letters, digits or underscores.
const char* Name(TSyncMethod method) {
  return method == smThreadSync ? "smThreadSync" : method == smWindowSync ? "smWindowSync" : "smNone";
}

class EventsTest : public PortTest, public ::testing::WithParamInterface<TSyncMethod> {
protected:
  // The base sets up the application and a plain TComPort, which is then replaced by an inspected
  // one. Its port name must be set again, since the first object took that setting with it.
  void SetUp() override {
    PortTest::SetUp();
    port = std::make_unique<TInspectedPort>(nullptr);
    port->SetPort(pty.SlaveName());
    port->SetSyncMethod(GetParam());
  }
  // The cast holds only because SetUp put a TInspectedPort there; a test that replaces the port
  // must keep to that type.
  TInspectedPort& Inspected() { return static_cast<TInspectedPort&>(*port); }
  // Where a handler ran, as the test expects it for the method.
  bool OnExpectedThread() const { return IsMainThread() == (GetParam() != smNone); }
};

INSTANTIATE_TEST_SUITE_P(SyncMethods, EventsTest, ::testing::Values(smThreadSync, smWindowSync, smNone),
                         [](const auto& info) { return std::string(Name(info.param)); });

TEST_P(EventsTest, ReceivedBytesFireOnRxCharWithTheirCountAndAreLeftToTheHandler) {
  std::string received;
  std::mutex lock;
  // Atomic because with smNone the handler writes it on the event thread while the test reads it
  // on the main one.
  std::atomic<bool> rightThread = true;
  port->OnRxChar = [&](TObject* sender, Integer count) {
    if (!OnExpectedThread()) rightThread = false;
    String text;
    auto* p = static_cast<TComPort*>(sender);
    EXPECT_EQ(p->ReadStr(text, count), count);  // the library has read nothing itself
    std::lock_guard guard(lock);
    // Appended, not assigned: the five bytes may come in more than one event, each with its own
    // count.
    received += UTF8Encode(text);
  };
  port->Open();
  EXPECT_TRUE(Inspected().ThreadCreated());
  // The hidden window is needed just for smWindowSync; the other two methods reach the handler
  // without one.
  EXPECT_EQ(Inspected().Window() != nullptr, GetParam() == smWindowSync);
  pty.Send("hello");
  EXPECT_TRUE(ServeUntil([&] {
    std::lock_guard guard(lock);
    return received == "hello";
  })) << received;
  EXPECT_TRUE(rightThread);
  port->Close();
  EXPECT_FALSE(Inspected().ThreadCreated());
  EXPECT_EQ(Inspected().Window(), nullptr);
}

TEST_P(EventsTest, WithoutTriggersOnRxCharTheBytesArriveInOnRxBuf) {
  // Now the port reads the bytes itself and hands them over in a buffer, and OnRxChar must stay
  // silent.
  port->SetTriggersOnRxChar(false);
  std::string buffered;
  std::mutex lock;
  std::atomic<int> rxChar = 0;
  port->OnRxChar = [&](TObject*, Integer) { ++rxChar; };
  port->OnRxBuf = [&](TObject*, const void* buffer, Integer count) {
    std::lock_guard guard(lock);
    buffered.append(static_cast<const char*>(buffer), size_t(count));
  };
  port->Open();
  pty.Send("0123456789");
  EXPECT_TRUE(ServeUntil([&] {
    std::lock_guard guard(lock);
    // Waits for at least ten bytes, since they may come in pieces. Bytes delivered twice would
    // also end the wait and then fail the exact comparison.
    return buffered.size() >= 10;
  }));
  std::lock_guard guard(lock);
  EXPECT_EQ(buffered, "0123456789");
  EXPECT_EQ(rxChar, 0);
}

TEST_P(EventsTest, TheEventCharacterANearlyFullBufferAndAnEmptyTransmitterAreSignalled) {
  TRecorder recorder;
  // The port is given the link's address, so the link has to stay alive until it is unregistered
  // at the end of the test. The port is closed before that, when no more events can reach it.
  TComLink link;
  link.OnRxFlag = [&](TObject*) { recorder.Add("link rx flag"); };
  link.OnTx = [&](TObject*, bool on) { recorder.Add(on ? "link tx on" : "link tx off"); };
  link.OnTxEmpty = [&](TObject*) { recorder.Add("link tx empty"); };
  port->RegisterLink(&link);
  port->SetEventChar(u'\n');
  port->OnRxChar = [&](TObject*, Integer) {};  // the bytes stay in the queue
  port->OnRxFlag = [&](TObject*) { recorder.Add("rx flag"); };
  port->OnRx80Full = [&](TObject*) { recorder.Add("rx 80% full"); };
  port->OnTxEmpty = [&](TObject*) { recorder.Add("tx empty"); };
  port->Open();

  pty.Send("line\n");
  EXPECT_TRUE(ServeUntil([&] { return recorder.Has("rx flag"); }));
  EXPECT_FALSE(recorder.Has("rx 80% full"));
  // 80 % of the 1024-byte input buffer.
  pty.Send(std::string(815, 'x'));
  // The 5 bytes of the first line are still queued, so 815 more make 820, just over 80 % of 1024,
  // which is 819.2.
  EXPECT_TRUE(ServeUntil([&] { return recorder.Has("rx 80% full"); }));

  port->WriteStr(u"out");
  EXPECT_TRUE(ServeUntil([&] { return recorder.Has("tx empty"); }));
  EXPECT_EQ(pty.Receive(3), "out");
  // One snapshot for all the order checks, because iterators can only be compared within the same
  // vector. An entry that is missing on the left yields end() and fails; those on the right are
  // either waited for above or stand on the left of another check.
  const auto log = recorder.Log();
  // Links hear first.
  EXPECT_LT(std::find(log.begin(), log.end(), "link rx flag"), std::find(log.begin(), log.end(), "rx flag"));
  // With smNone the transmitter may run empty on the event thread before the writing thread has
  // told the links that it started.
  if (GetParam() != smNone) {
    EXPECT_LT(std::find(log.begin(), log.end(), "link tx on"), std::find(log.begin(), log.end(), "link tx off"));
  }
  EXPECT_LT(std::find(log.begin(), log.end(), "link tx off"), std::find(log.begin(), log.end(), "link tx empty"));
  EXPECT_LT(std::find(log.begin(), log.end(), "link tx empty"), std::find(log.begin(), log.end(), "tx empty"));
  port->Close();
  port->UnRegisterLink(&link);
}

// With smNone the handler runs on the event thread, so Close is called by the very thread it has
// to end. Simply waiting there for that thread would never return.
TEST_P(EventsTest, ClosingThePortFromItsOwnHandlerEndsTheThread) {
  std::atomic<int> calls = 0;
  port->OnRxChar = [&](TObject* sender, Integer) {
    ++calls;
    static_cast<TComPort*>(sender)->Close();
  };
  port->Open();
  pty.Send("x");
  EXPECT_TRUE(ServeUntil([&] { return !port->Connected(); }));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Inspected().ThreadCreated());
  // The port opens again and serves events.
  port->OnRxChar = [&](TObject*, Integer) { ++calls; };
  // The counter carries on from the first opening, so the second event brings it to 1 + 1 = 2. The
  // handler was exchanged while the port was closed and had no thread.
  port->Open();
  pty.Send("y");
  EXPECT_TRUE(ServeUntil([&] { return calls == 2; }));
}

TEST_F(PortTest, BufferLinksTakeTheReceivedBytesOnce) {
  TRecorder recorder;
  TComLink first, second, notTaking;
  // Builds a handler that logs its owner's name with the bytes. The name is captured by value
  // because the parameter is gone once take returns, the recorder by reference because it outlives
  // the handlers.
  auto take = [&](const char* who) {
    return [&recorder, who](TObject*, const void* buffer, Integer count) {
      recorder.Add(std::string(who) + " " + std::string(static_cast<const char*>(buffer), size_t(count)));
    };
  };
  first.OnRxBuf = take("first");
  second.OnRxBuf = take("second");
  notTaking.OnRx = [&](TObject*, bool on) { recorder.Add(on ? "rx on" : "rx off"); };
  port->OnRxBuf = take("port");
  port->OnRxChar = [&](TObject*, Integer) { recorder.Add("rx char"); };
  port->RegisterLink(&notTaking);
  // What counts is a link with an OnRxBuf handler: registering notTaking changes nothing, while
  // registering first turns the triggers off.
  EXPECT_TRUE(port->TriggersOnRxChar());
  port->RegisterLink(&first);
  port->RegisterLink(&second);
  EXPECT_FALSE(port->TriggersOnRxChar());  // a link takes the buffers
  port->Open();
  pty.Send("abc");
  // The second link is served last, so once its entry is there the log is complete. Comparing the
  // whole log then shows that each taker got the bytes once and that OnRxChar stayed out of it.
  EXPECT_TRUE(ServeUntil([&] { return recorder.Has("second abc"); }));
  // The read that took the bytes emptied the queue: reception ends for the links before the
  // bytes are handed on.
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"rx on", "rx off", "port abc", "first abc", "second abc"}));
  EXPECT_EQ(port->InputCount(), 0);

  // While a link takes the buffers the setting can't be changed. The refused value isn't kept
  // either: after the last taking link has left, the triggers are on again.
  EXPECT_EQ(MessageOf<EComPort>([&] { port->SetTriggersOnRxChar(false); }), u"A component is linked to OnRxBuf event");
  port->UnRegisterLink(&first);
  port->UnRegisterLink(&second);
  EXPECT_TRUE(port->TriggersOnRxChar());
  port->UnRegisterLink(&notTaking);
}

// The link that leaves is registered first, so the list shrinks while the port is still walking
// it. A walk by position would then skip the link that moves up; two staying links make a skipped
// or repeated delivery visible.
TEST_F(PortTest, ABufferLinkLeavingInsideItsHandlerLeavesTheOthersTheirBytesOnce) {
  int leavingCalls = 0;
  std::string got[2];  // the handlers run on the GUI thread (smThreadSync)
  TComLink leaving, staying[2];
  leaving.OnRxBuf = [&](TObject*, const void*, Integer) {
    ++leavingCalls;
    port->UnRegisterLink(&leaving);
  };
  port->RegisterLink(&leaving);
  for (int i = 0; i < 2; ++i) {
    staying[i].OnRxBuf = [&got, i](TObject*, const void* buffer, Integer count) {
      got[i].append(static_cast<const char*>(buffer), size_t(count));
    };
    port->RegisterLink(&staying[i]);
  }
  port->Open();
  pty.Send("abc");
  EXPECT_TRUE(ServeUntil([&] { return got[0].size() >= 3 && got[1].size() >= 3; }));
  EXPECT_EQ(got[0], "abc");
  EXPECT_EQ(got[1], "abc");
  EXPECT_EQ(leavingCalls, 1);
  // Only the staying links are left to remove; unregistering the one that has already gone would
  // raise an error.
  for (TComLink& link : staying) port->UnRegisterLink(&link);
}

TEST_F(PortTest, ALinkRegisteredDuringAnEventHearsOnlyTheNextOne) {
  // The first link's handler frees the second and registers a new link in the storage it had (so
  // at its address), and one more elsewhere: neither new link was registered when the bytes came.
  std::map<std::string, std::string> got;  // the handlers run on the GUI thread (smThreadSync)
  auto take = [&got](const std::string& who) {
    return [&got, who](TObject*, const void* buffer, Integer count) {
      got[who].append(static_cast<const char*>(buffer), size_t(count));
    };
  };
  TComLink replacing, added;
  // An optional keeps its value in fixed storage, so reset followed by emplace gives a new link at
  // the old address. A port that recognised links by address alone would take it for the freed
  // one.
  std::optional<TComLink> replaced;
  replaced.emplace().OnRxBuf = take("freed");
  added.OnRxBuf = take("added");
  bool replace = true;
  replacing.OnRxBuf = [&](TObject* sender, const void* buffer, Integer count) {
    take("replacing")(sender, buffer, count);
    // Does the exchange on the first event only; later events just record their bytes.
    if (!std::exchange(replace, false)) return;
    port->UnRegisterLink(&*replaced);
    TComLink* const freedAddress = &*replaced;
    replaced.reset();
    replaced.emplace().OnRxBuf = take("at the freed one's address");
    ASSERT_EQ(&*replaced, freedAddress);
    port->RegisterLink(&*replaced);
    port->RegisterLink(&added);
  };
  port->RegisterLink(&replacing);
  port->RegisterLink(&*replaced);
  port->Open();

  pty.Send("a");  // one byte: one event
  ASSERT_TRUE(ServeUntil([&] { return got["replacing"] == "a"; }));
  pty.Send("bc");
  EXPECT_TRUE(ServeUntil([&] { return got["added"].size() >= 2; }));
  // The replacing link hears both events, "a" and "bc", and the two new ones only the second. The
  // freed link has no entry, which shows that it was never called.
  EXPECT_EQ(got, (std::map<std::string, std::string>{
                     {"replacing", "abc"}, {"at the freed one's address", "bc"}, {"added", "bc"}}));
  port->Close();
  for (TComLink* link : {&replacing, &*replaced, &added}) port->UnRegisterLink(link);
}

TEST_F(PortTest, LinksRegisterOnceAndARefusedTriggerChangeTakenByAHandlerIsStored) {
  TComLink link;
  port->RegisterLink(&link);
  EXPECT_EQ(MessageOf<EComPort>([&] { port->RegisterLink(&link); }), u"Link (un)registration failed");
  port->UnRegisterLink(&link);
  EXPECT_EQ(ErrorCodeOf([&] { port->UnRegisterLink(&link); }), CError_RegFailed);

  link.OnRxBuf = [](TObject*, const void*, Integer) {};
  port->RegisterLink(&link);
  std::vector<TComExceptions> kinds;
  // With an OnException handler the refusal is reported there instead of being raised, and the new
  // value is stored. The link overrides it for now, so the stored false shows only after the link
  // has gone.
  port->OnException = [&](TObject*, TComExceptions kind, const String&, Int64, const String&) { kinds.push_back(kind); };
  port->SetTriggersOnRxChar(false);
  EXPECT_EQ(kinds, std::vector<TComExceptions>{CE_HasLink});
  port->UnRegisterLink(&link);
  EXPECT_FALSE(port->TriggersOnRxChar());
}

// Sends the messages directly to the hidden window, so changes of line state that a pty doesn't
// produce can be tried too. The codes are single bits, and each one must run its own handler and
// no other.
TEST_F(PortTest, EachWindowMessageRunsTheHandlerOfItsCode) {
  std::vector<std::string> log;
  TInspectedPort inspected(nullptr);
  inspected.SetPort(pty.SlaveName());
  inspected.SetSyncMethod(smWindowSync);
  inspected.OnRxFlag = [&](TObject*) { log.push_back("rx flag"); };
  inspected.OnTxEmpty = [&](TObject*) { log.push_back("tx empty"); };
  inspected.OnCTSChange = [&](TObject*, bool) { log.push_back("cts"); };
  inspected.OnDSRChange = [&](TObject*, bool) { log.push_back("dsr"); };
  inspected.OnRLSDChange = [&](TObject*, bool) { log.push_back("rlsd"); };
  inspected.OnBreak = [&](TObject*) { log.push_back("break"); };
  inspected.OnRing = [&](TObject*) { log.push_back("ring"); };
  inspected.OnRx80Full = [&](TObject*) { log.push_back("rx 80% full"); };
  inspected.Open();
  ASSERT_NE(inspected.Window(), nullptr);
  struct Case {
    WPARAM code;
    std::vector<std::string> handlers;
  } cases[] = {
      {2, {"rx flag"}}, {4, {"tx empty"}}, {8, {"cts"}},     {16, {"dsr"}},          {32, {"rlsd"}},
      {64, {"break"}},  {256, {"ring"}},   {1024, {"rx 80% full"}}, {128, {}},  // no line errors: no OnError
      {1, {}},  // nothing received: no OnRxChar
  };
  for (const Case& c : cases) {
    // Cleared for each code, so that the log compared below holds what this one message caused.
    log.clear();
    SendMessage(inspected.Window(), CM_COMPORTEVENT, c.code, 0);
    EXPECT_EQ(log, c.handlers) << c.code;
  }
}

TEST_F(PortTest, APortWithoutEventsRunsNoThreadAndNoWindow) {
  TInspectedPort inspected(nullptr);
  inspected.SetPort(pty.SlaveName());
  inspected.SetSyncMethod(smWindowSync);
  // Without events there is nothing to wait for, so not even smWindowSync makes the port create
  // its thread or window. Received bytes simply stay in the queue, where InputCount finds them.
  inspected.SetEvents({});
  int rxChar = 0;
  inspected.OnRxChar = [&](TObject*, Integer) { ++rxChar; };
  inspected.Open();
  EXPECT_FALSE(inspected.ThreadCreated());
  EXPECT_EQ(inspected.Window(), nullptr);
  pty.Send("quiet");
  EXPECT_TRUE(ServeUntil([&] { return inspected.InputCount() == 5; }));
  // Nothing could tell the handler; a while more of serving shows that nothing did.
  ServeUntil([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(rxChar, 0);
  EXPECT_EQ(inspected.InputCount(), 5);
}

TEST_F(PortTest, TheEventThreadEndsWhenTheDeviceGoesAway) {
  TInspectedPort inspected(nullptr);
  inspected.SetPort(pty.SlaveName());
  inspected.Open();
  ASSERT_TRUE(inspected.ThreadCreated());
  pty.CloseMaster();  // the line hangs up: every further wait is refused at once
  // The thread has to end by itself here, before Close is called; going on after a refused wait
  // would make it spin. Close must then cope with a thread that has already finished.
  EXPECT_TRUE(ServeUntil([&] { return inspected.ThreadFinished(); }));
  inspected.Close();
  EXPECT_FALSE(inspected.Connected());
}

TEST_F(PortTest, AHandlersExceptionGoesToTheApplicationAndEventsGoOn) {
  std::vector<std::string> reported;
  // The handler gets only the sender and finds the exception by rethrowing it, which works because
  // it is called while that exception is still being handled.
  SetLoopExceptionHandler([&](TObject* sender) {
    EXPECT_EQ(sender, port.get());
    try {
      throw;
    } catch (const Exception& e) {
      reported.push_back(e.what());
    }
  });
  int calls = 0;
  port->OnRxChar = [&](TObject* sender, Integer count) {
    String drained;
    // The byte is read before the throw, so the failed call leaves nothing in the queue and the
    // second event stands for "b" alone.
    static_cast<TComPort*>(sender)->ReadStr(drained, count);
    if (++calls == 1) throw Exception(u"handler failed");
  };
  port->Open();
  pty.Send("a");
  EXPECT_TRUE(ServeUntil([&] { return calls == 1; }));
  pty.Send("b");
  EXPECT_TRUE(ServeUntil([&] { return calls == 2; }));
  // The loop's handler is process-wide and refers to this test's local variables, so it must be
  // taken away before they go out of scope.
  SetLoopExceptionHandler(nullptr);
  EXPECT_EQ(reported, std::vector<std::string>{"handler failed"});
}

}  // namespace
