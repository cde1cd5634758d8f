/*
 * Creates the plot's managers, ties them to one another and passes on the news of their objects.
 * An added object is made by its manager and announces itself; NotificationInsert then has it
 * listed and wired, and tells the editor and the plot. Removal takes the opposite course, the plot
 * hearing first while the object is still listed. The manager fields are the shared state: they
 * fill one by one in the constructor and are cleared as managers announce their own end, which is
 * why the loops over them test for null.
 */
#include "charting/plot/iPlotMasterManager.h"

#include "charting/editor/iPlotEditor.h"

#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"

TiPlotObjectClasses& PlotObjectClasses() {
  // The initialisers are positional and must follow the field order of TiPlotObjectClasses. All
  // its fields have one type, so a swapped pair would still compile and make the wrong kind of
  // object.
  static TiPlotObjectClasses classes{
      &PlotObjectClass<TiPlotToolBar>,  &PlotObjectClass<TiPlotLegend>,     &PlotObjectClass<TiPlotTable>,
      &PlotObjectClass<TiPlotXAxis>,    &PlotObjectClass<TiPlotYAxis>,      &PlotObjectClass<TiPlotChannel>,
      &PlotObjectClass<TiPlotDataView>, &PlotObjectClass<TiPlotDataCursor>, &PlotObjectClass<TiPlotLimit>,
      &PlotObjectClass<TiPlotLabel>,    &PlotObjectClass<TiPlotAnnotation>};
  return classes;
}

namespace {

// Compares addresses only, so it works for a sender whose derived part is already destroyed. The
// field comes by reference, so the master's own member is what gets cleared.
template <class M>
void Forget(TObject* Sender, M*& Field) {
  if (Sender == Field) Field = nullptr;
}

}  // namespace

TiPlotMasterManager::TiPlotMasterManager(TiPlotComponent* AOwner) : FOwner(AOwner) {
  const TNotifyEvent change(this, &TiPlotMasterManager::NotificationChange);
  const TNotifyEvent insert(this, &TiPlotMasterManager::NotificationInsert);
  const TNotifyEvent remove(this, &TiPlotMasterManager::NotificationRemove);
  const TNotifyEvent rename(this, &TiPlotMasterManager::NotificationRename);
  // The managers announce themselves while their base is being built, too early to tell their
  // kind, so the master keeps what it made.
  FPlotObjectManager = new TiPlotObjectManager(AOwner, change, insert, remove, rename);
  FToolBarManager = new TiPlotToolBarManager(AOwner, change, insert, remove, rename);
  FLegendManager = new TiPlotLegendManager(AOwner, change, insert, remove, rename);
  FTableManager = new TiPlotTableManager(AOwner, change, insert, remove, rename);
  FChannelManager = new TiPlotChannelManager(AOwner, change, insert, remove, rename);
  FDataCursorManager = new TiPlotDataCursorManager(AOwner, change, insert, remove, rename);
  FDataViewManager = new TiPlotDataViewManager(AOwner, change, insert, remove, rename);
  FXAxisManager = new TiPlotXAxisManager(AOwner, change, insert, remove, rename);
  FYAxisManager = new TiPlotYAxisManager(AOwner, change, insert, remove, rename);
  FLimitManager = new TiPlotLimitManager(AOwner, change, insert, remove, rename);
  FLabelManager = new TiPlotLabelManager(AOwner, change, insert, remove, rename);
  FAnnotationManager = new TiPlotAnnotationManager(AOwner, change, insert, remove, rename);
  FLayoutManager = new TiPlotLayoutManager(AOwner, change, insert, remove, rename);
  FLayoutManager->CreateDataViewPlaces();

  // The channel class is not handed out here; the channel manager gets its class through
  // SetChannelClass, which must come before the first AddChannel.
  const TiPlotObjectClasses& classes = PlotObjectClasses();
  FToolBarManager->SetObjectClass(classes.ToolBar);
  FLegendManager->SetObjectClass(classes.Legend);
  FTableManager->SetObjectClass(classes.Table);
  FXAxisManager->SetObjectClass(classes.XAxis);
  FYAxisManager->SetObjectClass(classes.YAxis);
  FDataViewManager->SetObjectClass(classes.DataView);
  FDataCursorManager->SetObjectClass(classes.DataCursor);
  FLimitManager->SetObjectClass(classes.Limit);
  FLabelManager->SetObjectClass(classes.Label);
  FAnnotationManager->SetObjectClass(classes.Annotation);

  // These managers share the same two axis managers. The links are made only after both axis
  // managers exist; set earlier, they would hand over null pointers.
  for (TiPlotAxisBoundManager* bound :
       std::initializer_list<TiPlotAxisBoundManager*>{FChannelManager, FDataViewManager, FLimitManager}) {
    bound->SetXAxisManager(FXAxisManager);
    bound->SetYAxisManager(FYAxisManager);
  }
  FDataCursorManager->SetChannelManager(FChannelManager);
  FDataCursorManager->SetDataViewManager(FDataViewManager);
}

