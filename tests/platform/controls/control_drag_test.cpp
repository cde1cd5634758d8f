// Dragging one control onto another with the real mouse and keys: the events of source and
// target in order with their arguments, refusal, cancelling, the threshold that keeps a press a
// click, automatic drag mode on a list, and a source that goes away mid-drag.

#include <string>

#include "platform/controls/ListBox.h"
#include "platform/controls/ListView.h"
#include "tests/platform/controls/ControlTreeFixture.h"

namespace {

// Drag objects that aren't components come back as "object", which is how a test tells a custom
// TDragObject from a control. The copy narrows each character to char, so control names here have
// to stay plain ASCII to compare correctly.
std::string Name(TObject* Object) {
  if (Object == nullptr) return "nil";
  auto* component = dynamic_cast<TComponent*>(Object);
  if (component == nullptr) return "object";
  const String n = component->Name();
  return std::string(n.begin(), n.end());
}

std::string At(Integer X, Integer Y) { return " " + std::to_string(X) + "," + std::to_string(Y); }

// The drag events of the controls it watches, one line each.
struct TDragLog {
  std::vector<std::string> Lines;
  // The handlers capture this, so the log has to live as long as they can still fire. OnStartDrag
  // leaves its TDragObject reference untouched, and targets then see the control itself as the
  // source.
  void Source(TControl* C) {
    C->OnStartDrag = [this](TObject* S, TDragObject*&) { Lines.push_back(Name(S) + ":Start"); };
    C->OnEndDrag = [this](TObject* S, TObject* Target, Integer X, Integer Y) {
      Lines.push_back(Name(S) + ":End " + Name(Target) + At(X, Y));
    };
    C->OnClick = [this](TObject* S) { Lines.push_back(Name(S) + ":Click"); };
  }
  // A target whose answer is Accept.
  void Target(TControl* C, bool Accept = true) {
    // State indexes kStates directly, so the strings must stay in the order of TDragState: enter,
    // leave, move.
    C->OnDragOver = [this, Accept](TObject* S, TObject* Source, Integer X, Integer Y, TDragState State, bool& A) {
      static const char* const kStates[] = {"enter", "leave", "move"};
      Lines.push_back(Name(S) + ":Over " + kStates[State] + " " + Name(Source) + At(X, Y));
      A = Accept;
    };
    // This handler is installed for a refusing target too, so a drop that arrives despite a
    // refusal shows up in the log.
    C->OnDragDrop = [this](TObject* S, TObject* Source, Integer X, Integer Y) {
      Lines.push_back(Name(S) + ":Drop " + Name(Source) + At(X, Y));
    };
  }
};

class ControlDragTest : public ControlTreeTest {
protected:
  void SetUp() override {
    ControlTreeTest::SetUp();
    // Dst starts at (150 + 20, 10 + 20) = (170, 30) in Top and Src at (10, 10). A point given in
    // Src's coordinates therefore becomes Dst's by subtracting (160, 20), and Panel's by
    // subtracting (140, 0).
    Src = Add<TProbeWindow>(Top, Bounds(10, 10, 80, 80), clBlue, u"Src");
    Panel = Add<TProbeWindow>(Top, Bounds(150, 10, 120, 120), clGreen, u"Panel");
    Dst = Add<TProbeGraphic>(Panel, Bounds(20, 20, 60, 60), clRed, u"Dst");
    ShowTop();
    Log.Source(Src);
  }
  // Src starts a drag from its press (not immediate, default threshold).
  void DragOnPress() {
    // The button check keeps a right press, which the cancelling test makes, from beginning a drag
    // of its own if it reaches this handler.
    Src->OnMouseDown = [this](TObject*, TMouseButton B, TShiftState, Integer, Integer) {
      if (B == mbLeft) Src->BeginDrag(false);
    };
  }
  static TCursor Cursor() { return HeadlessWindowSystem()->CurrentCursor(); }
  // The capture belongs to the drag's tracker, not to a control.
  static bool DragHoldsCapture() { return GetCapture() != nullptr && FindControl(GetCapture()) == nullptr; }

