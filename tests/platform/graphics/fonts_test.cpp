// Fonts: the project's font configuration, GDI metrics at 96 ppi, the room the screen faces take,
// measuring, CJK text, synthetic bold and italic, rotation.

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics/Fonts.h"
#include "platform/graphics/Gdi.h"
#include "tests/platform/graphics/CanvasFixture.h"

namespace {

// The face fontconfig actually picks for a name, through the same context the canvas uses.
std::string ResolvedFamily(const char* name) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, name);
  pango_font_description_set_absolute_size(description, 13 * PANGO_SCALE);
  PangoFont* font = pango_context_load_font(SharedPangoContext(), description);
  PangoFontDescription* found = pango_font_describe(font);
  std::string family = pango_font_description_get_family(found);
  pango_font_description_free(found);
  g_object_unref(font);
  pango_font_description_free(description);
  return family;
}

TEST(Fonts, WindowsNamesMapToMetricCompatibleFaces) {
  struct TCase {
    const char* Name;
    const char* Face;
  } cases[] = {
      {"Arial", "Liberation Sans"},          {"MS Sans Serif", "Carlito"},
      {"Tahoma", "DejaVu Sans"},             {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},    {"Calibri", "Carlito"},
      {"Cambria", "Caladea"},                {"宋体", "WenQuanYi Micro Hei Mono"},
      {"SimSun", "WenQuanYi Micro Hei Mono"}, {"黑体", "WenQuanYi Micro Hei"},
      {"No Such Face", "Liberation Sans"},
  };
  for (const TCase& c : cases) EXPECT_EQ(ResolvedFamily(c.Name), c.Face) << c.Name;
}

TEST(Fonts, MarlettsLettersDrawTheSymbolsTheyStandFor) {
  auto instance = [](const char16_t* face) {
    LOGFONT lf{};
    lf.lfHeight = -11;
    SetLogFontFaceName(lf, face);
    return FontInstance(lf);
  };
  const auto marlett = instance(u"Marlett"), dejaVu = instance(u"DejaVu Sans");
  EXPECT_EQ(ResolvedFamily("Marlett"), "DejaVu Sans");
  // "r" is the close cross: as wide as that symbol, not as the letter.
  EXPECT_EQ(marlett->Width(u"r"), dejaVu->Width(u"\u2715"));
  EXPECT_NE(marlett->Width(u"r"), dejaVu->Width(u"r"));
}

TEST(Fonts, ChineseTextHasRealGlyphsEvenInALatinFont) {
  PangoLayout* layout = pango_layout_new(SharedPangoContext());
  PangoFontDescription* description = pango_font_description_from_string("Arial 10");
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, "力值", -1);
  EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0);
  pango_font_description_free(description);
  g_object_unref(layout);
}

class FontMetricsTest : public CanvasTest {
protected:
  FontMetricsTest() : CanvasTest(120, 120) {}
  TEXTMETRIC Metrics() {
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(Canvas.Handle(), &tm));
    return tm;
  }
};

TEST_F(FontMetricsTest, ArialTenPointFollowsGdiFormulas) {
  Canvas.Font()->SetName(u"Arial");
  Canvas.Font()->SetSize(10);
  EXPECT_EQ(Canvas.Font()->Height(), -13);
  TEXTMETRIC tm = Metrics();
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 13);
  EXPECT_EQ(tm.tmAscent, 12);
  EXPECT_EQ(tm.tmDescent, 3);
  // The average over weighted lower-case letters, as the original face reports it (the stand-in
  // face's own table holds a far wider all-glyph average).
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // set means variable pitch
  EXPECT_EQ(Canvas.TextWidth(u"0"), 7);
  EXPECT_EQ(Canvas.TextExtent(u"XYZ"), TSize(Canvas.TextWidth(u"XYZ"), tm.tmHeight));
  EXPECT_EQ(Canvas.TextHeight(u""), tm.tmHeight);
  EXPECT_EQ(Canvas.TextWidth(u""), 0);
  Integer widths[10];
  ASSERT_TRUE(GetCharWidth32(Canvas.Handle(), '0', '9', widths));
  EXPECT_TRUE(std::all_of(std::begin(widths), std::end(widths), [](Integer w) { return w == 7; }));

  // A positive height asks for the cell: the same font as the em size 13.
  Canvas.Font()->SetHeight(tm.tmHeight);
  EXPECT_EQ(Metrics().tmHeight, tm.tmHeight);
  EXPECT_EQ(Canvas.TextWidth(u"0"), 7);
}

