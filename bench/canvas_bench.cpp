// The canvas's overhead over plain cairo and pango: the same drawing through both, on a 1280×720
// image surface. Compare each Canvas* result with its Cairo*/Pango* twin of the same run.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Fonts.h"

namespace {

constexpr int Width = 1280, Height = 720;

// 100,000 segments: argument 0 jumps anywhere in the height (long steep strokes, a noisy
// signal squeezed onto the screen), argument 1 walks a few pixels per point (a recorded trace).
const std::vector<TPoint>& Trace(int kind) {
  static const std::vector<TPoint> traces[2] = {[] {
    std::vector<TPoint> p;
    unsigned seed = 12345;
    for (int i = 0; i <= 100000; ++i) {
      seed = seed * 1103515245u + 12345u;
      p.emplace_back((i * 7) % Width, static_cast<int>((seed >> 16) % Height));
    }
    return p;
  }(), [] {
    std::vector<TPoint> p;
    unsigned seed = 12345;
    int y = Height / 2;
    for (int i = 0; i <= 100000; ++i) {
      seed = seed * 1103515245u + 12345u;
      y = std::clamp(y + static_cast<int>((seed >> 16) % 9) - 4, 0, Height - 1);
      p.emplace_back((i / 8) % Width, y);
    }
    return p;
  }()};
  return traces[kind];
}

// A context on an image surface of the benchmark's size, drawing lines as the canvas does:
// one pixel wide, no antialiasing.
struct TCairoLines {
  TCairoLines() {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
  }
  ~TCairoLines() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  cairo_t* cr = cairo_create(surface);
};

void CanvasPolyline(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  TCanvas canvas(surface);
  canvas.Pen()->SetColor(clBlue);
  const std::vector<TPoint>& points = Trace(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    canvas.Polyline(points);
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
}
BENCHMARK(CanvasPolyline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void CairoPolyline(benchmark::State& state) {
  TCairoLines target;
  cairo_t* cr = target.cr;
  const std::vector<TPoint>& points = Trace(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_move_to(cr, points[0].X + 0.5, points[0].Y + 0.5);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].X + 0.5, points[i].Y + 0.5);
    cairo_stroke(cr);
    cairo_surface_flush(target.surface);
  }
}
BENCHMARK(CairoPolyline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The chart's way: each segment drawn alone, the pen set before each (to the same values).
void CanvasSegments(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  TCanvas canvas(surface);
  const std::vector<TPoint>& points = Trace(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (std::size_t i = 1; i < points.size(); ++i) {
      canvas.Pen()->SetColor(clBlue);
      canvas.Pen()->SetWidth(0);
      TPoint segment[2] = {points[i - 1], points[i]};
      canvas.Polyline(segment, 2);
    }
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
}
BENCHMARK(CanvasSegments)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void CairoSegments(benchmark::State& state) {
  TCairoLines target;
  cairo_t* cr = target.cr;
  const std::vector<TPoint>& points = Trace(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (std::size_t i = 1; i < points.size(); ++i) {
      cairo_set_source_rgb(cr, 0, 0, 1);
      cairo_move_to(cr, points[i - 1].X + 0.5, points[i - 1].Y + 0.5);
      cairo_line_to(cr, points[i].X + 0.5, points[i].Y + 0.5);
      cairo_stroke(cr);
    }
    cairo_surface_flush(target.surface);
  }
}
BENCHMARK(CairoSegments)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 10,000 short labels, as an axis or a data grid draws them.
std::u16string Label(int i) {
  std::string s = std::to_string(i % 1000) + ".5 N";
  return std::u16string(s.begin(), s.end());
}

void CanvasText(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  TCanvas canvas(surface);
  canvas.Font()->SetName(u"Arial");
  canvas.Font()->SetSize(9);
  canvas.Brush()->SetStyle(bsClear);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) canvas.TextOut((i * 37) % (Width - 60), (i * 13) % (Height - 20), Label(i));
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
}
BENCHMARK(CanvasText)->Unit(benchmark::kMillisecond);

void PangoText(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  cairo_t* cr = cairo_create(surface);
  // The same context (font configuration and options) the canvas uses.
  PangoLayout* layout = pango_layout_new(SharedPangoContext());
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, "Arial");
  pango_font_description_set_absolute_size(description, 12 * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      std::string text = std::to_string(i % 1000) + ".5 N";
      pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, (i * 37) % (Width - 60), (i * 13) % (Height - 20));
      pango_cairo_show_layout(cr, layout);
    }
    cairo_surface_flush(surface);
  }
  pango_font_description_free(description);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(PangoText)->Unit(benchmark::kMillisecond);

}  // namespace
