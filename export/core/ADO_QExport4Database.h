#pragma once
// TQExport4Database: the base of exporters whose destination is a table in a database file: the
// file and table names, the create-when-missing options, and showing the result afterwards.

#include "export/core/QExport4.h"

namespace QExport4 {

class TQExport4Database : public TQExport4 {
  PUBLISHED_CLASS(TQExport4Database)
  explicit TQExport4Database(TComponent* AOwner) : TQExport4(AOwner) {}

  // Stamps the name when asked, exports through a writer without stream, shows the result, and
  // puts the user's name back (also after an error).
  void Execute() override;

  const String& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const String& Value) { FDatabaseName = Value; }
  // The file the last export wrote.
  const String& ExportedDatabaseName() const { return FExportedDatabaseName; }
  const String& TableName() const { return FTableName; }
  void SetTableName(const String& Value) { FTableName = Value; }
  bool AutoCreateDatabase() const { return FAutoCreateDatabase; }
  void SetAutoCreateDatabase(bool Value) { FAutoCreateDatabase = Value; }
  bool AutoCreateTable() const { return FAutoCreateTable; }
  void SetAutoCreateTable(bool Value) { FAutoCreateTable = Value; }
  bool ShowFile() const { return FShowFile; }
  void SetShowFile(bool Value) { FShowFile = Value; }
  bool PrintFile() const { return FPrintFile; }
  void SetPrintFile(bool Value) { FPrintFile = Value; }
  bool AppendDateTimeToDatabaseName() const { return FAppendDateTimeToDatabaseName; }
  void SetAppendDateTimeToDatabaseName(bool Value) { FAppendDateTimeToDatabaseName = Value; }

  void SavePropertiesToIni(TQIniFile* IniFile) override;
  void LoadPropertiesFromIni(TQIniFile* IniFile) override;

protected:
  // After an export that did not raise; nothing here.
  virtual void ShowResult() {}

private:
  String FDatabaseName;
  String FOldDatabaseName;
  String FExportedDatabaseName;
  String FTableName;
  bool FAutoCreateDatabase = true;
  bool FAutoCreateTable = true;
  bool FShowFile = false;
  bool FPrintFile = false;
  bool FAppendDateTimeToDatabaseName = false;
};

}  // namespace QExport4
