// The splitter: position arithmetic (margins, percentages, the fixed pane, the layout of panes,
// bar and hot spot), the hot spot's clicks, dragging with the inverted bar and live, the painted
// bar and hot spot, and the values it stores in form files.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/StyleServices.h"
#include "platform/controls/TestDriver.h"
#include "shell/RzSplit.h"
#include "shell/ShellClasses.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

using namespace Rz;

namespace {

// Puts real splitters on a headless form, drives them through their setters or simulated input,
// and compares positions, pane rectangles, pixels or form text with numbers worked out by hand.
// Tests build a splitter with Make, and those sending mouse input mostly let pending messages run
// first, so that clicks meet a finished layout. Colours are checked in two ways: Snap and Is work
// on a picture in which the splitter starts at 10,10, while Shown and ShownBytes read the window's
// own surface and so also see drag bars and highlights. Tests that loop over cases delete the
// splitter after each pass, so the next starts from defaults.
class Splitter : public SimpleControlsTest {
protected:
  void SetUp() override {
    // The base fixture comes first because it makes the Form and Host that Make uses. Registration
    // lets the form-file tests create TRzSplitter and TRzSplitterPane from the class names in
    // their text.
    SimpleControlsTest::SetUp();
    RegisterShellClasses();
  }
  // The form owns the splitter, so a test may leave it undeleted. No position is set here: tests
  // that set none count on the default of 100, which puts the bar of a 200-pixel splitter at 100
  // and, with the offset of 10 below, at 110 in the picture.
  TRzSplitter* Make(Integer Width, Integer Height, Word BarWidth = 4) {
    auto* s = new TRzSplitter(Form);
    s->SetParent(Host);
    s->SetBounds(10, 10, Width, Height);
    s->SetSplitterWidth(BarWidth);
    return s;
  }
  // What the user sees at a client point of Control: the shown pixels of the form's window.
  COLORREF Shown(TControl* Control, Integer X, Integer Y) {
    cairo_surface_t* screen = HeadlessScreen(Form->NativeWindow());
    // Cairo may still hold drawing back; the surface must be flushed before its memory is read
    // directly.
    cairo_surface_flush(screen);
    // The point goes from the control to the screen and then, less the window's own corner, to a
    // pixel of the window's image. Rows are stepped by the stride in bytes, since a row may be
    // longer than its pixels, and only then is the row read as 32-bit pixels.
    const TPoint p = Control->ClientToScreen(TPoint(X, Y));
    const TRect native = Form->NativeWindow()->Bounds();
    const auto* row = cairo_image_surface_get_data(screen) + (p.Y - native.Top) * cairo_image_surface_get_stride(screen);
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[p.X - native.Left];
    // Cairo keeps red in the high colour byte and blue in the low one, while a COLORREF holds them
    // the other way round, so the channels are taken apart and put together again.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  }
  // Copies the whole window image, so two calls can be compared for a byte-exact match. Padding at
  // the row ends is included, as the length is stride times height.
  std::string ShownBytes() {
    cairo_surface_t* screen = HeadlessScreen(Form->NativeWindow());
    cairo_surface_flush(screen);
    const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(screen));
    return std::string(data, static_cast<std::size_t>(cairo_image_surface_get_stride(screen)) *
                                 static_cast<std::size_t>(cairo_image_surface_get_height(screen)));
  }
  // Pixels along the bar's middle row (or column) that differ from the bar's face.
  int InvertedAcross(TRzSplitter* S, Integer Pos) {
    // Samples four rows from half the height down, across one bar width from Pos. A bar 4 wide
    // gives 16 samples, and 0 means that all of them show the plain face. Pos need not be where
    // the bar is, so a test can look for a drag bar elsewhere. The columns run along x, which
    // suits panes side by side.
    int n = 0;
    const COLORREF face = ColorToRGB(clBtnFace);
    for (Integer d = 0; d < S->SplitterWidth(); ++d)
      for (Integer k = 0; k < 4; ++k) n += Shown(S, Pos + d, S->Height() / 2 + k) != face;
    return n;
  }
};

// ---- arithmetic ----------------------------------------------------------------------------------

TEST_F(Splitter, PositionIsHeldBetweenTheMarginsAndTheFarLimit) {
  // The splitter is 200 wide with a bar of 4. The groove takes 8 more from the far limit, twice 2
  // + 2, so 186 becomes 178. For the conflicting margins the second margin is first cut to 200 -
  // 150 = 50, and the far limit is then 200 - 50 - 4 = 146, below the first margin of 150.
  struct Case {
    const char* What;
    TFrameStyleEx Outer;
    Integer MarginMin, MarginMax;
    bool LowerRightVisible;
    Integer Requested, Expected;
  } cases[] = {
      {"inside", fsNone, 0, 0, true, 120, 120},
      {"beyond the far limit: 200 - 10 - 4", fsNone, 0, 10, true, 500, 186},
      {"a grooved border counts twice its left and top depth", fsGroove, 0, 10, true, 500, 178},
      {"below the first margin", fsNone, 30, 0, true, 5, 30},
      {"conflicting margins: the far limit wins", fsNone, 150, 60, true, 160, 146},
      {"one pane hidden: nothing is cut", fsNone, 30, 10, false, 500, 500},
  };
  for (const Case& c : cases) {
    TRzSplitter* s = Make(200, 80);
    s->SetBorderOuter(c.Outer);
    // The first margin has to be set before the second: each is limited by the other, and the
    // expected 146 rests on the second being the one that is cut.
    s->SetMarginMin(c.MarginMin);
    s->SetMarginMax(c.MarginMax);
    // Visibility is set before the position, because a hidden pane is what lifts the limits for
    // the request that follows.
    s->LowerRightPane()->SetVisible(c.LowerRightVisible);
    s->SetPosition(c.Requested);
    EXPECT_EQ(s->Position(), c.Expected) << c.What;
    delete s;
  }
}

TEST_F(Splitter, PanesBarAndHotSpotAreLaidOutByOrientationAndVisiblePanes) {
  // Bounds takes a left, top, width and height, while TRect takes the four edges, so Bounds(60, 0,
  // 7, 100) and a hot spot from 60 to 67 cover the same columns. With one pane hidden, the bar and
  // the hot spot shrink to no thickness at 0 but keep their length. The hot spot's rectangle is
  // worked out even though it is not shown here.
  struct Case {
    const char* What;
    TOrientation Orientation;
    bool UpperVisible, LowerVisible;
    TRect Upper, Bar, Lower, HotSpot;
  } cases[] = {
      // 40% of a 100-pixel bar: 40 long around the middle.
      {"side by side", orHorizontal, true, true, Bounds(0, 0, 60, 100), Bounds(60, 0, 7, 100), Bounds(67, 0, 133, 100),
       TRect(60, 30, 67, 70)},
      // 40% of 200 is 80: 40 either side of 100.
      {"one above the other", orVertical, true, true, Bounds(0, 0, 200, 60), Bounds(0, 60, 200, 7),
       Bounds(0, 67, 200, 33), TRect(60, 60, 140, 67)},
      {"only the upper-left pane", orHorizontal, true, false, Bounds(0, 0, 200, 100), Bounds(0, 0, 0, 100),
       Bounds(0, 0, 0, 100), TRect(0, 30, 0, 70)},
      {"only the lower-right pane", orVertical, false, true, Bounds(0, 0, 200, 0), Bounds(0, 0, 200, 0),
       Bounds(0, 0, 200, 100), TRect(60, 0, 140, 0)},
  };
  for (const Case& c : cases) {
    TRzSplitter* s = Make(200, 100, 7);
    s->SetOrientation(c.Orientation);
    s->SetPosition(60);
    s->UpperLeftPane()->SetVisible(c.UpperVisible);
    s->LowerRightPane()->SetVisible(c.LowerVisible);
    EXPECT_EQ(s->UpperLeftPane()->BoundsRect(), c.Upper) << c.What;
    EXPECT_EQ(s->BarRect(), c.Bar) << c.What;
    EXPECT_EQ(s->LowerRightPane()->BoundsRect(), c.Lower) << c.What;
    EXPECT_EQ(s->HotSpotRect(), c.HotSpot) << c.What;
    delete s;
  }
  // A border and BorderWidth move everything inside them.
  TRzSplitter* s = Make(200, 105, 7);
  // The flat border takes 1 pixel and BorderWidth 2, so everything starts at 3 and the inside is
  // 105 - 6 = 99 high. The position counts from the inside edge: 3 + 60 puts the bar at 63.
  s->SetBorderOuter(fsFlat);
  s->SetBorderWidth(2);
  s->SetHotSpotSizePercent(50);
  s->SetPosition(60);
  EXPECT_EQ(s->UpperLeftPane()->BoundsRect(), Bounds(3, 3, 60, 99));
  EXPECT_EQ(s->BarRect(), Bounds(63, 3, 7, 99));
  // Half of 99 rounds to the even 50. The centre is 3 + 49 = 52, so the spot runs from 52 - 25 =
  // 27 to 27 + 50 = 77.
  EXPECT_EQ(s->HotSpotRect(), TRect(63, 27, 70, 77)) << "centre 3 + 49, half of round(49.5)";
}

TEST_F(Splitter, PercentagesFollowTheSizeAndSetTheMargins) {
  TRzSplitter* s = Make(408, 100, 7);
  // Percentages are taken of the size less half the bar, 7 / 2 = 3 in whole numbers, which leaves
  // 405. The default position of 100 is 24.7% of that and rounds to 25.
  EXPECT_EQ(s->Percent(), 25) << "position 100 of 408 - 3";
  s->SetPercent(37);
  EXPECT_TRUE(s->UsePercent());
  EXPECT_EQ(s->Position(), 150) << "37% of 405 is 149.85";
  s->SetPercentMin(10);
  s->SetPercentMax(80);
  EXPECT_EQ(s->MarginMin(), 40) << "round(40.5) is even 40";
  EXPECT_EQ(s->MarginMax(), 81) << "405 - 324";
  // The percentages are kept and the pixels worked out anew for 208 - 3 = 205: 75.85 gives 76,
  // 20.5 rounds to the even 20, and the far margin is 205 - 164 = 41.
  s->SetWidth(208);
  EXPECT_EQ(s->Position(), 76) << "37% of 205";
  EXPECT_EQ(s->MarginMin(), 20);
  EXPECT_EQ(s->MarginMax(), 41);
  // Values outside 0 to 100 are brought to the nearest end instead of being refused. This also
  // leaves both margins open for the turned splitter below.
  s->SetPercentMax(150);
  EXPECT_EQ(s->PercentMax(), 100);
  s->SetPercentMin(-5);
  EXPECT_EQ(s->PercentMin(), 0);

  // A lower-right fixed pane switches percentages off.
  s->SetFixedPane(fpLowerRight);
  EXPECT_FALSE(s->UsePercent());
  // The two settings exclude each other in both directions: asking for percentages again puts the
  // fixed pane back to the upper-left one.
  s->SetUsePercent(true);
  EXPECT_EQ(s->FixedPane(), fpUpperLeft);

  // Turned on its side the percentage applies to the height: 37% of 100 - 3.
  s->SetOrientation(orVertical);
  // 37% of 97 is 35.89, which rounds to 36.
  EXPECT_EQ(s->Position(), 36);
  EXPECT_EQ(s->BarRect(), Bounds(0, 36, 208, 7));
}

TEST_F(Splitter, TurningASquareSplitterWithPercentagesLaysThePanesOutAnew) {
  // Square: the percentage gives the same position either way.
  TRzSplitter* s = Make(208, 208, 4);
  // 50% of 208 - 2 is 103, whichever way the splitter is turned. As the position does not change,
  // a layout done only on a change of position would leave the panes side by side.
  s->SetPercent(50);
  const Integer position = s->Position();
  s->SetOrientation(orVertical);
  EXPECT_EQ(s->Position(), position);
  EXPECT_EQ(s->UpperLeftPane()->Width(), 208) << "the upper pane spans the width";
  EXPECT_EQ(s->UpperLeftPane()->Height(), position);
  EXPECT_EQ(s->BarRect(), Bounds(0, position, 208, 4));
}

TEST_F(Splitter, ResizingKeepsTheFixedPaneAndGrowsBackToTheUsersPosition) {
  // The lower-right pane keeps its width while the splitter grows and shrinks.
  TRzSplitter* s = Make(300, 100);
  s->SetPosition(180);
  s->SetFixedPane(fpLowerRight);
  // 300 - 180 - 4 leaves 116 for the lower-right pane. To keep it, the position has to move with
  // each width: 280 at 400, 380 at 500 and 140 at 260.
  const Integer lower = s->LowerRightPane()->Width();
  for (Integer width : {400, 500, 260}) {
    s->SetWidth(width);
    EXPECT_EQ(s->LowerRightPane()->Width(), lower) << width;
  }
  delete s;

  // An upper-left pane pushed smaller by a narrow splitter grows back to the user's choice.
  s = Make(300, 100);
  // ChangePosition stands for a choice by the user, which is remembered apart from the current
  // position. The narrow width cuts the position to 146, but the remembered 250 comes back once
  // there is room.
  s->ChangePosition(250);
  s->SetWidth(150);
  EXPECT_EQ(s->Position(), 146) << "150 - 4";
  s->SetWidth(400);
  EXPECT_EQ(s->Position(), 250);
  delete s;

  // Margins never add up to more than the size.
  s = Make(200, 100);
  s->SetMarginMin(150);
  // The first margin already takes 150 of the 200, so the requested 100 is cut to the 50 that are
  // left.
  s->SetMarginMax(100);
  EXPECT_EQ(s->MarginMax(), 50);
  s->SetMarginMin(-3);
  EXPECT_EQ(s->MarginMin(), 0);
}

TEST_F(Splitter, StylesAndTheHotSpotWidenANarrowBar) {
  TRzSplitter* s = Make(200, 100);
  // Showing the hot spot widens the bar from 4 to 7, and a groove needs at least 6. These are
  // minimums applied at the moment of the change: setting 4 afterwards is accepted, which lets the
  // next line test the groove's own minimum.
  s->SetHotSpotVisible(true);
  EXPECT_EQ(s->SplitterWidth(), 7);
  s->SetSplitterWidth(4);
  s->SetSplitterStyle(ssGroove);
  EXPECT_EQ(s->SplitterWidth(), 6);
  EXPECT_EQ(s->BarRect(), Bounds(100, 0, 6, 100));
  s->SetSplitterWidth(10);
  s->SetSplitterStyle(ssBump);
  EXPECT_EQ(s->SplitterWidth(), 10) << "a wide bar stays";
}

TEST_F(Splitter, ClosingAndRestoringTheHotSpotInCode) {
  TRzSplitter* s = Make(200, 100);
  s->SetMarginMin(20);
  int clicks = 0;
  s->OnHotSpotClick = TNotifyEvent([&](TObject*) { ++clicks; });
  s->SetPosition(70);
  // Closing keeps the position of 70 for the way back and goes to 0, past the first margin of 20.
  s->CloseHotSpot();
  EXPECT_TRUE(s->HotSpotClosedToMin());
  EXPECT_EQ(s->Position(), 0) << "margins are ignored while closed";
  s->RestoreHotSpot();
  EXPECT_FALSE(s->HotSpotClosed());
  EXPECT_EQ(s->Position(), 70);
  s->SetHotSpotDirection(hsdMax);
  s->CloseHotSpot();
  EXPECT_TRUE(s->HotSpotClosedToMax());
  // 200 less the bar of 4.
  EXPECT_EQ(s->Position(), 196) << "the largest allowed position";
  // A reset drops the closed state and leaves the bar where it is, unlike RestoreHotSpot, which
  // also goes back to the kept position.
  s->ResetHotSpot();
  EXPECT_EQ(s->Position(), 196) << "a reset does not move the bar";
  // Closing, restoring and resetting from code do not raise the click event; it is kept for the
  // mouse.
  EXPECT_EQ(clicks, 0);
}

// ---- the mouse -------------------------------------------------------------------------------------

TEST_F(Splitter, ClickingTheHotSpotClosesAndReopensThePane) {
  // Showing the hot spot makes the bar 7 wide, so closing toward the maximum ends at 200 - 7 =
  // 193. The spot is 40 long on the vertical bar and 80 on the horizontal one, so offsets of 10
  // and 20 from its centre stay inside it and merely choose the half.
  struct Case {
    const char* What;
    TOrientation Orientation;
    THotSpotDirection Direction;
    bool IgnoreMargins;
    TPoint Click;  // relative to the hot spot's centre
    Integer Closed;
  } cases[] = {
      {"toward the minimum", orHorizontal, hsdMin, true, TPoint(0, 0), 0},
      {"toward the minimum, stopped by the margin", orHorizontal, hsdMin, false, TPoint(0, 0), 20},
      {"toward the maximum", orHorizontal, hsdMax, true, TPoint(0, 0), 193},
      {"both: the lower half of a vertical bar closes toward the maximum", orHorizontal, hsdBoth, true, TPoint(0, 10), 193},
      {"both: the upper half of a vertical bar closes toward the minimum", orHorizontal, hsdBoth, true, TPoint(0, -10), 0},
      {"both: the left half of a horizontal bar closes toward the minimum", orVertical, hsdBoth, true, TPoint(-20, 0), 0},
  };
  for (const Case& c : cases) {
    TRzSplitter* s = Make(200, 100);
    s->SetOrientation(c.Orientation);
    s->SetHotSpotVisible(true);
    s->SetHotSpotDirection(c.Direction);
    s->SetHotSpotIgnoreMargins(c.IgnoreMargins);
    s->SetMarginMin(20);
    s->SetPosition(60);
    int clicks = 0;
    s->OnHotSpotClick = TNotifyEvent([&](TObject*) { ++clicks; });
    TTestDriver::ProcessMessages();
    // The spot is looked up at each click because the first click moves the bar. The second click
    // has the same offset from the new centre, and it reopens the pane whichever half it falls in.
    auto click = [&] {
      const TRect spot = s->HotSpotRect();
      const TPoint centre((spot.Left + spot.Right) / 2, (spot.Top + spot.Bottom) / 2);
      TTestDriver::Click(s, centre.X + c.Click.X, centre.Y + c.Click.Y);
    };
    click();
    EXPECT_TRUE(s->HotSpotClosed()) << c.What;
    EXPECT_EQ(s->Position(), c.Closed) << c.What;
    click();
    EXPECT_FALSE(s->HotSpotClosed()) << c.What;
    EXPECT_EQ(s->Position(), 60) << c.What;
    // Both the closing and the reopening click raise the event.
    EXPECT_EQ(clicks, 2) << c.What;
    delete s;
  }
}

TEST_F(Splitter, EscapeDuringAPressOnTheHotSpotCancelsIt) {
  TRzSplitter* s = Make(200, 100);
  s->SetHotSpotVisible(true);
  s->SetPosition(60);
  int clicks = 0;
  s->OnHotSpotClick = TNotifyEvent([&](TObject*) { ++clicks; });
  TTestDriver::ProcessMessages();
  const TRect spot = s->HotSpotRect();
  const TPoint centre((spot.Left + spot.Right) / 2, (spot.Top + spot.Bottom) / 2);
  TTestDriver::MouseDown(s, centre.X, centre.Y);
  // The key comes between press and release. The release is still over the hot spot, so without
  // the cancel it would complete a click and close the pane.
  TTestDriver::Key(VK_ESCAPE);
  TTestDriver::MouseUp(s, centre.X, centre.Y);
  EXPECT_FALSE(s->HotSpotClosed());
  EXPECT_EQ(s->Position(), 60);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Splitter, DraggingDrawsAnInvertedBarAndMovesThePanesAtTheRelease) {
  TRzSplitter* s = Make(300, 120);
  s->SetPosition(100);
  TTestDriver::ProcessMessages();
  const std::string before = ShownBytes();
  // The place where the drag bar will be looked for must be plain face beforehand, or the counts
  // below would prove nothing.
  ASSERT_EQ(InvertedAcross(s, 140), 0);

  // The press is 1 pixel into the bar at 100, and that distance is kept through the drag: the
  // mouse at 141 means position 140, and at 131 position 130.
  TTestDriver::MouseDown(s, 101, 20);
  EXPECT_GT(InvertedAcross(s, 100), 0) << "the drag bar shows over the bar";
  TTestDriver::MouseMove(s, 141, 20);
  EXPECT_GT(InvertedAcross(s, 140), 0) << "and follows the mouse";
  EXPECT_EQ(s->Position(), 100) << "the panes wait for the release";
  EXPECT_EQ(s->UpperLeftPane()->Width(), 100);
  TTestDriver::MouseMove(s, 131, 20);
  // The drag bar now covers 130 to 133, so a colour other than the face at 140 would be a remnant
  // of the earlier one.
  EXPECT_EQ(InvertedAcross(s, 140), 0) << "the last one was erased";
  TTestDriver::MouseUp(s, 131, 20);
  EXPECT_EQ(s->Position(), 130);
  EXPECT_EQ(s->UpperLeftPane()->Width(), 130);
  EXPECT_EQ(InvertedAcross(s, 130), 0) << "no drag bar is left after the release";

  // Escape puts everything back as it was.
  s->SetPosition(100);
  TTestDriver::ProcessMessages();
  // The picture at position 100 must come out the same again before it can serve as the measure
  // for Escape.
  ASSERT_EQ(ShownBytes(), before);
  TTestDriver::MouseDown(s, 101, 20);
  TTestDriver::MouseMove(s, 171, 20);
  TTestDriver::Key(VK_ESCAPE);
  // This is compared before the button is released: Escape itself removes the drag bar. The
  // release that follows must not move the panes to 170.
  EXPECT_EQ(ShownBytes(), before) << "the screen is clean";
  TTestDriver::MouseUp(s, 171, 20);
  EXPECT_EQ(s->Position(), 100);
}

TEST_F(Splitter, ALiveDragMovesThePanesAndOnChangingCanHoldTheBar) {
  TRzSplitter* s = Make(300, 120);
  s->SetRealTimeDrag(true);
  s->SetPosition(100);
  TTestDriver::ProcessMessages();
  // Pressed 2 pixels into the bar, so the mouse at 152 gives position 150.
  TTestDriver::MouseDown(s, 102, 20);
  TTestDriver::MouseMove(s, 152, 20);
  EXPECT_EQ(s->Position(), 150) << "live";
  EXPECT_EQ(s->UpperLeftPane()->Width(), 150);
  TTestDriver::MouseUp(s, 152, 20);
  EXPECT_EQ(s->Position(), 150);
  // At 120 wide the position can be no more than 120 - 4 = 116. Returning to 150 at the full width
  // shows that the drag was remembered as a choice, as with ChangePosition.
  s->SetWidth(120);
  s->SetWidth(300);
  EXPECT_EQ(s->Position(), 150) << "a live drag is the user's choice too";

  // A refused change keeps the bar where it is, during the drag and at the release.
  s->SetRealTimeDrag(false);
  std::vector<Integer> offered;
  // The handler is set after the live drag, so the list starts with the second one. It records
  // each position offered and refuses it.
  s->OnChanging = TPositionChangingEvent([&](TObject*, Integer NewPos, bool& Allow) {
    offered.push_back(NewPos);
    Allow = false;
  });
  TTestDriver::MouseDown(s, 152, 20);
  TTestDriver::MouseMove(s, 182, 20);
  // A refused position gets no drag bar either.
  EXPECT_EQ(InvertedAcross(s, 180), 0);
  TTestDriver::MouseUp(s, 182, 20);
  EXPECT_EQ(s->Position(), 150);
  // 182 less the 2 pixels of the grip. Only the first offer is checked, since the handler may be
  // asked more than once in a drag.
  EXPECT_EQ(offered.front(), 180);
}

TEST_F(Splitter, DraggingAfterClosingTheHotSpotOpensIt) {
  TRzSplitter* s = Make(300, 120);
  s->SetHotSpotVisible(true);
  s->SetPosition(100);
  s->CloseHotSpot();
  ASSERT_EQ(s->Position(), 0);
  TTestDriver::ProcessMessages();
  // The closed bar covers 0 to 6. Row 5 lies above the hot spot, which runs from 36 to 84 of the
  // 120 rows, so this is a drag of the bar and not a click. Gripped 3 pixels in, it ends at 63 - 3
  // = 60.
  TTestDriver::Drag(s, TPoint(3, 5), TPoint(63, 5));
  EXPECT_FALSE(s->HotSpotClosed());
  EXPECT_EQ(s->Position(), 60);
}

TEST_F(Splitter, TheCursorTellsTheBarFromTheHotSpotInEachOrientation) {
  THeadlessWindowSystem* ws = HeadlessWindowSystem();
  TRzSplitter* s = Make(300, 120);
  // Each cursor must be registered before the checks below can mean anything, and its active point
  // is 15,15.
  for (TCursor cursor : {crRzSplitHorz, crRzSplitHorzHotSpot, crRzSplitVert, crRzSplitVertHotSpot}) {
    ASSERT_EQ(ws->RegisteredCursors().count(cursor), 1u) << "cursor " << cursor << " was not registered";
    EXPECT_EQ(ws->RegisteredCursors().at(cursor).Hotspot, TPoint(15, 15)) << cursor;
  }
  s->SetHotSpotVisible(true);
  // With the hot spot shown the bar covers 100 to 106. Row 10 is on the bar but outside the hot
  // spot's rows 36 to 84, and row 60 is inside them.
  TTestDriver::MouseMove(s, 103, 10);
  EXPECT_EQ(ws->CurrentCursor(), crRzSplitHorz);
  TTestDriver::MouseMove(s, 103, 60);
  EXPECT_EQ(ws->CurrentCursor(), crRzSplitHorzHotSpot);
  s->SetOrientation(orVertical);
  // Turned, the bar lies at rows 100 to 106 and the hot spot spans 40% of 300, from x 90 to 210.
  // So 10 is plain bar and 150 is hot spot.
  TTestDriver::MouseMove(s, 10, 103);
  EXPECT_EQ(ws->CurrentCursor(), crRzSplitVert);
  TTestDriver::MouseMove(s, 150, 103);
  EXPECT_EQ(ws->CurrentCursor(), crRzSplitVertHotSpot);
  s->SetLockBar(true);
  TTestDriver::MouseMove(s, 11, 103);
  EXPECT_NE(ws->CurrentCursor(), crRzSplitVert) << "a locked bar offers no dragging";
}

TEST_F(Splitter, APressFromAnotherFormIsOfferedToOnMouseActivateFirst) {
  TRzSplitter* s = Make(300, 120);
  std::vector<std::string> calls;
  TMouseActivate answer = maDefault;
  // The handler notes what it was asked and gives whatever answer holds at that moment, so the
  // cases below change the answer without setting a new handler.
  s->OnMouseActivate = [&](TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y, Integer HitTest,
                           TMouseActivate& MouseActivate) {
    calls.push_back("splitter " + std::to_string(Button) + " " + std::to_string(X) + "," + std::to_string(Y) + " " +
                    std::to_string(HitTest));
    MouseActivate = answer;
  };
  // With the splitter's answer left to its parents, the form's handler speaks, in its own
  // coordinates.
  TMouseActivate formAnswer = maDefault;
  Form->OnMouseActivate = [&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y, Integer,
                              TMouseActivate& MouseActivate) {
    calls.push_back("form " + std::to_string(X) + "," + std::to_string(Y));
    MouseActivate = formAnswer;
  };
  Integer presses = 0;
  s->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++presses; };
  // The same point in the form's coordinates, reached through the screen because the splitter sits
  // inside Host and has an offset of its own.
  const TPoint bar = Form->ScreenToClient(s->ClientToScreen(TPoint(102, 60)));

