/*
 * Turns exported rows into an SQL script for one of seven dialects, chosen by FCustomScriptType.
 * BeginExport writes the opening parts and builds FColumnString, the column list the INSERT
 * statements share. WriteDataRow then writes one statement per row, or one more row of a single
 * running insert, and EndExport finishes that insert and the transaction. RowValues joins the
 * literals that GetColData makes, and sets FCurrentCell so that GetColData can see the raw value
 * behind the text. FOpenTran and FIsContinueScript carry the transaction and row separator state
 * from call to call.
 */
#include "export/core/QExport4SQL.h"

#include <algorithm>
#include <cstdint>

#include "export/core/QExport4IniFiles.h"
#include "platform/system/CodePages.h"
#include "export/core/QExport4RawValues.h"
#include "export/core/QExport4SqlLiterals.h"
#include "export/core/QExport4Writer.h"
#include "platform/data/SqliteStore.h"
#include "platform/system/NumberText.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/Variant.h"
#include "platform/system/StringStream.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// The constant exists for its initialiser: the names are registered during static initialisation,
// without a call from elsewhere.
const bool kEnumNames = [] {
  RegisterEnum<TQExportScriptType>({u"qstAnsi", u"qstDB2", u"qstIB", u"qstMS", u"qstMy", u"qstOra", u"qstPg"});
  return true;
}();

constexpr char16_t kCRLF[] = u"\r\n";

// The whole name between Open and Close, each Close inside doubled: whatever the name holds
// (quotes, dots, statement ends), it stays one identifier.
// Name[At] opens a piece already in quotes: where the piece ends (after its closing quote, at the
// end of the name or at a "."), or npos when it is not a well-quoted piece.
std::size_t QuotedPieceEnd(const String& Name, std::size_t At, Char Close) {
  // Starts after the opening quote. With "]" as Close, "[a]]b].c" skips the doubled pair and
  // returns 6, the position of the dot, while "[a]b" gives npos because text follows the closing
  // quote.
  for (std::size_t i = At + 1; i < Name.size(); ++i) {
    if (Name[i] != Close) continue;
    if (i + 1 < Name.size() && Name[i + 1] == Close) {
      ++i;  // a doubled quote belongs to the name
      continue;
    }
    return i + 1 == Name.size() || Name[i + 1] == u'.' ? i + 1 : String::npos;
  }
  return String::npos;
}

// The name split at its dots, each piece one identifier: a well-quoted piece as the user wrote
// it ("[dbo]"), any other quoted whole; empty pieces are dropped. "dbo.Order Lines" gives
// [dbo].[Order Lines], not one table named "dbo.Order Lines".
String QuoteQualifiedName(const String& Name, Char Open, Char Close) {
  String out;
  for (std::size_t at = 0; at < Name.size();) {
    std::size_t end = Name[at] == Open ? QuotedPieceEnd(Name, at, Close) : String::npos;
    String piece;
    if (end != String::npos) {
      piece = Name.substr(at, end - at);
    } else {
      // find gives npos when no dot is left, and min turns that into the end of the name.
      end = std::min(Name.find(u'.', at), Name.size());
      if (end > at) piece = QuoteSqlName(Name.substr(at, end - at), Open, Close);
    }
    // The dot goes in front of every kept piece but the first, so an empty piece leaves no stray
    // dot: "a..b" becomes two identifiers joined by one dot.
    if (!piece.empty()) out += (out.empty() ? u"" : u".") + piece;
    // end stands on a dot or at the end of the name; one further is the start of the next piece or
    // past the end, which stops the loop.
    at = end + 1;
  }
  return out;
}

// InterBase's dialect 1 has no quoted identifiers: only a plain name can be written there.
String PlainIdentifier(const String& Name) {
  const auto plain = [](Char c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
  };
  // A leading digit is refused as well as any other character, so "2024Sales" raises, and so does
  // "a.b", since a dot is not in the set. A name that passes is returned unchanged.
  if (Name.empty() || !std::all_of(Name.begin(), Name.end(), plain) || (Name[0] >= u'0' && Name[0] <= u'9'))
    throw Exception(u"The name \"%s\" cannot be written in InterBase dialect 1, which has no quoted names; "
                    u"use dialect 3 or rename the column or table",
                    {Name});
  return Name;
}

// A NUL is left out: no engine but MySQL (which has its own escape) keeps one in a text, and
// their script readers take it for the end of the script.
String QuotedSQLString(const String& S) {
  String out = u"'";
  for (Char c : S) {
    if (c == 0) continue;
    out += c;
    // The second quote keeps the text from ending early: O'Brien becomes 'O''Brien'.
    if (c == u'\'') out += c;
  }
  return out + u"'";
}

