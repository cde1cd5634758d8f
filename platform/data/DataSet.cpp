/*
 * Holds the contents of a data set as a list of row keys and reads the rows themselves from a row
 * provider, page by page, when a value is asked for. Opening creates the provider, builds the
 * fields from its column definitions and loads the keys; navigation then moves an index through
 * that list. Edits and inserts work on a separate value buffer, which Post hands to the provider
 * and Cancel drops. When the key list changes, the cached page must be cleared or replaced with
 * it. Attached data sources hear of changes through DataEvent.
 */
#include "platform/data/DataSet.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/data/DataSource.h"
#include "platform/system/StringUtils.h"

namespace {

// Rows read from the backend at a time while walking, and while filtering in memory.
constexpr Integer kPageRows = 64;
// A walk from page to page (an export, a report) reads ever larger pages up to this many rows:
// each read has a fixed cost in the backend (a statement, the file's lock).
constexpr Integer kLongestPageRows = 2048;
// Filtering in memory has to read every key's row, so it uses larger batches than browsing: 2500
// keys take three reads of 1024, 1024 and 452 rows.
constexpr Integer kFilterRows = 1024;

// One shared Null, so that FieldValue and Locate can hand out a reference where no stored value
// exists.
const Variant& NullValue() {
  static const Variant null = Null();
  return null;
}

}  // namespace

const TClassInfo& TDataSet::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TDataSet, TComponent>(u"TDataSet")
                                     .Property(u"Active", &TDataSet::Active, &TDataSet::SetActive)
                                     .Default(false)
                                     .Property(u"Filter", &TDataSet::Filter, &TDataSet::SetFilter)
                                     .Property(u"Filtered", &TDataSet::Filtered, &TDataSet::SetFiltered)
                                     .Default(false)
                                     .Property(u"BeforeOpen", &TDataSet::BeforeOpen)
                                     .Property(u"AfterOpen", &TDataSet::AfterOpen)
                                     .Property(u"BeforeClose", &TDataSet::BeforeClose)
                                     .Property(u"AfterClose", &TDataSet::AfterClose)
                                     .Property(u"BeforeInsert", &TDataSet::BeforeInsert)
                                     .Property(u"AfterInsert", &TDataSet::AfterInsert)
                                     .Property(u"BeforeEdit", &TDataSet::BeforeEdit)
                                     .Property(u"AfterEdit", &TDataSet::AfterEdit)
                                     .Property(u"BeforePost", &TDataSet::BeforePost)
                                     .Property(u"AfterPost", &TDataSet::AfterPost)
                                     .Property(u"BeforeCancel", &TDataSet::BeforeCancel)
                                     .Property(u"AfterCancel", &TDataSet::AfterCancel)
                                     .Property(u"BeforeDelete", &TDataSet::BeforeDelete)
                                     .Property(u"AfterDelete", &TDataSet::AfterDelete)
                                     .Property(u"BeforeScroll", &TDataSet::BeforeScroll)
                                     .Property(u"AfterScroll", &TDataSet::AfterScroll)
                                     .Property(u"BeforeRefresh", &TDataSet::BeforeRefresh)
                                     .Property(u"AfterRefresh", &TDataSet::AfterRefresh)
                                     .Property(u"OnNewRecord", &TDataSet::OnNewRecord)
                                     .Property(u"OnPostError", &TDataSet::OnPostError)
                                     .Property(u"OnDeleteError", &TDataSet::OnDeleteError)
                                     .Build();
  return info;
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner), FFields(this) {}

TDataSet::~TDataSet() {
  Destroying();
  if (Active()) {
    // The state is set directly rather than through SetActive, so BeforeClose and AfterClose do
    // not run on an object that is being destroyed.
    FState = dsInactive;
    CloseCursor();
  }
  while (!FDataSources.empty()) FDataSources.back()->SetDataSet(nullptr);
}

// ---- Opening and closing ------------------------------------------------------------------------

