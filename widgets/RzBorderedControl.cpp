/*
 * Supplies the parts of the shared border code that do not depend on the base class: the depth of
 * each frame style and the colours taken from the active visual style.
 */
#include "widgets/RzBorderedControl.h"

namespace Rz {

Integer FrameStyleDepth(TFrameStyleEx Style, Integer BevelWidth) {
  switch (Style) {
    case fsNone: return 0;
    case fsFlat: return 1;
    case fsStatus:
    case fsPopup: return BevelWidth;
    default: return 2;
  }
}

void ApplyStyleToBorderColors(TRzBorderColors& Colors) {
  TCustomStyleServices* style = StyleServices();
  auto take = [style](TThemedPanel part, TElementColor kind, TColor& target) {
    // A colour the style does not supply, or gives as clNone, leaves the target unchanged.
    TColor color = clNone;
    if (style->GetElementColor(style->GetElementDetails(part), kind, color) && color != clNone) target = color;
  };
  Colors.Flat = ActiveStyleSystemColor(Colors.Flat);
  Colors.Border = ActiveStyleSystemColor(Colors.Border);
  take(tpPanelBackground, ecFillColor, Colors.Fill);
  // Must follow the fill lookup, so the corners get the style's face colour.
  Colors.Parent = Colors.Fill;
  take(tpPanelBevel, ecEdgeHighlightColor, Colors.Highlight);
  take(tpPanelBevel, ecEdgeShadowColor, Colors.Shadow);
}

}  // namespace Rz
