// The spreadsheet and OpenDocument writers (XLS, XLSX, ODS, ODT) over the hostile fixture, read
// back by independent readers: xlrd, openpyxl and odfpy cell by cell, LibreOffice (one run for
// every file) and gnumeric through CSV. Also what an export that fails or is aborted leaves
// under the user's file name: a whole workbook readers open, or no file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "export/HostileFixture.h"
#include "export/biff/QExport4XLS.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4ODT.h"
#include "export/package/QExport4Xlsx.h"
#include "package/PackageFixture.h"
#include "platform/system/Exceptions.h"

namespace QExport4Test {
namespace {

using namespace QExport4;
using ::testing::HasSubstr;

String U(const fs::path& p) { return UTF8ToString(p.string()); }

// The name a test gives its sheet, and the one every spreadsheet program accepts for it.
const String kHostileSheetName = u"Results: run 1/2 [final] of the week?*\\";
const char* const kValidSheetName = "Results_ run 1_2 _final_ of the";

const std::string kReadBack = "/usr/bin/python3 " FG_SOURCE_DIR "/tests/export/office_readback.py ";

class OfficeReadBack : public ::testing::Test {
protected:
  OfficeReadBack() : table(nullptr) {
    FillHostile(table);
    table.Open();
    WriteHostileExpectation((dir / "expected.json").string());
  }

  // Dates in a form the readers' texts can be compared with; numbers as they are.
  void UseFormats(TQExportFormats* Formats) {
    Formats->SetDateTimeFormat(u"yyyy-mm-dd hh:nn:ss");
    Formats->SetIntegerFormat(u"0");
  }

  template <class T>
  fs::path Export(T& Exporter, const std::string& Name) {
    Exporter.SetDataSet(&table);
    UseFormats(Exporter.Formats());
    Exporter.SetFileName(U(dir / Name));
    Exporter.Execute();
    return dir / Name;
  }

  fs::path ExportXls(const std::string& Name) {
    TQExport4XLS xls(nullptr);
    xls.SetAutoTruncateValue(true);
    xls.Options()->SetSheetTitle(kHostileSheetName);
    return Export(xls, Name);
  }
  fs::path ExportXlsx(const std::string& Name) {
    TQExport4Xlsx xlsx(nullptr);
    xlsx.SetAutoTruncateValue(true);
    xlsx.SetSheetName(kHostileSheetName);
    return Export(xlsx, Name);
  }
  fs::path ExportOds(const std::string& Name) {
    TQExport4ODS ods(nullptr);
    ods.SetSheetName(kHostileSheetName);
    return Export(ods, Name);
  }

  // "ok\n", or what the reader found different. Cut: the longest text a cell of the file holds.
  std::string ReadBackWith(const std::string& Reader, const fs::path& File, int Cut, const char* Sheet) {
    return RunCommand(kReadBack + Quote(dir / "expected.json") + " " + std::to_string(Cut) + " " + Reader + " " +
                      Quote(File) + (Sheet ? std::string(" '") + Sheet + "'" : std::string()));
  }

