/*
 * Registers the dialog's button handler by name and closes the dialog when that button is clicked.
 */
#include "app/StatisticsForm.h"


TFrm_TongJi* Frm_TongJi = nullptr;

const TClassInfo& TFrm_TongJi::StaticClassInfo() {
  using C = TFrm_TongJi;
  static const TClassInfo info =
      TClassBuilder<C, TForm>(u"TFrm_TongJi").Method(u"RzBitBtn1Click", &C::RzBitBtn1Click).Build();
  return info;
}

void TFrm_TongJi::RzBitBtn1Click(TObject*) { Close(); }
