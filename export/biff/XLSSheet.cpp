/*
 * Holds the settings and contents of single worksheets and notes which cells have been written. A
 * sheet takes its settings from the exporter with LoadFromQExportXLS, gives them back with
 * SaveToQExportXLS, and copies them from another sheet with Assign. Both exchanges use the
 * exporter pointer without a check, so the sheet must have been created in a TxlsSheets collection
 * that has one. While records are written, the bound-sheet and column lists gather the smallest
 * area around the cells reported to them, counting from 0, whereas the cells and merged ranges a
 * user adds count from 1.
 */
#include "export/biff/XLSSheet.h"

#include "export/biff/QExport4XLS.h"
#include "platform/classes/Properties.h"
#include "platform/system/Format.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

// ---- Aggregates ------------------------------------------------------------------------------

const TClassInfo& TXLSAggregateItem::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TXLSAggregateItem, TCollectionItem>(u"TXLSAggregateItem").Build();
  return info;
}

// Copies the position, the range and the function when the source is another aggregate. Any other
// source goes to the base class, which decides what to do with it.
void TXLSAggregateItem::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TXLSAggregateItem*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  Col = s->Col, Row = s->Row, StartCol = s->StartCol, FinishCol = s->FinishCol, StartRow = s->StartRow,
  FinishRow = s->FinishRow, Aggregate = s->Aggregate;
}

const TClassInfo& TXLSAggregateList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TXLSAggregateList, TOwnedCollection>(u"TXLSAggregateList").Build();
  return info;
}

// ---- Bookkeeping -----------------------------------------------------------------------------

void TxlsBoundSheet::Widen(Integer Row, Integer Col) {
  // -1 stands for a bound not set yet. The lower bounds need that test, since no real row is below
  // -1. Cells (4, 2) and (1, 5), given as row and column, leave rows 1 to 4 and columns 2 to 5. A
  // sheet that got no cell keeps -1, by which WriteGlobalsInset knows to skip it.
  if (Row < FFirstRow || FFirstRow == -1) FFirstRow = Row;
  if (Row > FLastRow || FLastRow == -1) FLastRow = Row;
  if (Col < FFirstCol || FFirstCol == -1) FFirstCol = Col;
  if (Col > FLastCol || FLastCol == -1) FLastCol = Col;
}

// The list owns the entry. The pointer returned stays good while the list grows, because growing
// moves the owning pointers and not the entries; WriteSheetProlog relies on this.
TxlsBoundSheet* TxlsBoundSheetList::Add(std::unique_ptr<TxlsBoundSheet> Item) {
  FItems.push_back(std::move(Item));
  return FItems.back().get();
}

// Turns the index of a sheet in the exporter's collection into its place in this list. The two can
// differ, as this list has an entry only for a sheet whose prolog was written.
Integer TxlsBoundSheetList::IndexOfSheetIndex(Integer SheetIndex) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Get(i)->FIndex == SheetIndex) return i;
  return -1;
}

void TxlsBoundSheetList::CheckCell(Integer SheetIndex, Integer Row, Integer Col) {
  // The sheet being written is the last one added: look there first.
  if (!FItems.empty() && FItems.back()->FIndex == SheetIndex) return FItems.back()->Widen(Row, Col);
  // A sheet that was never registered is ignored without an error.
  if (const Integer i = IndexOfSheetIndex(SheetIndex); i >= 0) Get(i)->Widen(Row, Col);
}

// Compares without regard to case, unlike the quick tests in CheckCell. A name that differs only
// in case thus misses those tests but still finds its column here.
Integer TxlsColumnList::IndexOf(const String& ColName) const {
  for (Integer i = 0; i < Count(); ++i)
    if (AnsiCompareText(FItems[static_cast<std::size_t>(i)].FName, ColName) == 0) return i;
  return -1;
}

