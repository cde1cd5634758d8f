#pragma once
// Exports into memory and onto the clipboard: TQExport4Memory puts what its export wrote (UTF-16
// text) on the clipboard as Unicode text; TQExport4Clipboard writes rows as lines whose cells are
// separated by a character or right-aligned in fixed-width columns, ready to paste into a
// spreadsheet or an editor.

#include "export/core/QExport4.h"
#include "export/core/QExport4Writer.h"

namespace QExport4 {

class TQExport4Memory : public TQExport4 {
  PUBLISHED_CLASS(TQExport4Memory)
  using TQExport4::TQExport4;

  // Empties the clipboard, exports into memory and puts the text on the clipboard.
  void Execute() override;
  // Zero characters in cell texts become blanks (the clipboard's text would end at them).
  bool ReplaceZeroChars() const { return FReplaceZeroChars; }
  void SetReplaceZeroChars(bool Value) { FReplaceZeroChars = Value; }

  String GetColData(const String& Value, TQExportColumn* Column) override;

private:
  bool FReplaceZeroChars = false;
};

enum TQClipboardExportType { etSeparated, etFixed };

class TQExport4Clipboard : public TQExport4Memory {
  PUBLISHED_CLASS(TQExport4Clipboard)
  // Writes UTF-16, the clipboard's text.
  explicit TQExport4Clipboard(TComponent* AOwner);

  TQClipboardExportType ExportType() const { return FExportType; }
  // Fixed columns take their widths from the data: AutoCalcColWidth follows.
  void SetExportType(TQClipboardExportType Value);
  Char Separator() const { return FSeparator; }
  void SetSeparator(Char Value) { FSeparator = Value; }
  // Kept for the export dialog; no step reads them.
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer Value) { FSpacing = Value; }
  const String& ClipboardViewer() const { return FClipboardViewer; }
  void SetClipboardViewer(const String& Value) { FClipboardViewer = Value; }

  void BeginExport() override;
  void EndExport() override;
  String GetCaptionRow() override;
  void WriteCaptionRow() override { GetWriter()->WriteLn(GetCaptionRow()); }
  String GetDataRow() override;
  void WriteDataRow() override { GetWriter()->WriteLn(GetDataRow()); }
  String GetColCaption(Integer Index) override;
  String GetColData(const String& Value, TQExportColumn* Column) override;

private:
  // Right-aligned in the column's width, or followed by the separator.
  String Cell(const String& Text, const TQExportColumn* Column) const;
  String JoinRow(String Row) const;

  Char FSeparator;
  Integer FSpacing = 2;
  String FClipboardViewer = u"Clipbrd.exe";
  TQClipboardExportType FExportType = etSeparated;
};

}  // namespace QExport4
