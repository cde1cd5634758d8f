#pragma once
// Object managers: one per kind of plot object (toolbars, legends, tables, X axes, Y axes,
// channels, data views, data cursors, limits, labels, annotations), one that lists every plot
// object and routes user input to the selected ones (TiPlotObjectManager), and the layout
// manager (iPlotLayoutManager.h). A manager keeps insertion order (the index order of every
// get-by-index call), names new objects (a base word, a blank and the next free number), passes
// rename, removal and focus news to its objects and looks objects up by name. The typed
// managers own their objects and create them through their class reference, so a plot can make
// any kind a descendant class; the master manager (iPlotMasterManager.h) wires them together.

#include <array>
#include <set>
#include <unordered_map>
#include <vector>

#include "charting/plot/iPlotObject.h"
#include "platform/classes/Filer.h"

class TiPlotChannelCustom;
class TiPlotDataView;
class TiPlotAxis;

// A class reference for plot objects: makes an instance with the plot as owner and the four
// owner callbacks (change, insert, remove, rename).
using TiPlotObjectClass = TiPlotObject* (*)(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                            const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                            const TNotifyEvent& AOnRename);

template <class C>
TiPlotObject* PlotObjectClass(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                              const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename) {
  return new C(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename);
}

class TiPlotObjectManagerCustom : public TObject {
public:
  // Raises when the owner or a callback is missing; announces the manager through AOnInsert.
  TiPlotObjectManagerCustom(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                            const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  // Clear, then AOnRemove(self). Descendants that own objects call Clear in their own
  // destructor, while they are still whole.
  ~TiPlotObjectManagerCustom() override;

  Integer Count() const { return static_cast<Integer>(FList.size()); }
  // The object at Index; outside 0..Count-1 EListError "List index out of bounds (%d)".
  TiPlotObject* GetObject(Integer Index) const;
  // Searched from the end, where a new object is.
  Integer GetIndex(const TiPlotObject* AObject) const;
  bool Lists(const TiPlotObject* AObject) const { return FNameNumbers.contains(AObject); }
  // Case-insensitive; the first match wins.
  TiPlotObject* GetObjectByName(const String& Value) const;
  Integer GetIndexByName(const String& Value) const;
  // Appends the object unless it is already listed.
  void InsertObject(TiPlotObject* AObject);
  // Takes the entry out of the list; the object lives on.
  virtual void Delete(Integer Index);
  virtual void Clear() {}
  // The base name, a blank and one more than the highest number that follows the base name
  // (ignoring case) in the names of the listed objects. The numbers are kept as objects are
  // listed, renamed and unlisted, so naming a new object does not read every name.
  String GetNextName() const;

  virtual TiPlotObject* CreateObject() = 0;
  virtual String GetBaseName() const = 0;
  virtual void NotificationInsert(TObject* Sender) = 0;
  // Unlists Sender (searching from the end), then DoRemoveObject and OnChange.
  virtual void NotificationRemove(TObject* Sender);
  virtual void NotificationRename(TObject* Sender);
  virtual void NotificationSetFocus(TObject* Sender);

  // The form-stream collection: the manager is stored when it holds objects.
  bool DoWriteToStream() const { return Count() > 0; }
  void WriteToStream(TWriter* Writer);
  // Clears the manager, then creates, reads and announces one object per collection item.
  void ReadFromStream(TReader* Reader);

  TiPlotComponent* Owner() const { return FOwner; }
  TNotifyEvent OnChange;
  TNotifyEvent OnRemove;
  TNotifyEvent OnInsert;
  TNotifyEvent OnRename;

protected:
  virtual void DoRemoveObject(TiPlotObject* /*AObject*/) {}
  const std::vector<TiPlotObject*>& List() const { return FList; }
  // Whether a rename of Sender can concern the listed objects: a manager whose objects follow
  // only some kinds of object says so, and a rename of any other kind is not passed to each.
  virtual bool ObjectsFollowRenameOf(TObject* /*Sender*/) const { return true; }
  // After AObject joined the list, and before it leaves it.
  virtual void ObjectListed(TiPlotObject* /*AObject*/) {}
  virtual void ObjectUnlisted(TiPlotObject* /*AObject*/) {}

private:
  // The number after the base name in Name, 0 when there is none.
  Integer NameNumber(const String& Name) const;
  void Unlist(std::size_t Index);

  std::vector<TiPlotObject*> FList;
  // Each listed object with its name's number, and the positive numbers, highest last.
  std::unordered_map<const TiPlotObject*, Integer> FNameNumbers;
  std::multiset<Integer> FNumbers;
  TiPlotComponent* FOwner;
};

// A manager that owns its objects: Clear frees them (each leaves every list as it goes).
class TiPlotObjectOwnedManager : public TiPlotObjectManagerCustom {
public:
  using TiPlotObjectManagerCustom::TiPlotObjectManagerCustom;
  ~TiPlotObjectOwnedManager() override;
  void Clear() override;
  // Tells the other objects first, so they drop their references to Sender.
  void NotificationRemove(TObject* Sender) override;

