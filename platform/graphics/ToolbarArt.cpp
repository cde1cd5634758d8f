/*
 * Draws the toolbar pictures as vector shapes on a raster that starts out teal, the colour that
 * marks transparency. Each picture is one function over a shared 24-unit grid, so the same code
 * serves both sizes; later shapes cover earlier ones, which makes the order of calls within a
 * picture matter. ToolbarArt pairs the functions with their names and returns entries that draw
 * only when called.
 */
#include <utility>

#include "platform/graphics/ResourceArt.h"

// Pictograms of the plot toolbar, designed on a 24-unit grid and drawn at 24 and 16 pixels.
namespace {

// At 16 pixels one unit is two thirds of a pixel, so a bar from 6 to 18 spans pixels 4 to 12.
constexpr double kGrid = 24;

void Sheet(TIndexRaster& r, double x0, double y0, double x1, double y1) {
  r.FillRect(x0, y0, x1, y1, vgaWhite);
  r.FrameRect(x0, y0, x1, y1, vgaBlack);
  // Rules text lines every 3 units and stops clear of the lower frame: a sheet from 1 to 16 gets
  // lines at 4, 7, 10 and 13.
  for (double y = y0 + 3; y + 2 < y1; y += 3) r.Line(x0 + 2, y, x1 - 2.5, y, vgaNavy);
}

void Magnifier(TIndexRaster& r, double cx, double cy, double radius) {
  r.FillCircle(cx, cy, radius, vgaAqua);
  r.Ring(cx, cy, radius, 1.6, vgaBlack);
  // 0.72 is just above the cosine of 45 degrees (0.707), so the handle starts at the rim on the
  // lower right diagonal. With centre 10 and radius 7.5 it runs from 15.4 to 22.15.
  const double d = radius * 0.72;
  r.Line(cx + d, cy + d, cx + d + radius * 0.9, cy + d + radius * 0.9, vgaMaroon, radius > 5 ? 3 : 2);
}

void Auto(TIndexRaster& r) {
  r.FillPolygon({{6, 3}, {20, 12}, {6, 21}}, vgaBlack);
  r.FillPolygon({{7.5, 5.5}, {17.5, 12}, {7.5, 18.5}}, vgaLime);
}

void Pause(TIndexRaster& r) {
  r.FillRect(5, 4, 10, 20, vgaNavy);
  r.FillRect(14, 4, 19, 20, vgaNavy);
  r.FillRect(6.5, 5.5, 8.5, 18.5, vgaBlue);
  r.FillRect(15.5, 5.5, 17.5, 18.5, vgaBlue);
}

void Scroll(TIndexRaster& r) {
  r.FillRect(6, 10.5, 18, 13.5, vgaNavy);
  r.FillPolygon({{1, 12}, {8, 5}, {8, 19}}, vgaNavy);
  r.FillPolygon({{23, 12}, {16, 5}, {16, 19}}, vgaNavy);
}

void Zoom(TIndexRaster& r) {
  // Two arrows pulling the axis apart around a centre bar.
  r.FillRect(10.5, 3, 13.5, 21, vgaBlack);
  r.FillRect(2, 10.5, 9, 13.5, vgaNavy);
  r.FillRect(15, 10.5, 22, 13.5, vgaNavy);
  r.FillPolygon({{0, 12}, {5, 7}, {5, 17}}, vgaNavy);
  r.FillPolygon({{24, 12}, {19, 7}, {19, 17}}, vgaNavy);
}

void ZoomOut(TIndexRaster& r) {
  Magnifier(r, 10, 10, 7.5);
  r.FillRect(6, 9, 14, 11.5, vgaBlack);
}

void ZoomIn(TIndexRaster& r) {
  Magnifier(r, 10, 10, 7.5);
  r.FillRect(6, 9, 14, 11.5, vgaBlack);
  r.FillRect(8.75, 6, 11.25, 14, vgaBlack);
}

void Select(TIndexRaster& r) {
  r.FillPolygon({{6, 2}, {6, 20}, {10.5, 15.5}, {14, 22}, {17, 20.5}, {13.5, 14}, {19, 14}}, vgaBlack);
  r.FillPolygon({{7.5, 5.5}, {7.5, 16.5}, {10.8, 13}, {14.6, 20}, {15, 19.8}, {11.5, 12.5}, {15.5, 12.5}}, vgaWhite);
}

void ScrollBox(TIndexRaster& r) {
  // The dotted frame is set in real pixels, not grid units, so that dots and gaps stay one pixel
  // wide at both sizes. A width of 24 gives a frame from 3 to 20, a width of 16 one from 2 to 13.
  const int n = r.Width();
  const int lo = n / 8, hi = n - 1 - n / 8;
  for (int i = lo; i <= hi; ++i)
    if ((i - lo) % 2 == 0) {
      r.SetPixel(i, lo, vgaBlack);
      r.SetPixel(i, hi, vgaBlack);
      r.SetPixel(lo, i, vgaBlack);
      r.SetPixel(hi, i, vgaBlack);
    }
  Magnifier(r, 11, 11, 5);
}

void Cursor(TIndexRaster& r) {
  r.Ring(12, 12, 7, 1.5, vgaRed);
  r.FillRect(11, 1, 13, 23, vgaBlack);
  r.FillRect(1, 11, 23, 13, vgaBlack);
}

void Properties(TIndexRaster& r) {
  Sheet(r, 4, 1, 18, 23);
  r.FillRect(13, 12, 22, 21, vgaSilver);
  r.FrameRect(13, 12, 22, 21, vgaBlack);
  r.Line(15, 16, 17, 18, vgaGreen, 2);
  r.Line(17, 18, 20, 14, vgaGreen, 2);
}

void Copy(TIndexRaster& r) {
  Sheet(r, 2, 1, 14, 16);
  Sheet(r, 9, 8, 22, 23);
}

void Save(TIndexRaster& r) {
  r.FillRect(2, 2, 22, 22, vgaNavy);
  r.FillRect(5, 2, 19, 10, vgaWhite);
  r.FillRect(7, 14, 17, 22, vgaSilver);
  r.FillRect(13, 15.5, 15, 20.5, vgaNavy);
  r.FrameRect(2, 2, 22, 22, vgaBlack);
}

void Printer(TIndexRaster& r) {
  r.FillRect(6, 2, 18, 10, vgaWhite);
  r.FrameRect(6, 2, 18, 10, vgaBlack);
  // The body covers the lower edge of the sheet above it, and the sheet coming out is drawn last,
  // over the body.
  r.FillRect(2, 9, 22, 18, vgaSilver);
  r.FrameRect(2, 9, 22, 18, vgaBlack);
  r.FillRect(17, 11, 19.5, 13, vgaLime);
  r.FillRect(6, 16, 18, 22, vgaWhite);
  r.FrameRect(6, 16, 18, 22, vgaBlack);
}

void Preview(TIndexRaster& r) {
  Sheet(r, 2, 1, 16, 23);
  Magnifier(r, 14, 13, 5.5);
}

}  // namespace

std::vector<TResourceArt> ToolbarArt() {
  const std::pair<const char16_t*, void (*)(TIndexRaster&)> pictures[] = {
      {u"AUTO", Auto},           {u"PAUSE", Pause},       {u"SCROLL", Scroll},   {u"ZOOM", Zoom},
      {u"ZOOMOUT", ZoomOut},     {u"ZOOMIN", ZoomIn},     {u"SELECT", Select},   {u"SCROLLBOX", ScrollBox},
      {u"CURSOR", Cursor},       {u"PROPERTIES", Properties}, {u"COPY", Copy}, {u"SAVE", Save},
      {u"PRINTER", Printer},     {u"PREVIEW", Preview}};
  std::vector<TResourceArt> art;
  // The 14 large pictures come first, then the same 14 with the SMALL prefix. The drawing function
  // is copied into the lambda, since the lambda outlives this loop and the local table.
  for (int size : {24, 16})
    for (const auto& [name, draw] : pictures)
      art.push_back({(size == 16 ? u"SMALL" : u"") + String(name), 4, [size, draw = draw] {
                       TIndexRaster r(size, size, kGrid, vgaTeal);
                       draw(r);
                       return r;
                     }});
  return art;
}
