#pragma once
// The OPC feed of a channel: two items with the property name "Data" (the first gives Y, or X
// when the second gives Y) and a private group manager for reading both in one group update.
// Both kinds of channel own one.

#include <memory>

#include "charting/opc/iOPCItem.h"
#include "charting/opc/iOPCManager.h"

class TiPlotComponent;

class TiPlotChannelOPC {
public:
  // OnNewData fires for a value of either item, OnAfterGroupUpdate after an update of the
  // private group; the items ask the plot whether it is being designed.
  TiPlotChannelOPC(TiPlotComponent* Plot, const TNotifyEvent& OnNewData, const TGroupUpdateEvent& OnAfterGroupUpdate);
  ~TiPlotChannelOPC();
  TiPlotChannelOPC(const TiPlotChannelOPC&) = delete;
  TiPlotChannelOPC& operator=(const TiPlotChannelOPC&) = delete;

  // Item 0 or 1.
  TiOPCItem* Item(Integer Index) const { return FItems->GetItem(Index); }
  TiOPCManager* Manager() const { return FManager.get(); }
  // Both items deactivated, the private groups cleared.
  void ResetPrivateGroups();
  // A private group named after Unique's address, with the first item's computer, update rate
  // and server; returns its name.
  String AddPrivateGroup(const void* Unique);

private:
  std::unique_ptr<TiOPCManager> FManager;
  std::unique_ptr<TiOPCItemManager> FItems;
};
