#pragma once
// One worksheet of an XLS export: everything an exporter carries (source, fields, captions,
// header and footer, formats, items), so one run writes several differently configured sheets;
// plus the bookkeeping the writer keeps while it writes them.

#include <memory>
#include <vector>

#include <map>
#include <set>

#include "export/biff/XLSBackground.h"
#include "export/biff/XLSCells.h"
#include "export/biff/XLSCharts.h"
#include "export/biff/XLSFormats.h"
#include "export/biff/XLSHyperlinks.h"
#include "export/biff/XLSNotes.h"
#include "export/biff/XLSPictures.h"
#include "export/biff/XLSMergedCells.h"
#include "export/core/QExport4Columns.h"
#include "export/core/QExport4Row.h"

namespace QExport4 {

class TQExport4XLS;
class TxlsSheet;
using TGetHeaderFooterParamsEvent =
    TMethodEvent<void(TObject* Sender, TxlsSheet* Sheet, Integer Col, Integer Row, TxlsFormat* Format, String& S)>;

// An explicit aggregate formula at 0-based (Col, Row) over a rectangle.
class TXLSAggregateItem : public TCollectionItem {
  PUBLISHED_CLASS(TXLSAggregateItem)
  explicit TXLSAggregateItem(TCollection* Collection = nullptr) : TCollectionItem(Collection) {}
  void Assign(TPersistent* Source) override;
  Word Col = 0, Row = 0, StartCol = 0, FinishCol = 0, StartRow = 0, FinishRow = 0;
  TxlsAggregate Aggregate = aggNone;
};

class TXLSAggregateList : public TOwnedCollection {
  PUBLISHED_CLASS(TXLSAggregateList)
  explicit TXLSAggregateList(TPersistent* Holder) : TOwnedCollection(Holder, TXLSAggregateItem::StaticClassInfo()) {}
  TXLSAggregateItem* Add() { return static_cast<TXLSAggregateItem*>(TCollection::Add()); }
  TXLSAggregateItem* Items(Integer Index) const { return static_cast<TXLSAggregateItem*>(TCollection::Items(Index)); }
};

// A written sheet: where its records lie and the range its cells use (-1 while empty).
struct TxlsBoundSheet {
  Integer FIndex = 0;
  String FTitle;
  Int64 FBOFPos = 0, FAddPos = 0, FDimensionPos = 0;
  Integer FFirstRow = -1, FLastRow = -1, FFirstCol = -1, FLastCol = -1;
  void Widen(Integer Row, Integer Col);
};

class TxlsBoundSheetList {
public:
  TxlsBoundSheet* Add(std::unique_ptr<TxlsBoundSheet> Item);
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TxlsBoundSheet* Get(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
  Integer IndexOfSheetIndex(Integer SheetIndex) const;
  // Widens the used range of the entry of that sheet index; nothing when there is none.
  void CheckCell(Integer SheetIndex, Integer Row, Integer Col);

private:
  std::vector<std::unique_ptr<TxlsBoundSheet>> FItems;
};

// The used range of one data column (chart series ranges).
struct TxlsColumn {
  String FName;
  Integer FCol1 = -1, FRow1 = -1, FCol2 = -1, FRow2 = -1;
};

class TxlsColumnList {
public:
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  const TxlsColumn& Get(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
  Integer IndexOf(const String& ColName) const;
  void CheckCell(const String& ColName, Integer Row, Integer Col);
  void Clear() { FItems.clear(), FLastIndex = -1; }

private:
  std::vector<TxlsColumn> FItems;
  Integer FLastIndex = -1;
};

struct TXlsSubAggregate {
  Word FStartRow = 0;
  Word FPosRow = 0;
};

class TxlsSheet : public TCollectionItem {
  PUBLISHED_CLASS(TxlsSheet)
  explicit TxlsSheet(TCollection* Collection);
  ~TxlsSheet() override;
  void Assign(TPersistent* Source) override;
  String GetDisplayName() override { return FTitle.empty() ? TCollectionItem::GetDisplayName() : FTitle; }

  void LoadFromQExportXLS();
  void SaveToQExportXLS();
  TQExport4XLS* QExportXLS() const { return FQExportXLS; }

