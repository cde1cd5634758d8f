/*
 * Draws small pictures as one palette index per pixel and turns them into BMP bytes. The shape
 * methods take art units, scale them by raster height over design size, and put every pixel
 * through SetPixel, which clips, so shapes may reach past the edges. Stamp and DisabledCopy work
 * in real pixels instead. BmpFile comes last: it packs the finished indexes behind a palette built
 * from VgaPalette.
 */
#include "platform/graphics/IndexRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

const std::uint32_t VgaPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

TIndexRaster::TIndexRaster(int width, int height, double design, Byte background)
    : FWidth(width), FHeight(height), FDesign(design),
      FPixels(static_cast<std::size_t>(width) * height, background) {}

void TIndexRaster::SetPixel(int x, int y, Byte index) {
  if (x >= 0 && y >= 0 && x < FWidth && y < FHeight) FPixels[y * FWidth + x] = index;
}

// Rounds to the nearest pixel edge. On a 16-pixel raster with a design of 24 the scale is 2/3, so
// unit 4 is 2.67 and becomes 3.
int TIndexRaster::Px(double unit) const { return static_cast<int>(std::floor(unit * Scale() + 0.5)); }

// Both ends go through Px and the far one is excluded, so two rectangles sharing an edge in art
// units meet without a gap or an overlap at any scale.
void TIndexRaster::FillRect(double x0, double y0, double x1, double y1, Byte index) {
  for (int y = Px(y0); y < Px(y1); ++y)
    for (int x = Px(x0); x < Px(x1); ++x) SetPixel(x, y, index);
}

void TIndexRaster::FrameRect(double x0, double y0, double x1, double y1, Byte index) {
  // The far edges are excluded, as in FillRect, so the right and bottom lines lie one pixel inside
  // them and a frame fits exactly around a fill of the same coordinates.
  const int l = Px(x0), t = Px(y0), r = Px(x1) - 1, b = Px(y1) - 1;
  for (int x = l; x <= r; ++x) {
    SetPixel(x, t, index);
    SetPixel(x, b, index);
  }
  for (int y = t; y <= b; ++y) {
    SetPixel(l, y, index);
    SetPixel(r, y, index);
  }
}

void TIndexRaster::Line(double x0, double y0, double x1, double y1, Byte index, int thickness) {
  // Bresenham between the pixels holding the two points, both ends drawn.
  int ax = static_cast<int>(std::floor(x0 * Scale())), ay = static_cast<int>(std::floor(y0 * Scale()));
  const int bx = static_cast<int>(std::floor(x1 * Scale())), by = static_cast<int>(std::floor(y1 * Scale()));
  const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  // The pen is a square of thickness pixels. Thickness 3 covers offsets -1 to 1; thickness 2
  // covers 0 to 1, so the extra pixel of an even pen lies right and down.
  const int lo = -(thickness - 1) / 2, hi = lo + thickness;
  // dy is kept negative, so err balances the steps along both axes. One pass may step in x and in
  // y, which gives the diagonal moves.
  int err = dx + dy;
  for (;;) {
    for (int oy = lo; oy < hi; ++oy)
      for (int ox = lo; ox < hi; ++ox) SetPixel(ax + ox, ay + oy, index);
    if (ax == bx && ay == by) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      err += dx;
      ay += sy;
    }
  }
}

void TIndexRaster::FillPolygon(std::initializer_list<std::pair<double, double>> points, Byte index) {
  // Even-odd rule, sampled at pixel centres.
  std::vector<std::pair<double, double>> p;
  for (const auto& [x, y] : points) p.emplace_back(x * Scale(), y * Scale());
  for (int py = 0; py < FHeight; ++py) {
    const double cy = py + 0.5;
    std::vector<double> xs;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const auto& a = p[i];
      // The modulo joins the last point to the first, so callers don't repeat the starting point.
      const auto& b = p[(i + 1) % p.size()];
      // An edge counts only if its ends lie on different sides of the sample line. A corner
      // exactly on the line is then counted consistently for both its edges, and horizontal edges
      // drop out, which keeps the division below from dividing by zero.
      if ((a.second <= cy) != (b.second <= cy))
        xs.push_back(a.first + (cy - a.second) * (b.first - a.first) / (b.second - a.second));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int px = 0; px < FWidth; ++px)
        if (px + 0.5 >= xs[i] && px + 0.5 < xs[i + 1]) SetPixel(px, py, index);
  }
}

// A width greater than the radius makes the inner limit negative, so a pixel centre at distance 0
// still passes the d > inner test in Ring.
void TIndexRaster::FillCircle(double cx, double cy, double radius, Byte index) { Ring(cx, cy, radius, radius + 1, index); }

