#pragma once
// The "saving" window (Wait.dfm): created with the others and never shown.

#include "platform/controls/Forms.h"

class TFrm_WAIT : public TForm {
  PUBLISHED_CLASS(TFrm_WAIT)
  explicit TFrm_WAIT(TComponent* AOwner) : TForm(AOwner) {}

  void FormShow(TObject* Sender);
};

extern TFrm_WAIT* Frm_WAIT;
