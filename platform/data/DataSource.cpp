/*
 * Keeps a cached copy of the data set's state and turns each change of it into notices for the
 * links and the event handlers. Events come in through TDataSource::DataEvent, go to the
 * registered links first and then to the source's own handlers. In a link, TDataLink::DataEvent
 * adjusts the row window before it calls the virtual hook, so a descendant sees the new window
 * when it redraws. Links are registered by raw pointer, so both sides must unhook themselves when
 * they are destroyed.
 */
#include "platform/data/DataSource.h"

#include <algorithm>

#include "platform/classes/Properties.h"

// ---- TDataSource --------------------------------------------------------------------------------

const TClassInfo& TDataSource::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TDataSource, TComponent>(u"TDataSource")
                                     .Property(u"AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit)
                                     .Default(true)
                                     .Property(u"DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet)
                                     .Property(u"Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled)
                                     .Default(true)
                                     .Property(u"OnStateChange", &TDataSource::OnStateChange)
                                     .Property(u"OnDataChange", &TDataSource::OnDataChange)
                                     .Property(u"OnUpdateData", &TDataSource::OnUpdateData)
                                     .Build();
  return info;
}

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

// The handler is cleared first because SetDataSet(nullptr) may change the state, and that change
// must not call OnStateChange during destruction. The loop ends because SetDataSource(nullptr)
// takes the link out of FLinks.
TDataSource::~TDataSource() {
  OnStateChange = nullptr;
  SetDataSet(nullptr);
  while (!FLinks.empty()) FLinks.back()->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if (FDataSet) {
    TDataSet* old = FDataSet;
    old->RemoveDataSource(this);
    old->RemoveFreeNotification(this);
    // The pointer has to be null before UpdateState, which then computes dsInactive. Swapping one
    // open data set for another therefore passes through inactive, and the links restart their
    // windows for the new rows.
    FDataSet = nullptr;
    UpdateState();
  }
  FDataSet = Value;
  if (FDataSet) {
    FDataSet->AddDataSource(this);
    FDataSet->FreeNotification(this);
    UpdateState();
  }
}

void TDataSource::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateState();
}

void TDataSource::Edit() {
  if (FAutoEdit && FDataSet && FState == dsBrowse) FDataSet->Edit();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

// FState is stored before the links are told, since they read State() to work out whether they are
// active and editing. A step from dsEdit to dsInsert still reaches the links but does not fire
// OnStateChange, while dsBrowse to dsEdit does both.
void TDataSource::UpdateState() {
  TDataSetState state = FEnabled && FDataSet ? FDataSet->State() : dsInactive;
  if (state == FState) return;
  TDataSetState prior = FState;
  FState = state;
  std::vector<TDataLink*> links = FLinks;
  for (TDataLink* link : links) link->DataEvent(deUpdateState, 0);
  bool bothEditing = (prior == dsEdit || prior == dsInsert) && (state == dsEdit || state == dsInsert);
  if (!bothEditing) OnStateChange(this);
}

void TDataSource::DataEvent(TDataEvent Event, NativeInt Info) {
  // Handled ahead of the inactive test below, as this is the event that brings an inactive source
  // back to life.
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  if (FState == dsInactive) return;
  for (std::size_t i = 0; i < FLinks.size();) {  // as the data set walks its sources
    TDataLink* link = FLinks[i];
    link->DataEvent(Event, Info);
    // A link may unhook itself or another during its event. The index advances only if the same
    // link is still in its place: when B in A, B, C removes itself, C slides to index 1 and is
    // visited next.
    if (i < FLinks.size() && FLinks[i] == link) ++i;
  }
  switch (Event) {
    case deFieldChange:
      OnDataChange(this, reinterpret_cast<TField*>(Info));
      break;
    case deRecordChange: case deDataSetChange: case deDataSetScroll: case deLayoutChange:
      OnDataChange(this, nullptr);
      break;
    case deUpdateRecord:
      OnUpdateData(this);
      break;
    default:
      break;
  }
}

void TDataSource::AddLink(TDataLink* link) { FLinks.push_back(link); }

void TDataSource::RemoveLink(TDataLink* link) {
  FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), link), FLinks.end());
}

// ---- TDataLink ----------------------------------------------------------------------------------

TDataLink::TDataLink() = default;

