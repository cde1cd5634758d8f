/*
 * Draws a rectangular frame on the screen out of four thin popup windows, one for each side. Show
 * splits the rectangle into strips and ShowStrip places, shows and paints each one. The windows
 * are made on first need and kept, so Hide only conceals them and a later Show moves them.
 */
#include "platform/controls/DockOutline.h"

#include <cairo.h>

void TDockOutline::Show(const TRect& Rect, Integer Width) {
  // Top and bottom run the full width and the sides fit between them, so no corner is covered
  // twice. For (0, 0, 100, 50) and Width 4 the left strip is (0, 4, 4, 46).
  const std::array<TRect, 4> strips = {
      TRect(Rect.Left, Rect.Top, Rect.Right, Rect.Top + Width),
      TRect(Rect.Left, Rect.Bottom - Width, Rect.Right, Rect.Bottom),
      TRect(Rect.Left, Rect.Top + Width, Rect.Left + Width, Rect.Bottom - Width),
      TRect(Rect.Right - Width, Rect.Top + Width, Rect.Right, Rect.Bottom - Width),
  };
  for (std::size_t i = 0; i < strips.size(); ++i) ShowStrip(i, strips[i]);
}

void TDockOutline::Hide() {
  for (auto& strip : FStrips)
    if (strip != nullptr) strip->Show(false);
}

void TDockOutline::ShowStrip(std::size_t Index, const TRect& Strip) {
  std::unique_ptr<TNativeWindow>& window = FStrips[Index];
  // A rectangle no taller than twice Width leaves nothing for the sides; their windows, if made,
  // are hidden.
  if (Strip.Width() <= 0 || Strip.Height() <= 0) {
    if (window != nullptr) window->Show(false);
    return;
  }
  if (window == nullptr) {
    TNativeWindowParams params;
    params.Kind = nwkPopup;
    params.Border = nbNone;
    params.Bounds = Strip;
    window = WindowSystem().CreateNativeWindow(params, nullptr);
  } else {
    window->SetBounds(Strip);
  }
  if (!window->Showing()) window->Show(true);
  // The chequer is laid on the screen's grid, so the strips' squares meet at the corners.
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2);
  cairo_t* cr = cairo_create(tile);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, 0, 0, 1, 1);
  cairo_rectangle(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Strip.Width(), Strip.Height());
  cr = cairo_create(picture);
  cairo_set_source_surface(cr, tile, -(Strip.Left & 1), -(Strip.Top & 1));
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(tile);
  window->Present(picture, TRect(0, 0, Strip.Width(), Strip.Height()));
  cairo_surface_destroy(picture);
}
