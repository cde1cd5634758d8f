/*
 * Measures where a control's client area begins and paints the flat drop button in its two looks;
 * both painters fill the rectangle first and hand the arrow to DrawDropDownArrow last.
 */
#include "widgets/RzDropButton.h"

#include "widgets/RzBorders.h"

namespace Rz {

TPoint ClientOriginInWindow(TWinControl* Control) {
  TRect window;
  // Both corners are in screen coordinates, so their difference is the border's thickness: a
  // window at 100, 50 whose client area starts at 102, 52 gives 2, 2.
  GetWindowRect(Control->Handle(), &window);
  const TPoint client = Control->ClientToScreen(TPoint(0, 0));
  return TPoint(client.X - window.Left, client.Y - window.Top);
}

void DrawFlatDropButtonAtRest(TCanvas* Canvas, const TRect& Rect, TColor FieldColor, Integer ArrowStyle,
                              bool Enabled) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(FieldColor);
  Canvas->FillRect(Rect);
  DrawDropDownArrow(Canvas, Rect, ArrowStyle, Enabled);
}

void DrawFlatDropButtonHot(TCanvas* Canvas, const TRect& Rect, TColor FaceColor, bool Down, bool Enabled) {
  TRect inner;
  if (FaceColor == clBtnFace)
    inner = Down ? DrawSides(Canvas, Rect, clBtnShadow, clBtnHighlight, sdAllSides)
                 : DrawSides(Canvas, Rect, clBtnHighlight, clBtnShadow, sdAllSides);
  else
    inner = DrawColorFrameStyleBorder(Canvas, Rect, FaceColor, Down ? fsStatus : fsPopup);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(FaceColor);
  Canvas->FillRect(inner);
  if (Down) OffsetRect(inner, 1, 1);
  DrawDropDownArrow(Canvas, inner, 0, Enabled);
}

}  // namespace Rz
