// The records TQExport4XLS writes: the workbook globals with their inset, and each worksheet's
// prolog, cells and epilog.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "export/biff/QExport4XLS.h"
#include "export/biff/XLSRecordObjects.h"
#include "export/biff/XLSTables.h"
#include "export/core/QExport4ExcelFormats.h"
#include "export/core/QExport4SpreadsheetCells.h"
#include "platform/system/CompoundFile.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

namespace {

// Bodies of the XF records that WriteGlobalsInset puts ahead of the user's own, one row per
// record. An XF is found by its position, so adding or removing a row shifts the index of each
// format in FXFormatList, whose first entry stands at 21. Index 15 is what WriteColInfo gives to
// columns and what WriteCustomCells starts from.
const Byte kBuiltInXF[21][20] = {
    {0x00, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x01, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x01, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x02, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x02, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x00, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x2B, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x29, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x2C, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x2A, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20},
    {0x00, 0x00, 0x09, 0x00, 0xF5, 0xFF, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20}};

// Bodies of the STYLE records, written straight after the last XF. They refer to XFs by index, so
// they rely on the order of kBuiltInXF.
const Byte kStyles[6][4] = {{0x10, 0x80, 0x03, 0xFF}, {0x11, 0x80, 0x06, 0xFF}, {0x12, 0x80, 0x04, 0xFF},
                            {0x13, 0x80, 0x07, 0xFF}, {0x00, 0x80, 0x00, 0xFF}, {0x14, 0x80, 0x05, 0xFF}};

// One MERGEDCELLS record holds 1027 ranges (2 + 8 x 1027 bytes).
constexpr Integer kMergesPerRecord = 1027;

// Moves the bytes from `from` to `end` on by `distance`, the last piece first so that nothing is
// overwritten before it has moved: the sheets behind the globals never pass through memory whole.
void MoveOn(TStream& out, Int64 from, Int64 end, Int64 distance) {
  // With from = 100 and end = 150000 the pieces are 84464 to 150000, then 18928 to 84464, then 100
  // to 18928. Going backwards is right only for a distance that is not negative; a move towards
  // the start would have to begin with the first piece.
  constexpr Int64 kPiece = 1 << 16;
  // A short range gets a buffer of its own size. The lower bound of 1 keeps the vector from being
  // empty when there is nothing to move, in which case the loop does not run at all.
  std::vector<Byte> piece(static_cast<std::size_t>(std::min(kPiece, std::max<Int64>(end - from, 1))));
  for (Int64 stop = end; stop > from;) {
    const Int64 start = std::max(from, stop - kPiece);
    const Integer size = static_cast<Integer>(stop - start);
    out.Seek(start, soBeginning);
    out.ReadBuffer(piece.data(), size);
    out.Seek(start + distance, soBeginning);
    WriteChecked(out, piece.data(), size);
    stop = start;
  }
}

}  // namespace

// Writes the four header bytes, id and body length as 16-bit words, and then the body. The length
// is checked before anything is written, so a body that is too long leaves no half record in the
// stream. Nothing is split into CONTINUE records here: a caller with more data has to divide it,
// as WriteMergedCells does.
void TQExport4XLS::WriteRecord(Word Id, const TBiffBody& Body) {
  if (Body.Size() > biff::MaxRecordBody) throw ExlsFileError(u"Record 0x%.4x is longer than a BIFF8 record", {Integer(Id)});
  Byte header[4];
  SetWord(header, 0, Id);
  SetWord(header, 2, Word(Body.Size()));
  WriteChecked(Out(), header, 4);
  WriteChecked(Out(), Body.Data(), Body.Size());
}

void TQExport4XLS::WriteCell(Word Id, Integer Row, Integer Col, Integer XF, const void* Value, Integer Size) {
  // One write of header and body: cells are most of a workbook.
  Byte record[4 + 6 + 8];
  // The length word counts row, column, XF and value but not the header: a LABELSST with its
  // 4-byte index has length 10 and takes 14 bytes, a BLANK has length 6 and takes 10. Size may not
  // exceed 8, the room left in the buffer for a double. Row and Col count from 0 and are cut to 16
  // bits.
  SetWord(record, 0, Id);
  SetWord(record, 2, Word(6 + Size));
  SetWord(record, 4, Word(Row));
  SetWord(record, 6, Word(Col));
  SetWord(record, 8, Word(XF));
  if (Size > 0) std::memcpy(record + 10, Value, static_cast<std::size_t>(Size));
  WriteChecked(Out(), record, 10 + Size);
}