  TTestDriver::Click(s, 102, 60);
  EXPECT_TRUE(calls.empty()) << "a press on the active form is not asked about";
  EXPECT_EQ(presses, 1);

  // Showing a second form takes the activation away from the first, which is the condition for the
  // question to be asked at all.
  auto* other = new TForm(nullptr);
  other->SetBounds(500, 0, 100, 100);
  other->Show();
  ASSERT_NE(GetActiveWindow(), Form->Handle());
  struct Case {
    // Eaten tells whether the press is withheld from OnMouseDown. The two answers ending in AndEat
    // do that, no matter whether the splitter or the form gave them; maNoActivate alone lets the
    // press through.
    TMouseActivate Splitter, Form;
    bool Eaten;
  } cases[] = {{maNoActivateAndEat, maDefault, true},
               {maActivateAndEat, maDefault, true},
               {maNoActivate, maDefault, false},
               {maDefault, maActivateAndEat, true},
               {maDefault, maDefault, false}};
  for (const Case& c : cases) {
    calls.clear();
    answer = c.Splitter;
    formAnswer = c.Form;
    const Integer before = presses;
    TTestDriver::Click(s, 102, 60, mbRight);
    ASSERT_FALSE(calls.empty());
    // The first 1 is the right button's number and the last one the client-area hit test.
    EXPECT_EQ(calls[0], "splitter 1 102,60 1");
    if (c.Splitter == maDefault)
      EXPECT_EQ(calls.back(), "form " + std::to_string(bar.X) + "," + std::to_string(bar.Y));
    else
      EXPECT_EQ(calls.size(), 1u) << "the parents are asked only while the answer is maDefault";
    EXPECT_EQ(presses, before + (c.Eaten ? 0 : 1)) << "answers " << c.Splitter << ", " << c.Form;
  }
  // This form was made without an owner, so the test has to delete it.
  delete other;
}