// A length outside 1..Max falls back to the dialect's unbounded type. With the default Max, 254
// gives VARCHAR(254), while 0 and 255 both give Otherwise.
String Varchar(Integer n, const String& Otherwise, Integer Max = 254) {
  return n >= 1 && n <= Max ? u"VARCHAR(" + IntToStr(n) + u")" : Otherwise;
}

String AnsiSQLType(TFieldType t, Integer n) {
  switch (t) {
    case ftSmallint: return u"SMALLINT";
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: return u"INTEGER";
    case ftBoolean: return u"BOOLEAN";
    case ftFloat: return u"FLOAT";
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return u"DOUBLE PRECISION";
    case ftDate: return u"DATE";
    case ftTime: return u"TIME";
    case ftDateTime:
    case ftTimeStamp: return u"TIMESTAMP";
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftOraBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftOraClob:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftArray:
    case ftVariant: return u"TEXT";
    // Plain strings land here, as do all kinds not listed above, so an unlisted kind is typed by
    // its length alone.
    default: return Varchar(n, u"TEXT");
  }
}

String DB2SQLType(TFieldType t, Integer n) {
  switch (t) {
    case ftSmallint: return u"SMALLINT";
    case ftInteger:
    case ftWord:
    case ftAutoInc: return u"INTEGER";
    case ftBoolean: return u"BOOLEAN";
    case ftFloat: return u"FLOAT";
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return u"NUMERIC(24,4)";
    case ftDate: return u"DATE";
    case ftTime: return u"TIME";
    case ftDateTime:
    case ftTimeStamp: return u"TIMESTAMP";
    case ftMemo:
    case ftVariant: return u"CLOB";
    case ftLargeint: return u"BIGINT";
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftOraBlob:
    case ftGraphic:
    case ftFmtMemo:
    case ftOraClob:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftArray:
    case ftWideString: return u"BLOB";
    default: return Varchar(n, u"BLOB");
  }
}

String IBSQLType(TFieldType t, Integer n) {
  switch (t) {
    case ftSmallint: return u"SMALLINT";
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: return u"INTEGER";
    case ftBoolean: return u"BOOLEAN";
    case ftFloat: return u"DOUBLE PRECISION";
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return u"NUMERIC (15,2)";
    case ftDate: return u"DATE";
    case ftTime: return u"TIME";
    case ftDateTime: return u"TIMESTAMP";
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftOraBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftOraClob:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftVariant: return u"BLOB";
    default: return Varchar(n, u"BLOB");
  }
}

String MSSQLType(TFieldType t, Integer n) {
  switch (t) {
    case ftSmallint: return u"SMALLINT";
    case ftInteger:
    case ftWord:
    case ftAutoInc: return u"INT";
    // BooleanLiteral compares the column type with this exact spelling to decide whether the value
    // needs quotes. Another type here changes how booleans are written too.
    case ftBoolean: return u"CHAR(1)";
    case ftFloat: return u"FLOAT";
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return u"NUMERIC(15,2)";
    case ftDate:
    case ftTime:
    case ftDateTime: return u"DATETIME";
    case ftBytes: return u"BINARY(" + IntToStr(n) + u")";
    case ftVarBytes: return u"VARBINARY(" + IntToStr(n) + u")";
    case ftBlob:
    case ftOraBlob:
    case ftGraphic: return u"IMAGE";
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob: return u"TEXT";
    case ftWideString: return n <= 8000 ? u"NVARCHAR(" + IntToStr(n) + u")" : String(u"NTEXT");
    case ftLargeint: return u"BIGINT";
    case ftVariant: return u"SQL_VARIANT";
    case ftGuid: return u"NCHAR(" + IntToStr(n) + u")";
    case ftTimeStamp: return u"TIMESTAMP";
    default: return Varchar(n, u"TEXT");
  }
}

String MySQLType(TFieldType t, Integer n) {
  switch (t) {
    case ftSmallint: return u"SMALLINT";
    case ftInteger:
    case ftWord:
    case ftAutoInc: return u"INTEGER";
    case ftBoolean: return u"BOOLEAN";
    case ftFloat: return u"DOUBLE";
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return u"FLOAT(15,2)";
    case ftDate: return u"DATE";
    case ftTime: return u"TIME";
    case ftDateTime:
    case ftTimeStamp: return u"DATETIME";
    case ftBlob:
    case ftOraBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftOraClob:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftVariant: return u"LONGBLOB";
    case ftLargeint: return u"BIGINT";
    // The wider limit keeps longer texts as VARCHAR: a length of 1000 gives VARCHAR(1000) here,
    // where the default limit would give TEXT.
    default: return Varchar(n, u"TEXT", 2047);
  }
}

