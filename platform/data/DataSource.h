#pragma once
// TDataSource joins a data set to the controls that show it; TDataLink is a control's end of
// that join. The data set tells its data sources what happened (TDataEvent); a data source
// passes it to its links while it is enabled and its data set is open. Each link keeps a window
// of BufferCount rows around the current one (a grid's visible rows): ActiveRecord is the
// current row's place in that window, and setting ActiveRecord makes the fields read that row
// (a grid draws row i by setting ActiveRecord to i, reading fields, and setting it back).

#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/data/DataSet.h"

class TDataLink;
using TDataChangeEvent = TMethodEvent<void(TObject* Sender, TField* Field)>;

class TDataSource : public TComponent {
  PUBLISHED_CLASS(TDataSource)

  explicit TDataSource(TComponent* AOwner);
  ~TDataSource() override;

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  // Off: links go inactive (controls stop following the cursor); on again: they resync.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  // The data set's state while enabled and assigned, else dsInactive.
  TDataSetState State() const { return FState; }
  // Puts the data set into edit mode when AutoEdit is on and it is browsing.
  void Edit();

  TNotifyEvent OnStateChange;
  TDataChangeEvent OnDataChange;  // field changes (Field set), record changes, scrolls, refreshes
  TNotifyEvent OnUpdateData;      // before a post: controls write their pending edits

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TDataSet;
  friend class TDataLink;
  void DataEvent(TDataEvent Event, NativeInt Info);
  void UpdateState();
  void AddLink(TDataLink* link);
  void RemoveLink(TDataLink* link);

  TDataSet* FDataSet = nullptr;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TDataSetState FState = dsInactive;
  std::vector<TDataLink*> FLinks;
};

class TDataLink : public TPersistent {
public:
  TDataLink();
  ~TDataLink() override;
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* Value);
  TDataSet* DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }
  // The data source is enabled and its data set open.
  bool Active() const { return FActive; }
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }

  Integer BufferCount() const { return FBufferCount; }
  void SetBufferCount(Integer Value);
  // Rows in the window (at most BufferCount).
  Integer RecordCount() const;
  Integer ActiveRecord() const;
  void SetActiveRecord(Integer Value);
  Integer MoveBy(Integer Distance);
  // Puts the data set into edit mode through the data source; false when that is not possible.
  bool Edit();
  // Asks the links to write their pending edits (UpdateData).
  void UpdateRecord();

protected:
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  // Distance: rows the window moved (positive: towards the end).
  virtual void DataSetScrolled(Integer Distance) { (void)Distance; DataSetChanged(); }
  virtual void EditingChanged() {}
  virtual void FocusControl(TField* Field) { (void)Field; }
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField* Field) { (void)Field; }
  virtual void UpdateData() {}

private:
  friend class TDataSource;
  friend class TDataSet;
  void SetActive(bool Value);
  void UpdateEditing();
  void DataEvent(TDataEvent Event, NativeInt Info);
  // Slides the window so the current row is in it; returns how far it moved.
  Integer UpdateWindow();

  TDataSource* FDataSource = nullptr;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
  Integer FBufferCount = 1;
  Integer FFirstView = 0;  // view position of the window's first row
};
