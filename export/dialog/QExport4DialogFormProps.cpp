// The export form's page values: each setter stores a changed value and shows it in its control.

#include <algorithm>

#include "export/core/QExport4IniFiles.h"
#include "export/dialog/QExport4DialogForm.h"
#include "export/package/QExport4ODT.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

// Applies option values to the export form: a setter keeps the value in a form field and shows it
// in a control that is looked up by its string name. Simple options go through the Store helpers,
// which compare, assign the field and then update the control. Because the field is assigned
// first, a control event that calls the same setter again meets an equal value. Options with wider
// effects, such as the file name, the XML document type and the ODT border, carry out their own
// steps. The XML document type has to be set before the Access schema flag, which depends on it.
void TQExport4DialogF::StoreText(String& Field, const String& Value, const char16_t* EditName) {
  // Unchanged receives the result of a comparison, not the two values, so the caller decides what
  // counts as equal. Here it is an exact match, so a change of letter case alone is a change; some
  // setters below pass SameText instead.
  if (Unchanged(Field == Value)) return;
  Field = Value;
  Edit(EditName)->SetText(Value);
}

// Field is a reference to the form's own member, so the helper updates the option itself.
// CheckName must name a check box on the form.
void TQExport4DialogF::StoreCheck(bool& Field, bool Value, const char16_t* CheckName) {
  if (Unchanged(Field == Value)) return;
  Field = Value;
  Check(CheckName)->SetChecked(Value);
}

// Stores the number as given, with no range check: zero and negative values reach both the field
// and the edit box. A caller that needs limits must apply them first, as SetODTBorderWidth does.
void TQExport4DialogF::StoreNumber(Integer& Field, Integer Value, const char16_t* EditName) {
  if (Unchanged(Field == Value)) return;
  Field = Value;
  Edit(EditName)->SetText(IntToStr(Value));
}

// Shows a single character through CharToSettingStr instead of putting it raw into the edit box.
// The separators and the CSV comma and quote use this path, so they share one text form.
void TQExport4DialogF::StoreSetting(Char& Field, Char Value, const char16_t* EditName) {
  if (Unchanged(Field == Value)) return;
  Field = Value;
  Edit(EditName)->SetText(CharToSettingStr(Value));
}

// Uses the enum's numeric value as the item index, so the items in the control must stand in the
// same order as the enumerators: a value of 2 selects the third item. Reordering either side alone
// would show the wrong choice.
template <class E>
void TQExport4DialogF::StoreIndex(E& Field, E Value, const char16_t* GroupName) {
  if (Unchanged(Field == Value)) return;
  Field = Value;
  // The cast gives null when the named component is missing or is not a radio group, and the name
  // is then looked up as a combo box. This lets one helper serve both kinds of control.
  if (auto* group = dynamic_cast<TRadioGroup*>(FindComponent(GroupName)))
    group->SetItemIndex(static_cast<Integer>(Value));
  else
    Control<TComboBox>(GroupName)->SetItemIndex(static_cast<Integer>(Value));
}

// ---- Destination ------------------------------------------------------------------------------------

void TQExport4DialogF::SetFileName(const String& Value) {
  // An equal name returns here, so the edit box, the file dialog and the title are all left alone.
  if (Unchanged(FFileName == Value)) return;
  FFileName = Value;
  Edit(u"edFileName")->SetText(Value);
  Dialog()->SetFileName(Value);
  // Comes after the field is stored, since ShowTitle takes no argument and can learn of the new
  // name only from the form's state.
  ShowTitle();
}

void TQExport4DialogF::SetShowFile(bool Value) { StoreCheck(FShowFile, Value, u"chShowFile"); }
void TQExport4DialogF::SetPrintFile(bool Value) { StoreCheck(FPrintFile, Value, u"chPrintFile"); }

void TQExport4DialogF::SetOptionsFileName(const String& Value) {
  // The comparison ignores letter case. With "Report.cfg" stored, passing "REPORT.CFG" counts as
  // equal and the old spelling stays.
  if (Unchanged(SameText(FOptionsFileName, Value))) return;
  FOptionsFileName = Value;
  // The open and save dialogs are given the same name, so both start from the current options
  // file.
  Control<TOpenDialog>(u"odOptions")->SetFileName(Value);
  Control<TSaveDialog>(u"sdOptions")->SetFileName(Value);
}

// ---- Record range -----------------------------------------------------------------------------------

