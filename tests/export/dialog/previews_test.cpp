// The export dialog's style previews, painted on a headless form and probed by pixel.

#include <string>

#include "export/dialog/QExport4Common.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

using namespace QExport4;

// Checks the drawing helpers behind the previews by painting with them and reading colours back. A
// form test hangs a paint box on the fixture's host at one fixed place, with a handler that calls
// the helper, then calls Snap and probes pixels or ink bounds in box coordinates. Snap has to come
// after the box is made, and again after a style is changed, before the new picture can be read.
// The border style samples need no form and go straight onto a bitmap.
constexpr Integer kLeft = 10, kTop = 10, kWidth = 120, kHeight = 43;

class PreviewTest : public SimpleControlsTest {
protected:
  // The handler keeps its own copy of paint, but the callers' lambdas capture their format, style
  // or font by reference, so that object must live as long as the box can still be painted. The
  // boxes share one position, so a test that needs a second one deletes the first.
  TPaintBox* NewBox(std::function<void(TPaintBox*)> paint) {
    auto* box = new TPaintBox(Form);
    box->SetParent(Host);
    box->SetBounds(kLeft, kTop, kWidth, kHeight);
    box->OnPaint = [box, paint](TObject*) { paint(box); };
    return box;
  }
  // A pixel of the box, in the box's own coordinates.
  TColor BoxAt(Integer x, Integer y) { return At(kLeft + x, kTop + y); }
  bool BoxIs(Integer x, Integer y, TColor color) { return Is(kLeft + x, kTop + y, color); }
  // Right and Bottom are exclusive: ink that leaves 5 pixels free at both sides gives Left 5 and
  // Right 115, which is why the tests take kWidth - ink.Right as the right margin.
  TRect BoxInk(TColor background) {
    TRect ink = InkBounds(Rect(kLeft, kTop, kLeft + kWidth, kTop + kHeight), background);
    OffsetRect(ink, -kLeft, -kTop);
    return ink;
  }
  // The positions along a line of the box (x of a row, or y of a column) that are Color.
  std::string Line(bool Row, Integer Pos, Integer From, Integer To, TColor Color) {
    // From is included and To is not. A dot means any colour other than Color, not necessarily the
    // background.
    std::string s;
    for (Integer i = From; i < To; ++i) s += (Row ? BoxIs(i, Pos, Color) : BoxIs(Pos, i, Color)) ? 'X' : '.';
    return s;
  }
};

// What a repeating pattern of (start, length) pieces gives over Length pixels.
std::string Dashes(Integer Length, Integer Period, std::initializer_list<std::pair<Integer, Integer>> Pieces) {
  // Gaps need no piece of their own because the string starts as dots. Dashes(16, 6, {{0, 3}})
  // gives XXX...XXX...XXX. with the last period cut off at the end.
  std::string s(static_cast<std::size_t>(Length), '.');
  // Period must be above zero, or base never reaches Length.
  for (Integer base = 0; base < Length; base += Period)
    for (auto [start, length] : Pieces)
      for (Integer i = base + start; i < base + start + length && i < Length; ++i) s[static_cast<std::size_t>(i)] = 'X';
  return s;
}

TEST(XlsPaletteColorTest, ReadsThePaletteThroughTheLowSevenBits) {
  EXPECT_EQ(XlsPaletteColor(clrTeal), XlsPalette[clrTeal]);
  // Adding 128 sets only the eighth bit, so masking with 127 gives the plain index back.
  EXPECT_EQ(XlsPaletteColor(clrRed + 128), XlsPalette[clrRed]);
  EXPECT_EQ(XlsPaletteColor(55), XlsPalette[55]);
  // 55 is still read from the palette; the next index falls back to black instead of reading on.
  EXPECT_EQ(XlsPaletteColor(56), clBlack);
}

