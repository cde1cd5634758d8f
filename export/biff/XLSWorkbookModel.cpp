/*
 * Reads a workbook stream into a globals section and a list of worksheets, and writes both back
 * with fresh sheet offsets. Loading goes from the file through the compound container to the
 * workbook, which looks at each BOF record and hands the stream to the section that reads up to
 * its own EOF. Saving runs the other way: sizes are added up first, each sheet's start is stored
 * in its BOUNDSHEET record, and only then are bytes written. So the TotalSize and Save of a
 * section must cover the same records. The lists own the records they are given, and text cells
 * use strings held by the globals, so the globals must outlive the sheets' cells.
 */
#include "export/biff/XLSWorkbookModel.h"

#include "export/biff/XLSModelUtils.h"
#include "export/biff/XLSTables.h"
#include "platform/system/CompoundFile.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileUtils.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

[[noreturn]] void Invalid() { throw ExlsFileError(u"Error reading Excel records. File invalid"); }

// Records that hold stream offsets of the file as read: a save would make them wrong.
bool HoldsStreamOffsets(Word ID) { return ID == 0x020B || ID == 0x00D7 || ID == 0x00FF; }

// Reads the next record of a section; a stream that ends first is invalid.
std::unique_ptr<TbiffRecord> NextRecord(TxlsSection* Section, TStream& Stream) {
  Byte header[4];
  if (Stream.Read(header, 4) != 4) Invalid();
  // LoadRecord returns a raw pointer that the caller owns; wrapping it at once frees the record if
  // a later check throws.
  return std::unique_ptr<TbiffRecord>(LoadRecord(Section, Stream, header));
}

// Hands ownership to the caller and leaves Record empty. The cast is unchecked, so the record's id
// or dynamic type must be tested first, and the result must go straight to an owner.
template <class T>
T* Take(std::unique_ptr<TbiffRecord>& Record) {
  return static_cast<T*>(Record.release());
}

}  // namespace

// Sections.

TxlsSection::~TxlsSection() {
  // By now the destructors of the derived section have run, so the handler may use the pointer to
  // find and remove the entry but must not call into the derived class.
  if (OnDestroy) OnDestroy(this);
}

Integer TxlsSection::TotalSize() const {
  return (FBOF ? FBOF->TotalSize() : 0) + (FEOF ? FEOF->TotalSize() : 0);
}

// Save dereferences both records, so it has to call this first. A section whose load failed
// partway has no FBOF and is refused here.
void TxlsSection::CheckLoaded() const {
  if (!FBOF || !FEOF) throw Exception(u"A section of the workbook is not loaded");
}

// Globals.

TxlsGlobals::TxlsGlobals(TxlsWorkbook* Workbook)
    : TxlsSection(Workbook), FNameList(Workbook), FOthers1(Workbook), FFontList(Workbook), FFormatList(Workbook),
      FXFList(Workbook), FStyleList(Workbook), FSSTList(Workbook), FSSTIndex(FSSTList), FBoundSheetList(Workbook),
      FOthers2(Workbook) {}

void TxlsGlobals::Clear() {
  FNameList.Clear();
  // FWindow1 only points at a record that a list holds, so it is reset before that list is
  // emptied.
  FWindow1 = nullptr;
  FOthers1.Clear();
  FFontList.Clear();
  FFormatList.Clear();
  FXFList.Clear();
  FStyleList.Clear();
  FBoundSheetList.Clear();
  FOthers2.Clear();
  // The index is built over the string list, so it is emptied before the strings go.
  FSSTIndex.Clear();
  FSSTList.Clear();
  ClearBofEof();
}

