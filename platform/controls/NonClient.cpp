// The non-client frame of windowed controls: the default edges, the window scroll bars (their
// SCROLLINFO, painting, hit testing and mouse tracking) and the Get/SetScrollInfo family.

#include <algorithm>

#include "platform/controls/ControlTree.h"
#include "platform/graphics/Gdi.h"

namespace {

// Lays out, paints and tracks the part of a control outside its client area. SetScrollInfo and its
// relatives write one TWindowScrollBar per direction, and ScrollBarStateOf joins that record with
// the bar's rectangle and any live tracking into the snapshot that painting and mouse handling
// work from. A press starts tracking in ScrollBarMouse; the tracker answers later messages with
// requests, which SendScroll delivers as WM_VSCROLL or WM_HSCROLL. Sending them does not move the
// stored position: that happens in SetScrollInfo.
constexpr UINT_PTR kScrollRepeatTimer = 0x5CB0;  // the same id WinControl.cpp intercepts

DWORD BarStyle(Integer Bar) { return Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

TRect ClientInWindow(TWinControl* Control) {
  const TRect insets = TControlTree::ClientInsets(Control);
  // A control smaller than its insets gets an empty client area, not an inverted one: width 10
  // with insets 2 and 19 gives right = max(2, -9) = 2.
  return TRect(insets.Left, insets.Top, std::max(insets.Left, Control->Width() - insets.Right),
               std::max(insets.Top, Control->Height() - insets.Bottom));
}

void NormaliseInfo(SCROLLINFO& Info) {
  // Both ends of the range count, so 0..99 holds 100 positions; a reversed range counts as 0,
  // which also forces the page to 0.
  const Integer range = Info.nMax >= Info.nMin ? Info.nMax - Info.nMin + 1 : 0;
  if (static_cast<Int64>(Info.nPage) > range) Info.nPage = static_cast<UINT>(range);
  // The page is capped first because ScrollBarMaxPos is given the same record. The inner max keeps
  // the upper bound from falling below nMin, which std::clamp requires.
  Info.nPos = std::clamp(Info.nPos, Info.nMin, std::max(Info.nMin, ScrollBarMaxPos(Info)));
}

void DamageBar(TWinControl* Control, Integer Bar) {
  TControlTree::Damage(Control, TControlTree::ScrollBarRect(Control, Bar), true);
}

void SendScroll(TWinControl* Control, Integer Bar, const TScrollRequests& Requests) {
  for (const TScrollRequest& r : Requests) {
    const bool thumb = r.Code == SB_THUMBTRACK || r.Code == SB_THUMBPOSITION;
    TWindowScrollBar& bar = TControlTree::Bar(Control, Bar);
    // While the message is handled, GetScrollInfo with SIF_TRACKPOS returns this full position.
    // The message itself carries it in 16 bits, so 70000 would arrive as 4464.
    bar.InThumbMessage = thumb;
    bar.ThumbMessagePos = r.Pos;
    Control->Perform(Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(r.Code, r.Pos), 0);
    // The bar is looked up again, so no reference is held across the handler, which may run
    // arbitrary code on the control.
    TControlTree::Bar(Control, Bar).InThumbMessage = false;
  }
}

}  // namespace

TWindowScrollBar& TControlTree::Bar(TWinControl* Control, Integer Bar) {
  // The scroll state is created on first use, so callers may dereference FScroll once they have
  // called this.
  if (Control->FScroll == nullptr) Control->FScroll = std::make_unique<TWinControl::TScrollState>();
  return Control->FScroll->Bars[Bar == SB_VERT ? 1 : 0];
}

TRect TControlTree::ScrollBarRect(TWinControl* Control, Integer Bar) {
  // Without the style bit the rectangle is empty, so hit tests miss the bar and damaging it covers
  // nothing.
  if ((Control->FStyle & BarStyle(Bar)) == 0) return TRect();
  const TRect client = ClientInWindow(Control);
  if (Bar == SB_VERT) return TRect(client.Right, client.Top, client.Right + GetSystemMetrics(SM_CXVSCROLL), client.Bottom);
  return TRect(client.Left, client.Bottom, client.Right, client.Bottom + GetSystemMetrics(SM_CYHSCROLL));
}

TScrollBarState TControlTree::ScrollBarStateOf(TWinControl* Control, Integer BarKind) {
  // This call must come first: it guarantees the FScroll that the tracking check below
  // dereferences.
  const TWindowScrollBar& bar = Bar(Control, BarKind);
  TScrollBarState state;
  state.Bounds = ScrollBarRect(Control, BarKind);
  state.Vertical = BarKind == SB_VERT;
  state.Info = bar.Info;
  state.Enabled = !bar.Disabled && Control->Enabled();
  state.DisabledArrows = bar.DisabledArrows;
  // The tracker's changes go into the copy for the tracked bar alone; the stored record stays as
  // SetScrollInfo left it.
  if (Control->FScroll->TrackedBar == BarKind) Control->FScroll->Tracker.ApplyTo(state);
  return state;
}

void TControlTree::PaintFrame(TWinControl* Control, HDC DC) {
  if (DC == nullptr) return;
  TRect r(0, 0, Control->FWidth, Control->FHeight);
  // BF_ADJUST shrinks r past each edge drawn, so several border styles nest from the outside in
  // instead of painting over each other.
  if (Control->FExStyle & WS_EX_CLIENTEDGE) DrawEdge(DC, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (Control->FExStyle & WS_EX_STATICEDGE) DrawEdge(DC, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  if (Control->FStyle & WS_BORDER) {
    HBRUSH frame = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(clWindowFrame)));
    FrameRect(DC, r, frame);
    DeleteObject(frame);
  }
  const bool vert = (Control->FStyle & WS_VSCROLL) != 0, horz = (Control->FStyle & WS_HSCROLL) != 0;
  if (vert) PaintScrollBar(DC, ScrollBarStateOf(Control, SB_VERT));
  if (horz) PaintScrollBar(DC, ScrollBarStateOf(Control, SB_HORZ));
  // Each bar stops at the client area's edge, so with both shown neither covers the square where
  // they would meet; it is filled here.
  if (vert && horz) {
    const TRect v = ScrollBarRect(Control, SB_VERT), h = ScrollBarRect(Control, SB_HORZ);
    HBRUSH face = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(clBtnFace)));
    FillRect(DC, TRect(v.Left, h.Top, v.Right, h.Bottom), face);
    DeleteObject(face);
  }
}