void TQExport4XLS::WriteWordRecord(Word Id, Word Value) { WriteRecord(Id, TBiffBody().U16(Value)); }

void TQExport4XLS::WriteBOF(Word SubstreamType) {
  // 0x0600 marks the substream as BIFF8. The type is 0x0005 for the workbook globals and 0x0010
  // for a worksheet.
  WriteRecord(biff::BOF, TBiffBody().U16(0x0600).U16(SubstreamType).U16(3515).U16(1996).U32(0).U32(0x0206));
}

void TQExport4XLS::WriteEOF() { WriteRecord(biff::EOF_, TBiffBody()); }

// Writes the part of the globals that is known before any sheet exists. Fonts, formats, sheet
// names and shared strings are complete only after the last sheet, so WriteGlobalsInset adds them
// later at the place noted here.
void TQExport4XLS::WriteGlobals() {
  WriteBOF(0x0005);
  const char* user = "ZUZ VovivureVarodi 4.10.0.2";
  TBiffBody access;
  // A 16-bit length, a zero flag for one byte per character, then the text. The body is padded
  // with spaces to the fixed 112 bytes of this record.
  access.U16(Word(std::strlen(user))).U8(0).Bytes(user, std::strlen(user));
  access.Vector().resize(112, 0x20);
  WriteRecord(biff::WRITEACCESS, access);
  WriteWordRecord(biff::CODEPAGE, 1252);
  WriteWordRecord(biff::DSF, 0);
  WriteWordRecord(biff::FNGROUPCOUNT, 14);
  for (Word id : {biff::WINDOWPROTECT, biff::PROTECT, biff::PASSWORD, biff::PROT4REV, biff::PROT4REVPASS})
    WriteWordRecord(id, 0);
  TbiffWindow1 window;
  window.SetLeft(120);
  window.SetTop(120);
  window.SetWidth(23820);
  window.SetHeight(15720);
  window.SetOptions(0x0038);  // scroll bars and sheet tabs
  window.SetSelectCount(1);
  window.SetTabWidth(600);
  window.Save(&Out());
  WriteWordRecord(biff::BACKUP, 0);
  WriteWordRecord(biff::HIDEOBJ, 0);
  WriteWordRecord(biff::DATEMODE, 0);
  WriteWordRecord(biff::PRECISION, 1);
  WriteWordRecord(biff::REFRESHALL, 0);
  WriteWordRecord(biff::BOOKBOOL, 0);
  // Noted before the EOF record is written, so that the inset lands inside the globals substream
  // and the EOF moves on together with the sheets behind it.
  FGlobalsInset = Out().Position();
  WriteEOF();
}

