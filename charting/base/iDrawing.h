#pragma once
// The drawing routines the charting controls and plot objects share: colour shifting, one
// text-drawing routine with its own format flags and an etched disabled look, rotated text,
// bevels, focus rectangles, the background gradient in twelve directions and multi-line text
// measures. They draw with the canvas's own font, pen and brush and keep no state.

#include <string_view>

#include "charting/base/iTypes.h"
#include "platform/graphics/Canvas.h"

// Format flags of iDrawText (the library's own bits; itfPrefix allows "&" prefixes, which are
// otherwise shown as they are).
enum : Integer {
  itfLeft = 1, itfCenter = 2, itfRight = 4, itfTop = 8, itfVCenter = 16, itfBottom = 32, itfWordBreak = 64,
  itfSingleLine = 128, itfExpandTabs = 256, itfNoClip = 512, itfPrefix = 1024, itfCalcRect = 2048,
  itfEndEllipsis = 4096, itfPathEllipsis = 8192, itfWordEllipsis = 16384, itfModifyString = 32768
};

// System colours resolved, then Amount (0-255) added to (Lighter) or taken from each of red,
// green and blue, each held within 0-255.
TColor ShiftColor(TColor Color, Integer Amount, bool Lighter);

// Draws Text in Rect with the canvas font; returns the text height. Disabled text (unless
// measuring, or on a black background) is drawn etched: a light copy one pixel down and right,
// then a dark one in place. With itfCalcRect nothing is drawn and Rect receives the extent.
Integer iDrawText(TCanvas* Canvas, const String& Text, TRect& Rect, TColor BackColor, bool Enabled, Integer Flags);

// Text centred on the centre of Rect, turned by Angle (Alignment applies to ira000 only);
// TextRect receives the rectangle the turned text covers.
void DrawRotatedText(TCanvas* Canvas, const String& Text, const TRect& Rect, TRect& TextRect, TColor BackColor,
                     bool Enabled, TiAlignmentHorizontal Alignment, TiRotationAngle Angle);

// A two-pixel sunken (Raised 0) or raised (Raised 1) edge along all four sides.
void iDrawBevel(TCanvas* Canvas, const TRect& Rect, Integer Raised);
// The dotted focus rectangle, drawn by XOR: drawing it twice removes it.
void DrawFocusRectangle(TCanvas* Canvas, const TRect& Rect);

// Fills Rect from StartColor to StopColor in Direction, one stroke per pixel row or column (per
// diagonal; every third pixel with pen 2 for the rectangles, every eighth with pen 16 for the
// circles). The diagonal, rectangle and circle directions take Right and Bottom as the area's
// size (the area starts at 0, 0). An area too small for two strokes gets one stroke of the
// first colour; an empty area gets none.
void FillGradient(TCanvas* Canvas, const TRect& Rect, TiFillDirection Direction, TColor StartColor, TColor StopColor);

// The widest line's width (lines end at CR, LF or CR LF); 0 for an empty text.
Integer MultiLineTextWidth(TCanvas* Canvas, const String& Text);
// The height of the text with its line breaks.
Integer MultiLineTextHeight(TCanvas* Canvas, const String& Text);
// The height of the text word-wrapped to Width.
Integer WrappedTextHeight(TCanvas* Canvas, const String& Text, Integer Width);
// The text from Cursor up to the next CR, LF or the end; Cursor moves past one CR and then one
// LF. False, with an empty Line, when Cursor is at the end.
bool GetNextLine(std::u16string_view& Cursor, String& Line);

// Narrows the canvas's clipping to Rect for as long as it lives (nothing at all when not Active).
// Restoring the device context also puts back the pen, brush and font that were selected when it
// was saved, so the canvas is told to select its own tools again before its next drawing: without
// that, a pen of the colour the canvas last used would draw with whatever the restore left.
class TiClipScope {
public:
  TiClipScope(TCanvas* Canvas, const TRect& Rect, bool Active = true);
  ~TiClipScope();
  TiClipScope(const TiClipScope&) = delete;
  TiClipScope& operator=(const TiClipScope&) = delete;

private:
  TCanvas* FCanvas;
  Integer FLevel = 0;
};
