// What the style pages of the export form share: the colour dialog and the colour buttons with
// the colour bar each one carries.

#include "export/dialog/QExport4Common.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/ColorDialog.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/SpeedButton.h"

namespace QExport4 {

TSpeedButton* TQExport4DialogF::Speed(const char16_t* Name) const { return Control<TSpeedButton>(Name); }

// An empty result means there is nothing to store: either the dialog was cancelled or the pick
// comes to the same colour as Current.
std::optional<TColor> TQExport4DialogF::ChooseColor(TColor Current, TColor NoColor) {
  auto* dialog = Control<TColorDialog>(u"ColorDialog");
  if (!dialog->Execute()) return std::nullopt;
  const TColor picked = dialog->Color();
  // Both "no colour" values turn into the caller's NoColor before the comparison, so picking none
  // where NoColor is already set counts as no change.
  const TColor chosen = picked == clNone || picked == -1 ? NoColor : picked;
  if (chosen == Current) return std::nullopt;
  return chosen;
}

// The handlers keep their own copies of Get and Set, so whatever those refer to must live as long
// as the handlers do. When Get has no value, a click opens no dialog and the box gets no fill.
void TQExport4DialogF::BindColorButton(const char16_t* Button, const char16_t* Box, TColorSource Get,
                                       std::function<void(TColor)> Set, TColor NoColor, const char16_t* Sample) {
  TSpeedButton* button = Speed(Button);
  auto* box = Control<TPaintBox>(Box);
  TPaintBox* sample = Sample ? Control<TPaintBox>(Sample) : nullptr;
  button->OnClick = [this, Get, Set, NoColor, box, sample](TObject*) {
    const std::optional<TColor> current = Get();
    if (!current) return;
    const std::optional<TColor> chosen = ChooseColor(*current, NoColor);
    if (!chosen) return;
    Set(*chosen);
    // Painting asks Get again instead of using the chosen value, so Set has to store the colour
    // first.
    box->Invalidate();
    if (sample) sample->Invalidate();
  };
  box->OnPaint = [Get, box](TObject*) {
    if (const std::optional<TColor> colour = Get()) FillPaintBoxColor(box, *colour);
  };
  button->OnMouseDown = [box](TObject*, TMouseButton, TShiftState, Integer, Integer) { PaintBoxPressDown(box); };
  button->OnMouseUp = [box](TObject*, TMouseButton, TShiftState, Integer, Integer) { PaintBoxPressUp(box); };
}

}  // namespace QExport4
