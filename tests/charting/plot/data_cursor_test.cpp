// The data cursor: pointer layout by style, the values the channels report, its pointers and
// hint box as drawn, dragging, snapping to data points, the keys, the interpolated read-out, the
// menu, and the value under a pointer on an axis that covers part of the view.

#include <cmath>

#include "charting/plot/iPlotMasterManager.h"
#include "platform/controls/Menus.h"
#include "platform/system/FloatText.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

// Reads the value of its X axis under pointer 1 and reports Y = 2 X.
class TReadChannel : public TiPlotChannel {
public:
  using TiPlotChannel::TiPlotChannel;
  void UpdateDataCursor(TiPlotDataCursor* Cursor) override {
    ++Updates;
    TiPlotAxis* axis = Owner()->GetXAxisByName(XAxisName());
    if (axis == nullptr || Cursor->DataView() == nullptr) return;
    const double x = Cursor->PointerPositionToValue(axis, Cursor->Pointer1Position());
    Cursor->SetValues(ipdpsValid, x, 2 * x);
    Cursor->SetCursorDisplayText(u"x " + FloatToStr(x));
  }
  Integer Updates = 0;
};

class DataCursor : public AxisTest {
protected:
  void SetUp() override {
    AxisTest::SetUp();
    Plot->Master()->SetChannelClass(&PlotObjectClass<TReadChannel>);
    Plot->RemoveAllChannels();
    First = dynamic_cast<TReadChannel*>(Plot->GetChannel(Plot->AddChannel()));
    Second = dynamic_cast<TReadChannel*>(Plot->GetChannel(Plot->AddChannel()));
    // The points must not move the axes.
    X()->SetTrackingEnabled(false);
    Y()->SetTrackingEnabled(false);
    for (double x : {0, 10, 20, 30, 40, 50, 60}) First->AddXY(x, x / 2);
    for (double x : {5, 35, 95}) Second->AddXY(x, 1);
    Cursor = Plot->GetDataCursor(0);
    UseFixedPitch(Cursor->Font());
    Cursor->SetVisible(true);
    Form->Show();
    Plot->ReCalcLayout();
  }
  TiPlotDataView* View() const { return Plot->GetDataView(0); }
  // The pixel of pointer 1.
  Integer Pointer1X() const { return View()->PositionPercentToPixelsX(Cursor->Pointer1Position()); }

  TReadChannel* First = nullptr;
  TReadChannel* Second = nullptr;
  TiPlotDataCursor* Cursor = nullptr;
};

TEST_F(DataCursor, PositionsAreHeldWithinTheView) {
  Cursor->SetPointer1Position(150);
  EXPECT_EQ(Cursor->Pointer1Position(), 100);
  Cursor->SetPointer2Position(-3);
  EXPECT_EQ(Cursor->Pointer2Position(), 0);
  Cursor->SetHintPosition(120);  // the hint's writer leaves it as given
  EXPECT_EQ(Cursor->HintPosition(), 120);
}

TEST_F(DataCursor, TheStyleSetsWhichPointersShowAndWhichWayTheyLie) {
  struct Case {
    TiPlotDataCursorStyle Style;
    bool Reversed, Second;
    TiOrientation Orientation;
  };
  const Case cases[] = {
      {ipcsValueXY, false, false, ioVertical},   {ipcsValueX, false, false, ioVertical},
      {ipcsValueY, false, false, ioVertical},    {ipcsDeltaX, false, true, ioVertical},
      {ipcsInverseDeltaX, false, true, ioVertical}, {ipcsDeltaY, false, true, ioHorizontal},
      {ipcsValueXY, true, false, ioHorizontal},  {ipcsDeltaY, true, true, ioVertical},
  };
  for (const Case& c : cases) {
    Plot->SetXYAxesReverse(c.Reversed);
    Cursor->SetStyle(c.Style);
    EXPECT_TRUE(Cursor->Pointer1Show());
    EXPECT_EQ(Cursor->Pointer2Show(), c.Second) << c.Style;
    EXPECT_EQ(Cursor->Pointer1Orientation(), c.Orientation) << c.Style << c.Reversed;
    EXPECT_EQ(Cursor->Pointer2Orientation(), c.Orientation);
    EXPECT_EQ(Cursor->HintOrientation(), c.Orientation);
  }
}

