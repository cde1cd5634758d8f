#pragma once
// TQExport4LaTeX: the exported rows as a LaTeX document with one tabular environment, a rule
// under the caption row and under every record.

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

private:
  TQLaTeXWriter* Writer() const { return static_cast<TQLaTeXWriter*>(GetWriter()); }
  // The input encoding the bytes of the document have.
  String InputEncoding() const;
  void WriteRow(const String& Row);

  std::unique_ptr<TLaTeXOptions> FOptions;
  std::unique_ptr<TStringList> FPreambula;
  bool FTableOpen = false;
};

}  // namespace QExport4
