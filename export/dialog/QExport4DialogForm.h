#pragma once
// TQExport4DialogF: the modal export form that TQExport4Dialog::Execute shows (its form file is
// QExport4Dialog.dfm). Its owner is the dialog component, whose settings it copies into its pages
// at start. Every page value lives in a property whose setter ignores a value equal to the stored
// one and otherwise stores it and shows it in its control; the control's own handler writes the
// property back and stops at that test. Start hands the values to the form's exporter of the
// chosen type and runs it with a progress window.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "export/dialog/QExport4Dialog.h"
#include "platform/controls/Forms.h"

class TEdit;
class TCheckBox;
class TRadioGroup;
class TComboBox;
class TPageControl;
class TTabSheet;
class TListView;
class TListItem;
class TStringGrid;
class TButton;
class TMemo;
class TMenuItem;
class TPaintBox;
class TSpeedButton;
class TToolButton;

namespace QExport4 {

// The text a captions-grid width cell keeps: its digits as a number of at most 1000 characters;
// empty when it has none.
String ColumnWidthText(const String& Text);

class TfmQExport4Progress;
class TXLSExtensionsPage;
class TQExport4XLS;
class TADO_QExport4Access;
class TQIniFile;
struct TExportCommonOptions;

class TQExport4DialogF : public TForm {
  PUBLISHED_CLASS(TQExport4DialogF)
  // Owner: the dialog component, which the form reads its settings from.
  explicit TQExport4DialogF(TComponent* AOwner);
  ~TQExport4DialogF() override;

  TQExport4Dialog* Dialog() const;
  // The exporter of the current or last run.
  TQExport4* Exporter() const { return FExporter; }
  TADO_QExport4Access* AccessExporter() const { return FAccessExp; }

  // ---- Destination and run
  const String& FileName() const { return FFileName; }
  // Also the component's file name; then the title.
  void SetFileName(const String& Value);
  bool ShowFile() const { return FShowFile; }
  void SetShowFile(bool Value);
  bool PrintFile() const { return FPrintFile; }
  void SetPrintFile(bool Value);
  // The type of the selected radio item; writing selects the first item of that type (nothing
  // when the type is not offered).
  TAllowedExport ExportType() const;
  void SetExportType(TAllowedExport Value);
  // Compared without regard to case.
  const String& OptionsFileName() const { return FOptionsFileName; }
  void SetOptionsFileName(const String& Value);

  // ---- Record range
  bool GoToFirstRecord() const { return FGoToFirstRecord; }
  void SetGoToFirstRecord(bool Value);
  bool CurrentRecordOnly() const { return FCurrentRecordOnly; }
  void SetCurrentRecordOnly(bool Value);
  bool ExportEmpty() const { return FExportEmpty; }
  void SetExportEmpty(bool Value);
  // A value above 0 selects "Export only".
  Integer ExportRecCount() const { return FExportRecCount; }
  void SetExportRecCount(Integer Value);
  Integer SkipRecCount() const { return FSkipRecCount; }
  void SetSkipRecCount(Integer Value);

  // ---- Fields and captions
  bool ShowDisplayLabel() const { return FShowDisplayLabel; }
  void SetShowDisplayLabel(bool Value);
  bool AllowCaptions() const { return FAllowCaptions; }
  void SetAllowCaptions(bool Value);
  Integer CaptionRow() const { return FCaptionRow; }
  void SetCaptionRow(Integer Value);

  // ---- Formats
  const String& IntegerFmt() const { return FIntegerFmt; }
  void SetIntegerFmt(const String& Value);
  const String& FloatFmt() const { return FFloatFmt; }
  void SetFloatFmt(const String& Value);
  const String& DateFmt() const { return FDateFmt; }
  void SetDateFmt(const String& Value);
  const String& TimeFmt() const { return FTimeFmt; }
  void SetTimeFmt(const String& Value);
  const String& DateTimeFmt() const { return FDateTimeFmt; }
  void SetDateTimeFmt(const String& Value);
  const String& CurrencyFmt() const { return FCurrencyFmt; }
  void SetCurrencyFmt(const String& Value);
  const String& BooleanTrue() const { return FBooleanTrue; }
  void SetBooleanTrue(const String& Value);
  const String& BooleanFalse() const { return FBooleanFalse; }
  void SetBooleanFalse(const String& Value);
  // Shown on the Formats and the SQL page alike.
  const String& NullString() const { return FNullString; }
  void SetNullString(const String& Value);
  // Separators show in their setting form ("#9" for a tab).
  Char DecimalSpt() const { return FDecimalSpt; }
  void SetDecimalSpt(Char Value);
  Char ThousandSpt() const { return FThousandSpt; }
  void SetThousandSpt(Char Value);
  Char DateSpt() const { return FDateSpt; }
  void SetDateSpt(Char Value);
  Char TimeSpt() const { return FTimeSpt; }
  void SetTimeSpt(Char Value);

