#pragma once
// The statistics dialog (Statistics.dfm): the selected stored test's sample count, unit, limits,
// largest, smallest and mean absolute reading and the counts beyond the limits.

#include "platform/controls/Forms.h"

class TFrm_TongJi : public TForm {
  PUBLISHED_CLASS(TFrm_TongJi)
  explicit TFrm_TongJi(TComponent* AOwner) : TForm(AOwner) {}

  void RzBitBtn1Click(TObject* Sender);
};

extern TFrm_TongJi* Frm_TongJi;