void TDataSet::SetActive(bool Value) {
  // A streamed Active can arrive before the filter, the events or a subclass's own properties. It
  // is only noted here, and Loaded opens the set once everything has been read.
  if (ComponentState().Contains(csLoading)) {
    FStreamedActive = Value;
    return;
  }
  if (Value == Active()) return;
  if (Value) {
    BeforeOpen(this);
    try {
      OpenCursor();
    } catch (...) {
      // A failure may come after the provider and some fields exist. CloseCursor drops them, and
      // as the state has not yet left dsInactive the set simply stays closed.
      CloseCursor();
      throw;
    }
    // An empty set has position -1 with Bof and Eof both true; otherwise the first row is current
    // and only Bof is true.
    FCurrent = FKeys.empty() ? -1 : 0;
    FBof = true;
    FEof = FKeys.empty();
    SetState(dsBrowse);
    AfterOpen(this);
    if (!FKeys.empty()) AfterScroll(this);
  } else {
    bool destroying = ComponentState().Contains(csDestroying);
    if (!destroying) BeforeClose(this);
    // The state changes while the fields still exist, so sources told of the closing can still
    // reach them; FieldValue already answers Null by then.
    SetState(dsInactive);
    CloseCursor();
    if (!destroying) AfterClose(this);
  }
}

void TDataSet::Loaded() {
  TComponent::Loaded();
  if (FStreamedActive) SetActive(true);
}

void TDataSet::OpenCursor() {
  FProvider = CreateRowProvider();
  std::vector<TFieldDefData> defs;
  FProvider->OpenRows(defs);
  for (std::size_t i = 0; i < defs.size(); ++i) {
    auto field = CreateField(this, defs[i].Name, defs[i].DataType, defs[i].Size, defs[i].Precision);
    // Field numbers start at 1 and follow the provider's column order. FieldNo() - 1 is the index
    // into row vectors and edit buffers throughout, so this order must not change while the set is
    // open.
    field->FFieldNo = static_cast<Integer>(i) + 1;
    field->SetRequired(defs[i].Required);
    FFields.Add(std::move(field));
  }
  // The filter comes after the loop because BindFilter resolves its names against FFields.
  auto filter = ActiveFilter(FFilterText, FFiltered);
  LoadKeys(filter.get());
}

void TDataSet::CloseCursor() {
  if (FProvider) {
    // FProvider is already empty while CloseRows runs, so a nested call to CloseCursor would not
    // close the same provider twice.
    std::unique_ptr<TRowProvider> provider = std::move(FProvider);
    provider->CloseRows();
  }
  FFields.Clear();
  FKeys.clear();
  FCurrent = FInsertPos = FPriorCurrent = FActiveView = -1;
  FEditValues.clear();
  FEditChanged.clear();
  FModified = false;
  FEof = FBof = true;
  ClearCache();
}

void TDataSet::SetState(TDataSetState Value) {
  if (Value == FState) return;
  FState = Value;
  if (Value == dsBrowse || Value == dsInactive) FModified = false;
  DataEvent(deUpdateState, 0);
}

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset", const_cast<TDataSet*>(this));
}

void TDataSet::CheckInactive() const {
  if (Active()) DatabaseError(u"Cannot perform this operation on an open dataset", const_cast<TDataSet*>(this));
}

// ---- Rows ---------------------------------------------------------------------------------------

std::unique_ptr<TFilterNode> TDataSet::ActiveFilter(const String& text, bool filtered) const {
  // A null result means that every row is wanted, either because filtering is off or because the
  // parser returned no tree for the text.
  if (!filtered) return nullptr;
  auto filter = ParseFilter(text);
  if (filter) BindFilter(*filter, FFields);
  return filter;
}

