#pragma once
// Between decoded pixels and cairo: image surfaces made from pixel buffers and back, and the
// painting of a surface stretched into a rectangle of a canvas (nearest pixel, as GDI stretches).

#include <cairo.h>

#include <memory>

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/PixelBuffer.h"

class TCanvas;

struct TSurfaceRelease {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using TSurfacePtr = std::unique_ptr<cairo_surface_t, TSurfaceRelease>;

// An image surface; raises EOutOfMemory when cairo cannot make it.
TSurfacePtr NewImageSurface(Integer width, Integer height, cairo_format_t format);
// RGB24 for opaque pictures, premultiplied ARGB32 when the buffer has alpha.
TSurfacePtr SurfaceFromPixels(const TPixelBuffer& image);
// Any image surface as straight-alpha pixels (RGB24 reads as opaque).
TPixelBuffer PixelsFromSurface(cairo_surface_t* surface);
// A copy of an image surface as ARGB32 in which pixels of colour key (0xRRGGBB) are transparent.
TSurfacePtr KeyedCopy(cairo_surface_t* surface, std::uint32_t key);

// Paints the whole surface into rect of the canvas; a negative width or height mirrors.
void PaintSurface(TCanvas* canvas, const TRect& rect, cairo_surface_t* surface);
