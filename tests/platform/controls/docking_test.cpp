// Docking with the real mouse: a panel dragged onto a dock site docks there (the dock tree lays
// it out under its grabber), dragged off by its grabber it floats in a window of its own, and
// from there docks again; the site's and the control's events in order; clients sharing a site
// by the side they were dropped on; the close button, the split between clients, refusals and
// Ctrl, and a site without a dock manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/ControlDock.h"
#include "platform/controls/DockTree.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"

namespace {

std::string NameOf(TObject* Object) {
  auto* component = dynamic_cast<TComponent*>(Object);
  if (component == nullptr) return Object == nullptr ? "nil" : "object";
  if (dynamic_cast<TCustomDockForm*>(Object) != nullptr) return "floating";
  return UTF8Encode(component->Name());
}

constexpr Integer kGrabber = 12;  // the dock tree's grabber
constexpr Integer kSplit = 4;

class DockingTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetName(u"Form");
    Form->SetBounds(50, 50, 640, 400);
    Site = Panel(u"Site", TRect(0, 0, 200, 0));
    Site->SetAlign(alLeft);
    Site->SetDockSite(true);
    Site->SetBevelOuter(bvNone);
    A = Panel(u"A", Bounds(300, 40, 120, 80));
    B = Panel(u"B", Bounds(300, 200, 100, 60));
    for (TPanel* p : {A, B}) {
      p->SetDragKind(dkDock);
      p->SetDragMode(dmAutomatic);
      p->OnStartDock = [this](TObject* S, TDragDockObject*&) { Log.push_back(NameOf(S) + ":StartDock"); };
      p->OnEndDock = [this](TObject* S, TObject* Target, Integer, Integer) {
        Log.push_back(NameOf(S) + ":EndDock " + NameOf(Target));
      };
    }
    Site->OnDockDrop = [this](TObject* S, TDragDockObject* Source, Integer, Integer) {
      Log.push_back(NameOf(S) + ":Drop " + NameOf(Source->Control()));
    };
    Site->OnUnDock = [this](TObject* S, TControl* Client, TWinControl* NewTarget, bool& Allow) {
      Log.push_back(NameOf(S) + ":UnDock " + NameOf(Client) + " to " + NameOf(NewTarget));
      Allow = AllowUnDock;
    };
    Form->Show();
    TTestDriver::ProcessMessages();
  }
  void TearDown() override {
    SetKeyboardModifiers(false, false, false);
    for (TPanel* p : {A, B})
      if (TWinControl* host = p->HostDockSite(); host != nullptr && host != Site) delete host;
    delete Form;
    TTestDriver::ProcessMessages();
  }

  TPanel* Panel(const char16_t* Name, const TRect& R) {
    auto* p = new TPanel(Form);
    p->SetName(Name);
    p->SetCaption(Name);
    p->SetBoundsRect(R);
    p->SetParent(Form);
    return p;
  }

  // The pointer goes down at a point of From, moves in steps to a point of To (each in its
  // control's client coordinates) and is released there; every point goes to From's window, as
  // the window system sends a held button's moves.
  void DragTo(TControl* From, TPoint Start, TControl* To, TPoint End, TShiftState Shift = {}) {
    const TPoint end = From->ScreenToClient(To->ClientToScreen(End));
    TTestDriver::MouseDown(From, Start.X, Start.Y, mbLeft, Shift);
    for (Integer i = 1; i <= 4; ++i)
      TTestDriver::MouseMove(From, Start.X + (end.X - Start.X) * i / 4, Start.Y + (end.Y - Start.Y) * i / 4,
                             Shift + TShiftState{ssLeft});
    TTestDriver::MouseUp(From, end.X, end.Y, mbLeft, Shift);
  }
  // A docked client's grabber, a point of its site.
  TPoint GrabberOf(TControl* Client) const {
    return TPoint(Client->Left() + 20, Client->Top() - kGrabber / 2);
  }
  TRect SiteArea() const { return Site->ClientRect(); }

  TForm* Form = nullptr;
  TPanel* Site = nullptr;
  TPanel* A = nullptr;
  TPanel* B = nullptr;
  bool AllowUnDock = true;
  std::vector<std::string> Log;
};

