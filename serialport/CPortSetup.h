#pragma once
// TComSetupFrm: the port set-up dialog's form (its form file is CPortSetup.dfm), six port lists
// bound to the basic settings, and the port's ShowSetupDialog that runs it.

#include "platform/controls/Forms.h"
#include "serialport/CPortCtl.h"
#include "serialport/SerialPortClasses.h"

namespace CPort {

class TComSetupFrm : public TForm {
  PUBLISHED_CLASS(TComSetupFrm)
  // Registers what its form text names, before the text is read.
  explicit TComSetupFrm(TComponent* AOwner) : TForm(AOwner) { RegisterSerialPortClasses(); }

  // Combo1 to Combo6: port, baud rate, data bits, stop bits, parity, flow control.
  TComComboBox* Combo(Integer Index) const;
};

}  // namespace CPort
