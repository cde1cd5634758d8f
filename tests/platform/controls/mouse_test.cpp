// Mouse input through the whole pipeline (the driver hands it to the top level's sink): routing to
// the topmost enabled control, capture, enter/leave, double clicks, the wheel, cursors, context
// menus, hit-test transparency and the window scroll bars.

#include <string>

#include "platform/controls/Menus.h"
#include "tests/platform/controls/ControlTreeFixture.h"

namespace {

using MouseTest = ControlTreeTest;

// The cast is unchecked, so Sender must be a TComponent. Each character is narrowed on its own, so
// control names in these tests have to stay plain ASCII to match the expected lines.
std::string Name(TObject* Sender) {
  const String n = static_cast<TComponent*>(Sender)->Name();
  return std::string(n.begin(), n.end());
}

// Wires a control's mouse events to a log of "Name:Event x,y" lines.
struct TMouseLog {
  // All watched controls write into this one list, so it also proves the order of events between
  // different controls, not just within one.
  std::vector<std::string> Lines;
  // Replaces whatever handlers the control had for these events. The new ones hold a pointer to
  // this log, so it must not be copied or moved while a watched control can still fire them.
  void Watch(TControl* C) {
    C->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, Integer X, Integer Y) {
      // Only the right button is marked, so a middle press would read like a left one. A right
      // press at 2,3 gives "Label:DownR 2,3", the second press of a double click "Takes:Down+dbl
      // 3,4".
      Lines.push_back(Name(S) + ":Down" + (B == mbRight ? "R" : "") + (Sh.Contains(ssDouble) ? "+dbl " : " ") +
                      std::to_string(X) + "," + std::to_string(Y));
    };
    // The button is left out here, so a right release reads the same as a left one.
    C->OnMouseUp = [this](TObject* S, TMouseButton, TShiftState, Integer X, Integer Y) {
      Lines.push_back(Name(S) + ":Up " + std::to_string(X) + "," + std::to_string(Y));
    };
    C->OnMouseMove = [this](TObject* S, TShiftState, Integer X, Integer Y) {
      Lines.push_back(Name(S) + ":Move " + std::to_string(X) + "," + std::to_string(Y));
    };
    C->OnClick = [this](TObject* S) { Lines.push_back(Name(S) + ":Click"); };
    C->OnDblClick = [this](TObject* S) { Lines.push_back(Name(S) + ":DblClick"); };
    C->OnMouseEnter = [this](TObject* S) { Lines.push_back(Name(S) + ":Enter"); };
    C->OnMouseLeave = [this](TObject* S) { Lines.push_back(Name(S) + ":Leave"); };
  }
  // The lines without the moves.
  std::vector<std::string> Buttons() const {
    // Filters by the text after the colon, which leaves Down, Up, Click and DblClick in their
    // original order. The driver moves the pointer before it presses, so without this each click
    // would drag move and enter lines into the comparison.
    std::vector<std::string> out;
    for (const auto& l : Lines)
      if (l.find(":Move") == std::string::npos && l.find(":Enter") == std::string::npos &&
          l.find(":Leave") == std::string::npos)
        out.push_back(l);
    return out;
  }
};

TEST_F(MouseTest, AClickReachesTheTopmostControlInItsOwnCoordinates) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(10, 10, 100, 100), clBlue, u"Panel");
  auto* label = Add<TProbeGraphic>(panel, Bounds(20, 20, 30, 30), clRed, u"Label");
  ShowTop();
  TMouseLog log;
  log.Watch(panel);
  log.Watch(label);
  // The label's 5,6 is 25,26 on the panel and 35,36 on Top, yet the log must show 5,6. OnClick
  // fires before OnMouseUp, and the panel beneath logs no button events.
  TTestDriver::Click(label, 5, 6);
  EXPECT_EQ(log.Buttons(), (std::vector<std::string>{"Label:Down 5,6", "Label:Click", "Label:Up 5,6"}));
  log.Lines.clear();
  // The label covers 20 up to 50 on the panel in both directions, so 70,70 misses it and the panel
  // itself is hit.
  TTestDriver::Click(panel, 70, 70);
  EXPECT_EQ(log.Buttons(), (std::vector<std::string>{"Panel:Down 70,70", "Panel:Click", "Panel:Up 70,70"}));
}