// Every fill pattern, tiled over the box in the foreground colour on the background colour; the
// last rows that cannot hold a whole tile stay plain.
TEST_F(PreviewTest, FillPatternsTileTheBoxInThePaletteColours) {
  const struct {
    TxlsPattern Pattern;
    // Four rows of four pixels joined by slashes, so a row starts every 5 characters. ptNone and
    // ptSolid both expect nothing in the foreground colour.
    const char* Rows;
  } cases[] = {
      {ptNone, "..../..../..../...."},    {ptSolid, "..../..../..../...."},   {ptChess, "X.X./.X.X/X.X./.X.X"},
      {ptWhiteSpots, ".XXX/XX.X/.XXX/XX.X"},  {ptBlackSpots, "X.../..X./X.../..X."}, {ptBoldHorizontal, "XXXX/XXXX/..../...."},
      {ptBoldVertical, "XX../XX../XX../XX.."}, {ptBoldDiagRight, "XX../.XX./..XX/X..X"}, {ptBoldDiagLeft, "X..X/..XX/.XX./XX.."},
      {ptBoldChess, "XX../XX../..XX/..XX"},   {ptRingMail, "XXXX/XX../..XX/XXXX"},   {ptThinGorizontal, "XXXX/..../..../...."},
      {ptThinVertical, "X.../X.../X.../X..."}, {ptThinDiagLeft, "X.../.X../..X./...X"}, {ptThinDiagRight, "X.../...X/..X./.X.."},
      {ptCells, "XXXX/X.../X.../X..."},       {ptCrissCross, "X.X./.X../..X./...X"}, {ptThinSpots, "X.../..../..X./...."},
      {ptThinThinSpots, "X.../..../X.../...."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rows);
    TxlsFormat format;
    format.Fill().Pattern = c.Pattern;
    format.Fill().Background = clrLightYellow;
    format.Fill().Foreground = clrDarkBlue;
    format.Alignment().Horizontal = halRight;  // the text keeps to the right of what is probed
    format.Alignment().Vertical = valTop;
    TPaintBox* box = NewBox([&](TPaintBox* b) { DrawXlsFormatSample(b, format); });
    Snap();
    std::string want, got;
    // The left half of the box is compared over its full height, 60 by 43 pixels; the right half
    // is left to the sample text.
    for (Integer y = 0; y < kHeight; ++y)
      for (Integer x = 0; x < kWidth / 2; ++x) {
        // The 43 rows hold ten whole tiles, so rows 40 to 42 must be plain. For x = 5, y = 6 the
        // index is 2 * 5 + 1 = 11, the second pixel of the tile's third row.
        const bool ink = y < 40 && c.Rows[(y % 4) * 5 + (x % 4)] == 'X';
        want += ink ? 'X' : '.';
        // A pixel in neither colour becomes a question mark, which never occurs in want, so a
        // wrong background cannot pass as a gap.
        got += BoxIs(x, y, XlsPalette[clrDarkBlue]) ? 'X' : BoxIs(x, y, XlsPalette[clrLightYellow]) ? '.' : '?';
      }
    EXPECT_EQ(got, want);
    // The handler refers to this iteration's format, and the next box takes the same place.
    delete box;
  }
}

TEST_F(PreviewTest, CellBordersRunTwoPixelsInsideTheBoxInTheirStylesAndColours) {
  TxlsFormat format;
  format.Borders().Top = {bstThin, clrRed};
  format.Borders().Left = {bstDashed, clrBlue};
  format.Borders().Bottom = {bstDouble, clrGreen};
  format.Borders().Right = {bstDashDotDot, clrViolet};
  format.Borders().DiagDown = {bstThick, clrBlack};  // never drawn
  format.Alignment().Horizontal = halCenter;
  format.Alignment().Vertical = valCenter;
  NewBox([&](TPaintBox* b) { DrawXlsFormatSample(b, format); });
  Snap();
  const Integer w = kWidth, h = kHeight;
  // The line lies at y = 2 and is probed from x = 4 to 115, which leaves out the corners where
  // lines of other colours meet it.
  EXPECT_EQ(Line(true, 2, 4, w - 4, XlsPalette[clrRed]), std::string(w - 8, 'X'));
  // The row just outside must hold no red, so the line neither starts nearer the edge nor grows
  // outwards.
  EXPECT_EQ(Line(true, 1, 4, w - 4, XlsPalette[clrRed]), std::string(w - 8, '.'));
  // Double: the line and another two pixels further in, nothing between.
  EXPECT_EQ(Line(true, h - 2, 6, w - 6, XlsPalette[clrGreen]), std::string(w - 12, 'X'));
  EXPECT_EQ(Line(true, h - 3, 6, w - 6, XlsPalette[clrGreen]), std::string(w - 12, '.'));
  EXPECT_EQ(Line(true, h - 4, 6, w - 6, XlsPalette[clrGreen]), std::string(w - 12, 'X'));
  // Dashed: 10 of every 15 from the top corner; dash-dot-dot: 10, a dot at 15, another at 22, every 29.
  EXPECT_EQ(Line(false, 2, 5, h - 5, XlsPalette[clrBlue]), Dashes(h - 2, 15, {{0, 10}}).substr(3, h - 10));
  EXPECT_EQ(Line(false, w - 2, 5, h - 5, XlsPalette[clrViolet]),
            Dashes(h - 2, 29, {{0, 10}, {15, 2}, {22, 2}}).substr(3, h - 10));
}

