/*
 * Measures text and fonts on a per-thread canvas over a 1 by 1 cairo surface, so no control canvas
 * is needed.
 */
#include "platform/controls/StdCtrlsText.h"

#include <cairo.h>

#include "platform/graphics/Canvas.h"

namespace {

// One small surface per thread is enough: measuring never reads the pixels.
struct TMeasuring {
  TMeasuring() : Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)), Canvas(Surface) {}
  ~TMeasuring() { cairo_surface_destroy(Surface); }
  cairo_surface_t* Surface;
  TCanvas Canvas;
};

TCanvas& MeasuringCanvas(TFont* Font) {
  thread_local TMeasuring measuring;
  // The canvas is shared by all calls on the thread, so the font is assigned anew each time;
  // finish with the returned canvas before asking for it again.
  measuring.Canvas.Font()->Assign(Font);
  return measuring.Canvas;
}

}  // namespace

TRect MeasureText(TFont* Font, std::u16string_view Text, TRect Rect, Cardinal Flags) {
  TCanvas& canvas = MeasuringCanvas(Font);
  DrawText(canvas.Handle(), Text, Rect, Flags | DT_CALCRECT);
  return Rect;
}

TEXTMETRIC MeasureFont(TFont* Font) {
  TCanvas& canvas = MeasuringCanvas(Font);
  TEXTMETRIC metrics;
  GetTextMetrics(canvas.Handle(), &metrics);
  return metrics;
}

