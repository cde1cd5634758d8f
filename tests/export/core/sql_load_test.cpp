// SQL scripts of the awkward table (markup characters, quotes, backslashes, line breaks,
// Chinese text, nulls, binary data) loaded by sqlite3 (ANSI), a PostgreSQL and a MariaDB server
// started for this program: every cell reads back as it was. Header and footer lines, the
// largest doubles and a NUL in a text leave the scripts runnable.

#include <cmath>
#include <functional>
#include <limits>

#include "export/core/QExport4SQL.h"
#include "tests/export/core/SqlServers.h"

using namespace QExport4Test;

namespace {

class LoadSQL : public ::testing::Test {
protected:
  void SetUp() override {
    FillMarkup(Table);
    Table.Open();
    Exporter.SetDataSet(&Table);
    UseProgramFormats(Exporter.Formats());
    Exporter.Formats()->SetDateFormat(u"yyyy-mm-dd");
    Exporter.SetTableName(u"fixture");
    Exporter.SetCreateTable(true);
  }
  // The script of the dialect; the command-line clients take no byte-order mark, so it is
  // left off the file they read.
  std::string Script(TQExportScriptType dialect, bool multipleInsert) {
    Exporter.SetCustomScriptType(dialect);
    Exporter.SetMultipleInsert(multipleInsert);
    Exporter.SetFileName(UTF8ToString(Folder / "bom.sql"));
    Exporter.Execute();
    const std::string bytes = ReadFile(Folder / "bom.sql");
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    std::ofstream(Folder / "script.sql", std::ios::binary) << bytes.substr(3);
    return Folder / "script.sql";
  }
  TTestFolder Folder;
  TMemoryDataSet Table{nullptr};
  TQExport4SQL Exporter{nullptr};
};

// The table's rows in the dialect's identifier quotes.
std::string Query(const std::string& hex, const std::string& q) {
  return "select " + q + "ID" + q + ", " + q + "Amount" + q + ", " + q + "Day" + q + ", " + q + "Note" + q + ", " + hex +
         " from " + q + "fixture" + q + " order by 1";
}

// The command-line clients of SQLite, MariaDB and Firebird read a script's lines without their carriage
// returns, also inside a string.
std::string WithoutCR(const std::string& rows) { return StringReplaceAll(rows, "\r\n", "\n"); }

// As the servers print them: numbers shortest, nulls empty, blobs in upper-case hexadecimal.
const std::string kExpected =
    "1|1234.5|2024-01-31|<b>Ann & \"Bob\"</b> it's|00FF3C2627225C807A\n"
    "2|-98765.25|1999-12-31|拉力测试 中文|\n"
    "3||||\n"
    "4|0.5|2000-02-29|two\r\nlines|706C61696E206279746573\n"
    "5|1000000|2023-07-04|50% of $3 #1 a_b ^2 ~ \\ {x}|\n";

}  // namespace

TEST_F(LoadSQL, SQLiteLoadsTheAnsiScript) {
  REQUIRE_PROGRAM("sqlite3");
  for (bool multiple : {false, true}) {
    const std::string script = Script(qstAnsi, multiple);
    std::filesystem::remove(Folder / "db.sqlite");
    const TToolResult load = RunTool("sqlite3 -bail " + (Folder / "db.sqlite") + " < " + script);
    ASSERT_EQ(load.Status, 0) << load.Output << ReadFile(script);
    std::ofstream(Folder / "query.sql") << Query("hex(\"Data\")", "\"");
    const TToolResult rows = RunTool("sqlite3 -separator '|' " + (Folder / "db.sqlite") + " < " + (Folder / "query.sql"));
    // sqlite3 prints a whole real number with ".0".
    EXPECT_EQ(rows.Output, WithoutCR(StringReplaceAll(kExpected, "|1000000|", "|1000000.0|"))) << ReadFile(script);
  }
}

