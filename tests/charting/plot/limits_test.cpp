// Limits: lines, bands and poly-bands as drawn against their axes, before or after the grid as
// their fill says, their hit rectangles and dragging.

#include "charting/plot/iPlotToolBar.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

class Limits : public AxisTest {
protected:
  void SetUp() override {
    AxisTest::SetUp();
    Form->Show();
    Limit = Plot->GetLimit(Plot->AddLimit());
    Plot->GetDataView(0)->SetBackgroundTransparent(false);
    Plot->ReCalcLayout();
  }
  TRect View() const { return Plot->GetDataView(0)->DrawRect(); }
  Integer XAt(double Value) const { return X()->PositionToPixels(Value); }
  Integer YAt(double Value) const { return Y()->PositionToPixels(Value); }

  TiPlotLimit* Limit = nullptr;
};

TEST_F(Limits, ALineIsDrawnAcrossTheOtherAxisOnlyWithinItsOwnRange) {
  EXPECT_EQ(Limit->XAxisName(), u"X-Axis 1");
  Limit->SetLine1Position(30);
  auto picture = Picture();
  EXPECT_EQ(At(picture.get(), XAt(50) + 3, YAt(30)), Rgb(clRed));
  EXPECT_EQ(At(picture.get(), XAt(50) + 3, YAt(30) - 1), Rgb(clTeal));
  EXPECT_TRUE(Limit->Line1Show());
  EXPECT_EQ(Limit->Line1ClickRect(), TRect(XAt(0), YAt(30) - 5, XAt(100) + 1, YAt(30) + 6));
  // Outside the range: neither drawn nor hit.
  Limit->SetLine1Position(150);
  picture = Picture();
  EXPECT_FALSE(Limit->Line1Show());
  Plot->SetSelectActive(true);
  EXPECT_FALSE(Limit->HitTest(XAt(50), YAt(100)));
  // An X line stands upright; with the axes exchanged it lies across.
  Limit->SetStyle(iplsLineX);
  Limit->SetLine1Position(40);
  picture = Picture();
  EXPECT_EQ(At(picture.get(), XAt(40), YAt(50) + 3), Rgb(clRed));
  Plot->SetXYAxesReverse(true);
  Plot->ReCalcLayout();
  picture = Picture();
  EXPECT_EQ(At(picture.get(), Y()->PositionToPixels(50) + 3, X()->PositionToPixels(40)), Rgb(clRed));
}

TEST_F(Limits, ALimitWithoutItsAxesIsNotDrawn) {
  Limit->SetYAxisName(u"nothing");
  auto picture = Picture();
  EXPECT_EQ(At(picture.get(), XAt(50) + 3, YAt(50)), Rgb(clTeal));
  // Renaming the bound axis keeps the limit on it.
  Limit->SetYAxisName(u"Y-Axis 1");
  Y()->SetName(u"Force");
  EXPECT_EQ(Limit->YAxisName(), u"Force");
  picture = Picture();
  EXPECT_EQ(At(picture.get(), XAt(50) + 3, YAt(50)), Rgb(clRed));
}

TEST_F(Limits, BandsFillBetweenTheirLinesAsTheirFillStyleSays) {
  // Bounds away from the grid lines (every 20), which a filled band lies under.
  Limit->SetStyle(iplsBandY);
  Limit->SetLine1Position(25);
  Limit->SetLine2Position(65);
  Limit->SetColor(clYellow);
  auto picture = Picture();
  const Integer x = XAt(50) + 3;
  EXPECT_EQ(At(picture.get(), x, YAt(45)), Rgb(clYellow));
  EXPECT_EQ(At(picture.get(), x, YAt(70)), Rgb(clTeal));
  EXPECT_TRUE(Limit->Line1Show() && Limit->Line2Show());
  // Clear: the two bound lines only.
  Limit->SetFillStyle(bsClear);
  picture = Picture();
  EXPECT_EQ(At(picture.get(), x, YAt(45)), Rgb(clTeal));
  EXPECT_EQ(At(picture.get(), x, YAt(25)), Rgb(clYellow));
  EXPECT_EQ(At(picture.get(), x, YAt(65)), Rgb(clYellow));
  // A hatch: some of the inside, no outline but the bound lines.
  Limit->SetFillStyle(bsDiagCross);
  picture = Picture();
  Integer hatched = 0;
  for (Integer y = YAt(60); y < YAt(30); ++y) hatched += At(picture.get(), x, y) == Rgb(clYellow);
  EXPECT_GT(hatched, 2);
  EXPECT_LT(hatched, (YAt(30) - YAt(60)) / 2);
  EXPECT_EQ(At(picture.get(), x, YAt(25)), Rgb(clYellow));
}

