// The axis's range and its events, the value-to-pixel mapping in both directions and both scale
// types, and the zoom and scroll steps.

#include <cmath>
#include <string>

#include "platform/classes/Filer.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

using AxisScale = AxisTest;

// Six significant digits at most, so the expected event lines can be written as plain short
// numbers.
std::string Text(double Value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", Value);
  return buffer;
}

// Records the plot's range events of X axis 0.
struct TRangeLog {
  // The handlers keep this log's address, so it must not be copied or moved, and no range may
  // change after it has gone out of scope. They ignore the axis index, so with a second X axis its
  // events would be logged too.
  explicit TRangeLog(TiPlot* Plot) {
    Plot->OnXAxisMinChange = [this](Integer, double Old, double New) { Lines.push_back("min " + Text(Old) + ">" + Text(New)); };
    Plot->OnXAxisSpanChange = [this](Integer, double Old, double New) {
      Lines.push_back("span " + Text(Old) + ">" + Text(New));
    };
    Plot->OnXAxisMinSpanChange = [this](Integer, double OldMin, double OldSpan, double NewMin, double NewSpan) {
      Lines.push_back("minspan " + Text(OldMin) + "," + Text(OldSpan) + ">" + Text(NewMin) + "," + Text(NewSpan));
    };
  }
  // Hands over the lines and leaves the log empty, so each check sees only the events since the
  // previous one.
  std::vector<std::string> Take() { return std::exchange(Lines, {}); }
  std::vector<std::string> Lines;
};

TEST_F(AxisScale, RangeEventsReachTheHandlerOfTheAxisKindWithTheAxisIndex) {
  Plot->AddXAxis();
  Plot->AddYAxis();
  std::vector<std::string> events;
  Plot->OnYAxisMinChange = [&events](Integer Index, double, double New) {
    events.push_back("y" + std::to_string(Index) + " " + Text(New));
  };
  // No X handler yet: an X axis's change reaches nobody.
  Plot->GetXAxis(1)->SetMin(3);
  // The Y handler is already set here, so an event sent to the wrong kind of axis would show up.
  EXPECT_TRUE(events.empty());
  Plot->OnXAxisMinChange = [&events](Integer Index, double, double New) {
    events.push_back("x" + std::to_string(Index) + " " + Text(New));
  };
  Plot->GetXAxis(1)->SetMin(4);
  Plot->GetYAxis(1)->SetMin(5);
  // SetMinSpan reaches the Min handler as well, not only the combined event.
  Plot->GetYAxis(0)->SetMinSpan(6, 10);
  X()->SetMin(7);
  EXPECT_EQ(events, (std::vector<std::string>{"x1 4", "y1 5", "y0 6", "x0 7"}));
}

TEST_F(AxisScale, MinAndSpanAreClampedNeverRefused) {
  struct Case {
    double Min, Span, StoredMin, StoredSpan;
  };
  const Case cases[] = {
      {0, 0, 0, 1e-300},       {0, -5, 0, 1e-300},     {0, 1e301, 0, 1e300},
      {0, NAN, 0, 1e300},      {-1e301, 10, -1e300, 10}, {1e301, 10, 1e300, 10},
  };
  // Min is held within -1e300 and 1e300, Span within 1e-300 and 1e300, so a zero or negative span
  // becomes the smallest one. NaN ends at the upper limit, not the lower.
  for (const Case& c : cases) {
    X()->SetMin(c.Min);
    X()->SetSpan(c.Span);
    EXPECT_EQ(X()->Min(), c.StoredMin) << c.Min;
    EXPECT_EQ(X()->Span(), c.StoredSpan) << c.Span;
  }
}

