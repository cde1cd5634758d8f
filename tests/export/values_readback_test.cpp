// Values no reader may take for what they are not, in every file format. NaN and the infinities
// in a float column: spreadsheets hold the error #NUM! (ODS, which has no error values, an empty
// cell), databases and SQL scripts a null, DBF a blank field, the text formats their text; the
// largest doubles read back as themselves; every row loads. A date-time outside the calendar
// refuses the export, naming the record and the column, and writes no file (no table into a
// database).

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "export/biff/QExport4XLS.h"
#include "export/core/ADO_QExport4Access.h"
#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4DBF.h"
#include "export/core/QExport4HTML.h"
#include "export/core/QExport4LaTeX.h"
#include "export/core/QExport4PDF.h"
#include "export/core/QExport4RTF.h"
#include "export/core/QExport4SQL.h"
#include "export/core/QExport4XML.h"
#include "export/package/QExport4Docx.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4ODT.h"
#include "export/package/QExport4Xlsx.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/export/core/FormatFixture.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/package/PackageFixture.h"

using namespace QExport4Test;

namespace {

// An export of the table into File by one exporter, set up as a user of the format would.
struct TFormatExport {
  std::string File;
  std::function<void(TMemoryDataSet&, const std::string&)> Run;
};

template <class TExporter>
TFormatExport Export(const std::string& File, std::function<void(TExporter&)> Setup = nullptr) {
  return {File, [Setup](TMemoryDataSet& Table, const std::string& Path) {
            TExporter exporter(nullptr);
            exporter.SetDataSet(&Table);
            UseProgramFormats(exporter.Formats());
            exporter.Formats()->SetFloatFormat(u"");
            if (Setup) Setup(exporter);
            if constexpr (std::is_base_of_v<TQExport4Database, TExporter>)
              exporter.SetDatabaseName(UTF8ToString(Path));
            else
              exporter.SetFileName(UTF8ToString(Path));
            exporter.Execute();
          }};
}

TFormatExport Ascii(const std::string& File, TQExportASCIIType Type) {
  return Export<TQExport4ASCII>(File, [Type](TQExport4ASCII& e) {
    e.SetExportType(Type);
    e.SetCSVComma(u',');
    e.SetCharsetType(ectUTF8);
  });
}

void NamedTable(TQExport4SQL& e) {
  e.SetTableName(u"readings");
  e.SetCreateTable(true);
}

const std::vector<TFormatExport>& EveryFormat() {
  static const std::vector<TFormatExport> formats{
      Ascii("csv.csv", etCSV),
      Ascii("txt.txt", etTXT),
      Ascii("dif.dif", etDIF),
      Ascii("slk.slk", etSYLK),
      Export<TQExport4XML>("packet.xml"),
      Export<TQExport4XML>("access.xml", [](TQExport4XML& e) { e.Options()->SetDocumentType(xtAccess); }),
      Export<TQExport4SQL>("sql.sql", NamedTable),
      Export<TQExport4DBF>("dbf.dbf"),
      Export<TQExport4HTML>("html.html"),
      Export<TQExport4RTF>("rtf.rtf"),
      Export<TQExport4LaTeX>("tex.tex"),
      Export<TQExport4PDF>("pdf.pdf"),
      Export<TQExport4XLS>("xls.xls"),
      Export<TQExport4Xlsx>("xlsx.xlsx"),
      Export<TQExport4ODS>("ods.ods"),
      Export<TQExport4ODT>("odt.odt"),
      Export<TQExport4Docx>("docx.docx"),
      Export<TADO_QExport4Access>("mdb.mdb", [](TADO_QExport4Access& e) { e.SetTableName(u"readings"); }),
  };
  return formats;
}

std::string NonFiniteReadBack(const std::string& Kind, const std::string& File) {
  return RunTool("/usr/bin/python3 " FG_SOURCE_DIR "/tests/export/non_finite_readback.py " + Kind + " '" + File + "'")
      .Output;
}

}  // namespace