  // ---- Word / RTF
  TQExportPageOrientation RTFPageOrientation() const { return FRTFPageOrientation; }
  void SetRTFPageOrientation(TQExportPageOrientation Value);
  TrtfStripType RTFStripType() const { return FRTFStripType; }
  void SetRTFStripType(TrtfStripType Value);

  // ---- Excel 97-2003
  const String& XLSPageHeader() const { return FXLSPageHeader; }
  void SetXLSPageHeader(const String& Value);
  const String& XLSPageFooter() const { return FXLSPageFooter; }
  void SetXLSPageFooter(const String& Value);
  const String& XLSSheetTitle() const { return FXLSSheetTitle; }
  void SetXLSSheetTitle(const String& Value);
  const String& XLSPageBackground() const { return FXLSPageBackground; }
  void SetXLSPageBackground(const String& Value);
  TxlsStripType XLSStripType() const { return FXLSStripType; }
  void SetXLSStripType(TxlsStripType Value);
  bool XLSAutoCalcColWidth() const { return FXLSAutoCalcColWidth; }
  void SetXLSAutoCalcColWidth(bool Value);
  bool XLSAutoAddSheet() const { return FXLSAutoAddSheet; }
  void SetXLSAutoAddSheet(bool Value);
  bool XLSAutoTruncateValue() const { return FXLSAutoTruncateValue; }
  void SetXLSAutoTruncateValue(bool Value);
  double XLSDefRowHeight() const { return FXLSDefRowHeight; }
  void SetXLSDefRowHeight(double Value);

  // ---- XML
  bool XMLStandalone() const { return FXMLStandalone; }
  void SetXMLStandalone(bool Value);
  // Compared without regard to case.
  const String& XMLEncoding() const { return FXMLEncoding; }
  void SetXMLEncoding(const String& Value);
  // Always stored; the Access group shows only for xtAccess, whose schema box it ticks.
  TQExportXMLType XMLDocumentType() const { return FXMLDocumentType; }
  void SetXMLDocumentType(TQExportXMLType Value);
  // Stays False unless the document type is xtAccess.
  bool XMLMSAccessUseSchema() const { return FXMLMSAccessUseSchema; }
  void SetXMLMSAccessUseSchema(bool Value);
  bool XMLMSAccessConvertImages() const { return FXMLMSAccessConvertImages; }
  void SetXMLMSAccessConvertImages(bool Value);

  // ---- SQL
  const String& SQLTableName() const { return FSQLTableName; }
  void SetSQLTableName(const String& Value);
  bool SQLCreateTable() const { return FSQLCreateTable; }
  void SetSQLCreateTable(bool Value);
  Integer SQLCommitRecCount() const { return FSQLCommitRecCount; }
  void SetSQLCommitRecCount(Integer Value);
  bool SQLCommitAfterScript() const { return FSQLCommitAfterScript; }
  void SetSQLCommitAfterScript(bool Value);
  const String& SQLCommitStatement() const { return FSQLCommitStatement; }
  void SetSQLCommitStatement(const String& Value);
  const String& SQLStatementTerm() const { return FSQLStatementTerm; }
  void SetSQLStatementTerm(const String& Value);

  // ---- Text and CSV
  bool TXTAutoCalcColWidth() const { return FTXTAutoCalcColWidth; }
  void SetTXTAutoCalcColWidth(bool Value);
  Integer TXTSpacing() const { return FTXTSpacing; }
  void SetTXTSpacing(Integer Value);
  TQExportCharsetType TXTEncoding() const { return FTXTEncoding; }
  void SetTXTEncoding(TQExportCharsetType Value);
  bool CSVQuoteStrings() const { return FCSVQuoteStrings; }
  void SetCSVQuoteStrings(bool Value);
  Char CSVComma() const { return FCSVComma; }
  void SetCSVComma(Char Value);
  Char CSVQuote() const { return FCSVQuote; }
  void SetCSVQuote(Char Value);

  // ---- Access
  const String& AccessPassword() const { return FAccessPassword; }
  void SetAccessPassword(const String& Value);
  const String& AccessTableName() const { return FAccessTableName; }
  void SetAccessTableName(const String& Value);
  bool AccessCreateTable() const { return FAccessCreateTable; }
  void SetAccessCreateTable(bool Value);

  // ---- Xlsx
  TMSStripStyleType XlsxStripType() const { return FXlsxStripType; }
  void SetXlsxStripType(TMSStripStyleType Value);
  const String& XlsxSheetName() const { return FXlsxSheetName; }
  void SetXlsxSheetName(const String& Value);
  bool XlsxAutoCalcColWidth() const { return FXlsxAutoCalcColWidth; }
  void SetXlsxAutoCalcColWidth(bool Value);

