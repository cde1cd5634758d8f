// The workbook model over files gnumeric and LibreOffice wrote (tests/export/biff/formulas.gnumeric
// says how): formulas are calculated again by readers once a cell was edited, an array formula
// with a text result loads, and numbers in formats with bracketed or quoted parts stay numbers.

#include "export/biff/XLSWorkbookModel.h"
#include "tests/export/biff/XlsFixture.h"

using namespace XlsTest;

namespace {

const std::string kCorpus = FG_SOURCE_DIR "/tests/export/biff/corpus/";
const char* const kSeeds[] = {"formulas_gnumeric.xls", "formulas_libreoffice.xls"};

std::string ReadFile(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// The bodies of a workbook's FORMULA records, in order.
std::vector<std::vector<Byte>> Formulas(const String& file) {
  std::vector<std::vector<Byte>> formulas;
  for (const TRecord& r : Records(WithoutZeroTail(WorkbookStream(file))))
    if (r.Id == biff::FORMULA) formulas.push_back(r.Body);
  return formulas;
}

class XlsModelFormulas : public XlsFolder {};

TEST_F(XlsModelFormulas, AnEditIsCalculatedByGnumericAndTheCachedResultStaysForXlrd) {
  for (const char* seed : kSeeds) {
    SCOPED_TRACE(seed);
    const std::string stem = std::string(seed).substr(0, std::string(seed).size() - 4);
    TxlsFile file;
    file.SetFileName(UTF8ToString(kCorpus + seed));
    file.Load();
    // Saved as loaded, the formulas are written as they were.
    file.SetFileName(File("untouched_" + std::string(seed)));
    file.Save();
    EXPECT_EQ(Formulas(File("untouched_" + std::string(seed))), Formulas(UTF8ToString(kCorpus + seed)));

    file.Workbook().WorkSheets().Items(0)->GetCells(0, 1)->SetAsFloat(99);  // C2 is B1 * 2
    const String saved = File("edited_" + std::string(seed));
    file.SetFileName(saved);
    file.Save();
    EXPECT_EQ(CheckWithReaders(Dir, saved, R"(
s = book.sheet_by_index(0)
eq(s.cell_value(0, 1), 99.0, "edited cell")
eq((s.cell_type(1, 2), s.cell_value(1, 2)), (xlrd.XL_CELL_NUMBER, 20.0), "the result as last calculated")
)"), "ok");
    const std::string command = "cd " + Dir + " && timeout 120 ssconvert edited_" + seed + " " + stem + ".csv >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string csv = ReadFile(Dir + "/" + stem + ".csv");
    EXPECT_NE(csv.find("text,99,\n,,198\n"), std::string::npos) << csv;
  }
}

TEST_F(XlsModelFormulas, AnArrayFormulaWithATextResultLoadsAndSavesItsText) {
  TxlsFile file;
  file.SetFileName(UTF8ToString(kCorpus + "formulas_gnumeric.xls"));
  file.Load();
  TbiffCell* array = file.Workbook().WorkSheets().Items(0)->GetCells(2, 0);  // {=UPPER(A1)}
  ASSERT_NE(array, nullptr);
  EXPECT_TRUE(array->IsFormula());
  EXPECT_EQ(array->AsString(), u"TEXT");
  file.SetFileName(File("saved.xls"));
  file.Save();
  EXPECT_EQ(CheckWithReaders(Dir, File("saved.xls"), R"(
eq(book.sheet_by_index(0).cell_value(2, 0), "TEXT", "array formula's text")
)"), "ok");
}

TEST_F(XlsModelFormulas, NumberFormatsWithBracketsAndLiteralsKeepNumbersNumbers) {
  struct Case {
    Word Row;
    const char16_t* Text;  // what the cell reads as; nullptr for a date-time
  };
  // Gnumeric stores 1234.5 and 1.5 as NUMBER records, which are numbers whatever their format;
  // the other numbers, and all of them in LibreOffice's save, are RK records judged by theirs.
  const Case cases[] = {
      {3, u"1234.5"},  // #,##0.00;[Red]-#,##0.00 (LibreOffice: [RED]\-)
      {4, u"12"},      // 0" pcs"
      {7, u"1234"},    // #,##0.00;[Red]-#,##0.00
      {5, nullptr},    // yyyy-mm-dd (LibreOffice: yyyy\-mm\-dd)
  };
  for (const char* seed : kSeeds) {
    SCOPED_TRACE(seed);
    TxlsFile file;
    file.SetFileName(UTF8ToString(kCorpus + seed));
    file.Load();
    TxlsWorkSheet& sheet = *file.Workbook().WorkSheets().Items(0);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Row);
      TbiffCell* cell = sheet.GetCells(c.Row, 0);
      ASSERT_NE(cell, nullptr);
      if (c.Text) {
        EXPECT_TRUE(cell->IsFloat());
        EXPECT_EQ(cell->AsString(), c.Text);
      } else {
        EXPECT_TRUE(cell->IsDateTime());
        EXPECT_TRUE(cell->IsDateOnly());
        EXPECT_EQ(cell->AsDateTime(), 43633);
      }
    }
  }
  // An elapsed time ([h]:mm:ss) is a time: LibreOffice stores it as an RK record.
  TxlsFile file;
  file.SetFileName(UTF8ToString(kCorpus + "formulas_libreoffice.xls"));
  file.Load();
  EXPECT_TRUE(file.Workbook().WorkSheets().Items(0)->GetCells(6, 0)->IsDateTime());
}

}  // namespace
