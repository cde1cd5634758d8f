// TiPlotPreviewSettingsForm: its form text and the classes it is made of.

#include "charting/plot/iPlotPreviewSettings.h"

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"
#include "platform/controls/StdCtrls.h"

const TClassInfo& TiPlotPreviewSettingsForm::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TiPlotPreviewSettingsForm, TForm>(u"TiPlotPreviewSettingsForm").Build();
  return info;
}
