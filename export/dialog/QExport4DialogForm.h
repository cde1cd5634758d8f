#pragma once
// TQExport4DialogF: the modal export form that TQExport4Dialog::Execute shows (its form file is
// QExport4Dialog.dfm). Its owner is the dialog component, whose settings it copies into its pages
// at start. Every page value lives in a property whose setter ignores a value equal to the stored
// one and otherwise stores it and shows it in its control; the control's own handler writes the
// property back and stops at that test. Start hands the values to the form's exporter of the
// chosen type and runs it with a progress window.

#include <memory>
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

namespace QExport4 {

// The text a captions-grid width cell keeps: its digits as a number of at most 1000 characters;
// empty when it has none.
String ColumnWidthText(const String& Text);

class TfmQExport4Progress;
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

  // ---- Captions page
  // The captions of a string-grid source from its caption row.
  void CaptionsFromStringGrid();
  // Shows the alignment or width editor over that cell of the captions grid, as the type has it.
  void EditCaptionsCell(Integer ACol, Integer ARow);

private:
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
  TExportCommonOptions CommonOptions();
  void ApplyCommonOptions(const TExportCommonOptions& Options);
  void WriteTypeOptions(TQIniFile& Ini, TAllowedExport T);
  void ReadTypeOptions(TQIniFile& Ini, TAllowedExport T);
  void MoveInsideList(TListView* List, TListItem* Item, Integer Index);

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
  template <class E>
  void StoreIndex(E& Field, E Value, const char16_t* GroupName);
  bool Unchanged(bool Equal) const { return Equal && !FShowEveryValue; }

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
};

template <class T>
T* TQExport4DialogF::Control(const char16_t* Name) const {
  auto* control = dynamic_cast<T*>(FindComponent(Name));
  if (!control) throw Exception(u"The export form has no control %s of the expected class", {String(Name)});
  return control;
}

}  // namespace QExport4
