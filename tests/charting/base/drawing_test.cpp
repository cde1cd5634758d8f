// The shared drawing, geometry and page routines, checked by pixels on a bitmap.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "charting/base/iDrawing.h"
#include "charting/base/iGeometry.h"
#include "charting/base/iPaperSizes.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Printer.h"
#include "tests/platform/TestSupport.h"

namespace {

// GoogleTest builds a new fixture for each test, so every one starts from a white picture of 120
// by 100 pixels. Clear leaves the brush solid, which is why the tests that look at drawn text set
// it to bsClear again afterwards.
class Drawing : public ::testing::Test {
protected:
  void SetUp() override { Clear(clWhite); }
  void Clear(TColor Color) {
    Picture.SetSize(120, 100);
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Color);
    Canvas()->FillRect(TRect(0, 0, 120, 100));
  }
  TCanvas* Canvas() { return Picture.Canvas(); }
  TColor At(Integer x, Integer y) { return Canvas()->Pixels(x, y); }
  // Both colours are resolved to plain RGB first, so system colours can be counted too. The
  // tolerance is inclusive and applies to each channel on its own: with 40, pure blue also matches
  // (30, 30, 230), which takes in blended pixels at the edges of letters.
  Integer Count(TColor Color, Integer Tolerance = 0) {
    const COLORREF want = ColorToRGB(Color);
    Integer n = 0;
    for (Integer y = 0; y < Picture.Height(); ++y)
      for (Integer x = 0; x < Picture.Width(); ++x) {
        const COLORREF got = ColorToRGB(At(x, y));
        n += std::abs(GetRValue(got) - GetRValue(want)) <= Tolerance &&
             std::abs(GetGValue(got) - GetGValue(want)) <= Tolerance &&
             std::abs(GetBValue(got) - GetBValue(want)) <= Tolerance;
      }
    return n;
  }
  // The smallest rectangle holding every pixel that is not white.
  TRect Ink() {
    // The box starts inside out, so the first inked pixel sets all four sides. Right and Bottom
    // are exclusive: a single pixel at (5, 7) gives (5, 7, 6, 8). A blank picture returns (120,
    // 100, 0, 0), whose width and height are negative.
    TRect box(Picture.Width(), Picture.Height(), 0, 0);
    for (Integer y = 0; y < Picture.Height(); ++y)
      for (Integer x = 0; x < Picture.Width(); ++x)
        if (ColorToRGB(At(x, y)) != ColorToRGB(clWhite)) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box;
  }

  TBitmap Picture;
};

TEST_F(Drawing, ShiftColorMovesEveryChannelAndStopsAtTheEnds) {
  // Channels are clamped one by one and do not wrap: 250 + 10 stops at 255 and 5 - 10 stops at 0,
  // while the other channels still move by the full amount.
  struct TCase {
    TColor Color;
    Integer Amount;
    bool Lighter;
    TColor Expected;
  } cases[] = {
      {clWhite, 64, true, clWhite},
      {clBlack, 32, false, clBlack},
      {static_cast<TColor>(RGB(100, 200, 250)), 10, true, static_cast<TColor>(RGB(110, 210, 255))},
      {static_cast<TColor>(RGB(100, 5, 250)), 10, false, static_cast<TColor>(RGB(90, 0, 240))},
  };
  for (const TCase& c : cases) EXPECT_EQ(ShiftColor(c.Color, c.Amount, c.Lighter), c.Expected);
  // With an amount of 0 the result is just the resolved RGB value, no longer the system colour
  // constant.
  const COLORREF face = ColorToRGB(clBtnFace);  // a system colour is resolved first
  EXPECT_EQ(ShiftColor(clBtnFace, 0, true), static_cast<TColor>(face));
}

TEST_F(Drawing, DisabledTextIsEtchedExceptOnBlack) {
  const TColor light = ShiftColor(clBtnFace, 64, true);
  const TColor dark = ShiftColor(clBtnFace, 32, false);
  // Grey keeps the background apart from the two shades being counted. On white, a light shade
  // clamped to white could not be told from the paper.
  Clear(clGray);
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->Font()->SetColor(clBlue);
  Canvas()->Font()->SetSize(14);
  TRect r(10, 10, 110, 60);
  const Integer height = iDrawText(Canvas(), u"Wide", r, clWhite, false, itfLeft | itfTop);
  EXPECT_GT(height, 0);
  EXPECT_GT(Count(light), 5);
  EXPECT_GT(Count(dark), 5);
  // The wide tolerance makes this strict: not even a blended edge pixel may show the font's own
  // blue.
  EXPECT_EQ(Count(clBlue, 40), 0);
  EXPECT_EQ(Canvas()->Font()->Color(), clBlue);  // the font colour is given back

  // With clBlack the same call draws the text in the font colour and leaves out the two shades.
  Clear(clGray);
  Canvas()->Brush()->SetStyle(bsClear);
  iDrawText(Canvas(), u"Wide", r, clBlack, false, itfLeft | itfTop);
  EXPECT_GT(Count(clBlue, 40), 5);
  EXPECT_EQ(Count(light), 0);

  Clear(clWhite);
  // The measuring rectangle starts empty, so the width found afterwards can only come from the
  // call. The returned height must match the one from real drawing, because callers lay out with
  // one and paint with the other.
  TRect measure(0, 0, 0, 0);
  EXPECT_EQ(iDrawText(Canvas(), u"Wide", measure, clWhite, false, itfCalcRect), height);
  EXPECT_EQ(measure.Width(), Canvas()->TextWidth(u"Wide"));
  EXPECT_EQ(Count(clWhite), 120 * 100);  // measuring draws nothing
}