  // ---- ODS
  TODFStripStyleType ODSStripType() const { return FODSStripType; }
  void SetODSStripType(TODFStripStyleType Value);
  const String& ODSSheetName() const { return FODSSheetName; }
  // A change of letter case alone is ignored.
  void SetODSSheetName(const String& Value);

  // ---- ODT
  TODFStripStyleType ODTStripType() const { return FODTStripType; }
  void SetODTStripType(TODFStripStyleType Value);
  const String& ODTTableName() const { return FODTTableName; }
  // A change of letter case alone is ignored.
  void SetODTTableName(const String& Value);
  TColor ODTBorderColor() const { return FODTBorderColor; }
  // Also colours the form's ODT exporter's border at once.
  void SetODTBorderColor(TColor Value);
  bool ODTUseBorder() const { return FODTUseBorder; }
  void SetODTUseBorder(bool Value);
  Integer ODTBorderWidth() const { return FODTBorderWidth; }
  // Stores the width within 0..10; the edit keeps what was typed until it is left.
  void SetODTBorderWidth(Integer Value);

  // ---- Docx (the table border lives in the form's Docx exporter, not here)
  TMSStripStyleType DocxStripType() const { return FDocxStripType; }
  void SetDocxStripType(TMSStripStyleType Value);

  // ---- PDF (page sizes and margins are held in whole points and shown in PDFPageUnits)
  double PDFColSpacing() const { return FPDFColSpacing; }
  void SetPDFColSpacing(double Value);
  double PDFRowSpacing() const { return FPDFRowSpacing; }
  void SetPDFRowSpacing(double Value);
  Integer PDFGridLineWidth() const { return FPDFGridLineWidth; }
  void SetPDFGridLineWidth(Integer Value);
  TQExportPageFormat PDFPageFormat() const { return FPDFPageFormat; }
  // A paper other than pfUser sets width and height, whatever the orientation.
  void SetPDFPageFormat(TQExportPageFormat Value);
  TQExportUnits PDFPageUnits() const { return FPDFPageUnits; }
  // Margins are read back from what the new unit shows, so they may move by a point.
  void SetPDFPageUnits(TQExportUnits Value);
  TQExportPageOrientation PDFPageOrientation() const { return FPDFPageOrientation; }
  // Exchanges width and height and turns the margins with the paper.
  void SetPDFPageOrientation(TQExportPageOrientation Value);
  double PDFPageWidth() const { return DotsToUnits(FPDFPageUnits, FPDFPageWidth); }
  // Width and height always select the paper "User".
  void SetPDFPageWidth(double Value);
  double PDFPageHeight() const { return DotsToUnits(FPDFPageUnits, FPDFPageHeight); }
  void SetPDFPageHeight(double Value);
  double PDFPageMarginLeft() const { return DotsToUnits(FPDFPageUnits, FPDFPageMargins[0]); }
  void SetPDFPageMarginLeft(double Value) { SetPDFPageMargin(0, Value); }
  double PDFPageMarginRight() const { return DotsToUnits(FPDFPageUnits, FPDFPageMargins[1]); }
  void SetPDFPageMarginRight(double Value) { SetPDFPageMargin(1, Value); }
  double PDFPageMarginTop() const { return DotsToUnits(FPDFPageUnits, FPDFPageMargins[2]); }
  void SetPDFPageMarginTop(double Value) { SetPDFPageMargin(2, Value); }
  double PDFPageMarginBottom() const { return DotsToUnits(FPDFPageUnits, FPDFPageMargins[3]); }
  void SetPDFPageMarginBottom(double Value) { SetPDFPageMargin(3, Value); }
  // The font of the PDF exporter that the font list's current item edits.
  TPDFFont* PDFCurrentFont() const;
  void FillPDFFontList();
  void ShowPDFBaseFont();
  void ShowPDFUserFont();
  void ShowPDFUserFontPage();
  void UpdatePDFFontSample();

  // ---- Word / RTF styles (each list item owns its TrtfStyle in its Data)
  // The list of the styles tab shown; nullptr on another tab.
  TListView* ActiveRTFStyleList() const;
  void ShowRTFStyle(TListItem* Item);
  void ShowRTFSelectionStyle();
  void UpdateRTFStyleButtons();
  void RenumberRTFStyles();
  void ResetRTFListItem(TListItem* Item);
  void ResetRTFActiveList();
  void ResetAllRTFStyles();
  // Strip styles only, one section each; loading replaces the list.
  void SaveRTFStylesToFile(const String& FileName);
  void LoadRTFStylesFromFile(const String& FileName);

