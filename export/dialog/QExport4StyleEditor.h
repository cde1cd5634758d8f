#pragma once
// The style editors of the export form's XLSX, DOCX, ODS and ODT pages share how their font,
// toggle and alignment controls reach the style being edited: a control's handler asks for the
// selected style's field each time (none selected: the handler changes nothing) and reports the
// change so the page repaints its sample.

#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/controls/ComboBox.h"
#include "platform/controls/SpeedButton.h"
#include "platform/graphics/GraphicsObjects.h"

namespace QExport4 {

using TFontSource = std::function<TFont*()>;
using TStyleChanged = std::function<void()>;

// The screen's font names.
void FillFontNames(TComboBox* Box);
// The name box takes the font name when the screen offers it (else no entry), the size box its
// size, each toggle the state of its flag.
void ShowFont(TComboBox* Name, TComboBox* Size, const TFont& Font,
              std::initializer_list<std::pair<TSpeedButton*, TFontStyle>> Toggles);
void BindFontName(TComboBox* Box, TFontSource Font, TStyleChanged Changed);
// A text that is no integer gives DefaultSize.
void BindFontSize(TComboBox* Box, Integer DefaultSize, TFontSource Font, TStyleChanged Changed);
void BindFontToggle(TSpeedButton* Button, TFontStyle Flag, TFontSource Font, TStyleChanged Changed);

// A button of an alignment group: pressed down, it stores Value into the field Field gives.
template <class E>
void BindChoice(TSpeedButton* Button, E Value, std::function<E*()> Field, TStyleChanged Changed) {
  Button->OnClick = [=](TObject*) {
    E* field = Field();
    if (!field || !Button->Down()) return;
    *field = Value;
    Changed();
  };
}

// Puts down the button whose value equals Value; another value changes no button.
template <class E>
void ShowChoice(E Value, std::initializer_list<std::pair<TSpeedButton*, E>> Buttons) {
  for (const auto& [button, value] : Buttons)
    if (value == Value) button->SetDown(true);
}

}  // namespace QExport4