TEST_F(AxisScale, EachRangeEventFiresOnceForWhatChanged) {
  TRangeLog log(Plot);
  X()->SetMin(5);
  // The single event comes before the combined one, which carries both old and both new values
  // even if only one of them changed.
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"min 0>5", "minspan 0,100>5,100"}));
  X()->SetMin(5);
  EXPECT_TRUE(log.Take().empty());
  X()->SetSpan(50);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"span 100>50", "minspan 5,100>5,50"}));
  // SetMinSpan reports each change once, after both are stored.
  X()->SetMinSpan(7, 50);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"min 5>7", "minspan 5,50>7,50"}));
  X()->SetMinSpan(1, 20);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"min 7>1", "span 50>20", "minspan 7,50>1,20"}));
  X()->SetMinSpan(1, 20);
  EXPECT_TRUE(log.Take().empty());
  // Blocked, the range still changes but says nothing.
  X()->SetBlockMinSpanEvents(true);
  X()->SetMinSpan(3, 30);
  X()->SetMin(4);
  X()->SetBlockMinSpanEvents(false);
  // Lifting the block does not deliver the events held back while it was on.
  EXPECT_TRUE(log.Take().empty());
  EXPECT_EQ(X()->Min(), 4);
  EXPECT_EQ(X()->Span(), 30);
}

TEST_F(AxisScale, ALogScaleKeepsItsRangePositive) {
  TRangeLog log(Plot);
  X()->SetMin(-5);
  // Drops the events of SetMin, so that the check below covers only the change of scale type.
  log.Take();
  X()->SetScaleType(ipstLog10);
  EXPECT_EQ(X()->Min(), 1);
  EXPECT_TRUE(log.Take().empty());  // written directly
  X()->SetMinSpan(-3, 0);
  EXPECT_EQ(X()->Min(), 1);
  EXPECT_EQ(X()->Span(), 1);
}

TEST_F(AxisScale, ValuesMapToPixelsAlongTheScale) {
  struct Case {
    bool Vertical, Reversed;
    double Value;
    Integer Pixel;
  };
  // Horizontal scale 100..500, vertical 50..250; range 0..100.
  const Case cases[] = {
      {false, false, 0, 100},    {false, false, 25, 200},  {false, false, 100, 500},  {false, false, 50.125, 300},
      {false, true, 0, 500},     {false, true, 100, 100},  {true, false, 0, 250},     {true, false, 100, 50},
      {true, false, 25, 200},    {true, true, 0, 50},      {true, true, 25, 100},     {false, false, 1e6, 32000},
      {false, false, -1e6, -32000}, {false, false, 1e300, 32000}, {true, false, 1e300, -32000},
  };
  // On the horizontal scale one unit is 4 pixels: 25 maps to 100 + 25 * 4 = 200, and 50.125 to
  // 300.5, which gives 300. Vertically one unit is 2 pixels counted up from the bottom, so 25 maps
  // to 250 - 50 = 200. Results far outside are held at 32000 or -32000, with the sign following
  // the direction on screen: a huge value on the Y axis lies far above, hence negative.
  for (const Case& c : cases) {
    TiPlotAxis* axis = c.Vertical ? static_cast<TiPlotAxis*>(Y()) : X();
    axis->SetReverseScale(c.Reversed);
    Place(axis, c.Vertical ? TRect(0, 50, 40, 250) : TRect(100, 0, 500, 40));
    EXPECT_EQ(axis->PositionToPixels(c.Value), c.Pixel) << c.Vertical << c.Reversed << " " << c.Value;
  }
}

TEST_F(AxisScale, ALogScaleMapsDecadesEvenlyAndTreatsNonPositiveAsOne) {
  X()->SetScaleType(ipstLog10);
  // Min 1 and span 999 end at 1000: three decades on 300 pixels, 100 pixels each.
  X()->SetMinSpan(1, 999);
  Place(X(), TRect(0, 0, 300, 40));
  EXPECT_EQ(X()->PositionToPixels(1), 0);
  EXPECT_EQ(X()->PositionToPixels(10), 100);
  EXPECT_EQ(X()->PositionToPixels(100), 200);
  EXPECT_EQ(X()->PositionToPixels(1000), 300);
  EXPECT_EQ(X()->PositionToPixels(-7), 0);  // as 1
  EXPECT_NEAR(X()->PixelsToPosition(200), 100, 1e-9);
  // Half of three decades is 10^1.5, about 31.6, not the arithmetic middle of the range.
  EXPECT_NEAR(X()->PercentToPosition(0.5), std::sqrt(1000.0), 1e-9);
  // A Min written as 0 maps as if it were 1.
  X()->SetMin(0);
  Place(X(), TRect(0, 0, 300, 40));
  EXPECT_EQ(X()->PositionToPixels(10), 100);
}