void TQExport4DialogF::SetGoToFirstRecord(bool Value) { StoreCheck(FGoToFirstRecord, Value, u"chGoToFirstRecord"); }
void TQExport4DialogF::SetCurrentRecordOnly(bool Value) {
  StoreCheck(FCurrentRecordOnly, Value, u"chCurrentRecordOnly");
}
void TQExport4DialogF::SetExportEmpty(bool Value) { StoreCheck(FExportEmpty, Value, u"chExportEmpty"); }

void TQExport4DialogF::SetExportRecCount(Integer Value) {
  if (Unchanged(FExportRecCount == Value)) return;
  FExportRecCount = Value;
  Edit(u"edExportRecCount")->SetText(IntToStr(Value));
  // A positive count also selects the option to export only that many records. Zero or a negative
  // count is stored and shown but leaves the radio buttons as they are, so going from 50 back to 0
  // does not clear the selection.
  if (Value > 0) Control<TRadioButton>(u"rbExportOnly")->SetChecked(true);
}

void TQExport4DialogF::SetSkipRecCount(Integer Value) { StoreNumber(FSkipRecCount, Value, u"edSkipRecCount"); }

// ---- Fields and captions ----------------------------------------------------------------------------

void TQExport4DialogF::SetShowDisplayLabel(bool Value) {
  StoreCheck(FShowDisplayLabel, Value, u"chShowDisplayLabel");
}
void TQExport4DialogF::SetAllowCaptions(bool Value) { StoreCheck(FAllowCaptions, Value, u"chAllowCaptions"); }
void TQExport4DialogF::SetCaptionRow(Integer Value) { StoreNumber(FCaptionRow, Value, u"edCaptionRow"); }

// ---- Formats ----------------------------------------------------------------------------------------

void TQExport4DialogF::SetIntegerFmt(const String& Value) { StoreText(FIntegerFmt, Value, u"edIntegerFormat"); }
void TQExport4DialogF::SetFloatFmt(const String& Value) { StoreText(FFloatFmt, Value, u"edFloatFormat"); }
void TQExport4DialogF::SetDateFmt(const String& Value) { StoreText(FDateFmt, Value, u"edDateFormat"); }
void TQExport4DialogF::SetTimeFmt(const String& Value) { StoreText(FTimeFmt, Value, u"edTimeFormat"); }
void TQExport4DialogF::SetDateTimeFmt(const String& Value) { StoreText(FDateTimeFmt, Value, u"edDateTimeFormat"); }
void TQExport4DialogF::SetCurrencyFmt(const String& Value) { StoreText(FCurrencyFmt, Value, u"edCurrencyFormat"); }
void TQExport4DialogF::SetBooleanTrue(const String& Value) { StoreText(FBooleanTrue, Value, u"edBooleanTrue"); }
void TQExport4DialogF::SetBooleanFalse(const String& Value) { StoreText(FBooleanFalse, Value, u"edBooleanFalse"); }

// One value is shown in two edit boxes, the general one and the one for SQL, which is why
// StoreText with its single control name does not fit. Both must be updated together to stay in
// step.
void TQExport4DialogF::SetNullString(const String& Value) {
  if (Unchanged(FNullString == Value)) return;
  FNullString = Value;
  Edit(u"edNullString")->SetText(Value);
  Edit(u"edSQLNullString")->SetText(Value);
}

void TQExport4DialogF::SetDecimalSpt(Char Value) { StoreSetting(FDecimalSpt, Value, u"edDecimalSeparator"); }
void TQExport4DialogF::SetThousandSpt(Char Value) { StoreSetting(FThousandSpt, Value, u"edThousandSeparator"); }
void TQExport4DialogF::SetDateSpt(Char Value) { StoreSetting(FDateSpt, Value, u"edDateSeparator"); }
void TQExport4DialogF::SetTimeSpt(Char Value) { StoreSetting(FTimeSpt, Value, u"edTimeSeparator"); }

// ---- Word / RTF -------------------------------------------------------------------------------------

void TQExport4DialogF::SetRTFPageOrientation(TQExportPageOrientation Value) {
  StoreIndex(FRTFPageOrientation, Value, u"rgRTFPageOrientation");
}
void TQExport4DialogF::SetRTFStripType(TrtfStripType Value) { StoreIndex(FRTFStripType, Value, u"rgRTFStripType"); }

// ---- Excel 97-2003 ----------------------------------------------------------------------------------