TEST(NonFiniteValues, EveryReaderTakesThemForNoNumberAndLoadsEveryRow) {
  TTestFolder folder;
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Reading", ftFloat);
  const double readings[] = {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL, DBL_MAX, -DBL_MAX, 12.5};
  for (Integer i = 0; i < Integer(std::size(readings)); ++i) table.AddRow({Variant(i + 1), Variant(readings[i])});
  table.Open();
  for (const TFormatExport& format : EveryFormat()) {
    try {
      format.Run(table, folder / format.File);
    } catch (const Exception& e) {
      ADD_FAILURE() << format.File << ": " << UTF8Encode(e.Message());
    }
  }

  // What each reader finds in rows 1 to 6: NaN, +inf, -inf, the largest double, its negative, 12.5.
  const std::string largest = "1.7976931348623157e+308 | -1.7976931348623157e+308 | 12.5\n";
  const std::string texts = "'NAN' | 'INF' | '-INF' | '1.79769313486232E308' | '-1.79769313486232E308' | '12.5'\n";
  const struct {
    const char* Kind;
    const char* File;
    std::string Found;
  } cases[] = {
      {"xlsx", "xlsx.xlsx", "#NUM! | #NUM! | #NUM! | " + largest},
      {"xls", "xls.xls", "#NUM! | #NUM! | #NUM! | " + largest},
      {"ods", "ods.ods", "empty | empty | empty | " + largest},
      {"sql", "sql.sql", "null | null | null | " + largest},
      {"sqlite", "mdb.mdb", "null | null | null | " + largest},
      {"xml", "access.xml", "null | null | null | '1.7976931348623157e+308' | '-1.7976931348623157e+308' | '12.5'\n"},
      // A DBF number field of its width shows that the largest doubles do not fit: a reader finds none.
      {"dbf", "dbf.dbf", "null | null | null | null | null | 12.5\n"},
      {"csv", "csv.csv", texts},
      {"docx", "docx.docx", texts},
      {"odt", "odt.odt", texts},
  };
  for (const auto& c : cases) EXPECT_EQ(NonFiniteReadBack(c.Kind, folder / c.File), c.Found) << c.File;

  REQUIRE_PROGRAM("soffice");
  TScratchDir office;
  const std::string log = ConvertWithOffice(
      {folder / "xlsx.xlsx", folder / "xls.xls", folder / "ods.ods", folder / "dif.dif", folder / "slk.slk"}, kOfficeCsv,
      office.Path);
  const std::string shownLargest = "'1.7976931348623157E+308' | '-1.7976931348623157E+308' | '12.5'\n";
  const struct {
    const char* File;
    std::string Shown;
  } shown[] = {
      {"xlsx.csv", "'#NUM!' | '#NUM!' | '#NUM!' | " + shownLargest},
      {"xls.csv", "'#NUM!' | '#NUM!' | '#NUM!' | " + shownLargest},
      {"ods.csv", "empty | empty | empty | " + shownLargest},
      {"dif.csv", texts},
      {"slk.csv", texts},
  };
  for (const auto& s : shown) EXPECT_EQ(NonFiniteReadBack("csv", (office / s.File).string()), s.Shown) << s.File << "\n" << log;
}

TEST(OutOfCalendarDates, EveryFormatRefusesNamingTheRecordAndColumnAndWritesNoFile) {
  TTestFolder folder;
  const struct {
    const char* What;
    double Day;
  } dates[] = {
      {"before 1 January 0001", -693594.5},
      {"after 31 December 9999", 2958466.25},
      {"NaN", std::numeric_limits<double>::quiet_NaN()},
  };
  for (const auto& date : dates) {
    TMemoryDataSet table(nullptr);
    table.AddFieldDef(u"ID", ftInteger);
    table.AddFieldDef(u"Taken", ftDateTime);
    table.AddRow({Variant(1), Variant::FromDateTime(EncodeDate(2024, 2, 29))});
    table.AddRow({Variant(2), Variant::FromDateTime(date.Day)});
    table.AddRow({Variant(3), Variant::FromDateTime(EncodeDate(2024, 3, 1))});
    table.Open();
    for (const TFormatExport& format : EveryFormat()) {
      SCOPED_TRACE(format.File + ", a date " + date.What);
      try {
        format.Run(table, folder / format.File);
        ADD_FAILURE() << "exported";
      } catch (const Exception& e) {
        EXPECT_NE(e.Message().find(u"Record 2, column \"Taken\""), String::npos) << UTF8Encode(e.Message());
      }
      // A database keeps what it held: the run's table and rows went with its transaction.
      if (format.File == "mdb.mdb")
        EXPECT_EQ(RunTool("sqlite3 " + (folder / format.File) + " 'select count(*) from sqlite_master'").Output, "0\n");
      else
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
      std::filesystem::remove_all(folder.Path());
      std::filesystem::create_directories(folder.Path());
    }
  }
}