LRESULT TControlTree::HitTest(TWinControl* Control, TPoint Screen) {
  const TPoint client = Control->ScreenToClient(Screen);
  const TRect insets = ClientInsets(Control);
  // Adding the left and top insets turns client coordinates into window coordinates, the space of
  // all the rectangles tested below.
  const TPoint p(client.X + insets.Left, client.Y + insets.Top);
  if (!PtInRect(TRect(0, 0, Control->FWidth, Control->FHeight), p)) return HTNOWHERE;
  if (PtInRect(ClientInWindow(Control), p)) return HTCLIENT;
  if (PtInRect(ScrollBarRect(Control, SB_VERT), p)) return HTVSCROLL;
  if (PtInRect(ScrollBarRect(Control, SB_HORZ), p)) return HTHSCROLL;
  // What remains is the edges and the corner between two bars.
  return HTBORDER;
}

// Returns true when the message is used up by a bar. A press needs a scroll-bar hit code; the
// other messages count only while TrackedBar names a bar, and -1 means none.
bool TControlTree::ScrollBarMouse(TWinControl* Control, UINT Msg, TPoint WindowPoint, LRESULT HitTest) {
  if (Msg == WM_NCLBUTTONDOWN) {
    if (HitTest != HTVSCROLL && HitTest != HTHSCROLL) return false;
    const Integer bar = HitTest == HTVSCROLL ? SB_VERT : SB_HORZ;
    // The comma expression calls Bar first for its side effect of creating FScroll, which is then
    // dereferenced.
    TWinControl::TScrollState& scroll = (TControlTree::Bar(Control, bar), *Control->FScroll);
    const TScrollRequests requests = scroll.Tracker.MouseDown(ScrollBarStateOf(Control, bar), WindowPoint);
    // The tracker did not take the press, so there is nothing to capture or repeat, but the click
    // still belonged to the bar.
    if (!scroll.Tracker.Active()) return true;
    // Set before the repaint and the messages, so that ScrollBarStateOf already applies the
    // tracker when the handler or the painting asks.
    scroll.TrackedBar = bar;
    SetCapture(Control->Handle());
    // Holding an arrow or the track repeats; a thumb drag follows the mouse and needs no timer.
    if (!scroll.Tracker.Dragging()) SetTimer(Control->Handle(), kScrollRepeatTimer, ScrollBarRepeatDelay);
    DamageBar(Control, bar);
    SendScroll(Control, bar, requests);
    return true;
  }
  if (Control->FScroll == nullptr || Control->FScroll->TrackedBar < 0) return false;
  TWinControl::TScrollState& scroll = *Control->FScroll;
  const Integer bar = scroll.TrackedBar;
  switch (Msg) {
    case WM_MOUSEMOVE:
      SendScroll(Control, bar, scroll.Tracker.MouseMove(ScrollBarStateOf(Control, bar), WindowPoint));
      DamageBar(Control, bar);
      return true;
    case WM_TIMER:
      // Setting the same timer id again replaces the initial delay with the repeat interval. It is
      // done before the handler runs, so a handler that ends the tracking can still stop the
      // timer.
      SetTimer(Control->Handle(), kScrollRepeatTimer, ScrollBarRepeatInterval);
      SendScroll(Control, bar, scroll.Tracker.Repeat(ScrollBarStateOf(Control, bar)));
      DamageBar(Control, bar);
      return true;
    case WM_LBUTTONUP: {
      const TScrollRequests requests = scroll.Tracker.MouseUp(ScrollBarStateOf(Control, bar), WindowPoint);
      // Tracking ends before the capture is released, so a WM_CAPTURECHANGED caused by the release
      // finds no tracked bar and is not taken for a cancel. The requests were collected beforehand
      // and go out last, when the handler sees an idle bar.
      scroll.TrackedBar = -1;
      KillTimer(Control->Handle(), kScrollRepeatTimer);
      if (GetCapture() == Control->FHandle) ReleaseCapture();
      DamageBar(Control, bar);
      SendScroll(Control, bar, requests);
      return true;
    }
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      // Losing the capture drops the gesture without sending any further scroll request.
      scroll.Tracker.Cancel();
      scroll.TrackedBar = -1;
      KillTimer(Control->Handle(), kScrollRepeatTimer);
      DamageBar(Control, bar);
      return true;
    default:
      return Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST;  // other buttons wait for the release
  }
}

