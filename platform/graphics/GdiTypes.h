#pragma once
// Points, sizes and rectangles with the framework's field names, the rectangle helpers drawing
// code calls, and the handle types of the GDI-style functions. A rectangle excludes its Right
// column and Bottom row, as every drawing routine here assumes.

#include "platform/system/Types.h"

struct TPoint {
  Integer X = 0;
  Integer Y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(Integer x, Integer y) : X(x), Y(y) {}
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  Integer cx = 0;
  Integer cy = 0;
  constexpr TSize() = default;
  constexpr TSize(Integer w, Integer h) : cx(w), cy(h) {}
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(Integer l, Integer t, Integer r, Integer b) : Left(l), Top(t), Right(r), Bottom(b) {}
  constexpr TRect(TPoint topLeft, TPoint bottomRight)
      : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}
  constexpr Integer Width() const { return Right - Left; }
  constexpr Integer Height() const { return Bottom - Top; }
  constexpr TPoint TopLeft() const { return TPoint(Left, Top); }
  constexpr TPoint BottomRight() const { return TPoint(Right, Bottom); }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

using POINT = TPoint;
using SIZE = TSize;
using RECT = TRect;
using COLORREF = DWORD;

constexpr TRect Rect(Integer left, Integer top, Integer right, Integer bottom) { return TRect(left, top, right, bottom); }
constexpr TRect Bounds(Integer left, Integer top, Integer width, Integer height) {
  return TRect(left, top, left + width, top + height);
}
constexpr TPoint Point(Integer x, Integer y) { return TPoint(x, y); }
constexpr TPoint CenterPoint(const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// The Win32 rectangle routines. A rectangle with Right <= Left or Bottom <= Top is empty.
bool IsRectEmpty(const TRect& r);
bool SetRect(TRect& r, Integer left, Integer top, Integer right, Integer bottom);
bool SetRectEmpty(TRect& r);
bool InflateRect(TRect& r, Integer dx, Integer dy);
bool OffsetRect(TRect& r, Integer dx, Integer dy);
bool EqualRect(const TRect& a, const TRect& b);
bool PtInRect(const TRect& r, TPoint p);
// dst := a ∩ b; false (and dst emptied to 0,0,0,0) when they do not overlap.
bool IntersectRect(TRect& dst, const TRect& a, const TRect& b);
// dst := the smallest rectangle holding both; empty inputs are ignored.
bool UnionRect(TRect& dst, const TRect& a, const TRect& b);

// Handles. A device context is a drawing surface with its GDI state (see DeviceContext.h); the
// other handles are GDI objects freed with DeleteObject.
class TDeviceContext;
using HDC = TDeviceContext*;

class TGdiHandleObject {
public:
  virtual ~TGdiHandleObject() = default;
};
using HGDIOBJ = TGdiHandleObject*;

class TRegionObject;
class TFontObject;
class TPenObject;
class TBrushObject;
class TBitmapObject;
using HRGN = TRegionObject*;
using HFONT = TFontObject*;
using HPEN = TPenObject*;
using HBRUSH = TBrushObject*;
using HBITMAP = TBitmapObject*;
