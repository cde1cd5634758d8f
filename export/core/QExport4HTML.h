#pragma once
// TQExport4HTML: the exported rows as an HTML page holding one table, with a style sheet (in the
// page or in a ".css" file) built from colour and font options or one of nine colour templates,
// header and footer lines, and per-cell alignment and style. With MaxRecords set, a file export
// is split into numbered pages joined by navigation links, with an optional index page.

#include <memory>
#include <vector>

#include "export/core/QExport4Text.h"
#include "export/core/QExport4Writer.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/FileStream.h"

namespace QExport4 {

class TQIniFile;

enum TDefaultOption { doFontName, doFontSize };
using TDefaultOptions = Set<TDefaultOption>;
enum TUsingCSS { usInternal, usExternal };
enum THTMLTemplate { htBW, htClassic, htColorFul, htGray, htMS_Money, htMurky, htOlive, htPlain, htSimple, htCustom };

// The names the export dialog lists, in enumeration order.
String HTMLTemplateName(THTMLTemplate Template);
// "#rrggbb" of a colour (TColor keeps red in its low byte).
String HTMLColor(TColor Color);
// Markup characters as entities, for text and attribute values the page shows.
String EscapeHTMLText(const String& Text);

class THTMLOptions : public TPersistent {
  PUBLISHED_CLASS(THTMLOptions)
  THTMLOptions();
  ~THTMLOptions() override;
  void Assign(TPersistent* Source) override;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section);
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);

  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor Value) { FBackgroundColor = Value; }
  const String& BackgroundFileName() const { return FBackgroundFileName; }
  void SetBackgroundFileName(const String& Value) { FBackgroundFileName = Value; }
  TColor VLinkColor() const { return FVLinkColor; }
  void SetVLinkColor(TColor Value) { FVLinkColor = Value; }
  TColor LinkColor() const { return FLinkColor; }
  void SetLinkColor(TColor Value) { FLinkColor = Value; }
  TColor ALinkColor() const { return FALinkColor; }
  void SetALinkColor(TColor Value) { FALinkColor = Value; }
  TFont* TextFont() const { return FTextFont.get(); }
  void SetTextFont(TFont* Value) { FTextFont->Assign(Value); }
  // Kept and saved; not written into the page.
  TStrings* AdvancedAttributes() const { return FAdvancedAttributes.get(); }
  void SetAdvancedAttributes(TStrings* Value) { FAdvancedAttributes->Assign(Value); }
  // A member leaves that font property to the browser.
  TDefaultOptions DefaultOptions() const { return FDefaultOptions; }
  void SetDefaultOptions(TDefaultOptions Value) { FDefaultOptions = Value; }

private:
  TColor FBackgroundColor = 0;
  String FBackgroundFileName;
  TColor FVLinkColor = 0;
  TColor FLinkColor = 0;
  TColor FALinkColor = 0;
  std::unique_ptr<TFont> FTextFont;
  std::unique_ptr<TStringList> FAdvancedAttributes;
  TDefaultOptions FDefaultOptions{doFontSize};
};

class TTableOptions : public TPersistent {
  PUBLISHED_CLASS(TTableOptions)
  TTableOptions();
  ~TTableOptions() override;
  // Only from another TTableOptions; other sources are ignored.
  void Assign(TPersistent* Source) override;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section);
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);

  Integer CellPadding() const { return FCellPadding; }
  void SetCellPadding(Integer Value) { FCellPadding = Value; }
  Integer CellSpacing() const { return FCellSpacing; }
  void SetCellSpacing(Integer Value) { FCellSpacing = Value; }
  Integer Border() const { return FBorder; }
  void SetBorder(Integer Value) { FBorder = Value; }
  TStrings* AdvancedAttributes() const { return FAdvancedAttributes.get(); }
  void SetAdvancedAttributes(TStrings* Value) { FAdvancedAttributes->Assign(Value); }
  TColor OddRowBgColor() const { return FOddRowBgColor; }
  void SetOddRowBgColor(TColor Value) { FOddRowBgColor = Value; }
  TColor HeadersRowFontColor() const { return FHeadersRowFontColor; }
  void SetHeadersRowFontColor(TColor Value) { FHeadersRowFontColor = Value; }
  TColor TableFontColor() const { return FTableFontColor; }
  void SetTableFontColor(TColor Value) { FTableFontColor = Value; }
  TColor TableBgColor() const { return FTableBgColor; }
  void SetTableBgColor(TColor Value) { FTableBgColor = Value; }
  TColor HeadersRowBgColor() const { return FHeadersRowBgColor; }
  void SetHeadersRowBgColor(TColor Value) { FHeadersRowBgColor = Value; }
  // Any colour but white frames the table in a table of that colour.
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value) { FBorderColor = Value; }
  // Used only when the file exists.
  const String& BackgroundFileName() const { return FBackgroundFileName; }
  void SetBackgroundFileName(const String& Value) { FBackgroundFileName = Value; }