TEST_F(PreviewTest, SampleTextFollowsTheAlignmentInThePaletteFontColour) {
  const struct {
    TxlsHorizontalAlignment Horizontal;
    // halGeneral is expected to behave as left, and valJustify to start at the top.
    TxlsVerticalAlignment Vertical;
  } cases[] = {{halGeneral, valTop}, {halRight, valBottom}, {halCenter, valCenter}, {halLeft, valJustify}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Horizontal << "/" << c.Vertical);
    TxlsFormat format;
    format.Font().Color = clrRed;
    format.Font().Size = 12;
    format.Alignment().Horizontal = c.Horizontal;
    format.Alignment().Vertical = c.Vertical;
    TPaintBox* box = NewBox([&](TPaintBox* b) { DrawXlsFormatSample(b, format); });
    Snap();
    const TRect ink = BoxInk(XlsPalette[clrWhite]);
    // An empty rectangle would make the margin checks below meaningless, so the test stops here.
    ASSERT_FALSE(IsRectEmpty(ink));
    // The bounds count ink of any colour; this ties it to the font colour, allowing near shades
    // for smoothed glyph edges.
    EXPECT_GT(CountNear(Rect(kLeft, kTop, kLeft + kWidth, kTop + kHeight), XlsPalette[clrRed]), 20);
    if (c.Horizontal == halRight) {
      EXPECT_GE(ink.Right, kWidth - 10);
      EXPECT_LE(ink.Right, kWidth - 5);
    } else if (c.Horizontal == halCenter) {
      // Compares the left and right margins: ink from 30 to 88 has margins of 30 and 32 and
      // passes.
      EXPECT_LE(std::abs(ink.Left - (kWidth - ink.Right)), 4);
    } else {
      EXPECT_GE(ink.Left, 5);
      EXPECT_LE(ink.Left, 8);
    }
    switch (c.Vertical) {
      case valTop:
        EXPECT_GE(ink.Top, 5);
        EXPECT_LE(ink.Top, 12);
        break;
      case valBottom:
        EXPECT_LE(ink.Bottom, kHeight - 5);
        EXPECT_GE(ink.Bottom, kHeight - 10);
        break;
      case valCenter: EXPECT_LE(std::abs(ink.Top - (kHeight - ink.Bottom)), 6); break;
      case valJustify: EXPECT_LE(ink.Top, 6); break;
    }
    delete box;
  }
}

