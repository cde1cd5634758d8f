// The axis under the user's hands: dragging scrolls or zooms it (Ctrl swaps the two), so do the
// wheel and the keys (which ignore Ctrl); each switches tracking off and reports the finished
// change; a master axis repeats its input on its siblings; hit test, cursor, hint and menu.

#include <cmath>
#include <string>

#include "platform/controls/Menus.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

// Shows and lays out the plot, then collects what it reports: finished range changes in Finished,
// clicks on an X axis in Clicks. The tests press and move at points taken from the scale's
// rectangle and compare the range with values worked out from the scale's length.
class AxisInput : public AxisTest {
protected:
  void SetUp() override {
    AxisTest::SetUp();
    Form->Show();
    // OnX and the expected values read the scale's rectangle and length, so the layout has to be
    // worked out before a test uses them.
    Plot->ReCalcLayout();
    Plot->OnXAxisMinSpanChangeFinished = [this](Integer Index, double OldMin, double OldSpan, double NewMin,
                                                double NewSpan) {
      Finished.push_back({Index, OldMin, OldSpan, NewMin, NewSpan});
    };
    Plot->OnClickXAxis = [this](Integer) { ++Clicks; };
  }
  // A point on the X axis's scale line, Offset pixels from the scale's middle.
  TPoint OnX(Integer Offset = 0) const {
    const TRect s = X()->ScaleRect();
    return TPoint((s.Left + s.Right) / 2 + Offset, s.Top + 10);
  }
  // Shift holds while the pointer moves (a press with Ctrl would toggle the axis's selection).
  void DragX(Integer Distance, TShiftState Shift = {}) {
    TTestDriver::MouseDown(Plot, OnX().X, OnX().Y, mbLeft);
    TTestDriver::MouseMove(Plot, OnX(Distance / 2).X, OnX().Y, Shift);
    // With two moves in each drag, a change reported per move would leave two entries in Finished
    // instead of one.
    TTestDriver::MouseMove(Plot, OnX(Distance).X, OnX().Y, Shift);
    TTestDriver::MouseUp(Plot, OnX(Distance).X, OnX().Y, mbLeft, Shift);
  }

  struct TFinished {
    Integer Index;
    double OldMin, OldSpan, NewMin, NewSpan;
  };
  std::vector<TFinished> Finished;
  Integer Clicks = 0;
};

TEST_F(AxisInput, DraggingTheScaleMovesItWithThePointer) {
  const double length = X()->ScaleLength();
  DragX(40);
  // The values follow the pointer, so dragging right lowers Min: on a scale 400 pixels long, 40
  // pixels are a tenth of the span, and Min goes from 0 to -10.
  EXPECT_NEAR(X()->Min(), -40 / length * 100, 1e-9);
  EXPECT_EQ(X()->Span(), 100);
  EXPECT_FALSE(X()->TrackingEnabled());
  ASSERT_EQ(Finished.size(), 1u);
  // The old value is the one before the press, not the one reached between the two moves.
  EXPECT_EQ(Finished[0].OldMin, 0);
  EXPECT_EQ(Finished[0].NewMin, X()->Min());
  EXPECT_EQ(Clicks, 1);
  // Tracking back on returns to the range before the drag.
  X()->SetTrackingEnabled(true);
  EXPECT_EQ(X()->Min(), 0);
}

TEST_F(AxisInput, InZoomModeOrWithCtrlDraggingZooms) {
  const double length = X()->ScaleLength();
  X()->SetMode(ipamZoom);
  DragX(40);
  // Dragging the full length would divide the span by 10^0.25. On a 400 pixel scale, 40 pixels
  // divide it by 10^0.025, about 1.059, so 100 becomes about 94.4 around an unchanged middle.
  EXPECT_NEAR(X()->Span(), 100 / std::pow(10.0, 40 / length / 4), 1e-9);
  EXPECT_NEAR(X()->Mid(), 50, 1e-9);
  // Ctrl turns zooming into scrolling for the drag.
  X()->SetMinSpan(0, 100);
  DragX(40, {ssCtrl});
  EXPECT_NEAR(X()->Min(), -40 / length * 100, 1e-9);
  EXPECT_EQ(X()->Span(), 100);
}

