/*
 * Connects items of an OPC server to the properties of charting components and keeps them in a
 * list that streams with the form. Connect registers an item with the outside library and stores
 * the handle that later calls pass on; a handle of 0 means not connected. A pushed value enters at
 * NewData, crosses to the GUI thread, is read and scaled by ReadValue and leaves through the
 * manager's OnNewData. The connection settings reach the library only at registration, so changing
 * one on an active item registers it anew.
 */
#include "charting/opc/iOPCItem.h"

#include <cmath>
#include <limits>

#include "charting/base/iComponent.h"
#include "charting/base/iPropertyText.h"
#include "charting/opc/iOPCDLLLoader.h"
#include "platform/classes/MessageLoop.h"
#include "platform/system/MathUtils.h"
#include "platform/system/StringUtils.h"

// ---- TiOPCItem ----------------------------------------------------------------------------------

const TClassInfo& TiOPCItem::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiOPCItem;
    return TClassBuilder<C, TPersistent>(u"TiOPCItem")
        .Property(u"PropertyName", &C::PropertyName, &C::SetPropertyName)
        .Property(u"GroupName", &C::GroupName, &C::SetGroupName)
        .Property(u"ComputerName", &C::ComputerName, &C::SetComputerName)
        .Property(u"ServerName", &C::ServerName, &C::SetServerName)
        .Property(u"ItemName", &C::ItemName, &C::SetItemName)
        .Property(u"Scalar", &C::Scalar, &C::SetScalar)
        .Property(u"Offset", &C::Offset, &C::SetOffset)
        .Property(u"UpdateRate", &C::UpdateRate, &C::SetUpdateRate)
        .Property(u"UpdateSuspended", &C::UpdateSuspended, nullptr)
        .Property(u"AutoConnect", &C::AutoConnect, &C::SetAutoConnect)
        .Property(u"AutoError", &C::AutoError, &C::SetAutoError)
        .Build();
  }();
  return info;
}

TiOPCItem::TiOPCItem(TiOPCItemManager* Owner) : FOwner(Owner) {}

TiOPCItem::~TiOPCItem() {
  // The library call may throw, and an exception leaving a destructor would end the program.
  try {
    Deactivate();
  } catch (...) {
  }
  // Calls queued by NewData hold this pointer, so they must be gone before the memory is.
  RemoveMainThreadCalls(this);
}

// The pointer handed out does not keep the item alive: _AddRef and _Release count nothing, and the
// manager's list alone owns the item.
HRESULT TiOPCItem::QueryInterface(const TGUID& iid, void** obj) {
  if (iid == IOPCSignalUpdate::IID || iid == IInterface::IID) {
    *obj = static_cast<IOPCSignalUpdate*>(this);
    return S_OK;
  }
  *obj = nullptr;
  return E_NOINTERFACE;
}

void TiOPCItem::SetPropertyName(const String& Value) {
  FPropertyName = Value;
  // Connect uses the kind to decide whether to ask for text. An active item is not registered
  // again here, so a changed kind counts from the next Connect.
  if (FOwner != nullptr && FOwner->OnGetType) FOwner->OnGetType(FPropertyName, FPropertyType);
}

void TiOPCItem::SetGroupName(const String& Value) {
  FGroupName = Value;
  if (Active()) Activate();
}

// Activate drops the old handle before it adds a new one, so an item never holds two
// registrations.
void TiOPCItem::ReactivateWhenActive() {
  if (OPCDLLLoaded() && Active()) Activate();
}

void TiOPCItem::SetComputerName(const String& Value) {
  FComputerName = Value;
  ReactivateWhenActive();
}

void TiOPCItem::SetServerName(const String& Value) {
  FServerName = Value;
  ReactivateWhenActive();
}

void TiOPCItem::SetItemName(const String& Value) {
  FItemName = Value;
  ReactivateWhenActive();
}

void TiOPCItem::SetUpdateRate(Integer Value) {
  FUpdateRate = Value;
  ReactivateWhenActive();
}

