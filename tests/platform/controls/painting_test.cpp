// Painting: z-order of windowed and graphic controls, damage-limited repaints, painting on idle
// with WM_PAINT's priority, Update painting at once, PaintTo, frames and transparency, and which
// drawing is presented.

#include <functional>

#include "platform/graphics/Bitmap.h"
#include "platform/system/Clock.h"
#include "tests/platform/controls/ControlTreeFixture.h"

namespace {

using PaintingTest = ControlTreeTest;

TEST_F(PaintingTest, GraphicChildrenPaintOverTheirParentButUnderWindowedSiblings) {
  // The label comes later in z-order than the panel, yet the panel's window covers it.
  auto* panel = Add<TProbeWindow>(Top, Bounds(10, 10, 50, 50), clBlue);
  // The label spans 40 to 90 on both axes and the panel 10 to 60, so they overlap from 40 to 60.
  // The probe at 45 tests that overlap, and the one at 70 sees the label alone.
  auto* label = Add<TProbeGraphic>(Top, Bounds(40, 40, 50, 50), clLime);
  // These bounds are relative to the panel, which puts the graphic at 10 to 30 in Top's
  // coordinates. The right and bottom edges are exclusive, so the probe at (30, 30) just misses it
  // and still finds the panel's blue.
  auto* inner = Add<TProbeGraphic>(panel, Bounds(0, 0, 20, 20), clRed);
  (void)label;
  (void)inner;
  ShowTop();
  EXPECT_EQ(Shown(5, 5), Rgb(clWhite));
  EXPECT_EQ(Shown(30, 30), Rgb(clBlue));
  EXPECT_EQ(Shown(45, 45), Rgb(clBlue));   // the label's part under the panel stays covered
  EXPECT_EQ(Shown(70, 70), Rgb(clLime));
  EXPECT_EQ(Shown(15, 15), Rgb(clRed));    // the panel's own graphic child
}

TEST_F(PaintingTest, GraphicControlsPaintInZOrderClippedToTheirBounds) {
  auto* below = Add<TProbeGraphic>(Top, Bounds(0, 0, 40, 40), clRed);
  // The two squares share 20 to 40 on both axes, so (30, 30) shows whichever is in front, while
  // (50, 50) belongs to this one in either order.
  auto* above = Add<TProbeGraphic>(Top, Bounds(20, 20, 40, 40), clBlue);
  ShowTop();
  EXPECT_EQ(Shown(30, 30), Rgb(clBlue));
  below->BringToFront();
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Shown(30, 30), Rgb(clRed));
  EXPECT_EQ(Shown(50, 50), Rgb(clBlue));
  EXPECT_EQ(Shown(41, 10), Rgb(clWhite));  // nothing painted outside a control's rectangle
  (void)above;
}

TEST_F(PaintingTest, OnlyWhatTheDamageTouchesIsRepainted) {
  auto* left = Add<TProbeWindow>(Top, Bounds(0, 0, 50, 50), clRed);
  auto* right = Add<TProbeWindow>(Top, Bounds(100, 0, 50, 50), clBlue);
  auto* label = Add<TProbeGraphic>(Top, Bounds(200, 0, 50, 50), clLime);
  ShowTop();
  // Showing the window has already painted everything once, so the counts are taken afterwards and
  // only the differences from them matter.
  const Integer leftPaints = left->Paints, rightPaints = right->Paints, labelPaints = label->Paints;
  // The cast is unchecked: it relies on the tests running with the headless native window, which
  // counts its presents and remembers the last damage.
  auto* screen = static_cast<THeadlessNativeWindow*>(Top->NativeWindow());
  const int presents = screen->PresentCount();

  right->Invalidate();
  EXPECT_EQ(right->Paints, rightPaints);  // nothing before the queue is idle
  TTestDriver::ProcessMessages();
  EXPECT_EQ(right->Paints, rightPaints + 1);
  EXPECT_EQ(left->Paints, leftPaints);
  EXPECT_EQ(label->Paints, labelPaints);
  EXPECT_EQ(screen->PresentCount(), presents + 1);
  // The damage is expected in Top's coordinates and exactly as large as the invalidated control; a
  // wider rectangle would fail here even if the neighbours' paint counts stayed the same.
  EXPECT_EQ(screen->LastDamage(), Bounds(100, 0, 50, 50));

  TTestDriver::ProcessMessages();  // nothing left to paint
  EXPECT_EQ(screen->PresentCount(), presents + 1);
}

