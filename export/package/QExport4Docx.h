#pragma once
// TQExport4Docx: the rows of an export source as a WordprocessingML document holding one table:
// header lines, the caption row, one row per record and footer lines. Picture fields of a
// data-set source become inline pictures in their cells; a blob that holds no picture is written
// as its base64 text.

#include <memory>
#include <set>
#include <vector>

#include "export/core/QExport4Text.h"
#include "export/package/QExport4DocxStyles.h"
#include "export/package/QExport4OfficePackage.h"

namespace QExport4 {

// What a picture cell holds instead of a value.
struct TDocxPicture {
  TField* Field = nullptr;
  TQEImagePartType ImageType = iptUnknown;
  Integer Height = 0;
  Integer Width = 0;
  AnsiString Bytes;
};

class TDocxFileMaker {
public:
  TDocxFileMaker(const String& ExportFile, Integer ColumnsCount);
  // Forgets the parts when the export did not get as far as zipping them.
  ~TDocxFileMaker();
  TDocxFileMaker(const TDocxFileMaker&) = delete;
  TDocxFileMaker& operator=(const TDocxFileMaker&) = delete;

  const String& ExportFileName() const { return FPackage.ExportFileName(); }
  Integer ColumnsCount() const { return FColumnsCount; }
  bool IsColumnsSectionReady() const { return FColumnsSectionReady; }
  // Writes the table grid the first time it is set.
  void SetIsColumnsSectionReady(bool Value);

  void PrepareCommonData();
  void PrepareExport();
  void WriteSingleCellRow(const String& Text, const TDocxCellStyle& Style);
  // A row of cells; the grid goes first when it is not written yet.
  void BeginRow();
  void EndRow();
  // Border: none when null.
  void WriteTextCell(const String& Text, const TDocxCellStyle& Style, const TDocxBorder* Border);
  void WritePictureCell(const TDocxPicture& Picture, const TDocxCellStyle& Style, const TDocxBorder* Border);
  void FinishExport(TQExportPageOrientation Orientation);
  void FinishCommonData();
  void CompressFile() { FPackage.Compress(); }

private:
  TPackageParts& Parts() { return FPackage.Parts(); }
  void BeginCell(const TDocxCellStyle& Style, const TDocxBorder* Border);
  void WriteParagraphStart(const TDocxCellStyle& Style);

  // First, so that the part files below are closed before it forgets the parts.
  TOfficePackage FPackage;
  Integer FPictureCounter = 0;
  Integer FColumnsCount;
  bool FColumnsSectionReady = false;
  std::unique_ptr<TPartFile> FDocument;
  std::unique_ptr<TPartFile> FRelationships;
  std::set<TQEImagePartType> FImageTypes;
};

class TQExport4Docx : public TQExport4AdvancedText {
  PUBLISHED_CLASS(TQExport4Docx)
  explicit TQExport4Docx(TComponent* AOwner);
  ~TQExport4Docx() override;

  void Execute() override;
  TQExport4DocxOptions* DocxOptions() const { return FDocxOptions.get(); }
  void SetDocxOptions(TQExport4DocxOptions* Value) { FDocxOptions->Assign(*Value); }

  void BeginExport() override;
  void EndExport() override;
  void WriteCaptionRow() override;
  void WriteDataRow() override;
  void FillColumn(Integer Index) override;

private:
  void WriteLines(TStrings* Lines, const TDocxCellStyle& Style);
  const TDocxBorder* CellBorder() const { return FDocxOptions->UseBorder ? &FDocxOptions->Border : nullptr; }

  std::unique_ptr<TQExport4DocxOptions> FDocxOptions;
  std::unique_ptr<TDocxFileMaker> FFileMaker;
  Integer FRowCounter = 0;
  Integer FDataRowCounter = 0;
  // The picture of each cell of the current row (ImageType iptUnknown and no bytes: none).
  std::vector<TDocxPicture> FPictures;
};

}  // namespace QExport4
