#pragma once
// TQExport4LaTeX: the exported rows as a LaTeX document, a rule under the caption row and under
// every record. The table breaks across pages (longtable, the caption row repeated on each);
// columns come in groups of a page's width, one table per group, the later groups after the
// first; a cell too tall for a page continues in the rows below. Chinese text compiles through
// the CJK package when the document is UTF-8.

#include <vector>

#include "export/core/QExport4LineSpool.h"
#include "export/core/QExport4Text.h"
#include "export/core/QExport4Writer.h"

namespace QExport4 {

enum TLaTeXDocStyle { dsArticle, dsBook };
enum TLaTeXVersion { LaTeX209, LaTeX2e };

class TLaTeXOptions : public TPersistent {
  PUBLISHED_CLASS(TLaTeXOptions)
  TLaTeXOptions();
  void Assign(TPersistent* Source) override;

  TLaTeXDocStyle DocumentStyle() const { return FDocumentStyle; }
  void SetDocumentStyle(TLaTeXDocStyle Value) { FDocumentStyle = Value; }
  const String& DocumentParams() const { return FDocumentParams; }
  void SetDocumentParams(const String& Value) { FDocumentParams = Value; }
  TLaTeXVersion LaTeXVersion() const { return FLaTeXVersion; }
  void SetLaTeXVersion(TLaTeXVersion Value) { FLaTeXVersion = Value; }
  const String& Languages() const { return FLanguages; }
  void SetLanguages(const String& Value) { FLanguages = Value; }
  // 0 or less: the user's ANSI code page.
  Integer CodePage() const { return FCodePage; }
  void SetCodePage(Integer Value);

private:
  TLaTeXDocStyle FDocumentStyle = dsArticle;
  String FDocumentParams = u"a4paper";
  TLaTeXVersion FLaTeXVersion = LaTeX2e;
  String FLanguages = u"english";
  Integer FCodePage = 0;
};

class TQLaTeXWriter : public TQExportWriter {
public:
  using TQExportWriter::TQExportWriter;
  void BeginEnv(const String& Environment, const String& Params);
  void EndEnv(const String& Environment);
  void HLine() { WriteLn(u"\\hline"); }
  void NewLine() { WriteLn(u"\\\\"); }
  void UsePackage(const String& APackage, const String& Options);
};

class TQExport4LaTeX : public TQExport4FormatText {
  PUBLISHED_CLASS(TQExport4LaTeX)
  explicit TQExport4LaTeX(TComponent* AOwner);

  TLaTeXOptions* Options() const { return FOptions.get(); }
  void SetOptions(TLaTeXOptions* Value) { FOptions->Assign(Value); }
  // Lines of the preamble, written as they are.
  TStrings* Preambula() const { return FPreambula.get(); }
  void SetPreambula(TStrings* Value) { FPreambula->Assign(Value); }

  TQExportWriterClass GetWriterClass() override { return &WriterClass<TQLaTeXWriter>; }
  void BeginExport() override;
  void EndExport() override;
  String GetCaptionRow() override;
  void WriteCaptionRow() override;
  String GetDataRow() override;
  void WriteDataRow() override;
  String GetColCaption(Integer Index) override;
  String GetColData(const String& Value, TQExportColumn* Column) override;
  TQExportCharSet GetSpecialCharacters() override;
  // While the table is being written, closes the table and the document first.
  void Abort() override;
  String NormalString(const String& S) override;
  // A binary value as hexadecimal digits (its raw bytes would not typeset); anything else as
  // the base writes it.
  String GetExportedValue(TQExportCol* Col) override;

private:
  TQLaTeXWriter* Writer() const { return static_cast<TQLaTeXWriter*>(GetWriter()); }
  // The input encoding the bytes of the document have.
  String InputEncoding() const;
  bool IsLaTeX2e() const { return FOptions->LaTeXVersion() == LaTeX2e; }
  // Chinese needs the CJK environment, unless the user's preamble sets it up.
  bool UsesCJK() const;
  // A line of a column group's table: the first group's goes out at once, the others' wait for
  // the end of the first table.
  void GroupLine(std::size_t Group, const String& Line);
  void BeginTables();
  // Closes every group's table, the later groups' after the first; an abort rules them off first.
  void EndTables(bool Aborting);
  // Cells (texts as shown, not yet escaped, one per column) as a row of every group's table: a
  // long cell continues in the rows below, and a rule follows the last.
  void WriteCells(const std::vector<String>& Cells);
  // A cell holding a binary value, written as hexadecimal digits (two per byte).
  bool IsBinary(const TQExportCol* Cell) const;
  static String HexText(const TQExportCol* Cell);

  std::unique_ptr<TLaTeXOptions> FOptions;
  std::unique_ptr<TStringList> FPreambula;
  bool FTableOpen = false;
  // The first column of each group; the next group's first ends it.
  std::vector<Integer> FGroupStarts;
  std::vector<TLineSpool> FGroupLines;
};

}  // namespace QExport4