// ---- the scroll-bar functions ----------------------------------------------------------------

namespace {

// Shows or hides a bar; a change of the frame re-lays the client area out.
void ShowBar(TWinControl* Control, Integer Bar, bool Show) {
  const DWORD style = Show ? Control->Style() | BarStyle(Bar) : Control->Style() & ~BarStyle(Bar);
  Control->SetStyle(style);
}

}  // namespace

// Changes just the fields named in fMask, then normalises the whole record, so a new range or page
// can also move the position. Returns the position after clamping, or 0 for an unknown window, a
// null Info or another bar code.
Integer SetScrollInfo(HWND Wnd, Integer Bar, const SCROLLINFO* Info, bool Redraw) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr || Info == nullptr || (Bar != SB_HORZ && Bar != SB_VERT)) return 0;
  TWindowScrollBar& bar = TControlTree::Bar(control, Bar);
  bar.Known = true;
  if (Info->fMask & SIF_RANGE) {
    bar.Info.nMin = Info->nMin;
    bar.Info.nMax = Info->nMax;
  }
  if (Info->fMask & SIF_PAGE) bar.Info.nPage = Info->nPage;
  if (Info->fMask & SIF_POS) bar.Info.nPos = Info->nPos;
  NormaliseInfo(bar.Info);
  // A position update alone never shows, hides or disables the bar. When range or page change, a
  // bar with nothing to scroll is hidden, or with SIF_DISABLENOSCROLL stays in place disabled.
  if (Info->fMask & (SIF_RANGE | SIF_PAGE)) {
    const bool scrollable = ScrollBarScrollable(bar.Info);
    const bool keep = (Info->fMask & SIF_DISABLENOSCROLL) != 0;
    bar.Disabled = !scrollable && keep;
    ShowBar(control, Bar, scrollable || keep);
  }
  if (Redraw) DamageBar(control, Bar);
  return bar.Info.nPos;
}