// Completes the workbook once all sheets are written and the stream stands at its end. It first
// fills in the DIMENSIONS records in place, then builds the late globals in memory, sets the sheet
// offsets in them, makes room by moving the sheets on, and writes the inset into the gap. The
// DIMENSIONS step has to come before the move, because FDimensionPos is a position from before it.
void TQExport4XLS::WriteGlobalsInset() {
  TStream& out = Out();
  const Int64 end = out.Position();
  for (Integer i = 0; i < FBoundSheetList->Count(); ++i) {
    const TxlsBoundSheet* b = FBoundSheetList->Get(i);
    // A sheet in which no cell was noted still has -1 here and keeps the zeros written by
    // WriteSheetProlog.
    if (b->FFirstRow < 0 || b->FLastRow < 0 || b->FFirstCol < 0 || b->FLastCol < 0) continue;
    // The 4 bytes skipped are the record header; just the body is overwritten.
    out.Seek(b->FDimensionPos + 4, soBeginning);
    TbiffDimensions d(nullptr, biff::DIMENSIONS, std::vector<Byte>(14));
    // The record wants the first unused row and column as its upper ends: rows 0 to 9 are stored
    // as 0 and 10.
    d.SetFirstRow(Cardinal(b->FFirstRow)), d.SetLastRow(Cardinal(b->FLastRow + 1));
    d.SetFirstCol(Word(b->FFirstCol)), d.SetLastCol(Word(b->FLastCol + 1));
    WriteChecked(out, d.Data(), d.DataSize());
  }
  out.Seek(end, soBeginning);

  TMemoryStream inset;
  // Four default fonts come first, then the fonts in use. BIFF leaves out font index 4, so the
  // first entry of FFontList, the fifth record, is font 5 to a reader.
  for (Integer i = 0; i < 4 + FFontList->Count(); ++i) {
    TbiffFont font;
    (i < 4 ? TxlsFont() : *FFontList->Get(i - 4)).FillBiffFont(font);
    font.Save(&inset);
  }
  // The formats are the user's pictures: Excel reads its own codes.
  const TFormatSettings settings = Formats()->Settings();
  for (Integer i = 0; i < FTextFormatList->Count(); ++i) {
    TbiffFormat format;
    format.SetFormatID(FTextFormatList->Get(i)->FormatIndex);
    format.SetFormat(ExcelNumberFormat(FTextFormatList->Get(i)->FormatString, settings));
    format.Save(&inset);
  }
  for (const auto& xf : kBuiltInXF) TbiffXF(nullptr, biff::XF, std::vector<Byte>(std::begin(xf), std::end(xf))).Save(&inset);
  // These follow the built-in rows directly, so entry i of the list has XF index 21 + i.
  for (Integer i = 0; i < FXFormatList->Count(); ++i) {
    TbiffXF xf;
    FXFormatList->Get(i)->FillBiffXF(xf);
    xf.Save(&inset);
  }
  for (const auto& style : kStyles) TbiffStyle(nullptr, biff::STYLE, std::vector<Byte>(std::begin(style), std::end(style))).Save(&inset);
  TBiffBody palette;
  palette.U16(56);
  // The palette covers colour indexes 8 to 63, which makes the 56 entries announced above. Indexes
  // 24 to 39 come from the exporter's extended palette, so index 30 is FExtendedPalette[6]; the
  // others are the standard colours. The mask clears the top byte, which is no part of the colour.
  for (Integer index = 8; index < 64; ++index) {
    const TColor c = index >= 24 && index < 40 ? FExtendedPalette[index - 24] : XlsColorOfBiffIndex(index);
    palette.U32(Cardinal(c) & 0x00FFFFFF);
  }
  SaveRecord(inset, biff::PALETTE, palette);
  for (Integer i = 0; i < FBoundSheetList->Count(); ++i) {
    TxlsBoundSheet* b = FBoundSheetList->Get(i);
    // A position within the inset, not in the output. It is kept because the record's first field,
    // the offset of the sheet's BOF, can be set only when the size of the whole inset is known.
    b->FAddPos = inset.Position();
    TbiffBoundSheet bound;
    bound.SetName(b->FTitle);
    bound.Save(&inset);
  }
  TbiffCountry country;
  country.SetCountryDef(1);
  country.SetCountryWinIni(1);
  country.Save(&inset);
  // Chart references name sheets by their written positions: one entry per written sheet.
  bool charts = false;
  for (Integer i = 0; i < FSheets->Count(); ++i) charts = charts || FSheets->Items(i)->Charts()->Count() > 0;
  if (charts) {
    const Word written = Word(FBoundSheetList->Count());
    // The SUPBOOK has to precede the EXTERNSHEET, whose references point back to it as book 0.
    TbiffSupbookInternal(written).Save(&inset);
    TbiffExternSheet externs(written);
    // Reference i covers sheet i alone, as both first and last sheet of its range.
    for (Word i = 0; i < written; ++i) externs.SetReference(i, 0, i, i);
    externs.Save(&inset);
  }
  WriteDrawingGroup(inset);
  FSSTStrings->Save(inset);
  // Every sheet moves on by the size of the inset.
  for (Integer i = 0; i < FBoundSheetList->Count(); ++i) {
    const TxlsBoundSheet* b = FBoundSheetList->Get(i);
    inset.Seek(b->FAddPos + 4, soBeginning);
    Byte offset[4];
    // A BOF written at 900 is found at 5900 after an inset of 5000 bytes. The loop may run only
    // when the inset is complete; overwriting 4 bytes inside it does not change its size.
    SetCardinal(offset, 0, Cardinal(b->FBOFPos + inset.Size()));
    inset.Write(offset, 4);
  }
  MoveOn(out, FGlobalsInset, end, inset.Size());
  out.Seek(FGlobalsInset, soBeginning);
  WriteChecked(out, inset.Memory(), static_cast<Integer>(inset.Size()));
  // Leaves the stream at the new end of the workbook rather than behind the inset.
  out.Seek(end + inset.Size(), soBeginning);
}

