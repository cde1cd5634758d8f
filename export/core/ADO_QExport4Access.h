#pragma once
// TADO_QExport4Access: exports into a table of a database file through the platform's ADO
// components (an SQLite file here, as the program's own database is): the file is created when
// missing (with its folder), the table when missing, and every record is inserted by one prepared,
// parameterised INSERT statement, all in one transaction. TQAccessWriter holds that statement.

#include <memory>

#include "export/core/ADO_QExport4Database.h"
#include "export/core/QExport4Writer.h"
#include "platform/data/AdoCommand.h"

namespace QExport4 {

FG_DECLARE_EXCEPTION(EAccessCreateDataBase, Exception);

enum TAccessFileVersion { afvAccess2003, afvAccess2007 };

class TQAccessWriter : public TQExportWriter {
public:
  TQAccessWriter(TQExport4* AOwner, TStream* AStream);
  ~TQAccessWriter() override;

  TADOConnection* Connection() const { return FConnection.get(); }
  TADOCommand* ADOCommandInsert() const { return FADOCommandInsert.get(); }
  // Parameter Index of the insert: the value, or no value (null) when Data is empty.
  void WriteData(Integer Index, const Variant& Data);

private:
  std::unique_ptr<TADOConnection> FConnection;
  std::unique_ptr<TADOCommand> FADOCommandInsert;
};

class TADO_QExport4Access : public TQExport4Database {
  PUBLISHED_CLASS(TADO_QExport4Access)
  explicit TADO_QExport4Access(TComponent* AOwner);

  // Database files here have no password: a password is refused, not ignored.
  const String& Password() const { return FPassword; }
  void SetPassword(const String& Value) { FPassword = Value; }
  bool DateTimeAsNvarchar() const { return FDateTimeAsNvarchar; }
  void SetDateTimeAsNvarchar(bool Value) { FDateTimeAsNvarchar = Value; }
  bool LargeIntAsText() const { return FLargeIntAsText; }
  void SetLargeIntAsText(bool Value) { FLargeIntAsText = Value; }
  TAccessFileVersion FileVersion() const { return FFileVersion; }
  void SetFileVersion(TAccessFileVersion Value) { FFileVersion = Value; }

  // The provider's connection string for DatabaseName.
  String ConnectionString() const;
  // The statements of the last export.
  const String& CreateTableText() const { return FCreateTableText; }
  const String& InsertText() const { return FInsertText; }

  TQExportWriterClass GetWriterClass() override { return &WriterClass<TQAccessWriter>; }
  void BeginExport() override;
  void WriteDataRow() override;
  // The rows are all written (or the user stopped): the table is committed.
  void AfterExport() override;
  void SavePropertiesToIni(TQIniFile* IniFile) override;
  void LoadPropertiesFromIni(TQIniFile* IniFile) override;

protected:
  void ShowResult() override;

private:
  struct TColumnDef {
    String SQLName, TypeText;
    TFieldType ParamType = ftUnknown;
  };
  TQAccessWriter* Writer() const { return static_cast<TQAccessWriter*>(GetWriter()); }
  TColumnDef ColumnDef(Integer Index);
  void CreateAccessDatabase();
  void OpenDatabase();
  void CreateAccessTable(const String& ColumnDefs);
  void PrepareInsert(const std::vector<TColumnDef>& Defs);
  // The cell's value to insert: the source's own value, not its display text.
  Variant CellValue(TQExportCol* Cell, TFieldType ParamType);

  TAccessFileVersion FFileVersion = afvAccess2003;
  String FPassword;
  bool FDateTimeAsNvarchar = false;
  bool FLargeIntAsText = true;
  std::vector<TFieldType> FParamTypes;
  String FCreateTableText;
  String FInsertText;
};

String BracketedName(const String& N);
String UnbracketName(const String& N);
String BracketName(const String& N);

}  // namespace QExport4
