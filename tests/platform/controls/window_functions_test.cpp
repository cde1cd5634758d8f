// The window functions on handles: focus, geometry, visibility and enabling, invalidation, the
// scroll-info rules, the frame's scroll-bar corner, window values, point visibility in a window DC
// the screen's DC and the system metrics.

#include "platform/controls/ControlTree.h"
#include "platform/graphics/DeviceCaps.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/OsError.h"
#include "tests/platform/controls/ControlTreeFixture.h"

namespace {

using WindowFunctionsTest = ControlTreeTest;

// Checks window calls made on handles against the controls behind them: a change made through a
// handle must show in the control's properties, and a change made on the control must show in what
// the calls answer. Tests add probe windows to the fixture's Top, whose client area starts at
// screen point (100, 100). Many call ShowTop first, since focus, hit testing, painting and DC
// clipping depend on what is shown. The probes record paints and messages for later checks. The
// scroll-bar rules run as a table of cases, and the last test installs its own window system
// instead of using the fixture.
TEST_F(WindowFunctionsTest, SetFocusTellsTheOldWindowThenTheNewOneEachNamingTheOther) {
  auto* a = Add<TProbeWindow>(Top, Bounds(0, 0, 10, 10), clRed);
  auto* b = Add<TProbeWindow>(Top, Bounds(20, 0, 10, 10), clRed);
  ShowTop();
  std::vector<std::string> log;
  for (auto* c : {a, b}) {
    // The old handler is copied because the member is overwritten just below; a wrapper that
    // called c->WindowProc would call itself without end. Forwarding to the copy keeps the probe
    // handling its own messages.
    const auto logged = c->WindowProc;
    const std::string name = c == a ? "a" : "b";
    c->WindowProc = [&log, logged, name, a, b](TMessage& M) {
      // "-" means neither a nor b, not that there was no window: ShowTop leaves the focus on Top,
      // so the first entry reads "a set from -".
      auto who = [&](WPARAM h) { return reinterpret_cast<HWND>(h) == a->Handle() ? "a" : reinterpret_cast<HWND>(h) == b->Handle() ? "b" : "-"; };
      if (M.Msg == WM_SETFOCUS) log.push_back(name + " set from " + who(M.WParam));
      if (M.Msg == WM_KILLFOCUS) log.push_back(name + " kill to " + who(M.WParam));
      logged(M);
    };
  }
  SetFocus(a->Handle());
  EXPECT_EQ(SetFocus(b->Handle()), a->Handle());
  EXPECT_EQ(GetFocus(), b->Handle());
  EXPECT_EQ(log, (std::vector<std::string>{"a set from -", "a kill to b", "b set from a"}));

  a->SetEnabled(false);
  EXPECT_EQ(SetFocus(a->Handle()), nullptr);  // a disabled window cannot take the focus
  EXPECT_EQ(GetFocus(), b->Handle());
  // b still holds the focus, as the refused call left it in place. Deleting the holder must clear
  // the focus rather than leave the handle of a dead window behind.
  delete b;
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowFunctionsTest, RectanglesAndPointMappingUseScreenAndClientCoordinates) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(10, 20, 100, 50), clRed);
  panel->SetExStyle(WS_EX_CLIENTEDGE);
  TRect r;
  ASSERT_TRUE(GetWindowRect(panel->Handle(), &r));
  EXPECT_EQ(r, Bounds(110, 120, 100, 50));
  ASSERT_TRUE(GetClientRect(panel->Handle(), &r));
  // The client edge takes 2 pixels on each side, so 100 x 50 leaves 96 x 46. A client rectangle
  // starts at 0, 0 wherever the window stands.
  EXPECT_EQ(r, TRect(0, 0, 96, 46));
  TPoint p(1, 1);
  // The point is rewritten in place: 10 + 2 + 1 = 13 and 20 + 2 + 1 = 23, the panel's offset plus
  // its edge plus the point. ClientToScreen below goes on from that result and adds Top's 100,
  // 100.
  MapWindowPoints(panel->Handle(), Top->Handle(), &p, 1);
  EXPECT_EQ(p, TPoint(13, 23));
  ASSERT_TRUE(ClientToScreen(Top->Handle(), &p));
  EXPECT_EQ(p, TPoint(113, 123));
  EXPECT_FALSE(GetWindowRect(nullptr, &r));
}

