// The data view: percentages of its area, its grid at the axes' ticks, the zoom box, and the
// mouse and wheel driving the axes.

#include <cmath>

#include "charting/plot/iPlotToolBar.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

// The tests start from the axes that AxisTest sets up and read what the view does through three
// things: pixels of a painted picture, the Min, Max and Span of the axes, and the view's own
// state. Several checks count on both axes running from 0 to 100 at the start.
class DataView : public AxisTest {
protected:
  void SetUp() override {
    AxisTest::SetUp();
    Form->Show();
    // With the layout worked out here, DrawRect and PositionToPixels can be read before the first
    // paint.
    Plot->ReCalcLayout();
  }
  TiPlotDataView* View() const { return Plot->GetDataView(0); }
  TPoint Middle() const {
    const TRect r = View()->DrawRect();
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // A tick of the axis at Position (nullptr when there is none).
  static const TiPlotTickObject* TickAt(TiPlotAxis* Axis, double Position) {
    // Positions are compared exactly, so ask for whole numbers such as 40. The result points at a
    // tick owned by the axis and goes stale with the next paint.
    for (Integer i = 0; i < Axis->TickListCount(); ++i)
      if (Axis->GetTickObject(i)->Position == Position) return Axis->GetTickObject(i);
    return nullptr;
  }
};

TEST_F(DataView, PercentagesRunFromTheLeftAndFromTheBottom) {
  // The area is 400 pixels wide and 200 high. Pixel 300 across gives (300 - 100) / 400 = 50 %, and
  // pixel 100 down gives (250 - 100) / 200 = 75 %, counted up from the bottom edge.
  View()->SetDrawRect(TRect(100, 50, 500, 250));
  EXPECT_DOUBLE_EQ(View()->PixelsXToPositionPercent(100), 0);
  EXPECT_DOUBLE_EQ(View()->PixelsXToPositionPercent(300), 50);
  EXPECT_DOUBLE_EQ(View()->PixelsYToPositionPercent(250), 0);
  EXPECT_DOUBLE_EQ(View()->PixelsYToPositionPercent(100), 75);
  EXPECT_EQ(View()->PositionPercentToPixelsX(25), 200);
  EXPECT_EQ(View()->PositionPercentToPixelsY(0), 250);
  EXPECT_EQ(View()->PositionPercentToPixelsY(100), 50);
  View()->SetDrawRect(TRect(100, 50, 101, 51));
  EXPECT_EQ(View()->PositionPercentToPixelsX(50), 100);  // 100.5: halves go to the even pixel
  // Here 51 - 0.5 = 50.5, which also goes to the even pixel.
  EXPECT_EQ(View()->PositionPercentToPixelsY(50), 50);
  // A view with no width or height maps every pixel to 0 %.
  View()->SetDrawRect(TRect(100, 50, 100, 50));
  // Dividing by the width or height would have no usable result here, so 0 is expected even for
  // pixels outside the rectangle.
  EXPECT_EQ(View()->PixelsXToPositionPercent(180), 0);
  EXPECT_EQ(View()->PixelsYToPositionPercent(10), 0);
}

TEST_F(DataView, TheGridFollowsTheMajorTicksOfItsAxes) {
  // Ranges whose ends are no ticks, so that no grid line lies on the frame.
  X()->SetMinSpan(5, 100);
  Y()->SetMinSpan(5, 100);
  auto picture = Picture();
  const TRect r = View()->DrawRect();
  // Teal is the view's own background and can only show once the view is no longer transparent;
  // until then black shows through.
  const TColor green = Rgb(clGreen), teal = Rgb(clTeal), background = Rgb(clBlack);
  // Ticks are made afresh at every paint: keep their pixels.
  ASSERT_TRUE(TickAt(X(), 40) && TickAt(X(), 50) && TickAt(Y(), 60));
  // Nothing below changes a range or the layout, so these pixels stay right for the later
  // pictures.
  const Integer xMajor = TickAt(X(), 40)->PositionPixels, xMinor = TickAt(X(), 50)->PositionPixels;
  const Integer yMajor = TickAt(Y(), 60)->PositionPixels;
  EXPECT_EQ(At(picture.get(), xMajor, r.Top + 5), green);
  EXPECT_EQ(At(picture.get(), xMinor, r.Top + 5), background);  // transparent view
  EXPECT_EQ(At(picture.get(), r.Left + 5, yMajor), green);
  // Frame lines on all four sides, the bottom one reaching the corner.
  EXPECT_EQ(At(picture.get(), r.Left, r.Top + 5), green);
  // The right and bottom frame lines lie on r.Right and r.Bottom themselves, not one pixel inside
  // them.
  EXPECT_EQ(At(picture.get(), r.Right, r.Top + 5), green);
  EXPECT_EQ(At(picture.get(), r.Left + 7, r.Top), green);
  EXPECT_EQ(At(picture.get(), r.Right, r.Bottom), green);
  // Minor lines, custom colours, styles and widths.
  View()->SetBackgroundTransparent(false);
  View()->SetGridLineShowXMinors(true);
  View()->SetGridLineXMajorCustom(true);
  View()->SetGridLineXMajorColor(clRed);
  View()->SetGridLineXMajorWidth(3);
  View()->SetGridLineShowLeft(false);
  picture = Picture();
  EXPECT_EQ(At(picture.get(), xMinor, r.Top + 5), green);
  // A width of 3 covers one pixel on either side of the tick, so both neighbours are sampled
  // rather than the centre.
  EXPECT_EQ(At(picture.get(), xMajor - 1, r.Top + 5), Rgb(clRed));
  EXPECT_EQ(At(picture.get(), xMajor + 1, r.Top + 5), Rgb(clRed));
  EXPECT_EQ(At(picture.get(), r.Left, r.Top + 5), teal);
  EXPECT_EQ(At(picture.get(), r.Right, r.Top + 5), green);
  View()->SetGridLineMinorStyle(ipglsDot);
  picture = Picture();
  Integer dots = 0;
  // Of the 40 rows sampled a solid line would colour all and a missing one none; the loose bounds
  // accept a dotted line without fixing its pattern.
  for (Integer y = r.Top + 1; y < r.Top + 41; ++y) dots += At(picture.get(), xMinor, y) == green;
  EXPECT_GT(dots, 5);
  EXPECT_LT(dots, 35);
  View()->SetGridShow(false);
  picture = Picture();
  // Hiding the grid takes the frame with it, so even the corner pixel shows the background.
  EXPECT_EQ(At(picture.get(), xMajor, r.Top + 5), teal);
  EXPECT_EQ(At(picture.get(), r.Right, r.Bottom), teal);
}

TEST_F(DataView, TheGridCanFollowAllAxesOfAKindOrNone) {
  TiPlotXAxis* second = Plot->GetXAxis(Plot->AddXAxis());
  // Tick 10 lies halfway along 5 to 15, while tick 40 lies at 40 % of the first axis, so the two
  // samples fall on different pixels.
  second->SetMinSpan(5, 10);
  auto pictureOf = [&] {
    // The paint has to come before the look-up, because TickAt must search the ticks that belong
    // to this picture.
    auto picture = Picture();
    const TRect r = View()->DrawRect();
    return std::pair{At(picture.get(), TickAt(X(), 40)->PositionPixels, r.Top + 5),
                     At(picture.get(), TickAt(second, 10)->PositionPixels, r.Top + 5)};
  };
  EXPECT_EQ(pictureOf(), std::pair(Rgb(clGreen), Rgb(clBlack)));
  View()->SetGridXAxisName(u"<all>");
  EXPECT_EQ(pictureOf(), std::pair(Rgb(clGreen), Rgb(clGreen)));
  // A name that matches no axis leaves the view without vertical grid lines; it does not fall back
  // to the first axis.
  View()->SetGridXAxisName(u"no such axis");
  EXPECT_EQ(pictureOf(), std::pair(Rgb(clBlack), Rgb(clBlack)));
  // The grid follows its axis through a rename and forgets it when it goes.
  View()->SetGridXAxisName(u"X-Axis 1");
  X()->SetName(u"Time");
  EXPECT_EQ(View()->GridXAxisName(), u"Time");
  EXPECT_EQ(pictureOf().first, Rgb(clGreen));
  // From here on pictureOf cannot be used, since it reads tick 40 of the axis just deleted. The
  // remaining axis does not inherit the grid: its tick 10 stays black.
  Plot->DeleteXAxis(0);
  auto picture = Picture();
  EXPECT_EQ(At(picture.get(), TickAt(second, 10)->PositionPixels, View()->Top() + 5), Rgb(clBlack));
}

TEST_F(DataView, ADragToTheRightAndDownwardsZoomsTheAxesToTheBox) {
  Plot->GetToolBar(0)->DoButtonClickZoomBox();
  ASSERT_EQ(View()->MouseMode(), ipdvmmZoomBox);
  // Pixels grow downwards, so Y = 80 lies above Y = 30 and the drag runs right and down.
  const TPoint from(X()->PositionToPixels(20), Y()->PositionToPixels(80));
  const TPoint to(X()->PositionToPixels(60), Y()->PositionToPixels(30));
  TTestDriver::MouseDown(Plot, from.X, from.Y);
  // The press alone already stops tracking, before the pointer has moved.
  EXPECT_FALSE(X()->TrackingEnabled());
  EXPECT_FALSE(Y()->TrackingEnabled());
  TTestDriver::MouseMove(Plot, to.X, to.Y);
  EXPECT_TRUE(View()->ZoomBoxActive());
  auto picture = Picture();
  Integer dotted = 0;  // the box's top edge, every other pixel inverted (it lies on a grid line)
  for (Integer x = from.X + 1; x < to.X; ++x) {
    const TColor c = At(picture.get(), x, from.Y);
    // Only inverted pixels count: the edge's untouched ones are black, or green where a grid line
    // runs. About half should be inverted, and a quarter is enough to pass.
    dotted += c != Rgb(clBlack) && c != Rgb(clGreen);
  }
  EXPECT_GT(dotted, (to.X - from.X) / 4);
  TTestDriver::MouseUp(Plot, to.X, to.Y);
  EXPECT_FALSE(View()->ZoomBoxActive());
  // The box has whole-pixel corners, so the new limits can only be near the values aimed at.
  EXPECT_NEAR(X()->Min(), 20, 0.5);
  EXPECT_NEAR(X()->Max(), 60, 0.5);
  EXPECT_NEAR(Y()->Min(), 30, 0.6);
  EXPECT_NEAR(Y()->Max(), 80, 0.6);
}

TEST_F(DataView, AZoomBoxCanBeChangedCancelledOrDropped) {
  Plot->GetToolBar(0)->DoButtonClickZoomBox();
  const TPoint a(X()->PositionToPixels(20), Y()->PositionToPixels(80));
  const TPoint b(X()->PositionToPixels(60), Y()->PositionToPixels(30));
  // Dragged up and to the left: dropped.
  TTestDriver::Drag(Plot, b, a);
  EXPECT_EQ(X()->Min(), 0);
  EXPECT_EQ(X()->Span(), 100);
  // Cancelled by the handler.
  Plot->OnBeforeZoomBox = [](TRect&, bool& Cancel) { Cancel = true; };
  TTestDriver::Drag(Plot, a, b);
  EXPECT_EQ(X()->Span(), 100);
  // Escape drops a box being dragged.
  Plot->OnBeforeZoomBox = nullptr;
  TTestDriver::MouseDown(Plot, a.X, a.Y);
  TTestDriver::MouseMove(Plot, b.X, b.Y);
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_FALSE(View()->ZoomBoxActive());
  // The button is still down after Escape, and its release must not zoom either.
  TTestDriver::MouseUp(Plot, b.X, b.Y);
  EXPECT_EQ(X()->Span(), 100);
  // Changed by the handler: the axes zoom to the new rectangle.
  const Integer x40 = X()->PositionToPixels(40);
  // The box is given in pixels. x40 is worked out before the drag and captured by value, because
  // zooming changes which pixel 40 lies on.
  Plot->OnBeforeZoomBox = [x40](TRect& Box, bool&) { Box.Right = x40; };
  TTestDriver::Drag(Plot, a, b);
  EXPECT_NEAR(X()->Max(), 40, 0.5);
}

TEST_F(DataView, WithAxesControlADragScrollsTheAxesItIsLockedTo) {
  View()->SetAxesControlEnabled(true);
  struct Case {
    TiPlotAxesControlStyle Style;
    TShiftState Shift;
    bool X, Y;
  };
  const Case cases[] = {
      {ipacsBoth, {}, true, true},           {ipacsXAxis, {}, true, false}, {ipacsXAxis, {ssShift}, false, true},
      {ipacsYAxis, {}, false, true},         {ipacsYAxis, {ssShift}, true, false},
      {ipacsBoth, {ssShift}, true, false},  // locked by the first clear movement, across
      {ipacsNone, {}, false, false},
  };
  for (const Case& c : cases) {
    // Both ranges go back to 0 for each case, so a Min other than 0 means that this drag scrolled
    // that axis.
    X()->SetMinSpan(0, 100);
    Y()->SetMinSpan(0, 100);
    View()->SetAxesControlMouseStyle(c.Style);
    const TPoint m = Middle();
    TTestDriver::MouseDown(Plot, m.X, m.Y);
    // The first move is 20 across and only 2 down, which settles the lock for ipacsBoth with
    // Shift. The second goes 30 up as well, so an axis left free would show it.
    TTestDriver::MouseMove(Plot, m.X + 20, m.Y + 2, c.Shift);
    TTestDriver::MouseMove(Plot, m.X + 40, m.Y - 30, c.Shift);
    TTestDriver::MouseUp(Plot, m.X + 40, m.Y - 30);
    EXPECT_EQ(X()->Min() != 0, c.X) << c.Style << " " << c.Shift.Contains(ssShift);
    EXPECT_EQ(Y()->Min() != 0, c.Y) << c.Style << " " << c.Shift.Contains(ssShift);
  }
  // The X axis followed the pointer by the distance dragged.
  View()->SetAxesControlMouseStyle(ipacsXAxis);
  X()->SetMinSpan(0, 100);
  TTestDriver::Drag(Plot, Middle(), TPoint(Middle().X - 35, Middle().Y));
  // Dragging 35 pixels to the left raises Min by the same share of the 100-unit span as 35 pixels
  // are of the scale's length.
  EXPECT_NEAR(X()->Min(), 35.0 / X()->ScaleLength() * 100, 1e-9);
}

TEST_F(DataView, TheWheelGoesToTheAxesItsStyleNames) {
  View()->SetAxesControlEnabled(true);
  TTestDriver::Click(Plot, Middle().X, Middle().Y);  // selects the view
  struct Case {
    TiPlotAxesControlStyle Style;
    TShiftState Shift;
    bool X, Y;
  };
  const Case cases[] = {{ipacsXAxis, {}, true, false}, {ipacsXAxis, {ssShift}, false, true},
                        {ipacsYAxis, {}, false, true}, {ipacsBoth, {}, true, true},
                        {ipacsNone, {}, false, false}};
  for (const Case& c : cases) {
    X()->SetMinSpan(0, 100);
    Y()->SetMinSpan(0, 100);
    View()->SetAxesControlWheelStyle(c.Style);
    TTestDriver::Wheel(Plot, 120, c.Shift);
    // One wheel step of 120 moves Min by 5, which is 5 % of the span of 100.
    EXPECT_EQ(X()->Min(), c.X ? 5 : 0) << c.Style;
    EXPECT_EQ(Y()->Min(), c.Y ? 5 : 0) << c.Style;
  }
  View()->SetAxesControlEnabled(false);
  // With axes control off the view reports the wheel as not handled.
  EXPECT_FALSE(View()->DoMouseWheel(120, {}, 0, 0));
}

TEST_F(DataView, ARightDragBecomesAZoomBoxOnlyBeyondFivePixels) {
  View()->SetAxesControlEnabled(true);
  Integer popups = 0;
  Plot->OnPopupMenuDataView = [&popups](Integer, bool& Cancel, Integer, Integer) {
    ++popups;
    // Cancelling keeps a real menu from opening during the test, while the counter still shows
    // that one was asked for.
    Cancel = true;
  };
  const TPoint m = Middle();
  // Four pixels each way still counts as a right click: the menu is asked for and nothing zooms.
  TTestDriver::Drag(Plot, m, TPoint(m.X + 4, m.Y + 4), mbRight);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(X()->Span(), 100);
  // Escape ends a right-drag box for good: the pointer moving on neither brings it back nor
  // zooms at the release, and no menu opens.
  TTestDriver::MouseDown(Plot, m.X, m.Y, mbRight);
  TTestDriver::MouseMove(Plot, m.X + 30, m.Y + 20);
  ASSERT_TRUE(View()->ZoomBoxActive());
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_FALSE(View()->ZoomBoxActive());
  TTestDriver::MouseMove(Plot, m.X + 60, m.Y + 40);
  EXPECT_FALSE(View()->ZoomBoxActive());
  TTestDriver::MouseUp(Plot, m.X + 60, m.Y + 40, mbRight);
  EXPECT_EQ(X()->Span(), 100);
  EXPECT_EQ(Y()->Span(), 100);
  EXPECT_EQ(popups, 1);
  TTestDriver::Drag(Plot, m, TPoint(m.X + 60, m.Y + 40), mbRight);
  EXPECT_EQ(popups, 1);
  EXPECT_LT(X()->Span(), 100);
  EXPECT_LT(Y()->Span(), 100);
  EXPECT_FALSE(X()->TrackingEnabled());
}

TEST_F(DataView, TheModeComesFromToolbarZeroAndShowsInTheCursor) {
  TiPlotToolBar* toolBar = Plot->GetToolBar(0);
  const TPoint m = Middle();
  EXPECT_EQ(View()->MouseMode(), ipdvmmNone);
  EXPECT_EQ(View()->GetMouseCursor(m), crDefault);
  View()->SetAxesControlEnabled(true);
  EXPECT_EQ(View()->MouseMode(), ipdvmmAxesControl);
  EXPECT_EQ(View()->GetMouseCursor(m), crHandPoint);
  toolBar->ClickSelectButton();
  // The toolbar's select mode outranks axes control, until the view is told to allow axes control
  // in that mode.
  EXPECT_EQ(View()->MouseMode(), ipdvmmSelect);
  View()->SetAxesControlAllowInSelectMode(true);
  EXPECT_EQ(View()->MouseMode(), ipdvmmAxesControl);
  toolBar->DoButtonClickZoomBox();  // leaves the select mode
  EXPECT_FALSE(toolBar->SelectActive());
  // Axes control is still enabled here, so the zoom box outranks it.
  EXPECT_EQ(View()->MouseMode(), ipdvmmZoomBox);
  EXPECT_EQ(View()->GetMouseCursor(m), crDrag);
  // The handler has the last word on the cursor shape, replacing the one the mode gives.
  Plot->OnGetMouseCursorDataView = [](Integer, TCursor& Cursor) { Cursor = crCross; };
  EXPECT_EQ(View()->GetMouseCursor(m), crCross);
}

TEST_F(DataView, ASelectedViewIsFramedAndLetsGoWhenAnotherObjectIsSelected) {
  View()->SetUserSelected(true);
  auto picture = Picture();
  const TRect r = View()->DrawRect();
  Integer dotted = 0;
  // Without a selection this top frame line is solid green, so pixels of another colour belong to
  // the selection frame. The loop includes r.Right because the line reaches the corner.
  for (Integer x = r.Left; x <= r.Right; ++x) dotted += At(picture.get(), x, r.Top) != Rgb(clGreen);
  EXPECT_GT(dotted, (r.Right - r.Left) / 4);
  X()->SetUserSelected(true);
  EXPECT_FALSE(View()->UserSelected());
}

}  // namespace
