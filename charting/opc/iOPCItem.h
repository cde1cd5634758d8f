#pragma once
// OPC items: each binds one item of an OPC server (computer, server, group, item name) to one
// published property of the component that owns its manager (PropertyName). The outside library
// pushes new values on its own thread; the item takes them over on the GUI thread, scales and
// offsets good numeric values and hands them to its manager's OnNewData, whose owner writes them
// into the property. Writing Data sends a value back to the server.
//
// Without the library (OPCDLLLoaded false) items never become active and every operation
// returns quietly.
//
// A TiOPCItemManager is the list of one component's items (a windowed component's, or a
// channel's, whose owner is then its plot); it streams them as a collection in form files:
//   void DefineProperties(TFiler* Filer) {
//     Filer->DefineProperty(u"OPCItems", [m](TReader* r) { m->ReadFromStream(r); },
//                           [m](TWriter* w) { m->WriteToStream(w); }, m->DoWriteToStream());
//   }

#include <memory>
#include <vector>

#include "charting/base/iTypes.h"
#include "charting/opc/iOPCClientABI.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Properties.h"

class TiOPCItemManager;

// The type kind of a published property of the manager's owner, by path.
using TOPCItemGetDataTypeEvent = TMethodEvent<void(const String& PropertyName, TTypeKind& AVarType)>;

class TiOPCItem : public TPersistent, public IOPCSignalUpdate {
  PUBLISHED_CLASS(TiOPCItem)
  explicit TiOPCItem(TiOPCItemManager* Owner);
  // Deactivates, ignoring any error, and drops values still on their way to the GUI thread.
  ~TiOPCItem() override;
  TiOPCItem(const TiOPCItem&) = delete;
  TiOPCItem& operator=(const TiOPCItem&) = delete;

  // ---- published --------------------------------------------------------------------------
  const String& PropertyName() const { return FPropertyName; }
  // Also asks the manager's OnGetType for the property's type kind.
  void SetPropertyName(const String& Value);
  const String& GroupName() const { return FGroupName; }
  void SetGroupName(const String& Value);
  const String& ComputerName() const { return FComputerName; }
  void SetComputerName(const String& Value);
  const String& ServerName() const { return FServerName; }
  void SetServerName(const String& Value);
  const String& ItemName() const { return FItemName; }
  void SetItemName(const String& Value);
  // 0: no scaling, no offset.
  double Scalar() const { return FScalar; }
  void SetScalar(double Value) { FScalar = Value; }
  double Offset() const { return FOffset; }
  void SetOffset(double Value) { FOffset = Value; }
  Integer UpdateRate() const { return FUpdateRate; }
  void SetUpdateRate(Integer Value);
  bool UpdateSuspended() const;
  bool AutoConnect() const { return FAutoConnect; }
  void SetAutoConnect(bool Value);
  // The owner's error display follows the item's quality.
  bool AutoError() const { return FAutoError; }
  void SetAutoError(bool Value);

  // ---- public -----------------------------------------------------------------------------
  const Variant& Data() const { return FData; }
  // Sends Value to the server; Data itself changes only when the server sends the value back.
  void SetData(const Variant& Value);
  TDateTime TimeStamp() const { return FTimeStamp; }
  Word Quality() const { return FQuality; }
  bool QualityGood() const { return (FQuality & 0xC0) == 0xC0; }
  // Connected: false without a manager, while designing, without the library or without a handle.
  bool Active() const;
  TiOPCItemManager* Owner() const { return FOwner; }
  TTypeKind PropertyType() const { return FPropertyType; }

  void Activate() { Connect(false); }
  // Registers the item with its updates suspended.
  void ActivateSuspend() { Connect(true); }
  void Deactivate();
  void UpdateResume();
  void UpdateSuspend();
  // Reads the value at once (unscaled).
  Variant GetDataNow(Word& Quality);
  // After the item was read from a form stream: the error state, and AutoConnect; errors are
  // swallowed.
  void Loaded();

  // IOPCSignalUpdate, called by the library on its thread.
  void NewData() override;
  HRESULT QueryInterface(const TGUID& iid, void** obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

private:
  void Connect(bool Suspended);
  // The value, time stamp and quality from the library; Scaled applies Scalar and Offset to a
  // good numeric value.
  void ReadValue(bool Scaled);
  // On the GUI thread: a new value arrived.
  void ReceiveNewData();
  void UpdateErrorState();
  // ComputerName, ServerName, ItemName and UpdateRate take effect at once on an active item.
  void ReactivateWhenActive();

  String FPropertyName;
  TTypeKind FPropertyType = tkUnknown;
  String FGroupName;
  String FServerName;
  String FComputerName = u"Local";
  String FItemName;
  bool FAutoConnect = true;
  Integer FUpdateRate = 500;
  double FScalar = 0;
  double FOffset = 0;
  Integer FSignalHandle = 0;
  Variant FData;
  TDateTime FTimeStamp = 0;
  Word FQuality = 0;
  TiOPCItemManager* FOwner;
  bool FAutoError = false;
};

class TiOPCItemManager : public TObject {
public:
  explicit TiOPCItemManager(TComponent* AOwner) : FOwner(AOwner) {}
  ~TiOPCItemManager() override;
  TiOPCItemManager(const TiOPCItemManager&) = delete;
  TiOPCItemManager& operator=(const TiOPCItemManager&) = delete;

  // A new item owned by the manager; returns its index.
  Integer Add();
  void Clear();
  // EListError "List index out of bounds (%d)" outside 0..Count-1, as for GetItem.
  void Delete(Integer Index);
  TiOPCItem* GetItem(Integer Index) const;
  Integer FindIndex(const TiOPCItem* Item) const;
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  // OnGetDesigning's answer; false when unassigned.
  bool IsDesigning();
  TComponent* Owner() const { return FOwner; }

  // The form stream: a collection with one list of stored published properties per item.
  bool DoWriteToStream() const { return Count() > 0; }
  void WriteToStream(TWriter* Writer);
  // Replaces the items with those in the stream; each one's Loaded runs after it was read.
  void ReadFromStream(TReader* Reader);

  TGetDesigningEvent OnGetDesigning;
  TNotifyEvent OnNewData;  // sender: the item
  TOPCItemGetDataTypeEvent OnGetType;

private:
  std::vector<std::unique_ptr<TiOPCItem>> FList;
  TComponent* FOwner;
};