  // The class new objects are made of; an object of another kind raises EInvalidCast.
  TiPlotObjectClass ObjectClass() const { return FObjectClass; }
  void SetObjectClass(TiPlotObjectClass Value) { FObjectClass = Value; }
  TiPlotObject* CreateObject() override;

protected:
  virtual bool Accepts(TObject* AObject) const = 0;
  // The kind's own work on a nameless object that was just named.
  virtual void NameNewObject(TiPlotObject* /*AObject*/) {}
  void NotificationInsert(TObject* Sender) override;
  // The name of object 0 of Manager, or nothing when there is no manager or it is empty.
  static bool FirstName(const TiPlotObjectManagerCustom* Manager, String& Name);

private:
  TiPlotObjectClass FObjectClass = nullptr;
};

// A typed manager: lists objects of class T.
template <class T>
class TiPlotKindManager : public TiPlotObjectOwnedManager {
public:
  using TiPlotObjectOwnedManager::TiPlotObjectOwnedManager;
  // EInvalidCast "Invalid class typecast" when the object is not a T.
  T* GetItem(Integer Index) const {
    auto* item = dynamic_cast<T*>(GetObject(Index));
    if (item == nullptr) throw EInvalidCast(u"Invalid class typecast");
    return item;
  }

protected:
  bool Accepts(TObject* AObject) const override { return dynamic_cast<T*>(AObject) != nullptr; }
};

class TiPlotToolBar;
class TiPlotLegend;
class TiPlotTable;
class TiPlotXAxis;
class TiPlotYAxis;
class TiPlotDataCursor;
class TiPlotLimit;
class TiPlotLabel;
class TiPlotAnnotation;

class TiPlotToolBarManager : public TiPlotKindManager<TiPlotToolBar> {
public:
  using TiPlotKindManager::TiPlotKindManager;
  String GetBaseName() const override { return u"Toolbar"; }
};

class TiPlotLegendManager : public TiPlotKindManager<TiPlotLegend> {
public:
  using TiPlotKindManager::TiPlotKindManager;
  String GetBaseName() const override { return u"Legend"; }
};

class TiPlotTableManager : public TiPlotKindManager<TiPlotTable> {
public:
  using TiPlotKindManager::TiPlotKindManager;
  String GetBaseName() const override { return u"Table"; }
};

class TiPlotXAxisManager : public TiPlotKindManager<TiPlotXAxis> {
public:
  using TiPlotKindManager::TiPlotKindManager;
  String GetBaseName() const override { return u"X-Axis"; }

protected:
  void NameNewObject(TiPlotObject* AObject) override;
};

class TiPlotYAxisManager : public TiPlotKindManager<TiPlotYAxis> {
public:
  using TiPlotKindManager::TiPlotKindManager;
  String GetBaseName() const override { return u"Y-Axis"; }

protected:
  void NameNewObject(TiPlotObject* AObject) override;
};

// A manager whose objects are bound to axes by name: it names X axis 0 and Y axis 0 in new
// objects, and forgets an axis manager that goes.
class TiPlotAxisBoundManager {
public:
  TiPlotObjectManagerCustom* XAxisManager() const { return FXAxisManager; }
  void SetXAxisManager(TiPlotObjectManagerCustom* Value) { FXAxisManager = Value; }
  TiPlotObjectManagerCustom* YAxisManager() const { return FYAxisManager; }
  void SetYAxisManager(TiPlotObjectManagerCustom* Value) { FYAxisManager = Value; }

protected:
  void ForgetAxisManager(TObject* Sender);

