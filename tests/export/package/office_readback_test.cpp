// The XLSX and ODS writers over the hostile fixture, read back by openpyxl and odfpy cell by cell
// and by LibreOffice (one run for both) and gnumeric; valid sheet names; what a failed XLSX
// export leaves (nothing); and the OpenDocument packages' mimetype entry and manifest.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export/OfficeReadBack.h"
#include "export/core/QExport4SpreadsheetCells.h"
#include "export/package/QExport4Docx.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4ODT.h"
#include "export/package/QExport4Xlsx.h"
#include "platform/system/Exceptions.h"

namespace QExport4Test {
namespace {

using namespace QExport4;
using ::testing::HasSubstr;

class PackageReadBack : public OfficeReadBack {
protected:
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
};

TEST_F(PackageReadBack, EveryReaderFindsTheHostileRowsAsWritten) {
  const fs::path xlsx = ExportXlsx("hostile_xlsx.xlsx"), ods = ExportOds("hostile_ods.ods");
  EXPECT_EQ(ReadBackWith("xlsx", xlsx, 32767, kValidSheetName), "ok\n");
  EXPECT_EQ(ReadBackWith("ods", ods, 0, kValidOpenDocumentSheetName), "ok\n");
  ExpectSpreadsheetProgramsReadBack({{xlsx, 32767}, {ods, 0}});
}

TEST_F(PackageReadBack, CutTextsKeepSurrogatePairsWhole) {
  TMemoryDataSet texts(nullptr);
  FillCutTexts(texts);
  TQExport4Xlsx xlsx(nullptr);
  xlsx.SetDataSet(&texts);
  xlsx.SetAllowCaptions(false);
  xlsx.SetAutoTruncateValue(true);
  xlsx.SetFileName(U(dir / "cut.xlsx"));
  xlsx.Execute();
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import openpyxl\ns = openpyxl.load_workbook('" +
                       (dir / "cut.xlsx").string() + "').active\nt = [s.cell(r, 1).value for r in (1, 2)]\n" +
                       kCutTextsRead + "\""),
            "ok\n");
}

// A failed export leaves no file under the user's name, whether a value too long for a cell
// (named in the error) or a handler stopped it in the middle of a row; the same exporter's next
// run is whole.
TEST_F(PackageReadBack, AFailedExportLeavesNoFileAndTheNextRunIsWhole) {
  TQExport4Xlsx xlsx(nullptr);
  try {
    Export(xlsx, "long.xlsx");
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("String too large! The text for row 101, column 7 has 40000 characters"));
  }
  EXPECT_FALSE(fs::exists(dir / "long.xlsx"));

  xlsx.SetAutoTruncateValue(true);
  xlsx.OnGetDataParams = [](TObject*, Integer Col, Integer Row, TXlsxCellStyle&, bool&) {
    if (Row == 5 && Col == 3) throw Exception(u"handler failed");
  };
  EXPECT_THROW(Export(xlsx, "broken.xlsx"), Exception);
  EXPECT_FALSE(fs::exists(dir / "broken.xlsx"));

  xlsx.OnGetDataParams = nullptr;
  EXPECT_EQ(ReadBackWith("xlsx", Export(xlsx, "whole.xlsx"), 32767, nullptr), "ok\n");
}

// A failed OpenDocument or DOCX export leaves no file under the user's name either, rather than
// one holding the rows written before the failure.
TEST_F(PackageReadBack, AFailedDocumentExportLeavesNoFile) {
  TQExport4ODS ods(nullptr);
  TQExport4ODT odt(nullptr);
  TQExport4Docx docx(nullptr);
  const auto failAtRow50 = [](TObject*, Integer n) {
    if (n == 50) throw Exception(u"handler failed");
  };
  ods.OnExportedRecord = odt.OnExportedRecord = docx.OnExportedRecord = failAtRow50;
  EXPECT_THROW(Export(ods, "broken.ods"), Exception);
  EXPECT_THROW(Export(odt, "broken.odt"), Exception);
  EXPECT_THROW(Export(docx, "broken.docx"), Exception);
  for (const char* name : {"broken.ods", "broken.odt", "broken.docx"}) EXPECT_FALSE(fs::exists(dir / name)) << name;
}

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
  // An OpenDocument sheet keeps the whole name; an apostrophe may stand inside it only.
  const std::vector<std::pair<String, String>> openDocument{
      {String(40, u'n') + u"?", String(40, u'n') + u"_"},
      {u"'quoted' name'", u"_quoted' name_"},
      {u"", u"Sheet"},
  };
  for (const auto& [given, valid] : openDocument)
    EXPECT_EQ(UTF8Encode(OpenDocumentSheetName(given)), UTF8Encode(valid));
}

// OpenDocument packages: "mimetype" first and stored, and a manifest of what the package holds.
TEST_F(PackageReadBack, OpenDocumentPackagesStartWithTheirMimetypeAndListWhatTheyHold) {
  TQExport4ODT odt(nullptr);
  const std::vector<std::pair<fs::path, std::string>> packages{
      {ExportOds("package.ods"), "application/vnd.oasis.opendocument.spreadsheet"},
      {Export(odt, "package.odt"), "application/vnd.oasis.opendocument.text"}};
  for (const auto& [file, type] : packages) {
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import zipfile, re, odf.opendocument\n"
                         "z = zipfile.ZipFile('" + file.string() + "')\n"
                         "first = z.infolist()[0]\n"
                         "print(first.filename, first.compress_type == zipfile.ZIP_STORED, first.extra, "
                         "z.read(first).decode())\n"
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
