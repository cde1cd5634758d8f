#pragma once
// TComponent: a named persistent object with an owner. The owner frees what it owns (the last
// inserted first), finds owned components by name and tells them when one of them goes away.
// Components that hold references to components elsewhere ask for FreeNotification and clear
// the reference in Notification(AComponent, opRemove).
//
// Destruction follows the framework's order: Destroying (csDestroying on), the components that
// asked for a free notification are told, owned components are freed, the component leaves
// its owner (which tells its other components). A C++ destructor runs derived parts first, so
// a class whose owned components need it alive while they die calls DestroyComponents() at the
// start of its own destructor. Likewise the owner's Notification(opInsert) arrives while the
// new component's base constructor runs, when it is only a TComponent as far as dynamic_cast
// can tell.

#include <functional>
#include <vector>

#include "platform/classes/Interface.h"
#include "platform/classes/Persistent.h"
#include "platform/system/Set.h"

class TReader;
class TWriter;

enum TOperation { opInsert, opRemove };

enum TComponentStateItem {
  csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating, csFixups,
  csFreeNotification, csInline, csDesignInstance
};
using TComponentState = Set<TComponentStateItem>;

enum TComponentStyleItem { csInheritable, csCheckPropAvail, csSubComponent, csTransient };
using TComponentStyle = Set<TComponentStyleItem>;

class TComponent;
using TGetChildProc = std::function<void(TComponent* Child)>;

class TComponent : public TPersistent, public IInterface {
  PUBLISHED_CLASS(TComponent)

  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const String& Name() const { return FName; }
  // Raises EComponentError for a name that is not an identifier or that another component of
  // the same owner bears (without regard to case).
  virtual void SetName(const String& NewName);
  NativeInt Tag() const { return FTag; }
  void SetTag(NativeInt value) { FTag = value; }
  // Where a form designer placed a component that has no window (left in the low word, top in the
  // high word): form files carry it as "Left" and "Top", read and written back unchanged.
  LongInt DesignInfo() const { return FDesignInfo; }
  void SetDesignInfo(LongInt Value) { FDesignInfo = Value; }

  Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
  // EListError "List index out of bounds (%d)" outside 0..ComponentCount-1.
  TComponent* Components(Integer Index) const;
  // Position among the owner's components; -1 without owner.
  Integer ComponentIndex() const;
  void SetComponentIndex(Integer Value);
  // The owned component of that name, without regard to case; nullptr for "" or none.
  TComponent* FindComponent(const String& AName) const;

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, the last inserted first.
  void DestroyComponents();
  // Marks the component as going away (csDestroying) and Destroying its owned components.
  void Destroying();

  // AComponent will be told (Notification opRemove) when this component is freed, and this one
  // when AComponent is freed.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  TComponentState ComponentState() const { return FComponentState; }
  TComponentStyle ComponentStyle() const { return FComponentStyle; }
  // A component held by another component's property and streamed as part of it.
  void SetSubComponent(bool IsSubComponent);

  String GetNamePath() override;

  // Visual parenting for the form reader: a control reports HasParent and is placed in the
  // enclosing windowed control through SetParentComponent.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* Value);
  // The components a writer streams inside this one, in order. Root is the component being written.
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
  // For the form reader: the parent and the owner (nullptr: the form being read) of the
  // components read inside this one.
  virtual TComponent* GetChildParent() { return this; }
  virtual TComponent* GetChildOwner() { return nullptr; }

  // IInterface, without reference counting.
  HRESULT QueryInterface(const TGUID& iid, void** obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

protected:
  // Called after the component's properties and references were read from a form.
  virtual void Loaded();
  void DefineProperties(TFiler* Filer) override;
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
  // Answers QueryInterface: sets *obj and returns true for the interfaces the class implements.
  virtual bool GetInterface(const TGUID& iid, void** obj);
  virtual void Updating();
  virtual void Updated();
  TPersistent* GetOwner() override { return FOwner; }
  void SetComponentState(TComponentStateItem item, bool on);

  friend class TReader;
  friend class TWriter;

private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void RemoveNotification(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  String FName;
  NativeInt FTag = 0;
  LongInt FDesignInfo = 0;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  TComponentState FComponentState;
  TComponentStyle FComponentStyle{csInheritable};
};
