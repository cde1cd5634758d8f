// TiPlotPreviewSettingsForm: its form text and the classes it is made of.

#include "charting/plot/iPlotPreviewSettings.h"

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"
#include "iPlotPreviewSettings.dfm.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/StdCtrls.h"

namespace {

const bool kRegistered = [] {
  RegisterClasses<TiComponentEditorGroupBox, TiComponentEditorEdit, TiComponentEditorRadioGroup,
                  TiComponentEditorComboBox, TiComponentEditorButton, TLabel>();
  RegisterFormText(u"TiPlotPreviewSettingsForm", kiPlotPreviewSettingsFormText);
  return true;
}();

}  // namespace

const TClassInfo& TiPlotPreviewSettingsForm::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TiPlotPreviewSettingsForm, TForm>(u"TiPlotPreviewSettingsForm").Build();
  return info;
}