String OraSQLType(TFieldType t, Integer n) {
  switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftLargeint: return u"NUMBER";
    // As in MSSQLType, this spelling is what makes BooleanLiteral quote the value.
    case ftBoolean: return u"CHAR(1)";
    case ftDate: return u"DATE";
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: return u"TIMESTAMP";
    case ftMemo:
    case ftVariant: return u"CLOB";
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftOraBlob:
    case ftGraphic:
    case ftFmtMemo:
    case ftOraClob:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftArray: return u"BLOB";
    // The bound of 2000 is the one GetColData uses: a wide string of 2001 becomes a BLOB column
    // here and its value goes through LargeObjectLiteral there.
    case ftWideString: return n >= 1 && n <= 2000 ? u"NVARCHAR2(" + IntToStr(n) + u")" : String(u"BLOB");
    default: return Varchar(n, u"BLOB");
  }
}

String PgSQLType(TFieldType t, Integer n) {
  switch (t) {
    case ftSmallint: return u"SMALLINT";
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftReference: return u"INTEGER";
    case ftBoolean: return u"BOOLEAN";
    case ftFloat: return u"DOUBLE PRECISION";
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return u"NUMERIC(20,4)";
    case ftDate: return u"DATE";
    case ftTime: return u"TIME";
    case ftDateTime:
    case ftTimeStamp: return u"TIMESTAMP";
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftOraBlob:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftArray:
    case ftCursor:
    case ftDataSet: return u"BYTEA";
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftOraClob:
    case ftWideString:
    case ftADT:
    case ftInterface:
    case ftIDispatch:
    case ftVariant:
    // LargeObjectLiteral tests for this exact "TEXT" to choose between a text literal and a bytea
    // escape, so moving a kind between this group and the BYTEA one also changes how its values
    // are written.
    case ftGuid: return u"TEXT";
    case ftLargeint: return u"BIGINT";
    default: return Varchar(n, u"TEXT");
  }
}

// Only part of the test for a large value: GetColData also asks the column's IsBlob and IsMemo and
// looks at the length of wide strings, so a kind missing here, such as ftMemo, can still be
// written as a large object.
bool IsLargeObjectFieldType(TFieldType t) {
  switch (t) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftArray:
    case ftOraBlob:
    case ftOraClob: return true;
    default: return false;
  }
}

// Used for the ANSI dialect, where these columns are written as quoted text even if their bytes
// are not plain ASCII.
bool IsTextLargeObject(TFieldType t, const TQExportColumn* Column) {
  return Column->IsMemo() || t == ftMemo || t == ftWideMemo || t == ftFmtMemo || t == ftOraClob ||
         t == ftWideString;
}

// Bytes that read as the same text in any charset: printable ASCII, tab and line breaks.
bool IsPlainText(const AnsiString& bytes) {
  for (char ch : bytes) {
    // char may be signed. Without the cast a byte from 128 up could be negative, and the upper
    // bound would not be what rejects it.
    const Byte b = static_cast<Byte>(ch);
    if ((b < 32 && b != '\t' && b != '\r' && b != '\n') || b > 126) return false;
  }
  return true;
}

String Hex(const AnsiString& bytes, const String& Prefix, const String& Suffix, Int64 Limit) {
  TStringStream stream(bytes);
  return HexEncodeStream(stream, Prefix, Suffix, Limit);
}

}  // namespace

const TClassInfo& TQExport4SQL::StaticClassInfo() {
  using C = TQExport4SQL;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const TClassInfo info = TClassBuilder<C, TQExport4FormatTextSQL>(u"TQExport4SQL")
      .Property(u"CommitAfterScript", &C::CommitAfterScript, &C::SetCommitAfterScript).Default(false)
      .Property(u"CreateTable", &C::CreateTable, &C::SetCreateTable).Default(false)
      .Property(u"IdentityInsert", &C::IdentityInsert, &C::SetIdentityInsert).Default(false)
      .Property(u"StatementTerm", &C::StatementTerm, &C::SetStatementTerm).Default(u';')
      .Property(u"CommitRecCount", &C::CommitRecCount, &C::SetCommitRecCount).Default(0)
      .Property(u"CommitStatement", &C::CommitStatement, &C::SetCommitStatement)
      .Property(u"TableName", &C::TableName, &C::SetTableName)
      .Property(u"CustomScriptType", &C::CustomScriptType, &C::SetCustomScriptType).Default(qstAnsi)
      .Property(u"IBDialect", &C::IBDialect, &C::SetIBDialect).Default(3)
      .Property(u"MultipleInsert", &C::MultipleInsert, &C::SetMultipleInsert).Default(false)
      .Property(u"NullValue", &C::NullValue, &C::SetNullValue)
      .Property(u"FormatValues", &C::FormatValues, &C::SetFormatValues).Default(false)
      .Property(u"OnGetTableDefinition", &C::OnGetTableDefinition)
      .Build();
  return info;
}

void TQExport4SQL::SetNullValue(const String& Value) {
  // The text is held in Formats(), not in a field here; GetColData reads it from there when it
  // writes a null.
  if (Value != Formats()->NULLString()) Formats()->SetNULLString(Value);
}