TEST_F(DataCursor, TheNamedChannelOrEveryChannelReportsTheValues) {
  Integer before = 0, changes = 0;
  Plot->OnBeforeDataCursorUpdate = [&before](TObject*) { ++before; };
  Plot->OnDataCursorChange = [&changes](Integer Index) {
    EXPECT_EQ(Index, 0);
    ++changes;
  };
  // (A property change may repaint, which reads the values too: count from here.)
  Cursor->SetPointer1Position(25);
  First->Updates = Second->Updates = 0;
  before = changes = 0;
  Cursor->UpdateValues();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(First->Updates, 1);
  EXPECT_EQ(Second->Updates, 0);
  EXPECT_DOUBLE_EQ(Cursor->ValueX(), 25);
  EXPECT_DOUBLE_EQ(Cursor->ValueY(), 50);
  EXPECT_EQ(Cursor->Status(), ipdpsValid);
  const Integer reported = changes;
  Cursor->UpdateValues();  // the same values: no change reported
  EXPECT_EQ(changes, reported);
  Cursor->SetPointer1Position(30);
  Cursor->UpdateValues();
  EXPECT_GT(changes, reported);
  Cursor->SetChannelName(u"<all>");
  First->Updates = Second->Updates = 0;
  Cursor->UpdateValues();
  EXPECT_EQ(First->Updates, 1);
  EXPECT_EQ(Second->Updates, 1);
  // Showing the cursor reads the values at once.
  Cursor->SetVisible(false);
  First->Updates = 0;
  Cursor->SetVisible(true);
  EXPECT_GE(First->Updates, 1);
}

TEST_F(DataCursor, PointersAreDrawnInTheChannelsColourWithTheHintBesideThem) {
  First->SetColor(clLime);
  auto picture = Picture();
  const TRect view = View()->DrawRect();
  const Integer x = Pointer1X();
  EXPECT_EQ(At(picture.get(), x, view.Top + 7), Rgb(clLime));
  EXPECT_EQ(Cursor->Pointer1Rect(), TRect(x - 5, view.Top, x + 6, view.Bottom));
  // The hint: the read-out "x 50" (24 pixels) plus one character, 5 pixels right of the pointer,
  // centred on the hint position.
  ASSERT_TRUE(Cursor->HintShowing());
  const TRect hint = Cursor->HintRect();
  EXPECT_EQ(hint.Left, x + 5);
  EXPECT_EQ(hint.Right - hint.Left, 24 + 6);
  EXPECT_EQ(hint.Bottom - hint.Top, 12 + 3);
  EXPECT_NEAR((hint.Top + hint.Bottom) / 2.0, View()->PositionPercentToPixelsY(50), 1);
  EXPECT_EQ(At(picture.get(), hint.Left, hint.Top + 3), Rgb(clLime));  // outlined in the channel's colour
  EXPECT_EQ(At(picture.get(), hint.Left + 1, hint.Top + 1), Rgb(clInfoBk));
  // Near the right edge it changes sides.
  Cursor->SetPointer1Position(98);
  Picture();
  EXPECT_EQ(Cursor->HintOrientationSide(), iosTopLeft);
  EXPECT_EQ(Cursor->HintRect().Right, Pointer1X() - 5);
  // Without the channel's colour, in the cursor's own, and a black outline.
  Cursor->SetUseChannelColor(false);
  picture = Picture();
  EXPECT_EQ(At(picture.get(), Pointer1X(), view.Top + 7), Rgb(clYellow));
  EXPECT_EQ(At(picture.get(), Cursor->HintRect().Left, Cursor->HintRect().Top + 3), Rgb(clBlack));
}

