#pragma once
// TxlsFile: opens an existing BIFF8 workbook (the "Workbook" stream of a compound file) into a
// model of sections, typed lists and record objects, lets its cells be read and changed, and
// writes it back to a new compound file. Records the model does not interpret are kept as read.
// Three kinds of record are not kept because a save moves what they point at: INDEX, DBCELL and
// EXTSST hold stream offsets. Defined names are written back, after the records that follow the
// sheet list (their EXTERNSHEET among them); a shared, array or table formula and a formula's
// text result stay behind their formula.

#include <memory>

#include "export/biff/XLSCellRecords.h"
#include "export/biff/XLSModelStrings.h"

namespace QExport4 {

class TxlsFile;
class TxlsWorkbook;

// One BOF..EOF substream.
class TxlsSection : public TObject {
public:
  explicit TxlsSection(TxlsWorkbook* Workbook) : FWorkbook(Workbook) {}
  ~TxlsSection() override;
  TxlsWorkbook* Workbook() const { return FWorkbook; }
  TbiffBOF* Bof() const { return FBOF.get(); }
  TbiffEOF* Eof() const { return FEOF.get(); }
  virtual Integer TotalSize() const;
  virtual void Load(TStream& Stream, TbiffBOF* BOF) = 0;
  virtual void Save(TStream& Stream) = 0;
  TxlsNotify OnDestroy;

protected:
  // "A section of the workbook is not loaded" without BOF and EOF.
  void CheckLoaded() const;
  void ClearBofEof() { FBOF.reset(), FEOF.reset(); }

  TxlsWorkbook* FWorkbook;
  std::unique_ptr<TbiffBOF> FBOF;
  std::unique_ptr<TbiffEOF> FEOF;
};

using TbiffColRowList = TxlsListOf<TbiffColRow, TbiffRecordList>;

// The cells of one row or one column; a cell added takes itself out when it is freed.
class TbiffCellList : public TxlsListOf<TbiffCell, TbiffColRowList> {
public:
  using TxlsListOf::TxlsListOf;
  Integer Add(TbiffCell* Cell);

protected:
  virtual void UpdateBounds(TbiffCell*) {}
  virtual void AssignNumber(TbiffCell*) {}
  bool FSorted = true;
};

class TxlsRow : public TbiffCellList {
public:
  // A row is made for its number, before it has cells.
  TxlsRow(TxlsWorkbook* Workbook, Integer RowNumber) : TbiffCellList(Workbook), FRowNumber(RowNumber) {}
  Integer RowNumber() const { return FRowNumber; }
  Integer MinCol() const { return FMinCol; }
  Integer MaxCol() const { return FMaxCol; }
  void Sort();
  // By column; sorts first when needed.
  bool Find(Integer Col, Integer& Index);

protected:
  void UpdateBounds(TbiffCell* Cell) override;
  void AssignNumber(TbiffCell* Cell) override { FRowNumber = Cell->Row(); }

private:
  Integer FRowNumber, FMinCol = -1, FMaxCol = -1;
};

class TxlsCol : public TbiffCellList {
public:
  TxlsCol(TxlsWorkbook* Workbook, Integer ColNumber) : TbiffCellList(Workbook), FColNumber(ColNumber) {}
  Integer ColNumber() const { return FColNumber; }
  Integer MinRow() const { return FMinRow; }
  Integer MaxRow() const { return FMaxRow; }

protected:
  void UpdateBounds(TbiffCell* Cell) override;
  void AssignNumber(TbiffCell* Cell) override { FColNumber = Cell->Col(); }

private:
  Integer FColNumber, FMinRow = -1, FMaxRow = -1;
};

// A list kept sorted by a key on demand: Add marks it unsorted, Find sorts first.
template <class T, class Base, class KeyType, KeyType (T::*KeyOf)() const>
class TxlsKeyedList : public TxlsListOf<T, Base> {
public:
  using TxlsListOf<T, Base>::TxlsListOf;
  Integer Add(T* Item) {
    FSorted = false;
    return TxlsList::Add(Item);
  }
  void Sort() {
    this->template SortBy<T>([](T* item) { return (item->*KeyOf)(); });
    FSorted = true;
  }
  bool Find(KeyType Key, Integer& Index) {
    if (!FSorted) Sort();
    return this->template FindBy<T>([](T* item) { return (item->*KeyOf)(); }, Key, Index);
  }

private:
  bool FSorted = true;
};

class TbiffShrFmlaList : public TxlsKeyedList<TbiffShrFmla, TbiffRecordList, Cardinal, &TbiffShrFmla::Key> {
public:
  using TxlsKeyedList::TxlsKeyedList;
};

class TbiffFormatList : public TxlsKeyedList<TbiffFormat, TbiffRecordList, Word, &TbiffFormat::FormatID> {
public:
  using TxlsKeyedList::TxlsKeyedList;
  // The FORMAT record's text; else the built-in format of ids 0 to 49; else empty.
  String GetFormat(Word ID);
  // Whether format ID shows a date or a time: judged by the FORMAT record's text where the file
  // has one, else by the built-in format's number, whichever program wrote the file.
  bool IsDateTime(Word ID);
};

class TxlsRowList : public TxlsKeyedList<TxlsRow, TxlsList, Integer, &TxlsRow::RowNumber> {
public:
  using TxlsKeyedList::TxlsKeyedList;
};

class TxlsColList : public TxlsKeyedList<TxlsCol, TxlsList, Integer, &TxlsCol::ColNumber> {
public:
  using TxlsKeyedList::TxlsKeyedList;
};

class TbiffNameList : public TxlsListOf<TbiffName, TbiffRecordList> {
public:
  using TxlsListOf::TxlsListOf;
};
class TbiffBoundSheetList : public TxlsListOf<TbiffBoundSheet, TbiffRecordList> {
public:
  using TxlsListOf::TxlsListOf;
  String Name(Integer Index) const { return Items(Index)->Name(); }
};
class TbiffXFList : public TxlsListOf<TbiffXF, TbiffRecordList> {
public:
  using TxlsListOf::TxlsListOf;
};
class TbiffFontList : public TxlsListOf<TbiffFont, TbiffRecordList> {
public:
  using TxlsListOf::TxlsListOf;
};
class TbiffStyleList : public TxlsListOf<TbiffStyle, TbiffRecordList> {
public:
  using TxlsListOf::TxlsListOf;
};

class TxlsGlobals : public TxlsSection {
public:
  explicit TxlsGlobals(TxlsWorkbook* Workbook);
  ~TxlsGlobals() override { Clear(); }
  void Load(TStream& Stream, TbiffBOF* BOF) override;
  void Save(TStream& Stream) override;
  void Clear();
  Integer TotalSize() const override;