TEST_F(AxisScale, AScaleOfNoLengthMapsEverythingToItsMiddle) {
  Place(X(), TRect(200, 0, 200, 40));
  EXPECT_EQ(X()->PositionToPixels(-50), 200);
  EXPECT_EQ(X()->PositionToPixels(1e9), 200);
  // With no length to divide by, any answer but Min would need a division by zero.
  EXPECT_EQ(X()->PixelsToPosition(350), X()->Min());
  // A span at its smallest maps to the middle of the scale too.
  X()->SetSpan(0);
  Place(X(), TRect(100, 0, 501, 40));
  // The span of 0 was stored as 1e-300. The middle of 100 and 501 is 300.5, which gives 300.
  EXPECT_EQ(X()->PositionToPixels(0), 300);
}

TEST_F(AxisScale, BeforeTheFirstPaintEveryValueMapsToPixelZero) {
  EXPECT_EQ(X()->PositionToPixels(42), 0);
  // Without a layout, a value still counts as on the scale.
  EXPECT_TRUE(X()->PointOnScale(42));
  EXPECT_EQ(X()->ScaleLength(), 0);
}

TEST_F(AxisScale, PixelsMapBackToValues) {
  struct Case {
    bool Vertical, Reversed;
    Integer Pixel;
    double Value;
  };
  const Case cases[] = {
      {false, false, 100, 0}, {false, false, 300, 50}, {false, true, 300, 50}, {false, true, 200, 75},
      {true, false, 250, 0},  {true, false, 100, 75},  {true, true, 100, 25},  {false, false, 700, 150},
  };
  // The inverse of the mapping above: vertically, pixel 100 is 150 above the bottom of a 200 pixel
  // scale, so 75. Pixels outside the scale are not clamped but continue it: 700 is 600 pixels from
  // the left end, or 150.
  for (const Case& c : cases) {
    TiPlotAxis* axis = c.Vertical ? static_cast<TiPlotAxis*>(Y()) : X();
    axis->SetReverseScale(c.Reversed);
    Place(axis, c.Vertical ? TRect(0, 50, 40, 250) : TRect(100, 0, 500, 40));
    EXPECT_DOUBLE_EQ(axis->PixelsToPosition(c.Pixel), c.Value) << c.Vertical << c.Reversed << " " << c.Pixel;
  }
}

TEST_F(AxisScale, PercentagesOfTheViewGoThroughTheAxisBand) {
  X()->SetMinSpan(10, 100);
  // Positions along the view are fractions from 0 to 1, although StartPercent and StopPercent
  // below take 0 to 100. Here 10 + 0.5 * 100 = 60.
  EXPECT_DOUBLE_EQ(X()->PercentToPosition(0.5), 60);
  EXPECT_DOUBLE_EQ(X()->PositionToPercent(35), 0.25);
  // An axis over the middle half of the side maps that half onto its range.
  X()->SetStartPercent(25);
  X()->SetStopPercent(75);
  EXPECT_DOUBLE_EQ(X()->PercentToPosition(0.25), 10);
  EXPECT_DOUBLE_EQ(X()->PercentToPosition(0.5), 60);
  EXPECT_DOUBLE_EQ(X()->PercentToPosition(0.75), 110);
  // Reversed, the band is not applied.
  X()->SetReverseScale(true);
  // Counted from the other end of the whole side: 10 + (1 - 0.25) * 100 = 85. With the band
  // applied, 0.25 would be the end of the range, 110.
  EXPECT_DOUBLE_EQ(X()->PercentToPosition(0.25), 85);
  EXPECT_DOUBLE_EQ(X()->PositionToPercent(85), 0.25);
}

TEST_F(AxisScale, ScaleEndsCountAsOnTheScale) {
  Place(X(), TRect(100, 0, 500, 40));
  EXPECT_TRUE(X()->PointOnScale(0));
  EXPECT_TRUE(X()->ValueOnScale(100));
  // At 4 pixels per unit, 100.2 lies less than one pixel past the end and is already off the
  // scale.
  EXPECT_FALSE(X()->PointOnScale(100.2));
  EXPECT_FALSE(X()->PointOnScale(-0.2));
  EXPECT_EQ(X()->WidthToPixels(10), 40);
  EXPECT_EQ(X()->MinPixels(), 100);
  EXPECT_EQ(X()->MaxPixels(), 500);
}

