// The XLS writer over the hostile fixture, read back by xlrd cell by cell and by LibreOffice and
// gnumeric; and what an export that fails or is aborted leaves under the user's file name: a
// whole workbook readers open, or the file that was there before.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "export/OfficeReadBack.h"
#include "export/biff/QExport4XLS.h"
#include "platform/system/Exceptions.h"

namespace QExport4Test {
namespace {

using namespace QExport4;
using ::testing::HasSubstr;

class XlsReadBack : public OfficeReadBack {
protected:
  fs::path ExportHostile(const std::string& Name) {
    TQExport4XLS xls(nullptr);
    xls.SetAutoTruncateValue(true);
    xls.Options()->SetSheetTitle(kHostileSheetName);
    return Export(xls, Name);
  }
};

TEST_F(XlsReadBack, EveryReaderFindsTheHostileRowsAsWritten) {
  const fs::path file = ExportHostile("hostile_xls.xls");
  EXPECT_EQ(ReadBackWith("xls", file, 32767, kValidSheetName), "ok\n");
  ExpectSpreadsheetProgramsReadBack({{file, 32767}});
}

// A text over the cell limit is cut between characters: the pair at the limit goes whole, and so
// does a pair where the workbook's records split a long text.
TEST_F(XlsReadBack, CutTextsKeepSurrogatePairsWhole) {
  TMemoryDataSet texts(nullptr);
  FillCutTexts(texts);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&texts);
  xls.SetAllowCaptions(false);
  xls.SetAutoTruncateValue(true);
  xls.SetFileName(U(dir / "cut.xls"));
  xls.Execute();
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import xlrd\ns = xlrd.open_workbook('" + (dir / "cut.xls").string() +
                       "').sheet_by_index(0)\nt = [s.cell_value(r, 0) for r in range(2)]\n" + kCutTextsRead + "\""),
            "ok\n");
}

TEST_F(XlsReadBack, ATextTooLongForACellNamesTheCellAndLeavesTheEarlierFile) {
  std::ofstream(dir / "long.xls") << "an older file";
  TQExport4XLS xls(nullptr);
  try {
    Export(xls, "long.xls");
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("String too large! The text for row 101, column 7 has 40000 characters"));
    EXPECT_THAT(e.what(), HasSubstr((dir / "long.xls").string()));
  }
  std::stringstream earlier;
  earlier << std::ifstream(dir / "long.xls").rdbuf();
  EXPECT_EQ(earlier.str(), "an older file");
}

// Aborted before its data, the export leaves a workbook the readers open, or none when no sheet
// was begun.
TEST_F(XlsReadBack, AnAbortedExportLeavesAWholeWorkbookOrNone) {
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
    const std::string log =
        RunCommand("ssconvert " + Quote(file) + " " + Quote(dir / (std::string(c.where) + ".csv")), &status);
    EXPECT_EQ(status, 0) << c.where << "\n" << log;
  }
}

}  // namespace
}  // namespace QExport4Test