TEST_F(FontMetricsTest, RasterFacesAreNotTrueType) {
  for (const char16_t* name : {u"MS Sans Serif", u"System", u"Small Fonts"}) {
    EXPECT_FALSE(IsTrueTypeFont(name));
    Canvas.Font()->SetName(name);
    EXPECT_FALSE(Metrics().tmPitchAndFamily & TMPF_TRUETYPE);
  }
  EXPECT_TRUE(IsTrueTypeFont(u"Verdana"));
  EXPECT_TRUE(IsTrueTypeFont(u"Arial"));
  std::vector<String> families = FontFamilies();
  for (const char16_t* name : {u"Arial", u"Liberation Sans", u"宋体", u"WenQuanYi Micro Hei"})
    EXPECT_NE(std::find(families.begin(), families.end(), String(name)), families.end());
}

TEST_F(FontMetricsTest, StylesChangeMeasuresAndOutlineMetricsHaveAnUnderline) {
  Canvas.Font()->SetName(u"Arial");
  Canvas.Font()->SetSize(10);
  Integer plain = Canvas.TextWidth(u"Force gauge");
  Canvas.Font()->SetStyle({fsBold});
  EXPECT_GT(Canvas.TextWidth(u"Force gauge"), plain);
  EXPECT_EQ(Metrics().tmWeight, FW_BOLD);
  OUTLINETEXTMETRIC otm;
  ASSERT_EQ(GetOutlineTextMetrics(Canvas.Handle(), sizeof otm, &otm), sizeof otm);
  EXPECT_LT(otm.otmsUnderscorePosition, 0);
  EXPECT_GE(otm.otmsUnderscoreSize, 1);
  EXPECT_EQ(otm.otmEMSquare, 2048u);
}

TEST_F(FontMetricsTest, TextOutPlacesTheCellByTheAlignment) {
  Canvas.Font()->SetName(u"Arial");
  Canvas.Font()->SetSize(10);
  Canvas.Brush()->SetStyle(bsClear);
  TEXTMETRIC tm = Metrics();
  Canvas.TextOut(20, 30, u"H");
  TRect top = InkBounds();
  EXPECT_GE(top.Left, 20);
  EXPECT_LE(top.Left, 22);
  EXPECT_EQ(top.Bottom, 30 + tm.tmAscent);  // "H" stands on the baseline
  Clear(clWhite);
  Canvas.Brush()->SetStyle(bsClear);
  SetTextAlign(Canvas.Handle(), TA_CENTER | TA_BASELINE);
  Canvas.TextOut(60, 50, u"H");
  TRect centred = InkBounds();
  EXPECT_EQ(centred.Bottom, 50);
  EXPECT_NEAR((centred.Left + centred.Right) / 2.0, 60, 1.5);
}

TEST_F(FontMetricsTest, OpaqueTextPaintsItsCellAndTransparentTextDoesNot) {
  Canvas.Font()->SetName(u"Arial");
  Canvas.Font()->SetSize(10);
  Canvas.Brush()->SetColor(clYellow);
  Canvas.TextOut(10, 10, u"ab");
  TEXTMETRIC tm = Metrics();
  EXPECT_EQ(InkBounds(), Bounds(10, 10, Canvas.TextWidth(u"ab"), tm.tmHeight));
  Clear(clWhite);
  Canvas.Brush()->SetStyle(bsClear);
  Canvas.TextOut(10, 10, u"ab");
  EXPECT_EQ(At(10, 10), clWhite);
}