TEST_F(DataCursor, TheHintStaysAwayForAllChannelsAndUntilADragWhenHiddenOnRelease) {
  Cursor->SetChannelName(u"<All>");
  Picture();
  EXPECT_FALSE(Cursor->HintShowing());
  Cursor->SetChannelName(u"missing");
  Picture();
  EXPECT_TRUE(Cursor->HintShowing());  // "No Channel"
  EXPECT_EQ(Cursor->HintRect().Right - Cursor->HintRect().Left, 10 * 6 + 6);
  Cursor->SetChannelName(u"Channel 1");
  Cursor->SetHintHideOnRelease(true);
  Picture();
  EXPECT_FALSE(Cursor->HintShowing());
  const TRect view = View()->DrawRect();
  TTestDriver::MouseDown(Plot, Pointer1X(), view.Top + 20);
  TTestDriver::MouseMove(Plot, Pointer1X() + 30, view.Top + 20);
  Picture();
  EXPECT_TRUE(Cursor->HintShowing());
  TTestDriver::MouseUp(Plot, Pointer1X(), view.Top + 20);
}

TEST_F(DataCursor, DeltaStylesCentreTheHintBetweenTheirPointers) {
  Cursor->SetStyle(ipcsDeltaX);
  Cursor->SetPointer1Position(20);
  Cursor->SetPointer2Position(60);
  auto picture = Picture();
  const Integer x1 = View()->PositionPercentToPixelsX(20), x2 = View()->PositionPercentToPixelsX(60);
  const TRect hint = Cursor->HintRect();
  EXPECT_NEAR((hint.Left + hint.Right) / 2.0, (x1 + x2) / 2.0, 1);
  // A dotted line joins the pointers through the box's middle.
  const Integer y = (hint.Top + hint.Bottom) / 2;
  Integer dots = 0;
  for (Integer x = x1 + 1; x < hint.Left; ++x) dots += At(picture.get(), x, y) == Rgb(clRed);
  EXPECT_GT(dots, (hint.Left - x1) / 4);
  EXPECT_LT(dots, hint.Left - x1 - 1);
}

TEST_F(DataCursor, DraggingAPointerMovesItAndReleasingSnapsIt) {
  Integer clicks = 0;
  Plot->OnClickDataCursor = [&clicks](Integer) { ++clicks; };
  const TRect view = View()->DrawRect();
  const Integer x = Pointer1X(), y = view.Bottom - 20;
  TTestDriver::MouseDown(Plot, x + 2, y);
  TTestDriver::MouseMove(Plot, X()->PositionToPixels(33) + 2, y);
  EXPECT_NEAR(Cursor->Pointer1Position(), 33, 0.5);
  EXPECT_NEAR(Cursor->ValueX(), 33, 0.5);
  TTestDriver::MouseUp(Plot, X()->PositionToPixels(33) + 2, y);
  EXPECT_NEAR(Cursor->Pointer1Position(), 33, 0.5);  // no snapping asked for
  EXPECT_EQ(clicks, 1);
  Cursor->SetSnapToDataPoint(true);
  Picture();
  TTestDriver::Drag(Plot, TPoint(Pointer1X(), y), TPoint(X()->PositionToPixels(47), y));
  EXPECT_DOUBLE_EQ(Cursor->Pointer1Position(), 50);
  EXPECT_EQ(Cursor->SnapToIndexChannel(), 0);
  EXPECT_EQ(Cursor->SnapToIndexData(), 5);
  // Beyond the last point: the last point.
  Cursor->SetPointer1Position(90);
  Cursor->DoSnapToDataPoint();
  EXPECT_DOUBLE_EQ(Cursor->Pointer1Position(), 60);
}

TEST_F(DataCursor, TheHintIsDraggedAlongItsPointerAndNeverSnaps) {
  Cursor->SetSnapToDataPoint(true);
  Picture();
  const TRect hint = Cursor->HintRect();
  const Integer y = (hint.Top + hint.Bottom) / 2;
  TTestDriver::Drag(Plot, TPoint(hint.Left + 3, y), TPoint(hint.Left + 3, y + 40));
  EXPECT_NEAR(Cursor->HintPosition(), View()->PixelsYToPositionPercent(View()->PositionPercentToPixelsY(50) + 40), 1e-9);
  EXPECT_EQ(Cursor->Pointer1Position(), 50);
}

