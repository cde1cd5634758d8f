/*
 * Carries out GDI-style drawing on a cairo surface. The drawing state lives in FState, which Save
 * and Restore stack; clip changes just raise FCairoDirty, and Cairo() brings the cairo context up
 * to date before it is drawn with. Paint draws straight through cairo for a plain copy, while
 * other raster operations on an image surface are combined pixel by pixel in ForEachPixel. Clip
 * regions are kept in device coordinates, and Offset links these to logical ones.
 */
#include "platform/graphics/DeviceContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/graphics/EmfRecorder.h"
#include "platform/graphics/Fonts.h"

namespace {

// Stands in for the size of a surface that has no real limits; its width of 33554432 still leaves
// plenty of room in 32-bit arithmetic.
constexpr TRect Unbounded(-(1 << 24), -(1 << 24), 1 << 24, 1 << 24);

// Takes over the caller's reference; the region is destroyed when the last state holding it goes.
std::shared_ptr<cairo_region_t> ShareRegion(cairo_region_t* region) {
  return std::shared_ptr<cairo_region_t>(region, cairo_region_destroy);
}

// The 8×8 hatch pictures; bit 7 of a row is its leftmost pixel.
constexpr Byte Hatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal, top-left to bottom-right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

// Cairo identifies user data by the address of the key, so the content does not matter but there
// must be one object.
const cairo_user_data_key_t DrawingCountKey{};

std::uint64_t* DrawingCounter(cairo_surface_t* surface) {
  return static_cast<std::uint64_t*>(cairo_surface_get_user_data(surface, &DrawingCountKey));
}

std::uint32_t Rop2Apply(Integer rop2, std::uint32_t pen, std::uint32_t dst) {
  // The code less one is a truth table with one bit for each pairing of pen and destination bits.
  // A rop2 of 7 gives 6, which selects the two pairings where pen and destination differ, an
  // exclusive or.
  unsigned table = static_cast<unsigned>(rop2 - 1) & 15;
  std::uint32_t r = 0;
  if (table & 1) r |= ~pen & ~dst;
  if (table & 2) r |= ~pen & dst;
  if (table & 4) r |= pen & ~dst;
  if (table & 8) r |= pen & dst;
  // The complements above also set the top byte, which is no part of the colour.
  return r & 0xFFFFFF;
}

}  // namespace

TRegionObject::TRegionObject() : Region(cairo_region_create()) {}
TRegionObject::TRegionObject(const TRect& r) {
  // A rectangle with right before left or bottom before top becomes an empty region instead of one
  // with a negative size.
  cairo_rectangle_int_t rect{r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height())};
  Region = cairo_region_create_rectangle(&rect);
}
TRegionObject::~TRegionObject() { cairo_region_destroy(Region); }

