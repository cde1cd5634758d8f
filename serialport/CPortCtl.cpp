/*
 * Reads the machine's port names from the registry and keeps a drop-down list in step with one
 * setting of a port. Binding a setting fills the items; binding a port then looks up the name of
 * the port's current value among them and selects it. A pick travels the other way: Change stores
 * the text as a typed choice, and ApplySettings writes that choice into the port, at once or when
 * the owner asks. TComComboBox holds the selection, while TComSelect holds the choices and the
 * port pointer.
 */
#include "serialport/CPortCtl.h"

#include "platform/classes/Properties.h"
#include "platform/system/Registry.h"

namespace CPort {

namespace {
// Runs the registration during static initialisation; the constant exists just to trigger it. The
// names stand in the order of TComProperty's values, so a new value needs its name at the same
// position.
const bool kEnumNames = [] {
  RegisterEnum<TComProperty>(
      {u"cpNone", u"cpPort", u"cpBaudRate", u"cpDataBits", u"cpStopBits", u"cpParity", u"cpFlowControl"});
  return true;
}();
}  // namespace

void EnumPorts(TStrings* Strings) {
  TRegistry reg(KEY_READ);
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  // Without the key the method leaves before Strings is touched.
  if (!reg.OpenKeyReadOnly(u"HARDWARE\\DEVICEMAP\\SERIALCOMM")) return;
  // Names are gathered in a local list, so Strings is replaced in one step at the end, even when
  // reading stops half-way.
  TStringList ports;
  TStringList names;
  try {
    reg.GetValueNames(&names);
    // The port name is the data of each registry value, not the value's own name.
    for (Integer i = 0; i < names.Count(); ++i) ports.Add(reg.ReadString(names.Strings(i)));
  } catch (const Exception&) {
    // A value that cannot be read ends the list; what was read is kept.
  }
  // This is text order, so COM10 comes before COM2.
  ports.Sort();
  Strings->Assign(&ports);
}

// ---- TComSelect ----------------------------------------------------------------------------------

void TComSelect::Fill(const std::vector<String>& Names) {
  FItems->Clear();
  for (const String& name : Names) FItems->Add(name);
}

// The clearing matters because EnumPorts leaves the list alone when the key is missing: the names
// of the previously bound setting would otherwise stay.
void TComSelect::SelectPort() {
  FItems->Clear();
  EnumPorts(FItems);
}
void TComSelect::SelectBaudRate() { Fill(BaudRateNames()); }
void TComSelect::SelectDataBits() { Fill(DataBitsNames()); }
void TComSelect::SelectStopBits() { Fill(StopBitsNames()); }
void TComSelect::SelectParity() { Fill(ParityNames()); }
void TComSelect::SelectFlowControl() { Fill(FlowControlNames()); }

// Refills the items but leaves the stored choices alone: each setting has its own field, so
// choices made for another setting survive.
void TComSelect::SetComProperty(TComProperty Value) {
  FComProperty = Value;
  switch (Value) {
    case cpNone: FItems->Clear(); break;
    case cpPort: SelectPort(); break;
    case cpBaudRate: SelectBaudRate(); break;
    case cpDataBits: SelectDataBits(); break;
    case cpStopBits: SelectStopBits(); break;
    case cpParity: SelectParity(); break;
    case cpFlowControl: SelectFlowControl(); break;
  }
}

void TComSelect::Change(const String& Text) {
  // Stored first, since ApplySettings writes the typed field and never sees the text.
  Store(Text);
  if (FAutoApply) ApplySettings();
}

void TComSelect::Store(const String& Text) {
  switch (FComProperty) {
    case cpNone: break;
    case cpPort: FPort = Text; break;
    case cpBaudRate: FBaudRate = StrToBaudRate(Text); break;
    case cpDataBits: FDataBits = StrToDataBits(Text); break;
    case cpStopBits: FStopBits = StrToStopBits(Text); break;
    case cpParity: FParity = StrToParity(Text); break;
    case cpFlowControl: FFlowControl = StrToFlowControl(Text); break;
  }
}

void TComSelect::ApplySettings() {
  if (!FComPort) return;
  switch (FComProperty) {
    case cpNone: break;
    case cpPort: FComPort->SetPort(FPort); break;
    case cpBaudRate: FComPort->SetBaudRate(FBaudRate); break;
    case cpDataBits: FComPort->SetDataBits(FDataBits); break;
    case cpStopBits: FComPort->SetStopBits(FStopBits); break;
    // Parity and flow control live in objects owned by the port, so the choice goes to the object
    // and not through a port setter.
    case cpParity: FComPort->Parity()->SetBits(FParity); break;
    case cpFlowControl: FComPort->FlowControl()->SetFlowControl(FFlowControl); break;
  }
}

// Needs a port for every setting except cpNone; UpdateSettings checks this before calling.
String TComSelect::CurrentName() const {
  switch (FComProperty) {
    case cpPort: return FComPort->Port();
    case cpBaudRate: return BaudRateToStr(FComPort->BaudRate());
    case cpDataBits: return DataBitsToStr(FComPort->DataBits());
    case cpStopBits: return StopBitsToStr(FComPort->StopBits());
    case cpParity: return ParityToStr(FComPort->Parity()->Bits());
    case cpFlowControl: return FlowControlToStr(FComPort->FlowControl()->FlowControl());
    case cpNone: break;
  }
  return String();
}

void TComSelect::UpdateSettings(Integer& ItemIndex) {
  if (!FComPort || FComProperty == cpNone) return;
  // With COM1 and COM3 listed and the port set to COM7, the index becomes -1 and FPort keeps its
  // earlier choice.
  ItemIndex = FItems->IndexOf(CurrentName());
  if (ItemIndex >= 0) Store(FItems->Strings(ItemIndex));
}

// ---- TComComboBox --------------------------------------------------------------------------------

const TClassInfo& TComComboBox::StaticClassInfo() {
  using C = TComComboBox;
  static const TClassInfo info =
      TClassBuilder<C, TCustomComboBox>(u"TComComboBox")
          .Property(u"ComPort", &C::ComPort, &C::SetComPort)
          .Property(u"ComProperty", &C::ComProperty, &C::SetComProperty).Default(cpNone)
          .Property(u"AutoApply", &C::AutoApply, &C::SetAutoApply).Default(false)
          .Property(u"Text", &C::Text, &C::SetText)
          .Property(u"Style", &C::Style, &C::SetStyle).Default(csDropDown)
          .Property(u"DropDownCount", &C::DropDownCount, &C::SetDropDownCount).Default(8)
          .Property(u"ItemHeight", &C::FOwnerItemHeight, &C::SetItemHeight).Default(16)
          .Property(u"ItemIndex", &C::ItemIndex, &C::SetItemIndex).Default(-1)
          .Property(u"OnChange", &C::OnChange)
          .Property(u"OnDropDown", &C::OnDropDown)
          .Property(u"OnDrawItem", &C::OnDrawItem)
          .Property(u"OnMeasureItem", &C::OnMeasureItem)
          .Build();
  return info;
}

TComComboBox::TComComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner), FComSelect(std::make_unique<TComSelect>()) {
  // Must be set before a setting is bound, because filling the list writes through this pointer.
  FComSelect->FItems = Items();
  SetStyle(csDropDownList);
}

