// The classic scroll bar: part geometry for a SCROLLINFO, hit tests, thumb dragging, the mouse
// tracker's requests and the painted pixels.

#include <gtest/gtest.h>

#include "platform/controls/ScrollBarArt.h"
#include "tests/platform/graphics/CanvasFixture.h"

namespace {

// max is inclusive, so 0..99 counts 100 units, and the last position a scroll can reach is max -
// page + 1. With a page of 10 that is 99 - 10 + 1 = 90.
SCROLLINFO Info(Integer min, Integer max, UINT page, Integer pos) {
  SCROLLINFO i;
  i.fMask = SIF_ALL;
  i.nMin = min;
  i.nMax = max;
  i.nPage = page;
  i.nPos = pos;
  return i;
}

// A vertical bar 17 wide and 100 high: arrows 0..17 and 83..100, the track 17..83 (66 pixels).
TScrollBarState Vertical(SCROLLINFO info) {
  // Fields not set here keep their defaults, which give an enabled bar that is not being dragged;
  // a test then changes just the state it is about.
  TScrollBarState s;
  s.Bounds = Rect(0, 0, 17, 100);
  s.Vertical = true;
  s.Info = info;
  return s;
}

// Turns a part into text so that a failed hit test prints a word. The part is the array index, so
// the table must follow the order of the enumerators, with sbpNowhere first.
std::string Name(TScrollBarPart p) {
  const char* names[] = {"nowhere", "lineup", "pageup", "thumb", "pagedown", "linedown"};
  return names[p];
}

}  // namespace