  // ---- HTML (the colours live in the form's HTML exporter, which the preview shows)
  const String& HTMLTitle() const { return FHTMLTitle; }
  void SetHTMLTitle(const String& Value);
  const String& HTMLCSSFileName() const { return FHTMLCSSFileName; }
  void SetHTMLCSSFileName(const String& Value);
  const String& HTMLIndexLinkTemplate() const { return FHTMLIndexLinkTemplate; }
  void SetHTMLIndexLinkTemplate(const String& Value);
  const String& HTMLIndexLinkTitle() const { return FHTMLIndexLinkTitle; }
  void SetHTMLIndexLinkTitle(const String& Value);
  const String& HTMLFirstLinkTitle() const { return FHTMLFirstLinkTitle; }
  void SetHTMLFirstLinkTitle(const String& Value);
  const String& HTMLPriorLinkTitle() const { return FHTMLPriorLinkTitle; }
  void SetHTMLPriorLinkTitle(const String& Value);
  const String& HTMLNextLinkTitle() const { return FHTMLNextLinkTitle; }
  void SetHTMLNextLinkTitle(const String& Value);
  const String& HTMLLastLinkTitle() const { return FHTMLLastLinkTitle; }
  void SetHTMLLastLinkTitle(const String& Value);
  const String& HTMLFontName() const { return FHTMLFontName; }
  void SetHTMLFontName(const String& Value);
  const String& HTMLBackground() const { return FHTMLBackground; }
  void SetHTMLBackground(const String& Value);
  const String& HTMLBodyAdvanced() const { return FHTMLBodyAdvanced; }
  void SetHTMLBodyAdvanced(const String& Value);
  const String& HTMLTableBackground() const { return FHTMLTableBackground; }
  void SetHTMLTableBackground(const String& Value);
  const String& HTMLTableAdvanced() const { return FHTMLTableAdvanced; }
  void SetHTMLTableAdvanced(const String& Value);
  bool HTMLOverwriteCSSFile() const { return FHTMLOverwriteCSSFile; }
  void SetHTMLOverwriteCSSFile(bool Value);
  bool HTMLUseMultiFileExport() const { return FHTMLUseMultiFileExport; }
  void SetHTMLUseMultiFileExport(bool Value);
  bool HTMLGenerateIndex() const { return FHTMLGenerateIndex; }
  void SetHTMLGenerateIndex(bool Value);
  bool HTMLNavigationOnTop() const { return FHTMLNavigationOnTop; }
  void SetHTMLNavigationOnTop(bool Value);
  bool HTMLNavigationOnBottom() const { return FHTMLNavigationOnBottom; }
  void SetHTMLNavigationOnBottom(bool Value);
  Integer HTMLFileRecCount() const { return FHTMLFileRecCount; }
  void SetHTMLFileRecCount(Integer Value);
  Integer HTMLCellPadding() const { return FHTMLCellPadding; }
  void SetHTMLCellPadding(Integer Value);
  Integer HTMLCellSpacing() const { return FHTMLCellSpacing; }
  void SetHTMLCellSpacing(Integer Value);
  Integer HTMLBorderWidth() const { return FHTMLBorderWidth; }
  void SetHTMLBorderWidth(Integer Value);
  TUsingCSS HTMLUsingCSS() const { return FHTMLUsingCSS; }
  // The style-sheet file controls are enabled for usExternal only.
  void SetHTMLUsingCSS(TUsingCSS Value);
  TColor HTMLBackgroundColor() const;
  void SetHTMLBackgroundColor(TColor Value);
  TColor HTMLFontColor() const;
  void SetHTMLFontColor(TColor Value);
  TColor HTMLHeadBackgroundColor() const;
  void SetHTMLHeadBackgroundColor(TColor Value);
  TColor HTMLHeadFontColor() const;
  void SetHTMLHeadFontColor(TColor Value);
  TColor HTMLOddRowBackgroundColor() const;
  void SetHTMLOddRowBackgroundColor(TColor Value);
  TColor HTMLEvenRowBackgroundColor() const;
  void SetHTMLEvenRowBackgroundColor(TColor Value);
  TColor HTMLDataFontColor() const;
  void SetHTMLDataFontColor(TColor Value);
  TColor HTMLLinkColor() const;
  void SetHTMLLinkColor(TColor Value);
  TColor HTMLVLinkColor() const;
  void SetHTMLVLinkColor(TColor Value);
  TColor HTMLALinkColor() const;
  void SetHTMLALinkColor(TColor Value);
  // The ten colours from the HTML exporter.
  void RefreshHTMLColors();
  // The template box shows "Custom" without applying it.
  void SelectCustomHTMLTemplate();
  void UpdateHTMLMultiFileControls();

  // ---- Operations the pages and tests use
  // Start enabled iff there is a file name (or the clipboard is chosen) and an exported field.
  void UpdateStartButton();
  // The active page is one the type T allows (tab visibility is not consulted).
  bool IsActivePageAllowed() const;
  void ChangeFileExtension();
  void ShowTitle();
  // Pops the Tools menu up above the Tools button.
  void ShowToolsMenu();
  // Moves Item into Target at Index (appended when negative), selecting its old neighbour.
  void MoveFieldItem(TListItem* Item, TListView* Target, Integer Index);
  // Before the first available item whose column comes later in the column list.
  Integer AvailableInsertIndex(const TListItem* Item) const;
  // A drop of Source's selected item on Target at (X, Y), Target's client coordinates.
  void DropField(TListView* Target, TListView* Source, Integer X, Integer Y);
  // The whole run of the Start button.
  void StartExport();

