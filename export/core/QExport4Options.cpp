// The exporter base's part of the options file: section GENERAL and the exported fields.

#include "export/core/QExport4.h"
#include "export/core/QExport4IniLists.h"

namespace QExport4 {

namespace {
// Shared by saving and loading, so that both work on the same section.
constexpr char16_t kGeneral[] = u"GENERAL";
}  // namespace

// Opens the file and leaves the settings to SavePropertiesToIni, which can also write into an ini
// object that is already open.
void TQExport4::SavePropertiesToFile(const String& FileName) {
  TQIniFile ini(FileName, QExportIniVersion);
  SavePropertiesToIni(&ini);
}

void TQExport4::LoadPropertiesFromFile(const String& FileName) {
  TQIniFile ini(FileName);
  ini.ReadVersionSection();
  LoadPropertiesFromIni(&ini);
  // Everything else is loaded; the separators refused keep what they were.
  if (const String refused = ini.RefusedSettings(); !refused.empty()) throw Exception(refused);
}

// The section and key names must match those in LoadPropertiesFromIni; a key renamed on one side
// alone would no longer carry its setting from a save to a load.
void TQExport4::SavePropertiesToIni(TQIniFile* IniFile) {
  IniFile->WriteBool(kGeneral, u"GoToFirstRecord", FGoToFirstRecord);
  IniFile->WriteBool(kGeneral, u"ExportEmpty", FExportEmpty);
  IniFile->WriteBool(kGeneral, u"CurrentRecordOnly", FCurrentRecordOnly);
  IniFile->WriteInteger(kGeneral, u"ExportRecCount", FExportRecCount);
  IniFile->WriteInteger(kGeneral, u"SkipRecCount", FSkipRecCount);
  IniFile->WriteBool(kGeneral, u"OnlyVisibleFields", FOnlyVisibleFields);
  // The key is spelt with a small c, unlike the member; the load uses the same spelling.
  IniFile->WriteBool(kGeneral, u"AutocalcStrType", FAutoCalcStrType);
  IniFile->WriteInteger(kGeneral, u"CaptionRow", FCaptionRow);
  WriteIniLines(IniFile, u"FIELDS", u"field", FExportedFields.get());
}

// Each read is given the member's current value as its fallback, so what is set before the load
// matters for keys the file lacks.
void TQExport4::LoadPropertiesFromIni(TQIniFile* IniFile) {
  FGoToFirstRecord = IniFile->ReadBool(kGeneral, u"GoToFirstRecord", FGoToFirstRecord);
  FExportEmpty = IniFile->ReadBool(kGeneral, u"ExportEmpty", FExportEmpty);
  FCurrentRecordOnly = IniFile->ReadBool(kGeneral, u"CurrentRecordOnly", FCurrentRecordOnly);
  FExportRecCount = IniFile->ReadInteger(kGeneral, u"ExportRecCount", FExportRecCount);
  FSkipRecCount = IniFile->ReadInteger(kGeneral, u"SkipRecCount", FSkipRecCount);
  FOnlyVisibleFields = IniFile->ReadBool(kGeneral, u"OnlyVisibleFields", FOnlyVisibleFields);
  FAutoCalcStrType = IniFile->ReadBool(kGeneral, u"AutocalcStrType", FAutoCalcStrType);
  FCaptionRow = IniFile->ReadInteger(kGeneral, u"CaptionRow", FCaptionRow);
  // The list is filled in place, so FExportedFields stays the same object.
  ReadIniLines(IniFile, u"FIELDS", FExportedFields.get());
}

}  // namespace QExport4
