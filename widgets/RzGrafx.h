#pragma once
// Backgrounds: two-colour gradients in ten directions, a transparent stretched bitmap copy, and
// the parent's picture behind a transparent control.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "widgets/RzTypes.h"

class TControl;

namespace Rz {

// Fills Rect from StartColor to StopColor. Step is the least width of one colour band in
// pixels (above 8 it counts as 255 div Step + 1, or 256 div Step + 1 for the box directions).
// The "end" directions run from the top (horizontal) or left (vertical) edge to the other; the
// "center" ones have StopColor on the middle line and StartColor at both edges; the "box" ones
// have StopColor in the middle and StartColor at the edges; the diagonals run from the
// bottom-left (up) or top-left (down) corner to the opposite one.
void DrawGradient(TCanvas* Canvas, const TRect& Rect, TGradientDirection Direction, TColor StartColor,
                  TColor StopColor, Byte Step);

// SourceRect of Bitmap stretched onto DestRect, leaving out the pixels of TransparentColor.
void StretchTransparentBitmap(TCanvas* Canvas, TBitmap* Bitmap, const TRect& DestRect, const TRect& SourceRect,
                              TColor TransparentColor);

// Paints what the control's parent shows behind the control into DC (whose origin is the
// control's); with InvalidateParent, a parent that is neither a custom control nor a form is
// also invalidated.
void PaintParentBackground(TControl* Control, HDC DC, bool InvalidateParent);
void PaintParentBackgroundCanvas(TControl* Control, TCanvas* Canvas, bool InvalidateParent);

}  // namespace Rz
