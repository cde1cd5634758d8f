/*
 * Runs a port's modal set-up dialog: six lists are bound to the port, show its values, and after
 * OK write their choices back as one update.
 */
#include "serialport/CPortSetup.h"

#include <memory>

#include "platform/classes/Properties.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/NumberText.h"

namespace CPort {

namespace {
constexpr Integer kComboCount = 6;
}  // namespace

const TClassInfo& TComSetupFrm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TComSetupFrm, TForm>(u"TComSetupFrm").Build();
  return info;
}

// Index counts from 0, the component names from 1: Combo(0) finds Combo1. The result is null when
// no such list exists.
TComComboBox* TComSetupFrm::Combo(Integer Index) const {
  return dynamic_cast<TComComboBox*>(FindComponent(u"Combo" + IntToStr(Index + 1)));
}

void TCustomComPort::ShowSetupDialog() {
  std::unique_ptr<TComSetupFrm> form(new TComSetupFrm(nullptr));
  form->InitializeForm();
  for (Integer i = 0; i < kComboCount; ++i) form->Combo(i)->SetComPort(this);
  for (Integer i = 0; i < kComboCount; ++i) form->Combo(i)->UpdateSettings();
  if (form->ShowModal() != mrOk) return;
  // Holds back device writes until EndUpdate, so the device gets the finished combination.
  BeginUpdate();
  try {
    // A list with nothing selected (a port name that is not listed) leaves its setting alone.
    for (Integer i = 0; i < kComboCount; ++i)
      if (form->Combo(i)->ItemIndex() >= 0) form->Combo(i)->ApplySettings();
  } catch (...) {
    // Without this a failure would leave the update count raised and later settings would not
    // reach the device.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

}  // namespace CPort
