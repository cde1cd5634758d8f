#pragma once
// The desktop's colour scheme and the colour depth, both read once at start-up, and the colour
// sets of the gradient-styled looks (gcsMSOffice under themes follows the desktop scheme; every
// other case derives its colours from the system colours).

#include "widgets/RzTypes.h"

namespace Rz {

// 0 blue (the default scheme), 1 olive ("HomeStead"), 2 silver ("Metallic"), from the current
// user's ThemeManager "ColorName" value.
Byte GetXPColorScheme();

// The values stored at start-up (before it: the blue scheme and a true-colour display).
Byte XPColorScheme();
bool MoreThan256Colors();
// Detects the scheme again (a theme change).
void UpdateXPColorScheme();

void GetSchemeSelectionColors(TRzGradientColorStyle ColorStyle, TColor& Frame, TColor& Start, TColor& Stop);
void GetSchemeGradientColors(TRzGradientColorStyle ColorStyle, TColor& Start, TColor& Stop);
TColor GetSchemeFlatColor(TRzGradientColorStyle ColorStyle);
void GetSchemeBarColors(TRzGradientColorStyle ColorStyle, TColor& Start, TColor& Stop);

namespace RzDetail {
// Stands in for the display's colour depth (tests).
void SetMoreThan256Colors(bool Value);
}  // namespace RzDetail

}  // namespace Rz