TEST(ScrollBarLayout, ThumbSizeAndPlaceFollowTheInfo) {
  struct Case {
    const char* what;
    SCROLLINFO info;
    TRect thumb;  // empty: no thumb
  };
  // The thumb takes page / range of the 66 px track but at least 8 px; its offset is the position,
  // counted from nMin, times the free travel over the last position, rounded. For page 10 at 45,
  // 6.6 grows to 8, the travel is 66 - 8 = 58 and 45 * 58 / 90 = 29, so the top is 17 + 29 = 46.
  // For page 50 at 25, the thumb is 33 px and 25 * 33 / 50 = 16.5 rounds up to 17, giving 34..67.
  const Case cases[] = {
      {"page 10 of 100 at the start: 6.6 px grows to the minimum", Info(0, 99, 10, 0), Rect(0, 17, 17, 25)},
      {"at the last position", Info(0, 99, 10, 90), Rect(0, 75, 17, 83)},
      {"in the middle", Info(0, 99, 10, 45), Rect(0, 46, 17, 54)},
      {"past the end clamps to the last position", Info(0, 99, 10, 200), Rect(0, 75, 17, 83)},
      {"before the start clamps to the first", Info(0, 99, 10, -5), Rect(0, 17, 17, 25)},
      {"half a page: proportional", Info(0, 99, 50, 25), Rect(0, 34, 17, 67)},
      {"no page: an arrow-sized thumb", Info(0, 10, 0, 5), Rect(0, 42, 17, 59)},
      {"offset range", Info(100, 199, 50, 150), Rect(0, 50, 17, 83)},
      {"page one less than the range still scrolls", Info(0, 99, 99, 1), Rect(0, 18, 17, 83)},
      {"page larger than the range: no thumb", Info(0, 99, 100, 0), TRect()},
      {"empty range without a page: no thumb", Info(5, 5, 0, 5), TRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TScrollBarLayout l = ScrollBarLayout(Vertical(c.info));
    EXPECT_EQ(l.LineUp, Rect(0, 0, 17, 17));
    EXPECT_EQ(l.LineDown, Rect(0, 83, 17, 100));
    EXPECT_EQ(l.HasThumb, !IsRectEmpty(c.thumb));
    EXPECT_EQ(l.Thumb, c.thumb);
    // The page areas fill the gaps between arrows and thumb exactly. With the thumb at the start
    // PageUp is empty, running from 17 to 17.
    if (l.HasThumb) {
      EXPECT_EQ(l.PageUp, Rect(0, 17, 17, c.thumb.Top));
      EXPECT_EQ(l.PageDown, Rect(0, c.thumb.Bottom, 17, 83));
    } else {
      EXPECT_EQ(l.PageUp, Rect(0, 17, 17, 83)) << "the track is one page area without a thumb";
    }
  }
}

TEST(ScrollBarLayout, ShortBarsAndOtherStates) {
  // Shorter than two arrows: they share the length, no track.
  TScrollBarState tiny = Vertical(Info(0, 99, 10, 0));
  // 30 px cannot hold two 17 px arrows, so each gets 30 / 2 = 15.
  tiny.Bounds = Rect(0, 0, 17, 30);
  TScrollBarLayout l = ScrollBarLayout(tiny);
  EXPECT_EQ(l.LineUp, Rect(0, 0, 17, 15));
  EXPECT_EQ(l.LineDown, Rect(0, 15, 17, 30));
  EXPECT_FALSE(l.HasThumb);

  // A track shorter than the smallest thumb has no thumb.
  TScrollBarState shortTrack = Vertical(Info(0, 99, 10, 0));
  // 40 - 2 * 17 leaves a track of 6 px, less than the 8 px minimum.
  shortTrack.Bounds = Rect(0, 0, 17, 40);
  EXPECT_FALSE(ScrollBarLayout(shortTrack).HasThumb);

  // A disabled bar draws no thumb.
  TScrollBarState disabled = Vertical(Info(0, 99, 10, 45));
  disabled.Enabled = false;
  EXPECT_FALSE(ScrollBarLayout(disabled).HasThumb);

  // Horizontal: the same along x, arrows left and right.
  TScrollBarState h;
  h.Vertical = false;
  // The bar is again 100 long but starts at x = 10, so the thumb of the vertical case, 46..54,
  // becomes 56..64. An origin away from zero also exposes a layout that forgets to add it.
  h.Bounds = Rect(10, 5, 110, 22);
  h.Info = Info(0, 99, 10, 45);
  l = ScrollBarLayout(h);
  EXPECT_EQ(l.LineUp, Rect(10, 5, 27, 22));
  EXPECT_EQ(l.LineDown, Rect(93, 5, 110, 22));
  EXPECT_EQ(l.Thumb, Rect(56, 5, 64, 22));

  // While dragging the thumb stands at the track position, not at nPos.
  TScrollBarState tracking = Vertical(Info(0, 99, 10, 0));
  tracking.Tracking = true;
  // nPos stays 0, so a thumb at 75 can only come from nTrackPos.
  tracking.Info.nTrackPos = 90;
  EXPECT_EQ(ScrollBarLayout(tracking).Thumb, Rect(0, 75, 17, 83));
}

TEST(ScrollBarHitTest, PartsAtTheirEdges) {
  TScrollBarState s = Vertical(Info(0, 99, 10, 45));  // thumb 46..54
  struct Case {
    TPoint p;
    TScrollBarPart part;
  };
  // A part owns its first pixel but not the one past its end: y = 45 is still page area and 46 is
  // thumb. The same goes for the bar, where x = 17 and y = 100 are outside.
  const Case cases[] = {
      {Point(8, 0), sbpLineUp},     {Point(8, 16), sbpLineUp},    {Point(8, 17), sbpPageUp},
      {Point(8, 45), sbpPageUp},    {Point(8, 46), sbpThumb},     {Point(0, 53), sbpThumb},
      {Point(8, 54), sbpPageDown},  {Point(16, 82), sbpPageDown}, {Point(8, 83), sbpLineDown},
      {Point(8, 99), sbpLineDown},  {Point(8, 100), sbpNowhere},  {Point(17, 50), sbpNowhere},
      {Point(-1, 5), sbpNowhere},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Name(ScrollBarHitTest(s, c.p)), Name(c.part)) << "at " << c.p.X << "," << c.p.Y;

  // Without a thumb the track is dead; the arrows are still there.
  s.Info = Info(0, 99, 100, 0);
  EXPECT_EQ(ScrollBarHitTest(s, Point(8, 50)), sbpNowhere);
  EXPECT_EQ(ScrollBarHitTest(s, Point(8, 5)), sbpLineUp);
}

TEST(ScrollBarPosFromThumb, InvertsTheLayoutAndClampsAtTheEnds) {
  TScrollBarState s = Vertical(Info(0, 99, 10, 0));
  // Every thumb place maps to a position whose thumb lies there again (58 places, 91 positions).
  for (Integer top = 17; top <= 75; ++top) {
    TScrollBarState at = s;
    at.Info.nPos = ScrollBarPosFromThumb(s, top);
    EXPECT_EQ(ScrollBarLayout(at).Thumb.Top, top) << "thumb at " << top;
  }
  EXPECT_EQ(ScrollBarPosFromThumb(s, -40), 0);
  EXPECT_EQ(ScrollBarPosFromThumb(s, 500), 90);

  // A huge range neither overflows nor loses its ends.
  TScrollBarState big = Vertical(Info(-1000000000, 1000000000, 1000000, 0));
  EXPECT_EQ(ScrollBarPosFromThumb(big, 17), -1000000000);
  EXPECT_EQ(ScrollBarPosFromThumb(big, 83), ScrollBarMaxPos(big.Info));
  big.Info.nPos = ScrollBarMaxPos(big.Info);
  EXPECT_EQ(ScrollBarLayout(big).Thumb.Bottom, 83);
}

TEST(ScrollBarTracker, ArrowRepeatsOnlyWhileThePointerIsOnIt) {
  TScrollBarState s = Vertical(Info(0, 99, 10, 45));
  TScrollBarTracker t;
  EXPECT_EQ(t.MouseDown(s, Point(8, 90)), (TScrollRequests{{SB_LINEDOWN, 0}}));
  EXPECT_TRUE(t.Active());
  EXPECT_EQ(t.Repeat(s), (TScrollRequests{{SB_LINEDOWN, 0}}));
  TScrollBarState shown = s;
  t.ApplyTo(shown);
  EXPECT_EQ(shown.Pressed, sbpLineDown);

  // Leaving the arrow does not end the press: Repeat goes quiet and ApplyTo clears Pressed, but
  // the tracker remembers the arrow and resumes when the pointer comes back.
  EXPECT_TRUE(t.MouseMove(s, Point(30, 90)).empty());
  EXPECT_TRUE(t.Repeat(s).empty()) << "off the arrow";
  t.ApplyTo(shown);
  EXPECT_EQ(shown.Pressed, sbpNowhere) << "the arrow pops up while the pointer is away";

  t.MouseMove(s, Point(8, 95));
  EXPECT_EQ(t.Repeat(s), (TScrollRequests{{SB_LINEDOWN, 0}}));
  EXPECT_EQ(t.MouseUp(s, Point(8, 95)), (TScrollRequests{{SB_ENDSCROLL, 0}}));
  EXPECT_FALSE(t.Active());
}

TEST(ScrollBarTracker, HeldPageAreaStopsWhenTheThumbReachesThePointer) {
  TScrollBarState s = Vertical(Info(0, 99, 10, 0));
  TScrollBarTracker t;
  TPoint held = Point(8, 60);
  TScrollRequests r = t.MouseDown(s, held);
  int pages = 0;
  // The tracker only sends requests, so the loop plays the owner and moves nPos. Six pages are
  // sent: at position 50 the thumb is 49..57, still above y = 60, and at 60 it is 56..64, which
  // holds the pointer, so Repeat returns nothing. The limit of 50 keeps a tracker that does not
  // stop from hanging the test.
  while (!r.empty() && pages < 50) {
    ASSERT_EQ(r, (TScrollRequests{{SB_PAGEDOWN, 0}}));
    ++pages;
    s.Info.nPos = std::min(s.Info.nPos + 10, ScrollBarMaxPos(s.Info));  // the owner scrolls
    r = t.Repeat(s);
  }
  TRect thumb = ScrollBarLayout(s).Thumb;
  EXPECT_TRUE(PtInRect(thumb, held)) << "pages " << pages << ", thumb " << thumb.Top << ".." << thumb.Bottom;
}

TEST(ScrollBarTracker, ThumbDragSendsTrackThenPosition) {
  TScrollBarState s = Vertical(Info(0, 99, 10, 45));  // thumb 46..54
  TScrollBarTracker t;
  EXPECT_TRUE(t.MouseDown(s, Point(8, 50)).empty()) << "a press on the thumb sends nothing yet";
  ASSERT_TRUE(t.Dragging());
  // Grabbed 4 px below its top; the pointer 10 px lower puts the top at 56.
  Integer expected = ScrollBarPosFromThumb(s, 56);
  EXPECT_EQ(t.MouseMove(s, Point(8, 60)), (TScrollRequests{{SB_THUMBTRACK, expected}}));
  EXPECT_TRUE(t.MouseMove(s, Point(3, 60)).empty()) << "same position, nothing new";
  // s itself keeps nPos 45 during the drag. The tracker holds the dragged position, and ApplyTo
  // puts it into the copy that would be painted.
  TScrollBarState shown = s;
  t.ApplyTo(shown);
  EXPECT_TRUE(shown.Tracking);
  EXPECT_EQ(ScrollBarLayout(shown).Thumb.Top, 56);

  // Far below the bar the position clamps to 90. The release sends that value once more as
  // SB_THUMBPOSITION, and SB_ENDSCROLL has to come last.
  EXPECT_EQ(t.MouseMove(s, Point(8, 400)), (TScrollRequests{{SB_THUMBTRACK, 90}}));
  EXPECT_EQ(t.MouseUp(s, Point(8, 400)), (TScrollRequests{{SB_THUMBPOSITION, 90}, {SB_ENDSCROLL, 0}}));
  EXPECT_FALSE(t.Active());
}

TEST(ScrollBarTracker, PressesThatDoNothing) {
  struct Case {
    const char* what;
    TScrollBarState s;
    TPoint p;
  };
  TScrollBarState base = Vertical(Info(0, 99, 10, 45));
  TScrollBarState disabled = base;
  disabled.Enabled = false;
  TScrollBarState downDisabled = base;
  downDisabled.DisabledArrows = ESB_DISABLE_RTDN;
  TScrollBarState bothDisabled = base;
  // With both arrows off the page area is dead too, although Enabled is still true; y = 70 lies
  // between the thumb's end at 54 and the arrow at 83.
  bothDisabled.DisabledArrows = ESB_DISABLE_BOTH;
  TScrollBarState nothingToScroll = Vertical(Info(0, 99, 100, 0));
  const Case cases[] = {
      {"disabled bar", disabled, Point(8, 5)},
      {"disabled down arrow", downDisabled, Point(8, 90)},
      {"both arrows disabled: page area", bothDisabled, Point(8, 70)},
      {"page bigger than range: arrow", nothingToScroll, Point(8, 5)},
      {"outside", base, Point(40, 40)},
  };
  // A refused press must leave the tracker idle, so that the release does not send SB_ENDSCROLL
  // for a scroll that never began. Each case gets its own tracker so that no state carries over.
  for (const Case& c : cases) {
    TScrollBarTracker t;
    EXPECT_TRUE(t.MouseDown(c.s, c.p).empty()) << c.what;
    EXPECT_FALSE(t.Active()) << c.what;
    EXPECT_TRUE(t.MouseUp(c.s, c.p).empty()) << c.what;
  }
  // The other arrow of a half-disabled bar still works.
  TScrollBarTracker t;
  EXPECT_EQ(t.MouseDown(downDisabled, Point(8, 5)), (TScrollRequests{{SB_LINEUP, 0}}));
}

class ScrollBarPaint : public CanvasTest {
protected:
  // The canvas is larger than the 17 x 100 bar, which leaves room for stray drawing to show up.
  ScrollBarPaint() : CanvasTest(40, 120) {}
  void Paint(const TScrollBarState& s) { PaintScrollBar(Canvas.Handle(), s); }
  // Looks for the one-pixel checker pattern without caring which colour comes first: the pixel
  // must be one of the two colours, and its right and lower neighbours both the other. Those
  // neighbours must lie inside the page area as well.
  bool Checker(int x, int y) {
    TColor light = ColorToRGB(clBtnHighlight), face = ColorToRGB(clBtnFace);
    TColor a = At(x, y), b = At(x + 1, y), c = At(x, y + 1);
    return ((a == light && b == face) || (a == face && b == light)) && c == b;
  }
  // Pixels of exactly this colour inside r.
  int Count(const TRect& r, TColor color) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += At(x, y) == ColorToRGB(color);
    return n;
  }
};