TEST_F(MouseTest, TheCaptureKeepsTheMouseUntilReleaseAndAReleaseOutsideIsNoClick) {
  auto* a = Add<TProbeWindow>(Top, Bounds(0, 0, 50, 50), clBlue, u"A");
  auto* b = Add<TProbeGraphic>(Top, Bounds(100, 0, 50, 50), clRed, u"B");
  ShowTop();
  TMouseLog log;
  log.Watch(a);
  log.Watch(b);
  // The press alone makes A's window the capture holder; no handler asks for it.
  TTestDriver::MouseDown(a, 10, 10);
  EXPECT_EQ(GetCapture(), a->Handle());
  // The pointer is over B now, but the move and the release must both go to A.
  TTestDriver::MouseMove(b, 5, 5, {ssLeft});
  TTestDriver::MouseUp(b, 5, 5);
  EXPECT_EQ(GetCapture(), nullptr);
  // B's 5,5 lies at 105,5 on Top, and A sits at Top's origin, so A hears 105,5. That is outside
  // its 50 by 50 area, hence an Up without a Click. B must not appear at all.
  EXPECT_EQ(log.Buttons(), (std::vector<std::string>{"A:Down 10,10", "A:Up 105,5"}));
  // Searched for rather than compared with the last line, because the release has been logged
  // after the move.
  EXPECT_NE(std::find(log.Lines.begin(), log.Lines.end(), "A:Move 105,5"), log.Lines.end());
}

TEST_F(MouseTest, AGraphicControlCapturesThroughItsParentAndLosesItOnCancelMode) {
  auto* label = Add<TProbeGraphic>(Top, Bounds(10, 10, 30, 30), clRed, u"Label");
  auto* other = Add<TProbeWindow>(Top, Bounds(100, 10, 30, 30), clBlue, u"Other");
  ShowTop();
  TMouseLog log;
  log.Watch(label);
  TTestDriver::MouseDown(label, 1, 1);
  // A graphic control has no window handle of its own, so the window capture is held by its parent
  // while the mouse events still go to the label.
  EXPECT_EQ(GetCapture(), Top->Handle());
  TTestDriver::MouseMove(other, 0, 0, {ssLeft});
  // Other's 0,0 is 100,10 on Top; less the label's own 10,10 that makes 90,0.
  EXPECT_EQ(log.Lines.back(), "Label:Move 90,0");
  // Cancelling has to drop the window capture as well as the press the label still remembers.
  other->SendCancelMode(other);
  EXPECT_EQ(GetCapture(), nullptr);
  // The cancelled press ends with a release far outside, so it is no click.
  EXPECT_EQ(log.Buttons(), (std::vector<std::string>{"Label:Down 1,1", "Label:Up -1,-1"}));
}

TEST_F(MouseTest, EnterAndLeaveGoToTheTopmostControlUnderThePointerOnly) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clBlue, u"Panel");
  auto* label = Add<TProbeGraphic>(panel, Bounds(10, 10, 20, 20), clRed, u"Label");
  auto* side = Add<TProbeWindow>(Top, Bounds(150, 0, 50, 50), clBlue, u"Side");
  ShowTop();
  TMouseLog log;
  // Top is watched too, to show that it hears no enter or leave while one of its descendants is
  // the control under the pointer.
  for (TControl* c : std::initializer_list<TControl*>{Top, panel, label, side}) log.Watch(c);
  // Returns the enter and leave lines and empties the whole log, so each expectation below covers
  // only the driver call just before it.
  auto transitions = [&] {
    std::vector<std::string> out;
    for (const auto& l : log.Lines)
      if (l.find("Enter") != std::string::npos || l.find("Leave") != std::string::npos) out.push_back(l);
    log.Lines.clear();
    return out;
  };
  TTestDriver::MouseMove(panel, 50, 50);
  EXPECT_EQ(transitions(), std::vector<std::string>{"Panel:Enter"});
  // The pointer is still inside the panel's rectangle, but the label is now the topmost control
  // there, so the panel hears a leave. The leave comes before the enter.
  TTestDriver::MouseMove(label, 5, 5);
  EXPECT_EQ(transitions(), (std::vector<std::string>{"Panel:Leave", "Label:Enter"}));
  TTestDriver::MouseMove(side, 5, 5);
  EXPECT_EQ(transitions(), (std::vector<std::string>{"Label:Leave", "Side:Enter"}));
  // The pointer goes out of the window altogether, so the leave has no matching enter elsewhere.
  TTestDriver::MouseLeave(side);
  EXPECT_EQ(transitions(), std::vector<std::string>{"Side:Leave"});
}

