// DrawText: alignment, lines, wrapping, tabs, prefixes, ellipses and measuring, checked by the
// ink the text leaves and by the rectangles DT_CALCRECT reports.

#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "tests/platform/graphics/CanvasFixture.h"

namespace {

class DrawTextTest : public CanvasTest {
protected:
  DrawTextTest() : CanvasTest(240, 120) {
    Canvas.Font()->SetName(u"Arial");
    Canvas.Font()->SetSize(10);
    Canvas.Brush()->SetStyle(bsClear);
    GetTextMetrics(Canvas.Handle(), &Tm);
  }
  Integer Draw(std::u16string_view text, TRect r, Cardinal format) {
    return DrawText(Canvas.Handle(), text, r, format);
  }
  TRect Calc(std::u16string_view text, TRect r, Cardinal format) {
    DrawText(Canvas.Handle(), text, r, format | DT_CALCRECT);
    return r;
  }
  Integer W(std::u16string_view text) { return Canvas.TextWidth(text); }

  TEXTMETRIC Tm;
  const TRect Box = Rect(20, 10, 220, 110);
};

TEST_F(DrawTextTest, AlignmentPlacesTheInk) {
  struct TCase {
    Cardinal Format;
    double CentreX, CentreY;  // expected ink centre, or < 0 to check an edge instead
  } cases[] = {
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 120, 60},
      {DT_LEFT | DT_VCENTER | DT_SINGLELINE, -1, 60},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, -1, -1},
      {DT_CENTER | DT_TOP, 120, -1},
  };
  for (const TCase& c : cases) {
    Clear(clWhite);
    Canvas.Brush()->SetStyle(bsClear);
    Draw(u"Hmm", Box, c.Format);
    TRect ink = InkBounds();
    SCOPED_TRACE(testing::Message() << "format 0x" << std::hex << c.Format);
    // "Hmm" has no descenders: its ink stands on the baseline.
    if (c.CentreX > 0) {
      EXPECT_NEAR((ink.Left + ink.Right) / 2.0, c.CentreX, 2);
    }
    if (c.CentreY > 0) {
      EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, c.CentreY, 3);
    }
    if (c.Format & DT_RIGHT) {
      EXPECT_NEAR(ink.Right, Box.Right, 2);
    }
    if (c.Format & DT_BOTTOM) {
      EXPECT_EQ(ink.Bottom, Box.Bottom - Tm.tmDescent);
    }
    if (!(c.Format & (DT_CENTER | DT_RIGHT))) {
      EXPECT_NEAR(ink.Left, Box.Left, 2);
    }
    if (!(c.Format & (DT_VCENTER | DT_BOTTOM))) {
      EXPECT_EQ(ink.Bottom, Box.Top + Tm.tmAscent);
    }
  }
}

TEST_F(DrawTextTest, VerticalCentringNeedsSingleLine) {
  // 594 and the toolkit's 0x55 ask for centring with word break: the text stays at the top.
  for (Cardinal format : {DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOCLIP, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS}) {
    Clear(clWhite);
    Canvas.Brush()->SetStyle(bsClear);
    Integer height = Draw(u"Hmm", Box, format);
    EXPECT_EQ(height, Tm.tmHeight);
    EXPECT_LT(InkBounds().Bottom, Box.Top + Tm.tmHeight + 1);
  }
}

