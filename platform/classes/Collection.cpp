/*
 * Keeps an ordered list of items, each pointing back to the collection that owns it. Items join
 * and leave through InsertItem and RemoveItem, which they reach from their own constructor,
 * destructor and SetCollection. List changes end in Update unless FUpdateCount is above zero, so
 * BeginUpdate and EndUpdate fold many changes into one call.
 */
#include "platform/classes/Collection.h"

#include <algorithm>

#include "platform/system/NumberText.h"

// ---- TCollectionItem -------------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

// Derived parts of the item are already gone here, so hooks reached through RemoveItem may use it
// only as a TCollectionItem.
TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* Value) {
  if (FCollection == Value) return;
  // RemoveItem and InsertItem set FCollection themselves; joining another collection also gives
  // the item a new ID.
  if (FCollection != nullptr) FCollection->RemoveItem(this);
  if (Value != nullptr) Value->InsertItem(this);
}

Integer TCollectionItem::Index() const {
  if (FCollection == nullptr) return -1;
  auto& items = FCollection->FItems;
  return static_cast<Integer>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(Integer Value) {
  Integer current = Index();
  if (current < 0 || current == Value) return;
  auto& items = FCollection->FItems;
  if (Value < 0 || Value >= static_cast<Integer>(items.size()))
    throw EListError(u"List index out of bounds (%d)", {Value});
  // Value is the final position in both directions: moving A to 2 in A B C D leaves B C D, then B
  // C A D.
  items.erase(items.begin() + current);
  items.insert(items.begin() + Value, this);
  Changed(true);
}

void TCollectionItem::SetDisplayName(const String&) { Changed(false); }

String TCollectionItem::GetDisplayName() { return ClassName(); }

String TCollectionItem::GetNamePath() {
  if (FCollection == nullptr) return ClassName();
  return FCollection->GetNamePath() + u"[" + IntToStr(Index()) + u"]";
}

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection != nullptr && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() { return FCollection; }

const TClassInfo& TCollectionItem::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCollectionItem, TPersistent>(u"TCollectionItem").Build();
  return info;
}

// ---- TCollection -----------------------------------------------------------------------------

TCollection::TCollection(const TClassInfo& ItemClass) : FItemClass(&ItemClass) {}

TCollection::~TCollection() {
  FUpdateCount = 1;  // no Update calls while the collection goes away
  while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Add() {
  if (FItemClass->CreateItem == nullptr)
    throw EInvalidOperation(u"Cannot create items of class %s", {FItemClass->Name()});
  // The item's base constructor puts it into FItems, so nothing is pushed here.
  TPersistent* made = FItemClass->CreateItem(this);
  auto* item = dynamic_cast<TCollectionItem*>(made);
  if (item == nullptr) {
    delete made;
    throw EInvalidOperation(u"%s is not a collection item class", {FItemClass->Name()});
  }
  return item;
}

TCollectionItem* TCollection::Insert(Integer Index) {
  // Index may equal Count: with 3 items Add places the new one at 3, so Insert(3) moves nothing
  // and Insert(0) brings it to the front.
  if (Index < 0 || Index > Count()) throw EListError(u"List index out of bounds (%d)", {Index});
  TCollectionItem* item = Add();
  item->SetIndex(Index);
  return item;
}

void TCollection::Delete(Integer Index) {
  TCollectionItem* item = Items(Index);
  // Sent while the item is still whole and listed; cnExtracting follows from its destructor. Clear
  // sends only the latter.
  Notify(item, cnDeleting);
  delete item;
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  try {
    while (!FItems.empty()) delete FItems.back();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TCollectionItem* TCollection::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
  return FItems[static_cast<std::size_t>(Index)];
}

void TCollection::SetItems(Integer Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }

TCollectionItem* TCollection::FindItemID(Integer ID) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == ID) return item;
  return nullptr;
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  Changed();
}

void TCollection::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TCollection*>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Clear would empty the source as well.
  if (source == this) return;
  // Starting from 0, the count is 1 here, 2 inside Clear and 1 again during the copying, so only
  // the last EndUpdate calls Update. The catch keeps the count balanced.
  BeginUpdate();
  try {
    Clear();
    for (TCollectionItem* item : source->FItems) Add()->Assign(item);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

String TCollection::GetNamePath() {
  TPersistent* owner = GetOwner();
  if (owner == nullptr) return ClassName();
  String ownerPath = owner->GetNamePath();
  String prop = PropName();
  if (ownerPath.empty() || prop.empty()) return ClassName();
  // Owner path Table1 and property Fields give Table1.Fields; the item at index 2 appends [2].
  return ownerPath + u"." + prop;
}

String TCollection::PropName() {
  TPersistent* owner = GetOwner();
  if (owner == nullptr) return String();
  // The name isn't stored: it is found as the owner's class-type property that currently returns
  // this collection.
  for (const TPropInfo* p : GetPropList(owner))
    if (p->Kind() == tkClass && p->GetObj(owner) == this) return p->Name;
  return String();
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::SetItemName(TCollectionItem*) {}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item) {
  FItems.push_back(Item);
  Item->FCollection = this;
  // Link and ID are set before the hooks run, so overrides can read both. FNextID isn't lowered
  // when items leave, so their IDs aren't handed out again.
  Item->FID = FNextID++;
  SetItemName(Item);
  Notify(Item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  // Comes first, while the item can still report its collection and index.
  Notify(Item, cnExtracting);
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it != FItems.end()) FItems.erase(it);
  Item->FCollection = nullptr;
  Changed();
}

// Built once, on the first call; RegisterClass tells classes apart by this object's address.
const TClassInfo& TCollection::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCollection, TPersistent>(u"TCollection").Build();
  return info;
}

const TClassInfo& TOwnedCollection::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TOwnedCollection, TCollection>(u"TOwnedCollection").Build();
  return info;
}
