#pragma once
// A small palette-indexed picture with the few drawing steps the compiled-in art needs, and its
// BMP file form. Coordinates of the drawing steps are in "art units": the art is designed on a
// grid of Design units per side and scaled to the raster's size, so one drawing gives both the
// 24- and the 16-pixel toolbar image.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/Types.h"

// The classic 16-colour palette, in its index order.
enum TVgaColor : Byte {
  vgaBlack, vgaMaroon, vgaGreen, vgaOlive, vgaNavy, vgaPurple, vgaTeal, vgaSilver,
  vgaGray, vgaRed, vgaLime, vgaYellow, vgaBlue, vgaFuchsia, vgaAqua, vgaWhite
};

// 0x00RRGGBB of each of the 16 colours above.
extern const std::uint32_t VgaPalette[16];

// Stamp letters: K black, M maroon, G green, O olive, N navy, P purple, T teal, S silver, g grey,
// R red, L lime, Y yellow, B blue, F fuchsia, A aqua, W white.
inline constexpr std::string_view StampLetters = "KMGONPTSgRLYBFAW";

class TIndexRaster {
public:
  TIndexRaster(int width, int height, double design, Byte background);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  Byte Pixel(int x, int y) const { return FPixels[y * FWidth + x]; }
  void SetPixel(int x, int y, Byte index);  // outside the raster: ignored

  // Art-unit drawing; rectangles exclude their right and bottom edges.
  void FillRect(double x0, double y0, double x1, double y1, Byte index);
  void FrameRect(double x0, double y0, double x1, double y1, Byte index);
  void Line(double x0, double y0, double x1, double y1, Byte index, int thickness = 1);
  void FillPolygon(std::initializer_list<std::pair<double, double>> points, Byte index);
  void FillCircle(double cx, double cy, double radius, Byte index);
  void Ring(double cx, double cy, double radius, double width, Byte index);
  // Rows of characters placed with their top-left at (x, y) pixels; ' ' leaves the pixel as it
  // is, the letters of StampLetters give the palette index of their place in it.
  void Stamp(int x, int y, std::initializer_list<std::string_view> rows);

  // Copies the cell [0, size) x [0, size) to (dx, 0) as its disabled look: dark pixels become a
  // grey shape with a white highlight one pixel down and right; everything else is background.
  void DisabledCopy(int size, int dx, Byte background);

  // The BMP file: BITMAPFILEHEADER, BITMAPINFOHEADER, palette of 2^bits entries, bottom-up rows.
  std::vector<Byte> BmpFile(int bitsPerPixel) const;

private:
  int Px(double unit) const;
  double Scale() const { return FHeight / FDesign; }

  int FWidth, FHeight;
  double FDesign;
  std::vector<Byte> FPixels;
};