TEST_F(DataCursor, SnappingFindsTheNearestPointAndScrollsToIt) {
  Cursor->SetSnapToDataPoint(true);
  // An empty channel: nothing moves.
  Cursor->SetChannelName(u"Channel 2");
  Second->Clear();
  Cursor->SetPointer1Position(42);
  Cursor->DoSnapToDataPoint();
  EXPECT_EQ(Cursor->Pointer1Position(), 42);
  // A point beyond the axis's Max scrolls the axis so that it lies 1/40 of the span inside.
  Second->AddXY(120, 1);
  Cursor->SetPointer1Position(95);
  Cursor->DoSnapToDataPoint();
  EXPECT_DOUBLE_EQ(X()->Min(), 120 - 100 + 2.5);
  EXPECT_DOUBLE_EQ(Cursor->Pointer1Position(), 97.5);
  X()->SetMin(0);
  // For all channels the nearest point wins, and on a tie the earlier channel.
  Second->Clear();
  for (double x : {5, 35, 95}) Second->AddXY(x, 1);
  Cursor->SetChannelName(u"<All>");
  struct Case {
    double Position, Snapped;
    Integer Channel, Index;
  };
  const Case cases[] = {{33, 35, 1, 1}, {31, 30, 0, 3}, {5, 5, 1, 0}, {96, 95, 1, 2},
                        {25, 30, 0, 3},    // between 20 and 30 a neighbour must be strictly nearer
                        {2.5, 0, 0, 0}};  // 0 and 5 as near: the earlier channel
  for (const Case& c : cases) {
    // Both pointers at the position: the indexes kept are those of the last snap (pointer 2).
    Cursor->SetPointer1Position(c.Position);
    Cursor->SetPointer2Position(c.Position);
    Cursor->DoSnapToDataPoint();
    EXPECT_DOUBLE_EQ(Cursor->Pointer1Position(), c.Snapped) << c.Position;
    EXPECT_DOUBLE_EQ(Cursor->Pointer2Position(), c.Snapped) << c.Position;
    EXPECT_EQ(Cursor->SnapToIndexChannel(), c.Channel) << c.Position;
    EXPECT_EQ(Cursor->SnapToIndexData(), c.Index) << c.Position;
  }
  // The Y delta style does not snap.
  Cursor->SetStyle(ipcsDeltaY);
  Cursor->SetPointer1Position(33);
  Cursor->DoSnapToDataPoint();
  EXPECT_EQ(Cursor->Pointer1Position(), 33);
}

TEST_F(DataCursor, KeysMoveThePointersByPixelsOrByPoints) {
  Cursor->SetUserSelected(true);
  Plot->SetFocus();
  const double px = 100.0 / View()->Width(), py = 100.0 / View()->Height();
  TTestDriver::Key(VK_RIGHT);
  EXPECT_NEAR(Cursor->Pointer1Position(), 50 + px, 1e-9);
  TTestDriver::Key(VK_PRIOR);
  EXPECT_NEAR(Cursor->Pointer1Position(), 50 + 6 * px, 1e-9);
  TTestDriver::Key(VK_UP);  // the hint, along its pointer
  EXPECT_NEAR(Cursor->HintPosition(), 50 + py, 1e-9);
  TTestDriver::Key(VK_END);
  EXPECT_EQ(Cursor->Pointer1Position(), 100);
  // Ctrl moves pointer 2, and does nothing with a single pointer.
  TTestDriver::Key(VK_HOME, {ssCtrl});
  EXPECT_EQ(Cursor->Pointer1Position(), 100);
  EXPECT_EQ(Cursor->Pointer2Position(), 60);
  Cursor->SetStyle(ipcsDeltaX);
  TTestDriver::Key(VK_HOME, {ssCtrl});
  EXPECT_EQ(Cursor->Pointer2Position(), 0);
  // Snapping: whole points.
  Cursor->SetStyle(ipcsValueXY);
  Cursor->SetSnapToDataPoint(true);
  Cursor->SetPointer1Position(21);
  TTestDriver::Key(VK_RIGHT);
  EXPECT_DOUBLE_EQ(Cursor->Pointer1Position(), 30);
  TTestDriver::Key(VK_NEXT);
  EXPECT_DOUBLE_EQ(Cursor->Pointer1Position(), 0);
  TTestDriver::Key(VK_PRIOR);
  EXPECT_DOUBLE_EQ(Cursor->Pointer1Position(), 50);
  TTestDriver::Key(VK_END);
  EXPECT_DOUBLE_EQ(Cursor->Pointer1Position(), 60);
  TTestDriver::Key(VK_HOME);
  EXPECT_DOUBLE_EQ(Cursor->Pointer1Position(), 0);
  const double hint = Cursor->HintPosition();
  TTestDriver::Key(VK_DOWN);
  EXPECT_NEAR(Cursor->HintPosition(), hint - py, 1e-9);
}

