#pragma once
// Actions: one command (caption, checked and enabled state, hint, image, shortcut, the code that
// runs) shared by the controls and menu items bound to it. Each binding is an action link owned by
// the client; the action pushes every change of its properties to its links, and a link passes a
// change on only while the client still shows the action's value ("linked"), so a client whose
// property was set by hand keeps it.
//
// Binding a control: TControl::SetAction creates the control's link (CreateActionLink), sets its
// Action and calls ActionChange to copy the action's values; the control's Click runs the action
// through its link. Menu items do the same with TMenuActionLink (Menus.h).

#include <memory>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/system/Exceptions.h"

class TBasicActionLink;
class TCustomActionList;
class TCustomImageList;
class TControl;

FG_DECLARE_EXCEPTION(EActionError, Exception);

class TBasicAction : public TComponent {
  PUBLISHED_CLASS(TBasicAction)
  explicit TBasicAction(TComponent* AOwner);
  ~TBasicAction() override;

  // Runs the action: OnExecute when assigned; true when something handled it.
  virtual bool Execute();
  // Refreshes the action's state: OnUpdate when assigned; true when something handled it.
  virtual bool Update();
  // The component that started the current Execute (a button, a menu item), or nullptr.
  TComponent* ActionComponent() const { return FActionComponent; }
  void SetActionComponent(TComponent* Value);

  void RegisterChanges(TBasicActionLink* Value);
  void UnRegisterChanges(TBasicActionLink* Value);
  Integer ClientCount() const { return static_cast<Integer>(FClients.size()); }
  TBasicActionLink* Clients(Integer Index) const { return FClients.at(Index); }

  // Replaces OnExecute and tells the links, so bound controls' OnClick follows.
  void SetOnExecute(const TNotifyEvent& Value);

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;
  TNotifyEvent OnChange;

protected:
  // Fires the action's own OnChange (the links were told property by property).
  virtual void Change();
  void Notification(TComponent* AComponent, TOperation Operation) override;

  std::vector<TBasicActionLink*> FClients;

private:
  TComponent* FActionComponent = nullptr;
};

class TContainedAction : public TBasicAction {
  PUBLISHED_CLASS(TContainedAction)
  explicit TContainedAction(TComponent* AOwner);
  ~TContainedAction() override;

  // The list first (its OnExecute may handle the action), then OnExecute.
  bool Execute() override;
  bool Update() override;

  TCustomActionList* ActionList() const { return FActionList; }
  void SetActionList(TCustomActionList* Value);
  String Category() const { return FCategory; }
  void SetCategory(const String& Value);
  // Position in the list; -1 without one.
  Integer Index() const;
  void SetIndex(Integer Value);

  bool HasParent() const override { return FActionList != nullptr; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* AParent) override;

private:
  friend class TCustomActionList;
  TCustomActionList* FActionList = nullptr;
  String FCategory;
};

class TCustomAction : public TContainedAction {
  PUBLISHED_CLASS(TCustomAction)
  explicit TCustomAction(TComponent* AOwner);

  // Updates first; a disabled action does nothing. AutoCheck flips Checked (a checked action of
  // a group stays checked) before the handler runs.
  bool Execute() override;

  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value);
  String Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  // Checking an action of GroupIndex > 0 unchecks the others of its list with that index.
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value);
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer Value);
  String Hint() const { return FHint; }
  void SetHint(const String& Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  Word ShortCut() const { return FShortCut; }
  void SetShortCut(Word Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // The list's image list, when the action is in a list that has one.
  TCustomImageList* Images() const;

private:
  bool FAutoCheck = false;
  String FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  Integer FGroupIndex = 0;
  Integer FHelpContext = 0;
  String FHint;
  Integer FImageIndex = -1;
  Word FShortCut = 0;
  bool FVisible = true;
};

class TAction : public TCustomAction {
  PUBLISHED_CLASS(TAction)
  explicit TAction(TComponent* AOwner);
};

using TActionEvent = TMethodEvent<void(TBasicAction* Action, bool& Handled)>;
enum TActionListState { asNormal, asSuspended, asSuspendedEnabled };

class TCustomActionList : public TComponent {
  PUBLISHED_CLASS(TCustomActionList)
  explicit TCustomActionList(TComponent* AOwner);
  ~TCustomActionList() override;

  Integer ActionCount() const { return static_cast<Integer>(FActions.size()); }
  TContainedAction* Actions(Integer Index) const { return FActions.at(Index); }
  void AddAction(TContainedAction* Action);
  void RemoveAction(TContainedAction* Action);
  Integer IndexOfAction(const TContainedAction* Action) const;
  void MoveAction(TContainedAction* Action, Integer NewIndex);

  // OnExecute / OnUpdate of the list; true when the handler set Handled. A suspended list
  // handles everything (nothing runs).
  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);
  // Runs Update of every action (what the application does when idle).
  void UpdateActions();
  // The action whose ShortCut this is (enabled or not); nullptr when none.
  TCustomAction* FindShortCut(Word ShortCut) const;
  // Executes the action bound to the shortcut; true when one ran.
  bool IsShortCut(Word ShortCut);

  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TActionListState State() const { return FState; }
  void SetState(TActionListState Value);

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  TActionEvent OnExecute;
  TActionEvent OnUpdate;
  TNotifyEvent OnChange;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SetChildOrder(TComponent* Component, Integer Order);

private:
  std::vector<TContainedAction*> FActions;
  TCustomImageList* FImages = nullptr;
  TActionListState FState = asNormal;
};

