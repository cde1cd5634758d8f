#include "charting/plot/iPlotChannelOPC.h"

#include <cstdint>

#include "charting/plot/iPlotComponent.h"
#include "platform/system/NumberText.h"

TiPlotChannelOPC::TiPlotChannelOPC(TiPlotComponent* Plot, const TNotifyEvent& OnNewData,
                                   const TGroupUpdateEvent& OnAfterGroupUpdate)
    : FManager(std::make_unique<TiOPCManager>(nullptr)), FItems(std::make_unique<TiOPCItemManager>(nullptr)) {
  FManager->OnAfterGroupUpdate = OnAfterGroupUpdate;
  FItems->OnGetDesigning = [Plot](TObject*, bool& Designing) { Designing = Plot->GetDesigning(); };
  FItems->OnNewData = OnNewData;
  for (Integer i = 0; i < 2; ++i) FItems->GetItem(FItems->Add())->SetPropertyName(u"Data");
}

TiPlotChannelOPC::~TiPlotChannelOPC() {
  FItems.reset();
  FManager.reset();
}

void TiPlotChannelOPC::ResetPrivateGroups() {
  Item(0)->Deactivate();
  Item(1)->Deactivate();
  FManager->GroupClear();
}

String TiPlotChannelOPC::AddPrivateGroup(const void* Unique) {
  const String name = IntToHex(static_cast<Int64>(reinterpret_cast<std::uintptr_t>(Unique)), 2 * sizeof(void*));
  TiOPCItem* first = Item(0);
  FManager->GroupAdd(name, first->ComputerName(), first->ServerName(), first->UpdateRate());
  return name;
}