TEST_F(DockingTest, APanelDocksUnderItsGrabberFloatsWhenDraggedOffAndDocksAgain) {
  std::vector<std::string> overs;
  const TRect area = SiteArea();
  // Over the empty site, the outline shows all of it.
  const TRect whole = ClientToScreenRect(Site, area);
  Site->OnDockOver = [&](TObject*, TDragDockObject* Source, Integer, Integer, TDragState State, bool&) {
    overs.push_back(State == dsDragEnter ? "enter" : State == dsDragLeave ? "leave" : "move");
    EXPECT_EQ(Source->DockRect(), whole);
  };
  DragTo(A, TPoint(60, 40), Site, TPoint(100, 200));
  EXPECT_EQ(A->HostDockSite(), Site);
  EXPECT_EQ(A->Parent(), Site);
  EXPECT_FALSE(A->Floating());
  EXPECT_EQ(A->BoundsRect(), TRect(area.Left, area.Top + kGrabber, area.Right, area.Bottom));
  ASSERT_EQ(Site->DockClientCount(), 1);
  EXPECT_EQ(Site->DockClients(0), A);
  EXPECT_EQ(Log, (std::vector<std::string>{"A:StartDock", "Site:Drop A", "A:EndDock Site"}));
  ASSERT_FALSE(overs.empty());
  EXPECT_EQ(overs.front(), "enter");
  EXPECT_EQ(overs.back(), "leave");

  // Off the site by its grabber: it floats at the size it had, and the site lets it go.
  Log.clear();
  DragTo(Site, GrabberOf(A), Form, TPoint(450, 300));
  TWinControl* host = A->HostDockSite();
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(A->Floating());
  EXPECT_NE(dynamic_cast<TCustomDockForm*>(host), nullptr);
  EXPECT_TRUE(host->Visible());
  EXPECT_EQ(host->Parent(), nullptr);
  EXPECT_EQ(A->Parent(), host);
  EXPECT_EQ(A->Width(), 120);
  EXPECT_EQ(A->Height(), 80);
  EXPECT_EQ(host->ClientWidth(), 120);
  EXPECT_EQ(host->ClientHeight(), 80);
  EXPECT_EQ(host->Caption(), u"A");
  // Its window lies where the pointer let go, the grabbed point kept under it.
  const TPoint released = Form->ClientToScreen(TPoint(450, 300));
  const TPoint client = host->ClientOrigin();
  EXPECT_GT(released.X, client.X);
  EXPECT_LT(released.X, client.X + 120);
  EXPECT_LT(released.Y, client.Y);
  EXPECT_EQ(Site->DockClientCount(), 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"A:StartDock", "Site:UnDock A to nil", "A:EndDock floating"}));

  // From its window back onto the site: the window goes.
  Log.clear();
  const Integer forms = Screen->CustomFormCount();
  DragTo(A, TPoint(60, 40), Site, TPoint(100, 100));
  EXPECT_EQ(A->HostDockSite(), Site);
  EXPECT_EQ(A->BoundsRect(), TRect(area.Left, area.Top + kGrabber, area.Right, area.Bottom));
  EXPECT_EQ(Log, (std::vector<std::string>{"A:StartDock", "Site:Drop A", "A:EndDock Site"}));
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Screen->CustomFormCount(), forms - 1);
}

// The shown popup windows' outer rectangle and the thickness of the outline they make.
struct TOutline {
  TRect Outer;
  Integer Width = 0;
  std::size_t Strips = 0;
};
TOutline ShownOutline() {
  TOutline outline;
  for (THeadlessNativeWindow* w : HeadlessWindowSystem()->Windows()) {
    if (w->Kind() != nwkPopup || !w->Showing()) continue;
    const TRect r = w->Bounds();
    if (outline.Strips++ == 0) outline.Outer = r;
    UnionRect(outline.Outer, outline.Outer, r);
    if (r.Width() >= r.Height()) outline.Width = r.Height();
  }
  return outline;
}

TEST_F(DockingTest, AnOutlineShowsWhereTheControlWouldGoUntilTheDrop) {
  const TPoint overSite = A->ScreenToClient(Site->ClientToScreen(TPoint(100, 100)));
  const TPoint overForm = A->ScreenToClient(Form->ClientToScreen(TPoint(500, 300)));
  TTestDriver::MouseDown(A, 60, 40);
  TTestDriver::MouseMove(A, 60, 30, TShiftState{ssLeft});
  // Floating: a thick outline at the control's size, the point pressed kept under the pointer.
  TTestDriver::MouseMove(A, overForm.X, overForm.Y, TShiftState{ssLeft});
  TOutline outline = ShownOutline();
  EXPECT_EQ(outline.Strips, 4u);
  EXPECT_EQ(outline.Width, 4);
  const TPoint pointer = A->ClientToScreen(overForm);
  EXPECT_EQ(outline.Outer, Bounds(pointer.X - 60, pointer.Y - 40, 120, 80));
  // Over the empty site: a thin one around all of it.
  TTestDriver::MouseMove(A, overSite.X, overSite.Y, TShiftState{ssLeft});
  outline = ShownOutline();
  EXPECT_EQ(outline.Width, 1);
  const TRect area = SiteArea();
  EXPECT_EQ(outline.Outer, ClientToScreenRect(Site, area));
  TTestDriver::MouseUp(A, overSite.X, overSite.Y);
  EXPECT_EQ(ShownOutline().Strips, 0u);
  EXPECT_EQ(A->HostDockSite(), Site);
}