// The editor goes first, so ListeningEditor answers null during the removals that follow and no
// form is updated from half-dismantled managers. The general and layout managers go last because
// they hear about objects of the other kinds. No field is cleared here: that is left to Forget,
// when a manager announces its own removal.
TiPlotMasterManager::~TiPlotMasterManager() {
  DestroyEditorForm();
  // Each owned manager frees its objects; their removal reaches the managers still alive.
  delete FToolBarManager;
  delete FLegendManager;
  delete FTableManager;
  delete FChannelManager;
  delete FXAxisManager;
  delete FYAxisManager;
  delete FDataViewManager;
  delete FDataCursorManager;
  delete FLimitManager;
  delete FLabelManager;
  delete FAnnotationManager;
  delete FPlotObjectManager;
  delete FLayoutManager;
}

// A fresh snapshot of the pointers on each call, with nulls for managers not yet made or already
// gone. The general and layout managers are not in it, so callers that need them add them
// separately.
std::vector<TiPlotObjectManagerCustom*> TiPlotMasterManager::KindManagers() const {
  return {FToolBarManager,  FLegendManager,     FTableManager, FXAxisManager, FYAxisManager,     FChannelManager,
          FDataViewManager, FDataCursorManager, FLimitManager, FLabelManager, FAnnotationManager};
}

// The plot's OnInsert comes last, so its handler finds the object listed and wired. A sender that
// is not a plot object, such as a manager, skips straight to that event.
void TiPlotMasterManager::NotificationInsert(TObject* Sender) {
  if (auto* object = dynamic_cast<TiPlotObject*>(Sender)) {
    FPlotObjectManager->NotificationInsert(object);
    if (dynamic_cast<TiPlotLayoutObject*>(object) != nullptr) FLayoutManager->NotificationInsert(object);
    for (TiPlotObjectManagerCustom* manager : KindManagers())
      if (manager != nullptr) manager->NotificationInsert(object);
    WireObject(object);
    if (TiPlotEditorForm* editor = ListeningEditor()) editor->ObjectInserted(object);
  }
  if (OnInsert.Assigned()) OnInsert(Sender);
}

// Gives a newcomer the current switch values. After SetXYAxesReverse(true), for example, a channel
// added later starts out reversed like those already present.
void TiPlotMasterManager::WireObject(TiPlotObject* Object) {
  Object->SetOnSetFocus(TNotifyEvent(this, &TiPlotMasterManager::NotificationSetFocus));
  Object->SetOnEdit(TNotifyEvent(this, &TiPlotMasterManager::EditObject));
  Object->SetOnInvalidateNow(OnInvalidateNow);
  Object->SetUserCanEdit(FUserCanEditObjects);
  Object->SetXYAxesReversed(FXYAxesReverse);
}

void TiPlotMasterManager::NotificationRemove(TObject* Sender) {
  // Called before anything is unlisted, so the plot's handler can still find the object through
  // the managers.
  if (OnRemove.Assigned()) OnRemove(Sender);
  auto* removed = dynamic_cast<TiPlotObject*>(Sender);
  // Kept for the last step, which compares it with the editor open by then: a handler in between
  // may have closed it. A removed manager leaves it null, since the editor follows objects only.
  TiPlotEditorForm* editor = removed != nullptr ? ListeningEditor() : nullptr;
  if (editor != nullptr) editor->ObjectRemoved(removed);
  std::vector<TiPlotObjectManagerCustom*> managers{FPlotObjectManager, FLayoutManager};
  for (TiPlotObjectManagerCustom* manager : KindManagers()) managers.push_back(manager);
  for (TiPlotObjectManagerCustom* manager : managers)
    if (manager != nullptr && manager != Sender) manager->NotificationRemove(Sender);
  // When the sender is an object none of these match; when it is a manager its field becomes null
  // and later loops pass it by. This follows the loop above, which works on its own copies of the
  // pointers.
  Forget(Sender, FPlotObjectManager);
  Forget(Sender, FToolBarManager);
  Forget(Sender, FLegendManager);
  Forget(Sender, FTableManager);
  Forget(Sender, FXAxisManager);
  Forget(Sender, FYAxisManager);
  Forget(Sender, FChannelManager);
  Forget(Sender, FDataViewManager);
  Forget(Sender, FDataCursorManager);
  Forget(Sender, FLimitManager);
  Forget(Sender, FLabelManager);
  Forget(Sender, FAnnotationManager);
  Forget(Sender, FLayoutManager);
  // The name pickers stop offering the object once the managers no longer list it.
  if (editor != nullptr && ListeningEditor() == editor) editor->NamesChanged();
}

// The plot has no rename event of its own; TiPlotObject::SetName sends a change notice right after
// the rename, and that one arrives through NotificationChange.
void TiPlotMasterManager::NotificationRename(TObject* Sender) {
  for (TiPlotObjectManagerCustom* manager : KindManagers())
    if (manager != nullptr) manager->NotificationRename(Sender);
  if (FLayoutManager != nullptr) FLayoutManager->NotificationRename(Sender);
  if (auto* object = dynamic_cast<TiPlotObject*>(Sender))
    if (TiPlotEditorForm* editor = ListeningEditor()) editor->ObjectRenamed(object);
}

