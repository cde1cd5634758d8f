// The combo box's painting over the platform's (frame, colour rings, flat drop button), its
// owner-drawn items and the width of its dropped list.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "widgets/RzComboBox.h"
#include "widgets/RzDropButton.h"
#include "widgets/RzUtils.h"

namespace Rz {

// In window coordinates: the platform's combo window is the whole combo, its sunken edge the
// outer two pixels, the drop button inside that edge at the right (the left under right-to-left
// alignment).
void TRzCustomComboBox::PaintOverlay(TCanvas* Canvas) {
  const bool themed = StyleServicesEnabled();
  const bool vista = RunningAtLeast(7);
  const bool listStyle = Style() == csDropDownList;
  const bool rtl = UseRightToLeftAlignment();
  const Integer inset = themed ? 1 : 2;
  const Integer width = Width(), height = Height(), buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
  const TRect whole(0, 0, width, height);
  const TRect button = rtl ? TRect(inset, inset, inset + buttonWidth, height - inset)
                           : TRect(width - buttonWidth - inset, inset, width - inset, height - inset);
  const TRect field =
      rtl ? TRect(button.Right + 1, 1, width - 1, height - 1) : TRect(1, 1, button.Left - 1, height - 1);
  // The two columns between the button and the field.
  const TRect beside = rtl ? TRect(button.Right, button.Top, button.Right + 2, button.Bottom)
                           : TRect(button.Left - 2, button.Top, button.Left, button.Bottom);
  const bool hot = FInControl || FOverControl;
  const TColor color = Color();

  const bool framed = FrameVisible() && !UseThemes() && !(vista && themed && listStyle);
  if (framed && themed) {
    DrawSingleBorder(Canvas, whole, color);
    DrawBevel(Canvas, field, color, color, 2, sdAllSides);
  } else if (framed) {
    DrawBevel(Canvas, whole, color, color, 2, sdAllSides);
  } else if (themed && !(listStyle && vista && FReadOnly) && ColorToRGB(color) != ColorToRGB(clWhite)) {
    DrawBevel(Canvas, field, color, color, 2, sdAllSides);
  }

  if (Style() != csSimple) {
    if (themed && (RunningOn(5) || (vista && !listStyle))) {
      Canvas->Brush()->SetColor(color);
      Canvas->FillRect(beside);
    }
    if (FlatButtons() && !FReadOnly && !(vista && themed && listStyle)) {
      if (hot && themed)
        StyleServices()->DrawElement(
            Canvas->Handle(),
            StyleServices()->GetElementDetails(DroppedDown() ? tcDropDownButtonPressed : tcDropDownButtonHot), button);
      else if (hot)
        DrawFlatDropButtonHot(Canvas, button, FlatButtonColor(), DroppedDown(), Enabled());
      else
        DrawFlatDropButtonAtRest(Canvas, button, UsingSystemStyle() ? color : ActiveStyleColor(scEdit),
                                 themed ? 1 : 0, Enabled());
    } else if (FReadOnly && !listStyle) {
      // A read-only combo shows no button.
      Canvas->Brush()->SetColor(color);
      Canvas->FillRect(button);
    }
  }

  if (FrameVisible() && !UseThemes()) {
    const bool hotFrame = FrameHot();
    DrawControlFrame(Canvas, width, height, hotFrame ? FrameHotStyle() : FrameStyle(), color,
                     hotFrame ? FrameHotColor() : FrameColor(), FrameSides(), true);
  }
}

void TRzCustomComboBox::PaintOverlayOn(HDC DC, TPoint ClientOrigin) {
  if (DC == nullptr) return;
  const Integer saved = SaveDC(DC);
  OffsetViewportOrgEx(DC, -ClientOrigin.X, -ClientOrigin.Y, nullptr);
  TCanvas canvas;
  try {
    BindCanvasToDC(&canvas, DC);
    PaintOverlay(&canvas);
  } catch (...) {
    RestoreDC(DC, saved);
    throw;
  }
  RestoreDC(DC, saved);
}

// Owner-drawn items: the combo's colours (the style's list colours under a framework style), the
// highlight for a selected item, its focus rectangle only while FShowFocus; the field without an
// item is filled, or shows just the focus when selected.
void TRzCustomComboBox::DrawOwnerItem(TMessage& Message) {
  Message.Result = 1;
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  const TOwnerDrawState state = OwnerDrawStateOf(item.itemState);
  const auto index = static_cast<Integer>(item.itemID);
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetStyle(bsSolid);
  // Under a framework style the items take the style's list colours.
  const bool system = UsingSystemStyle();
  canvas->Brush()->SetColor(system ? Color() : ActiveStyleColor(scListBox));
  if (!system) canvas->Font()->SetColor(ActiveStyleFontColor(sfListItemTextNormal));
  const bool selected = state.Contains(odSelected);
  if (index >= 0) {
    if (selected) {
      canvas->Brush()->SetColor(clHighlight);
      canvas->Font()->SetColor(clHighlightText);
    }
    DrawItem(index, item.rcItem, state);
    if (selected && FShowFocus) canvas->DrawFocusRect(item.rcItem);
  } else if (selected) {
    canvas->DrawFocusRect(item.rcItem);
  } else {
    canvas->FillRect(item.rcItem);
  }
}

Integer TRzCustomComboBox::WidestItem() {
  TBitmap measure(1, 1);
  measure.Canvas()->Font()->Assign(Font());
  Integer widest = 0;
  for (Integer i = 0; i < Items()->Count(); ++i)
    widest = std::max(widest, measure.Canvas()->TextWidth(Items()->Strings(i)));
  return widest;
}

// The list is as wide as its widest item (and the scroll bar when it scrolls), never narrower
// than the combo, unless DropDownWidth fixes it.
void TRzCustomComboBox::DropDown() {
  TRzFramedControl::DropDown();
  Integer width = FDropDownWidth;
  if (width <= 0) {
    width = WidestItem() + 8;
    if (Items()->Count() > DropDownCount()) width += GetSystemMetrics(SM_CXVSCROLL);
    width = std::max(width, Width());
  }
  FActualDropDownWidth = static_cast<Integer>(Perform(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width)));
}

void TRzCustomComboBox::CloseUp() {
  TRzFramedControl::CloseUp();
  RepaintFrame();
}

}  // namespace Rz
