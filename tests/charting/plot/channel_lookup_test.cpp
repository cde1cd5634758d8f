// Finding values in a channel: the index search over X, the interpolated Y that hit tests and
// data cursors use, the read-out by interpolation style, the data-cursor values and texts of
// both channel kinds, and the right-click hit on the line.

#include <gtest/gtest.h>

#include <cmath>

#include "charting/plot/iXYPlotChannel.h"
#include "tests/charting/plot/ChannelFixture.h"

namespace {

// Checks how a channel turns a position into a value: the index search, interpolation between
// points, the read-out for each interpolation style and the values and texts of data cursors.
// AddAll fills the channel, and Cursor prepares the plot's first data cursor. UpdateDataCursor
// then has the channel fill in that cursor's values, status and text. Ranges are set before
// reading because interpolation works in pixels and pointer positions depend on the axes' scale.
class ChannelLookup : public ChannelTest {
protected:
  void AddAll(std::initializer_list<std::pair<double, double>> Points) {
    for (const auto& [x, y] : Points) Channel->AddXY(x, y);
  }
  // Reuses the plot's cursor 0. Pointer positions are percentages of the axis: on an axis from 0
  // to 10, 25 stands for 2.5.
  TiPlotDataCursor* Cursor(TiPlotDataCursorStyle Style, double P1, double P2 = 0) {
    TiPlotDataCursor* cursor = Plot->GetDataCursor(0);
    cursor->SetStyle(Style);
    cursor->SetPointer1Position(P1);
    cursor->SetPointer2Position(P2);
    return cursor;
  }
};

TEST_F(ChannelLookup, CalcIndexFindsTheFirstPointNotBelowTheTarget) {
  SetRanges(0, 10, 0, 10);
  AddAll({{1, 0}, {2, 0}, {3, 0}});
  // Between two points the one at or above the target is taken: 1.5 gives index 1, the point at 2.
  // A target outside the data gives -1.
  const std::pair<double, Integer> rising[] = {{1.5, 1}, {2, 1}, {1, 0}, {3, 2}, {0.5, -1}, {3.5, -1}};
  for (const auto& [target, index] : rising) EXPECT_EQ(Channel->CalcIndex(target), index) << target;
  Channel->Clear();
  AddAll({{3, 0}, {2, 0}, {1, 0}});
  Plot->ReCalcLayout();  // the direction is taken when drawing
  // With falling X the point at or above the target comes first, so 2.5 gives index 0, the point
  // at 3.
  const std::pair<double, Integer> falling[] = {{2.5, 0}, {2, 1}, {1, 2}, {3.5, -1}, {0.5, -1}};
  for (const auto& [target, index] : falling) EXPECT_EQ(Channel->CalcIndex(target), index) << target;
}

TEST_F(ChannelLookup, InterpolationRunsInPixelsBetweenNeighbours) {
  SetRanges(0, 3, 0, 30);
  AddAll({{1, 10}, {2, 20}, {3, 5}});
  double y = 0;
  ASSERT_TRUE(Channel->GetYInterpolated(1.5, y));
  EXPECT_NEAR(y, 15, 0.15);  // one pixel of the scale is about a hundredth of the step
  ASSERT_TRUE(Channel->GetYInterpolated(2, y));
  // Right on a point its own value is returned, free of the rounding to pixels.
  EXPECT_EQ(y, 20);
  ASSERT_TRUE(Channel->GetYInterpolated(3, y));
  EXPECT_EQ(y, 5);
  EXPECT_FALSE(Channel->GetYInterpolated(3.5, y));
  // A failed lookup also sets the result to 0, so the 5 read before does not linger.
  EXPECT_EQ(y, 0);
  Channel->SetDigitalEnabled(true);
  ASSERT_TRUE(Channel->GetYInterpolated(1.5, y));
  EXPECT_EQ(y, 10);  // the level held since the previous point
  Channel->SetDigitalEnabled(false);
  Channel->SetDataNull(0, true);
  // The null point is the left neighbour of 1.5, and without it there is nothing to interpolate
  // from.
  EXPECT_FALSE(Channel->GetYInterpolated(1.5, y));
}

// At X 2, halfway between the points, a straight line reads 3 while the differential styles hold
// the earlier 2. At X 5, past the last point, only ipistDifferential goes on holding its 4; the
// terminated style and the straight line read Empty.
TEST_F(ChannelLookup, TheReadOutFollowsTheInterpolationStyle) {
  SetRanges(0, 10, 0, 10);
  AddAll({{1, 2}, {3, 4}});
  struct {
    TiPlotInterpolationStyle Style;
    double X;
    TiPlotDataPointStatus Status;
    double Y;
  } cases[] = {
      {ipistStraightLine, 2, ipdpsValid, 3},        {ipistStraightLine, 5, ipdpsEmpty, 0},
      {ipistStraightLine, 3, ipdpsValid, 4},        {ipistDifferential, 2, ipdpsValid, 2},
      {ipistDifferential, 5, ipdpsValid, 4},        {ipistDifferential, 0.5, ipdpsEmpty, 0},
      {ipistDifferentialTerminated, 2, ipdpsValid, 2}, {ipistDifferentialTerminated, 5, ipdpsEmpty, 0},
      {ipistCubicSpline, 2, ipdpsEmpty, 0},  // nothing drawn yet
  };
  for (const auto& c : cases) {
    Channel->SetInterpolationStyle(c.Style);
    // Starts at a value no case expects, so the 0 that goes with Empty must have been written by
    // the call.
    double y = -1;
    EXPECT_EQ(Channel->GetCursorYValue(c.X, y), c.Status) << c.Style << " at " << c.X;
    EXPECT_NEAR(y, c.Y, 0.05) << c.Style << " at " << c.X;
  }
}

TEST_F(ChannelLookup, AnInterpolatedTraceIsReadBackFromWhatTheLastPaintDrew) {
  SetRanges(0, 10, 0, 10);
  AddAll({{1, 1}, {3, 9}, {6, 1}, {9, 9}});
  Channel->SetInterpolationStyle(ipistPolynomial);
  // The read-out comes from what was painted, so the channel must be drawn before it is asked.
  DrawAlone();
  double y = 0;
  ASSERT_EQ(Channel->GetCursorYValue(4.5, y), ipdpsValid);
  // The cubic through the four points (exact at 4.5: 7.4125), as drawn in that pixel column.
  auto cubic = [](double x) {
    double sum = 0;
    const double xs[] = {1, 3, 6, 9}, ys[] = {1, 9, 1, 9};
    for (int i = 0; i < 4; ++i) {
      double term = ys[i];
      for (int j = 0; j < 4; ++j)
        if (j != i) term *= (x - xs[j]) / (xs[i] - xs[j]);
      sum += term;
    }
    return sum;
  };
  // Going to the pixel and back gives the X the trace was really computed for, which may differ
  // slightly from 4.5. That is why the tolerance below can be so tight.
  const double drawnX = XAxis->PixelsToPosition(PX(4.5));
  EXPECT_NEAR(y, cubic(drawnX), 1e-9);
  EXPECT_EQ(Channel->GetCursorYValue(9.5, y), ipdpsEmpty);  // beyond the last point
}

TEST_F(ChannelLookup, DataCursorValuesAndTextsByStyle) {
  SetRanges(0, 100, 0, 100);
  AddAll({{0, 0}, {50, 60}, {100, 0}});
  // The scaler multiplies distances but not positions: from 10 to 30 is 20 * 2 = 40, and the
  // inverse of 10 to 10.5 is 1 / (0.5 * 2) = 1, while ValueX at 50 stays 50.
  XAxis->SetCursorScaler(2);
  struct {
    TiPlotDataCursorStyle Style;
    double P1, P2;
    double X, Y;
    const char16_t* Text;
  } cases[] = {
      {ipcsValueX, 50, 0, 50, 60, u"50"},
      {ipcsValueY, 50, 0, 50, 60, u"60"},
      {ipcsValueXY, 50, 0, 50, 60, u"50, 60"},
      {ipcsDeltaX, 10, 30, 40, 0, u"40"},
      {ipcsDeltaY, 10, 30, 0, 40, u"40"},
      {ipcsInverseDeltaX, 20, 20, INFINITY, 0, u"Infinite"},
      {ipcsInverseDeltaX, 10, 10.5, 1, 0, u"1"},
  };
  for (const auto& c : cases) {
    TiPlotDataCursor* cursor = Cursor(c.Style, c.P1, c.P2);
    Channel->UpdateDataCursor(cursor);
    // Infinity minus infinity is not a number, so a comparison with a tolerance would fail even
    // for the right value.
    if (std::isinf(c.X))
      EXPECT_EQ(cursor->ValueX(), c.X) << c.Style;
    else
      EXPECT_NEAR(cursor->ValueX(), c.X, 1e-9) << c.Style;
    EXPECT_NEAR(cursor->ValueY(), c.Y, 1e-9) << c.Style;
    EXPECT_EQ(cursor->Status(), ipdpsValid) << c.Style;
    EXPECT_EQ(cursor->CursorDisplayText(), c.Text) << c.Style;
  }
  // Beyond the data there is no value.
  TiPlotDataCursor* cursor = Cursor(ipcsValueY, 50);
  // The data now ends at X 10 while the pointer still stands at 50, so there is no value to show.
  Channel->Clear();
  AddAll({{0, 0}, {10, 5}});
  Channel->UpdateDataCursor(cursor);
  EXPECT_EQ(cursor->Status(), ipdpsEmpty);
  EXPECT_EQ(cursor->CursorDisplayText(), u"Empty");
}

TEST_F(ChannelLookup, ADigitalChannelReadsHighAndLow) {
  SetRanges(0, 10, 0, 10);
  Channel->SetDigitalEnabled(true);
  // The pointer at 25 means X 2.5, where the level of the second point, 5, still holds; at 35, X
  // 3.5, it is the third point's 0.
  AddAll({{1, 0}, {2, 5}, {3, 0}, {4, 0}});
  // The level held since the previous point: high from 2 to 3.
  TiPlotDataCursor* cursor = Cursor(ipcsValueY, 25);
  Channel->UpdateDataCursor(cursor);
  EXPECT_EQ(Channel->DataCursorYText(), u"High");
  cursor->SetPointer1Position(35);
  Channel->UpdateDataCursor(cursor);
  EXPECT_EQ(Channel->DataCursorYText(), u"Low");
  EXPECT_EQ(Channel->DataCursorStatus(), ipdpsValid);
}

TEST_F(ChannelLookup, AnXYChannelReadsXFromPointerOneAndYFromPointerTwo) {
  // The class has to be set before AddChannel, which creates the new channel from it; the cast
  // below confirms that it did.
  Plot->Master()->SetChannelClass(&PlotObjectClass<TiXYPlotChannel>);
  auto* xy = dynamic_cast<TiXYPlotChannel*>(Plot->TiPlotComponent::GetChannel(Plot->AddChannel()));
  ASSERT_NE(xy, nullptr);
  SetRanges(0, 100, 0, 100, xy);
  // The channel has no points, and still the cursor is valid: both values come from the pointers'
  // places on the axes, not from data.
  TiPlotDataCursor* cursor = Cursor(ipcsValueXY, 25, 75);
  xy->UpdateDataCursor(cursor);
  EXPECT_NEAR(cursor->ValueX(), 25, 1e-9);
  EXPECT_NEAR(cursor->ValueY(), 75, 1e-9);
  EXPECT_EQ(cursor->Status(), ipdpsValid);
  // Both pointers at the same place make a distance of zero, whose inverse is shown as Infinite
  // instead of being divided out.
  cursor = Cursor(ipcsInverseDeltaX, 40, 40);
  xy->UpdateDataCursor(cursor);
  EXPECT_EQ(xy->DataCursorXText(), u"Infinite");
  cursor = Cursor(ipcsDeltaY, 10, 35);
  xy->UpdateDataCursor(cursor);
  EXPECT_NEAR(cursor->ValueY(), 25, 1e-9);
}

TEST_F(ChannelLookup, ARightClickWithinTenPixelsOfTheLineHitsTheChannel) {
  SetRanges(0, 10, 0, 10);
  // A level line, so the distance from the mouse depends on the offset in Y alone. Its two points
  // are far from the mouse at X 4, which leaves only the line to be hit.
  AddAll({{0, 5}, {10, 5}});
  TiPlotMouseData mouse;
  mouse.X = mouse.XAxisPixels = PX(4);
  mouse.Button = mbRight;
  // The line's pixel must lie from 10 before to 10 after the mouse, the far edge out.
  const std::pair<Integer, bool> offsets[] = {{0, true}, {10, true}, {-9, true}, {11, false}, {-10, false}};
  for (const auto& [offset, hit] : offsets) {
    mouse.Y = mouse.YAxisPixels = PY(5) + offset;
    EXPECT_EQ(Channel->iHitTest(mouse), hit) << offset;
  }
  mouse.Y = mouse.YAxisPixels = PY(5);
  mouse.Button = mbLeft;
  // Even exactly on the line, the left button does not hit the channel.
  EXPECT_FALSE(Channel->iHitTest(mouse));
}

}  // namespace
