// The OPC bridge against a stand-in client library that calls back from its own thread: items
// bound to published properties receive scaled and offset values on the GUI thread, changed
// properties are written back, groups report their updates, the library's errors surface,
// items and groups stream in form files, and plot channels take their points from items.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "charting/opc/iOPCDLLLoader.h"
#include "charting/opc/iOPCItem.h"
#include "charting/opc/iOPCManager.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotChannel.h"
#include "platform/classes/Filer.h"
#include "platform/classes/MessageLoop.h"
#include "platform/classes/SystemServices.h"
#include "tests/charting/base/ChartingFixture.h"
#include "tests/platform/TestSupport.h"

namespace {

// Tests the bridge from both ends: items, groups and channels are used through their own
// interface, while the Fake pointers play the server and show what reached the library. A value
// sent through Fake is queued, delivered on the library's thread, passed on as a message and
// applied when the GUI thread handles messages. Tests must therefore wait for the delivery and
// then process messages before they look at a control, which Send and WaitFor do. Loading the
// library comes before the base fixture's SetUp, and unloading after its TearDown.
constexpr std::uint16_t kGood = 0xC0;
constexpr std::uint16_t kBad = 0x00;

// The stand-in library's own controls.
struct TFake {
  // These pointers are filled by name in SetUp. A lookup by name checks no types, so each
  // signature has to match its export exactly.
  void (*Send)(const char16_t*, const TOPCVariant*, std::uint16_t);
  void (*GroupUpdate)(const char16_t*);
  int (*Delivered)();
  bool (*DeliveredOnOwnThread)();
  void (*FailNext)(const char16_t*);
  bool (*Signal)(const char16_t*, std::int32_t*, bool*, std::uint16_t*, std::int32_t*, TOPCVariant*);
  std::int32_t (*SignalCount)();
  bool (*Group)(const char16_t*, std::int32_t*, bool*);
  int (*Managers)();
};

class OPCBridge : public ChartingTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(OPCDLLLoad(UTF8ToString(FAKE_OPC_CLIENT)));
    // A second handle to the library the bridge has just loaded. Loading the same file again gives
    // the same instance, so these controls act on the very signals and groups the bridge
    // registers.
    Library = LoadLibrary(UTF8ToString(FAKE_OPC_CLIENT).c_str());
    ASSERT_NE(Library, nullptr);
    Fake.Send = Get<decltype(Fake.Send)>("FakeOpcSend");
    Fake.GroupUpdate = Get<decltype(Fake.GroupUpdate)>("FakeOpcGroupUpdate");
    Fake.Delivered = Get<decltype(Fake.Delivered)>("FakeOpcDelivered");
    Fake.DeliveredOnOwnThread = Get<decltype(Fake.DeliveredOnOwnThread)>("FakeOpcDeliveredOnOwnThread");
    Fake.FailNext = Get<decltype(Fake.FailNext)>("FakeOpcFailNext");
    Fake.Signal = Get<decltype(Fake.Signal)>("FakeOpcSignal");
    Fake.SignalCount = Get<decltype(Fake.SignalCount)>("FakeOpcSignalCount");
    Fake.Group = Get<decltype(Fake.Group)>("FakeOpcGroup");
    Fake.Managers = Get<decltype(Fake.Managers)>("FakeOpcManagers");
    ChartingTest::SetUp();
  }
  void TearDown() override {
    // The base fixture goes first, while the library is still loaded, so that items it frees can
    // still remove their signals.
    ChartingTest::TearDown();
    OPCDLLUnload();
    FreeLibrary(Library);
  }
  template <class F>
  F Get(const char* name) {
    // A missing name is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    auto f = reinterpret_cast<F>(GetProcAddress(Library, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
  }

  // Handles messages until Condition holds; false when it did not within 20 seconds.
  static bool WaitFor(const std::function<bool()>& Condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      // Messages are handled before the condition is tested, so a condition that depends on the
      // GUI thread can come true in the first round. The condition is tested once more before the
      // deadline ends the loop.
      TTestDriver::ProcessMessages();
      if (Condition()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // An item of the control bound to PropertyName, connected to ItemName on a server.
  TiOPCItem* Bind(const String& PropertyName, const String& ItemName, double Scalar = 0, double Offset = 0) {
    TiOPCItem* item = Control->GetOPCItem(Control->OPCAddItem());
    item->SetPropertyName(PropertyName);
    item->SetServerName(u"Sim.Server");
    item->SetItemName(ItemName);
    // A scalar of 0, the default here, means no scaling rather than multiplication by zero: tests
    // that leave it out get the sent value unchanged.
    item->SetScalar(Scalar);
    item->SetOffset(Offset);
    // Comes last because an item connects only when its property, item and server or group are
    // set.
    item->Activate();
    return item;
  }

  // The server sends a value; returns once the library has called back and the GUI thread has
  // handled everything that came of it.
  void Send(const char16_t* ItemName, const Variant& Value, std::uint16_t Quality) {
    TOPCVariant record = VariantToOPC(Value);
    // Read before sending, since the library's thread may deliver before Fake.Send returns.
    const int before = Fake.Delivered();
    Fake.Send(ItemName, &record, Quality);
    // The library copies the text before it queues the delivery, so the record's own text can be
    // freed at once.
    std::free(record.Text);
    ASSERT_TRUE(WaitFor([&] { return Fake.Delivered() > before; }));
    // A delivery may finish between WaitFor's message round and its test of the count, leaving its
    // message unhandled. This round picks it up.
    TTestDriver::ProcessMessages();
  }

  struct TSignalState {
    bool Exists = false;
    std::int32_t Rate = 0;
    bool Suspended = false;
    std::uint16_t RequestedType = 0;
    std::int32_t SentCount = 0;
    Variant LastSent;
  };
  TSignalState SignalOf(const char16_t* ItemName) {
    TSignalState s;
    TOPCVariant sent;
    s.Exists = Fake.Signal(ItemName, &s.Rate, &s.Suspended, &s.RequestedType, &s.SentCount, &sent);
    // The library fills the record only when something was sent. For an unknown item it changes
    // none of the outputs, so the defaults above remain.
    if (s.SentCount > 0) s.LastSent = OPCToVariant(sent);
    return s;
  }

  HMODULE Library = nullptr;
  TFake Fake{};
};

TEST_F(OPCBridge, AValueFromTheServerIsScaledOffsetAndWrittenIntoThePropertyOnTheGUIThread) {
  std::vector<Integer> arrived;
  bool onGuiThread = true;
  // The indexes follow the order of binding: Level is 0, Count 1 and Note 2.
  Control->OnNewOPCData = [&](TObject*, Integer Index) {
    arrived.push_back(Index);
    onGuiThread = onGuiThread && IsMainThread();
  };
  Bind(u"Level", u"Gauge.Level", 2, 1);
  TiOPCItem* count = Bind(u"Count", u"Gauge.Count", 2, 1);
  Bind(u"Note", u"Gauge.Note", 2, 1);
  EXPECT_EQ(SignalOf(u"Gauge.Count").RequestedType, varEmpty);  // the server's own type
  EXPECT_EQ(SignalOf(u"Gauge.Note").RequestedType, varOleStr);  // a string property asks for text

  Send(u"Gauge.Count", Variant(5), kGood);
  // Scaled first, then offset: 5 * 2 + 1 = 11.
  EXPECT_EQ(Control->Count(), 11);
  EXPECT_EQ(VarType(count->Data()), varInteger);
  EXPECT_EQ(count->TimeStamp(), 45000.5);
  Send(u"Gauge.Count", Variant(static_cast<unsigned char>(3)), kGood);  // other integer types too
  EXPECT_EQ(Control->Count(), 7);
  Send(u"Gauge.Level", Variant(2.5), kGood);
  EXPECT_EQ(Control->Level(), 6.0);
  Send(u"Gauge.Note", Variant(String(u"abc")), kGood);
  EXPECT_EQ(Control->Note(), u"abc");  // text is not scaled
  Send(u"Gauge.Count", Variant(100), kBad);
  EXPECT_EQ(Control->Count(), 7);  // a bad value is not applied
  EXPECT_EQ(static_cast<int>(count->Data()), 100);  // nor scaled
  EXPECT_FALSE(count->QualityGood());

  // The event also fires for the bad value, which is the last 1 in the list, although the property
  // keeps its old value.
  EXPECT_EQ(arrived, (std::vector<Integer>{1, 1, 0, 2, 1}));
  EXPECT_TRUE(onGuiThread);
  EXPECT_TRUE(Fake.DeliveredOnOwnThread());
}

TEST_F(OPCBridge, AScaledWholeNumberTooLargeForItsTypeGrowsInsteadOfWrapping) {
  TiOPCItem* level = Bind(u"Level", u"Gauge.Level", 2);
  struct TCase {
    Variant Sent;
    TVarType Type;
    double Scaled;
  } cases[] = {
      {Variant(1000), varInteger, 2000},
      {Variant(2000000000), varInt64, 4e9},
      {Variant(4000000000u), varInt64, 8e9},
      {Variant(static_cast<long long>(5e18)), varDouble, 1e19},
      {Variant(-1500000000), varInt64, -3e9},
  };
  // The type widens only when the result needs it. 2000000000 * 2 passes the 32-bit limit of
  // 2147483647 and becomes a 64-bit integer; 5e18 * 2 passes the 64-bit limit of about 9.22e18 and
  // becomes a double.
  for (const TCase& c : cases) {
    Send(u"Gauge.Level", c.Sent, kGood);
    EXPECT_EQ(VarType(level->Data()), c.Type) << c.Scaled;
    EXPECT_EQ(static_cast<double>(level->Data()), c.Scaled);
    EXPECT_EQ(Control->Level(), c.Scaled);
  }
}

TEST_F(OPCBridge, AManagerIsFreedEvenWhenTheLibraryRefusesToDeleteItsGroups) {
  auto manager = std::make_unique<TiOPCManager>(nullptr);
  manager->GroupAdd(u"Fast", u"Local", u"Sim.Server", 100);
  manager->GroupAdd(u"Slow", u"Local", u"Sim.Server", 2000);
  Fake.FailNext(u"Group Fast is busy");
  EXPECT_THROW(manager->GroupDelete(0), Exception);
  // The refused group stays in the manager's list, so its index and count still match the library.
  EXPECT_EQ(manager->GroupCount(), 2);
  // A failure is used up by the first call that can fail, so it is set again for the deletion made
  // by the destructor.
  Fake.FailNext(u"Group Fast is busy");
  EXPECT_NO_THROW(manager.reset());
  std::int32_t rate = 0;
  bool suspended = false;
  EXPECT_FALSE(Fake.Group(u"Slow", &rate, &suspended));  // the rest are still deleted
}

TEST_F(OPCBridge, AHandlerMaySeeAndChangeAValueBeforeItIsApplied) {
  Bind(u"Count", u"Gauge.Count");
  // Data is passed by reference, and what the handler leaves in it is applied: 4 * 10 = 40.
  Control->OnBeforeNewOPCData = [](TObject*, Integer Index, Variant& Data) {
    EXPECT_EQ(Index, 0);
    Data = Variant(static_cast<int>(Data) * 10);
  };
  Send(u"Gauge.Count", Variant(4), kGood);
  EXPECT_EQ(Control->Count(), 40);
}

TEST_F(OPCBridge, AChangedPropertyIsWrittenBackButAValueFromOPCIsNotEchoed) {
  TiOPCItem* level = Bind(u"Level", u"Gauge.Level");
  Control->SetLevel(3.5);
  TSignalState s = SignalOf(u"Gauge.Level");
  ASSERT_EQ(s.SentCount, 1);
  EXPECT_EQ(static_cast<double>(s.LastSent), 3.5);
  EXPECT_EQ(level->Data(), Variant());  // Data changes only when the server sends it
  Send(u"Gauge.Level", Variant(8.0), kGood);
  EXPECT_EQ(Control->Level(), 8.0);
  // An echo of the 8.0 just received would have made this 2.
  EXPECT_EQ(SignalOf(u"Gauge.Level").SentCount, 1);
  Control->SetLevel(9);  // the next change of the user's is sent again
  EXPECT_EQ(SignalOf(u"Gauge.Level").SentCount, 2);
  // SetData sends straight to the server without going through the bound property, so the text
  // arrives as text.
  level->SetData(Variant(String(u"12")));
  EXPECT_EQ(static_cast<String>(SignalOf(u"Gauge.Level").LastSent), u"12");
}

TEST_F(OPCBridge, AnItemConnectsOnlyWithAPropertyAnItemAndAServerOrGroup) {
  struct TCase {
    const char16_t *Property, *Group, *Server, *Item;
    bool Active;
  } cases[] = {
      {u"Count", u"", u"Sim.Server", u"Gauge.Count", true},
      {u"Count", u"Fast", u"", u"Gauge.Count", true},
      {u"Count", u"Fast", u"", u"", false},
      {u"", u"Fast", u"Sim.Server", u"Gauge.Count", false},
      {u"Count", u" ", u"  ", u"Gauge.Count", false},
  };
  // A group can stand in for the server, but the property and the item name are both required.
  // Names made of blanks count as empty, as the last case shows.
  for (const TCase& c : cases) {
    TiOPCItem* item = Control->GetOPCItem(Control->OPCAddItem());
    item->SetPropertyName(c.Property);
    item->SetGroupName(c.Group);
    item->SetServerName(c.Server);
    item->SetItemName(c.Item);
    item->Activate();
    EXPECT_EQ(item->Active(), c.Active) << UTF8Encode(c.Property) << "/" << UTF8Encode(c.Group) << "/"
                                        << UTF8Encode(c.Server) << "/" << UTF8Encode(c.Item);
    Control->OPCRemoveAllItems();
  }
  EXPECT_EQ(Fake.SignalCount(), 0);  // removed items disconnect
}

TEST_F(OPCBridge, ChangingWhereAnActiveItemPointsReconnectsIt) {
  TiOPCItem* item = Bind(u"Count", u"Gauge.Count");
  item->SetUpdateRate(250);
  // The library stores a signal's rate only when the signal is added, so seeing 250 shows that the
  // item was registered again.
  EXPECT_EQ(SignalOf(u"Gauge.Count").Rate, 250);
  item->SetItemName(u"Gauge.Other");
  EXPECT_FALSE(SignalOf(u"Gauge.Count").Exists);
  EXPECT_TRUE(SignalOf(u"Gauge.Other").Exists);
  // The old signal must be removed as well as the new one added; otherwise two would remain.
  EXPECT_EQ(Fake.SignalCount(), 1);
  item->UpdateSuspend();
  EXPECT_TRUE(item->UpdateSuspended());
  item->UpdateResume();
  EXPECT_FALSE(item->UpdateSuspended());
  item->ActivateSuspend();
  // The item was already active and resumed, yet ends up registered as suspended.
  EXPECT_TRUE(SignalOf(u"Gauge.Other").Suspended);
  item->Deactivate();
  EXPECT_FALSE(item->Active());
  EXPECT_EQ(Fake.SignalCount(), 0);
}

TEST_F(OPCBridge, AnItemWithAutoErrorShowsBadQualityOnItsControl) {
  TiOPCItem* item = Bind(u"Count", u"Gauge.Count");
  item->SetAutoError(true);
  Send(u"Gauge.Count", Variant(1), kBad);
  EXPECT_TRUE(Control->ErrorActive());
  Send(u"Gauge.Count", Variant(1), kGood);
  EXPECT_FALSE(Control->ErrorActive());
}

TEST_F(OPCBridge, ReadingAtOnceGivesTheValueUnscaled) {
  TiOPCItem* item = Bind(u"Count", u"Gauge.Count", 3, 3);
  // GetDataNow reads the value the library already holds, so one has to be sent first.
  Send(u"Gauge.Count", Variant(2), kGood);
  Word quality = 0;
  // The property would get 2 * 3 + 3 = 9; a direct read skips both steps.
  EXPECT_EQ(static_cast<int>(item->GetDataNow(quality)), 2);
  EXPECT_EQ(quality, kGood);
}

TEST_F(OPCBridge, AValueOnItsWayToAnItemThatIsFreedIsDropped) {
  Bind(u"Count", u"Gauge.Count");
  TOPCVariant record = VariantToOPC(Variant(7));
  const int before = Fake.Delivered();
  // Fake.Send is called directly because the fixture's Send would handle messages and apply the
  // value.
  Fake.Send(u"Gauge.Count", &record, kGood);
  // The library has called back; the GUI thread has not yet taken the value over.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Sleeps without handling messages, which keeps the value pending while the item is deleted
  // below.
  while (Fake.Delivered() == before && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GT(Fake.Delivered(), before);
  Control->OPCDeleteItem(0);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Control->Count(), 0);
}

TEST_F(OPCBridge, TheLibrarysErrorsSurfaceWithItsText) {
  // Set up by hand, as Bind would activate the item outside MessageOf and let the exception
  // escape.
  TiOPCItem* item = Control->GetOPCItem(Control->OPCAddItem());
  item->SetPropertyName(u"Count");
  item->SetServerName(u"Sim.Missing");
  item->SetItemName(u"Gauge.Count");
  Fake.FailNext(u"Server Sim.Missing is not registered");
  EXPECT_EQ(MessageOf([&] { item->Activate(); }), u"Server Sim.Missing is not registered");
  // The library leaves the handle at 0 when adding fails, and the item must not count as
  // connected.
  EXPECT_FALSE(item->Active());
}

TEST_F(OPCBridge, ALibraryWithoutAnExportIsReportedByTheExportsName) {
  // Any library that loads but lacks the exports will do. Loading succeeds because a missing
  // export is noticed only when it is called, and the message gives a fixed library name, not the
  // name of the file loaded here.
  ASSERT_TRUE(OPCDLLLoad(u"libm.so.6"));
  EXPECT_EQ(MessageOf([] { OPCDLLServerConnectionGetCount(); }),
            u"Function \"ServerConnectionGetCount\" not found in \"OpcClient2.dll\".");
}

TEST_F(OPCBridge, GroupsAreDeclaredInTheLibraryAndReportTheirUpdatesOnTheGUIThread) {
  TiOPCManager manager(nullptr);
  EXPECT_TRUE(manager.FirstInstance());
  EXPECT_EQ(manager.Width(), 28);
  manager.SetBounds(5, 6, 16, 16);
  // The size stays 28 by 28 whatever is asked for; only the position is taken: 5 + 28 = 33 and 6 +
  // 28 = 34.
  EXPECT_EQ(manager.BoundsRect(), TRect(5, 6, 33, 34));
  std::vector<std::string> events;
  manager.OnBeforeGroupUpdate = [&](TObject*, const String& Name) {
    events.push_back("before " + UTF8Encode(Name) + (IsMainThread() ? "" : " elsewhere"));
  };
  manager.OnAfterGroupUpdate = [&](TObject*, const String& Name) { events.push_back("after " + UTF8Encode(Name)); };
  EXPECT_EQ(manager.GroupAdd(u"Fast", u"Local", u"Sim.Server", 100), 0);
  EXPECT_EQ(manager.GroupAdd(u"Slow", u"Local", u"Sim.Server", 2000), 1);
  // The library numbers its handles from 1, so 0 means the group was not registered.
  EXPECT_NE(manager.GetGroup(0)->DLLGroupHandle(), 0);
  // Group names are matched without regard to case; an unknown name gives -1.
  EXPECT_EQ(manager.GetGroupIndex(u"slow"), 1);
  EXPECT_EQ(manager.GetGroupIndex(u"Medium"), -1);

  const int before = Fake.Delivered();
  Fake.GroupUpdate(u"Slow");
  // Both conditions are needed: the delivery is counted on the library's thread, while the events
  // appear only as the GUI thread handles messages.
  ASSERT_TRUE(WaitFor([&] { return Fake.Delivered() > before && events.size() == 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"before Slow", "after Slow"}));

  std::int32_t rate = 0;
  bool suspended = false;
  manager.GetGroup(0)->SetUpdateRate(50);
  manager.GetGroup(0)->Suspend();
  ASSERT_TRUE(Fake.Group(u"Fast", &rate, &suspended));
  EXPECT_EQ(rate, 50);
  EXPECT_TRUE(suspended);
  manager.GroupDelete(0);
  EXPECT_FALSE(Fake.Group(u"Fast", &rate, &suspended));
  EXPECT_EQ(manager.GroupCount(), 1);
  {
    TiOPCManager second(nullptr);
    EXPECT_FALSE(second.FirstInstance());
  }
  // The library drops its count to 0 as soon as any manager reports its end, so the second one,
  // not being the first instance, must go without reporting.
  EXPECT_EQ(Fake.Managers(), 1);
}

TEST_F(OPCBridge, TheExplorerListsTheServerConnections) {
  Bind(u"Count", u"Gauge.Count");
  TiOPCItem* other = Control->GetOPCItem(Control->OPCAddItem());
  other->SetPropertyName(u"Level");
  other->SetServerName(u"Another.Server");
  other->SetItemName(u"X");
  other->Activate();
  TiOPCManager manager(nullptr);
  manager.ExplorerShow();
  TiOPCExplorerForm* explorer = OPCExplorerForm();
  ASSERT_NE(explorer, nullptr);
  EXPECT_EQ(explorer->Caption(), u"Rorove OPC Explorer");
  EXPECT_EQ(explorer->Width(), 256);
  TTreeNodes* nodes = explorer->TreeView()->Items();
  // Two headings and two servers. Item counts through the whole tree, and as no groups were added,
  // the servers heading directly follows the groups heading.
  ASSERT_EQ(nodes->Count(), 4);
  TTreeNode* groups = nodes->Item(0);
  TTreeNode* servers = nodes->Item(1);  // the tree sorts by text
  EXPECT_EQ(groups->Text(), u"Groups");
  EXPECT_EQ(groups->Count(), 0);
  EXPECT_EQ(servers->Text(), u"Servers Connections");
  ASSERT_EQ(servers->Count(), 2);
  EXPECT_EQ(servers->Item(0)->Text(), u"Another.Server");
  EXPECT_EQ(servers->Item(1)->Text(), u"Sim.Server");
  EXPECT_EQ(servers->Item(1)->ImageIndex(), 2);
  delete explorer;
  // Deleting the form also clears the pointer that OPCExplorerForm returns.
  EXPECT_EQ(OPCExplorerForm(), nullptr);
}

TEST_F(OPCBridge, ItemsAndGroupsStreamInFormFilesAndConnectWhenRead) {
  // Reading a form creates its components by class name, so the classes must be registered first.
  RegisterClasses<TTestChartControl, TiOPCManager>();
  TiOPCItem* count = Bind(u"Count", u"Gauge.Count", 2.5, 0);
  count->SetUpdateRate(300);
  count->SetAutoError(true);
  TiOPCItem* note = Bind(u"Note", u"Gauge.Note");
  note->SetAutoConnect(false);
  auto* manager = new TiOPCManager(Form);
  manager->SetName(u"Groups1");
  manager->SetParent(Form);
  manager->GroupAdd(u"Fast", u"Local", u"Sim.Server", 100);
  Control->SetName(u"Curve");
  const String text = ComponentToText(Form);
  EXPECT_NE(text.find(u"OPCItems = <\n      item\n        PropertyName = 'Count'"), String::npos) << UTF8Encode(text);
  EXPECT_NE(text.find(u"Groups = <\n      item\n        Name = 'Fast'"), String::npos) << UTF8Encode(text);

  // The originals are disconnected before the copy is read, so the connections checked below
  // belong to the copy.
  Control->OPCRemoveAllItems();
  delete manager;
  TForm copy(nullptr);
  ReadComponentText(&copy, text);
  auto* curve = dynamic_cast<TTestChartControl*>(copy.FindComponent(u"Curve"));
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->OPCItemCount(), 2);
  EXPECT_EQ(curve->GetOPCItem(0)->Scalar(), 2.5);
  EXPECT_EQ(curve->GetOPCItemUpdateRate(0), 300);
  EXPECT_TRUE(curve->GetOPCItem(0)->AutoError());
  EXPECT_TRUE(curve->GetOPCItem(0)->Active());   // AutoConnect: connected once read
  EXPECT_FALSE(curve->GetOPCItem(1)->Active());  // left alone
  auto* groups = dynamic_cast<TiOPCManager*>(copy.FindComponent(u"Groups1"));
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->GroupCount(), 1);
  EXPECT_EQ(groups->GetGroup(0)->UpdateRate(), 100);
  EXPECT_NE(groups->GetGroup(0)->DLLGroupHandle(), 0);
  // Cuts out just the item list, up to the first closing mark, because the rest of the two form
  // texts may differ.
  auto items = [](const String& form) {
    const std::size_t start = form.find(u"OPCItems = <");
    return form.substr(start, form.find(u"end>", start) - start);
  };
  EXPECT_EQ(items(ComponentToText(&copy)), items(text));  // written again the same
}

}  // namespace

