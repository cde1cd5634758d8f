/*
 * Sets up a channel's OPC side: one group manager and two items, both bound to the property Data,
 * which report to the caller's events. Private groups take their server settings from item 0.
 */
#include "charting/plot/iPlotChannelOPC.h"

#include <cstdint>

#include "charting/plot/iPlotComponent.h"
#include "platform/system/NumberText.h"

TiPlotChannelOPC::TiPlotChannelOPC(TiPlotComponent* Plot, const TNotifyEvent& OnNewData,
                                   const TGroupUpdateEvent& OnAfterGroupUpdate)
    : FOPCManager(std::make_unique<TiOPCManager>(nullptr)), FOPCItems(std::make_unique<TiOPCItemManager>(nullptr)) {
  FOPCManager->OnAfterGroupUpdate = OnAfterGroupUpdate;
  // Plot is held as a plain pointer and must outlive the items.
  FOPCItems->OnGetDesigning = [Plot](TObject*, bool& Designing) { Designing = Plot->GetDesigning(); };
  FOPCItems->OnNewData = OnNewData;
  for (Integer i = 0; i < 2; ++i) FOPCItems->GetItem(FOPCItems->Add())->SetPropertyName(u"Data");
}

TiPlotChannelOPC::~TiPlotChannelOPC() {
  FOPCItems.reset();
  FOPCManager.reset();
}

void TiPlotChannelOPC::ResetPrivateGroups() {
  // Both items are deactivated before the groups are cleared.
  OPCItem(0)->Deactivate();
  OPCItem(1)->Deactivate();
  FOPCManager->GroupClear();
}

String TiPlotChannelOPC::AddPrivateGroup(const void* Unique) {
  // The address serves as a name, distinct among live objects: 16 hex digits with 8-byte pointers.
  const String name = IntToHex(static_cast<Int64>(reinterpret_cast<std::uintptr_t>(Unique)), 2 * sizeof(void*));
  TiOPCItem* first = OPCItem(0);
  FOPCManager->GroupAdd(name, first->ComputerName(), first->ServerName(), first->UpdateRate());
  return name;
}
