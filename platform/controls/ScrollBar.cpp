/*
 * Turns mouse, keyboard, timer and parent messages into scroll requests that all end in DoScroll,
 * which works out the new position, offers it to OnScroll and sets it. FTracker knows which part
 * of the bar is held and answers mouse events and timer ticks with requests; Apply carries them
 * out and redraws. A held arrow or trough repeats by a timer that runs from MouseDown until the
 * release, a cancel or a stale tick. When the control is a size grip, the mouse sizes the form and
 * keys do not scroll.
 */
#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/classes/MessageLoop.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/Exceptions.h"

const TClassInfo& TScrollBar::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TScrollBar, TWinControl>(u"TScrollBar")
                                     .Property(u"Kind", &TScrollBar::Kind, &TScrollBar::SetKind)
                                     .Default(sbHorizontal)
                                     .Property(u"LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange)
                                     .Default(1)
                                     .Property(u"Max", &TScrollBar::Max, &TScrollBar::SetMax)
                                     .Default(100)
                                     .Property(u"Min", &TScrollBar::Min, &TScrollBar::SetMin)
                                     .Default(0)
                                     .Property(u"PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize)
                                     .Default(0)
                                     .Property(u"Position", &TScrollBar::Position, &TScrollBar::SetPosition)
                                     .Default(0)
                                     .Property(u"SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange)
                                     .Default(1)
                                     .Property(u"TabOrder", &TScrollBar::TabOrder, &TScrollBar::SetTabOrder)
                                     .Property(u"TabStop", &TScrollBar::TabStop, &TScrollBar::SetTabStop)
                                     .Default(true)
                                     .Property(u"OnChange", &TScrollBar::OnChange)
                                     .Property(u"OnScroll", &TScrollBar::OnScroll)
                                     .Property(u"OnEnter", &TScrollBar::OnEnter)
                                     .Property(u"OnExit", &TScrollBar::OnExit)
                                     .Property(u"OnKeyDown", &TScrollBar::OnKeyDown)
                                     .Property(u"OnKeyPress", &TScrollBar::OnKeyPress)
                                     .Property(u"OnKeyUp", &TScrollBar::OnKeyUp)
                                     .Build();
  return info;
}

namespace {
const bool kEnumNames = [] {
  RegisterEnum<TScrollBarKind>({u"sbHorizontal", u"sbVertical"});
  RegisterEnum<TScrollCode>({u"scLineUp", u"scLineDown", u"scPageUp", u"scPageDown", u"scPosition", u"scTrack",
                             u"scTop", u"scBottom", u"scEndScroll"});
  return true;
}();

// The timer's id: the WM_TIMER case compares it, so ticks of other timers pass to the base class.
constexpr UINT_PTR RepeatTimer = 1;
}  // namespace

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = TControlStyle{csFramed, csDoubleClicks, csOpaque, csCaptureMouse};
  SetBounds(Left(), Top(), 121, ScrollBarSize);
  SetTabStop(true);
}

// A bar destroyed while one of its parts is held must not leave its timer running.
TScrollBar::~TScrollBar() { StopRepeat(); }

void TScrollBar::SetKind(TScrollBarKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  // A horizontal bar turned vertical keeps its thickness across its new length.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TScrollBar::SetParams(Integer APosition, Integer AMin, Integer AMax) {
  // Checked before any field is written, so a refused call leaves the bar as it was. A page size
  // of 20 refuses a Max of 10, even if Min is lower.
  if (AMax < AMin || AMax < FPageSize) throw EInvalidOperation(u"Scrollbar property out of range");
  APosition = std::clamp(APosition, AMin, AMax);
  // This and moved are both worked out against the old fields. Change comes last, so its handler
  // sees the new range and position together, and it is skipped when only the range changed.
  bool redraw = FMin != AMin || FMax != AMax || FPosition != APosition;
  FMin = AMin;
  FMax = AMax;
  bool moved = FPosition != APosition;
  FPosition = APosition;
  if (redraw) Invalidate();
  if (moved) Change();
}

void TScrollBar::SetPageSize(Integer Value) {
  // Values out of range are ignored without an exception, unlike in SetParams. A page can be as
  // large as the number of positions, so 0..100 allows 101; the sum is in 64 bits because a wide
  // range would overflow.
  if (Value == FPageSize || Value < 0 || static_cast<Int64>(Value) > static_cast<Int64>(FMax) - FMin + 1) return;
  FPageSize = Value;
  Invalidate();
}

void TScrollBar::Change() { OnChange(this); }

void TScrollBar::Scroll(TScrollCode ScrollCode, Integer& ScrollPos) { OnScroll(this, ScrollCode, ScrollPos); }

// Built afresh for each use, so painting and tracking work from the same current values. The
// tracker adds its own state last, over the position put in nTrackPos here.
TScrollBarState TScrollBar::ArtState() {
  TScrollBarState s;
  s.Bounds = ClientRect();
  s.Vertical = FKind == sbVertical;
  s.Info.fMask = SIF_ALL;
  s.Info.nMin = FMin;
  s.Info.nMax = FMax;
  s.Info.nPage = static_cast<UINT>(FPageSize);
  s.Info.nPos = FPosition;
  s.Info.nTrackPos = FPosition;
  s.Enabled = Enabled();
  FTracker.ApplyTo(s);
  return s;
}

void TScrollBar::PaintWindow(HDC DC) {
  if (IsSizeGrip()) PaintSizeGrip(DC, ClientRect());
  else PaintScrollBar(DC, ArtState());
}

// Line and page requests move from the current position, thumb requests take TrackPos, and the
// others ignore it. SB_ENDSCROLL moves nothing, but still reaches OnScroll with the current
// position.
void TScrollBar::DoScroll(Word Code, Integer TrackPos) {
  // Indexed by the SB_ codes, so the order must be theirs: SB_LINEUP is 0 and SB_ENDSCROLL is 8.
  static constexpr TScrollCode Codes[] = {scLineUp, scLineDown, scPageUp, scPageDown, scPosition,
                                          scTrack,  scTop,      scBottom, scEndScroll};
  // Keeps a code from a message within the table; Word has no negative values, so one test is
  // enough.
  if (Code > SB_ENDSCROLL) return;
  Integer pos = FPosition;
  switch (Code) {
    case SB_LINEUP: pos -= FSmallChange; break;
    case SB_LINEDOWN: pos += FSmallChange; break;
    case SB_PAGEUP: pos -= FLargeChange; break;
    case SB_PAGEDOWN: pos += FLargeChange; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = TrackPos; break;
    case SB_TOP: pos = FMin; break;
    case SB_BOTTOM: pos = FMax; break;
    default: break;
  }
  // The user can scroll no further than the last full page.
  SCROLLINFO info;
  info.nMin = FMin;
  info.nMax = FMax;
  info.nPage = static_cast<UINT>(FPageSize);
  // The inner max keeps the upper bound from falling below FMin, which std::clamp requires.
  // SB_BOTTOM asks for FMax and is pulled back here when the page covers more than one position.
  pos = std::clamp(pos, FMin, std::max(FMin, ScrollBarMaxPos(info)));
  // The handler gets pos by reference and may change it; what it leaves there goes to SetPosition,
  // past the clamp above.
  Scroll(Codes[Code], pos);
  SetPosition(pos);
}

void TScrollBar::Apply(const TScrollRequests& Requests) {
  for (const TScrollRequest& r : Requests) DoScroll(r.Code, r.Pos);
  // Redrawn even when the position stayed the same, because the part that looks pressed may have
  // changed.
  Invalidate();
}

void TScrollBar::StopRepeat() {
  if (!FRepeating) return;
  FRepeating = false;
  // The handle is asked for only when it exists, so that stopping a timer, as the destructor does,
  // does not create a window.
  if (HandleAllocated()) KillTimer(Handle(), RepeatTimer);
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (IsSizeGrip()) {
    // The press sizes the form as one on its bottom-right corner does (its size follows the drag).
    if (Button == mbLeft && TopLevelControl() != nullptr) {
      const TPoint screen = ClientToScreen(Point(X, Y));
      TopLevelControl()->Perform(WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MakeLParam(screen.X, screen.Y));
    }
  } else if (Button == mbLeft) {
    // Focus moves before the tracker starts, so the handlers it fires run before there is a press
    // to disturb.
    if (CanFocus()) SetFocus();
    TScrollRequests requests = FTracker.MouseDown(ArtState(), Point(X, Y));
    // A held arrow or trough needs ticks to repeat, while a dragged thumb follows the mouse.
    if (FTracker.Active() && !FTracker.Dragging()) {
      SetTimer(Handle(), RepeatTimer, ScrollBarRepeatDelay);
      FRepeating = true;
    }
    // Applied after the timer is recorded: if a scroll handler causes the press to be cancelled,
    // StopRepeat finds FRepeating set and can end the timer.
    Apply(requests);
  }
  TWinControl::MouseDown(Button, Shift, X, Y);
}

void TScrollBar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FTracker.Active()) Apply(FTracker.MouseMove(ArtState(), Point(X, Y)));
  TWinControl::MouseMove(Shift, X, Y);
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && FTracker.Active()) {
    // Stopped first, so no further tick can scroll while the handlers of the last requests run.
    StopRepeat();
    Apply(FTracker.MouseUp(ArtState(), Point(X, Y)));
  }
  TWinControl::MouseUp(Button, Shift, X, Y);
}

