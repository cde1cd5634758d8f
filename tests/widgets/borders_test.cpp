// Border painters by pixels on memory surfaces: every frame style's lines and corners, the
// result rectangles that let borders stack, the three-layer border, the control frame and the
// small control parts.

#include <gtest/gtest.h>

#include "tests/platform/controls/ControlTreeFixture.h"
#include "tests/platform/graphics/CanvasFixture.h"
#include "widgets/RzBorders.h"
#include "widgets/RzColors.h"

using namespace Rz;

namespace {

// Paints borders and small control parts onto a 24 by 24 memory surface and checks them pixel by
// pixel. A typical test clears the surface, calls a painter, compares the rectangle it returns,
// then samples the result through Ring, Row, Column or At. Sys turns system colours into the plain
// RGB values that pixels hold, and Pair builds the answer expected from Ring, so both must keep
// the same order of eight samples. Drawing piles up on the surface until Clear, and the ink
// helpers need the background colour when it is not white. The last test uses a real window and
// its messages instead.
TColor Sys(TColor c) { return ColorToRGB(c); }

class Borders : public CanvasTest {
protected:
  Borders() : CanvasTest(24, 24) {}
  // The colours of one ring of a rectangle: middle of the left, top, right and bottom lines,
  // then the top-left, top-right, bottom-left and bottom-right corners.
  std::vector<TColor> Ring(const TRect& r) {
    // Right and Bottom are exclusive, so the far lines lie at Right - 1 and Bottom - 1. For (2, 2,
    // 22, 20) the middles are column 12 and row 11, and the far lines are x 21 and y 19.
    const int mx = (r.Left + r.Right) / 2, my = (r.Top + r.Bottom) / 2;
    return {At(r.Left, my),         At(mx, r.Top),          At(r.Right - 1, my),        At(mx, r.Bottom - 1),
            At(r.Left, r.Top),      At(r.Right - 1, r.Top), At(r.Left, r.Bottom - 1),   At(r.Right - 1, r.Bottom - 1)};
  }
  // A ring of upper-left and lower-right colours, drawn upper-left first.
  static std::vector<TColor> Pair(TColor ul, TColor lr) { return {ul, ul, lr, lr, ul, lr, lr, lr}; }
};

TEST_F(Borders, EveryFrameStyleDrawsItsRingsInItsColoursAndReturnsWhatIsInside) {
  const TColor dk = Sys(cl3DDkShadow), sh = Sys(clBtnShadow), hi = Sys(clBtnHighlight), li = Sys(cl3DLight),
               tx = Sys(clBtnText);
  // Depth is the number of one-pixel rings, and so also how far the returned rectangle must shrink
  // on each side.
  struct TCase {
    TFrameStyle Style;
    int Depth;
    std::vector<TColor> Outer, Inner;  // an empty inner: one ring only
  } cases[] = {
      {fsFlat, 1, Pair(dk, dk), {}},
      {fsStatus, 1, Pair(sh, hi), {}},
      {fsPopup, 1, Pair(hi, sh), {}},
      {fsFlatBold, 2, Pair(sh, sh), Pair(sh, sh)},
      {fsLowered, 2, Pair(sh, hi), Pair(dk, li)},
      {fsRaised, 2, Pair(li, dk), Pair(hi, sh)},
      {fsButtonUp, 2, Pair(hi, dk), Pair(li, sh)},
      {fsButtonDown, 2, Pair(tx, tx), Pair(sh, sh)},
  };
  // The rectangle is 20 by 18, so swapped axes would show, and it keeps at least two pixels of
  // free surface around it, so painting outside it would show in InkBounds.
  const TRect r(2, 2, 22, 20);
  for (const TCase& c : cases) {
    // Lime is none of the expected border colours. On white, a highlight that resolves to white
    // could not be told from an unpainted pixel.
    Clear(clLime);
    const TRect inside = DrawFrameStyleBorder(&Canvas, r, c.Style);
    // A depth of 2 turns (2, 2, 22, 20) into (4, 4, 20, 18), the rectangle a caller would pass on
    // to stack the next border.
    EXPECT_EQ(inside, Rect(2 + c.Depth, 2 + c.Depth, 22 - c.Depth, 20 - c.Depth)) << c.Style;
    EXPECT_EQ(Ring(r), c.Outer) << c.Style;
    if (!c.Inner.empty()) {
      // The second ring lies one pixel inside r on each side.
      EXPECT_EQ(Ring(Rect(3, 3, 21, 19)), c.Inner) << c.Style;
    }
    EXPECT_EQ(InkBounds(clLime), r) << c.Style;
    // This is the first pixel inside the border, which would be overwritten if a style drew one
    // ring too many.
    EXPECT_EQ(At(2 + c.Depth, 2 + c.Depth), clLime) << "nothing inside, " << c.Style;
  }
  Clear(clWhite);
  // With no frame the input rectangle comes back unchanged and not one pixel is touched.
  EXPECT_EQ(DrawFrameStyleBorder(&Canvas, r, fsNone), r);
  EXPECT_EQ(InkCount(), 0);
}

TEST_F(Borders, EtchedStylesAreAGrooveOrABumpWithTheirCornersInTheLowerRightColour) {
  const TColor sh = Sys(clBtnShadow), hi = Sys(clBtnHighlight);
  const TRect r(2, 2, 22, 20);
  for (TFrameStyle style : {fsGroove, fsBump}) {
    // A bump is the groove with its two colours exchanged, so one set of expectations serves both
    // styles.
    const TColor ul = style == fsGroove ? sh : hi, lr = style == fsGroove ? hi : sh;
    Clear(clWhite);
    // Two rings are drawn, so each side moves in by two even though the pair looks like one etched
    // line.
    EXPECT_EQ(DrawFrameStyleBorderSides(&Canvas, r, style, sdAllSides), Rect(4, 4, 20, 18));
    // Outer ring: upper-left lines in UL, right and bottom in LR, both odd corners in LR.
    EXPECT_EQ(Ring(r), std::vector<TColor>({ul, ul, lr, lr, ul, lr, lr, lr})) << style;
    // Inner ring: the reverse.
    EXPECT_EQ(Ring(Rect(3, 3, 21, 19)), std::vector<TColor>({lr, lr, ul, ul, lr, ul, ul, ul})) << style;
  }
  // A top edge alone keeps its groove to both ends.
  Clear(clLime);
  // With the top side alone, just Top moves, from 2 to 4. Left, Right and Bottom stay because no
  // line was drawn there.
  EXPECT_EQ(DrawFrameStyleBorderSides(&Canvas, r, fsGroove, {sdTop}), Rect(2, 4, 22, 20));
  EXPECT_EQ(Row(2, 0, 24, clLime), "..####################..");
  EXPECT_EQ(Row(3, 0, 24, clLime), "..####################..");
  // With all sides on, this corner belongs to the right line and has its colour. Without a right
  // line the top line must keep its own colour to the end.
  EXPECT_EQ(At(21, 2), sh) << "the top line's far end";
  EXPECT_EQ(At(2, 3), hi);
  EXPECT_EQ(At(21, 3), hi);
  EXPECT_EQ(InkBounds(clLime), Rect(2, 2, 22, 4));
}

TEST_F(Borders, SidesAreChosenOneByOne) {
  const TRect r(2, 2, 12, 12);
  // An empty set of sides is valid input: nothing is drawn and nothing shrinks.
  EXPECT_EQ(DrawSides(&Canvas, r, clRed, clBlue, {}), r);
  EXPECT_EQ(InkCount(), 0);
  EXPECT_EQ(DrawSides(&Canvas, r, clRed, clBlue, {sdTop}), Rect(2, 3, 12, 12));
  EXPECT_EQ(InkBounds(), Rect(2, 2, 12, 3));
  // The rectangle shrinks by one on all four sides although the left and top lines are left
  // undrawn, so the layout does not depend on whether a colour is clNone.
  EXPECT_EQ(DrawSides(&Canvas, r, clNone, clBlue, sdAllSides), Rect(3, 3, 11, 11));
  // The surface was not cleared, so row 2 still holds the red line from the call before. Row 6 is
  // out of its way.
  EXPECT_EQ(At(2, 6), clWhite) << "clNone draws nothing";
  EXPECT_EQ(At(11, 6), clBlue);
  // Three nested lines on two sides move Left from 0 to 3 and Bottom from 24 to 21. Starting at y
  // 14 keeps the bevel clear of the earlier drawing, which ends at y 12.
  EXPECT_EQ(DrawBevel(&Canvas, Rect(0, 14, 24, 24), clRed, clRed, 3, {sdLeft, sdBottom}), Rect(3, 14, 24, 21));
  EXPECT_EQ(Row(23, 0, 24), "########################");
  // Row 15 lies above the bottom lines, so it shows the three left columns alone.
  EXPECT_EQ(Row(15, 0, 6), "###...");
}

TEST_F(Borders, ColourFrameStylesUseShadesOfTheFaceColour) {
  const TColor face = RGB(100, 150, 200);
  const TColor d50 = DarkerColor(face, 50), d100 = DarkerColor(face, 100), l50 = LighterColor(face, 50),
               l100 = LighterColor(face, 100);
  const TRect r(2, 2, 22, 20);
  DrawColorFrameStyleBorder(&Canvas, r, face, fsLowered);
  // The rings are laid out as for the system colours, with shades in their place: shadow becomes
  // 50 darker, dark shadow 100 darker, highlight 100 lighter and light 50 lighter.
  EXPECT_EQ(Ring(r), Pair(d50, l100));
  EXPECT_EQ(Ring(Rect(3, 3, 21, 19)), Pair(d100, l50));
  Clear(clWhite);
  EXPECT_EQ(DrawColorFrameStyleBorderSides(&Canvas, r, face, fsButtonUp, sdAllSides), Rect(4, 4, 20, 18));
  EXPECT_EQ(Ring(r), Pair(l100, d100));
  // The raised button's light inner line is 40 lighter than the face, not 50 as in the lowered
  // style.
  EXPECT_EQ(Ring(Rect(3, 3, 21, 19)), Pair(LighterColor(face, 40), d50));
}

TEST_F(Borders, TheControlFrameHasAColourBandUnderTheStyle) {
  const TColor face = RGB(100, 150, 200);
  DrawControlFrame(&Canvas, 24, 24, fsFlat, face, clRed, sdAllSides, false);
  // The frame colour takes the outermost ring and the face colour the next one, so a flat frame
  // here covers two pixels a side.
  EXPECT_EQ(Ring(Rect(0, 0, 24, 24)), Pair(clRed, clRed));
  EXPECT_EQ(Ring(Rect(1, 1, 23, 23)), Pair(face, face)) << "the band's inner ring";
  Clear(clWhite);
  DrawControlFrame(&Canvas, 24, 24, fsFlatBold, face, clRed, {sdLeft}, true);
  // The left side alone runs the full height, including both end pixels where a top or bottom line
  // would meet it.
  EXPECT_EQ(Column(0, 0, 24), std::string(24, '#'));
  EXPECT_EQ(At(1, 5), clRed);
  EXPECT_EQ(At(5, 1), clWhite) << "no band, no top side";
  // Other styles: the system's colours on a window-coloured control, shades otherwise.
  Clear(clWhite);
  // The same style is drawn twice, changing just the control's colour from clWindow to a plain RGB
  // value, which switches the ring from system colours to shades. The red frame colour shows in
  // neither ring.
  DrawControlFrame(&Canvas, 24, 24, fsLowered, clWindow, clRed, sdAllSides, false);
  EXPECT_EQ(Ring(Rect(0, 0, 24, 24)), Pair(Sys(clBtnShadow), Sys(clBtnHighlight)));
  Clear(clWhite);
  DrawControlFrame(&Canvas, 24, 24, fsLowered, face, clRed, sdAllSides, false);
  EXPECT_EQ(Ring(Rect(0, 0, 24, 24)), Pair(DarkerColor(face, 50), LighterColor(face, 100)));
}

TEST_F(Borders, TheThreeLayerBorderStacksOuterStyleBandAndInnerStyle) {
  const TColor flat = RGB(90, 90, 90);
  TRect inside = DrawInnerOuterBorders(&Canvas, Rect(0, 0, 24, 24), fsStatus, fsFlat, 2, sdAllSides, 3, clYellow,
                                       clWhite, clBlue, flat, 0, clGray, clGreen, false, false);
  // The layers add up to 3 + 2 + 1 = 6 pixels a side: columns 0 to 2 are the bevel, 3 and 4 the
  // band, and 5 the flat line. The probes below walk along row 10 through them.
  EXPECT_EQ(inside, Rect(6, 6, 18, 18)) << "bevel 3, band 2, flat 1";
  EXPECT_EQ(At(0, 10), clBlue) << "status: shadow upper left";
  EXPECT_EQ(At(23, 10), clWhite);
  EXPECT_EQ(At(2, 10), clBlue);
  EXPECT_EQ(At(3, 10), clYellow) << "the band";
  EXPECT_EQ(At(5, 10), flat);
  // Rounded: the corner shows the parent's colour, the cut one step in the flat colour.
  Clear(clWhite);
  inside = DrawInnerOuterBorders(&Canvas, Rect(0, 0, 24, 24), fsFlatRounded, fsNone, 0, sdAllSides, 1, clYellow,
                                 clWhite, clBlue, flat, 30, clGray, clGreen, false, false);
  const TColor m = LighterColor(flat, 30);
  // One rounded line costs two pixels a side, because its cut corner reaches in to (1, 1).
  EXPECT_EQ(inside, Rect(2, 2, 22, 22));
  EXPECT_EQ(At(0, 0), clGreen);
  EXPECT_EQ(At(1, 1), m);
  EXPECT_EQ(At(0, 10), m);
  EXPECT_EQ(At(1, 10), clGray) << "inside the rounded line: the control's colour";
  EXPECT_EQ(At(23, 23), clGreen);
  // Transparent: no parent colour at the corners.
  Clear(clWhite);
  DrawInnerOuterBorders(&Canvas, Rect(0, 0, 24, 24), fsFlatRounded, fsNone, 0, sdAllSides, 1, clYellow, clWhite,
                        clBlue, flat, 30, clGray, clGreen, true, false);
  // The white of the last Clear is still there, both at the corner and inside the line, so neither
  // the parent's nor the control's colour was painted.
  EXPECT_EQ(At(0, 0), clWhite);
  EXPECT_EQ(At(1, 10), clWhite);
}

TEST_F(Borders, RoundedSidesDottedBordersAndCornerMarks) {
  // The result is inset by two, not one, since the corner pixel at (1, 1) is part of the line.
  EXPECT_EQ(DrawRoundedSides(&Canvas, Rect(0, 0, 10, 10), clRed, sdAllSides), Rect(2, 2, 8, 8));
  EXPECT_EQ(Row(0, 0, 10), "..######..");
  EXPECT_EQ(Row(1, 0, 10), ".#......#.");
  EXPECT_EQ(Row(2, 0, 10), "#........#");
  Clear(clWhite);
  EXPECT_EQ(DrawDottedBorder(&Canvas, Rect(0, 0, 9, 9), clRed), Rect(1, 1, 8, 8));
  // A dot falls where x + y is odd, which leaves all four corners of this 9 by 9 square empty.
  EXPECT_EQ(Row(0, 0, 9), ".#.#.#.#.");
  EXPECT_EQ(Column(0, 0, 9), ".#.#.#.#.");
  EXPECT_EQ(Row(8, 0, 9), ".#.#.#.#.");
  EXPECT_EQ(Column(8, 0, 9), ".#.#.#.#.");
  // Without a colour each dot stands out from what lies beneath.
  Clear(clBlack);
  DrawDottedBorder(&Canvas, Rect(0, 0, 9, 9), clNone);
  EXPECT_EQ(At(1, 0), clWhite);
  EXPECT_EQ(At(2, 0), clBlack);
  Clear(clWhite);
  // Each mark has arms three pixels long and one thick, so the inside shrinks by one.
  EXPECT_EQ(DrawCornerMarks(&Canvas, Rect(0, 0, 12, 12), clRed, 3), Rect(1, 1, 11, 11));
  EXPECT_EQ(Row(0, 0, 12), "###......###");
  EXPECT_EQ(Column(0, 0, 12), "###......###");
  EXPECT_EQ(Row(11, 0, 12), "###......###");
}

TEST_F(Borders, TheFlatCheckBoxDrawsItsFrameFillAndTheTwentyOnePixelMark) {
  const TColor frame = RGB(10, 20, 30), check = RGB(200, 0, 0), fill = RGB(250, 250, 240), focus = RGB(230, 240, 250);
  auto box = [&](TCheckBoxState state, TRzCheckBoxDrawState draw, bool focused, TRzButtonHotTrackStyle hts) {
    Clear(clWhite);
    DrawFlatCheckBox(&Canvas, Rect(0, 0, 13, 13), state, draw, focused, hts, frame, check, fill, focus, clSilver,
                     clYellow, clMaroon, false, false, clInfoBk);
  };
  box(cbChecked, cdsNormal, false, htsInterior);
  EXPECT_EQ(Ring(Rect(0, 0, 13, 13)), Pair(frame, frame));
  int marked = 0;
  // The loops cover the 11 by 11 interior, x and y from 1 to 11, and leave out the frame ring.
  for (int y = 1; y < 12; ++y)
    for (int x = 1; x < 12; ++x) marked += At(x, y) != fill;
  EXPECT_EQ(marked, 21) << "inside the frame only the mark differs from the fill";
  // These are the mark's extremes: both ends of its first column, its lowest point, its highest
  // column's top and a pixel in the middle.
  for (TPoint p : {TPoint(3, 5), TPoint(3, 7), TPoint(5, 9), TPoint(9, 3), TPoint(6, 6)}) EXPECT_EQ(At(p.X, p.Y), check);
  EXPECT_EQ(At(2, 5), fill);
  box(cbGrayed, cdsNormal, true, htsInterior);
  EXPECT_EQ(At(1, 1), focus) << "a focused box fills with the focus colour";
  // The grayed mark is a square from 3 to 9 in both directions, so (10, 10) is back to the fill.
  EXPECT_EQ(At(3, 3), check);
  EXPECT_EQ(At(9, 9), check);
  EXPECT_EQ(At(10, 10), focus);
  box(cbChecked, cdsDisabled, false, htsInterior);
  EXPECT_EQ(At(1, 1), clSilver);
  EXPECT_EQ(At(3, 5), Sys(clBtnShadow)) << "a disabled mark is grey";
  box(cbUnchecked, cdsPressed, false, htsInterior);
  // The pressed fill derives from the focus colour even though the box is not focused.
  EXPECT_EQ(At(6, 6), DarkerColor(focus, 20));
  box(cbUnchecked, cdsHot, false, htsFrame);
  EXPECT_EQ(Ring(Rect(0, 0, 13, 13)), Pair(clMaroon, clMaroon));
  // Frame hot tracking thickens the frame to two rings of one colour, where interior tracking
  // leaves the frame and shades the two pixels inside it.
  EXPECT_EQ(Ring(Rect(1, 1, 12, 12)), Pair(clMaroon, clMaroon));
  box(cbUnchecked, cdsHot, false, htsInterior);
  EXPECT_EQ(At(6, 6), fill);
  EXPECT_NE(At(1, 6), fill) << "a gradient ring inside the frame";
  EXPECT_EQ(At(3, 6), fill);
}

TEST_F(Borders, OnWindows10TheDropDownArrowIsTheChevronWhateverTheStyle) {
  DrawDropDownArrow(&Canvas, Rect(0, 0, 16, 16), 0, true);
  // The rows and bounds are saved before Clear wipes them, to be compared with the second style.
  const std::string first = Row(7, 0, 16) + Row(8, 0, 16) + Row(9, 0, 16);
  const TRect bounds = InkBounds();
  Clear(clWhite);
  DrawDropDownArrow(&Canvas, Rect(0, 0, 16, 16), 1, true);
  EXPECT_EQ(Row(7, 0, 16) + Row(8, 0, 16) + Row(9, 0, 16), first);
  EXPECT_EQ(InkBounds(), bounds);
  // The seven-point chevron around (8, 7).
  EXPECT_EQ(bounds, Rect(5, 5, 13, 10));
  EXPECT_EQ(Row(5, 0, 16), ".....#.....##...");
  EXPECT_EQ(Row(6, 0, 16), ".....##...##....");
  EXPECT_EQ(Row(7, 0, 16), "......#####.....");
  EXPECT_EQ(Row(8, 0, 16), ".......###......");
  EXPECT_EQ(Row(9, 0, 16), "........#.......");
  EXPECT_EQ(At(8, 9), clBlack);
  Clear(clWhite);
  DrawDropDownArrow(&Canvas, Rect(0, 0, 16, 16), 0, false);
  EXPECT_EQ(At(8, 9), Sys(clBtnShadow));
}

class FrameRepaint : public ControlTreeTest {};

TEST_F(FrameRepaint, RedrawWindowFrameRepaintsTheFrameOfAShownWindow) {
  auto* c = Add<TProbeWindow>(Top, Bounds(10, 10, 50, 40), clRed);
  c->SetStyle(c->Style() | WS_BORDER);
  ShowTop();
  // What was recorded up to the showing is dropped, so a WM_NCPAINT found below must have come
  // after this point.
  c->Messages.clear();
  RedrawWindowFrame(c->Handle(), c->ClientRect());
  // The queue is pumped before the check, so a paint message that is still pending gets delivered.
  TTestDriver::ProcessMessages();
  EXPECT_TRUE(c->Got(WM_NCPAINT));
}

}  // namespace