// ---- Worksheet records -----------------------------------------------------------------------

void TQExport4XLS::WriteStringRecord(Word Id, const String& Text) {
  // An empty text gives a record without a body. Otherwise the length counts characters, and the
  // flag 1 says that they are stored as 16-bit units.
  TBiffBody body;
  if (!Text.empty()) body.U16(Word(Text.size())).U8(1).Chars(Text);
  WriteRecord(Id, body);
}

// Starts a sheet: registers it in FBoundSheetList, then writes the records that stand before its
// cells. The entry must exist before the first cell, since CheckCell widens the extents held in
// it, and WriteGlobalsInset later uses its two stream positions.
void TQExport4XLS::WriteSheetProlog(TxlsSheet* Sheet) {
  Sheet->ColumnList().Clear();
  auto bound = std::make_unique<TxlsBoundSheet>();
  bound->FIndex = Sheet->Index();
  bound->FTitle = FSheetNames->Add(Sheet->Title());
  bound->FBOFPos = Out().Position();
  TxlsBoundSheet* b = FBoundSheetList->Add(std::move(bound));
  WriteBOF(0x0010);
  WriteWordRecord(biff::CALCMODE, 1);
  WriteWordRecord(biff::CALCCOUNT, 100);
  WriteWordRecord(biff::REFMODE, 1);
  WriteWordRecord(biff::ITERATION, 0);
  WriteRecord(biff::DELTA, TBiffBody().F64(0.001));
  WriteWordRecord(biff::SAVERECALC, 1);
  WriteWordRecord(biff::PRINTHEADERS, 0);
  WriteWordRecord(biff::PRINTGRIDLINES, 0);
  WriteWordRecord(biff::GRIDSET, 1);
  WriteRecord(biff::GUTS, TBiffBody().Zeros(8));
  WriteWordRecord(biff::DEFCOLWIDTH, Word(Sheet->DefColWidth()));
  // A height of 0 or less would hide every row.
  const double height = Sheet->DefRowHeight() > 0 ? Sheet->DefRowHeight() * 20 : 255;
  // Heights are in twentieths of a point: 15 points give 300, and the fallback of 255 is 12.75
  // points.
  WriteRecord(biff::DEFAULTROWHEIGHT, TBiffBody().U16(1).U16(Word(height)));
  WriteWordRecord(biff::WSBOOL, 0x04C1);
  WriteStringRecord(biff::HEADER, Sheet->Options()->PageHeader());
  WriteStringRecord(biff::FOOTER, Sheet->Options()->PageFooter());
  WriteWordRecord(biff::HCENTER, 0);
  WriteWordRecord(biff::VCENTER, 0);
  WriteBackgroundRecords(Out(), *Sheet->Background());
  WriteColInfo(Sheet);
  // Zeros hold the place, as the extent is not known until the cells are written. The record keeps
  // its size when it is filled in, so nothing behind it moves.
  b->FDimensionPos = Out().Position();
  TbiffDimensions(nullptr, biff::DIMENSIONS, std::vector<Byte>(14)).Save(&Out());  // filled at the end of the run
}

void TQExport4XLS::WriteColInfo(TxlsSheet* Sheet) {
  TxlsColInfoList list;
  // The first positive width wins: the entry under the column's name in ColumnsWidth, the column's
  // own width, the sheet's default, and at last 2. An entry that is not a number counts as 0 and
  // so falls through to the next choice.
  for (Integer i = 0; i < Sheet->Columns()->Count(); ++i) {
    const TQExportColumn* column = Sheet->Columns()->GetColumn(i);
    Integer n = 0;
    if (Sheet->ColumnsWidth()->IndexOfName(column->Name()) >= 0)
      n = StrToIntDef(Sheet->ColumnsWidth()->Values(column->Name()), 0);
    if (n <= 0) n = column->Width();
    if (n <= 0) n = Sheet->DefColWidth();
    if (n <= 0) n = 2;
    // The width is a number of characters; it is measured as that many zeros and the pixels are
    // then converted to the record's unit.
    const Integer pixels = TextWidthInFont(String(static_cast<std::size_t>(n), u'0'), nullptr);
    const Word width = ColWidthFromPixels(pixels, FZeroWidth);
    list.Add({Word(Sheet->StartDataCol() + i), width, 15, 0});
  }
  // Holds for the current sheet only, because the next prolog overwrites it. WriteAutoColWidths
  // therefore has to run before another sheet begins.
  FColInfoPosition = Out().Position();
  list.Save(Out());
}