TEST_F(MouseTest, TheSecondPressOfADoubleClickFiresDblClickBeforeItsMouseDown) {
  auto* takes = Add<TProbeGraphic>(Top, Bounds(0, 0, 50, 50), clRed, u"Takes");
  auto* plain = Add<TProbeGraphic>(Top, Bounds(100, 0, 50, 50), clRed, u"Plain");
  // Without csDoubleClicks the control treats the second press as an ordinary one.
  plain->SetControlStyle(plain->ControlStyle() - TControlStyle{csDoubleClicks});
  ShowTop();
  TMouseLog log;
  log.Watch(takes);
  log.Watch(plain);
  // The second press gives DblClick and then a Down with ssDouble in its shift state. Its release
  // brings no further Click, so the pair yields one Click and one DblClick.
  TTestDriver::DoubleClick(takes, 3, 4);
  EXPECT_EQ(log.Buttons(), (std::vector<std::string>{"Takes:Down 3,4", "Takes:Click", "Takes:Up 3,4", "Takes:DblClick",
                                                      "Takes:Down+dbl 3,4", "Takes:Up 3,4"}));
  log.Lines.clear();
  // Here the same input is two full clicks: Down, Click, Up twice over, with neither DblClick nor
  // "+dbl".
  TTestDriver::DoubleClick(plain, 3, 4);
  EXPECT_EQ(log.Buttons(), (std::vector<std::string>{"Plain:Down 3,4", "Plain:Click", "Plain:Up 3,4", "Plain:Down 3,4",
                                                      "Plain:Click", "Plain:Up 3,4"}));
}

TEST_F(MouseTest, DisabledControlsAndChildrenOfDisabledParentsPassTheMouseUp) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clBlue, u"Panel");
  auto* child = Add<TProbeWindow>(panel, Bounds(10, 10, 30, 30), clRed, u"Child");
  auto* label = Add<TProbeGraphic>(Top, Bounds(150, 0, 30, 30), clRed, u"Label");
  ShowTop();
  TMouseLog log;
  for (TControl* c : std::initializer_list<TControl*>{Top, panel, child, label}) log.Watch(c);
  // Only the panel is disabled. The child in it must stop taking the mouse as well, though its own
  // flag is untouched, which the last check confirms.
  panel->SetEnabled(false);
  label->SetEnabled(false);
  // The child's 1,1 is 11,11 on Top, since both panel and child pass the click up. The label's 1,1
  // arrives as 151,1 in the same way.
  TTestDriver::Click(child, 1, 1);
  TTestDriver::Click(label, 1, 1);
  EXPECT_EQ(log.Buttons(), (std::vector<std::string>{"Top:Down 11,11", "Top:Click", "Top:Up 11,11", "Top:Down 151,1",
                                                      "Top:Click", "Top:Up 151,1"}));
  EXPECT_TRUE(child->Enabled());
}

TEST_F(MouseTest, TheWheelGoesToTheWindowUnderThePointerThenUpItsParentsUntilHandled) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clBlue, u"Panel");
  auto* child = Add<TProbeWindow>(panel, Bounds(10, 10, 30, 30), clRed, u"Child");
  auto* focused = Add<TProbeWindow>(Top, Bounds(120, 0, 50, 50), clGreen, u"Focused");
  ShowTop();
  std::vector<std::string> asked;
  child->OnMouseWheel = [&](TObject*, TShiftState, Integer Delta, TPoint, bool& Handled) {
    asked.push_back("child " + std::to_string(Delta));
    // Leaving Handled false is what sends the wheel on to the panel.
    Handled = false;
  };
  // The panel has only the handler for turning down, which is asked because the delta is negative.
  // Pos is in screen coordinates, as the comparison with ClientToScreen below shows.
  panel->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint Pos, bool& Handled) {
    asked.push_back("panel down at " + std::to_string(Pos.X) + "," + std::to_string(Pos.Y));
    Handled = true;
  };
  focused->OnMouseWheel = [&](TObject*, TShiftState, Integer, TPoint, bool&) { asked.push_back("focused"); };
  Top->OnMouseWheel = [&](TObject*, TShiftState, Integer, TPoint, bool&) { asked.push_back("top"); };
  // The focus is put on a window away from the pointer, so a wheel routed by focus would show up
  // as "focused".
  SetFocus(focused->Handle());
  TTestDriver::Wheel(child, -WHEEL_DELTA);
  // The driver turns the wheel over the middle of the control: 15,15 in a child of 30 by 30.
  const TPoint centre = child->ClientToScreen(TPoint(15, 15));
  EXPECT_EQ(asked, (std::vector<std::string>{"child -120", "panel down at " + std::to_string(centre.X) + "," +
                                                               std::to_string(centre.Y)}));
  // A disabled window lets it through to its parent, as it does a click.
  asked.clear();
  child->SetEnabled(false);
  // The wheel turns up this time, so the panel's OnMouseWheelDown is not asked and the message
  // climbs on to Top. With a negative delta the panel would have taken it.
  TTestDriver::Wheel(child, WHEEL_DELTA);
  EXPECT_EQ(asked, (std::vector<std::string>{"top"}));
}

