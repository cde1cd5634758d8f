#pragma once
// TDataSet: a cursor over the rows of a storage backend, with the framework's states, events,
// navigation, editing, filtering, bookmarks and data-source notifications.
//
// How a storage backend plugs in
// ------------------------------
// A descendant of TDataSet (TADOTable over SQLite, TMemoryDataSet in tests) implements
// CreateRowProvider(), which Open calls to get a TRowProvider for the rows to show. The data set
// then works only through that interface:
//   - OpenRows(defs): the columns (name, TFieldType, Size, Precision, Required), in column
//     order; the data set creates one TField per column (see Fields.h for the value types a
//     column of each type hands over).
//   - ReadKeys(filter, keys, filterApplied): the key of every row, in the order the data set
//     shows them (for a table: rowid order, so "the last row" is the last inserted). A key is
//     any Int64 that names the row for its lifetime (a rowid). When filter is not null the
//     provider may select only the matching rows itself (e.g. translate the tree of Filter.h into
//     SQL) and set filterApplied; otherwise it returns every key and the data set evaluates the
//     filter on the rows' values. The data set keeps only this key list, as runs of consecutive
//     keys (see RowKeys.h: a table without gaps is one run), so RecNo, RecordCount, MoveBy and
//     bookmarks are exact and cheap for large tables.
//   - ReadRows(keys, count, rows): the values of up to `count` rows (rows[i] gets one Variant
//     per column; rows comes holding the page read before, for the provider to overwrite). The
//     data set asks for a page of rows from the one it needs onwards and caches them, so a walk
//     with Next reads in ever larger pages; a key whose row is gone gives an empty vector.
//   - InsertRow(values, assigned): stores a new row (only the columns with assigned[i] set;
//     others take the backend's default) and returns its key. The data set puts the key at the
//     insert position and reads the row back (defaults, auto-increment values) when it is shown.
//   - UpdateRow(key, values, changed): writes the changed columns of a row.
//   - DeleteRow(key).
//   - CloseRows(): the data set is closing; the provider is freed afterwards.
// Failures raise EDatabaseError (or a descendant); the data set stays in its state (Post keeps
// the edit or insert state) and the key list is untouched. Transactions are the connection's
// business, not the data set's.
//
// Rows are positioned by index into the key list under the current filter: Delete moves to the
// next row (the new last one at the end); a row posted while a filter is in force stays visible
// until the filter is applied again (Filter/Filtered changed, Refresh), as an ADO recordset does.

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/data/Fields.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/Filter.h"
#include "platform/data/RowKeys.h"
#include "platform/system/Variant.h"

class TDataSource;
class TDataLink;

struct TFieldDefData {
  String Name;
  TFieldType DataType = ftUnknown;
  Integer Size = 0;       // string length, BCD scale, byte count
  Integer Precision = 0;  // BCD digits, float digits (0: the class default)
  bool Required = false;
};

class TRowProvider {
public:
  virtual ~TRowProvider() = default;
  virtual void OpenRows(std::vector<TFieldDefData>& defs) = 0;
  virtual void CloseRows() = 0;
  virtual void ReadKeys(const TFilterNode* filter, TRowKeys& keys, bool& filterApplied) = 0;
  virtual void ReadRows(const Int64* keys, Integer count, std::vector<std::vector<Variant>>& rows) = 0;
  virtual Int64 InsertRow(const std::vector<Variant>& values, const std::vector<bool>& assigned) = 0;
  virtual void UpdateRow(Int64 key, const std::vector<Variant>& values, const std::vector<bool>& changed) = 0;
  virtual void DeleteRow(Int64 key) = 0;
};

class TDataSet;
using TDataSetNotifyEvent = TMethodEvent<void(TDataSet* DataSet)>;
using TDataSetErrorEvent = TMethodEvent<void(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action)>;

class TDataSet : public TComponent {
  PUBLISHED_CLASS(TDataSet)

  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;

  // ---- Opening and state
  bool Active() const { return FState != dsInactive; }
  // While the component is being read from a form the value is kept and applied in Loaded.
  void SetActive(bool Value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }
  bool Modified() const { return FModified; }