TEST_F(DataCursor, TheInterpolatedReadOutIsWorkedOutFromThePointsAndLeavesTheCursorAlone) {
  Cursor->SetStyle(ipcsDeltaX);
  Cursor->SetVisible(false);
  Cursor->SetChannelName(u"Channel 2");
  Cursor->SetPointer1Position(12);
  X()->SetMinSpan(5, 100);
  Integer axisEvents = 0;
  Plot->OnXAxisMinChange = [&axisEvents](Integer, double, double) { ++axisEvents; };
  // A channel added after the last paint: nothing of it has been drawn yet.
  auto* curve = dynamic_cast<TiPlotChannel*>(Plot->GetChannel(Plot->AddChannel()));
  for (double x : {1, 2, 3}) curve->AddXY(x, x * x);
  curve->AddXNull(4);
  curve->AddXY(5, 0);
  curve->AddXY(6, 0);
  struct TCase {
    String Channel;
    TiPlotInterpolationStyle Style;
    double X;
    TiPlotDataPointStatus Status;
    double Y;
  } cases[] = {
      {u"channel 1", ipistStraightLine, 42, ipdpsValid, 21},  // between (40, 20) and (50, 25)
      {u"channel 1", ipistStraightLine, 60, ipdpsValid, 30},
      {u"channel 1", ipistStraightLine, 61, ipdpsEmpty, 0},
      {curve->Name(), ipistPolynomial, 2.5, ipdpsValid, 903.0 / 128},  // through all five valid points
      {curve->Name(), ipistCubicSpline, 2, ipdpsValid, 4},
      {curve->Name(), ipistCubicSpline, 4.5, ipdpsNull, 0},    // the spline breaks at the gap
      {curve->Name(), ipistCubicSpline, 5.5, ipdpsValid, 0},
      {curve->Name(), ipistCubicSpline, 7, ipdpsEmpty, 0},
      {u"unknown", ipistStraightLine, 42, ipdpsNull, 0},
  };
  for (bool cached : {true, false}) {
    Cursor->SetUseCachedInterpolatedData(cached);
    for (const TCase& c : cases) {
      curve->SetInterpolationStyle(c.Style);
      double y = -1;
      EXPECT_EQ(Cursor->GetInterpolatedYValue(c.Channel, c.X, y), c.Status) << UTF8Encode(c.Channel) << " " << c.X;
      EXPECT_NEAR(y, c.Y, 1e-9) << UTF8Encode(c.Channel) << " " << c.X;
    }
    EXPECT_FALSE(Cursor->Visible());
    EXPECT_EQ(Cursor->Style(), ipcsDeltaX);
    EXPECT_EQ(Cursor->ChannelName(), u"Channel 2");
    EXPECT_EQ(Cursor->Pointer1Position(), 12);
    EXPECT_EQ(X()->Min(), 5);
  }
  EXPECT_EQ(axisEvents, 0);
}

