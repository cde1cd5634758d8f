#pragma once
// JPEG through libjpeg: reading any baseline or progressive JPEG (grey, RGB, CMYK) and writing
// 24-bit colour or 8-bit grey, at quality 1 to 100, baseline or progressive, tuned for speed or
// for quality. Damaged or cut data raises EInvalidGraphic "JPEG error #<libjpeg message code>".

#include <cstddef>
#include <vector>

#include "platform/graphics/PixelBuffer.h"

struct TJpegOptions {
  Integer Quality = 90;
  bool Progressive = false;
  bool Grayscale = false;
  // Best speed: fast integer DCT and the standard Huffman tables. Best quality: the accurate DCT
  // and optimised tables.
  bool BestSpeed = false;
};

bool IsJpeg(const Byte* data, std::size_t size);
// grayscale: decode to grey (the picture's Grayscale option).
TPixelBuffer ReadJpeg(const Byte* data, std::size_t size, bool grayscale = false);
std::vector<Byte> WriteJpeg(const TPixelBuffer& image, const TJpegOptions& options);
