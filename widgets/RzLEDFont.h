#pragma once
// The LED display's 5 x 7 dot font. Each character code 32..255 has five column bytes, the
// left column first; bit 0x80 is the top row, 0x02 the bottom one and 0x01 is always clear.
// Code 127 is a solid block and stands for every code outside 32..255 (and for the C1 control
// codes 128..159, which have no picture).

#include "platform/system/Types.h"

namespace Rz {

// The five column bytes of Code's glyph.
const Byte* LEDGlyph(Integer Code);

}  // namespace Rz
