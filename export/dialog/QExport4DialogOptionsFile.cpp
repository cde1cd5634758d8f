// The export options file as the form sees it: its controls' values moved into and out of the
// common settings the options-file frame writes and reads, and the sections of the chosen type.

#include "export/core/QExport4IniFiles.h"
#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4DialogForm.h"
#include "export/dialog/QExport4OptionsFileFrame.h"
#include "export/dialog/QExport4StyleLists.h"
#include "export/dialog/QExport4XLSExtensions.h"
#include "export/package/QExport4Docx.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Memo.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Carries the form's export settings to an options file and back. Saving takes one snapshot of the
// controls into a TExportCommonOptions, then writes it and the sections of the chosen type.
// Loading starts from the dialog component's values, lets the file override them, applies the
// result through the form's setters and reads the type's sections last, since only then is the
// type known. Section and key names, the numbering of strip styles and the grid's column layout
// are shared by the writing and reading halves, so a change in one needs the same change in the
// other.
bool HasAlignColumn(TAllowedExport T) { return T == aeWord || T == aeRTF || T == aeHTML || T == aePDF || T == aeTXT; }
bool HasWidthColumn(TAllowedExport T) { return T == aeXLS || T == aeWord || T == aeRTF || T == aePDF || T == aeTXT; }
// XLS has no alignment column, so its width sits where the others keep the alignment.
Integer WidthColumn(TAllowedExport T) { return T == aeXLS ? 2 : 3; }
// Column 0 holds the field name and column 1 the caption. For XLS this same index is the width, so
// it is to be used only behind HasAlignColumn.
constexpr Integer kAlignColumn = 2;

std::vector<String> LinesOf(TStrings* Lines) {
  std::vector<String> lines;
  for (Integer i = 0; i < Lines->Count(); ++i) lines.push_back(Lines->Strings(i));
  return lines;
}

void SetLines(TStrings* Lines, const std::vector<String>& Values) {
  Lines->Clear();
  for (const String& line : Values) Lines->Add(line);
}

// Row of the captions grid whose field name is Name (case ignored); -1 when none.
Integer GridRow(TStringGrid* Grid, const String& Name) {
  // Row 0 holds the headings and is never a match, which is why the caller can test for r > 0. Of
  // two rows with the same name the first is found.
  for (Integer r = 1; r < Grid->RowCount(); ++r)
    if (SameText(Grid->Cells(0, r), Name)) return r;
  return -1;
}

// Fills one column of the captions grid: Empty where the file names no value for the row.
void SetGridColumn(TStringGrid* Grid, Integer Column, const TOptionsPairs& Values, const String& Empty) {
  // All rows are reset before any value is placed, so nothing from an earlier load stays in a row
  // the file doesn't name. With rows ID and NAME, Empty "0" and the single pair NAME = 120, the
  // column ends as 0 and 120. A name without a row is passed over, and of two pairs for one row
  // the later wins.
  for (Integer r = 1; r < Grid->RowCount(); ++r) Grid->SetCells(Column, r, Empty);
  for (const auto& [name, value] : Values)
    if (const Integer r = GridRow(Grid, name); r > 0) Grid->SetCells(Column, r, value);
}

// The ODS and ODT pages' styles: Type + "_STYLE_" and the caption for the part styles,
// Type + "_STRIP_STYLE_" and the position from 1 for the strip styles.
void WriteODFStyleSections(TQIniFile& Ini, const String& Type, TListView* Parts, TListView* Strips) {
  // Part styles are found again by caption, strip styles by number. For Type ODS, a part captioned
  // Header goes to ODS_STYLE_Header and the first strip to ODS_STRIP_STYLE_1; the XLSX and DOCX
  // strips below count from 0 instead. Both pages' items are taken as TODSParagraphStyle, so
  // whatever style class an ODT item holds must be usable as one.
  TListItems* parts = Parts->Items();
  for (Integer i = 0; i < parts->Count(); ++i)
    ItemStyle<TODSParagraphStyle>(parts->Item(i))->SaveToIniFile(&Ini, Type + u"_STYLE_" + parts->Item(i)->Caption());
  TListItems* strips = Strips->Items();
  for (Integer i = 0; i < strips->Count(); ++i)
    ItemStyle<TODSParagraphStyle>(strips->Item(i))->SaveToIniFile(&Ini, Type + u"_STRIP_STYLE_" + IntToStr(i + 1));
}