// Widens the area of one data column by a cell, adding the column when its name is new. The area
// starts out unset at -1, as in TxlsBoundSheet::Widen.
void TxlsColumnList::CheckCell(const String& ColName, Integer Row, Integer Col) {
  // Data columns arrive in the same order row after row: try the column's own place first.
  Integer i = FLastIndex + 1 < Count() && FItems[std::size_t(FLastIndex + 1)].FName == ColName ? FLastIndex + 1
              : Count() > 0 && FItems[0].FName == ColName                                     ? 0
                                                                                              : IndexOf(ColName);
  // With columns A, B and C the index runs 0, 1, 2. At the next row there is no place 3, so the
  // second test finds A at 0, and the names are searched only when the order is broken.
  FLastIndex = i;
  if (i < 0) {
    // A new column goes to the end, and FLastIndex follows it, so the next call tries the place
    // behind it.
    FItems.push_back(TxlsColumn{ColName});
    i = FLastIndex = Count() - 1;
  }
  TxlsColumn& c = FItems[static_cast<std::size_t>(i)];
  if (Row < c.FRow1 || c.FRow1 == -1) c.FRow1 = Row;
  if (Row > c.FRow2 || c.FRow2 == -1) c.FRow2 = Row;
  if (Col < c.FCol1 || c.FCol1 == -1) c.FCol1 = Col;
  if (Col > c.FCol2 || c.FCol2 == -1) c.FCol2 = Col;
}

// ---- TxlsSheet -------------------------------------------------------------------------------

const TClassInfo& TxlsSheet::StaticClassInfo() {
  using C = TxlsSheet;
  // Ties each property name to its getter and setter, so that access by name passes through the
  // same setters as code does.
  static const TClassInfo info = TClassBuilder<C, TCollectionItem>(u"TxlsSheet")
      .Property(u"ExportSource", &C::ExportSource, &C::SetExportSource).Default(esDataSet)
      .Property(u"DataSet", &C::DataSet, &C::SetDataSet)
      .Property(u"CustomSource", &C::CustomSource, &C::SetCustomSource)
      .Property(u"ListView", &C::ListView, &C::SetListView)
      .Property(u"DBGrid", &C::DBGrid, &C::SetDBGrid)
      .Property(u"StringGrid", &C::StringGrid, &C::SetStringGrid)
      .Property(u"ExportedFields", &C::ExportedFields, &C::SetExportedFields)
      .Property(u"OnlyVisibleFields", &C::OnlyVisibleFields, &C::SetOnlyVisibleFields).Default(true)
      .Property(u"AutoCalcStrType", &C::AutoCalcStrType, &C::SetAutoCalcStrType).Default(false)
      .Property(u"CaptionRow", &C::CaptionRow, &C::SetCaptionRow).Default(-1)
      .Property(u"Captions", &C::Captions, &C::SetCaptions)
      .Property(u"Formats", &C::Formats, &C::SetFormats)
      .Property(u"UserFormats", &C::UserFormats, &C::SetUserFormats)
      .Property(u"ColumnsWidth", &C::ColumnsWidth, &C::SetColumnsWidth)
      .Property(u"AutoCalcColWidth", &C::AutoCalcColWidth, &C::SetAutoCalcColWidth).Default(false)
      .Property(u"ExportRecCount", &C::ExportRecCount, &C::SetExportRecCount).Default(0)
      .Property(u"SkipRecCount", &C::SkipRecCount, &C::SetSkipRecCount).Default(0)
      .Property(u"Title", &C::Title, &C::SetTitle)
      .Property(u"Options", &C::Options, &C::SetOptions)
      .Property(u"Tag", &C::Tag, &C::SetTag).Default(0)
      .Build();
  return info;
}

TxlsSheet::TxlsSheet(TCollection* Collection)
    : TCollectionItem(Collection),
      FOptions(std::make_unique<TXLSOptions>()),
      FFieldFormats(std::make_unique<TxlsFieldFormats>(this)),
      FStripStyles(std::make_unique<TxlsFormats>(this)),
      FMergedCells(std::make_unique<TxlsMergedCellList>(this)),
      FHyperlinks(std::make_unique<TxlsHyperlinks>(this)),
      FNotes(std::make_unique<TxlsNotes>(this)),
      FImages(std::make_unique<TxlsImages>(this)),
      FCells(std::make_unique<TxlsCells>(this)),
      FCharts(std::make_unique<TxlsCharts>(this)),
      FBackground(std::make_unique<TxlsGraphic>()),
      FAggregates(std::make_unique<TXLSAggregateList>(this)),
      FExportedFields(std::make_unique<TStringList>()),
      FCaptions(std::make_unique<TStringList>()),
      FUserFormats(std::make_unique<TStringList>()),
      FColumnsWidth(std::make_unique<TStringList>()),
      FHeader(std::make_unique<TStringList>()),
      FFooter(std::make_unique<TStringList>()),
      FFormats(std::make_unique<TQExportFormats>()) {
  // The exporter, the title, the columns and the export row are set up only inside a TxlsSheets
  // collection. In any other collection, or in none, FColumns and FExportRow stay null.
  if (auto* sheets = dynamic_cast<TxlsSheets*>(Collection)) {
    FQExportXLS = sheets->QExportXLS();
    FTitle = Format(u"Sheet %d", {sheets->Count()});
    // The lambda reads FQExportXLS at each call rather than now, and returns the text unchanged
    // when there is no exporter.
    FColumns = std::make_unique<TQExportColumns>(this, [this](const String& S) {
      return FQExportXLS ? FQExportXLS->NormalString(S) : S;
    });
    // Has to come after FColumns, whose raw pointer it is given.
    FExportRow = std::make_unique<TQExportRow>(FColumns.get(), FFormats.get());
  }
}

