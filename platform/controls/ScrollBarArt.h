#pragma once
// The classic scroll bar as geometry and pictures, shared by the window scroll bars of the
// non-client frame, TScrollBar and the drop-down list: where the arrows, page areas and thumb of
// a bar lie for a SCROLLINFO, which part is under a point, the position a dragged thumb stands
// for, how a bar is painted, and what a mouse press, the auto-repeat timer, a drag and the
// release send (TScrollBarTracker). The owner keeps the timer and turns the codes into
// WM_HSCROLL/WM_VSCROLL or its own scroll handler.

#include <vector>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Gdi.h"

// The system sizes of a bar: the width of a vertical bar, the height of a horizontal one, and
// the arrow buttons' length (SM_CXVSCROLL, SM_CYHSCROLL, SM_CYVSCROLL, SM_CXHSCROLL, SM_CYVTHUMB).
constexpr Integer ScrollBarSize = 17;
// A proportional thumb never gets shorter than this, so it stays something to grab.
constexpr Integer ScrollBarMinThumb = 8;
// Auto-repeat of a held arrow or page area: the first repeat after the delay, then one per interval.
constexpr UINT ScrollBarRepeatDelay = 300;
constexpr UINT ScrollBarRepeatInterval = 50;

// Parts in the order they lie along the bar (top/left first).
enum TScrollBarPart { sbpNowhere, sbpLineUp, sbpPageUp, sbpThumb, sbpPageDown, sbpLineDown };

// Everything a bar is drawn and hit-tested from.
struct TScrollBarState {
  TRect Bounds;
  bool Vertical = true;
  SCROLLINFO Info;                       // nMin, nMax, nPage, nPos, nTrackPos
  bool Enabled = true;
  UINT DisabledArrows = ESB_ENABLE_BOTH;  // ESB_DISABLE_LTUP / ESB_DISABLE_RTDN (EnableScrollBar)
  TScrollBarPart Pressed = sbpNowhere;   // drawn pushed: an arrow sunken, a page area dark
  bool Tracking = false;                 // the thumb stands at Info.nTrackPos (being dragged)
};

// The parts' rectangles; an absent part has an empty rectangle. Without a thumb (disabled bar,
// nothing to scroll, too short a track) PageUp covers the whole track.
struct TScrollBarLayout {
  TRect LineUp, PageUp, Thumb, PageDown, LineDown;
  TRect Track;  // between the arrows
  bool HasThumb = false;
  TRect PartRect(TScrollBarPart Part) const;
};

// The largest position the bar can stand at: nMax - nPage + 1 (nMax when nPage is 0).
Integer ScrollBarMaxPos(const SCROLLINFO& Info);
// True when there is something to scroll: a page larger than the range disables the thumb.
bool ScrollBarScrollable(const SCROLLINFO& Info);
// Whether the bar takes input at all, and whether one arrow does.
bool ScrollBarActive(const TScrollBarState& State);
bool ScrollBarArrowEnabled(const TScrollBarState& State, TScrollBarPart Arrow);

TScrollBarLayout ScrollBarLayout(const TScrollBarState& State);
// The part under Point (sbpNowhere outside the bar, and on a track without a thumb).
TScrollBarPart ScrollBarHitTest(const TScrollBarState& State, TPoint Point);
// The position the thumb stands for when its leading edge (top or left) is at ThumbStart.
Integer ScrollBarPosFromThumb(const TScrollBarState& State, Integer ThumbStart);
// SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK, SB_PAGEDOWN, SB_LINEDOWN for a part (SB_ENDSCROLL for none).
Word ScrollBarPartCode(TScrollBarPart Part);

// Paints the bar over State.Bounds (coordinates of DC).
void PaintScrollBar(HDC DC, const TScrollBarState& State);
// Paints the size grip into Rect: the face with three groups of diagonal ridges at the bottom right.
void PaintSizeGrip(HDC DC, const TRect& Rect);

// One scroll request: a WM_HSCROLL/WM_VSCROLL code and, for the thumb codes, the position.
struct TScrollRequest {
  Word Code = SB_ENDSCROLL;
  Integer Pos = 0;
  friend bool operator==(const TScrollRequest&, const TScrollRequest&) = default;
};
using TScrollRequests = std::vector<TScrollRequest>;

// The mouse on a bar, from the press to the release. Each call gets the bar as it stands now
// (the owner applies the requests between calls, so the thumb moves while a page area is held).
class TScrollBarTracker {
public:
  // A press: an enabled arrow or page area sends its code at once (start the repeat timer with
  // ScrollBarRepeatDelay); the thumb starts a drag. Returns nothing when the press hits no
  // working part (then Active() stays false).
  TScrollRequests MouseDown(const TScrollBarState& State, TPoint Point);
  // The repeat timer: the held arrow or page area sends again while the pointer is over it; a
  // page area stops once the thumb has reached the pointer.
  TScrollRequests Repeat(const TScrollBarState& State);
  // The pointer moved with the button down: a dragged thumb sends SB_THUMBTRACK when the
  // position it stands for changes.
  TScrollRequests MouseMove(const TScrollBarState& State, TPoint Point);
  // The release: SB_THUMBPOSITION after a drag, then SB_ENDSCROLL.
  TScrollRequests MouseUp(const TScrollBarState& State, TPoint Point);
  // Drops a press without sending anything more (capture lost, cancel mode).
  void Cancel();

  bool Active() const { return FPart != sbpNowhere; }
  TScrollBarPart Part() const { return FPart; }
  bool Dragging() const { return FPart == sbpThumb; }
  Integer TrackPos() const { return FTrackPos; }
  // Copies the press into a state for painting: the part drawn pushed (only while the pointer is
  // over it) and the dragged thumb's position.
  void ApplyTo(TScrollBarState& State) const;

private:
  bool PointerOnPart(const TScrollBarState& State) const;
  TScrollBarPart FPart = sbpNowhere;
  TPoint FPoint;
  Integer FGrabOffset = 0;  // from the thumb's leading edge to the pointer, along the bar
  Integer FTrackPos = 0;
};