bool HasPrefix(const String& Name, const String& Prefix) { return SameText(Name.substr(0, Prefix.size()), Prefix); }

// In file order: a part style section loads the part style of its caption (none: passed over), a
// strip style section appends a strip style captioned StripCaption and the section's number. The
// first item of each list is then selected.
template <class Strip>
void ReadODFStyleSections(TQIniFile& Ini, const String& Type, TListView* Parts, TListView* Strips, const String& StripCaption) {
  // Strip styles are appended without clearing the list, so the callers reset their styles first.
  // Only sections present in the file are visited: a part style with no section keeps the values
  // it had before the call.
  TStringList sections;
  Ini.ReadSections(&sections);
  const String partPrefix = Type + u"_STYLE_", stripPrefix = Type + u"_STRIP_STYLE_";
  for (Integer i = 0; i < sections.Count(); ++i) {
    const String& section = sections.Strings(i);
    // The two prefixes part ways right after "_ST", so no section name matches both and the order
    // of the tests is free. ODS_STRIP_STYLE_3 fails the first and gives a strip captioned
    // StripCaption followed by 3.
    if (HasPrefix(section, partPrefix)) {
      const String caption = section.substr(partPrefix.size());
      for (Integer j = 0; j < Parts->Items()->Count(); ++j)
        if (SameText(Parts->Items()->Item(j)->Caption(), caption))
          ItemStyle<TODSParagraphStyle>(Parts->Items()->Item(j))->LoadFromIniFile(&Ini, section);
    } else if (HasPrefix(section, stripPrefix)) {
      auto* style = new Strip;
      AddStyleItem(Strips, StripCaption + section.substr(stripPrefix.size()), style, 2);
      style->LoadFromIniFile(&Ini, section);
    }
  }
  // An empty list has no item 0 to select. The parts come second, so theirs is the last selection
  // made.
  for (TListView* list : {Strips, Parts})
    if (list->Items()->Count() > 0) SelectStyleItem(list, list->Items()->Item(0));
}

}  // namespace

// Reads the controls before the file is touched, then writes inside the callback. The callback
// holds options by reference, so it has to run before SaveExportOptionsFile returns.
void TQExport4DialogF::SaveOptions(const String& FileName) {
  const TExportCommonOptions options = CommonOptions();
  SaveExportOptionsFile(FileName, [&](TQIniFile* Ini) {
    WriteCommonOptions(Ini, options);
    WriteTypeOptions(*Ini, ExportType());
  });
}