bool GetScrollInfo(HWND Wnd, Integer Bar, SCROLLINFO* Info) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr || Info == nullptr || (Bar != SB_HORZ && Bar != SB_VERT)) return false;
  const TWindowScrollBar& bar = TControlTree::Bar(control, Bar);
  // A bar that was neither configured nor shown has no values to report; one hidden after being
  // set up still answers.
  if (!bar.Known && (control->Style() & BarStyle(Bar)) == 0) return false;
  const TScrollBarState state = TControlTree::ScrollBarStateOf(control, Bar);
  if (Info->fMask & SIF_RANGE) {
    Info->nMin = bar.Info.nMin;
    Info->nMax = bar.Info.nMax;
  }
  if (Info->fMask & SIF_PAGE) Info->nPage = bar.Info.nPage;
  if (Info->fMask & SIF_POS) Info->nPos = bar.Info.nPos;
  // The position of the thumb message being handled wins, then the live position of a drag, then
  // the stored one.
  if (Info->fMask & SIF_TRACKPOS)
    Info->nTrackPos = bar.InThumbMessage ? bar.ThumbMessagePos : state.Tracking ? state.Info.nTrackPos : bar.Info.nPos;
  return true;
}

Integer SetScrollPos(HWND Wnd, Integer Bar, Integer Pos, bool Redraw) {
  // Read before the update, which overwrites it; the caller gets the previous position, or 0 if
  // there was none to read.
  const Integer old = GetScrollPos(Wnd, Bar);
  SCROLLINFO info;
  info.fMask = SIF_POS;
  info.nPos = Pos;
  SetScrollInfo(Wnd, Bar, &info, Redraw);
  return old;
}

Integer GetScrollPos(HWND Wnd, Integer Bar) {
  SCROLLINFO info;
  info.fMask = SIF_POS;
  // 0 can mean a failed lookup as well as a real position.
  return GetScrollInfo(Wnd, Bar, &info) ? info.nPos : 0;
}

bool SetScrollRange(HWND Wnd, Integer Bar, Integer Min, Integer Max, bool Redraw) {
  if (FindControl(Wnd) == nullptr) return false;
  SCROLLINFO info;
  // Page and position are not in the mask and keep their values, except where NormaliseInfo pulls
  // them into the new range. The bar may appear or vanish as a result.
  info.fMask = SIF_RANGE;
  info.nMin = Min;
  info.nMax = Max;
  SetScrollInfo(Wnd, Bar, &info, Redraw);
  return true;
}

bool ShowScrollBar(HWND Wnd, Integer Bar, bool Show) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return false;
  for (Integer b : {SB_HORZ, SB_VERT})
    if (Bar == b || Bar == SB_BOTH) {
      // Marks the bar as set up, so GetScrollInfo keeps working after it is hidden.
      TControlTree::Bar(control, b).Known = true;
      ShowBar(control, b, Show);
    }
  return true;
}

bool EnableScrollBar(HWND Wnd, UINT Bar, UINT Arrows) {
  TWinControl* control = FindControl(Wnd);
  if (control == nullptr) return false;
  for (Integer b : {SB_HORZ, SB_VERT})
    if (static_cast<Integer>(Bar) == b || Bar == SB_BOTH) {
      // Arrow flags are stored apart from Disabled, which SetScrollInfo controls; ScrollBarStateOf
      // hands both to painting and tracking.
      TControlTree::Bar(control, b).DisabledArrows = Arrows;
      DamageBar(control, b);
    }
  return true;
}
