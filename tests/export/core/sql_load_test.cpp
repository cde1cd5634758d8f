// SQL scripts of the awkward table (markup characters, quotes, backslashes, line breaks,
// Chinese text, nulls, binary data) loaded by sqlite3 (ANSI), a PostgreSQL and a MariaDB server
// started for this program: every cell reads back as it was.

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
