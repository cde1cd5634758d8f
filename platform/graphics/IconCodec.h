#pragma once
// Icon files (.ico, and cursors laid out the same way): the directory, and one of its pictures
// decoded — the 32x32 one with the most colours when there is one (the size the screen uses for
// icons), else the largest. Pictures are DIBs with an AND mask, or PNG.
// Damaged or cut data raises EInvalidGraphic "Icon image is not valid".

#include <cstddef>

#include "platform/graphics/PixelBuffer.h"

bool IsIcon(const Byte* data, std::size_t size);
TPixelBuffer ReadIcon(const Byte* data, std::size_t size);