  // ---- Formats page
  // The formats offered for a field of that type, in the order the list shows them.
  static std::vector<String> FormatSuggestions(TQExportColType Type);
  // Refills the suggestions for the chosen field and picks the first.
  void SuggestUserFormats();
  // The chosen field's format becomes the typed one, replacing an earlier one of that field.
  void AddUserFormat();
  void EditUserFormat();
  void DeleteUserFormat();
  void ClearUserFormats();
  // Edit, Delete and Clear only while there are user formats.
  void UpdateUserFormatButtons();
  // The field lists show either the names or the display labels.
  void ShowFieldLabels();

  // ---- Options file
  // Writes the form's settings to the file, replacing it whole; a failing save raises and leaves
  // the file as it was.
  void SaveOptions(const String& FileName);
  // Puts a saved file back into the form; what the file lacks takes the component's values.
  void LoadOptions(const String& FileName);

  // ---- XLS data format tab
  // Every item of the XLS fields, options and styles lists owns a cell format in its Data.
  TListView* XLSFieldsList() const;
  TListView* XLSOptionsList() const;
  TListView* XLSStylesList() const;
  // The list of the active formats tab while the Data format tab shows; else nullptr.
  TListView* ActiveXLSFormatList() const;
  // The format the font, borders, fill and aggregate controls edit; nullptr when there is none.
  TxlsFormat* CurrentXLSFormat() const;
  TListItem* CurrentXLSListItem() const { return FXLSListItem; }
  void ShowXLSFormat(const TxlsFormat* Format);
  // The values the selected items share; for the others the current item's.
  void ShowXLSSelectionFormat();
  // Marks the exported fields (image 1) and puts them first, in export order.
  void MarkXLSExportedFields();
  // Every format of the three lists to its default; the CAPTION option to the caption defaults.
  void ResetAllXLSFormats();
  void ResetXLSSelectedFormats();
  // After a question; No leaves the list as it is.
  void ResetAllXLSListFormats();

  // ---- XLS strip styles
  void UpdateXLSStyleButtons();
  void RenumberXLSStyles();
  void AddXLSStyle();
  void DeleteXLSStyles();
  // Exchanges the focused style with its neighbour before (Delta -1) or after (+1).
  void MoveXLSStyle(Integer Delta);
  // One section "XLS_STYLE_<position>" per style; the file's other sections go.
  void SaveXLSStylesToFile(const String& FileName);
  // Replaces the list with the file's "XLS_STYLE_" sections, in file order.
  void LoadXLSStylesFromFile(const String& FileName);
  // Appends a style item that owns Format.
  TListItem* AppendXLSStyle(const String& Caption, TxlsFormat* Format);

  // ---- Captions page
  // The captions of a string-grid source from its caption row.
  void CaptionsFromStringGrid();
  // Shows the alignment or width editor over that cell of the captions grid, as the type has it.
  void EditCaptionsCell(Integer ACol, Integer ARow);

  // ---- Style pages: each list item owns a copy of its style; the run copies them to the exporter
  TXlsxCellStyle* XlsxSelectedOptions() const { return FXlsxSelectedOptions; }
  // Shows the style (none: the editor is disabled) and repaints the sample.
  void SetXlsxSelectedOptions(TXlsxCellStyle* Value);
  bool XlsxEnableFontAndBorder() const { return FXlsxEnableFontAndBorder; }
  void SetXlsxEnableFontAndBorder(bool Value);
  void ShowXlsxStyle();
  void UpdateXlsxStripStyleButtons();
  TDocxCellStyle* DocxSelectedOptions() const { return FDocxSelectedOptions; }
  void SetDocxSelectedOptions(TDocxCellStyle* Value);
  bool DocxEnableFontAndBorder() const { return FDocxEnableFontAndBorder; }
  void SetDocxEnableFontAndBorder(bool Value);
  void ShowDocxStyle();
  void UpdateDocxStripStyleButtons();
  // The style of the selected item of the active list tab; none when nothing is selected.
  TODSCellParagraphStyle* SelectedODSStyle() const;
  void EnableODSStyleControls(bool Value);
  void ShowODSStyle();
  void UpdateODSStripButtons();
  // The part styles back to their defaults; the strip styles gone.
  void ResetODSStyles();
  // A style file: one section per strip style, replacing whatever the file held.
  void SaveODSStripStyles(const String& FileName);
  void LoadODSStripStyles(const String& FileName);
  // Caption row, data and strip styles are cell styles; header and footer paragraph styles.
  TODTCellParagraphStyle* SelectedODTCellStyle() const;
  TODTParagraphStyle* SelectedODTParagraphStyle() const;
  void EnableODTStyleControls(bool Value);
  void ShowODTCellStyle();
  void ShowODTParagraphStyle();
  void UpdateODTStripButtons();
  void UpdateODTBorderControls();
  void ResetODTStyles();
  void SaveODTStripStyles(const String& FileName);
  void LoadODTStripStyles(const String& FileName);
  // Runs the form's colour dialog from its last colour: the colour chosen, NoColor for an answer
  // of no colour; nothing when cancelled or Current was chosen again.
  std::optional<TColor> ChooseColor(TColor Current, TColor NoColor);

private:
  friend class TXLSExtensionsPage;  // finds the Extensions tab's controls by name

