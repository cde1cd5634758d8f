// The worksheet of the workbook model: its records in the lists they belong to, its cells by
// row and by column, and the save that writes them back in a reader's order.

#include "export/biff/XLSWorkbookModel.h"

namespace QExport4 {

namespace {

// Being noreturn, it lets a switch case end with this call without falling into the next case.
[[noreturn]] void Invalid() { throw ExlsFileError(u"Error reading Excel records. File invalid"); }

constexpr Word ROW = 0x0208, STRING = 0x0207, ARRAY = 0x0221, TABLE = 0x0236;
constexpr Word INDEX = 0x020B, DBCELL = 0x00D7;
// BIFF8 sheets end at column 255; a COLINFO record reaching past it describes nothing more.
constexpr Word LastColumn = 255;

}  // namespace

TxlsWorkSheet::TxlsWorkSheet(TxlsWorkbook* Workbook)
    : TxlsSection(Workbook), FRows(Workbook), FCols(Workbook), FOthers1(Workbook), FRowRecords(Workbook),
      FOthers2(Workbook), FHlinks(Workbook), FOthers3(Workbook), FCharts(Workbook) {}

void TxlsWorkSheet::Clear() {
  FRows.Clear();  // the rows own the cells; the columns only list them
  FCols.Clear();
  FColInfoList = TxlsColInfoList();
  FOthers1.Clear();
  FRowRecords.Clear();
  FOthers2.Clear();
  FHlinks.Clear();
  FOthers3.Clear();
  FCharts.Clear();
  FDimensions.reset();
  // The pointer does not own its record, which went with FOthers2 above.
  FWindow2 = nullptr;
  ClearBofEof();
}

// An index outside the bound sheet list gives an empty name rather than an error.
String TxlsWorkSheet::Name() const {
  TbiffBoundSheetList& sheets = FWorkbook->Globals().BoundSheetList();
  return FIndex >= 0 && FIndex < sheets.Count() ? sheets.Name(FIndex) : String();
}

// Takes ownership of BOF and reads records until EOF, sorting each into the part of the sheet that
// Save writes it from. Running out of stream before EOF throws. FBOF is set last, so a load that
// throws leaves the sheet without one.
void TxlsWorkSheet::Load(TStream& Stream, TbiffBOF* BOF) {
  Clear();
  std::unique_ptr<TbiffBOF> bof(BOF);
  TbiffFormula* lastFormula = nullptr;
  bool seenCells = false;
  // Records before the cells stay before them, records after them (WINDOW2 on, or whatever
  // follows the last cell) after them: a cell added later is always written inside the sheet.
  TbiffRecordList* target = &FOthers1;
  while (!FEOF) {
    std::unique_ptr<TbiffRecord> r = NextRecord(Stream);
    TbiffRecord* record = r.get();
    const Word id = record->ID();
    if (auto* cell = dynamic_cast<TbiffCell*>(record)) {
      // Remembers the formula that following records may belong to: after a formula, an ARRAY and
      // then a STRING both attach to it, while any other cell in between ends the link.
      if (auto* formula = dynamic_cast<TbiffFormula*>(cell)) lastFormula = formula;
      else lastFormula = nullptr;
      AddCell(static_cast<TbiffCell*>(r.release()));
      seenCells = true;
      continue;
    }
    if (auto* multiple = dynamic_cast<TbiffMultiple*>(record)) {
      // The record is split into single cells and then freed, so the sheet holds one object per
      // cell and saves them that way.
      AddMultiple(*multiple);
      seenCells = true, lastFormula = nullptr;
      continue;
    }
    switch (id) {
      case biff::BOF: Invalid();  // embedded charts cannot be loaded
      case biff::EOF_: FEOF.reset(static_cast<TbiffEOF*>(r.release())); continue;
      case INDEX:
      // Both hold stream positions of other records, which would no longer be right after a save,
      // so they are dropped.
      case DBCELL: continue;
      case biff::COLINFO:
        // The first column is at byte 0 and the last at byte 2. A range of 250 to 256 is cut to
        // 250 to 255; a record that is too short or starts past 255 is skipped.
        if (record->DataSize() >= 10 && GetWord(record->Data(), 0) <= LastColumn) {
          std::vector<Byte> body(record->Data(), record->Data() + 10);
          SetWord(body.data(), 2, std::min(GetWord(body.data(), 2), Word(LastColumn)));
          FColInfoList.AddRecord(body.data(), 10);
        }
        continue;
      case biff::DIMENSIONS: FDimensions.reset(static_cast<TbiffDimensions*>(r.release())); continue;
      case ROW: FRowRecords.Add(r.release()); continue;
      case STRING:
      case 0x04BC:
      case ARRAY:
      case TABLE:
        // The text result of the formula before, or the shared, array or table formula it starts.
        if (!lastFormula) Invalid();
        // The formula takes the text as its value, and the record is also kept behind it among its
        // trailing records.
        if (id == STRING) lastFormula->SetAsVariant(Variant(static_cast<TbiffString*>(record)->Value()));
        lastFormula->Trailing().Add(r.release());
        continue;
      default: break;
    }
    lastFormula = nullptr;
    if (id == biff::DEFCOLWIDTH) FDefColWidth = static_cast<TbiffDefColWidth*>(record)->Width();
    if (id == biff::DEFAULTROWHEIGHT) FDefRowHeight = static_cast<TbiffDefRowHeight*>(record)->Height();
    // The target changes before the record is added, so WINDOW2 itself already lands behind the
    // cells.
    if (id == biff::WINDOW2) FWindow2 = static_cast<TbiffWindow2*>(record), target = &FOthers2;
    if (seenCells) target = &FOthers2;
    target->Add(r.release());
  }
  FBOF = std::move(bof);
}

std::unique_ptr<TbiffRecord> TxlsWorkSheet::NextRecord(TStream& Stream) {
  Byte header[4];
  // The header is the record's id and its length, two bytes each.
  if (Stream.Read(header, 4) != 4) Invalid();
  return std::unique_ptr<TbiffRecord>(LoadRecord(this, Stream, header));
}

void TxlsWorkSheet::SetCalcOnLoad() {
  for (Integer r = 0; r < FRows.Count(); ++r) {
    TxlsRow* row = FRows.Items(r);
    for (Integer i = 0; i < row->Count(); ++i)
      if (auto* formula = dynamic_cast<TbiffFormula*>(row->Items(i))) formula->SetCalcOnLoad();
  }
}

// Takes ownership of the cell through its row. Rows and columns are filled up with empty ones so
// that the list position equals the row or column number: a first cell at row 5, column 2 creates
// six rows and three columns.
void TxlsWorkSheet::AddCell(TbiffCell* Cell) {
  FWorkbook->SetModified();
  const Integer row = Cell->Row(), col = Cell->Col();
  while (FRows.Count() <= row) FRows.Add(new TxlsRow(FWorkbook, FRows.Count()));
  FRows.Items(row)->Add(Cell);
  while (FCols.Count() <= col) FCols.Add(new TxlsCol(FWorkbook, FCols.Count()));
  FCols.Items(col)->Add(Cell);
}

void TxlsWorkSheet::AddMultiple(TbiffMultiple& Multiple) {
  while (!Multiple.Eof()) AddCell(Multiple.Cell());
}

// Row and Col count from zero. A place off the sheet throws, while a place on it without a cell
// gives null, even beyond the rows and columns made so far.
TbiffCell* TxlsWorkSheet::GetCells(Integer Row, Integer Col) {
  if (Row < 0 || Row > 65535) throw ExlsFileError(u"Invalid Row (%d)", {Row});
  if (Col < 0 || Col > 255) throw ExlsFileError(u"Invalid Column (%d)", {Col});
  if (Row >= FRows.Count() || Col >= FCols.Count()) return nullptr;
  TxlsRow* row = FRows.Items(Row);
  Integer index;
  return row->Find(Col, index) ? row->Items(index) : nullptr;
}

// The first bounds are inclusive and the last ones exclusive: cells in rows 2 and 5 give 2 and 6.
// Without cells, the -1 start values turn into 0 and 0. Empty rows and columns made by AddCell as
// fillers do not count.
void TxlsWorkSheet::UpdateDimensions() {
  if (!FDimensions) return;
  Integer firstRow = -1, lastRow = -1, firstCol = -1, lastCol = -1;
  for (Integer i = 0; i < FRows.Count(); ++i)
    if (FRows.Items(i)->Count()) lastRow = i, firstRow = firstRow < 0 ? i : firstRow;
  for (Integer i = 0; i < FCols.Count(); ++i)
    if (FCols.Items(i)->Count()) lastCol = i, firstCol = firstCol < 0 ? i : firstCol;
  FDimensions->SetFirstRow(Cardinal(std::max(firstRow, 0)));
  FDimensions->SetLastRow(Cardinal(lastRow + 1));
  FDimensions->SetFirstCol(Word(std::max(firstCol, 0)));
  FDimensions->SetLastCol(Word(lastCol + 1));
  FDimensions->SetReserved(0);
}

// Names the same groups as Save, so a group added to one belongs in the other too; FCharts is in
// neither.
Integer TxlsWorkSheet::TotalSize() const {
  Integer cells = 0;
  for (Integer i = 0; i < FRows.Count(); ++i) cells += FRows.Items(i)->TotalSize();
  return TxlsSection::TotalSize() + FOthers1.TotalSize() + const_cast<TxlsColInfoList&>(FColInfoList).TotalSize() +
         (FDimensions ? FDimensions->TotalSize() : 0) + FRowRecords.TotalSize() + cells + FOthers2.TotalSize() + FHlinks.TotalSize() +
         FOthers3.TotalSize();
}

void TxlsWorkSheet::Save(TStream& Stream) {
  CheckLoaded();
  FBOF->Save(&Stream);
  FOthers1.Save(&Stream);
  FColInfoList.Save(Stream);
  // Cells may have come or gone since the load, so the bounds are worked out again right before
  // their record is written.
  UpdateDimensions();
  if (FDimensions) FDimensions->Save(&Stream);
  FRowRecords.Save(&Stream);
  for (Integer i = 0; i < FRows.Count(); ++i) {
    TxlsRow* row = FRows.Items(i);
    row->Sort();  // cells of a row in column order, however they were added
    row->Save(&Stream);
  }
  FOthers2.Save(&Stream);
  FHlinks.Save(&Stream);
  FOthers3.Save(&Stream);
  FEOF->Save(&Stream);
}

}  // namespace QExport4