  // ---- Navigation
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // Moves up to Distance rows; returns the rows moved (negative backwards). Moving past the
  // last row sets Eof and stays on it; past the first sets Bof.
  Integer MoveBy(Integer Distance);
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }
  // Rows under the current filter (every backend here can tell, so never -1); a closed set raises.
  Integer RecordCount() const;
  bool IsEmpty() const;
  // 1-based position of the current row (of the row a link is drawing); -1 when inactive, empty
  // or on the row being inserted.
  Integer RecNo() const;
  // EDatabaseError when Value is outside 1..RecordCount.
  void SetRecNo(Integer Value);
  virtual bool IsSequenced() const { return true; }
  // Positions on the first row (in view order) whose fields equal the values; KeyFields lists
  // names separated by ";" and KeyValues is one value or a variant array of them.
  bool Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options);
  // Reads the rows again from the backend (and re-applies the filter), staying on the same row
  // when it still exists.
  void Refresh();

  // What a browsing data set shows: its rows, the current one and the rows read for them. Kept
  // before a change that the backend may undo, it brings the rows back when the backend cannot be
  // read again (a database file that fails after a rolled-back write): the links show them from
  // memory as before, and nothing undone stays in view.
  struct TView {
    const TRowProvider* Provider = nullptr;  // the view belongs to this opening of the set
    String FilterText;
    bool Filtered = false;
    TRowKeys Keys;
    Integer Current = -1;
    bool Bof = true, Eof = true;
    std::vector<Int64> PageKeys;
    std::vector<std::vector<Variant>> PageRows;
    Integer PageStart = -1;
  };
  // A set of one page of rows or fewer has them all read first, so each can be shown again.
  TView SaveView() const;
  // Puts the view back when the set is still browsing the same rows (same opening, same filter);
  // false, with nothing changed, otherwise.
  bool RestoreView(TView View);

  // ---- Editing
  void Append();
  void Insert();
  // On an empty data set Edit starts an insert, as the framework does.
  void Edit();
  void Post();
  void Cancel();
  // Raises "Cannot perform this operation on an empty dataset" when there is no row.
  void Delete();
  void CheckBrowseMode();

  // ---- Fields
  TFields* Fields() { return &FFields; }
  const TFields* Fields() const { return &FFields; }
  Integer FieldCount() const { return FFields.Count(); }
  TField* FindField(const String& FieldName) const { return FFields.FindField(FieldName); }
  TField* FieldByName(const String& FieldName) const { return FFields.FieldByName(FieldName); }

  // ---- Filter
  const String& Filter() const { return FFilterText; }
  void SetFilter(const String& Value);
  bool Filtered() const { return FFiltered; }
  void SetFiltered(bool Value);

  // ---- Bookmarks (opaque bytes; empty when inactive or empty)
  TBookmark GetBookmark() const;
  // EDatabaseError "Record not found" for a row that is not in view (filtered out or deleted).
  void GotoBookmark(const TBookmark& Bookmark);
  void FreeBookmark(TBookmark& Bookmark) { Bookmark.clear(); }
  bool BookmarkValid(const TBookmark& Bookmark) const;
  // <0, 0, >0 by position in view; an empty bookmark orders first.
  Integer CompareBookmarks(const TBookmark& A, const TBookmark& B) const;

  // ---- Controls
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // ---- Events
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
  TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  TDataSetNotifyEvent BeforeRefresh, AfterRefresh, OnNewRecord;
  TDataSetErrorEvent OnPostError, OnDeleteError;

protected:
  // The backend for Open. Called once per Open; raising aborts the Open (the set stays closed).
  virtual std::unique_ptr<TRowProvider> CreateRowProvider() = 0;
  TRowProvider* Provider() const { return FProvider.get(); }
  void Loaded() override;
  void CheckActive() const;  // "Cannot perform this operation on a closed dataset"
  void CheckInactive() const;  // "Cannot perform this operation on an open dataset"
  void DataEvent(TDataEvent Event, NativeInt Info);

private:
  friend class TField;
  friend class TDataSource;
  friend class TDataLink;

  void OpenCursor();
  void CloseCursor();
  void SetState(TDataSetState Value);
  // Parses and binds the filter in force (nullptr when none); a bad filter raises.
  std::unique_ptr<TFilterNode> ActiveFilter(const String& text, bool filtered) const;
  void LoadKeys(const TFilterNode* filter);
  void ApplyFilter(const String& text, bool filtered);
  void StartInsert(bool append);
  void MoveTo(Integer index, bool bof, bool eof);
  void RunWithErrorHandler(const TDataSetErrorEvent& handler, const std::function<void()>& op);
  void ClearCache();

  // Rows as the links see them: during an insert the new row sits at FInsertPos.
  Integer ViewCount() const;
  Integer ViewPosition() const;                    // of the current row
  Integer KeyIndexAtView(Integer pos) const;       // -1 for the row being inserted
  Integer FindKey(Int64 key) const { return FKeys.Find(key); }  // index into FKeys, -1 when not in view
  const std::vector<Variant>& RowAt(Integer index) const;  // values of FKeys[index]

  // The values the fields read and write, by column.
  const Variant& FieldValue(Integer column) const;
  void SetFieldValue(TField* field, const Variant& value);

  // Data links.
  void AddDataSource(TDataSource* source);
  void RemoveDataSource(TDataSource* source);
  void SetActiveView(Integer viewPos) { FActiveView = viewPos == ViewPosition() ? -1 : viewPos; }

  std::unique_ptr<TRowProvider> FProvider;
  TFields FFields;
  TDataSetState FState = dsInactive;
  bool FStreamedActive = false;
  bool FEof = true;
  bool FBof = true;
  bool FModified = false;

  TRowKeys FKeys;                // rows in view
  Integer FCurrent = -1;         // index into FKeys; -1 when empty
  Integer FInsertPos = -1;       // dsInsert: where the new row goes
  Integer FPriorCurrent = -1;    // dsInsert: where Cancel returns
  Integer FActiveView = -1;      // a row a link is drawing (view position), -1 = current

  std::vector<Variant> FEditValues;  // dsEdit / dsInsert buffer
  std::vector<bool> FEditChanged;

  // Rows read from the provider: the page around the last row asked for.
  mutable std::vector<Int64> FPageKeys;
  mutable std::vector<std::vector<Variant>> FPageRows;
  mutable Integer FPageStart = -1;  // index into FKeys of FPageRows[0]

  String FFilterText;
  bool FFiltered = false;

  Integer FDisableCount = 0;
  TDataSetState FDisableState = dsInactive;
  std::vector<TDataSource*> FDataSources;
};
