// The master manager's form translation: the library's own forms (the print preview and its
// settings, the property editor) show the plot's translations of their texts.

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/plot/iPlotMasterManager.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"

namespace {

void TranslateItems(TStrings* Items, const TiPlotTranslationManager& Table) {
  for (Integer i = 0; i < Items->Count(); ++i) Items->SetStrings(i, Table.FindReplacement(Items->Strings(i)));
}

}  // namespace

void TiPlotMasterManager::TranslateForm(TCustomForm* Form) {
  const TiPlotTranslationManager& table = *FTranslationManager;
  if (Form == nullptr || table.Count() == 0) return;
  Form->SetCaption(table.FindReplacement(Form->Caption()));
  for (Integer i = 0; i < Form->ComponentCount(); ++i) {
    TComponent* component = Form->Components(i);
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetText(table.FindReplacement(control->Text()));
    if (auto* checkBox = dynamic_cast<TiComponentEditorCheckBox*>(component))
      checkBox->SetCaption(table.FindReplacement(checkBox->Caption()));
    if (auto* radioGroup = dynamic_cast<TiComponentEditorRadioGroup*>(component)) {
      radioGroup->SetCaption(table.FindReplacement(radioGroup->Caption()));
      TranslateItems(radioGroup->Items(), table);
    }
    if (auto* comboBox = dynamic_cast<TiComponentEditorComboBox*>(component)) {
      // Replacing an item drops the selection from it; the choice shown must stay.
      const Integer selected = comboBox->ItemIndex();
      TranslateItems(comboBox->Items(), table);
      comboBox->SetItemIndex(selected);
    }
    if (auto* popupMenu = dynamic_cast<TPopupMenu*>(component)) {
      TMenuItem* items = popupMenu->Items();
      for (Integer j = 0; j < items->Count(); ++j)
        items->Items(j)->SetCaption(table.FindReplacement(items->Items(j)->Caption()));
    }
  }
}