TEST_F(WindowFunctionsTest, WindowFromPointAndFindDragTargetSeeWhatIsOnScreen) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(10, 10, 100, 100), clRed);
  auto* label = Add<TProbeGraphic>(panel, Bounds(5, 5, 20, 20), clRed);
  EXPECT_EQ(WindowFromPoint(TPoint(120, 120)), nullptr);  // nothing shown yet
  ShowTop();
  EXPECT_EQ(WindowFromPoint(TPoint(150, 150)), panel->Handle());
  EXPECT_EQ(WindowFromPoint(TPoint(350, 250)), Top->Handle());
  // The label starts at 100 + 10 + 5 = 115 on screen, so 116 lies inside it. FindDragTarget goes
  // down to the control under the point, not just to the panel that contains it.
  EXPECT_EQ(FindDragTarget(TPoint(116, 116), false), label);
  EXPECT_EQ(WindowFromPoint(TPoint(99, 99)), nullptr);
}

TEST_F(WindowFunctionsTest, ShowEnableAndVisibilityAnswerForTheWholeChain) {
  auto* c = Add<TProbeWindow>(Top, Bounds(0, 0, 10, 10), clRed);
  // c's own visible flag is on, but its parent is not shown yet, and the answer needs both.
  EXPECT_FALSE(IsWindowVisible(c->Handle()));
  ShowTop();
  EXPECT_TRUE(IsWindowVisible(c->Handle()));
  // The result tells whether the window was visible before the call, not whether the call worked:
  // true when hiding a visible window, false when showing a hidden one.
  EXPECT_TRUE(ShowWindow(c->Handle(), SW_HIDE));
  EXPECT_FALSE(c->Visible());
  EXPECT_FALSE(ShowWindow(c->Handle(), SW_SHOW));
  EXPECT_FALSE(EnableWindow(c->Handle(), false));  // answers whether it was disabled before
  EXPECT_FALSE(IsWindowEnabled(c->Handle()));
  EXPECT_TRUE(EnableWindow(c->Handle(), true));
  EXPECT_TRUE(c->Got(CM_ENABLEDCHANGED));
}

TEST_F(WindowFunctionsTest, UpdateRegionsGrowWithInvalidationAndShrinkWithValidation) {
  auto* c = Add<TProbeWindow>(Top, Bounds(10, 10, 100, 100), clRed);
  ShowTop();
  TRect r;
  // Showing leaves nothing pending, so the rectangle read further down comes from InvalidateRect
  // alone.
  EXPECT_FALSE(GetUpdateRect(c->Handle(), &r, false));
  const TRect part(5, 5, 20, 30);
  InvalidateRect(c->Handle(), &part, true);
  ASSERT_TRUE(GetUpdateRect(c->Handle(), &r, false));
  EXPECT_EQ(r, part);
  ValidateRect(c->Handle(), nullptr);
  EXPECT_FALSE(GetUpdateRect(c->Handle(), &r, false));
  // The count is taken here so that the paints caused by showing don't matter. RDW_UPDATENOW
  // paints before the call returns, so the result can be checked without running a message loop.
  const Integer paints = c->Paints;
  RedrawWindow(c->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  EXPECT_EQ(c->Paints, paints + 1);
}

// One row of the scroll table: what goes into SetScrollInfo and the state expected after it.
// Visible and Enabled are separate because a bar can stay on show and still take no input.
struct TScrollCase {
  const char* What;
  SCROLLINFO Set;
  Integer Pos, Page;  // what GetScrollInfo reports afterwards
  bool Visible;       // WS_VSCROLL
  bool Enabled;       // the bar takes input
};
// googletest finds this through the argument's namespace and prints the description; without it a
// failing parameter would appear as raw bytes.
void PrintTo(const TScrollCase& Case, std::ostream* Out) { *Out << Case.What; }


SCROLLINFO Info(UINT Mask, Integer Min, Integer Max, UINT Page, Integer Pos) {
  SCROLLINFO i;
  i.fMask = Mask;
  i.nMin = Min;
  i.nMax = Max;
  i.nPage = Page;
  i.nPos = Pos;
  return i;
}

class ScrollInfoTest : public ControlTreeTest, public ::testing::WithParamInterface<TScrollCase> {};

// With a range Min..Max and a page P the last position is Max - P + 1, so 0..99 with a page of 10
// turns a request for 95 into 90.
TEST_P(ScrollInfoTest, TheBarFollowsTheRangePageAndPosition) {
  auto* c = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clRed);
  const TScrollCase& k = GetParam();
  SetScrollInfo(c->Handle(), SB_VERT, &k.Set, true);
  SCROLLINFO got;
  got.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(c->Handle(), SB_VERT, &got)) << k.What;
  EXPECT_EQ(got.nPos, k.Pos) << k.What;
  EXPECT_EQ(got.nPage, static_cast<UINT>(k.Page)) << k.What;
  EXPECT_EQ((c->Style() & WS_VSCROLL) != 0, k.Visible) << k.What;
  // A vertical bar is 17 pixels wide, so a visible one leaves 100 - 17 = 83.
  EXPECT_EQ(c->ClientWidth(), k.Visible ? 83 : 100) << k.What;
  EXPECT_EQ(ScrollBarActive(TControlTree::ScrollBarStateOf(c, SB_VERT)), k.Enabled) << k.What;
}