TEST_F(FontMetricsTest, TextRectFillsAndClipsToItsRectangle) {
  Canvas.Font()->SetName(u"Arial");
  Canvas.Font()->SetSize(10);
  Canvas.Brush()->SetColor(clAqua);
  TRect r = Rect(20, 20, 40, 30);
  Canvas.TextRect(r, 22, 18, u"Wide enough to overflow");
  EXPECT_EQ(InkBounds(), r);
  EXPECT_EQ(At(20, 20), clAqua);
  // A clear brush leaves the rectangle alone and still clips.
  Clear(clWhite);
  Canvas.Brush()->SetStyle(bsClear);
  Canvas.TextRect(r, 22, 18, u"Wide enough to overflow");
  TRect ink = InkBounds(), inside;
  IntersectRect(inside, ink, r);
  EXPECT_EQ(inside, ink);
  EXPECT_EQ(At(20, 20), clWhite);  // left of the text: no fill
}

TEST_F(FontMetricsTest, EscapementRotatesAroundTheReferencePoint) {
  Canvas.Font()->SetName(u"Arial");
  Canvas.Font()->SetSize(10);
  Canvas.Brush()->SetStyle(bsClear);
  Integer width = Canvas.TextWidth(u"Force");
  Integer height = Metrics().tmHeight;
  struct TCase {
    Integer Escapement;
    TRect Cell;  // where the rotated cell lies for the reference point (60, 60)
  } cases[] = {
      {900, Rect(60, 60 - width, 60 + height, 60)},
      {1800, Rect(60 - width, 60 - height, 60, 60)},
      {2700, Rect(60 - height, 60, 60, 60 + width)},
  };
  for (const TCase& c : cases) {
    Clear(clWhite);
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->SetOrientation(c.Escapement);
    Canvas.TextOut(60, 60, u"Force");
    TRect ink = InkBounds();
    SCOPED_TRACE(c.Escapement);
    EXPECT_FALSE(IsRectEmpty(ink));
    TRect inside;
    IntersectRect(inside, ink, c.Cell);
    EXPECT_EQ(inside, ink);
    // Most of the run's length is inked along the rotated direction.
    EXPECT_GT(std::max(ink.Width(), ink.Height()), width - 4);
  }
}

TEST_F(FontMetricsTest, ChineseTextDrawsDistinctGlyphs) {
  Canvas.Font()->SetName(u"Arial");
  Canvas.Font()->SetSize(12);
  Canvas.Brush()->SetStyle(bsClear);
  Canvas.TextOut(10, 10, u"力");
  int first = InkCount();
  Clear(clWhite);
  Canvas.Brush()->SetStyle(bsClear);
  Canvas.TextOut(10, 10, u"值");
  int second = InkCount();
  EXPECT_GT(first, 20);
  EXPECT_GT(second, first);  // 值 has many more strokes than 力; two boxes would be equal
  EXPECT_GT(Canvas.TextWidth(u"力值"), Canvas.TextWidth(u"00"));
}

// The screen faces the forms were laid out with take the room the Windows faces take at 96 dpi:
// the same cell (tmHeight), the average width of the 52 letters (which gives the dialog base
// units) within a tenth, and the weighted average tmAveCharWidth within a pixel. The Windows
// figures: "MS Sans Serif" 8 pt and Tahoma 8 pt have cells of 13, dialog base units 6 x 13 and a
// tmAveCharWidth of 5; 宋体 (SimSun) draws every Latin letter half an em wide in a cell one em
// high: 6 and 12 at 9 pt, 7 and 14 at 10.5 pt. The stand-in for "MS Sans Serif" runs a little
// narrower (average 5.6, tmAveCharWidth 4) so that the captions sized in it fit.
TEST_F(FontMetricsTest, ScreenFacesTakeTheRoomOfTheWindowsFaces) {
  struct TCase {
    const char16_t* Name;
    Integer Height;
    Integer Cell;
    double LetterAverage;
    Integer AveCharWidth;
  } cases[] = {
      {u"MS Sans Serif", -11, 13, 6, 5},
      {u"Tahoma", -11, 13, 6, 5},
      {u"宋体", -12, 12, 6, 6},
      {u"SimSun", -14, 14, 7, 7},
  };
  const std::u16string_view letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (const TCase& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Name) + " " + std::to_string(c.Height));
    Canvas.Font()->SetName(c.Name);
    Canvas.Font()->SetHeight(c.Height);
    const TEXTMETRIC tm = Metrics();
    EXPECT_EQ(tm.tmHeight, c.Cell);
    const Integer lettersWidth = Canvas.TextWidth(letters);
    EXPECT_NEAR(lettersWidth / 52.0, c.LetterAverage, c.LetterAverage / 10);
    EXPECT_NEAR(tm.tmAveCharWidth, c.AveCharWidth, 1);

    // Asking for the cell instead of the em gives the same font.
    Canvas.Font()->SetHeight(tm.tmHeight);
    EXPECT_EQ(Metrics().tmHeight, tm.tmHeight);
    EXPECT_EQ(Canvas.TextWidth(letters), lettersWidth);
  }
}