// A script's numbers are invariant and a null is the keyword.
void TQExport4SQL::Loaded() {
  // The inherited part runs first, so the settings below replace whatever it left in the formats.
  TQExport4FormatTextSQL::Loaded();
  TQExportFormats* formats = Formats();
  formats->SetNULLString(u"null");
  formats->SetThousandSeparator(0);
  formats->SetDecimalSeparator(u'.');
  // An integer format of "0" gives "0.########": up to eight decimals and no trailing zeros. The
  // currency format copies the result, so it has to be set after this one.
  formats->SetFloatFormat(formats->IntegerFormat() + u".########");
  formats->SetCurrencyFormat(formats->FloatFormat());
}

String TQExport4SQL::CommitStatement() { return GetCommitStatement(); }

// GO is recognised only on a line of its own, which is why the line break is part of the
// terminator.
String TQExport4SQL::GetStatementTerminator() const { return FCustomScriptType == qstMS ? u"\r\nGO" : u";"; }

String TQExport4SQL::GetCommitStatement() {
  // Cleared on every call, even when the result turns out empty: asking for the text counts as
  // ending the transaction, and WriteDataRow relies on that to open the next one.
  FOpenTran = false;
  String statement;
  switch (FCustomScriptType) {
    case qstAnsi: statement = FCommitStatement; break;
    case qstIB:
    case qstOra: statement = u"COMMIT WORK"; break;
    default: statement = u"COMMIT"; break;
  }
  // Possible only for qstAnsi, when the user gave no commit statement. Callers test for it so as
  // not to write a bare line.
  if (statement.empty()) return statement;
  const String term = GetStatementTerminator();
  // A one-character terminator already typed by the user is not doubled: "COMMIT;" stays as it is
  // and "COMMIT" gains the semicolon. The GO terminator is longer than one character and is always
  // added.
  if (!(term.size() == 1 && statement.back() == term[0])) statement += term;
  return statement;
}

String TQExport4SQL::GetBeginTransaction() {
  // Set before the dialect is looked at, so a dialect without a text below would also count as
  // open; callers ask only for qstMS and qstPg.
  FOpenTran = true;
  if (FCustomScriptType == qstMS) return u"BEGIN TRANSACTION" + GetStatementTerminator();
  if (FCustomScriptType == qstPg) return u"BEGIN" + GetStatementTerminator();
  return String();
}

String TQExport4SQL::GetRowPrefix() const {
  // InterBase takes no list of rows after VALUES, so each row is a SELECT from RDB$DATABASE, a
  // system table with exactly one row, and the rows are joined by UNION ALL. Two rows read: SELECT
  // 1,'a' FROM RDB$DATABASE UNION ALL SELECT 2,'b' FROM RDB$DATABASE.
  if (FCustomScriptType == qstIB) return u"  SELECT ";
  return FCustomScriptType == qstOra ? u"" : u"  (";
}

String TQExport4SQL::GetRowSuffix() const {
  if (FCustomScriptType == qstIB) return u" FROM RDB$DATABASE";
  return FCustomScriptType == qstOra ? u"" : u")";
}

String TQExport4SQL::GetRowSeparator() const {
  // Put in front of a row by GetMultipleInsertRow, never after the last one. Oracle's is empty
  // because its INTO clauses simply follow each other.
  if (FCustomScriptType == qstIB) return u" UNION ALL";
  return FCustomScriptType == qstOra ? u"" : u",";
}

// For column names: a dot is part of the name, so "a.b" stays one identifier. QuoteTableName
// splits the same text into two.
String TQExport4SQL::QuoteIdentifier(const String& Name) const {
  switch (FCustomScriptType) {
    case qstIB: return FIBDialect == 3 ? QuoteSqlName(Name, u'"', u'"') : PlainIdentifier(Name);
    case qstMS: return QuoteSqlName(Name, u'[', u']');
    case qstMy: return QuoteSqlName(Name, u'`', u'`');
    default: return QuoteSqlName(Name, u'"', u'"');
  }
}

String TQExport4SQL::QuoteTableName(const String& Name) const {
  switch (FCustomScriptType) {
    case qstIB: return FIBDialect == 3 ? QuoteQualifiedName(Name, u'"', u'"') : PlainIdentifier(Name);
    case qstMS: return QuoteQualifiedName(Name, u'[', u']');
    case qstMy: return QuoteQualifiedName(Name, u'`', u'`');
    default: return QuoteQualifiedName(Name, u'"', u'"');
  }
}

