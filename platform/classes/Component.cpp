/*
 * Keeps the ownership tree of components, their names and the notices sent when one of them goes
 * away. Each component holds a list of the components it owns and a second list of those linked to
 * it by FreeNotification; that link is entered on both sides, so either partner can end it.
 * InsertComponent and RemoveComponent wrap the bare list edits of Insert and Remove in a
 * Notification, which travels down through all owned components. The destructor uses the same
 * paths, so an owner never keeps a pointer to a component that has left.
 */
#include "platform/classes/Component.h"

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/classes/Identifiers.h"
#include "platform/system/Exceptions.h"

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Tell everyone holding a reference; each may ask to be forgotten while we iterate.
  while (!FFreeNotifies.empty()) {
    // The entry is popped and the partner's entry for this component dropped before the partner is
    // told. A reply that calls RemoveFreeNotification then finds nothing left to erase, and the
    // loop still ends.
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    other->RemoveNotification(this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
  // Owned components run into this again from their own destructors; the flag stops a second walk
  // over the same subtree.
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::DestroyComponents() {
  // The list is read afresh on each pass because a dying component may take others out of it.
  // RemoveComponent comes before the delete: it clears the owner, so the component's destructor
  // does not call back to remove itself again.
  while (!FComponents.empty()) {
    TComponent* instance = FComponents.back();
    RemoveComponent(instance);
    delete instance;
  }
}

TComponent* TComponent::Components(Integer Index) const {
  if (Index < 0 || Index >= ComponentCount()) throw EListError(u"List index out of bounds (%d)", {Index});
  return FComponents[static_cast<std::size_t>(Index)];
}

Integer TComponent::ComponentIndex() const {
  if (FOwner == nullptr) return -1;
  auto& list = FOwner->FComponents;
  return static_cast<Integer>(std::find(list.begin(), list.end(), this) - list.begin());
}

// Value is the position after the move and is clamped to the list. With four components, moving
// index 1 to 9 clamps to 3: the erase leaves three entries and the insert puts this one at the
// end.
void TComponent::SetComponentIndex(Integer Value) {
  if (FOwner == nullptr) return;
  auto& list = FOwner->FComponents;
  Integer current = ComponentIndex();
  Integer last = static_cast<Integer>(list.size()) - 1;
  Value = std::clamp(Value, 0, last);
  if (Value == current) return;
  list.erase(list.begin() + current);
  list.insert(list.begin() + Value, this);
}

TComponent* TComponent::FindComponent(const String& AName) const {
  // Several unnamed components may share an owner, so an empty name must not match the first of
  // them.
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameIdent(c->FName, AName)) return c;
  return nullptr;
}

void TComponent::SetName(const String& NewName) {
  // The comparison is exact, so a change of case alone, "edit1" to "Edit1", goes through;
  // ValidateRename treats both as the same name. Both checks throw before FName is assigned, so a
  // refused name leaves the old one in place.
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(u"'%s' is not a valid component name", {NewName});
  if (FOwner != nullptr)
    FOwner->ValidateRename(this, FName, NewName);
  else
    ValidateRename(nullptr, FName, NewName);
  FName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
  if (AComponent != nullptr && !SameIdent(CurName, NewName) && AComponent->FOwner == this) {
    TComponent* other = FindComponent(NewName);
    if (other != nullptr && other != AComponent)
      throw EComponentError(u"A component named %s already exists", {NewName});
  }
}

void TComponent::InsertComponent(TComponent* AComponent) {
  // Leaving the former owner first keeps a component in one owner's list at a time.
  if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
  ValidateRename(AComponent, String(), AComponent->FName);
  Insert(AComponent);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent->FOwner != this) return;
  // Told before Remove, while the component is still in the list, so it receives its own opRemove
  // along with its siblings.
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (it != FComponents.end()) FComponents.erase(it);
  AComponent->FOwner = nullptr;
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // A component that is going away, or only leaving its owner, loses its free notification link
  // with this one in both directions.
  if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
  // Last first, as the owned components may remove themselves in reply.
  for (std::size_t i = FComponents.size(); i-- > 0;) {
    // A reply may shorten the list by more than one. If five components drop to two during the
    // call for index 4, indexes 3 and 2 are skipped and the walk goes on at 1.
    if (i >= FComponents.size()) continue;
    FComponents[i]->Notification(AComponent, Operation);
  }
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    // The entry must be added before the partner is called: the partner adds this component and
    // calls back, and that call finds the entry and stops the recursion.
    FFreeNotifies.push_back(AComponent);
    AComponent->FreeNotification(this);
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  RemoveNotification(AComponent);
  if (AComponent != nullptr) AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
  auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
  if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

void TComponent::SetSubComponent(bool IsSubComponent) {
  if (IsSubComponent)
    FComponentStyle.Include(csSubComponent);
  else
    FComponentStyle.Exclude(csSubComponent);
}

String TComponent::GetNamePath() { return FName; }

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::GetChildren(const TGetChildProc&, TComponent*) {}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  // Components with a window publish Left and Top of their own, so these reach only the others.
  auto word = [this](int Shift) { return Integer(Word(Cardinal(FDesignInfo) >> Shift)); };
  // Replaces one 16-bit half and keeps the other: Left 8 and Top 16 are stored as 0x00100008. A
  // half that is zero is not written to the form.
  auto setWord = [this](int Shift, Integer Value) {
    FDesignInfo = LongInt((Cardinal(FDesignInfo) & ~(0xFFFFu << Shift)) | (Cardinal(Word(Value)) << Shift));
  };
  Filer->DefineProperty(
      u"Left", [setWord](TReader* Reader) { setWord(0, Reader->ReadInteger()); },
      [word](TWriter* Writer) { Writer->WriteInteger(word(0)); }, word(0) != 0);
  Filer->DefineProperty(
      u"Top", [setWord](TReader* Reader) { setWord(16, Reader->ReadInteger()); },
      [word](TWriter* Writer) { Writer->WriteInteger(word(16)); }, word(16) != 0);
}

void TComponent::Updating() { FComponentState.Include(csUpdating); }

void TComponent::Updated() { FComponentState.Exclude(csUpdating); }

void TComponent::SetComponentState(TComponentStateItem item, bool on) {
  if (on)
    FComponentState.Include(item);
  else
    FComponentState.Exclude(item);
}

// Descendants add interfaces by overriding GetInterface. On failure the output pointer is cleared,
// so the caller is not left with a stale one.
HRESULT TComponent::QueryInterface(const TGUID& iid, void** obj) {
  if (GetInterface(iid, obj)) return S_OK;
  if (obj != nullptr) *obj = nullptr;
  return E_NOINTERFACE;
}

bool TComponent::GetInterface(const TGUID& iid, void** obj) {
  if (iid == IInterface::IID) {
    *obj = static_cast<IInterface*>(this);
    return true;
  }
  return false;
}
