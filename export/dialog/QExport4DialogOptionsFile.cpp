// The export options file: the form's common settings and the sections of the chosen type, saved
// whole and loaded back. A save writes a temporary file beside the target and renames it into
// place, so a save that fails half way leaves the old file as it was.

#include "export/core/QExport4IniFiles.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Memo.h"
#include "platform/controls/PageControl.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileUtils.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

constexpr char16_t kGeneral[] = u"GENERAL";
constexpr char16_t kFormats[] = u"FORMATS";

bool HasAlignColumn(TAllowedExport T) { return T == aeWord || T == aeRTF || T == aeHTML || T == aePDF || T == aeTXT; }
bool HasWidthColumn(TAllowedExport T) { return T == aeXLS || T == aeWord || T == aeRTF || T == aePDF || T == aeTXT; }

void WriteLines(TQIniFile& Ini, const String& Section, TStrings* Lines) {
  for (Integer i = 0; i < Lines->Count(); ++i) Ini.WriteStringW(Section, u"line" + IntToStr(i), Lines->Strings(i));
}

// The section's lines in key order; the numbers in the key names are not looked at.
void ReadLines(TQIniFile& Ini, const String& Section, TStrings* Lines) {
  TStringList keys;
  Ini.ReadSection(Section, &keys);
  Lines->Clear();
  for (Integer i = 0; i < keys.Count(); ++i) Lines->Add(Ini.ReadStringW(Section, keys.Strings(i), String()));
}

// Row of the captions grid whose field name is Name (case ignored); -1 when none.
Integer GridRow(TStringGrid* Grid, const String& Name) {
  for (Integer r = 1; r < Grid->RowCount(); ++r)
    if (SameText(Grid->Cells(0, r), Name)) return r;
  return -1;
}

}  // namespace

void TQExport4DialogF::SaveOptions(const String& FileName) {
  const String temporary = FileName + u".tmp";
  try {
    // A fresh file holds nothing of an earlier one; its version comes first.
    DeleteFile(temporary);
    {
      TQIniFile ini(temporary, QExportIniVersion);
      WriteOptions(ini);
    }
    if (!RenameFile(temporary, FileName))
      throw Exception(u"Cannot replace %s", {FileName});
  } catch (const Exception& e) {
    DeleteFile(temporary);
    throw Exception(u"The export options were not saved to %s: %s. The file is left as it was.", {FileName, e.Message()});
  }
}

void TQExport4DialogF::WriteOptions(TQIniFile& Ini) {
  const TAllowedExport T = ExportType();
  Ini.WriteInteger(kGeneral, u"ExportType", T);
  Ini.WriteString(kGeneral, u"FileName", FFileName);
  Ini.WriteBool(kGeneral, u"ShowFile", FShowFile);
  Ini.WriteBool(kGeneral, u"PrintFile", FPrintFile);
  Ini.WriteBool(kGeneral, u"GoToFirstRecord", FGoToFirstRecord);
  Ini.WriteBool(kGeneral, u"ExportEmpty", FExportEmpty);
  Ini.WriteBool(kGeneral, u"CurrentRecordOnly", FCurrentRecordOnly);
  Ini.WriteInteger(kGeneral, u"ExportRecCount", FExportRecCount);
  Ini.WriteInteger(kGeneral, u"SkipRecCount", FSkipRecCount);
  Ini.WriteBool(kGeneral, u"AllowCaptions", FAllowCaptions);
  Ini.WriteInteger(kGeneral, u"CaptionRow", FCaptionRow);

  if (Sheet(u"tshFormats")->TabVisible()) {
    const std::pair<const char16_t*, const String*> formats[] = {
        {u"Integer", &FIntegerFmt},   {u"Float", &FFloatFmt},          {u"Date", &FDateFmt},
        {u"Time", &FTimeFmt},         {u"DateTime", &FDateTimeFmt},    {u"Currency", &FCurrencyFmt},
        {u"BooleanTrue", &FBooleanTrue}, {u"BooleanFalse", &FBooleanFalse}, {u"NullString", &FNullString},
    };
    for (const auto& [key, value] : formats) Ini.WriteString(kFormats, key, *value);
    Ini.WriteString(kFormats, u"DecimalSeparator", String(1, FDecimalSpt));
    Ini.WriteString(kFormats, u"ThousandSeparator", String(1, FThousandSpt));
    Ini.WriteString(kFormats, u"DateSeparator", String(1, FDateSpt));
    Ini.WriteString(kFormats, u"TimeSeparator", String(1, FTimeSpt));
    TListItems* userFormats = Control<TListView>(u"lstUserFormats")->Items();
    for (Integer i = 0; i < userFormats->Count(); ++i)
      Ini.WriteString(u"USER_FORMATS", userFormats->Item(i)->Caption(), userFormats->Item(i)->SubItems()->Strings(1));
  }

  TListItems* exported = ExportedList()->Items();
  for (Integer i = 0; i < exported->Count(); ++i)
    Ini.WriteString(u"FIELDS", u"field" + IntToStr(i), exported->Item(i)->Caption());

  if (Sheet(u"tshHeaderFooter")->TabVisible()) {
    WriteLines(Ini, u"HEADER", Control<TMemo>(u"memHeader")->Lines());
    WriteLines(Ini, u"FOOTER", Control<TMemo>(u"memFooter")->Lines());
  }

  if (Sheet(u"tshCaptions")->TabVisible()) {
    TStringGrid* grid = CaptionsGrid();
    for (Integer r = 1; r < grid->RowCount(); ++r) {
      const String name = grid->Cells(0, r);
      Ini.WriteString(u"CAPTIONS", name, grid->Cells(1, r));
      if (HasAlignColumn(T)) Ini.WriteString(u"ALIGN", name, grid->Cells(2, r));
      // A width that is no number stops the save: the file being replaced stays as it was.
      if (HasWidthColumn(T)) Ini.WriteInteger(u"WIDTH", name, StrToInt(grid->Cells(T == aeXLS ? 2 : 3, r)));
    }
  }
  WriteTypeOptions(Ini, T);
}