private:
  Integer FCellPadding = 4;
  Integer FCellSpacing = 1;
  Integer FBorder = 1;
  std::unique_ptr<TStringList> FAdvancedAttributes;
  TColor FOddRowBgColor = 0;
  TColor FHeadersRowFontColor = 0;
  TColor FTableFontColor = 0;
  TColor FTableBgColor = 0;
  TColor FHeadersRowBgColor = 0;
  TColor FBorderColor = clWhite;
  String FBackgroundFileName;
};

class TQExportHTMLNavigation : public TPersistent {
  PUBLISHED_CLASS(TQExportHTMLNavigation)
  TQExportHTMLNavigation() = default;
  void Assign(TPersistent* Source) override;

  // Text of the index page's links; empty: the page file name.
  const String& IndexLinkTemplate() const { return FIndexLinkTemplate; }
  void SetIndexLinkTemplate(const String& Value) { FIndexLinkTemplate = Value; }
  bool OnBottom() const { return FOnBottom; }
  void SetOnBottom(bool Value) { FOnBottom = Value; }
  bool OnTop() const { return FOnTop; }
  void SetOnTop(bool Value) { FOnTop = Value; }
  const String& IndexLinkTitle() const { return FIndexLinkTitle; }
  void SetIndexLinkTitle(const String& Value) { FIndexLinkTitle = Value; }
  const String& FirstLinkTitle() const { return FFirstLinkTitle; }
  void SetFirstLinkTitle(const String& Value) { FFirstLinkTitle = Value; }
  const String& PriorLinkTitle() const { return FPriorLinkTitle; }
  void SetPriorLinkTitle(const String& Value) { FPriorLinkTitle = Value; }
  const String& NextLinkTitle() const { return FNextLinkTitle; }
  void SetNextLinkTitle(const String& Value) { FNextLinkTitle = Value; }
  const String& LastLinkTitle() const { return FLastLinkTitle; }
  void SetLastLinkTitle(const String& Value) { FLastLinkTitle = Value; }

private:
  String FIndexLinkTemplate;
  bool FOnBottom = true;
  bool FOnTop = true;
  String FIndexLinkTitle = u"Index";
  String FFirstLinkTitle = u"First";
  String FPriorLinkTitle = u"Prior";
  String FNextLinkTitle = u"Next";
  String FLastLinkTitle = u"Last";
};

// Where the navigation blocks of one written page go: byte offsets in its file.
struct THTMLPageOption {
  Int64 FTopLocationLinkPos = -1;
  Int64 FBottomLocationLinkPos = -1;
};

class TQHTMLWriter : public TQExportWriter {
public:
  using TQExportWriter::TQExportWriter;

  void StartHTML() { WriteLn(u"<HTML>"); }
  void EndHTML() { WriteLn(u"</HTML>"); }
  void StartHEAD() { WriteLn(u"<HEAD>"); }
  void EndHEAD() { WriteLn(u"</HEAD>"); }
  void StartSTYLE() { WriteLn(u"<Style type=\"text/css\">"); }
  void EndSTYLE() { WriteLn(u"</STYLE>"); }
  void StartBODY() { WriteLn(u"<BODY>"); }
  void EndBODY() { WriteLn(u"</BODY>"); }
  // The index page's list of pages, an unordered list.
  void StartUI() { WriteLn(u"<UL>"); }
  void EndUI() { WriteLn(u"</UL>"); }
  void LI() { WriteLn(u"<LI>"); }
  void StartFORM() { WriteLn(u"<Form>"); }
  void EndFORM() { WriteLn(u"</Form>"); }
  void EndTABLE() { WriteLn(u"</Table>"); }
  // ATitle is escaped here.
  void WriteTITLE(const String& ATitle);
  void WriteCSSLink(const String& FileName);
  // The META line naming the encoding the page is written in: UTF-8, UTF-16, UTF-32 or the
  // user's code page.
  void WriteUnicodeCharset(TQExportCharsetType UniType);
  void WriteTABLE(Integer BorderWidth, Integer CellPadding, const String& BackgroundFileName, Integer CellSpacing);
  void WriteCaptionRowTD(const String& Data);
  void WriteOddRowTD(const String& Data);
  void WriteEvenRowTD(const String& Data);
  String AlignToStr(TQExportColAlign Value) override;
  // Fills Lines with the navigation block of page Current of Count; texts and targets escaped.
  static void WriteLocationLinks(const String& IndexTitle, const String& FirstTitle, TStrings* Lines, bool WithIndex,
                                 bool AtTop, Integer Current, Integer Count, const String& FileName,
                                 const String& LastTitle, const String& NextTitle, const String& PriorTitle);

  // The stream the writer writes to instead of the export's, while paging; nullptr: the export's.
  void SetPageStream(TStream* Value) { FPageStream = Value; }
  TStream* Output() const { return FPageStream ? FPageStream : Stream(); }

protected:
  void DoWrite(const String& S) override;

private:
  TStream* FPageStream = nullptr;
};

