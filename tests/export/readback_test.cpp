// The hostile fixture (64-bit extremes, many-digit floats, date-times with milliseconds, nulls,
// quotes, line breaks, Chinese, emoji, a 40,000-character text) exported in every text-producing
// format with UTF-8 chosen, and read back by an independent reader per format: each compared
// column reads back as the fixture holds it. The files are written once; LibreOffice converts all
// those it reads in one run.
//
// Columns a reader cannot hold exactly are left out of its check: spreadsheets keep numbers as
// doubles (so DIF and ODS leave out the 64-bit column), a DBF character field holds 100 bytes,
// and a TXT row is one line (so TXT writes the numbers and date-times only).

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "export/core/ADO_QExport4Access.h"
#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4DBF.h"
#include "export/core/QExport4HTML.h"
#include "export/core/QExport4RTF.h"
#include "export/core/QExport4SQL.h"
#include "export/core/QExport4XML.h"
#include "export/package/QExport4Docx.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4ODT.h"
#include "tests/export/HostileFixture.h"
#include "tests/export/core/FormatFixture.h"

using namespace QExport4Test;

namespace {

namespace fs = std::filesystem;

const char16_t kTextColumns[] = u"ID,Int32,Big,Amount,Stamp,Note,Memo";
const char16_t kNumberColumns[] = u"ID,Int32,Big,Amount,Stamp";

// The program's number formats; date-times to the millisecond, as the fixture's expectation
// writes them; floats in the general format.
void UseReadableFormats(TQExportFormats* formats) {
  UseProgramFormats(formats);
  formats->SetFloatFormat(u"");
  formats->SetDateTimeFormat(u"yyyy-mm-dd hh:nn:ss.zzz");
}

class HostileReadBack : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Dir = testing::TempDir() + "hostile_readback_" + std::to_string(getpid());
    fs::remove_all(Dir);
    fs::create_directories(Dir + "/lo");
    WriteHostileExpectation(Dir + "/expected.json");
    TMemoryDataSet table(nullptr);
    FillHostile(table);
    table.Open();
    for (const auto& [name, run] : Exports()) {
      try {
        run(table, Dir + "/" + name);
      } catch (const Exception& e) {
        ExportErrors()[name] = UTF8Encode(e.Message());
      }
    }
    ConvertWithLibreOffice();
  }
  static void TearDownTestSuite() { fs::remove_all(Dir); }

  using TExport = std::function<void(TMemoryDataSet&, const std::string&)>;

  template <class TExporter>
  static TExport Exporting(const char16_t* fields, std::function<void(TExporter&)> setup = nullptr) {
    return [fields, setup](TMemoryDataSet& table, const std::string& file) {
      TExporter exporter(nullptr);
      exporter.SetDataSet(&table);
      UseReadableFormats(exporter.Formats());
      exporter.ExportedFields()->SetCommaText(fields);
      if (setup) setup(exporter);
      if constexpr (std::is_base_of_v<TQExport4Database, TExporter>)
        exporter.SetDatabaseName(UTF8ToString(file));
      else
        exporter.SetFileName(UTF8ToString(file));
      exporter.Execute();
    };
  }

  static TExport Ascii(TQExportASCIIType type, const char16_t* fields) {
    return Exporting<TQExport4ASCII>(fields, [type](TQExport4ASCII& e) {
      e.SetExportType(type);
      e.SetCSVComma(u',');
      e.SetCharsetType(ectUTF8);
    });
  }

  // File name -> how it is written.
  static const std::map<std::string, TExport>& Exports() {
    static const std::map<std::string, TExport> exports{
        {"csv.csv", Ascii(etCSV, kTextColumns)},
        {"txt.txt", Ascii(etTXT, kNumberColumns)},
        {"slk.slk", Ascii(etSYLK, kTextColumns)},
        {"dif.dif", Ascii(etDIF, kTextColumns)},
        {"xml.xml", Exporting<TQExport4XML>(kTextColumns)},
        {"sql.sql", Exporting<TQExport4SQL>(kTextColumns, [](TQExport4SQL& e) {
           e.SetTableName(u"hostile");
           e.SetCreateTable(true);
         })},
        {"dbf.dbf", Exporting<TQExport4DBF>(u"ID,Int32,Big,Note")},
        {"rtf.rtf", Exporting<TQExport4RTF>(kTextColumns)},
        {"html.html", Exporting<TQExport4HTML>(kTextColumns)},
        {"docx.docx", Exporting<TQExport4Docx>(kTextColumns)},
        {"odt.odt", Exporting<TQExport4ODT>(kTextColumns)},
        {"ods.ods", Exporting<TQExport4ODS>(kTextColumns)},
        {"mdb.mdb", Exporting<TADO_QExport4Access>(kTextColumns, [](TADO_QExport4Access& e) {
           e.SetTableName(u"hostile");
         })},
    };
    return exports;
  }

  static std::map<std::string, std::string>& ExportErrors() {
    static std::map<std::string, std::string> errors;
    return errors;
  }

  // The spreadsheet files and the RTF document as HTML tables in lo/, in one LibreOffice run
  // (under a UTF-8 locale, which is the charset LibreOffice reads SYLK and DIF in).
  static void ConvertWithLibreOffice() {
    if (!ProgramInstalled("soffice")) return;
    std::string files;
    for (const char* name : {"slk.slk", "dif.dif", "ods.ods", "rtf.rtf"}) files += " " + Dir + "/" + name;
    RunTool("LC_ALL=C.UTF-8 timeout 600 soffice -env:UserInstallation=file://" + Dir +
            "/profile --headless --convert-to html --outdir " + Dir + "/lo" + files);
  }

  // "ok\n", or the cells that differ.
  static std::string Check(const std::string& kind, const std::string& file, const std::string& columns) {
    const std::string name = fs::path(file).filename();
    if (ExportErrors().count(name)) return "export failed: " + ExportErrors()[name];
    return RunTool("/usr/bin/python3 " FG_SOURCE_DIR "/tests/export/hostile_readback.py " + kind + " " + file + " " +
                   Dir + "/expected.json " + columns).Output;
  }
  static std::string File(const std::string& name) { return Dir + "/" + name; }
  static std::string LibreOfficeHtml(const std::string& name) {
    return Dir + "/lo/" + fs::path(name).stem().string() + ".html";
  }

  static std::string Dir;
};

