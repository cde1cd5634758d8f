#include "app/DatabaseFailure.h"

#include <filesystem>
#include <optional>

#include "app/store/TestTables.h"
#include "platform/data/AdoConnection.h"
#include "platform/data/AdoSqlite.h"
#include "platform/system/FileNameText.h"
#include "platform/system/StringList.h"

namespace {

// The way on for a file that is not the program's database: the file stays for whoever owns it.
constexpr const Char* kPutTheDatabaseThere =
    u"Move it aside to start with a new database, or put the program's db.mdb in its place.";

constexpr const Char* kNeededTables[] = {kTestTable, kSampleTable};

String FullPath(const String& FileName) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(FileNameToBytes(FileName), error);
  return error ? FileName : FileNameToString(path.string());
}

// Empty (which SQLite would take for a new database without the program's tables), not an SQLite
// database, or one SQLite finds damaged.
bool Damaged(const String& FileName) {
  const std::filesystem::path path(FileNameToBytes(FileName));
  std::error_code error;
  if (std::filesystem::file_size(path, error) == 0 && !error) return true;
  return SqliteFileDamaged(FileName);
}

// The first of the program's tables that the database lacks; nothing when it has them, or when
// it cannot be read to tell.
std::optional<String> MissingTable(const String& FileName) {
  try {
    TADOConnection db(nullptr);
    db.SetConnectionString(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + FileName + u";");
    db.SetLoginPrompt(false);
    db.SetMode(cmRead);
    db.Open();
    TStringList tables;
    db.GetTableNames(&tables);
    for (const Char* table : kNeededTables)
      if (tables.IndexOf(table) < 0) return String(table);
  } catch (Exception&) {
    // The error that stopped the start says why it cannot be read.
  }
  return std::nullopt;
}

}  // namespace

String StartupFailureMessage(const String& FileName, const Exception& E) {
  if (dynamic_cast<const EDatabaseError*>(&E) == nullptr) return E.Message();
  const String path = FullPath(FileName);
  using std::filesystem::file_type;
  std::error_code error;
  // A file whose kind cannot be told (a folder on the way refused) is left to SQLite's reason below.
  const file_type type = std::filesystem::status(FileNameToBytes(FileName), error).type();
  if (type == file_type::not_found)
    return u"The database file '" + path +
           u"' does not exist. Start the program in the folder that holds its db.mdb, or restore the file there "
           u"from a copy.";
  if (type != file_type::regular && type != file_type::none)
    return u"'" + path + u"' is " + (type == file_type::directory ? u"a folder" : u"a special file") +
           u", not the program's database file. " + kPutTheDatabaseThere;
  if (Damaged(FileName))
    return u"The database file '" + path +
           u"' is damaged and cannot be used: restore it from a copy, or move it aside to start with a new one. "
           u"The program has left it unchanged.";
  if (const auto missing = MissingTable(FileName))
    return u"The database file '" + path + u"' is not this program's database: it has no table " + *missing + u". " +
           kPutTheDatabaseThere + u" The program has left it unchanged.";
  return u"The database file '" + path + u"' could not be opened (" + E.Message() +
         u"). Check that you may read and write it and that no other program is writing to it, then start the "
         u"program again.";
}