// The number of a page in its file name and links: "03" for page 3, "12" for page 12.
String HTMLPageLabel(Integer Page);
// A relative link target: characters a URL path cannot hold as percent escapes.
String HTMLLinkTarget(const String& FileName);

class TQExport4HTML : public TQExport4FormatText {
  PUBLISHED_CLASS(TQExport4HTML)
  explicit TQExport4HTML(TComponent* AOwner);
  ~TQExport4HTML() override;

  void Execute() override;
  void LoadTemplateFromFile(const String& FileName);
  void SaveTemplateToFile(const String& FileName);

  TUsingCSS UsingCSS() const { return FUsingCSS; }
  void SetUsingCSS(TUsingCSS Value) { FUsingCSS = Value; }
  const String& CSSFileName() const { return FCSSFileName; }
  void SetCSSFileName(const String& Value) { FCSSFileName = Value; }
  bool OverwriteCSSFile() const { return FOverwriteCSSFile; }
  void SetOverwriteCSSFile(bool Value) { FOverwriteCSSFile = Value; }
  TTableOptions* TableOptions() const { return FTableOptions.get(); }
  void SetTableOptions(TTableOptions* Value) { FTableOptions->Assign(Value); }
  THTMLOptions* HTMLOptions() const { return FHTMLOptions.get(); }
  void SetHTMLOptions(THTMLOptions* Value) { FHTMLOptions->Assign(Value); }
  THTMLTemplate HTMLTemplate() const { return FHTMLTemplate; }
  // Applies the template's colours unless it is the current one or htCustom.
  void SetHTMLTemplate(THTMLTemplate Value);
  // Records per page; 0: one page.
  Integer MaxRecords() const { return FMaxRecords; }
  void SetMaxRecords(Integer Value) { FMaxRecords = Value < 0 ? 0 : Value; }
  bool GenerateIndex() const { return FGenerateIndex; }
  void SetGenerateIndex(bool Value) { FGenerateIndex = Value; }
  TQExportHTMLNavigation* Navigation() const { return FNavigation.get(); }
  void SetNavigation(TQExportHTMLNavigation* Value) { FNavigation->Assign(Value); }
  bool BoolAsCheckBox() const { return FBoolAsCheckBox; }
  void SetBoolAsCheckBox(bool Value) { FBoolAsCheckBox = Value; }
  // Escape markup characters and line breaks in cell texts.
  bool InterpretTags() const { return FInterpretTags; }
  void SetInterpretTags(bool Value) { FInterpretTags = Value; }

  TQExportWriterClass GetWriterClass() override { return &WriterClass<TQHTMLWriter>; }
  void BeginExport() override;
  void BeforeExport() override;
  void AfterExport() override;
  void EndExport() override;
  void WriteCaptionRow() override {}
  void WriteDataRow() override;
  String GetColData(const String& Value, TQExportColumn* Column) override;
  TQExportCharSet GetSpecialCharacters() override;
  String NormalString(const String& S) override;

protected:
  String GetShowFileName() override;
  String GetPrintFileName() override;

private:
  TQHTMLWriter* Writer() const { return static_cast<TQHTMLWriter*>(GetWriter()); }
  void ApplyTemplate();
  void BuildFontStyle(Integer Indent);
  bool TableBackgroundExists() const;
  void WritePageHead(const String& FileName);
  void WriteTableStart();
  // The end of the table (when one was started), the footer and the page's end.
  void WritePageEnd();
  void StartPage();
  void ClosePageStream();
  void WriteIndexFile();
  void InsertNavigation();
  String FirstPageIfNoIndex(const String& Name);
  // The style sheet as the page Page links it.
  String CSSLinkTarget(const String& Page) const;

  bool FBoolAsCheckBox = false;
  bool FGenerateIndex = false;
  Integer FMaxRecords = 0;
  std::unique_ptr<TQExportHTMLNavigation> FNavigation;
  String FCSSFileName;
  std::unique_ptr<THTMLOptions> FHTMLOptions;
  THTMLTemplate FHTMLTemplate = htCustom;
  std::unique_ptr<TTableOptions> FTableOptions;
  TUsingCSS FUsingCSS = usInternal;
  std::unique_ptr<TStringList> SStyle;
  Integer FCurrPass = 0;
  bool FUseBorderColor = false;
  bool FOverwriteCSSFile = true;
  std::unique_ptr<TBufferedFileStream> FStr;
  // The file the running export started in (FileName, or the new file that takes its place when
  // the export is whole), kept open for the index of the pages: it is never reopened by name.
  std::unique_ptr<TFileStream> FMainFile;
  std::vector<THTMLPageOption> FPages;
  bool FInterpretTags = true;
  // The running export: whether a page head and a table were written, and the first record of
  // the current page.
  bool FToFile = false;
  bool FPaging = false;
  bool FHeadWritten = false;
  bool FTableOpen = false;
  Integer FPageFirstRecord = 0;
};

}  // namespace QExport4