TEST_F(DataCursor, TheMenuOffersChannelsStylesOptionsAndSnapping) {
  Second->SetTitleText(u"two\r\nlines");
  Cursor->SetMenuItemVisibleDeltaY(false);
  TPopupMenu* menu = Plot->PopupMenu();
  Cursor->PreparePopupMenu(menu);
  TMenuItem* items = menu->Items();
  ASSERT_EQ(items->Count(), 5);
  EXPECT_EQ(items->Items(0)->Caption(), u"Edit...");
  TMenuItem* channels = items->Items(1);
  ASSERT_EQ(channels->Count(), 3);
  EXPECT_EQ(channels->Items(0)->Caption(), u"<All>");
  EXPECT_TRUE(channels->Items(1)->Checked());
  EXPECT_EQ(channels->Items(2)->Caption(), u"twolines");
  TMenuItem* styles = items->Items(2);
  ASSERT_EQ(styles->Count(), 6);
  EXPECT_EQ(styles->Items(3)->Caption(), u"Period");
  EXPECT_FALSE(styles->Items(4)->Visible());
  EXPECT_TRUE(styles->Items(0)->Checked());
  TMenuItem* options = items->Items(3);
  EXPECT_TRUE(options->Items(2)->Enabled());  // Flip Alignment
  EXPECT_EQ(items->Items(4)->Caption(), u"Snap to Data-Point");
  // Picking a channel reads it and selects it.
  channels->Items(2)->Click();
  EXPECT_EQ(Cursor->ChannelName(), u"Channel 2");
  EXPECT_TRUE(Second->UserSelected());
  styles->Items(5)->Click();
  EXPECT_EQ(Cursor->Style(), ipcsInverseDeltaX);
  options->Items(0)->Click();
  EXPECT_FALSE(Cursor->UseChannelColor());
  // For all channels Flip Alignment is off; without ChannelAllowAll there is no "<All>".
  Cursor->SetChannelName(u"<All>");
  Cursor->SetStyle(ipcsValueX);
  Cursor->SetChannelAllowAll(false);
  Cursor->PreparePopupMenu(menu);
  EXPECT_FALSE(menu->Items()->Items(3)->Items(2)->Enabled());
  EXPECT_EQ(menu->Items()->Items(1)->Count(), 2);
  Cursor->SetMenuUserCanChangeOptions(false);
  Cursor->PreparePopupMenu(menu);
  EXPECT_EQ(menu->Items()->Count(), 4);
  // Every caption goes through the plot's translations, the styles' too.
  Plot->AddTranslation(u"Style", u"Stil");
  Plot->AddTranslation(u"Period", u"Periode");
  Cursor->PreparePopupMenu(menu);
  EXPECT_EQ(menu->Items()->Items(2)->Caption(), u"Stil");
  EXPECT_EQ(menu->Items()->Items(2)->Items(3)->Caption(), u"Periode");
}

TEST_F(DataCursor, ASelectedCursorFollowsTheChannelTheUserPicks) {
  Cursor->SetUserSelected(true);
  EXPECT_TRUE(First->UserSelected());  // its own channel comes along
  Second->SetUserSelected(true);
  EXPECT_EQ(Cursor->ChannelName(), u"Channel 2");
  EXPECT_TRUE(Cursor->UserSelected());
  Plot->GetDataView(0)->SetUserSelected(true);
  EXPECT_FALSE(Cursor->UserSelected());
  // Renaming its channel keeps the cursor on it.
  Second->SetName(u"Force");
  EXPECT_EQ(Cursor->ChannelName(), u"Force");
}

TEST_F(DataCursor, APointerReadsTheValueDrawnUnderItOnAnAxisOverPartOfTheView) {
  // The X axis, reversed, covers the left half of the view; another X axis the right half.
  X()->SetReverseScale(true);
  X()->SetStopPercent(50);
  Plot->GetXAxis(Plot->AddXAxis())->SetStartPercent(50);
  Plot->ReCalcLayout();
  // A quarter of the view is the middle of that axis: 50, not 75 (which ignoring the band gives).
  EXPECT_NEAR(Cursor->PointerPositionToValue(X(), 25), 50, 0.5);
  EXPECT_NEAR(X()->PercentToPosition(0.25), 75, 1e-9);
  // Over the whole side the percentage maps directly.
  EXPECT_NEAR(Cursor->PointerPositionToValue(Y(), 25), 25, 1e-9);
}

}  // namespace
