/*
 * Shades, blends and compares colours, and looks colours up in the active visual style. Shading
 * takes a round trip: a colour is split into hue, saturation and luminance bytes, the bytes are
 * changed, and HueSatLumToColor builds an RGB colour from them. Blending works on the RGB channels
 * directly. The style lookups ask StyleServices() at each call and keep nothing, so their answers
 * follow the style in force at that moment.
 */
#include "widgets/RzColors.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/Controls.h"
#include "platform/graphics/DeviceCaps.h"

namespace Rz {

namespace {

// Rounds halves to even, as the toolkit's conversions always did.
Byte RoundToByte(double value) { return static_cast<Byte>(std::clamp(std::nearbyint(value), 0.0, 255.0)); }

}  // namespace

void ColorToHueSatLum(TColor Color, Byte& Hue, Byte& Sat, Byte& Lum) {
  const COLORREF rgb = ColorToRGB(Color);
  const double r = GetRValue(rgb) / 255.0, g = GetGValue(rgb) / 255.0, b = GetBValue(rgb) / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b});
  const double l = (max + min) / 2;
  double h = 0, s = 0;
  // A grey has equal channels: hue and saturation stay 0 and the divisions by d are skipped. Pure
  // red gives l = 0.5, s = 1 and h = 0, stored as 0, 240, 120.
  if (max != min) {
    const double d = max - min;
    s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
    if (r == max)
      h = (g - b) / d;
    else if (g == max)
      h = (b - r) / d + 2;
    else
      h = (r - g) / d + 4;
    h /= 6;
    // A red with more blue than green comes out negative and wraps round the circle: RGB(255, 0,
    // 128) gives about -0.084, then 0.916, stored as hue 220.
    if (h < 0) h += 1;
  }
  Hue = RoundToByte(h * 240);
  Sat = RoundToByte(s * 240);
  Lum = RoundToByte(l * 240);
}

Byte GetColorHue(TColor Color) {
  Byte h, s, l;
  ColorToHueSatLum(Color, h, s, l);
  return h;
}

TColor HueSatLumToColor(Byte Hue, Byte Sat, Byte Lum) {
  // 239, not 240: a hue of 239 completes the circle.
  const double h = Hue / 239.0, s = Sat / 240.0, l = Lum / 240.0;
  // M is the strongest channel and m the weakest; they lie evenly about the luminance, since m =
  // 2l - M.
  const double M = l < 0.5 ? l * (1 + s) : l + s - l * s;
  if (M <= 0) return clBlack;
  const double m = 2 * l - M;
  const double h6 = h * 6;
  Integer sector = static_cast<Integer>(h6);
  double f = h6 - sector;
  if (sector > 5) {  // hue 239 and above is red again
    sector = 0;
    f = 0;
  }
  // Within a sector one channel stays at M, one at m, and the third climbs or falls between them.
  // Hue 120 gives h6 = 3.013, so sector 3 with f = 0.013: at Sat 240 and Lum 120 that is RGB(0,
  // 252, 255).
  const double rise = m + (M - m) * f, fall = M - (M - m) * f;
  double r, g, b;
  switch (sector) {
    case 0: r = M; g = rise; b = m; break;
    case 1: r = fall; g = M; b = m; break;
    case 2: r = m; g = M; b = rise; break;
    case 3: r = m; g = fall; b = M; break;
    case 4: r = rise; g = m; b = M; break;
    default: r = M; g = m; b = fall; break;
  }
  auto channel = [](double v) { return RoundToByte(std::min(v, 1.0) * 255); };
  return static_cast<TColor>(RGB(channel(r), channel(g), channel(b)));
}

TColor DarkerColor(TColor Color, Byte Amount) {
  Byte h, s, l;
  ColorToHueSatLum(Color, h, s, l);
  // The subtraction is done in int and limited before the cast; as a Byte, 30 - 50 would wrap to
  // 236 instead of stopping at 0.
  return HueSatLumToColor(h, s, static_cast<Byte>(std::max(0, l - Amount)));
}

TColor LighterColor(TColor Color, Byte Amount) {
  Byte h, s, l;
  ColorToHueSatLum(Color, h, s, l);
  return HueSatLumToColor(h, s, static_cast<Byte>(std::min(255, l + Amount)));
}

TColor AdjustColor(TColor Color, Integer Adjustment) {
  // The amount is limited to 255 before it is narrowed: -300 darkens by 255, not by 44.
  if (Adjustment < 0) return DarkerColor(Color, static_cast<Byte>(std::min(255, -Adjustment)));
  if (Adjustment > 0) return LighterColor(Color, static_cast<Byte>(std::min(255, Adjustment)));
  // Zero hands the colour back as it came, so a system colour stays a system colour; the other two
  // branches return plain RGB.
  return Color;
}