// Asks the provider for the keys and, if it reports through applied that it did not use the filter
// itself, tests the rows here batch by batch. FKeys is replaced only at the end, so an exception
// during reading leaves the old list in place. FCurrent is not touched: the caller must set a
// position that fits the new list.
void TDataSet::LoadKeys(const TFilterNode* filter) {
  TRowKeys keys;
  bool applied = false;
  FProvider->ReadKeys(filter, keys, applied);
  if (filter && !applied) {
    TRowKeys matching;
    std::vector<Int64> page;
    std::vector<std::vector<Variant>> rows;
    for (std::size_t start = 0; start < keys.size(); start += kFilterRows) {
      Integer count = static_cast<Integer>(std::min<std::size_t>(kFilterRows, keys.size() - start));
      keys.CopyTo(start, count, page);
      rows.clear();
      FProvider->ReadRows(page.data(), count, rows);
      // A row that comes back empty or not at all is left out of the result. Matching keys keep
      // the provider's order.
      for (Integer i = 0; i < count && i < static_cast<Integer>(rows.size()); ++i)
        if (!rows[i].empty() && FilterMatches(*filter, rows[i])) matching.push_back(page[i]);
    }
    keys = std::move(matching);
  }
  FKeys = std::move(keys);
  ClearCache();
}

void TDataSet::ClearCache() {
  FPageKeys.clear();
  FPageRows.clear();
  FPageStart = -1;
}

// While inserting, the view has one more row than the key list, as the new row has no key before
// it is posted.
Integer TDataSet::ViewCount() const {
  return static_cast<Integer>(FKeys.size()) + (FState == dsInsert ? 1 : 0);
}

Integer TDataSet::ViewPosition() const { return FState == dsInsert ? FInsertPos : FCurrent; }

// The row index behind a view position: -1 for the row being inserted.
Integer TDataSet::KeyIndexAtView(Integer pos) const {
  // With five keys and an insert at position 2, views 0 and 1 map to the same index, view 2 gives
  // -1, and views 3 to 5 map to indexes 2 to 4.
  if (FState != dsInsert || pos < FInsertPos) return pos;
  return pos == FInsertPos ? -1 : pos - 1;
}

// Returns the row from the cached page, reading another page if needed. The reference points into
// that page, so a later call that reads a new page invalidates it; copy the row to keep it. An
// index out of range gives an empty row.
const std::vector<Variant>& TDataSet::RowAt(Integer index) const {
  static const std::vector<Variant> none;
  if (index < 0 || index >= static_cast<Integer>(FKeys.size())) return none;
  Integer cached = index - FPageStart;
  // Comparing the key as well as the position stops a page from answering for a row whose place in
  // FKeys has shifted.
  if (FPageStart >= 0 && cached >= 0 && cached < static_cast<Integer>(FPageKeys.size()) &&
      FPageKeys[cached] == FKeys[index])
    return FPageRows[cached];
  // Walking backwards reads the page that ends here; otherwise the one that starts here.
  Integer start = FPageStart >= 0 && index < FPageStart ? std::max(0, index - kPageRows + 1) : index;
  const Integer cachedRows = static_cast<Integer>(FPageKeys.size());
  // Only a step to the row right after the page counts as walking on, and it doubles the page:
  // after rows 0 to 63, index 64 reads 128 rows, index 192 reads 256, and so on up to 2048. A jump
  // elsewhere goes back to 64.
  const bool nextPage = FPageStart >= 0 && index == FPageStart + cachedRows;
  const Integer wanted = nextPage ? std::min(std::max(kPageRows, cachedRows * 2), kLongestPageRows) : kPageRows;
  // Going back from a page that starts at 200, index 199 gives start 136 and reads rows 136 to
  // 199. The count is cut off at the end of the key list.
  Integer count = std::min<Integer>(wanted, static_cast<Integer>(FKeys.size()) - start);
  FKeys.CopyTo(start, count, FPageKeys);
  FProvider->ReadRows(FPageKeys.data(), count, FPageRows);
  // Gives each key of the page a row even if the provider returned fewer; a missing row is then
  // empty, and FieldValue reads it as Null.
  FPageRows.resize(count);
  FPageStart = start;
  return FPageRows[index - start];
}

const Variant& TDataSet::FieldValue(Integer column) const {
  if (FState == dsInactive || column < 0) return NullValue();
  // FActiveView, when set, lets a value be read from another row without moving the current one.
  // The edit buffer answers only for the row being edited; other rows still come from the cache.
  Integer view = FActiveView >= 0 ? FActiveView : ViewPosition();
  if ((FState == dsEdit || FState == dsInsert) && view == ViewPosition())
    return column < static_cast<Integer>(FEditValues.size()) ? FEditValues[column] : NullValue();
  const std::vector<Variant>& row = RowAt(KeyIndexAtView(view));
  return column < static_cast<Integer>(row.size()) ? row[column] : NullValue();
}