TEST_F(DrawTextTest, ReturnsTheHeightOrTheOffsetToTheTextBottom) {
  EXPECT_EQ(Draw(u"one", Box, DT_LEFT), Tm.tmHeight);
  EXPECT_EQ(Draw(u"one\r\ntwo\rthree\nfour", Box, DT_LEFT), 4 * Tm.tmHeight);
  EXPECT_EQ(Draw(u"one\n", Box, DT_LEFT), Tm.tmHeight);
  EXPECT_EQ(Draw(u"", Box, DT_LEFT), 0);
  EXPECT_EQ(Draw(u"one", Box, DT_SINGLELINE | DT_VCENTER), (Box.Height() - Tm.tmHeight) / 2 + Tm.tmHeight);
  EXPECT_EQ(Draw(u"one", Box, DT_SINGLELINE | DT_BOTTOM), Box.Height());
  // Line breaks do not break a single line.
  EXPECT_EQ(Draw(u"one\r\ntwo", Box, DT_SINGLELINE), Tm.tmHeight);
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  struct TCase {
    const char16_t* Text;
    TRect In;
    Cardinal Format;
    Integer Right, Bottom;  // -1: computed below
  } cases[] = {
      // One line: Right at the end of the text.
      {u"Channel", Rect(0, 0, 200, 0), DT_SINGLELINE, 0, 0},
      {u"Channel", Rect(5, 5, 6, 6), DT_NOCLIP, 0, 0},
      // Several lines: widest line.
      {u"a\r\nlonger line\rb", Rect(0, 0, 0, 0), DT_NOCLIP, 0, 0},
      // Word break: the widest line...
      {u"alpha beta gamma", Rect(0, 0, 0, 0), DT_WORDBREAK, 0, 0},
      // ...and grown to the widest word.
      {u"a incomprehensibilities b", Rect(0, 0, 30, 0), DT_WORDBREAK, 0, 0},
  };
  TRect r;
  r = Calc(cases[0].Text, cases[0].In, cases[0].Format);
  EXPECT_EQ(r, Rect(0, 0, W(u"Channel"), Tm.tmHeight));
  r = Calc(cases[1].Text, cases[1].In, cases[1].Format);
  EXPECT_EQ(r, Rect(5, 5, 5 + W(u"Channel"), 5 + Tm.tmHeight));
  r = Calc(cases[2].Text, cases[2].In, cases[2].Format);
  EXPECT_EQ(r, Rect(0, 0, W(u"longer line"), 3 * Tm.tmHeight));
  r = Calc(cases[3].Text, Rect(0, 0, W(u"alpha beta") + 5, 0), cases[3].Format);
  EXPECT_EQ(r, Rect(0, 0, W(u"alpha beta"), 2 * Tm.tmHeight));
  r = Calc(cases[4].Text, cases[4].In, cases[4].Format);
  EXPECT_EQ(r.Right, W(u"incomprehensibilities"));
  EXPECT_EQ(r.Bottom, 3 * Tm.tmHeight);
  // The chart's empty measure and the toolkit's 0x455 / 0x440 combinations.
  r = Calc(u"", Rect(0, 0, 0, 0), DT_NOCLIP);
  EXPECT_EQ(r, Rect(0, 0, 0, 0));
  r = Rect(0, 0, 100, 50);
  DrawText(Canvas.Handle(), u"word word word word", r, 0x455);
  EXPECT_EQ(r.Right, W(u"word word word"));  // the first line, the widest
  EXPECT_EQ(r.Bottom, 2 * Tm.tmHeight);
  EXPECT_EQ(InkCount(), 0);
}

TEST_F(DrawTextTest, WordBreakWrapsAtSpacesAndKeepsLongWordsWhole) {
  Integer lines = Draw(u"alpha beta gamma", Rect(0, 0, W(u"alpha beta") + 1, 100), DT_WORDBREAK);
  EXPECT_EQ(lines, 2 * Tm.tmHeight);
  lines = Draw(u"alpha beta gamma", Rect(0, 0, W(u"alpha beta") - 1, 100), DT_WORDBREAK);
  EXPECT_EQ(lines, 3 * Tm.tmHeight);
  lines = Draw(u"x incomprehensibilities", Rect(0, 0, 10, 100), DT_WORDBREAK);
  EXPECT_EQ(lines, 2 * Tm.tmHeight);
  // Chinese text breaks between characters.
  lines = Draw(u"力值力值", Rect(0, 0, W(u"力值") + 1, 100), DT_WORDBREAK);
  EXPECT_EQ(lines, 2 * Tm.tmHeight);
  // Hard breaks and wrapping together.
  lines = Draw(u"alpha beta\r\ngamma", Rect(0, 0, W(u"alpha") + 2, 100), DT_WORDBREAK);
  EXPECT_EQ(lines, 3 * Tm.tmHeight);
}