TEST_F(PaintingTest, MovingAControlRepaintsWhereItWasAndWhereItGoes) {
  auto* box = Add<TProbeWindow>(Top, Bounds(0, 0, 20, 20), clRed);
  ShowTop();
  // The old square (0 to 20) and the new one (50 to 70) do not overlap, so each probe checks one
  // half of the damage: the parent coming back and the box arriving.
  box->SetBounds(50, 50, 20, 20);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Shown(5, 5), Rgb(clWhite));
  EXPECT_EQ(Shown(55, 55), Rgb(clRed));
  box->Hide();
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Shown(55, 55), Rgb(clWhite));
}

TEST_F(PaintingTest, UpdatePaintsPendingDamageAtOnceWithoutTheLoop) {
  auto* box = Add<TProbeWindow>(Top, Bounds(0, 0, 20, 20), clRed);
  ShowTop();
  // Changing the colour only leaves damage pending. No messages are processed in this test after
  // the window is shown, so the switch to blue can come only from Update.
  box->SetColor(clBlue);
  EXPECT_EQ(Shown(5, 5), Rgb(clRed));
  box->Update();
  EXPECT_EQ(Shown(5, 5), Rgb(clBlue));
  const Integer paints = box->Paints;
  // Update has just used up the damage, so the one extra paint shows that Repaint invalidates the
  // control itself before painting.
  box->Repaint();
  EXPECT_EQ(box->Paints, paints + 1);
}

TEST_F(PaintingTest, PaintComesAfterPostedMessagesAndBeforeTimers) {
  auto* box = Add<TProbeWindow>(Top, Bounds(0, 0, 20, 20), clRed);
  ShowTop();
  // The test clock is advanced by hand, so the timer falls due without any real waiting.
  TTestClock clock;
  std::vector<std::string> order;
  HWND probe = AllocateHWnd([&](TMessage& M) {
    if (M.Msg == WM_USER) order.push_back("posted");
    if (M.Msg == WM_TIMER) order.push_back("timer");
  });
  const auto logged = box->WindowProc;
  // The wrapper passes every message on to the saved handler. If WM_PAINT were only logged, the
  // box would never be painted and its damage would stay pending.
  box->WindowProc = [&order, logged](TMessage& M) {
    if (M.Msg == WM_PAINT) order.push_back("paint");
    logged(M);
  };
  SetTimer(probe, 1, USER_TIMER_MINIMUM);
  clock.Advance(USER_TIMER_MINIMUM);
  // The three sources are made ready in the reverse of the expected order: timer due, then damage,
  // then the posted message. The result therefore reflects priority, not arrival.
  box->Invalidate();
  PostMessage(probe, WM_USER, 0, 0);
  // PeekMessage does not block, so a message that never arrives ends the loop and fails the
  // comparison below instead of hanging the test.
  MSG msg;
  while (order.size() < 3 && PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(msg);
  KillTimer(probe, 1);
  DeallocateHWnd(probe);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "paint", "timer"}));
}

TEST_F(PaintingTest, PaintToDrawsTheControlAndItsChildrenIntoAnyCanvas) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(10, 10, 40, 30), clBlue);
  Add<TProbeGraphic>(panel, Bounds(5, 5, 10, 10), clRed);
  Add<TProbeWindow>(panel, Bounds(20, 5, 10, 10), clLime);
  TBitmap bitmap;
  bitmap.SetWidth(60);
  bitmap.SetHeight(50);
  // A black background differs from all three control colours, so any pixel PaintTo leaves alone
  // can be recognised.
  bitmap.Canvas()->Brush()->SetColor(clBlack);
  bitmap.Canvas()->FillRect(TRect(0, 0, 60, 50));

  panel->PaintTo(bitmap.Canvas(), 10, 10);  // works for a control that is not on screen

  EXPECT_EQ(bitmap.Canvas()->Pixels(5, 5), clBlack);
  EXPECT_EQ(bitmap.Canvas()->Pixels(11, 11), clBlue);
  EXPECT_EQ(bitmap.Canvas()->Pixels(16, 16), clRed);
  EXPECT_EQ(bitmap.Canvas()->Pixels(31, 16), clLime);
  EXPECT_EQ(bitmap.Canvas()->Pixels(50, 41), clBlack);  // clipped to the control's size
}

