#pragma once
// Colour arithmetic on the toolkit's hue/saturation/luminance scale (each 0..240; hue 0 red, 80
// green, 160 blue), shades and blends, and the mapping of colours through the active visual
// style. Every routine that computes with a colour resolves a system colour to RGB first.

#include "platform/controls/StyleServices.h"
#include "platform/graphics/GdiTypes.h"

namespace Rz {

void ColorToHueSatLum(TColor Color, Byte& Hue, Byte& Sat, Byte& Lum);
Byte GetColorHue(TColor Color);
TColor HueSatLumToColor(Byte Hue, Byte Sat, Byte Lum);
// Only the luminance moves: down to 0, or up to 255 (above 240 the channels saturate at 255).
TColor DarkerColor(TColor Color, Byte Amount);
TColor LighterColor(TColor Color, Byte Amount);
// Darker for a negative adjustment, lighter for a positive one.
TColor AdjustColor(TColor Color, Integer Adjustment);
// Per channel: Alpha 255 gives First, 0 gives Second.
TColor BlendColors(TColor First, TColor Second, Byte Alpha);
// Hues less than 20 and luminances less than 60 apart (saturation aside).
bool ColorsAreSimilar(TColor Color1, TColor Color2);
// The opposite hue at full saturation and the given luminance.
TColor ComplementColor(TColor Color, Byte Luminance);
TRect RectCenteredIn(const TRect& Rect, Integer Width, Integer Height);

// ---- the visual style ------------------------------------------------------------------------
bool UsingSystemStyle();
bool StyleServicesEnabled();
// A system colour as the active style shows it (unchanged under the system style).
TColor ActiveStyleSystemColor(TColor Color);
// clNone under the system style.
TColor ActiveStyleColor(TStyleColor StyleColor);
TColor ActiveStyleFontColor(TStyleFont StyleFont);
// A colour of the platform theme, clBtnFace while style services are off: 0 the edit border, 1
// and 2 the texts of the explorer bar's normal and special group backgrounds, 3 the normal group
// background's fill, 4 the explorer bar's first gradient colour, 5 the special group head's
// fill, 6 the push button's text, 7 the header item's border; white for any other index.
TColor GetThemedElementColor(Integer Index);

// True on a display with more than 256 colours (asked of the screen's device context).
bool HasMoreThan256Colors();

}  // namespace Rz