TEST_F(Limits, FilledBandsLieUnderTheGridLinesAndClearOnesOver) {
  struct Case {
    TiPlotLimitStyle Style;
    TBrushStyle Fill;
    bool Behind;
  };
  const Case cases[] = {{iplsLineX, bsSolid, false},   {iplsLineY, bsSolid, false}, {iplsBandX, bsSolid, true},
                        {iplsBandY, bsCross, true},    {iplsBandY, bsClear, false}, {iplsPolyBandX, bsClear, true},
                        {iplsPolyBandY, bsSolid, true}};
  for (const Case& c : cases) {
    Limit->SetStyle(c.Style);
    Limit->SetFillStyle(c.Fill);
    EXPECT_EQ(Limit->IsBehindGrid(), c.Behind) << c.Style << " " << c.Fill;
  }
  // A solid band over the whole view: the grid line at 40 shows through.
  Limit->SetStyle(iplsBandX);
  Limit->SetFillStyle(bsSolid);
  Limit->SetLine1Position(0);
  Limit->SetLine2Position(100);
  auto picture = Picture();
  EXPECT_EQ(At(picture.get(), XAt(40), YAt(50) + 3), Rgb(clGreen));
  EXPECT_EQ(At(picture.get(), XAt(50), YAt(50) + 3), Rgb(clRed));
  // A line on the same grid line covers it.
  Limit->SetStyle(iplsLineX);
  Limit->SetLine1Position(40);
  picture = Picture();
  EXPECT_EQ(At(picture.get(), XAt(40), YAt(50) + 3), Rgb(clRed));
  // A higher layer puts the band over the grid.
  Limit->SetStyle(iplsBandX);
  Limit->SetLine1Position(0);
  Limit->SetLayer(101);
  picture = Picture();
  EXPECT_EQ(At(picture.get(), XAt(40), YAt(50) + 3), Rgb(clRed));
}

TEST_F(Limits, APolyBandFollowsItsElementsFromTheFirstPairInView) {
  Limit->SetStyle(iplsPolyBandY);  // Y bounds varying along X
  Limit->AddBandElement(-40, 90, 80);
  auto picture = Picture();
  EXPECT_EQ(At(picture.get(), XAt(10), YAt(85)), Rgb(clTeal));  // one element draws nothing
  Limit->AddBandElement(-20, 90, 80);  // a pair wholly below the X axis's Min is skipped
  Limit->AddBandElement(20, 70, 60);
  Limit->AddBandElement(40, 30, 10);
  Limit->AddBandElement(100, 30, 10);
  Limit->AddBandElement(120, 95, 90);
  Limit->AddBandElement(-10, 95, 90);  // the pair starting beyond Max ends the walk
  picture = Picture();
  EXPECT_EQ(At(picture.get(), XAt(10), YAt(70)), Rgb(clRed));  // on the pair -20 .. 20
  EXPECT_EQ(At(picture.get(), XAt(30), YAt(45)), Rgb(clRed));
  EXPECT_EQ(At(picture.get(), XAt(30), YAt(85)), Rgb(clTeal));
  EXPECT_EQ(At(picture.get(), XAt(70), YAt(25)), Rgb(clRed));
  EXPECT_EQ(At(picture.get(), XAt(50), YAt(92)), Rgb(clTeal));
  EXPECT_FALSE(Limit->Line1Show());  // poly-bands cannot be grabbed
  // Bounds in order, equal ones accepted.
  Limit->AddBandElement(1, 5, 5);
  EXPECT_EQ(Limit->ElementCount(), 8);
  try {
    Limit->AddBandElement(1, 4, 5);
    FAIL() << "a lower limit above the upper one was accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"the Upper Limit must be greater than or equal to the Lower Limit");
  }
  EXPECT_EQ(Limit->ElementCount(), 8);
  Limit->ClearAllElements();
  EXPECT_EQ(Limit->ElementCount(), 0);
}

