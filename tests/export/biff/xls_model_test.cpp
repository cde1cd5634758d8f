// The workbook model: it loads the exporter's files and files LibreOffice wrote, edits cells and
// saves, and the independent readers see the new values; damaged files give clear errors and
// never crash the reader (a short fuzz run over tests/export/biff/corpus).

#include <random>

#include "export/biff/XLSWorkbookModel.h"
#include "platform/system/Exceptions.h"
#include "tests/export/biff/XlsFixture.h"

using namespace XlsTest;

namespace {

const std::string kCorpus = FG_SOURCE_DIR "/tests/export/biff/corpus/";

class XlsModel : public XlsFolder {};

// Seed files: exporter.xls (our writer: captions, numbers, texts, booleans, a SUM formula, a
// merged range, a note) and libreoffice.xls (LibreOffice's save of it: ROW, INDEX, DBCELL, RK
// and MULRK records, EXTSST, its own formula records).
TEST_F(XlsModel, EditsSurviveASaveInBothWritersFiles) {
  for (const char* seed : {"exporter.xls", "libreoffice.xls"}) {
    TxlsFile file;
    file.SetFileName(UTF8ToString(kCorpus + seed));
    file.Load();
    ASSERT_EQ(file.SheetCount(), 1) << seed;
    TxlsWorkSheet* sheet = file.Sheet(0);
    ASSERT_NE(sheet->GetCells(0, 2), nullptr) << seed;
    EXPECT_EQ(VarToStr(sheet->GetCells(0, 2)->Value), u"Note") << seed;
    EXPECT_EQ(static_cast<double>(sheet->GetCells(4, 1)->Value), 4.5) << seed;
    EXPECT_EQ(sheet->GetCells(40, 40), nullptr);
    sheet->SetCell(4, 1, Variant(123.25));
    sheet->SetCell(2, 2, Variant(u"changed 中文"));
    sheet->SetCell(20, 5, Variant(true));
    file.SetFileName(File(std::string("edited_") + seed));
    file.Save();
    EXPECT_EQ(CheckWithReaders(Dir, File(std::string("edited_") + seed), R"(
s = book.sheet_by_index(0)
eq(s.cell_value(4, 1), 123.25, "number"); eq(s.cell_value(2, 2), "changed 中文", "text")
eq((s.cell_type(20, 5), s.cell_value(20, 5)), (xlrd.XL_CELL_BOOLEAN, 1), "new cell")
eq(s.cell_value(3, 2), "even", "untouched text"); eq(s.cell_value(6, 0), 5.0, "untouched number")
eq(s.merged_cells, [(8, 9, 0, 2)], "merged range kept")
)"), "ok") << seed;
    WalkWorkbook(WorkbookStream(File(std::string("edited_") + seed)));
  }
  // LibreOffice reads the edited file and recalculates the kept formula.
  const std::string command = "cd " + Dir + " && timeout 300 soffice -env:UserInstallation=file://" + Dir +
                              "/profile --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir " + Dir + "/out edited_libreoffice.xls >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::stringstream csv;
  csv << std::ifstream(Dir + "/out/edited_libreoffice.csv").rdbuf();
  EXPECT_NE(csv.str().find("123.25"), std::string::npos) << csv.str();
  EXPECT_NE(csv.str().find("changed 中文"), std::string::npos) << csv.str();
  EXPECT_NE(csv.str().find(",141.25,"), std::string::npos) << csv.str();  // the sum over the edited column
}

TEST_F(XlsModel, DamagedFilesGiveClearErrors) {
  std::ofstream(Dir + "/text.xls") << "not a workbook";
  {
    TCompoundFileWriter other(File("other.xls"), u"Book");
    other.Stream().Write("abcd", 4);
  }
  const std::vector<Byte> good = WorkbookStream(UTF8ToString(kCorpus + "exporter.xls"));
  {
    TCompoundFileWriter cut(File("cut.xls"), u"Workbook");
    cut.Stream().Write(good.data(), Integer(good.size() / 2));
  }
  struct Case {
    std::string file;
    String message;
  };
  const Case cases[] = {
      {"", u"File name is not defined"},
      {"missing.xls", u"File " + File("missing.xls") + u" does not exist"},
      {"other.xls", u"File " + File("other.xls") + u" is not an Excel Workbook"},
      {"cut.xls", u"Error reading Excel records. File invalid"},
  };
  for (const Case& c : cases) {
    TxlsFile file;
    if (!c.file.empty()) file.SetFileName(File(c.file));
    try {
      file.Load();
      ADD_FAILURE() << c.file << " loaded";
    } catch (const ExlsFileError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_FALSE(file.Loaded());
  }
  TxlsFile text;
  text.SetFileName(File("text.xls"));
  EXPECT_THROW(text.Load(), Exception);  // the container's own error names the file
}

// Truncations, flipped bytes and overwritten record lengths of the seed files: each load either
// succeeds (and then saves) or raises an exception; the sanitizers catch any overrun.
TEST_F(XlsModel, FuzzedWorkbookStreamsNeverCrashTheReader) {
  std::mt19937 random(20261213);
  Integer loaded = 0, refused = 0;
  for (const char* seed : {"exporter.xls", "libreoffice.xls"}) {
    const std::vector<Byte> good = WorkbookStream(UTF8ToString(kCorpus + seed));
    for (Integer round = 0; round < 150; ++round) {
      std::vector<Byte> bad = good;
      switch (round % 3) {
        case 0: bad.resize(random() % bad.size()); break;
        case 1:
          for (Integer k = 0; k < 4; ++k) bad[random() % bad.size()] = Byte(random());
          break;
        default: {
          const std::vector<TRecord> records = Records(good);
          const TRecord& r = records[random() % records.size()];
          SetWord(bad.data(), Integer(r.Offset + 2), Word(random()));
          break;
        }
      }
      {
        TCompoundFileWriter writer(File("fuzz.xls"), u"Workbook");
        writer.Stream().Write(bad.data(), Integer(bad.size()));
      }
      TxlsFile file;
      file.SetFileName(File("fuzz.xls"));
      try {
        file.Load();
        file.SetFileName(File("fuzz_saved.xls"));
        file.Save();
        ++loaded;
      } catch (const Exception&) {
        ++refused;
      }
    }
  }
  EXPECT_EQ(loaded + refused, 300);
  EXPECT_GT(refused, 0);
}

}  // namespace
