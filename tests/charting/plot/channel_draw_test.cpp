// A channel's picture on memory surfaces: the segment cut in data space, the base and fast
// traces with gaps and placeholders, the fast trace's column runs against the point-by-point
// walk, every marker shape, the turn-off limit and the legend sample, and the Y-versus-X styles:
// digital, step, interpolated, fill, bars, open-close and candlesticks.

#include <gtest/gtest.h>

#include <random>

#include "tests/charting/plot/ChannelFixture.h"

namespace {

class ChannelDraw : public ChannelTest {
protected:
  void SetUp() override {
    ChannelTest::SetUp();
    Channel->SetColor(clRed);
  }
  void AddAll(std::initializer_list<std::pair<double, double>> Points) {
    for (const auto& [x, y] : Points) Channel->AddXY(x, y);
  }
  // A red pixel at the value's pixel or next to it (lines are rounded to pixels).
  bool Lit(TBitmap* Bitmap, double X, double Y) {
    return CountColor(Bitmap, TRect(PX(X) - 1, PY(Y) - 1, PX(X) + 2, PY(Y) + 2), clRed) > 0;
  }
  // A picture of Segments drawn straight onto the canvas, one by one, with a red pen.
  std::unique_ptr<TBitmap> Reference(std::initializer_list<std::pair<TPoint, TPoint>> Segments, Integer Width = 0) {
    auto bitmap = std::make_unique<TBitmap>(Plot->Width(), Plot->Height());
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(TRect(0, 0, Plot->Width(), Plot->Height()));
    canvas->Pen()->SetColor(clRed);
    canvas->Pen()->SetWidth(Width);
    for (const auto& [a, b] : Segments) {
      const TPoint points[2] = {a, b};
      canvas->Polyline(points, 2);
    }
    return bitmap;
  }
  static bool Same(TBitmap* A, TBitmap* B) {
    for (Integer y = 0; y < A->Height(); ++y)
      for (Integer x = 0; x < A->Width(); ++x)
        if (At(A, x, y) != At(B, x, y)) return false;
    return true;
  }
};

TEST_F(ChannelDraw, SegmentsAreCutAtTheXRangeAndWithClipToAxesAtTheYRange) {
  SetRanges(0, 10, 0, 10);
  struct {
    bool Clip;
    double X1, Y1, X2, Y2;
    bool Drawn;
    double FromX, FromY, CutX, CutY;  // the first drawn point and a point of the line cut away
  } cases[] = {
      {false, -5, 0, 5, 10, true, 0, 5, -1, 4},
      {false, 5, 10, -5, 0, true, 0, 5, -1, 4},  // the ends in either order
      {false, -5, 0, -1, 10, false, 0, 0, -3, 5},
      {true, 0, -10, 10, 10, true, 5, 0, 4.8, -0.4},
      {false, 0, -10, 10, 10, true, 5, 0, 4.8, -0.4},  // not cut in Y: drawn below the Y range too
      {true, 2, 12, 8, 15, false, 0, 0, 5, 13},
  };
  for (const auto& c : cases) {
    Channel->SetClipToAxes(c.Clip);
    auto bitmap = std::make_unique<TBitmap>(Plot->Width(), Plot->Height());
    bitmap->Canvas()->Brush()->SetColor(clBlack);
    bitmap->Canvas()->FillRect(TRect(0, 0, bitmap->Width(), bitmap->Height()));
    bitmap->Canvas()->Pen()->SetColor(clRed);
    Channel->DrawDataLine(bitmap->Canvas(), false, c.X1, c.Y1, c.X2, c.Y2, false);
    const Integer lit = CountColor(bitmap.get(), TRect(0, 0, bitmap->Width(), bitmap->Height()), clRed);
    EXPECT_EQ(lit > 0, c.Drawn) << c.X1 << "," << c.Y1;
    if (!c.Drawn) continue;
    EXPECT_TRUE(Lit(bitmap.get(), c.FromX, c.FromY)) << c.X1 << "," << c.Y1;
    EXPECT_EQ(Lit(bitmap.get(), c.CutX, c.CutY), !c.Clip && c.CutY < 0) << c.X1 << "," << c.Y1;
  }
}

TEST_F(ChannelDraw, GapsBreakTheTraceAndPlaceholdersAreJumped) {
  SetRanges(0, 10, 0, 10);
  for (bool fast : {true, false}) {
    Channel->Clear();
    Channel->SetFastDrawEnabled(fast);
    Channel->AddXY(1, 1);
    Channel->AddXNull(2);
    Channel->AddXY(3, 3);
    Channel->AddXY(5, 5);
    Channel->AddXEmpty(6);
    Channel->AddXY(7, 7);
    auto bitmap = DrawAlone();
    EXPECT_FALSE(Lit(bitmap.get(), 1.5, 1.5)) << fast;
    EXPECT_FALSE(Lit(bitmap.get(), 2.5, 2.5)) << fast;
    EXPECT_TRUE(Lit(bitmap.get(), 4, 4)) << fast;
    EXPECT_TRUE(Lit(bitmap.get(), 6, 6)) << fast;
  }
}

TEST_F(ChannelDraw, ASinglePointInRangeDrawsNoTrace) {
  SetRanges(0, 10, 0, 10);
  Channel->AddXY(5, 5);
  for (bool digital : {false, true}) {
    Channel->SetDigitalEnabled(digital);
    auto bitmap = DrawAlone();
    EXPECT_EQ(Bounds(bitmap.get(), clRed), TRect()) << digital;
  }
}

// Each layer is drawn inside its own clipping, whose end restores the device context: the next
// channel must not take the restored pen for its own just because it has the same colour.
TEST_F(ChannelDraw, TwoChannelsOfOneColourBothDrawInIt) {
  SetRanges(0, 10, 0, 10);
  TiPlotChannelCustom* other = Plot->GetChannel(Plot->AddChannel());
  other->SetColor(clRed);
  AddAll({{1, 7}, {9, 7}});
  other->AddXY(1, 3);
  other->AddXY(9, 3);
  TBitmap picture(Plot->Width(), Plot->Height());
  Plot->iPaintTo(picture.Canvas());
  EXPECT_TRUE(Lit(&picture, 5, 7));
  EXPECT_TRUE(Lit(&picture, 5, 3));
}

TEST_F(ChannelDraw, TheFastTraceDrawsAColumnStrokeAndJoinsNeighbours) {
  SetRanges(0, 100, 0, 10);
  // Three points in one pixel column, one in the next.
  const Integer column = PX(50);
  const double x = XAxis->PixelsToPosition(column);
  const double next = XAxis->PixelsToPosition(column + 1);
  ASSERT_EQ(PX(x + 1e-9), column);
  AddAll({{x, 1}, {x + 1e-9, 5}, {x + 2e-9, 3}, {next, 2}});
  for (Integer width : {1, 3}) {
    Channel->SetTraceLineWidth(width);
    auto drawn = DrawAlone();
    auto expected = Reference({{TPoint(column, PY(1)), TPoint(column, PY(5))},
                               {TPoint(column, PY(3)), TPoint(column + 1, PY(2))}},
                              width == 1 ? 0 : width);
    EXPECT_TRUE(Same(drawn.get(), expected.get())) << width;
  }
}

// Many points per pixel column are drawn from runs of a column at once; the picture must be the
// one the point-by-point walk gives. The second channel's last point (beyond the view) steps
// back in X, which keeps that channel on the walk.
TEST_F(ChannelDraw, ColumnRunsDrawWhatThePointByPointWalkDraws) {
  struct {
    Integer Points;
    Integer Ring;
    bool Reverse, Clip;
    double XMin, XSpan;
  } cases[] = {
      {200000, 0, false, false, 0, 190000},
      {200000, 0, false, true, 50000, 30000},
      {150000, 120000, true, false, 40000, 100000},
  };
  std::mt19937 random(3);
  std::normal_distribution<double> noise(0, 1);
  for (const auto& c : cases) {
    Plot->RemoveAllChannels();
    auto* runs = Plot->GetChannel(Plot->AddChannel());
    auto* walk = Plot->GetChannel(Plot->AddChannel());
    for (TiPlotChannel* ch : {runs, walk}) {
      ch->SetColor(clRed);
      ch->SetRingBufferSize(c.Ring);
      ch->SetClipToAxes(c.Clip);
      ch->SetXAxisTrackingEnabled(false);
      ch->SetYAxisTrackingEnabled(false);
    }
    double y = 0;
    for (Integer i = 0; i < c.Points; ++i) {
      y += noise(random);
      for (TiPlotChannel* ch : {runs, walk}) {
        if (i % 4999 == 7)
          ch->AddXNull(i);
        else if (i % 3001 == 5)
          ch->AddXEmpty(i);
        else
          ch->AddXY(i, y);
      }
    }
    walk->SetDataX(walk->Count() - 1, c.Points - 2.5);
    XAxis->SetReverseScale(c.Reverse);
    XAxis->SetMinSpan(c.XMin, c.XSpan);
    YAxis->SetMinSpan(-300, 600);
    Plot->ReCalcLayout();
    auto fromRuns = DrawAlone(runs);
    auto fromWalk = DrawAlone(walk);
    EXPECT_GT(CountColor(fromRuns.get(), TRect(0, 0, fromRuns->Width(), fromRuns->Height()), clRed), 1000);
    EXPECT_TRUE(Same(fromRuns.get(), fromWalk.get())) << c.Points << " " << c.XMin;
    // Later points reach the summary too.
    for (TiPlotChannel* ch : {runs, walk}) ch->SetDataY(c.Points / 2, 1e6);
    EXPECT_TRUE(Same(DrawAlone(runs).get(), DrawAlone(walk).get())) << c.Points << " " << c.XMin;
  }
}

TEST_F(ChannelDraw, EveryMarkerShapeCoversItsPlace) {
  SetRanges(0, 100, 0, 100);
  Channel->SetMarkersVisible(true);
  Channel->SetMarkersSize(5);
  const struct {
    TiPlotMarkerStyle Style;
    TRect Bounds;  // around the point at (50, 50) of the picture
  } cases[] = {
      {ipmsCircle, TRect(45, 45, 55, 55)},        {ipmsSquare, TRect(45, 45, 55, 55)},
      {ipmsDiamond, TRect(45, 45, 56, 56)},       {ipmsCross, TRect(46, 45, 56, 56)},
      {ipmsPlus, TRect(46, 46, 56, 56)},          {ipmsTriangleUp, TRect(45, 50, 56, 56)},
      {ipmsTriangleDown, TRect(45, 45, 56, 51)},  {ipmsTriangleLeft, TRect(50, 45, 56, 56)},
      {ipmsTriangleRight, TRect(45, 45, 51, 56)}, {ipmsVerticalLine, TRect(50, 45, 51, 55)},
      {ipmsHorizontalLine, TRect(45, 50, 55, 51)},
  };
  for (const auto& c : cases) {
    Channel->SetMarkersStyle(c.Style);
    TBitmap bitmap(100, 100);
    bitmap.Canvas()->Brush()->SetColor(clBlack);
    bitmap.Canvas()->FillRect(TRect(0, 0, 100, 100));
    Channel->DrawMarker(bitmap.Canvas(), -1, clBlack, TPoint(50, 50));
    EXPECT_EQ(Bounds(&bitmap, clRed), c.Bounds) << c.Style;
  }
  // A character marker: the point's character in the canvas font, centred on the point.
  Channel->SetMarkersStyle(ipmsCharacter);
  Channel->SetDataStyle(ipdsFullFeature);  // the style that keeps a character per point
  Channel->AddXY(50, 50);
  Channel->SetDataMarkerCharacter(0, u'W');
  TBitmap bitmap(100, 100);
  bitmap.Canvas()->Brush()->SetColor(clBlack);
  bitmap.Canvas()->FillRect(TRect(0, 0, 100, 100));
  bitmap.Canvas()->Font()->SetColor(clYellow);
  bitmap.Canvas()->Font()->SetSize(20);
  Channel->DrawMarker(bitmap.Canvas(), 0, clBlack, TPoint(50, 50));
  const TRect glyph = Bounds(&bitmap, clYellow);
  EXPECT_GT(glyph.Width(), 8);
  EXPECT_NEAR((glyph.Left + glyph.Right) / 2.0, 50, 2);
  EXPECT_NEAR((glyph.Top + glyph.Bottom) / 2.0, 50, 4);
}

TEST_F(ChannelDraw, TheLegendSampleIsAtMostSixPixelsBig) {
  SetRanges(0, 100, 0, 100);
  Channel->SetMarkersVisible(true);
  Channel->SetMarkersStyle(ipmsSquare);
  Channel->SetMarkersSize(10);
  TBitmap bitmap(100, 100);
  bitmap.Canvas()->Brush()->SetColor(clBlack);
  bitmap.Canvas()->FillRect(TRect(0, 0, 100, 100));
  Channel->DrawMarker(bitmap.Canvas(), -1, clBlack, TPoint(50, 50));
  EXPECT_EQ(Bounds(&bitmap, clRed), TRect(44, 44, 56, 56));
}

TEST_F(ChannelDraw, MarkersAreLeftOutWhenTheRangeExceedsTheTurnOffLimit) {
  SetRanges(0, 1000, 0, 1000);
  Channel->SetTraceVisible(false);
  Channel->SetMarkersVisible(true);
  Channel->SetMarkersTurnOffLimit(100);
  for (Integer i = 0; i <= 100; ++i) Channel->AddXY(i * 5, 500);
  auto bitmap = DrawAlone();
  EXPECT_EQ(Channel->DrawStopIndex() - Channel->DrawStartIndex(), 100);
  EXPECT_TRUE(Lit(bitmap.get(), 250, 500));
  Channel->AddXY(505, 500);
  bitmap = DrawAlone();
  EXPECT_EQ(Bounds(bitmap.get(), clRed), TRect());
}

TEST_F(ChannelDraw, MarkersOfIndividualPointsAndOfOffScalePointsWithClipping) {
  SetRanges(0, 100, 0, 100);
  Channel->SetTraceVisible(false);
  Channel->SetMarkersVisible(true);
  AddAll({{20, 50}, {40, 50}, {60, 150}});
  Channel->SetMarkersAllowIndividual(true);
  Channel->SetDataMarkerShow(1, false);
  Channel->SetClipToAxes(true);
  EXPECT_TRUE(Channel->GetDataMarkerShowing(0));
  EXPECT_FALSE(Channel->GetDataMarkerShowing(1));
  EXPECT_FALSE(Channel->GetDataMarkerShowing(2));
  auto bitmap = DrawAlone();
  EXPECT_TRUE(Lit(bitmap.get(), 20, 50));
  EXPECT_FALSE(Lit(bitmap.get(), 40, 50));
}

TEST_F(ChannelDraw, ADigitalTraceRunsBetweenItsTwoLevels) {
  SetRanges(0, 6, 0, 100);
  Channel->SetDigitalEnabled(true);
  AddAll({{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 0}});
  auto bitmap = DrawAlone();
  EXPECT_TRUE(Lit(bitmap.get(), 2, 10));   // low from 1 to 3
  EXPECT_TRUE(Lit(bitmap.get(), 3, 50));   // the edge up at 3
  EXPECT_TRUE(Lit(bitmap.get(), 4, 90));   // high from 3 to 5
  EXPECT_TRUE(Lit(bitmap.get(), 5, 50));   // the edge down at 5
  EXPECT_FALSE(Lit(bitmap.get(), 5.5, 10));  // the single last point draws nothing
  EXPECT_FALSE(Lit(bitmap.get(), 2, 90));
  // Levels in percent of the data view's height.
  Channel->SetDigitalReferenceStyle(ipdrPercent);
  YAxis->SetMinSpan(0, 1000);
  Plot->ReCalcLayout();
  bitmap = DrawAlone();
  EXPECT_TRUE(Lit(bitmap.get(), 4, 900));
}

TEST_F(ChannelDraw, AStepTraceHoldsItsLastValueUnlessTerminated) {
  SetRanges(0, 10, 0, 10);
  AddAll({{1, 2}, {3, 4}});
  for (TiPlotInterpolationStyle style : {ipistDifferential, ipistDifferentialTerminated}) {
    Channel->SetInterpolationStyle(style);
    auto bitmap = DrawAlone();
    EXPECT_TRUE(Lit(bitmap.get(), 2, 2)) << style;
    EXPECT_TRUE(Lit(bitmap.get(), 3, 3)) << style;
    EXPECT_FALSE(Lit(bitmap.get(), 2, 3)) << style;
    EXPECT_EQ(Lit(bitmap.get(), 8, 4), style == ipistDifferential) << style;
  }
}

TEST_F(ChannelDraw, InterpolatedTracesPassThroughThePointsAndSkipGapsAndPlaceholders) {
  SetRanges(0, 10, 0, 10);
  AddAll({{1, 2}, {3, 5}});
  Channel->AddXNull(4);
  Channel->AddXEmpty(4.5);
  AddAll({{5, 6}, {8, 7}});
  for (TiPlotInterpolationStyle style : {ipistCubicSpline, ipistPolynomial, ipistRational}) {
    Channel->SetInterpolationStyle(style);
    auto bitmap = DrawAlone();
    EXPECT_TRUE(Lit(bitmap.get(), 3, 5)) << style;
    EXPECT_TRUE(Lit(bitmap.get(), 5, 6)) << style;
    // What the trace drew at a column is what the cursor reads there.
    double y = 0;
    ASSERT_EQ(Channel->GetCursorYValue(6.5, y), ipdpsValid) << style;
    EXPECT_TRUE(Lit(bitmap.get(), 6.5, y)) << style;
  }
  // The spline breaks at the gap: nothing between 3 and 5.
  Channel->SetInterpolationStyle(ipistCubicSpline);
  auto bitmap = DrawAlone();
  double y = 0;
  EXPECT_EQ(Channel->GetCursorYValue(4, y), ipdpsNull);
  EXPECT_EQ(CountColor(bitmap.get(), TRect(PX(3.5), 0, PX(4.5), bitmap->Height()), clRed), 0);
}

TEST_F(ChannelDraw, ARationalTraceOnALineOrALevelIsDrawnWhole) {
  // The rational scheme's tableau meets 0 / 0 between such points (at X 5.5 for the falling
  // line): the curve still has its value there, and the trace, the cursor and the markers after
  // that X are all there.
  SetRanges(0, 10, 0, 10);
  Channel->SetInterpolationStyle(ipistRational);
  Channel->SetMarkersVisible(true);
  Channel->SetMarkersBrushUseChannelColor(false);
  Channel->SetMarkersPenUseChannelColor(false);
  Channel->SetMarkersPenColor(clLime);
  Channel->SetMarkersBrushColor(clLime);
  const struct {
    const char* Name;
    double (*Y)(double);
  } cases[] = {{"falling line", [](double X) { return 10 - X; }}, {"level", [](double) { return 4.0; }}};
  for (const auto& c : cases) {
    Channel->Clear();
    for (Integer x = 1; x <= 9; ++x) Channel->AddXY(x, c.Y(x));
    auto bitmap = DrawAlone();
    for (double x = 1.25; x < 9; x += 0.25) {
      if (x == static_cast<Integer>(x)) continue;  // the markers cover the points themselves
      EXPECT_TRUE(Lit(bitmap.get(), x, c.Y(x))) << c.Name << " at " << x;
    }
    for (double x : {5.5, 8.5}) {
      double y = 0;
      ASSERT_EQ(Channel->GetCursorYValue(x, y), ipdpsValid) << c.Name << " at " << x;
      EXPECT_NEAR(y, c.Y(x), 0.05) << c.Name << " at " << x;
    }
    EXPECT_GT(CountColor(bitmap.get(), TRect(PX(9) - 3, PY(c.Y(9)) - 3, PX(9) + 4, PY(c.Y(9)) + 4), clLime), 0)
        << c.Name;
  }
}

TEST_F(ChannelDraw, AChannelThatCannotDrawLeavesTheRestOfThePlotToPaint) {
  SetRanges(0, 10, 0, 10);
  AddAll({{1, 1}, {2, 5}, {2, 6}, {4, 2}});
  Channel->SetInterpolationStyle(ipistCubicSpline);
  // The spline has no curve through two equal X values; the markers still show the points.
  Channel->SetMarkersVisible(true);
  auto alone = DrawAlone();
  EXPECT_TRUE(Lit(alone.get(), 4, 2));
  EXPECT_FALSE(Lit(alone.get(), 3, 3.5));
  auto* other = Plot->GetChannel(Plot->AddChannel());
  other->SetColor(clLime);
  other->SetXAxisTrackingEnabled(false);
  other->SetYAxisTrackingEnabled(false);
  other->AddXY(0, 5);
  other->AddXY(10, 5);
  TBitmap picture(Plot->Width(), Plot->Height());
  Plot->iPaintTo(picture.Canvas());
  EXPECT_EQ(At(&picture, PX(5), PY(5)), clLime);
}

TEST_F(ChannelDraw, FillsReachTheReferenceValue) {
  SetRanges(0, 10, 0, 10);
  Channel->SetFillEnabled(true);
  Channel->SetFillReference(2);
  Channel->SetFillUseChannelColor(false);
  Channel->SetFillColor(clBlue);
  Channel->SetTraceVisible(false);
  AddAll({{1, 8}, {9, 8}});
  auto bitmap = DrawAlone();
  EXPECT_EQ(At(bitmap.get(), PX(5), PY(5)), clBlue);
  EXPECT_EQ(At(bitmap.get(), PX(5), PY(1)), clBlack);
  EXPECT_EQ(At(bitmap.get(), PX(5), PY(9)), clBlack);
}

TEST_F(ChannelDraw, BarsBelowTheYAxisAreCutOnlyWithClipToAxes) {
  SetRanges(0, 10, 0, 10);
  Channel->SetTraceVisible(false);
  Channel->SetBarEnabled(true);
  Channel->SetBarWidth(2);
  Channel->SetBarReference(-1);
  AddAll({{5, 5}});
  for (bool clip : {false, true}) {
    Channel->SetClipToAxes(clip);
    auto bitmap = DrawAlone();
    EXPECT_TRUE(Lit(bitmap.get(), 5, 2)) << clip;
    EXPECT_EQ(Lit(bitmap.get(), 5, -0.5), !clip) << clip;
  }
}

TEST_F(ChannelDraw, OpenCloseSymbolsAndCandleColours) {
  SetRanges(0, 10, 0, 100);
  Channel->SetDataStyle(ipdsFullFeature);
  Channel->SetTraceVisible(false);
  Channel->SetHighLowEnabled(true);
  Channel->AddHighLow(3, 80, 20, 40, 60);
  auto bitmap = DrawAlone();
  // The bar over both ticks; the open tick reaches out to the left, the close tick to the right.
  const Integer half = XAxis->WidthToPixels(0.5) / 2;
  EXPECT_EQ(At(bitmap.get(), PX(3), PY(50)), static_cast<TColor>(16776960));
  EXPECT_EQ(At(bitmap.get(), PX(3) - half - 3, PY(40)), static_cast<TColor>(65280));
  EXPECT_EQ(At(bitmap.get(), PX(3) + half + 3, PY(60)), clRed);
  EXPECT_EQ(At(bitmap.get(), PX(3) + half + 3, PY(40)), clBlack);
  Channel->SetHighLowStyle(iphlsCandleStick);
  Channel->SetHighLowBarWidth(2);
  Channel->AddHighLow(7, 80, 20, 40, 60);  // rising: bullish
  Channel->SetDataOpen(0, 60);
  Channel->SetDataClose(0, 40);  // falling: bearish
  bitmap = DrawAlone();
  EXPECT_EQ(At(bitmap.get(), PX(3), PY(50)), Channel->HighLowBearishColor());
  EXPECT_EQ(At(bitmap.get(), PX(7), PY(50)), Channel->HighLowBullishColor());
  EXPECT_EQ(At(bitmap.get(), PX(7), PY(75)), Channel->HighLowShadowColor());
}

}  // namespace
