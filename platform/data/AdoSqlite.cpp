/*
 * Opens SQLite files, prepares statements on them and moves values in and out, turning SQLite's
 * result codes into EADOError. Opening goes in a fixed order: inspect the first bytes, open, set
 * the lock wait, read the schema. A statement keeps a reference to its database for error
 * messages, so the database must still exist while the statement is in use. A run consists of
 * binding values, then calling Step and reading columns for as long as it returns true. Error
 * texts come from the connection, so they are fetched before a further call can replace them.
 */
#include "platform/data/AdoSqlite.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/system/StringUtils.h"

namespace {

// The terminating zero is part of the signature, so the comparison covers 16 bytes.
constexpr char SqliteHeader[] = "SQLite format 3";  // 15 characters and the terminating zero

String ErrorText(sqlite3* db, int rc) {
  return UTF8ToString(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// SQLite's "disk I/O error" alone does not say what the system refused: reading or writing the
// file (an immutable file, a read-only or failing disk), and why when the system said so.
String IoErrorText(sqlite3* db, const String& fileName, const String& message) {
  String operation = u"read or write";
  // The extended code is needed here: the primary code SQLITE_IOERR is the same for reads and
  // writes. Codes not listed keep the wording "read or write".
  switch (sqlite3_extended_errcode(db)) {
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
      operation = u"write";
      break;
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
      operation = u"read";
      break;
  }
  String text = u"The system refused to " + operation + u" the database '" + fileName + u"' (" + message + u")";
  // Zero means the system gave no error number, and then no reason is added.
  if (const int error = sqlite3_system_errno(db); error != 0) text += u": " + UTF8ToString(std::strerror(error));
  return text;
}

String FullPath(const String& fileName) {
  std::error_code error;
  // A relative name is resolved against the current directory. If that fails, the name is returned
  // as it was given.
  const std::filesystem::path path = std::filesystem::absolute(UTF8Encode(fileName), error);
  return error ? fileName : UTF8ToString(path.lexically_normal().string());
}

// Refuses anything that SQLite could take for an empty database or damage: a folder, a device,
// or a file whose first bytes are not SQLite's header. Returns false when there is no file.
bool CheckExistingFile(const String& fileName) {
  const std::string path = UTF8Encode(fileName);
  struct stat info {};
  // A failing stat for any reason, not just a missing file, counts as "no file" here.
  if (stat(path.c_str(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode))
    throw EADOError(u"'%s' is not a database file", {fileName});
  if (info.st_size == 0) return true;  // SQLite's own empty database
  char header[16] = {};
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EADOError(u"The database file '%s' cannot be read", {fileName});
  file.read(header, sizeof header);
  // A file shorter than 16 bytes is refused as well, since the read then delivers fewer bytes than
  // the header has.
  if (file.gcount() != static_cast<std::streamsize>(sizeof header) ||
      std::memcmp(header, SqliteHeader, sizeof header) != 0)
    throw EADOError(u"Unrecognized database format '%s': the file is not an SQLite database and "
                    u"was left unchanged",
                    {fileName});
  return true;
}

}  // namespace

TSqliteDatabase::TSqliteDatabase(const String& fileName, TSqliteOpenMode mode) : FFileName(fileName) {
  static std::atomic<UInt64> serials{0};
  // The counter is atomic so that databases opened on different threads still get different
  // numbers; the first one is 1.
  FSerial = ++serials;
  // This has to come before sqlite3_open_v2, so that a foreign file is refused without SQLite
  // touching it.
  const bool exists = CheckExistingFile(fileName);
  if (!exists && mode != somCreate) throw EADOError(u"Could not find file '%s'", {fileName});
  // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use one
  // database object at the same time. EXRESCODE makes result codes carry details in their upper
  // bits, which is why they are masked with 0xFF before being compared with primary codes.
  int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  flags |= mode == somReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (mode == somCreate) flags |= SQLITE_OPEN_CREATE;
  const int rc = sqlite3_open_v2(UTF8Encode(fileName).c_str(), &FHandle, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails. The reason is read from it first,
    // because closing the handle discards it.
    const String reason = ErrorText(FHandle, rc);
    sqlite3_close(FHandle);
    FHandle = nullptr;
    throw EADOError(u"The database '%s' cannot be opened: %s", {fileName, reason});
  }
  // Set before the schema check, so that the check too waits for a lock held by another
  // connection.
  sqlite3_busy_timeout(FHandle, SqliteBusyTimeoutMs);
  // Reading the schema proves the file is a database SQLite can use, before anyone writes.
  const String check = u"SELECT count(*) FROM sqlite_master";
  // sqlite3_open_v2 does not read the file's content yet; this query is what makes SQLite do so.
  const int checked = sqlite3_exec(FHandle, UTF8Encode(check).c_str(), nullptr, nullptr, nullptr);
  if (checked != SQLITE_OK) {
    // The check is the opening's own statement: its text would tell the user nothing.
    String message = ErrorMessage(checked, u"");
    if (Damaged(checked)) message += u" The program has left it unchanged.";
    // The destructor does not run when the constructor throws, so the handle is closed here, after
    // the message has been built from it.
    sqlite3_close(FHandle);
    FHandle = nullptr;
    throw EADOError(message);
  }
}

bool SqliteFileDamaged(const String& fileName) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(UTF8Encode(fileName).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  bool damaged = false;
  if (rc == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
      // One step is enough: an intact file gives the single row "ok", and otherwise the first row
      // already names a problem.
      rc = sqlite3_step(check);
      // The check answers "ok" alone, or one row per problem it found.
      const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      damaged = rc == SQLITE_ROW && (answer == nullptr || std::strcmp(answer, "ok") != 0);
      // ROW and DONE are successes of the step; folding them into OK leaves only real failures for
      // the test by result code below.
      if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(check);
  }
  // Damage can also show as a failing open, prepare or step. Other failures, such as a locked
  // file, leave the answer false.
  damaged = damaged || TSqliteDatabase::Damaged(rc);
  sqlite3_close(db);
  return damaged;
}

// The v2 form accepts statements that are not finalized yet: SQLite keeps the connection until the
// last of them is gone.
TSqliteDatabase::~TSqliteDatabase() { sqlite3_close_v2(FHandle); }

bool TSqliteDatabase::ReadOnly() const { return sqlite3_db_readonly(FHandle, "main") == 1; }

void TSqliteDatabase::Exec(const String& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(FHandle, UTF8Encode(sql).c_str(), nullptr, nullptr, &message);
  // The message is freed unused because RaiseError fetches the same text from the connection.
  sqlite3_free(message);
  if (rc != SQLITE_OK) RaiseError(rc, sql);
}

Int64 TSqliteDatabase::Changes() const { return sqlite3_changes64(FHandle); }

Int64 TSqliteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(FHandle); }

// SQLite switches autocommit off at BEGIN and on again at COMMIT or ROLLBACK.
bool TSqliteDatabase::InTransaction() const { return sqlite3_get_autocommit(FHandle) == 0; }

// The low byte holds the primary code. SQLITE_CORRUPT_INDEX, for example, is 779, and 779 & 0xFF
// is 11, SQLITE_CORRUPT.
bool TSqliteDatabase::Damaged(int rc) { return (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB; }

String TSqliteDatabase::ErrorMessage(int rc, const String& sql) const {
  // Read first, while the connection still holds the text of the failure.
  String message = ErrorText(FHandle, rc);
  // The statement that met the damage means nothing to whoever has to mend the file; where the
  // file lies and what to do does.
  if (Damaged(rc))
    return u"The database file '" + FullPath(FFileName) + u"' is damaged and cannot be used (" + message +
           u"): restore it from a copy.";
  if ((rc & 0xFF) == SQLITE_READONLY)
    message = u"The database '" + FFileName + u"' is read-only: " + message;
  if ((rc & 0xFF) == SQLITE_IOERR) message = IoErrorText(FHandle, FFileName, message);
  if (!sql.empty()) message += u" (" + sql + u")";
  return message;
}

void TSqliteDatabase::RaiseError(int rc, const String& sql) const { throw EADOError(ErrorMessage(rc, sql)); }

TSqliteStatement::TSqliteStatement(TSqliteDatabase& db, const String& sql) : FDatabase(db), FSQL(sql) {
  const std::string text = UTF8Encode(sql);
  const char* tail = nullptr;
  // The tail pointer set here points into text, so text has to live until the tail has been
  // examined.
  const int rc = sqlite3_prepare_v3(db.Handle(), text.c_str(), static_cast<int>(text.size()),
                                    SQLITE_PREPARE_PERSISTENT, &FHandle, &tail);
  if (rc != SQLITE_OK) db.RaiseError(rc, sql);
  // Blank text or a mere comment prepares without error but yields no statement.
  if (!FHandle) throw EADOError(u"The command text contains no statement: %s", {sql});
  // What follows may only be blanks, semicolons and comments.
  sqlite3_stmt* next = nullptr;
  // SQLite itself judges the rest by trying to prepare it: "SELECT 1; -- done" passes because
  // nothing comes out, "SELECT 1; SELECT 2" does not. A rest that fails to compile is reported the
  // same way.
  const int tailRc = tail && *tail ? sqlite3_prepare_v2(db.Handle(), tail, -1, &next, nullptr) : SQLITE_OK;
  if (tailRc != SQLITE_OK || next) {
    sqlite3_finalize(next);
    // The destructor will not run after a throw from here, so the first statement is finalized
    // too.
    sqlite3_finalize(FHandle);
    FHandle = nullptr;
    throw EADOError(u"The command text holds more than one statement: %s", {sql});
  }
}

TSqliteStatement::~TSqliteStatement() { sqlite3_finalize(FHandle); }

// SQLite reports the largest parameter number, not how many markers occur: "?1" used twice counts
// as 1, a lone "?3" as 3.
int TSqliteStatement::ParameterCount() const { return sqlite3_bind_parameter_count(FHandle); }

String TSqliteStatement::ParameterName(int index) const {
  // SQLite gives no name for a plain "?" or an index out of range; both come back as an empty
  // string.
  const char* name = sqlite3_bind_parameter_name(FHandle, index);
  return name ? UTF8ToString(name) : String();
}

void TSqliteStatement::CheckBind(int rc, int index) {
  if (rc != SQLITE_OK)
    throw EADOError(u"Parameter %d cannot be set: %s (%s)",
                    {index, ErrorText(FDatabase.Handle(), rc), FSQL});
}

void TSqliteStatement::BindNull(int index) { CheckBind(sqlite3_bind_null(FHandle, index), index); }

void TSqliteStatement::BindInteger(int index, Int64 value) {
  CheckBind(sqlite3_bind_int64(FHandle, index, value), index);
}

void TSqliteStatement::BindFloat(int index, double value) {
  CheckBind(sqlite3_bind_double(FHandle, index, value), index);
}

void TSqliteStatement::BindText(int index, const String& value) {
  const std::string text = UTF8Encode(value);
  // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because text ends with this
  // method.
  CheckBind(sqlite3_bind_text64(FHandle, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
            index);
}

void TSqliteStatement::BindBlob(int index, const void* data, size_t size) {
  // A zero-length blob is still a blob, not Null.
  static const char empty = 0;
  // A null pointer would bind Null, hence the address of a dummy byte when the size is 0. SQLite
  // copies the data, so the caller may release it at once.
  CheckBind(sqlite3_bind_blob64(FHandle, index, size ? data : &empty, size, SQLITE_TRANSIENT), index);
}

// Reset keeps the bound values; this is what sets them back to Null.
void TSqliteStatement::ClearBindings() { sqlite3_clear_bindings(FHandle); }

bool TSqliteStatement::Step() {
  const int rc = sqlite3_step(FHandle);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) {
    // Resetting at the end releases the statement's hold on the database and makes it ready for
    // new values. A further Step after false therefore runs the statement again from the start.
    sqlite3_reset(FHandle);
    return false;
  }
  // The reset reports the failed step's error once more, so its text is still on the connection
  // for RaiseError.
  sqlite3_reset(FHandle);
  FDatabase.RaiseError(rc, FSQL);
}

void TSqliteStatement::Execute() {
  while (Step()) {
  }
}

void TSqliteStatement::Reset() { sqlite3_reset(FHandle); }

bool TSqliteStatement::ReadOnly() const { return sqlite3_stmt_readonly(FHandle) != 0; }

int TSqliteStatement::ColumnCount() const { return sqlite3_column_count(FHandle); }

String TSqliteStatement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(FHandle, column);
  return name ? UTF8ToString(name) : String();
}

String TSqliteStatement::ColumnDeclType(int column) const {
  const char* type = sqlite3_column_decltype(FHandle, column);
  return type ? UTF8ToString(type) : String();
}

TSqliteValueType TSqliteStatement::ColumnType(int column) const {
  // This is the type of the value in the current row, not of the column, so it can differ from row
  // to row. Ask before reading the value in another form, as a conversion makes SQLite's answer
  // undefined.
  switch (sqlite3_column_type(FHandle, column)) {
    case SQLITE_INTEGER: return svInteger;
    case SQLITE_FLOAT: return svFloat;
    case SQLITE_TEXT: return svText;
    case SQLITE_BLOB: return svBlob;
    default: return svNull;
  }
}

Int64 TSqliteStatement::ColumnInteger(int column) const { return sqlite3_column_int64(FHandle, column); }

double TSqliteStatement::ColumnFloat(int column) const { return sqlite3_column_double(FHandle, column); }

String TSqliteStatement::ColumnText(int column) const { return UTF8ToString(ColumnUTF8(column)); }

std::string_view TSqliteStatement::ColumnUTF8(int column) const {
  // The text is requested before its length, since sqlite3_column_bytes then counts the UTF-8
  // form. Using the length also keeps text with embedded zeros whole.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FHandle, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(FHandle, column))) : std::string_view();
}

RawByteString TSqliteStatement::ColumnBlob(int column) const {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(FHandle, column));
  const int size = sqlite3_column_bytes(FHandle, column);
  // SQLite returns a null pointer for Null and for a zero-length blob alike; both become an empty
  // string here, and ColumnType tells them apart.
  return data ? RawByteString(data, size) : RawByteString();
}
