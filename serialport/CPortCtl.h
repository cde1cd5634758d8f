#pragma once
// The machine's port list and TComComboBox, a drop-down list bound to one setting of a port: it
// lists the setting's values by name, selects the port's current value and, when the user picks
// one, keeps it (or writes it into the port at once with AutoApply) until ApplySettings.

#include "platform/controls/ComboBox.h"
#include "serialport/ComPort.h"

namespace CPort {

// The setting a list is bound to.
enum TComProperty { cpNone, cpPort, cpBaudRate, cpDataBits, cpStopBits, cpParity, cpFlowControl };

// Fills Strings with the serial ports the registry lists (HKEY_LOCAL_MACHINE
// HARDWARE\DEVICEMAP\SERIALCOMM), sorted without regard to case; leaves it as it is when there is
// no such key.
void EnumPorts(TStrings* Strings);

// The list's choice for each setting and the binding to a port; one per list.
class TComSelect {
public:
  // Fill FItems with the names of a setting, in the order of its values (SelectPort: the ports).
  void SelectPort();
  void SelectBaudRate();
  void SelectDataBits();
  void SelectStopBits();
  void SelectParity();
  void SelectFlowControl();
  // Binds to a setting and fills the items for it (cpNone: none).
  void SetComProperty(TComProperty Value);
  // The user picked Text: it becomes the bound setting's choice, applied at once with AutoApply.
  void Change(const String& Text);
  // Writes the bound setting's choice into the port.
  void ApplySettings();
  // With a port and a setting: ItemIndex := the item of the port's current value (-1 when it is
  // not listed), which also becomes the choice. Otherwise ItemIndex is left as it is.
  void UpdateSettings(Integer& ItemIndex);

  String FPort;
  TBaudRate FBaudRate = br9600;
  TDataBits FDataBits = dbEight;
  TStopBits FStopBits = sbOneStopBit;
  TParityBits FParity = prNone;
  TFlowControl FFlowControl = fcNone;
  TStrings* FItems = nullptr;  // the list's items, not owned
  TComProperty FComProperty = cpNone;
  TCustomComPort* FComPort = nullptr;  // not owned
  bool FAutoApply = false;

private:
  void Fill(const std::vector<String>& Names);
  // The bound setting's choice := the value named Text.
  void Store(const String& Text);
  String CurrentName() const;
};

class TComComboBox : public TCustomComboBox {
  PUBLISHED_CLASS(TComComboBox)

  explicit TComComboBox(TComponent* AOwner);

  TCustomComPort* ComPort() const { return FComSelect->FComPort; }
  void SetComPort(TCustomComPort* Value);
  TComProperty ComProperty() const { return FComSelect->FComProperty; }
  void SetComProperty(TComProperty Value);
  bool AutoApply() const { return FComSelect->FAutoApply; }
  void SetAutoApply(bool Value) { FComSelect->FAutoApply = Value; }
  // The selected item ("" when none); setting it selects an equal item, if there is one.
  String Text();
  void SetText(const String& Value);

  void ApplySettings() { FComSelect->ApplySettings(); }
  void UpdateSettings();

protected:
  void Change() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  std::unique_ptr<TComSelect> FComSelect;
};

}  // namespace CPort