// Takes ownership of BOF. The record stays in a local until EOF has been read, so Bof() is null
// during the load and stays null if the load throws.
void TxlsGlobals::Load(TStream& Stream, TbiffBOF* BOF) {
  Clear();
  std::unique_ptr<TbiffBOF> bof(BOF);
  // FONT and STYLE go to their own lists, so a save writes them around the XF records as a
  // reader expects them; what follows the sheet list goes after it again.
  while (!FEOF) {
    std::unique_ptr<TbiffRecord> r = NextRecord(this, Stream);
    // Cells belong to worksheets; a text cell here would hold a string the sheets do not count.
    if (dynamic_cast<TbiffCell*>(r.get()) || dynamic_cast<TbiffMultiple*>(r.get())) Invalid();
    // The first BOUNDSHEET record is the dividing line: a record without a list of its own goes to
    // FOthers1 before it and to FOthers2 after it, which keeps its side of the sheet list on a
    // save.
    TbiffRecordList& others = FBoundSheetList.Count() ? FOthers2 : FOthers1;
    switch (r->ID()) {
      case biff::EOF_: FEOF.reset(Take<TbiffEOF>(r)); break;
      case 0x0018: FNameList.Add(Take<TbiffName>(r)); break;
      case biff::BOUNDSHEET: FBoundSheetList.Add(Take<TbiffBoundSheet>(r)); break;
      case biff::XF: FXFList.Add(Take<TbiffXF>(r)); break;
      case biff::FONT: FFontList.Add(Take<TbiffFont>(r)); break;
      case biff::STYLE: FStyleList.Add(Take<TbiffStyle>(r)); break;
      // The string list reads from the record without taking it over; r still owns it and frees it
      // at the end of this pass.
      case biff::SST: FSSTList.Load(static_cast<TbiffSST&>(*r)); break;
      case biff::FORMAT: FFormatList.Add(Take<TbiffFormat>(r)); break;
      case biff::BOF: Invalid();
      default:
        // Not released, so r frees the record and it never reaches a list.
        if (HoldsStreamOffsets(r->ID())) break;
        // The record is still added to the list below, which owns it; with several WINDOW1 records
        // the last one is remembered.
        if (r->ID() == biff::WINDOW1) FWindow1 = static_cast<TbiffWindow1*>(r.get());
        others.Add(r.release());
    }
  }
  FBOF = std::move(bof);
}

// Must add up exactly what Save writes, because the first worksheet's offset is this total.
Integer TxlsGlobals::TotalSize() const {
  return TxlsSection::TotalSize() + FOthers1.TotalSize() + FFontList.TotalSize() + FFormatList.TotalSize() +
         FXFList.TotalSize() + FStyleList.TotalSize() + FBoundSheetList.TotalSize() + FOthers2.TotalSize() +
         FNameList.TotalSize() + FSSTList.TotalSize();
}

void TxlsGlobals::Save(TStream& Stream) {
  CheckLoaded();
  FBOF->Save(&Stream);
  FOthers1.Save(&Stream);
  FFontList.Save(&Stream);
  FFormatList.Save(&Stream);
  FXFList.Save(&Stream);
  FStyleList.Save(&Stream);
  FBoundSheetList.Save(&Stream);
  FOthers2.Save(&Stream);
  FNameList.Save(&Stream);
  FSSTList.Save(Stream);
  FEOF->Save(&Stream);
}

String TbiffFormatList::GetFormat(Word ID) {
  Integer index;
  if (Find(ID, index)) return Items(index)->Format();
  return ID < XlsBuiltinFormatCount ? XlsBuiltinFormat(ID) : String();
}

bool TbiffFormatList::IsDateTime(Word ID) {
  Integer index;
  if (Find(ID, index)) return IsDateTimeFormat(Items(index)->Format());
  return XlsBuiltinFormatIsDateTime(ID);
}

// Cell lists.

Integer TbiffCellList::Add(TbiffCell* Cell) {
  const Integer index = TxlsList::Add(Cell);
  Cell->OnDestroy = [this](TObject* Sender) { Extract(Sender); };
  // Sorting waits for the next lookup, so adding many cells does not sort each time.
  FSorted = false;
  UpdateBounds(Cell);
  // The count is taken after the add, so this is the first cell, and it sets the number of the row
  // or column.
  if (Count() == 1) AssignNumber(Cell);
  return index;
}

