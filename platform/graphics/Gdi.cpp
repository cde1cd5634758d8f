/*
 * Carries out GDI's drawing calls on cairo surfaces: lines, regions, text, shapes, blits and
 * control edges. A DC's state holds copies of the selected pen, brush and font, so the drawing
 * calls read that state and not the handles. Coordinates arrive in logical units; cairo paths use
 * them as they are, while code that touches pixels or the clip adds dc->Offset() first. Shapes
 * hand dc->Paint one callback that builds and fills the path and one that sets the colour, whereas
 * thin lines and raster operations on image surfaces write pixels directly. Where a
 * TReportedDrawing yields a recorder, the call is recorded before it is drawn.
 */
#include "platform/graphics/Gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/graphics/EmfRecorder.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/RasterSurface.h"

namespace {

// Takes over the caller's reference: the region is destroyed when the last shared pointer to it
// goes, so the caller must not destroy it as well.
std::shared_ptr<cairo_region_t> ShareRegion(cairo_region_t* region) {
  return std::shared_ptr<cairo_region_t>(region, cairo_region_destroy);
}

// Cosmetic dash patterns in pixels along the major axis, "on" run first.
const std::vector<int>& DashPattern(Cardinal style) {
  // Each pattern has an even number of entries, because the walkers wrap the index at the end and
  // take an even index as ink. dashDot gives 9 ink, 6 gap, 3 ink, 6 gap and starts over after 24
  // pixels. An empty list stands for a solid line.
  static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6}, dashDotDot{9, 3, 3, 3, 3, 3}, none;
  switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return none;
  }
}

// Adds the pixels k0..k1-1 of the one-pixel line a→b (end excluded) as a band one pixel thick
// across the major axis, so exactly one pixel per step is inside: GDI's line pixels.
void AddBand(cairo_t* cr, TPoint a, TPoint b, int k0, int k1) {
  // The points a and b must differ, since steps is a divisor here; StrokePolylines skips segments
  // of no length before it calls.
  int dx = b.X - a.X, dy = b.Y - a.Y;
  int steps = std::max(std::abs(dx), std::abs(dy));
  double ux = static_cast<double>(dx) / steps, uy = static_cast<double>(dy) / steps;
  // The band starts half a step before the centre of pixel k0 and ends half a step before that of
  // k1. For (0,0) to (4,0) with k0 = 0 and k1 = 4, x runs from 0 to 4 and y from 0.125 to 1.125,
  // which takes in the centres 0.5 to 3.5 at y = 0.5.
  double sx = a.X + 0.5 + ux * (k0 - 0.5), sy = a.Y + 0.5 + uy * (k0 - 0.5);
  double ex = a.X + 0.5 + ux * (k1 - 0.5), ey = a.Y + 0.5 + uy * (k1 - 0.5);
  // Half a pixel either side across the major axis. Pixel centres lie on a grid of 1/steps
  // across the band; with an even step count one can lie exactly half-way, so the band is moved
  // by half a grid step: that centre goes to the larger coordinate (as on image surfaces) and no
  // centre comes closer to an edge than half a grid step, beyond cairo's fixed-point rounding for
  // lines up to 128 pixels.
  const double Nudge = steps % 2 == 0 ? 0.5 / steps : 0.0;
  double px = 0, py = 0, nx = 0, ny = 0;
  // An exact diagonal counts as running along x, so its band is widened vertically.
  if (std::abs(dx) >= std::abs(dy)) {
    py = 0.5;
    ny = Nudge;
  } else {
    px = 0.5;
    nx = Nudge;
  }
  double pts[4][2] = {{sx - px + nx, sy - py + ny}, {ex - px + nx, ey - py + ny}, {ex + px + nx, ey + py + ny},
                      {sx + px + nx, sy + py + ny}};
  // Twice the signed area of the four corners. Its sign decides the order in which they are
  // joined, so bands turn the same way whichever direction the line runs and would add up rather
  // than cancel under the nonzero fill rule.
  double area = 0;
  for (int i = 0; i < 4; ++i) area += pts[i][0] * pts[(i + 1) % 4][1] - pts[(i + 1) % 4][0] * pts[i][1];
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  if (area >= 0) {
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
  } else {
    for (int i = 3; i >= 1; --i) cairo_line_to(cr, pts[i][0], pts[i][1]);
  }
  cairo_close_path(cr);
}

