// FillGradient: N + 1 strokes or shapes, step k in the colour mixed at t = k / N.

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
    case ifdCircleOut: case ifdCircleIn: steps = (m - 1) / 8; break;
    default: steps = 2 * m - 2; break;
  }
  if (steps < 0 || w <= 0 || h <= 0) return;

  const COLORREF first = ColorToRGB(StartsWithStart(Direction) ? StartColor : StopColor);
  const COLORREF second = ColorToRGB(StartsWithStart(Direction) ? StopColor : StartColor);
  // One stroke alone (an area a pixel thick) takes the first colour.
  auto colourAt = [&](Integer k) { return Mix(first, second, steps > 0 ? static_cast<double>(k) / steps : 0.0); };
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(penWidth);

  if (Direction == ifdTopBottom || Direction == ifdBottomTop || Direction == ifdLeftRight ||
      Direction == ifdRightLeft) {
    Canvas->Brush()->SetStyle(bsClear);
    for (Integer k = 0; k <= steps; ++k) {
      Canvas->Pen()->SetColor(colourAt(k));
      if (Direction == ifdTopBottom || Direction == ifdBottomTop)
        Line(Canvas, Rect.Left, Rect.Top + k, Rect.Right, Rect.Top + k);
      else
        Line(Canvas, Rect.Left + k, Rect.Top, Rect.Left + k, Rect.Bottom);
    }
    return;
  }

  // The other directions grow a shape from a corner or the centre. Stroked outlines leave pixels
  // between two strokes, the far row and column, and the centre unpainted, so the area is first
  // filled with the last colour and each shape is then filled, from the largest to the smallest:
  // every pixel takes the colour of the first stroke that reaches it.
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(colourAt(steps));
  Canvas->FillRect(Rect);
  for (Integer k = steps - 1; k >= 0; --k) {
    const double t = static_cast<double>(k) / steps;
    Canvas->Pen()->SetColor(colourAt(k));
    Canvas->Brush()->SetColor(colourAt(k));
    switch (Direction) {
      case ifdTopLeftBottomRight: case ifdBottomRightTopLeft: {
        const Integer x = RoundInt(2 * t * (Rect.Right - 1)) - 1, y = RoundInt(2 * t * (Rect.Bottom - 1));
        Canvas->Polygon({TPoint(-1, -1), TPoint(x, -1), TPoint(x, 0), TPoint(-1, y)});
        break;
      }
      case ifdBottomLeftTopRight: case ifdTopRightBottomLeft: {
        const Integer y = (Rect.Bottom - 1) - RoundInt(2 * t * (Rect.Bottom - 1));
        const Integer x = RoundInt(2 * t * (Rect.Right - 1));
        Canvas->Polygon(
            {TPoint(-1, y), TPoint(0, y), TPoint(x, Rect.Bottom - 1), TPoint(x, Rect.Bottom), TPoint(-1, Rect.Bottom)});
        break;
      }
      case ifdRectangleOut: case ifdRectangleIn:
        Canvas->Rectangle(RoundInt(halfWidth - t * halfWidth), RoundInt(halfHeight - t * halfHeight),
                          RoundInt(halfWidth + t * halfWidth), RoundInt(halfHeight + t * halfHeight));
        break;
      default: {
        const double rx = 1.414 * t * halfWidth;
        const double ry = 1.414 * t * halfHeight;
        Canvas->Ellipse(RoundInt(halfWidth - rx), RoundInt(halfHeight - ry), RoundInt(halfWidth + rx),
                        RoundInt(halfHeight + ry));
        break;
      }
    }
  }
  // The centre pixel, which no shape reaches, takes the first colour. It is filled rather than
  // set as a pixel, so that a recording (a metafile) keeps the gradient as drawing.
  if (Direction == ifdRectangleOut || Direction == ifdRectangleIn || Direction == ifdCircleOut ||
      Direction == ifdCircleIn) {
    const Integer x = RoundInt(halfWidth), y = RoundInt(halfHeight);
    Canvas->Brush()->SetColor(colourAt(0));
    Canvas->FillRect(TRect(x, y, x + 1, y + 1));
  }
}