// A bound of -1 means no cell yet. Adding columns 5, 2 and 9 gives the bounds 5 to 5, then 2 to 5,
// then 2 to 9.
void TxlsRow::UpdateBounds(TbiffCell* Cell) {
  const Integer col = Cell->Col();
  FMinCol = FMinCol < 0 ? col : std::min(FMinCol, col);
  FMaxCol = std::max(FMaxCol, col);
}

void TxlsRow::Sort() {
  SortBy<TbiffCell>([](TbiffCell* c) { return c->Col(); });
  FSorted = true;
}

bool TxlsRow::Find(Integer Col, Integer& Index) {
  if (!FSorted) Sort();
  return FindBy<TbiffCell>([](TbiffCell* c) { return Integer(c->Col()); }, Col, Index);
}

void TxlsCol::UpdateBounds(TbiffCell* Cell) {
  const Integer row = Cell->Row();
  FMinRow = FMinRow < 0 ? row : std::min(FMinRow, row);
  FMaxRow = std::max(FMaxRow, row);
}

// Chart sheets.

void TxlsChartSheet::Save(TStream& Stream) {
  CheckLoaded();
  FBOF->Save(&Stream);
  FRecordList.Save(&Stream);
  FEOF->Save(&Stream);
}

void TxlsChartSheetList::Save(TStream& Stream) {
  for (Integer i = 0; i < Count(); ++i) Items(i)->Save(Stream);
}

Integer TxlsChartSheetList::TotalSize() const {
  Integer total = 0;
  for (Integer i = 0; i < Count(); ++i) total += Items(i)->TotalSize();
  return total;
}

// The worksheet list.

Integer TxlsWorkSheetList::Add(TxlsWorkSheet* Sheet) {
  const Integer index = TxlsList::Add(Sheet);
  // The number is the sheet's position at the moment it is added.
  Sheet->FIndex = index;
  Sheet->OnDestroy = [this](TObject* Sender) { Extract(Sender); };
  return index;
}

Integer TxlsWorkSheetList::IndexOfName(const String& Name) const {
  for (Integer i = 0; i < Count(); ++i)
    if (AnsiCompareText(Items(i)->Name(), Name) == 0) return i;
  return -1;
}

void TxlsWorkSheetList::Save(TStream& Stream) {
  // List order matters: the offsets stored in the BOUNDSHEET records were added up in this same
  // order.
  for (Integer i = 0; i < Count(); ++i) Items(i)->Save(Stream);
}

// The workbook.

TxlsWorkbook::TxlsWorkbook(TxlsFile* ExcelFile)
    : FExcelFile(ExcelFile), FGlobals(std::make_unique<TxlsGlobals>(this)),
      FWorkSheets(std::make_unique<TxlsWorkSheetList>(this)) {}

void TxlsWorkbook::Clear() {
  FWorkSheets->Clear();
  FGlobals->Clear();
  FModified = false;
}

void TxlsWorkbook::Load(TStream& Stream) {
  Clear();
  Stream.SetPosition(0);
  Byte header[4];
  while (Stream.Read(header, 4) == 4) {
    const Word id = GetWord(header, 0);
    if (id == biff::EOF_ || id == 0) break;  // a zero tail pads some streams
    std::unique_ptr<TbiffRecord> r(LoadRecord(FGlobals.get(), Stream, header));
    auto* bof = dynamic_cast<TbiffBOF*>(r.get());
    if (!bof) Invalid();
    const Word type = bof->DataType();
    if (type == 0x0005) {
      // A second globals section would free the strings the loaded sheets' text cells use.
      if (FGlobals->Bof()) Invalid();
      FGlobals->Load(Stream, Take<TbiffBOF>(r));
    } else if (type == 0x0010) {
      // The sheet joins the list only after it has loaded completely; if Load throws, the local
      // pointer frees it.
      auto sheet = std::make_unique<TxlsWorkSheet>(this);
      sheet->Load(Stream, Take<TbiffBOF>(r));
      FWorkSheets->Add(sheet.release());
    } else {
      Invalid();  // chart sheets and macro sheets cannot be loaded
    }
  }
  FGlobals->SSTIndex().Sort();
  FModified = false;  // the loader itself sets values
}