TFieldType TQExport4SQL::ColumnFieldType(const TQExportColumn* Column) const {
  // Data sets and grids know the real field type. For other sources it is derived from the export
  // column type, which is coarser: every numeric column becomes ftBCD, for instance.
  if (ExportSource() == esDataSet || ExportSource() == esDBGrid) return Column->FieldType();
  switch (Column->ColType()) {
    case ectInteger: return ftInteger;
    case ectBigint: return ftLargeint;
    case ectFloat: return ftFloat;
    case ectCurrency: return ftCurrency;
    case ectDate: return ftDate;
    case ectTime: return ftTime;
    case ectDateTime: return ftDateTime;
    case ectString: return Column->IsBlob() ? ftBlob : Column->IsMemo() ? ftMemo : ftString;
    case ectBoolean: return ftBoolean;
    case ectNumeric: return ftBCD;
    default: return ftUnknown;
  }
}

// The column type comes from ColumnFieldType, so a column gets the same type here whether the
// caller is writing CREATE TABLE or choosing how to quote a boolean.
String TQExport4SQL::GetColumnSQLType(const TQExportColumn* Column) const {
  const TFieldType t = ColumnFieldType(Column);
  const Integer n = Column->Length();
  switch (FCustomScriptType) {
    case qstAnsi: return AnsiSQLType(t, n);
    case qstDB2: return DB2SQLType(t, n);
    case qstIB: return IBSQLType(t, n);
    case qstMS: return MSSQLType(t, n);
    case qstMy: return MySQLType(t, n);
    case qstOra: return OraSQLType(t, n);
    case qstPg: return PgSQLType(t, n);
  }
  return String();
}

void TQExport4SQL::BeginExport() {
  TQExport4FormatTextSQL::BeginExport();
  // Stopped from OnBeginExport: nothing is written.
  if (Aborted()) return;
  // The object can be used for more than one export, and a flag left from an earlier run would
  // keep WriteDataRow from opening a transaction.
  FOpenTran = false;
  GetWriter()->WriteSignature();
  WriteComment(Header());
  // Only these two dialects have an opening statement in GetBeginTransaction. It is written before
  // CREATE TABLE, so the table belongs to the same transaction as the first rows.
  if (FCommitAfterScript && (FCustomScriptType == qstMS || FCustomScriptType == qstPg)) {
    GetWriter()->WriteLn(GetBeginTransaction());
    GetWriter()->EmptyLine();
  }
  if (FCreateTable) WriteCreateTable();
  // SQL Server refuses explicit values for an identity column unless this is on. It follows CREATE
  // TABLE because the table has to exist by then.
  if (FIdentityInsert && FCustomScriptType == qstMS && !FTableName.empty()) {
    GetWriter()->WriteLn(u"SET IDENTITY_INSERT " + QuoteTableName(FTableName) + u" ON" + GetStatementTerminator());
    GetWriter()->EmptyLine();
  }
  FColumnString.clear();
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    if (i) FColumnString += u",";
    FColumnString += QuoteIdentifier(Columns()->GetColumn(i)->Name());
  }
  // Must come after the loop above, since the opening of the statement contains FColumnString.
  if (FMultipleInsert) WriteMultipleInsertStart();
  // Tells GetMultipleInsertRow that the next row is the first and takes no separator.
  FIsContinueScript = false;
}

// Header and footer lines are the user's words, not statements: every line of them, a line
// break inside one too, starts a comment, so the script runs whatever they say.
void TQExport4SQL::WriteComment(TStrings* Lines) {
  for (Integer i = 0; i < Lines->Count(); ++i) {
    String text = Lines->Strings(i);
    std::erase(text, Char(0));
    for (std::size_t start = 0;;) {
      // "a\r\nb" gives end 1, writes "-- a", then steps two characters to 3 and writes "-- b". A
      // break at the very end leaves one empty comment line. When no break is found, npos minus
      // start still reaches past the end, so substr takes the rest.
      const std::size_t end = text.find_first_of(u"\r\n", start);
      GetWriter()->WriteLn(u"-- " + text.substr(start, end - start));
      if (end == String::npos) break;
      start = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
    }
  }
}

void TQExport4SQL::WriteCreateTable() {
  String ddl;
  if (!FTableName.empty()) {
    ddl = u"CREATE TABLE " + QuoteTableName(FTableName) + u"(" + kCRLF;
    for (Integer i = 0; i < Columns()->Count(); ++i) {
      const TQExportColumn* column = Columns()->GetColumn(i);
      ddl += u"  " + QuoteIdentifier(column->Name()) + u"  " + GetColumnSQLType(column) + u"," + kCRLF;
    }
    // Each column line ends with a comma and CRLF, three characters; cutting them from the last
    // one leaves the list without a trailing comma before the closing bracket.
    ddl.resize(ddl.size() >= 3 ? ddl.size() - 3 : 0);
    ddl += String(u");") + kCRLF;
    // InterBase cannot insert into a table whose creation is not yet committed, so the commit goes
    // directly after the definition.
    if (FCustomScriptType == qstIB) ddl += GetCommitStatement() + kCRLF;
  }
  // The handler is called even without a table name, when ddl is still empty. The test for an
  // empty definition comes after it, and an empty one writes nothing.
  if (OnGetTableDefinition) OnGetTableDefinition(this, ddl);
  if (ddl.empty()) return;
  GetWriter()->WriteLn(ddl);
  GetWriter()->EmptyLine();
}