  TbiffNameList& NameList() { return FNameList; }
  TbiffWindow1* Window1() const { return FWindow1; }
  void SetWindow1(TbiffWindow1* Value) { FWindow1 = Value; }
  TbiffRecordList& Others1() { return FOthers1; }
  TbiffFontList& FontList() { return FFontList; }
  TbiffFormatList& FormatList() { return FFormatList; }
  TbiffXFList& XFList() { return FXFList; }
  TbiffStyleList& StyleList() { return FStyleList; }
  TbiffSSTList& SSTList() { return FSSTList; }
  TxlsSSTIndex& SSTIndex() { return FSSTIndex; }
  TbiffBoundSheetList& BoundSheetList() { return FBoundSheetList; }
  TbiffRecordList& Others2() { return FOthers2; }

private:
  TbiffNameList FNameList;
  TbiffWindow1* FWindow1 = nullptr;
  TbiffRecordList FOthers1;
  TbiffFontList FFontList;
  TbiffFormatList FFormatList;
  TbiffXFList FXFList;
  TbiffStyleList FStyleList;
  TbiffSSTList FSSTList;
  TxlsSSTIndex FSSTIndex;
  TbiffBoundSheetList FBoundSheetList;
  TbiffRecordList FOthers2;
};

class TxlsChartSheet;
class TxlsChartSheetList : public TxlsListOf<TxlsChartSheet> {
public:
  using TxlsListOf::TxlsListOf;
  void Save(TStream& Stream);
  Integer TotalSize() const;
};

class TxlsWorkSheet : public TxlsSection {
public:
  explicit TxlsWorkSheet(TxlsWorkbook* Workbook);
  ~TxlsWorkSheet() override { Clear(); }
  void Load(TStream& Stream, TbiffBOF* BOF) override;
  void Save(TStream& Stream) override;
  void Clear();
  Integer TotalSize() const override;

  // Adds the cell to its row and column, making the rows and columns before it.
  void AddCell(TbiffCell* Cell);
  // Adds every cell of a MULBLANK or MULRK record.
  void AddMultiple(TbiffMultiple& Multiple);
  // Asks readers to calculate every formula of the sheet when they open the file.
  void SetCalcOnLoad();
  // Null where there is no cell; "Invalid Row (%d)" / "Invalid Column (%d)" outside the sheet.
  TbiffCell* GetCells(Integer Row, Integer Col);