// Underlines are lines in the font colour below the text; the accounting kinds leave the middle
// of the text open, the double kinds add a second line, and a top-aligned double still shows the text.
TEST_F(PreviewTest, UnderlinesAreDrawnBelowTheTextAsTheirKindSays) {
  // Paints one sample and returns, from top to bottom, the rows of the whole box with at least 12
  // pixels of exact blue. The box is deleted before the return because its handler refers to the
  // local format.
  const auto rowsBelowText = [&](TxlsFontUnderline Underline, TxlsVerticalAlignment Vertical) {
    TxlsFormat format;
    format.Font().Underline = Underline;
    format.Font().Color = clrBlue;
    format.Alignment().Vertical = Vertical;
    format.Alignment().Horizontal = halCenter;
    TPaintBox* box = NewBox([&](TPaintBox* b) { DrawXlsFormatSample(b, format); });
    Snap();
    // Full-intensity rows: the anti-aliased glyphs hardly reach pure blue across a whole row.
    std::vector<std::string> rows;
    for (Integer y = 0; y < kHeight; ++y) {
      std::string row = Line(true, y, 0, kWidth, XlsPalette[clrBlue]);
      if (std::count(row.begin(), row.end(), 'X') >= 12) rows.push_back(row);
    }
    delete box;
    return rows;
  };
  EXPECT_TRUE(rowsBelowText(fulNone, valCenter).empty());
  const auto single = rowsBelowText(fulSingle, valCenter);
  // The row is indexed next, so a wrong count must end the test.
  ASSERT_EQ(single.size(), 1u);
  // A plain underline runs unbroken through the middle, the very place an accounting underline
  // leaves open.
  EXPECT_EQ(single[0][kWidth / 2], 'X');
  const auto doubled = rowsBelowText(fulDouble, valBottom);
  EXPECT_EQ(doubled.size(), 2u);
  const auto pieces = [](const std::string& Row) {
    int n = 0;
    // Counts the starts of runs: an X at the front or after something else, so XX..X gives 2.
    // Testing i == 0 first keeps i - 1 from wrapping round.
    for (std::size_t i = 0; i < Row.size(); ++i) n += Row[i] == 'X' && (i == 0 || Row[i - 1] != 'X');
    return n;
  };
  EXPECT_EQ(pieces(single[0]), 1);
  const auto accounting = rowsBelowText(fulSingleAccounting, valCenter);
  ASSERT_EQ(accounting.size(), 1u);
  EXPECT_EQ(pieces(accounting[0]), 2);
  EXPECT_EQ(rowsBelowText(fulDoubleAccounting, valCenter).size(), 2u);

  TxlsFormat top;
  top.Font().Underline = fulDouble;
  top.Font().Color = clrBlue;
  top.Alignment().Vertical = valTop;
  NewBox([&](TPaintBox* b) { DrawXlsFormatSample(b, top); });
  Snap();
  const TRect ink = BoxInk(XlsPalette[clrWhite]);
  EXPECT_GE(ink.Top, 5);
  // The height shows that glyphs were painted along with the two lines, which lie close together.
  EXPECT_GT(ink.Height(), 8);
}