// A COLORREF keeps red in its lowest byte, the surface's pixels keep blue there. Pure red,
// 0x0000FF as a COLORREF, becomes 0xFF0000. The top byte is 0, so the result compares directly
// with pixels masked to 24 bits.
std::uint32_t Pixel(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// The result of a ternary raster operation (index = bits 16-23 of the code) for pattern,
// source and destination bits.
std::uint32_t Rop3Apply(unsigned index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  // Bit n of the index is the result for one combination of inputs: 4 in n means the pattern bit
  // is set, 2 the source bit, 1 the destination bit. Index 0xCC has bits 2, 3, 6 and 7, the four
  // with the source bit set, so the terms add up to s. The final mask drops the top byte, which
  // the complements fill with ones.
  std::uint32_t r = 0;
  for (unsigned bit = 0; bit < 8; ++bit) {
    if (!(index & (1u << bit))) continue;
    std::uint32_t term = ((bit & 4) ? p : ~p) & ((bit & 2) ? s : ~s) & ((bit & 1) ? d : ~d);
    r |= term;
  }
  return r & 0xFFFFFF;
}

// Two index bits that differ in the source input alone lie two places apart, so the source matters
// when such a pair differs. For 0xCC the shifted and plain values are 0x33 and 0, so it is used;
// for 0xF0 both are 0x30, so it is not.
bool UsesSource(unsigned index) { return ((index >> 2) & 0x33) != (index & 0x33); }

// Reads a context's pixels in device coordinates (black outside the surface or for a context
// without pixels), flushing the surface once rather than per pixel.
class TPixelReader {
public:
  // Keeps a raw pointer into the surface, so the surface must outlive the reader. Drawing done
  // through cairo in the meantime may still be pending there and not show in the values read.
  explicit TPixelReader(HDC dc) {
    if (dc == nullptr || !dc->IsImage()) return;
    cairo_surface_t* surface = dc->Surface();
    cairo_surface_flush(surface);
    FData = cairo_image_surface_get_data(surface);
    FStride = cairo_image_surface_get_stride(surface);
    FBounds = dc->Bounds();
  }
  std::uint32_t operator()(Integer x, Integer y) const {
    if (FData == nullptr || !PtInRect(FBounds, TPoint(x, y))) return 0;
    // The stride counts bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels. Dropping the top byte lets callers compare the value with Pixel().
    return reinterpret_cast<const std::uint32_t*>(FData + static_cast<std::ptrdiff_t>(y) * FStride)[x] & 0xFFFFFF;
  }

private:
  const unsigned char* FData = nullptr;
  int FStride = 0;
  TRect FBounds;
};

// Writes single pixels of an image surface through the DC's raster operation, inside its clip.
// Coordinates are logical. The surface is marked changed when the plotter goes.
class TPixelPlotter {
public:
  // Needs an image surface. Offset, raster operation and clip are read once here, so changes to
  // the DC's state during the plotter's life are not seen.
  explicit TPixelPlotter(HDC dc) : FDC(dc), FSurface(dc->Surface()), FOffset(dc->Offset()), FRop2(dc->State().Rop2) {
    cairo_surface_flush(FSurface);
    FData = cairo_image_surface_get_data(FSurface);
    FStride = cairo_image_surface_get_stride(FSurface);
    // On an ARGB32 surface plotted pixels get full alpha, as colour bits under alpha 0 would not
    // show when the surface is later composited. In other formats the top byte is left as it was.
    FOpaque = cairo_image_surface_get_format(FSurface) == CAIRO_FORMAT_ARGB32 ? 0xFF000000u : 0;
    FBox = dc->Bounds();
    if (cairo_region_t* clip = dc->State().Clip.get()) {
      cairo_rectangle_int_t r;
      cairo_region_get_extents(clip, &r);
      IntersectRect(FBox, FBox, TRect(r.x, r.y, r.x + r.width, r.y + r.height));
      // A region of a single rectangle equals its extents, which FBox already covers. More complex
      // clips need the point test in Plot. The pointer is borrowed from the DC's state, so the
      // clip must not be replaced while the plotter lives.
      if (cairo_region_num_rectangles(clip) > 1) FRegion = clip;
    }
  }
  // Cairo has to be told about pixels changed behind its back, or it may go on using cached
  // content. When nothing was plotted, for instance because the line lay outside the clip, neither
  // the surface nor the DC is notified.
  ~TPixelPlotter() {
    if (!FDirty) return;
    cairo_surface_mark_dirty(FSurface);
    FDC->NoteDrawing();
  }
  TPixelPlotter(const TPixelPlotter&) = delete;
  TPixelPlotter& operator=(const TPixelPlotter&) = delete;

  void Plot(Integer x, Integer y, std::uint32_t rgb) {
    x += FOffset.X;
    y += FOffset.Y;
    if (FData == nullptr || x < FBox.Left || x >= FBox.Right || y < FBox.Top || y >= FBox.Bottom) return;
    if (FRegion != nullptr && !cairo_region_contains_point(FRegion, x, y)) return;
    std::uint32_t& p = reinterpret_cast<std::uint32_t*>(FData + static_cast<std::ptrdiff_t>(y) * FStride)[x];
    // Plain copying needs no look at the old pixel; the other raster operations combine the ink
    // with the 24 colour bits already there.
    std::uint32_t value = FRop2 == R2_COPYPEN ? rgb : TDeviceContext::Rop2(FRop2, rgb, p & 0xFFFFFF);
    p = (p & 0xFF000000u) | FOpaque | value;
    FDirty = true;
  }

private:
  HDC FDC;
  cairo_surface_t* FSurface;
  TPoint FOffset;
  Integer FRop2;
  unsigned char* FData = nullptr;
  int FStride = 0;
  std::uint32_t FOpaque = 0;
  // In device coordinates: the surface bounds narrowed to the clip's extents.
  TRect FBox;
  // Null when FBox alone decides whether a pixel may be written.
  cairo_region_t* FRegion = nullptr;
  bool FDirty = false;
};

// The pixels of a device rectangle of an image context's surface.
TPixelBuffer PixelsOfDeviceRect(HDC dc, const TRect& r) {
  const TPixelBuffer all = PixelsFromSurface(dc->Surface());
  // Negative extents become 0. Positions outside the surface keep the starting value 0xFFFFFFFF,
  // because the loop copies just those that lie inside it.
  TPixelBuffer part(std::max(0, r.Width()), std::max(0, r.Height()), 0xFFFFFFFFu);
  for (Integer y = 0; y < part.Height; ++y)
    for (Integer x = 0; x < part.Width; ++x)
      if (r.Left + x >= 0 && r.Left + x < all.Width && r.Top + y >= 0 && r.Top + y < all.Height)
        part.At(x, y) = all.At(r.Left + x, r.Top + y);
  return part;
}

// Rounds a / b to the nearest integer, halves up, for any signs (b > 0).
Integer RoundDiv(Integer a, Integer b) {
  // This is the floor of (2a + b) / 2b. Integer division cuts towards zero, so negative values
  // need a branch of their own to round down. 1/2 gives 4/4 = 1, -1/2 gives 0/4 = 0 and -3/2 gives
  // -(7/4) = -1: halves go to the larger number on both sides of zero.
  Integer n = 2 * a + b, d = 2 * b;
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// The brush's pixel at a device position (tiles start at the device origin; hatch gaps take the
// background colour, as blits draw them).
std::uint32_t BrushPixel(HDC dc, Integer x, Integer y) {
  const TBrushInfo& b = dc->State().Brush;
  if (b.Style == BS_PATTERN && b.Pattern && b.PatternWidth > 0 && b.PatternHeight > 0) {
    // The remainder of a negative number is negative in C++, so the width is added and the
    // remainder taken again. With a width of 8, x = -1 gives -1, then 7, the last column of the
    // tile to the left.
    Integer px = ((x % b.PatternWidth) + b.PatternWidth) % b.PatternWidth;
    Integer py = ((y % b.PatternHeight) + b.PatternHeight) % b.PatternHeight;
    return (*b.Pattern)[static_cast<std::size_t>(py) * b.PatternWidth + px];
  }
  // The background colour is used here whatever the background mode is. Solid brushes, hatch lines
  // and a pattern brush without usable pixels fall through to the brush colour.
  if (b.Style == BS_HATCHED && !TDeviceContext::HatchInk(b.Hatch, x, y)) return Pixel(dc->State().BkColor);
  return Pixel(b.Color);
}

// Takes a logical rectangle in spite of the name. FillRgn, whose rectangles are in device
// coordinates, subtracts the offset before it calls.
void FillDeviceRect(HDC dc, const TRect& logical, const TBrushInfo& brush) {
  TReportedDrawing reported(dc);
  if (TEmfRecorder* recorder = reported.Recorder()) recorder->Fill(dc, logical, brush);
  dc->Paint([&](cairo_t* cr) {
    cairo_rectangle(cr, logical.Left, logical.Top, logical.Width(), logical.Height());
    cairo_fill(cr);
  }, [&](cairo_t* cr) { dc->SetBrushSource(cr, brush); }, false);
}

// Swaps edges given in reverse order, so that callers may name two opposite corners in either
// order. An empty rectangle stays empty.
TRect Normalized(TRect r) {
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  return r;
}

bool PenVisible(HDC dc) { return dc->State().Pen.lopnStyle != PS_NULL; }
// Widths of 0 or less count as one pixel, GDI's thinnest pen.
Integer PenWidth(HDC dc) { return std::max(1, dc->State().Pen.lopnWidth.X); }

}  // namespace

// ---- Lines (used by the canvas as well) ---------------------------------------------------

// Draws the outline through each of Polylines runs of points (Counts[i] points each, one run
// after the other in Points) with the selected pen; the last point of a run is left out.
static void StrokePolylines(HDC dc, const TPoint* points, const DWORD* counts, Integer polylines, bool closed) {
  if (dc == nullptr || !PenVisible(dc)) return;
  TReportedDrawing reported(dc);
  if (TEmfRecorder* recorder = reported.Recorder())
    recorder->Polylines(dc, dc->State().Pen, points, counts, polylines, closed);
  const LOGPEN& pen = dc->State().Pen;
  Integer width = PenWidth(dc);
  auto penSource = [&](cairo_t* cr) { TDeviceContext::SetColorSource(cr, pen.lopnColor); };
  // Calls Run(first point, point count) for each run of two points or more.
  auto forEachRun = [&](auto Run) {
    const TPoint* run = points;
    for (Integer i = 0; i < polylines; ++i) {
      const auto count = static_cast<Integer>(counts[i]);
      if (count >= 2) Run(run, count);
      // A run of no points or one point draws nothing but still moves the pointer on, so the
      // following runs start at their own first point.
      run += count;
    }
  };
  // Dash styles count for one-pixel pens alone: a wider pen is drawn solid and returns from this
  // branch, as in GDI. Its round caps also cover the end point, which the one-pixel code leaves
  // out.
  if (width > 1) {
    // A geometric pen: round caps and joins, centred on the pixel centres; all runs in one path.
    dc->Paint([&](cairo_t* cr) {
      cairo_new_path(cr);
      forEachRun([&](const TPoint* run, Integer count) {
        cairo_move_to(cr, run[0].X + 0.5, run[0].Y + 0.5);
        for (Integer i = 1; i < count; ++i) cairo_line_to(cr, run[i].X + 0.5, run[i].Y + 0.5);
        if (closed) cairo_close_path(cr);
      });
      cairo_set_line_width(cr, width);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    }, penSource);
    return;
  }
  const std::vector<int>& dashes = DashPattern(pen.lopnStyle);
  // In OPAQUE mode the gaps between dashes are painted in the background colour; otherwise they
  // are left untouched. A solid pen has no gaps, so the mode makes no difference to it.
  bool opaqueGaps = !dashes.empty() && dc->State().BkMode == OPAQUE;
  if (dc->IsImage()) {
    // One pixel per step along the major axis, the end point left out; the dash pattern runs
    // on across the segments of a run.
    TPixelPlotter plot(dc);
    std::uint32_t ink = Pixel(pen.lopnColor), gap = Pixel(dc->State().BkColor);
    forEachRun([&](const TPoint* run, Integer count) {
      // The dash position belongs to the run: it carries on round corners, and the next run starts
      // the pattern afresh.
      std::size_t dashIndex = 0;
      int left = dashes.empty() ? 0 : dashes[0];
      // A closed run has one more segment, from the last point back to the first. With four points
      // i goes from 0 to 3, and the index (i + 1) % count wraps to 0 on the last one.
      Integer n = closed ? count + 1 : count;
      for (Integer i = 0; i + 1 < n; ++i) {
        TPoint a = run[i], b = run[(i + 1) % count];
        Integer dx = b.X - a.X, dy = b.Y - a.Y;
        Integer steps = std::max(std::abs(dx), std::abs(dy));
        // Two equal points give no steps, so the loop body is skipped and RoundDiv is not asked to
        // divide by zero.
        for (Integer k = 0; k < steps; ++k) {
          bool on = true;
          if (!dashes.empty()) {
            // The state is read before the count goes down, so the last pixel of a dash still
            // belongs to it. With the pattern 3, 3 the pixels 0 to 2 are ink and 3 to 5 gap.
            on = dashIndex % 2 == 0;
            if (--left == 0) {
              dashIndex = (dashIndex + 1) % dashes.size();
              left = dashes[dashIndex];
            }
          }
          // From (0,0) to (4,2) this plots (0,0), (1,1), (2,1) and (3,2). The half-way values at k
          // = 1 and k = 3 go to the larger y, the same choice AddBand makes with its nudge.
          if (on || opaqueGaps) plot.Plot(a.X + RoundDiv(k * dx, steps), a.Y + RoundDiv(k * dy, steps), on ? ink : gap);
        }
      }
    });
    return;
  }
  // On vector surfaces each segment's pixel band is filled on its own: cairo's union of
  // overlapping bands in one path is not exact at pixel level and inks stray pixels.
  // Dashes and opaque gaps are painted in the order of the walk, as on image surfaces.
  COLORREF gapColor = dc->State().BkColor;
  forEachRun([&](const TPoint* run, Integer count) {
    // A closed run gets its first point appended, so the loop below can treat it like an open one.
    std::vector<TPoint> pts(run, run + count);
    if (closed) pts.push_back(run[0]);
    auto build = [&](cairo_t* cr) {
      cairo_new_path(cr);
      // The dash state lives inside the callback, so a repeated call of build would start the
      // pattern from its beginning again.
      std::size_t dashIndex = 0;
      int left = dashes.empty() ? 0 : dashes[0];
      for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        TPoint a = pts[i], b = pts[i + 1];
        int steps = std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
        // Must come before AddBand, which divides by the number of steps.
        if (steps == 0) continue;
        if (dashes.empty()) {
          AddBand(cr, a, b, 0, steps);
          cairo_fill(cr);
          continue;
        }
        int k = 0;
        while (k < steps) {
          // Takes as much of the current dash as fits in this segment and leaves the rest for the
          // next. With the pattern 18, 6 and a segment of 10 pixels, one band of 10 is drawn and
          // left is 8 when the next segment begins.
          int segment = std::min(left, steps - k);
          bool on = dashIndex % 2 == 0;
          if (on || opaqueGaps) {
            // Ink and gaps alternate within one Paint call, so the source is set again for each
            // band. The solid branch above relies on penSource alone.
            TDeviceContext::SetColorSource(cr, on ? pen.lopnColor : gapColor);
            AddBand(cr, a, b, k, k + segment);
            cairo_fill(cr);
          }
          k += segment;
          left -= segment;
          if (left == 0) {
            dashIndex = (dashIndex + 1) % dashes.size();
            left = dashes[dashIndex];
          }
        }
      }
    };
    dc->Paint(build, penSource);
  });
}

