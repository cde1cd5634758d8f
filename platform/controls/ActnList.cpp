/*
 * Holds user commands as action objects and carries their state to the controls linked to them. A
 * property setter on an action passes the new value to its links, then stores it, then raises
 * OnChange. Running goes the other way: a link calls its action's Execute, which offers the run to
 * the owning list's OnExecute before the action's own handler, and Update takes the same route.
 * Two pairs of pointers must stay in step: FClients with each link's FAction, and FActions with
 * each action's FActionList. Free notifications clear references to components that are destroyed
 * first.
 */
#include "platform/controls/ActnList.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/ImageList.h"

// The record is a function-local static, so it is built on the first call and the same one is
// returned from then on.
const TClassInfo& TBasicAction::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TBasicAction, TComponent>(u"TBasicAction")
                                     .Property(u"OnExecute", &TBasicAction::OnExecute)
                                     .Property(u"OnUpdate", &TBasicAction::OnUpdate)
                                     .Build();
  return info;
}

const TClassInfo& TContainedAction::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TContainedAction, TBasicAction>(u"TContainedAction")
          .Property(u"Category", &TContainedAction::Category, &TContainedAction::SetCategory)
          .Build();
  return info;
}

const TClassInfo& TCustomAction::StaticClassInfo() {
  // Publishes no properties of its own; TAction's record names the ones whose values and setters
  // live in TCustomAction.
  static const TClassInfo info = TClassBuilder<TCustomAction, TContainedAction>(u"TCustomAction").Build();
  return info;
}

const TClassInfo& TAction::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TAction, TCustomAction>(u"TAction")
          .Property(u"AutoCheck", &TAction::AutoCheck, &TAction::SetAutoCheck).Default(false)
          .Property(u"Caption", &TAction::Caption, &TAction::SetCaption)
          .Property(u"Checked", &TAction::Checked, &TAction::SetChecked).Default(false)
          .Property(u"Enabled", &TAction::Enabled, &TAction::SetEnabled).Default(true)
          .Property(u"GroupIndex", &TAction::GroupIndex, &TAction::SetGroupIndex).Default(0)
          .Property(u"HelpContext", &TAction::HelpContext, &TAction::SetHelpContext).Default(0)
          .Property(u"Hint", &TAction::Hint, &TAction::SetHint)
          .Property(u"ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex).Default(-1)
          .Property(u"ShortCut", &TAction::ShortCut, &TAction::SetShortCut).Default(0)
          .Property(u"Visible", &TAction::Visible, &TAction::SetVisible).Default(true)
          .Build();
  return info;
}

const TClassInfo& TCustomActionList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomActionList, TComponent>(u"TCustomActionList").Build();
  return info;
}

const TClassInfo& TActionList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TActionList, TCustomActionList>(u"TActionList")
                                     .Property(u"Images", &TActionList::Images, &TActionList::SetImages)
                                     .Property(u"State", &TActionList::State, &TActionList::SetState)
                                     .Default(asNormal)
                                     .Property(u"OnChange", &TActionList::OnChange)
                                     .Property(u"OnExecute", &TActionList::OnExecute)
                                     .Property(u"OnUpdate", &TActionList::OnUpdate)
                                     .Build();
  return info;
}

namespace {
// The lambda runs while this unit's statics are initialised; the constant is there only to give
// the registration a place to run.
const bool kEnumNames = [] {
  RegisterEnum<TActionListState>({u"asNormal", u"asSuspended", u"asSuspendedEnabled"});
  return true;
}();
}  // namespace

// ---- TBasicAction ----------------------------------------------------------------------------

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() {
  // Links outlive the action (their clients own them): they only forget it.
  for (TBasicActionLink* link : FClients) link->FAction = nullptr;
  FClients.clear();
}

// The result tells whether a handler was there to run, not whether it achieved anything.
bool TBasicAction::Execute() {
  if (!OnExecute.Assigned()) return false;
  OnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!OnUpdate.Assigned()) return false;
  OnUpdate(this);
  return true;
}

