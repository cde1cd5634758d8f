#pragma once
// Column types between the ADO world and SQLite: the field type of a declared column type, the
// declared type of a field for tables the program creates, the Jet type words in table
// definitions, and values written to and read from SQLite by field type.
//
// Values are kept the way the sqlite3 tool shows them: numbers as numbers, Booleans as 1 and 0,
// dates and times as "YYYY-MM-DD HH:MM:SS[.zzz]" text, text as UTF-8, blobs as raw bytes.

#include "platform/data/AdoSqlite.h"
#include "platform/data/FieldTypes.h"
#include "platform/system/Variant.h"

struct TAdoColumnType {
  TFieldType DataType = ftUnknown;
  Integer Size = 0;       // characters of a string, the scale of a BCD
  Integer Precision = 0;  // digits of a BCD
};

// INTEGER → ftInteger (SMALLINT ftSmallint, BIGINT ftLargeint, COUNTER ftAutoInc); REAL, FLOAT,
// DOUBLE → ftFloat; TEXT, VARCHAR(n), NVARCHAR(n), CHAR(n) → ftWideString of size n (255 without
// a size); MEMO, LONGTEXT, CLOB → ftWideMemo; DATETIME, DATE, TIME → ftDateTime; BLOB → ftBlob;
// BIT, BOOLEAN, LOGICAL → ftBoolean; CURRENCY, MONEY → ftCurrency; DECIMAL(p,s), NUMERIC(p,s) →
// ftBCD. Other words follow SQLite's affinity rules; an empty type gives ftUnknown.
TAdoColumnType ColumnTypeOfDeclaredType(const String& declaredType);

// The Jet type word for a field ("integer", "double", "nvarchar(50)", "memo", "decimal(18,4)");
// "" for a type that has no column form.
String DeclaredTypeOfField(TFieldType type, Integer size = 0, Integer precision = 0);

// SQLite gives a "memo" column numeric affinity, which would turn a memo text such as "0123"
// into the number 123. In a CREATE or ALTER TABLE statement each memo type becomes "memo text",
// which keeps the word (so the column still reads as a memo) and gives the column text affinity.
// Every other statement is left as it is; a script of several statements is handled one by one.
String JetSqlToSqlite(const String& sql);

// Dates as text: "2026-12-12 10:30:00", with ".zzz" when there are milliseconds.
String DateTimeToSqlText(TDateTime value);
// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" (a "T" may stand for the blank).
bool SqlTextToDateTime(const String& text, TDateTime& value);

// Binds value as a value of the field type; Null and Unassigned bind NULL. A value that does not
// convert raises EADOError naming the parameter and the type. ftUnknown and ftVariant bind by the
// value's own type.
void BindVariant(TSqliteStatement& statement, int index, const Variant& value, TFieldType type);

// The column's value as a Variant of the kind the data set keeps for the field type (see
// Fields.h): NULL → Null, BCD as Currency, dates as varDate, blobs as raw bytes in an AnsiString.
// A stored value that does not fit the type (text in a number column) comes back as it is.
Variant ReadVariant(const TSqliteStatement& statement, int column, TFieldType type);
// ReadVariant's value put into value, whose text storage is reused.
void ReadVariantInto(const TSqliteStatement& statement, int column, TFieldType type, Variant& value);