void TiOPCItem::SetAutoConnect(bool Value) {
  FAutoConnect = Value;
  auto* component = FOwner != nullptr ? dynamic_cast<TiComponent*>(FOwner->Owner()) : nullptr;
  // While the form is loading, other settings may still be unread; Loaded makes the connection
  // afterwards.
  if (Value && OPCDLLLoaded() && component != nullptr && !component->ComponentState().Contains(csLoading)) Activate();
}

void TiOPCItem::SetAutoError(bool Value) {
  if (Value == FAutoError) return;
  FAutoError = Value;
  if (Value) UpdateErrorState();
}

bool TiOPCItem::UpdateSuspended() const {
  return OPCDLLLoaded() && FSignalHandle != 0 && OPCDLLSignalGetUpdateSuspended(FSignalHandle);
}

bool TiOPCItem::Active() const {
  if (FOwner == nullptr || FOwner->IsDesigning() || !OPCDLLLoaded() || FSignalHandle == 0) return false;
  return OPCDLLSignalGetActive(FSignalHandle);
}

void TiOPCItem::SetData(const Variant& Value) {
  if (OPCDLLLoaded()) OPCDLLSignalSendData(FSignalHandle, Value);
}

void TiOPCItem::Connect(bool Suspended) {
  if (!OPCDLLLoaded() || FOwner == nullptr || FOwner->IsDesigning()) return;
  if (FAutoError) UpdateErrorState();
  // The old registration goes before the names are checked, so blanking ItemName on an active item
  // disconnects it and leaves it so.
  if (FSignalHandle != 0) Deactivate();
  auto blank = [](const String& s) { return Trim(s).empty(); };
  // A group name can stand in for the server name, but property and item names are both required.
  // A blank ComputerName is passed on as it is.
  if (blank(FPropertyName) || (blank(FGroupName) && blank(FServerName)) || blank(FItemName)) return;
  if (Active()) Deactivate();
  const bool wantsText = FPropertyType == tkLString || FPropertyType == tkWString || FPropertyType == tkUString;
  // The library receives this object as its callback, so the signal has to be removed before the
  // item is destroyed.
  FSignalHandle = OPCDLLSignalAdd(FComputerName, FServerName, FItemName, FGroupName, FUpdateRate, Suspended,
                                  wantsText ? varOleStr : varEmpty, this);
}

void TiOPCItem::Deactivate() {
  if (!OPCDLLLoaded() || FOwner == nullptr || FOwner->IsDesigning()) return;
  OPCDLLSignalRemove(FSignalHandle);
  // With 0, Active answers false and ReceiveNewData drops a value that was already queued.
  FSignalHandle = 0;
}

void TiOPCItem::UpdateResume() {
  if (OPCDLLLoaded()) OPCDLLSignalResume(FSignalHandle);
}

void TiOPCItem::UpdateSuspend() {
  if (OPCDLLLoaded()) OPCDLLSignalSuspend(FSignalHandle);
}

namespace {

// A scaled whole number stays an integer while one holds it: 32-bit, else 64-bit, else the
// floating-point value itself, never wrapped.
Variant ScaledWholeNumber(double value) {
  // Written as a negated comparison so that NaN also takes this exit. The bound lies just below
  // 2^63, so Round's result fits an Int64; 1e19 stays floating point.
  if (!(std::fabs(value) < 9.2e18)) return Variant(value);
  const Int64 whole = Round(value);
  // For example, 3000000000 is above 2147483647 and goes on to the 64-bit return.
  if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
    return Variant(static_cast<int>(whole));
  return Variant(static_cast<long long>(whole));
}

}  // namespace