  TxlsMergedCells* AddMergedCells(Word FirstRow, Word LastRow, Word FirstCol, Word LastCol);
  // A custom cell at 1-based (Col, Row): the one already there, its other formats cleared, or a
  // new one. (The exporter's forms always add one.)
  TxlsCell* AddBooleanCell(Word Col, Word Row, bool Value);
  TxlsCell* AddDateTimeCell(Word Col, Word Row, const String& DateTimeFormat, TDateTime Value);
  TxlsCell* AddNumericCell(Word Col, Word Row, const String& NumericFormat, double Value);
  TxlsCell* AddStringCell(Word Col, Word Row, const String& Value);

  // ---- The sheet's rows (written by its exporter's run)
  void InitSheet();
  void WriteHeader();
  void WriteCaptions();
  void FillRow();
  void WriteDataRow();
  void WriteAggregates();
  void WriteFooter();
  Integer GetXFIndex(const String& FormatText, TxlsFormat* Format);
  Integer GetDataXFIndex(Integer ColIndex);
  Integer FindDataXFIndex(Integer ColIndex);
  Integer GetFirstDataRow() const;
  // Every row the sheet writes besides its records: header and footer lines, caption, the
  // closing aggregate row.
  Integer ExtraRows() const;
  // The rows that sub-aggregates of n records may add.
  Integer CurrentRow() const { return FCurrentRow; }
  Integer RecordCounter() const { return FRecordCounter; }
  Integer& RecordCounterRef() { return FRecordCounter; }
  TQExportColumns* Columns() const { return FColumns.get(); }
  TQExportRow* ExportRow() const { return FExportRow.get(); }
  TxlsColumnList& ColumnList() { return FColumnList; }
  // The height (twips) that row needs for its largest font so far; 0 when none was measured.
  Integer RowHeight(Integer Row) const {
    auto it = FRowHeights.find(Row);
    return it == FRowHeights.end() ? 0 : it->second;
  }
  // Raises the row's height to what a cell of XF needs (only while images need row heights).
  void CheckRowHeight(Integer XF, Integer Row);
  bool IsContinuation() const { return FContinuation; }
  void SetContinuation(bool Value) { FContinuation = Value; }
  TQExportSourceRefs SourceRefs() const;