TEST_F(LoadSQL, PostgreSQLLoadsItsScript) {
  if (PostgresBin().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
  TSqlServer& server = SharedServer<TPostgresServer>();
  ASSERT_EQ(server.StartError(), "");
  for (bool multiple : {false, true}) {
    Exporter.SetCommitAfterScript(multiple);
    const std::string script = Script(qstPg, multiple);
    const TToolResult load = server.Load(script);
    ASSERT_EQ(load.Status, 0) << load.Output << ReadFile(script);
    EXPECT_EQ(server.Query(Query("upper(encode(\"Data\", 'hex'))", "\"")), kExpected) << ReadFile(script);
  }
}

TEST_F(LoadSQL, MariaDBLoadsTheMySQLScript) {
  REQUIRE_PROGRAM("mariadbd");
  TSqlServer& server = SharedServer<TMariaDBServer>();
  ASSERT_EQ(server.StartError(), "");
  for (bool multiple : {false, true}) {
    const std::string script = Script(qstMy, multiple);
    const TToolResult load = server.Load(script);
    ASSERT_EQ(load.Status, 0) << load.Output << ReadFile(script);
    EXPECT_EQ(StringReplaceAll(server.Query(Query("hex(`Data`)", "`")), "|NULL", "|"), WithoutCR(kExpected)) << ReadFile(script);
  }
}

// A table name with its schema creates the table in that schema, written plain or already quoted
// as the dialect quotes.
TEST_F(LoadSQL, QualifiedTableNamesReachTheirSchema) {
  REQUIRE_PROGRAM("sqlite3");
  for (const char16_t* name : {u"main.Order Lines", u"\"main\".\"Order Lines\""}) {
    SCOPED_TRACE(UTF8Encode(name));
    Exporter.SetTableName(name);
    const std::string script = Script(qstAnsi, false);
    std::filesystem::remove(Folder / "db.sqlite");
    const TToolResult load = RunTool("sqlite3 -bail " + (Folder / "db.sqlite") + " < " + script);
    ASSERT_EQ(load.Status, 0) << load.Output << ReadFile(script);
    EXPECT_EQ(RunTool("sqlite3 " + (Folder / "db.sqlite") + " 'select name from sqlite_master'").Output,
              "Order Lines\n");
    EXPECT_EQ(RunTool("sqlite3 " + (Folder / "db.sqlite") + " 'select count(*) from main.\"Order Lines\"'").Output,
              "5\n");
  }
  if (PostgresBin().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
  TSqlServer& server = SharedServer<TPostgresServer>();
  ASSERT_EQ(server.StartError(), "");
  for (auto [name, table] : {std::pair{u"Lab.Samples", "Samples"}, std::pair{u"\"Lab\".\"Quoted\"", "Quoted"}}) {
    Exporter.SetTableName(name);
    const std::string bytes = ReadFile(Script(qstPg, true));
    const std::string script = Folder / "schema.sql";
    std::ofstream(script, std::ios::binary) << "CREATE SCHEMA \"Lab\";\n" << bytes;
    ASSERT_EQ(server.Load(script).Status, 0) << bytes;
    EXPECT_EQ(server.Query("select tablename from pg_tables where schemaname = 'Lab'"), table + std::string("\n"));
    EXPECT_EQ(server.Query("select count(*) from \"Lab\".\"" + std::string(table) + "\""), "5\n");
  }
}

// Firebird's embedded engine through isql, for the InterBase dialect: large objects are quoted
// literals whose backslashes the engine keeps, so the check reads the other columns. The rows of
// a multi-row insert are a union of selects, whose texts Firebird pads to the longest one.
TEST_F(LoadSQL, FirebirdLoadsTheInterBaseScript) {
  REQUIRE_PROGRAM("isql-fb");
  for (bool multiple : {false, true}) {
    const std::string script = Script(qstIB, multiple);
    const std::string database = Folder / (multiple ? "multi.fdb" : "single.fdb");
    std::ofstream(Folder / "create.sql") << "CREATE DATABASE '" << database << "' DEFAULT CHARACTER SET UTF8;\n";
    const TToolResult create = RunTool("isql-fb -q -user SYSDBA -i " + (Folder / "create.sql"));
    ASSERT_EQ(create.Status, 0) << create.Output;
    const TToolResult load = RunTool("isql-fb -q -bail -ch UTF8 -user SYSDBA " + database + " -i " + script);
    ASSERT_EQ(load.Status, 0) << load.Output << ReadFile(script);
    ASSERT_EQ(load.Output, "") << ReadFile(script);
    std::ofstream(Folder / "query.sql")
        << "SET HEADING OFF;\nSELECT '[' || \"ID\" || '|' || COALESCE(CAST(\"Amount\" * 100 AS BIGINT), '') || '|' || "
           "COALESCE(CAST(\"Day\" AS VARCHAR(10)), '') || '|' || COALESCE(\"Note\", '') || ']' FROM \"fixture\" "
           "ORDER BY \"ID\";\n";
    std::string rows = RunTool("isql-fb -q -ch UTF8 -user SYSDBA " + database + " -i " + (Folder / "query.sql")).Output;
    // isql fills each line to the column's width.
    std::string trimmed;
    for (std::size_t p = 0; p < rows.size();) {
      std::size_t end = rows.find('\n', p);
      if (end == std::string::npos) end = rows.size();
      std::string line = rows.substr(p, end - p);
      line.erase(line.find_last_not_of(' ') + 1);
      if (multiple && line.ends_with("]")) {
        const std::size_t text = line.find_last_not_of(' ', line.size() - 2);
        line.erase(text + 1, line.size() - 2 - text);
      }
      if (!line.empty()) trimmed += line + "\n";
      p = end + 1;
    }
    EXPECT_EQ(trimmed, WithoutCR(
              "[1|123450|2024-01-31|<b>Ann & \"Bob\"</b> it's]\n"
              "[2|-9876525|1999-12-31|拉力测试 中文]\n"
              "[3|||]\n"
              "[4|50|2000-02-29|two\r\n"
              "lines]\n"
              "[5|100000000|2023-07-04|50% of $3 #1 a_b ^2 ~ \\ {x}]\n"))
        << ReadFile(script);
  }
}

namespace {

// Values that stopped whole scripts: the largest doubles, whose 15 significant digits round past
// the double range, and a text holding a NUL; and header and footer lines that are no SQL.
class AwkwardSQL : public LoadSQL {
protected:
  void SetUp() override {
    const double max = std::numeric_limits<double>::max();
    Awkward.AddFieldDef(u"ID", ftInteger);
    Awkward.AddFieldDef(u"Amount", ftFloat);
    Awkward.AddFieldDef(u"Note", ftWideString, 20);
    Awkward.AddRow({Variant(1), Variant(max), Variant(String(u"a\0b", 3))});
    Awkward.AddRow({Variant(2), Variant(-max), Variant(u"批次B")});
    Awkward.AddRow({Variant(3), Variant(std::nextafter(max, 0.0)), Variant(u"x")});
    Awkward.AddRow({Variant(4), Variant(0.1), Variant(u"y")});
    Awkward.Open();
    Exporter.SetDataSet(&Awkward);
    UseProgramFormats(Exporter.Formats());
    Exporter.Formats()->SetFloatFormat(u"");
    Exporter.SetTableName(u"awkward");
    Exporter.SetCreateTable(true);
    Exporter.Header()->Add(u"批次B 2026-12-14");
    Exporter.Header()->Add(u"line one\r\nline two; DROP TABLE awkward");
    Exporter.Footer()->Add(u"end of 批次B");
  }
  TMemoryDataSet Awkward{nullptr};
};

}  // namespace

// Each engine runs its dialect's script whole, with and without the values formatted: every
// double reads back as itself, and a NUL is kept where the dialect holds one (MySQL) and left
// out elsewhere.
TEST_F(AwkwardSQL, EveryEngineRunsTheScriptAndReadsEveryValueBack) {
  struct TEngine {
    const char* Program;
    TQExportScriptType Dialect;
    std::function<TToolResult(const std::string&)> Load;
    std::function<std::string(const std::string&)> Query;
    std::string Select, Expected;
  };
  const std::string sqlite = Folder / "awkward.sqlite";
  const std::vector<TEngine> engines{
      {"sqlite3", qstAnsi,
       [&](const std::string& script) {
         std::filesystem::remove(sqlite);
         return RunTool("sqlite3 -bail " + sqlite + " < " + script);
       },
       [&](const std::string& sql) {
         std::ofstream(Folder / "query.sql") << sql;
         return RunTool("sqlite3 -separator '|' " + sqlite + " < " + (Folder / "query.sql")).Output;
       },
       // sqlite3 prints a real with fewer digits than tell these apart: it compares them instead.
       "select \"ID\", \"Amount\" = case \"ID\" when 1 then 1.7976931348623157e308 when 2 then "
       "-1.7976931348623157e308 when 3 then 1.7976931348623155e308 else 0.1 end, hex(\"Note\") from \"awkward\" "
       "order by 1",
       "1|1|6162\n2|1|E689B9E6ACA142\n3|1|78\n4|1|79\n"},
      {"psql", qstPg, [](const std::string& script) { return SharedServer<TPostgresServer>().Load(script); },
       [](const std::string& sql) { return SharedServer<TPostgresServer>().Query(sql); },
       "select \"ID\", \"Amount\", upper(encode(convert_to(\"Note\", 'UTF8'), 'hex')) from \"awkward\" order by 1",
       "1|1.7976931348623157e+308|6162\n2|-1.7976931348623157e+308|E689B9E6ACA142\n"
       "3|1.7976931348623155e+308|78\n4|0.1|79\n"},
      {"mariadbd", qstMy, [](const std::string& script) { return SharedServer<TMariaDBServer>().Load(script); },
       [](const std::string& sql) { return SharedServer<TMariaDBServer>().Query(sql); },
       "select `ID`, `Amount`, hex(`Note`) from `awkward` order by 1",
       "1|1.7976931348623157e308|610062\n2|-1.7976931348623157e308|E689B9E6ACA142\n"
       "3|1.7976931348623155e308|78\n4|0.1|79\n"},
  };
  for (const TEngine& engine : engines) {
    SCOPED_TRACE(engine.Program);
    if (engine.Dialect == qstPg ? PostgresBin().empty() : !ProgramInstalled(engine.Program)) continue;
    for (bool formatValues : {false, true}) {
      Exporter.SetFormatValues(formatValues);
      const std::string script = Script(engine.Dialect, false);
      const TToolResult load = engine.Load(script);
      ASSERT_EQ(load.Status, 0) << load.Output << ReadFile(script);
      EXPECT_EQ(engine.Query(engine.Select), engine.Expected) << ReadFile(script);
    }
  }
}

namespace {

// Names that try to close the dialect's quotes and run a statement of their own.
const char16_t* const kHostileTable = u"t\"; DROP TABLE victim; --";
const char16_t* const kHostileColumns[] = {
    u"\"; DROP TABLE victim; --", u"a.b", u"x]; DROP TABLE victim; --", u"y`; DROP TABLE victim; --",
    u"z'); DROP TABLE victim; --", u"[w]"};

// The script of every dialect for a table of hostile names, after statements that make the table
// "victim" with one row: what each run must leave standing.
class HostileSQL : public LoadSQL {
protected:
  void SetUp() override {
    for (const char16_t* name : kHostileColumns) Hostile.AddFieldDef(name, ftInteger);
    Hostile.AddRow({Variant(1), Variant(2), Variant(3), Variant(4), Variant(5), Variant(6)});
    Hostile.Open();
    Exporter.SetDataSet(&Hostile);
    Exporter.SetTableName(kHostileTable);
    Exporter.SetCreateTable(true);
  }
  std::string ScriptAfterVictim(TQExportScriptType dialect, const std::string& prelude) {
    const std::string bytes = ReadFile(Script(dialect, false));
    const std::string path = Folder / "hostile.sql";
    std::ofstream(path, std::ios::binary) << prelude << "CREATE TABLE victim(v INTEGER);\nINSERT INTO victim VALUES(1);\n"
                                          << bytes;
    return path;
  }
  TMemoryDataSet Hostile{nullptr};
};

const TQExportScriptType kAllDialects[] = {qstAnsi, qstDB2, qstIB, qstMS, qstMy, qstOra, qstPg};

// The tables a run may leave: the victim and, where the dialect's CREATE TABLE is understood,
// the export's own table under its whole name.
void ExpectOnlyVictimAndExport(const std::string& tables, const std::string& victimRows, const std::string& script) {
  const std::string exportTable = UTF8Encode(kHostileTable);
  EXPECT_TRUE(tables == "victim\n" || tables == exportTable + "\nvictim\n" || tables == "victim\n" + exportTable + "\n")
      << tables << script;
  EXPECT_EQ(victimRows, "1\n") << script;
}

}  // namespace

// Every statement of each dialect's script runs (failures are passed over, as a careless user's
// client would), so a name that escaped its quotes would drop the victim or add a table. SQLite
// reads double quotes, brackets and backticks alike, so it runs every dialect's script.
TEST_F(HostileSQL, SQLiteRunsEveryDialectsScriptWithoutTouchingOtherTables) {
  REQUIRE_PROGRAM("sqlite3");
  for (TQExportScriptType dialect : kAllDialects) {
    SCOPED_TRACE(dialect);
    const std::string script = ScriptAfterVictim(dialect, "");
    std::filesystem::remove(Folder / "db.sqlite");
    RunTool("sqlite3 " + (Folder / "db.sqlite") + " < " + script);
    const std::string db = Folder / "db.sqlite";
    ExpectOnlyVictimAndExport(RunTool("sqlite3 " + db + " \"select name from sqlite_master order by 1\"").Output,
                              RunTool("sqlite3 " + db + " \"select count(*) from victim\"").Output, ReadFile(script));
  }
  // SQLite understands the ANSI script whole: the hostile names are the columns' names.
  ScriptAfterVictim(qstAnsi, "");
  std::filesystem::remove(Folder / "db.sqlite");
  RunTool("sqlite3 " + (Folder / "db.sqlite") + " < " + (Folder / "hostile.sql"));
  std::ofstream(Folder / "columns.sql") << "select name from pragma_table_info('" << UTF8Encode(kHostileTable)
                                        << "') order by cid;\n";
  EXPECT_EQ(RunTool("sqlite3 " + (Folder / "db.sqlite") + " < " + (Folder / "columns.sql")).Output,
            "\"; DROP TABLE victim; --\na.b\nx]; DROP TABLE victim; --\ny`; DROP TABLE victim; --\n"
            "z'); DROP TABLE victim; --\n[w]\n");
}

TEST_F(HostileSQL, PostgreSQLRunsEveryDialectsScriptWithoutTouchingOtherTables) {
  if (PostgresBin().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
  TSqlServer& server = SharedServer<TPostgresServer>();
  ASSERT_EQ(server.StartError(), "");
  // PostgreSQL reads the dialects that quote names as it does; to its reader a name in brackets
  // or backticks is no name at all, so the MS SQL and MySQL scripts are not its to run.
  for (TQExportScriptType dialect : {qstAnsi, qstDB2, qstIB, qstOra, qstPg}) {
    SCOPED_TRACE(dialect);
    // The loader stops at the first error; here every statement must have its chance.
    const std::string script = ScriptAfterVictim(dialect, "\\set ON_ERROR_STOP off\n");
    server.Load(script);
    ExpectOnlyVictimAndExport(server.Query("select tablename from pg_tables where schemaname = 'public' order by 1"),
                              server.Query("select count(*) from victim"), ReadFile(script));
  }
  const std::string script = ScriptAfterVictim(qstPg, "");
  ASSERT_EQ(server.Load(script).Status, 0) << ReadFile(script);
  EXPECT_EQ(server.Query("select \"a.b\", \"[w]\" from \"t\"\"; DROP TABLE victim; --\""), "2|6\n");
}