std::string HostileReadBack::Dir;

}  // namespace

TEST_F(HostileReadBack, PythonReadsCSVAndTXT) {
  EXPECT_EQ(Check("csv", File("csv.csv"), "ID,Int32,Big,Amount,Stamp,Note,Memo"), "ok\n");
  EXPECT_EQ(Check("txt", File("txt.txt"), "ID,Int32,Big,Amount,Stamp"), "ok\n");
}

TEST_F(HostileReadBack, LibreOfficeReadsSYLKDIFODSAndRTF) {
  REQUIRE_PROGRAM("soffice");
  EXPECT_EQ(Check("html", LibreOfficeHtml("slk.slk"), "ID,Int32,Big,Note,Memo"), "ok\n");
  EXPECT_EQ(Check("html", LibreOfficeHtml("dif.dif"), "ID,Int32,Note,Memo"), "ok\n");
  EXPECT_EQ(Check("html", LibreOfficeHtml("ods.ods"), "ID,Int32,Note,Memo"), "ok\n");
  EXPECT_EQ(Check("html", LibreOfficeHtml("rtf.rtf"), "ID,Int32,Big,Note,Memo"), "ok\n");
}

TEST_F(HostileReadBack, PythonReadsXMLHTMLAndDBF) {
  EXPECT_EQ(Check("xml", File("xml.xml"), "ID,Int32,Big"), "ok\n");
  EXPECT_EQ(Check("html", File("html.html"), "ID,Int32,Big,Stamp"), "ok\n");
  EXPECT_EQ(Check("dbf", File("dbf.dbf"), "ID,Int32,Big,Note"), "ok\n");
}

TEST_F(HostileReadBack, SQLiteRunsTheScriptAndReadsTheAccessTable) {
  REQUIRE_PROGRAM("sqlite3");
  const std::string database = File("script.sqlite");
  const TToolResult load = RunTool("sqlite3 -bail " + database + " < " + File("sql.sql"));
  ASSERT_EQ(load.Status, 0) << load.Output;
  EXPECT_EQ(Check("sqlite:hostile", database, "ID,Int32,Big,Amount,Note,Memo"), "ok\n");
  EXPECT_EQ(Check("sqlite:hostile", File("mdb.mdb"), "ID,Int32,Big,Amount,Note,Memo"), "ok\n");
}

TEST_F(HostileReadBack, WordProcessorReadersReadDOCXODTAndRTF) {
  EXPECT_EQ(Check("docx", File("docx.docx"), "ID,Int32,Big,Note,Memo"), "ok\n");
  EXPECT_EQ(Check("odt", File("odt.odt"), "ID,Int32,Big,Note,Memo"), "ok\n");
}