  // ---- Settings
  bool AutoCalcColWidth() const { return FAutoCalcColWidth; }
  void SetAutoCalcColWidth(bool Value) { FAutoCalcColWidth = Value; }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  TXLSOptions* Options() const { return FOptions.get(); }
  void SetOptions(TXLSOptions* Value) { FOptions->Assign(Value); }
  TxlsHyperlinks* Hyperlinks() const { return FHyperlinks.get(); }
  TxlsNotes* Notes() const { return FNotes.get(); }
  TxlsImages* Images() const { return FImages.get(); }
  TxlsCells* Cells() const { return FCells.get(); }
  TxlsCharts* Charts() const { return FCharts.get(); }
  TxlsGraphic* Background() const { return FBackground.get(); }
  // The first custom cell at 1-based (Col, Row); -1 when none.
  Integer FindCell(Word Col, Word Row) const;
  TxlsFieldFormats* FieldFormats() const { return FFieldFormats.get(); }
  TxlsFormats* StripStyles() const { return FStripStyles.get(); }
  TxlsStripType StripType() const { return FStripType; }
  void SetStripType(TxlsStripType Value) { FStripType = Value; }
  TxlsMergedCellList* MergedCells() const { return FMergedCells.get(); }
  TXLSAggregateList* Aggregates() const { return FAggregates.get(); }
  const String& SubAggControlColumn() const { return FSubAggControlColumn; }
  void SetSubAggControlColumn(const String& Value) { FSubAggControlColumn = Value; }
  TQExportSource ExportSource() const { return FExportSource; }
  void SetExportSource(TQExportSource Value) { FExportSource = Value; }
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value) { FDataSet = Watched(Value); }
  TqeCustomSource4* CustomSource() const { return FCustomSource; }
  void SetCustomSource(TqeCustomSource4* Value) { FCustomSource = Watched(Value); }
  TListView* ListView() const { return FListView; }
  void SetListView(TListView* Value) { FListView = Watched(Value); }
  TDBGrid* DBGrid() const { return FDBGrid; }
  void SetDBGrid(TDBGrid* Value) { FDBGrid = Watched(Value); }
  TStringGrid* StringGrid() const { return FStringGrid; }
  void SetStringGrid(TStringGrid* Value) { FStringGrid = Watched(Value); }
  // Forgets a source component that is being freed.
  void SourceRemoved(TComponent* AComponent);
  Word HeaderRows() const { return FHeaderRows; }
  void SetHeaderRows(Word Value) { FHeaderRows = Value; }
  Byte StartDataCol() const { return FStartDataCol; }
  void SetStartDataCol(Byte Value) { FStartDataCol = Value; }
  Word FooterRows() const { return FFooterRows; }
  void SetFooterRows(Word Value) { FFooterRows = Value; }
  TStrings* ExportedFields() const { return FExportedFields.get(); }
  void SetExportedFields(TStrings* Value) { FExportedFields->Assign(Value); }
  TStrings* Captions() const { return FCaptions.get(); }
  void SetCaptions(TStrings* Value) { FCaptions->Assign(Value); }
  TStrings* UserFormats() const { return FUserFormats.get(); }
  void SetUserFormats(TStrings* Value) { FUserFormats->Assign(Value); }
  TStrings* ColumnsWidth() const { return FColumnsWidth.get(); }
  void SetColumnsWidth(TStrings* Value) { FColumnsWidth->Assign(Value); }
  TStrings* Header() const { return FHeader.get(); }
  void SetHeader(TStrings* Value) { FHeader->SetText(Value->Text()); }
  TStrings* Footer() const { return FFooter.get(); }
  void SetFooter(TStrings* Value) { FFooter->SetText(Value->Text()); }
  TQExportFormats* Formats() const { return FFormats.get(); }
  void SetFormats(TQExportFormats* Value) { FFormats->Assign(Value); }
  double DefRowHeight() const { return FDefRowHeight; }
  void SetDefRowHeight(double Value) { FDefRowHeight = Value; }
  Integer DefColWidth() const { return FDefColWidth; }
  void SetDefColWidth(Integer Value) { FDefColWidth = Value; }
  bool AllowCaptions() const { return FAllowCaptions; }
  void SetAllowCaptions(bool Value) { FAllowCaptions = Value; }
  bool GoToFirstRecord() const { return FGoToFirstRecord; }
  void SetGoToFirstRecord(bool Value) { FGoToFirstRecord = Value; }
  Integer ExportRecCount() const { return FExportRecCount; }
  void SetExportRecCount(Integer Value) { FExportRecCount = Value; }
  Integer SkipRecCount() const { return FSkipRecCount; }
  void SetSkipRecCount(Integer Value) { FSkipRecCount = Value; }
  bool CurrentRecordOnly() const { return FCurrentRecordOnly; }
  void SetCurrentRecordOnly(bool Value) { FCurrentRecordOnly = Value; }
  bool OnlyVisibleFields() const { return FOnlyVisibleFields; }
  void SetOnlyVisibleFields(bool Value) { FOnlyVisibleFields = Value; }
  bool AutoCalcStrType() const { return FAutoCalcStrType; }
  void SetAutoCalcStrType(bool Value) { FAutoCalcStrType = Value; }
  Integer CaptionRow() const { return FCaptionRow; }
  void SetCaptionRow(Integer Value) { FCaptionRow = Value; }
  bool Exported() const { return FExported; }
  void SetExported(bool Value) { FExported = Value; }
  Integer SplitByRows() const { return FSplitByRows; }
  void SetSplitByRows(Integer Value) { FSplitByRows = Value; }
  // The caller's; neither copied by Assign nor looked at by the writer.
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }

private:
  TxlsCell* CellAt(Word Col, Word Row);
  Integer SheetIndex() const { return Index(); }
  // The exporter hears when the component is freed (and clears it here).
  template <class T>
  T* Watched(T* Value) {
    Watch(Value);
    return Value;
  }
  void Watch(TComponent* Value);
  // Header or footer lines from column 0 on.
  void WriteTextLines(TStrings* Lines, Word RowCount, TxlsFormat* Format, const TGetHeaderFooterParamsEvent& Event);
  // The cells left of the data that OnGetBeforeDataParams fills.
  void WriteBeforeData();
  void WriteCellTextAndValue(Integer Col, TQExportCol* Entry, Integer ColIndex, Integer XF);
  void CheckCell(Integer Row, Integer Col);