TxlsSheet::~TxlsSheet() = default;

TQExportSourceRefs TxlsSheet::SourceRefs() const {
  // The pointers are not owned. Their order has to match the fields of TQExportSourceRefs, in
  // which the string grid comes before the list view and the DB grid.
  return {FExportSource, FDataSet, FCustomSource, FStringGrid, FListView, FDBGrid};
}

// Asks a source component to tell the exporter when it is destroyed. The exporter is named because
// a collection item is no component and cannot be notified itself. Without a source or an exporter
// nothing is registered.
void TxlsSheet::Watch(TComponent* Value) {
  if (Value && FQExportXLS) Value->FreeNotification(FQExportXLS);
}

// Drops the pointer to a component that is going away, so that the sheet does not use it
// afterwards. At most one pointer is cleared, and a component the sheet does not use changes
// nothing.
void TxlsSheet::SourceRemoved(TComponent* AComponent) {
  if (AComponent == FDataSet) FDataSet = nullptr;
  else if (AComponent == FCustomSource) FCustomSource = nullptr;
  else if (AComponent == FListView) FListView = nullptr;
  else if (AComponent == FDBGrid) FDBGrid = nullptr;
  else if (AComponent == FStringGrid) FStringGrid = nullptr;
}

// Searches from the front and gives the first match or -1. Note the order of the arguments, column
// before row.
Integer TxlsSheet::FindCell(Word Col, Word Row) const {
  for (Integer i = 0; i < FCells->Count(); ++i)
    if (FCells->Items(i)->Col == Col && FCells->Items(i)->Row == Row) return i;
  return -1;
}

// Adds a new range at each call, even when the same one is there already. The range is not checked
// here: WriteMergedCells leaves out invalid ones and subtracts 1 from each bound.
TxlsMergedCells* TxlsSheet::AddMergedCells(Word FirstRow, Word LastRow, Word FirstCol, Word LastCol) {
  TxlsMergedCells* item = FMergedCells->Add();
  item->FirstRow = FirstRow, item->LastRow = LastRow, item->FirstCol = FirstCol, item->LastCol = LastCol;
  return item;
}

// Gives the cell at this place, creating it when there is none, so the Add methods below replace a
// value instead of stacking two cells on one place. AddNumericCell followed by AddStringCell for
// the same column and row yields one cell holding the text. Each call searches the whole list, so
// the cost of adding many cells grows with the square of their number.
TxlsCell* TxlsSheet::CellAt(Word Col, Word Row) {
  const Integer found = FindCell(Col, Row);
  if (found >= 0) return FCells->Items(found);
  TxlsCell* cell = FCells->Add();
  cell->Col = Col, cell->Row = Row;
  return cell;
}

TxlsCell* TxlsSheet::AddBooleanCell(Word Col, Word Row, bool Value) {
  TxlsCell* cell = CellAt(Col, Row);
  // The cell may have held a date or a number before, so the formats of those kinds are cleared.
  // Its other formatting is left as it was.
  cell->DateTimeFormat.clear(), cell->NumericFormat.clear();
  cell->CellType = ctBoolean;
  cell->SetValue(Variant(Value));
  return cell;
}

TxlsCell* TxlsSheet::AddDateTimeCell(Word Col, Word Row, const String& DateTimeFormat, TDateTime Value) {
  TxlsCell* cell = CellAt(Col, Row);
  cell->NumericFormat.clear();
  // WriteCustomCells picks the format by the cell type, so type and format are set together; the
  // numeric format of an earlier value is dropped.
  cell->CellType = ctDateTime, cell->DateTimeFormat = DateTimeFormat;
  cell->SetValue(Variant::FromDateTime(Value));
  return cell;
}