// Wide pens draw with round ends, so their dashes are only required to cover their pieces and
// leave the middle of each gap open.
TEST(BorderStyleSampleTest, EachStyleDrawsItsLineAcrossTheMiddle) {
  // The sample keeps 10 pixels free at both ends, so the line is 80 long and runs from x = 10 to
  // 89.
  const Integer w = 100, h = 16, len = w - 20;
  const struct {
    TxlsBorderStyle Style;
    std::string Middle;  // the middle row from x = 10
    Integer PenWidth;
  } cases[] = {
      {bstThin, std::string(len, 'X'), 1},
      {bstMedium, std::string(len, 'X'), 2},
      {bstThick, std::string(len, 'X'), 3},
      {bstDashed, Dashes(len, 14, {{0, 7}}), 1},
      {bstMediumDashed, Dashes(len, 14, {{0, 7}}), 2},
      {bstDotted, Dashes(len, 6, {{0, 3}}), 1},
      {bstHair, Dashes(len, 4, {{0, 2}}), 1},
      {bstDashDot, Dashes(len, 18, {{0, 7}, {11, 3}}), 1},
      {bstMediumDashDot, Dashes(len, 18, {{0, 7}, {11, 3}}), 2},
      {bstSlantedDashDot, Dashes(len, 18, {{0, 7}, {11, 3}}), 2},
      {bstDashDotDot, Dashes(len, 25, {{0, 7}, {11, 3}, {18, 3}}), 1},
      {bstMediumDashDotDot, Dashes(len, 25, {{0, 7}, {11, 3}, {18, 3}}), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Style);
    TBitmap bitmap;
    // Two spare rows above and below the sample's rectangle. Its middle is y = 10, so a helper
    // that ignored the rectangle's top would draw around y = 8 and miss the probed row.
    bitmap.SetSize(w, h + 4);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(Rect(0, 0, w, h + 4));
    // The helper is passed no colour; the line is expected in the pen's.
    canvas->Pen()->SetColor(clRed);
    DrawXlsBorderStyleSample(c.Style, canvas, Rect(0, 2, w, h + 2));
    const Integer y = 2 + h / 2;
    std::string middle;
    for (Integer x = 10; x < w - 10; ++x) middle += canvas->Pixels(x, y) == clRed ? 'X' : '.';
    Integer rows = 0;
    // Column 11 is the second pixel of the line and lies inside the first piece of each style,
    // even the 2-pixel one of bstHair, so the red rows there give the pen's thickness.
    for (Integer yy = 0; yy < h + 4; ++yy) rows += canvas->Pixels(11, yy) == clRed;
    EXPECT_EQ(rows, c.PenWidth);
    if (c.PenWidth == 1) {
      EXPECT_EQ(middle, c.Middle);
      // With a thin pen the ends are exact: the pixels just before and just after the line stay
      // white.
      EXPECT_EQ(canvas->Pixels(9, y), clWhite);
      EXPECT_EQ(canvas->Pixels(w - 10, y), clWhite);
      continue;
    }
    for (std::size_t i = 0; i < middle.size(); ++i) {
      if (c.Middle[i] == 'X') {
        EXPECT_EQ(middle[i], 'X') << i;
      }
      // A position counts as the middle of a gap when it and two neighbours on either side are
      // open. For dashes of 7 in 14 the gap is 7 to 13, so 9 to 11 must be white. The bounds come
      // first because i - 2 would wrap for a smaller i.
      const bool gapMiddle = i >= 2 && i + 2 < middle.size() && c.Middle.substr(i - 2, 5) == ".....";
      if (gapMiddle) {
        EXPECT_EQ(middle[i], '.') << i;
      }
    }
  }
}

TEST(BorderStyleSampleTest, DoubleIsTwoLinesAroundTheMiddleAndNoneIsAWord) {
  TBitmap bitmap;
  bitmap.SetSize(100, 20);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(clWhite);
  canvas->FillRect(Rect(0, 0, 100, 20));
  canvas->Pen()->SetColor(clRed);
  // The rectangle's middle is y = 10, so the two lines fall on 9 and 11 with white between them.
  DrawXlsBorderStyleSample(bstDouble, canvas, Rect(0, 0, 100, 20));
  for (Integer x = 10; x < 90; ++x) {
    EXPECT_EQ(canvas->Pixels(x, 9), clRed);
    EXPECT_EQ(canvas->Pixels(x, 10), clWhite);
    EXPECT_EQ(canvas->Pixels(x, 11), clRed);
  }
  canvas->FillRect(Rect(0, 0, 100, 20));
  DrawXlsBorderStyleSample(bstNone, canvas, Rect(0, 0, 100, 20));
  // The bounds start inside out, so a blank bitmap leaves left at 100 and right at 0 and fails the
  // check below.
  Integer left = 100, right = 0;
  for (Integer y = 0; y < 20; ++y)
    for (Integer x = 0; x < 100; ++x)
      if (canvas->Pixels(x, y) != clWhite) left = std::min(left, x), right = std::max(right, x + 1);
  EXPECT_LT(left, right);
  EXPECT_LE(std::abs(left - (100 - right)), 2);  // centred
  EXPECT_EQ(canvas->Pixels(10, 10), clWhite);     // and no line
}