// Takes its own reference to the surface, so the creator may drop theirs while the context lives.
// The drawing counter is looked up here, so CountSurfaceDrawing has to run before the context is
// created for the counter to be found.
TDeviceContext::TDeviceContext(cairo_surface_t* surface)
    : FSurface(cairo_surface_reference(surface)), FRecorder(TEmfRecorder::Of(surface)),
      FDrawingCount(DrawingCounter(surface)) {
  FImage = cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
  if (FImage) {
    FBounds = TRect(0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
  } else {
    // Other surface types have no common call for their size, so the clip of a fresh context tells
    // it. An unlimited surface reports huge extents, and a width of 1e7 or more is taken to mean
    // that.
    cairo_t* probe = cairo_create(surface);
    double x1, y1, x2, y2;
    cairo_clip_extents(probe, &x1, &y1, &x2, &y2);
    cairo_destroy(probe);
    FBounds = x2 - x1 < 1e7 ? TRect(static_cast<Integer>(x1), static_cast<Integer>(y1), static_cast<Integer>(x2),
                                    static_cast<Integer>(y2))
                            : Unbounded;
  }
  SetLogFontFaceName(FState.Font, u"System");
  FState.Font.lfHeight = -13;
  FState.Pen.lopnWidth = TPoint(1, 0);
  FCairo = cairo_create(FSurface);
  // With antialiasing off a pixel is either covered or not, as in GDI, and edges do not blend with
  // what is below.
  cairo_set_antialias(FCairo, CAIRO_ANTIALIAS_NONE);
}

TDeviceContext::~TDeviceContext() {
  cairo_destroy(FCairo);
  cairo_surface_destroy(FSurface);
}

// The result is the new depth of the stack, which can be given to Restore later to come back to
// this state.
Integer TDeviceContext::Save() {
  FSaved.push_back(FState);
  return static_cast<Integer>(FSaved.size());
}

bool TDeviceContext::Restore(Integer level) {
  Integer count = static_cast<Integer>(FSaved.size());
  // A negative level counts back from the newest: with three states saved, -1 means 3 and -2 means
  // 2. Level 0 is refused.
  Integer target = level < 0 ? count + level + 1 : level;
  if (target < 1 || target > count) return false;
  FState = FSaved[static_cast<std::size_t>(target - 1)];
  // The restored state and those saved after it are dropped, so restoring level 2 of 3 leaves one.
  // The copy above has to come first, as this destroys the source.
  FSaved.resize(static_cast<std::size_t>(target - 1));
  FCairoDirty = true;
  return true;
}

// Added to a logical point this gives the device point: a viewport origin of 10 and a window
// origin of 4 put logical 5 at device 11.
TPoint TDeviceContext::Offset() const {
  return TPoint(FState.ViewportOrg.X - FState.WindowOrg.X, FState.ViewportOrg.Y - FState.WindowOrg.Y);
}

void TDeviceContext::ApplyCairoState() {
  // The matrix and clip are reset first because the region is in device coordinates; the
  // translation follows once the clip is set, or the clip would shift with the origin.
  cairo_identity_matrix(FCairo);
  cairo_reset_clip(FCairo);
  // No region means no clipping. An empty region adds no rectangles, and clipping to that empty
  // path hides everything.
  if (FState.Clip) {
    int n = cairo_region_num_rectangles(FState.Clip.get());
    cairo_new_path(FCairo);
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(FState.Clip.get(), i, &r);
      cairo_rectangle(FCairo, r.x, r.y, r.width, r.height);
    }
    cairo_set_fill_rule(FCairo, CAIRO_FILL_RULE_WINDING);
    cairo_clip(FCairo);
  }
  TPoint offset = Offset();
  cairo_translate(FCairo, offset.X, offset.Y);
  FCairoDirty = false;
}

cairo_t* TDeviceContext::Cairo() {
  // Drawing straight through cairo is what no drawing record describes.
  if (FRecorder != nullptr && FReportDepth == 0) FRecorder->MarkIncomplete();
  NoteDrawing();  // the cairo context is asked for only to draw with
  // Fetch the context anew after Restore or ClipDeviceRect: they just raise the flag, and a
  // pointer kept from before would go on drawing with the old clip and matrix.
  if (FCairoDirty) ApplyCairoState();
  return FCairo;
}

TRect TDeviceContext::ClipBox() const {
  TRect box = FBounds;
  if (FState.Clip) {
    cairo_rectangle_int_t r;
    cairo_region_get_extents(FState.Clip.get(), &r);
    box = TRect(r.x, r.y, r.x + r.width, r.y + r.height);
  }
  // The box was in device coordinates; taking the offset away makes it logical, so device 0 with
  // an offset of 6 becomes -6.
  TPoint offset = Offset();
  OffsetRect(box, -offset.X, -offset.Y);
  return box;
}