  TScratchDir dir;
  TMemoryDataSet table;
};

TEST_F(OfficeReadBack, EveryReaderFindsTheHostileRowsAsWritten) {
  struct Case {
    const char* reader;
    fs::path file;
    int cut;  // the cell limit of the format; 0 for none
  };
  const std::vector<Case> cases{{"xls", ExportXls("hostile_xls.xls"), 32767},
                                {"xlsx", ExportXlsx("hostile_xlsx.xlsx"), 32767},
                                {"ods", ExportOds("hostile_ods.ods"), 0}};
  for (const Case& c : cases) EXPECT_EQ(ReadBackWith(c.reader, c.file, c.cut, kValidSheetName), "ok\n") << c.reader;

  TScratchDir office, gnumeric;
  std::vector<fs::path> files;
  for (const Case& c : cases) files.push_back(c.file);
  const std::string log = ConvertWithOffice(files, kOfficeCsv, office.Path);
  for (const Case& c : cases) {
    const std::string csv = c.file.stem().string() + ".csv";
    EXPECT_EQ(ReadBackWith("csv", office / csv, c.cut, nullptr), "ok\n") << "LibreOffice, " << c.reader << "\n" << log;
    const std::string converted =
        RunCommand("ssconvert --export-type=Gnumeric_stf:stf_csv " + Quote(c.file) + " " + Quote(gnumeric / csv));
    EXPECT_EQ(ReadBackWith("csv", gnumeric / csv, c.cut, nullptr), "ok\n") << "gnumeric, " << c.reader << "\n"
                                                                            << converted;
  }
}

// A text over the cell limit is cut between characters: the pair at the limit goes whole, and so
// does a pair where the workbook's records split a long text.
TEST_F(OfficeReadBack, CutTextsKeepSurrogatePairsWhole) {
  const String emoji = u"😀";
  TMemoryDataSet texts(nullptr);
  texts.AddFieldDef(u"Text", ftWideMemo);
  texts.AddRow({Variant(String(32766, u'x') + emoji + u"tail")});  // the pair at units 32767 and 32768
  texts.AddRow({Variant(String(4109, u'x') + emoji + String(5000, u'y'))});  // the pair across the first record
  texts.Open();
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&texts);
  xls.SetAllowCaptions(false);
  xls.SetAutoTruncateValue(true);
  xls.SetFileName(U(dir / "cut.xls"));
  xls.Execute();
  TQExport4Xlsx xlsx(nullptr);
  xlsx.SetDataSet(&texts);
  xlsx.SetAllowCaptions(false);
  xlsx.SetAutoTruncateValue(true);
  xlsx.SetFileName(U(dir / "cut.xlsx"));
  xlsx.Execute();
  const std::string expect =
      "assert t[0] == 'x' * 32766, (len(t[0]), t[0][-3:])\n"
      "assert t[1] == 'x' * 4109 + '\\U0001F600' + 'y' * 5000, t[1][4105:4115]\n"
      "print('ok')\n";
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import xlrd\ns = xlrd.open_workbook('" + (dir / "cut.xls").string() +
                       "').sheet_by_index(0)\nt = [s.cell_value(r, 0) for r in range(2)]\n" + expect + "\""),
            "ok\n");
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import openpyxl\ns = openpyxl.load_workbook('" +
                       (dir / "cut.xlsx").string() + "').active\nt = [s.cell(r, 1).value for r in (1, 2)]\n" + expect +
                       "\""),
            "ok\n");
}

// Sheet names: the forbidden characters, the length and the workbook's other sheets.
TEST(SheetNames, AreMadeValidAndUniqueInTheWorkbook) {
  TSheetNames names;
  const std::vector<std::pair<String, String>> cases{
      {u"Results: run 1/2 [final]", u"Results_ run 1_2 _final_"},
      {u"a\\b?c*d", u"a_b_c_d"},
      {String(40, u'n'), String(31, u'n')},
      {String(40, u'n'), String(27, u'n') + u" (2)"},
      {u"RESULTS_ RUN 1_2 _FINAL_", u"RESULTS_ RUN 1_2 _FINAL_ (2)"},
      {String(30, u'e') + u"😀", String(30, u'e')},
      {u"", u"Sheet"},
  };
  for (const auto& [given, valid] : cases) EXPECT_EQ(UTF8Encode(names.Add(given)), UTF8Encode(valid));
}

