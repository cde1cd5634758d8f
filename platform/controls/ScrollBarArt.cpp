/*
 * Turns a scroll bar's state into rectangles, paints from them, and converts mouse input into
 * scroll requests. Layout runs in two steps: the arrows and track are cut from the bounds, then
 * the thumb is sized and placed in the track. Hit-testing and painting both start from that
 * layout, so what is drawn and what reacts agree. The tracker keeps just the held part, last
 * pointer, grab offset and last drag position between calls. It starts with a press, ends with a
 * release or Cancel, and is given the current bar state for each mouse or timer event.
 */
#include "platform/controls/ScrollBarArt.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/graphics/DeviceContext.h"

namespace {

// a * b / c rounded to nearest, in 64 bits so large ranges do not overflow.
Integer MulDivRound(Int64 a, Int64 b, Int64 c) {
  // Callers may pass an empty span as divisor; the result is then 0 instead of a division fault.
  if (c == 0) return 0;
  Int64 p = a * b;
  // Integer division truncates, so half the divisor is added first: 6705 / 90 is 74.5 and becomes
  // 6750 / 90 = 75.
  Int64 q = (p >= 0) == (c > 0) ? (p + std::abs(c) / 2) / c : (p - std::abs(c) / 2) / c;
  return static_cast<Integer>(q);
}

// Positions along the bar's length, whatever its orientation.
Integer Start(const TRect& r, bool vertical) { return vertical ? r.Top : r.Left; }
Integer End(const TRect& r, bool vertical) { return vertical ? r.Bottom : r.Right; }
TRect Span(const TRect& bar, bool vertical, Integer from, Integer to) {
  return vertical ? TRect(bar.Left, from, bar.Right, to) : TRect(from, bar.Top, to, bar.Bottom);
}

// The track fields are filled in even when HasThumb is false; ThumbLength is then 0 or a length
// that did not fit the track.
struct TThumbGeometry {
  Integer TrackStart = 0, TrackLength = 0, ThumbLength = 0;
  bool HasThumb = false;
};

TThumbGeometry ThumbGeometry(const TScrollBarState& s, const TScrollBarLayout& l) {
  TThumbGeometry g;
  g.TrackStart = Start(l.Track, s.Vertical);
  g.TrackLength = std::max(0, End(l.Track, s.Vertical) - g.TrackStart);
  if (!s.Enabled || !ScrollBarScrollable(s.Info)) return g;
  // Both ends of the range count, so 0..99 is 100 positions; widening before the subtraction keeps
  // extreme limits from overflowing.
  Int64 range = static_cast<Int64>(s.Info.nMax) - s.Info.nMin + 1;
  // The thumb takes the share of the track that the page takes of the range: a track of 166 with
  // page 10 of 100 gives 16.6, rounded to 17. Without a page size there is no proportion, so the
  // thumb has a fixed length.
  g.ThumbLength = s.Info.nPage == 0 ? ScrollBarSize : MulDivRound(g.TrackLength, s.Info.nPage, range);
  g.ThumbLength = std::max(g.ThumbLength, ScrollBarMinThumb);
  // Tested after the minimum is applied, so a track shorter than the minimum thumb shows none.
  g.HasThumb = g.ThumbLength <= g.TrackLength;
  return g;
}

TScrollBarLayout ArrowsAndTrack(const TScrollBarState& s) {
  TScrollBarLayout l;
  const TRect& b = s.Bounds;
  Integer from = Start(b, s.Vertical), to = End(b, s.Vertical);
  // A bar shorter than two arrows splits its length between them and has no track.
  Integer arrow = std::min(ScrollBarSize, std::max(0, to - from) / 2);
  l.LineUp = Span(b, s.Vertical, from, from + arrow);
  l.LineDown = Span(b, s.Vertical, to - arrow, to);
  l.Track = Span(b, s.Vertical, from + arrow, to - arrow);
  return l;
}

// COLORREF holds red in its low byte, while the pattern pixels hold blue there, so the channels
// are repacked rather than copied.
std::uint32_t PatternPixel(TColor color) {
  COLORREF c = ColorToRGB(color);
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}

// The page areas' 50% checker of highlight and face.
void FillPageArea(HDC dc, const TRect& r, bool pressed) {
  if (IsRectEmpty(r)) return;
  auto pixels = std::make_shared<std::vector<std::uint32_t>>(64);
  std::uint32_t light = PatternPixel(clBtnHighlight), face = PatternPixel(clBtnFace);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) (*pixels)[static_cast<std::size_t>(y * 8 + x)] = (x + y) % 2 == 0 ? light : face;
  LOGBRUSH lb;
  lb.lbStyle = BS_PATTERN;
  TBrushObject brush(lb);
  brush.PatternWidth = 8;
  brush.PatternHeight = 8;
  brush.Pattern = std::move(pixels);
  // The brush is a local passed by address and owns its pixels, so it needs no DeleteObject and
  // must outlive this call.
  FillRect(dc, r, &brush);
  // A held page area shows dark, as the inverse of its checker.
  if (pressed) InvertRect(dc, r);
}

