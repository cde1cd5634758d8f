#pragma once
// TiPlotPreviewSettingsForm: margins, orientation, document name and paper size for the print
// preview, made of the editor kit's controls. The preview loads and reads its controls by name.

#include "charting/ChartingClasses.h"
#include "platform/controls/Forms.h"

class TiPlotPreviewSettingsForm : public TForm {
  PUBLISHED_CLASS(TiPlotPreviewSettingsForm)
  // Registers what its form text names, before the text is read.
  explicit TiPlotPreviewSettingsForm(TComponent* AOwner) : TForm(AOwner) { RegisterChartingClasses(); }
};
