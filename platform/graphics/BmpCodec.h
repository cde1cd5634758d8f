#pragma once
// BMP files and device-independent bitmaps. Reading takes every classic layout: core and info
// headers (12 to 124 bytes), 1, 4, 8, 16, 24 and 32 bits per pixel, palettes, bit-field masks,
// RLE4/RLE8, bottom-up and top-down rows. Writing makes the plain form everyone reads: a 54-byte
// header (bfOffBits = 54) and 24-bit (or 32-bit) rows, bottom-up.
// Anything damaged or cut short raises EInvalidGraphic "Bitmap image is not valid".

#include <cstddef>
#include <vector>

#include "platform/graphics/PixelBuffer.h"

// A whole BMP file ("BM" header first).
TPixelBuffer ReadBmp(const Byte* data, std::size_t size);
// A DIB: an info header, its palette and its pixels, without the file header. In an icon the
// header's height counts the colour rows and the mask rows: with icon set, the colour half is read
// and the AND mask that follows makes its set pixels transparent.
TPixelBuffer ReadDib(const Byte* data, std::size_t size, bool icon = false);

// True when the data starts like a BMP file.
bool IsBmp(const Byte* data, std::size_t size);

// bitsPerPixel 24 or 32 (32 keeps the alpha byte).
std::vector<Byte> WriteBmp(const TPixelBuffer& image, Integer bitsPerPixel = 24);