void TQExport4SQL::WriteMultipleInsertStart() {
  // Oracle's INSERT ALL names the table and columns again in every INTO clause, so nothing more
  // belongs in the opening.
  if (FCustomScriptType == qstOra) {
    GetWriter()->Write(u"INSERT ALL\r\n");
    return;
  }
  GetWriter()->Write(u"INSERT INTO " + QuoteTableName(FTableName) + u"\r\n  (" + FColumnString + u")\r\n");
  // InterBase goes on with SELECT rows, and VALUES in front of them would be a syntax error.
  if (FCustomScriptType != qstIB) GetWriter()->Write(u"VALUES\r\n");
}

void TQExport4SQL::WriteMultipleInsertEnd() {
  // Only this dialect uses the terminator the user set; the others have a fixed one.
  if (FCustomScriptType == qstAnsi) {
    GetWriter()->WriteLn(String(1, FStatementTerm));
    return;
  }
  // INSERT ALL needs a query at its end and runs its INTO clauses once per row of it. DUAL has one
  // row, so each clause inserts once. The line break comes first because rows are written without
  // one after them.
  if (FCustomScriptType == qstOra) GetWriter()->Write(u"\r\nSELECT * FROM DUAL");
  GetWriter()->WriteLn(GetStatementTerminator());
}

String TQExport4SQL::RowValues() {
  String values;
  for (Integer i = 0; i < ExportRow()->Count(); ++i) {
    // GetColData receives only the text and the column. This pointer is how it reaches the raw
    // value, which it needs to tell a null from an empty string.
    FCurrentCell = ExportRow()->Get(i);
    values += GetExportedValue(ExportRow()->Get(i));
  }
  FCurrentCell = nullptr;
  // Every literal arrives with a comma behind it, so "1,'a',null," becomes "1,'a',null". A row
  // without cells gives an empty text, on which pop_back would be undefined.
  if (!values.empty()) values.pop_back();
  return values;
}

String TQExport4SQL::GetInsertStatement() {
  const String terminator = FCustomScriptType == qstAnsi ? String(1, FStatementTerm) : GetStatementTerminator();
  return u"INSERT INTO " + QuoteTableName(FTableName) + u"\r\n  (" + FColumnString + u")\r\nVALUES(" + RowValues() +
         u")" + terminator + kCRLF;
}

String TQExport4SQL::GetMultipleInsertRow() {
  // The separator is written ahead of a row because it is not known, when a row is written,
  // whether another follows. Every row after the first starts with it and a line break.
  String row = FIsContinueScript ? GetRowSeparator() + kCRLF : String();
  if (FCustomScriptType == qstOra)
    row += u"  INTO " + QuoteTableName(FTableName) + u" (" + FColumnString + u") VALUES (" + RowValues() + u")";
  else
    row += GetRowPrefix() + RowValues() + GetRowSuffix();
  FIsContinueScript = true;
  return row;
}

String TQExport4SQL::GetDataRow() { return FMultipleInsert ? GetMultipleInsertRow() : GetInsertStatement(); }

void TQExport4SQL::WriteDataRow() {
  GetWriter()->Write(GetDataRow());
  // A multiple insert is one statement until EndExport closes it, so no commit can be placed
  // between its rows and CommitRecCount has no effect.
  if (FMultipleInsert) return;
  GetWriter()->EmptyLine();
  // The first test also guards the remainder against division by zero. With a count of 100 a
  // commit is written when the counter reaches 100, 200 and so on.
  if (FCommitRecCount > 0 && RecordCounter() % FCommitRecCount == 0) {
    const String commit = GetCommitStatement();
    if (!commit.empty()) {
      GetWriter()->WriteLn(commit);
      GetWriter()->EmptyLine();
    }
  }
  // FOpenTran is false here once the commit above has ended the transaction, so the following rows
  // need a new opening statement. Without a commit the flag is still set and nothing is written.
  if (FCommitAfterScript && (FCustomScriptType == qstMS || FCustomScriptType == qstPg) && !FOpenTran) {
    GetWriter()->WriteLn(GetBeginTransaction());
    GetWriter()->EmptyLine();
  }
}

void TQExport4SQL::EndExport() {
  // Without a writer there is no script to finish, and only the inherited part runs.
  if (GetWriter()) {
    // The running insert has to be ended before any other statement is written, or the next line
    // would be read as part of it.
    if (FMultipleInsert) WriteMultipleInsertEnd();
    // The same condition as in BeginExport, so each ON is matched by an OFF.
    if (FIdentityInsert && FCustomScriptType == qstMS && !FTableName.empty()) {
      GetWriter()->WriteLn(u"SET IDENTITY_INSERT " + QuoteTableName(FTableName) + u" OFF" + GetStatementTerminator());
      GetWriter()->EmptyLine();
    }
    if (FCommitAfterScript) {
      const String commit = GetCommitStatement();
      if (!commit.empty()) GetWriter()->WriteLn(commit);
    }
    if (FOpenTran) GetWriter()->WriteLn(GetCommitStatement());
    WriteComment(Footer());
  }
  TQExport4FormatTextSQL::EndExport();
}