void TQExport4DialogF::WriteTypeOptions(TQIniFile& Ini, TAllowedExport T) {
  switch (T) {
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
      Ini.WriteInteger(u"ASCII", u"Encoding", FTXTEncoding);
      return;
    case aeCSV:
      Ini.WriteBool(u"CSV", u"QuoteStrings", FCSVQuoteStrings);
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
    case aeAccess:
    case aeAccess2007:
      Ini.WriteString(u"ACCESS", u"Password", FAccessPassword);
      Ini.WriteString(u"ACCESS", u"TableName", FAccessTableName);
      Ini.WriteBool(u"ACCESS", u"CreateTable", FAccessCreateTable);
      return;
    default: return;
  }
}

void TQExport4DialogF::LoadOptions(const String& FileName) {
  TQExport4Dialog* dialog = Dialog();
  TQIniFile ini(FileName);
  ini.ReadVersionSection();
  SetFileName(ini.ReadString(kGeneral, u"FileName", dialog->FileName()));
  SetExportType(ReadEnumeration<TAllowedExport>(&ini, kGeneral, u"ExportType", aeXLS, aeAccess2007));
  SetShowFile(ini.ReadBool(kGeneral, u"ShowFile", dialog->ShowFile()));
  SetPrintFile(ini.ReadBool(kGeneral, u"PrintFile", dialog->PrintFile()));
  SetGoToFirstRecord(ini.ReadBool(kGeneral, u"GoToFirstRecord", dialog->GoToFirstRecord()));
  SetExportEmpty(ini.ReadBool(kGeneral, u"ExportEmpty", dialog->ExportEmpty()));
  SetCurrentRecordOnly(ini.ReadBool(kGeneral, u"CurrentRecordOnly", dialog->CurrentRecordOnly()));
  SetExportRecCount(ini.ReadInteger(kGeneral, u"ExportRecCount", dialog->ExportRecCount()));
  SetSkipRecCount(ini.ReadInteger(kGeneral, u"SkipRecCount", dialog->SkipRecCount()));
  SetAllowCaptions(ini.ReadBool(kGeneral, u"AllowCaptions", dialog->AllowCaptions()));
  SetCaptionRow(ini.ReadInteger(kGeneral, u"CaptionRow", dialog->CaptionRow()));

  InitFormats();
  SetIntegerFmt(ini.ReadString(kFormats, u"Integer", FIntegerFmt));
  SetFloatFmt(ini.ReadString(kFormats, u"Float", FFloatFmt));
  SetDateFmt(ini.ReadString(kFormats, u"Date", FDateFmt));
  SetTimeFmt(ini.ReadString(kFormats, u"Time", FTimeFmt));
  SetDateTimeFmt(ini.ReadString(kFormats, u"DateTime", FDateTimeFmt));
  SetCurrencyFmt(ini.ReadString(kFormats, u"Currency", FCurrencyFmt));
  SetBooleanTrue(ini.ReadString(kFormats, u"BooleanTrue", FBooleanTrue));
  SetBooleanFalse(ini.ReadString(kFormats, u"BooleanFalse", FBooleanFalse));
  SetNullString(ini.ReadString(kFormats, u"NullString", FNullString));
  SetDecimalSpt(ini.TryReadChar(kFormats, u"DecimalSeparator", FDecimalSpt));
  SetThousandSpt(ini.TryReadChar(kFormats, u"ThousandSeparator", FThousandSpt));
  SetDateSpt(ini.TryReadChar(kFormats, u"DateSeparator", FDateSpt));
  SetTimeSpt(ini.TryReadChar(kFormats, u"TimeSeparator", FTimeSpt));

  TListItems* userFormats = Control<TListView>(u"lstUserFormats")->Items();
  userFormats->Clear();
  TStringList keys;
  ini.ReadSection(u"USER_FORMATS", &keys);
  TQExportColumns* columns = dialog->Columns();
  for (Integer k = 0; k < keys.Count(); ++k)
    for (Integer c = 0; c < columns->Count(); ++c)
      if (SameText(columns->GetColumn(c)->Name(), keys.Strings(k))) {
        TListItem* item = userFormats->Add();
        item->SetCaption(keys.Strings(k));
        item->SubItems()->Add(u"=");
        item->SubItems()->Add(ini.ReadString(u"USER_FORMATS", keys.Strings(k), String()));
        item->SetImageIndex(2);
      }
  UpdateUserFormatButtons();

  for (TListItems* exported = ExportedList()->Items(); exported->Count() > 0;) {
    TListItem* item = exported->Item(exported->Count() - 1);
    MoveFieldItem(item, AvailableList(), AvailableInsertIndex(item));
  }
  ini.ReadSection(u"FIELDS", &keys);
  for (Integer k = 0; k < keys.Count(); ++k) {
    const String name = ini.ReadString(u"FIELDS", keys.Strings(k), String());
    TListItems* available = AvailableList()->Items();
    for (Integer i = 0; i < available->Count(); ++i)
      if (SameText(available->Item(i)->Caption(), name)) {
        MoveFieldItem(available->Item(i), ExportedList(), -1);
        break;
      }
  }

  ReadLines(ini, u"HEADER", Control<TMemo>(u"memHeader")->Lines());
  ReadLines(ini, u"FOOTER", Control<TMemo>(u"memFooter")->Lines());

  const TAllowedExport T = ExportType();
  TStringGrid* grid = CaptionsGrid();
  auto readColumn = [&](const char16_t* section, Integer column, const String& empty) {
    for (Integer r = 1; r < grid->RowCount(); ++r) grid->SetCells(column, r, empty);
    ini.ReadSection(section, &keys);
    for (Integer k = 0; k < keys.Count(); ++k)
      if (const Integer r = GridRow(grid, keys.Strings(k)); r > 0)
        grid->SetCells(column, r, ini.ReadString(section, keys.Strings(k), empty));
  };
  readColumn(u"CAPTIONS", 1, String());
  if (HasWidthColumn(T)) readColumn(u"WIDTH", T == aeXLS ? 2 : 3, u"0");
  if (HasAlignColumn(T)) readColumn(u"ALIGN", 2, u"Left");
  ReadTypeOptions(ini, T);
}

