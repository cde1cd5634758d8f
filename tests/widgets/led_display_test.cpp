// The dot-matrix LED display: a reading drawn dot by dot, the dot metrics that follow the size
// and borders, alignment and clipping, scrolling on the test clock, the dot font, and older
// forms' properties.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/classes/Filer.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Clock.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "widgets/RzBorder.h"
#include "widgets/RzLEDFont.h"

using namespace Rz;

namespace {

const TColor kOn = static_cast<TColor>(65280), kOff = static_cast<TColor>(13056), kBack = clBlack;

// The characters of the tests as a person reads them: seven rows of five dots.
const std::map<Char, std::vector<std::string>> kArt = {
    {u' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {u'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {u'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {u'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {u'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {u'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {u'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {u'\x7f', {".....", ".###.", ".###.", ".###.", ".###.", ".###.", "....."}},
};

class LEDDisplay : public SimpleControlsTest {
protected:
  TRzLEDDisplay* Display(const TRect& r) {
    auto* d = new TRzLEDDisplay(Form);
    d->SetParent(Host);
    d->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    return d;
  }
  // One character per pixel of the display's client area: '#' a lit dot, '.' an unlit one,
  // ' ' the back colour, '?' anything else.
  std::vector<std::string> Dots(TRzLEDDisplay* d) {
    Snap();
    const TRect c = d->ClientRect();
    std::vector<std::string> rows;
    for (Integer y = c.Top; y < c.Bottom; ++y) {
      std::string row;
      for (Integer x = c.Left; x < c.Right; ++x) {
        const TColor p = At(d->Left() + x, d->Top() + y);
        row += p == kOn ? '#' : p == kOff ? '.' : p == kBack ? ' ' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
  // The picture the display's rules give: blank cells every six pitches from BlankX across the
  // whole row, then Text's cells from TextX (client coordinates), seven rows from Y0. Each dot
  // is a square from its corner to Size pixels on: a back-coloured outline around Size - 1
  // lit or unlit pixels; the sixth column of a cell is the unlit gap to the next.
  static std::vector<std::string> Expected(Integer BlankX, const std::u16string& Text, Integer TextX, Integer Width,
                                           Integer Height = 39, Integer Y0 = 2, Integer Size = 5, Integer Gap = 0) {
    std::vector<std::string> rows(Height, std::string(Width, ' '));
    const Integer pitch = Size + Gap, cell = 6 * pitch;
    auto draw = [&](Integer x0, Char ch) {
      for (Integer r = 0; r < 7; ++r)
        for (Integer c = 0; c < 6; ++c) {
          const bool lit = c < 5 && kArt.at(ch)[r][c] == '#';
          const Integer left = x0 + c * pitch, top = Y0 + r * pitch;
          for (Integer y = top; y <= top + Size; ++y)
            for (Integer x = left; x <= left + Size; ++x) {
              if (x < 0 || x >= Width || y < 0 || y >= Height) continue;
              const bool inside = x > left && x < left + Size && y > top && y < top + Size;
              rows[y][x] = !inside ? ' ' : lit ? '#' : '.';
            }
        }
    };
    for (Integer x = BlankX; x < Width; x += cell) draw(x, u' ');
    for (std::size_t i = 0; i < Text.size(); ++i) draw(TextX + static_cast<Integer>(i) * cell, Text[i]);
    return rows;
  }
};

TEST_F(LEDDisplay, AReadingRightAlignedFillsTheRightmostCellsDotByDot) {
  TRzLEDDisplay* d = Display(Bounds(10, 10, 209, 41));
  d->SetAlignment(taRightJustify);
  d->SetCaption(u"12.50");
  // The status border of bevel width 1 leaves a client height of 39: dots of 5 pixels, no gap.
  EXPECT_EQ(d->ClientRect(), Rect(1, 1, 208, 40));
  EXPECT_EQ(d->DotSize(), 5);
  EXPECT_EQ(d->DotGap(), 0);
  // Cells of 30 x 35 from the right edge (207 - 30 = 177 for the last character), 2 pixels
  // down; the two blank cells further left, the leftmost of them cut by the border.
  const std::vector<std::string> shown = Dots(d);
  const std::vector<std::string> expected = Expected(-3, u"12.50", 57, 207);
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t y = 0; y < shown.size(); ++y) EXPECT_EQ(shown[y], expected[y]) << "client row " << y;
  // The border: shadow above and left, highlight below and right.
  EXPECT_TRUE(Is(10, 30, clBtnShadow));
  EXPECT_TRUE(Is(30, 10, clBtnShadow));
  EXPECT_TRUE(Is(218, 30, clBtnHighlight));
  EXPECT_TRUE(Is(30, 50, clBtnHighlight));
}

TEST_F(LEDDisplay, DotMetricsFollowTheClientHeight) {
  struct TCase {
    Integer Height;
    TFrameStyleEx Outer;
    Integer BevelWidth, BorderWidth;
    Integer DotSize, DotGap;
  } cases[] = {
      {41, fsStatus, 1, 0, 5, 0},   // client 39
      {82, fsStatus, 1, 0, 10, 1},  // client 80: the first size with a gap
      {30, fsStatus, 1, 0, 3, 0},   // the default size: client 28
      {30, fsFlatBold, 1, 2, 2, 0}, // client 22: bold frame and a band of 2
      {41, fsStatus, 3, 0, 4, 0},   // client 35
      {9, fsStatus, 1, 0, 1, 0},    // client 7: at least one pixel
      {4, fsStatus, 3, 0, 1, 0},    // nothing inside the borders
  };
  for (const TCase& c : cases) {
    TRzLEDDisplay* d = Display(Bounds(0, 0, 120, c.Height));
    d->SetBorderOuter(c.Outer);
    d->SetBevelWidth(c.BevelWidth);
    d->SetBorderWidth(c.BorderWidth);
    d->SetCaption(u"123");
    EXPECT_EQ(d->DotSize(), c.DotSize) << c.Height << " " << c.Outer << " " << c.BevelWidth;
    EXPECT_EQ(d->DotGap(), c.DotGap) << c.Height;
    EXPECT_EQ(d->Steps(), 6 * (c.DotSize + c.DotGap) * 3 + 120) << "a pass: the caption's width plus the control's";
    delete d;
  }
  TRzLEDDisplay* big = Display(Bounds(0, 0, 200, 82));
  big->SetCaption(u"8");
  // Cells of 66 x 76 (pitch 11): the dot squares are 10 + 1 pixels apart.
  EXPECT_EQ(Dots(big), Expected(0, u"8", 0, 198, 80, 2, 10, 1));
}

TEST_F(LEDDisplay, ADisplayTooLowShowsOnlyItsBorder) {
  TRzLEDDisplay* d = Display(Bounds(10, 10, 100, 9));  // client height 7
  d->SetCaption(u"88");
  Snap();
  EXPECT_EQ(InkBounds(Rect(11, 11, 109, 18)), TRect()) << "the host shows through the client area";
  EXPECT_TRUE(Is(10, 12, clBtnShadow));
  TRzLEDDisplay* tiny = Display(Bounds(10, 30, 5, 5));
  tiny->SetBevelWidth(3);
  EXPECT_EQ(tiny->ClientRect(), TRect()) << "borders wider than the control leave no client area";
  Snap();
}

TEST_F(LEDDisplay, LeftAndCentredTextLineUpTheirCellsAndOverflowIsClipped) {
  TRzLEDDisplay* d = Display(Bounds(0, 0, 209, 41));
  d->SetCaption(u"1");
  EXPECT_EQ(Dots(d), Expected(0, u"1", 0, 207)) << "left: from the left edge, blanks after it";
  d->SetAlignment(taCenter);
  // (207 - 30) / 2 = 88: the blank cells start at 88 mod 30 - 30 = -2.
  EXPECT_EQ(Dots(d), Expected(-2, u"1", 88, 207));
  d->SetCaption(u"88888888");  // 240 pixels in 207: starts 16 pixels left of the area
  EXPECT_EQ(Dots(d), Expected(-46, u"88888888", -16, 207));
}

TEST_F(LEDDisplay, CharactersWithoutAGlyphShowTheSolidBlock) {
  TRzLEDDisplay* d = Display(Bounds(0, 0, 209, 41));
  d->SetCaption(u"\u4E2D\x01\x7F");
  EXPECT_EQ(Dots(d), Expected(0, u"\x7f\x7f\x7f", 0, 207));
}

TEST_F(LEDDisplay, ScrollingMovesTheTextOneDotPitchPerTickAndRestartsAfterAPass) {
  TTestClock clock;
  TRzLEDDisplay* d = Display(Bounds(0, 0, 209, 41));
  d->SetCaption(u"1");
  std::vector<std::pair<Integer, Integer>> progress;
  int completed = 0;
  d->OnScrollDisplay = [&](TObject*, Integer step, Integer total) { progress.emplace_back(step, total); };
  d->OnScrollComplete = [&](TObject*) { ++completed; };
  d->SetScrollDelay(50);
  d->SetScrolling(true);
  auto run = [&](Int64 ms) {
    for (Int64 t = 0; t < ms; t += 10) {
      clock.Advance(10);
      TTestDriver::ProcessMessages();
    }
  };
  run(150);
  ASSERT_EQ(progress.size(), 3u);
  EXPECT_EQ(progress.back(), std::make_pair(15, 6 * 5 + 209));
  // Right to left: the text enters at the last whole pitch of the width (205) less the steps.
  EXPECT_EQ(Dots(d), Expected(0, u"1", 205 - 15, 207));
  run(50 * 45);  // 48 steps of 5 reach the pass of 239
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(d->CurrentStep(), 0);
  d->SetScrollType(stLeftToRight);
  run(100);
  EXPECT_EQ(Dots(d), Expected(0, u"1", 10 - 30, 207)) << "left to right: enters from the left";
  d->SetScrolling(false);
  EXPECT_EQ(d->CurrentStep(), 0);
  EXPECT_EQ(Dots(d), Expected(0, u"1", 0, 207)) << "back at rest, left-aligned";
}

TEST(LEDFont, TheTellingGlyphsAndTheRulesOfTheLayout) {
  using TGlyph = std::array<Byte, 5>;
  auto glyph = [](Integer code) {
    const Byte* g = LEDGlyph(code);
    return TGlyph{g[0], g[1], g[2], g[3], g[4]};
  };
  const TGlyph block{0x00, 0x7C, 0x7C, 0x7C, 0x00};
  const std::map<Integer, TGlyph> telling = {
      {' ', {0x00, 0x00, 0x00, 0x00, 0x00}}, {'0', {0x7C, 0x8A, 0x92, 0xA2, 0x7C}},
      {'1', {0x00, 0x42, 0xFE, 0x02, 0x00}}, {'8', {0x6C, 0x92, 0x92, 0x92, 0x6C}},
      {'-', {0x10, 0x10, 0x10, 0x10, 0x10}}, {'.', {0x00, 0x00, 0x02, 0x00, 0x00}},
      {'A', {0x7E, 0x90, 0x90, 0x90, 0x7E}}, {176, {0x00, 0x40, 0xA0, 0x40, 0x00}},
      {127, block}, {31, block}, {128, block}, {159, block}, {256, block}, {0x4E2D, block},
  };
  for (const auto& [code, bytes] : telling) EXPECT_EQ(glyph(code), bytes) << code;
  std::set<TGlyph> seen;
  for (Integer code = 32; code <= 255; ++code) {
    for (Byte column : glyph(code)) EXPECT_EQ(column & 0x01, 0) << "no eighth row, code " << code;
    // Every visible ASCII and Latin-1 character has a picture of its own.
    if ((code > 32 && code < 127) || (code > 160 && code != 173)) {
      EXPECT_TRUE(seen.insert(glyph(code)).second) << "code " << code << " looks like another";
      EXPECT_NE(glyph(code), block) << code;
    }
  }
}

TEST_F(LEDDisplay, OlderFormsLoadAndOnlyChangedPropertiesAreWritten) {
  auto* d = new TRzLEDDisplay(Form);
  d->SetName(u"Reading");
  d->SetParent(Host);
  ReadComponentText(d,
                    u"object Reading: TRzLEDDisplay\n"
                    u"  Left = 4\n"
                    u"  Top = 4\n"
                    u"  Width = 209\n"
                    u"  Height = 41\n"
                    u"  Alignment = taRightJustify\n"
                    u"  Caption = '0.00'\n"
                    u"  SegSpacing = 2\n"
                    u"  DisplayCells = 8\n"
                    u"  ScrollType = stNone\n"
                    u"end\n");
  EXPECT_EQ(d->Caption(), u"0.00");
  EXPECT_EQ(d->DotSize(), 5) << "the metrics follow the streamed size";
  EXPECT_EQ(d->Steps(), 6 * 5 * 4 + 209);
  EXPECT_EQ(ComponentToText(d),
            u"object Reading: TRzLEDDisplay\n"
            u"  Left = 4\n"
            u"  Top = 4\n"
            u"  Width = 209\n"
            u"  Height = 41\n"
            u"  Alignment = taRightJustify\n"
            u"  Caption = '0.00'\n"
            u"  ScrollType = stNone\n"
            u"end\n");
}

}  // namespace
