// The hostile fixture exported in the word-processor and spreadsheet packages and read back by
// an independent reader per format: python-docx and odfpy for DOCX and ODT, LibreOffice Calc for
// ODS (which keeps numbers as doubles and drops a tab inside a cell, so the 64-bit column and the
// short texts are left out of its check; the memo's line breaks are checked). The user's captions
// and per-field formats are read from every package, and from LibreOffice's view of the ODS and
// ODT files.

#include "export/package/QExport4Docx.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4ODT.h"
#include "tests/export/HostileReadBack.h"

using namespace QExport4Test;

namespace {

// Captions and per-field formats as the export dialog sets them: number pictures a spreadsheet
// style can show (ID, Amount) and one it cannot for 64-bit values (Big), and a date picture.
template <class TExporter>
THostileExport Renamed() {
  return HostileExport<TExporter>(u"ID,Amount,Big,Stamp", [](TExporter& e) {
    e.Captions()->SetCommaText(u"ID=Sample,Amount=Force");
    for (const char16_t* format : {u"ID=000", u"Amount=0.000", u"Big=#,##0", u"Stamp=dd.mm.yyyy"})
      e.UserFormats()->Add(format);
  });
}

const THostileFiles& Files() {
  static const THostileFiles files(
      {
          {"docx.docx", HostileExport<TQExport4Docx>(kHostileTextColumns)},
          {"odt.odt", HostileExport<TQExport4ODT>(kHostileTextColumns)},
          {"ods.ods", HostileExport<TQExport4ODS>(kHostileTextColumns)},
          {"renamed.docx", Renamed<TQExport4Docx>()},
          {"renamed_text.odt", Renamed<TQExport4ODT>()},
          {"renamed.ods", Renamed<TQExport4ODS>()},
      },
      {{kLibreOfficeCsv, "", {"ods.ods"}}, {"html", "", {"renamed.ods", "renamed_text.odt"}}});
  return files;
}

// The first rows of a file's table, a line each with cells between "|".
std::string FirstRows(const std::string& reader, const std::string& file) {
  return RunTool("/usr/bin/python3 -c \"import sys\n" + reader +
                 "for row in rows[:3]: print('|'.join(row))\" " + file)
      .Output;
}

}  // namespace

TEST(HostileReadBack, PythonReadsDOCXAndODT) {
  EXPECT_EQ(Files().Check("docx", Files().File("docx.docx"), "ID,Int32,Big,Note,Memo"), "ok\n");
  EXPECT_EQ(Files().Check("odt", Files().File("odt.odt"), "ID,Int32,Big,Note,Memo"), "ok\n");
}

TEST(HostileReadBack, LibreOfficeReadsODS) {
  if (!ProgramInstalled("soffice")) GTEST_SKIP() << "soffice is not installed";
  EXPECT_EQ(Files().Check("csv", Files().LibreOffice("ods.ods", ".csv"), "ID,Int32,Memo"), "ok\n");
}

// The captions and per-field formats the user set reach every package, as each reader finds them
// in the file and as LibreOffice shows them.
TEST(HostileReadBack, CaptionsAndFormatsReachEveryPackage) {
  const std::string expected =
      "Sample|Force|Big|Stamp\n"
      "001|0.300|9,007,199,254,740,993|29.02.2024\n"
      "002|0.000|9,223,372,036,854,775,807|01.01.1900\n";
  EXPECT_EQ(FirstRows("import docx\nrows = [[c.text for c in r.cells] for r in docx.Document(sys.argv[1]).tables[0].rows]\n",
                      Files().File("renamed.docx")),
            expected);
  const std::string odf = "from odf import opendocument, table, teletype\n"
                          "d = opendocument.load(sys.argv[1])\n"
                          "t = d.body.getElementsByType(table.Table)[0]\n"
                          "rows = [[teletype.extractText(c) for c in r.getElementsByType(table.TableCell)] "
                          "for r in t.getElementsByType(table.TableRow)]\n";
  EXPECT_EQ(FirstRows(odf, Files().File("renamed_text.odt")), expected);
  EXPECT_EQ(FirstRows(odf, Files().File("renamed.ods")), expected);
  if (!ProgramInstalled("soffice")) GTEST_SKIP() << "soffice is not installed";
  const std::string html = "import html.parser\n"
                           "class Cells(html.parser.HTMLParser):\n"
                           "  rows, cell = [], None\n"
                           "  def handle_starttag(self, tag, attrs):\n"
                           "    if tag == 'tr': self.rows.append([])\n"
                           "    if tag in ('td', 'th'): self.cell = ''\n"
                           "  def handle_endtag(self, tag):\n"
                           "    if tag in ('td', 'th'): self.rows[-1].append(self.cell.strip()); self.cell = None\n"
                           "  def handle_data(self, data):\n"
                           "    if self.cell is not None: self.cell += data\n"
                           "cells = Cells()\n"
                           "cells.feed(open(sys.argv[1], encoding='utf-8').read())\n"
                           "rows = cells.rows\n";
  EXPECT_EQ(FirstRows(html, Files().LibreOffice("renamed.ods", ".html")), expected);
  EXPECT_EQ(FirstRows(html, Files().LibreOffice("renamed_text.odt", ".html")), expected);
}