void TxlsWorkbook::Save(TStream& Stream) {
  TxlsGlobals& globals = *FGlobals;
  // Work on the string table comes before any size is taken, since the offsets below depend on its
  // final size.
  globals.SSTList().ClearEmptyEntries();
  TbiffBoundSheetList& sheets = globals.BoundSheetList();
  // Entry i of the sheet list describes worksheet i, so unequal counts would leave an offset
  // without a sheet or a sheet without an offset.
  if (sheets.Count() != FWorkSheets->Count()) throw Exception(u"Error reading Excel records. File invalid");
  if (FModified)
    for (Integer i = 0; i < FWorkSheets->Count(); ++i) FWorkSheets->Items(i)->SetCalcOnLoad();
  // The first sheet starts right after the globals. With globals of 1000 bytes and sheets of 300
  // and 200, the stored positions are 1000 and 1300. Nothing may change a record's size after this
  // point.
  Integer offset = globals.TotalSize();
  for (Integer i = 0; i < sheets.Count(); ++i) {
    sheets.Items(i)->SetBOFPos(Cardinal(offset));
    offset += FWorkSheets->Items(i)->TotalSize();
  }
  globals.Save(Stream);
  FWorkSheets->Save(Stream);
}

// The file.

TxlsFile::TxlsFile() : FWorkbook(std::make_unique<TxlsWorkbook>(this)) {}
TxlsFile::~TxlsFile() = default;

void TxlsFile::Clear() {
  FWorkbook->Clear();
  FLoaded = false;
}

void TxlsFile::Load() {
  if (FFileName.empty()) throw ExlsFileError(u"File name is not defined");
  if (!FileExists(FFileName)) throw ExlsFileError(u"File %s does not exist", {FFileName});
  // From here a failure leaves Loaded() false; an undefined name or a missing file has thrown
  // earlier and leaves the state untouched.
  FLoaded = false;
  TCompoundFileReader reader(FFileName);
  bool found = false;
  // Both the type and the exact name must match, so a storage called Workbook does not count.
  for (const TCompoundElement& e : reader.Elements()) found = found || (e.Type == cetStream && e.Name == u"Workbook");
  if (!found) throw ExlsFileError(u"File %s is not an Excel Workbook", {FFileName});
  TMemoryStream stream;
  reader.ReadStream(u"Workbook", stream);
  FLoading = true;
  try {
    FWorkbook->Load(stream);
  } catch (...) {
    FLoading = false;
    // Drops the sections read before the error, so no half workbook stays in the model.
    FWorkbook->Clear();
    throw;
  }
  FLoading = false;
  FLoaded = true;
}

void TxlsFile::Save() {
  if (FFileName.empty()) throw ExlsFileError(u"File name is not defined");
  // The stream is built first, so a workbook that cannot be saved leaves no file behind.
  TMemoryStream stream;
  FWorkbook->Save(stream);
  // Saved over the workbook it was loaded from, a save that fails must leave that file whole.
  TFileReplacement file(FFileName);
  try {
    TCompoundFileWriter writer(file.Handle(), FFileName, u"Workbook");
    WriteChecked(writer.Stream(), stream.Memory(), static_cast<Integer>(stream.Size()));
    writer.Commit();
  } catch (const EStreamError& e) {
    // The replacement is given up before the message is built, because the message includes its
    // outcome.
    file.Abandon();
    throw EWriteError(u"The workbook was not saved to %s (%s); %s. Make room on its disk, or save the workbook in "
                      u"another folder.",
                      {NameInMessage(FFileName), e.Message(), file.FailureOutcome()});
  }
  // Reached only once the container is committed and its writer has gone out of scope.
  file.Commit();
  FLoaded = true;
}

}  // namespace QExport4
