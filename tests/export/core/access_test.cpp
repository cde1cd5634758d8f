// The database table exporter into SQLite files through the platform's ADO components: its
// statements, the awkward table read back by sqlite3 with values (not display texts), reuse of
// an existing table, refused files and passwords, stamped names, aborts.

#include <sys/stat.h>

#include "export/core/ADO_QExport4Access.h"
#include "export/core/QExport4Locale.h"
#include "tests/export/core/FormatFixture.h"

using namespace QExport4Test;

namespace {

// Exports an in-memory table to a SQLite file and reads that file back with the sqlite3 program,
// so the result is judged by something other than the exporter. SetUp joins table, formats and
// file name; a test then adds fields, adds rows and opens the table before it calls Execute. A
// second Execute within a test meets the file the first one left, which is how reuse, rollback and
// repeated failures are checked. The exporter's handlers are set to throw or abort at a chosen
// row.
class ExportAccess : public ::testing::Test {
protected:
  void SetUp() override {
    Exporter.SetDataSet(&Table);
    UseProgramFormats(Exporter.Formats());
    // The exporter gets the path here once. A test that assigns Database later must call
    // SetDatabaseName again, or Rows would read a different file from the one written.
    Exporter.SetDatabaseName(UTF8ToString(Database));
  }
  // The rows of the table as sqlite3 prints them.
  std::string Rows(const std::string& select) {
    // Passing the query in a file spares it shell quoting, so it may hold both kinds of quotes.
    // The unnamed stream is closed at the end of this statement, before sqlite3 reads the file.
    // Errors of sqlite3 come back in the same text and so show up in a failed comparison.
    std::ofstream(Folder / "query.sql") << select;
    return RunTool("sqlite3 -separator '|' " + Database + " < " + (Folder / "query.sql")).Output;
  }
  TTestFolder Folder;
  // Members are initialised in the order they are declared, so Folder has to stay above this line.
  std::string Database = Folder / "db.mdb";
  TMemoryDataSet Table{nullptr};
  TADO_QExport4Access Exporter{nullptr};
  TUserCodePages WesternUser{"en_US"};
};

}  // namespace

TEST_F(ExportAccess, StatementsOfTheProgramsSampleTable) {
  Table.AddFieldDef(u"PID", ftInteger);
  Table.AddFieldDef(u"测试时间", ftDateTime);
  Table.AddFieldDef(u"测试数据", ftFloat);
  Table.AddRow({Variant(1), Variant::FromDateTime(EncodeDateTime(2024, 1, 31, 12, 30, 0, 0)), Variant(12.25)});
  Table.Open();
  Exporter.Execute();
  EXPECT_EQ(UTF8Encode(Exporter.CreateTableText()),
            "create table [ExportResult] ([PID] integer,[测试时间] datetime,[测试数据] double)");
  EXPECT_EQ(UTF8Encode(Exporter.InsertText()),
            "insert into [ExportResult]([PID],[测试时间],[测试数据]) values(:PARAM0,:PARAM1,:PARAM2)");
  // typeof tells a stored number from a text that merely looks the same: "real" means 12.25
  // arrived as a floating-point value.
  EXPECT_EQ(Rows("select PID, 测试数据, typeof(测试数据) from ExportResult;"), "1|12.25|real\n");
}

TEST_F(ExportAccess, SQLiteReadsTheValuesOfTheAwkwardTable) {
  REQUIRE_PROGRAM("sqlite3");
  FillMarkup(Table);
  Table.Open();
  Exporter.Execute();
  // Amounts come back as 1234.5, without the thousand separator a display text would have. Row 3
  // holds nulls, which sqlite3 prints as empty cells, hence "3||||". The bytes of Data are
  // compared through hex because they include a zero byte.
  EXPECT_EQ(Rows("select ID, Amount, Day, Note, hex(Data) from ExportResult order by ID;"),
            "1|1234.5|2024-01-31 00:00:00|<b>Ann & \"Bob\"</b> it's|00FF3C2627225C807A\n"
            "2|-98765.25|1999-12-31 00:00:00|拉力测试 中文|\n"
            "3||||\n"
            "4|0.5|2000-02-29 00:00:00|two\r\nlines|706C61696E206279746573\n"
            "5|1000000.0|2023-07-04 00:00:00|50% of $3 #1 a_b ^2 ~ \\ {x}|\n");
  EXPECT_NE(Rows(".schema ExportResult").find("[Amount] double"), std::string::npos) << Rows(".schema");
}

TEST_F(ExportAccess, AnExistingTableIsReusedWhateverItsNamesCaseOrBrackets) {
  Table.AddFieldDef(u"ID", ftInteger);
  Table.AddRow({Variant(7)});
  Table.Open();
  Exporter.SetTableName(u"T");
  Exporter.Execute();
  // Differs from T in both case and brackets, yet must lead to the same table: one row from each
  // run gives the count of 2. The insert statement shows that brackets already present are not
  // added again.
  Exporter.SetTableName(u"[t]");
  Exporter.Execute();
  EXPECT_EQ(UTF8Encode(Exporter.InsertText()), "insert into [t]([ID]) values(:PARAM0)");
  EXPECT_EQ(Rows("select count(*) from T;"), "2\n");
}