void TiOPCItem::ReadValue(bool Scaled) {
  FData = OPCDLLSignalGetData(FSignalHandle);
  FTimeStamp = OPCDLLSignalGetTimeStamp(FSignalHandle);
  FQuality = OPCDLLSignalGetQuality(FSignalHandle);
  // The quality just read decides: a value of bad quality stays raw in FData.
  if (!Scaled || !QualityGood()) return;
  // Zero switches a step off instead of multiplying by it: 10 with Scalar 2 and Offset 5 gives 25,
  // with Scalar 0 and Offset 5 it gives 15.
  auto scale = [this](double value) {
    if (FScalar != 0) value *= FScalar;
    if (FOffset != 0) value += FOffset;
    return value;
  };
  switch (VarType(FData)) {
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    case varInt64: case varUInt64:
      // The result is rounded back to a whole number: 7 with Scalar 0.4 gives 2.8 and is stored as
      // 3.
      FData = ScaledWholeNumber(scale(static_cast<double>(FData)));
      break;
    case varSingle: case varDouble:
      FData = Variant(scale(static_cast<double>(FData)));
      break;
    default:
      break;
  }
}

// Overwrites the stored value, so Data also returns the unscaled one until the next NewData. No
// event fires, and without the library the last known value and quality come back.
Variant TiOPCItem::GetDataNow(Word& Quality) {
  if (OPCDLLLoaded()) {
    OPCDLLSignalGetDataNow(FSignalHandle);
    ReadValue(false);
  }
  Quality = FQuality;
  return FData;
}

void TiOPCItem::NewData() {
  // The library calls from its own thread; the value is taken over where the controls live.
  if (IsMainThread())
    ReceiveNewData();
  else
    RunOnMainThread([this] { ReceiveNewData(); }, false, this);
}

void TiOPCItem::ReceiveNewData() {
  if (!OPCDLLLoaded() || FSignalHandle == 0) return;  // disconnected since the value was sent
  ReadValue(true);
  // Done before the event, so a handler finds the owner's error state already up to date.
  if (FAutoError) UpdateErrorState();
  if (FOwner != nullptr && FOwner->OnNewData) FOwner->OnNewData(this);
}

void TiOPCItem::UpdateErrorState() {
  auto* component = FOwner != nullptr ? dynamic_cast<TiComponent*>(FOwner->Owner()) : nullptr;
  // An inactive item leaves the owner's error state untouched.
  if (component != nullptr && Active()) component->SetErrorActive(!QualityGood());
}

void TiOPCItem::Loaded() {
  try {
    if (FAutoError) UpdateErrorState();
    if (FAutoConnect && FOwner != nullptr && !FOwner->IsDesigning()) Activate();
  } catch (...) {
  }
}

// ---- TiOPCItemManager ---------------------------------------------------------------------------

TiOPCItemManager::~TiOPCItemManager() { Clear(); }

Integer TiOPCItemManager::Add() {
  FList.push_back(std::make_unique<TiOPCItem>(this));
  return Count() - 1;
}

void TiOPCItemManager::Clear() {
  while (!FList.empty()) FList.pop_back();
}

TiOPCItem* TiOPCItemManager::GetItem(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
  return FList[static_cast<std::size_t>(Index)].get();
}

void TiOPCItemManager::Delete(Integer Index) {
  // Called only for its range check, which throws before erase could get a bad iterator.
  GetItem(Index);
  FList.erase(FList.begin() + Index);
}

Integer TiOPCItemManager::FindIndex(const TiOPCItem* Item) const {
  for (Integer i = 0; i < Count(); ++i)
    if (FList[static_cast<std::size_t>(i)].get() == Item) return i;
  return -1;
}

bool TiOPCItemManager::IsDesigning() {
  bool designing = false;
  if (OnGetDesigning) OnGetDesigning(this, designing);
  return designing;
}

void TiOPCItemManager::WriteToStream(TWriter* Writer) {
  std::vector<TPersistent*> items;
  for (const auto& item : FList) items.push_back(item.get());
  WritePersistentCollection(Writer, items);
}

void TiOPCItemManager::ReadFromStream(TReader* Reader) {
  Clear();
  // Each item is created in the list first and filled in place; Loaded follows the reading so that
  // AutoConnect finds the names complete.
  ReadPersistentCollection(
      Reader, [this] { return GetItem(Add()); }, [](TPersistent* item) { static_cast<TiOPCItem*>(item)->Loaded(); });
}
