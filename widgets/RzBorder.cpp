/*
 * Draws a border and reports the area left inside it, leaving the border arithmetic and painting
 * to the shared base template.
 */
#include "widgets/RzBorder.h"

#include "platform/classes/ClassRegistry.h"

namespace Rz {

const TClassInfo& TRzBorder::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TRzBorder, TGraphicControl> b(u"TRzBorder");
    PublishBorderProperties(b, fsGroove);
    return b.Build();
  }();
  return info;
}

TRzBorder::TRzBorder(TComponent* AOwner) : TRzBorderedControl<TGraphicControl>(AOwner) {
  // Matches the default published in StaticClassInfo, which differs from the base's fsNone.
  FBorderOuter = fsGroove;
  SetBounds(Left(), Top(), 50, 50);
}

TRect TRzBorder::ClientRect() {
  const TRect inside = AdjustRectForBorders(TGraphicControl::ClientRect(), true);
  // Borders can cross in a small control: with depth 2 each side, a width of 3 gives left 2 and
  // right 1.
  return inside.Right < inside.Left || inside.Bottom < inside.Top ? TRect() : inside;
}

void TRzBorder::Paint() {
  const bool styled = !UsingSystemStyle();
  // Under a visual style the face comes from the style, else from the control's own colour.
  const TRzBorderColors colors = BorderColors(styled, styled ? Color() : GetBackColor());
  DrawBorders(Canvas(), TRect(0, 0, Width(), Height()), colors, !ControlStyle().Contains(csOpaque));
}

}  // namespace Rz