// The range 0..9 holds 10 units, so a page of 20 is cut to 10 and nothing is left to scroll. That
// hides the bar unless SIF_DISABLENOSCROLL asks to keep it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollInfoTest,
    ::testing::Values(
        TScrollCase{"a position past the last page stops at it", Info(SIF_ALL, 0, 99, 10, 95), 90, 10, true, true},
        TScrollCase{"a position before the range stops at its start", Info(SIF_ALL, 5, 99, 10, -3), 5, 10, true, true},
        TScrollCase{"a page larger than the range is cut and hides the bar", Info(SIF_ALL, 0, 9, 20, 0), 0, 10, false,
                    false},
        TScrollCase{"with DISABLENOSCROLL it stays, disabled", Info(SIF_ALL | SIF_DISABLENOSCROLL, 0, 9, 20, 0), 0, 10,
                    true, false},
        TScrollCase{"an empty range hides the bar", Info(SIF_RANGE, 0, 0, 0, 0), 0, 0, false, false}));

TEST_F(WindowFunctionsTest, ScrollPositionsAndBarsOnRequest) {
  auto* c = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clRed);
  SCROLLINFO none;
  none.fMask = SIF_ALL;
  EXPECT_FALSE(GetScrollInfo(c->Handle(), SB_HORZ, &none));  // never asked for
  // A range that can scroll is enough to bring the bar up: the client height below is 100 - 17 =
  // 83 although no style was set.
  SetScrollRange(c->Handle(), SB_HORZ, 0, 50, false);
  EXPECT_EQ(SetScrollPos(c->Handle(), SB_HORZ, 20, false), 0);
  EXPECT_EQ(GetScrollPos(c->Handle(), SB_HORZ), 20);
  EXPECT_EQ(c->ClientHeight(), 83);
  ShowScrollBar(c->Handle(), SB_BOTH, false);
  EXPECT_EQ(c->ClientRect(), TRect(0, 0, 100, 100));
}

TEST_F(WindowFunctionsTest, TheCornerBetweenBothBarsIsButtonFace) {
  auto* c = Add<TProbeWindow>(Top, Bounds(10, 10, 100, 80), clRed);
  c->SetStyle(c->Style() | WS_HSCROLL | WS_VSCROLL);
  SetScrollRange(c->Handle(), SB_HORZ, 0, 50, false);
  SetScrollRange(c->Handle(), SB_VERT, 0, 50, false);
  ShowTop();
  // Each bar takes 17 pixels: 100 - 17 = 83 and 80 - 17 = 63. This leaves a 17 x 17 square that is
  // neither bar nor client. The 10 added below is c's offset in Top.
  EXPECT_EQ(c->ClientRect(), TRect(0, 0, 83, 63));
  EXPECT_EQ(Shown(10 + 83, 10 + 63), Rgb(clBtnFace));  // the corner's first pixel
  EXPECT_EQ(Shown(10 + 99, 10 + 79), Rgb(clBtnFace));  // and its last
  EXPECT_EQ(Shown(10 + 82, 10 + 62), Rgb(clRed));      // the client stops before it
}