  TProbeWindow* Src = nullptr;
  TProbeWindow* Panel = nullptr;
  TProbeGraphic* Dst = nullptr;
  TDragLog Log;
};

TEST_F(ControlDragTest, ADropReachesTheTargetInItsCoordinatesAndEndsTheSourcesDrag) {
  DragOnPress();
  Log.Target(Dst);
  // A cursor other than the default crDrag shows that the accepted state uses the source's own
  // DragCursor.
  Src->SetDragCursor(crHandPoint);
  TTestDriver::MouseDown(Src, 10, 10);
  EXPECT_TRUE(Src->Dragging());
  EXPECT_TRUE(DragHoldsCapture());
  // Over the source itself, which takes no drags.
  TTestDriver::MouseMove(Src, 30, 10);
  // The pointer is 20 pixels from the press, well past the threshold, so the drag is live. Src has
  // no OnDragOver, which counts as a refusal.
  EXPECT_EQ(Cursor(), crNoDrop);
  // Into the graphic target: Dst's (5, 6) is the window's (175, 36), Src's (165, 26).
  TTestDriver::MouseMove(Src, 165, 26);
  EXPECT_EQ(Cursor(), crHandPoint);
  TTestDriver::MouseMove(Src, 166, 28);
  TTestDriver::MouseUp(Src, 166, 28);
  // Entering logs two lines at the same point, enter and then move. On release the target is left
  // before it gets the drop, and the source's end comes last. The release at Src's (166, 28) is
  // (6, 8) for Dst.
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{
                           "Src:Start", "Dst:Over enter Src 5,6", "Dst:Over move Src 5,6", "Dst:Over move Src 6,8",
                           "Dst:Over leave Src 6,8", "Dst:Drop Src 6,8", "Src:End Dst 6,8"}));
  EXPECT_FALSE(Src->Dragging());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_NE(Cursor(), crHandPoint);
}

TEST_F(ControlDragTest, MovingFromOneTargetToAnotherLeavesTheFirst) {
  DragOnPress();
  Log.Target(Dst);
  Log.Target(Panel);
  TTestDriver::MouseDown(Src, 10, 10);
  TTestDriver::MouseMove(Src, 145, 5);   // Panel's (5, 5)
  TTestDriver::MouseMove(Src, 165, 26);  // Dst's (5, 6), on Panel
  TTestDriver::MouseUp(Src, 165, 26);
  // Panel's leave carries the point where the pointer is now, not the last one over Panel: Dst's
  // (5, 6) plus Dst's offset (20, 20) gives (25, 26). The old target is left before the new one is
  // entered.
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"Src:Start", "Panel:Over enter Src 5,5", "Panel:Over move Src 5,5",
                                                 "Panel:Over leave Src 25,26", "Dst:Over enter Src 5,6",
                                                 "Dst:Over move Src 5,6", "Dst:Over leave Src 5,6", "Dst:Drop Src 5,6",
                                                 "Src:End Dst 5,6"}));
}

TEST_F(ControlDragTest, ARefusingTargetGetsNoDropAndTheSourceEndsWithoutTarget) {
  struct TCase {
    const char* Name;
    bool HasHandler;
  };
  for (const TCase& c : {TCase{"refuses", true}, TCase{"no OnDragOver", false}}) {
    SCOPED_TRACE(c.Name);
    Log.Lines.clear();
    // Both passes share Dst, so the handler of the refusing pass has to be removed before the pass
    // that runs without one.
    Dst->OnDragOver = nullptr;
    Dst->OnDragDrop = [this](TObject*, TObject*, Integer, Integer) { Log.Lines.push_back("Dst:Drop"); };
    // Target replaces OnDragDrop as well as OnDragOver. In either pass a drop would still add a
    // line and fail the comparison.
    if (c.HasHandler) Log.Target(Dst, false);
    DragOnPress();
    TTestDriver::MouseDown(Src, 10, 10);
    TTestDriver::MouseMove(Src, 165, 26);
    EXPECT_EQ(Cursor(), crNoDrop);
    TTestDriver::MouseUp(Src, 165, 26);
    // A drag that ends without a target reports nil and (0, 0), whatever the release point was.
    // The refusing target still gets its enter, move and leave.
    const std::vector<std::string> expected =
        c.HasHandler ? std::vector<std::string>{"Src:Start", "Dst:Over enter Src 5,6", "Dst:Over move Src 5,6",
                                                "Dst:Over leave Src 5,6", "Src:End nil 0,0"}
                     : std::vector<std::string>{"Src:Start", "Src:End nil 0,0"};
    EXPECT_EQ(Log.Lines, expected);
    EXPECT_FALSE(Src->Dragging());
  }
}

TEST_F(ControlDragTest, EscOrARightPressCancelsAndTheTargetIsLeft) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Esc" : "right press");
    Log.Lines.clear();
    DragOnPress();
    Log.Target(Dst);
    TTestDriver::MouseDown(Src, 10, 10);
    TTestDriver::MouseMove(Src, 165, 26);
    if (escape) TTestDriver::Key(VK_ESCAPE);
    else TTestDriver::MouseDown(Src, 165, 26, mbRight);
    EXPECT_FALSE(Src->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
    // The right button is down only in the second pass. The left one is still held from the drag
    // in both, and releasing it after the cancel must add no line to the log.
    if (!escape) TTestDriver::MouseUp(Src, 165, 26, mbRight);
    TTestDriver::MouseUp(Src, 165, 26);
    // This is the list for Esc. For the right press one more move goes in at index 3, between the
    // first move and the leave.
    std::vector<std::string> expected{"Src:Start", "Dst:Over enter Src 5,6", "Dst:Over move Src 5,6",
                                      "Dst:Over leave Src 5,6", "Src:End nil 0,0"};
    // The driver moves the pointer to where it presses first.
    if (!escape) expected.insert(expected.begin() + 3, "Dst:Over move Src 5,6");
    EXPECT_EQ(Log.Lines, expected);
  }
}