void PaintArrow(HDC dc, const TScrollBarState& s, TScrollBarPart part, const TRect& r) {
  if (IsRectEmpty(r)) return;
  Cardinal kind = part == sbpLineUp ? (s.Vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT)
                                    : (s.Vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
  if (s.Pressed == part) kind |= DFCS_PUSHED | DFCS_FLAT;
  if (!ScrollBarArrowEnabled(s, part)) kind |= DFCS_INACTIVE;
  TRect box = r;
  DrawFrameControl(dc, &box, DFC_SCROLL, kind);
}

}  // namespace

TRect TScrollBarLayout::PartRect(TScrollBarPart Part) const {
  switch (Part) {
    case sbpLineUp: return LineUp;
    case sbpPageUp: return PageUp;
    case sbpThumb: return Thumb;
    case sbpPageDown: return PageDown;
    case sbpLineDown: return LineDown;
    case sbpNowhere: break;
  }
  return TRect();
}

Integer ScrollBarMaxPos(const SCROLLINFO& Info) {
  if (Info.nPage == 0) return Info.nMax;
  // The lower bound makes an oversized page yield nMin, which ScrollBarScrollable reads as nothing
  // to scroll. For 0..99 with page 10 the result is 90, where the last page shows 90..99.
  return static_cast<Integer>(std::max<Int64>(Info.nMin, static_cast<Int64>(Info.nMax) - Info.nPage + 1));
}

bool ScrollBarScrollable(const SCROLLINFO& Info) { return ScrollBarMaxPos(Info) > Info.nMin; }

// One disabled arrow leaves the bar active, so the thumb and page areas still work; both disabled
// stop the whole bar.
bool ScrollBarActive(const TScrollBarState& State) {
  return State.Enabled && ScrollBarScrollable(State.Info) && State.DisabledArrows != ESB_DISABLE_BOTH;
}

bool ScrollBarArrowEnabled(const TScrollBarState& State, TScrollBarPart Arrow) {
  if (!State.Enabled || !ScrollBarScrollable(State.Info)) return false;
  UINT flag = Arrow == sbpLineUp ? ESB_DISABLE_LTUP : ESB_DISABLE_RTDN;
  return (State.DisabledArrows & flag) == 0;
}

// With bounds 0..200, range 0..99, page 10 and position 45, the track is 17..183 and the thumb 17
// long. Its travel is 149, so it starts at 17 + 45 * 149 / 90 = 92, giving PageUp 17..92, Thumb
// 92..109 and PageDown 109..183.
TScrollBarLayout ScrollBarLayout(const TScrollBarState& State) {
  TScrollBarLayout l = ArrowsAndTrack(State);
  TThumbGeometry g = ThumbGeometry(State, l);
  l.HasThumb = g.HasThumb;
  if (!g.HasThumb) {
    l.PageUp = l.Track;
    return l;
  }
  const SCROLLINFO& i = State.Info;
  Integer maxPos = ScrollBarMaxPos(i);
  // HasThumb implies maxPos is above nMin, which std::clamp needs for its bounds and which keeps
  // the divisor below from being zero.
  Integer pos = std::clamp(State.Tracking ? i.nTrackPos : i.nPos, i.nMin, maxPos);
  Integer thumbStart = g.TrackStart + MulDivRound(static_cast<Int64>(pos) - i.nMin, g.TrackLength - g.ThumbLength,
                                                  static_cast<Int64>(maxPos) - i.nMin);
  Integer trackEnd = g.TrackStart + g.TrackLength;
  l.PageUp = Span(State.Bounds, State.Vertical, g.TrackStart, thumbStart);
  l.Thumb = Span(State.Bounds, State.Vertical, thumbStart, thumbStart + g.ThumbLength);
  l.PageDown = Span(State.Bounds, State.Vertical, thumbStart + g.ThumbLength, trackEnd);
  return l;
}

