/*
 * Exports rows to an XLSX sheet through a TXlsxFileMaker. BeginExport creates the file maker and
 * writes the header lines, the row methods add cells, and EndExport writes the footer, finishes
 * the sheet and zips it. FFileMaker is set only between those two, so the row methods do nothing
 * without it. FRowCounter is the current sheet row, counted from 1 over all kinds of rows, while
 * FDataRowCounter counts data rows alone and drives the strips. CellValueText and StoredType
 * together decide what a cell holds and must agree.
 */
#include "export/package/QExport4Xlsx.h"

#include "export/core/QExport4IniFiles.h"
#include "export/core/QExport4RawValues.h"
#include "export/core/QExport4SpreadsheetCells.h"
#include "export/package/QExport4PackageValues.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringStream.h"

namespace QExport4 {

namespace {

// Integers in decimal, every other number in the general format with "." (0 when the value is none).
String NumberText(TQExportColType Type, const Variant& V) {
  String text;
  return TryInvariantNumberText(Type, V, text) ? text : String(u"0");
}

bool IsCalendarType(TQExportColType Type) { return Type == ectDate || Type == ectDateTime; }

// The day number the sheet stores for the cell's date; false for one it cannot show as a date.
bool TryDayNumber(const TQExportCol* Cell, double& Day) {
  try {
    const Variant& data = Cell->Data();
    // Without raw data the cell's text is converted instead; text that is no number or date ends
    // as false.
    return TryExcelDayNumber(static_cast<double>(VarIsEmpty(data) ? Variant(Cell->Value()) : data), Day);
  } catch (const Exception&) {
    return false;
  }
}

String EncodeBytesBase64(const AnsiString& Bytes) {
  TStringStream source(Bytes), dest;
  EncodeStreamBase64(&source, &dest);
  return AnsiToString(dest.DataString());
}

}  // namespace

const TClassInfo& TQExport4Xlsx::StaticClassInfo() {
  using C = TQExport4Xlsx;
  static const TClassInfo info = TClassBuilder<C, TQExport4FormatText>(u"TQExport4Xlsx")
      .Property(u"AllowCaptions", &C::AllowCaptions, &C::SetAllowCaptions).Default(true)
      .Property(u"AutoTruncateValue", &C::AutoTruncateValue, &C::SetAutoTruncateValue).Default(false)
      .Property(u"AutoCalcColWidth", &C::AutoCalcColWidth, &C::SetAutoCalcColWidth).Default(false)
      .Property(u"ColumnsWidth", &C::ColumnsWidth, &C::SetColumnsWidth)
      .Property(u"SheetName", &C::SheetName, &C::SetSheetName)
      .Property(u"XlsxOptions", &C::XlsxOptions, &C::SetXlsxOptions)
      .Property(u"OnGetDataParams", &C::OnGetDataParams)
      .Build();
  return info;
}

TQExport4Xlsx::TQExport4Xlsx(TComponent* AOwner)
    : TQExport4FormatText(AOwner), FXlsxOptions(std::make_unique<TQExport4XlsxOptions>(this)) {}

TQExport4Xlsx::~TQExport4Xlsx() = default;

void TQExport4Xlsx::Execute() {
  WithStampedFileName([this] {
    DoExport();
    ShowResult();
  });
}

void TQExport4Xlsx::BeginExport() {
  TQExport4FormatText::BeginExport();
  FRowCounter = FDataRowCounter = 0;
  // No style count can be -1, so the first ColumnStyleID call fills its cache.
  FColumnStylesCount = -1;
  // Widths to be calculated start at 0 because MeasureColumnWidth only widens. Columns listed in
  // ColumnsWidth keep their fixed width.
  if (AutoCalcColWidth())
    for (Integer i = 0; i < Columns()->Count(); ++i)
      if (ColumnsWidth()->IndexOfName(Columns()->GetColumn(i)->Name()) < 0) Columns()->GetColumn(i)->SetWidth(0);
  FFileMaker = std::make_unique<TXlsxFileMaker>(FileName(), Columns(), FXlsxOptions.get());
  try {
    FFileMaker->SetSheetName(TSheetNames().Add(FSheetName));
    FFileMaker->RightToLeftExcelMode = FRightToLeftExcelMode;
    FFileMaker->DateSettings = Formats()->Settings();
    FFileMaker->FillCommonData();
    FFileMaker->PrepareExport();
    WriteLines(Header(), 1);
  } catch (...) {
    // A half-prepared file maker must not stay behind, or EndExport could finish and zip it.
    FFileMaker.reset();
    throw;
  }
}

// Each line takes a row of its own in the first column. Style 1 is used for header lines and 2 for
// footer lines; captions use 3 and plain data 4.
void TQExport4Xlsx::WriteLines(TStrings* Lines, Integer Style) {
  for (Integer i = 0; i < Lines->Count(); ++i) {
    ++FRowCounter;
    FFileMaker->AddCell(0, FRowCounter, Style, ectString, Lines->Strings(i), 1);
    if (AutoCalcColWidth()) MeasureColumnWidth(Lines->Strings(i), Style, 0);
  }
}

void TQExport4Xlsx::WriteCaptionRow() {
  if (!FFileMaker) return;
  ++FRowCounter;
  const Integer n = Columns()->Count();
  for (Integer col = 0; col < n; ++col) {
    const String caption = GetColCaption(col);
    FFileMaker->AddCell(col, FRowCounter, 3, ectString, caption, n);
    if (AutoCalcColWidth()) MeasureColumnWidth(caption, 3, col);
  }
}

Integer TQExport4Xlsx::CellStyleFor(Integer Index, Integer CellCount) {
  const TXlsxStyleList& styles = FFileMaker->StyleList;
  // The first five styles are the fixed ones; with no more than those there is no strip or column
  // style to pick.
  if (styles.Count() <= 5) return 4;
  const Integer columnIndex = ExportRow()->Get(Index)->ColumnIndex();
  const TQExportColumn* column = Columns()->GetColumn(columnIndex);
  if (FXlsxOptions->UsesStrips()) {
    // Row strips are laid out after the five fixed styles, one style per cell and strip. With 2
    // strips and 3 cells, the cell at index 1 of the fourth data row (counter 3) takes item (3 %
    // 2) * 3 + 1 + 5 = 9.
    if (FXlsxOptions->StripStyleType == ssRow)
      return styles.Items((FDataRowCounter % FXlsxOptions->StripStylesList.Count()) * CellCount + Index + 5)->StyleID;
    return ColumnStyleID(columnIndex);
  }
  const TQExportColType t = column->ColType();
  // Text-like columns need no style of their own and share the plain data style.
  if (t == ectString || t == ectBoolean || t == ectUnknown) return 4;
  return ColumnStyleID(columnIndex);
}

Integer TQExport4Xlsx::ColumnStyleID(Integer ColumnIndex) {
  const TXlsxStyleList& styles = FFileMaker->StyleList;
  // Looking styles up by column name for every cell would be slow, so the ids are kept by column
  // index until the number of styles changes, as when a custom style is added during the export.
  if (FColumnStylesCount != styles.Count()) {
    FColumnStyles.clear();
    for (Integer i = 0; i < Columns()->Count(); ++i)
      FColumnStyles.push_back(styles.StyleIdByColName(Columns()->GetColumn(i)->Name()));
    FColumnStylesCount = styles.Count();
  }
  return FColumnStyles[static_cast<std::size_t>(ColumnIndex)];
}

void TQExport4Xlsx::WriteDataRow() {
  if (!FFileMaker) return;
  const Integer n = ExportRow()->Count();
  // Every value is checked before the row begins: a failure leaves whole rows behind.
  std::vector<String>& values = FRowValues;
  values.clear();
  for (Integer i = 0; i < n; ++i) {
    String value = CellValueText(ExportRow()->Get(i));
    if (value.size() > static_cast<std::size_t>(XlsxMaxCellText)) {
      // The row is not counted yet, hence FRowCounter + 1; the column is also given from 1.
      if (!FAutoTruncateValue) throw Exception(CellTextTooLargeMessage(FRowCounter + 1, i + 1, value.size()));
      value = CutSpreadsheetCellText(value);
    }
    values.push_back(std::move(value));
  }
  ++FRowCounter;
  for (Integer i = 0; i < n; ++i) {
    TQExportCol* cell = ExportRow()->Get(i);
    const String& value = values[static_cast<std::size_t>(i)];
    Integer style = CellStyleFor(i, n);
    if (OnGetDataParams.Assigned()) {
      // The handler works on a copy, so its changes reach this cell alone and leave the shared
      // style as it was. They count only when it sets useStyle.
      TXlsxCellStyle chosen;
      if (const TXlsxCellStyle* known = FFileMaker->StyleList.GetStyleByStyleID(style)) chosen.Assign(*known);
      bool useStyle = false;
      OnGetDataParams(this, i + 1, FRowCounter, chosen, useStyle);
      if (useStyle) style = FFileMaker->CustomStyleID(chosen);
    }
    // NaN and the infinities have no number a reader takes: the cell holds #NUM!.
    if (CellIsNonFinite(cell))
      FFileMaker->AddNumErrorCell(i, FRowCounter, style, n);
    else
      FFileMaker->AddCell(i, FRowCounter, style, StoredType(cell), value, n);
    // Measures the text as displayed, not the stored value, which for a date is a day number.
    if (AutoCalcColWidth()) MeasureColumnWidth(GetExportedValue(cell), style, i);
  }
  // Raised after the cells, since CellStyleFor reads it: the first data row gets strip 0.
  ++FDataRowCounter;
}

String TQExport4Xlsx::CellValueText(TQExportCol* Cell) {
  const TQExportColType type = Columns()->GetColumn(Cell->ColumnIndex())->ColType();
  const Variant& data = Cell->Data();
  // A null stays a blank cell, or the formats' null text as text: never a made-up 0.
  if (IsNullCell(Cell)) return Formats()->NULLString();
  double day = 0;
  switch (type) {
    case ectString:
    case ectBoolean: return Cell->Value();
    // Bytes have no text form of their own, so they are stored as Base64.
    case ectUnknown: return EncodeBytesBase64(CellBytes(Cell));
    case ectDate:
    case ectDateTime:
      // A date the sheet cannot count keeps its text; StoredType makes the same test and marks the
      // cell as a string.
      if (!TryDayNumber(Cell, day)) return Cell->Value();
      return NumberText(ectFloat, Variant(day));
    default: return NumberText(type, VarIsEmpty(data) ? Variant(Cell->Value()) : data);
  }
}

// Must follow the same cases as CellValueText, or a text would be stored under a numeric type.
TQExportColType TQExport4Xlsx::StoredType(TQExportCol* Cell) {
  // A null written as the formats' null text is a text, whatever the column holds, and so is a
  // date the sheet cannot count.
  if (IsNullCell(Cell)) return ectString;
  const TQExportColType type = Columns()->GetColumn(Cell->ColumnIndex())->ColType();
  double day = 0;
  if (IsCalendarType(type) && !TryDayNumber(Cell, day)) return ectString;
  return type;
}

void TQExport4Xlsx::MeasureColumnWidth(const String& Text, Integer StyleID, Integer Index) {
  // A header or footer line is measured for column 0 even when the export has no columns.
  if (Index >= Columns()->Count()) return;
  TQExportColumn* column = Columns()->GetColumn(Index);
  if (ColumnsWidth()->IndexOfName(column->Name()) >= 0) return;
  // One tiny bitmap, made on first use and kept for the life of the process, serves only as a
  // canvas to measure on.
  static TBitmap* measure = [] {
    auto* b = new TBitmap();
    b->SetSize(1, 1);
    return b;
  }();
  TCanvas* canvas = measure->Canvas();
  canvas->Font()->Assign(&DefaultXlsxFont());
  // Widths are counted in zeros of the default font; the minimum of 1 prevents a division by zero.
  const Integer zero = std::max<Integer>(1, canvas->TextWidth(u"0"));
  const TXlsxCellStyle* style = FFileMaker->StyleList.GetStyleByStyleID(StyleID);
  canvas->Font()->Assign(style ? style->Font() : &DefaultXlsxFont());
  // Adds 5 pixels of padding and rounds up: text of 50 pixels with a zero of 7 gives (50 + 5 + 6)
  // / 7 = 8.
  const Integer width = (canvas->TextWidth(Text) + 5 + zero - 1) / zero;
  if (width > column->Width()) column->SetWidth(width);
}

void TQExport4Xlsx::EndExport() {
  // The driver gets here after a failure too: the rows written then are part of the data only,
  // so they are never zipped into the user's file. The file maker (with its parts) goes in
  // every case.
  try {
    if (FFileMaker && !RowsFailed()) {
      WriteLines(Footer(), 2);
      // Comes after the footer, whose lines may still widen the first column.
      if (AutoCalcColWidth()) FFileMaker->WriteColsWidth(Columns());
      FFileMaker->FinishExport();
      FFileMaker->CompressFile();
    }
  } catch (...) {
    FFileMaker.reset();
    // The base class must end its export on this path too, before the error goes on to the caller.
    TQExport4FormatText::EndExport();
    throw;
  }
  FFileMaker.reset();
  TQExport4FormatText::EndExport();
}

void TQExport4Xlsx::SavePropertiesToIni(TQIniFile* IniFile) {
  TQExport4FormatText::SavePropertiesToIni(IniFile);
  IniFile->WriteBool(u"XLSX", u"AutoTruncateValue", FAutoTruncateValue);
  IniFile->WriteBool(u"XLSX", u"AutoCalcColWidth", AutoCalcColWidth());
  IniFile->WriteBool(u"XLSX", u"RightToLeft", FRightToLeftExcelMode);
}

void TQExport4Xlsx::LoadPropertiesFromIni(TQIniFile* IniFile) {
  TQExport4FormatText::LoadPropertiesFromIni(IniFile);
  // The current value serves as the default, so a key absent from the file leaves the setting
  // unchanged.
  FAutoTruncateValue = IniFile->ReadBool(u"XLSX", u"AutoTruncateValue", FAutoTruncateValue);
  SetAutoCalcColWidth(IniFile->ReadBool(u"XLSX", u"AutoCalcColWidth", AutoCalcColWidth()));
  FRightToLeftExcelMode = IniFile->ReadBool(u"XLSX", u"RightToLeft", FRightToLeftExcelMode);
}

}  // namespace QExport4