TEST_F(WindowFunctionsTest, PtVisibleSeesOnlyWhatTheWindowShows) {
  // c reaches past its parent's right edge.
  auto* c = Add<TProbeWindow>(Top, Bounds(250, 100, 100, 80), clRed);
  ShowTop();
  HDC dc = GetWindowDC(c->Handle());
  // c starts at 250 in Top, so x 20 lands on 270, inside the parent, while x 60 lands on 310, past
  // its edge though still within c's own width.
  EXPECT_TRUE(PtVisible(dc, 20, 20));
  EXPECT_FALSE(PtVisible(dc, 60, 20)) << "beyond the parent";
  EXPECT_FALSE(PtVisible(dc, 20, 95)) << "below the window";
  EXPECT_FALSE(PtVisible(dc, -1, 20));
  IntersectClipRect(dc, 15, 15, 30, 30);
  EXPECT_TRUE(PtVisible(dc, 15, 15));
  EXPECT_FALSE(PtVisible(dc, 30, 20)) << "the clip's right edge is outside";
  // A logical point now loses 10 on its way to the device: 35 becomes 25, inside the clip of 15 to
  // 30, and 20 becomes 10, outside it. The clip itself stays where it was set.
  SetWindowOrgEx(dc, 10, 10, nullptr);  // logical points move with the origin
  EXPECT_TRUE(PtVisible(dc, 35, 35));
  EXPECT_FALSE(PtVisible(dc, 20, 20));
  ReleaseDC(c->Handle(), dc);
  EXPECT_FALSE(PtVisible(nullptr, 0, 0));
}

// The sibling added later stands above. It covers the lower one from 60 - 10 = 50 and 40 - 10 = 30
// in that window's own coordinates, so 70, 50 is hidden and 20, 20 is not.
TEST_F(WindowFunctionsTest, AWindowsDCLeavesOutTheWindowsAboveIt) {
  auto* below = Add<TProbeWindow>(Top, Bounds(10, 10, 100, 80), clRed);
  auto* above = Add<TProbeWindow>(Top, Bounds(60, 40, 100, 80), clLime);
  ShowTop();
  HDC dc = GetWindowDC(below->Handle());
  EXPECT_TRUE(PtVisible(dc, 20, 20));
  EXPECT_FALSE(PtVisible(dc, 70, 50)) << "under the sibling above";
  ReleaseDC(below->Handle(), dc);
  dc = GetWindowDC(above->Handle());
  EXPECT_TRUE(PtVisible(dc, 5, 5)) << "a sibling below clips nothing";
  ReleaseDC(above->Handle(), dc);
}

TEST_F(WindowFunctionsTest, TheScreensDCMeasuresFontsAndReportsATrueColourDisplay) {
  HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
  TFont font;
  font.SetName(u"Arial");
  // A negative height asks for the character height without internal leading. tmHeight includes
  // the leading, so the check below is a lower bound.
  font.SetHeight(-20);
  HGDIOBJ previous = SelectObject(dc, font.Handle());
  TEXTMETRIC metrics;
  ASSERT_TRUE(GetTextMetrics(dc, &metrics));
  EXPECT_GE(metrics.tmHeight, 20);
  // The font leaves the DC before the TFont goes out of scope, so the DC does not keep a handle
  // whose owner is gone.
  SelectObject(dc, previous);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
}