TxlsCell* TxlsSheet::AddNumericCell(Word Col, Word Row, const String& NumericFormat, double Value) {
  TxlsCell* cell = CellAt(Col, Row);
  cell->DateTimeFormat.clear();
  cell->CellType = ctNumeric, cell->NumericFormat = NumericFormat;
  cell->SetValue(Variant(Value));
  return cell;
}

TxlsCell* TxlsSheet::AddStringCell(Word Col, Word Row, const String& Value) {
  TxlsCell* cell = CellAt(Col, Row);
  cell->DateTimeFormat.clear(), cell->NumericFormat.clear();
  cell->CellType = ctString;
  cell->SetValue(Variant(Value));
  return cell;
}

// Copies the settings of another sheet and hands any other kind of source to the base class. The
// objects a sheet owns are copied by content, so the two sheets do not share them. FQExportXLS is
// not touched: the sheet remains with its own exporter.
void TxlsSheet::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsSheet*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  FAutoCalcColWidth = s->FAutoCalcColWidth;
  FTitle = s->FTitle;
  FOptions->Assign(s->FOptions.get());
  FFieldFormats->Assign(s->FFieldFormats.get());
  FStripStyles->Assign(s->FStripStyles.get());
  FStripType = s->FStripType;
  FMergedCells->Assign(s->FMergedCells.get());
  FHyperlinks->Assign(s->FHyperlinks.get());
  FNotes->Assign(s->FNotes.get());
  FImages->Assign(s->FImages.get());
  FCells->Assign(s->FCells.get());
  FCharts->Assign(s->FCharts.get());
  FBackground->Assign(s->FBackground.get());
  FAggregates->Assign(s->FAggregates.get());
  FExportSource = s->FExportSource;
  // The source components themselves are not copied: both sheets then refer to the same ones. They
  // are set through the setters here, not stored directly.
  SetDataSet(s->FDataSet), SetCustomSource(s->FCustomSource), SetListView(s->FListView), SetDBGrid(s->FDBGrid),
  SetStringGrid(s->FStringGrid);
  FExportedFields->Assign(s->FExportedFields.get());
  FHeaderRows = s->FHeaderRows, FStartDataCol = s->FStartDataCol, FFooterRows = s->FFooterRows;
  SetHeader(s->FHeader.get());
  FCaptions->Assign(s->FCaptions.get());
  SetFooter(s->FFooter.get());
  FFormats->Assign(s->FFormats.get());
  FUserFormats->Assign(s->FUserFormats.get());
  FColumnsWidth->Assign(s->FColumnsWidth.get());
  FAllowCaptions = s->FAllowCaptions, FGoToFirstRecord = s->FGoToFirstRecord;
  FExportRecCount = s->FExportRecCount, FSkipRecCount = s->FSkipRecCount;
  FCurrentRecordOnly = s->FCurrentRecordOnly, FOnlyVisibleFields = s->FOnlyVisibleFields;
  FAutoCalcStrType = s->FAutoCalcStrType, FCaptionRow = s->FCaptionRow;
  FSubAggControlColumn = s->FSubAggControlColumn;
  FSplitByRows = s->FSplitByRows;
}