TEST_F(Splitter, ShowingAControlInAHiddenPaneShowsThePane) {
  TRzSplitter* s = Make(300, 120);
  // The control to be shown sits two levels below the pane, inside a holder, so showing the pane
  // takes a walk up through the parents and not a look at the direct parent alone.
  auto* holder = new TPanel(Form);
  holder->SetParent(s->UpperLeftPane());
  holder->SetAlign(alClient);
  auto* inner = new TPanel(Form);
  inner->SetParent(holder);
  inner->SetVisible(false);
  s->UpperLeft()->SetVisible(false);
  // With its neighbour hidden, the lower-right pane has the full 300 and no bar is laid out.
  ASSERT_EQ(s->LowerRightPane()->BoundsRect(), Bounds(0, 0, 300, 120));
  inner->Show();
  EXPECT_TRUE(inner->Visible());
  EXPECT_TRUE(s->UpperLeftPane()->Visible());
  // The position of 100 outlasted the hiding, so the layout comes back as it was: 100 for the
  // pane, 4 for the bar and 196 for the rest.
  EXPECT_EQ(s->UpperLeftPane()->BoundsRect(), Bounds(0, 0, 100, 120));
  EXPECT_EQ(s->BarRect(), Bounds(100, 0, 4, 120));
  EXPECT_EQ(s->LowerRightPane()->BoundsRect(), Bounds(104, 0, 196, 120));
}