TEST_F(WindowFunctionsTest, WindowLongsReadAndWriteStylesIdentifierAndParentLink) {
  auto* c = Add<TProbeWindow>(Top, Bounds(10, 10, 100, 80), clRed);
  // Fetched once and used to the end, so the handle has to survive the style changes made below.
  const HWND h = c->Handle();
  EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & WS_CHILD, WS_CHILD);
  // This bit is the control's own flag: Top is not shown in this test, so IsWindowVisible would
  // answer false here.
  EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & WS_VISIBLE, WS_VISIBLE);
  c->SetEnabled(false);
  EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & WS_DISABLED, WS_DISABLED);
  c->SetEnabled(true);

  // A style written back with a bit more changes the frame; the state bits stay the control's.
  const NativeInt style = GetWindowLong(h, GWL_STYLE);
  // The value written adds WS_BORDER and drops WS_VISIBLE. The border takes effect, 100 - 2 = 98
  // pixels of client width, while the visible bit is ignored. The result is the old style.
  EXPECT_EQ(SetWindowLong(h, GWL_STYLE, (style | WS_BORDER) & ~NativeInt{WS_VISIBLE}), style);
  EXPECT_TRUE(c->Style() & WS_BORDER);
  EXPECT_TRUE(c->Visible());
  EXPECT_EQ(c->ClientWidth(), 98);
  EXPECT_EQ(SetWindowLong(h, GWL_EXSTYLE, WS_EX_TRANSPARENT), 0);
  EXPECT_EQ(c->ExStyle(), DWORD{WS_EX_TRANSPARENT});
  EXPECT_EQ(GetWindowLong(h, GWL_EXSTYLE), WS_EX_TRANSPARENT);

  EXPECT_EQ(GetWindowLong(h, GWL_ID), 0);
  EXPECT_EQ(SetWindowLong(h, GWL_ID, 42), 0);
  EXPECT_EQ(SetWindowLong(h, GWL_ID, 0), 42);

  // The parent link of a child is its parent; of a parentless window, its owner.
  EXPECT_EQ(GetWindowLong(h, GWL_HWNDPARENT), reinterpret_cast<NativeInt>(Top->Handle()));
  EXPECT_EQ(SetWindowLong(h, GWL_HWNDPARENT, reinterpret_cast<NativeInt>(Top->Handle())),
            reinterpret_cast<NativeInt>(Top->Handle()));
  EXPECT_EQ(GetWindowLong(Top->Handle(), GWL_HWNDPARENT), 0);
  TWinControl* owned = TWinControl::CreateParented(Top->Handle());
  EXPECT_EQ(GetWindowLong(owned->Handle(), GWL_HWNDPARENT), reinterpret_cast<NativeInt>(Top->Handle()));
  delete owned;

  struct TBad {
    const char* what;
    HWND wnd;
    Integer index;
    DWORD error;
  };
  for (const TBad& bad : {TBad{"no such window", reinterpret_cast<HWND>(1), GWL_STYLE, ERROR_INVALID_HANDLE},
                          TBad{"an index it does not keep", h, -21, ERROR_INVALID_PARAMETER}}) {
    // Zero can also be a valid answer, as GWL_ID shows, so the last error is what marks a failure.
    // Clearing it before both calls keeps an older code from passing the check.
    SetLastError(0);
    EXPECT_EQ(GetWindowLong(bad.wnd, bad.index), 0) << bad.what;
    EXPECT_EQ(GetLastError(), bad.error) << bad.what;
    SetLastError(0);
    EXPECT_EQ(SetWindowLong(bad.wnd, bad.index, 1), 0) << bad.what;
    EXPECT_EQ(GetLastError(), bad.error) << bad.what;
  }
  SetLastError(0);
  EXPECT_EQ(SetWindowLong(h, GWL_HWNDPARENT, 0), 0) << "moving a child elsewhere goes through its control";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(c->Parent(), Top);
}

TEST_F(WindowFunctionsTest, ShowingActivatesAndTheWindowManagersChangesReachTheBounds) {
  ShowTop();
  EXPECT_EQ(GetActiveWindow(), Top->Handle());
  EXPECT_EQ(GetFocus(), Top->Handle());  // an activated window without a focused child takes it
  // Calling the sink directly plays the part of the window manager. WM_SIZE carries the width in
  // the low word and the height in the high word.
  TNativeWindowSink* sink = TControlTree::Sink(Top);
  sink->NativeMessage(WM_SIZE, SIZE_RESTORED, MakeLParam(400, 250));
  EXPECT_EQ(Top->BoundsRect(), Bounds(100, 100, 400, 250));
  Top->Constraints()->SetMaxWidth(350);
  sink->NativeMessage(WM_SIZE, SIZE_RESTORED, MakeLParam(500, 250));
  EXPECT_EQ(Top->Width(), 350);
  // The control must resize its native window back to 350, or the two would disagree about the
  // size.
  EXPECT_EQ(Top->NativeWindow()->Bounds(), Bounds(100, 100, 350, 250));  // the limit wins on screen too
  sink->NativeMessage(WM_MOVE, 0, MakeLParam(50, 60));
  EXPECT_EQ(Top->BoundsRect(), Bounds(50, 60, 350, 250));
  // Closing hides Top but does not destroy it: the control and its native window are both still
  // read below.
  sink->NativeMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(Top->Visible());
  EXPECT_FALSE(Top->NativeWindow()->Showing());
}

TEST(SystemMetricsTest, ClassicSizesAndTheScreenOfTheWindowSystem) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  HeadlessWindowSystem()->SetScreenSize(1024, 768);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetDoubleClickTime(), 500u);
  UINT lines = 0;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(lines, 3u);
  TRect work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work, TRect(0, 0, 1024, 768));
}

}  // namespace