TEST_F(AxisScale, AZoomBoxSetsTheRangeBetweenItsEdgesOnBothKindsOfAxis) {
  Place(X(), TRect(0, 0, 400, 40));
  Place(Y(), TRect(0, 0, 40, 200));
  const TRect box(100, 50, 300, 150);
  X()->ZoomToPixelRect(box);
  // The box's left and right edges, 100 and 300 of 400 pixels, are the values 25 and 75.
  EXPECT_DOUBLE_EQ(X()->Min(), 25);
  EXPECT_DOUBLE_EQ(X()->Span(), 50);
  // Upwards the bottom edge is the minimum, so the Y axis is not flattened.
  Y()->ZoomToPixelRect(box);
  EXPECT_DOUBLE_EQ(Y()->Min(), 25);
  EXPECT_DOUBLE_EQ(Y()->Span(), 50);
  // The zoom above changed the range, so it is put back before the reversed case; there the top
  // edge, pixel 50 of 200, becomes the minimum.
  Y()->SetMinSpan(0, 100);
  Y()->SetReverseScale(true);
  Place(Y(), TRect(0, 0, 40, 200));
  Y()->ZoomToPixelRect(box);
  EXPECT_DOUBLE_EQ(Y()->Min(), 25);
  EXPECT_DOUBLE_EQ(Y()->Span(), 50);
}

TEST_F(AxisScale, ZoomingKeepsTheCentreAndRefusesAFactorOfZero) {
  X()->SetMinSpan(0, 100);
  // The factor multiplies the span: 100 becomes 200 around the centre 50, so Min is -50. A factor
  // above 1 therefore shows more, the opposite sense to ZoomByFactor below.
  X()->Zoom(2);
  EXPECT_DOUBLE_EQ(X()->Min(), -50);
  EXPECT_DOUBLE_EQ(X()->Span(), 200);
  try {
    X()->Zoom(0);
    FAIL() << "a zero factor was accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Linear Scale Zoom Factor must be Greater than Zero");
  }
  // The refused call leaves the range as it was.
  EXPECT_DOUBLE_EQ(X()->Span(), 200);
  // The last argument is a power of ten that divides the span: 200 / 10 = 20, around the centre 50
  // from 40 to 60.
  X()->ZoomByFactor(X()->Min(), X()->Span(), X()->Max(), 1);  // ten times in
  EXPECT_DOUBLE_EQ(X()->Min(), 40);
  EXPECT_DOUBLE_EQ(X()->Span(), 20);
  // A log scale zooms by powers of ten, and a factor of 0 is no error there.
  Y()->SetScaleType(ipstLog10);
  Y()->SetMinSpan(10, 90);
  Y()->Zoom(1);
  // Min is divided by 10 and the span multiplied by 10, so the range ends at 901, not at a full
  // decade. A factor of 0 means 10^0 = 1 and changes nothing.
  EXPECT_DOUBLE_EQ(Y()->Min(), 1);
  EXPECT_DOUBLE_EQ(Y()->Span(), 900);
  Y()->Zoom(0);
  EXPECT_DOUBLE_EQ(Y()->Span(), 900);
}

TEST_F(AxisScale, ScrollingStopsAtTheScrollLimits) {
  struct Case {
    double Min, Fraction;
    bool Limited;
    double NewMin;
  };
  // Span 10, limits 0..50.
  const Case cases[] = {
      {20, 0.5, false, 25}, {20, -3, false, -10}, {20, -3, true, 0}, {20, 3, true, 40}, {20, 0.5, true, 25},
  };
  // A step is the fraction times the span, so 0.5 moves by 5 and 3 by 30. The upper limit holds
  // the end of the range, not its start: from 20, a step of 3 would reach 50..60 and stops at
  // 40..50.
  for (const Case& c : cases) {
    X()->SetMinSpan(c.Min, 10);
    X()->SetScrollMinMaxEnabled(c.Limited);
    X()->SetScrollMin(0);
    X()->SetScrollMax(50);
    X()->ScrollByFraction(X()->Min(), X()->Span(), X()->Max(), c.Fraction);
    EXPECT_DOUBLE_EQ(X()->Min(), c.NewMin) << c.Fraction << c.Limited;
    EXPECT_DOUBLE_EQ(X()->Span(), 10);
  }
  // A log scale scrolls by a fraction of its decades.
  X()->SetScrollMinMaxEnabled(false);
  // From 1 to 100 there are two decades; half of that is one decade, which multiplies both ends by
  // ten. The span grows from 99 to 990, so on a log scale scrolling does not keep it.
  X()->SetScaleType(ipstLog10);
  X()->SetMinSpan(1, 99);
  X()->ScrollByFraction(X()->Min(), X()->Span(), X()->Max(), 0.5);
  EXPECT_DOUBLE_EQ(X()->Min(), 10);
  EXPECT_DOUBLE_EQ(X()->Max(), 1000);
}