String TQExport4SQL::QuotedString(const String& S) const {
  if (FCustomScriptType != qstMy) return QuotedSQLString(S);
  // MySQL reads a backslash in a string as an escape, and has one for a NUL.
  String out = u"'";
  for (Char c : S) {
    if (c == 0) {
      out += u"\\0";
      continue;
    }
    out += c;
    // Both the quote and the backslash are doubled: C:\it's becomes 'C:\\it''s'.
    if (c == u'\'' || c == u'\\') out += c;
  }
  return out + u"'";
}

// The bytes of the value as they are; a text through the user's ANSI code page as the dialect's
// literal functions take it.
String TQExport4SQL::LargeObjectLiteral(const TQExportCol* Cell, const TQExportColumn* Column) const {
  const TFieldType t = Column->FieldType();
  const String text = Cell->Value();
  const AnsiString bytes = CellBytes(Cell);
  switch (FCustomScriptType) {
    case qstAnsi:
      // Bytes that are no text of the script's charset go as a binary string.
      return IsPlainText(bytes) || IsTextLargeObject(t, Column) ? QuotedSQLString(text)
                                                                : Hex(bytes, u"X'", u"'", INT64_MAX);
    // Every value goes as hex here, memo text included, whichever field type the column has.
    case qstDB2: return Hex(bytes, u"BLOB(X'", u"')", 16336);
    case qstIB: {
      const String literal = IBBlobLiteral(AnsiToString(bytes));
      // The marker for a value that is too long goes out without quotes; any other literal gets
      // them here.
      return literal == kBlobTooLong ? literal : u"'" + literal + u"'";
    }
    case qstMS:
      // A wide memo is written from its text, so characters outside the ANSI code page do not pass
      // through bytes that cannot hold them.
      if (t == ftWideMemo) return QuotedSQLString(text);
      return Hex(bytes, u"0x", u"", INT64_MAX);
    // MySQL does not accept 0x without digits, so an empty value is written as an empty string.
    // For SQL Server a bare 0x is a valid empty binary.
    case qstMy: return bytes.empty() ? u"''" : Hex(bytes, u"0x", u"", INT64_MAX);
    case qstOra:
      // Character LOBs of any size, and any value above 4000 bytes, go through OracleLobLiteral;
      // the rest fits into a single HEXTORAW call.
      if (t == ftOraClob || bytes.size() > 4000) return OracleLobLiteral(text, t);
      return Hex(bytes, u"HEXTORAW('", u"')", 4000);
    case qstPg: {
      // A text column takes a text literal; a byte column a bytea escape, which needs an E''
      // string for its backslashes to reach the server.
      if (PgSQLType(ColumnFieldType(Column), Column->Length()) == u"TEXT") return QuotedSQLString(text);
      return u"E" + OctalEscapeText(bytes, true);
    }
  }
  return QuotedSQLString(text);
}

// A CHAR(1) column takes the value as a string.
String TQExport4SQL::BooleanLiteral(const String& S, const TQExportColumn* Column) const {
  const String t = Trim(S);
  // Either the standard text of true or the user's own counts, without regard to case. Everything
  // else, an empty text included, is written as false.
  const bool isTrue = SameText(t, VarToStr(Variant(true))) || SameText(t, Formats()->BooleanTrue());
  const String value = isTrue ? Formats()->BooleanTrue() : Formats()->BooleanFalse();
  // Going by the generated type keeps the literal in line with CREATE TABLE: SQL Server and Oracle
  // get quotes, the other dialects the bare word.
  return GetColumnSQLType(Column) == u"CHAR(1)" ? QuotedSQLString(value) : value;
}