static void StrokePoints(HDC dc, const TPoint* points, Integer count, bool closed) {
  // A negative count is raised to 0 before the conversion, since as an unsigned DWORD it would
  // turn into a huge number of points.
  const DWORD counts[1] = {static_cast<DWORD>(std::max<Integer>(count, 0))};
  StrokePolylines(dc, points, counts, 1, closed);
}

// ---- State --------------------------------------------------------------------------------

Integer SaveDC(HDC dc) { return dc != nullptr ? dc->Save() : 0; }
bool RestoreDC(HDC dc, Integer level) { return dc != nullptr && dc->Restore(level); }

namespace {

// The viewport and the window origin are set and read alike; `org` names which one.
bool SetOrigin(HDC dc, TPoint TDCState::*org, Integer x, Integer y, TPoint* previous) {
  if (dc == nullptr) return false;
  if (previous != nullptr) *previous = dc->State().*org;
  dc->State().*org = TPoint(x, y);
  // The DC is notified after its origin or clip is replaced. Writing to State() directly would
  // skip this step.
  dc->StateChanged();
  return true;
}

bool GetOrigin(HDC dc, TPoint TDCState::*org, TPoint* origin) {
  if (dc == nullptr || origin == nullptr) return false;
  *origin = dc->State().*org;
  return true;
}

}  // namespace

bool SetViewportOrgEx(HDC dc, Integer x, Integer y, TPoint* previous) {
  return SetOrigin(dc, &TDCState::ViewportOrg, x, y, previous);
}

bool GetViewportOrgEx(HDC dc, TPoint* origin) { return GetOrigin(dc, &TDCState::ViewportOrg, origin); }

// Moves relative to the present origin. It goes through SetViewportOrgEx, so previous receives the
// origin from before the move and the DC is notified.
bool OffsetViewportOrgEx(HDC dc, Integer dx, Integer dy, TPoint* previous) {
  if (dc == nullptr) return false;
  TPoint org = dc->State().ViewportOrg;
  return SetViewportOrgEx(dc, org.X + dx, org.Y + dy, previous);
}

bool SetWindowOrgEx(HDC dc, Integer x, Integer y, TPoint* previous) {
  return SetOrigin(dc, &TDCState::WindowOrg, x, y, previous);
}

bool GetWindowOrgEx(HDC dc, TPoint* origin) { return GetOrigin(dc, &TDCState::WindowOrg, origin); }

// Draws nothing; it sets the point where the next LineTo starts.
bool MoveToEx(HDC dc, Integer x, Integer y, TPoint* previous) {
  if (dc == nullptr) return false;
  if (previous != nullptr) *previous = dc->State().CurrentPos;
  dc->State().CurrentPos = TPoint(x, y);
  return true;
}

// The end point itself is not drawn with a one-pixel pen but becomes the current position, so the
// next LineTo draws it as its first pixel. Joined lines therefore plot a joint once, which matters
// for raster operations such as XOR, where a second pass would undo it. The position moves even
// when the pen is PS_NULL.
bool LineTo(HDC dc, Integer x, Integer y) {
  if (dc == nullptr) return false;
  TPoint pts[2] = {dc->State().CurrentPos, TPoint(x, y)};
  StrokePoints(dc, pts, 2, false);
  dc->State().CurrentPos = pts[1];
  return true;
}

// Defines a setter that returns the value it replaces and the matching getter. Both return 0 for a
// null DC, which for colours is also the value of black, so 0 there is no sure sign of failure.
#define FG_DC_SETTER(Name, Type, Field)              \
  Type Set##Name(HDC dc, Type value) {               \
    if (dc == nullptr) return 0;                     \
    Type old = dc->State().Field;                    \
    dc->State().Field = value;                       \
    return old;                                      \
  }                                                  \
  Type Get##Name(HDC dc) { return dc != nullptr ? dc->State().Field : 0; }

FG_DC_SETTER(TextAlign, Cardinal, TextAlign)
FG_DC_SETTER(BkMode, Integer, BkMode)
FG_DC_SETTER(BkColor, COLORREF, BkColor)
FG_DC_SETTER(TextColor, COLORREF, TextColor)
FG_DC_SETTER(ROP2, Integer, Rop2)
#undef FG_DC_SETTER

Integer SetPolyFillMode(HDC dc, Integer mode) {
  if (dc == nullptr) return 0;
  Integer old = dc->State().PolyFillMode;
  dc->State().PolyFillMode = mode;
  return old;
}

// Copies the object's description into the state and keeps the handle just to return it at the
// next selection. Later edits to the LogFont, LogPen or LogBrush of a selected object do not reach
// the DC until it is selected again.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (dc == nullptr || object == nullptr) return nullptr;
  TDCState& s = dc->State();
  if (auto* font = dynamic_cast<TFontObject*>(object)) {
    HGDIOBJ old = s.FontHandle;
    s.Font = font->LogFont;
    s.FontHandle = font;
    return old;
  }
  if (auto* pen = dynamic_cast<TPenObject*>(object)) {
    HGDIOBJ old = s.PenHandle;
    s.Pen = pen->LogPen;
    s.PenHandle = pen;
    return old;
  }
  if (auto* brush = dynamic_cast<TBrushObject*>(object)) {
    HGDIOBJ old = s.BrushHandle;
    s.Brush = TBrushInfo{brush->LogBrush.lbStyle, brush->LogBrush.lbColor, brush->LogBrush.lbHatch,
                         brush->PatternWidth, brush->PatternHeight, brush->Pattern};
    s.BrushHandle = brush;
    return old;
  }
  if (auto* region = dynamic_cast<TRegionObject*>(object)) {
    SelectClipRgn(dc, region);
    // For a region the result is a region kind cast to a handle, not an object: it must not be
    // dereferenced or selected back. To restore a clip, use SaveDC and RestoreDC.
    return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SIMPLEREGION));
  }
  // Objects of other kinds are refused and leave the state unchanged.
  return nullptr;
}

COLORREF GetPixel(HDC dc, Integer x, Integer y) {
  if (dc == nullptr) return CLR_INVALID;
  TPoint o = dc->Offset();
  return dc->GetPixelDevice(x + o.X, y + o.Y);
}

// On success returns the colour that was asked for, without reading back what the surface now
// holds.
COLORREF SetPixel(HDC dc, Integer x, Integer y, COLORREF color) {
  if (dc == nullptr) return CLR_INVALID;
  TPoint o = dc->Offset();
  return dc->SetPixelDevice(x + o.X, y + o.Y, color) ? color : CLR_INVALID;
}

// ---- Regions ------------------------------------------------------------------------------