void TDeviceContext::ClipDeviceRect(const TRect& r, bool exclude) {
  cairo_rectangle_int_t rect{r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height())};
  cairo_region_t* region;
  if (FState.Clip) {
    // States on the save stack may share this region, so the change is made to a copy. Altering it
    // in place would change what Restore brings back.
    region = cairo_region_copy(FState.Clip.get());
  } else {
    // With no clip set, the whole surface is the starting point, so that excluding a rectangle has
    // something to cut from.
    cairo_rectangle_int_t all{FBounds.Left, FBounds.Top, FBounds.Width(), FBounds.Height()};
    region = cairo_region_create_rectangle(&all);
  }
  if (exclude)
    cairo_region_subtract_rectangle(region, &rect);
  else
    cairo_region_intersect_rectangle(region, &rect);
  FState.Clip = ShareRegion(region);
  FCairoDirty = true;
}

void TDeviceContext::SetColorSource(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

std::uint32_t TDeviceContext::Rop2(Integer rop2, std::uint32_t pen, std::uint32_t dest) {
  return Rop2Apply(rop2, pen, dest);
}

bool TDeviceContext::HatchInk(Integer hatch, Integer x, Integer y) {
  // The masks repeat the picture every 8 pixels, also for negative coordinates: -1 & 7 is 7. For a
  // row of 0x08, x 4 tests 0x80 >> 4 and finds ink.
  return Hatches[std::clamp(hatch, 0, 5)][y & 7] & (0x80 >> (x & 7));
}

void TDeviceContext::SetBrushSource(cairo_t* cr, const TBrushInfo& brush) {
  if (brush.Style == BS_SOLID || brush.Style == BS_NULL) {
    SetColorSource(cr, brush.Color);
    return;
  }
  cairo_surface_t* tile;
  if (brush.Style == BS_PATTERN && brush.Pattern) {
    // RGB24 ignores the top byte of each pixel, so the pattern is opaque whatever that byte holds.
    // Rows are copied one at a time because the source is tightly packed while cairo's stride may
    // be wider.
    tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, brush.PatternWidth, brush.PatternHeight);
    unsigned char* data = cairo_image_surface_get_data(tile);
    int stride = cairo_image_surface_get_stride(tile);
    for (Integer y = 0; y < brush.PatternHeight; ++y)
      std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                  brush.Pattern->data() + static_cast<std::size_t>(y) * brush.PatternWidth,
                  static_cast<std::size_t>(brush.PatternWidth) * 4);
  } else {
    // Hatch lines in the brush colour; the gaps in the background colour when opaque.
    tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    unsigned char* data = cairo_image_surface_get_data(tile);
    int stride = cairo_image_surface_get_stride(tile);
    auto argb = [](COLORREF c) {
      return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
             (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    };
    std::uint32_t ink = argb(brush.Color);
    // A gap of 0 is fully transparent, which is why the hatch tile needs an alpha channel. As
    // pixels are either that or opaque, cairo's premultiplied format needs no scaling here.
    std::uint32_t gap = FState.BkMode == OPAQUE ? argb(FState.BkColor) : 0;
    for (int y = 0; y < 8; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      for (int x = 0; x < 8; ++x) row[x] = HatchInk(brush.Hatch, x, y) ? ink : gap;
    }
  }
  // The pixels were written behind cairo's back, so it has to be told before it uses the tile.
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  // The pattern holds its own reference, so the tile lives on until the pattern goes.
  cairo_surface_destroy(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  // Tiles start at the device origin, wherever the logical origin is.
  TPoint offset = Offset();
  cairo_matrix_t m;
  // A pattern matrix maps user space to tile space. With an offset of 3, logical x 5 lands on tile
  // position 8, the same as device x 8.
  cairo_matrix_init_translate(&m, offset.X, offset.Y);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

void TDeviceContext::Paint(const std::function<void(cairo_t*)>& draw, const std::function<void(cairo_t*)>& setSource,
                           bool useRop2) {
  cairo_t* cr = Cairo();
  Integer rop2 = useRop2 ? FState.Rop2 : R2_COPYPEN;
  if (rop2 == R2_COPYPEN) {
    setSource(cr);
    draw(cr);
    return;
  }
  if (rop2 == R2_NOP) {
    // This operation leaves the destination alone, but a path already built is dropped so that it
    // does not join the next drawing.
    cairo_new_path(cr);
    return;
  }
  if (!FImage) {
    // No pixels to combine with: the nearest operator (an inversion becomes a difference).
    cairo_save(cr);
    if (rop2 == R2_NOT || rop2 == R2_XORPEN || rop2 == R2_NOTXORPEN) {
      cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
      // The difference from white inverts: a channel of 200 becomes 55.
      if (rop2 == R2_NOT) cairo_set_source_rgb(cr, 1, 1, 1); else setSource(cr);
    } else {
      setSource(cr);
    }
    draw(cr);
    cairo_restore(cr);
    return;
  }
  // Record the shape with its source, render it on a scratch surface the size of its ink, then
  // combine pixel by pixel.
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* rc = cairo_create(recording);
  cairo_set_antialias(rc, CAIRO_ANTIALIAS_NONE);
  TPoint offset = Offset();
  // The same offset as on the real context puts the recording in device coordinates. The clip is
  // left out here, as ForEachPixel applies it when the pixels are combined.
  cairo_translate(rc, offset.X, offset.Y);
  setSource(rc);
  draw(rc);
  cairo_destroy(rc);
  double ix, iy, iw, ih;
  cairo_recording_surface_ink_extents(recording, &ix, &iy, &iw, &ih);
  // Rounding outwards keeps partly covered edge pixels within the box.
  TRect box(static_cast<Integer>(std::floor(ix)), static_cast<Integer>(std::floor(iy)),
            static_cast<Integer>(std::ceil(ix + iw)), static_cast<Integer>(std::ceil(iy + ih)));
  if (IntersectRect(box, box, FBounds)) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.Width(), box.Height());
    cairo_t* sc = cairo_create(scratch);
    // Shifts the recording so that the top-left corner of the box is pixel 0, 0 of the scratch
    // surface.
    cairo_set_source_surface(sc, recording, -box.Left, -box.Top);
    cairo_paint(sc);
    cairo_destroy(sc);
    cairo_surface_flush(scratch);
    const unsigned char* sdata = cairo_image_surface_get_data(scratch);
    int sstride = cairo_image_surface_get_stride(scratch);
    ForEachPixel(box, [&](std::uint32_t& pixel, Integer x, Integer y) {
      std::uint32_t s = reinterpret_cast<const std::uint32_t*>(
          sdata + static_cast<std::ptrdiff_t>(y - box.Top) * sstride)[x - box.Left];
      // Zero alpha means the shape has no ink here, as in the gaps of a transparent hatch. Without
      // this test, operations that ignore the pen would change the whole box.
      if ((s >> 24) == 0) return;
      pixel = (pixel & 0xFF000000u) | Rop2Apply(rop2, s & 0xFFFFFF, pixel & 0xFFFFFF);
    });
    cairo_surface_destroy(scratch);
  }
  cairo_surface_destroy(recording);
}