TExportCommonOptions TQExport4DialogF::CommonOptions() {
  const TAllowedExport T = ExportType();
  TExportCommonOptions o;
  // Filled by position, so the order must stay that of TExportOptionsGeneral's members; neighbours
  // of one type, such as the flags, would swap without an error from the compiler. LoadOptions
  // fills the same struct in the same order.
  o.General = {T,           FFileName,          FShowFile,       FPrintFile,   FGoToFirstRecord, FExportEmpty,
               FCurrentRecordOnly, FExportRecCount, FSkipRecCount, FAllowCaptions, FCaptionRow};
  o.FormatsShown = Sheet(u"tshFormats")->TabVisible();
  o.HeaderFooterShown = Sheet(u"tshHeaderFooter")->TabVisible();
  o.CaptionsShown = Sheet(u"tshCaptions")->TabVisible();
  o.Formats = {FIntegerFmt,  FFloatFmt,     FDateFmt,    FTimeFmt,    FDateTimeFmt, FCurrencyFmt, FBooleanTrue,
               FBooleanFalse, FNullString, FDecimalSpt, FThousandSpt, FDateSpt,    FTimeSpt};
  TListItems* userFormats = Control<TListView>(u"lstUserFormats")->Items();
  for (Integer i = 0; i < userFormats->Count(); ++i)
    o.UserFormats.emplace_back(userFormats->Item(i)->Caption(), userFormats->Item(i)->SubItems()->Strings(1));
  TListItems* exported = ExportedList()->Items();
  for (Integer i = 0; i < exported->Count(); ++i) o.Fields.push_back(exported->Item(i)->Caption());
  o.Header = LinesOf(Control<TMemo>(u"memHeader")->Lines());
  o.Footer = LinesOf(Control<TMemo>(u"memFooter")->Lines());
  TStringGrid* grid = CaptionsGrid();
  // A text still open in the cell editor goes into its cell here; read without this, the last
  // caption typed could be missing from the file.
  grid->UpdateText();
  // The name in column 0 is the key for the other columns, so on loading the values find their
  // rows again even when the fields stand in another order. Rows with a blank caption are recorded
  // too.
  for (Integer r = 1; r < grid->RowCount(); ++r) {
    const String name = grid->Cells(0, r);
    o.Captions.emplace_back(name, grid->Cells(1, r));
    if (HasAlignColumn(T)) o.Aligns.emplace_back(name, grid->Cells(kAlignColumn, r));
    if (HasWidthColumn(T)) o.Widths.emplace_back(name, grid->Cells(WidthColumn(T), r));
  }
  return o;
}