void TDataSet::SetFieldValue(TField* field, const Variant& value) {
  if (FState != dsEdit && FState != dsInsert) DatabaseError(u"Dataset not in edit or insert mode", this);
  if (field->ReadOnly()) DatabaseErrorFmt(u"Field '%s' cannot be modified", {field->DisplayName()}, this);
  Integer column = field->FieldNo() - 1;
  FEditValues[column] = value;
  // The changed flags go to the provider along with the values in Post, which lets it tell
  // assigned columns from untouched ones.
  FEditChanged[column] = true;
  FModified = true;
  DataEvent(deFieldChange, reinterpret_cast<NativeInt>(field));
}

// ---- Navigation ---------------------------------------------------------------------------------

Integer TDataSet::RecordCount() const {
  CheckActive();
  return static_cast<Integer>(FKeys.size());
}

bool TDataSet::IsEmpty() const { return !Active() || (FKeys.empty() && FState != dsInsert); }

Integer TDataSet::RecNo() const {
  // RecNo is -1 whenever there is no current row, and also for the row being inserted, which has
  // no index in FKeys yet.
  if (!Active() || FCurrent < 0) return -1;
  const Integer index = KeyIndexAtView(FActiveView >= 0 ? FActiveView : ViewPosition());
  return index < 0 ? -1 : index + 1;
}

void TDataSet::MoveTo(Integer index, bool bof, bool eof) {
  FCurrent = index;
  FBof = bof;
  FEof = eof;
  DataEvent(deDataSetChange, 0);
}

void TDataSet::First() {
  CheckActive();
  CheckBrowseMode();
  BeforeScroll(this);
  MoveTo(FKeys.empty() ? -1 : 0, true, FKeys.empty());
  AfterScroll(this);
}

void TDataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  BeforeScroll(this);
  MoveTo(static_cast<Integer>(FKeys.size()) - 1, FKeys.empty(), true);
  AfterScroll(this);
}

// Moves by up to Distance rows and returns the distance really covered. With ten rows and index 7
// current, MoveBy(5) aims at 12, stops at 9, sets Eof and returns 2. Eof is set only by trying to
// pass the last row, so a loop that runs until Eof still handles that row.
Integer TDataSet::MoveBy(Integer Distance) {
  CheckActive();
  CheckBrowseMode();
  Integer moved = 0;
  BeforeScroll(this);
  if ((Distance > 0 && !FEof) || (Distance < 0 && !FBof)) {
    FBof = FEof = false;
    Int64 count = static_cast<Int64>(FKeys.size());
    // The sum is formed in 64 bits, as a very large Distance would overflow an Integer.
    Int64 target = static_cast<Int64>(FCurrent) + Distance;
    if (count == 0) {
      FBof = FEof = true;
    } else if (target >= count) {
      target = count - 1;
      FEof = true;
    } else if (target < 0) {
      target = 0;
      FBof = true;
    }
    if (count > 0) {
      moved = static_cast<Integer>(target - FCurrent);
      FCurrent = static_cast<Integer>(target);
      // A move that only ran into an end leaves the row as it was, so sources are not notified,
      // although AfterScroll still runs.
      if (moved != 0) DataEvent(deDataSetScroll, moved);
    }
  }
  AfterScroll(this);
  return moved;
}

void TDataSet::SetRecNo(Integer Value) {
  CheckActive();
  CheckBrowseMode();
  Integer count = static_cast<Integer>(FKeys.size());
  if (Value < 1 || Value > count)
    DatabaseErrorFmt(u"Record number %d is outside 1 to %d", {Value, count}, this);
  if (Value - 1 == FCurrent) return;
  BeforeScroll(this);
  MoveTo(Value - 1, false, false);
  AfterScroll(this);
}

