// Round trips of the workbook model over workbooks that python3-xlwt, LibreOffice and gnumeric
// wrote (tests/export/biff/make_model_corpus.py, and the other two programs' saves of its
// output): a cell of each kind is edited, a blank replaced and a cell added, and the saved file
// is read back by xlrd (every cell of every sheet), LibreOffice and gnumeric; every record the
// edits do not touch is written back byte for byte, but for the formulas' option to be calculated
// on load.

#include <algorithm>

#include "export/biff/XLSWorkbookModel.h"
#include "tests/export/biff/XlsFixture.h"
#include "tests/export/biff/XlsModelEdit.h"

using namespace XlsTest;

namespace {

const std::string kCorpus = FG_SOURCE_DIR "/tests/export/biff/corpus/";
const char* const kSeeds[] = {"model_xlwt.xls", "model_libreoffice.xls", "model_gnumeric.xls"};

// Records a save lays out anew: sheet offsets, the string table and its index, the offsets of
// cell blocks, the used range, the cells that get new string positions or are split up, and the
// column widths, written one record per column (xlrd compares those).
bool LaidOutAnew(Word id) {
  for (Word anew : std::initializer_list<Word>{biff::BOUNDSHEET, biff::SST, biff::CONTINUE, 0x00FF, 0x020B, 0x00D7, biff::DIMENSIONS,
                                              biff::LABELSST, 0x00BD, 0x00BE, biff::COLINFO})
    if (id == anew) return true;
  return false;
}

bool IsCellAt(const TRecord& r, Word row, Word col) {
  const bool cell = r.Id == biff::FORMULA || r.Id == biff::NUMBER || r.Id == biff::BOOLERR || r.Id == biff::BLANK || r.Id == 0x027E || r.Id == biff::LABELSST;
  return cell && r.Body.size() >= 4 && GetWord(r.Body.data(), 0) == row && GetWord(r.Body.data(), 2) == col;
}

class XlsModelRoundTrip : public XlsFolder {};

TEST_F(XlsModelRoundTrip, EditsOfEveryKindReadBackEverywhereAndTheRestStaysAsWritten) {
  struct Place {
    Word row, col;
  };
  const Place edited[] = {{0, 0}, {1, 1}, {1, 2}, {0, 3}, {1, 3}, {3, 0}, {3, 1}, {7, 5}};
  for (const char* seed : kSeeds) {
    SCOPED_TRACE(seed);
    TxlsFile file;
    file.SetFileName(UTF8ToString(kCorpus + seed));
    file.Load();
    TxlsWorkSheet& sheet = *file.Workbook().WorkSheets().Items(0);
    sheet.GetCells(0, 0)->SetAsString(u"Edited 中文");  // shared string
    sheet.GetCells(1, 1)->SetAsFloat(-8);                 // NUMBER or RK, as the writer chose
    sheet.GetCells(1, 2)->SetAsFloat(0.375);
    // BOOLERR; LibreOffice writes its Booleans as formulas, which give way to BOOLERR cells.
    for (Word row : {0, 1})
      if (!sheet.GetCells(row, 3)->IsBoolean()) PutCell(sheet, row, 3, Variant(true));
    sheet.GetCells(0, 3)->SetAsBoolean(false);
    sheet.GetCells(1, 3)->SetAsVariant(Variant(u"#N/A"));
    TbiffCell* date = sheet.GetCells(3, 0);
    if (date->IsDateTime()) date->SetAsDateTime(43700);
    else date->SetAsFloat(43700);
    EXPECT_FALSE(sheet.GetCells(3, 1)->IsFormula());
    PutCell(sheet, 3, 1, Variant(2.25));                  // a blank replaced
    PutCell(sheet, 7, 5, Variant(u"added"));              // a new cell past the used range
    const String saved = File(std::string("saved_") + seed);
    file.SetFileName(saved);
    file.Save();
    WalkWorkbook(WorkbookStream(saved));

    // xlrd: every cell of every sheet is the source's, but for the edits.
    EXPECT_EQ(CheckWithReaders(Dir, saved, "source = xlrd.open_workbook(" "'" + kCorpus + seed + "', formatting_info=True)\n" + R"(
edits = {(0, 0): (xlrd.XL_CELL_TEXT, "Edited 中文"), (1, 1): (xlrd.XL_CELL_NUMBER, -8.0), (1, 2): (xlrd.XL_CELL_NUMBER, 0.375),
         (0, 3): (xlrd.XL_CELL_BOOLEAN, 0), (1, 3): (xlrd.XL_CELL_ERROR, 0x2A), (3, 0): (xlrd.XL_CELL_DATE, 43700.0),
         (3, 1): (xlrd.XL_CELL_NUMBER, 2.25), (7, 5): (xlrd.XL_CELL_TEXT, "added")}
eq(book.sheet_names(), source.sheet_names(), "sheets")
for index in range(source.nsheets):
    before, after = source.sheet_by_index(index), book.sheet_by_index(index)
    for c, info in before.colinfo_map.items():
        if c < 256:
            eq((after.colinfo_map[c].width, after.colinfo_map[c].xf_index, after.colinfo_map[c].hidden),
               (info.width, info.xf_index, info.hidden), "sheet %d column %d" % (index, c))
    places = {(r, c) for r in range(before.nrows) for c in range(before.ncols)}
    places |= {(r, c) for r in range(after.nrows) for c in range(after.ncols)}
    for r, c in sorted(places):
        def get(s):
            return (s.cell_type(r, c), s.cell_value(r, c)) if r < s.nrows and c < s.ncols else (xlrd.XL_CELL_EMPTY, "")
        want = edits[(r, c)] if index == 0 and (r, c) in edits else get(before)
        eq(get(after), want, "sheet %d cell %d,%d" % (index, r, c))
)"), "ok");

    // Untouched records, byte for byte.
    std::vector<std::pair<Word, std::vector<Byte>>> after;
    for (const TRecord& r : Records(WorkbookStream(saved))) after.emplace_back(r.Id, r.Body);
    std::sort(after.begin(), after.end());
    const std::vector<Byte> source = WithoutZeroTail(WorkbookStream(UTF8ToString(kCorpus + seed)));
    Integer sheetIndex = -1, compared = 0;
    for (const TRecord& r : Records(source)) {
      if (r.Id == biff::BOF) ++sheetIndex;
      if (LaidOutAnew(r.Id)) continue;
      if (sheetIndex == 1 && std::any_of(std::begin(edited), std::end(edited), [&](Place p) { return IsCellAt(r, p.row, p.col); }))
        continue;
      std::pair<Word, std::vector<Byte>> wanted(r.Id, r.Body);
      if (r.Id == biff::FORMULA) wanted.second[14] |= 0x02;  // the edits ask for calculation on load
      const auto it = std::lower_bound(after.begin(), after.end(), wanted);
      const bool kept = it != after.end() && *it == wanted;
      EXPECT_TRUE(kept) << "record 0x" << std::hex << r.Id << " at " << std::dec << r.Offset;
      if (kept) after.erase(it);
      ++compared;
    }
    EXPECT_GT(compared, 40);
  }

  // LibreOffice (one call for all three files) and gnumeric read the edits and what stayed.
  std::string files;
  for (const char* seed : kSeeds) files += std::string(" saved_") + seed;
  const std::string office = "cd " + Dir + " && timeout 300 soffice -env:UserInstallation=file://" + Dir +
                             "/profile --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' --outdir " +
                             Dir + "/lo" + files + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(office.c_str()), 0);
  std::string gnumeric = "cd " + Dir + " && mkdir -p gn";
  for (const char* seed : kSeeds) gnumeric += std::string(" && timeout 120 ssconvert -S saved_") + seed + " gn/" + seed + ".%n.csv >/dev/null 2>&1";
  ASSERT_EQ(std::system(gnumeric.c_str()), 0);
  const auto read = [](const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  };
  for (const char* seed : kSeeds) {
    const std::string stem = std::string("saved_") + seed;
    const std::string base = stem.substr(0, stem.size() - 4);
    for (const std::string& data : {read(Dir + "/lo/" + base + "-Data.csv"), read(Dir + "/gn/" + seed + ".0.csv")}) {
      for (const char* wanted : {"Edited 中文", "-8,0.375,#N/A,", ",2.25,", ",added", "third,536870913,"})
        EXPECT_NE(data.find(wanted), std::string::npos) << seed << ": " << wanted << "\n" << data;
    }
    for (const std::string& second : {read(Dir + "/lo/" + base + "-Second.csv"), read(Dir + "/gn/" + seed + ".1.csv")})
      EXPECT_NE(second.find(",42"), std::string::npos) << seed << "\n" << second;
  }
}

}  // namespace
