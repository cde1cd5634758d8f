#pragma once
// SVG files drawn into pixels by librsvg (loaded at run time, so the tests need only its run-time
// library), for comparing what another program reads from our files with our own picture.

#include <cairo.h>
#include <dlfcn.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/graphics/PixelBuffer.h"

namespace imagetest {

// The SVG drawn at its own size onto white Width x Height pixels (0xFFRRGGBB); nothing when
// librsvg is not installed or cannot read the file.
inline std::optional<TPixelBuffer> RasterizeSvg(const std::filesystem::path& Svg, int Width, int Height) {
  static void* rsvg = dlopen("librsvg-2.so.2", RTLD_NOW);
  static void* gobject = dlopen("libgobject-2.0.so.0", RTLD_NOW);
  if (rsvg == nullptr || gobject == nullptr) return std::nullopt;
  using TNew = void* (*)(const char*, void**);
  using TRender = int (*)(void*, cairo_t*);
  using TUnref = void (*)(void*);
  auto open = reinterpret_cast<TNew>(dlsym(rsvg, "rsvg_handle_new_from_file"));
  auto render = reinterpret_cast<TRender>(dlsym(rsvg, "rsvg_handle_render_cairo"));
  auto unref = reinterpret_cast<TUnref>(dlsym(gobject, "g_object_unref"));
  if (open == nullptr || render == nullptr || unref == nullptr) return std::nullopt;
  void* error = nullptr;
  void* handle = open(Svg.c_str(), &error);
  if (handle == nullptr) return std::nullopt;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const bool drawn = render(handle, cr) != 0;
  cairo_destroy(cr);
  unref(handle);
  cairo_surface_flush(surface);
  TPixelBuffer pixels(Width, Height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      pixels.At(x, y) = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] | 0xFF000000u;
  cairo_surface_destroy(surface);
  if (!drawn) return std::nullopt;
  return pixels;
}

}  // namespace imagetest