TEST_F(ControlDragTest, APressThatStaysWithinTheThresholdIsAClick) {
  struct TCase {
    Integer Threshold, Dx, Dy;
    bool Drags;
  };
  // Each axis is measured by itself, and reaching the threshold is enough. With 10, a move of (9,
  // 9) stays a click although it is about 12.7 pixels long, while (10, 0) drags. The default,
  // asked for with -1, behaves as 5 here: (4, 4) clicks, while (5, 0) and (0, -5) drag.
  for (const TCase& c : {TCase{-1, 4, 4, false}, TCase{-1, 5, 0, true}, TCase{-1, 0, -5, true},
                         TCase{10, 9, 9, false}, TCase{10, 10, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.Threshold) + At(c.Dx, c.Dy));
    Log.Lines.clear();
    // Src is its own target, so source and target coordinates agree. The farthest release, at (50,
    // 40), still lies inside its 80 by 80 area.
    Log.Target(Src);
    // The handler refers to this pass's c, so it is installed again on each pass before the press.
    Src->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { Src->BeginDrag(false, c.Threshold); };
    Src->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
      Log.Lines.push_back("Src:Up" + At(X, Y));
    };
    TTestDriver::MouseDown(Src, 40, 40);
    TTestDriver::MouseMove(Src, 40 + c.Dx, 40 + c.Dy);
    TTestDriver::MouseUp(Src, 40 + c.Dx, 40 + c.Dy);
    const std::string to = At(40 + c.Dx, 40 + c.Dy);
    // OnStartDrag fires even when the press ends as a click, so both lists begin with Start. In
    // the click case the drag is ended first, then OnClick runs, and OnMouseUp comes last. A real
    // drag gives neither Click nor Up.
    const std::vector<std::string> expected =
        c.Drags ? std::vector<std::string>{"Src:Start", "Src:Over enter Src" + to, "Src:Over move Src" + to,
                                           "Src:Over leave Src" + to, "Src:Drop Src" + to, "Src:End Src" + to}
                : std::vector<std::string>{"Src:Start", "Src:End nil 0,0", "Src:Click", "Src:Up" + to};
    EXPECT_EQ(Log.Lines, expected);
  }
}

TEST_F(ControlDragTest, AnImmediateDragAsksTheControlUnderThePointerAtOnce) {
  Log.Target(Src);
  // There is no press in this test. The immediate drag takes its first point from where the
  // pointer already is, so the move has to come before BeginDrag.
  TTestDriver::MouseMove(Src, 20, 30);
  Src->BeginDrag(true);
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"Src:Start", "Src:Over enter Src 20,30", "Src:Over move Src 20,30"}));
  EXPECT_EQ(Cursor(), crDrag);
  // Passing false cancels: the source hears of an end without a target, and no drop is logged
  // although Src accepts.
  Src->EndDrag(false);
  EXPECT_EQ(Log.Lines.back(), "Src:End nil 0,0");
  EXPECT_FALSE(DragHoldsCapture());
}

TEST_F(ControlDragTest, ADragObjectFromOnStartDragIsTheSourceTargetsSee) {
  // The test owns this object on its stack. It is still read after the drag is over, so the drag
  // may only borrow it.
  TDragObject object;
  // This replaces the handler set by Log.Source, so no Start line is logged and the first entry is
  // the target's enter.
  Src->OnStartDrag = [&](TObject*, TDragObject*& DragObject) { DragObject = &object; };
  DragOnPress();
  Log.Target(Dst);
  TTestDriver::Drag(Src, TPoint(10, 10), TPoint(165, 26));
  EXPECT_EQ(Log.Lines.front(), "Dst:Over enter object 5,6");
  EXPECT_EQ(Log.Lines.back(), "Src:End Dst 5,6");
  EXPECT_TRUE(object.Dropped());
  EXPECT_EQ(object.DragTarget(), Dst);
}