TEST_F(Drawing, TurnedTextIsCentredAndItsRectangleIsTurnedToo) {
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->Font()->SetColor(clBlack);
  const String text = u"Force (N)";
  const Integer w = Canvas()->TextWidth(text), h = Canvas()->TextHeight(text);
  TRect textRect;
  DrawRotatedText(Canvas(), text, TRect(0, 0, 120, 100), textRect, clWhite, true, iahCenter, ira090);
  // The quarter turn swaps the sides: the text height spreads around x = 60 and its width around y
  // = 50. Each half is an integer division, so an odd width of 53 gives 24 to 76, one pixel less
  // than the text.
  EXPECT_EQ(textRect, TRect(60 - h / 2, 50 - w / 2, 60 + h / 2, 50 + w / 2));
  const TRect ink = Ink();
  EXPECT_GT(ink.Height(), ink.Width());  // runs upwards
  EXPECT_NEAR((ink.Top + ink.Bottom) / 2, 50, 4);
  EXPECT_NEAR((ink.Left + ink.Right) / 2, 60, 4);
  // The turn is made through the font's orientation, which must be back at 0 or later text on this
  // canvas would be turned as well.
  EXPECT_EQ(Canvas()->Font()->Orientation(), 0);

  Clear(clWhite);
  Canvas()->Brush()->SetStyle(bsClear);
  DrawRotatedText(Canvas(), text, TRect(0, 0, 120, 100), textRect, clWhite, true, iahLeft, ira000);
  // The returned rectangle stays centred even though the text itself is aligned left, so it does
  // not tell where left-aligned ink lies.
  EXPECT_EQ(textRect, TRect(60 - w / 2, 50 - h / 2, 60 + w / 2, 50 + h / 2));
  EXPECT_LT(Ink().Left, 3);  // aligned left in the rectangle
  EXPECT_GT(Ink().Width(), Ink().Height());
}

TEST_F(Drawing, GradientsRunFromTheStartColourToTheStopColour) {
  // Red rises from 0 to 200 while blue falls from 200 to 0, so these two channels show which end
  // of the gradient a pixel is near.
  const TColor start = static_cast<TColor>(RGB(0, 0, 200)), stop = static_cast<TColor>(RGB(200, 100, 0));
  struct TCase {
    TiFillDirection Direction;
    TPoint StartAt, StopAt;
  } cases[] = {
      {ifdTopBottom, {50, 0}, {50, 99}},          {ifdBottomTop, {50, 99}, {50, 0}},
      {ifdLeftRight, {0, 50}, {119, 50}},         {ifdRightLeft, {119, 50}, {0, 50}},
      {ifdTopLeftBottomRight, {0, 0}, {117, 97}}, {ifdBottomRightTopLeft, {117, 97}, {0, 0}},
      {ifdRectangleOut, {60, 50}, {117, 97}},     {ifdRectangleIn, {117, 97}, {60, 50}},
  };
  for (const TCase& c : cases) {
    Clear(clWhite);
    FillGradient(Canvas(), TRect(0, 0, 120, 100), c.Direction, start, stop);
    const COLORREF a = ColorToRGB(At(c.StartAt.X, c.StartAt.Y)), b = ColorToRGB(At(c.StopAt.X, c.StopAt.Y));
    // A margin of 12 in 200 levels allows a probe to be about 6 percent of the way from its end,
    // as some probes sit a little inside the corner.
    EXPECT_LE(GetRValue(a), 12) << c.Direction;
    EXPECT_GE(GetBValue(a), 188) << c.Direction;
    EXPECT_GE(GetRValue(b), 188) << c.Direction;
    EXPECT_LE(GetBValue(b), 12) << c.Direction;
  }
  Clear(clWhite);
  FillGradient(Canvas(), TRect(0, 0, 120, 100), ifdTopBottom, start, stop);
  // Row y takes the share y / 99, not y / 100, so that the last row reaches the stop colour. Row
  // 33 is one third: red 66.7 rounds to 67, green 33.3 to 33 and blue 133.3 to 133.
  EXPECT_EQ(At(10, 0), start);  // exactly the colours at the first and last row
  EXPECT_EQ(At(10, 99), stop);
  EXPECT_EQ(At(10, 33), static_cast<TColor>(RGB(67, 33, 133)));  // a third of the way
}