HRGN CreateRectRgn(Integer left, Integer top, Integer right, Integer bottom) {
  return new TRegionObject(Normalized(TRect(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const TRect& r) { return CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom); }

static Integer RegionKind(cairo_region_t* region) {
  // Cairo keeps a region as rectangles that do not overlap, so their number gives the kind: 0 is
  // empty, 1 is simple, and an L-shape, which needs two, is complex.
  int n = cairo_region_num_rectangles(region);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

Integer CombineRgn(HRGN dest, HRGN a, HRGN b, Integer mode) {
  if (dest == nullptr || a == nullptr || (mode != RGN_COPY && b == nullptr)) return ERROR;
  // The result is built in a copy and put into dest at the end, so dest may be the same region as
  // a or b. With an unknown mode the copy is dropped and dest keeps its old content.
  cairo_region_t* result = cairo_region_copy(a->Region);
  switch (mode) {
    case RGN_AND: cairo_region_intersect(result, b->Region); break;
    case RGN_OR: cairo_region_union(result, b->Region); break;
    case RGN_XOR: cairo_region_xor(result, b->Region); break;
    case RGN_DIFF: cairo_region_subtract(result, b->Region); break;
    case RGN_COPY: break;
    default: cairo_region_destroy(result); return ERROR;
  }
  cairo_region_destroy(dest->Region);
  dest->Region = result;
  return RegionKind(result);
}

Integer OffsetRgn(HRGN region, Integer dx, Integer dy) {
  if (region == nullptr) return ERROR;
  // Moves the region in place. A DC that has it selected as its clip is not affected, because
  // SelectClipRgn takes a copy.
  cairo_region_translate(region->Region, dx, dy);
  return RegionKind(region->Region);
}

bool PtInRegion(HRGN region, Integer x, Integer y) {
  return region != nullptr && cairo_region_contains_point(region->Region, x, y);
}

Integer GetRgnBox(HRGN region, TRect* box) {
  if (region == nullptr || box == nullptr) return ERROR;
  cairo_rectangle_int_t r;
  // An empty region gives a box without extent, and the return value is then NULLREGION.
  cairo_region_get_extents(region->Region, &r);
  *box = TRect(r.x, r.y, r.x + r.width, r.y + r.height);
  return RegionKind(region->Region);
}

bool FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  if (dc == nullptr || region == nullptr || brush == nullptr) return false;
  // The region is read in device coordinates while the fill expects logical ones, so the offset
  // comes off each rectangle. With an offset of 4, a region edge at 10 is passed on as 6.
  TPoint o = dc->Offset();
  int n = cairo_region_num_rectangles(region->Region);
  TBrushInfo info{brush->LogBrush.lbStyle, brush->LogBrush.lbColor, brush->LogBrush.lbHatch, brush->PatternWidth,
                  brush->PatternHeight, brush->Pattern};
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region->Region, i, &r);
    FillDeviceRect(dc, TRect(r.x - o.X, r.y - o.Y, r.x + r.width - o.X, r.y + r.height - o.Y), info);
  }
  return true;
}

// Replaces the clip rather than narrowing it. A null region removes it, which counts as
// SIMPLEREGION because the whole surface is then open.
Integer SelectClipRgn(HDC dc, HRGN region) {
  if (dc == nullptr) return ERROR;
  if (region == nullptr) {
    dc->State().Clip.reset();
    dc->StateChanged();
    return SIMPLEREGION;
  }
  // The copy leaves the caller free to change or delete the region afterwards. Since the pointer
  // is replaced and the old region is not edited, another state that shares the old clip keeps it
  // intact.
  dc->State().Clip = ShareRegion(cairo_region_copy(region->Region));
  dc->StateChanged();
  return RegionKind(region->Region);
}

static Integer ClipKind(HDC dc) { return dc->State().Clip ? RegionKind(dc->State().Clip.get()) : SIMPLEREGION; }

// Narrows the clip to a logical rectangle, or (exclude) to what lies outside it.
static Integer ClipToRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom, bool exclude) {
  if (dc == nullptr) return ERROR;
  TPoint o = dc->Offset();
  // The corners are put in order before the offset is added; ClipDeviceRect takes device
  // coordinates.
  TRect r = Normalized(TRect(left, top, right, bottom));
  OffsetRect(r, o.X, o.Y);
  dc->ClipDeviceRect(r, exclude);
  return ClipKind(dc);
}

Integer IntersectClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom) {
  return ClipToRect(dc, left, top, right, bottom, false);
}

Integer ExcludeClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom) {
  return ClipToRect(dc, left, top, right, bottom, true);
}

Integer GetClipBox(HDC dc, TRect* box) {
  if (dc == nullptr || box == nullptr) return ERROR;
  *box = dc->ClipBox();
  // An empty box takes precedence over the clip's own kind, so a clip that has rectangles but
  // leaves nothing in the box is reported as NULLREGION.
  return IsRectEmpty(*box) ? NULLREGION : ClipKind(dc);
}

// A point counts as visible when it lies within the surface bounds and, if a clip is set, inside
// one of its rectangles.
bool PtVisible(HDC dc, Integer x, Integer y) {
  if (dc == nullptr) return false;
  const TPoint o = dc->Offset();
  const TPoint device(x + o.X, y + o.Y);
  if (!PtInRect(dc->Bounds(), device)) return false;
  const cairo_region_t* clip = dc->State().Clip.get();
  return clip == nullptr || cairo_region_contains_point(clip, device.X, device.Y);
}

// ---- Text ---------------------------------------------------------------------------------

bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  if (dc == nullptr || metrics == nullptr) return false;
  *metrics = dc->Font().Metrics();
  return true;
}

Cardinal GetOutlineTextMetrics(HDC dc, Cardinal size, OUTLINETEXTMETRIC* metrics) {
  if (dc == nullptr) return 0;
  // A null pointer asks for the size a caller has to provide. A buffer smaller than that gets 0
  // back and is not written to.
  if (metrics == nullptr) return sizeof(OUTLINETEXTMETRIC);
  if (size < sizeof(OUTLINETEXTMETRIC)) return 0;
  *metrics = dc->Font().OutlineMetrics();
  return sizeof(OUTLINETEXTMETRIC);
}

static std::u16string_view TextView(const Char* text, Integer count) {
  // A negative count means the text ends at its zero character; null text gives an empty view
  // whatever the count. The view does not own the characters, so the buffer must live as long as
  // the view is used.
  if (text == nullptr) return {};
  if (count < 0) return std::u16string_view(text);
  return std::u16string_view(text, static_cast<std::size_t>(count));
}

bool GetTextExtentPoint32(HDC dc, const Char* text, Integer count, TSize* size) {
  if (dc == nullptr || size == nullptr) return false;
  // The height is that of the font's cell, so it does not depend on the characters and an empty
  // string has it too.
  TFontInstance& font = dc->Font();
  *size = TSize(font.Width(TextView(text, count)), font.Metrics().tmHeight);
  return true;
}

bool GetCharWidth32(HDC dc, Cardinal first, Cardinal last, Integer* widths) {
  // The upper limit matches the 16-bit Char, and it also keeps the loop counter from wrapping
  // round when last is the largest Cardinal. The caller provides last - first + 1 entries: 65 to
  // 67 fills widths[0] to widths[2].
  if (dc == nullptr || widths == nullptr || last < first || last > 0xFFFF) return false;
  TFontInstance& font = dc->Font();
  for (Cardinal c = first; c <= last; ++c) {
    Char ch = static_cast<Char>(c);
    // Each character is measured alone, so the sum of these widths can differ from the width of a
    // shaped string.
    widths[c - first] = font.Width(std::u16string_view(&ch, 1));
  }
  return true;
}

bool ExtTextOut(HDC dc, Integer x, Integer y, Cardinal options, const TRect* rect, const Char* text, Integer count,
                const Integer* /*dx*/) {
  if (dc == nullptr) return false;
  std::u16string_view s = TextView(text, count);
  TReportedDrawing reported(dc);
  if (TEmfRecorder* recorder = reported.Recorder()) recorder->Text(dc, x, y, options, rect, s);
  TFontInstance& font = dc->Font();
  const TEXTMETRIC& tm = font.Metrics();
  TDCState& st = dc->State();
  Integer width = font.Width(s);
  // The reference point by the alignment, in the text's own (possibly rotated) frame.
  double ax = 0, ay = 0;
  // The alignment flags share bits: TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that
  // of TA_BOTTOM. That is why the masked value is compared for equality; a test for nonzero would
  // take right-aligned text for centred.
  Cardinal h = st.TextAlign & TA_CENTER, v = st.TextAlign & TA_BASELINE;
  // The shift leads from the reference point to the top-left of the text cell. A centred text 50
  // pixels wide starts at -25, and one aligned on its baseline with an ascent of 12 starts at -12.
  if (h == TA_CENTER) ax = -width / 2.0; else if (h == TA_RIGHT) ax = -width;
  if (v == TA_BASELINE) ay = -tm.tmAscent; else if (v == TA_BOTTOM) ay = -tm.tmHeight;
  double angle = font.Angle();
  double c = std::cos(angle), sn = std::sin(angle);
  // Turns the shift by the escapement, with y growing downwards. For right-aligned text 50 wide at
  // 90 degrees, ax = -50 gives ox = x and oy = y + 50: the text starts 50 pixels below the
  // reference point and runs up to it.
  double ox = x + ax * c + ay * sn, oy = y - ax * sn + ay * c;
  cairo_t* cr = dc->Cairo();
  // The matching restore at the end removes the ETO_CLIPPED clip, so it holds for this call alone.
  cairo_save(cr);
  // This rectangle stays upright and is filled whatever the background mode is. The cell behind
  // the characters, filled further down, depends on the mode and turns with the text.
  if (rect != nullptr && (options & ETO_OPAQUE)) {
    TDeviceContext::SetColorSource(cr, st.BkColor);
    cairo_rectangle(cr, rect->Left, rect->Top, rect->Width(), rect->Height());
    cairo_fill(cr);
  }
  if (rect != nullptr && (options & ETO_CLIPPED)) {
    cairo_rectangle(cr, rect->Left, rect->Top, rect->Width(), rect->Height());
    cairo_clip(cr);
  }
  if (st.BkMode == OPAQUE && !s.empty()) {
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    // A positive angle turns clockwise in cairo when y points down, while the escapement runs
    // counter-clockwise, hence the minus sign.
    cairo_rotate(cr, -angle);
    TDeviceContext::SetColorSource(cr, st.BkColor);
    cairo_rectangle(cr, 0, 0, width, tm.tmHeight);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Has to follow the fills, which can leave the background colour as the source that Draw would
  // then use.
  TDeviceContext::SetColorSource(cr, st.TextColor);
  font.Draw(cr, ox, oy, s, (options & ETO_RTLREADING) != 0);
  cairo_restore(cr);
  return true;
}

// Plain text output: no rectangle, hence neither an opaque box nor clipping to one.
bool TextOut(HDC dc, Integer x, Integer y, const Char* text, Integer count) {
  return ExtTextOut(dc, x, y, 0, nullptr, text, count, nullptr);
}

Integer GetTextFace(HDC dc, Integer count, Char* name) {
  if (dc == nullptr) return 0;
  String face = LogFontFaceName(dc->State().Font);
  // Without a buffer the answer is the size needed, terminator included: 6 for "Arial".
  if (name == nullptr) return static_cast<Integer>(face.size()) + 1;
  if (count <= 0) return 0;
  // Keeps one place for the terminator. With count 4, "Arial" is stored as "Ari" and the result is
  // 3, the characters without the terminator.
  Integer n = std::min<Integer>(count - 1, static_cast<Integer>(face.size()));
  std::copy_n(face.begin(), n, name);
  name[n] = 0;
  return n;
}

// ---- Fills and shapes ---------------------------------------------------------------------

Integer FillRect(HDC dc, const TRect& r, HBRUSH brush) {
  if (dc == nullptr || brush == nullptr) return 0;
  TBrushInfo info{brush->LogBrush.lbStyle, brush->LogBrush.lbColor, brush->LogBrush.lbHatch, brush->PatternWidth,
                  brush->PatternHeight, brush->Pattern};
  // A null brush draws nothing, yet the call still succeeds.
  if (info.Style != BS_NULL) FillDeviceRect(dc, r, info);
  return 1;
}

Integer FrameRect(HDC dc, const TRect& r, HBRUSH brush) {
  if (dc == nullptr || brush == nullptr || IsRectEmpty(r)) return 0;
  // Four strips, each one pixel thick, inside the rectangle. Right and bottom edges are exclusive,
  // so a rectangle from (0,0) to (10,5) has its bottom strip at y = 4 and its right strip at x =
  // 9.
  FillRect(dc, TRect(r.Left, r.Top, r.Right, r.Top + 1), brush);
  FillRect(dc, TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom), brush);
  FillRect(dc, TRect(r.Left, r.Top, r.Left + 1, r.Bottom), brush);
  FillRect(dc, TRect(r.Right - 1, r.Top, r.Right, r.Bottom), brush);
  return 1;
}

