// The connection: its connection string, which files it opens and which it refuses untouched,
// read-only and locked databases, transactions, table names and opening after a form loads.

#include <sys/stat.h>

#include "ado_test_support.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Properties.h"
#include "platform/data/AdoCommand.h"
#include "platform/data/AdoConnection.h"
#include "platform/data/AdoConnectionString.h"
#include "platform/data/AdoDataSet.h"
#include "platform/system/FileUtils.h"
#include "platform/system/StringList.h"
#include "platform/TestSupport.h"

namespace {

// Expected values and error texts in these tests are narrow strings, so a String is turned into
// UTF-8 before it is compared with one or handed to SCOPED_TRACE.
std::string Utf8(const String& s) { return UTF8Encode(s); }

// Relative names must come back joined to the current directory and absolute ones unchanged. The
// directory is read back from the system after the change, not taken from dir.Path(), because the
// two spellings can differ, for instance when the folder is reached through a symbolic link.
TEST(AdoConnectionString, AcceptsTheProviderStringsAsTheProgramsWriteThem) {
  TAdoTempDir dir;
  TCurrentDir cwd(dir.Path());
  const String here = UTF8ToString(std::filesystem::current_path().string());
  struct TCase {
    const char16_t* Text;
    // The value with its quoting removed but otherwise as written: 'it''s.mdb' gives it's.mdb,
    // because a doubled quote inside quotes stands for one. FileName is the absolute path made
    // from it.
    const char16_t* DataSource;
    String FileName;
  } cases[] = {
      {u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;Persist Security Info=False;", u"db.mdb",
       here + u"/db.mdb"},
      {u"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=\"/data/a b;c.accdb\"", u"/data/a b;c.accdb",
       u"/data/a b;c.accdb"},
      {u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"sub/x.mdb\";Jet OLEDB:Database Password=", u"sub/x.mdb",
       here + u"/sub/x.mdb"},
      {u" provider = microsoft.jet.oledb.4.0 ; DATA SOURCE = 'it''s.mdb' ", u"it's.mdb", here + u"/it's.mdb"},
      {u"Provider=Microsoft.ACE.OLEDB.16.0;Data Source=测试.mdb", u"测试.mdb", here + u"/测试.mdb"},
  };
  // The test creates none of the named files, so parsing has to succeed without looking for them.
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf8(c.Text));
    const TJetConnectionInfo info = ParseJetConnectionString(c.Text);
    EXPECT_EQ(Utf8(info.DataSource), Utf8(c.DataSource));
    EXPECT_EQ(Utf8(info.FileName), Utf8(c.FileName));
  }
}