// Takes the exporter's own settings into this sheet. It is the counterpart of SaveToQExportXLS, so
// a setting added to one needs its line in the other, or it is lost on the way there and back.
void TxlsSheet::LoadFromQExportXLS() {
  TQExport4XLS* x = FQExportXLS;
  FAutoCalcColWidth = x->AutoCalcColWidth();
  FTitle = x->Options()->SheetTitle();
  FSplitByRows = x->SplitByRows();
  FOptions->Assign(x->Options());
  FFieldFormats->Assign(x->FieldFormats());
  FStripType = x->StripType();
  FStripStyles->Assign(x->StripStyles());
  FMergedCells->Assign(x->MergedCells());
  FHyperlinks->Assign(x->Hyperlinks());
  FNotes->Assign(x->Notes());
  FImages->Assign(x->Images());
  FCells->Assign(x->Cells());
  FCharts->Assign(x->Charts());
  FBackground->Assign(x->Background());
  FAggregates->Assign(x->Aggregates());
  FExportSource = x->ExportSource();
  SetDataSet(x->DataSet()), SetCustomSource(x->CustomSource()), SetListView(x->ListView()), SetDBGrid(x->DBGrid()),
  SetStringGrid(x->StringGrid());
  FExportedFields->Assign(x->ExportedFields());
  FHeaderRows = x->HeaderRows(), FStartDataCol = x->StartDataCol(), FFooterRows = x->FooterRows();
  SetHeader(x->Header());
  FCaptions->Assign(x->Captions());
  SetFooter(x->Footer());
  FFormats->Assign(x->Formats());
  FUserFormats->Assign(x->UserFormats());
  FColumnsWidth->Assign(x->ColumnsWidth());
  FAllowCaptions = x->AllowCaptions(), FGoToFirstRecord = x->GoToFirstRecord();
  FExportRecCount = x->ExportRecCount(), FSkipRecCount = x->SkipRecCount();
  FCurrentRecordOnly = x->CurrentRecordOnly(), FOnlyVisibleFields = x->OnlyVisibleFields();
  FAutoCalcStrType = x->AutoCalcStrType(), FCaptionRow = x->CaptionRow();
  FSubAggControlColumn = x->SubAggControlColumn();
  FDefRowHeight = x->DefRowHeight();
}

// Overwrites the exporter's settings with those of the sheet. Nothing is kept of the old values,
// so a caller who needs them again has to load them into another sheet first. The contents of
// owned objects are copied, whereas the source components are passed on as pointers.
void TxlsSheet::SaveToQExportXLS() {
  TQExport4XLS* x = FQExportXLS;
  x->SetAutoCalcColWidth(FAutoCalcColWidth);
  x->Options()->SetSheetTitle(FTitle);
  x->SetSplitByRows(FSplitByRows);
  x->Options()->Assign(FOptions.get());
  x->FieldFormats()->Assign(FFieldFormats.get());
  x->SetStripType(FStripType);
  x->StripStyles()->Assign(FStripStyles.get());
  x->MergedCells()->Assign(FMergedCells.get());
  x->Hyperlinks()->Assign(FHyperlinks.get());
  x->Notes()->Assign(FNotes.get());
  x->Images()->Assign(FImages.get());
  x->Cells()->Assign(FCells.get());
  x->Charts()->Assign(FCharts.get());
  x->Background()->Assign(FBackground.get());
  x->Aggregates()->Assign(FAggregates.get());
  x->SetExportSource(FExportSource);
  x->SetDataSet(FDataSet), x->SetCustomSource(FCustomSource), x->SetListView(FListView), x->SetDBGrid(FDBGrid),
  x->SetStringGrid(FStringGrid);
  x->SetExportedFields(FExportedFields.get());
  x->SetHeaderRows(FHeaderRows), x->SetStartDataCol(FStartDataCol), x->SetFooterRows(FFooterRows);
  x->SetHeader(FHeader.get());
  x->SetCaptions(FCaptions.get());
  x->SetFooter(FFooter.get());
  x->SetFormats(FFormats.get());
  x->SetUserFormats(FUserFormats.get());
  x->SetColumnsWidth(FColumnsWidth.get());
  x->SetAllowCaptions(FAllowCaptions), x->SetGoToFirstRecord(FGoToFirstRecord);
  x->SetExportRecCount(FExportRecCount), x->SetSkipRecCount(FSkipRecCount);
  x->SetCurrentRecordOnly(FCurrentRecordOnly), x->SetOnlyVisibleFields(FOnlyVisibleFields);
  x->SetAutoCalcStrType(FAutoCalcStrType), x->SetCaptionRow(FCaptionRow);
  x->SetSubAggControlColumn(FSubAggControlColumn);
  x->SetDefRowHeight(FDefRowHeight);
}

const TClassInfo& TxlsSheets::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsSheets, TOwnedCollection>(u"TxlsSheets").Build();
  return info;
}

// The exporter is passed on as the owner and also kept here, because the constructor of TxlsSheet
// asks its collection for it. The class info tells the base collection what kind of item to
// create.
TxlsSheets::TxlsSheets(TQExport4XLS* QExportXLS)
    : TOwnedCollection(QExportXLS, TxlsSheet::StaticClassInfo()), FQExportXLS(QExportXLS) {}

}  // namespace QExport4