bool InvertRect(HDC dc, const TRect& r) {
  if (dc == nullptr) return false;
  // DSTINVERT uses neither source nor brush, so the null source of PatBlt is accepted. Inverting
  // the same rectangle twice brings the old picture back.
  return PatBlt(dc, r.Left, r.Top, r.Width(), r.Height(), DSTINVERT);
}

bool DrawFocusRect(HDC dc, const TRect& r) {
  if (dc == nullptr || IsRectEmpty(r)) return false;
  // Every other pixel of the frame inverted, starting at the top-left corner.
  TPoint o = dc->Offset();
  // ForEachPixel works in device coordinates, so the rectangle and the phase of the dots are both
  // taken there.
  TRect d = r;
  OffsetRect(d, o.X, o.Y);
  auto on = [&](Integer x, Integer y) {
    bool edge = x == d.Left || x == d.Right - 1 || y == d.Top || y == d.Bottom - 1;
    return edge && ((x + y - d.Left - d.Top) % 2 == 0);
  };
  // Inversion needs readable pixels. Other surfaces report success and show no focus frame.
  if (!dc->IsImage()) return true;
  // Inverting makes the frame its own eraser: a second call with the same rectangle restores the
  // pixels. A rectangle with another corner may shift the dots and leave marks.
  dc->ForEachPixel(d, [&](std::uint32_t& p, Integer x, Integer y) {
    if (on(x, y)) p = (p & 0xFF000000u) | (~p & 0xFFFFFF);
  });
  return true;
}

bool Rectangle(HDC dc, Integer left, Integer top, Integer right, Integer bottom) {
  if (dc == nullptr) return false;
  TRect r = Normalized(TRect(left, top, right, bottom));
  TReportedDrawing reported(dc);
  if (TEmfRecorder* recorder = reported.Recorder()) recorder->Rectangle(dc, r);
  const TDCState& st = dc->State();
  bool pen = PenVisible(dc);
  Integer w = PenWidth(dc);
  bool inside = st.Pen.lopnStyle == PS_INSIDEFRAME;
  if (st.Brush.Style != BS_NULL) {
    TRect fill = r;
    if (!pen) {
      // Without a pen GDI fills one pixel less to the right and below.
      fill.Right -= 1;
      fill.Bottom -= 1;
    } else if (w == 1 || inside) {
      // The brush is kept clear of the frame bands, by no more than half the size. A 10×10
      // rectangle with a one-pixel pen gets an 8×8 fill. A wider pen centred on the edge is left
      // out here, as it is painted over the fill.
      InflateRect(fill, -std::min(w, r.Width() / 2), -std::min(w, r.Height() / 2));
    }
    if (!IsRectEmpty(fill)) {
      TBrushInfo brush = st.Brush;
      dc->Paint([&](cairo_t* cr) {
        cairo_rectangle(cr, fill.Left, fill.Top, fill.Width(), fill.Height());
        cairo_fill(cr);
      }, [&](cairo_t* cr) { dc->SetBrushSource(cr, brush); });
    }
  }
  if (!pen || r.Width() <= 0 || r.Height() <= 0) return true;
  if (w == 1 || inside) {
    // The frame lies inside the rectangle: four bands of the pen's width.
    Integer fw = std::min(w, (r.Width() + 1) / 2), fh = std::min(w, (r.Height() + 1) / 2);
    // A dashed frame cannot be filled as bands; it is walked as a closed outline so that the
    // pattern runs on round the corners.
    if (w == 1 && st.Pen.lopnStyle != PS_SOLID && st.Pen.lopnStyle != PS_INSIDEFRAME) {
      TPoint pts[4] = {TPoint(r.Left, r.Top), TPoint(r.Right - 1, r.Top), TPoint(r.Right - 1, r.Bottom - 1),
                       TPoint(r.Left, r.Bottom - 1)};
      StrokePoints(dc, pts, 4, true);
      return true;
    }
    COLORREF color = st.Pen.lopnColor;
    dc->Paint([&](cairo_t* cr) {
      // Two rectangles in one path under the even-odd rule leave the ring between them. For 10×10
      // and a pen of 2 the inner one is 6×6.
      cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
      cairo_rectangle(cr, r.Left + fw, r.Top + fh, r.Width() - 2 * fw, r.Height() - 2 * fh);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
    }, [&](cairo_t* cr) { TDeviceContext::SetColorSource(cr, color); });
    return true;
  }
  // A wide pen is centred on the pixels of the edge, so part of it reaches outside the rectangle.
  // The corners use Right - 1 and Bottom - 1 because those edges are exclusive.
  TPoint pts[4] = {TPoint(r.Left, r.Top), TPoint(r.Right - 1, r.Top), TPoint(r.Right - 1, r.Bottom - 1),
                   TPoint(r.Left, r.Bottom - 1)};
  StrokePoints(dc, pts, 4, true);
  return true;
}

// Fills (and outlines with the pen) a closed shape given by its path at integer geometry.
static void FillAndFrameShape(HDC dc, const TRect& r, const std::function<void(cairo_t*, double inset)>& path,
                              bool fill = true) {
  // The path callback adds the shape drawn the given number of pixels inside r. It must add to the
  // current path without clearing it, because the ring below calls it twice for one fill.
  const TDCState& st = dc->State();
  bool pen = PenVisible(dc);
  Integer w = PenWidth(dc);
  if (fill && st.Brush.Style != BS_NULL) {
    TBrushInfo brush = st.Brush;
    dc->Paint([&](cairo_t* cr) {
      cairo_new_path(cr);
      // Under a pen the fill stops half a pixel inside the edge, where the outline drawn
      // afterwards covers its border. Without a pen it takes the full shape.
      path(cr, pen ? 0.5 : 0);
      cairo_fill(cr);
    }, [&](cairo_t* cr) { dc->SetBrushSource(cr, brush); });
  }
  if (!pen || IsRectEmpty(r)) return;
  COLORREF color = st.Pen.lopnColor;
  dc->Paint([&](cairo_t* cr) {
    cairo_new_path(cr);
    if (w == 1) {
      // A one-pixel ring: the shape minus the shape one pixel in.
      path(cr, 0);
      path(cr, 1);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
    } else {
      // The stroke is centred on the path. An inside-frame pen of 4 is drawn along a path 2 pixels
      // in, so its outer side touches r; other pens follow the centres of the edge pixels and
      // reach outside.
      path(cr, st.Pen.lopnStyle == PS_INSIDEFRAME ? w / 2.0 : 0.5);
      cairo_set_line_width(cr, w);
      cairo_stroke(cr);
    }
  }, [&](cairo_t* cr) { TDeviceContext::SetColorSource(cr, color); });
}