TEST_F(ScrollBarPaint, EnabledBarShowsArrowsCheckerAndRaisedThumb) {
  TScrollBarState s = Vertical(Info(0, 99, 10, 45));  // thumb 46..54
  Paint(s);
  EXPECT_TRUE(Checker(8, 30)) << "page area above the thumb";
  EXPECT_TRUE(Checker(8, 70)) << "page area below the thumb";
  EXPECT_EQ(At(8, 50), ColorToRGB(clBtnFace)) << "thumb face";
  EXPECT_NE(At(16, 50), ColorToRGB(clBtnFace)) << "thumb's raised edge";
  EXPECT_GT(Count(Rect(0, 0, 17, 17), clBtnText), 3) << "up arrow ink";
  EXPECT_GT(Count(Rect(0, 83, 17, 100), clBtnText), 3) << "down arrow ink";
  EXPECT_EQ(InkBounds(), Rect(0, 0, 17, 100)) << "nothing outside the bar";
}

TEST_F(ScrollBarPaint, DisabledBarHasGreyArrowsAndNoThumb) {
  TScrollBarState s = Vertical(Info(0, 99, 10, 45));
  s.Enabled = false;
  Paint(s);
  EXPECT_TRUE(Checker(8, 50)) << "the whole track is page area";
  EXPECT_EQ(Count(Rect(0, 0, 17, 100), clBtnText), 0);
  EXPECT_GT(Count(Rect(0, 0, 17, 17), clGrayText), 3);
}

