// The hostile fixture exported with UTF-8 chosen in every text-producing format of the framework
// and read back by an independent reader per format: each compared column reads back as the
// fixture holds it.
//
// Columns a reader cannot hold exactly are left out of its check: spreadsheets keep numbers as
// doubles (DIF leaves out the 64-bit column), DBF text is in the ANSI code page (its numbers are
// checked), a TXT row is one line (TXT writes the numbers and date-times only), and XML is
// checked for its numbers.

#include "export/core/ADO_QExport4Access.h"
#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4DBF.h"
#include "export/core/QExport4HTML.h"
#include "export/core/QExport4RTF.h"
#include "export/core/QExport4SQL.h"
#include "export/core/QExport4XML.h"
#include "tests/export/HostileReadBack.h"
#include "tests/export/core/FormatFixture.h"
#include "tests/export/core/SqlServers.h"

using namespace QExport4Test;

namespace {

THostileExport Ascii(TQExportASCIIType type, const char16_t* fields) {
  return HostileExport<TQExport4ASCII>(fields, [type](TQExport4ASCII& e) {
    e.SetExportType(type);
    e.SetCSVComma(u',');
    e.SetCharsetType(ectUTF8);
  });
}

THostileExport Script(TQExportScriptType dialect, const char16_t* fields) {
  return HostileExport<TQExport4SQL>(fields, [dialect](TQExport4SQL& e) {
    e.SetTableName(u"hostile");
    e.SetCreateTable(true);
    e.SetCustomScriptType(dialect);
  });
}

const THostileFiles& Files() {
  static const THostileFiles files(
      {
          {"csv.csv", Ascii(etCSV, kHostileTextColumns)},
          {"txt.txt", Ascii(etTXT, u"ID,Int32,Big,Amount,Stamp")},
          {"slk.slk", Ascii(etSYLK, kHostileTextColumns)},
          {"dif.dif", Ascii(etDIF, kHostileTextColumns)},
          {"xml.xml", HostileExport<TQExport4XML>(kHostileTextColumns)},
          {"sql.sql", Script(qstAnsi, kHostileTextColumns)},
          {"pg.sql", Script(qstPg, u"ID,Big")},
          {"dbf.dbf", HostileExport<TQExport4DBF>(u"ID,Int32,Big")},
          {"rtf.rtf", HostileExport<TQExport4RTF>(kHostileTextColumns)},
          {"html.html", HostileExport<TQExport4HTML>(kHostileTextColumns)},
          {"mdb.mdb", HostileExport<TADO_QExport4Access>(kHostileTextColumns,
                                                         [](TADO_QExport4Access& e) { e.SetTableName(u"hostile"); })},
      },
      {{kLibreOfficeCsv, "", {"slk.slk"}}, {kLibreOfficeCsv, "DIF:76", {"dif.dif"}}, {"html", "", {"rtf.rtf"}}});
  return files;
}

}  // namespace

TEST(HostileReadBack, PythonReadsCSVAndTXT) {
  EXPECT_EQ(Files().Check("csv", Files().File("csv.csv"), "ID,Int32,Big,Amount,Stamp,Note,Memo"), "ok\n");
  EXPECT_EQ(Files().Check("txt", Files().File("txt.txt"), "ID,Int32,Big,Amount,Stamp"), "ok\n");
}

TEST(HostileReadBack, LibreOfficeReadsSYLKDIFAndRTF) {
  REQUIRE_PROGRAM("soffice");
  EXPECT_EQ(Files().Check("csv", Files().LibreOffice("slk.slk", ".csv"), "ID,Int32,Big,Note,Memo"), "ok\n");
  EXPECT_EQ(Files().Check("csv", Files().LibreOffice("dif.dif", ".csv"), "ID,Int32,Note,Memo"), "ok\n");
  EXPECT_EQ(Files().Check("html", Files().LibreOffice("rtf.rtf", ".html"), "ID,Int32,Big,Note,Memo"), "ok\n");
}

TEST(HostileReadBack, PythonReadsXMLHTMLAndDBF) {
  EXPECT_EQ(Files().Check("xml", Files().File("xml.xml"), "ID,Int32,Big"), "ok\n");
  EXPECT_EQ(Files().Check("html", Files().File("html.html"), "ID,Int32,Big,Stamp"), "ok\n");
  EXPECT_EQ(Files().Check("dbf", Files().File("dbf.dbf"), "ID,Int32,Big"), "ok\n");
}

TEST(HostileReadBack, SQLiteRunsTheScriptAndReadsTheAccessTable) {
  REQUIRE_PROGRAM("sqlite3");
  const std::string database = Files().File("script.sqlite");
  const TToolResult load = RunTool("sqlite3 -bail " + database + " < " + Files().File("sql.sql"));
  ASSERT_EQ(load.Status, 0) << load.Output;
  EXPECT_EQ(Files().Check("sqlite:hostile", database, "ID,Int32,Big,Amount,Note,Memo"), "ok\n");
  EXPECT_EQ(Files().Check("sqlite:hostile", Files().File("mdb.mdb"), "ID,Int32,Big,Amount,Note,Memo"), "ok\n");
}

TEST(HostileReadBack, PostgreSQLTakesTheBigIntegers) {
  if (PostgresBin().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
  TSqlServer& server = SharedServer<TPostgresServer>();
  ASSERT_EQ(server.StartError(), "");
  // psql takes no byte-order mark.
  const std::string script = ReadFile(Files().File("pg.sql"));
  ASSERT_EQ(script.substr(0, 3), "\xEF\xBB\xBF");
  std::ofstream(Files().File("pg_nobom.sql"), std::ios::binary) << script.substr(3);
  const TToolResult load = server.Load(Files().File("pg_nobom.sql"));
  ASSERT_EQ(load.Status, 0) << load.Output;
  std::string expected;
  for (int row = 1; row <= kHostileRows; ++row)
    expected += std::to_string(row) + "|" + (HostileRowIsNull(row) ? "" : std::to_string(HostileInt64(row))) + "\n";
  EXPECT_EQ(server.Query("select \"ID\", \"Big\" from \"hostile\" order by 1"), expected);
}
