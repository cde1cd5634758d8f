// The room an axis asks of the layout, the ends of stacked scales, and the axis's picture:
// scale line, tick marks, labels beside them, title and selection. Text is measured and drawn
// in a fixed-pitch font.

#include "tests/charting/plot/AxisFixture.h"

namespace {

using AxisDraw = AxisTest;

// The smallest rectangle holding every light pixel (text and lines on the black plot) of Area.
TRect LightBox(TBitmap* Picture, const TRect& Area) {
  TRect box(Area.Right, Area.Bottom, Area.Left, Area.Top);
  for (Integer y = Area.Top; y < Area.Bottom; ++y)
    for (Integer x = Area.Left; x < Area.Right; ++x) {
      const TColor c = Picture->Canvas()->Pixels(x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) continue;
      box.Left = std::min(box.Left, x);
      box.Top = std::min(box.Top, y);
      box.Right = std::max(box.Right, x + 1);
      box.Bottom = std::max(box.Bottom, y + 1);
    }
  return box;
}

TEST_F(AxisDraw, AnAxisAsksForRoomForItsTicksLabelsAndTitle) {
  struct Case {
    bool Vertical;
    void (*Setup)(TiPlotAxis*);
    Integer Width, Overhang;
  };
  // Margins 5 + 5, ticks 7, labels 12 high or 30 wide (five characters), label margin 3.
  const Case cases[] = {
      {false, [](TiPlotAxis*) {}, 32, 15},
      {true, [](TiPlotAxis*) {}, 50, 6},
      {false, [](TiPlotAxis* a) { a->SetTitleShow(true); }, 32 + 15, 15},
      {false, [](TiPlotAxis* a) { a->SetTitleShow(true), a->SetTitleRotated(true); }, 32 + 51, 15},
      {true, [](TiPlotAxis* a) { a->SetTitleShow(true); }, 50 + 15, 6},
      {false, [](TiPlotAxis* a) { a->SetTitleShow(true), a->SetCartesianStyle(ipcsMaster); }, 32, 15},
      {false, [](TiPlotAxis* a) { a->SetScaleLinesShow(false); }, 25, 15},
      {false, [](TiPlotAxis* a) { a->SetMinorLength(9); }, 34, 15},
      {false, [](TiPlotAxis* a) { a->SetMajorLength(-3); }, 28, 15},
      {false, [](TiPlotAxis* a) { a->SetLabelsVisible(false); }, 17, 0},
      {false, [](TiPlotAxis* a) { a->SetLabelsRotation(ira090); }, 50, 6},
      {true, [](TiPlotAxis* a) { a->SetLabelsRotation(ira270); }, 32, 15},
      {false, [](TiPlotAxis* a) { a->SetLabelsMargin(1); }, 41, 15},
  };
  for (const Case& c : cases) {
    TiPlotAxis* axis = Plot->GetXAxis(Plot->AddXAxis());
    if (c.Vertical) axis = Plot->GetYAxis(Plot->AddYAxis());
    UseFixedPitch(axis->LabelsFont());
    UseFixedPitch(axis->TitleFont());
    c.Setup(axis);
    EXPECT_EQ(axis->GetRequiredWidth(Canvas()), c.Width) << &c - cases;
    EXPECT_EQ(axis->GetRequiredOverhang(Canvas()), c.Overhang) << &c - cases;
  }
}

TEST_F(AxisDraw, StackedEndsLeaveRoomForHalfALabel) {
  X()->SetDrawRect(TRect(0, 0, 400, 40));
  X()->SetStartStacked(true);
  X()->CalcScaleRect(Canvas());
  // Half the widest label (15) and half a character (3).
  EXPECT_EQ(X()->ScaleRect(), TRect(18, 0, 400, 40));
  EXPECT_EQ(X()->FocusRect(), TRect(0, 2, 418, 38));
  EXPECT_EQ(X()->PositionToPixels(0), 18);
  Y()->SetDrawRect(TRect(0, 0, 50, 300));
  Y()->SetStartStacked(true);
  Y()->SetStopStacked(true);
  Y()->CalcScaleRect(Canvas());
  // Vertical: half of a label's height and of half a line, (12 + 6) / 2.
  EXPECT_EQ(Y()->ScaleRect(), TRect(0, 9, 50, 291));
  EXPECT_EQ(Y()->FocusRect(), TRect(2, 0, 48, 300));
  // A cartesian axis reserves nothing.
  Y()->SetCartesianStyle(ipcsMaster);
  Y()->CalcScaleRect(Canvas());
  EXPECT_EQ(Y()->ScaleRect(), TRect(0, 0, 50, 300));
}

TEST_F(AxisDraw, TheScaleStandsOnTheSideFacingTheDataView) {
  struct Case {
    bool Vertical, ReverseSide;
    TiPlotCartesianStyle Cartesian;
    TiQuadSide Side;
  };
  const Case cases[] = {
      {false, false, ipcsNone, iqsBottom}, {false, true, ipcsNone, iqsTop},   {true, false, ipcsNone, iqsLeft},
      {true, true, ipcsNone, iqsRight},    {false, true, ipcsChild, iqsBottom}, {true, false, ipcsMaster, iqsRight},
  };
  for (const Case& c : cases) {
    TiPlotAxis* axis = c.Vertical ? static_cast<TiPlotAxis*>(Y()) : X();
    axis->SetReverseSide(c.ReverseSide);
    axis->SetCartesianStyle(c.Cartesian);
    axis->CalcScaleRect(Canvas());
    EXPECT_EQ(axis->QuadSide(), c.Side) << &c - cases;
  }
}

TEST_F(AxisDraw, TicksAndLabelsStandOnTheScaleLine) {
  auto picture = Picture();
  const TRect x = X()->DrawRect(), y = Y()->DrawRect();
  const TRect xScale = X()->ScaleRect(), yScale = Y()->ScaleRect();
  const TColor white = Rgb(clWhite), black = Rgb(clBlack);
  // The X scale line lies 5 pixels inside the facing (top) edge and reaches one pixel past its end.
  EXPECT_EQ(At(picture.get(), xScale.Right, x.Top + 5), white);
  EXPECT_EQ(At(picture.get(), xScale.Right + 1, x.Top + 5), black);
  // A major tick: 7 pixels from the scale line outward; a minor one: 3.
  ASSERT_GE(X()->TickListCount(), 3);
  const TiPlotTickObject* major = X()->GetTickObject(2);
  const TiPlotTickObject* minor = X()->GetTickObject(1);
  ASSERT_EQ(major->TickType, ipttMajor);
  ASSERT_EQ(minor->TickType, ipttMinor);
  EXPECT_EQ(At(picture.get(), major->PositionPixels, x.Top + 11), white);
  EXPECT_EQ(At(picture.get(), major->PositionPixels, x.Top + 12), black);
  EXPECT_EQ(At(picture.get(), minor->PositionPixels, x.Top + 7), white);
  EXPECT_EQ(At(picture.get(), minor->PositionPixels, x.Top + 8), black);
  // Its label: centred on the tick, starting 3 pixels beyond the mark.
  const TRect label = LightBox(picture.get(), TRect(major->PositionPixels - 20, x.Top + 13, major->PositionPixels + 20,
                                                    x.Bottom));
  EXPECT_NEAR((label.Left + label.Right) / 2.0, major->PositionPixels, 1.5) << UTF8Encode(major->Text);
  EXPECT_GE(label.Top, x.Top + 15);
  EXPECT_LE(label.Bottom, x.Top + 15 + 12);
  // The Y axis: the scale line 5 pixels left of the view, labels right-aligned against the marks.
  EXPECT_EQ(At(picture.get(), y.Right - 5, yScale.Bottom), white);
  EXPECT_EQ(At(picture.get(), y.Right - 5, yScale.Bottom + 1), black);
  const TiPlotTickObject* yMajor = Y()->GetTickObject(Y()->TickListCount() - 2 - 1);
  ASSERT_EQ(yMajor->TickType, ipttMajor);
  const TRect yLabel = LightBox(picture.get(), TRect(y.Left, yMajor->PositionPixels - 10, y.Right - 5 - 7 - 3,
                                                     yMajor->PositionPixels + 10));
  EXPECT_LE(yLabel.Right, y.Right - 15);
  EXPECT_GE(yLabel.Right, y.Right - 17);
  EXPECT_NEAR((yLabel.Top + yLabel.Bottom) / 2.0, yMajor->PositionPixels, 2) << UTF8Encode(yMajor->Text);
}

TEST_F(AxisDraw, TheTitleStandsAtTheOuterEdgeAndASelectedAxisIsFramed) {
  UseFixedPitch(X()->TitleFont());
  X()->SetTitle(u"seconds");
  auto plain = Picture();
  const TRect x = X()->DrawRect();
  EXPECT_EQ(LightBox(plain.get(), TRect(x.Left, x.Top + 28, x.Right, x.Bottom)).Right, x.Left);  // none below labels
  X()->SetTitleShow(true);
  auto titled = Picture();
  const TRect band = X()->DrawRect();
  const TRect title = LightBox(titled.get(), TRect(band.Left, band.Bottom - 5 - 12, band.Right, band.Bottom));
  EXPECT_NEAR((title.Left + title.Right) / 2.0, (X()->ScaleRect().Left + X()->ScaleRect().Right) / 2.0, 2);
  EXPECT_GE(title.Right - title.Left, 6 * 6);
  EXPECT_LE(title.Bottom, band.Bottom - 5);
  // Selected: a dotted frame one pixel beyond the focus rectangle on the right and bottom.
  X()->SetUserSelected(true);
  auto selected = Picture();
  const TRect focus = X()->FocusRect();
  Integer dotted = 0;
  for (Integer px = focus.Left; px <= focus.Right; ++px) dotted += At(selected.get(), px, focus.Bottom) != Rgb(clBlack);
  EXPECT_GT(dotted, (focus.Right - focus.Left) / 3);
  EXPECT_LT(dotted, focus.Right - focus.Left);
}

TEST_F(AxisDraw, ACartesianAxisDrawsInsideTheViewWhereItsLabelsDoNotCollide) {
  Y()->SetCartesianStyle(ipcsChild);
  Y()->SetCartesianChildRefAxisName(u"x-axis 1");
  Y()->SetCartesianChildRefValue(50);
  auto picture = Picture();
  const TRect view = Plot->GetDataView(0)->DrawRect();
  const Integer x = X()->PositionToPixels(50);
  EXPECT_EQ(Y()->DrawRect(), TRect(x, view.Top, x, view.Bottom));
  const TColor white = Rgb(clWhite);
  // The line runs through the view; a major mark straddles it, from 5 pixels before to 3 after.
  EXPECT_EQ(At(picture.get(), x, (view.Top + view.Bottom) / 2 + 1), white);
  const TiPlotTickObject* major = nullptr;
  for (Integer i = 0; i < Y()->TickListCount(); ++i)
    if (Y()->GetTickObject(i)->Position == 40) major = Y()->GetTickObject(i);
  ASSERT_TRUE(major != nullptr && major->TickType == ipttMajor);
  EXPECT_EQ(At(picture.get(), x - 5, major->PositionPixels), white);
  EXPECT_EQ(At(picture.get(), x + 3, major->PositionPixels), white);
  EXPECT_NE(At(picture.get(), x + 4, major->PositionPixels), white);
  EXPECT_NE(At(picture.get(), x - 6, major->PositionPixels), white);
  // Its label stands right of the marks; the top one would leave the view and is left out.
  const TRect label = LightBox(picture.get(), TRect(x + 4, major->PositionPixels - 8, x + 40, major->PositionPixels + 8));
  EXPECT_NEAR(label.Left, x + 7, 1);
  const TiPlotTickObject* top = Y()->GetTickObject(Y()->TickListCount() - 1);
  ASSERT_EQ(top->Position, 100);
  EXPECT_EQ(LightBox(picture.get(), TRect(x + 4, view.Top, x + 40, top->PositionPixels + 3)).Right, x + 4);
}

}  // namespace