String TQExport4SQL::GetColData(const String& Value, TQExportColumn* Column) {
  // Null when the call does not come from RowValues. The tests below then go by the text alone.
  const TQExportCol* cell = FCurrentCell;
  const TQExportColType type = Column->ColType();
  const bool number =
      type == ectInteger || type == ectBigint || type == ectFloat || type == ectCurrency || type == ectNumeric;
  const bool date = IsDateTimeColType(type);
  // No value, or a number or date without text, is null; an empty NULL string still is. NaN and
  // the infinities have no literal a database takes: null too.
  const bool noValue = cell && (VarIsNull(cell->Data()) || (number && CellIsNonFinite(cell)));
  if (noValue || ((number || date) && Trim(Value).empty())) {
    // The user's null text is honoured only for qstAnsi and only if it is not empty; an empty one
    // would leave nothing between two commas.
    if (FCustomScriptType != qstAnsi || Formats()->NULLString().empty()) return u"null,";
    return Formats()->NULLString() + u",";
  }
  if (date) {
    // Built from the raw value, so the display format plays no part. In FormatDateTime mm after hh
    // means minutes, while Oracle spells them mi: 14:07:09 fits hh:mm:ss on one side and
    // hh24:mi:ss on the other.
    if (FCustomScriptType == qstOra && cell && !VarIsEmpty(cell->Data()))
      return u"TO_DATE(" + QuotedSQLString(FormatDateTime(u"dd.mm.yyyy hh:mm:ss", VarToDateTime(cell->Data()))) +
             u"," + QuotedSQLString(u"dd.mm.yyyy hh24:mi:ss") + u"),";
    return QuotedString(Value) + u",";
  }
  if (type == ectString || type == ectUnknown) {
    const TFieldType t = Column->FieldType();
    const bool large = Column->IsBlob() || Column->IsMemo() || IsLargeObjectFieldType(t) ||
                       (t == ftWideString && Column->Length() > 2000);
    // The large object literal is made from the cell itself. Without a cell only the text is at
    // hand, and it is quoted like any other string.
    if (large && cell) return LargeObjectLiteral(cell, Column) + u",";
    return QuotedString(Value) + u",";
  }
  if (type == ectBoolean) return BooleanLiteral(Value, Column) + u",";
  String text = Value;
  // Grouping goes before the decimal separator is changed: with "." for thousands and "," for
  // decimals, "1.234,5" becomes "1234,5" and then "1234.5". In the other order the new decimal
  // point would be erased too, giving 12345.
  std::erase(text, Formats()->ThousandSeparator());
  if (Formats()->DecimalSeparator() != u'.')
    for (Char& c : text)
      if (c == Formats()->DecimalSeparator()) c = u'.';
  return (cell ? NumberTextInDoubleRange(text, cell->Data()) : text) + u",";
}

void TQExport4SQL::SavePropertiesToIni(TQIniFile* IniFile) {
  TQExport4FormatTextSQL::SavePropertiesToIni(IniFile);
  constexpr char16_t kSQL[] = u"SQL";
  IniFile->WriteBool(kSQL, u"CommitAfterScript", FCommitAfterScript);
  IniFile->WriteBool(kSQL, u"CreateTable", FCreateTable);
  IniFile->WriteBool(kSQL, u"IdentityInsert", FIdentityInsert);
  IniFile->WriteString(kSQL, u"StatementTerm", String(1, FStatementTerm));
  IniFile->WriteInteger(kSQL, u"CommitRecCount", FCommitRecCount);
  IniFile->WriteString(kSQL, u"CommitStatement", FCommitStatement);
  IniFile->WriteString(kSQL, u"TableName", FTableName);
  // Stored as a number, so changing the order of the enum would change what existing files mean.
  IniFile->WriteInteger(kSQL, u"CustomScriptType", FCustomScriptType);
  IniFile->WriteInteger(kSQL, u"IBDialect", FIBDialect);
  IniFile->WriteBool(kSQL, u"MultipleInsert", FMultipleInsert);
}

void TQExport4SQL::LoadPropertiesFromIni(TQIniFile* IniFile) {
  TQExport4FormatTextSQL::LoadPropertiesFromIni(IniFile);
  constexpr char16_t kSQL[] = u"SQL";
  // Here and below the current value is the default, so a key missing from the file leaves the
  // property as it was.
  FCommitAfterScript = IniFile->ReadBool(kSQL, u"CommitAfterScript", FCommitAfterScript);
  FCreateTable = IniFile->ReadBool(kSQL, u"CreateTable", FCreateTable);
  FIdentityInsert = IniFile->ReadBool(kSQL, u"IdentityInsert", FIdentityInsert);
  const String term = IniFile->ReadString(kSQL, u"StatementTerm", String(1, FStatementTerm));
  // Only the first character counts. The test keeps the current terminator when the stored text is
  // empty, where there is no character to take.
  if (!term.empty()) FStatementTerm = term[0];
  FCommitRecCount = IniFile->ReadInteger(kSQL, u"CommitRecCount", FCommitRecCount);
  FCommitStatement = IniFile->ReadString(kSQL, u"CommitStatement", FCommitStatement);
  FTableName = IniFile->ReadString(kSQL, u"TableName", FTableName);
  FCustomScriptType = ReadEnumeration(IniFile, kSQL, u"CustomScriptType", FCustomScriptType, qstPg);
  FIBDialect = IniFile->ReadInteger(kSQL, u"IBDialect", FIBDialect);
  FMultipleInsert = IniFile->ReadBool(kSQL, u"MultipleInsert", FMultipleInsert);
}

}  // namespace QExport4