TEST_F(ScrollBarPaint, PressedPartsLookPushed) {
  TScrollBarState s = Vertical(Info(0, 99, 10, 45));
  Paint(s);
  // Taken from the unpressed bar as the reference for the next paint.
  TColor upright = At(8, 70);
  s.Pressed = sbpPageDown;
  Paint(s);
  EXPECT_NE(At(8, 70), upright);
  // Two neighbouring pixels are added up because a checker alternates, and a single sample could
  // hit its darker colour by chance.
  EXPECT_LT(GetRValue(ColorToRGB(At(8, 70))) + GetRValue(ColorToRGB(At(9, 70))), 200) << "a held page area is dark";
  EXPECT_TRUE(Checker(8, 30)) << "the other page area is not";

  // A pushed arrow is flat: no highlight on its top-left edge.
  EXPECT_EQ(At(1, 1), ColorToRGB(clBtnHighlight));
  s.Pressed = sbpLineUp;
  Paint(s);
  EXPECT_NE(At(1, 1), ColorToRGB(clBtnHighlight));
}

TEST_F(ScrollBarPaint, SizeGripRidgesAtTheCorner) {
  Clear(clWhite);
  PaintSizeGrip(Canvas.Handle(), Rect(10, 10, 27, 27));
  EXPECT_EQ(At(26, 26), ColorToRGB(clBtnFace)) << "the corner pixel";
  // Along the bottom row, from the corner outward: face, then per group shadow, shadow, highlight, face.
  const TColor expected[] = {clBtnFace, clBtnShadow, clBtnShadow, clBtnHighlight,
                             clBtnFace, clBtnShadow, clBtnShadow, clBtnHighlight,
                             clBtnFace, clBtnShadow, clBtnShadow, clBtnHighlight, clBtnFace};
  // The colours repeat every four pixels, with face at k = 0, 4, 8 and 12, so the 13 pixels from x
  // = 26 down to 14 cover three ridges.
  for (int k = 0; k < 13; ++k) EXPECT_EQ(At(26 - k, 26), ColorToRGB(expected[k])) << "bottom row, " << k << " from the corner";
  // The ridges are diagonal: the same colours up the right column.
  for (int k = 0; k < 13; ++k) EXPECT_EQ(At(26, 26 - k), ColorToRGB(expected[k])) << "right column, " << k;
  EXPECT_EQ(At(12, 12), ColorToRGB(clBtnFace)) << "the rest is face";
}
