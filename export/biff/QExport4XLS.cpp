/*
 * Runs an export of one or more sheets into a single workbook. Execute opens the new file through
 * InitWorkbook, ExportSheets writes the globals, each sheet and then the globals' inset, and
 * DoneWorkbook commits the file or abandons it. A sheet's rows pass through ExportSheetRows, which
 * may insert a continuation sheet right behind the current one for the sheet loop to pick up next.
 * Fonts, formats, strings, the sheet directory and column widths collect in per-run members, so
 * records can be written only between InitWorkbook and DoneWorkbook. Sheet settings that a run
 * changes for itself, such as separators and record limits, are put back on failure as well as on
 * success.
 */
#include "export/biff/QExport4XLS.h"

#include <algorithm>
#include <cmath>
#include <sched.h>

#include "export/core/QExport4Common.h"
#include "export/core/QExport4IniFiles.h"
#include "export/core/QExport4Locale.h"
#include "export/core/QExport4Writer.h"
#include "platform/classes/Properties.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/CompoundFile.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Format.h"

namespace QExport4 {

namespace {

// BIFF8 stores a row index in 16 bits, so rows 0 to 65,535 are all that a sheet can address.
constexpr Integer kMaxSheetRows = 65536;
// The widest sheet the writer makes (its refusal names this number), counting the columns before StartDataCol.
constexpr Integer kMaxColumns = 254;

class TQXLSWriter : public TQExportWriter {
public:
  using TQExportWriter::TQExportWriter;
};

// Decides which columns' user formats PrepareSheetFormats converts; those of the other types,
// dates among them, keep their text as it is.
bool IsNumericColumn(TQExportColType type) {
  return type == ectInteger || type == ectBigint || type == ectFloat || type == ectCurrency || type == ectNumeric;
}

}  // namespace

const TClassInfo& TQExport4XLS::StaticClassInfo() {
  using C = TQExport4XLS;
  // Built once, on the first call. The defaults given here repeat the member initialisers in the
  // header, so a change to one needs the same change in the other.
  static const TClassInfo info = TClassBuilder<C, TQExport4FormatText>(u"TQExport4XLS")
      .Property(u"AutoAddSheet", &C::AutoAddSheet, &C::SetAutoAddSheet).Default(true)
      .Property(u"AutoTruncateValue", &C::AutoTruncateValue, &C::SetAutoTruncateValue).Default(false)
      .Property(u"HeaderRows", &C::HeaderRows, &C::SetHeaderRows).Default(0)
      .Property(u"StartDataCol", &C::StartDataCol, &C::SetStartDataCol).Default(0)
      .Property(u"FooterRows", &C::FooterRows, &C::SetFooterRows).Default(0)
      .Property(u"SubAggControlColumn", &C::SubAggControlColumn, &C::SetSubAggControlColumn)
      .Property(u"DefRowHeight", &C::DefRowHeight, &C::SetDefRowHeight)
      .Property(u"Options", &C::Options, &C::SetOptions)
      .Build();
  return info;
}

TQExport4XLS::TQExport4XLS(TComponent* AOwner)
    : TQExport4FormatText(AOwner),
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
      FPictures(std::make_unique<TxlsPictures>(this)),
      FSheets(std::make_unique<TxlsSheets>(this)),
      FAggregates(std::make_unique<TXLSAggregateList>(this)) {
  // Slot 0 starts as XlsPalette[40] and slot 15 as XlsPalette[55]; DefineExtendedColor replaces
  // single slots later.
  for (Integer i = 0; i < 16; ++i) FExtendedPalette[i] = XlsPalette[40 + i];
}

// Defaulted here rather than in the header, which only forward-declares the bitmap, file and
// storage classes: their unique_ptr members need the complete types to be destroyed.
TQExport4XLS::~TQExport4XLS() = default;

TQExportWriterClass TQExport4XLS::GetWriterClass() { return &WriterClass<TQXLSWriter>; }

// Takes rows before columns, while the cell helpers below take the column first; all are Word, so
// the compiler does not notice a swap.
TxlsMergedCells* TQExport4XLS::AddMergedCells(Word FirstRow, Word LastRow, Word FirstCol, Word LastCol) {
  TxlsMergedCells* item = FMergedCells->Add();
  item->FirstRow = FirstRow, item->LastRow = LastRow, item->FirstCol = FirstCol, item->LastCol = LastCol;
  return item;
}

namespace {
TxlsCell* NewCell(TxlsCells* Cells, TxlsCellType Type, Word Col, Word Row, const Variant& Value) {
  TxlsCell* cell = Cells->Add();
  cell->CellType = Type, cell->Col = Col, cell->Row = Row;
  cell->SetValue(Value);
  return cell;
}
}  // namespace

TxlsCell* TQExport4XLS::AddBooleanCell(Word Col, Word Row, bool Value) { return NewCell(FCells.get(), ctBoolean, Col, Row, Variant(Value)); }

TxlsCell* TQExport4XLS::AddDateTimeCell(Word Col, Word Row, const String& DateTimeFormat, TDateTime Value) {
  TxlsCell* cell = NewCell(FCells.get(), ctDateTime, Col, Row, Variant::FromDateTime(Value));
  cell->DateTimeFormat = DateTimeFormat;
  return cell;
}

TxlsCell* TQExport4XLS::AddNumericCell(Word Col, Word Row, const String& NumericFormat, double Value) {
  TxlsCell* cell = NewCell(FCells.get(), ctNumeric, Col, Row, Variant(Value));
  cell->NumericFormat = NumericFormat;
  return cell;
}

TxlsCell* TQExport4XLS::AddStringCell(Word Col, Word Row, const String& Value) { return NewCell(FCells.get(), ctString, Col, Row, Variant(Value)); }

void TQExport4XLS::Notification(TComponent* AComponent, TOperation Operation) {
  TQExport4FormatText::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Each sheet may have its own source, so all of them are told of the removed component, not just
  // the first that used it.
  for (Integer i = 0; i < FSheets->Count(); ++i) FSheets->Items(i)->SourceRemoved(AComponent);
}

void TQExport4XLS::DefineExtendedColor(TExtendedColorIndex Index, TColor Color) {
  // An index outside 0 to 15 is ignored without an error.
  if (Index >= 0 && Index < 16) FExtendedPalette[Index] = Color;
}

void TQExport4XLS::SavePropertiesToIni(TQIniFile* IniFile) {
  TQExport4FormatText::SavePropertiesToIni(IniFile);
  IniFile->WriteBool(u"XLS", u"AutoTruncateValue", FAutoTruncateValue);
  IniFile->WriteBool(u"XLS", u"AutoCalcColWidth", AutoCalcColWidth());
  IniFile->WriteBool(u"XLS", u"AutoAddSheet", FAutoAddSheet);
  IniFile->WriteFloat(u"XLS", u"DefRowHeight", FDefRowHeight);
  IniFile->WriteInteger(u"XLS", u"SplitByRows", FSplitByRows);
}

// Each read passes the current value as its default, so a key the file lacks leaves that setting
// alone. The key names must match those in SavePropertiesToIni.
void TQExport4XLS::LoadPropertiesFromIni(TQIniFile* IniFile) {
  TQExport4FormatText::LoadPropertiesFromIni(IniFile);
  FAutoTruncateValue = IniFile->ReadBool(u"XLS", u"AutoTruncateValue", FAutoTruncateValue);
  SetAutoCalcColWidth(IniFile->ReadBool(u"XLS", u"AutoCalcColWidth", AutoCalcColWidth()));
  FAutoAddSheet = IniFile->ReadBool(u"XLS", u"AutoAddSheet", FAutoAddSheet);
  FDefRowHeight = IniFile->ReadFloat(u"XLS", u"DefRowHeight", FDefRowHeight);
  FSplitByRows = IniFile->ReadInteger(u"XLS", u"SplitByRows", FSplitByRows);
}

// ---- The run ---------------------------------------------------------------------------------

void TQExport4XLS::Execute() {
  // Paired with RestoreFileName, which runs on every way out: success, an Exception, or anything
  // else thrown.
  StampFileName();
  try {
    if (FileName().empty()) throw Exception(LoadLocaleString(34023));
    String dir = ExtractFileDir(FileName());
    // A bare name such as report.xls has no folder part, so the program's own folder is the one
    // tested below.
    if (dir.empty()) dir = ExtractFileDir(ParamStr(0));
    if (!DirectoryExists(dir)) {
      CreateDirectoryPath(dir);
      // Testing again, instead of relying on the creation call, is what decides whether the run
      // may go on.
      if (!DirectoryExists(dir)) throw Exception(LoadLocaleString(SQDirectoryNotFound), {dir});
    }
    InitWorkbook();
    bool complete = false;
    try {
      complete = ExportSheets();
    } catch (const EWriteError&) {
      // Must come before WriteFailed, whose message quotes the FFailureOutcome that DoneWorkbook
      // sets; the other way round it would quote an earlier run.
      DoneWorkbook(false);
      throw WriteFailed();
    } catch (...) {
      DoneWorkbook(false);
      throw;
    }
    // Stands outside the inner try: when the commit fails, DoneWorkbook has already cleaned up and
    // raises WriteFailed itself.
    DoneWorkbook(complete);
    ShowResult();
  } catch (Exception& e) {
    // Done before RestoreFileName, so that the message names the file this run was writing.
    NameUnwrittenFile(e, FileName());
    RestoreFileName();
    throw;
  } catch (...) {
    RestoreFileName();
    throw;
  }
  RestoreFileName();
}

void TQExport4XLS::InitWorkbook() {
  FTextFormatList = std::make_unique<TxlsTextFormatList>();
  FFontList = std::make_unique<TxlsFontList>();
  FXFormatList = std::make_unique<TxlsXFormatList>();
  FXFormatFieldList = std::make_unique<TxlsXFormatFieldList>();
  FXFormatColRowList = std::make_unique<TxlsXFormatColRowList>();
  FBoundSheetList = std::make_unique<TxlsBoundSheetList>();
  FSSTStrings = std::make_unique<TsstStrings>();
  FSSTStrings->SetAutoTruncateValue(FAutoTruncateValue);
  FSheetNames = std::make_unique<TSheetNames>();
  // The same starting values as in the declarations, so that a second run numbers its formats and
  // fonts as the first did.
  FLastTextFormat = 49, FLastFormat = 20, FLastFont = 4;
  FIsFirstSheet = true;
  FColWidthList.clear();
  FShapeIds = TmsoShapeIds();
  try {
    FFile = std::make_unique<TFileReplacement>(FileName());
    // The storage writes through FFile's handle, so the file has to exist first and has to outlive
    // the storage.
    FStorage = std::make_unique<TCompoundFileWriter>(FFile->Handle(), FileName(), u"Workbook");
  } catch (const Exception&) {
    DoneWorkbook(false);
    throw;
  }
}

void TQExport4XLS::DoneWorkbook(bool Keep) {
  // Moving the storage into a local empties the member at once, so even a commit that throws
  // leaves no stale writer behind, and a second call finds none and returns early.
  std::unique_ptr<TCompoundFileWriter> storage = std::move(FStorage);
  FSheetNames.reset();
  FSSTStrings.reset();
  FBoundSheetList.reset();
  FXFormatColRowList.reset();
  FXFormatFieldList.reset();
  FXFormatList.reset();
  FFontList.reset();
  FTextFormatList.reset();
  FColWidthList.clear();
  FStoredPictures.clear();
  FMeasure.reset();
  // As the later local this would be destroyed before storage, which still writes through its
  // handle while closing. The explicit storage.reset() calls below keep the right order.
  std::unique_ptr<TFileReplacement> file = std::move(FFile);
  if (!storage) return;
  if (Keep) {
    try {
      // The order matters: the storage completes its contents and closes, and only then does the
      // file take the place of the earlier one. A stream error in any of the three steps ends in
      // the handler below.
      storage->Commit();
      storage.reset();
      file->Commit();
      return;
    } catch (const EStreamError&) {
      // What reached the file is a cut-off workbook no reader opens: the earlier file rather than that.
      storage.reset();
      file->Abandon();
      // Asked after Abandon, when it is settled what became of the earlier file; WriteFailed puts
      // this text in its message.
      FFailureOutcome = file->FailureOutcome();
      throw WriteFailed();
    }
  }
  // A workbook without its globals is one that readers call corrupt: it never takes the earlier
  // file's place. (The storage still writes what it holds as it closes, into the file that goes.)
  storage.reset();
  file->Abandon();
  FFailureOutcome = file->FailureOutcome();
}

EWriteError TQExport4XLS::WriteFailed() const {
  return EWriteError(u"Error writing output file %s: make room on its disk, or choose another folder, and export "
                     u"again; %s",
                     {NameInMessage(FileName()), FFailureOutcome});
}

// Valid only while FStorage exists, from InitWorkbook to DoneWorkbook; there is no check for null.
TStream& TQExport4XLS::Out() { return FStorage->Stream(); }

// Rewrites the sheet's own format settings in place, so each call with true needs a later one with
// false, or the user's formats stay converted after the run. ExportSheet makes the pair.
void TQExport4XLS::PrepareSheetFormats(TxlsSheet* Sheet, bool ToInvariant) {
  TQExportFormats* f = Sheet->Formats();
  const Char dec = f->DecimalSeparator(), thou = f->ThousandSeparator();
  auto convert = [&](const String& s) {
    return ToInvariant ? ConvertToInvariantSeparators(s, dec, thou) : ConvertFromInvariantSeparators(s, dec, thou);
  };
  f->SetFloatFormat(convert(f->FloatFormat()));
  f->SetCurrencyFormat(convert(f->CurrencyFormat()));
  f->SetIntegerFormat(convert(f->IntegerFormat()));
  TStrings* user = Sheet->UserFormats();
  for (Integer i = 0; i < user->Count(); ++i) {
    const String name = user->Names(i);
    const Integer column = Columns()->IndexOfName(name);
    if (column < 0 || !IsNumericColumn(Columns()->GetColumn(column)->ColType())) continue;
    user->SetValueFromIndex(i, convert(user->ValueFromIndex(i)));
  }
}

bool TQExport4XLS::ExportSheets() {
  WriteGlobals();
  Integer exported = 0;
  for (Integer i = 0; i < FSheets->Count(); ++i)
    if (FSheets->Items(i)->Exported()) ++exported;
  TxlsSheet* temporary = nullptr;
  // With no sheet marked for export, the component's own settings are loaded into a sheet made for
  // this run, so the code below deals with sheets only.
  if (exported == 0) {
    temporary = FSheets->Add();
    temporary->LoadFromQExportXLS();
  }
  // The continuation sheets a long source needs, and the record counts they take over from the
  // sheets they continue, are this run's only: the next export of the same sheets starts afresh.
  std::vector<std::pair<TxlsSheet*, Integer>> given;
  for (Integer i = 0; i < FSheets->Count(); ++i) {
    TxlsSheet* sheet = FSheets->Items(i);
    given.emplace_back(sheet, sheet->ExportRecCount());
  }
  // Ends the run on both ways out of the writing phase. Sheets not listed in given are the
  // continuations and are deleted; the others get their record counts back, since
  // AddContinuationSheet lowers them.
  auto finish = [&] {
    EndExport();
    // Walks backwards, so that a deletion does not shift the indexes still to be visited.
    for (Integer i = FSheets->Count() - 1; i >= 0; --i)
      if (std::none_of(given.begin(), given.end(), [&](const auto& g) { return g.first == FSheets->Items(i); }))
        FSheets->Delete(i);
    for (const auto& [sheet, count] : given) sheet->SetExportRecCount(count);
    if (temporary && FSheets->Count() == 1) {
      temporary->SaveToQExportXLS();
      FSheets->Delete(0);
    }
  };
  try {
    FTotalCounter = 0;
    ReadStoredPictures();
    SetRecordCounter(0);
    // All sources are checked before the first row is written, so a closed source on the third
    // sheet fails here and not after two sheets of work.
    for (Integer i = 0; i < FSheets->Count(); ++i) {
      TxlsSheet* sheet = FSheets->Items(i);
      if (!sheet->Exported()) continue;
      const TQExportSourceRefs source = sheet->SourceRefs();
      try {
        ValidateExportSource(source);
      } catch (const Exception& e) {
        throw Exception(LoadLocaleString(34015), {sheet->Title(), e.Message()});
      }
      if (!IsExportSourceActive(source)) throw Exception(LoadLocaleString(34016), {ExportSourceName(source.ExportSource)});
      if (!ExportEmpty() && IsExportSourceEmpty(source))
        throw Exception(LoadLocaleString(34017), {ExportSourceName(source.ExportSource)});
      RequireSheetPictures(sheet);
    }
  } catch (...) {
    // BeginExport has not run and no sheet has been split yet, so finish is not called; only the
    // added sheet has to go.
    if (temporary) FSheets->Delete(temporary->Index());
    throw;
  }
  bool workbook = false;
  try {
    BeginExport();
    BeforeExport();
    bool completed = !Aborted();
    // Count is read anew on each pass because ExportSheet may insert at i + 1. If sheet 0 fills
    // up, its continuation becomes sheet 1 and the former sheet 1 moves to 2.
    for (Integer i = 0; completed && i < FSheets->Count(); ++i) {
      TxlsSheet* sheet = FSheets->Items(i);
      if (!sheet->Exported()) continue;
      if (OnBeforeExportSheet) OnBeforeExportSheet(this, i);
      completed = ExportSheet(i, sheet);
      if (completed && OnAfterExportSheet) OnAfterExportSheet(this, i);
    }
    // The sheets written so far, the one an abort cut short too, make a workbook; no sheet, none.
    workbook = FBoundSheetList->Count() > 0;
    if (workbook) WriteGlobalsInset();
    if (completed) AfterExport();
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return workbook;
}


bool TQExport4XLS::ExportSheet(Integer Index, TxlsSheet* Sheet) {
  const TQExportSourceRefs source = Sheet->SourceRefs();
  PrepareSheetFormats(Sheet, true);
  DisableSourceControls(source);
  // Needed on the failing path too: otherwise the controls stay disabled and the formats converted
  // after an exception.
  auto restore = [&] {
    EnableSourceControls(source);
    PrepareSheetFormats(Sheet, false);
  };
  try {
    const bool completed = ExportSheetRows(Index, Sheet);
    restore();
    return completed;
  } catch (...) {
    restore();
    throw;
  }
}

// An abort before the rows gives false and ends the whole run. One during the row loop only ends
// this sheet's rows: aggregates and footer are still written, the result is true, and the run goes
// on with the next sheet.
bool TQExport4XLS::ExportSheetRows(Integer Index, TxlsSheet* Sheet) {
  const TQExportSourceRefs source = Sheet->SourceRefs();
  Sheet->InitSheet();
  // The data columns start at StartDataCol; the columns before them count too.
  if (Sheet->StartDataCol() + Sheet->Columns()->Count() > kMaxColumns) throw Exception(LoadLocaleString(35001));
  // An abort that ended the rows of an earlier sheet must not stop this one.
  ClearAborted();
  InitColWidthList(Sheet);
  if (source.ExportSource == esListView && source.ListView) {
    const Integer items = source.ListView->Items()->Count();
    // A list view knows its length, so the counts are cut to it: with 10 items a skip of 25
    // becomes 10. An ExportRecCount of 0 is left alone, because it means no limit.
    Sheet->SetSkipRecCount(std::min(Sheet->SkipRecCount(), items));
    if (Sheet->ExportRecCount() > 0) Sheet->SetExportRecCount(std::min(Sheet->ExportRecCount(), items));
  }
  WriteSheetProlog(Sheet);
  // An abort before the data still closes the sheet, so that the workbook is whole.
  auto stopped = [&] {
    WriteSheetEpilog(Sheet);
    return false;
  };
  Sheet->WriteHeader();
  if (Aborted()) return stopped();
  if (Sheet->AllowCaptions()) {
    Sheet->WriteCaptions();
    if (Aborted()) return stopped();
  }
  // A continuation carries on at the record where the previous sheet stopped; going back to the
  // first would export the same records twice.
  if (!Sheet->IsContinuation() && Sheet->GoToFirstRecord()) SourceFirst(source);
  Sheet->SetContinuation(false);
  SkipSourceRecords(source, Sheet->RecordCounterRef(), this, OnSkippedRecord, Sheet->SkipRecCount());
  if (Aborted()) return stopped();
  while (true) {
    if (IsSourceEof(source, Sheet->SkipRecCount(), Sheet->ExportRecCount(), Sheet->RecordCounter())) break;
    // Also the exit for a sheet that has just been split, because AddContinuationSheet sets its
    // limit to the records already done.
    if (Sheet->ExportRecCount() != 0 && Sheet->RecordCounter() >= Sheet->ExportRecCount()) break;
    // Every row the sheet will have counts: those written, this record's (and the group row it
    // may open), the closing aggregate row and the footer lines.
    if (Sheet->CurrentRow() + 1 + Sheet->ExtraRows() > kMaxSheetRows) {
      // A sheet that cannot hold even one record would only move its rows to an endless chain.
      if (!FAutoAddSheet || Sheet->RecordCounter() == 0) throw Exception(LoadLocaleString(34822));
      // The continue leads to the limit test above, which now ends the loop with the pending
      // record unread, ready for the next sheet. The counter must be above 0 here: it becomes the
      // limit, and a limit of 0 would mean none.
      AddContinuationSheet(Index);
      continue;
    }
    if (Sheet->SplitByRows() > 0 && Sheet->RecordCounter() >= Sheet->SplitByRows()) {
      AddContinuationSheet(Index);
      continue;
    }
    // An abort ends the rows only if QueryContinue declines to go on.
    if (Aborted() && !QueryContinue()) break;
    Sheet->FillRow();
    bool accept = true;
    // Both events share one accept flag; once the first refuses the row, the second is not asked.
    if (OnBeforeExportRow) OnBeforeExportRow(this, Sheet->ExportRow(), accept);
    if (accept && OnAdvancedBeforeExportRow) OnAdvancedBeforeExportRow(this, Sheet, Sheet->ExportRow(), accept);
    if (accept) Sheet->WriteDataRow();
    // Leaves before SourceNext, so the source stays on its record, and neither the counters nor
    // the two events below see this row.
    if (Sheet->CurrentRecordOnly()) break;
    // Reached for refused rows too, so the source moves on past them and FTotalCounter counts
    // them.
    SourceNext(source, Sheet->RecordCounterRef());
    // The rows of all sheets, as RecordCounter gives the rows of every other format.
    SetRecordCounter(++FTotalCounter);
    if (OnExportedRecord) OnExportedRecord(this, FTotalCounter);
    // Gets the number within the sheet, where OnExportedRecord gets the total: after a first sheet
    // of 100 records, the third record of the next gives 3 here and 103 there.
    if (OnVovivureVarodiedRecord) OnVovivureVarodiedRecord(this, Sheet, Sheet->RecordCounter());
    YieldAfterRow(Sheet->RecordCounter());
  }
  Sheet->WriteAggregates();
  // Waits until the data and aggregates are written, since CheckColWidth can widen a column up to
  // the last of them.
  if (Sheet->AutoCalcColWidth()) WriteAutoColWidths();
  Sheet->WriteFooter();
  WriteSheetEpilog(Sheet);
  return true;
}

void TQExport4XLS::AddContinuationSheet(Integer Index) {
  TxlsSheet* current = FSheets->Items(Index);
  TxlsSheet* next = FSheets->Insert(Index + 1);
  // Kept aside because Assign makes the new sheet a copy of the current one, and each sheet needs
  // a title of its own.
  const String title = next->Title();
  next->Assign(current);
  next->SetSkipRecCount(0);
  next->SetTitle(title);
  // With a limit of 100 and 60 records done, the next sheet gets 40 and the current one is cut to
  // 60. The difference cannot be 0, which would mean no limit, because the row loop stops at the
  // limit before it splits.
  next->SetExportRecCount(current->ExportRecCount() > 0 ? current->ExportRecCount() - current->RecordCounter() : 0);
  current->SetExportRecCount(current->RecordCounter());
  next->SetContinuation(true);
}

// ---- Widths ---------------------------------------------------------------------------------

Integer TQExport4XLS::TextWidthInFont(const String& Text, const TxlsFont* Font) {
  // The 1 by 1 bitmap serves only for its canvas. FZeroWidth, the unit of all column widths, is
  // taken here in the default font and stays 0 until the first call.
  if (!FMeasure) {
    FMeasure = std::make_unique<TBitmap>(1, 1);
    SetDefaultXlsFont(FMeasure->Canvas()->Font());
    FZeroWidth = FMeasure->Canvas()->TextWidth(u"0");
  }
  // Back to the default before each measurement, so that nothing of the previous caller's font
  // remains; a null Font therefore measures in the default font.
  SetDefaultXlsFont(FMeasure->Canvas()->Font());
  if (Font) Font->AssignTo(FMeasure->Canvas()->Font());
  return FMeasure->Canvas()->TextWidth(Text);
}

// Gives 1/256ths of a character, rounded up to whole ones: 50 pixels at 7 per zero make 8
// characters, or 2048. From 256 characters on the product no longer fits a Word, so the result is
// held at 0xFFFF.
Word TQExport4XLS::ColWidthFromPixels(Integer Pixels, Integer ZeroPixels) const {
  if (ZeroPixels <= 0) return 0;
  const Integer characters = (Pixels + ZeroPixels - 1) / ZeroPixels;
  return characters >= 256 ? Word(0xFFFF) : Word(characters * 256);
}

Integer TQExport4XLS::FontRowHeight(const TxlsFont& Font) {
  TextWidthInFont(u"0", &Font);  // selects the font
  OUTLINETEXTMETRIC metrics;
  GetOutlineTextMetrics(FMeasure->Canvas()->Handle(), sizeof metrics, &metrics);
  const TEXTMETRIC& tm = metrics.otmTextMetrics;
  // The aspect is the divisor below, so a value of 0 must not get that far.
  if (tm.tmDigitizedAspectY <= 0) return 0;
  // The larger of internal leading and descent is counted twice, once above and once below the
  // letters. The sum is turned from pixels into twips, 1440 to the inch: height 17, leading 3,
  // descent 3 and no external leading give 18 pixels, or 270 twips at 96 per inch.
  return (tm.tmHeight - tm.tmInternalLeading - tm.tmDescent + 2 * std::max(tm.tmInternalLeading, tm.tmDescent) +
          tm.tmExternalLeading + 1) * 1440 / tm.tmDigitizedAspectY;
}

const TxlsFont* TQExport4XLS::FontOfXF(Integer XF) const {
  // 15 is BIFF8's default cell format. It gives null, as does an index the list does not know, and
  // TextWidthInFont then uses the default font.
  const TxlsXFormat* xf = XF == 15 ? nullptr : FXFormatList->FormatByFormatIndex(Word(XF));
  return xf ? xf->Font : nullptr;
}

void TQExport4XLS::InitColWidthList(TxlsSheet* Sheet) {
  FColWidthList.assign(static_cast<std::size_t>(Sheet->Columns()->Count()), 0);
  for (Integer i = 0; i < Sheet->Columns()->Count(); ++i) {
    const TQExportColumn* column = Sheet->Columns()->GetColumn(i);
    // A column with no entry in ColumnsWidth starts at 0, and CheckColWidth can raise it from
    // there.
    if (Sheet->ColumnsWidth()->IndexOfName(column->Name()) < 0) continue;
    // Measured as a row of that many zeros, so a width of 10 comes out as 2560; a negative width
    // counts as 0. It is a statement of its own because the call may set FZeroWidth, which the
    // next line reads.
    const Integer pixels = TextWidthInFont(String(static_cast<std::size_t>(std::max(column->Width(), 0)), u'0'), nullptr);
    FColWidthList[static_cast<std::size_t>(i)] = ColWidthFromPixels(pixels, FZeroWidth);
  }
}

void TQExport4XLS::CheckColWidth(const String& Text, Integer XF, Integer ColIndex) {
  // The added zero leaves a margin of one digit, in the cell's own font, so that the text does not
  // touch the column's edge.
  const Integer pixels = TextWidthInFont(Text + u"0", FontOfXF(XF));
  const Word width = ColWidthFromPixels(pixels, FZeroWidth);
  // ColIndex counts the exported columns from 0, without those before StartDataCol; at() throws
  // for an index outside the list.
  Word& entry = FColWidthList.at(static_cast<std::size_t>(ColIndex));
  // Widths only grow, so a width set by InitColWidthList acts as a minimum.
  if (entry < width) entry = width;
}

}  // namespace QExport4
