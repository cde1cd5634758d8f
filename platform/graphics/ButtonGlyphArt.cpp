/*
 * Draws the pictures for the standard buttons from lines, polygons and stamped patterns, and
 * returns them as a list of named art entries. ButtonGlyphArt pairs each name with a drawing
 * function and wraps it in a closure, so a raster is built when that closure is called, not when
 * the list is made.
 */
#include <utility>

#include "platform/graphics/ResourceArt.h"

// Glyphs of the standard button kinds: a 16x16 picture and, beside it, its disabled look.
namespace {

// A tick of two strokes meeting at (5, 11), moved by dx and dy so that Ok and All can share it.
void Check(TIndexRaster& r, double dx, double dy) {
  r.Line(2 + dx, 8 + dy, 5 + dx, 11 + dy, vgaGreen, 2);
  r.Line(5 + dx, 11 + dy, 12 + dx, 4 + dy, vgaGreen, 2);
}

void Ok(TIndexRaster& r) { Check(r, 0.5, 0); }

void Cancel(TIndexRaster& r) {
  r.Line(3, 3, 12, 12, vgaRed, 2);
  r.Line(12, 3, 3, 12, vgaRed, 2);
}

void Help(TIndexRaster& r) {
  r.Stamp(4, 1, {"  NNNNN  ",
                 " NNBBBNN ",
                 "NNB   BNN",
                 "NN     NN",
                 "      NNB",
                 "     NNB ",
                 "    NNB  ",
                 "    NN   ",
                 "    NN   ",
                 "         ",
                 "    NN   ",
                 "    NN   "});
}

void No(TIndexRaster& r) {
  r.Ring(7.5, 7.5, 6.5, 2, vgaRed);
  r.Line(3, 12, 12, 3, vgaRed, 2);
}

void Close(TIndexRaster& r) {
  // A door standing open.
  r.FillRect(3, 1, 12, 15, vgaBlack);
  // Starts one pixel inside the black rectangle but ends at the same bottom, leaving a frame on
  // three sides.
  r.FillRect(4, 2, 11, 15, vgaYellow);
  r.FillPolygon({{4, 2}, {9, 4}, {9, 16}, {4, 15}}, vgaMaroon);
  r.SetPixel(8, 9, vgaYellow);
}

void Abort(TIndexRaster& r) {
  r.FillPolygon({{5, 1}, {11, 1}, {15, 5}, {15, 11}, {11, 15}, {5, 15}, {1, 11}, {1, 5}}, vgaMaroon);
  // The smaller red octagon leaves a maroon rim showing.
  r.FillPolygon({{5.5, 2}, {10.5, 2}, {14, 5.5}, {14, 10.5}, {10.5, 14}, {5.5, 14}, {2, 10.5}, {2, 5.5}}, vgaRed);
  r.FillRect(4, 7, 12, 9, vgaWhite);
}

void Retry(TIndexRaster& r) {
  r.Ring(7.5, 8, 5.5, 2, vgaGreen);
  r.FillRect(8, 0, 16, 6, vgaOlive);  // opens the ring at the top right
  // Drawn after the olive rectangle, which would otherwise cover most of the arrowhead.
  r.FillPolygon({{7, 0}, {11, 3}, {7, 6}}, vgaGreen);
}

void Ignore(TIndexRaster& r) {
  // An arrow leaping over a bar.
  r.FillRect(7, 8, 9, 15, vgaBlack);
  r.Line(1, 13, 4, 6, vgaNavy, 2);
  r.Line(4, 6, 8, 3, vgaNavy, 2);
  r.Line(8, 3, 11, 5, vgaNavy, 2);
  r.FillPolygon({{10, 8}, {14, 4}, {9, 3}}, vgaNavy);
}

void All(TIndexRaster& r) {
  // The ticks bend at (4, 9) and (7, 14).
  Check(r, -1, -2);
  Check(r, 2, 3);
}

}  // namespace

std::vector<TResourceArt> ButtonGlyphArt() {
  const std::pair<const char16_t*, void (*)(TIndexRaster&)> glyphs[] = {
      {u"OK", Ok},         {u"CANCEL", Cancel}, {u"HELP", Help},   {u"YES", Ok},
      {u"NO", No},         {u"CLOSE", Close},   {u"ABORT", Abort}, {u"RETRY", Retry},
      {u"IGNORE", Ignore}, {u"ALL", All}};
  std::vector<TResourceArt> art;
  for (const auto& [name, draw] : glyphs)
    art.push_back({u"RZCOMMON_" + String(name), 8, [draw = draw] {
                     TIndexRaster r(32, 16, 16, vgaOlive);
                     draw(r);
                     // Has to follow draw, since it works from the finished picture.
                     r.DisabledCopy(16, 16, vgaOlive);
                     return r;
                   }});
  return art;
}