TEST_F(MouseTest, TheCursorComesFromTheScreenThenTheControlThenItsParents) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clBlue, u"Panel");
  auto* child = Add<TProbeWindow>(panel, Bounds(10, 10, 30, 30), clRed, u"Child");
  auto* label = Add<TProbeGraphic>(panel, Bounds(50, 50, 30, 30), clRed, u"Label");
  ShowTop();
  auto* headless = HeadlessWindowSystem();
  panel->SetCursor(crHandPoint);
  label->SetCursor(crIBeam);
  // The child has no cursor of its own, so the panel's hand shows over it.
  TTestDriver::MouseMove(child, 1, 1);
  EXPECT_EQ(headless->CurrentCursor(), crHandPoint);
  TTestDriver::MouseMove(label, 1, 1);
  EXPECT_EQ(headless->CurrentCursor(), crIBeam);
  // 250,150 is outside the panel, and Top has no cursor set yet, so the search ends at the arrow.
  TTestDriver::MouseMove(Top, 250, 150);
  EXPECT_EQ(headless->CurrentCursor(), crArrow);
  Top->SetCursor(crSizeAll);  // changes under the pointer show at once
  EXPECT_EQ(headless->CurrentCursor(), crSizeAll);
  // The screen's cursor goes before the panel's hand, which would otherwise show over the child.
  ControlHooks().ScreenCursor = [] { return TCursor{crHourGlass}; };
  TTestDriver::MouseMove(child, 2, 2);
  // Removed before the check so that it cannot reach into later tests. The cursor chosen by the
  // last move stays until something sets it again.
  ControlHooks().ScreenCursor = nullptr;
  EXPECT_EQ(headless->CurrentCursor(), crHourGlass);
}

TEST_F(MouseTest, ARightClickAsksForAContextPopupAndUnhandledRequestsGoToTheParent) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(10, 10, 100, 100), clBlue, u"Panel");
  auto* label = Add<TProbeGraphic>(panel, Bounds(20, 20, 30, 30), clRed, u"Label");
  ShowTop();
  std::vector<std::string> asked;
  label->OnContextPopup = [&](TObject*, TPoint P, bool& Handled) {
    asked.push_back("label " + std::to_string(P.X) + "," + std::to_string(P.Y));
    // Refusing the request passes it to the panel, with the point converted: the label's 2,3 plus
    // its place at 20,20 gives 22,23.
    Handled = false;
  };
  panel->OnContextPopup = [&](TObject*, TPoint P, bool& Handled) {
    asked.push_back("panel " + std::to_string(P.X) + "," + std::to_string(P.Y));
    Handled = true;
  };
  TMouseLog log;
  log.Watch(label);
  TTestDriver::Click(label, 2, 3, mbRight);
  EXPECT_EQ(asked, (std::vector<std::string>{"label 2,3", "panel 22,23"}));
  // The request comes with the release, before OnMouseUp.
  EXPECT_EQ(log.Buttons(), (std::vector<std::string>{"Label:DownR 2,3", "Label:Up 2,3"}));
  asked.clear();
  // A position of -1 marks a request that came from the keyboard. It reaches the handler as -1,-1
  // and is not converted to client coordinates.
  panel->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->Handle()), -1);
  EXPECT_EQ(asked, std::vector<std::string>{"panel -1,-1"});
}