// Only unregisters; going through SetDataSource would call virtual hooks when the descendant part
// is already gone.
TDataLink::~TDataLink() {
  if (FDataSource) FDataSource->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == FDataSource) return;
  if (FDataSource) FDataSource->RemoveLink(this);
  FDataSource = Value;
  if (FDataSource) FDataSource->AddLink(this);
  SetActive(FDataSource && FDataSource->State() != dsInactive);
}

void TDataLink::SetActive(bool Value) {
  if (Value != FActive) {
    FActive = Value;
    FFirstView = 0;
    UpdateWindow();
    ActiveChanged();
  }
  // Runs even when FActive is unchanged, because going from browsing to editing alters only the
  // editing flag.
  UpdateEditing();
}

void TDataLink::UpdateEditing() {
  TDataSetState state = FDataSource ? FDataSource->State() : dsInactive;
  bool editing = FActive && !FReadOnly && (state == dsEdit || state == dsInsert);
  if (editing == FEditing) return;
  FEditing = editing;
  EditingChanged();
}

void TDataLink::SetBufferCount(Integer Value) {
  FBufferCount = std::max(1, Value);
  UpdateWindow();
}

// With 5 rows in the window, FFirstView 0 and the current row at 7, the window starts at 3 and the
// result is 3. If the count then drops to 6 with the current row at 5, the last clamp pulls the
// start back to 1 and the result is -2.
Integer TDataLink::UpdateWindow() {
  TDataSet* dataSet = DataSet();
  if (!FActive || !dataSet) return 0;
  Integer count = dataSet->ViewCount();
  Integer current = std::max(0, dataSet->ViewPosition());
  Integer old = FFirstView;
  if (current < FFirstView) FFirstView = current;
  else if (current >= FFirstView + FBufferCount) FFirstView = current - FBufferCount + 1;
  // Keep the window full while there are rows enough.
  FFirstView = std::max(0, std::min(FFirstView, count - FBufferCount));
  return FFirstView - old;
}

Integer TDataLink::RecordCount() const {
  TDataSet* dataSet = DataSet();
  if (!FActive || !dataSet) return 0;
  return std::max(0, std::min(FBufferCount, dataSet->ViewCount() - FFirstView));
}

Integer TDataLink::ActiveRecord() const {
  TDataSet* dataSet = DataSet();
  if (!FActive || !dataSet) return 0;
  // A row selected for drawing takes precedence over the cursor's row; SetActiveView resets
  // FActiveView to -1 when the two coincide.
  Integer view = dataSet->FActiveView >= 0 ? dataSet->FActiveView : dataSet->ViewPosition();
  return std::max(0, view - FFirstView);
}

void TDataLink::SetActiveRecord(Integer Value) {
  if (TDataSet* dataSet = DataSet(); FActive && dataSet) dataSet->SetActiveView(FFirstView + Value);
}

Integer TDataLink::MoveBy(Integer Distance) {
  TDataSet* dataSet = DataSet();
  return FActive && dataSet ? dataSet->MoveBy(Distance) : 0;
}

bool TDataLink::Edit() {
  if (FDataSource && !FReadOnly) FDataSource->Edit();
  return FEditing;
}

void TDataLink::UpdateRecord() {
  // While set, field and record changes caused by this link's own UpdateData do not come back to
  // it as RecordChanged. The flag is also dropped on an exception, or the link would stay deaf to
  // later changes.
  FUpdating = true;
  try {
    UpdateData();
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

void TDataLink::DataEvent(TDataEvent Event, NativeInt Info) {
  switch (Event) {
    case deUpdateState:
      SetActive(FDataSource && FDataSource->State() != dsInactive);
      break;
    case deFieldChange:
    case deRecordChange:
      if (!FUpdating) RecordChanged(reinterpret_cast<TField*>(Info));
      break;
    case deDataSetChange:
      UpdateWindow();
      DataSetChanged();
      break;
    case deDataSetScroll:
      DataSetScrolled(UpdateWindow());
      break;
    case deLayoutChange:
      UpdateWindow();
      LayoutChanged();
      break;
    case deUpdateRecord:
      UpdateRecord();
      break;
    case deCheckBrowseMode:
      CheckBrowseMode();
      break;
    case deFocusControl:
      FocusControl(reinterpret_cast<TField*>(Info));
      break;
    default:
      break;
  }
}