TEST_F(PreviewTest, RtfSampleShowsItsBackgroundAndHighlightAndFitsTheBox) {
  TrtfStyle style(nullptr);
  style.SetBackgroundColor(clYellow);
  style.SetHighlightColor(clAqua);
  style.Font()->SetColor(clRed);
  NewBox([&](TPaintBox* b) { DrawRtfStyleSample(b, &style); });
  Snap();
  EXPECT_TRUE(BoxIs(1, 1, clYellow));
  EXPECT_GT(CountNear(Rect(kLeft, kTop, kLeft + kWidth, kTop + kHeight), clRed), 20);
  EXPECT_GT(Count(Rect(kLeft, kTop, kLeft + kWidth, kTop + kHeight), clAqua), 50);

  // The handler reads the same style object, so changing it and taking another snap is enough; no
  // new box is needed.
  style.SetAllowBackground(false);
  style.SetAllowHighlight(false);
  style.Font()->SetSize(72);  // far larger than the box
  Snap();
  EXPECT_TRUE(BoxIs(1, 1, clWhite));
  EXPECT_EQ(Count(Rect(kLeft, kTop, kLeft + kWidth, kTop + kHeight), clAqua), 0);
  const TRect ink = BoxInk(clWhite);
  EXPECT_GT(ink.Left, 0);
  EXPECT_LT(ink.Right, kWidth);
  // 43 / 3 is 14 in whole numbers, so the ink must be at least 15 pixels high.
  EXPECT_GT(ink.Height(), kHeight / 3);  // shrunk to fit, not to nothing
}

TEST_F(PreviewTest, RtfHighlightEqualToTheBackgroundIsNotDrawn) {
  TrtfStyle style(nullptr);
  style.SetBackgroundColor(clAqua);
  style.SetHighlightColor(clAqua);
  // With the background switched off, aqua could only come from the highlight. Finding none shows
  // that the two colours are compared even when the background is not painted.
  style.SetAllowBackground(false);
  NewBox([&](TPaintBox* b) { DrawRtfStyleSample(b, &style); });
  Snap();
  EXPECT_EQ(Count(Rect(kLeft, kTop, kLeft + kWidth, kTop + kHeight), clAqua), 0);
}

TEST_F(PreviewTest, FontSampleLeavesUnderlineAndStrikeOutOut) {
  TFont plain, decorated;
  plain.SetSize(14);
  // Copying the font first leaves the style flags as the one difference between the two.
  decorated.Assign(&plain);
  decorated.SetStyle({fsUnderline, fsStrikeOut});
  TPaintBox* first = NewBox([&](TPaintBox* b) { DrawFontSample(b, &plain); });
  Snap();
  std::string before;
  // One text line per pixel row marks white against anything else, so the two pictures are
  // compared by shape and position, not by shade.
  for (Integer y = 0; y < kHeight; ++y) before += Line(true, y, 0, kWidth, clWhite) + "\n";
  delete first;
  NewBox([&](TPaintBox* b) { DrawFontSample(b, &decorated); });
  Snap();
  std::string after;
  for (Integer y = 0; y < kHeight; ++y) after += Line(true, y, 0, kWidth, clWhite) + "\n";
  EXPECT_EQ(after, before);
  const TRect ink = BoxInk(clWhite);
  EXPECT_LE(std::abs(ink.Left - (kWidth - ink.Right)), 3);
}

TEST_F(PreviewTest, ColourButtonsFillWithTheirColourAndPressByOnePixel) {
  // The added 128 must be dropped here as well, giving the same palette entry.
  TPaintBox* box = NewBox([&](TPaintBox* b) { FillPaintBoxPaletteColor(b, clrSeaGreen + 128); });
  Snap();
  EXPECT_TRUE(BoxIs(0, 0, XlsPalette[clrSeaGreen]));
  EXPECT_TRUE(BoxIs(kWidth - 1, kHeight - 1, XlsPalette[clrSeaGreen]));
  PaintBoxPressDown(box);
  // Pressing shifts the box by one pixel right and down and keeps its size; releasing has to undo
  // exactly that.
  EXPECT_EQ(box->BoundsRect(), Rect(kLeft + 1, kTop + 1, kLeft + 1 + kWidth, kTop + 1 + kHeight));
  PaintBoxPressUp(box);
  EXPECT_EQ(box->BoundsRect(), Rect(kLeft, kTop, kLeft + kWidth, kTop + kHeight));
}

}  // namespace
