/*
 * Implements the rectangle helpers as plain arithmetic on the four edges, with no shared state.
 * Emptiness is decided in one place, IsRectEmpty, which the intersection and union build on. Both
 * combine their inputs into a new value before writing the result, so the destination may be one
 * of the inputs.
 */
#include "platform/graphics/GdiTypes.h"

#include <algorithm>

bool IsRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

bool SetRect(TRect& r, Integer left, Integer top, Integer right, Integer bottom) {
  r = TRect(left, top, right, bottom);
  return true;
}

bool SetRectEmpty(TRect& r) {
  r = TRect();
  return true;
}

// Negative amounts shrink the rectangle and may cross its edges: 0..4 with dx -3 becomes 3..1,
// which IsRectEmpty reports as empty.
bool InflateRect(TRect& r, Integer dx, Integer dy) {
  r.Left -= dx;
  r.Top -= dy;
  r.Right += dx;
  r.Bottom += dy;
  return true;
}

bool OffsetRect(TRect& r, Integer dx, Integer dy) {
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
  return true;
}

// Compares the edges themselves, so two empty rectangles with different coordinates are not equal.
bool EqualRect(const TRect& a, const TRect& b) { return a == b; }

// With edges 0..10, X 9 is inside and X 10 is not, so adjacent rectangles never share a point.
bool PtInRect(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

bool IntersectRect(TRect& dst, const TRect& a, const TRect& b) {
  TRect r(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom));
  if (IsRectEmpty(r)) {
    dst = TRect();
    return false;
  }
  dst = r;
  return true;
}

bool UnionRect(TRect& dst, const TRect& a, const TRect& b) {
  if (IsRectEmpty(a)) {
    dst = IsRectEmpty(b) ? TRect() : b;
  } else if (IsRectEmpty(b)) {
    dst = a;
  } else {
    dst = TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom));
  }
  return !IsRectEmpty(dst);
}