TScrollBarPart ScrollBarHitTest(const TScrollBarState& State, TPoint Point) {
  if (!PtInRect(State.Bounds, Point)) return sbpNowhere;
  TScrollBarLayout l = ScrollBarLayout(State);
  if (PtInRect(l.LineUp, Point)) return sbpLineUp;
  if (PtInRect(l.LineDown, Point)) return sbpLineDown;
  // Must come before the page tests: without a thumb PageUp covers the whole track, yet the track
  // must not react.
  if (!l.HasThumb) return sbpNowhere;
  if (PtInRect(l.Thumb, Point)) return sbpThumb;
  if (PtInRect(l.PageUp, Point)) return sbpPageUp;
  if (PtInRect(l.PageDown, Point)) return sbpPageDown;
  return sbpNowhere;
}

// The inverse of the thumb placement in ScrollBarLayout. A thumb start of 92 on a track starting
// at 17 with travel 149 and maximum 90 gives 75 * 90 / 149 = 45. When there are more positions
// than pixels of travel, a drag cannot reach each one.
Integer ScrollBarPosFromThumb(const TScrollBarState& State, Integer ThumbStart) {
  TScrollBarLayout l = ArrowsAndTrack(State);
  TThumbGeometry g = ThumbGeometry(State, l);
  const SCROLLINFO& i = State.Info;
  Integer travel = g.TrackLength - g.ThumbLength;
  // A thumb that fills the track cannot move, and its zero travel would be the divisor below.
  if (!g.HasThumb || travel <= 0) return i.nMin;
  Integer offset = std::clamp(ThumbStart - g.TrackStart, 0, travel);
  return i.nMin + MulDivRound(offset, static_cast<Int64>(ScrollBarMaxPos(i)) - i.nMin, travel);
}

Word ScrollBarPartCode(TScrollBarPart Part) {
  switch (Part) {
    case sbpLineUp: return SB_LINEUP;
    case sbpPageUp: return SB_PAGEUP;
    case sbpThumb: return SB_THUMBTRACK;
    case sbpPageDown: return SB_PAGEDOWN;
    case sbpLineDown: return SB_LINEDOWN;
    case sbpNowhere: break;
  }
  return SB_ENDSCROLL;
}

