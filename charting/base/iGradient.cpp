// FillGradient: N + 1 strokes, stroke k in the colour mixed at t = k / N.

#include <algorithm>

#include "charting/base/iDrawing.h"
#include "platform/graphics/Colors.h"
#include "platform/system/MathUtils.h"

namespace {

Integer RoundInt(double value) { return static_cast<Integer>(Round(value)); }

// The colour at fraction t from First to Second, each of red, green and blue rounded.
TColor Mix(COLORREF first, COLORREF second, double t) {
  auto part = [t](Integer a, Integer b) { return RoundInt(t * b + (1 - t) * a); };
  return static_cast<TColor>(RGB(part(GetRValue(first), GetRValue(second)),
                                 part(GetGValue(first), GetGValue(second)),
                                 part(GetBValue(first), GetBValue(second))));
}

bool StartsWithStart(TiFillDirection direction) {
  switch (direction) {
    case ifdTopBottom: case ifdLeftRight: case ifdTopLeftBottomRight: case ifdBottomLeftTopRight:
    case ifdRectangleOut: case ifdCircleOut:
      return true;
    default:
      return false;
  }
}

void Line(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2) {
  canvas->MoveTo(x1, y1);
  canvas->LineTo(x2, y2);
}

}  // namespace

void FillGradient(TCanvas* Canvas, const TRect& Rect, TiFillDirection Direction, TColor StartColor, TColor StopColor) {
  const Integer w = Rect.Right - Rect.Left;
  const Integer h = Rect.Bottom - Rect.Top;
  const Integer m = std::max(Rect.Right, Rect.Bottom);
  const double halfWidth = (Rect.Right - 1) / 2.0;
  const double halfHeight = (Rect.Bottom - 1) / 2.0;

  Integer steps = 0;
  Integer penWidth = 1;
  switch (Direction) {
    case ifdTopBottom: case ifdBottomTop: steps = h - 1; break;
    case ifdLeftRight: case ifdRightLeft: steps = w - 1; break;
    case ifdRectangleOut: case ifdRectangleIn: steps = (m - 1) / 3, penWidth = 2; break;
    case ifdCircleOut: case ifdCircleIn: steps = (m - 1) / 8, penWidth = 16; break;
    default: steps = 2 * m - 2; break;
  }
  if (steps < 0 || w <= 0 || h <= 0) return;

  const COLORREF first = ColorToRGB(StartsWithStart(Direction) ? StartColor : StopColor);
  const COLORREF second = ColorToRGB(StartsWithStart(Direction) ? StopColor : StartColor);
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(penWidth);
  for (Integer k = 0; k <= steps; ++k) {
    // One stroke alone (an area a pixel thick) takes the first colour.
    const double t = steps > 0 ? static_cast<double>(k) / steps : 0.0;
    Canvas->Pen()->SetColor(Mix(first, second, t));
    switch (Direction) {
      case ifdTopBottom: case ifdBottomTop:
        Line(Canvas, Rect.Left, Rect.Top + k, Rect.Right, Rect.Top + k);
        break;
      case ifdLeftRight: case ifdRightLeft:
        Line(Canvas, Rect.Left + k, Rect.Top, Rect.Left + k, Rect.Bottom);
        break;
      case ifdTopLeftBottomRight: case ifdBottomRightTopLeft:
        Line(Canvas, RoundInt(2 * t * (Rect.Right - 1)) - 1, 0, -1, RoundInt(2 * t * (Rect.Bottom - 1)));
        break;
      case ifdBottomLeftTopRight: case ifdTopRightBottomLeft:
        Line(Canvas, 0, (Rect.Bottom - 1) - RoundInt(2 * t * (Rect.Bottom - 1)), RoundInt(2 * t * (Rect.Right - 1)),
             Rect.Bottom - 1);
        break;
      case ifdRectangleOut: case ifdRectangleIn:
        Canvas->Rectangle(RoundInt(halfWidth - t * halfWidth), RoundInt(halfHeight - t * halfHeight),
                          RoundInt(halfWidth + t * halfWidth), RoundInt(halfHeight + t * halfHeight));
        break;
      case ifdCircleOut: case ifdCircleIn: {
        const double rx = 1.414 * t * halfWidth;
        const double ry = 1.414 * t * halfHeight;
        Canvas->Ellipse(RoundInt(halfWidth - rx), RoundInt(halfHeight - ry), RoundInt(halfWidth + rx),
                        RoundInt(halfHeight + ry));
        break;
      }
    }
  }
  if (Direction == ifdRectangleOut || Direction == ifdRectangleIn)
    Canvas->SetPixels(RoundInt(halfWidth), RoundInt(halfHeight), Direction == ifdRectangleOut ? StartColor : StopColor);
}