void TDeviceContext::ForEachPixel(const TRect& deviceRect,
                                  const std::function<void(std::uint32_t& pixel, Integer x, Integer y)>& fn) {
  if (!FImage) return;
  // Finishes drawing cairo may still hold back, so that the memory read below is current;
  // cairo_surface_mark_dirty afterwards makes cairo see the changes.
  cairo_surface_flush(FSurface);
  unsigned char* data = cairo_image_surface_get_data(FSurface);
  int stride = cairo_image_surface_get_stride(FSurface);
  if (data == nullptr) return;
  cairo_rectangle_int_t area{deviceRect.Left, deviceRect.Top, std::max(0, deviceRect.Width()),
                             std::max(0, deviceRect.Height())};
  cairo_region_t* region = cairo_region_create_rectangle(&area);
  cairo_rectangle_int_t all{FBounds.Left, FBounds.Top, FBounds.Width(), FBounds.Height()};
  // Cutting to the bounds keeps the row and pixel addresses inside the image. The rectangles of a
  // region do not overlap, so fn gets a pixel once per call, which an inversion depends on.
  cairo_region_intersect_rectangle(region, &all);
  if (FState.Clip) cairo_region_intersect(region, FState.Clip.get());
  bool argb = cairo_image_surface_get_format(FSurface) == CAIRO_FORMAT_ARGB32;
  int n = cairo_region_num_rectangles(region);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    for (int y = r.y; y < r.y + r.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = r.x; x < r.x + r.width; ++x) {
        fn(row[x], x, y);
        // The callbacks here keep the old top byte, so without this a pixel drawn on a transparent
        // bitmap would stay invisible.
        if (argb) row[x] |= 0xFF000000u;  // GDI pixels are opaque
      }
    }
  }
  cairo_region_destroy(region);
  cairo_surface_mark_dirty(FSurface);
  NoteDrawing();
}

