#pragma once
// A white image surface with a canvas over it, and pixel probes for the drawing tests.

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/Canvas.h"

class CanvasTest : public ::testing::Test {
protected:
  explicit CanvasTest(int width = 64, int height = 64)
      : Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), Canvas(Surface) {
    Clear(clWhite);
  }
  ~CanvasTest() override { cairo_surface_destroy(Surface); }

  void Clear(TColor color) {
    Canvas.Brush()->SetColor(color);
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.FillRect(Rect(0, 0, Width(), Height()));
  }
  int Width() const { return cairo_image_surface_get_width(Surface); }
  int Height() const { return cairo_image_surface_get_height(Surface); }

  // The colour of a device pixel as 0x00BBGGRR.
  TColor At(int x, int y) {
    cairo_surface_flush(Surface);
    const unsigned char* row = cairo_image_surface_get_data(Surface) + y * cairo_image_surface_get_stride(Surface);
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return static_cast<TColor>(RGB(static_cast<Byte>(p >> 16), static_cast<Byte>(p >> 8), static_cast<Byte>(p)));
  }
  bool Ink(int x, int y, TColor background = clWhite) { return At(x, y) != background; }

  // The smallest rectangle holding every pixel that differs from the background.
  TRect InkBounds(TColor background = clWhite) {
    TRect box(Width(), Height(), 0, 0);
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x)
        if (Ink(x, y, background)) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return IsRectEmpty(box) ? TRect() : box;
  }
  int InkCount(TColor background = clWhite) {
    int n = 0;
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) n += Ink(x, y, background);
    return n;
  }
  // One row as text: '#' for ink, '.' for background (readable failure messages).
  std::string Row(int y, int x0, int x1, TColor background = clWhite) {
    std::string s;
    for (int x = x0; x < x1; ++x) s += Ink(x, y, background) ? '#' : '.';
    return s;
  }
  std::string Column(int x, int y0, int y1, TColor background = clWhite) {
    std::string s;
    for (int y = y0; y < y1; ++y) s += Ink(x, y, background) ? '#' : '.';
    return s;
  }

  cairo_surface_t* Surface;
  TCanvas Canvas;
};
