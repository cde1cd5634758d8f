#pragma once
// The OPC feed both kinds of channel have: two items with the property name "Data" (the first
// gives Y, or X when the second gives Y) and a private group manager for reading both in one
// group update. The channels publish the settings below, which live on the items.

#include <memory>

#include "charting/opc/iOPCItem.h"
#include "charting/opc/iOPCManager.h"

class TiPlotComponent;

class TiPlotChannelOPC {
public:
  virtual ~TiPlotChannelOPC();
  TiPlotChannelOPC(const TiPlotChannelOPC&) = delete;
  TiPlotChannelOPC& operator=(const TiPlotChannelOPC&) = delete;

  String OPCGroupName() const { return OPCItem(0)->GroupName(); }
  void SetOPCGroupName(const String& Value) { OPCItem(0)->SetGroupName(Value); }
  String OPCComputerName() const { return OPCItem(0)->ComputerName(); }
  void SetOPCComputerName(const String& Value) { OPCItem(0)->SetComputerName(Value); }
  String OPCServerName() const { return OPCItem(0)->ServerName(); }
  void SetOPCServerName(const String& Value) { OPCItem(0)->SetServerName(Value); }
  String OPCItemName() const { return OPCItem(0)->ItemName(); }
  void SetOPCItemName(const String& Value) { OPCItem(0)->SetItemName(Value); }
  String OPCItem2Name() const { return OPCItem(1)->ItemName(); }
  void SetOPCItem2Name(const String& Value) { OPCItem(1)->SetItemName(Value); }
  Integer OPCUpdateRate() const { return OPCItem(0)->UpdateRate(); }
  void SetOPCUpdateRate(Integer Value) { OPCItem(0)->SetUpdateRate(Value); }
  double OPCScalar() const { return OPCItem(0)->Scalar(); }
  void SetOPCScalar(double Value) { OPCItem(0)->SetScalar(Value); }
  double OPCOffset() const { return OPCItem(0)->Offset(); }
  void SetOPCOffset(double Value) { OPCItem(0)->SetOffset(Value); }
  double OPCScalar2() const { return OPCItem(1)->Scalar(); }
  void SetOPCScalar2(double Value) { OPCItem(1)->SetScalar(Value); }
  double OPCOffset2() const { return OPCItem(1)->Offset(); }
  void SetOPCOffset2(double Value) { OPCItem(1)->SetOffset(Value); }
  bool OPCAutoConnect() const { return OPCItem(0)->AutoConnect(); }
  void SetOPCAutoConnect(bool Value) { OPCItem(0)->SetAutoConnect(Value); }
  bool OPCActive() const { return OPCItem(0)->Active(); }
  bool OPCQualityGood() const { return OPCItem(0)->QualityGood(); }

protected:
  // OnNewData fires for a value of either item, OnAfterGroupUpdate after an update of the
  // private group; the items ask the plot whether it is being designed.
  TiPlotChannelOPC(TiPlotComponent* Plot, const TNotifyEvent& OnNewData, const TGroupUpdateEvent& OnAfterGroupUpdate);

  // Item 0 or 1.
  TiOPCItem* OPCItem(Integer Index) const { return FOPCItems->GetItem(Index); }
  TiOPCManager* OPCManager() const { return FOPCManager.get(); }
  // Both items deactivated, the private groups cleared.
  void ResetPrivateGroups();
  // A private group named after Unique's address, with the first item's computer, update rate
  // and server; returns its name.
  String AddPrivateGroup(const void* Unique);

private:
  std::unique_ptr<TiOPCManager> FOPCManager;
  std::unique_ptr<TiOPCItemManager> FOPCItems;
};