// Walks the keys from the first row and stops at the first one whose listed fields all match.
// Fields are separated by semicolons, with one value for each, given as an array when there are
// several. Without a match the current row stays where it is.
bool TDataSet::Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) {
  CheckActive();
  CheckBrowseMode();
  std::vector<TField*> fields;
  String rest = KeyFields;
  for (;;) {
    std::size_t sep = rest.find(u';');
    String name = Trim(rest.substr(0, sep));
    if (!name.empty()) fields.push_back(FieldByName(name));
    if (sep == String::npos) break;
    rest = rest.substr(sep + 1);
  }
  if (fields.empty()) return false;
  std::vector<Variant> wanted;
  if (VarIsArray(KeyValues)) {
    for (Integer i = VarArrayLowBound(KeyValues, 1); i <= VarArrayHighBound(KeyValues, 1); ++i)
      wanted.push_back(KeyValues.GetElement({i}));
  } else {
    wanted.push_back(KeyValues);
  }
  if (wanted.size() != fields.size())
    DatabaseErrorFmt(u"Locate was given %d values for %d fields", {static_cast<int>(wanted.size()), static_cast<int>(fields.size())}, this);

  auto matches = [&](const std::vector<Variant>& row) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const Variant& stored = static_cast<std::size_t>(fields[f]->FieldNo() - 1) < row.size()
                                  ? row[fields[f]->FieldNo() - 1] : NullValue();
      bool storedNull = VarIsNull(stored) || VarIsEmpty(stored);
      // A Null or Unassigned search value matches only a stored Null, and a stored Null matches
      // nothing else.
      if (VarIsNull(wanted[f]) || VarIsEmpty(wanted[f])) {
        if (!storedNull) return false;
        continue;
      }
      if (storedNull) return false;
      if (VarIsStr(stored) || VarIsStr(wanted[f])) {
        String a = VarToStr(stored), b = VarToStr(wanted[f]);
        // Cutting the stored text to the length of the wanted one makes a prefix test: "Smithson"
        // becomes "Smith" when "Smith" is sought, while a shorter "Smit" stays as it is and fails.
        if (Options.Contains(loPartialKey) && a.size() > b.size()) a.resize(b.size());
        if (Options.Contains(loCaseInsensitive) ? !AnsiSameText(a, b) : a != b) return false;
        continue;
      }
      // Values that cannot be compared count as different instead of ending the search.
      try {
        if (VarCompareValue(stored, wanted[f]) != vrEqual) return false;
      } catch (const EVariantError&) {
        return false;
      }
    }
    return true;
  };
  for (Integer i = 0; i < static_cast<Integer>(FKeys.size()); ++i) {
    if (!matches(RowAt(i))) continue;
    if (i != FCurrent) {
      BeforeScroll(this);
      MoveTo(i, false, false);
      AfterScroll(this);
    } else {
      FBof = FEof = false;
    }
    return true;
  }
  return false;
}

void TDataSet::Refresh() {
  CheckActive();
  CheckBrowseMode();
  BeforeRefresh(this);
  Int64 key = FCurrent >= 0 ? FKeys[FCurrent] : -1;
  Integer old = FCurrent;
  auto filter = ActiveFilter(FFilterText, FFiltered);
  LoadKeys(filter.get());
  Integer pos = key >= 0 ? FindKey(key) : -1;
  // If the row is gone, the position stays as close as it can: index 4 in a list that shrank to
  // four keys becomes 3, and an empty list gives -1.
  if (pos < 0) pos = std::min(std::max(old, 0), static_cast<Integer>(FKeys.size()) - 1);
  MoveTo(pos, FKeys.empty(), FKeys.empty());
  AfterRefresh(this);
}

TDataSet::TView TDataSet::SaveView() const {
  TView view;
  if (FState != dsBrowse) return view;
  // A key list that fits in one page has its rows loaded first, so the saved view carries all of
  // them and restoring it needs no read.
  if (!FKeys.empty() && FKeys.size() <= static_cast<std::size_t>(kPageRows)) RowAt(0);
  view.Provider = FProvider.get();
  view.FilterText = FFilterText;
  view.Filtered = FFiltered;
  view.Keys = FKeys;
  view.Current = FCurrent;
  view.Bof = FBof;
  view.Eof = FEof;
  view.PageKeys = FPageKeys;
  view.PageRows = FPageRows;
  view.PageStart = FPageStart;
  return view;
}