TEST_F(Drawing, AGradientPaintsEveryPixelAndItsCentreInTheFirstColour) {
  const TColor start = static_cast<TColor>(RGB(0, 0, 200)), stop = static_cast<TColor>(RGB(200, 100, 0));
  // The loop relies on the directions being consecutive values from ifdTopBottom to ifdCircleIn.
  // One added after ifdCircleIn would not be covered.
  for (Integer d = ifdTopBottom; d <= ifdCircleIn; ++d) {
    const auto direction = static_cast<TiFillDirection>(d);
    Clear(clWhite);
    FillGradient(Canvas(), TRect(0, 0, 120, 100), direction, start, stop);
    // Green never exceeds 100 in this gradient, so a pixel within 20 of white can only be one that
    // was left unpainted.
    EXPECT_EQ(Count(clWhite, 20), 0) << "direction " << d;
  }
  struct TCase {
    TiFillDirection Direction;
    TColor Centre;
  } centres[] = {{ifdRectangleOut, start}, {ifdRectangleIn, stop}, {ifdCircleOut, start}, {ifdCircleIn, stop}};
  for (const TCase& c : centres) {
    Clear(clWhite);
    // An odd size of 121 by 101 has a true middle pixel at (60, 50). The extra column and row fall
    // outside the bitmap and are clipped.
    FillGradient(Canvas(), TRect(0, 0, 121, 101), c.Direction, start, stop);
    EXPECT_EQ(At(60, 50), c.Centre) << c.Direction;
  }
}

TEST_F(Drawing, AGradientTooSmallForTwoStrokesGetsOneInTheFirstColour) {
  // A single row leaves no distance to blend over, so a share computed as y / (height - 1) would
  // divide by zero. The row gets the start colour, and exactly its 120 pixels change.
  FillGradient(Canvas(), TRect(0, 5, 120, 6), ifdTopBottom, clRed, clBlue);
  EXPECT_EQ(At(50, 5), clRed);
  EXPECT_EQ(Count(clRed), 120);
  Clear(clWhite);
  FillGradient(Canvas(), TRect(0, 0, 3, 3), ifdRectangleIn, clRed, clBlue);
  EXPECT_EQ(At(1, 1), clBlue);  // the centre pixel is the stop colour
  Clear(clWhite);
  // Top equals Bottom here, and the next rectangle is empty both ways. Neither may leave a stroke
  // behind.
  FillGradient(Canvas(), TRect(0, 5, 120, 5), ifdTopBottom, clRed, clBlue);  // nothing to fill
  FillGradient(Canvas(), TRect(0, 0, 0, 0), ifdCircleOut, clRed, clBlue);
  EXPECT_EQ(Count(clWhite), 120 * 100);
}

TEST_F(Drawing, MultiLineTextIsMeasuredLineByLine) {
  const Integer one = Canvas()->TextHeight(u"Xg");
  EXPECT_EQ(MultiLineTextWidth(Canvas(), u""), 0);
  // The longest line decides the width, and both \r\n and a lone \n end a line.
  EXPECT_EQ(MultiLineTextWidth(Canvas(), u"ab\r\nabcdef\nabc"), Canvas()->TextWidth(u"abcdef"));
  EXPECT_EQ(MultiLineTextHeight(Canvas(), u"a\r\nb\r\nc"), 3 * one);
  // Only a lower bound is checked, since the exact number of wrapped lines depends on the font's
  // widths.
  EXPECT_GT(WrappedTextHeight(Canvas(), u"one two three four five six", 40), 2 * one);
  EXPECT_EQ(WrappedTextHeight(Canvas(), u"one", 400), one);
  EXPECT_EQ(Count(clWhite), 120 * 100);
  // Here \r\n is one break, but \n\r is two: \n ends "b" and the \r after it ends an empty line.
  // The final \r ends "c" and does not produce another empty line.
  std::u16string_view cursor = u"a\r\nb\n\rc\r";
  std::vector<String> lines;
  String line;
  while (GetNextLine(cursor, line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<String>{u"a", u"b", u"", u"c"}));
}

