/*
 * Routines to check, walk, bookmark and freeze an export source, each choosing by the kind in
 * TQExportSourceRefs. A walk starts with SourceFirst, may skip records, then alternates
 * IsSourceEof and SourceNext. Data sets and custom sources report their own end. List views and
 * string grids are counted out against the caller's RecordCounter, which therefore has to be kept
 * in step with the walk. Apart from that counter the routines keep no state of their own, except
 * the time of the last yield in each thread.
 */
#include "export/core/QExport4Sources.h"

#include <chrono>
#include <cstring>

#include "export/core/QExport4Locale.h"
#include "platform/data/DataSource.h"
#include "platform/system/Clock.h"

namespace QExport4 {

namespace {

// Stores a row number as its raw bytes, so that sources without bookmarks of their own fit the
// same TBookmark type as a data set. BookmarkInteger reads it back.
TBookmark IntegerBookmark(Integer value) {
  TBookmark bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// The size is the only check. An empty bookmark, which GetSourceBookmark gives for a missing
// component, fails it and leaves value as the caller set it.
bool BookmarkInteger(const TBookmark& bookmark, Integer& value) {
  if (bookmark.size() != sizeof value) return false;
  std::memcpy(&value, bookmark.data(), sizeof value);
  return true;
}

// The end of a list view or string grid: the rows left after skipping, bounded by a positive limit.
bool CountedEof(Integer rows, Integer SkipRecCount, Integer ExportRecCount, Integer RecordCounter) {
  // With 10 rows, 3 skipped and a limit of 5, left is 7 and then 5, so the end comes at counter 5;
  // with limit 0 it comes at 7. Skipping 12 of 10 rows gives -2, which counts as 0 and ends the
  // walk at once. The counter is compared with the rows after the skipped ones, so it has to count
  // from there.
  Integer left = rows - SkipRecCount;
  if (ExportRecCount > 0 && ExportRecCount < left) left = ExportRecCount;
  return RecordCounter >= (left > 0 ? left : 0);
}

}  // namespace

// The data-set branches below rely on this nullptr: a grid without a data source is treated like a
// missing data set.
TDataSet* TQExportSourceRefs::FieldDataSet() const {
  if (ExportSource == esDataSet) return DataSet;
  if (ExportSource == esDBGrid && DBGrid) return DBGrid->DataSource() ? DBGrid->DataSource()->DataSet() : nullptr;
  return nullptr;
}

void YieldAfterRow(Integer RecordCounter) {
  constexpr auto kTurnInterval = std::chrono::milliseconds(20);
  // Rows 0, 64, 128 and so on read the clock; the others return here at the cost of one division.
  if (RecordCounter % 64 != 0) return;
  // One time per thread, so that exports running in parallel do not put off each other's turns. It
  // starts at the clock's epoch, long past as a rule, so the first check normally yields.
  thread_local auto lastTurn = std::chrono::steady_clock::time_point();
  const auto now = std::chrono::steady_clock::now();
  if (now - lastTurn < kTurnInterval) return;
  lastTurn = now;
  Sleep(0);
}

String ExportSourceName(TQExportSource Kind) {
  switch (Kind) {
    case esDataSet: return u"DataSet";
    case esListView: return u"ListView";
    case esDBGrid: return u"DBGrid";
    case esStringGrid: return u"StringGrid";
    case esCustom: return u"CustomSource";
  }
  return String();
}

void ValidateExportSource(const TQExportSourceRefs& Source) {
  bool assigned = false;
  switch (Source.ExportSource) {
    case esDataSet: assigned = Source.DataSet != nullptr; break;
    case esListView: assigned = Source.ListView != nullptr; break;
    case esDBGrid: assigned = Source.FieldDataSet() != nullptr; break;
    case esStringGrid: assigned = Source.StringGrid != nullptr; break;
    case esCustom: assigned = Source.CustomSource != nullptr; break;
  }
  // A kind outside the switch leaves assigned false and raises as well, with an empty name in the
  // message.
  if (!assigned)
    throw Exception(LoadLocaleString(SQExportSourceNotAssigned), {ExportSourceName(Source.ExportSource)});
}

bool IsExportSourceActive(const TQExportSourceRefs& Source) {
  if (Source.ExportSource == esDataSet || Source.ExportSource == esDBGrid)
    return Source.FieldDataSet() && Source.FieldDataSet()->Active();
  return true;
}

// A missing component gives false, not true, so an answer of false does not prove that there are
// rows. ValidateExportSource tells the two cases apart.
bool IsExportSourceEmpty(const TQExportSourceRefs& Source) {
  switch (Source.ExportSource) {
    case esDataSet:
    case esDBGrid: return Source.FieldDataSet() && Source.FieldDataSet()->IsEmpty();
    case esListView: return Source.ListView && Source.ListView->Items()->Count() == 0;
    // Fixed rows hold no data: a grid of one row with one fixed row is empty.
    case esStringGrid: return Source.StringGrid && Source.StringGrid->RowCount() == Source.StringGrid->FixedRows();
    case esCustom: break;
  }
  return false;
}

void SourceFirst(const TQExportSourceRefs& Source) {
  switch (Source.ExportSource) {
    case esDataSet:
    case esDBGrid:
      // First is called on an open data set only; a closed one is left as it is.
      if (TDataSet* dataSet = Source.FieldDataSet(); dataSet && dataSet->Active()) dataSet->First();
      break;
    case esListView:
      if (Source.ListView && Source.ListView->Items()->Count() > 0)
        Source.ListView->SetSelected(Source.ListView->Items()->Item(0));
      break;
    case esStringGrid:
      // Rows count from 0, so with one fixed row the first data row is row 1, which equals
      // FixedRows.
      if (Source.StringGrid) Source.StringGrid->SetRow(Source.StringGrid->FixedRows());
      break;
    case esCustom:
      if (Source.CustomSource) Source.CustomSource->First();
      break;
  }
}

void SourceNext(const TQExportSourceRefs& Source, Integer& RecordCounter) {
  // The counter moves even when the component is missing or already on its last row. CountedEof
  // depends on that: it is all that ends a walk over a list view or a string grid.
  ++RecordCounter;
  switch (Source.ExportSource) {
    case esDataSet:
    case esDBGrid:
      if (TDataSet* dataSet = Source.FieldDataSet()) dataSet->Next();
      break;
    case esListView: break;
    case esStringGrid:
      // The current row stops at the last one: in a grid of 5 rows it stays at 4, while the
      // counter goes on and brings the end.
      if (Source.StringGrid && Source.StringGrid->Row() < Source.StringGrid->RowCount() - 1)
        Source.StringGrid->SetRow(Source.StringGrid->Row() + 1);
      break;
    case esCustom:
      if (Source.CustomSource) Source.CustomSource->Next();
      break;
  }
}

// The skip and limit counts affect list views and string grids only. For the other kinds a caller
// with a record limit has to test it separately. A missing component counts as at its end, so a
// loop over it never starts.
bool IsSourceEof(const TQExportSourceRefs& Source, Integer SkipRecCount, Integer ExportRecCount,
                 Integer RecordCounter) {
  switch (Source.ExportSource) {
    case esDataSet:
    case esDBGrid: {
      TDataSet* dataSet = Source.FieldDataSet();
      return !dataSet || dataSet->Eof() || dataSet->RecordCount() == 0;
    }
    case esListView:
      return !Source.ListView ||
             CountedEof(Source.ListView->Items()->Count(), SkipRecCount, ExportRecCount, RecordCounter);
    case esStringGrid:
      return !Source.StringGrid ||
             CountedEof(Source.StringGrid->RowCount() - Source.StringGrid->FixedRows(), SkipRecCount, ExportRecCount,
                        RecordCounter);
    case esCustom:
      // Without an OnGetNextRecord handler a custom source is at its end from the start, whatever
      // its Eof says.
      return !Source.CustomSource || Source.CustomSource->Eof() || !Source.CustomSource->OnGetNextRecord;
  }
  return true;
}

void SkipSourceRecords(const TQExportSourceRefs& Source, Integer& RecordCounter, TObject* Sender,
                       const TExportedRecordEvent& OnSkipped, Integer Count) {
  // The loop does not look for the end, so the counter rises by the full Count even on a shorter
  // source. From 0 with Count 3 the handler receives 1, 2 and 3.
  for (Integer i = 0; i < Count; ++i) {
    SourceNext(Source, RecordCounter);
    if (OnSkipped) OnSkipped(Sender, RecordCounter);
  }
}

TBookmark GetSourceBookmark(const TQExportSourceRefs& Source) {
  switch (Source.ExportSource) {
    case esDataSet:
    case esDBGrid: return Source.FieldDataSet() ? Source.FieldDataSet()->GetBookmark() : TBookmark();
    case esListView: {
      // The selection stands for the position of a list view; with nothing selected the bookmark
      // is empty.
      TListItem* selected = Source.ListView ? Source.ListView->Selected() : nullptr;
      return selected ? IntegerBookmark(selected->Index()) : TBookmark();
    }
    case esStringGrid: return Source.StringGrid ? IntegerBookmark(Source.StringGrid->Row()) : TBookmark();
    case esCustom: return Source.CustomSource ? IntegerBookmark(Source.CustomSource->RecNo()) : TBookmark();
  }
  return TBookmark();
}

void GotoSourceBookmark(const TQExportSourceRefs& Source, const TBookmark& Bookmark) {
  Integer position = 0;
  switch (Source.ExportSource) {
    case esDataSet:
    case esDBGrid:
      if (TDataSet* dataSet = Source.FieldDataSet(); dataSet && !Bookmark.empty()) dataSet->GotoBookmark(Bookmark);
      break;
    case esListView:
      // The result is ignored on purpose of the 0 above: an empty bookmark leaves position 0, so
      // the first item gets selected. The string grid and the custom source stay where they are in
      // that case.
      BookmarkInteger(Bookmark, position);
      if (Source.ListView && position < Source.ListView->Items()->Count())
        Source.ListView->SetSelected(Source.ListView->Items()->Item(position));
      break;
    case esStringGrid:
      if (Source.StringGrid && BookmarkInteger(Bookmark, position)) Source.StringGrid->SetRow(position);
      break;
    case esCustom:
      if (Source.CustomSource && BookmarkInteger(Bookmark, position)) Source.CustomSource->SetPosition(position);
      break;
  }
}

// A data set's bookmark goes back to the data set that made it; for the other kinds it is just
// bytes, and clearing them is enough.
void FreeSourceBookmark(const TQExportSourceRefs& Source, TBookmark& Bookmark) {
  if (TDataSet* dataSet = Source.FieldDataSet())
    dataSet->FreeBookmark(Bookmark);
  else
    Bookmark.clear();
}

// Each call needs one EnableSourceControls with the same components, also when the export fails,
// or the control stays frozen. String grids and custom sources have nothing to hold back here.
void DisableSourceControls(const TQExportSourceRefs& Source) {
  if (TDataSet* dataSet = Source.FieldDataSet())
    dataSet->DisableControls();
  else if (Source.ExportSource == esListView && Source.ListView)
    Source.ListView->Items()->BeginUpdate();
}

void EnableSourceControls(const TQExportSourceRefs& Source) {
  if (TDataSet* dataSet = Source.FieldDataSet())
    dataSet->EnableControls();
  else if (Source.ExportSource == esListView && Source.ListView)
    Source.ListView->Items()->EndUpdate();
}

}  // namespace QExport4