// Writes the sections of T and of no other type. ReadTypeOptions is its mirror, case by case; a
// type that reaches the default has no sections of its own here.
void TQExport4DialogF::WriteTypeOptions(TQIniFile& Ini, TAllowedExport T) {
  switch (T) {
    case aeXLS:
      WriteXLSOptions(Ini);
      TXLSExtensionsPage::Of(this)->WriteSections(Ini);
      return;
    case aeXML:
      Ini.WriteBool(u"XML", u"Standalone", FXMLStandalone);
      Ini.WriteString(u"XML", u"Encoding", FXMLEncoding);
      Ini.WriteInteger(u"XML", u"DocumentType", FXMLDocumentType);
      Ini.WriteBool(u"XML", u"ExportXSDSchema", FXMLMSAccessUseSchema);
      Ini.WriteBool(u"XML", u"ConvertImages", FXMLMSAccessConvertImages);
      return;
    case aeTXT:
      Ini.WriteBool(u"TXT", u"AutoCalcColWidth", FTXTAutoCalcColWidth);
      Ini.WriteInteger(u"TXT", u"Spacing", FTXTSpacing);
      // The text encoding lives in the ASCII section, apart from the other TXT settings, and is
      // read from there too.
      Ini.WriteInteger(u"ASCII", u"Encoding", FTXTEncoding);
      return;
    case aeCSV:
      Ini.WriteBool(u"CSV", u"QuoteStrings", FCSVQuoteStrings);
      // Both characters go through CharToSettingStr and come back through ReadSettingChar, so the
      // two must agree on how a character is spelled.
      Ini.WriteString(u"CSV", u"Comma", CharToSettingStr(FCSVComma));
      Ini.WriteString(u"CSV", u"Quote", CharToSettingStr(FCSVQuote));
      return;
    case aeSQL:
      Ini.WriteString(u"SQL", u"TableName", FSQLTableName);
      Ini.WriteBool(u"SQL", u"CreateTable", FSQLCreateTable);
      Ini.WriteInteger(u"SQL", u"CommitRecCount", FSQLCommitRecCount);
      Ini.WriteBool(u"SQL", u"CommitAfterScript", FSQLCommitAfterScript);
      Ini.WriteString(u"SQL", u"CommitStatement", FSQLCommitStatement);
      Ini.WriteString(u"SQL", u"StatementTerm", FSQLStatementTerm);
      return;
    case aeXlsx: {
      Ini.WriteString(u"XLSX", u"SheetName", FXlsxSheetName);
      // The button's index is stored and read back as a TMSStripStyleType, so the radio group's
      // order has to follow that enumeration.
      Ini.WriteInteger(u"XLSX", u"StripType", Control<TRadioGroup>(u"rgXlsxStripType")->ItemIndex());
      TListItems* parts = Control<TListView>(u"lvXlsxOptions")->Items();
      for (Integer i = 0; i < parts->Count(); ++i)
        ItemStyle<TXlsxCellStyle>(parts->Item(i))->SaveToIni(&Ini, u"XLSX_OPTIONS_" + parts->Item(i)->Caption());
      TListItems* strips = Control<TListView>(u"lvXlsxSStyles")->Items();
      // Strip sections are numbered from 0 without gaps, which the reading loop relies on to find
      // the end.
      for (Integer i = 0; i < strips->Count(); ++i)
        ItemStyle<TXlsxCellStyle>(strips->Item(i))->SaveToIni(&Ini, u"XLSX_STRIP_STYLE_" + IntToStr(i));
      Ini.WriteBool(u"XLSX", u"AutoCalcColWidth", FXlsxAutoCalcColWidth);
      return;
    }
    case aeDocx: {
      // The table border is the Docx exporter's own: its colour and style are what the file keeps.
      const TQExport4DocxOptions* docx = Control<TQExport4Docx>(u"DocxExp")->DocxOptions();
      Ini.WriteInteger(u"DOCX", u"StripType", Control<TRadioGroup>(u"rgDocxStripType")->ItemIndex());
      Ini.WriteBool(u"DOCX", u"UseBorder", docx->UseBorder);
      Ini.WriteInteger(u"DOCX", u"BorderColor", docx->Border.Color);
      Ini.WriteInteger(u"DOCX", u"BorderStyle", docx->Border.Style);
      TListItems* parts = Control<TListView>(u"lvDocxOptions")->Items();
      for (Integer i = 0; i < parts->Count(); ++i)
        ItemStyle<TDocxCellStyle>(parts->Item(i))->SaveToIni(&Ini, u"DOCX_OPTIONS_" + parts->Item(i)->Caption());
      TListItems* strips = Control<TListView>(u"lvDocxSStyles")->Items();
      for (Integer i = 0; i < strips->Count(); ++i)
        ItemStyle<TDocxCellStyle>(strips->Item(i))->SaveToIni(&Ini, u"DOCX_STRIP_STYLE_" + IntToStr(i));
      return;
    }
    case aeODS:
      Ini.WriteString(u"ODS", u"SheetName", FODSSheetName);
      Ini.WriteInteger(u"ODS", u"StripType", Control<TRadioGroup>(u"rgODSStripType")->ItemIndex());
      WriteODFStyleSections(Ini, u"ODS", Control<TListView>(u"lvODSOptions"), Control<TListView>(u"lvODSSStyles"));
      return;
    case aeODT:
      Ini.WriteString(u"ODT", u"TableName", FODTTableName);
      Ini.WriteInteger(u"ODT", u"StripType", Control<TRadioGroup>(u"rgODTStripType")->ItemIndex());
      // BorderStyle is used as a flag: 1 for a border, 0 for none. On reading, a missing key
      // counts as 1 and a number other than 1 as no border.
      Ini.WriteInteger(u"ODT", u"BorderStyle", FODTUseBorder ? 1 : 0);
      Ini.WriteInteger(u"ODT", u"BorderColor", FODTBorderColor);
      Ini.WriteInteger(u"ODT", u"BorderWidth", FODTBorderWidth);
      WriteODFStyleSections(Ini, u"ODT", Control<TListView>(u"lvODTOptions"), Control<TListView>(u"lvODTSStyles"));
      return;
    case aePDF: WritePDFOptions(Ini); return;
    case aeHTML: WriteHTMLOptions(Ini); return;
    case aeWord:
    case aeRTF: WriteRTFOptions(Ini); return;
    case aeAccess:
    case aeAccess2007:
      Ini.WriteString(u"ACCESS", u"Password", FAccessPassword);
      Ini.WriteString(u"ACCESS", u"TableName", FAccessTableName);
      Ini.WriteBool(u"ACCESS", u"CreateTable", FAccessCreateTable);
      return;
    default: return;
  }
}