TEST_F(MouseTest, AnUnhandledRequestShowsThePopupMenuWhichTheControlForgetsWhenFreed) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(10, 10, 100, 100), clBlue, u"Panel");
  ShowTop();
  // Created without an owner, so the test has to delete it itself.
  auto* menu = new TPopupMenu(nullptr);
  panel->SetPopupMenu(menu);
  std::vector<std::string> shown;
  // Kept so that the hook can be put back; the replacement refers to locals of this test and must
  // not outlive them.
  const auto installed = ControlHooks().PopupMenu;
  ControlHooks().PopupMenu = [&](TControl* C, TPopupMenu* M, TPoint At) {
    shown.push_back(Name(C) + (M == menu ? " menu at " : " ? at ") + std::to_string(At.X) + "," + std::to_string(At.Y));
    return true;
  };
  TTestDriver::Click(panel, 5, 6, mbRight);
  panel->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->Handle()), -1);  // from the keyboard
  ControlHooks().PopupMenu = installed;
  // The points are on the screen, where Top's client area starts at 100,100. The click gives
  // 100+10+5 and 100+10+6; the keyboard request has no point, so the menu goes to the panel's
  // corner at 110,110.
  EXPECT_EQ(shown, (std::vector<std::string>{"Panel menu at 115,116", "Panel menu at 110,110"}));
  // The panel still refers to the menu here, and has to drop that pointer when the menu goes.
  delete menu;
  EXPECT_EQ(panel->PopupMenu(), nullptr);
}

// A window that gives up every hit test: it answers WM_NCHITTEST itself without asking the base
// class and passes all other messages on. It still paints and has bounds, but the mouse goes to
// what lies beneath.
class TGlassWindow : public TProbeWindow {
public:
  using TProbeWindow::TProbeWindow;
  void Dispatch(TMessage& M) override {
    if (M.Msg == WM_NCHITTEST) {
      M.Result = HTTRANSPARENT;
      return;
    }
    TProbeWindow::Dispatch(M);
  }
};

TEST_F(MouseTest, AWindowAnsweringTransparentLetsTheMouseThroughToWhatLiesUnder) {
  auto* under = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clBlue, u"Under");
  // Has the same bounds as Under and is added after it, so it lies on top and would take the click
  // if it answered normally.
  auto* glass = Add<TGlassWindow>(Top, Bounds(0, 0, 100, 100), clRed, u"Glass");
  ShowTop();
  TMouseLog log;
  log.Watch(under);
  log.Watch(glass);
  TTestDriver::Click(glass, 5, 5);
  EXPECT_EQ(log.Buttons(), (std::vector<std::string>{"Under:Down 5,5", "Under:Click", "Under:Up 5,5"}));
}

TEST_F(MouseTest, EveryMouseMessageIsShownToTheHookFirst) {
  auto* label = Add<TProbeGraphic>(Top, Bounds(0, 0, 30, 30), clRed, u"Label");
  ShowTop();
  std::vector<UINT> seen;
  // Only messages for the label are kept. The hook merely records, so the message goes on to the
  // control unchanged.
  ControlHooks().MouseMessage = [&](TControl* C, TMessage& M) {
    if (C == label) seen.push_back(M.Msg);
  };
  TTestDriver::Click(label, 1, 1);
  // The hook refers to locals of this test, so it has to be gone before they are.
  ControlHooks().MouseMessage = nullptr;
  // The first message is the driver moving the pointer to the spot before it presses.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(MouseTest, ClicksAndDragsOnAWindowScrollBarSendScrollCodes) {
  auto* list = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 120), clBlue, u"List");
  ShowTop();
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 99;
  // With a page of 10 in a range of 0 to 99 the highest position is 99 - 10 + 1 = 90.
  info.nPage = 10;
  SetScrollInfo(list->Handle(), SB_VERT, &info, true);
  EXPECT_EQ(list->ClientRect(), TRect(0, 0, 100 - 17, 120));
  std::vector<std::pair<Word, Integer>> codes;
  list->OnClick = nullptr;
  // The previous procedure is kept and called at the end of the new one, so the window goes on
  // handling its messages as before.
  const auto logged = list->WindowProc;
  // Records each scroll code with its position and then moves the bar as a list would. Scroll
  // messages only report what the user wants; the window has to set the new position itself.
  list->WindowProc = [&codes, logged, list](TMessage& M) {
    if (M.Msg == WM_VSCROLL) {
      codes.emplace_back(LoWord(M.WParam), static_cast<SmallInt>(HiWord(M.WParam)));
      const Word code = LoWord(M.WParam);
      if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) SetScrollPos(list->Handle(), SB_VERT, HiWord(M.WParam), true);
      if (code == SB_LINEDOWN) SetScrollPos(list->Handle(), SB_VERT, GetScrollPos(list->Handle(), SB_VERT) + 1, true);
    }
    logged(M);
  };
  // The bar lies right of the client area: its lower arrow is the last 17 pixels.
  const Integer barX = 83 + 8;
  // Aimed at Top, because the bar is outside the list's client area. The list sits at Top's
  // origin, so the coordinates agree: x 91 is in the bar's 83 to 99, y 115 in the lower arrow's
  // 103 to 119.
  TTestDriver::Click(Top, barX, 120 - 5);
  // One code for the press and one for the release.
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0].first, SB_LINEDOWN);
  EXPECT_EQ(codes[1].first, SB_ENDSCROLL);
  EXPECT_EQ(GetScrollPos(list->Handle(), SB_VERT), 1);

  codes.clear();
  // Puts the thumb back at the top, where the drag takes hold of it.
  SetScrollPos(list->Handle(), SB_VERT, 0, true);
  // Drags from just below the upper arrow, y 20, to just above the lower one, y 100. The moves
  // send SB_THUMBTRACK, the release SB_THUMBPOSITION and then SB_ENDSCROLL.
  TTestDriver::Drag(Top, TPoint(barX, 17 + 3), TPoint(barX, 120 - 17 - 3), mbLeft, 3);
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes[codes.size() - 2].first, SB_THUMBPOSITION);
  EXPECT_EQ(codes[codes.size() - 2].second, 90);  // the thumb at the bottom stands for the last page
  EXPECT_EQ(codes.back().first, SB_ENDSCROLL);
  EXPECT_EQ(codes.front().first, SB_THUMBTRACK);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace

