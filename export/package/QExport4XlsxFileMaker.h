#pragma once
// TXlsxFileMaker: writes one XLSX package. The parts go into temporary files without names: the
// fixed parts at the start, the sheet body row by row into a scratch part (so that the head,
// written last, can carry the real dimension and the column widths), the shared strings into a
// scratch part of their own; at the end the styles part, and the parts are zipped into the target.

#include <memory>
#include <string>

#include "export/core/QExport4Columns.h"
#include "export/package/QExport4OfficePackage.h"
#include "export/package/QExport4XlsxStyles.h"
#include "platform/system/FormatSettings.h"

namespace QExport4 {

class TXlsxFileMaker {
public:
  TXlsxFileMaker(const String& ExportFile, TQExportColumns* Columns, TQExport4XlsxOptions* Options);
  // Forgets the parts when the export did not get as far as zipping them.
  ~TXlsxFileMaker();
  TXlsxFileMaker(const TXlsxFileMaker&) = delete;
  TXlsxFileMaker& operator=(const TXlsxFileMaker&) = delete;

  const String& SheetName() const { return FSheetName; }
  void SetSheetName(const String& Value) {
    if (!Value.empty()) FSheetName = Value;
  }
  const String& ExportFileName() const { return FPackage.ExportFileName(); }
  bool RightToLeftExcelMode = false;
  // What the exporter formats dates with: the user's date pictures become number formats by it.
  TFormatSettings DateSettings = FormatSettings;

  void FillCommonData();
  void PrepareExport();
  // One cell; Col 0 opens the row, the last column closes it. An empty Value leaves the cell blank.
  void AddCell(Integer Col, Integer Row, Integer CellStyle, TQExportColType CellType, const String& Value,
               Integer ColCount);
  // The same place holding the error value #NUM!.
  void AddNumErrorCell(Integer Col, Integer Row, Integer CellStyle, Integer ColCount);
  // The column widths (in characters) the head will carry; none unless called.
  void WriteColsWidth(TQExportColumns* Columns);
  void FinishExport();
  void CompressFile() { FPackage.Compress(); }

  // Rebuilds StyleList from the options, the columns and CustomStyleList, giving every item its ids.
  void BuildStyleList();
  // The cell format id of a style chosen during the export; a style the workbook does not have
  // yet joins CustomStyleList and gets the id the next build gives it.
  Integer CustomStyleID(const TXlsxCellStyle& Style);
  TXlsxStyleList StyleList;
  TXlsxStyleList CustomStyleList;

private:
  TPackageParts& Parts() { return FPackage.Parts(); }
  void WriteStyles();
  void WriteSheetHead(TPartFile& Sheet);
  Integer AddSharedString(const String& Text, TQExportColType CellType);
  // The pieces of a cell's XML in FCell: the row's start before its first cell, the cell's start
  // up to its attributes; then the row's end after its last cell, and FCell written out.
  static void AppendNumber(std::string& Out, Integer N);
  void OpenRow(Integer Col, Integer Row, Integer ColCount);
  void OpenCell(Integer Col, Integer Row, Integer CellStyle);
  void FinishCell(Integer Col, Integer ColCount);
  // The letters of a 0-based column, made once per column.
  const std::string& ColumnRef(Integer Col);

  // First, so that the part files below are closed before it forgets the parts.
  TOfficePackage FPackage;
  String FSheetName = u"sheet1";
  TQExportColumns* FColumns;
  TQExport4XlsxOptions* FOptions;
  std::unique_ptr<TPartFile> FSheetBody;
  std::unique_ptr<TPartFile> FSharedStrings;
  Integer FLastSharedString = -1;
  Integer FMaxRow = 0;
  Integer FMaxCol = 0;
  bool FRowOpen = false;
  std::vector<Integer> FColWidths;
  std::vector<std::string> FColumnRefs;
  std::string FCell;
};

// 1 gives A, 26 Z, 27 AA, 703 AAA.
String ColumnLetters(Integer Index);

}  // namespace QExport4