bool TDataSet::RestoreView(TView View) {
  // A view fits only the provider and filter it was taken with; after either has changed it is
  // refused, and the caller has to load the rows in another way.
  if (FState != dsBrowse || View.Provider == nullptr || View.Provider != FProvider.get() ||
      View.FilterText != FFilterText || View.Filtered != FFiltered)
    return false;
  FKeys = std::move(View.Keys);
  FCurrent = View.Current;
  FBof = View.Bof;
  FEof = View.Eof;
  FPageKeys = std::move(View.PageKeys);
  FPageRows = std::move(View.PageRows);
  FPageStart = View.PageStart;
  DataEvent(deDataSetChange, 0);
  return true;
}

// ---- Editing ------------------------------------------------------------------------------------

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode, 0);
  if (FState == dsEdit || FState == dsInsert) {
    // This event must come before FModified is tested: a control that now writes its pending text
    // to a field sets the flag through SetFieldValue. An edit without changes is cancelled, so an
    // untouched new row disappears.
    DataEvent(deUpdateRecord, 0);
    if (FModified) Post();
    else Cancel();
  }
}

void TDataSet::StartInsert(bool append) {
  CheckActive();
  CheckBrowseMode();
  BeforeInsert(this);
  BeforeScroll(this);
  // FCurrent keeps its value during the insert; the copy is what Cancel goes back to.
  FPriorCurrent = FCurrent;
  // Insert puts the new row before the current one, Append after the last. In an empty set both
  // give position 0.
  FInsertPos = append ? static_cast<Integer>(FKeys.size()) : std::max(FCurrent, 0);
  FEditValues.assign(FFields.Count(), Null());
  FEditChanged.assign(FFields.Count(), false);
  FBof = FEof = false;
  SetState(dsInsert);
  // SetState clears the flag only for browsing and closing, so it is cleared here. This comes
  // before OnNewRecord, so defaults assigned there count as changes and the row is posted rather
  // than cancelled on leaving it.
  FModified = false;
  OnNewRecord(this);
  DataEvent(deDataSetChange, 0);
  AfterInsert(this);
  AfterScroll(this);
}

void TDataSet::Append() { StartInsert(true); }
void TDataSet::Insert() { StartInsert(false); }

void TDataSet::Edit() {
  if (FState == dsEdit || FState == dsInsert) return;
  CheckActive();
  if (FKeys.empty()) {
    Insert();
    return;
  }
  BeforeEdit(this);
  FEditValues = RowAt(FCurrent);
  // SetFieldValue and Post index the buffer without a check, so it needs one element per field
  // even if the row could not be read.
  FEditValues.resize(FFields.Count(), Null());
  FEditChanged.assign(FFields.Count(), false);
  SetState(dsEdit);
  FModified = false;
  DataEvent(deRecordChange, 0);
  AfterEdit(this);
}

// Repeats op until it succeeds or the handler gives up. daFail, also the default, raises the error
// again, daAbort leaves through Abort, and another action tries once more. As op may run several
// times, it must change the data set's own state only after the provider call has succeeded.
void TDataSet::RunWithErrorHandler(const TDataSetErrorEvent& handler, const std::function<void()>& op) {
  for (;;) {
    try {
      op();
      return;
    } catch (EDatabaseError& e) {
      if (!handler) throw;
      TDataAction action = daFail;
      handler(this, e, action);
      if (action == daFail) throw;
      if (action == daAbort) Abort();
    }
  }
}