TEST_F(AxisScale, SwitchingTrackingBackOnReturnsToTheRangeBeforeTheUserStepped_in) {
  X()->SetMinSpan(5, 10);
  // Switching tracking off is the moment the values to return to are saved, so the range has to be
  // set before it and the user's changes after it.
  X()->SetTrackingEnabled(false);
  X()->SetMinSpan(40, 2);
  X()->SetLabelsMinLength(9);
  X()->SetTrackingEnabled(true);
  EXPECT_EQ(X()->Min(), 5);
  EXPECT_EQ(X()->Span(), 10);
  // The minimum label length is saved and restored together with the range.
  EXPECT_EQ(X()->LabelsMinLength(), 5);
  // Without RestoreValuesOnResume the range stays where it was put.
  X()->SetRestoreValuesOnResume(false);
  X()->SetTrackingEnabled(false);
  X()->SetMinSpan(40, 2);
  X()->SetTrackingEnabled(true);
  EXPECT_EQ(X()->Min(), 40);
}

}  // namespace

namespace {

TEST_F(AxisScale, AStreamedAxisKeepsItsRangeAndItsZeroMargins) {
  // The copy's plot is looked up by name further down, so the plot needs one before the form is
  // written.
  Form->SetName(u"Form1");
  Plot->SetName(u"Plot");
  X()->SetMinSpan(10, 5);
  X()->SetLabelSeparation(0);
  X()->SetTitleMargin(0);
  Y()->SetTrackingStyle(iptsScrollPage);
  const String text = ComponentToText(Form);
  // Zeros are left out as defaults; these two are written all the same.
  EXPECT_NE(text.find(u"LabelSeparation = 0"), String::npos);
  EXPECT_NE(text.find(u"TitleMargin = 0"), String::npos);
  // The caller owns the form, and the plot found in it is valid only as long as that form lives.
  auto read = [](const String& Text) {
    auto* form = new TForm(nullptr);
    ReadComponentText(form, Text);
    return std::unique_ptr<TForm>(form);
  };
  auto copy = read(text);
  auto* plot = dynamic_cast<TiPlot*>(copy->FindComponent(u"Plot"));
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetXAxis(0)->Min(), 10);
  EXPECT_EQ(plot->GetXAxis(0)->Span(), 5);
  EXPECT_EQ(plot->GetXAxis(0)->LabelSeparation(), 0);
  EXPECT_EQ(plot->GetXAxis(0)->TitleMargin(), 0);
  EXPECT_EQ(plot->GetXAxis(0)->TrackingAlignFirstStyle(), ipafsAuto);
  EXPECT_EQ(plot->GetYAxis(0)->TrackingStyle(), iptsScrollPage);
  EXPECT_EQ(plot->GetYAxis(0)->TrackingAlignFirstStyle(), ipafsNone);
  // Writing the copy again gives the same text, which also covers the properties not checked one
  // by one.
  EXPECT_EQ(ComponentToText(copy.get()), text);
  // The old name of the span is read as it stands, unclamped.
  String old = text;
  const std::size_t at = old.find(u"Span = 5");
  ASSERT_NE(at, String::npos);
  // The 8 is the length of the replaced text, "Span = 5", and has to change with it.
  old.replace(at, 8, u"Span_2 = 0");
  // SetSpan(0) would have stored 1e-300, so a plain 0 shows that the old name bypasses the
  // clamping. The temporary form lives until the end of the statement, long enough for the plot to
  // be read.
  EXPECT_EQ(dynamic_cast<TiPlot*>(read(old)->FindComponent(u"Plot"))->GetXAxis(0)->Span(), 0);
}

}  // namespace
