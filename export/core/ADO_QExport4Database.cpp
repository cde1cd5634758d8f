/*
 * Runs an export whose destination is a named database file, and keeps its settings in an ini
 * file. Execute gives the base driver no stream, so the steps of a descendant find their
 * destination through DatabaseName, which holds the stamped name while they run. Saving and
 * loading must agree on section and keys.
 */
#include "export/core/ADO_QExport4Database.h"

#include "export/core/QExport4Common.h"
#include "export/core/QExport4IniFiles.h"
#include "export/core/QExport4Writer.h"

namespace QExport4 {

const TClassInfo& TQExport4Database::StaticClassInfo() {
  using C = TQExport4Database;
  // The accessors are inherited; the base leaves these five properties unpublished, and they are
  // published from here down.
  static const TClassInfo info = TClassBuilder<C, TQExport4>(u"TQExport4Database")
      .Property(u"DatabaseName", &C::DatabaseName, &C::SetDatabaseName)
      .Property(u"Captions", &C::Captions, &C::SetCaptions)
      .Property(u"AllowCaptions", &C::AllowCaptions, &C::SetAllowCaptions).Default(true)
      .Property(u"ColumnsLength", &C::ColumnsLength, &C::SetColumnsLength)
      .Property(u"Formats", &C::Formats, &C::SetFormats)
      .Property(u"UserFormats", &C::UserFormats, &C::SetUserFormats)
      .Build();
  return info;
}

void TQExport4Database::Execute() {
  if (FAppendDateTimeToDatabaseName) {
    // Keeps the plain name: without it, the next run would stamp a name that is already stamped.
    FOldDatabaseName = FDatabaseName;
    FDatabaseName = DateTimeStampedFileName(FDatabaseName);
  }
  auto restore = [this] {
    // Has to precede the line that puts the plain name back, or the stamped name is lost. It is
    // recorded after a failure too.
    FExportedDatabaseName = FDatabaseName;
    if (FAppendDateTimeToDatabaseName) FDatabaseName = FOldDatabaseName;
  };
  try {
    ExportToStream(nullptr);
    // An aborted export also gets here, because an abort ends DoExport without an exception.
    ShowResult();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void TQExport4Database::SavePropertiesToIni(TQIniFile* IniFile) {
  TQExport4::SavePropertiesToIni(IniFile);
  constexpr char16_t kDataBase[] = u"DataBase";
  IniFile->WriteString(kDataBase, u"DatabaseName", FDatabaseName);
  IniFile->WriteString(kDataBase, u"TableName", FTableName);
  IniFile->WriteBool(kDataBase, u"AutoCreateDatabase", FAutoCreateDatabase);
  IniFile->WriteBool(kDataBase, u"AutoCreateTable", FAutoCreateTable);
  IniFile->WriteBool(kDataBase, u"ShowFile", FShowFile);
  IniFile->WriteBool(kDataBase, u"PrintFile", FPrintFile);
  IniFile->WriteBool(kDataBase, u"AppendDateTimeToDatabaseName", FAppendDateTimeToDatabaseName);
}

void TQExport4Database::LoadPropertiesFromIni(TQIniFile* IniFile) {
  TQExport4::LoadPropertiesFromIni(IniFile);
  constexpr char16_t kDataBase[] = u"DataBase";
  // Each field's present value is the fallback, so a key absent from the file leaves that setting
  // unchanged.
  FDatabaseName = IniFile->ReadString(kDataBase, u"DatabaseName", FDatabaseName);
  FTableName = IniFile->ReadString(kDataBase, u"TableName", FTableName);
  FAutoCreateDatabase = IniFile->ReadBool(kDataBase, u"AutoCreateDatabase", FAutoCreateDatabase);
  FAutoCreateTable = IniFile->ReadBool(kDataBase, u"AutoCreateTable", FAutoCreateTable);
  FShowFile = IniFile->ReadBool(kDataBase, u"ShowFile", FShowFile);
  FPrintFile = IniFile->ReadBool(kDataBase, u"PrintFile", FPrintFile);
  FAppendDateTimeToDatabaseName = IniFile->ReadBool(kDataBase, u"AppendDateTimeToDatabaseName", FAppendDateTimeToDatabaseName);
}

}  // namespace QExport4