// Registers for free notification on the new component, so that Notification can clear the pointer
// if a handler destroys that component while the action runs.
void TBasicAction::SetActionComponent(TComponent* Value) {
  if (FActionComponent == Value) return;
  if (FActionComponent != nullptr) FActionComponent->RemoveFreeNotification(this);
  FActionComponent = Value;
  if (FActionComponent != nullptr) FActionComponent->FreeNotification(this);
}

// Registering the same link twice leaves one entry, so it gets each change once. A link's former
// action is not told here; TBasicActionLink::SetAction leaves that one first.
void TBasicAction::RegisterChanges(TBasicActionLink* Value) {
  Value->FAction = this;
  if (std::find(FClients.begin(), FClients.end(), Value) == FClients.end()) FClients.push_back(Value);
}

// A link that is not registered here is left as it is, FAction included, since it may belong to
// another action.
void TBasicAction::UnRegisterChanges(TBasicActionLink* Value) {
  auto it = std::find(FClients.begin(), FClients.end(), Value);
  if (it == FClients.end()) return;
  FClients.erase(it);
  Value->FAction = nullptr;
}

void TBasicAction::SetOnExecute(const TNotifyEvent& Value) {
  // A copy: a link's handler may replace the client's event that Value refers to.
  std::vector<TBasicActionLink*> clients = FClients;
  for (TBasicActionLink* link : clients) link->SetOnExecute(Value);
  // Stored only after the links have been called: TControlActionLink::IsOnExecuteLinked compares
  // the client's OnClick with the handler the action still holds.
  OnExecute = Value;
  Change();
}

void TBasicAction::Change() {
  if (OnChange.Assigned()) OnChange(this);
}

void TBasicAction::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FActionComponent) FActionComponent = nullptr;
}

// ---- TContainedAction ------------------------------------------------------------------------

TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

// Leaves the list while this is still a TContainedAction. The list would otherwise keep a dangling
// pointer in FActions.
TContainedAction::~TContainedAction() {
  if (FActionList != nullptr) FActionList->RemoveAction(this);
}

// The list comes first, and a true answer from it ends the run. A suspended list answers true
// without calling anything, so the action's own OnExecute stays silent then as well.
bool TContainedAction::Execute() {
  if (FActionList != nullptr && FActionList->ExecuteAction(this)) return true;
  return TBasicAction::Execute();
}

bool TContainedAction::Update() {
  if (FActionList != nullptr && FActionList->UpdateAction(this)) return true;
  return TBasicAction::Update();
}

// RemoveAction clears FActionList and AddAction sets it, so the field is not written here. A null
// Value just takes the action out of its list.
void TContainedAction::SetActionList(TCustomActionList* Value) {
  if (Value == FActionList) return;
  if (FActionList != nullptr) FActionList->RemoveAction(this);
  if (Value != nullptr) Value->AddAction(this);
}

// The category concerns the list, so the list's OnChange is raised here and not the action's own.
void TContainedAction::SetCategory(const String& Value) {
  if (Value == FCategory) return;
  FCategory = Value;
  if (FActionList != nullptr && FActionList->OnChange.Assigned()) FActionList->OnChange(FActionList);
}

Integer TContainedAction::Index() const {
  return FActionList != nullptr ? FActionList->IndexOfAction(this) : -1;
}

void TContainedAction::SetIndex(Integer Value) {
  if (FActionList != nullptr) FActionList->MoveAction(this, Value);
}

TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

// A parent that is not an action list, or a null one, is ignored and the action stays in its
// present list.
void TContainedAction::SetParentComponent(TComponent* AParent) {
  if (auto* list = dynamic_cast<TCustomActionList*>(AParent)) SetActionList(list);
}

// ---- TCustomAction ---------------------------------------------------------------------------

TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

// The order matters: Update runs before FEnabled is read, because an OnUpdate handler may change
// it, and the check mark changes before the handler, which so sees the new state. With AutoCheck
// and GroupIndex 0 every run toggles Checked. With GroupIndex 2 an unchecked action becomes
// checked, but a checked one stays so, as in a radio group. False can also mean that no handler
// was found, even though Checked has changed.
bool TCustomAction::Execute() {
  if (ActionList() != nullptr && ActionList()->State() != asNormal) return false;
  Update();
  if (!FEnabled) return false;
  if (FAutoCheck && (!FChecked || FGroupIndex == 0)) SetChecked(!FChecked);
  return TContainedAction::Execute();
}

