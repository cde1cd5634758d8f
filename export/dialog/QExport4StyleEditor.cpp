/*
 * Links font controls to the font being edited, in both directions. ShowFont copies a font into
 * the controls; the Bind functions install handlers that ask Font for its target at each event,
 * write one property and then call Changed. The handlers keep copies of both callables, so
 * whatever those refer to must outlive the controls' events.
 */
#include "export/dialog/QExport4StyleEditor.h"

#include "export/dialog/QExport4Common.h"
#include "platform/controls/Forms.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

void FillFontNames(TComboBox* Box) { Box->Items()->Assign(Screen->Fonts()); }

void ShowFont(TComboBox* Name, TComboBox* Size, const TFont& Font,
              std::initializer_list<std::pair<TSpeedButton*, TFontStyle>> Toggles) {
  Name->SetItemIndex(Name->Items()->IndexOf(Font.Name()));
  Size->SetText(IntToStr(Font.Size()));
  for (const auto& [button, flag] : Toggles) button->SetDown(Font.Style().Contains(flag));
}

void BindFontName(TComboBox* Box, TFontSource Font, TStyleChanged Changed) {
  Box->OnChange = [=](TObject*) {
    if (TFont* font = Font()) {
      font->SetName(Box->Text());
      Changed();
    }
  };
}

void BindFontSize(TComboBox* Box, Integer DefaultSize, TFontSource Font, TStyleChanged Changed) {
  Box->OnChange = [=](TObject*) {
    if (TFont* font = Font()) {
      // Applied at each change: typing 12 sets size 1 first, then 12.
      font->SetSize(StrToIntDef(Box->Text(), DefaultSize));
      Changed();
    }
  };
}

void BindFontToggle(TSpeedButton* Button, TFontStyle Flag, TFontSource Font, TStyleChanged Changed) {
  Button->OnClick = [=](TObject*) {
    if (TFont* font = Font()) {
      SetFontStyleFlag(font, Flag, Button->Down());
      Changed();
    }
  };
}

}  // namespace QExport4