void TScrollBar::KeyDown(Word& Key, TShiftState Shift) {
  // The base class goes first; if a handler there sets Key to 0, no case below matches and nothing
  // scrolls.
  TWinControl::KeyDown(Key, Shift);
  if (IsSizeGrip()) return;
  bool vertical = FKind == sbVertical;
  Integer code = -1;
  switch (Key) {
    // Arrow keys work along the bar's own direction: on a horizontal bar Up and Down leave code at
    // -1 and do nothing.
    case VK_UP: code = vertical ? SB_LINEUP : -1; break;
    case VK_DOWN: code = vertical ? SB_LINEDOWN : -1; break;
    case VK_LEFT: code = vertical ? -1 : SB_LINELEFT; break;
    case VK_RIGHT: code = vertical ? -1 : SB_LINERIGHT; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: break;
  }
  if (code < 0) return;
  // A key held down scrolls many times, but the flag lets KeyUp report a single end.
  FKeyScrolled = true;
  DoScroll(static_cast<Word>(code), 0);
}

void TScrollBar::KeyUp(Word& Key, TShiftState Shift) {
  TWinControl::KeyUp(Key, Shift);
  // Each keyboard scroll ends when its key is released.
  if (FKeyScrolled) {
    FKeyScrolled = false;
    DoScroll(SB_ENDSCROLL, 0);
  }
}

void TScrollBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // Asks a dialog to leave the arrow keys to the bar instead of moving the focus with them; a
      // size grip has no use for them.
      Message.Result = IsSizeGrip() ? 0 : static_cast<LRESULT>(DLGC_WANTARROWS);
      return;
    case WM_SETCURSOR:
      if (!IsSizeGrip()) break;
      SetCursorShape(crSizeNWSE);
      // A result of 1 and the return say that the cursor is set, so the base class does not
      // replace it.
      Message.Result = 1;
      return;
    case WM_TIMER:
      if (Message.WParam != RepeatTimer) break;
      if (!FTracker.Active()) {
        // A tick left over from a press that has ended.
        KillTimer(Handle(), RepeatTimer);
        FRepeating = false;
        return;
      }
      // After the first delay the held part repeats at the faster rate.
      SetTimer(Handle(), RepeatTimer, ScrollBarRepeatInterval);
      // Setting a timer with the same id replaces the running one, so re-arming it on each tick
      // still leaves a single timer.
      Apply(FTracker.Repeat(ArtState()));
      return;
    case CN_HSCROLL:
    case CN_VSCROLL:
      // The high word carries a signed 16-bit position, so the cast brings back its sign: 0xFFFB
      // becomes -5. It counts for the two thumb codes only.
      DoScroll(LoWord(static_cast<DWORD>(Message.WParam)), static_cast<SmallInt>(HiWord(static_cast<DWORD>(Message.WParam))));
      return;
    case WM_CAPTURECHANGED:
      // Released by our own button-up: that ends the press itself.
      if (Message.LParam == 0) break;
      // Capture taken by another window ends the press the same way cancel-mode does.
      [[fallthrough]];
    case WM_CANCELMODE:
      if (FTracker.Active()) {
        // The timer and the tracker are ended before the end is reported, so OnScroll runs with
        // the press already over. The position stays where the scrolling had brought it.
        StopRepeat();
        FTracker.Cancel();
        DoScroll(SB_ENDSCROLL, 0);
        Invalidate();
      }
      break;
    case CM_ENABLEDCHANGED:
      // Passed on first, so the redraw comes after the base class has dealt with the change.
      TWinControl::Dispatch(Message);
      Invalidate();
      return;
  }
  TWinControl::Dispatch(Message);
}