TEST_F(Splitter, APanesPaddingKeepsItsAlignedControlsOffTheEdgesAndIsStored) {
  // The test uses a form of its own because the whole form is written out and read back. The names
  // are needed too: they are how the text refers to components and how the copy's panel is found.
  auto* form = new TForm(nullptr);
  form->SetName(u"PadForm");
  auto* s = new TRzSplitter(form);
  s->SetName(u"Split");
  s->SetParent(form);
  s->SetBounds(0, 0, 300, 120);
  auto* inner = new TPanel(form);
  inner->SetName(u"Inner");
  inner->SetParent(s->UpperLeftPane());
  inner->SetAlign(alClient);
  TPadding* padding = s->UpperLeft()->Padding();
  padding->SetLeft(5);
  padding->SetTop(6);
  padding->SetRight(7);
  padding->SetBottom(8);
  // Left and right take 5 + 7 = 12 off the pane's 100, top and bottom 6 + 8 = 14 off its 120,
  // leaving 88 by 106. Each change of the padding realigns the panel at once.
  EXPECT_EQ(inner->BoundsRect(), Bounds(5, 6, 100 - 12, 120 - 14));
  const std::string text = UTF8Encode(ComponentToText(form));
  for (const char* line : {"UpperLeft.Padding.Left = 5\n", "UpperLeft.Padding.Top = 6\n",
                           "UpperLeft.Padding.Right = 7\n", "UpperLeft.Padding.Bottom = 8\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  EXPECT_EQ(text.find("LowerRight.Padding"), std::string::npos) << "no padding, nothing stored";
  delete form;

  auto* copy = new TForm(nullptr);
  ReadComponentText(copy, UTF8ToString(text));
  // The panel's place in the copy shows that the stored padding is applied on reading and not
  // merely kept.
  EXPECT_EQ(TTestDriver::Find<TControl>(copy, u"Inner")->BoundsRect(), Bounds(5, 6, 88, 106));
  delete copy;
}

// ---- painting -------------------------------------------------------------------------------------

TEST_F(Splitter, GroovedAndBumpedBarsPaintTwoStrips) {
  // A strip is 3 pixels wide, with one colour on its left line and the other on its right. Two
  // strips take 6 of the bar's 8 pixels, which leaves one column of plain face on either side, at
  // 110 and 117. Bump is groove with the two colours exchanged.
  struct Case {
    TSplitterStyle Style;
    TColor Outer, Inner;  // the first strip's left and right lines
  } cases[] = {{ssGroove, clBtnShadow, clBtnHighlight}, {ssBump, clBtnHighlight, clBtnShadow}};
  for (const Case& c : cases) {
    TRzSplitter* s = Make(200, 60);
    s->SetSplitterWidth(8);
    s->SetSplitterStyle(c.Style);
    s->SetColor(clBtnFace);
    Snap();
    // Bar at x 110..118 in the picture; the strips span 111..114 and 114..117.
    const Integer y = 40;
    EXPECT_TRUE(Is(110, y, clBtnFace));
    EXPECT_TRUE(Is(111, y, c.Outer)) << c.Style;
    EXPECT_TRUE(Is(113, y, c.Inner)) << c.Style;
    EXPECT_TRUE(Is(114, y, c.Outer)) << c.Style;
    EXPECT_TRUE(Is(116, y, c.Inner)) << c.Style;
    EXPECT_TRUE(Is(117, y, clBtnFace));
    delete s;
  }
}

TEST_F(Splitter, TheHotSpotShowsItsFrameArrowsAndDots) {
  // The spot is 40 long in the middle of 100 rows, 30 to 70, and the picture adds 10. The three
  // colours differ from one another, so each check tells frame, face and dots apart.
  TRzSplitter* s = Make(200, 100);
  s->SetHotSpotVisible(true);
  s->SetHotSpotColor(clYellow);
  s->SetHotSpotDotColor(clBlue);
  s->SetHotSpotFrameColor(clRed);
  // The bar is 110..117 in the picture, the hot spot from y 40 to 80.
  // The arrow's pixels right of the centre column less those left of it: positive when the
  // broad end lies right, so the arrow points left.
  auto arrowLeans = [&](Integer Centre, Integer Row) {
    int left = 0, right = 0;
    for (Integer y = Row - 2; y <= Row + 2; ++y)
      for (Integer x = Centre - 3; x <= Centre + 3; ++x) {
        if (!Is(x, y, clBlue)) continue;
        if (x < Centre) ++left;
        else if (x > Centre) ++right;
      }
    return right - left;
  };
  Snap();
  EXPECT_TRUE(Is(110, 40, clRed));
  EXPECT_TRUE(Is(116, 79, clRed));
  EXPECT_TRUE(Is(111, 45, clYellow));
  // Arrows 8 in from each end (rows 48 and 72), on the bar's centre column 113.
  EXPECT_GT(arrowLeans(113, 48), 0) << "open toward the minimum: the arrows point left";
  EXPECT_GT(arrowLeans(113, 72), 0);
  EXPECT_TRUE(Is(113, 10 + 30 + 15, clBlue)) << "the first dot, 15 in";
  EXPECT_TRUE(Is(113, 10 + 30 + 18, clBlue));
  // The dots stand 3 apart, with face showing between them.
  EXPECT_TRUE(Is(113, 10 + 30 + 16, clYellow));

  s->CloseHotSpot();
  // A new picture is needed after the move. The bar now starts at the splitter's left edge, 10 in
  // the picture, so its centre column is 13.
  Snap();
  EXPECT_LT(arrowLeans(13, 48), 0) << "closed: the arrows point the way back";
  EXPECT_LT(arrowLeans(13, 72), 0);
  EXPECT_TRUE(Is(10 + 0 + 1, 10 + 45, clYellow)) << "the closed bar sits at the left edge";
}

TEST_F(Splitter, TheHotSpotLightsUpUnderTheMouse) {
  TRzSplitter* s = Make(200, 100);
  s->SetHotSpotVisible(true);
  s->SetHotSpotColor(clYellow);
  s->SetHotSpotHighlight(clLime);
  TTestDriver::ProcessMessages();
  // The hot spot's inside runs from y 31 to 68 at x 101, clear of its arrows and dots.
  TTestDriver::MouseMove(s, 101, 33);
  // Read with Shown, from the window itself, in the splitter's own coordinates without the
  // picture's offset of 10.
  EXPECT_EQ(Shown(s, 101, 33), ColorToRGB(clLime));
  // This point lies in the upper-left pane, outside the bar.
  TTestDriver::MouseMove(s, 50, 10);
  EXPECT_EQ(Shown(s, 101, 33), ColorToRGB(clYellow)) << "the mouse left";

  // With both directions only the half under the mouse lights up, and it follows the mouse.
  s->SetHotSpotDirection(hsdBoth);
  TTestDriver::ProcessMessages();
  TTestDriver::MouseMove(s, 101, 33);
  EXPECT_EQ(Shown(s, 101, 33), ColorToRGB(clLime));
  EXPECT_EQ(Shown(s, 101, 66), ColorToRGB(clYellow));
  TTestDriver::MouseMove(s, 101, 66);
  EXPECT_EQ(Shown(s, 101, 33), ColorToRGB(clYellow));
  EXPECT_EQ(Shown(s, 101, 66), ColorToRGB(clLime));
}

// A framework visual style whose button face is teal, whose panels are olive and which shows the
// highlight as navy and the shadow as maroon.
class TTealStyle : public TRecordingStyleServices {
public:
  // The style must count as one of its own, not the system's, for its colours to be used.
  bool IsSystemStyle() const override { return false; }
  TColor GetSystemColor(TColor Color) override {
    // Three system colours are replaced and others pass through unchanged, so a teal, navy or
    // maroon pixel must have come through the style.
    return Color == clBtnFace ? clTeal : Color == clHighlight ? clNavy : Color == clBtnShadow ? clMaroon : Color;
  }
  TColor GetStyleColor(TStyleColor Color) override { return Color == scPanel ? clOlive : clNone; }
};

TEST_F(Splitter, AVisualStyleColoursTheSplitterItsPanesAndTheHotSpot) {
  TRzSplitter* s = Make(200, 100);
  s->SetHotSpotVisible(true);
  // The style is shared by the whole program, so it is put in place first and the splitter then
  // told of the change, which is when it takes up the new colours.
  SetStyleServices(std::make_unique<TTealStyle>());
  s->Perform(CM_STYLECHANGED);
  EXPECT_EQ(s->Color(), clTeal);
  EXPECT_EQ(s->UpperLeftPane()->Color(), clTeal);
  EXPECT_EQ(s->LowerRightPane()->Color(), clTeal);
  Snap();
  // The hot spot (110..117 x 40..80 in the picture): its frame, face and first dot.
  EXPECT_TRUE(Is(110, 40, clMaroon));
  EXPECT_TRUE(Is(111, 45, clOlive));
  EXPECT_TRUE(Is(113, 55, clNavy));
  // Takes the style out again, or later tests would paint with it. The checks above are EXPECTs,
  // which do not leave the test early and so cannot skip this line.
  SetStyleServices(nullptr);
}

// ---- form files -----------------------------------------------------------------------------------

TEST_F(Splitter, AFormFileHoldingAPaneLoads) {
  auto* form = new TForm(nullptr);
  // A pane normally belongs to a splitter; here it stands directly on the form, and reading it
  // must work without one.
  EXPECT_NO_THROW(ReadComponentText(form, u"object PaneForm: TForm\n"
                                          "  object Pane1: TRzSplitterPane\n"
                                          "    Left = 4\n"
                                          "  end\n"
                                          "end\n"));
  auto* pane = TTestDriver::Find<TRzSplitterPane>(form, u"Pane1");
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->Left(), 4);
  delete form;
}

TEST_F(Splitter, FormFilesKeepTheBarTheClosedHotSpotAndWhichPaneHoldsWhat) {
  auto* form = new TForm(nullptr);
  form->SetName(u"SplitForm");
  auto* s = new TRzSplitter(form);
  s->SetName(u"Split");
  s->SetParent(form);
  s->SetBounds(0, 0, 300, 120);
  s->SetHotSpotVisible(true);
  s->SetPosition(90);
  auto* tree = new TPanel(form);
  tree->SetName(u"Tree");
  tree->SetParent(s->UpperLeftPane());
  tree->SetAlign(alClient);
  auto* list = new TPanel(form);
  list->SetName(u"List");
  list->SetParent(s->LowerRightPane());
  auto* more = new TPanel(form);
  more->SetName(u"More");
  more->SetParent(s->LowerRightPane());
  // Passing false closes toward the maximum, as the stored HotSpotClosedToMax shows: the bar goes
  // to 300 - 7 = 293, and 90 is kept as the position to return to.
  s->CloseHotSpot(false);
  const String text = ComponentToText(form);
  const std::string utf8 = UTF8Encode(text);
  // The bar is stored as its left, top, right and bottom edges.
  EXPECT_NE(utf8.find("BarSize = (\n      293\n      0\n      300\n      120)"), std::string::npos) << utf8;
  EXPECT_NE(utf8.find("UpperLeftControls = (\n      Tree)"), std::string::npos) << utf8;
  // The names follow the order in which the panels were put into the pane.
  EXPECT_NE(utf8.find("LowerRightControls = (\n      List\n      More)"), std::string::npos) << utf8;
  EXPECT_NE(utf8.find("HotSpotClosedToMax = True"), std::string::npos);
  EXPECT_NE(utf8.find("HotSpotPosition = 90"), std::string::npos);
  // Neither property was changed in this test, and neither is written.
  EXPECT_EQ(utf8.find("SelectedPane"), std::string::npos);
  EXPECT_EQ(utf8.find("Locked"), std::string::npos);
  delete form;

  auto* copy = new TForm(nullptr);
  ReadComponentText(copy, text);
  auto* read = TTestDriver::Find<TRzSplitter>(copy, u"Split");
  ASSERT_NE(read, nullptr);
  // Each panel must be back in its own pane, found by the names in the two stored lists.
  EXPECT_EQ(TTestDriver::Find<TControl>(copy, u"Tree")->Parent(), read->UpperLeftPane());
  EXPECT_EQ(TTestDriver::Find<TControl>(copy, u"List")->Parent(), read->LowerRightPane());
  EXPECT_EQ(TTestDriver::Find<TControl>(copy, u"More")->Parent(), read->LowerRightPane());
  EXPECT_EQ(TTestDriver::Find<TControl>(copy, u"Tree")->Width(), 293) << "aligned in its pane";
  EXPECT_EQ(read->BarRect(), Bounds(293, 0, 7, 120));
  EXPECT_TRUE(read->HotSpotClosedToMax());
  EXPECT_EQ(read->HotSpotPosition(), 90);
  EXPECT_EQ(read->Position(), 293);
  // The position to return to also came through the file: the copy was never opened or moved
  // before this.
  read->RestoreHotSpot();
  EXPECT_EQ(read->Position(), 90);
  delete copy;

  // The panes' faces are read through the splitter; an older form's position limits are read
  // and dropped.
  auto* old = new TForm(nullptr);
  // The limits must be accepted without an error, and the lines after them still take effect, as
  // Locked shows.
  ReadComponentText(old, u"object OldForm: TForm\n"
                         "  object Split: TRzSplitter\n    Width = 250\n    Position = 70\n"
                         "    UpperLeft.Color = clRed\n    LowerRight.Visible = False\n"
                         "    PositionMin = 10\n    PositionMax = 200\n    Locked = True\n  end\nend\n");
  auto* split = TTestDriver::Find<TRzSplitter>(old, u"Split");
  // The position stays 70 even though the one visible pane takes up the full 250, so it is there
  // for when the other pane is shown.
  EXPECT_EQ(split->Position(), 70);
  EXPECT_TRUE(split->Locked());
  EXPECT_EQ(split->UpperLeftPane()->Color(), clRed);
  EXPECT_EQ(split->UpperLeftPane()->Width(), 250) << "the only pane shown fills the splitter";
  delete old;
}

// ---- docking --------------------------------------------------------------------------------------

TEST_F(Splitter, APaneThatIsADockSiteTakesDroppedPanelsAndTellsTheSplittersEvents) {
  TRzSplitter* s = Make(300, 200);
  s->UpperLeft()->SetDockSite(true);
  auto* panel = new TPanel(Form);
  panel->SetName(u"Tool");
  panel->SetParent(Host);
  panel->SetBounds(250, 220, 80, 40);
  // Both settings are needed for the drag below: the kind makes it a docking drag, and the
  // automatic mode starts it from the mouse without any code.
  panel->SetDragKind(dkDock);
  panel->SetDragMode(dmAutomatic);
  std::vector<std::string> events;
  // The events arise in a pane but must name the splitter as their sender. Any other sender
  // changes the text and so fails the comparisons below.
  const auto note = [&](const char* what, TObject* Sender) {
    events.push_back(std::string(what) + (Sender == s ? "" : " (not from the splitter)"));
  };
  s->OnULGetSiteInfo = [&](TObject* Sender, TControl*, TRect&, TPoint, bool&) { note("UL site info", Sender); };
  s->OnULDockOver = [&](TObject* Sender, TDragDockObject*, Integer, Integer, TDragState, bool&) {
    note("UL over", Sender);
  };
  s->OnULDockDrop = [&](TObject* Sender, TDragDockObject*, Integer, Integer) { note("UL drop", Sender); };
  s->OnULUnDock = [&](TObject* Sender, TControl*, TWinControl*, bool&) { note("UL undock", Sender); };
  // The lower-right pane is not a dock site. Its handler is set so that a stray event would enter
  // the list and be caught by the loop over the events.
  s->OnLRDockOver = [&](TObject* Sender, TDragDockObject*, Integer, Integer, TDragState, bool&) {
    note("LR over", Sender);
  };
  // The empty dock pane answers the mouse itself; the other passes it on to the splitter.
  const TPoint inUpper = s->ClientToScreen(TPoint(40, 100)), inLower = s->ClientToScreen(TPoint(250, 100));
  // The hit test takes screen coordinates, which is why both points were converted first.
  EXPECT_EQ(s->UpperLeftPane()->Perform(WM_NCHITTEST, 0, MakeLParam(inUpper.X, inUpper.Y)), HTCLIENT);
  EXPECT_EQ(s->LowerRightPane()->Perform(WM_NCHITTEST, 0, MakeLParam(inLower.X, inLower.Y)), HTTRANSPARENT);

  // Both ends of the drag are given in the panel's coordinates, so the target in the pane is
  // converted back from the screen.
  TTestDriver::Drag(panel, TPoint(40, 20), panel->ScreenToClient(inUpper));
  EXPECT_EQ(panel->HostDockSite(), s->UpperLeftPane());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "UL site info");
  EXPECT_EQ(events.back(), "UL drop");
  // How often the drag reports moving over the pane depends on the steps taken, so this only asks
  // that it did. The fixed parts are the site question at the start and the drop at the end.
  EXPECT_NE(std::find(events.begin(), events.end(), "UL over"), events.end());
  for (const std::string& e : events) EXPECT_TRUE(e == "UL site info" || e == "UL over" || e == "UL drop") << e;
  events.clear();
  panel->ManualDock(nullptr);
  // Docking to no site takes the panel out of the pane, and that must raise exactly one event.
  EXPECT_EQ(events, std::vector<std::string>{"UL undock"});
  delete panel->HostDockSite();
}

}  // namespace