void TDataSet::Post() {
  CheckActive();
  if (FState != dsEdit && FState != dsInsert) return;
  DataEvent(deUpdateRecord, 0);
  BeforePost(this);
  // An error here or in the provider leaves the state and the edit buffer as they are, so the user
  // can correct the values and post again.
  for (const auto& field : FFields.FList) {
    const Variant& v = FEditValues[field->FieldNo() - 1];
    if (field->Required() && (VarIsNull(v) || VarIsEmpty(v)))
      DatabaseErrorFmt(u"Field '%s' must have a value", {field->DisplayName()}, this);
  }
  if (FState == dsInsert) {
    RunWithErrorHandler(OnPostError, [this] {
      Int64 key = FProvider->InsertRow(FEditValues, FEditChanged);
      // The key goes where the row was being inserted, without a new sort or filter test. A row
      // that does not match the filter therefore stays visible until the keys are loaded again.
      FKeys.insert(FInsertPos, key);
      FCurrent = FInsertPos;
    });
    FInsertPos = FPriorCurrent = -1;
  } else {
    RunWithErrorHandler(OnPostError, [this] { FProvider->UpdateRow(FKeys[FCurrent], FEditValues, FEditChanged); });
  }
  // The cached page still holds the values from before the edit, or positions from before the
  // insert.
  ClearCache();
  FEditValues.clear();
  FEditChanged.clear();
  SetState(dsBrowse);
  DataEvent(deDataSetChange, 0);
  AfterPost(this);
}

void TDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  BeforeCancel(this);
  if (FState == dsInsert) {
    FCurrent = FPriorCurrent;
    FInsertPos = FPriorCurrent = -1;
    FBof = FEof = FKeys.empty();
  }
  FEditValues.clear();
  FEditChanged.clear();
  SetState(dsBrowse);
  DataEvent(deDataSetChange, 0);
  AfterCancel(this);
}

void TDataSet::Delete() {
  CheckActive();
  // A row being inserted is not in the backend yet, so deleting it only means dropping it.
  if (FState == dsInsert) {
    Cancel();
    return;
  }
  if (FKeys.empty()) DatabaseError(u"Cannot perform this operation on an empty dataset", this);
  // Only the event is sent, not CheckBrowseMode, since posting pending changes to a row about to
  // be deleted would be pointless; they are dropped below.
  DataEvent(deCheckBrowseMode, 0);
  BeforeDelete(this);
  BeforeScroll(this);
  RunWithErrorHandler(OnDeleteError, [this] { FProvider->DeleteRow(FKeys[FCurrent]); });
  FKeys.erase(FCurrent);
  // The next row moves up into the same index. After deleting the last of five rows, index 4
  // becomes 3; after deleting the only row it becomes -1.
  if (FCurrent >= static_cast<Integer>(FKeys.size())) FCurrent = static_cast<Integer>(FKeys.size()) - 1;
  ClearCache();
  FEditValues.clear();
  FEditChanged.clear();
  FBof = FEof = FKeys.empty();
  SetState(dsBrowse);
  DataEvent(deDataSetChange, 0);
  AfterDelete(this);
  AfterScroll(this);
}

// ---- Filter -------------------------------------------------------------------------------------

void TDataSet::ApplyFilter(const String& text, bool filtered) {
  // A pending edit is settled first, because its row is known by its index in the key list that is
  // about to be replaced. The callers store the new setting only after this returns and then call
  // First, which gives FCurrent a place in the new list.
  CheckBrowseMode();
  auto filter = ActiveFilter(text, filtered);  // a bad filter raises before anything changes
  LoadKeys(filter.get());
}

void TDataSet::SetFilter(const String& Value) {
  if (Value == FFilterText) return;
  if (Active() && FFiltered) {
    ApplyFilter(Value, true);
    FFilterText = Value;
    First();
  } else {
    // While the set is closed or unfiltered the text is only stored; a mistake in it shows when
    // the filter is next used.
    FFilterText = Value;
  }
}

void TDataSet::SetFiltered(bool Value) {
  if (Value == FFiltered) return;
  if (Active()) {
    ApplyFilter(FFilterText, Value);
    FFiltered = Value;
    First();
  } else {
    FFiltered = Value;
  }
}

// ---- Bookmarks ----------------------------------------------------------------------------------