// As an edit control shows text: a word wider than the rectangle is broken where the line is
// full, each line within the width; without DT_EDITCONTROL it stays whole.
TEST_F(DrawTextTest, EditControlBreaksWordsWiderThanTheRectangle) {
  const Integer width = W(u"abcdefghij");
  const struct {
    const char16_t* Text;
    Integer Lines;
  } cases[] = {
      {u"abcdefghijabcdefghijabc", 3},
      {u"x abcdefghijabcdefghij", 3},  // the long word starts a line of its own
      {u"abcdefghij x", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Text));
    const TRect r = Calc(c.Text, Rect(0, 0, width, 0), DT_WORDBREAK | DT_EDITCONTROL);
    EXPECT_LE(r.Right, width);
    EXPECT_EQ(r.Bottom, c.Lines * Tm.tmHeight);
  }
  EXPECT_GT(Calc(u"abcdefghijabcdefghij", Rect(0, 0, width, 0), DT_WORDBREAK).Right, width);
}

TEST_F(DrawTextTest, ClippingUnlessNoClip) {
  TRect small = Rect(30, 30, 45, 40);
  Draw(u"Wide text here", small, DT_LEFT);
  TRect ink = InkBounds();
  TRect inside;
  IntersectRect(inside, ink, small);
  EXPECT_EQ(inside, ink);
  Clear(clWhite);
  Canvas.Brush()->SetStyle(bsClear);
  Draw(u"Wide text here", small, DT_LEFT | DT_NOCLIP);
  EXPECT_GT(InkBounds().Right, 100);
}

TEST_F(DrawTextTest, ExpandTabsStopsEveryEightAverageCharacters) {
  Integer stop = 8 * Tm.tmAveCharWidth;
  EXPECT_EQ(Calc(u"a\tb", Rect(0, 0, 0, 0), DT_EXPANDTABS | DT_SINGLELINE).Right, stop + W(u"b"));
  EXPECT_EQ(Calc(u"\t\tb", Rect(0, 0, 0, 0), DT_EXPANDTABS | DT_SINGLELINE).Right, 2 * stop + W(u"b"));
  Draw(u"\tX", Rect(0, 0, 200, 30), DT_EXPANDTABS);
  EXPECT_NEAR(InkBounds().Left, stop, 1);
}

