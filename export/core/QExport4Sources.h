#pragma once
// The five kinds of export source behind one set of routines: each takes the source kind and the
// candidate components and does what that kind needs. A data grid is read through its data
// source's data set; a list view by item index (only the caller's record counter moves); a string
// grid by its current row; a custom source by its record number.

#include "export/core/QExport4CustomSource.h"
#include "export/core/QExport4Types.h"
#include "platform/classes/Events.h"
#include "platform/controls/DBGrids.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListView.h"
#include "platform/data/DataSet.h"

namespace QExport4 {

// The source kind with the components an exporter (or the export dialog) holds for each kind.
struct TQExportSourceRefs {
  TQExportSource ExportSource = esDataSet;
  TDataSet* DataSet = nullptr;
  TqeCustomSource4* CustomSource = nullptr;
  TStringGrid* StringGrid = nullptr;
  TListView* ListView = nullptr;
  TDBGrid* DBGrid = nullptr;

  // The data set of a data-set or data-grid source; nullptr for the others or when missing.
  TDataSet* FieldDataSet() const;
};

using TExportedRecordEvent = TMethodEvent<void(TObject* Sender, Integer RecNo)>;

// The zero-length sleep of a walk over the rows, which gives other threads a turn. On a busy
// machine each turn given away costs far more than a row's work, so the walk gives one when a
// few hundredths of a second have passed since its last (the clock is read every 64th row).
void YieldAfterRow(Integer RecordCounter);

// "DataSet", "ListView", "DBGrid", "StringGrid", "CustomSource".
String ExportSourceName(TQExportSource Kind);

// Raises message 34014 with the kind's name when the kind's component is missing (a data grid
// also needs a data source with a data set).
void ValidateExportSource(const TQExportSourceRefs& Source);
// Data sets (and a grid's) must be open; the other kinds always are.
bool IsExportSourceActive(const TQExportSourceRefs& Source);
// A custom source is never empty.
bool IsExportSourceEmpty(const TQExportSourceRefs& Source);
void SourceFirst(const TQExportSourceRefs& Source);
// Increments RecordCounter first, then moves the source.
void SourceNext(const TQExportSourceRefs& Source, Integer& RecordCounter);
bool IsSourceEof(const TQExportSourceRefs& Source, Integer SkipRecCount, Integer ExportRecCount,
                 Integer RecordCounter);
// Count times SourceNext, each followed by OnSkipped(Sender, RecordCounter).
void SkipSourceRecords(const TQExportSourceRefs& Source, Integer& RecordCounter, TObject* Sender,
                       const TExportedRecordEvent& OnSkipped, Integer Count);
TBookmark GetSourceBookmark(const TQExportSourceRefs& Source);
void GotoSourceBookmark(const TQExportSourceRefs& Source, const TBookmark& Bookmark);
void FreeSourceBookmark(const TQExportSourceRefs& Source, TBookmark& Bookmark);
void DisableSourceControls(const TQExportSourceRefs& Source);
void EnableSourceControls(const TQExportSourceRefs& Source);

}  // namespace QExport4