void PaintScrollBar(HDC DC, const TScrollBarState& State) {
  if (DC == nullptr || IsRectEmpty(State.Bounds)) return;
  TScrollBarLayout l = ScrollBarLayout(State);
  PaintArrow(DC, State, sbpLineUp, l.LineUp);
  PaintArrow(DC, State, sbpLineDown, l.LineDown);
  // PageUp also stands in for the whole track when there is no thumb, so it may only darken when a
  // thumb exists.
  FillPageArea(DC, l.PageUp, l.HasThumb && State.Pressed == sbpPageUp);
  FillPageArea(DC, l.PageDown, State.Pressed == sbpPageDown);
  if (l.HasThumb) {
    TRect thumb = l.Thumb;
    DrawEdge(DC, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
}

void PaintSizeGrip(HDC DC, const TRect& Rect) {
  if (DC == nullptr || IsRectEmpty(Rect)) return;
  HBRUSH face = CreateSolidBrush(ColorToRGB(clBtnFace));
  FillRect(DC, Rect, face);
  DeleteObject(face);
  COLORREF light = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
  Integer size = std::min({Rect.Width(), Rect.Height(), 13});
  // Ridges run from bottom-left to top-right; k counts the diagonals out from the corner pixel.
  auto diagonal = [&](Integer k, COLORREF color) {
    // Diagonal k has k pixels, from the bottom row at Right - k up to the last column at Bottom -
    // k.
    for (Integer t = 0; t < k; ++t) SetPixel(DC, Rect.Right - k + t, Rect.Bottom - 1 - t, color);
  };
  for (Integer group = 0; group < 3; ++group) {
    Integer k = 4 * group + 2;
    // A group is drawn only if its outermost diagonal fits. A size of 13 takes all three groups
    // (diagonals up to 12); a size of 9 takes two, since the third would need 12.
    if (k + 2 > size) break;
    diagonal(k, shadow);
    diagonal(k + 1, shadow);
    diagonal(k + 2, light);
  }
}

// ---- TScrollBarTracker ------------------------------------------------------------------------

bool TScrollBarTracker::PointerOnPart(const TScrollBarState& State) const {
  return ScrollBarHitTest(State, FPoint) == FPart;
}

TScrollRequests TScrollBarTracker::MouseDown(const TScrollBarState& State, TPoint Point) {
  // Cleared before the checks, so a refused press also drops an earlier one.
  FPart = sbpNowhere;
  TScrollBarPart part = ScrollBarHitTest(State, Point);
  if (part == sbpNowhere || !ScrollBarActive(State)) return {};
  if ((part == sbpLineUp || part == sbpLineDown) && !ScrollBarArrowEnabled(State, part)) return {};
  FPart = part;
  FPoint = Point;
  if (part == sbpThumb) {
    TScrollBarLayout l = ScrollBarLayout(State);
    // Remembering where the thumb was gripped keeps it from jumping to the pointer: a press at 100
    // on a thumb starting at 92 stores 8, and a move to 110 then means a thumb start of 102.
    FGrabOffset = (State.Vertical ? Point.Y : Point.X) - Start(l.Thumb, State.Vertical);
    FTrackPos = State.Info.nPos;
    return {};
  }
  return {{ScrollBarPartCode(part), 0}};
}

TScrollRequests TScrollBarTracker::Repeat(const TScrollBarState& State) {
  if (FPart == sbpNowhere || FPart == sbpThumb) return {};
  // A page area's repeat ends when the thumb has moved under the pointer: the part there changed.
  if (!PointerOnPart(State)) return {};
  return {{ScrollBarPartCode(FPart), 0}};
}

TScrollRequests TScrollBarTracker::MouseMove(const TScrollBarState& State, TPoint Point) {
  if (FPart == sbpNowhere) return {};
  // Stored for arrows and page areas too, because Repeat and ApplyTo hit-test this point later.
  FPoint = Point;
  if (FPart != sbpThumb) return {};
  Integer pos = ScrollBarPosFromThumb(State, (State.Vertical ? Point.Y : Point.X) - FGrabOffset);
  if (pos == FTrackPos) return {};
  FTrackPos = pos;
  return {{SB_THUMBTRACK, pos}};
}

TScrollRequests TScrollBarTracker::MouseUp(const TScrollBarState& State, TPoint Point) {
  if (FPart == sbpNowhere) return {};
  // The release point counts as a last move, so FTrackPos is current before SB_THUMBPOSITION
  // reports it; this may put one more SB_THUMBTRACK in front.
  TScrollRequests out = MouseMove(State, Point);
  if (FPart == sbpThumb) out.push_back({SB_THUMBPOSITION, FTrackPos});
  out.push_back({SB_ENDSCROLL, 0});
  Cancel();
  return out;
}

// FPart alone decides whether a press is active; FTrackPos keeps its last value and can still be
// read.
void TScrollBarTracker::Cancel() { FPart = sbpNowhere; }

// Old press marks are cleared first, so the hit test below sees the thumb at nPos and not at a
// stale drag position.
void TScrollBarTracker::ApplyTo(TScrollBarState& State) const {
  State.Pressed = sbpNowhere;
  State.Tracking = false;
  if (FPart == sbpThumb) {
    State.Tracking = true;
    State.Info.nTrackPos = FTrackPos;
  } else if (FPart != sbpNowhere && PointerOnPart(State)) {
    State.Pressed = FPart;
  }
}
