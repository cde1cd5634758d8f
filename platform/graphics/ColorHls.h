#pragma once
// Hue, luminance and saturation on the scale the colour dialog shows: each runs from 0 to 240
// (a hue of 240 is red again, so hues stop at 239). A grey has no hue; it reports 160.

#include "platform/graphics/Colors.h"

constexpr Word HLSMAX = 240;

void ColorRGBToHLS(COLORREF Rgb, Word& Hue, Word& Luminance, Word& Saturation);
COLORREF ColorHLSToRGB(Word Hue, Word Luminance, Word Saturation);