TEST_F(PaintingTest, FramesInsetTheClientAreaAndPaintTheirEdges) {
  auto* framed = Add<TProbeWindow>(Top, Bounds(10, 10, 40, 40), clBlue);
  // A border takes one pixel on each side, so 40 becomes 38; the client edge below takes two,
  // giving 36. That is why the first client pixels probed are (11, 11) and (62, 12).
  framed->SetStyle(framed->Style() | WS_BORDER);
  auto* sunken = Add<TProbeWindow>(Top, Bounds(60, 10, 40, 40), clBlue);
  sunken->SetExStyle(WS_EX_CLIENTEDGE);
  EXPECT_EQ(framed->ClientRect(), TRect(0, 0, 38, 38));
  EXPECT_EQ(sunken->ClientRect(), TRect(0, 0, 36, 36));
  ShowTop();
  EXPECT_EQ(Shown(10, 10), Rgb(clWindowFrame));
  EXPECT_EQ(Shown(11, 11), Rgb(clBlue));
  EXPECT_EQ(Shown(60, 10), Rgb(clBtnShadow));  // the sunken edge's outer dark line
  EXPECT_EQ(Shown(62, 12), Rgb(clBlue));
}

TEST_F(PaintingTest, ATransparentWindowShowsItsParentUnderneath) {
  auto* glass = Add<TProbeWindow>(Top, Bounds(10, 10, 40, 40), clBlue);
  // The glass covers 10 to 50 and the red graphic 0 to 20, so (15, 15) must show red through it
  // and (30, 30) the parent's white. Its own blue is expected at neither.
  glass->SetExStyle(WS_EX_TRANSPARENT);
  Add<TProbeGraphic>(Top, Bounds(0, 0, 20, 20), clRed);
  ShowTop();
  EXPECT_EQ(Shown(15, 15), Rgb(clRed));
  EXPECT_EQ(Shown(30, 30), Rgb(clWhite));
  glass->Invalidate();  // repainting it alone still brings the parent's pixels back first
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Shown(15, 15), Rgb(clRed));
}

TEST_F(PaintingTest, OpaqueControlsAreNotErasedAndWindowDCsShowAtOnce) {
  auto* box = Add<TProbeWindow>(Top, Bounds(0, 0, 20, 20), clBlue);
  box->SetControlStyle(box->ControlStyle() + TControlStyle{csOpaque});
  ShowTop();
  EXPECT_TRUE(box->Got(WM_PAINT));
  EXPECT_FALSE(box->Got(WM_ERASEBKGND));

  HDC dc = GetDC(box->Handle());
  HBRUSH lime = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(clLime)));
  // The point (25, 25) lies inside this rectangle but outside the 20 by 20 box, so it tests the
  // clipping. No messages are processed before the probes: the release alone must show the
  // drawing.
  FillRect(dc, TRect(0, 0, 100, 100), lime);  // clipped to the control
  DeleteObject(lime);
  ReleaseDC(box->Handle(), dc);
  EXPECT_EQ(Shown(5, 5), Rgb(clLime));
  EXPECT_EQ(Shown(25, 25), Rgb(clWhite));
}

// A window whose paint first looks at what lies beneath it through a window context, as a
// see-through chart does, then fills itself.
class TLookingWindow : public TProbeWindow {
public:
  using TProbeWindow::TProbeWindow;

protected:
  void Paint() override {
    // The pixel's value is not used. What matters is that a context is taken and released before
    // the fill, at a moment when the window is not yet fully painted.
    HDC dc = GetDC(Handle());
    GetPixel(dc, 1, 1);
    ReleaseDC(Handle(), dc);
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(TRect(0, 0, Width(), Height()));
  }
};