TEST_F(Limits, ClippedToTheAxesALimitStaysInsideTheirRanges) {
  // The limit's X axis covers the left half of the view, another X axis the right half.
  X()->SetStopPercent(50);
  Plot->GetXAxis(Plot->AddXAxis())->SetStartPercent(50);
  Plot->ReCalcLayout();
  Limit->SetStyle(iplsLineX);
  Limit->SetLineWidth(9);
  Limit->SetLine1Position(100);
  auto picture = Picture();
  EXPECT_EQ(At(picture.get(), XAt(100) + 2, YAt(50) + 3), Rgb(clRed));
  Limit->SetClipToAxes(true);
  picture = Picture();
  EXPECT_EQ(At(picture.get(), XAt(100), YAt(50) + 3), Rgb(clRed));
  EXPECT_NE(At(picture.get(), XAt(100) + 2, YAt(50) + 3), Rgb(clRed));
}

TEST_F(Limits, LinesAreGrabbedOnlyInSelectModeUnlessToldOtherwise) {
  Limit->SetLine1Position(50);
  Picture();
  const TPoint on(XAt(50), YAt(50) + 4);
  EXPECT_FALSE(Limit->HitTest(on.X, on.Y));
  Plot->SetSelectActive(true);
  EXPECT_TRUE(Limit->HitTest(on.X, on.Y));
  EXPECT_FALSE(Limit->HitTest(on.X, YAt(50) + 6));
  Plot->SetSelectActive(false);
  Limit->SetSelectModeOnlyInteraction(false);
  EXPECT_TRUE(Limit->HitTest(on.X, on.Y));
}

TEST_F(Limits, DraggingALineMovesItAndReportsEachChange) {
  Limit->SetStyle(iplsBandX);
  Limit->SetFillStyle(bsClear);
  Limit->SetLine1Position(20);
  Limit->SetLine2Position(60);
  Limit->SetSelectModeOnlyInteraction(false);
  Plot->ReCalcLayout();
  std::vector<double> line2;
  Integer clicks = 0;
  Plot->OnLimitLine2PositionChange = [&](Integer Index, double, double New) {
    EXPECT_EQ(Index, 0);
    line2.push_back(New);
  };
  Plot->OnClickLimit = [&clicks](Integer) { ++clicks; };
  // Without UserCanMove nothing moves.
  TTestDriver::Drag(Plot, TPoint(XAt(60), YAt(50)), TPoint(XAt(10), YAt(50)));
  EXPECT_EQ(Limit->Line2Position(), 60);
  EXPECT_EQ(Limit->GetMouseCursor(TPoint(XAt(60), YAt(50))), crDefault);
  Limit->SetUserCanMove(true);
  EXPECT_EQ(Limit->GetMouseCursor(TPoint(XAt(60), YAt(50))), crSizeWE);
  // Past the other line: the positions need not stay in order.
  TTestDriver::Drag(Plot, TPoint(XAt(60), YAt(50)), TPoint(XAt(10), YAt(50)), mbLeft, 2);
  EXPECT_NEAR(Limit->Line2Position(), 10, 0.3);
  EXPECT_EQ(line2.size(), 2u);
  EXPECT_EQ(Limit->Line1Position(), 20);
  // A click on a line is a click on the limit. (Whether the release of the drag hit the line
  // depends on a repaint having moved its hit rectangle, so it is not counted.)
  const Integer clicksBefore = clicks;
  TTestDriver::Click(Plot, XAt(20), YAt(50));
  EXPECT_EQ(clicks, clicksBefore + 1);
  // Y bands size up and down; a single line shows the hand.
  Limit->SetStyle(iplsBandY);
  Picture();
  EXPECT_EQ(Limit->GetMouseCursor(TPoint()), crSizeNS);
  Limit->SetStyle(iplsLineY);
  Picture();
  EXPECT_EQ(Limit->GetMouseCursor(TPoint()), crHandPoint);
}

}  // namespace