static void EllipsePath(cairo_t* cr, const TRect& r, double inset) {
  double rx = r.Width() / 2.0 - inset, ry = r.Height() / 2.0 - inset;
  // A shape too small for the inset adds nothing. The one-pixel ring of an ellipse 2 pixels wide
  // thus has no inner part and comes out solid.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, (r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0);
  cairo_scale(cr, rx, ry);
  // Starts a separate figure; without it cairo would draw a line from the end of the previous ring
  // to the start of this one.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Undoes the scaling before the caller strokes, so the pen has the same width all round. The
  // path itself survives a restore.
  cairo_restore(cr);
}

bool Ellipse(HDC dc, Integer left, Integer top, Integer right, Integer bottom) {
  if (dc == nullptr) return false;
  TRect r = Normalized(TRect(left, top, right, bottom));
  TReportedDrawing reported(dc);
  if (TEmfRecorder* recorder = reported.Recorder()) recorder->Ellipse(dc, r);
  FillAndFrameShape(dc, r, [&](cairo_t* cr, double inset) { EllipsePath(cr, r, inset); });
  return true;
}

// Neither uses nor moves the current position.
bool Polyline(HDC dc, const TPoint* points, Integer count) {
  if (dc == nullptr || points == nullptr) return false;
  StrokePoints(dc, points, count, false);
  return true;
}

// Points must hold as many entries as the counts add up to; the runs are read one after the other
// without further checks.
bool PolyPolyline(HDC dc, const TPoint* points, const DWORD* counts, Integer polylines) {
  if (dc == nullptr || points == nullptr || counts == nullptr || polylines < 0) return false;
  StrokePolylines(dc, points, counts, polylines, false);
  return true;
}

bool Polygon(HDC dc, const TPoint* points, Integer count) {
  if (dc == nullptr || points == nullptr || count < 2) return false;
  TReportedDrawing reported(dc);
  if (TEmfRecorder* recorder = reported.Recorder()) recorder->Polygon(dc, points, count);
  const TDCState& st = dc->State();
  if (st.Brush.Style != BS_NULL) {
    TBrushInfo brush = st.Brush;
    // Modes other than WINDING fill by the even-odd rule, which leaves regions crossed twice
    // empty, such as the middle of a five-pointed star.
    cairo_fill_rule_t rule = st.PolyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
    dc->Paint([&](cairo_t* cr) {
      cairo_new_path(cr);
      cairo_move_to(cr, points[0].X, points[0].Y);
      for (Integer i = 1; i < count; ++i) cairo_line_to(cr, points[i].X, points[i].Y);
      cairo_close_path(cr);
      cairo_set_fill_rule(cr, rule);
      cairo_fill(cr);
    }, [&](cairo_t* cr) { dc->SetBrushSource(cr, brush); });
  }
  // Drawn after the fill so that the pen lies on top. The closing edge back to the first point is
  // added here, so callers need not repeat that point.
  StrokePoints(dc, points, count, true);
  return true;
}

// Arcs, pies and chords: counter-clockwise from the ray through start to the ray through end.
static void ArcShape(HDC dc, const TRect& box, TPoint start, TPoint end, int kind /*0 arc, 1 pie, 2 chord*/) {
  TRect r = Normalized(box);
  double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
  // The half pixel aims at the centre of the given pixel. Angles are measured with y growing
  // downwards, so a point above the centre has a negative angle.
  double a1 = std::atan2(start.Y + 0.5 - cy, start.X + 0.5 - cx), a2 = std::atan2(end.Y + 0.5 - cy, end.X + 0.5 - cx);
  auto path = [&](cairo_t* cr, double inset) {
    double rx = r.Width() / 2.0 - inset, ry = r.Height() / 2.0 - inset;
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // A pie starts at the centre, and cairo joins the arc to that point with a straight line. Arcs
    // and chords start a new figure so that no such line appears.
    if (kind == 1) cairo_move_to(cr, 0, 0); else cairo_new_sub_path(cr);
    // Decreasing angles run counter-clockwise on screen because y points down. In a box of
    // 100×100, a start at (99,50) and an end at (50,0) give angles of about 0.01 and -1.56, so the
    // arc is the upper right quarter.
    cairo_arc_negative(cr, 0, 0, 1, a1, a2);
    // Closing draws the pie's second edge back to the centre, or the chord's straight line between
    // the two ends.
    if (kind != 0) cairo_close_path(cr);
    cairo_restore(cr);
  };
  const TDCState& st = dc->State();
  // An arc is only a line; pies and chords are filled first.
  if (kind != 0 && st.Brush.Style != BS_NULL) {
    TBrushInfo brush = st.Brush;
    dc->Paint([&](cairo_t* cr) { cairo_new_path(cr); path(cr, 0); cairo_fill(cr); },
              [&](cairo_t* cr) { dc->SetBrushSource(cr, brush); });
  }
  if (!PenVisible(dc)) return;
  COLORREF color = st.Pen.lopnColor;
  Integer w = PenWidth(dc);
  dc->Paint([&](cairo_t* cr) {
    cairo_new_path(cr);
    path(cr, 0.5);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  }, [&](cairo_t* cr) { TDeviceContext::SetColorSource(cr, color); });
}

static void RoundRectShape(HDC dc, const TRect& box, Integer ew, Integer eh) {
  TRect r = Normalized(box);
  FillAndFrameShape(dc, r, [&](cairo_t* cr, double inset) {
    double x = r.Left + inset, y = r.Top + inset, w = r.Width() - 2 * inset, h = r.Height() - 2 * inset;
    // The radii are held to half the remaining size, so opposite corners meet at most in the
    // middle: a corner 30 wide on a box 20 wide gets a radius of 10.
    double rx = std::min(ew / 2.0, w / 2), ry = std::min(eh / 2.0, h / 2);
    if (w <= 0 || h <= 0) return;
    // Without a radius in either direction the corners are square, and scaling by 0 would make
    // cairo's matrix unusable.
    if (rx <= 0 || ry <= 0) {
      cairo_rectangle(cr, x, y, w, h);
      return;
    }
    cairo_new_sub_path(cr);
    // Adds a quarter of an ellipse round the given centre. Cairo joins it to the current point
    // with a line, which makes the straight sides.
    auto corner = [&](double ccx, double ccy, double from) {
      cairo_save(cr);
      cairo_translate(cr, ccx, ccy);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
      cairo_restore(cr);
    };
    // The corners must follow one another clockwise from the top right, since the sides come from
    // the joins between them.
    corner(x + w - rx, y + ry, -M_PI / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, M_PI / 2);
    corner(x + rx, y + ry, M_PI);
    cairo_close_path(cr);
  });
}

// The first two points span the ellipse's box, the third gives the start direction and the fourth
// the end. Pie and Chord read their arguments the same way.
bool Arc(HDC dc, Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
  if (dc == nullptr) return false;
  ArcShape(dc, TRect(x1, y1, x2, y2), TPoint(x3, y3), TPoint(x4, y4), 0);
  return true;
}

bool Pie(HDC dc, Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
  if (dc == nullptr) return false;
  ArcShape(dc, TRect(x1, y1, x2, y2), TPoint(x3, y3), TPoint(x4, y4), 1);
  return true;
}

bool Chord(HDC dc, Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
  if (dc == nullptr) return false;
  ArcShape(dc, TRect(x1, y1, x2, y2), TPoint(x3, y3), TPoint(x4, y4), 2);
  return true;
}

// Width and height are the full axes of the corner ellipse: a width of 10 rounds the corners with
// a radius of 5.
bool RoundRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom, Integer width, Integer height) {
  if (dc == nullptr) return false;
  RoundRectShape(dc, TRect(left, top, right, bottom), width, height);
  return true;
}

// ---- Blits --------------------------------------------------------------------------------

bool PatBlt(HDC dc, Integer x, Integer y, Integer width, Integer height, Cardinal rop) {
  return BitBlt(dc, x, y, width, height, nullptr, 0, 0, rop);
}