  // ---- Start and lists
  void FormCreate();
  void InitForm();
  void InitFormats();
  void FillExportTypes();
  void FillLists();
  void ExportTypeChanged();
  void UpdateTabVisibility(TAllowedExport T);
  void UpdateCaptionsGrid(TAllowedExport T);
  void BindControls();
  void BindFormatsPage();
  void BindCaptionsPage();
  void BindFieldsDragging();
  void BindToolsMenu();
  void BindXLSFormatsPage();
  void BindXLSFontControls();
  void BindXLSBorderControls();
  void BindXLSFillControls();
  void BindXLSStylesPage();
  void BindXLSAdvancedPage();
  void InitXLSFormats();
  TExportCommonOptions CommonOptions();
  void ApplyCommonOptions(const TExportCommonOptions& Options);
  void WriteTypeOptions(TQIniFile& Ini, TAllowedExport T);
  void ReadTypeOptions(TQIniFile& Ini, TAllowedExport T);
  void WriteXLSOptions(TQIniFile& Ini);
  // The file's strip styles replace the list's.
  void ReadXLSOptions(TQIniFile& Ini);
  void MoveInsideList(TListView* List, TListItem* Item, Integer Index);

  // ---- PDF page
  void BindPDFPage();
  void InitPDFPage();
  void ShowPDFPageValues();
  void SetPDFPageMargin(Integer Side, double Value);
  // The page's width and height edits hold a paper of the list in whole points, turned as the
  // page is, so they show the page the run writes whichever of paper and orientation came first.
  void SetPDFPaperPoints(TQExportPageFormat Paper);
  // A paper of the list in its exact size in points, turned as the page is.
  std::pair<double, double> PDFPaperSize(TQExportPageFormat Paper) const;
  // The page a run writes, in points.
  std::pair<double, double> PDFRunPageSize() const;
  // Empty when the margins leave room for the table on Paper; else what the user is told.
  String PDFMarginsMisfit(TQExportPageFormat Paper) const;
  // Shrinks margins the page cannot hold, each opposite pair in proportion, and shows them: for
  // pages set by the program or an options file, where nobody can be asked.
  void KeepPDFMarginsOnPage();
  void CopyPDFOptions();
  void WritePDFOptions(TQIniFile& Ini);
  void ReadPDFOptions(TQIniFile& Ini);

  // ---- Word / RTF page
  struct TRTFColorAccess {
    std::function<TColor(TrtfStyle*)> Get;
    std::function<void(TrtfStyle*, TColor)> Set;
  };
  void BindRTFPage();
  void InitRTFPage();
  TrtfStyle* CurrentRTFStyle() const;
  TrtfStyle* ShownRTFStyle() const;
  void RTFStyleListChanged(TListView* List, TListItem* Item);
  void RepaintRTFSamples();
  // Applies Change to the current style and every other selected one.
  void EditRTFStyles(const std::function<void(TrtfStyle*)>& Change);
  void PickRTFColor(const TRTFColorAccess& Access);
  void ResetRTFStyle(TListItem* Item, TrtfStyle* Style);
  void ClearRTFStripStyles();
  void CopyRTFOptions();
  void WriteRTFOptions(TQIniFile& Ini);
  void ReadRTFOptions(TQIniFile& Ini);

  // ---- HTML page
  void BindHTMLPage();
  void InitHTMLPage();
  // Colours the preview's controls named Prefix + 1 .. Count (panels, or the labels' fonts).
  void ColorHTMLSamples(const char16_t* Prefix, Integer Count, TColor Color);
  void CopyHTMLOptions();
  void WriteHTMLOptions(TQIniFile& Ini);
  void ReadHTMLOptions(TQIniFile& Ini);

  // ---- Control access by name
  template <class T>
  T* Control(const char16_t* Name) const;
  TEdit* Edit(const char16_t* Name) const;
  TCheckBox* Check(const char16_t* Name) const;
  TTabSheet* Sheet(const char16_t* Name) const;
  TListView* AvailableList() const;
  TListView* ExportedList() const;
  TStringGrid* CaptionsGrid() const;

