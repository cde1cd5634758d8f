/*
 * Registers a show handler under its name; the handler itself does nothing.
 */
#include "app/WaitForm.h"


TFrm_WAIT* Frm_WAIT = nullptr;

const TClassInfo& TFrm_WAIT::StaticClassInfo() {
  using C = TFrm_WAIT;
  static const TClassInfo info = TClassBuilder<C, TForm>(u"TFrm_WAIT").Method(u"FormShow", &C::FormShow).Build();
  return info;
}

void TFrm_WAIT::FormShow(TObject*) {}