  TQExport4XLS* FQExportXLS = nullptr;
  bool FAutoCalcColWidth = false;
  String FTitle;
  std::unique_ptr<TXLSOptions> FOptions;
  std::unique_ptr<TxlsFieldFormats> FFieldFormats;
  std::unique_ptr<TxlsFormats> FStripStyles;
  TxlsStripType FStripType = ssNone;
  std::unique_ptr<TxlsMergedCellList> FMergedCells;
  std::unique_ptr<TxlsHyperlinks> FHyperlinks;
  std::unique_ptr<TxlsNotes> FNotes;
  std::unique_ptr<TxlsImages> FImages;
  std::unique_ptr<TxlsCells> FCells;
  std::unique_ptr<TxlsCharts> FCharts;
  std::unique_ptr<TxlsGraphic> FBackground;
  std::unique_ptr<TXLSAggregateList> FAggregates;
  String FSubAggControlColumn;
  TQExportSource FExportSource = esDataSet;
  TDataSet* FDataSet = nullptr;
  TqeCustomSource4* FCustomSource = nullptr;
  TListView* FListView = nullptr;
  TDBGrid* FDBGrid = nullptr;
  TStringGrid* FStringGrid = nullptr;
  Word FHeaderRows = 0;
  Byte FStartDataCol = 0;
  Word FFooterRows = 0;
  std::unique_ptr<TStringList> FExportedFields, FCaptions, FUserFormats, FColumnsWidth, FHeader, FFooter;
  std::unique_ptr<TQExportFormats> FFormats;
  double FDefRowHeight = 12.75;
  Integer FDefColWidth = 8;
  bool FAllowCaptions = true;
  bool FGoToFirstRecord = true;
  Integer FExportRecCount = 0;
  Integer FSkipRecCount = 0;
  bool FCurrentRecordOnly = false;
  bool FOnlyVisibleFields = true;
  bool FAutoCalcStrType = false;
  Integer FCaptionRow = -1;
  bool FExported = true;
  Integer FSplitByRows = 0;
  Integer FTag = 0;
  bool FContinuation = false;

  // The writer's working state.
  std::unique_ptr<TQExportColumns> FColumns;
  std::unique_ptr<TQExportRow> FExportRow;
  Integer FCurrentRow = 0;
  Integer FRecordCounter = 0;
  TxlsColumnList FColumnList;
  String FPreviousColumnValue;
  std::vector<TXlsSubAggregate> FSubAggregates;
  Word FSubAggStartRow = 0;
  // The data XF of each column (and strip row), found once when no event can change it.
  std::vector<Integer> FDataXFCache;
  // Row heights of this sheet's rows, measured for its images' anchors.
  bool FNeedCheckRowHeight = false;
  std::map<Integer, Integer> FRowHeights;
  // The 0-based (column, row) of the custom cells, which take the place of written cells.
  std::set<std::pair<Integer, Integer>> FCustomCellPlaces;
  bool HasCustomCell(Integer Col, Integer Row) const { return FCustomCellPlaces.count({Col, Row}) > 0; }
};

class TxlsSheets : public TOwnedCollection {
  PUBLISHED_CLASS(TxlsSheets)
  explicit TxlsSheets(TQExport4XLS* QExportXLS);
  TxlsSheet* Add() { return static_cast<TxlsSheet*>(TCollection::Add()); }
  TxlsSheet* Insert(Integer Index) { return static_cast<TxlsSheet*>(TCollection::Insert(Index)); }
  TxlsSheet* Items(Integer Index) const { return static_cast<TxlsSheet*>(TCollection::Items(Index)); }
  // Copies Value into the sheet at Index.
  void SetItems(Integer Index, TxlsSheet* Value) { Items(Index)->Assign(Value); }
  TQExport4XLS* QExportXLS() const { return FQExportXLS; }

private:
  TQExport4XLS* FQExportXLS;
};

}  // namespace QExport4