// Each setter hands the new value to the links while the action still holds the old one, so a
// link can tell whether its client still shows the action's value.
template <class T, class S>
static void ChangeProperty(std::vector<TBasicActionLink*> clients, T& field, const T& value, S setter) {
  // The vector was passed by value, so a setter that registers or unregisters a link does not
  // disturb this loop. Links that are not TActionLink have no such setters and are passed over.
  for (TBasicActionLink* link : clients)
    if (auto* actionLink = dynamic_cast<TActionLink*>(link)) (actionLink->*setter)(value);
  field = value;
}

void TCustomAction::SetAutoCheck(bool Value) {
  if (Value == FAutoCheck) return;
  ChangeProperty(FClients, FAutoCheck, Value, &TActionLink::SetAutoCheck);
  Change();
}

void TCustomAction::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  ChangeProperty(FClients, FCaption, Value, &TActionLink::SetCaption);
  Change();
}

// Checking an action in a group above 0 unchecks the others of that group in the same list. With A
// and B both in group 1 and A checked, B.SetChecked(true) first sets B, then calls
// A.SetChecked(false). That nested call has a false Value and skips the group loop, so the
// recursion ends there. A's OnChange therefore comes before B's, and for a moment both are
// checked.
void TCustomAction::SetChecked(bool Value) {
  if (Value == FChecked) return;
  ChangeProperty(FClients, FChecked, Value, &TActionLink::SetChecked);
  if (Value && FGroupIndex > 0 && ActionList() != nullptr) {
    for (Integer i = 0; i < ActionList()->ActionCount(); ++i) {
      auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
      if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
    }
  }
  Change();
}

void TCustomAction::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  // A suspended-enabled list keeps its actions' clients enabled.
  if (ActionList() != nullptr && ActionList()->State() == asSuspendedEnabled) Value = true;
  // Tested again because Value may just have been turned to true: disabling an enabled action
  // under asSuspendedEnabled ends here with no link called and no OnChange.
  if (Value == FEnabled) return;
  ChangeProperty(FClients, FEnabled, Value, &TActionLink::SetEnabled);
  Change();
}

void TCustomAction::SetGroupIndex(Integer Value) {
  if (Value == FGroupIndex) return;
  ChangeProperty(FClients, FGroupIndex, Value, &TActionLink::SetGroupIndex);
  Change();
}

void TCustomAction::SetHelpContext(Integer Value) {
  if (Value == FHelpContext) return;
  ChangeProperty(FClients, FHelpContext, Value, &TActionLink::SetHelpContext);
  Change();
}

void TCustomAction::SetHint(const String& Value) {
  if (Value == FHint) return;
  ChangeProperty(FClients, FHint, Value, &TActionLink::SetHint);
  Change();
}

void TCustomAction::SetImageIndex(Integer Value) {
  if (Value == FImageIndex) return;
  ChangeProperty(FClients, FImageIndex, Value, &TActionLink::SetImageIndex);
  Change();
}

void TCustomAction::SetShortCut(Word Value) {
  if (Value == FShortCut) return;
  ChangeProperty(FClients, FShortCut, Value, &TActionLink::SetShortCut);
  Change();
}

void TCustomAction::SetVisible(bool Value) {
  if (Value == FVisible) return;
  ChangeProperty(FClients, FVisible, Value, &TActionLink::SetVisible);
  Change();
}

// The images belong to the list, so an action outside a list has none.
TCustomImageList* TCustomAction::Images() const {
  return ActionList() != nullptr ? ActionList()->Images() : nullptr;
}

TAction::TAction(TComponent* AOwner) : TCustomAction(AOwner) {}

// ---- TCustomActionList -----------------------------------------------------------------------

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomActionList::~TCustomActionList() {
  // The actions belong to the form; they only leave the list.
  while (!FActions.empty()) RemoveAction(FActions.back());
}