namespace {

// A bookmark is the row's key as eight bytes, lowest byte first, so key 258 is 2, 1 and six zeros.
// Holding the key and not the position, it still finds its row after a refresh or a filter change,
// as long as the row is in the list.
bool DecodeBookmark(const TBookmark& bookmark, Int64& key) {
  if (bookmark.size() != sizeof(Int64)) return false;
  UInt64 bits = 0;
  for (std::size_t i = 0; i < sizeof(Int64); ++i) bits |= static_cast<UInt64>(bookmark[i]) << (8 * i);
  key = static_cast<Int64>(bits);
  return true;
}

}  // namespace

TBookmark TDataSet::GetBookmark() const {
  if (!Active() || FState == dsInsert || FCurrent < 0) return TBookmark();
  TBookmark bookmark(sizeof(Int64));
  UInt64 bits = static_cast<UInt64>(FKeys[FCurrent]);
  for (std::size_t i = 0; i < sizeof(Int64); ++i) bookmark[i] = static_cast<Byte>(bits >> (8 * i));
  return bookmark;
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
  // An empty bookmark, which GetBookmark gives when there is no posted current row, is ignored;
  // one that cannot be decoded or found raises an error.
  if (Bookmark.empty()) return;
  CheckActive();
  CheckBrowseMode();
  Int64 key = 0;
  Integer pos = DecodeBookmark(Bookmark, key) ? FindKey(key) : -1;
  if (pos < 0) DatabaseError(u"Record not found", this);
  BeforeScroll(this);
  MoveTo(pos, false, false);
  AfterScroll(this);
}

bool TDataSet::BookmarkValid(const TBookmark& Bookmark) const {
  Int64 key = 0;
  return Active() && DecodeBookmark(Bookmark, key) && FindKey(key) >= 0;
}

// Orders bookmarks by their place in the current key list, with an empty one before the others. If
// either row is not in the list, the key values decide.
Integer TDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) const {
  if (A.empty() || B.empty()) return A.empty() == B.empty() ? 0 : (A.empty() ? -1 : 1);
  Int64 ka = 0, kb = 0;
  DecodeBookmark(A, ka);
  DecodeBookmark(B, kb);
  if (ka == kb) return 0;
  Integer pa = FindKey(ka), pb = FindKey(kb);
  if (pa < 0 || pb < 0) return ka < kb ? -1 : 1;
  return pa < pb ? -1 : 1;
}

// ---- Controls and data sources ------------------------------------------------------------------

void TDataSet::DisableControls() {
  // Calls nest, and only the outermost one notes the state, for EnableControls to compare with
  // later.
  if (FDisableCount++ == 0) FDisableState = FState;
}

void TDataSet::EnableControls() {
  if (FDisableCount == 0 || --FDisableCount > 0) return;
  // Events sent while controls were disabled are dropped, not queued. One state event, if the
  // state differs, and one change event bring the sources up to date.
  if (FDisableState != FState) DataEvent(deUpdateState, 0);
  if (FDisableState != dsInactive && FState != dsInactive) DataEvent(deDataSetChange, 0);
}

void TDataSet::DataEvent(TDataEvent Event, NativeInt Info) {
  // The row override is cleared even while controls are disabled, since its view position may mean
  // another row after the change.
  if (Event == deDataSetChange || Event == deDataSetScroll || Event == deUpdateState) FActiveView = -1;
  if (FDisableCount > 0 || ComponentState().Contains(csDestroying)) return;
  // By index rather than over a copy, as this runs on every move; a source that detaches while
  // handling the event leaves its successor at the same index.
  for (std::size_t i = 0; i < FDataSources.size();) {
    TDataSource* source = FDataSources[i];
    source->DataEvent(Event, Info);
    // The index moves on only if the same source is still there; otherwise its successor now has
    // this index and would be skipped.
    if (i < FDataSources.size() && FDataSources[i] == source) ++i;
  }
}

void TDataSet::AddDataSource(TDataSource* source) { FDataSources.push_back(source); }

void TDataSet::RemoveDataSource(TDataSource* source) {
  FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), source), FDataSources.end());
}
