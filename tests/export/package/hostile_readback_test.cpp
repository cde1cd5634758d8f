// The hostile fixture exported in the word-processor and spreadsheet packages and read back by
// an independent reader per format: python-docx and odfpy for DOCX and ODT, LibreOffice Calc for
// ODS (which keeps numbers as doubles and drops a tab inside a cell, so the 64-bit column and the
// short texts are left out of its check; the memo's line breaks are checked).

#include "export/package/QExport4Docx.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4ODT.h"
#include "tests/export/HostileReadBack.h"

using namespace QExport4Test;

namespace {

const THostileFiles& Files() {
  static const THostileFiles files(
      {
          {"docx.docx", HostileExport<TQExport4Docx>(kHostileTextColumns)},
          {"odt.odt", HostileExport<TQExport4ODT>(kHostileTextColumns)},
          {"ods.ods", HostileExport<TQExport4ODS>(kHostileTextColumns)},
      },
      {{kLibreOfficeCsv, "", {"ods.ods"}}});
  return files;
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
