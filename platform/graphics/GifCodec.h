#pragma once
// GIF reading through giflib: the first frame on the logical screen, with its transparent index
// as transparent pixels. Damaged or cut data raises EInvalidGraphic "GIF image is not valid (...)".

#include <cstddef>

#include "platform/graphics/PixelBuffer.h"

bool IsGif(const Byte* data, std::size_t size);
TPixelBuffer ReadGif(const Byte* data, std::size_t size);
