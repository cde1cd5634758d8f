/*
 * Converts pictures between straight-alpha pixel buffers and cairo image surfaces, whose colours
 * are premultiplied, and paints surfaces on a canvas. The conversions work directly on surface
 * memory, so cairo is flushed before a surface is read and told with a dirty mark after one is
 * written. Painting goes to the canvas's cairo context and, when a recorder is attached to the
 * drawing, to that recorder as well.
 */
#include "platform/graphics/RasterSurface.h"

#include <cstring>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/EmfRecorder.h"
#include "platform/graphics/GraphicErrors.h"

TSurfacePtr NewImageSurface(Integer width, Integer height, cairo_format_t format) {
  TSurfacePtr surface(cairo_image_surface_create(format, std::max(width, 0), std::max(height, 0)));
  // Cairo signals failure with an error surface instead of a null pointer, so only the status
  // tells whether the surface is usable.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw EOutOfMemory(u"Out of memory for a picture");
  return surface;
}

TSurfacePtr SurfaceFromPixels(const TPixelBuffer& image) {
  TSurfacePtr surface = NewImageSurface(image.Width, image.Height, image.HasAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24);
  cairo_surface_flush(surface.get());
  Byte* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (Integer y = 0; y < image.Height; ++y) {
    // The stride counts bytes and may exceed width * 4, so the row is found in bytes first; the
    // wide cast keeps y * stride from overflowing an int.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (Integer x = 0; x < image.Width; ++x) {
      std::uint32_t p = image.At(x, y);
      if (!image.HasAlpha) {
        row[x] = p | 0xFF000000u;
        continue;
      }
      unsigned a = AlphaOf(p);
      // Premultiplies with rounding: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
      auto pre = [a](unsigned c) { return Byte((c * a + 127) / 255); };
      row[x] = PackArgb(Byte(a), pre(RedOf(p)), pre(GreenOf(p)), pre(BlueOf(p)));
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

TPixelBuffer PixelsFromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const Integer width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  const Byte* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  TPixelBuffer image(width, height);
  for (Integer y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (Integer x = 0; x < width; ++x) {
      std::uint32_t p = row[x];
      if (!alpha) {
        image.At(x, y) = p | 0xFF000000u;
        continue;
      }
      unsigned a = AlphaOf(p);
      // The flag is set by the first pixel that is not opaque, so an ARGB32 surface with only
      // opaque pixels leaves it as the buffer's constructor set it.
      if (a != 0xFF) image.HasAlpha = true;
      // Undoes the premultiplication: 100 at alpha 128 gives (25500 + 64) / 128 = 199, so a round
      // trip can be off by one from 200. Alpha 0 has no colour to recover and must not reach the
      // division; the minimum holds a colour larger than its alpha to 255.
      auto un = [a](unsigned c) { return a == 0 ? Byte(0) : Byte(std::min(255u, (c * 255 + a / 2) / a)); };
      image.At(x, y) = PackArgb(Byte(a), un(RedOf(p)), un(GreenOf(p)), un(BlueOf(p)));
    }
  }
  return image;
}

TSurfacePtr KeyedCopy(cairo_surface_t* surface, std::uint32_t key) {
  cairo_surface_flush(surface);
  const Integer width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  TSurfacePtr copy = NewImageSurface(width, height, CAIRO_FORMAT_ARGB32);
  const Byte* from = cairo_image_surface_get_data(surface);
  Byte* to = cairo_image_surface_get_data(copy.get());
  const int fromStride = cairo_image_surface_get_stride(surface), toStride = cairo_image_surface_get_stride(copy.get());
  key &= 0xFFFFFF;
  for (Integer y = 0; y < height; ++y) {
    auto* in = reinterpret_cast<const std::uint32_t*>(from + static_cast<std::ptrdiff_t>(y) * fromStride);
    auto* out = reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(y) * toStride);
    for (Integer x = 0; x < width; ++x) {
      std::uint32_t p = alpha ? in[x] : (in[x] | 0xFF000000u);
      // A keyed pixel becomes 0 in all four bytes, because a premultiplied pixel with alpha 0 must
      // have no colour left.
      out[x] = (p & 0xFFFFFF) == key ? 0 : p;
    }
  }
  cairo_surface_mark_dirty(copy.get());
  return copy;
}

void PaintSurface(TCanvas* canvas, const TRect& rect, cairo_surface_t* surface) {
  const Integer width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  if (width <= 0 || height <= 0 || rect.Width() == 0 || rect.Height() == 0) return;
  HDC dc = canvas->Handle();
  if (dc == nullptr) return;
  TReportedDrawing reported(dc);
  if (TEmfRecorder* recorder = reported.Recorder()) {
    if (rect.Width() > 0 && rect.Height() > 0)
      recorder->Picture(dc, rect, PixelsFromSurface(surface));
    else
      recorder->MarkIncomplete();
  }
  cairo_t* cr = dc->Cairo();
  cairo_save(cr);
  cairo_translate(cr, rect.Left, rect.Top);
  // The origin is moved before scaling, so Left and Top stay in canvas units. A rect from 100 to
  // 60 with a 20 pixel wide surface scales by -40 / 20 = -2, which puts source column 0 at 100 and
  // runs leftwards to 60.
  cairo_scale(cr, double(rect.Width()) / width, double(rect.Height()) / height);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  // Pixels beyond the picture's edge repeat its border, so a stretched edge keeps its colour.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_fill(cr);
  cairo_restore(cr);
}