// Several cases sit next to an accepted one in the test above: an empty database password passes
// but "secret" is refused, and ACE 12.0 and 16.0 pass but 11.0 is refused.
TEST(AdoConnectionString, RefusesWhatItCannotServeAndSaysWhy) {
  struct TCase {
    const char16_t* Text;
    const char* Reason;
  } cases[] = {
      {u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;Jet OLEDB:Database Password=secret", "password"},
      {u"Provider=SQLOLEDB;Data Source=server", "SQLOLEDB"},
      {u"Provider=Microsoft.ACE.OLEDB.11.0;Data Source=db.mdb", "cannot be found"},
      {u"Data Source=db.mdb", "no provider"},
      {u"Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False", "no Data Source"},
      {u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"db.mdb", "unclosed quote"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf8(c.Text));
    // Only a fragment of the message is matched, so the wording around it may change, but the
    // fragment must still tell the user which part of the string was at fault.
    EXPECT_NE(WhatOf<EADOError>([&] { ParseJetConnectionString(c.Text); }).find(c.Reason), std::string::npos);
  }
}

class AdoConnectionTest : public ::testing::Test {
protected:
  // The sqlite3 command makes the database, so the tests start from a file that the code under
  // test did not write. FConnection is set up but left closed; the first Open or Execute, or
  // opening a table attached to it, opens it. Tests can therefore still change its settings, as
  // the cmRead test does.
  void SetUp() override {
    FFile = FDir.File("db.mdb");
    Sqlite3(FFile, "CREATE TABLE t(a integer, b text); INSERT INTO t VALUES(1, 'one');");
    FConnection.SetConnectionString(JetConnectionString(FFile));
    FConnection.SetLoginPrompt(false);
  }
  // Counts through the sqlite3 command and not through FConnection, so it sees only what has been
  // committed to the file. The command's output keeps its line end, hence expected values such as
  // "2\n".
  std::string Count() { return Sqlite3(FFile, "SELECT count(*) FROM t;"); }

  // Members are destroyed in reverse order, so FConnection goes before the folder that holds its
  // open file. Keep FDir first.
  TAdoTempDir FDir;
  std::string FFile;
  TADOConnection FConnection{nullptr};
};

TEST_F(AdoConnectionTest, FilesThatAreNoSqliteDatabaseAreRefusedAndLeftByteIdentical) {
  // The length is given because the literal contains zero bytes; without it the string would stop
  // at the first one and be empty. The parts are 4 + 15 + 5 = 24 bytes, and the filler brings the
  // file to 4096.
  const std::string jet = std::string("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24) +
                          std::string(4072, '\x5a');
  // The last two cases come close to a real database: "SQLite" is only the start of the 16-byte
  // header, and "SQLite format 2" differs from the genuine "SQLite format 3" in one character. A
  // check of the first few letters would let both through.
  struct TCase {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"jet.mdb", jet},
      {"notes.mdb", "just some text, not a database\n"},
      {"short.mdb", "SQLite"},
      {"almost.mdb", std::string("SQLite format 2\0", 16) + std::string(1008, '\0')},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string file = FDir.File(c.Name);
    WriteFileBytes(file, c.Bytes);
    TADOConnection connection(nullptr);
    connection.SetConnectionString(JetConnectionString(file));
    const std::string message = WhatOf<EADOError>([&] { connection.Open(); });
    EXPECT_NE(message.find("not an SQLite database"), std::string::npos) << message;
    EXPECT_NE(message.find(c.Name), std::string::npos) << message;
    EXPECT_FALSE(connection.Connected());
    // Nor does making a database there (as the exporter's catalog create would) touch it.
    EXPECT_THROW(TSqliteDatabase(UTF8ToString(file), somCreate), EADOError);
    // Compared after both attempts, the open and the create, so a write by either of them would
    // show. The journal check below covers the side file SQLite makes when it starts to change a
    // database.
    EXPECT_EQ(ReadFileBytes(file), c.Bytes);
    EXPECT_FALSE(std::filesystem::exists(file + "-journal"));
  }
}

TEST_F(AdoConnectionTest, MissingFilesAndFoldersAreRefusedWithoutCreatingAnything) {
  TADOConnection connection(nullptr);
  connection.SetConnectionString(JetConnectionString(FDir.File("missing.mdb")));
  EXPECT_NE(WhatOf<EADOError>([&] { connection.Open(); }).find("Could not find file"), std::string::npos);
  // SQLite can create an empty database when it opens a name that does not exist, so the error
  // alone is not enough: the file must still be absent afterwards.
  EXPECT_FALSE(std::filesystem::exists(FDir.File("missing.mdb")));

  std::filesystem::create_directory(FDir.File("folder.mdb"));
  // The same connection takes a new string after the failed open. A folder does exist under its
  // name, so it gets a different message from a missing file.
  connection.SetConnectionString(JetConnectionString(FDir.File("folder.mdb")));
  EXPECT_NE(WhatOf<EADOError>([&] { connection.Open(); }).find("not a database file"), std::string::npos);
}

TEST_F(AdoConnectionTest, RelativeDataSourceIsFoundInTheCurrentDirectory) {
  // The directory has to be changed before the connection opens, since "db.mdb" means the
  // fixture's file only from inside its folder. FConnection is not used because its string already
  // holds the path SetUp gave it.
  TCurrentDir cwd(FDir.Path());
  TADOConnection connection(nullptr);
  connection.SetConnectionString(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;Persist Security Info=False;");
  connection.Open();
  TStringList names;
  connection.GetTableNames(&names);
  EXPECT_EQ(Utf8(names.CommaText()), "t");
}

TEST_F(AdoConnectionTest, TableNamesLeaveOutSqlitesOwnTablesUnlessAsked) {
  FConnection.Execute(u"create table [测试列表] ([SID] integer)");
  FConnection.Execute(u"create table Zeta (id integer primary key autoincrement, x text)");
  FConnection.Execute(u"insert into Zeta(x) values('a')");  // makes sqlite_sequence
  FConnection.Execute(u"create view alpha as select * from t");
  TStringList names;
  FConnection.GetTableNames(&names);
  // Views are listed with the tables and the order ignores case: by plain character codes Zeta
  // would come before alpha and t.
  EXPECT_EQ(Utf8(names.CommaText()), "alpha,t,Zeta,测试列表");
  FConnection.GetTableNames(&names, true);
  EXPECT_EQ(names.IndexOf(u"sqlite_sequence") >= 0, true);
  // The list still holds the table names of the call before, so the exact match below also shows
  // that the call replaces the contents and does not append.
  FConnection.GetFieldNames(u"Zeta", &names);
  EXPECT_EQ(Utf8(names.CommaText()), "id,x");
}

TEST_F(AdoConnectionTest, ExecuteReportsChangedRowsAndRaisesTheDataAccessError) {
  EXPECT_EQ(FConnection.Execute(u"insert into t values (2, 'two')"), 1);
  EXPECT_EQ(FConnection.Execute(u"update t set b = 'x'"), 2);
  // SQLite's own change counter is not reset by a select and would still say 2 from the update, so
  // a statement that changes nothing has to be reported as 0 separately.
  EXPECT_EQ(FConnection.Execute(u"select * from t"), 0);
  // A trailing comment and an empty statement after the semicolon do not count as a second
  // statement, unlike the "drop table" below.
  EXPECT_EQ(FConnection.Execute(u"delete from t where a = 2; -- the second row\n;"), 1);
  FConnection.Execute(u"insert into t values (2, 'two')");
  EXPECT_NE(WhatOf<EADOError>([&] { FConnection.Execute(u"insert into t (missing) values (1)"); }).find("missing"),
            std::string::npos);
  EXPECT_NE(WhatOf<EADOError>([&] { FConnection.Execute(u"delete from t; drop table t"); }).find("more than one"),
            std::string::npos);
  // One row at the start, plus one, minus one, plus one makes 2. Had the first half of "delete
  // from t; drop table t" been run before the refusal, the table would be empty.
  EXPECT_EQ(Count(), "2\n");
}

TEST_F(AdoConnectionTest, TransactionsNestCommitAndRollBack) {
  EXPECT_FALSE(FConnection.InTransaction());
  // The connection is opened first so that the error is about the missing transaction and not
  // about a closed connection.
  EXPECT_NE(WhatOf<EADOError>([&] { FConnection.Open(); FConnection.CommitTrans(); }).find("No transaction"),
            std::string::npos);
  // BeginTrans returns the nesting level, 1 for the outer transaction and 2 for the inner one.
  EXPECT_EQ(FConnection.BeginTrans(), 1);
  FConnection.Execute(u"insert into t values (2, 'kept')");
  EXPECT_EQ(FConnection.BeginTrans(), 2);
  FConnection.Execute(u"insert into t values (3, 'dropped')");
  // Undoes the inner level only: row 3 goes, while row 2 stays pending in the outer transaction
  // until CommitTrans. That is why the file then holds rows 1 and 2.
  FConnection.RollbackTrans();
  EXPECT_TRUE(FConnection.InTransaction());
  FConnection.CommitTrans();
  EXPECT_FALSE(FConnection.InTransaction());
  EXPECT_EQ(Sqlite3(FFile, "SELECT a FROM t ORDER BY a;"), "1\n2\n");

  FConnection.BeginTrans();
  FConnection.Execute(u"insert into t values (4, 'lost')");
  FConnection.RollbackTrans();
  FConnection.BeginTrans();
  FConnection.Execute(u"insert into t values (5, 'closed')");
  FConnection.Close();  // an open transaction does not outlive the connection
  EXPECT_FALSE(FConnection.InTransaction());
  EXPECT_EQ(Sqlite3(FFile, "SELECT a FROM t ORDER BY a;"), "1\n2\n");
}

TEST_F(AdoConnectionTest, ALockedDatabaseRaisesAndLosesNothingCommitted) {
  FConnection.Execute(u"insert into t values (2, 'committed')");
  TADOConnection other(nullptr);
  other.SetConnectionString(JetConnectionString(FFile));
  other.Open();
  other.BeginTrans();
  // SQLite lets one connection write at a time. This uncommitted insert makes sure that the other
  // connection holds the write lock, whatever BeginTrans itself has taken.
  other.Execute(u"insert into t values (9, 'holds the write lock')");

  EXPECT_NE(WhatOf<EADOError>([&] { FConnection.Execute(u"insert into t values (3, 'blocked')"); }).find("locked"),
            std::string::npos);
  other.RollbackTrans();
  EXPECT_EQ(Sqlite3(FFile, "SELECT a FROM t ORDER BY a;"), "1\n2\n");
  // The connection that was refused works again without being reopened once the lock is gone: rows
  // 1, 2 and 3 make the count 3.
  FConnection.Execute(u"insert into t values (3, 'after the lock')");
  EXPECT_EQ(Count(), "3\n");
}

TEST_F(AdoConnectionTest, AReadOnlyDatabaseRaisesOnWritesAndKeepsItsRows) {
  const std::string before = ReadFileBytes(FFile);
  // Root writes through permission bits, so as root the file is made immutable instead.
  const bool root = geteuid() == 0;
  if (root) {
    if (std::system(("chattr +i " + ShellQuote(FFile) + " 2>/dev/null").c_str()) != 0)
      GTEST_SKIP() << "cannot make the file read-only for root on this file system";
  } else {
    chmod(FFile.c_str(), 0444);
  }
  // The destructor puts the file back however the test ends, also after a failed assertion. As a
  // local it runs before the fixture's members are destroyed, which matters because an immutable
  // file cannot be deleted. It reports trouble with ADD_FAILURE, since a destructor should not
  // throw.
  struct TRestore {
    std::string File;
    bool Root;
    ~TRestore() {
      if (Root && std::system(("chattr -i " + ShellQuote(File)).c_str()) != 0) ADD_FAILURE() << "chattr -i";
      chmod(File.c_str(), 0644);
    }
  } restore{FFile, root};

  // Opening must succeed on a file that cannot be written; only the writes are refused, both
  // through Execute and through a table.
  FConnection.Open();
  const std::string message = WhatOf<EADOError>([&] { FConnection.Execute(u"insert into t values (2, 'no')"); });
  EXPECT_NE(message.find("read-only"), std::string::npos) << message;
  TADOTable table(nullptr);
  table.SetConnection(&FConnection);
  table.SetTableName(u"t");
  table.Open();
  table.Append();
  table.FieldByName(u"a")->SetAsInteger(7);
  EXPECT_THROW(table.Post(), EDatabaseError);
  // The failed Post leaves the new row in the insert buffer, so it is cancelled before the count
  // is taken; only the fixture's row remains.
  table.Cancel();
  EXPECT_EQ(table.RecordCount(), 1);
  table.Close();
  // Closed before the comparison, so that anything written on closing would be noticed too.
  FConnection.Close();
  EXPECT_EQ(ReadFileBytes(FFile), before);
}

TEST_F(AdoConnectionTest, ReadModeOpensTheFileWithoutWriting) {
  // The file itself is writable here, so the refusal can come only from the mode, which is set
  // before the connection opens.
  FConnection.SetMode(cmRead);
  FConnection.Open();
  EXPECT_NE(WhatOf<EADOError>([&] { FConnection.Execute(u"delete from t"); }).find("read-only"), std::string::npos);
  EXPECT_EQ(Count(), "1\n");
}

TEST_F(AdoConnectionTest, ClosingTheConnectionClosesItsDataSets) {
  TADOTable table(nullptr);
  table.SetConnection(&FConnection);
  table.SetTableName(u"t");
  table.Open();  // opens the connection too
  EXPECT_TRUE(FConnection.Connected());
  EXPECT_EQ(FConnection.DataSetCount(), 1);
  FConnection.Close();
  EXPECT_FALSE(table.Active());
  {
    // The table is attached to a connection that is destroyed first. The connection has to clear
    // the table's pointer on its way out, otherwise the table would be left with a dangling one.
    TADOConnection shortLived(nullptr);
    table.SetConnection(&shortLived);
  }
  EXPECT_EQ(table.Connection(), nullptr);
}

// The main window's database components as its form streams them: Connected comes before the
// connection string, so it only takes effect once the form is loaded.
class TAdoTestModule : public TComponent {
  PUBLISHED_CLASS(TAdoTestModule)
  using TComponent::TComponent;
};

const TClassInfo& TAdoTestModule::StaticClassInfo() {
  // Built once, on the first call, and shared by all instances; being static, it keeps the
  // returned reference valid.
  static const TClassInfo info = TClassBuilder<TAdoTestModule, TComponent>(u"TAdoTestModule").Build();
  return info;
}

const char16_t kModule[] =
    u"object Module: TAdoTestModule\n"
    u"  object ADOConnection1: TADOConnection\n"
    u"    Connected = True\n"
    u"    ConnectionString = \n"
    u"      'Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;Persist Security Info=False;'\n"
    u"    LoginPrompt = False\n"
    u"    Mode = cmShareDenyNone\n"
    u"  end\n"
    u"  object 测试表: TADOTable\n"
    u"    Connection = ADOConnection1\n"
    u"    CursorLocation = clUseServer\n"
    u"    TableName = '测试列表'\n"
    u"    Active = True\n"
    u"  end\n"
    u"end\n";

TEST(AdoConnectionForm, ConnectedStreamedTrueOpensAfterLoadingAndAFailurePropagates) {
  // The text names its component classes as strings, so they must be registered before it is read.
  // The module is created directly and needs no registration.
  RegisterClasses<TADOConnection, TADOTable>();
  TAdoTempDir dir;
  TCurrentDir cwd(dir.Path());
  Sqlite3(dir.File("db.mdb"), "CREATE TABLE [测试列表]([SID] integer); INSERT INTO [测试列表] VALUES(7);");
  {
    TAdoTestModule module(nullptr);
    ReadComponentText(&module, kModule);
    auto* connection = dynamic_cast<TADOConnection*>(module.FindComponent(u"ADOConnection1"));
    auto* table = dynamic_cast<TADOTable*>(module.FindComponent(u"测试表"));
    // A missing component and one of the wrong class both give null from the casts, and the test
    // stops here before either pointer is used.
    ASSERT_TRUE(connection && table);
    EXPECT_TRUE(connection->Connected());
    EXPECT_FALSE(connection->LoginPrompt());
    EXPECT_EQ(connection->Mode(), cmShareDenyNone);
    EXPECT_EQ(table->CursorLocation(), clUseServer);
    ASSERT_TRUE(table->Active());
    EXPECT_EQ(table->FieldByName(u"sid")->AsInteger(), 7);
  }
  // The block above has destroyed the first module, and with it the open connection, before the
  // file is removed. Loading the same text again must now fail and must not create a new file.
  std::filesystem::remove(dir.File("db.mdb"));
  TAdoTestModule module(nullptr);
  EXPECT_THROW(ReadComponentText(&module, kModule), EADOError);
  EXPECT_FALSE(std::filesystem::exists(dir.File("db.mdb")));
}

}  // namespace
