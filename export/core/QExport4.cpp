/*
 * Drives one export from a source to a format's writer. ExportToStream makes the writer and calls
 * DoExport, which checks the source, lets BeginExport build the columns and the row, and has
 * ExportRows loop over the records: FillExportRow loads the current record into the cells, the
 * format's WriteDataRow puts it out, GoToNext moves on. The loop and the positioning helpers share
 * FRecordCounter. FAborted is only a flag, polled between steps, so a stop takes effect at the
 * next poll and not in the middle of a row.
 */
#include "export/core/QExport4.h"

#include <algorithm>

#include "export/core/QExport4CellValue.h"
#include "export/core/QExport4Locale.h"
#include "export/core/QExport4Writer.h"

namespace QExport4 {

namespace {

// The constant exists for its initialiser, which registers the enum names during static
// initialisation.
const bool kRegistered = [] {
  RegisterEnum<TQExportSource>({u"esDataSet", u"esListView", u"esDBGrid", u"esStringGrid", u"esCustom"});
  RegisterEnum<TQExportCharsetType>(
      {u"ectLocalANSI", u"ectLocalOEM", u"ectLocalMAC", u"ectUTF8", u"ectUTF16", u"ectUTF32"});
  return true;
}();

// Runs a cleanup when the scope ends, also when it ends by an exception (the cleanup's own
// exception then replaces it, as a finally block does).
template <class Body, class Cleanup>
void WithCleanup(Body body, Cleanup cleanup) {
  try {
    body();
  } catch (...) {
    cleanup();
    throw;
  }
  // Stays outside the try: a cleanup that throws here would otherwise be caught above and run a
  // second time.
  cleanup();
}

}  // namespace

const TClassInfo& TQExport4::StaticClassInfo() {
  using C = TQExport4;
  // Built once, on the first call. Each Default equals the field's initial value in the header;
  // change the two together.
  static const TClassInfo info = TClassBuilder<C, TComponent>(u"TQExport4")
      .Property(u"ExportSource", &C::ExportSource, &C::SetExportSource).Default(esDataSet)
      .Property(u"DataSet", &C::DataSet, &C::SetDataSet)
      .Property(u"CustomSource", &C::CustomSource, &C::SetCustomSource)
      .Property(u"ListView", &C::ListView, &C::SetListView)
      .Property(u"DBGrid", &C::DBGrid, &C::SetDBGrid)
      .Property(u"StringGrid", &C::StringGrid, &C::SetStringGrid)
      .Property(u"ExportedFields", &C::ExportedFields, &C::SetExportedFields)
      .Property(u"CurrentRecordOnly", &C::CurrentRecordOnly, &C::SetCurrentRecordOnly).Default(false)
      .Property(u"GoToFirstRecord", &C::GoToFirstRecord, &C::SetGoToFirstRecord).Default(true)
      .Property(u"ExportRecCount", &C::ExportRecCount, &C::SetExportRecCount).Default(0)
      .Property(u"SkipRecCount", &C::SkipRecCount, &C::SetSkipRecCount).Default(0)
      .Property(u"OnlyVisibleFields", &C::OnlyVisibleFields, &C::SetOnlyVisibleFields).Default(false)
      .Property(u"AutoCalcStrType", &C::AutoCalcStrType, &C::SetAutoCalcStrType).Default(false)
      .Property(u"CaptionRow", &C::CaptionRow, &C::SetCaptionRow).Default(-1)
      .Property(u"ExportEmpty", &C::ExportEmpty, &C::SetExportEmpty).Default(true)
      .Property(u"OnBeginExport", &C::OnBeginExport)
      .Property(u"OnEndExport", &C::OnEndExport)
      .Property(u"OnSkippedRecord", &C::OnSkippedRecord)
      .Property(u"OnExportedRecord", &C::OnExportedRecord)
      .Property(u"OnStopExport", &C::OnStopExport)
      .Property(u"OnGetExportText", &C::OnGetExportText)
      .Property(u"OnBeforeExportRow", &C::OnBeforeExportRow)
      .Property(u"OnCustomFormat", &C::OnCustomFormat)
      .Build();
  return info;
}

TQExport4::TQExport4(TComponent* AOwner)
    : TComponent(AOwner),
      FColumns(std::make_unique<TQExportColumns>(this, [this](const String& S) { return NormalString(S); })),
      FExportedFields(std::make_unique<TStringList>()),
      FHeader(std::make_unique<TStringList>()),
      FCaptions(std::make_unique<TStringList>()),
      FFooter(std::make_unique<TStringList>()),
      FFormats(std::make_unique<TQExportFormats>()),
      FUserFormats(std::make_unique<TStringList>()),
      FColumnsWidth(std::make_unique<TStringList>()),
      FColumnsAlign(std::make_unique<TStringList>()),
      FColumnsLength(std::make_unique<TStringList>()) {
  // Made in the body because FFormats is declared after FExportRow and so does not exist yet when
  // that member is initialised.
  FExportRow = std::make_unique<TQExportRow>(FColumns.get(), FFormats.get());
}

TQExport4::~TQExport4() {
  // The row was given plain pointers to the columns and the formats. Left to member order,
  // FFormats would be destroyed before the row, so the row goes first, then the columns.
  FExportRow.reset();
  FColumns.reset();
}

TQExportSourceRefs TQExport4::SourceRefs() const {
  return {FExportSource, FDataSet, FCustomSource, FStringGrid, FListView, FDBGrid};
}

void TQExport4::Execute() {}

void TQExport4::ExportToStream(TStream* AStream) {
  FWriter = GetWriterClass()(this, AStream);
  // The writer is dropped on an exception as well, which keeps GetWriter null between exports.
  WithCleanup([this] { DoExport(); }, [this] { FWriter.reset(); });
}

void TQExport4::DoExport() {
  FRecordCounter = 0;
  const TQExportSourceRefs source = SourceRefs();
  // All checks come before the controls are disabled, so a refused source leaves nothing to undo.
  ValidateExportSource(source);
  if (!IsExportSourceActive(source))
    throw Exception(LoadLocaleString(SQExportSourceClosed), {ExportSourceName(FExportSource)});
  if (!FExportEmpty && IsExportSourceEmpty(source))
    throw Exception(LoadLocaleString(SQExportSourceEmpty), {ExportSourceName(FExportSource)});
  DisableSourceControls(source);
  WithCleanup(
      [this] {
        BeginExport();
        // An abort in OnBeginExport or in the width pass leaves without EndExport; the cleanup
        // still enables the controls again.
        if (FAborted) return;
        if (FAutoCalcColWidth) {
          FColumns->AutoCalcColWidth(FAllowCaptions);
          if (FAborted) return;
        }
        FRowsFailed = false;
        try {
          ExportRows();
        } catch (...) {
          // Set before EndExport, so that an override can tell a broken export from a finished one
          // through RowsFailed.
          FRowsFailed = true;
          EndExport();
          throw;
        }
        // Outside the try, so an exception raised by EndExport itself does not cause a second
        // EndExport call.
        EndExport();
      },
      [&source] { EnableSourceControls(source); });
}

void TQExport4::ExportRows() {
  if (FAllowCaptions) {
    WriteCaptionRow();
    if (FAborted) return;
  }
  if (FGoToFirstRecord) GoToFirst();
  BeforeExport();
  if (FAborted) return;
  SkipRecords();
  if (FAborted) return;
  // Counting starts again after the skipped records, so the limit applies to the rows that follow
  // them.
  FRecordCounter = 0;
  while (!EndOfSource()) {
    // Tested before the row is filled: with a limit of 2, counters 0 and 1 pass and 2 ends the
    // loop. A limit of 0 means no limit.
    if (FExportRecCount != 0 && FExportRecCount <= FRecordCounter) break;
    // Only a pending abort asks OnStopExport here. A handler that sets CanContinue to true clears
    // the abort and the loop goes on; otherwise the break still leads to AfterExport.
    if (FAborted && !QueryContinue()) break;
    bool accept = true;
    FillExportRow();
    if (OnBeforeExportRow) OnBeforeExportRow(this, FExportRow.get(), accept);
    if (accept) {
      WriteDataRow();
      if (OnExportedRecord) OnExportedRecord(this, FRecordCounter);
    }
    // Leaves before GoToNext, so the source stays on the record just exported. A row refused by
    // OnBeforeExportRow does not lead to another being tried.
    if (FCurrentRecordOnly) break;
    GoToNext();
    YieldAfterRow(FRecordCounter);
  }
  AfterExport();
}

void TQExport4::Abort() { FAborted = true; }

bool TQExport4::QueryContinue() {
  // The handler's answer replaces the flag in both directions: it can withdraw an abort or, with
  // none pending, start one. Without a handler the flag keeps its value.
  bool canContinue = !FAborted;
  if (OnStopExport) OnStopExport(this, canContinue);
  FAborted = !canContinue;
  return canContinue;
}

void TQExport4::DoGetCellParams(Integer RecNo, Integer ColNo, const String& Value, TQExportColAlign& Align,
                                TFont* AFont, TColor& Background) {
  if (OnGetCellParams) OnGetCellParams(this, RecNo, ColNo, Value, Align, AFont, Background);
}

TQExportWriterClass TQExport4::GetWriterClass() { return &WriterClass<TQExportWriter>; }

void TQExport4::BeginExport() {
  FColumns->Clear();
  FColumns->Fill(true);
  FExportRow->Clear();
  // Adds one cell per column in column order; FillColumn relies on cell i belonging to column i.
  for (Integer i = 0; i < FColumns->Count(); ++i) FExportRow->Add(FColumns->GetColumn(i)->Name(), i);
  // Cleared before OnBeginExport fires, so that an Abort from that handler is kept.
  FAborted = false;
  if (FExportSource == esListView && FListView) {
    const Integer items = FListView->Items()->Count();
    // Limits the counts to the list: with 10 items, a skip of 15 becomes 10. An export count of 0
    // is left alone, since it means all rows.
    FSkipRecCount = std::min(FSkipRecCount, items);
    if (FExportRecCount > 0) FExportRecCount = std::min(FExportRecCount, items);
  }
  if (OnBeginExport) OnBeginExport(this);
}

void TQExport4::AfterExport() { FFormats->RestoreSeparators(); }

void TQExport4::EndExport() {
  if (OnEndExport) OnEndExport(this);
}

bool TQExport4::EndOfSource() { return IsSourceEof(SourceRefs(), FSkipRecCount, FExportRecCount, FRecordCounter); }

String TQExport4::GetCaptionRow() {
  String row;
  for (Integer i = 0; i < FColumns->Count(); ++i) row += GetColCaption(i);
  return row;
}

void TQExport4::FillExportRow() {
  for (Integer i = 0; i < FColumns->Count(); ++i) FillColumn(i);
}

String TQExport4::GetDataRow() {
  String row;
  row.reserve(static_cast<std::size_t>(FExportRow->Count()) * 16);  // spares the regrowth of most rows
  // Cells are joined with nothing between them; a format that needs separators or padding adds
  // them in GetColData or overrides this method.
  for (Integer i = 0; i < FExportRow->Count(); ++i) row += GetExportedValue(FExportRow->Get(i));
  return row;
}

String TQExport4::GetColCaption(Integer Index) { return NormalString(FColumns->GetColumn(Index)->Caption()); }

String TQExport4::GetColData(const String& Value, TQExportColumn*) { return Value; }

void TQExport4::FillColumn(Integer Index) {
  // Cell Index belongs to column Index; filling it directly also serves a field exported twice,
  // whose two cells share one name.
  TQExportCol* cell = FExportRow->Get(Index);
  // A reference into the cell, so both handlers below edit the stored text in place.
  // OnGetExportText comes last and sees what OnCustomFormat made of it.
  String& text = cell->ValueToFill();
  GetSourceCellValue(SourceRefs(), cell->DataToFill(), text, FSkipRecCount, FRecordCounter, Index, *FFormats, *FColumns);
  if (FExportSource == esDataSet && OnCustomFormat)
    OnCustomFormat(this, FColumns->ColumnField(FColumns->GetColumn(Index)), text);
  if (OnGetExportText) OnGetExportText(this, Index, text);
}

String TQExport4::GetExportedValue(TQExportCol* Col) {
  // Escaping comes first, so whatever GetColData adds, such as quotes, is not itself escaped.
  return GetColData(NormalString(Col->Value()), FColumns->GetColumn(Col->ColumnIndex()));
}

void TQExport4::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The references are plain pointers, registered for this notice by SetReference. Clearing them
  // keeps a later export from using a destroyed component.
  if (AComponent == FDataSet) FDataSet = nullptr;
  if (AComponent == FCustomSource) FCustomSource = nullptr;
  if (AComponent == FListView) FListView = nullptr;
  if (AComponent == FDBGrid) FDBGrid = nullptr;
  if (AComponent == FStringGrid) FStringGrid = nullptr;
}

void TQExport4::GoToFirst() {
  FRecordCounter = 0;
  SourceFirst(SourceRefs());
}

void TQExport4::GoToNext() { SourceNext(SourceRefs(), FRecordCounter); }

void TQExport4::SkipRecords() {
  SkipSourceRecords(SourceRefs(), FRecordCounter, this, OnSkippedRecord, FSkipRecCount);
}

TBookmark TQExport4::GetBookmark() { return GetSourceBookmark(SourceRefs()); }

void TQExport4::GotoBookmark(const TBookmark& Bookmark) {
  // The count restarts with the move, as in GoToFirst, so it is relative to the bookmarked
  // position.
  FRecordCounter = 0;
  GotoSourceBookmark(SourceRefs(), Bookmark);
}

void TQExport4::FreeBookmark(TBookmark& Bookmark) { FreeSourceBookmark(SourceRefs(), Bookmark); }

}  // namespace QExport4