// Source and destination get the same extents, signs included, so nothing is scaled or mirrored.
bool BitBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX, Integer srcY,
            Cardinal rop) {
  return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

bool StretchBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX, Integer srcY,
                Integer srcWidth, Integer srcHeight, Cardinal rop) {
  // An empty destination is a success with nothing to draw; a null one fails.
  if (dest == nullptr || width == 0 || height == 0) return dest != nullptr;
  // The operation's truth table sits in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
  unsigned index = (rop >> 16) & 0xFF;
  bool needsSource = UsesSource(index);
  if (needsSource && (src == nullptr || srcWidth == 0 || srcHeight == 0)) return false;
  // A negative extent on one side only mirrors.
  bool mirrorX = (width < 0) != (srcWidth < 0), mirrorY = (height < 0) != (srcHeight < 0);
  // The order of the corners is lost here, which is why the mirroring is worked out first.
  TRect d = Normalized(TRect(x, y, x + width, y + height));
  TRect s = needsSource ? Normalized(TRect(srcX, srcY, srcX + srcWidth, srcY + srcHeight)) : TRect();
  TPoint od = dest->Offset();
  TPoint os = src != nullptr ? src->Offset() : TPoint();
  // When just one side is monochrome the colours have to be translated, so even a plain copy takes
  // the pixel route below.
  bool convert = needsSource && dest->IsImage() && src->IsImage() && dest->Monochrome() != src->Monochrome();
  if (index == 0xCC && !convert) {
    // A plain copy through cairo: every kind of surface, overlapping copies, nearest scaling.
    TReportedDrawing reported(dest);
    if (TEmfRecorder* recorder = reported.Recorder()) {
      // The recorder gets the unscaled source pixels along with the destination rectangle.
      // Mirrored copies and sources without pixels cannot be passed on this way and are marked
      // instead.
      if (src->IsImage() && !mirrorX && !mirrorY)
        recorder->Picture(dest, d, PixelsOfDeviceRect(src, TRect(s.Left + os.X, s.Top + os.Y, s.Right + os.X, s.Bottom + os.Y)));
      else
        recorder->MarkIncomplete();
    }
    cairo_surface_t* surface = src->Surface();
    cairo_t* cr = dest->Cairo();
    cairo_save(cr);
    cairo_rectangle(cr, d.Left, d.Top, d.Width(), d.Height());
    cairo_clip(cr);
    // Mirroring moves the origin to the far edge and scales backwards. With a destination from 10
    // to 30 and no change of size, source column 0 lands between 29 and 30.
    cairo_translate(cr, mirrorX ? d.Right : d.Left, mirrorY ? d.Bottom : d.Top);
    cairo_scale(cr, (mirrorX ? -1.0 : 1.0) * d.Width() / s.Width(), (mirrorY ? -1.0 : 1.0) * d.Height() / s.Height());
    cairo_pattern_t* pattern = nullptr;
    if (src == dest) {
      // A surface that is painted on while being read could hand back pixels already overwritten,
      // so a copy onto itself reads from a snapshot.
      cairo_surface_t* copy = cairo_surface_create_similar_image(surface, CAIRO_FORMAT_ARGB32, src->Bounds().Width(),
                                                                 src->Bounds().Height());
      cairo_t* cc = cairo_create(copy);
      cairo_set_source_surface(cc, surface, 0, 0);
      cairo_paint(cc);
      cairo_destroy(cc);
      pattern = cairo_pattern_create_for_surface(copy);
      // The pattern holds its own reference, so the snapshot lives until the pattern is destroyed.
      cairo_surface_destroy(copy);
    } else {
      pattern = cairo_pattern_create_for_surface(surface);
    }
    cairo_matrix_t m;
    // The pattern matrix leads from drawing space to the source: the origin set above maps to the
    // source rectangle's top-left corner in device pixels.
    cairo_matrix_init_translate(&m, s.Left + os.X, s.Top + os.Y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    // SOURCE replaces the destination, alpha included, instead of blending over it. The clip set
    // above keeps this to the destination rectangle.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    return true;
  }
  if (!dest->IsImage()) {
    // Without pixels only whole-area operations can be honoured.
    cairo_t* cr = dest->Cairo();
    cairo_save(cr);
    cairo_rectangle(cr, d.Left, d.Top, d.Width(), d.Height());
    // The indexes are BLACKNESS, WHITENESS and PATCOPY. The last branch takes the difference from
    // white, which turns a channel value d into 1 - d, the effect of DSTINVERT.
    if (index == 0x00) cairo_set_source_rgb(cr, 0, 0, 0);
    else if (index == 0xFF) cairo_set_source_rgb(cr, 1, 1, 1);
    else if (index == 0xF0) dest->SetBrushSource(cr, dest->State().Brush);
    else { cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE); cairo_set_source_rgb(cr, 1, 1, 1); }
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
  }
  TRect dd = d;
  OffsetRect(dd, od.X, od.Y);
  // Copy the source pixels first: the source may be the destination.
  std::vector<std::uint32_t> source;
  if (needsSource) {
    TPixelReader sourcePixel(src);
    // Holds one entry per destination pixel, already scaled and mirrored, so the later loop needs
    // no further mapping.
    source.resize(static_cast<std::size_t>(dd.Width()) * dd.Height());
    for (Integer j = 0; j < dd.Height(); ++j)
      for (Integer i = 0; i < dd.Width(); ++i) {
        // Picks the nearest source column by integer division. Two columns stretched to five are
        // read as 0, 0, 0, 1, 1, and mirrored as 1, 1, 0, 0, 0.
        Integer si = (mirrorX ? dd.Width() - 1 - i : i) * s.Width() / dd.Width();
        Integer sj = (mirrorY ? dd.Height() - 1 - j : j) * s.Height() / dd.Height();
        source[static_cast<std::size_t>(j) * dd.Width() + i] = sourcePixel(s.Left + os.X + si, s.Top + os.Y + sj);
      }
    if (convert && dest->Monochrome()) {
      // Colour to monochrome: the source's background colour becomes white, all else black.
      std::uint32_t bk = Pixel(src->State().BkColor);
      for (std::uint32_t& p : source) p = p == bk ? 0xFFFFFF : 0;
    } else if (convert) {
      // Monochrome to colour: black takes the destination's text colour, white its background.
      std::uint32_t fore = Pixel(dest->State().TextColor), back = Pixel(dest->State().BkColor);
      for (std::uint32_t& p : source) p = p == 0xFFFFFF ? back : fore;
    }
  }
  bool mono = dest->Monochrome();
  dest->ForEachPixel(dd, [&](std::uint32_t& p, Integer px, Integer py) {
    // The entry is found by position and not by a running count, so pixels that are not visited do
    // not shift the rest.
    std::uint32_t sp = needsSource ? source[static_cast<std::size_t>(py - dd.Top) * dd.Width() + (px - dd.Left)] : 0;
    std::uint32_t r = Rop3Apply(index, BrushPixel(dest, px, py), sp, p & 0xFFFFFF);
    // A monochrome surface holds black and white alone, so the result is decided by the sum of its
    // channels: grey 128 gives 384 and turns white, grey 127 gives 381 and turns black.
    if (mono) r = ((r >> 16 & 0xFF) + (r >> 8 & 0xFF) + (r & 0xFF)) >= 3 * 128 ? 0xFFFFFF : 0;
    p = (p & 0xFF000000u) | r;
  });
  return true;
}

bool TransparentBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX,
                    Integer srcY, Integer srcWidth, Integer srcHeight, COLORREF key) {
  // Unlike StretchBlt this does not mirror: extents of 0 or less are refused on both sides.
  if (dest == nullptr || src == nullptr || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return false;
  TPoint od = dest->Offset(), os = src->Offset();
  std::uint32_t k = Pixel(key);
  // Without destination pixels the rectangle is copied whole, and the key colour is painted like
  // the rest.
  if (!dest->IsImage()) return StretchBlt(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, SRCCOPY);
  TRect dd(x + od.X, y + od.Y, x + od.X + width, y + od.Y + height);
  TPixelReader sourcePixel(src);
  // The source is read completely before the first write, so both contexts may share a surface.
  std::vector<std::uint32_t> source(static_cast<std::size_t>(width) * height);
  for (Integer j = 0; j < height; ++j)
    for (Integer i = 0; i < width; ++i)
      source[static_cast<std::size_t>(j) * width + i] =
          sourcePixel(srcX + os.X + i * srcWidth / width, srcY + os.Y + j * srcHeight / height);
  dest->ForEachPixel(dd, [&](std::uint32_t& p, Integer px, Integer py) {
    std::uint32_t sp = source[static_cast<std::size_t>(py - dd.Top) * width + (px - dd.Left)];
    // Just an exact match of the 24 colour bits counts as transparent; a shade next to the key is
    // copied.
    if (sp != k) p = (p & 0xFF000000u) | sp;
  });
  return true;
}

bool TransparentStretchBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX,
                           Integer srcY, Integer srcWidth, Integer srcHeight, HDC mask, Integer maskX, Integer maskY) {
  if (dest == nullptr || src == nullptr || mask == nullptr || width <= 0 || height <= 0 || srcWidth <= 0 ||
      srcHeight <= 0 || !dest->IsImage())
    return false;
  TPoint od = dest->Offset(), os = src->Offset(), om = mask->Offset();
  TRect dd(x + od.X, y + od.Y, x + od.X + width, y + od.Y + height);
  // The mask is read at the same scaled positions as the source, so it must be laid out at the
  // source's size. Outside its surface it reads as black, which means the pixel is copied.
  TPixelReader sourcePixel(src), maskPixel(mask);
  std::vector<std::uint32_t> source(static_cast<std::size_t>(width) * height);
  std::vector<bool> keep(source.size());
  for (Integer j = 0; j < height; ++j)
    for (Integer i = 0; i < width; ++i) {
      Integer si = i * srcWidth / width, sj = j * srcHeight / height;
      std::size_t at = static_cast<std::size_t>(j) * width + i;
      source[at] = sourcePixel(srcX + os.X + si, srcY + os.Y + sj);
      keep[at] = maskPixel(maskX + om.X + si, maskY + om.Y + sj) != 0;  // white mask: transparent
    }
  dest->ForEachPixel(dd, [&](std::uint32_t& p, Integer px, Integer py) {
    std::size_t at = static_cast<std::size_t>(py - dd.Top) * width + (px - dd.Left);
    // A set entry in keep leaves the destination as it was; the others take the source colour and
    // keep their top byte.
    if (!keep[at]) p = (p & 0xFF000000u) | source[at];
  });
  return true;
}

