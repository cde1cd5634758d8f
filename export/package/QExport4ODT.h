#pragma once
// TQExport4ODT: the rows of an export source as an OpenDocument text document: header lines as
// paragraphs, one table with the caption row and the data rows, footer lines as paragraphs.
// Every cell draws its own borders, so each row is held back until the next one shows whether
// it is the last; cell styles come in variants for the last row ("Layer") and the last column
// ("Ender").

#include <memory>
#include <vector>

#include "export/core/QExport4Text.h"
#include "export/package/QExport4BaseODFClass.h"
#include "export/package/QExport4ODFStyles.h"

namespace QExport4 {

class TQExport4ODT : public TQExport4AdvancedText {
  PUBLISHED_CLASS(TQExport4ODT)
  explicit TQExport4ODT(TComponent* AOwner);
  ~TQExport4ODT() override;

  void Execute() override;
  const String& TableName() const { return FTableName; }
  void SetTableName(const String& Value) { FTableName = Value; }
  TQExportODTOptions* ODTOptions() const { return FODTOptions.get(); }
  void SetODTOptions(TQExportODTOptions* Value) { FODTOptions->Assign(*Value); }
  TBaseODFFile* ODTFile() const { return FODTFile.get(); }

  void BeginExport() override;
  void AfterExport() override;
  void EndExport() override;
  void WriteCaptionRow() override;
  void WriteDataRow() override;

private:
  void FlushRow(bool Caption, bool Last);
  void WriteStyleFragments();
  void WriteCellStyleBlock();
  void WriteCellStyle(const String& Name, const TODSParagraphStyle& Source, TODFTextVerticalAligment Vertical);
  void WriteParagraphStyle(const String& Name, const TODTParagraphStyle& Style);
  // Strip: -1 for the caption row, 0 for the data style, k for strip k.
  void NoteVariant(const String& Name, Integer Strip);
  bool Solid() const { return FODTOptions->Border.BorderStyle == bsODFSolid; }
  Integer StripCount() const;

  String FTableName;
  std::unique_ptr<TQExportODTOptions> FODTOptions;
  std::unique_ptr<TBaseODFFile> FODTFile;
  Integer FRowCounter = 0;
  std::vector<String> FBufferRow;
  // The cell style variants the table used, in the order of first use.
  std::vector<std::pair<String, Integer>> FUsedVariants;
};

}  // namespace QExport4