void TQExport4DialogF::ReadTypeOptions(TQIniFile& Ini, TAllowedExport T) {
  TQExport4Dialog* dialog = Dialog();
  switch (T) {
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
      SetCSVComma(SettingStrToChar(Ini.ReadString(u"CSV", u"Comma", CharToSettingStr(csv->Comma()))));
      SetCSVQuote(SettingStrToChar(Ini.ReadString(u"CSV", u"Quote", CharToSettingStr(csv->Quote()))));
      return;
    }
    case aeSQL: {
      TQExportSQLOptions* sql = dialog->SQLOptions();
      SetSQLTableName(Ini.ReadString(u"SQL", u"TableName", sql->TableName()));
      SetSQLCreateTable(Ini.ReadBool(u"SQL", u"CreateTable", sql->CreateTable()));
      SetSQLCommitRecCount(Ini.ReadInteger(u"SQL", u"CommitRecCount", sql->CommitRecCount()));
      SetSQLCommitAfterScript(Ini.ReadBool(u"SQL", u"CommitAfterScript", sql->CommitAfterScript()));
      SetSQLCommitStatement(Ini.ReadString(u"SQL", u"CommitStatement", sql->CommitStatement()));
      SetSQLStatementTerm(Ini.ReadString(u"SQL", u"StatementTerm", String(1, sql->StatementTerm())));
      return;
    }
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