// Settings are laid in layers: defaults first, then whatever the file names on top. For the
// general values the defaults are the dialog component's, so a file without a record count gets
// the component's ExportRecCount, not the last one typed on the form.
void TQExport4DialogF::LoadOptions(const String& FileName) {
  TQExport4Dialog* dialog = Dialog();
  TExportCommonOptions o;
  o.General = {aeXLS,
               dialog->FileName(),
               dialog->ShowFile(),
               dialog->PrintFile(),
               dialog->GoToFirstRecord(),
               dialog->ExportEmpty(),
               dialog->CurrentRecordOnly(),
               dialog->ExportRecCount(),
               dialog->SkipRecCount(),
               dialog->AllowCaptions(),
               dialog->CaptionRow()};
  // The formats are copied from the form's fields only after InitFormats, so what it sets is the
  // fallback for a format the file lacks.
  InitFormats();
  o.Formats = {FIntegerFmt,  FFloatFmt,     FDateFmt,    FTimeFmt,    FDateTimeFmt, FCurrencyFmt, FBooleanTrue,
               FBooleanFalse, FNullString, FDecimalSpt, FThousandSpt, FDateSpt,    FTimeSpt};
  TQIniFile ini(FileName);
  ReadCommonOptions(&ini, o);
  // Applied before the type's sections are read, because ExportType() answers with the file's type
  // only from here on.
  ApplyCommonOptions(o);
  ReadTypeOptions(ini, ExportType());
  // Asked after the last read, so that refusals from the type's sections are in the text too. The
  // settings are already applied by then; the message informs and undoes nothing.
  if (const String refused = ini.RefusedSettings(); !refused.empty())
    MessageBox(Handle(), refused, Caption(), MB_OK | MB_ICONWARNING);
}

// Goes through the setters where there are any, so that held values and controls change together.
// The type must be set before the grid is filled, as column 2 is the width for XLS but the
// alignment for Word.
void TQExport4DialogF::ApplyCommonOptions(const TExportCommonOptions& o) {
  const TExportOptionsGeneral& g = o.General;
  SetFileName(g.FileName);
  // An ordinal out of range keeps the first type, as a missing one does.
  SetExportType(g.ExportType >= aeXLS && g.ExportType <= aeAccess2007 ? static_cast<TAllowedExport>(g.ExportType)
                                                                      : aeXLS);
  SetShowFile(g.ShowFile);
  SetPrintFile(g.PrintFile);
  SetGoToFirstRecord(g.GoToFirstRecord);
  SetExportEmpty(g.ExportEmpty);
  SetCurrentRecordOnly(g.CurrentRecordOnly);
  SetExportRecCount(g.ExportRecCount);
  SetSkipRecCount(g.SkipRecCount);
  SetAllowCaptions(g.AllowCaptions);
  SetCaptionRow(g.CaptionRow);

  const TExportOptionsFormats& f = o.Formats;
  SetIntegerFmt(f.IntegerFmt);
  SetFloatFmt(f.FloatFmt);
  SetDateFmt(f.DateFmt);
  SetTimeFmt(f.TimeFmt);
  SetDateTimeFmt(f.DateTimeFmt);
  SetCurrencyFmt(f.CurrencyFmt);
  SetBooleanTrue(f.BooleanTrue);
  SetBooleanFalse(f.BooleanFalse);
  SetNullString(f.NullString);
  SetDecimalSpt(f.DecimalSpt);
  SetThousandSpt(f.ThousandSpt);
  SetDateSpt(f.DateSpt);
  SetTimeSpt(f.TimeSpt);

  // User formats and exported fields only for fields the data set has; the rest is dropped.
  TListItems* userFormats = Control<TListView>(u"lstUserFormats")->Items();
  userFormats->Clear();
  TQExportColumns* columns = Dialog()->Columns();
  for (const auto& [field, format] : o.UserFormats)
    for (Integer c = 0; c < columns->Count(); ++c)
      if (SameText(columns->GetColumn(c)->Name(), field)) {
        TListItem* item = userFormats->Add();
        item->SetCaption(field);
        // The order of the sub-items matters: CommonOptions reads the format back from position 1.
        item->SubItems()->Add(u"=");
        item->SubItems()->Add(format);
        item->SetImageIndex(2);
      }
  UpdateUserFormatButtons();

  // Sends the exported fields back to the available list before the file's choice is made. Each
  // pass takes the last item, so the others keep their places, and the loop ends only because
  // MoveFieldItem removes that item from the exported list.
  for (TListItems* exported = ExportedList()->Items(); exported->Count() > 0;) {
    TListItem* item = exported->Item(exported->Count() - 1);
    MoveFieldItem(item, AvailableList(), AvailableInsertIndex(item));
  }
  // Fields are moved one by one in the file's order. A field named twice is no longer among the
  // available ones the second time, so it is exported once.
  for (const String& name : o.Fields) {
    TListItems* available = AvailableList()->Items();
    for (Integer i = 0; i < available->Count(); ++i)
      if (SameText(available->Item(i)->Caption(), name)) {
        MoveFieldItem(available->Item(i), ExportedList(), -1);
        // The move has taken an item out of the list being walked, so the walk must not go on.
        break;
      }
  }

  SetLines(Control<TMemo>(u"memHeader")->Lines(), o.Header);
  SetLines(Control<TMemo>(u"memFooter")->Lines(), o.Footer);

  const TAllowedExport T = ExportType();
  TStringGrid* grid = CaptionsGrid();
  // Fields the file doesn't name get an empty caption, width 0 and alignment Left. For PDF, aligns
  // go to column 2 and widths to column 3; for XLS, widths go to 2 and no aligns are placed.
  SetGridColumn(grid, 1, o.Captions, String());
  if (HasWidthColumn(T)) SetGridColumn(grid, WidthColumn(T), o.Widths, u"0");
  if (HasAlignColumn(T)) SetGridColumn(grid, kAlignColumn, o.Aligns, u"Left");
}