void TQExport4DialogF::SetXLSPageHeader(const String& Value) { StoreText(FXLSPageHeader, Value, u"edXLSPageHeader"); }
void TQExport4DialogF::SetXLSPageFooter(const String& Value) { StoreText(FXLSPageFooter, Value, u"edXLSPageFooter"); }
void TQExport4DialogF::SetXLSSheetTitle(const String& Value) { StoreText(FXLSSheetTitle, Value, u"edXLSSheetTitle"); }
void TQExport4DialogF::SetXLSPageBackground(const String& Value) {
  StoreText(FXLSPageBackground, Value, u"edXLSPageBackground");
}
void TQExport4DialogF::SetXLSStripType(TxlsStripType Value) { StoreIndex(FXLSStripType, Value, u"rgXLSStripType"); }
void TQExport4DialogF::SetXLSAutoCalcColWidth(bool Value) {
  StoreCheck(FXLSAutoCalcColWidth, Value, u"chXLSAutoCalcColWidth");
}
void TQExport4DialogF::SetXLSAutoAddSheet(bool Value) { StoreCheck(FXLSAutoAddSheet, Value, u"chXLSAutoAddSheet"); }
void TQExport4DialogF::SetXLSAutoTruncateValue(bool Value) {
  StoreCheck(FXLSAutoTruncateValue, Value, u"chXLSAutoTruncateValue");
}

void TQExport4DialogF::SetXLSDefRowHeight(double Value) {
  // Compares the doubles exactly, without a tolerance, so even a tiny difference is stored and
  // rewrites the text.
  if (Unchanged(FXLSDefRowHeight == Value)) return;
  FXLSDefRowHeight = Value;
  Edit(u"edXLSDefRowHeight")->SetText(FloatToStr(Value));
}

// ---- XML --------------------------------------------------------------------------------------------

void TQExport4DialogF::SetXMLStandalone(bool Value) { StoreCheck(FXMLStandalone, Value, u"chXMLStandalone"); }

void TQExport4DialogF::SetXMLEncoding(const String& Value) {
  // Case is ignored, so "utf-8" after "UTF-8" changes neither the field nor the edit box.
  if (Unchanged(SameText(FXMLEncoding, Value))) return;
  FXMLEncoding = Value;
  Edit(u"edXMLEncoding")->SetText(Value);
}

// Has no check for an equal value, so each call sets the dependent controls again. Setting
// xtAccess while it is already chosen ticks the schema box again, even if it had been cleared.
void TQExport4DialogF::SetXMLDocumentType(TQExportXMLType Value) {
  // Stored before the schema box is touched, because SetXMLMSAccessUseSchema reads this field to
  // decide whether true is allowed.
  FXMLDocumentType = Value;
  Control<TComboBox>(u"cbXMLDocumentType")->SetItemIndex(Value);
  const bool access = Value == xtAccess;
  Control<TGroupBox>(u"gbXMLMSAccessOptions")->SetVisible(access);
  // Its click handler stores the box's state in XMLMSAccessUseSchema.
  Check(u"chXMLMSAccessUseSchema")->SetChecked(access);
}

void TQExport4DialogF::SetXMLMSAccessUseSchema(bool Value) {
  // The flag can be true only for the Access document type. With another type, passing true is
  // reduced to false before the comparison, so a field that is already false counts as equal.
  StoreCheck(FXMLMSAccessUseSchema, FXMLDocumentType == xtAccess && Value, u"chXMLMSAccessUseSchema");
}

void TQExport4DialogF::SetXMLMSAccessConvertImages(bool Value) {
  StoreCheck(FXMLMSAccessConvertImages, Value, u"chXMLMSAccessConvertImages");
}

// ---- SQL --------------------------------------------------------------------------------------------

void TQExport4DialogF::SetSQLTableName(const String& Value) { StoreText(FSQLTableName, Value, u"edSQLTableName"); }
void TQExport4DialogF::SetSQLCreateTable(bool Value) { StoreCheck(FSQLCreateTable, Value, u"chSQLCreateTable"); }
void TQExport4DialogF::SetSQLCommitRecCount(Integer Value) {
  StoreNumber(FSQLCommitRecCount, Value, u"edSQLCommitRecCount");
}
void TQExport4DialogF::SetSQLCommitAfterScript(bool Value) {
  StoreCheck(FSQLCommitAfterScript, Value, u"chSQLCommitAfterScript");
}
void TQExport4DialogF::SetSQLCommitStatement(const String& Value) {
  StoreText(FSQLCommitStatement, Value, u"edSQLCommitStatement");
}
void TQExport4DialogF::SetSQLStatementTerm(const String& Value) {
  StoreText(FSQLStatementTerm, Value, u"edSQLStatementTerm");
}

// ---- Text and CSV -----------------------------------------------------------------------------------