void TQExport4XLS::WriteAutoColWidths() {
  TStream& out = Out();
  const Int64 position = out.Position();
  for (std::size_t i = 0; i < FColWidthList.size(); ++i) {
    // The width lies 8 bytes into a record, behind the 4-byte header and the words for first and
    // last column. The step of 15 has to equal the size of one record as TxlsColInfoList saves it,
    // and FColWidthList has to follow the same column order.
    out.Seek(FColInfoPosition + 15 * static_cast<Int64>(i) + 8, soBeginning);
    Byte width[2];
    SetWord(width, 0, FColWidthList[i]);
    WriteChecked(out, width, 2);
  }
  out.Seek(position, soBeginning);
}

void TQExport4XLS::WriteMergedCells(TxlsSheet* Sheet) {
  std::vector<const TxlsMergedCells*> valid;
  for (Integer i = 0; i < Sheet->MergedCells()->Count(); ++i)
    if (Sheet->MergedCells()->Items(i)->IsValid()) valid.push_back(Sheet->MergedCells()->Items(i));
  // More ranges than one record holds go on in further MERGEDCELLS records.
  for (std::size_t first = 0; first < valid.size(); first += kMergesPerRecord) {
    // 2000 valid ranges give one record of 1027 and a second of 973; with no valid range the loop
    // writes no record.
    const std::size_t count = std::min<std::size_t>(kMergesPerRecord, valid.size() - first);
    TBiffBody body;
    body.U16(Word(count));
    for (std::size_t i = first; i < first + count; ++i)
      body.U16(Word(valid[i]->FirstRow - 1)).U16(Word(valid[i]->LastRow - 1)).U16(Word(valid[i]->FirstCol - 1)).U16(Word(valid[i]->LastCol - 1));
    WriteRecord(biff::MERGEDCELLS, body);
  }
}

void TQExport4XLS::WriteCustomCells(TxlsSheet* Sheet) {
  for (Integer i = 0; i < Sheet->Cells()->Count(); ++i) {
    TxlsCell* cell = Sheet->Cells()->Items(i);
    // Rows and columns of custom cells count from 1, those in the records from 0. Invalid cells
    // are passed over without an error.
    if (!cell->IsValid()) continue;
    const Integer row = cell->Row - 1, col = cell->Col - 1;
    Integer xf = 15;
    switch (cell->CellType) {
      case ctBoolean:
        xf = Sheet->GetXFIndex(u"General", cell->Format());
        WriteBoolErr(row, col, cell->BooleanValue, xf);
        break;
      case ctDateTime:
        xf = Sheet->GetXFIndex(cell->DateTimeFormat, cell->Format());
        // BIFF has no date cell: a date is a plain number, and only the number format behind its
        // XF makes it show as one.
        WriteNumber(row, col, cell->DateTimeValue, xf);
        break;
      case ctNumeric:
        xf = Sheet->GetXFIndex(cell->NumericFormat, cell->Format());
        WriteNumber(row, col, cell->NumericValue, xf);
        break;
      case ctString:
        xf = Sheet->GetXFIndex(u"General", cell->Format());
        // An empty text becomes a BLANK, which keeps the cell's format without an entry in the
        // shared strings.
        if (cell->StringValue.empty()) WriteBlank(row, col, xf);
        else WriteLabelSST(row, col, cell->StringValue, xf);
        break;
    }
    Sheet->CheckRowHeight(xf, row);
  }
}