  TiPlotObjectManagerCustom* FXAxisManager = nullptr;
  TiPlotObjectManagerCustom* FYAxisManager = nullptr;
};

// A typed manager of objects bound to axes.
template <class T>
class TiPlotAxisBoundKindManager : public TiPlotKindManager<T>, public TiPlotAxisBoundManager {
public:
  using TiPlotKindManager<T>::TiPlotKindManager;
  void NotificationRemove(TObject* Sender) override {
    ForgetAxisManager(Sender);
    TiPlotKindManager<T>::NotificationRemove(Sender);
  }
};

class TiPlotChannelManager : public TiPlotAxisBoundKindManager<TiPlotChannelCustom> {
public:
  using TiPlotAxisBoundKindManager::TiPlotAxisBoundKindManager;
  String GetBaseName() const override { return u"Channel"; }
  // The class channels are made of; unset, creating a channel raises.
  TiPlotObjectClass ChannelClass() const { return ObjectClass(); }
  void SetChannelClass(TiPlotObjectClass Value) { SetObjectClass(Value); }
  TiPlotObject* CreateObject() override;
  // The least used colour of the channel palette, red for the first channel.
  TColor GetNextChannelColor() const;
  // A listed channel's colour changed from Old: the palette's use counts follow.
  void ChannelColorChanged(TiPlotObject* Channel, TColor Old);

protected:
  void NameNewObject(TiPlotObject* AObject) override;
  // Channels follow the renames of axes only.
  bool ObjectsFollowRenameOf(TObject* Sender) const override;
  void ObjectListed(TiPlotObject* AObject) override;
  void ObjectUnlisted(TiPlotObject* AObject) override;

private:
  void CountColor(TColor Color, Integer Delta);
  // Each listed channel's colour, and how many have each colour of the palette.
  std::unordered_map<const TiPlotObject*, TColor> FColors;
  std::array<Integer, 30> FPaletteUse{};
};

class TiPlotDataViewManager : public TiPlotAxisBoundKindManager<TiPlotDataView> {
public:
  using TiPlotAxisBoundKindManager::TiPlotAxisBoundKindManager;
  String GetBaseName() const override { return u"Data View"; }

protected:
  void NameNewObject(TiPlotObject* AObject) override;
};

class TiPlotDataCursorManager : public TiPlotKindManager<TiPlotDataCursor> {
public:
  using TiPlotKindManager::TiPlotKindManager;
  String GetBaseName() const override { return u"Cursor"; }
  TiPlotObjectManagerCustom* ChannelManager() const { return FChannelManager; }
  void SetChannelManager(TiPlotObjectManagerCustom* Value) { FChannelManager = Value; }
  TiPlotObjectManagerCustom* DataViewManager() const { return FDataViewManager; }
  void SetDataViewManager(TiPlotObjectManagerCustom* Value) { FDataViewManager = Value; }
  // Forgets the channel or data-view manager that goes.
  void NotificationRemove(TObject* Sender) override;

protected:
  void NameNewObject(TiPlotObject* AObject) override;

private:
  TiPlotObjectManagerCustom* FChannelManager = nullptr;
  TiPlotObjectManagerCustom* FDataViewManager = nullptr;
};

class TiPlotLimitManager : public TiPlotAxisBoundKindManager<TiPlotLimit> {
public:
  using TiPlotAxisBoundKindManager::TiPlotAxisBoundKindManager;
  String GetBaseName() const override { return u"Limit"; }

protected:
  void NameNewObject(TiPlotObject* AObject) override;
};

class TiPlotLabelManager : public TiPlotKindManager<TiPlotLabel> {
public:
  using TiPlotKindManager::TiPlotKindManager;
  String GetBaseName() const override { return u"Label"; }

protected:
  void NameNewObject(TiPlotObject* AObject) override;
};

// Annotations are listed but never named.
class TiPlotAnnotationManager : public TiPlotKindManager<TiPlotAnnotation> {
public:
  using TiPlotKindManager::TiPlotKindManager;
  String GetBaseName() const override { return u"Annotation"; }

protected:
  void NotificationInsert(TObject* Sender) override;
};

// Lists every plot object of the plot, owns none, and routes input to the selected ones.
class TiPlotObjectManager : public TiPlotObjectManagerCustom {
public:
  using TiPlotObjectManagerCustom::TiPlotObjectManagerCustom;
  String GetBaseName() const override { return u"n/a"; }
  // Raises: objects are made by the typed managers.
  TiPlotObject* CreateObject() override;
  void NotificationInsert(TObject* Sender) override;

  // Each goes to the selected objects, in list order.
  void MouseDownFocusObjects(TMouseButton Button, TShiftState Shift, TPopupMenu* PopupMenu, Integer ScreenX,
                             Integer ScreenY, Integer X, Integer Y);
  void MouseMoveFocusObjects(const TiHintData& HintData, TShiftState Shift, bool DblClickActive, Integer ScreenX,
                             Integer ScreenY, Integer X, Integer Y);
  void MouseUpFocusObjects(TMouseButton Button, TShiftState Shift, TPopupMenu* PopupMenu, bool DblClickActive,
                           Integer ScreenX, Integer ScreenY, Integer X, Integer Y);
  void KeyDownFocusObjects(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu);
  // True when any selected object used the wheel; every one is called.
  bool MouseWheelFocusObjects(Integer WheelDelta, TShiftState Shift, TPoint MousePos);
  void ClearAllUserSelections();
  void SetShiftState(TShiftState Shift);
  // Detaches every object's remove, layout-change and change callbacks before the plot goes.
  void ShutDownSetup();
};

// The channel colours, most preferred first.
extern const TColor ChannelPalette[30];