  String Name() const;
  Integer Index() const { return FIndex; }
  TbiffWindow2* Window2() const { return FWindow2; }
  TxlsRowList& Rows() { return FRows; }
  Integer RowCount() const { return FRows.Count(); }
  TxlsColList& Cols() { return FCols; }
  Integer ColCount() const { return FCols.Count(); }
  TxlsColInfoList& ColInfoList() { return FColInfoList; }
  TbiffRecordList& Others1() { return FOthers1; }
  TbiffRecordList& Others2() { return FOthers2; }
  TbiffRecordList& HLinks() { return FHlinks; }
  TbiffRecordList& Others3() { return FOthers3; }
  TxlsChartSheetList& Charts() { return FCharts; }
  TbiffDimensions* Dimensions() const { return FDimensions.get(); }
  Integer DefColWidth() const { return FDefColWidth; }
  Integer DefRowHeight() const { return FDefRowHeight; }

private:
  friend class TxlsWorkSheetList;
  std::unique_ptr<TbiffRecord> NextRecord(TStream& Stream);
  void UpdateDimensions();

  TxlsRowList FRows;
  TxlsColList FCols;
  TxlsColInfoList FColInfoList;
  TbiffRecordList FOthers1;
  std::unique_ptr<TbiffDimensions> FDimensions;
  // The ROW records: written after DIMENSIONS and before the cells, where they belong.
  TbiffRecordList FRowRecords;
  TbiffRecordList FOthers2;
  TbiffRecordList FHlinks;
  TbiffRecordList FOthers3;
  TxlsChartSheetList FCharts;
  Integer FDefColWidth = 8;
  Integer FDefRowHeight = 255;
  Integer FIndex = -1;
  TbiffWindow2* FWindow2 = nullptr;
};

class TxlsChartSheet : public TxlsSection {
public:
  explicit TxlsChartSheet(TxlsWorkbook* Workbook) : TxlsSection(Workbook), FRecordList(Workbook) {}
  void Load(TStream&, TbiffBOF*) override {}
  void Save(TStream& Stream) override;
  Integer TotalSize() const override { return TxlsSection::TotalSize() + FRecordList.TotalSize(); }
  TbiffRecordList& RecordList() { return FRecordList; }

private:
  TbiffRecordList FRecordList;
};

class TxlsWorkSheetList : public TxlsListOf<TxlsWorkSheet> {
public:
  using TxlsListOf::TxlsListOf;
  // Numbers the sheet and takes it out when it is freed.
  Integer Add(TxlsWorkSheet* Sheet);
  // Case-insensitive, for the user's locale; -1 when no sheet has the name.
  Integer IndexOfName(const String& Name) const;
  void Save(TStream& Stream);
};

class TxlsWorkbook : public TObject {
public:
  explicit TxlsWorkbook(TxlsFile* ExcelFile);
  ~TxlsWorkbook() override { Clear(); }
  TxlsFile* ExcelFile() const { return FExcelFile; }
  TxlsGlobals& Globals() { return *FGlobals; }
  TxlsWorkSheetList& WorkSheets() { return *FWorkSheets; }
  void Load(TStream& Stream);
  // An edited workbook's formulas are saved with the option to calculate them on load: readers
  // that keep cached results (gnumeric) show the edit's effect, and readers that never
  // calculate (xlrd) still find the last result. A workbook saved as loaded stays as it was.
  void Save(TStream& Stream);
  // Worksheets first, so text cells let go of their strings before the strings are freed.
  void Clear();
  // A cell was changed, added or taken away since the workbook was loaded.
  bool Modified() const { return FModified; }
  void SetModified() { FModified = true; }

private:
  TxlsFile* FExcelFile;
  bool FModified = false;
  std::unique_ptr<TxlsGlobals> FGlobals;
  std::unique_ptr<TxlsWorkSheetList> FWorkSheets;
};

// Reads one record and its CONTINUE records; Header holds the id and length just read.
TbiffRecord* LoadRecord(TxlsSection* Section, TStream& Stream, const Byte* Header);

class TxlsFile : public TObject {
public:
  TxlsFile();
  ~TxlsFile() override;
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  TxlsWorkbook& Workbook() { return *FWorkbook; }
  bool Loading() const { return FLoading; }
  bool Loaded() const { return FLoaded; }
  // "File name is not defined", "File %s does not exist", "File %s is not an Excel Workbook",
  // "Error reading Excel records. File invalid" or the container's own error.
  void Load();
  // A new compound file holding the workbook.
  void Save();
  void Clear();

private:
  String FFileName;
  std::unique_ptr<TxlsWorkbook> FWorkbook;
  bool FLoading = false;
  bool FLoaded = false;
};

}  // namespace QExport4