TColor BlendColors(TColor First, TColor Second, Byte Alpha) {
  const COLORREF a = ColorToRGB(First), b = ColorToRGB(Second);
  const float x = Alpha / 255.0f;
  // With Alpha 51, x is 0.2, so channels 200 and 100 mix to 0.2 * 200 + 0.8 * 100 = 120.
  auto mix = [x](Byte p, Byte q) { return RoundToByte(x * p + (1.0f - x) * q); };
  return static_cast<TColor>(
      RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b))));
}

bool ColorsAreSimilar(TColor Color1, TColor Color2) {
  Byte h1, s1, l1, h2, s2, l2;
  ColorToHueSatLum(Color1, h1, s1, l1);
  ColorToHueSatLum(Color2, h2, s2, l2);
  // Both limits are strict. Greys have hue 0, so they are compared with other colours as if they
  // were red.
  return std::abs(h1 - h2) < 20 && std::abs(l1 - l2) < 60;
}

TColor ComplementColor(TColor Color, Byte Luminance) {
  const Byte h = GetColorHue(Color);
  // Half of the 240 scale is 120, so hue 80 turns into 200 and 200 into 80; neither branch leaves
  // the range of a Byte. A grey, with hue 0, gets hue 120.
  return HueSatLumToColor(static_cast<Byte>(h < 120 ? h + 120 : h - 120), 240, Luminance);
}

TRect RectCenteredIn(const TRect& Rect, Integer Width, Integer Height) {
  // A size larger than Rect sticks out on both sides. A width of 20 in 0..100 gives 40..60.
  const Integer left = (Rect.Left + Rect.Right - Width) / 2;
  const Integer top = (Rect.Top + Rect.Bottom - Height) / 2;
  return TRect(left, top, left + Width, top + Height);
}

bool UsingSystemStyle() { return StyleServices()->IsSystemStyle(); }

bool StyleServicesEnabled() { return StyleServices()->Enabled(); }

TColor ActiveStyleSystemColor(TColor Color) {
  return UsingSystemStyle() ? Color : StyleServices()->GetSystemColor(Color);
}

TColor ActiveStyleColor(TStyleColor StyleColor) {
  return UsingSystemStyle() ? clNone : StyleServices()->GetStyleColor(StyleColor);
}

TColor ActiveStyleFontColor(TStyleFont StyleFont) {
  return UsingSystemStyle() ? clNone : StyleServices()->GetStyleFontColor(StyleFont);
}

TColor GetThemedElementColor(Integer Index) {
  // This test comes before the index check, so even an index out of range gives clBtnFace while
  // style services are off.
  if (!StyleServicesEnabled()) return clBtnFace;
  // Theme part numbers: explorer bar normal group background 5, special group background 9,
  // special group head 12; push button 1 (normal state 1); header item 1 (normal state 1).
  struct TQuery {
    TThemedElement Element;
    Integer Part, State, Prop;
  };
  // The position in this table is the Index callers pass, so entries may be added at the end but
  // not reordered.
  static const TQuery queries[] = {
      {teEdit, 0, 0, TMT_BORDERCOLOR},          {teExplorerBar, 5, 0, TMT_TEXTCOLOR},
      {teExplorerBar, 9, 0, TMT_TEXTCOLOR},     {teExplorerBar, 5, 0, TMT_FILLCOLOR},
      {teExplorerBar, 0, 0, TMT_GRADIENTCOLOR1}, {teExplorerBar, 12, 0, TMT_FILLCOLOR},
      {teButton, 1, 1, TMT_TEXTCOLOR},          {teHeader, 1, 1, TMT_BORDERCOLOR},
  };
  if (Index < 0 || Index >= static_cast<Integer>(std::size(queries))) return clWhite;
  const TQuery& q = queries[Index];
  // Preset so that the result is defined even if the query stores no colour.
  TColor color = clBtnFace;
  StyleServices()->GetThemeColor(q.Element, q.Part, q.State, q.Prop, color);
  return color;
}

bool HasMoreThan256Colors() {
  HDC dc = GetDC(nullptr);
  // NUMCOLORS is -1 for a device with more than 8 bits per pixel. The screen's context comes from
  // GetDC and has to go back through ReleaseDC.
  const bool result = GetDeviceCaps(dc, NUMCOLORS) == -1;
  ReleaseDC(nullptr, dc);
  return result;
}

}  // namespace Rz