  // ---- The property rule: equal values stop, others are stored and shown. While the form starts
  // every value is shown, since controls may start with other values than the properties.
  void StoreText(String& Field, const String& Value, const char16_t* EditName);
  void StoreCheck(bool& Field, bool Value, const char16_t* CheckName);
  void StoreNumber(Integer& Field, Integer Value, const char16_t* EditName);
  void StoreSetting(Char& Field, Char Value, const char16_t* EditName);
  // The separator and quote edits, what each holds (for a message) and its property.
  struct TSettingEdit {
    const char16_t* Name;
    const char16_t* What;
    Char TQExport4DialogF::*Field;
    void (TQExport4DialogF::*Setter)(Char);
  };
  static const TSettingEdit kSettingEdits[6];
  // Takes the edit's text: one character, or "#" and its code. Any other text would write a wrong
  // separator (or a NUL) into every line: it is refused with a message, the edit shows its
  // character again, and false is returned.
  bool TakeSettingEdit(const TSettingEdit& Setting);
  // Every separator edit taken, as leaving it would; false when one was refused.
  bool TakeSettingEdits();
  // The target names a file: not a folder, nor a name ending in "/" (the extension would make a
  // hidden file of it inside that folder). Otherwise says so, as a save dialog does, and false.
  bool TargetNamesAFile();
  template <class E>
  void StoreIndex(E& Field, E Value, const char16_t* GroupName);
  bool Unchanged(bool Equal) const { return Equal && !FShowEveryValue; }

  // ---- Style pages
  using TColorSource = std::function<std::optional<TColor>()>;
  TSpeedButton* Speed(const char16_t* Name) const;
  // A colour button over its colour bar: a click chooses a colour for what Get gives (nothing
  // when it gives none), the bar shows it.
  void BindColorButton(const char16_t* Button, const char16_t* Box, TColorSource Get, std::function<void(TColor)> Set,
                       TColor NoColor, const char16_t* Sample);
  template <class S>
  void BindStyleColor(const char16_t* Button, const char16_t* Box, std::function<S*()> Style, TColor NoColor,
                      const char16_t* Sample, std::function<TColor(S*)> Get, std::function<void(S*, TColor)> Set) {
    BindColorButton(
        Button, Box,
        [=]() -> std::optional<TColor> {
          if (S* s = Style()) return Get(s);
          return std::nullopt;
        },
        [=](TColor Colour) {
          if (S* s = Style()) Set(s, Colour);
        },
        NoColor, Sample);
  }
  void BindXlsxPage();
  void InitXlsxPage();
  void CopyXlsxStyles(TQExport4XlsxOptions* Options);
  void BindDocxPage();
  void InitDocxPage();
  void CopyDocxStyles(TQExport4DocxOptions* Options);
  void BindODSPage();
  void InitODSPage();
  void CopyODSStyles(TQExportODSOptions* Options);
  void BindODTPage();
  void InitODTPage();
  void CopyODTStyles(TQExportODTOptions* Options);
  void SetODTEditorSheet(bool Cell);
  // ---- XLS format editing
  // Writes one property into the current format and the same into every other selected item's.
  void EditXLSFormat(const std::function<void(TxlsFormat&)>& Write);
  void XLSListChange(TObject* Sender, TListItem* Item, TItemChange Change);
  // Runs the list's change handler for Item, so the controls show the list's selection.
  void RefreshXLSList(TListView* List, TListItem* Item);
  // Shows the current format again after a coupled change: through the active list's first
  // selected item on the Data format tab, directly for a custom cell (no list is active there).
  void ShowCurrentXLSFormatAgain();
  void XLSFormatsTabChanged();
  void XLSPageChanged();
  // The format whose colours the swatches and combos draw: the single selected item's, else the
  // current one.
  TxlsFormat* XLSSwatchFormat() const;
  void RepaintXLSFormatControls();
  // Opens the colour editor on the current format's colour and stores the pick (not when it is
  // the old colour and StopWhenSame).
  void PickXLSColor(TxlsColor& (*Color)(TxlsFormat&), bool StopWhenSame, const std::function<void(TxlsColor)>& Store);
  void ResetXLSFormat(TListItem* Item);
  void SetXLSFillBackground(TxlsColor Color);
  void SetXLSPattern(TxlsPattern Pattern);
  void ChangeXLSDefRowHeight(bool Leaving);
  void PickXLSPageBackground();
  void AttachXLSRelays(TQExport4XLS* XLS);

  // ---- The run
  void CopyTypeOptions(TAllowedExport T);
  void CopyXLSOptions();
  void CopyCommonSettings();
  void CopyCaptionsGrid();
  void AttachRelays();
  void PostProgress(Integer Code);
  void WaitForProgressButton();

  TQExport4* FExporter = nullptr;
  TfmQExport4Progress* FProgress = nullptr;
  Int64 FQueueSeenMs = 0;  // when a row last let the queue be handled
  TADO_QExport4Access* FAccessExp = nullptr;
  bool FShowEveryValue = false;
  bool FRunning = false;

