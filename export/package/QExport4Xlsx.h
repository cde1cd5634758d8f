#pragma once
// TQExport4Xlsx: the rows of any export source as a one-sheet SpreadsheetML workbook. The driver
// calls its steps; a TXlsxFileMaker writes the package. Header lines, the caption row, the data
// rows and footer lines go down the sheet in that order; numbers and dates are stored as numbers
// with the column's number format, texts as shared strings.

#include <memory>

#include "export/core/QExport4Text.h"
#include "export/package/QExport4XlsxFileMaker.h"
#include "export/package/QExport4XlsxStyles.h"

namespace QExport4 {

// The XLS writer's event of the same name has other arguments; the name is qualified by its unit here
// so that both writers can be used in one source file.
namespace QExport4Xlsx {
// Col and Row are 1-based; set UseStyle to have the cell written in Style.
using TGetDataParamsEvent =
    TMethodEvent<void(TObject* Sender, Integer Col, Integer Row, TXlsxCellStyle& Style, bool& UseStyle)>;
}  // namespace QExport4Xlsx

// The longest text a cell holds.
constexpr Integer XlsxMaxCellText = 32767;

class TQExport4Xlsx : public TQExport4FormatText {
  PUBLISHED_CLASS(TQExport4Xlsx)
  explicit TQExport4Xlsx(TComponent* AOwner);
  ~TQExport4Xlsx() override;

  // Runs the export into FileName (no stream of its own), then shows the file when asked.
  void Execute() override;

  const String& SheetName() const { return FSheetName; }
  // An empty name is ignored.
  void SetSheetName(const String& Value) {
    if (!Value.empty()) FSheetName = Value;
  }
  bool AutoTruncateValue() const { return FAutoTruncateValue; }
  void SetAutoTruncateValue(bool Value) { FAutoTruncateValue = Value; }
  bool RightToLeftExcelMode() const { return FRightToLeftExcelMode; }
  void SetRightToLeftExcelMode(bool Value) { FRightToLeftExcelMode = Value; }
  TQExport4XlsxOptions* XlsxOptions() const { return FXlsxOptions.get(); }
  void SetXlsxOptions(TQExport4XlsxOptions* Value) { FXlsxOptions->Assign(*Value); }
  QExport4Xlsx::TGetDataParamsEvent OnGetDataParams;

  void BeginExport() override;
  void EndExport() override;
  void WriteCaptionRow() override;
  void WriteDataRow() override;
  void SavePropertiesToIni(TQIniFile* IniFile) override;
  void LoadPropertiesFromIni(TQIniFile* IniFile) override;

  // The text a cell stores: numbers invariantly, dates as the sheet counts days (those it cannot
  // count as shown), texts as shown, blobs as their bytes in base64.
  String CellValueText(TQExportCol* Cell);

private:
  void WriteLines(TStrings* Lines, Integer Style);
  void MeasureColumnWidth(const String& Text, Integer StyleID, Integer Index);
  Integer CellStyleFor(Integer Index, Integer CellCount);
  // The style the style list names for the data cells of the column at ColumnIndex.
  Integer ColumnStyleID(Integer ColumnIndex);
  // How the cell stores CellValueText: as its column's type, or as text.
  TQExportColType StoredType(TQExportCol* Cell);

  Integer FRowCounter = 0;
  Integer FDataRowCounter = 0;
  std::unique_ptr<TXlsxFileMaker> FFileMaker;
  std::vector<String> FRowValues;
  // ColumnStyleID's answers by column index, found once for the style list of FColumnStylesCount
  // styles (a custom style from OnGetDataParams rebuilds the list).
  std::vector<Integer> FColumnStyles;
  Integer FColumnStylesCount = -1;
  std::unique_ptr<TQExport4XlsxOptions> FXlsxOptions;
  String FSheetName = u"sheet1";
  bool FAutoTruncateValue = false;
  bool FRightToLeftExcelMode = false;
};

}  // namespace QExport4
