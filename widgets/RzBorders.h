#pragma once
// Border painters. Each takes a canvas and a rectangle, paints one-pixel lines with the canvas
// pen and returns the rectangle left inside what it painted, so borders stack. Upper-left lines
// come first; the right and bottom lines are drawn last, so the top-right and bottom-left corner
// pixels take the lower-right colour. clNone skips the lines of that colour. Colours from the
// tables are shown as the active visual style maps them.

#include "platform/controls/StdCtrls.h"
#include "platform/controls/WindowSystem.h"
#include "platform/graphics/Canvas.h"
#include "widgets/RzTypes.h"

namespace Rz {

// The upper-left and lower-right colours a frame style paints with (fsNone to fsFlatBold).
TColor FrameStyleULColor(TFrameStyle Style);
TColor FrameStyleLRColor(TFrameStyle Style);

TRect DrawSides(TCanvas* Canvas, const TRect& Rect, TColor ULColor, TColor LRColor, TSides Sides);
// Width nested rings.
TRect DrawBevel(TCanvas* Canvas, const TRect& Rect, TColor ULColor, TColor LRColor, Integer Width, TSides Sides);
// Two rings in the system's raised or sunken 3-D colours.
TRect Draw3DBorderSides(TCanvas* Canvas, const TRect& Rect, bool Sunken, TSides Sides);
TRect DrawButtonBorder(TCanvas* Canvas, const TRect& Rect, bool Down);
TRect DrawButtonBorderSides(TCanvas* Canvas, const TRect& Rect, bool Down, TSides Sides);
// A push-button border in shades of FaceColor.
TRect DrawShadedButtonBorder(TCanvas* Canvas, const TRect& Rect, TColor FaceColor, bool Down);
TRect DrawShadedButtonBorderSides(TCanvas* Canvas, const TRect& Rect, TColor FaceColor, bool Down, TSides Sides);
TRect DrawFrameStyleBorder(TCanvas* Canvas, const TRect& Rect, TFrameStyle Style);
TRect DrawFrameStyleBorderSides(TCanvas* Canvas, const TRect& Rect, TFrameStyle Style, TSides Sides);
// The shapes of the frame styles in shades of FaceColor.
TRect DrawColorFrameStyleBorder(TCanvas* Canvas, const TRect& Rect, TColor FaceColor, TFrameStyle Style);
TRect DrawColorFrameStyleBorderSides(TCanvas* Canvas, const TRect& Rect, TColor FaceColor, TFrameStyle Style,
                                     TSides Sides);
TRect DrawSingleBorder(TCanvas* Canvas, const TRect& Rect, TColor Color);
// Only the corners, each two lines of Length pixels (a design-time outline).
TRect DrawCornerMarks(TCanvas* Canvas, const TRect& Rect, TColor Color, Integer Length);
// Every second pixel of the edges; with clNone each dot inverts the pixel beneath.
TRect DrawDottedBorder(TCanvas* Canvas, const TRect& Rect, TColor Color);
// A flat ring whose corners are cut by one pixel (the corner pixels one step inside are set).
TRect DrawRoundedSides(TCanvas* Canvas, const TRect& Rect, TColor Color, TSides Sides);
// The three-layer border of panels and labels: outer style, a band of BorderWidth, inner style.
// Flat styles use AdjustColor(FlatColor, FlatColorAdjustment); fsStatus and fsPopup use
// BorderShadow and BorderHighlight BevelWidth deep; fsFlatRounded cuts the corners to
// ParentColor (unless Transparent).
TRect DrawInnerOuterBorders(TCanvas* Canvas, const TRect& Rect, TFrameStyleEx BorderOuter, TFrameStyleEx BorderInner,
                            Integer BorderWidth, TSides BorderSides, Integer BevelWidth, TColor BorderColor,
                            TColor BorderHighlight, TColor BorderShadow, TColor FlatColor,
                            Integer FlatColorAdjustment, TColor Color, TColor ParentColor, bool Transparent,
                            bool SquareInnerFlat);
// The frame of a framed windowed control over (0, 0, Width, Height): a two-pixel band of Color
// (unless SkipColorBand), then the style in FrameColor (flat styles), in the system colours
// (Color clWindow) or in shades of Color.
void DrawControlFrame(TCanvas* Canvas, Integer Width, Integer Height, TFrameStyle Style, TColor Color,
                      TColor FrameColor, TSides Sides, bool SkipColorBand);
// Asks for the window's frame to be repainted over Rect, unless the window shows nothing.
void RedrawWindowFrame(HWND Handle, const TRect& Rect);

// The background of a group bar: the theme's explorer bar (vsWinXP under the system style with
// themes on), else a top-to-bottom gradient in the bar colours (not vsClassic, true colour).
void DrawGroupBarBackground(TCanvas* Canvas, const TRect& Rect, TRzVisualStyle VisualStyle,
                            TRzGradientColorStyle GradientColorStyle, bool BottomToTop, TColor StartColor,
                            TColor StopColor);
// A gradient over Rect restricted to its outer two-pixel ring (true-colour displays only).
void PaintGradientBorder(TCanvas* Canvas, const TRect& Rect, TGradientDirection Direction, TColor StartColor,
                         TColor StopColor);
// The small down arrow centred in Rect; Style 0 or 1 (later Windows versions draw their own).
void DrawDropDownArrow(TCanvas* Canvas, const TRect& Rect, Integer Style, bool Enabled);

enum TRzCheckBoxDrawState : Byte { cdsNormal, cdsPressed, cdsHot, cdsDisabled };
// The flat check-box glyph in Rect: a one-pixel frame, the fill, the check mark (or the grayed
// square) and the hot-tracking ring.
void DrawFlatCheckBox(TCanvas* Canvas, const TRect& Rect, TCheckBoxState State, TRzCheckBoxDrawState DrawState,
                      bool Focused, TRzButtonHotTrackStyle HotTrackStyle, TColor FrameColor, TColor CheckColor,
                      TColor FillColor, TColor FocusColor, TColor DisabledColor, TColor HotColorLight,
                      TColor HotColorStrong, bool ReadOnly, bool ReadOnlyColorOnFocus, TColor ReadOnlyColor);

}  // namespace Rz