TEST_F(AxisInput, AVerticalScaleFollowsThePointerUpwards) {
  const TRect s = Y()->ScaleRect();
  const Integer x = s.Right - 10, y = (s.Top + s.Bottom) / 2;
  TTestDriver::Drag(Plot, TPoint(x, y), TPoint(x, y - 50));
  // Pixels grow downwards while values grow upwards, so an upward drag also lowers Min: 50 pixels
  // on a 200 pixel scale give -25.
  EXPECT_NEAR(Y()->Min(), -50.0 / Y()->ScaleLength() * 100, 1e-9);
}

TEST_F(AxisInput, TheWheelScrollsOrZoomsInSmallSteps) {
  TTestDriver::Click(Plot, OnX().X, OnX().Y);  // selects the axis
  Finished.clear();
  TTestDriver::Wheel(Plot, 120);
  EXPECT_DOUBLE_EQ(X()->Min(), 5);
  EXPECT_FALSE(X()->TrackingEnabled());
  // Only the wheel's direction counts, not its amount: -240 takes back the same twentieth of the
  // span that 120 added.
  TTestDriver::Wheel(Plot, -240);
  EXPECT_DOUBLE_EQ(X()->Min(), 0);
  X()->SetMode(ipamZoom);
  TTestDriver::Wheel(Plot, 120);
  EXPECT_NEAR(X()->Span(), 100 / std::pow(10.0, 0.025), 1e-9);
  // A wheel message without movement is left unhandled.
  EXPECT_FALSE(X()->DoMouseWheel(0, {}, 0, 0));
  EXPECT_TRUE(Finished.empty());  // the wheel reports no finished change
}

TEST_F(AxisInput, KeysScrollBySpansAndHundredthsAndIgnoreCtrl) {
  TTestDriver::Click(Plot, OnX().X, OnX().Y);
  Plot->SetFocus();
  struct Case {
    Word Key;
    TShiftState Shift;
    double Min;
  };
  // The cases build on each other, so their order matters: each starts from the Min the one before
  // it left. Page Up and End add a whole span, Page Down and Home take one away, and the arrows
  // move by a hundredth of it: 0, 100, 101, 100, 0, 1, 101, 1, 0.
  const Case cases[] = {{VK_PRIOR, {}, 100}, {VK_UP, {}, 101}, {VK_LEFT, {ssCtrl}, 100}, {VK_HOME, {}, 0},
                        {VK_RIGHT, {}, 1},   {VK_END, {ssCtrl}, 101}, {VK_NEXT, {}, 1}, {VK_DOWN, {}, 0}};
  for (const Case& c : cases) {
    Finished.clear();
    TTestDriver::Key(c.Key, c.Shift);
    EXPECT_NEAR(X()->Min(), c.Min, 1e-9) << c.Key;
    ASSERT_EQ(Finished.size(), 1u) << c.Key;
    EXPECT_NEAR(Finished[0].NewMin, c.Min, 1e-9);
  }
  // Any other key changes nothing, and says so.
  Finished.clear();
  TTestDriver::Key('A');
  EXPECT_TRUE(Finished.empty());
  X()->SetMode(ipamZoom);
  TTestDriver::Key(VK_PRIOR);
  // In zoom mode the same key divides the span by ten instead of scrolling by a whole span.
  EXPECT_NEAR(X()->Span(), 10, 1e-9);
}

TEST_F(AxisInput, AMasterAxisRepeatsItsInputOnItsSiblings) {
  TiPlotXAxis* second = Plot->GetXAxis(Plot->AddXAxis());
  TiPlotXAxis* first = X();
  Plot->ReCalcLayout();
  first->SetMasterUIInput(true);
  TTestDriver::Drag(Plot, OnX(), OnX(30));
  EXPECT_NE(first->Min(), 0);
  // The sibling repeats the pointer's travel in pixels, not the master's new range, and converts
  // it with its own length. For lengths 400 and 200, a drag of 30 gives -7.5 on the master and -15
  // on the sibling.
  EXPECT_NEAR(second->Min(), first->Min() * first->ScaleLength() / second->ScaleLength(), 1e-9);
  // The sibling's own input is not repeated.
  const double firstMin = first->Min();
  const TRect s = second->ScaleRect();
  TTestDriver::Drag(Plot, TPoint((s.Left + s.Right) / 2, s.Top + 10), TPoint((s.Left + s.Right) / 2 + 30, s.Top + 10));
  EXPECT_EQ(first->Min(), firstMin);
}

