// The splitter's four bar cursors, drawn here and registered with the screen: two bars with an
// arrow out of each side, across the bar of side-by-side panes ("HORZ") or of stacked panes
// ("VERT"); over the hot spot ("HOTSPOT") a solid button stands between the arrows instead, for
// a click rather than a drag.

#include <cairo.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/controls/Forms.h"
#include "shell/RzSplit.h"

namespace Rz {

namespace {

constexpr Integer kSize = 32;
constexpr Integer kCentre = 15;  // the hot spot of every cursor

enum : Byte { kClear, kBlack, kWhite };
using TShape = std::array<std::array<Byte, kSize>, kSize>;

// Side-by-side panes: the marks run across x; the stacked cursors are these turned on the diagonal.
TShape SideBySideShape(bool HotSpot) {
  TShape shape{};
  auto mark = [&](Integer x, Integer y) { shape[y][x] = kBlack; };
  for (Integer dy = -7; dy <= 7; ++dy)
    for (Integer dx = -2; dx <= 2; ++dx)
      // Two bars two pixels wide with a gap, or one solid button over the hot spot.
      if (HotSpot ? std::abs(dy) <= 4 : dx != 0) mark(kCentre + dx, kCentre + dy);
  for (Integer side : {-1, 1}) {
    for (Integer d = 3; d <= 10; ++d) mark(kCentre + side * d, kCentre);  // the arrow's shaft
    for (Integer back = 0; back <= 3; ++back)  // its head, widening back from the tip
      for (Integer dy = -back; dy <= back; ++dy) mark(kCentre + side * (11 - back), kCentre + dy);
  }
  // A white edge keeps the cursor visible on dark windows.
  TShape edged = shape;
  for (Integer y = 0; y < kSize; ++y)
    for (Integer x = 0; x < kSize; ++x)
      if (shape[y][x] == kClear)
        for (Integer ny = std::max(0, y - 1); ny <= std::min(kSize - 1, y + 1); ++ny)
          for (Integer nx = std::max(0, x - 1); nx <= std::min(kSize - 1, x + 1); ++nx)
            if (shape[ny][nx] == kBlack) edged[y][x] = kWhite;
  return edged;
}

void RegisterShape(TCursor Number, const TShape& Shape, bool Turned) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (Integer y = 0; y < kSize; ++y)
    for (Integer x = 0; x < kSize; ++x) {
      const Byte pixel = Turned ? Shape[x][y] : Shape[y][x];
      const uint32_t argb = pixel == kBlack ? 0xFF000000u : pixel == kWhite ? 0xFFFFFFFFu : 0u;
      std::memcpy(data + y * stride + x * 4, &argb, 4);
    }
  cairo_surface_mark_dirty(image);
  Screen->SetCursors(Number, image, TPoint(kCentre, kCentre));
  cairo_surface_destroy(image);
}

}  // namespace

void RegisterSplitterCursors() {
  const TShape bars = SideBySideShape(false), button = SideBySideShape(true);
  RegisterShape(crRzSplitHorz, bars, false);
  RegisterShape(crRzSplitHorzHotSpot, button, false);
  RegisterShape(crRzSplitVert, bars, true);
  RegisterShape(crRzSplitVertHotSpot, button, true);
}

}  // namespace Rz