// A caption holding "]" is one column name: it neither stops the export nor adds columns.
TEST_F(ExportAccess, CaptionsHoldingAClosingBracketStayOneName) {
  REQUIRE_PROGRAM("sqlite3");
  Table.AddFieldDef(u"A]B", ftInteger);
  Table.AddFieldDef(u"x] integer, [injected", ftWideString, 10);
  Table.AddRow({Variant(1), Variant(u"one")});
  Table.Open();
  Exporter.SetTableName(u"T]1");
  Exporter.Execute();
  // Inside brackets a "]" is written twice, so A]B becomes [A]]B]. The query below shows that the
  // stored column names have the single bracket again.
  EXPECT_EQ(UTF8Encode(Exporter.CreateTableText()),
            "create table [T]]1] ([A]]B] integer,[x]] integer, [injected] nvarchar(10))");
  EXPECT_EQ(Rows("select name from pragma_table_info('T]1') order by cid;"), "A]B\nx] integer, [injected\n");
  // Double quotes are used here because SQLite ends a bracketed name at its first "]".
  EXPECT_EQ(Rows("select * from \"T]1\";"), "1|one\n");
  Exporter.Execute();  // the table found again by its name
  EXPECT_EQ(Rows("select count(*) from \"T]1\";"), "2\n");
}

TEST_F(ExportAccess, StringColumnsUpTo255CharactersAreText) {
  // The two sizes lie on either side of the limit. The declared size decides, not the content:
  // both values are one character long.
  Table.AddFieldDef(u"A", ftWideString, 255);
  Table.AddFieldDef(u"B", ftWideString, 256);
  Table.AddRow({Variant(u"a"), Variant(u"b")});
  Table.Open();
  Exporter.Execute();
  EXPECT_EQ(UTF8Encode(Exporter.CreateTableText()), "create table [ExportResult] ([A] nvarchar(255),[B] memo)");
}

TEST_F(ExportAccess, FilesThatAreNoDatabaseAndPasswordsAreRefused) {
  Table.AddFieldDef(u"ID", ftInteger);
  Table.AddRow({Variant(1)});
  Table.Open();
  const String message = LoadLocaleString(34903);
  std::ofstream(Database) << "plain text, not a database";
  try {
    Exporter.Execute();
    ADD_FAILURE() << "no error";
  } catch (const EAccessCreateDataBase& e) {
    // Only the start is compared, since the reason is appended to the localized message.
    EXPECT_EQ(e.Message().substr(0, message.size()), message);
    EXPECT_GT(e.Message().size(), message.size() + 5) << "the reason follows";
  }
  EXPECT_EQ(ReadFile(Database), "plain text, not a database");

  // With the text file gone, the password is the only cause left for a refusal, and the last check
  // shows that no file is left behind.
  std::filesystem::remove(Database);
  Exporter.SetPassword(u"secret");
  EXPECT_THROW(Exporter.Execute(), EAccessCreateDataBase);
  EXPECT_FALSE(std::filesystem::exists(Database));
}

TEST_F(ExportAccess, AMissingFolderIsCreated) {
  Table.AddFieldDef(u"ID", ftInteger);
  Table.AddRow({Variant(1)});
  Table.Open();
  Database = Folder / "new/folder/db.mdb";
  Exporter.SetDatabaseName(UTF8ToString(Database));
  Exporter.Execute();
  EXPECT_EQ(Rows("select ID from ExportResult;"), "1\n");
}