class TActionList : public TCustomActionList {
  PUBLISHED_CLASS(TActionList)
  explicit TActionList(TComponent* AOwner);
};

// ---- Links ---------------------------------------------------------------------------------

class TBasicActionLink : public TObject {
public:
  TBasicActionLink() = default;
  ~TBasicActionLink() override;
  TBasicActionLink(const TBasicActionLink&) = delete;
  TBasicActionLink& operator=(const TBasicActionLink&) = delete;

  TBasicAction* Action() const { return FAction; }
  virtual void SetAction(TBasicAction* Value);
  // Runs the action with AComponent as its ActionComponent.
  virtual bool Execute(TComponent* AComponent = nullptr);
  virtual bool Update();
  virtual bool IsOnExecuteLinked() { return true; }
  virtual void SetOnExecute(const TNotifyEvent&) {}

  // The client's handler for the action as a whole (its ActionChange). Changes of single
  // properties reach the client through the Set* calls instead, so that a property the client
  // set by hand stays as it is.
  TNotifyEvent OnChange;

protected:
  friend class TBasicAction;

  TBasicAction* FAction = nullptr;
};

class TActionLink : public TBasicActionLink {
public:

  // A property is linked while the action is a TCustomAction (and, in the client links, while
  // the client still shows the action's value).
  virtual bool IsCaptionLinked();
  virtual bool IsCheckedLinked();
  virtual bool IsEnabledLinked();
  virtual bool IsGroupIndexLinked();
  virtual bool IsHelpContextLinked();
  virtual bool IsHintLinked();
  virtual bool IsImageIndexLinked();
  virtual bool IsShortCutLinked();
  virtual bool IsVisibleLinked();

  // The action's new value, before the action stores it.
  virtual void SetAutoCheck(bool) {}
  virtual void SetCaption(const String&) {}
  virtual void SetChecked(bool) {}
  virtual void SetEnabled(bool) {}
  virtual void SetGroupIndex(Integer) {}
  virtual void SetHelpContext(Integer) {}
  virtual void SetHint(const String&) {}
  virtual void SetImageIndex(Integer) {}
  virtual void SetShortCut(Word) {}
  virtual void SetVisible(bool) {}

protected:
  TCustomAction* CustomAction() const;
};

// A control's link: Caption, Enabled, Hint, Visible and OnClick follow the action.
class TControlActionLink : public TActionLink {
public:
  explicit TControlActionLink(TControl* AClient);

  bool IsCaptionLinked() override;
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  void SetCaption(const String& Value) override;
  void SetEnabled(bool Value) override;
  void SetHint(const String& Value) override;
  void SetVisible(bool Value) override;
  void SetOnExecute(const TNotifyEvent& Value) override;
  // The OnClick a client takes over from the action's OnExecute: a method as it stands (a form
  // file names it), anything else as a stand-in that runs the action through this link, so a
  // handler that has no identity to compare still runs as the action's (Sender = the action).
  TNotifyEvent ClickFor(const TNotifyEvent& OnExecute);

protected:
  TControl* FClient;

private:
  void ActionClick(TObject* Sender);
};
