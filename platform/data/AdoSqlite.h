#pragma once
// The SQLite handles under the ADO components: a database file and its prepared statements.
// Every failure raises EADOError with SQLite's reason and, for statements, the statement text.
//
// A file is only handed to SQLite when it is empty or starts with SQLite's header: anything else
// (an Access file, a text file, a folder) is refused before SQLite could write to it.

#include <string>
#include <string_view>

#include "platform/data/AdoError.h"
#include "platform/system/Types.h"

struct sqlite3;
struct sqlite3_stmt;

enum TSqliteOpenMode {
  somReadWrite,  // an existing file, read-only when the file can not be written
  somReadOnly,   // an existing file, never written
  somCreate      // the file is made when it does not exist
};

// How long a statement waits for another connection's lock before failing.
constexpr int SqliteBusyTimeoutMs = 1000;

class TSqliteDatabase {
public:
  TSqliteDatabase(const String& fileName, TSqliteOpenMode mode);
  ~TSqliteDatabase();
  TSqliteDatabase(const TSqliteDatabase&) = delete;
  TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

  sqlite3* Handle() const { return FHandle; }
  const String& FileName() const { return FFileName; }
  // Different for every database opened in this process, so a statement prepared on one is
  // never taken for one of another that happens to reuse its address.
  UInt64 Serial() const { return FSerial; }
  bool ReadOnly() const;
  // Runs statements without parameters or results (several may be separated by ";").
  void Exec(const String& sql);
  Int64 Changes() const;
  Int64 LastInsertRowId() const;
  // A transaction begun by BEGIN is open.
  bool InTransaction() const;
  // Raises EADOError for the result code rc (SQLite's message, then the statement when given; a
  // damaged file is named with its full path and the message says to restore it from a copy).
  [[noreturn]] void RaiseError(int rc, const String& sql = u"") const;

  // SQLite's result code says the file is damaged or not a database SQLite can read.
  static bool Damaged(int rc);

private:
  String ErrorMessage(int rc, const String& sql) const;

  sqlite3* FHandle = nullptr;
  String FFileName;
  UInt64 FSerial;
};

// SQLite's quick check of an existing file, read only: true when SQLite finds it damaged or not a
// database at all (its header included). A file that passes, or that cannot be opened for another
// reason (missing, unreadable, locked), is not called damaged: those have errors of their own. An
// empty file passes, as SQLite takes it for an empty database.
bool SqliteFileDamaged(const String& fileName);

enum TSqliteValueType { svNull, svInteger, svFloat, svText, svBlob };

class TSqliteStatement {
public:
  // Prepares the first statement of sql; text after it must be blank.
  TSqliteStatement(TSqliteDatabase& db, const String& sql);
  ~TSqliteStatement();
  TSqliteStatement(const TSqliteStatement&) = delete;
  TSqliteStatement& operator=(const TSqliteStatement&) = delete;

  const String& SQL() const { return FSQL; }
  // Parameters count from 1; their names include the prefix (":PARAM0").
  int ParameterCount() const;
  String ParameterName(int index) const;
  void BindNull(int index);
  void BindInteger(int index, Int64 value);
  void BindFloat(int index, double value);
  void BindText(int index, const String& value);
  void BindBlob(int index, const void* data, size_t size);
  void ClearBindings();

  // Runs to the next row: true when a row is there, false when done. A failure resets the
  // statement and raises EADOError.
  bool Step();
  // Runs to completion, discarding rows.
  void Execute();
  void Reset();
  bool ReadOnly() const;

  // Columns count from 0.
  int ColumnCount() const;
  String ColumnName(int column) const;
  // The declared type of a table column ("nvarchar(50)"); "" for an expression.
  String ColumnDeclType(int column) const;
  TSqliteValueType ColumnType(int column) const;
  Int64 ColumnInteger(int column) const;
  double ColumnFloat(int column) const;
  String ColumnText(int column) const;
  // The column's text as SQLite holds it, valid until the statement steps or resets.
  std::string_view ColumnUTF8(int column) const;
  RawByteString ColumnBlob(int column) const;

private:
  void CheckBind(int rc, int index);

  TSqliteDatabase& FDatabase;
  sqlite3_stmt* FHandle = nullptr;
  String FSQL;
};