// Comes from SetUserSelected(true) by way of the handler set in WireObject. Deselecting an object
// does not lead here.
void TiPlotMasterManager::NotificationSetFocus(TObject* Sender) {
  for (TiPlotObjectManagerCustom* manager : KindManagers())
    if (manager != nullptr) manager->NotificationSetFocus(Sender);
  if (FLayoutManager != nullptr) FLayoutManager->NotificationSetFocus(Sender);
}

void TiPlotMasterManager::NotificationChange(TObject* Sender) {
  if (OnChange.Assigned()) OnChange(Sender);
}

// DoInsert must precede GetIndex: the managers learn of the object from the insert notice, and
// before it there is no place in the list to report.
Integer TiPlotMasterManager::AddObject(TiPlotObjectManagerCustom* Manager) {
  TiPlotObject* object = Manager->CreateObject();
  object->DoInsert();
  return Manager->GetIndex(object);
}

Integer TiPlotMasterManager::AddChannel() { return AddObject(FChannelManager); }
Integer TiPlotMasterManager::AddDataView() { return AddObject(FDataViewManager); }
Integer TiPlotMasterManager::AddDataCursor() { return AddObject(FDataCursorManager); }
Integer TiPlotMasterManager::AddLimit() { return AddObject(FLimitManager); }
Integer TiPlotMasterManager::AddLabel() { return AddObject(FLabelManager); }
Integer TiPlotMasterManager::AddAnnotation() { return AddObject(FAnnotationManager); }
Integer TiPlotMasterManager::AddLegend() { return AddObject(FLegendManager); }
Integer TiPlotMasterManager::AddTable() { return AddObject(FTableManager); }
Integer TiPlotMasterManager::AddToolBar() { return AddObject(FToolBarManager); }
Integer TiPlotMasterManager::AddXAxis() { return AddObject(FXAxisManager); }
Integer TiPlotMasterManager::AddYAxis() { return AddObject(FYAxisManager); }

namespace {

// The owned managers in the order the switches visit them.
template <class F>
void ForEachSwitchedObject(const std::initializer_list<TiPlotObjectManagerCustom*>& Managers, F Action) {
  // Walks the live list by index, so the action must not add or remove objects.
  for (TiPlotObjectManagerCustom* manager : Managers)
    for (Integer i = 0; manager != nullptr && i < manager->Count(); ++i) Action(manager->GetObject(i));
}

}  // namespace

// The field serves objects inserted later, the loop those already there. The value is written to
// all of them, replacing any setting made on a single object.
void TiPlotMasterManager::SetUserCanEditObjects(bool Value) {
  FUserCanEditObjects = Value;
  ForEachSwitchedObject({FChannelManager, FXAxisManager, FYAxisManager, FDataViewManager, FToolBarManager,
                         FLegendManager, FTableManager, FDataCursorManager, FLimitManager, FLabelManager,
                         FAnnotationManager},
                        [Value](TiPlotObject* object) { object->SetUserCanEdit(Value); });
}

// The layout manager and the objects are switched before the one repaint request at the end, so
// the plot is not drawn with only some of them swapped.
void TiPlotMasterManager::SetXYAxesReverse(bool Value) {
  FXYAxesReverse = Value;
  FLayoutManager->SetXYAxesReverse(Value);
  ForEachSwitchedObject({FChannelManager, FXAxisManager, FYAxisManager, FDataViewManager, FToolBarManager,
                         FLegendManager, FTableManager, FDataCursorManager, FLimitManager, FLabelManager,
                         FAnnotationManager},
                        [Value](TiPlotObject* object) { object->SetXYAxesReversed(Value); });
  if (OnInvalidateNow.Assigned()) OnInvalidateNow(this);
}

void TiPlotMasterManager::SetChannelClass(TiPlotObjectClass Value) {
  FChannelClass = Value;
  FChannelManager->SetChannelClass(Value);
}

// The value is not stored, so a toolbar added afterwards keeps its own visibility.
void TiPlotMasterManager::ShowToolBars(bool Value) {
  ForEachSwitchedObject({FToolBarManager}, [Value](TiPlotObject* object) { object->SetVisible(Value); });
}

// The casts are unchecked: channel classes must derive from TiPlotChannelCustom and axis classes
// from TiPlotAxis.
void TiPlotMasterManager::ClearAllData() {
  ForEachSwitchedObject({FChannelManager},
                        [](TiPlotObject* object) { static_cast<TiPlotChannelCustom*>(object)->Clear(); });
  ForEachSwitchedObject({FXAxisManager, FYAxisManager},
                        [](TiPlotObject* object) { static_cast<TiPlotAxis*>(object)->ResetFirstAlign(); });
}

// Goes through the general manager, which is told of every inserted object, so no loop over the
// kinds is needed.
void TiPlotMasterManager::DeSelectAll() { FPlotObjectManager->ClearAllUserSelections(); }