void TComComboBox::SetComProperty(TComProperty Value) {
  FComSelect->SetComProperty(Value);
  // Nothing can be selected in an empty list, as with cpNone or a machine without ports.
  if (Items()->Count() == 0) return;
  if (!ComPort())
    SetItemIndex(0);
  else
    UpdateSettings();
}

void TComComboBox::SetComPort(TCustomComPort* Value) {
  if (Value == ComPort()) return;
  FComSelect->FComPort = Value;
  if (!Value) return;
  // Asks to be told when the port is freed, so that Notification can drop the pointer, which is
  // not owned.
  Value->FreeNotification(this);
  UpdateSettings();
}

void TComComboBox::UpdateSettings() {
  // Starts from the present index, so that without a port or a setting the selection stays as it
  // is.
  Integer index = ItemIndex();
  FComSelect->UpdateSettings(index);
  SetItemIndex(index);
}

String TComComboBox::Text() {
  const Integer index = ItemIndex();
  return index >= 0 ? Items()->Strings(index) : String();
}

void TComComboBox::SetText(const String& Value) {
  const Integer index = Items()->IndexOf(Value);
  if (index >= 0) SetItemIndex(index);
}

void TComComboBox::Change() {
  // The choice is stored, and with AutoApply written to the port, before the inherited Change
  // runs.
  FComSelect->Change(Text());
  TCustomComboBox::Change();
}

void TComComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomComboBox::Notification(AComponent, Operation);
  // Removal of another component, including a port bound earlier, is ignored.
  if (Operation != opRemove || AComponent != ComPort()) return;
  FComSelect->FComPort = nullptr;
  if (Items()->Count() > 0) SetItemIndex(0);
}

}  // namespace CPort