// An action is in one list at a time: it is taken out of its old list before it enters this one,
// which raises OnChange on both. Adding it to the list it is already in changes nothing and raises
// no event.
void TCustomActionList::AddAction(TContainedAction* Action) {
  if (Action == nullptr) throw EActionError(u"Cannot add a nil action to an action list");
  if (Action->FActionList == this) return;
  if (Action->FActionList != nullptr) Action->FActionList->RemoveAction(Action);
  FActions.push_back(Action);
  Action->FActionList = this;
  Action->FreeNotification(this);
  if (OnChange.Assigned()) OnChange(this);
}

// Both sides of the connection are undone before OnChange, so a handler sees the action already
// gone. A repeated call finds nothing and returns, which lets the destructors and Notification all
// use this method.
void TCustomActionList::RemoveAction(TContainedAction* Action) {
  auto it = std::find(FActions.begin(), FActions.end(), Action);
  if (it == FActions.end()) return;
  FActions.erase(it);
  Action->FActionList = nullptr;
  Action->RemoveFreeNotification(this);
  if (OnChange.Assigned() && !ComponentState().Contains(csDestroying)) OnChange(this);
}

Integer TCustomActionList::IndexOfAction(const TContainedAction* Action) const {
  auto it = std::find(FActions.begin(), FActions.end(), Action);
  return it == FActions.end() ? -1 : static_cast<Integer>(it - FActions.begin());
}

// NewIndex is the place the action has afterwards. For A, B, C, moving A to 5 clamps to 2, the
// erase leaves B, C, and the insert at 2 gives B, C, A. Finding the action first means the list is
// not empty, so the clamp's upper bound is at least 0. OnChange is not raised.
void TCustomActionList::MoveAction(TContainedAction* Action, Integer NewIndex) {
  Integer current = IndexOfAction(Action);
  if (current < 0) return;
  NewIndex = std::clamp<Integer>(NewIndex, 0, ActionCount() - 1);
  FActions.erase(FActions.begin() + current);
  FActions.insert(FActions.begin() + NewIndex, Action);
}

void TCustomActionList::SetChildOrder(TComponent* Component, Integer Order) {
  if (auto* action = dynamic_cast<TContainedAction*>(Component)) MoveAction(action, Order);
}

// True means the action must not go on to its own handler. That holds for a suspended list too,
// where nothing has run. OnExecute has to set its second argument to stop the action's handler;
// otherwise both run.
bool TCustomActionList::ExecuteAction(TBasicAction* Action) {
  if (FState != asNormal) return true;
  bool handled = false;
  if (OnExecute.Assigned()) OnExecute(Action, handled);
  return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* Action) {
  if (FState != asNormal) return true;
  bool handled = false;
  if (OnUpdate.Assigned()) OnUpdate(Action, handled);
  return handled;
}

void TCustomActionList::UpdateActions() {
  // Works on a copy, because OnUpdate handlers may add, remove or reorder actions.
  std::vector<TContainedAction*> actions = FActions;
  for (TContainedAction* action : actions) action->Update();
}

// 0 stands for no shortcut and must not match the actions that have none. The first match in list
// order wins even if it is disabled, so a later action with the same shortcut is not reached.
TCustomAction* TCustomActionList::FindShortCut(Word ShortCut) const {
  if (ShortCut == 0) return nullptr;
  for (TContainedAction* action : FActions)
    if (auto* custom = dynamic_cast<TCustomAction*>(action); custom != nullptr && custom->ShortCut() == ShortCut)
      return custom;
  return nullptr;
}

// This does not just test the shortcut, it runs the action. Update comes first so that Enabled is
// current; TCustomAction::Execute then updates once more. The result is true once an enabled
// action was found, whatever Execute returned, so a suspended list gives true although no handler
// ran.
bool TCustomActionList::IsShortCut(Word ShortCut) {
  TCustomAction* action = FindShortCut(ShortCut);
  if (action == nullptr) return false;
  action->Update();
  if (!action->Enabled()) return false;
  action->Execute();
  return true;
}

void TCustomActionList::SetImages(TCustomImageList* Value) {
  if (Value == FImages) return;
  if (FImages != nullptr) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages != nullptr) FImages->FreeNotification(this);
}