void TQExport4DialogF::SetTXTAutoCalcColWidth(bool Value) {
  StoreCheck(FTXTAutoCalcColWidth, Value, u"chTXTAutoCalcColWidth");
}
void TQExport4DialogF::SetTXTSpacing(Integer Value) { StoreNumber(FTXTSpacing, Value, u"edTXTSpacing"); }
// The name belongs to a combo box, so StoreIndex takes its second branch here.
void TQExport4DialogF::SetTXTEncoding(TQExportCharsetType Value) { StoreIndex(FTXTEncoding, Value, u"cbTXTEncoding"); }
void TQExport4DialogF::SetCSVQuoteStrings(bool Value) { StoreCheck(FCSVQuoteStrings, Value, u"chCSVQuoteStrings"); }
void TQExport4DialogF::SetCSVComma(Char Value) { StoreSetting(FCSVComma, Value, u"edCSVComma"); }
void TQExport4DialogF::SetCSVQuote(Char Value) { StoreSetting(FCSVQuote, Value, u"edCSVQuote"); }

// ---- Access -----------------------------------------------------------------------------------------

void TQExport4DialogF::SetAccessPassword(const String& Value) {
  StoreText(FAccessPassword, Value, u"edAccessPassword");
}
void TQExport4DialogF::SetAccessTableName(const String& Value) {
  StoreText(FAccessTableName, Value, u"edAccessTableName");
}
void TQExport4DialogF::SetAccessCreateTable(bool Value) {
  StoreCheck(FAccessCreateTable, Value, u"chAccessCreateTable");
}

// ---- Xlsx -------------------------------------------------------------------------------------------

void TQExport4DialogF::SetXlsxStripType(TMSStripStyleType Value) {
  StoreIndex(FXlsxStripType, Value, u"rgXlsxStripType");
}
void TQExport4DialogF::SetXlsxSheetName(const String& Value) {
  StoreText(FXlsxSheetName, Value, u"edXlsxSheetName");
}
void TQExport4DialogF::SetXlsxAutoCalcColWidth(bool Value) {
  StoreCheck(FXlsxAutoCalcColWidth, Value, u"chXlsxAutoCalcColWidth");
}

// ---- ODS and ODT ------------------------------------------------------------------------------------

void TQExport4DialogF::SetODSStripType(TODFStripStyleType Value) {
  StoreIndex(FODSStripType, Value, u"rgODSStripType");
}
void TQExport4DialogF::SetODSSheetName(const String& Value) {
  // Ignores letter case, unlike SetXlsxSheetName: changing "Data" to "DATA" is skipped here but
  // stored there.
  if (Unchanged(SameText(FODSSheetName, Value))) return;
  FODSSheetName = Value;
  Edit(u"edODSSheetName")->SetText(Value);
}
void TQExport4DialogF::SetODTStripType(TODFStripStyleType Value) {
  StoreIndex(FODTStripType, Value, u"rgODTStripType");
}
void TQExport4DialogF::SetODTTableName(const String& Value) {
  if (Unchanged(SameText(FODTTableName, Value))) return;
  FODTTableName = Value;
  Edit(u"edODTTableName")->SetText(Value);
}
void TQExport4DialogF::SetODTBorderColor(TColor Value) {
  if (Unchanged(FODTBorderColor == Value)) return;
  FODTBorderColor = Value;
  // The color also goes straight into the options of the form's ODT exporter component, so the
  // field and the exporter must change together.
  Control<TQExport4ODT>(u"ODTExp")->ODTOptions()->Border.BorderColor = Value;
  // Asks the paint box to redraw, since a new color in the field does not repaint it by itself.
  Control<TPaintBox>(u"pbODTTextBorder")->Invalidate();
}
// Runs the update on each call, even for an equal value. The field is assigned first because
// UpdateODTBorderControls receives no argument.
void TQExport4DialogF::SetODTUseBorder(bool Value) {
  FODTUseBorder = Value;
  UpdateODTBorderControls();
}
void TQExport4DialogF::SetODTBorderWidth(Integer Value) {
  // Limits the stored width to 0 through 10: 15 becomes 10 and -3 becomes 0. The comparison below
  // uses the limited number, so passing 15 while 10 is stored counts as equal.
  const Integer width = std::clamp<Integer>(Value, 0, 10);
  if (Unchanged(FODTBorderWidth == width)) return;
  FODTBorderWidth = width;
  Edit(u"edODTBorderWidth")->SetText(IntToStr(Value));
}

// ---- Docx -------------------------------------------------------------------------------------------

void TQExport4DialogF::SetDocxStripType(TMSStripStyleType Value) {
  StoreIndex(FDocxStripType, Value, u"rgDocxStripType");
}

}  // namespace QExport4