// Bold and italic show in both scripts of a mixed line, also where a face has no bold or italic
// of its own (the CJK face has neither): the bold text covers more ink, the italic text leans
// (its ink lies further right at the top than at the bottom).
class StyledTextTest : public CanvasTest {
protected:
  StyledTextTest() : CanvasTest(260, 80) {}

  struct TInk {
    double Weight = 0;  // the darkness of the ink, one per black pixel
    double Lean = 0;    // the mean ink column of the upper half less that of the lower half
  };
  // The ink in the columns [Left, Right).
  TInk InkIn(Integer Left, Integer Right) {
    std::vector<double> rowWeight(Height()), rowColumns(Height());
    Integer top = Height(), bottom = 0;
    TInk ink;
    for (Integer y = 0; y < Height(); ++y)
      for (Integer x = Left; x < Right; ++x) {
        const double dark = (255 - GetGValue(ColorToRGB(At(x, y)))) / 255.0;
        if (dark == 0) continue;
        ink.Weight += dark;
        rowWeight[y] += dark;
        rowColumns[y] += dark * x;
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
    const auto meanColumn = [&](Integer from, Integer to) {
      double weight = 0, columns = 0;
      for (Integer y = from; y < to; ++y) {
        weight += rowWeight[y];
        columns += rowColumns[y];
      }
      return weight > 0 ? columns / weight : 0;
    };
    const Integer middle = (top + bottom) / 2;
    if (top < bottom) ink.Lean = meanColumn(top, middle) - meanColumn(middle, bottom);
    return ink;
  }
};

TEST_F(StyledTextTest, BoldAndItalicShowInLatinAndChineseText) {
  const std::u16string_view latin = u"Fg  ", text = u"Fg  测试";
  for (const char16_t* face : {u"Arial", u"MS Sans Serif", u"宋体"}) {
    SCOPED_TRACE(UTF8Encode(face));
    Canvas.Font()->SetName(face);
    Canvas.Font()->SetHeight(-48);
    const auto draw = [&](TFontStyles style) {
      Clear(clWhite);
      Canvas.Brush()->SetStyle(bsClear);
      Canvas.Font()->SetStyle(style);
      Canvas.TextOut(5, 5, text);
      // Latin left of the middle of the blanks, Chinese right of it.
      const Integer split = 5 + (Canvas.TextWidth(latin) + Canvas.TextWidth(u"Fg")) / 2;
      return std::pair{InkIn(0, split), InkIn(split, Width())};
    };
    const auto [latinRegular, chineseRegular] = draw({});
    const auto [latinBold, chineseBold] = draw({fsBold});
    const auto [latinItalic, chineseItalic] = draw({fsItalic});
    ASSERT_GT(chineseRegular.Weight, 50);
    EXPECT_GT(latinBold.Weight, latinRegular.Weight * 1.2);
    EXPECT_GT(chineseBold.Weight, chineseRegular.Weight * 1.2);
    EXPECT_GT(latinItalic.Lean, latinRegular.Lean + 1.5);
    EXPECT_GT(chineseItalic.Lean, chineseRegular.Lean + 1.5);
  }
}

}  // namespace