COLORREF TDeviceContext::GetPixelDevice(Integer x, Integer y) {
  // Just the bounds matter here; a pixel outside the clip can still be read.
  if (!FImage || !PtInRect(FBounds, TPoint(x, y))) return CLR_INVALID;
  cairo_surface_flush(FSurface);
  const unsigned char* data = cairo_image_surface_get_data(FSurface);
  if (data == nullptr) return CLR_INVALID;
  std::uint32_t p = reinterpret_cast<const std::uint32_t*>(
      data + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(FSurface))[x];
  // Cairo keeps red in bits 16 to 23, whereas a COLORREF has it in the lowest byte, so the
  // channels are taken apart and put together again.
  return RGB(static_cast<Byte>(p >> 16), static_cast<Byte>(p >> 8), static_cast<Byte>(p));
}

bool TDeviceContext::SetPixelDevice(Integer x, Integer y, COLORREF color) {
  bool done = false;
  std::uint32_t value = (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
                        (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
  if (!FImage) {
    cairo_t* cr = Cairo();
    TPoint offset = Offset();
    SetColorSource(cr, color);
    // The cairo context already adds the offset, so it is taken off to land on the device pixel.
    cairo_rectangle(cr, x - offset.X, y - offset.Y, 1, 1);
    cairo_fill(cr);
    return true;
  }
  // Going through ForEachPixel applies clip and bounds; if they exclude the pixel the callback
  // does not run and the result is false.
  ForEachPixel(TRect(x, y, x + 1, y + 1), [&](std::uint32_t& pixel, Integer, Integer) {
    pixel = (pixel & 0xFF000000u) | value;
    done = true;
  });
  return done;
}

TFontInstance& TDeviceContext::Font() {
  // The font is looked up again just when the bytes of the LOGFONT differ from those it was made
  // for. Ask again after a font change instead of keeping the reference.
  if (!FFont || std::memcmp(&FFontKey, &FState.Font, sizeof(LOGFONT)) != 0) {
    FFont = FontInstance(FState.Font);
    FFontKey = FState.Font;
  }
  return *FFont;
}

// Calling this again keeps the running count. The counter belongs to the surface, which deletes it
// through the callback when it is destroyed.
void CountSurfaceDrawing(cairo_surface_t* surface) {
  if (DrawingCounter(surface) != nullptr) return;
  cairo_surface_set_user_data(surface, &DrawingCountKey, new std::uint64_t(0),
                              [](void* count) { delete static_cast<std::uint64_t*>(count); });
}

// A surface without a counter also gives 0, so that alone does not prove nothing was drawn.
std::uint64_t SurfaceDrawingCount(cairo_surface_t* surface) {
  const std::uint64_t* count = DrawingCounter(surface);
  return count != nullptr ? *count : 0;
}

// The caller owns the context and ends it with DeleteDC, which releases the context's reference to
// the surface.
HDC CreateDCForSurface(cairo_surface_t* surface) { return surface != nullptr ? new TDeviceContext(surface) : nullptr; }

bool DeleteDC(HDC dc) {
  if (dc == nullptr) return false;
  delete dc;
  return true;
}
