#pragma once
// TiPlotPreviewSettingsForm: margins, orientation, document name and paper size for the print
// preview, made of the editor kit's controls. The preview loads and reads its controls by name.

#include "platform/controls/Forms.h"

class TiPlotPreviewSettingsForm : public TForm {
  PUBLISHED_CLASS(TiPlotPreviewSettingsForm)
  explicit TiPlotPreviewSettingsForm(TComponent* AOwner) : TForm(AOwner) {}
};
