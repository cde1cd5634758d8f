#pragma once
// The OPC feed both kinds of channel have: two items with the property name "Data" (the first
// gives Y, or X when the second gives Y) and a private group manager for reading both in one
// group update. The channels publish the settings below, which live on the items.

#include <memory>

#include "charting/opc/iOPCItem.h"
#include "charting/opc/iOPCManager.h"
#include "platform/classes/Properties.h"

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

// The channels' property tables: OPCComputerName, OPCServerName and OPCItemName; and
// OPCUpdateRate, OPCScalar, OPCOffset, OPCScalar2, OPCOffset2 and OPCAutoConnect.
template <class Table>
Table& PublishOPCSource(Table& Builder) {
  using O = TiPlotChannelOPC;
  Builder.Property(u"OPCComputerName", &O::OPCComputerName, &O::SetOPCComputerName)
      .Property(u"OPCServerName", &O::OPCServerName, &O::SetOPCServerName)
      .Property(u"OPCItemName", &O::OPCItemName, &O::SetOPCItemName);
  return Builder;
}

template <class Table>
Table& PublishOPCScaling(Table& Builder) {
  using O = TiPlotChannelOPC;
  Builder.Property(u"OPCUpdateRate", &O::OPCUpdateRate, &O::SetOPCUpdateRate)
      .Default(500)
      .Property(u"OPCScalar", &O::OPCScalar, &O::SetOPCScalar)
      .Property(u"OPCOffset", &O::OPCOffset, &O::SetOPCOffset)
      .Property(u"OPCScalar2", &O::OPCScalar2, &O::SetOPCScalar2)
      .Property(u"OPCOffset2", &O::OPCOffset2, &O::SetOPCOffset2)
      .Property(u"OPCAutoConnect", &O::OPCAutoConnect, &O::SetOPCAutoConnect)
      .Default(true);
  return Builder;
}