TEST_F(DrawTextTest, AmpersandPrefixes) {
  struct TCase {
    const char16_t* Text;
    Cardinal Format;
    const char16_t* Shown;
  } cases[] = {
      {u"&File", 0, u"File"},
      {u"Save && exit", 0, u"Save & exit"},
      {u"&File", DT_NOPREFIX, u"&File"},
      {u"trailing&", 0, u"trailing"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Calc(c.Text, Rect(0, 0, 0, 0), c.Format | DT_SINGLELINE).Right, W(c.Shown)) << UTF8Encode(c.Text);
  // The prefixed character is underlined: ink below the baseline under "F" only.
  Draw(u"&File", Rect(10, 10, 200, 40), DT_SINGLELINE);
  Integer underline = 10 + Tm.tmAscent + 1;
  EXPECT_TRUE(Ink(11, underline) || Ink(12, underline) || Ink(11, underline + 1) || Ink(12, underline + 1));
  EXPECT_FALSE(Ink(10 + W(u"Fil"), underline));
  Clear(clWhite);
  Canvas.Brush()->SetStyle(bsClear);
  Draw(u"&File", Rect(10, 10, 200, 40), DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_FALSE(Ink(12, underline) || Ink(12, underline + 1));
}

TEST_F(DrawTextTest, EllipsesShortenToFitAndModifyStringWritesItBack) {
  struct TCase {
    const char16_t* Text;
    Cardinal Format;
    Integer Width;
    const char16_t* Shown;
  } cases[] = {
      {u"Short", DT_END_ELLIPSIS, 200, u"Short"},
      {u"Measured force value", DT_END_ELLIPSIS, 0, nullptr},
      {u"Measured force value", DT_WORD_ELLIPSIS, 0, nullptr},
      {u"C:\\data\\gauges\\force.db", DT_PATH_ELLIPSIS, 0, nullptr},
  };
  Integer narrow = W(u"Measured forc");
  for (const TCase& c : cases) {
    Integer width = c.Width > 0 ? c.Width : narrow;
    if (c.Format == DT_PATH_ELLIPSIS) width = W(u"C:\\...\\force.db") + 2;
    TRect r = Rect(0, 0, width, 20);
    String shown = u"unchanged";
    DrawText(Canvas.Handle(), c.Text, r, c.Format | DT_SINGLELINE | DT_MODIFYSTRING, &shown);
    SCOPED_TRACE(UTF8Encode(c.Text));
    if (c.Shown != nullptr) {
      EXPECT_EQ(shown, c.Shown);
      continue;
    }
    EXPECT_LE(W(shown), width);
    if (c.Format != DT_PATH_ELLIPSIS) {
      EXPECT_TRUE(shown.ends_with(u"..."));
    }
    if (c.Format == DT_END_ELLIPSIS) {
      EXPECT_EQ(shown.substr(0, 9), u"Measured ");
    }
    if (c.Format == DT_WORD_ELLIPSIS) {
      EXPECT_EQ(shown, u"Measured...");
    }
    if (c.Format == DT_PATH_ELLIPSIS) {
      EXPECT_EQ(shown.substr(shown.size() - 9), u"\\force.db");
      EXPECT_NE(shown.find(u"..."), String::npos);
    }
  }
  // The header's 0x8024 draws within its rectangle.
  Clear(clWhite);
  Canvas.Brush()->SetStyle(bsClear);
  TRect header = Rect(10, 10, 10 + narrow, 30);
  DrawText(Canvas.Handle(), u"Measured force value", header, 0x8024);
  EXPECT_LE(InkBounds().Right, header.Right);
}

TEST_F(DrawTextTest, OpaqueBackgroundAndTextColour) {
  Canvas.Brush()->SetColor(clYellow);
  Canvas.Font()->SetColor(clRed);
  Draw(u"ab", Rect(10, 10, 200, 50), DT_SINGLELINE);
  EXPECT_EQ(At(10, 10), clYellow);
  EXPECT_EQ(InkBounds(), Bounds(10, 10, W(u"ab"), Tm.tmHeight));
  bool red = false;
  for (int y = 10; y < 10 + Tm.tmHeight; ++y)
    for (int x = 10; x < 10 + W(u"ab"); ++x) red = red || At(x, y) == clRed;
  EXPECT_TRUE(red);
}

TEST_F(DrawTextTest, ReadRightToLeftTheNeutralEndsChangeSides) {
  // Letters keep their order; the punctuation at the ends lies where a right-to-left reader
  // starts or ends: each line shows exactly as its mirror text read left to right.
  struct TCase {
    const char16_t* Text;
    const char16_t* Shown;
    Cardinal Format;
  } cases[] = {
      {u"ab!", u"!ab", DT_SINGLELINE},
      {u"(Hz)?", u"?(Hz)", DT_SINGLELINE | DT_RIGHT},
      {u"&Save...", u"...&Save", DT_SINGLELINE},  // the underline stays under the S
      {u"&Save...", u"...&Save", DT_SINGLELINE | DT_EXPANDTABS},
  };
  auto picture = [&](const char16_t* Text, Cardinal Format) {
    Clear(clWhite);
    Canvas.Brush()->SetStyle(bsClear);
    Draw(Text, Box, Format);
    std::string rows;
    for (int y = Box.Top; y < Box.Top + Tm.tmHeight + 3; ++y) rows += Row(y, Box.Left, Box.Right) + "\n";
    return rows;
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Text));
    const std::string shown = picture(c.Shown, c.Format);
    EXPECT_EQ(picture(c.Text, c.Format | DT_RTLREADING), shown);
    EXPECT_NE(picture(c.Text, c.Format), shown);
  }
}

TEST_F(DrawTextTest, RotatedFontsRunFromTheRectangleCorner) {
  // As the chart draws vertical titles: escapement 900 with SINGLELINE|NOCLIP from a point.
  Canvas.Font()->SetOrientation(900);
  Integer width = W(u"Force");
  TRect r = Rect(50, 100, 50, 100);
  DrawText(Canvas.Handle(), u"Force", r, DT_SINGLELINE | DT_NOCLIP);
  TRect ink = InkBounds();
  EXPECT_GE(ink.Left, 50);
  EXPECT_LE(ink.Right, 50 + Tm.tmHeight);
  EXPECT_LE(ink.Bottom, 100);
  EXPECT_GE(ink.Top, 100 - width);
  EXPECT_GT(ink.Height(), ink.Width());
}

}  // namespace