// A key missing from the cases spelled out here falls back to a value of the component, of the
// form or a constant, so a file with few keys still gives complete settings. Fixed choices go
// through ReadEnumeration together with the highest value allowed.
void TQExport4DialogF::ReadTypeOptions(TQIniFile& Ini, TAllowedExport T) {
  TQExport4Dialog* dialog = Dialog();
  switch (T) {
    case aeXLS:
      ReadXLSOptions(Ini);
      TXLSExtensionsPage::Of(this)->ReadSections(Ini);
      return;
    case aeXML: {
      TQExportXMLOptions* xml = dialog->XMLOptions();
      SetXMLStandalone(Ini.ReadBool(u"XML", u"Standalone", xml->Standalone()));
      SetXMLEncoding(Ini.ReadString(u"XML", u"Encoding", xml->Encoding()));
      SetXMLDocumentType(ReadEnumeration<TQExportXMLType>(&Ini, u"XML", u"DocumentType", xml->DocumentType(), xtAccess));
      SetXMLMSAccessUseSchema(Ini.ReadBool(u"XML", u"ExportXSDSchema", xml->XMLMSAccessUseSchema()));
      SetXMLMSAccessConvertImages(Ini.ReadBool(u"XML", u"ConvertImages", xml->XMLMSAccessConvertImages()));
      return;
    }
    case aeTXT:
      SetTXTAutoCalcColWidth(Ini.ReadBool(u"TXT", u"AutoCalcColWidth", dialog->TXTOptions()->AutoCalcColWidth()));
      SetTXTSpacing(Ini.ReadInteger(u"TXT", u"Spacing", dialog->TXTOptions()->ColSpacing()));
      SetTXTEncoding(ReadEnumeration<TQExportCharsetType>(&Ini, u"ASCII", u"Encoding", FTXTEncoding, ectUTF32));
      return;
    case aeCSV: {
      TQExportCSVOptions* csv = dialog->CSVOptions();
      SetCSVQuoteStrings(Ini.ReadBool(u"CSV", u"QuoteStrings", csv->QuoteStrings()));
      SetCSVComma(Ini.ReadSettingChar(u"CSV", u"Comma", FCSVComma));
      SetCSVQuote(Ini.ReadSettingChar(u"CSV", u"Quote", FCSVQuote));
      return;
    }
    case aeSQL: {
      TQExportSQLOptions* sql = dialog->SQLOptions();
      SetSQLTableName(Ini.ReadString(u"SQL", u"TableName", sql->TableName()));
      SetSQLCreateTable(Ini.ReadBool(u"SQL", u"CreateTable", sql->CreateTable()));
      SetSQLCommitRecCount(Ini.ReadInteger(u"SQL", u"CommitRecCount", sql->CommitRecCount()));
      SetSQLCommitAfterScript(Ini.ReadBool(u"SQL", u"CommitAfterScript", sql->CommitAfterScript()));
      SetSQLCommitStatement(Ini.ReadString(u"SQL", u"CommitStatement", sql->CommitStatement()));
      // The component holds the terminator as one character and the form as text, so the fallback
      // is made into a one-character string.
      SetSQLStatementTerm(Ini.ReadString(u"SQL", u"StatementTerm", String(1, sql->StatementTerm())));
      return;
    }
    case aeXlsx: {
      SetXlsxSheetName(Ini.ReadString(u"XLSX", u"SheetName", LoadLocaleString(34693)));
      SetXlsxStripType(ReadEnumeration<TMSStripStyleType>(&Ini, u"XLSX", u"StripType", ssNone, ssRow));
      TListView* parts = Control<TListView>(u"lvXlsxOptions");
      for (Integer i = 0; i < parts->Items()->Count(); ++i)
        ItemStyle<TXlsxCellStyle>(parts->Items()->Item(i))->LoadFromIni(&Ini, u"XLSX_OPTIONS_" + parts->Items()->Item(i)->Caption());
      TListView* strips = Control<TListView>(u"lvXlsxSStyles");
      // Strip styles are rebuilt from the file, so the old ones go first or the new would be added
      // behind them.
      strips->Items()->Clear();
      // The first missing number ends the list.
      for (Integer n = 0; IniSectionExists(&Ini, u"XLSX_STRIP_STYLE_" + IntToStr(n)); ++n) {
        auto* style = new TXlsxCellStyle;
        AddStyleItem(strips, LoadLocaleString(34692) + IntToStr(n + 1), style, 2);
        style->LoadFromIni(&Ini, u"XLSX_STRIP_STYLE_" + IntToStr(n));
      }
      SetXlsxAutoCalcColWidth(Ini.ReadBool(u"XLSX", u"AutoCalcColWidth", dialog->XlsxOptions()->AutoCalcColWidth));
      // Comes after the loads, because they change the style objects behind the list; the controls
      // of the selected part would otherwise still show its old values.
      SetXlsxSelectedOptions(ItemStyle<TXlsxCellStyle>(parts->Selected()));
      UpdateXlsxStripStyleButtons();
      return;
    }
    case aeDocx: {
      SetDocxStripType(ReadEnumeration<TMSStripStyleType>(&Ini, u"DOCX", u"StripType", ssNone, ssRow));
      TCheckBox* useBorder = Check(u"chkDocxUseBorder");
      useBorder->SetChecked(Ini.ReadBool(u"DOCX", u"UseBorder", false));
      // The click handler is called outright, so it runs even when the box already had the loaded
      // state. Nothing else in this case sets UseBorder in the exporter's options, which is where
      // WriteTypeOptions reads it from.
      useBorder->OnClick(useBorder);
      TQExport4DocxOptions* docx = Control<TQExport4Docx>(u"DocxExp")->DocxOptions();
      // Colour and style go straight into the exporter's border, past any setter, so the combo box
      // and the painted sample are brought up to date by hand below.
      docx->Border.Color = Ini.ReadInteger(u"DOCX", u"BorderColor", 0);
      docx->Border.Style = ReadEnumeration<TDocxBorderStyle>(&Ini, u"DOCX", u"BorderStyle", dbsSingle, dbsEngrave3D);
      Control<TComboBox>(u"cbDocxBorderStyle")->SetItemIndex(docx->Border.Style);
      Control<TPaintBox>(u"pbDocxBorder")->Invalidate();
      TListView* parts = Control<TListView>(u"lvDocxOptions");
      for (Integer i = 0; i < parts->Items()->Count(); ++i)
        ItemStyle<TDocxCellStyle>(parts->Items()->Item(i))->LoadFromIni(&Ini, u"DOCX_OPTIONS_" + parts->Items()->Item(i)->Caption());
      TListView* strips = Control<TListView>(u"lvDocxSStyles");
      strips->Items()->Clear();
      for (Integer n = 0; IniSectionExists(&Ini, u"DOCX_STRIP_STYLE_" + IntToStr(n)); ++n) {
        auto* style = new TDocxCellStyle;
        AddStyleItem(strips, LoadLocaleString(34734) + IntToStr(n + 1), style, 2);
        style->LoadFromIni(&Ini, u"DOCX_STRIP_STYLE_" + IntToStr(n));
      }
      SetDocxSelectedOptions(ItemStyle<TDocxCellStyle>(parts->Selected()));
      UpdateDocxStripStyleButtons();
      return;
    }
    case aeODS: {
      SetODSStripType(ReadEnumeration<TODFStripStyleType>(&Ini, u"ODS", u"StripType", dialog->ODSOptions()->StripStyle, sstRow));
      SetODSSheetName(Ini.ReadString(u"ODS", u"SheetName", LoadLocaleString(34610)));
      // Has to come before the sections are read: ReadODFStyleSections adds strips to what the
      // list holds.
      ResetODSStyles();
      ReadODFStyleSections<TODSCellParagraphStyle>(Ini, u"ODS", Control<TListView>(u"lvODSOptions"),
                                                   Control<TListView>(u"lvODSSStyles"), LoadLocaleString(34609));
      // The selection was made by ReadODFStyleSections; with no style selected there is nothing to
      // show and the controls are only switched off.
      const bool selected = SelectedODSStyle() != nullptr;
      EnableODSStyleControls(selected);
      if (selected) ShowODSStyle();
      UpdateODSStripButtons();
      return;
    }
    case aeODT: {
      TQExportODTOptions* odt = dialog->ODTOptions();
      SetODTStripType(ReadEnumeration<TODFStripStyleType>(&Ini, u"ODT", u"StripType", odt->StripStyle, sstRow));
      SetODTTableName(Ini.ReadString(u"ODT", u"TableName", LoadLocaleString(34656)));
      SetODTBorderColor(Ini.ReadInteger(u"ODT", u"BorderColor", 0));
      SetODTUseBorder(Ini.ReadInteger(u"ODT", u"BorderStyle", 1) == 1);
      SetODTBorderWidth(Ini.ReadInteger(u"ODT", u"BorderWidth", 1));
      ResetODTStyles();
      ReadODFStyleSections<TODTCellParagraphStyle>(Ini, u"ODT", Control<TListView>(u"lvODTOptions"),
                                                   Control<TListView>(u"lvODTSStyles"), LoadLocaleString(34655));
      UpdateODTStripButtons();
      return;
    }
    case aePDF: ReadPDFOptions(Ini); return;
    case aeHTML: ReadHTMLOptions(Ini); return;
    case aeWord:
    case aeRTF: ReadRTFOptions(Ini); return;
    case aeAccess:
    case aeAccess2007: {
      TQExportAccessOptions* access = dialog->AccessOptions();
      SetAccessPassword(Ini.ReadString(u"ACCESS", u"Password", access->Password()));
      SetAccessTableName(Ini.ReadString(u"ACCESS", u"TableName", access->TableName()));
      SetAccessCreateTable(Ini.ReadBool(u"ACCESS", u"CreateTable", access->CreateTable()));
      return;
    }
    default: return;
  }
}

}  // namespace QExport4
