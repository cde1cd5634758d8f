// The windowed component's OPC items: values arriving from an item are written into the bound
// published property; a property that changes is sent to the active items bound to it, except
// when the change came from OPC itself.

#include "charting/base/iPropertyText.h"
#include "charting/base/iVCLComponent.h"
#include "charting/opc/iOPCItem.h"
#include "platform/system/StringUtils.h"

Integer TiVCLComponent::OPCAddItem() { return FOPCItemManager->Add(); }
Integer TiVCLComponent::OPCItemCount() const { return FOPCItemManager->Count(); }
void TiVCLComponent::OPCRemoveAllItems() { FOPCItemManager->Clear(); }
void TiVCLComponent::OPCDeleteItem(Integer Index) { FOPCItemManager->Delete(Index); }
TiOPCItem* TiVCLComponent::GetOPCItem(Integer Index) const { return FOPCItemManager->GetItem(Index); }

// No range test is made here or in the accessors below; what a bad index does is decided by the
// manager's GetItem.
void TiVCLComponent::OPCItemActivate(Integer Index) { GetOPCItem(Index)->Activate(); }
void TiVCLComponent::OPCItemDeactivate(Integer Index) { GetOPCItem(Index)->Deactivate(); }
void TiVCLComponent::OPCItemUpdateResume(Integer Index) { GetOPCItem(Index)->UpdateResume(); }
void TiVCLComponent::OPCItemUpdateSuspend(Integer Index) { GetOPCItem(Index)->UpdateSuspend(); }
void TiVCLComponent::OPCItemLoaded(Integer Index) { GetOPCItem(Index)->Loaded(); }

// Goes to the item directly, without the test for Active that OPCPropertyChange makes.
void TiVCLComponent::SetOPCItemData(Integer Index, const Variant& Value) { GetOPCItem(Index)->SetData(Value); }
Variant TiVCLComponent::GetOPCItemData(Integer Index) const { return GetOPCItem(Index)->Data(); }
void TiVCLComponent::SetOPCItemComputerName(Integer Index, const String& Value) {
  GetOPCItem(Index)->SetComputerName(Value);
}
String TiVCLComponent::GetOPCItemComputerName(Integer Index) const { return GetOPCItem(Index)->ComputerName(); }
void TiVCLComponent::SetOPCItemServerName(Integer Index, const String& Value) {
  GetOPCItem(Index)->SetServerName(Value);
}
String TiVCLComponent::GetOPCItemServerName(Integer Index) const { return GetOPCItem(Index)->ServerName(); }
void TiVCLComponent::SetOPCItemItemName(Integer Index, const String& Value) { GetOPCItem(Index)->SetItemName(Value); }
String TiVCLComponent::GetOPCItemItemName(Integer Index) const { return GetOPCItem(Index)->ItemName(); }
void TiVCLComponent::SetOPCItemPropertyName(Integer Index, const String& Value) {
  GetOPCItem(Index)->SetPropertyName(Value);
}
String TiVCLComponent::GetOPCItemPropertyName(Integer Index) const { return GetOPCItem(Index)->PropertyName(); }
void TiVCLComponent::SetOPCItemAutoConnect(Integer Index, bool Value) { GetOPCItem(Index)->SetAutoConnect(Value); }
bool TiVCLComponent::GetOPCItemAutoConnect(Integer Index) const { return GetOPCItem(Index)->AutoConnect(); }
void TiVCLComponent::SetOPCItemUpdateRate(Integer Index, Integer Value) { GetOPCItem(Index)->SetUpdateRate(Value); }
Integer TiVCLComponent::GetOPCItemUpdateRate(Integer Index) const { return GetOPCItem(Index)->UpdateRate(); }
Word TiVCLComponent::GetOPCItemQuality(Integer Index) const { return GetOPCItem(Index)->Quality(); }
TDateTime TiVCLComponent::GetOPCItemTimeStamp(Integer Index) const { return GetOPCItem(Index)->TimeStamp(); }

// Returning false lets DoOPCNewData write the value to the bound property. An override can also
// change the data and return false, and the changed value is then written.
bool TiVCLComponent::OPCNewDataHook(const String&, Variant&) { return false; }

void TiVCLComponent::DoOPCNewData(TObject* Sender) {
  auto* item = static_cast<TiOPCItem*>(Sender);
  // An item bound to no property ends here, before either event.
  if (item->PropertyName().empty()) return;
  const Integer index = FOPCItemManager->FindIndex(item);
  Variant data = item->Data();
  // Works on the local variant and comes before the quality test, so the handler sees values of
  // bad quality too. The flag is not up yet: a property change the handler causes counts as an
  // ordinary one.
  if (OnBeforeNewOPCData) OnBeforeNewOPCData(this, index, data);
  // Tells OPCPropertyChange, should the property's setter reach it, that this value must not be
  // sent back.
  FOPCIncomingActive = true;
  try {
    // With bad quality neither the hook nor the property is touched, yet OnNewOPCData still fires.
    if (item->QualityGood() && !OPCNewDataHook(item->PropertyName(), data))
      SetPropertyValue(this, String(), data, item->PropertyName());
    if (OnNewOPCData) OnNewOPCData(this, index);
  } catch (...) {
    FOPCIncomingActive = false;
    throw;
  }
  // Lowered here and in the handler in case no change was reported; left up, it would swallow the
  // next change made by the program.
  FOPCIncomingActive = false;
}

bool TiVCLComponent::OPCPropertyChange(const String& PropName, const Variant& Value) {
  // The first change reported lowers the flag, so a second one reported during the same arrival is
  // sent out.
  if (FOPCIncomingActive) {
    // The change came from OPC: it is not echoed back.
    FOPCIncomingActive = false;
    return false;
  }
  bool sent = false;
  for (Integer i = 0; i < FOPCItemManager->Count(); ++i) {
    TiOPCItem* item = FOPCItemManager->GetItem(i);
    // Names match regardless of case and the loop does not stop at a hit: two active items bound
    // to one property both get the value, an inactive one gets nothing.
    if (item->Active() && SameText(item->PropertyName(), PropName)) {
      item->SetData(Value);
      sent = true;
    }
  }
  return sent;
}
