#pragma once
// The flat drop button that edits and combo boxes draw themselves when FlatButtons is on and
// the platform theme is not asked: at rest a field-coloured strip with the arrow, hot a raised
// face (sunken while held down).

#include "platform/controls/Controls.h"
#include "platform/graphics/Canvas.h"

namespace Rz {

// Where the control's client area starts in its window rectangle (past the border).
TPoint ClientOriginInWindow(TWinControl* Control);

// At rest: Rect in FieldColor with the arrow (style 1 is the themed look).
void DrawFlatDropButtonAtRest(TCanvas* Canvas, const TRect& Rect, TColor FieldColor, Integer ArrowStyle,
                              bool Enabled);
// Hot: a clBtnFace face gets a one-pixel bevel, another colour that colour's popup border (its
// status border while down); the arrow moves one pixel down and right while down.
void DrawFlatDropButtonHot(TCanvas* Canvas, const TRect& Rect, TColor FaceColor, bool Down, bool Enabled);

}  // namespace Rz
