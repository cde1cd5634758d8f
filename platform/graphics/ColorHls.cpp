// Integer HLS arithmetic with rounding at every division, so a colour typed as RGB shows the
// same H/S/L figures on every run.

#include "platform/graphics/ColorHls.h"

#include <algorithm>

namespace {

constexpr Integer RGBMAX = 255;
// This comes to 160, which is also the hue of pure blue, so a grey is told by its saturation of 0,
// not by its hue.
constexpr Integer HueUndefined = HLSMAX * 2 / 3;

// One channel from the two magic numbers of the lightness and the hue offset for the channel.
Integer HueToChannel(Integer N1, Integer N2, Integer Hue) {
  // For hues of 0 to 240, shifted by at most a third of the circle, one turn is enough: -80
  // becomes 160.
  if (Hue < 0) Hue += HLSMAX;
  if (Hue > HLSMAX) Hue -= HLSMAX;
  // Adding HLSMAX / 12, half the divisor, rounds the ramp to the nearest step.
  if (Hue < HLSMAX / 6) return N1 + ((N2 - N1) * Hue + HLSMAX / 12) / (HLSMAX / 6);
  if (Hue < HLSMAX / 2) return N2;
  if (Hue < HLSMAX * 2 / 3) return N1 + ((N2 - N1) * (HLSMAX * 2 / 3 - Hue) + HLSMAX / 12) / (HLSMAX / 6);
  return N1;
}

Byte ToByte(Integer Channel) {
  return static_cast<Byte>(std::clamp((Channel * RGBMAX + HLSMAX / 2) / HLSMAX, 0, RGBMAX));
}

}  // namespace

void ColorRGBToHLS(COLORREF Rgb, Word& Hue, Word& Luminance, Word& Saturation) {
  const Integer r = GetRValue(Rgb), g = GetGValue(Rgb), b = GetBValue(Rgb);
  const Integer cMax = std::max({r, g, b}), cMin = std::min({r, g, b});
  const Integer sum = cMax + cMin, range = cMax - cMin;
  Luminance = static_cast<Word>((sum * HLSMAX + RGBMAX) / (2 * RGBMAX));
  // Leaving here keeps the divisors below from being zero: range itself, sum for black and 2 *
  // RGBMAX - sum for white.
  if (range == 0) {
    Saturation = 0;
    Hue = HueUndefined;
    return;
  }
  if (Luminance <= HLSMAX / 2)
    Saturation = static_cast<Word>((range * HLSMAX + sum / 2) / sum);
  else
    Saturation = static_cast<Word>((range * HLSMAX + (2 * RGBMAX - sum) / 2) / (2 * RGBMAX - sum));
  const auto delta = [&](Integer c) { return ((cMax - c) * (HLSMAX / 6) + range / 2) / range; };
  Integer h;
  // The largest channel picks the third of the circle: RGB(255, 128, 0) has delta(b) 40 and
  // delta(g) 20, so its hue is 20.
  if (r == cMax)
    h = delta(b) - delta(g);
  else if (g == cMax)
    h = HLSMAX / 3 + delta(r) - delta(b);
  else
    h = HLSMAX * 2 / 3 + delta(g) - delta(r);
  if (h < 0) h += HLSMAX;
  if (h >= HLSMAX) h -= HLSMAX;
  Hue = static_cast<Word>(h);
}

COLORREF ColorHLSToRGB(Word Hue, Word Luminance, Word Saturation) {
  const Integer h = Hue, l = std::min<Integer>(Luminance, HLSMAX), s = std::min<Integer>(Saturation, HLSMAX);
  if (s == 0) {
    const Byte grey = ToByte(l);
    return RGB(grey, grey, grey);
  }
  const Integer n2 = l <= HLSMAX / 2 ? (l * (HLSMAX + s) + HLSMAX / 2) / HLSMAX : l + s - (l * s + HLSMAX / 2) / HLSMAX;
  // n1 lies as far below the lightness as n2 lies above it: pure red, with l 120 and s 240, gives
  // n2 240 and n1 0.
  const Integer n1 = 2 * l - n2;
  return RGB(ToByte(HueToChannel(n1, n2, h + HLSMAX / 3)), ToByte(HueToChannel(n1, n2, h)),
             ToByte(HueToChannel(n1, n2, h - HLSMAX / 3)));
}