namespace {

TEST_F(MouseTest, ACaptureHolderInAnotherWindowGetsTheMouseInItsOwnCoordinates) {
  ShowTop();
  auto* popup = new TProbeWindow(nullptr);
  popup->SetName(u"Popup");
  popup->SetStyle(WS_POPUP);
  popup->SetBounds(500, 400, 80, 60);
  popup->Show();
  TTestDriver::ProcessMessages();
  TMouseLog log;
  log.Watch(popup);
  // The capture is taken by hand; the popup was never pressed.
  SetCapture(popup->Handle());
  TTestDriver::Click(Top, 10, 20);  // a press outside the popup, over the other window
  // Top's 10,20 is 110,120 on the screen. Less the popup's 500,400 that is -390,-280. The point is
  // outside the popup, so there is no Click.
  EXPECT_EQ(log.Buttons(), (std::vector<std::string>{"Popup:Down -390,-280", "Popup:Up -390,-280"}));
  // Where the window system has the popup is what counts, even before it reports the move.
  popup->NativeWindow()->SetBounds(Bounds(520, 430, 80, 60));
  log.Lines.clear();
  // The release of the first click ended the capture, so it has to be taken again.
  SetCapture(popup->Handle());
  TTestDriver::Click(Top, 10, 20);
  // The same screen point, 110,120, now measured from 520,430.
  EXPECT_EQ(log.Buttons(), (std::vector<std::string>{"Popup:Down -410,-310", "Popup:Up -410,-310"}));
  delete popup;
}

}  // namespace

namespace {

TEST_F(MouseTest, WhileTheMouseIsCapturedOnlyTheHolderHearsItLeaveAndComeBack) {
  auto* a = Add<TProbeWindow>(Top, Bounds(0, 0, 50, 50), clBlue, u"A");
  auto* b = Add<TProbeWindow>(Top, Bounds(100, 0, 50, 50), clBlue, u"B");
  ShowTop();
  TMouseLog log;
  log.Watch(a);
  log.Watch(b);
  TTestDriver::MouseDown(a, 10, 10);
  // A hears a leave although it holds the capture, and B hears nothing although the pointer is
  // over it.
  TTestDriver::MouseMove(b, 10, 10, {ssLeft});
  // Coming back over the holder counts as a new enter. The release then happens inside A, so no
  // further transition follows.
  TTestDriver::MouseMove(a, 20, 20, {ssLeft});
  TTestDriver::MouseUp(a, 20, 20);
  std::vector<std::string> transitions;
  for (const auto& l : log.Lines)
    if (l.find("Enter") != std::string::npos || l.find("Leave") != std::string::npos) transitions.push_back(l);
  EXPECT_EQ(transitions, (std::vector<std::string>{"A:Enter", "A:Leave", "A:Enter"}));
}

}  // namespace