void TCustomActionList::SetState(TActionListState Value) {
  if (Value == FState) return;
  // Set before the loop: a handler that reacts to SetEnabled by disabling an action then meets the
  // new state, and SetEnabled turns that request back to true. The earlier Enabled values are not
  // kept, so going back to asNormal does not restore them.
  FState = Value;
  if (FState == asSuspendedEnabled)
    for (TContainedAction* action : FActions)
      if (auto* custom = dynamic_cast<TCustomAction*>(action)) custom->SetEnabled(true);
}

// Reports only the actions owned by Root; an action in this list with another owner is left out.
void TCustomActionList::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TContainedAction* action : FActions)
    if (action->Owner() == Root) Proc(action);
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImages) FImages = nullptr;
  if (auto* action = dynamic_cast<TContainedAction*>(AComponent)) RemoveAction(action);
}

TActionList::TActionList(TComponent* AOwner) : TCustomActionList(AOwner) {}

// ---- Links -----------------------------------------------------------------------------------

TBasicActionLink::~TBasicActionLink() {
  if (FAction != nullptr) FAction->UnRegisterChanges(this);
}

// Leaves the old action before joining the new one, so the link is in the FClients of one action
// at most.
void TBasicActionLink::SetAction(TBasicAction* Value) {
  if (Value == FAction) return;
  if (FAction != nullptr) FAction->UnRegisterChanges(this);
  FAction = nullptr;
  if (Value != nullptr) Value->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* AComponent) {
  if (FAction == nullptr) return false;
  // Kept in a local because the handler may give the link another action, and ActionComponent must
  // be cleared on the one that was run.
  TBasicAction* action = FAction;
  action->SetActionComponent(AComponent);
  try {
    bool result = action->Execute();
    action->SetActionComponent(nullptr);
    return result;
  } catch (...) {
    // Cleared on a throw as well, so the action does not go on naming a component whose run is
    // over.
    action->SetActionComponent(nullptr);
    throw;
  }
}

bool TBasicActionLink::Update() { return FAction != nullptr && FAction->Update(); }

// Null when there is no action, or when it is a plainer kind without caption, hint and the like.
TCustomAction* TActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(FAction); }

// At this level a property counts as linked as soon as the action is a TCustomAction.
// TControlActionLink narrows four of these tests by comparing the client's value too.
bool TActionLink::IsCaptionLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsCheckedLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsEnabledLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsGroupIndexLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsHelpContextLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsHintLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsImageIndexLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsShortCutLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsVisibleLinked() { return CustomAction() != nullptr; }

// FClient is used without a null test, so the control must exist for as long as the link is in
// use.
TControlActionLink::TControlActionLink(TControl* AClient) : FClient(AClient) {}

// Linked means that the control still shows the action's caption. If both say Open and the action
// changes to Load, the control follows; a control that was given the caption Go keeps it. This
// relies on ChangeProperty storing the new value last.
bool TControlActionLink::IsCaptionLinked() {
  return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() {
  return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() {
  return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() {
  return TActionLink::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() {
  return FAction != nullptr && (FClient->OnClick == FAction->OnExecute ||
                                FClient->OnClick == TNotifyEvent(this, &TControlActionLink::ActionClick));
}

// An unassigned handler, or one with a non-null Data(), goes to the client unchanged. One with a
// null Data() is replaced by ActionClick, so the click runs through the action's Execute with
// ActionComponent set to the client.
TNotifyEvent TControlActionLink::ClickFor(const TNotifyEvent& OnExecute) {
  if (!OnExecute.Assigned() || OnExecute.Data() != nullptr) return OnExecute;
  return TNotifyEvent(this, &TControlActionLink::ActionClick);
}

void TControlActionLink::ActionClick(TObject*) { Execute(FClient); }

void TControlActionLink::SetCaption(const String& Value) {
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TControlActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}

void TControlActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}

void TControlActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) FClient->SetVisible(Value);
}

// A client whose OnClick was set to something else keeps it. The test sees the action's previous
// handler, since TBasicAction::SetOnExecute stores the new one after calling the links.
void TControlActionLink::SetOnExecute(const TNotifyEvent& Value) {
  if (IsOnExecuteLinked()) FClient->OnClick = ClickFor(Value);
}