TEST_F(DockingTest, ASecondClientTakesTheSideOfTheClientItIsDroppedOn) {
  A->ManualDock(Site);
  const TRect area = SiteArea();
  const Integer half = (area.Height() - kSplit) / 2;
  struct {
    const char* side;
    TPoint drop;  // in A
    TRect a, b;   // where the two end up (their zones less the grabbers)
  } cases[] = {
      {"bottom", TPoint(100, 300), TRect(0, kGrabber, 200, half), TRect(0, half + kSplit + kGrabber, 200, area.Bottom)},
      {"top", TPoint(100, 5), TRect(0, area.Bottom - half + kGrabber, 200, area.Bottom),
       TRect(0, kGrabber, 200, area.Bottom - half - kSplit)},
      {"left", TPoint(5, 150), TRect(98 + kSplit, kGrabber, 200, area.Bottom), TRect(0, kGrabber, 98, area.Bottom)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    DragTo(B, TPoint(50, 30), A, c.drop);
    ASSERT_EQ(B->HostDockSite(), Site);
    EXPECT_EQ(Site->DockClientCount(), 2);
    EXPECT_EQ(A->BoundsRect(), c.a);
    EXPECT_EQ(B->BoundsRect(), c.b);
    // Floated again for the next case; A has the site to itself.
    B->ManualDock(nullptr);
    EXPECT_EQ(A->BoundsRect(), TRect(0, kGrabber, 200, area.Bottom));
  }
}

TEST_F(DockingTest, TheCloseButtonHidesAClientWhoseNeighbourTakesItsRoom) {
  A->ManualDock(Site);
  B->ManualDock(Site, A, alBottom);
  const TRect area = SiteArea();
  const TRect zone(0, A->Top() - kGrabber, 200, A->BoundsRect().Bottom);
  TTestDriver::Click(Site, zone.Right - 8, zone.Top + 5);
  EXPECT_FALSE(A->Visible());
  EXPECT_EQ(A->HostDockSite(), Site);
  EXPECT_EQ(B->BoundsRect(), TRect(0, kGrabber, 200, area.Bottom));
  A->Show();
  EXPECT_EQ(A->BoundsRect(), TRect(0, kGrabber, 200, zone.Bottom));
  EXPECT_EQ(B->Top(), zone.Bottom + kSplit + kGrabber);
  // A press on the close button that is released elsewhere closes nothing.
  TTestDriver::MouseDown(Site, zone.Right - 8, zone.Top + 5);
  TTestDriver::MouseUp(Site, 100, 100);
  EXPECT_TRUE(A->Visible());
}

TEST_F(DockingTest, DraggingTheSplitBetweenTwoClientsSharesTheRoomAnew) {
  A->ManualDock(Site);
  B->ManualDock(Site, A, alBottom);
  const Integer split = A->BoundsRect().Bottom + 1;
  DragTo(Site, TPoint(100, split), Site, TPoint(100, split - 50));
  EXPECT_EQ(A->BoundsRect().Bottom, split - 1 - 50);
  EXPECT_EQ(B->Top(), split - 50 + kSplit - 1 + kGrabber);
  EXPECT_EQ(B->BoundsRect().Bottom, SiteArea().Bottom);
  // The shares are kept as the site grows.
  const Integer aShare = A->Height() + kGrabber;
  Form->SetHeight(Form->Height() + 100);
  EXPECT_GT(A->Height() + kGrabber, aShare);
  EXPECT_EQ(B->BoundsRect().Bottom, SiteArea().Bottom);
}

TEST_F(DockingTest, RefusalsAndCtrlMakeTheDropFloatOrKeepTheControlDocked) {
  // A site that does not take the control: the drop floats it.
  Site->OnGetSiteInfo = [](TObject*, TControl*, TRect&, TPoint, bool& CanDock) { CanDock = false; };
  DragTo(A, TPoint(60, 40), Site, TPoint(100, 100));
  EXPECT_TRUE(A->Floating());
  A->ManualDock(Site);
  ASSERT_EQ(A->HostDockSite(), Site);

  // Ctrl held over a site that would take it: it floats.
  Site->OnGetSiteInfo = nullptr;
  DragTo(B, TPoint(50, 30), Site, TPoint(100, 100), TShiftState{ssCtrl});
  EXPECT_TRUE(B->Floating());

  // A site that refuses the drop over it.
  Site->OnDockOver = [](TObject*, TDragDockObject*, Integer, Integer, TDragState, bool& Accept) { Accept = false; };
  DragTo(B, TPoint(50, 30), Site, TPoint(100, 100));
  EXPECT_TRUE(B->Floating());

  // The site a client leaves may keep it.
  Site->OnDockOver = nullptr;
  AllowUnDock = false;
  Log.clear();
  DragTo(Site, GrabberOf(A), Form, TPoint(450, 300));
  EXPECT_EQ(A->HostDockSite(), Site);
  EXPECT_EQ(Log, (std::vector<std::string>{"A:StartDock", "Site:UnDock A to nil", "A:EndDock Site"}));
}

TEST_F(DockingTest, ASiteWithoutADockManagerKeepsTheControlWhereItWasDropped) {
  Site->SetUseDockManager(false);
  EXPECT_EQ(Site->DockManager(), nullptr);
  // Pressed 60, 40 into it, released at 100, 200 of the site: its top left lands 60, 40 before.
  DragTo(A, TPoint(60, 40), Site, TPoint(100, 200));
  EXPECT_EQ(A->HostDockSite(), Site);
  EXPECT_EQ(A->BoundsRect(), Bounds(40, 160, 120, 80));
}

}  // namespace