void TIndexRaster::Ring(double cx, double cy, double radius, double width, Byte index) {
  const double x = cx * Scale(), y = cy * Scale(), r = radius * Scale(), inner = (radius - width) * Scale();
  for (int py = 0; py < FHeight; ++py)
    for (int px = 0; px < FWidth; ++px) {
      const double d = std::hypot(px + 0.5 - x, py + 0.5 - y);
      if (d <= r && d > inner) SetPixel(px, py, index);
    }
}

void TIndexRaster::Stamp(int x, int y, std::initializer_list<std::string_view> rows) {
  int row = y;
  for (std::string_view line : rows) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == ' ') continue;
      // The position in StampLetters is the palette index: 'R' is at place 9, which is vgaRed.
      // Case matters, as 'G' is green and 'g' is grey.
      const std::size_t index = StampLetters.find(line[i]);
      if (index == std::string_view::npos) throw std::logic_error("unknown stamp letter");
      SetPixel(x + static_cast<int>(i), row, static_cast<Byte>(index));
    }
    ++row;
  }
}

void TIndexRaster::DisabledCopy(int size, int dx, Byte background) {
  // Weights red, green and blue by 30, 59 and 11 percent. Pure red gives 76 and counts as dark;
  // silver gives 192 and doesn't, so light areas vanish from the disabled look.
  auto dark = [&](int x, int y) {
    const Byte p = Pixel(x, y);
    if (p == background) return false;
    const std::uint32_t c = VgaPalette[p & 15];
    const int luminance = (((c >> 16) & 255) * 30 + ((c >> 8) & 255) * 59 + (c & 255) * 11) / 100;
    return luminance < 160;
  };
  // The shape is recorded before anything is drawn, so the passes below don't depend on pixels
  // they have already changed. The cell must lie inside the raster, since Pixel doesn't check its
  // coordinates.
  std::vector<bool> shape(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) shape[y * size + x] = dark(x, y);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) SetPixel(dx + x, y, background);
  // White goes first so that the grey pass can cover it; in the other order the highlight would
  // eat into the shape. Stopping one short keeps the highlight inside the cell.
  for (int y = 0; y + 1 < size; ++y)
    for (int x = 0; x + 1 < size; ++x)
      if (shape[y * size + x]) SetPixel(dx + x + 1, y + 1, vgaWhite);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (shape[y * size + x]) SetPixel(dx + x, y, vgaGray);
}

namespace {
void PutLE(std::vector<Byte>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<Byte>(value >> (8 * i)));
}
}  // namespace

std::vector<Byte> TIndexRaster::BmpFile(int bitsPerPixel) const {
  const std::uint32_t colours = 1u << bitsPerPixel;
  // BMP rows are padded to 4 bytes: 10 pixels at 4 bits are 40 bits, rounded up to 64, so 8 bytes.
  const std::uint32_t rowBytes = ((FWidth * bitsPerPixel + 31) / 32) * 4;
  // The pixels start after both headers and the palette, for 4 bits at 14 + 40 + 64 = 118.
  const std::uint32_t offBits = 14 + 40 + colours * 4;
  const std::uint32_t imageSize = rowBytes * FHeight;
  std::vector<Byte> out;
  out.reserve(offBits + imageSize);
  out.push_back('B');
  out.push_back('M');
  PutLE(out, offBits + imageSize, 4);
  PutLE(out, 0, 4);
  PutLE(out, offBits, 4);
  PutLE(out, 40, 4);
  PutLE(out, FWidth, 4);
  PutLE(out, FHeight, 4);  // positive: bottom-up rows
  PutLE(out, 1, 2);
  PutLE(out, bitsPerPixel, 2);
  PutLE(out, 0, 4);        // BI_RGB
  PutLE(out, imageSize, 4);
  PutLE(out, 3780, 4);     // 96 dpi in pixels per metre
  PutLE(out, 3780, 4);
  PutLE(out, 0, 4);        // every palette entry used
  PutLE(out, 0, 4);
  for (std::uint32_t i = 0; i < colours; ++i) PutLE(out, i < 16 ? VgaPalette[i] : 0, 4);  // B, G, R, 0
  for (int y = FHeight - 1; y >= 0; --y) {
    std::vector<Byte> row(rowBytes, 0);
    for (int x = 0; x < FWidth; ++x) {
      const Byte p = Pixel(x, y);
      // At 8 bits each index takes a byte. Otherwise two share one, the left pixel in the high
      // half: indexes 9 and 12 become 0x9C.
      if (bitsPerPixel == 8)
        row[x] = p;
      else
        row[x / 2] |= static_cast<Byte>(x % 2 == 0 ? (p & 15) << 4 : (p & 15));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}
