#pragma once
// TCommonDialog: the non-visual component a program drops on a form to run one of the common
// dialogs. Execute shows the dialog modally and returns true when the user confirmed it; the
// results are then in the dialog's properties, and a cancelled dialog leaves them as they were.

#include "platform/classes/Component.h"

class TCommonDialog : public TComponent {
  PUBLISHED_CLASS(TCommonDialog)
  explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

  virtual bool Execute() = 0;
};