TEST_F(PaintingTest, OnlyChangedPixelsArePresentedOnceAndNeverHalfPainted) {
  auto* label = Add<TProbeGraphic>(Top, Bounds(0, 0, 20, 20), clBlue);
  auto* box = Add<TProbeWindow>(Top, Bounds(40, 0, 20, 20), clBlue);
  auto* looking = Add<TLookingWindow>(Top, Bounds(80, 0, 20, 20), clBlue);
  ShowTop();
  auto* screen = static_cast<THeadlessNativeWindow*>(Top->NativeWindow());
  const auto fill = [](HDC dc, TColor color) {
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color)));
    FillRect(dc, TRect(0, 0, 20, 20), brush);
    DeleteObject(brush);
  };
  // The cases run in order on the same window, each judged by how many presents it adds and by one
  // pixel. The probes at x 5, 45 and 85 lie five pixels inside the controls at 0, 40 and 80.
  const struct {
    const char* What;
    std::function<void()> Act;
    int Presents;
    TPoint At;
    TColor Shows;
  } cases[] = {
      {"a canvas only measuring text", [&] { label->Canvas()->TextWidth(u"Ag"); }, 0, TPoint(5, 5), clBlue},
      {"a window context only read from",
       [&] {
         HDC dc = GetDC(box->Handle());
         GetPixel(dc, 1, 1);
         ReleaseDC(box->Handle(), dc);
       },
       0, TPoint(45, 5), clBlue},
      {"a canvas drawn on",
       [&] {
         label->Canvas()->Brush()->SetColor(clYellow);
         label->Canvas()->FillRect(TRect(0, 0, 20, 20));
       },
       1, TPoint(5, 5), clYellow},
      {"a window context drawn on",
       [&] {
         HDC dc = GetDC(box->Handle());
         fill(dc, clLime);
         ReleaseDC(box->Handle(), dc);
       },
       1, TPoint(45, 5), clLime},
      // Its context's release inside the paint pass does not show the window half painted.
      {"a paint that looks beneath itself", [&] { looking->SetColor(clRed); }, 1, TPoint(85, 5), clRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const int before = screen->PresentCount();
    c.Act();
    // Processing messages before counting also catches a late second present, so a drawing shown
    // on release and again on idle would count as two and fail.
    TTestDriver::ProcessMessages();
    EXPECT_EQ(screen->PresentCount() - before, c.Presents);
    EXPECT_EQ(Shown(c.At.X, c.At.Y), Rgb(c.Shows));
  }
}

}  // namespace

namespace {

class TFailingGraphic : public TProbeGraphic {
public:
  using TProbeGraphic::TProbeGraphic;

protected:
  // It throws before drawing anything, on every paint, so both the paint from the loop and the
  // later PaintTo run into it.
  void Paint() override { throw EInvalidOperation(u"broken paint"); }
};

TEST_F(PaintingTest, AFailingPaintIsReportedAndTheRestStillPaints) {
  auto* broken = Add<TProbeWindow>(Top, Bounds(0, 0, 50, 50), clBlue);
  Add<TFailingGraphic>(broken, Bounds(0, 0, 10, 10), clRed);
  auto* after = Add<TProbeWindow>(Top, Bounds(60, 0, 50, 50), clLime);
  std::vector<TObject*> reported;
  // The handler must be in place before the window is shown, since that is when the paint fails.
  // It is removed straight afterwards because it holds a reference to a local vector.
  SetLoopExceptionHandler([&](TObject* Sender) { reported.push_back(Sender); });
  ShowTop();
  SetLoopExceptionHandler(nullptr);
  // The sender is the window whose paint pass drew the failing graphic, not the graphic itself,
  // and it is reported exactly once.
  EXPECT_EQ(reported, std::vector<TObject*>{broken});
  EXPECT_EQ(Shown(70, 10), Rgb(clLime));
  EXPECT_GT(after->Paints, 0);
  TBitmap copy;
  copy.SetWidth(50);
  copy.SetHeight(50);
  EXPECT_THROW(broken->PaintTo(copy.Canvas(), 0, 0), EInvalidOperation);  // a copy tells its caller
}

}  // namespace