TEST_F(AxisInput, TheFocusRectangleIsHitWithoutItsRightAndBottomEdges) {
  const TRect f = X()->FocusRect();
  EXPECT_TRUE(X()->HitTest(f.Left, f.Top));
  EXPECT_TRUE(X()->HitTest(f.Right - 1, f.Bottom - 1));
  EXPECT_FALSE(X()->HitTest(f.Right, f.Top));
  EXPECT_FALSE(X()->HitTest(f.Left, f.Bottom));
}

TEST_F(AxisInput, TheCursorShowsWhatADragWouldDo) {
  EXPECT_EQ(X()->GetMouseCursor(OnX()), crHandPoint);
  X()->SetMode(ipamZoom);
  Y()->SetMode(ipamZoom);
  EXPECT_EQ(X()->GetMouseCursor(OnX()), crSizeWE);
  // The point lies on the X axis, yet the Y axis answers with its own cursor: direction and mode
  // decide here, not the position.
  EXPECT_EQ(Y()->GetMouseCursor(OnX()), crSizeNS);
  Plot->OnGetMouseCursorYAxis = [](Integer, TCursor& Cursor) { Cursor = crCross; };
  EXPECT_EQ(Y()->GetMouseCursor(OnX()), crCross);
}

TEST_F(AxisInput, TheHintShowsTheTitleUnlessTheAxisShowsIt) {
  TiHintData hint;
  TiPlotMouseData at;
  at.X = 100;
  at.Y = 250;
  Plot->OnXAxisCustomizeHint = [](Integer, String& Text) { Text += u" (s)"; };
  X()->DoMouseHint(at, hint);
  EXPECT_EQ(hint.Text, u"X-Axis 1 (s)");
  EXPECT_EQ(hint.Left, 100);
  // The hint stands 20 pixels above the pointer: 250 - 20.
  EXPECT_EQ(hint.Top, 230);
  EXPECT_GT(hint.Width, 4);
  X()->SetTitleShow(true);
  TiHintData none;
  X()->DoMouseHint(at, none);
  // The handler is still set, but its suffix does not appear on its own once the axis shows the
  // title itself.
  EXPECT_TRUE(none.Text.empty());
}

TEST_F(AxisInput, TheMenuOffersTrackingResumeValuesAndZoomToFit) {
  TPopupMenu* menu = Plot->PopupMenu();
  X()->PreparePopupMenu(menu);
  TMenuItem* items = menu->Items();
  ASSERT_EQ(items->Count(), 4);
  EXPECT_EQ(items->Items(0)->Caption(), u"Tracking Enabled");
  EXPECT_TRUE(items->Items(0)->Checked());
  EXPECT_EQ(items->Items(1)->Caption(), u"Update Resume Values");
  EXPECT_FALSE(items->Items(1)->Enabled());
  EXPECT_EQ(items->Items(2)->Caption(), u"Zoom to Fit");
  EXPECT_EQ(items->Items(3)->Caption(), u"Edit...");
  items->Items(0)->Click();
  EXPECT_FALSE(X()->TrackingEnabled());
  X()->SetMin(30);
  // The menu is prepared again because the state of its items is set at that moment; the second
  // one is enabled only now that tracking is off.
  X()->PreparePopupMenu(menu);
  EXPECT_TRUE(menu->Items()->Items(1)->Enabled());
  menu->Items()->Items(1)->Click();
  X()->SetMin(70);
  X()->SetTrackingEnabled(true);
  EXPECT_EQ(X()->Min(), 30);  // the updated resume values
}

TEST_F(AxisInput, SelectingAnotherObjectDeselectsTheAxisUnlessShiftOrCtrlAddsAxes) {
  X()->SetUserSelected(true);
  Y()->SetUserSelected(true);
  EXPECT_FALSE(X()->UserSelected());
  X()->SetUserSelected(true);
  // The shift state is set on the axis that is to stay selected, not on the one being added.
  X()->SetShiftState(TShiftState{ssShift});
  Y()->SetUserSelected(true);
  EXPECT_TRUE(X()->UserSelected());
  // The shift state on X still holds, but it only protects against other axes; a data view takes
  // the selection alone.
  Plot->GetDataView(0)->SetUserSelected(true);
  EXPECT_FALSE(X()->UserSelected());
}

}  // namespace