void TQExport4XLS::WriteSheetEpilog(TxlsSheet* Sheet) {
  WriteCustomCells(Sheet);
  WriteMergedCells(Sheet);
  std::vector<TxlsHyperlink*> links;
  for (Integer i = 0; i < Sheet->Hyperlinks()->Count(); ++i)
    if (Sheet->Hyperlinks()->Items(i)->IsValid()) links.push_back(Sheet->Hyperlinks()->Items(i));
  // Links are written in two passes: here their titles as ordinary text cells, and after the
  // window records the HLINK records that make those cells clickable.
  for (TxlsHyperlink* link : links) {
    const Integer xf = Sheet->GetXFIndex(u"General", link->Format());
    FBoundSheetList->CheckCell(Sheet->Index(), link->Row - 1, link->Col - 1);
    WriteLabelSST(link->Row - 1, link->Col - 1, link->Title, xf);
  }
  TbiffWindow2 window;
  // The two values differ in the bit 0x0200, which marks a sheet as selected.
  window.SetOptions(FIsFirstSheet ? 0x06B6 : 0x04B6);  // only the first sheet is selected
  window.Save(&Out());
  FIsFirstSheet = false;
  WriteRecord(biff::SELECTION, TBiffBody().U8(3).U16(0).U16(0).U16(0).U16(1).Zeros(7));
  for (const TxlsHyperlink* link : links) {
    WriteRecord(biff::HLINK, link->HLinkBody());
    if (!link->ScreenTip.empty()) WriteRecord(biff::HLINKTOOLTIP, link->TipBody());
  }
  WriteDrawing(Sheet);
  WriteEOF();
}

void TQExport4XLS::WriteLabelSST(Integer Row, Integer Col, const String& Text, Integer XF) {
  // Checked before the text enters the shared strings, so a text that is too long is not added.
  // The message counts row and column from 1, as the user does.
  if (!FSSTStrings->Fits(Text)) throw ExlsFileError(CellTextTooLargeMessage(Row + 1, Col + 1, Text.size()));
  Byte index[4];
  SetCardinal(index, 0, FSSTStrings->AddString(Text));
  WriteCell(biff::LABELSST, Row, Col, XF, index, 4);
}

void TQExport4XLS::WriteBoolErr(Integer Row, Integer Col, bool Value, Integer XF) {
  // The second byte tells the two uses of BOOLERR apart: 0 for a boolean, 1 for an error code, as
  // in WriteNumber.
  const Byte value[2] = {Byte(Value ? 1 : 0), 0};
  WriteCell(biff::BOOLERR, Row, Col, XF, value, 2);
}

void TQExport4XLS::WriteNumber(Integer Row, Integer Col, double Value, Integer XF) {
  // A NUMBER record holding NaN or an infinity is read as some number or as garbage: the cell
  // is the error value #NUM! instead.
  if (!std::isfinite(Value)) {
    const Byte numError[2] = {0x24, 1};
    return WriteCell(biff::BOOLERR, Row, Col, XF, numError, 2);
  }
  WriteCell(biff::NUMBER, Row, Col, XF, &Value, 8);
}

void TQExport4XLS::WriteBlank(Integer Row, Integer Col, Integer XF) { WriteCell(biff::BLANK, Row, Col, XF, nullptr, 0); }

void TQExport4XLS::WriteFormula(Integer Row, Integer Col, Integer FirstRow, Integer LastRow, Integer FirstCol,
                                Integer LastCol, TxlsAggregate Aggregate, Integer XF) {
  // The function of each aggregate, by name; an aggregate of none counts, as the first function does.
  static const std::array<Word, 6> function = [] {
    // Indexed by the value of TxlsAggregate, so the order of the names has to match that
    // enumeration. The numbers are looked up once, on the first call.
    const char16_t* const name[] = {u"COUNT", u"SUM", u"AVERAGE", u"MIN", u"MAX", u"COUNT"};
    std::array<Word, 6> number{};
    for (std::size_t a = 0; a < number.size(); ++a) number[a] = Word(XlsFunctionNumber(name[a]));
    return number;
  }();
  TBiffBody body;
  // The cached result is 0, and the option 0x0002 has the formula calculated on loading, so the
  // real value appears when the workbook is opened. The 13 is the length of the expression below:
  // 9 bytes for the area and 4 for the function call.
  body.U16(Word(Row)).U16(Word(Col)).U16(Word(XF)).Zeros(8).U16(0x0002).U32(0).U16(13);
  // An area operand. The 0xC0 bytes set the two top bits of each column word, which mark row and
  // column as relative; the column itself has one byte, so it may not exceed 255.
  body.U8(0x25).U16(Word(FirstRow)).U16(Word(LastRow)).U8(Byte(FirstCol)).U8(0xC0).U8(Byte(LastCol)).U8(0xC0);
  // A function call with one argument, the area just pushed: operands come before their function.
  body.U8(0x42).U8(1).U16(function[Aggregate]);
  WriteRecord(biff::FORMULA, body);
}

}  // namespace QExport4