// A folder that takes no new file is named in the error, whether the database is still to be
// made or is there already (its journal would be a new file); the database stays as it was.
TEST_F(ExportAccess, AFolderThatCannotBeWrittenIsNamed) {
  Table.AddFieldDef(u"ID", ftInteger);
  Table.AddRow({Variant(1)});
  Table.Open();
  const std::string locked = Folder / "locked";
  std::filesystem::create_directories(locked);
  // Made while the folder is still writable, so that the loop below has a database that already
  // exists.
  Exporter.SetDatabaseName(UTF8ToString(locked + "/existing.mdb"));
  Exporter.Execute();
  // Root writes through permission bits, so as root the folder is made immutable instead.
  const bool root = geteuid() == 0;
  // A skip leaves here before the restoring object exists, which is fine because the folder was
  // not changed.
  if (root ? std::system(("chattr +i '" + locked + "' 2>/dev/null").c_str()) != 0 : chmod(locked.c_str(), 0555) != 0)
    GTEST_SKIP() << "cannot make the folder read-only on this file system";
  // The destructor runs however the test ends, and before the fixture deletes its folder. The
  // immutable flag has to go first, as chmod fails on a folder that still has it.
  struct TRestore {
    std::string Folder;
    bool Root;
    ~TRestore() {
      if (Root && std::system(("chattr -i '" + Folder + "'").c_str()) != 0) ADD_FAILURE() << "chattr -i";
      chmod(Folder.c_str(), 0755);
    }
  } restore{locked, root};
  const std::string before = ReadFile(locked + "/existing.mdb");
  for (const char* name : {"new.mdb", "existing.mdb"}) {
    Exporter.SetDatabaseName(UTF8ToString(locked + "/" + name));
    try {
      Exporter.Execute();
      ADD_FAILURE() << name << ": no error";
    } catch (const EAccessCreateDataBase& e) {
      EXPECT_EQ(UTF8Encode(e.Message()), "The folder \"" + locked +
                                              "\" cannot be written: choose another folder for the database, or allow "
                                              "writing there.")
          << name;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(locked + "/new.mdb"));
  EXPECT_EQ(ReadFile(locked + "/existing.mdb"), before);
}

// One transaction: a failure part way leaves neither a half-filled new table nor some of the
// rows in an existing one.
TEST_F(ExportAccess, AFailurePartWayLeavesTheDatabaseAsItWas) {
  REQUIRE_PROGRAM("sqlite3");
  Table.AddFieldDef(u"ID", ftInteger);
  for (int i = 1; i <= 4; ++i) Table.AddRow({Variant(i)});
  Table.Open();
  auto failAtThirdRow = [](TObject*, Integer n) {
    // Records are counted from 0, so 2 is the third row.
    if (n == 2) throw Exception(u"The disk is full.");
  };
  Exporter.OnExportedRecord = failAtThirdRow;
  EXPECT_THROW(Exporter.Execute(), Exception);
  // The table itself must be missing, not just empty: its creation is rolled back together with
  // the rows.
  EXPECT_EQ(Rows("select count(*) from sqlite_master where name = 'ExportResult';"), "0\n");

  Exporter.OnExportedRecord = nullptr;
  // A complete run puts 4 rows in the table. The failing run after it must add none, so the count
  // stays 4.
  Exporter.Execute();
  Exporter.OnExportedRecord = failAtThirdRow;
  EXPECT_THROW(Exporter.Execute(), Exception);
  EXPECT_EQ(Rows("select count(*) from ExportResult;"), "4\n");
}

TEST_F(ExportAccess, AStampedNameIsTheFileWritten) {
  Table.AddFieldDef(u"ID", ftInteger);
  // No rows are added: the file is written for an empty table too.
  Table.Open();
  Exporter.SetAppendDateTimeToDatabaseName(true);
  Exporter.Execute();
  // The stamp goes into ExportedDatabaseName only; the name that was set stays unchanged.
  EXPECT_EQ(Exporter.DatabaseName(), UTF8ToString(Database));
  EXPECT_NE(Exporter.ExportedDatabaseName(), Exporter.DatabaseName());
  EXPECT_TRUE(std::filesystem::exists(UTF8Encode(Exporter.ExportedDatabaseName())));
  EXPECT_FALSE(std::filesystem::exists(Database));
}

TEST_F(ExportAccess, AbortAfterTwoRowsKeepsThem) {
  Table.AddFieldDef(u"ID", ftInteger);
  for (int i = 1; i <= 4; ++i) Table.AddRow({Variant(i)});
  Table.Open();
  Exporter.OnExportedRecord = [this](TObject*, Integer n) {
    // Unlike an exception, an abort commits what is done: 1 is the second record, so rows 1 and 2
    // remain.
    if (n == 1) Exporter.Abort();
  };
  Exporter.Execute();
  EXPECT_EQ(Rows("select ID from ExportResult;"), "1\n2\n");
  // Removed so that the final check can tell whether the second run made a file.
  std::filesystem::remove(Database);
  Exporter.OnExportedRecord = nullptr;
  Exporter.OnBeginExport = [this](TObject*) { Exporter.Abort(); };
  Exporter.Execute();
  EXPECT_FALSE(std::filesystem::exists(Database));
}

TEST_F(ExportAccess, OptionsFileKeepsEveryOption) {
  Exporter.SetTableName(u"[Samples]");
  Exporter.SetAutoCreateDatabase(false);
  Exporter.SetAutoCreateTable(false);
  Exporter.SetShowFile(true);
  Exporter.SetPrintFile(true);
  Exporter.SetAppendDateTimeToDatabaseName(true);
  Exporter.SetFileVersion(afvAccess2007);
  const String file = UTF8ToString(Folder / "access.ini");
  Exporter.SavePropertiesToFile(file);
  // A second exporter is loaded, so its values can only come from the file or its own defaults.
  TADO_QExport4Access loaded(nullptr);
  loaded.LoadPropertiesFromFile(file);
  EXPECT_EQ(loaded.DatabaseName(), UTF8ToString(Database));
  EXPECT_EQ(loaded.TableName(), u"[Samples]");
  EXPECT_FALSE(loaded.AutoCreateDatabase());
  EXPECT_FALSE(loaded.AutoCreateTable());
  EXPECT_TRUE(loaded.ShowFile());
  EXPECT_TRUE(loaded.PrintFile());
  EXPECT_TRUE(loaded.AppendDateTimeToDatabaseName());
  EXPECT_EQ(loaded.FileVersion(), afvAccess2007);
  // Built from the loaded version and file name, with the path in double quotes.
  EXPECT_EQ(UTF8Encode(loaded.ConnectionString()),
            "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=\"" + Database + "\"");
}
