#pragma once
// TQExport4SQL: the exported rows as a SQL script for one of seven dialects: header, optional
// transaction start and CREATE TABLE, one INSERT per record or one multi-row INSERT, periodic
// and final COMMITs, footer. Column types and value literals follow the dialect.

#include "export/core/QExport4Text.h"

namespace QExport4 {

enum TQExportScriptType { qstAnsi, qstDB2, qstIB, qstMS, qstMy, qstOra, qstPg };

// May replace or empty the CREATE TABLE text.
using TGetTableDefinition = TMethodEvent<void(TObject* Sender, String& DDL)>;

class TQExport4SQL : public TQExport4FormatTextSQL {
  PUBLISHED_CLASS(TQExport4SQL)
  explicit TQExport4SQL(TComponent* AOwner) : TQExport4FormatTextSQL(AOwner) {}

  bool CommitAfterScript() const { return FCommitAfterScript; }
  void SetCommitAfterScript(bool Value) { FCommitAfterScript = Value; }
  bool CreateTable() const { return FCreateTable; }
  void SetCreateTable(bool Value) { FCreateTable = Value; }
  bool IdentityInsert() const { return FIdentityInsert; }
  void SetIdentityInsert(bool Value) { FIdentityInsert = Value; }
  // The ANSI dialect's terminator.
  Char StatementTerm() const { return FStatementTerm; }
  void SetStatementTerm(Char Value) { FStatementTerm = Value; }
  // A COMMIT after rows 1, N+1, 2N+1...; 0: none.
  Integer CommitRecCount() const { return FCommitRecCount; }
  void SetCommitRecCount(Integer Value) { FCommitRecCount = Value; }
  // The dialect's commit text with its terminator (the ANSI one is this setting).
  String CommitStatement();
  void SetCommitStatement(const String& Value) { FCommitStatement = Value; }
  const String& TableName() const { return FTableName; }
  void SetTableName(const String& Value) { FTableName = Value; }
  TQExportScriptType CustomScriptType() const { return FCustomScriptType; }
  void SetCustomScriptType(TQExportScriptType Value) { FCustomScriptType = Value; }
  // Only dialect 3 quotes InterBase identifiers.
  Integer IBDialect() const { return FIBDialect; }
  void SetIBDialect(Integer Value) { FIBDialect = Value; }
  bool MultipleInsert() const { return FMultipleInsert; }
  void SetMultipleInsert(bool Value) { FMultipleInsert = Value; }
  String NullValue() const { return Formats()->NULLString(); }
  void SetNullValue(const String& Value);
  bool FormatValues() const { return Formats()->KeepOriginalFormat(); }
  void SetFormatValues(bool Value) { Formats()->SetKeepOriginalFormat(Value); }
  TGetTableDefinition OnGetTableDefinition;

  void Loaded() override;
  void BeginExport() override;
  void EndExport() override;
  String GetDataRow() override;
  void WriteDataRow() override;
  String GetColData(const String& Value, TQExportColumn* Column) override;
  void SavePropertiesToIni(TQIniFile* IniFile) override;
  void LoadPropertiesFromIni(TQIniFile* IniFile) override;

  // A column name quoted for the dialect: one identifier, whatever it holds.
  String QuoteIdentifier(const String& Name) const;
  // The table name quoted for the dialect piece by piece: it may name its schema and come quoted.
  String QuoteTableName(const String& Name) const;
  // The type text of the column in CREATE TABLE.
  String GetColumnSQLType(const TQExportColumn* Column) const;

private:
  void WriteComment(TStrings* Lines);
  void WriteCreateTable();
  void WriteMultipleInsertStart();
  void WriteMultipleInsertEnd();
  String GetInsertStatement();
  String GetMultipleInsertRow();
  String GetRowPrefix() const;
  String GetRowSuffix() const;
  String GetRowSeparator() const;
  String GetBeginTransaction();
  String GetCommitStatement();
  String GetStatementTerminator() const;
  TFieldType ColumnFieldType(const TQExportColumn* Column) const;
  // The values of the current row, each followed by ",", the last "," taken off.
  String RowValues();
  // A string literal of the dialect.
  String QuotedString(const String& S) const;
  String LargeObjectLiteral(const TQExportCol* Cell, const TQExportColumn* Column) const;
  String BooleanLiteral(const String& S, const TQExportColumn* Column) const;

  bool FCommitAfterScript = false;
  bool FCreateTable = false;
  bool FIdentityInsert = false;
  Char FStatementTerm = u';';
  Integer FCommitRecCount = 0;
  String FCommitStatement = u"COMMIT WORK;";
  String FTableName;
  String FColumnString;
  TQExportScriptType FCustomScriptType = qstAnsi;
  bool FOpenTran = false;
  Integer FIBDialect = 3;
  bool FMultipleInsert = false;
  bool FIsContinueScript = false;
  // The cell whose literal GetColData is making.
  const TQExportCol* FCurrentCell = nullptr;
};

}  // namespace QExport4