  String FFileName;
  bool FShowFile = false;
  bool FPrintFile = false;
  String FOptionsFileName;
  bool FGoToFirstRecord = false;
  bool FCurrentRecordOnly = false;
  bool FExportEmpty = false;
  Integer FExportRecCount = 0;
  Integer FSkipRecCount = 0;
  bool FShowDisplayLabel = false;
  bool FAllowCaptions = false;
  Integer FCaptionRow = 0;
  String FIntegerFmt, FFloatFmt, FDateFmt, FTimeFmt, FDateTimeFmt, FCurrencyFmt, FBooleanTrue, FBooleanFalse,
      FNullString;
  Char FDecimalSpt = 0, FThousandSpt = 0, FDateSpt = 0, FTimeSpt = 0;
  TQExportPageOrientation FRTFPageOrientation = poPortrait;
  TrtfStripType FRTFStripType = stNone;
  String FXLSPageHeader, FXLSPageFooter, FXLSSheetTitle, FXLSPageBackground;
  TxlsStripType FXLSStripType = ssNone;
  bool FXLSAutoCalcColWidth = false;
  bool FXLSAutoAddSheet = false;
  bool FXLSAutoTruncateValue = false;
  double FXLSDefRowHeight = 0;
  TListItem* FXLSListItem = nullptr;
  Integer FXLSDataFormatPageIndex = 0;
  Integer FXLSCellsPageIndex = 0;
  bool FShowingXLSFormat = false;  // the controls are being loaded: their handlers write nothing
  bool FXMLStandalone = false;
  String FXMLEncoding;
  TQExportXMLType FXMLDocumentType = xtDatapacket2;
  bool FXMLMSAccessUseSchema = false;
  bool FXMLMSAccessConvertImages = false;
  String FSQLTableName;
  bool FSQLCreateTable = false;
  Integer FSQLCommitRecCount = 0;
  bool FSQLCommitAfterScript = false;
  String FSQLCommitStatement, FSQLStatementTerm;
  bool FTXTAutoCalcColWidth = false;
  Integer FTXTSpacing = 0;
  TQExportCharsetType FTXTEncoding = ectLocalANSI;
  bool FCSVQuoteStrings = false;
  Char FCSVComma = 0, FCSVQuote = 0;
  String FAccessPassword, FAccessTableName;
  bool FAccessCreateTable = false;
  TMSStripStyleType FXlsxStripType = ssNone;
  String FXlsxSheetName;
  bool FXlsxAutoCalcColWidth = false;
  TODFStripStyleType FODSStripType = sstNone, FODTStripType = sstNone;
  String FODSSheetName, FODTTableName;
  bool FODTUseBorder = false;
  Integer FODTBorderWidth = 1;
  TColor FODTBorderColor = 0;
  TMSStripStyleType FDocxStripType = ssNone;
  TXlsxCellStyle* FXlsxSelectedOptions = nullptr;
  bool FXlsxEnableFontAndBorder = false;
  TDocxCellStyle* FDocxSelectedOptions = nullptr;
  bool FDocxEnableFontAndBorder = false;
  double FPDFColSpacing = 0, FPDFRowSpacing = 0;
  Integer FPDFGridLineWidth = 0;
  TQExportPageFormat FPDFPageFormat = pfA4;
  TQExportUnits FPDFPageUnits = unInch;
  TQExportPageOrientation FPDFPageOrientation = poPortrait;
  Integer FPDFPageWidth = 0, FPDFPageHeight = 0;
  Integer FPDFPageMargins[4] = {};  // left, right, top, bottom
  TListItem* FPDFFontItem = nullptr;
  TListItem* FRTFListItem = nullptr;
  bool FShowingRTFStyle = false;
  String FHTMLTitle, FHTMLCSSFileName, FHTMLIndexLinkTemplate, FHTMLIndexLinkTitle, FHTMLFirstLinkTitle,
      FHTMLPriorLinkTitle, FHTMLNextLinkTitle, FHTMLLastLinkTitle, FHTMLFontName, FHTMLBackground, FHTMLBodyAdvanced,
      FHTMLTableBackground, FHTMLTableAdvanced;
  bool FHTMLOverwriteCSSFile = false, FHTMLUseMultiFileExport = false, FHTMLGenerateIndex = false,
       FHTMLNavigationOnTop = false, FHTMLNavigationOnBottom = false;
  Integer FHTMLFileRecCount = 0, FHTMLCellPadding = 0, FHTMLCellSpacing = 0, FHTMLBorderWidth = 0;
  TUsingCSS FHTMLUsingCSS = usInternal;
};

template <class T>
T* TQExport4DialogF::Control(const char16_t* Name) const {
  auto* control = dynamic_cast<T*>(FindComponent(Name));
  if (!control) throw Exception(u"The export form has no control %s of the expected class", {String(Name)});
  return control;
}

}  // namespace QExport4