namespace {

// A plot's channels fed by OPC: one item's values with the server's time stamps as X, or X and Y
// read from two items in one update of the channel's private group.
class ChannelOPC : public OPCBridge {
protected:
  // The form owns the plot and the plot its channel, so callers do not free the result. Item names
  // are left to each test.
  TiPlotChannel* NewChannel() {
    auto* plot = new TiPlot(Form);
    plot->SetParent(Form);
    TiPlotChannel* channel = plot->GetChannel(0);
    channel->SetOPCServerName(u"Sim.Server");
    return channel;
  }
};

TEST_F(ChannelOPC, AnItemsValuesArePointsAtTheServersTimeStamps) {
  TiPlotChannel* channel = NewChannel();
  channel->SetOPCItemName(u"Gauge.Force");
  channel->OPCActivate();
  EXPECT_TRUE(channel->OPCActive());
  Send(u"Gauge.Force", Variant(2.5), kGood);
  Send(u"Gauge.Force", Variant(4), kGood);
  // Both values carry the same time stamp, and each still adds its own point.
  ASSERT_EQ(channel->Count(), 2);
  EXPECT_EQ(channel->GetDataX(0), 45000.5);
  EXPECT_EQ(channel->GetDataY(0), 2.5);
  EXPECT_EQ(channel->GetDataY(1), 4);
  channel->OPCDeactivate();
  EXPECT_FALSE(channel->OPCActive());
}

TEST_F(ChannelOPC, TwoItemsGiveXAndYInOneGroupUpdate) {
  TiPlotChannel* channel = NewChannel();
  channel->SetOPCXValueSource(iopcxvsOPCItem);
  // With this X source the first item name supplies X and the second Y, whereas in the test above
  // the first supplied Y.
  channel->SetOPCItemName(u"Gauge.Travel");
  channel->SetOPCItem2Name(u"Gauge.Force");
  channel->OPCActivate();
  // Read after activation, when the channel's group has been registered with the library.
  const String group = channel->OPCGroupName();
  std::int32_t rate = 0;
  bool suspended = false;
  ASSERT_TRUE(Fake.Group(group.c_str(), &rate, &suspended));
  Send(u"Gauge.Travel", Variant(12.0), kGood);
  Send(u"Gauge.Force", Variant(-3.0), kGood);
  EXPECT_EQ(channel->Count(), 0);  // single values add nothing in this mode
  // The stored 12 and -3 are joined into one point only when the library reports the group's
  // update.
  Fake.GroupUpdate(group.c_str());
  ASSERT_TRUE(WaitFor([&] { return channel->Count() == 1; }));
  EXPECT_EQ(channel->GetDataX(0), 12);
  EXPECT_EQ(channel->GetDataY(0), -3);
}

}  // namespace
