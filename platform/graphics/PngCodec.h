#pragma once
// PNG through libpng: any PNG is read to 8-bit RGBA; writing makes 8-bit RGB (or RGBA when the
// picture has alpha) at a zlib compression level 0 to 9.
// Damaged or cut data raises EInvalidGraphic "PNG image is not valid (<what libpng found>)".

#include <cstddef>
#include <vector>

#include "platform/graphics/PixelBuffer.h"

bool IsPng(const Byte* data, std::size_t size);
TPixelBuffer ReadPng(const Byte* data, std::size_t size);
std::vector<Byte> WritePng(const TPixelBuffer& image, Integer compressionLevel);