bool GradientFill(HDC dc, const TRIVERTEX* vertices, Cardinal vertexCount, const GRADIENT_RECT* rects,
                  Cardinal rectCount, Cardinal mode) {
  // Just the two rectangle modes are handled; triangle mode is refused.
  if (dc == nullptr || vertices == nullptr || rects == nullptr || mode > GRADIENT_FILL_RECT_V) return false;
  cairo_t* cr = dc->Cairo();
  for (Cardinal i = 0; i < rectCount; ++i) {
    // The vertex numbers are checked as each rectangle comes up, so a bad one ends the call with
    // the earlier rectangles already drawn.
    if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) return false;
    const TRIVERTEX& a = vertices[rects[i].UpperLeft];
    const TRIVERTEX& b = vertices[rects[i].LowerRight];
    TRect r = Normalized(TRect(a.x, a.y, b.x, b.y));
    // One solid band per pixel column or row, the colour interpolated across the rectangle.
    bool horizontal = mode == GRADIENT_FILL_RECT_H;
    Integer n = horizontal ? r.Width() : r.Height();
    for (Integer k = 0; k < n; ++k) {
      // The first band has exactly the first colour and the last band the second: five bands use
      // 0, 0.25, 0.5, 0.75 and 1. A single band takes the first colour and avoids dividing by
      // zero.
      double t = n > 1 ? static_cast<double>(k) / (n - 1) : 0;
      // Vertex colours carry 8-bit values in the high byte of a 16-bit word, so 0xFF00 = 65280 is
      // full intensity. 0x8000 gives 32768 / 65280, the same as 128 / 255.
      auto mix = [&](Word from, Word to) { return (from + (to - from) * t) / 65280.0; };
      cairo_set_source_rgb(cr, mix(a.Red, b.Red), mix(a.Green, b.Green), mix(a.Blue, b.Blue));
      if (horizontal) cairo_rectangle(cr, r.Left + k, r.Top, 1, r.Height());
      else cairo_rectangle(cr, r.Left, r.Top + k, r.Width(), 1);
      cairo_fill(cr);
    }
  }
  return true;
}

// ---- Edges and frame controls -------------------------------------------------------------

static void Line(HDC dc, Integer x1, Integer y1, Integer x2, Integer y2, COLORREF color) {
  TReportedDrawing reported(dc);
  if (TEmfRecorder* recorder = reported.Recorder()) {
    const TPoint ends[2] = {TPoint(x1, y1), TPoint(x2, y2)};
    const DWORD count = 2;
    recorder->Polylines(dc, LOGPEN{PS_SOLID, TPoint(0, 0), color}, ends, &count, 1, false);
  }
  cairo_t* cr = dc->Cairo();
  TDeviceContext::SetColorSource(cr, color);
  cairo_new_path(cr);
  AddBand(cr, TPoint(x1, y1), TPoint(x2, y2), 0, std::max(std::abs(x2 - x1), std::abs(y2 - y1)));
  cairo_fill(cr);
}

bool DrawEdge(HDC dc, TRect* rect, Cardinal edge, Cardinal flags) {
  if (dc == nullptr || rect == nullptr) return false;
  TRect r = *rect;
  // Outer then inner border: top-left and bottom-right colours of each.
  struct TPair { Integer TopLeft, BottomRight; };
  // Up to two borders, drawn from the outside in. If an edge asks for raised and sunken at the
  // same level, raised wins.
  std::vector<TPair> borders;
  if (edge & BDR_RAISEDOUTER) borders.push_back({COLOR_3DLIGHT, COLOR_3DDKSHADOW});
  else if (edge & BDR_SUNKENOUTER) borders.push_back({COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT});
  if (edge & BDR_RAISEDINNER) borders.push_back({COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW});
  else if (edge & BDR_SUNKENINNER) borders.push_back({COLOR_3DDKSHADOW, COLOR_3DLIGHT});
  if (flags & BF_MONO) for (TPair& p : borders) p = {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
  for (const TPair& p : borders) {
    if (IsRectEmpty(r)) break;
    COLORREF tl = GetSysColor(p.TopLeft), br = GetSysColor(p.BottomRight);
    // Bottom and right are drawn over their full length, and top and left stop one pixel short of
    // them, so the shared corners take the bottom-right colour. In a 10×10 rectangle the bottom
    // covers x from 0 to 9 at y = 9, the top x from 0 to 8 at y = 0.
    if (flags & BF_BOTTOM) Line(dc, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1, br);
    if (flags & BF_RIGHT) Line(dc, r.Right - 1, r.Top, r.Right - 1, r.Bottom, br);
    if (flags & BF_TOP) Line(dc, r.Left, r.Top, r.Right - ((flags & BF_RIGHT) ? 1 : 0), r.Top, tl);
    if (flags & BF_LEFT) Line(dc, r.Left, r.Top, r.Left, r.Bottom - ((flags & BF_BOTTOM) ? 1 : 0), tl);
    // Moves in just on the sides that were drawn, so the next border and the middle lie directly
    // inside this one.
    if (flags & BF_LEFT) ++r.Left;
    if (flags & BF_TOP) ++r.Top;
    if (flags & BF_RIGHT) --r.Right;
    if (flags & BF_BOTTOM) --r.Bottom;
  }
  if ((flags & BF_MIDDLE) && !IsRectEmpty(r)) {
    TBrushInfo face;
    face.Color = GetSysColor(COLOR_BTNFACE);
    FillDeviceRect(dc, r, face);
  }
  // Hands the caller the area left inside the borders; without the flag the rectangle is
  // unchanged.
  if (flags & BF_ADJUST) *rect = r;
  return true;
}

bool DrawFrameControl(HDC dc, TRect* rect, Cardinal type, Cardinal state) {
  if (dc == nullptr || rect == nullptr || IsRectEmpty(*rect)) return false;
  TRect r = *rect;
  bool pushed = state & DFCS_PUSHED, inactive = state & DFCS_INACTIVE;
  COLORREF ink = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  TBrushInfo fill;
  // The low five bits name the part to draw. States such as pushed, inactive and checked lie above
  // them and are tested on their own.
  const Cardinal kind = state & 0x1F;
  if (type == DFC_BUTTON && (kind <= DFCS_BUTTONRADIO - 1 || kind == DFCS_BUTTON3STATE)) {
    // Check box: a sunken 13×13 square, white inside (face when pushed or inactive), a tick when
    // checked; a three-state box that is checked shows its tick grey on the face (indeterminate).
    Integer size = std::min({13, r.Width(), r.Height()});
    // The box sits at the left and is centred vertically: in a height of 17 it starts 2 pixels
    // down.
    TRect box = Bounds(r.Left, r.Top + (r.Height() - size) / 2, size, size);
    // BF_ADJUST shrinks the box past both borders, from 13×13 to 9×9. The fill and the tick below
    // are placed by this inner square.
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const bool mixed = kind == DFCS_BUTTON3STATE && (state & DFCS_CHECKED);
    if (mixed) ink = GetSysColor(COLOR_BTNSHADOW);
    fill.Color = GetSysColor(pushed || inactive || mixed ? COLOR_BTNFACE : COLOR_WINDOW);
    FillDeviceRect(dc, box, fill);
    if (state & DFCS_CHECKED) {
      // In the 9×9 interior the tick starts at (1,3), goes down to (3,5) and up to (7,1). Three
      // copies, each one pixel lower, make it three pixels thick, so it spans 1 to 7 both ways.
      Integer cx = box.Left + box.Width() / 2 - 3, cy = box.Top + box.Height() / 2 - 1;
      for (int k = 0; k < 3; ++k) {
        Line(dc, cx, cy + k, cx + 2, cy + 2 + k, ink);
        Line(dc, cx + 2, cy + 2 + k, cx + 7, cy - 3 + k, ink);
      }
    }
    return true;
  }
  // Push buttons, scroll arrows and the combo drop button: a raised face (flat when pushed).
  fill.Color = GetSysColor(COLOR_BTNFACE);
  FillDeviceRect(dc, r, fill);
  TRect face = r;
  if (pushed) DrawEdge(dc, &face, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? static_cast<Cardinal>(BF_FLAT) : 0u));
  else DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_ADJUST);
  // Just scroll buttons carry an arrow; the other types end with the plain face.
  if (type != DFC_SCROLL) return true;
  // A solid arrow triangle in the middle, one pixel down and right when pushed.
  Integer size = std::max(2, std::min(face.Width(), face.Height()) / 3);
  Integer cx = (face.Left + face.Right) / 2 + (pushed ? 1 : 0), cy = (face.Top + face.Bottom) / 2 + (pushed ? 1 : 0);
  // Builds the triangle line by line, with 1 added to the far end because Line leaves it out. A
  // size of 3 pointing up gives rows 1, 3 and 5 pixels wide. The default case draws the rows in
  // reverse, 5, 3 and 1, pointing down.
  for (Integer k = 0; k < size; ++k) {
    switch (kind) {
      case DFCS_SCROLLUP: Line(dc, cx - k, cy - size / 2 + k, cx + k + 1, cy - size / 2 + k, ink); break;
      case DFCS_SCROLLLEFT: Line(dc, cx - size / 2 + k, cy - k, cx - size / 2 + k, cy + k + 1, ink); break;
      case DFCS_SCROLLRIGHT: Line(dc, cx + size / 2 - k, cy - k, cx + size / 2 - k, cy + k + 1, ink); break;
      default: Line(dc, cx - (size - 1 - k), cy - size / 2 + k, cx + (size - 1 - k) + 1, cy - size / 2 + k, ink); break;
    }
  }
  return true;
}
