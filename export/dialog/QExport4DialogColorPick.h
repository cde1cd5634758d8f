#pragma once
// The form's colour dialog, opened on a colour the user may change.

#include "platform/controls/ColorDialog.h"

namespace QExport4 {

// True when the user confirmed a colour, which Color then holds; a colour of -1 counts as black.
inline bool PickColor(TColorDialog* Dialog, TColor& Color) {
  Dialog->SetColor(Color);
  if (!Dialog->Execute()) return false;
  Color = Dialog->Color() == TColor(-1) ? TColor(0) : Dialog->Color();
  return true;
}

}  // namespace QExport4
