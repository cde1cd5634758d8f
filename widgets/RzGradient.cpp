// Gradients: the two "end" directions are the platform's linear gradient fill; every other
// direction is painted into an off-screen bitmap in bands of one colour (adjacent steps of the
// same colour merged into one fill), then drawn in one go. Linear bands are painted into an
// 8-pixel strip and copied across by doubling blits; box bands into one quadrant, mirrored.

#include <algorithm>
#include <cmath>

#include "platform/graphics/Gdi.h"
#include "widgets/RzGrafx.h"

namespace Rz {

namespace {

// A colour moving from one colour to another in count steps, each channel in 16.16 fixed point;
// a step's colour is the high 16 bits of each channel.
class TColorRamp {
public:
  TColorRamp(COLORREF from, COLORREF to, Integer count) {
    const Integer a[3] = {GetRValue(from), GetGValue(from), GetBValue(from)};
    const Integer b[3] = {GetRValue(to), GetGValue(to), GetBValue(to)};
    for (int i = 0; i < 3; ++i) {
      FAcc[i] = a[i] << 16;
      FInc[i] = count > 0 ? ((b[i] << 16) - FAcc[i]) / count : 0;
    }
  }
  COLORREF Current() const {
    return RGB(static_cast<Byte>(FAcc[0] >> 16), static_cast<Byte>(FAcc[1] >> 16), static_cast<Byte>(FAcc[2] >> 16));
  }
  void Advance() {
    for (int i = 0; i < 3; ++i) FAcc[i] += FInc[i];
  }

private:
  Integer FAcc[3];
  Integer FInc[3];
};

// Groups the steps from `first` while more(k) holds into bands: a band takes the colour of its
// first step and goes on while the next step has that colour or it has fewer than minBand
// steps. paint(firstStep, lastStep, colour) fills one band. Returns the step after the last.
template <class More, class Paint>
Integer PaintBands(TColorRamp& ramp, Integer first, Integer minBand, More more, Paint paint) {
  Integer k = first;
  while (more(k)) {
    const COLORREF colour = ramp.Current();
    const Integer start = k;
    Integer added = 0;
    do {
      ramp.Advance();
      ++k;
      ++added;
    } while (more(k) && (ramp.Current() == colour || added < minBand));
    paint(start, k - 1, colour);
  }
  return k;
}

void Fill(TCanvas* c, const TRect& r, COLORREF colour) {
  if (IsRectEmpty(r)) return;
  c->Brush()->SetColor(static_cast<TColor>(colour));
  c->FillRect(r);
}

// Copies the painted cell at the top left beside and below itself, doubling the filled block,
// until totalW x totalH is filled.
void FillByDoublingBlits(HDC dc, Integer totalW, Integer totalH, Integer cellW, Integer cellH) {
  Integer w = std::min(cellW, totalW), h = std::min(cellH, totalH);
  while (w < totalW || h < totalH) {
    if (w < totalW) {
      const Integer n = std::min(w, totalW - w);
      BitBlt(dc, w, 0, n, h, dc, 0, 0, SRCCOPY);
      w += n;
    } else {
      const Integer n = std::min(h, totalH - h);
      BitBlt(dc, 0, h, w, n, dc, 0, 0, SRCCOPY);
      h += n;
    }
  }
}

// Rows (or columns) of a strip 8 pixels across: StopColor on line split, moving to StartColor at
// line 0 and at line length - 1.
void PaintLinearBands(TCanvas* c, bool columns, Integer split, Integer length, COLORREF start, COLORREF stop,
                      Integer minBand) {
  auto line = [&](Integer from, Integer to, COLORREF colour) {  // lines from..to inclusive
    Fill(c, columns ? TRect(from, 0, to + 1, 8) : TRect(0, from, 8, to + 1), colour);
  };
  // From the split line up to line 0.
  TColorRamp toEdge(stop, start, split + 1);
  PaintBands(toEdge, 0, minBand, [&](Integer k) { return k <= split; },
             [&](Integer a, Integer b, COLORREF colour) { line(split - b, split - a, colour); });
  // From the far edge back to the line after the split; nothing left there for a length of 2.
  const Integer rest = length - split - 1;
  if (rest <= 0) return;
  TColorRamp fromEdge(start, stop, rest);
  PaintBands(fromEdge, 0, minBand, [&](Integer k) { return k < rest; },
             [&](Integer a, Integer b, COLORREF colour) { line(length - 1 - b, length - 1 - a, colour); });
}

// The top-left quadrant of a box gradient: L-shaped bands from StopColor around the centre out to
// StartColor at the edges.
void PaintBoxBands(TCanvas* c, Integer w, Integer h, Integer xInset, Integer yInset, COLORREF start, COLORREF stop,
                   Integer minBand) {
  if (start == stop || w <= 4 || h <= 4) {
    Fill(c, TRect(0, 0, w + 1, h + 1), start);
    return;
  }
  const Integer hw = (w - 1) >> 1, hh = (h - 1) >> 1;
  const Integer x0 = hw - xInset, y0 = hh - yInset;
  const Integer count = std::max(x0, y0) + 1;
  const Integer dx = (x0 << 16) / count, dy = (y0 << 16) / count;
  auto x = [&](Integer k) { return (x0 << 16) - k * dx; };
  auto y = [&](Integer k) { return (y0 << 16) - k * dy; };
  TColorRamp ramp(stop, start, count);
  Integer prevX = hw + 1, prevY = hh + 1;
  PaintBands(
      ramp, 0, minBand, [&](Integer k) { return (x(k) >= 0 || y(k) >= 0) && k <= count + 1; },
      [&](Integer, Integer last, COLORREF colour) {
        const Integer bx = x(last) >> 16, by = y(last) >> 16;
        Fill(c, TRect(bx, by, hw + 1, prevY), colour);
        Fill(c, TRect(bx, prevY, prevX, hh + 1), colour);
        prevX = bx;
        prevY = by;
      });
}

// Mirrors the painted top-left quadrant onto the other three, pixel for pixel.
void MirrorQuadrant(HDC dc, Integer w, Integer h) {
  const Integer hw = w >> 1, hh = h >> 1;
  StretchBlt(dc, 0, h, w - hw, -hh, dc, 0, 0, w - hw, hh, SRCCOPY);
  StretchBlt(dc, w, 0, -hw, h, dc, 0, 0, hw, h, SRCCOPY);
}

// Bands parallel to one diagonal, the colour moving along the other: from the bottom-left
// corner (w > 0, StartColor there) or the bottom-right corner (w < 0, StopColor there) to the
// opposite one, first over the triangle at the starting corner, then over the other one.
void PaintDiagonalBands(TCanvas* c, Integer w, Integer h, COLORREF start, COLORREF stop, Integer minBand) {
  const Integer aw = std::abs(w);
  const Integer count = static_cast<Integer>(std::sqrt(static_cast<double>(aw) * aw + static_cast<double>(h) * h)) + 1;
  const Integer half = count >> 1;
  const Integer dx = (aw << 16) / half, dy = (h << 16) / half;
  auto px = [&](Integer j) { return j >= half ? aw : (j * dx) >> 16; };
  auto py = [&](Integer j) { return j >= half ? 0 : h - ((j * dy) >> 16); };
  auto point = [&](Integer x, Integer y) { return TPoint(w > 0 ? x : aw - x, y); };
  auto polygon = [&](std::vector<TPoint> points, COLORREF colour) {
    c->Brush()->SetColor(static_cast<TColor>(colour));
    c->Polygon(points);
  };
  TColorRamp ramp = w > 0 ? TColorRamp(start, stop, count) : TColorRamp(stop, start, count);
  auto inSweep = [&](Integer k) { return k < half; };
  // Lines from the left edge to the bottom edge, from the starting corner to the diagonal.
  PaintBands(ramp, 0, minBand, inSweep, [&](Integer a, Integer b, COLORREF colour) {
    polygon({point(0, py(a)), point(0, py(b + 1)), point(px(b + 1), h), point(px(a), h)}, colour);
  });
  // Lines from the top edge to the right edge, from the diagonal to the far corner.
  PaintBands(ramp, 0, minBand, inSweep, [&](Integer a, Integer b, COLORREF colour) {
    polygon({point(px(a), 0), point(px(b + 1), 0), point(aw, py(b + 1)), point(aw, py(a))}, colour);
  });
}

void DrawGradientBands(TCanvas* canvas, const TRect& rect, TGradientDirection direction, COLORREF start,
                       COLORREF stop, Byte step) {
  const Integer w = std::abs(rect.Right - rect.Left), h = std::abs(rect.Bottom - rect.Top);
  if (w == 0 || h == 0) return;
  const bool box = direction == gdHorizontalBox || direction == gdVerticalBox || direction == gdSquareBox ||
                   direction == gdBigSquareBox;
  const Integer minBand = step > 8 ? (box ? 256 : 255) / step + 1 : step;
  TBitmap bitmap(w, h);
  TCanvas* c = bitmap.Canvas();
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psClear);
  c->Pen()->SetMode(pmCopy);
  c->Brush()->SetStyle(bsSolid);
  HDC dc = c->Handle();
  switch (direction) {
    case gdDiagonalUp:
    case gdDiagonalDown:
      if (start == stop)
        Fill(c, TRect(0, 0, w, h), start);
      else
        PaintDiagonalBands(c, direction == gdDiagonalUp ? w : -w, h, start, stop, minBand);
      break;
    case gdHorizontalCenter:
      PaintLinearBands(c, false, h / 2, h, start, stop, minBand);
      FillByDoublingBlits(dc, w, h, 8, h);
      break;
    case gdVerticalCenter:
      PaintLinearBands(c, true, w / 2, w, start, stop, minBand);
      FillByDoublingBlits(dc, w, h, w, 8);
      break;
    default: {
      if (direction == gdHorizontalBox || direction == gdSquareBox) Fill(c, TRect(0, 0, w, h), start);
      const Integer xInset = direction == gdHorizontalBox || direction == gdBigSquareBox ? w / 4 : 0;
      const Integer yInset = direction == gdVerticalBox || direction == gdBigSquareBox ? h / 4 : 0;
      PaintBoxBands(c, w, h, xInset, yInset, start, stop, minBand);
      MirrorQuadrant(dc, w, h);
      break;
    }
  }
  canvas->Draw(rect.Left, rect.Top, &bitmap);
}

// The platform's two-colour linear fill: top to bottom, or left to right.
void LinearGradient(TCanvas* canvas, const TRect& rect, COLORREF start, COLORREF stop, bool vertical) {
  auto vertex = [](Integer x, Integer y, COLORREF colour) {
    TRIVERTEX v;
    v.x = x;
    v.y = y;
    v.Red = static_cast<Word>(GetRValue(colour) << 8);
    v.Green = static_cast<Word>(GetGValue(colour) << 8);
    v.Blue = static_cast<Word>(GetBValue(colour) << 8);
    return v;
  };
  const TRIVERTEX vertices[2] = {vertex(rect.Left, rect.Top, start), vertex(rect.Right, rect.Bottom, stop)};
  const GRADIENT_RECT part{0, 1};
  GradientFill(canvas->Handle(), vertices, 2, &part, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

}  // namespace

void DrawGradient(TCanvas* Canvas, const TRect& Rect, TGradientDirection Direction, TColor StartColor,
                  TColor StopColor, Byte Step) {
  const COLORREF start = ColorToRGB(StartColor), stop = ColorToRGB(StopColor);
  if (Direction == gdHorizontalEnd)
    LinearGradient(Canvas, Rect, start, stop, true);
  else if (Direction == gdVerticalEnd)
    LinearGradient(Canvas, Rect, start, stop, false);
  else
    DrawGradientBands(Canvas, Rect, Direction, start, stop, Step);
}

}  // namespace Rz