TEST(Geometry, RectanglesAndPointsCanSwapTheirAxes) {
  EXPECT_EQ(OrderedRect(30, 5, 10, 20), TRect(10, 5, 30, 20));
  // Each pair is sorted and then the axes change places: x from 10 to 30 becomes top and bottom, y
  // from 5 to 20 becomes left and right.
  EXPECT_EQ(OrderedRectSwapXY(true, 30, 5, 10, 20), TRect(5, 10, 20, 30));
  EXPECT_EQ(OrderedRectSwapXY(false, 30, 5, 10, 20), TRect(10, 5, 30, 20));
  EXPECT_EQ(PointSwapXY(true, 1, 2), TPoint(2, 1));
  EXPECT_EQ(PointSwapXY(false, 1, 2), TPoint(1, 2));
  Integer a = 1, b = 2;
  SwapIntegers(a, b);
  EXPECT_EQ(a * 10 + b, 21);
  EXPECT_EQ(DoublePoint(1.5, -2).Y, -2);
}

TEST(Geometry, TheOwnerFormIsTheFirstFormUpTheOwnerChain) {
  // The headless window system lets the form and the panel be created without a display, so it is
  // set before them.
  SetWindowSystem(CreateHeadlessWindowSystem());
  TForm form(nullptr);
  auto* onForm = new TComponent(&form);
  EXPECT_EQ(GetOwnerForm(onForm), &form);
  TPanel panel(nullptr);
  auto* onPanel = new TComponent(&panel);
  EXPECT_EQ(GetOwnerForm(onPanel), &panel);  // no form: the last windowed control met
  TComponent plain(nullptr);
  auto* onPlain = new TComponent(&plain);
  // A chain without any windowed control gives null, so callers have to check the result.
  EXPECT_EQ(GetOwnerForm(onPlain), nullptr);
}

TEST(PaperSizes, CodesGiveTheirDocumentedSizesAndUnknownCodesLetter) {
  // Metric sizes are written as millimetres over 25.4. Width and height are not sorted: code 35 is
  // 176 by 125 mm and code 4 is 17 by 11 inches, both wider than tall.
  struct TCase {
    Integer Code;
    double Width, Height;
  } cases[] = {
      {1, 8.5, 11},         {4, 17, 11},          {8, 297 / 25.4, 420 / 25.4}, {9, 210 / 25.4, 297 / 25.4},
      {11, 148 / 25.4, 210 / 25.4}, {35, 176 / 25.4, 125 / 25.4}, {39, 14.875, 11}, {46, 15, 11},
      {47, 220 / 25.4, 220 / 25.4}, {52, 11.69, 18}, {53, 9.27, 12.69}, {59, 8.5, 12.69},
      {66, 420 / 25.4, 594 / 25.4}, {68, 322 / 25.4, 445 / 25.4}, {0, 8.5, 11}, {48, 8.5, 11},
      {49, 8.5, 11},        {69, 8.5, 11},        {100, 8.5, 11},
  };
  for (const TCase& c : cases) {
    double w = 0, h = 0;
    GetPaperSizeInches(c.Code, w, h);
    EXPECT_NEAR(w, c.Width, 1e-9) << c.Code;
    EXPECT_NEAR(h, c.Height, 1e-9) << c.Code;
  }
  EXPECT_DOUBLE_EQ(MillimetersToInches(254), 10);
}

TEST(PaperSizes, ThePrintersPaperIsTurnedForLandscape) {
  TPrintDestinations destinations;
  destinations.push_back(std::make_unique<TPdfFilePrinter>());
  // SetPrinter hands back the printer it replaces. That one is kept and put back at the end, while
  // the PDF destination gives this test a device mode without a real printer.
  TPrinter* previous = SetPrinter(new TPrinter(std::move(destinations)));
  String device, driver, port;
  PDeviceMode mode = nullptr;
  Printer()->GetPrinter(device, driver, port, mode);
  ASSERT_NE(mode, nullptr);
  // The mode is changed in place through the pointer, with no call to write it back, and the size
  // read below must follow it.
  mode->dmPaperSize = DMPAPER_A4;
  mode->dmOrientation = DMORIENT_LANDSCAPE;
  double w = 0, h = 0;
  GetPrinterPaperSizeInches(w, h);
  EXPECT_NEAR(w, 297 / 25.4, 1e-9);
  EXPECT_NEAR(h, 210 / 25.4, 1e-9);
  // Deleting the returned pointer frees the PDF printer. Its replacement has no destinations and
  // so no device mode, which is reported by an exception instead of a default size.
  delete SetPrinter(new TPrinter(TPrintDestinations{}));
  EXPECT_EQ(MessageOf([&] { GetPrinterPaperSizeInches(w, h); }), u"Could not initialize printer DeviceMode Structure");
  delete SetPrinter(previous);
}

}  // namespace