// A value too long for a cell names its cell; the XLS export then leaves no file, the XLSX export
// the whole rows before it.
TEST_F(OfficeReadBack, ATextTooLongForACellNamesTheCellAndLeavesNoBrokenFile) {
  const std::string message = "String too large! The text for row 101, column 7 has 40000 characters";
  TQExport4XLS xls(nullptr);
  try {
    Export(xls, "long.xls");
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_THAT(e.what(), HasSubstr(message));
  }
  EXPECT_FALSE(fs::exists(dir / "long.xls"));

  TQExport4Xlsx xlsx(nullptr);
  try {
    Export(xlsx, "long.xlsx");
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_THAT(e.what(), HasSubstr(message));
  }
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import openpyxl\ns = openpyxl.load_workbook('" +
                       (dir / "long.xlsx").string() + "').active\nprint(s.max_row, s.cell(100, 1).value)\""),
            "100 99\n");
}

// An XLS export aborted before its data leaves a workbook the readers open, or none when no
// sheet was begun.
TEST_F(OfficeReadBack, AnAbortedXlsExportLeavesAWholeWorkbookOrNone) {
  struct Case {
    const char* where;
    std::function<void(TQExport4XLS&)> arrange;
    bool file;
  };
  const std::vector<Case> cases{
      {"OnBeginExport", [](TQExport4XLS& x) { x.OnBeginExport = [&x](TObject*) { x.Abort(); }; }, false},
      {"header",
       [](TQExport4XLS& x) {
         x.Header()->SetText(u"Force test");
         x.OnGetHeaderParams = [&x](TObject*, TxlsSheet*, Integer, Integer, TxlsFormat*, String&) { x.Abort(); };
       },
       true},
      {"captions",
       [](TQExport4XLS& x) {
         x.OnGetCaptionParams = [&x](TObject*, TxlsSheet*, Integer, TxlsFormat*, String&) { x.Abort(); };
       },
       true},
      {"skip",
       [](TQExport4XLS& x) {
         x.SetSkipRecCount(3);
         x.OnSkippedRecord = [&x](TObject*, Integer) { x.Abort(); };
       },
       true},
  };
  for (const Case& c : cases) {
    TQExport4XLS xls(nullptr);
    c.arrange(xls);
    const fs::path file = Export(xls, std::string(c.where) + ".xls");
    ASSERT_EQ(fs::exists(file), c.file) << c.where;
    if (!c.file) continue;
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import xlrd; print(xlrd.open_workbook('" + file.string() +
                         "').nsheets)\""),
              "1\n")
        << c.where;
    int status = -1;
    const std::string log = RunCommand("ssconvert " + Quote(file) + " " + Quote(dir / (std::string(c.where) + ".csv")),
                                       &status);
    EXPECT_EQ(status, 0) << c.where << "\n" << log;
  }
}

// OpenDocument packages: "mimetype" first and stored, and a manifest of what the package holds.
TEST_F(OfficeReadBack, OpenDocumentPackagesStartWithTheirMimetypeAndListWhatTheyHold) {
  TQExport4ODT odt(nullptr);
  const std::vector<std::pair<fs::path, std::string>> packages{
      {ExportOds("package.ods"), "application/vnd.oasis.opendocument.spreadsheet"},
      {Export(odt, "package.odt"), "application/vnd.oasis.opendocument.text"}};
  for (const auto& [file, type] : packages) {
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import zipfile, re, odf.opendocument\n"
                         "z = zipfile.ZipFile('" + file.string() + "')\n"
                         "first = z.infolist()[0]\n"
                         "print(first.filename, first.compress_type == zipfile.ZIP_STORED, first.extra, z.read(first).decode())\n"
                         "listed = set(re.findall('full-path=.([^\\\"]*)', z.read('META-INF/manifest.xml').decode()))\n"
                         "held = set(z.namelist()) - {'mimetype', 'META-INF/manifest.xml'}\n"
                         "print(sorted(listed - held - {'/'}), sorted(held - listed))\n"
                         "print(odf.opendocument.load('" + file.string() + "').mimetype)\""),
              "mimetype True b'' " + type + "\n[] []\n" + type + "\n")
        << file;
  }
}

}  // namespace
}  // namespace QExport4Test