TEST_F(ControlDragTest, AnAutomaticListSelectsThePressedItemThenDragsIt) {
  auto* list = Add<TListBox>(Top, Bounds(10, 100, 100, 90), clWindow, u"List");
  for (const char16_t* s : {u"one", u"two", u"three"}) list->Items()->Add(s);
  list->SetDragMode(dmAutomatic);
  Log.Source(list);
  Log.Target(Panel);
  ShowTop();
  // Item 1 is not selected beforehand, so finding it selected later proves that the press which
  // began the drag also chose it.
  const TPoint item = CenterPoint(list->ItemRect(1));
  // The driver takes both points in the source's coordinates, so Panel's (7, 8) is converted by
  // way of the screen. Panel lies above the list, which makes the resulting y negative.
  TTestDriver::Drag(list, item, list->ScreenToClient(Panel->ClientToScreen(TPoint(7, 8))));
  EXPECT_EQ(list->ItemIndex(), 1);
  // The selection is reported when the drag takes the mouse over from the list.
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"List:Start", "List:Click", "Panel:Over enter List 7,8",
                                                 "Panel:Over move List 7,8", "Panel:Over leave List 7,8",
                                                 "Panel:Drop List 7,8", "List:End Panel 7,8"}));
  // A plain click on an item selects it and reports it once.
  Log.Lines.clear();
  // One item height below the middle of item 1 is the middle of item 2.
  TTestDriver::Click(list, item.X, item.Y + list->ItemRect(1).Height());
  EXPECT_EQ(list->ItemIndex(), 2);
  // In automatic mode even a plain click opens and closes a drag. Here the click is reported
  // before the end, the reverse of the order for a drag begun in OnMouseDown.
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"List:Start", "List:Click", "List:End nil 0,0"}));
}

TEST_F(ControlDragTest, AnAutomaticListViewHandsItsPressedItemToTheListDroppedOn) {
  TListView* lists[2];
  for (int i = 0; i < 2; ++i) {
    // The lists start at x 10 and 150 and are 130 wide, so they don't overlap. The digit in each
    // caption tells which list an item came from.
    lists[i] = Add<TListView>(Top, Bounds(10 + 140 * i, 100, 130, 90), clWindow, i == 0 ? u"From" : u"To");
    lists[i]->SetViewStyle(vsReport);
    lists[i]->Columns()->Add()->SetWidth(120);
    for (const char16_t* s : {u"a", u"b", u"c"}) lists[i]->Items()->Add()->SetCaption(String(s) + (i == 0 ? u"1" : u"2"));
    lists[i]->SetDragMode(dmAutomatic);
  }
  std::string dropped;
  // Accepting nothing but list views is what makes the static_cast of Source in the drop handler
  // valid.
  lists[1]->OnDragOver = [](TObject*, TObject* Source, Integer, Integer, TDragState, bool& Accept) {
    Accept = dynamic_cast<TListView*>(Source) != nullptr;
  };
  // The moved item is read from the source's selection, so this also checks that the press
  // selected the row before the drag began. GetItemAt needs a point on a row, because its result
  // is used at once.
  lists[1]->OnDragDrop = [&](TObject* Sender, TObject* Source, Integer X, Integer Y) {
    const String moved = static_cast<TListView*>(Source)->Selected()->Caption();
    const String onto = static_cast<TListView*>(Sender)->GetItemAt(X, Y)->Caption();
    dropped = std::string(moved.begin(), moved.end()) + " onto " + std::string(onto.begin(), onto.end());
  };
  ShowTop();
  TListView* from = lists[0];
  // Header, two whole rows and half a row lead to the middle of the third row. Taking one row off
  // for the drop point gives the middle of the second, "b2".
  const Integer rowY = from->HeaderHeight() + 2 * from->RowHeight() + from->RowHeight() / 2;  // "c1"
  const TPoint onto = from->ScreenToClient(lists[1]->ClientToScreen(TPoint(20, rowY - from->RowHeight())));
  TTestDriver::Drag(from, TPoint(20, rowY), onto);
  EXPECT_EQ(dropped, "c1 onto b2");
}

TEST_F(ControlDragTest, ASourceFreedMidDragEndsItQuietly) {
  DragOnPress();
  Log.Target(Dst);
  TTestDriver::MouseDown(Src, 10, 10);
  TTestDriver::MouseMove(Src, 165, 26);
  // The lines logged so far are dropped, so the final comparison covers only what the deletion and
  // the later mouse input cause.
  Log.Lines.clear();
  // Src is deleted while the button is down and Dst is the current target. The pointer is not used
  // after this line.
  delete Src;
  EXPECT_EQ(GetCapture(), nullptr);
  // Panel's (26, 27) is Dst's (6, 7), and Dst still has its accepting handlers. A drag that had
  // outlived its source would log a move or a drop here.
  TTestDriver::MouseMove(Panel, 26, 27);
  TTestDriver::MouseUp(Panel, 26, 27);
  // Neither the target's leave nor the source's end is reported.
  EXPECT_EQ(Log.Lines, std::vector<std::string>{});
}

}  // namespace
