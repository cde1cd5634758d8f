// The XLS exporter's workbooks as independent readers see them: olefile (strict) reads the
// container, xlrd the cells with their formats, fonts, fills, borders, merges and widths; a
// record walk checks the structure beneath (sizes, substreams, sheet offsets, shared strings).

#include <zlib.h>

#include <algorithm>

#include "export/biff/QExport4XLS.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/graphics/MetafileFormat.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"
#include "tests/export/FileSizeLimit.h"
#include "tests/export/biff/XlsFixture.h"

using namespace XlsTest;

namespace {

// ID, Amount, Day, Note, Passed: a few rows of every cell kind.
void FillMixed(TMemoryDataSet& table) {
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Amount", ftFloat);
  table.AddFieldDef(u"Day", ftDateTime);
  table.AddFieldDef(u"Note", ftWideString, 60);
  table.AddFieldDef(u"Passed", ftBoolean);
  table.AddRow({Variant(1), Variant(1234.5), Variant::FromDateTime(EncodeDate(2024, 1, 31)), Variant(u"plain"), Variant(true)});
  table.AddRow({Variant(2), Variant(-98765.25), Variant::FromDateTime(EncodeDate(1999, 12, 31)), Variant(u"two\r\nlines"),
                Variant(false)});
  table.AddRow({Variant(3), Null(), Variant::FromDateTime(59.5), Variant(u"拉力测试"), Variant(true)});
  table.AddRow({Variant(4), Variant(0.5), Variant::FromDateTime(60.5), Variant(u"plain"), Variant(false)});
  table.AddRow({Variant(5), Variant(1e6), Variant::FromDateTime(61.25), Null(), Variant(true)});
  table.Open();
}

void UseFixedFormats(TQExportFormats* formats) {
  formats->SetDecimalSeparator(u'.');
  formats->SetThousandSeparator(u',');
  formats->SetDateSeparator(u'/');
  formats->SetTimeSeparator(u':');
  formats->SetDateTimeFormat(u"yyyy/m/d h:mm");
  formats->SetFloatFormat(u"#,##0.00");
  formats->SetNULLString(u"");
}

// Numbers of the given columns in every row.
void FillNumbers(TMemoryDataSet& table, Integer rows, Integer columns) {
  for (Integer c = 0; c < columns; ++c) table.AddFieldDef(u"N" + IntToStr(c), ftInteger);
  for (Integer r = 0; r < rows; ++r) {
    std::vector<Variant> values;
    for (Integer c = 0; c < columns; ++c) values.emplace_back(r * columns + c);
    table.AddRow(std::move(values));
  }
  table.Open();
}

// A placeable WMF of 1000 x 500 units at 1000 per inch (96 x 48 pixels): a red rectangle.
void WriteWmf(const std::string& path) {
  std::vector<Byte> f;
  auto u16 = [&](Integer v) { f.push_back(Byte(v)), f.push_back(Byte(v >> 8)); };
  auto u32 = [&](Cardinal v) { u16(Integer(v & 0xFFFF)), u16(Integer(v >> 16)); };
  u32(0x9AC6CDD7), u16(0), u16(0), u16(0), u16(1000), u16(500), u16(1000), u32(0);
  Word checksum = 0;
  for (std::size_t i = 0; i < 20; i += 2) checksum ^= Word(f[i] | (f[i + 1] << 8));
  u16(checksum);
  const std::vector<std::vector<Integer>> records = {
      {0x020B, 0, 0}, {0x020C, 500, 1000}, {0x02FC, 0, 0x00FF, 0, 0}, {0x012D, 0}, {0x041B, 500, 1000, 0, 0}, {0x0000}};
  Cardinal words = 9;
  for (const auto& r : records) words += 2 + Cardinal(r.size());
  u16(1), u16(9), u16(0x0300), u32(words), u16(1), u32(7), u16(0);
  for (const auto& r : records) {
    u32(2 + Cardinal(r.size()));
    for (Integer v : r) u16(v);
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
}

// The drawing group's OfficeArt records, its MSODRAWINGGROUP and CONTINUE bodies joined.
std::vector<Byte> DrawingGroup(const std::vector<TRecord>& records) {
  std::vector<Byte> group;
  Word previous = 0;
  for (const TRecord& r : records) {
    if (r.Id == 0x00EB || (r.Id == biff::CONTINUE && previous == 0x00EB))
      group.insert(group.end(), r.Body.begin(), r.Body.end());
    if (r.Id != biff::CONTINUE) previous = r.Id;
  }
  return group;
}

class XlsExport : public XlsFolder {};

TEST_F(XlsExport, CellsKeepTheirValuesTypesAndFormats) {
  TMemoryDataSet table(nullptr);
  FillMixed(table);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  UseFixedFormats(xls.Formats());
  xls.Header()->SetText(u"Force test\tbatch 7");
  xls.Footer()->SetText(u"end of data");
  TxlsFieldFormat* amount = xls.FieldFormats()->Add();
  amount->SetFieldName(u"Amount");
  amount->Font().Style.Include(xfsItalic);
  amount->Font().Color = clrRed;
  amount->Fill().Background = clrYellow;
  amount->Fill().Pattern = ptSolid;
  amount->Borders().Bottom.Style = bstThin;
  amount->SetAggregate(aggSum);
  xls.ColumnsWidth()->Add(u"Note=30");
  xls.AddMergedCells(1, 1, 1, 2);
  xls.SetFileName(File("mixed.xls"));
  xls.Execute();

  // Rows: 0 header, 1 captions, 2-6 data, 7 the sum, 8 footer.
  EXPECT_EQ(CheckWithReaders(Dir, File("mixed.xls"), R"(
eq(streams, ["Workbook"], "streams")
eq(book.nsheets, 1, "sheets"); eq(book.sheet_names(), ["Sheet 1"], "names")
s = book.sheet_by_index(0)
eq(s.nrows, 9, "rows")
eq(cell(0, 0, 0)["v"], "Force test", "header"); eq(cell(0, 0, 1)["v"], "batch 7", "header tab")
eq([cell(0, 1, c)["v"] for c in range(5)], ["ID", "Amount", "Day", "Note", "Passed"], "captions")
assert cell(0, 1, 0)["bold"], "captions are bold"
eq([cell(0, r, 0)["v"] for r in range(2, 7)], [1.0, 2.0, 3.0, 4.0, 5.0], "ids")
eq(cell(0, 2, 0)["t"], "number", "integer type")
eq(cell(0, 2, 1)["v"], 1234.5, "amount"); eq(cell(0, 3, 1)["v"], -98765.25, "negative")
eq(cell(0, 4, 1)["t"], "blank", "null number")
a = cell(0, 2, 1)
eq(a["fmt"], "#,##0.00", "amount format"); assert a["italic"], "field font"
eq(a["color"], 10, "red font"); eq(a["fill"], 13, "yellow fill"); eq(a["pattern"], 1, "solid")
eq(a["borders"][3], 1, "thin bottom border")
eq(cell(0, 2, 2)["t"], "date", "date type"); eq(cell(0, 2, 2)["fmt"], "yyyy/m/d h:mm", "date format")
eq(xlrd.xldate_as_tuple(cell(0, 2, 2)["v"], 0)[:3], (2024, 1, 31), "date")
eq(xlrd.xldate_as_tuple(cell(0, 3, 2)["v"], 0)[:3], (1999, 12, 31), "date before 2000")
eq([cell(0, r, 2)["v"] for r in (4, 5, 6)], [58.5, 59.5, 61.25], "days before 1 March 1900 shift by one")
eq(cell(0, 3, 3)["v"], "two\nlines", "line break"); eq(cell(0, 4, 3)["v"], "拉力测试", "Chinese")
eq(cell(0, 6, 3)["t"], "blank", "null text")
eq(cell(0, 2, 4), dict(cell(0, 2, 4), v=1, t="bool"), "true"); eq(cell(0, 3, 4)["v"], 0, "false")
eq(cell(0, 7, 1)["t"], "number", "sum formula"); eq(cell(0, 7, 1)["fmt"], "#,##0.00", "sum format")
eq(cell(0, 8, 0)["v"], "end of data", "footer")
eq(s.merged_cells, [(0, 1, 0, 2)], "merged")
eq(s.colinfo_map[3].width, 30 * 256, "Note width")
)"), "ok");

  // Gnumeric computes the formulas itself: the sum row holds the amounts' sum.
  const std::string csv = Dir + "/mixed.csv";
  ASSERT_EQ(std::system(("ssconvert --recalc " + Dir + "/mixed.xls " + csv + " >/dev/null 2>&1").c_str()), 0);
  std::stringstream text;
  text << std::ifstream(csv).rdbuf();
  EXPECT_NE(text.str().find("\n,902469.75,"), std::string::npos) << text.str();
  // Its dates agree: 28 February 1900 comes before the day that never was.
  for (const char* day : {"1900/02/27 12:00:00", "1900/02/28 12:00:00", "1900/03/01 06:00:00"})
    EXPECT_NE(text.str().find(day), std::string::npos) << day;

  TWorkbookShape shape = WalkWorkbook(WorkbookStream(File("mixed.xls")));
  EXPECT_EQ(shape.SheetNames, std::vector<std::string>{"Sheet 1"});
  EXPECT_EQ(shape.Counts[biff::STYLE], 6u);
  EXPECT_EQ(shape.Counts[biff::PALETTE], 1u);
  EXPECT_GE(shape.Counts[biff::XF], 22u);  // 21 built in, then the field format's
  // Arial 10 of the data format (not the default: its fill is black on white), the italic red
  // font and the bold captions'.
  EXPECT_EQ(shape.Counts[biff::FONT], 4u + 3u);  //
}

TEST_F(XlsExport, FixedGlobalsAreWrittenByteForByte) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 2, 1);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetAllowCaptions(false);
  // The data format needs no font of its own only when it is the default: white on white.
  xls.Options()->DataFormat()->Fill().Foreground = clrWhite;
  xls.Formats()->SetIntegerFormat(u"General");
  xls.Formats()->SetFloatFormat(u"General");
  xls.Formats()->SetCurrencyFormat(u"General");
  xls.Formats()->SetDateTimeFormat(u"General");
  xls.Formats()->SetTimeFormat(u"General");
  xls.SetFileName(File("plain.xls"));
  xls.Execute();
  const std::vector<TRecord> records = Records(WorkbookStream(File("plain.xls")));
  std::map<Word, std::vector<std::vector<Byte>>> bodies;
  for (const TRecord& r : records) bodies[r.Id].push_back(r.Body);
  // No format of its own: the four fonts, no FORMAT, the 21 built-in XF records first.
  EXPECT_EQ(bodies[biff::FONT].size(), 4u);
  EXPECT_EQ(bodies[biff::FORMAT].size(), 0u);
  ASSERT_GE(bodies[biff::XF].size(), 21u);
  EXPECT_EQ(bodies[biff::XF][15], (std::vector<Byte>{1, 0, 0, 0, 1, 0, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20}));
  EXPECT_EQ(bodies[biff::XF][20], (std::vector<Byte>{0, 0, 9, 0, 0xF5, 0xFF, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20}));
  ASSERT_EQ(bodies[biff::STYLE].size(), 6u);
  EXPECT_EQ(bodies[biff::STYLE][4], (std::vector<Byte>{0x00, 0x80, 0x00, 0xFF}));
  EXPECT_EQ(bodies[biff::FONT][0],
            (std::vector<Byte>{200, 0, 0, 0, 8, 0, 144, 1, 0, 0, 0, 0, 1, 0, 5, 1, 'a', 0, 'r', 0, 'i', 0, 'a', 0, 'l', 0}));
  ASSERT_EQ(bodies[biff::WRITEACCESS].size(), 1u);
  const std::vector<Byte>& access = bodies[biff::WRITEACCESS][0];
  ASSERT_EQ(access.size(), 112u);
  EXPECT_EQ(std::string(access.begin() + 3, access.begin() + 30), "ZUZ VovivureVarodi 4.10.0.2");
  EXPECT_EQ(access[111], 0x20);
  EXPECT_EQ(bodies[biff::WINDOW1][0],
            (std::vector<Byte>{120, 0, 120, 0, 0x0C, 0x5D, 0x68, 0x3D, 0x38, 0, 0, 0, 0, 0, 1, 0, 0x58, 0x02}));
  const std::vector<Byte>& palette = bodies[biff::PALETTE][0];
  ASSERT_EQ(palette.size(), 226u);
  EXPECT_EQ(std::vector<Byte>(palette.begin() + 2 + 4 * (10 - 8), palette.begin() + 6 + 4 * (10 - 8)),
            (std::vector<Byte>{0xFF, 0, 0, 0}));  // index 10 is red
  EXPECT_EQ(bodies[biff::DIMENSIONS][0], (std::vector<Byte>{0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(bodies[biff::WINDOW2][0][0], 0xB6);
  EXPECT_EQ(bodies[biff::WINDOW2][0][1], 0x06);
  EXPECT_LT(std::filesystem::file_size(Dir + "/plain.xls"), 4096u);
  EXPECT_EQ(CheckWithReaders(Dir, File("plain.xls"), "eq(book.sheet_by_index(0).cell_value(1, 0), 1.0)"), "ok");
}

// Every export of the same data gives the same workbook: the continuation sheets of one run
// are gone before the next.
TEST_F(XlsExport, SeventyThousandRowsContinueOnASecondSheetInEveryRun) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 70000, 7);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  for (const char* name : {"big.xls", "again.xls"}) {
    xls.SetFileName(File(name));
    xls.Execute();
    EXPECT_EQ(xls.Sheets()->Count(), 0);
    EXPECT_GT(std::filesystem::file_size(Dir + "/" + name), 7u << 20);

    const TWorkbookShape shape = WalkWorkbook(WorkbookStream(File(name)));
    EXPECT_EQ(shape.SheetNames, (std::vector<std::string>{"Sheet 1", "Sheet 2"})) << name;
    EXPECT_EQ(shape.CellsPerSheet, (std::vector<std::size_t>{7 * 65535 + 7, 7 * 4465 + 7})) << name;
    EXPECT_EQ(CheckWithReaders(Dir, File(name), R"(
a, b = book.sheet_by_index(0), book.sheet_by_index(1)
eq(book.nsheets, 2, "sheets")
eq((a.nrows, b.nrows), (65536, 4466), "rows with captions")
eq(a.cell_value(65535, 6), 65534 * 7 + 6.0, "last row of the first sheet")
eq(b.cell_value(1, 0), 65535 * 7.0, "the second sheet reads on")
eq(b.cell_value(4465, 6), 69999 * 7 + 6.0, "last record")
)"), "ok") << name;
  }
}

TEST_F(XlsExport, SplitByRowsCutsTheRecordsIntoSheets) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 250, 2);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetSplitByRows(100);
  xls.SetAllowCaptions(false);
  xls.SetFileName(File("split.xls"));
  xls.Execute();
  EXPECT_EQ(CheckWithReaders(Dir, File("split.xls"), R"(
eq([s.nrows for s in book.sheets()], [100, 100, 50], "rows")
eq(book.sheet_names(), ["Sheet 1", "Sheet 2", "Sheet 3"], "titles")
eq([s.cell_value(0, 0) for s in book.sheets()], [0.0, 200.0, 400.0], "first records")
)"), "ok");
}

// RecordCounter gives the records written, over every sheet, as in every other format.
TEST_F(XlsExport, RecordCounterGivesTheRowsWritten) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 250, 1);
  const struct {
    const char* Case;
    Integer Skip, Count, Split, Written;
  } cases[] = {
      {"all", 0, 0, 0, 250},
      {"the first 40", 0, 40, 0, 40},
      {"after 10 skipped", 10, 0, 0, 240},
      {"split into sheets of 100", 0, 0, 100, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TQExport4XLS xls(nullptr);
    xls.SetDataSet(&table);
    xls.SetSkipRecCount(c.Skip);
    xls.SetExportRecCount(c.Count);
    xls.SetSplitByRows(c.Split);
    xls.SetFileName(File("count.xls"));
    xls.Execute();
    EXPECT_EQ(xls.RecordCounter(), c.Written);
  }
}

// A sheet the user set up keeps its own record count through the runs that split it.
TEST_F(XlsExport, ASplitSheetIsTheSameInEveryRun) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 250, 2);
  TQExport4XLS xls(nullptr);
  TxlsSheet* sheet = xls.Sheets()->Add();
  sheet->SetDataSet(&table);
  sheet->SetTitle(u"Forces");
  sheet->SetSplitByRows(100);
  sheet->SetExportRecCount(220);
  sheet->SetAllowCaptions(false);
  for (const char* name : {"split1.xls", "split2.xls"}) {
    xls.SetFileName(File(name));
    xls.Execute();
    EXPECT_EQ(xls.Sheets()->Count(), 1);
    EXPECT_EQ(sheet->ExportRecCount(), 220);
    EXPECT_EQ(CheckWithReaders(Dir, File(name), R"(
eq([s.nrows for s in book.sheets()], [100, 100, 20], "rows")
eq([s.cell_value(0, 0) for s in book.sheets()], [0.0, 200.0, 400.0], "first records")
)"), "ok") << name;
  }
}

// Names longer than their one-byte lengths are cut to 255 characters.
TEST_F(XlsExport, LongTitlesAreCut) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 3, 1);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.Options()->SetSheetTitle(String(300, u'S'));
  TxlsChart* chart = xls.Charts()->Add();
  chart->Title = String(300, u'C');
  TxlsChartSeries* series = chart->Series()->Add();
  series->DataColumn = u"N0";
  series->Title = String(300, u'T');
  xls.SetFileName(File("titles.xls"));
  xls.Execute();
  // A sheet name holds 31 characters in every spreadsheet program.
  EXPECT_EQ(CheckWithReaders(Dir, File("titles.xls"), "eq(book.sheet_names(), ['S' * 31])"), "ok");
  std::vector<std::size_t> texts;
  for (const TRecord& r : Records(WorkbookStream(File("titles.xls"))))
    if (r.Id == 0x100D) {
      texts.push_back(r.Body[2]);
      EXPECT_EQ(r.Body.size(), 4u + 2 * r.Body[2]);
    }
  EXPECT_EQ(texts, (std::vector<std::size_t>{255, 255}));
}

// Header, caption and footer rows count against the 65,536 rows of a sheet, so no row index
// wraps past the last row.
TEST_F(XlsExport, RowLimitCountsEveryRowOfTheSheet) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 10, 1);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.Header()->SetText(u"top");
  xls.SetHeaderRows(65530);
  xls.Footer()->SetText(u"f1\r\nf2\r\nf3");
  xls.SetFileName(File("limit.xls"));
  xls.Execute();
  EXPECT_EQ(CheckWithReaders(Dir, File("limit.xls"), R"(
eq(book.nsheets, 5, "sheets of two records each")
for s in book.sheets():
    eq(s.nrows, 65536, "rows")
    eq((s.cell_value(65531, 0), s.cell_value(65535, 0)), (s.cell_value(65531, 0), "f3"), "footer at the end")
eq([s.cell_value(65531, 0) for s in book.sheets()], [0.0, 2.0, 4.0, 6.0, 8.0], "records")
)"), "ok");

  TQExport4XLS strict(nullptr);
  strict.SetDataSet(&table);
  strict.Header()->SetText(u"top");
  strict.SetHeaderRows(65530);
  strict.SetAutoAddSheet(false);
  strict.SetFileName(File("strict.xls"));
  try {
    strict.Execute();
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Export is aborted. The number of lines in the Excel sheet cannot exceed 65536." + NotWritten("strict.xls"));
  }
  // A workbook without its globals would be refused: a failed export leaves no file.
  EXPECT_FALSE(std::filesystem::exists(Dir + "/strict.xls"));
}

TEST_F(XlsExport, ColumnLimitCountsStartDataCol) {
  struct Case {
    Integer columns;
    Byte start;
    bool fails;
  };
  // The refusal says at most 254 columns, and the columns before StartDataCol are in the sheet.
  for (const Case& c : {Case{254, 0, false}, Case{255, 0, true}, Case{256, 0, true}, Case{252, 2, false},
                        Case{253, 2, true}}) {
    TMemoryDataSet table(nullptr);
    FillNumbers(table, 1, c.columns);
    TQExport4XLS xls(nullptr);
    xls.SetDataSet(&table);
    xls.SetStartDataCol(c.start);
    xls.SetFileName(File("wide.xls"));
    bool failed = false;
    try {
      xls.Execute();
    } catch (const Exception& e) {
      failed = true;
      EXPECT_EQ(e.Message(), u"Export is aborted. The number of columns in the Excel sheet cannot exceed 254." + NotWritten("wide.xls"));
    }
    EXPECT_EQ(failed, c.fails) << c.columns << " columns from " << int(c.start);
    if (!c.fails) {
      EXPECT_EQ(CheckWithReaders(Dir, File("wide.xls"), "s = book.sheet_by_index(0)\n"
                                                        "eq(s.ncols, 254, 'columns')\n"
                                                        "eq(s.cell(0, 253).ctype != 0, True, 'last column')\n"),
                "ok")
          << c.columns << " columns from " << int(c.start);
    }
  }
}

TEST_F(XlsExport, AFileThatCannotBeCreatedFailsBeforeAnyRecord) {
  std::filesystem::create_directories(Dir + "/taken.xls");
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 1, 1);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetFileName(File("taken.xls"));
  bool begun = false;
  xls.OnBeginExport = [&](TObject*) { begun = true; };
  try {
    xls.Execute();
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Cannot write " + File("taken.xls") +
                               u": it is a folder (Is a directory). Choose a file name; a file there before is left as it was");
  }
  EXPECT_FALSE(begun);
  EXPECT_EQ(xls.FileName(), File("taken.xls"));
}

// Notes on two sheets, one beside a picture: every shape id is the workbook's own, and gnumeric
// reads each note's text without complaint or stray comments (xlrd reads them too).
TEST_F(XlsExport, NotesOnTwoSheetsKeepTheirTextsAndIdsInGnumeric) {
  ASSERT_EQ(std::system(("cd " + Dir + " && convert -size 20x20 xc:red red.png").c_str()), 0);
  TMemoryDataSet first(nullptr), second(nullptr);
  FillNumbers(first, 3, 2);
  FillNumbers(second, 3, 2);
  TQExport4XLS xls(nullptr);
  xls.Pictures()->Add()->SetFileName(File("red.png"));
  for (TMemoryDataSet* table : {&first, &second}) {
    TxlsSheet* sheet = xls.Sheets()->Add();
    sheet->SetDataSet(table);
    TxlsNote* note = sheet->Notes()->Add();
    note->Col = 2, note->Row = 2;
    note->Lines()->Add(table == &first ? u"first sheet" : u"second sheet");
  }
  TxlsImage* image = xls.Sheets()->Items(0)->Images()->Add();
  image->PictureName = u"Picture_0", image->Col = 4, image->Row = 1;
  xls.SetFileName(File("notes.xls"));
  xls.Execute();

  std::vector<Cardinal> shapeIds;
  for (const TRecord& r : Records(WorkbookStream(File("notes.xls"))))
    if (r.Id == 0x00EC)
      for (std::size_t at = 0; at + 16 <= r.Body.size(); ++at)
        if (GetWord(r.Body.data(), Integer(at + 2)) == 0xF00A && GetCardinal(r.Body.data(), Integer(at + 4)) == 8)
          shapeIds.push_back(GetCardinal(r.Body.data(), Integer(at + 8)));
  EXPECT_EQ(shapeIds, (std::vector<Cardinal>{0x400, 0x401, 0x402, 0x800, 0x801}));
  EXPECT_EQ(CheckWithReaders(Dir, File("notes.xls"), R"(
eq([{k: n.text for k, n in book.sheet_by_index(i).cell_note_map.items()} for i in (0, 1)],
   [{(1, 1): "first sheet"}, {(1, 1): "second sheet"}], "notes")
)"), "ok");
  // gnumeric's own file keeps each comment's cell and text.
  const std::string command = "cd " + Dir + " && timeout 300 ssconvert notes.xls notes.gnumeric > gnumeric.out 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::stringstream warnings;
  warnings << std::ifstream(Dir + "/gnumeric.out").rdbuf();
  EXPECT_EQ(warnings.str(), "");
  std::ofstream(Dir + "/comments.py") << R"py(import gzip, sys, xml.etree.ElementTree as ET
root = ET.fromstring(gzip.open(sys.argv[1]).read())
ns = {"gnm": "http://www.gnumeric.org/v10.dtd"}
print([[(c.get("ObjectBound"), c.get("Text")) for c in s.iter("{%s}CellComment" % ns["gnm"])]
       for s in root.iter("{%s}Sheet" % ns["gnm"])])
)py";
  std::system(("/usr/bin/python3 " + Dir + "/comments.py " + Dir + "/notes.gnumeric > " + Dir + "/comments.out 2>&1").c_str());
  std::stringstream comments;
  comments << std::ifstream(Dir + "/comments.out").rdbuf();
  EXPECT_EQ(comments.str(), "[[('B2', 'first sheet')], [('B2', 'second sheet')]]\n");
}

// The records wait in a temporary file and the workbook file is written at the end; a disk that
// fills during either leaves the file there before as it was and an error naming it.
TEST_F(XlsExport, AFullDiskLeavesTheEarlierFileAndNamesIt) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 2000, 4);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetFileName(File("full.xls"));
  xls.Execute();
  const auto whole = std::filesystem::file_size(Dir + "/full.xls");
  // The file is the records plus a header sector, a directory and an allocation table: a limit
  // 1000 bytes short of it lets the records through and stops the file.
  for (rlim_t limit : {rlim_t(whole - 1000), rlim_t(4096)}) {
    SCOPED_TRACE(limit);
    try {
      TFileSizeLimit full(limit);
      xls.Execute();
      ADD_FAILURE() << "no error";
    } catch (const EWriteError& e) {
      EXPECT_EQ(e.Message(), u"Error writing output file " + File("full.xls") +
                                 u": make room on its disk, or choose another folder, and export again; a file there "
                                 u"before is left as it was");
    }
    EXPECT_EQ(std::filesystem::file_size(Dir + "/full.xls"), whole);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 1);
  }
  EXPECT_EQ(CheckWithReaders(Dir, File("full.xls"), "eq(book.sheet_by_index(0).nrows, 2001)"), "ok");
}

TEST_F(XlsExport, HyperlinksPointAtTheirTargets) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 1, 1);
  std::ofstream(Dir + "/manual.txt") << "read me";
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  TxlsHyperlink* web = xls.Hyperlinks()->Add();
  web->Col = 2, web->Row = 4, web->Title = u"Home", web->Target = u"http://example.com/gauges", web->ScreenTip = u"the maker";
  EXPECT_EQ(web->Size(), 60 + 8 + 2 * 25);
  EXPECT_EQ(web->Format()->Font().Color, clrBlue);  // the options' hyperlink format
  TxlsHyperlink* file = xls.Hyperlinks()->Add();
  file->Col = 256, file->Row = 5, file->Title = u"Manual", file->Style = hlsLocalFile, file->Target = File("manual.txt");
  TxlsHyperlink* tooLong = xls.Hyperlinks()->Add();  // more than one record holds: left out
  tooLong->Col = 1, tooLong->Row = 9, tooLong->Title = u"long", tooLong->Target = u"http://x/" + String(4200, u'a');
  EXPECT_FALSE(tooLong->IsValid());
  TxlsHyperlink* longTip = xls.Hyperlinks()->Add();  // a tip one record cannot hold: the link stays, the tip is cut
  longTip->Col = 1, longTip->Row = 10, longTip->Title = u"tip", longTip->Target = u"http://x/";
  longTip->ScreenTip = String(4105, u't') + u"\U0001F600" + u"end";
  EXPECT_TRUE(longTip->IsValid());
  xls.SetFileName(File("links.xls"));
  xls.Execute();
  EXPECT_EQ(CheckWithReaders(Dir, File("links.xls"), R"(
s = book.sheet_by_index(0)
links = {(h.frowx, h.fcolx): h for h in s.hyperlink_list}
eq(sorted(links), [(3, 1), (4, 255), (9, 0)], "links")
eq((links[(9, 0)].url_or_path, links[(9, 0)].quicktip), ("http://x/", "t" * 4105), "long tip cut on a whole character")
eq(links[(3, 1)].url_or_path, "http://example.com/gauges", "url"); eq(links[(3, 1)].desc, "Home", "title")
eq(links[(3, 1)].quicktip, "the maker", "tip")
eq(links[(4, 255)].type, "local file", "file link")
assert links[(4, 255)].url_or_path.endswith("manual.txt"), links[(4, 255)].url_or_path
eq(cell(0, 3, 1)["v"], "Home", "cell text"); eq(cell(0, 3, 1)["color"], 12, "blue"); eq(s.cell_value(4, 255), "Manual", "file title")
)"), "ok");
}

// Two sheets of one workbook: group subtotals on the first (Gnumeric computes them), alternating
// row styles from the second column on the second.
TEST_F(XlsExport, SheetsWithSubtotalsAndStripStyles) {
  TMemoryDataSet groups(nullptr);
  groups.AddFieldDef(u"G", ftWideString, 5);
  groups.AddFieldDef(u"V", ftInteger);
  Integer v = 1;
  for (const char16_t* g : {u"a", u"a", u"b", u"b", u"b", u"c"}) groups.AddRow({Variant(String(g)), Variant(v++)});
  groups.Open();
  TMemoryDataSet numbers(nullptr);
  FillNumbers(numbers, 4, 2);

  TQExport4XLS xls(nullptr);
  TxlsSheet* first = xls.Sheets()->Add();
  first->SetDataSet(&groups);
  first->SetTitle(u"Groups");
  first->SetSubAggControlColumn(u"G");
  TxlsFieldFormat* sum = first->FieldFormats()->Add();
  sum->SetFieldName(u"V");
  sum->SetAggregate(aggSum);
  TxlsSheet* second = xls.Sheets()->Add();
  second->SetDataSet(&numbers);
  second->SetStartDataCol(1);
  second->SetStripType(ssRow);
  second->StripStyles()->Add()->Fill() = {clrYellow, ptSolid, clrBlack};
  second->StripStyles()->Add()->Fill() = {clrPaleBlue, ptSolid, clrBlack};
  xls.SetFileName(File("sheets.xls"));
  xls.Execute();

  ASSERT_EQ(std::system(("ssconvert --recalc -S " + Dir + "/sheets.xls " + Dir + "/sheet%n.csv >/dev/null 2>&1").c_str()), 0);
  std::stringstream text;
  text << std::ifstream(Dir + "/sheet0.csv").rdbuf();
  EXPECT_EQ(text.str(), "G,V\na,1\na,2\n,3\nb,3\nb,4\nb,5\n,12\nc,6\n,6\n");
  EXPECT_EQ(CheckWithReaders(Dir, File("sheets.xls"), R"(
eq(book.sheet_names(), ["Groups", "Sheet 2"], "titles")
eq([cell(1, r, 1)["fill"] for r in range(1, 5)], [13, 44, 13, 44], "alternating rows")
eq(book.sheet_by_index(1).cell_type(1, 0), xlrd.XL_CELL_EMPTY, "data from the second column on")
eq(cell(1, 0, 1)["v"], "N0", "caption")
)"), "ok");
  const TWorkbookShape shape = WalkWorkbook(WorkbookStream(File("sheets.xls")));
  EXPECT_EQ(shape.SheetNames, (std::vector<std::string>{"Groups", "Sheet 2"}));
}

// Custom cells take the place of the cells the rows would write there.
TEST_F(XlsExport, CustomCellsReplaceWrittenCells) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 5, 2);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetStartDataCol(2);
  struct Custom {
    TxlsCellType type;
    Word col, row;
    Variant value;
  };
  for (const Custom& c : {Custom{ctString, 3, 5, Variant(u"replaced")}, Custom{ctNumeric, 1, 1, Variant(2.5)},
                          Custom{ctBoolean, 2, 2, Variant(true)}, Custom{ctDateTime, 1, 3, Variant::FromDateTime(45000.5)},
                          Custom{ctNumeric, 0, 4, Variant(9)}}) {
    TxlsCell* cell = xls.Cells()->Add();
    cell->CellType = c.type, cell->Col = c.col, cell->Row = c.row;
    cell->NumericFormat = u"0.000";
    cell->DateTimeFormat = u"yyyy-mm-dd hh:mm";
    cell->SetValue(c.value);
  }
  xls.SetFileName(File("custom.xls"));
  xls.Execute();
  EXPECT_EQ(CheckWithReaders(Dir, File("custom.xls"), R"(
s = book.sheet_by_index(0)
eq(cell(0, 4, 2)["v"], "replaced", "custom text in the data area")
eq(cell(0, 4, 3)["v"], 7.0, "the rest of the row")
eq([cell(0, r, 2)["v"] for r in (1, 2, 3, 5)], [0.0, 2.0, 4.0, 8.0], "other rows")
eq((cell(0, 0, 0)["v"], cell(0, 0, 0)["fmt"]), (2.5, "0.000"), "number")
eq((cell(0, 1, 1)["t"], cell(0, 1, 1)["v"]), ("bool", 1), "boolean")
eq((cell(0, 2, 0)["v"], cell(0, 2, 0)["fmt"]), (45000.5, "yyyy-mm-dd hh:mm"), "date")
)"), "ok");
}

// A background picture becomes the BITMAP record of the sheet: 24-bit rows of 300 bytes, cut
// over CONTINUE records, from a bitmap file, from a PNG (its transparent half white, as the sheet
// shows) or from rows in memory.
TEST_F(XlsExport, BackgroundPictureIsWrittenAsBitmapRecords) {
  ASSERT_EQ(std::system(("cd " + Dir + " && convert -size 100x100 xc:red BMP3:bg.bmp && convert -size 100x100 xc:none "
                         "-fill red -draw 'rectangle 0,0 99,49' PNG32:bg.png").c_str()), 0);
  // The same rows given in memory: the graphic's stream holds them, its fields the size.
  std::vector<Byte> rows;
  for (Integer i = 0; i < 100 * 100; ++i) rows.insert(rows.end(), {0, 0, 0xFF});
  TMemoryStream memory;
  memory.Write(rows.data(), Integer(rows.size()));
  for (const char* picture : {"bg.bmp", "bg.png", "memory"}) {
    TMemoryDataSet table(nullptr);
    FillNumbers(table, 2, 2);
    TQExport4XLS xls(nullptr);
    xls.SetDataSet(&table);
    if (std::string(picture) == "memory") {
      xls.Background()->SetStream(&memory);
      xls.Background()->Width = xls.Background()->Height = 100;
    } else {
      xls.Background()->SetFileName(File(picture));
    }
    xls.SetFileName(File("background.xls"));
    xls.Execute();
    std::vector<std::size_t> sizes;
    std::vector<Byte> first;
    Word previous = 0;
    for (const TRecord& r : Records(WorkbookStream(File("background.xls")))) {
      if (r.Id == 0x00E9) sizes.push_back(r.Body.size()), first = r.Body;
      if (r.Id == biff::CONTINUE && previous == 0x00E9) sizes.push_back(r.Body.size());
      if (r.Id != biff::CONTINUE) previous = r.Id;
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{8220, 8212, 8212, 5376}));
    ASSERT_GE(first.size(), 23u);
    EXPECT_EQ(GetCardinal(first.data(), 4), 30000u + 12);
    EXPECT_EQ(GetWord(first.data(), 12), 100);
    EXPECT_EQ(GetWord(first.data(), 18), 24);
    // The bottom row first: blue, green, red; the PNG's bottom half is transparent.
    const std::vector<Byte> bottom = std::string(picture) == "bg.png" ? std::vector<Byte>{0xFF, 0xFF, 0xFF}
                                                                       : std::vector<Byte>{0, 0, 0xFF};
    EXPECT_EQ(std::vector<Byte>(first.begin() + 20, first.begin() + 23), bottom);
    EXPECT_EQ(CheckWithReaders(Dir, File("background.xls"), "eq(book.sheet_by_index(0).nrows, 3)"), "ok");
  }
}

// The events let the program change texts, values and formats as the rows are written.
TEST_F(XlsExport, EventsChangeWhatIsWritten) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 3, 2);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetStartDataCol(1);
  xls.Header()->SetText(u"title");
  TxlsFieldFormat* sum = xls.FieldFormats()->Add();
  sum->SetFieldName(u"N0");
  sum->SetAggregate(aggSum);
  xls.OnGetHeaderParams = [](TObject*, TxlsSheet*, Integer, Integer, TxlsFormat*, String& S) { S = UpperCase(S); };
  xls.OnGetCaptionParams = [](TObject*, TxlsSheet*, Integer, TxlsFormat*, String& Caption) { Caption += u"!"; };
  xls.OnGetBeforeDataParams = [](TObject*, TxlsSheet*, Integer, Integer Row, TxlsFormat*, String& S) { S = u"r" + IntToStr(Row); };
  xls.OnGetDataParams = [](TObject*, TxlsSheet*, Integer Col, Integer, TxlsFormat* Format, String& FormatText) {
    if (Col == 2) FormatText = u"0.0", Format->Font().Style.Include(xfsItalic);
  };
  xls.OnAdvancedGetExportData = [](TObject*, TxlsSheet*, Integer ColNo, Variant& Data) {
    if (ColNo == 1) Data = Variant(static_cast<double>(Data) * 10);
  };
  xls.OnGetAggregateParams = [](TObject*, TxlsSheet*, Integer Col, TxlsFormat*, String&, Variant& Value) {
    if (Col == 1) Value = Variant(u"n/a");
  };
  xls.AddNumericCell(6, 1, u"0.00", 1.5);
  xls.AddNumericCell(6, 1, u"0.00", 2.5);  // the exporter's helper always appends
  EXPECT_EQ(xls.Cells()->Count(), 2);
  xls.SetFileName(File("events.xls"));
  xls.Execute();
  EXPECT_EQ(CheckWithReaders(Dir, File("events.xls"), R"(
s = book.sheet_by_index(0)
eq(s.cell_value(0, 0), "TITLE", "header")
eq([s.cell_value(1, c) for c in range(3)], ["r1", "N0!", "N1!"], "captions and the cell before them")
eq([s.cell_value(r, 0) for r in (2, 3, 4)], ["r2", "r3", "r4"], "before the data")
eq([s.cell_value(r, 2) for r in (2, 3, 4)], [10.0, 30.0, 50.0], "changed values")
eq((cell(0, 2, 2)["fmt"], cell(0, 2, 2)["italic"]), ("0.0", True), "data format")
eq((s.cell_type(5, 1), s.cell_value(5, 2)), (xlrd.XL_CELL_NUMBER, "n/a"), "aggregate row")
eq(s.cell_value(0, 5), 2.5, "the later of two custom cells at one place")
)"), "ok");
}

// A sheet forgets a source that is freed before the export: its run then fails cleanly.
TEST_F(XlsExport, AFreedSourceIsForgotten) {
  TQExport4XLS xls(nullptr);
  auto table = std::make_unique<TMemoryDataSet>(nullptr);
  FillNumbers(*table, 1, 1);
  TxlsSheet* sheet = xls.Sheets()->Add();
  sheet->SetDataSet(table.get());
  table.reset();
  EXPECT_EQ(sheet->DataSet(), nullptr);
  xls.SetFileName(File("freed.xls"));
  try {
    xls.Execute();
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Sheet Sheet 1 define with error: Export source (DataSet) is not assigned" + NotWritten("freed.xls"));
  }
}

// Notes: a short one, one longer than a record holds, and one without text (left out).
TEST_F(XlsExport, NotesReadBackWithTheirText) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 3, 2);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  TxlsNote* shortNote = xls.Notes()->Add();
  shortNote->Col = 2, shortNote->Row = 3;
  shortNote->Lines()->SetText(u"peak force\r\nover the limit");
  TxlsNote* longNote = xls.Notes()->Add();
  longNote->Col = 1, longNote->Row = 1;
  longNote->Lines()->Add(String(5000, u'n') + u"end");
  TxlsNote* empty = xls.Notes()->Add();
  empty->Col = 1, empty->Row = 2;
  xls.SetFileName(File("notes.xls"));
  xls.Execute();
  EXPECT_EQ(CheckWithReaders(Dir, File("notes.xls"), R"(
notes = book.sheet_by_index(0).cell_note_map
eq(sorted(notes), [(0, 0), (2, 1)], "notes")
eq(notes[(2, 1)].text, "peak force\nover the limit", "short note")
eq(notes[(0, 0)].text, "n" * 5000 + "end", "long note")
eq(notes[(2, 1)].author, "", "author")
)"), "ok");
  WalkWorkbook(WorkbookStream(File("notes.xls")));
}

// Gnumeric's reading of the workbook into its own format: the CRITICAL lines it prints (a part it
// cannot place), or that it failed; empty when it reads the file. (It warns of any sheet
// background, as written by other programs too: "most likely corrupted", which is not counted.)
std::string GnumericComplaints(const std::string& Dir, const std::string& Xls) {
  const std::string command = "ssconvert " + Dir + "/" + Xls + " " + Dir + "/read.gnumeric 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "ssconvert did not start";
  std::string output;
  for (char buffer[512]; fgets(buffer, sizeof buffer, pipe);)
    if (std::string(buffer).find("CRITICAL") != std::string::npos) output += buffer;
  const int status = pclose(pipe);
  if (status != 0) output += "ssconvert ended with " + std::to_string(status);
  if (!std::filesystem::exists(Dir + "/read.gnumeric")) output += "ssconvert wrote nothing";
  std::filesystem::remove(Dir + "/read.gnumeric");
  return output;
}

// An image that shows no picture the store holds would be written as an empty shape that readers
// complain of ("CRITICAL ms_container_get_blip"), and a background that cannot be written would
// be dropped: each is refused before a file is written, the message naming the image or the
// file. Put right, gnumeric reads the workbook without a complaint.
TEST_F(XlsExport, PicturesThatCannotBeWrittenAreRefusedNamingThem) {
  ASSERT_EQ(std::system(("cd " + Dir + " && convert -size 40x30 xc:red red.png").c_str()), 0);
  std::ofstream(Dir + "/notes.txt") << "no picture";
  const auto quoted = [&](const char* Name) { return u"\"" + File(Name) + u"\""; };
  const struct {
    const char* Case;
    const char16_t* ImagePicture;  // the picture an image shows (none: no image)
    const char* Background;        // the sheet's background file (none: no background)
    String Said;
  } cases[] = {
      {"an image naming no picture", u"Picture_9", nullptr,
       u"The image \"Image_0\" shows the picture \"Picture_9\", which is not among the workbook's pictures"},
      {"an image of a missing picture file", u"Picture_1", nullptr,
       quoted("gone.png") + u" of the image \"Image_0\" does not exist"},
      {"an image of a picture of no kind the store keeps", u"Picture_2", nullptr,
       u"The picture \"Picture_2\" of the image \"Image_0\" cannot be stored"},
      {"a missing background file", nullptr, "gone.bmp", quoted("gone.bmp") + u" of the sheet"},
      {"a background no image class reads", nullptr, "notes.txt", quoted("notes.txt") + u" of the sheet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TMemoryDataSet table(nullptr);
    FillNumbers(table, 3, 2);
    TQExport4XLS xls(nullptr);
    xls.SetDataSet(&table);
    for (const char* picture : {"red.png", "gone.png", "notes.txt"}) xls.Pictures()->Add()->SetFileName(File(picture));
    if (c.ImagePicture) {
      TxlsImage* image = xls.Images()->Add();
      image->PictureName = c.ImagePicture, image->Col = 2, image->Row = 2;
    }
    if (c.Background) xls.Background()->SetFileName(File(c.Background));
    xls.SetFileName(File("refused.xls"));
    try {
      xls.Execute();
      ADD_FAILURE() << "no error";
    } catch (const ExlsFileError& e) {
      EXPECT_NE(e.Message().find(c.Said), String::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(Dir + "/refused.xls"));
  }

  TMemoryDataSet table(nullptr);
  FillNumbers(table, 3, 2);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.Pictures()->Add()->SetFileName(File("red.png"));
  TxlsImage* image = xls.Images()->Add();
  image->PictureName = u"picture_0", image->Col = 2, image->Row = 2;
  xls.Background()->SetFileName(File("red.png"));
  xls.SetFileName(File("image.xls"));
  xls.Execute();
  EXPECT_EQ(GnumericComplaints(Dir, "image.xls"), "");
}

// Pictures in the store (PNG, JPEG, a GIF stored as PNG, and WMF and EMF metafiles with their
// metafile header), placed by images on the sheet: LibreOffice finds them at their cells.
TEST_F(XlsExport, PicturesLandAtTheirAnchors) {
  ASSERT_EQ(std::system(("cd " + Dir + " && convert -size 100x50 xc:red red.png && convert -size 60x40 xc:blue blue.jpg"
                         " && convert -size 30x20 xc:green green.gif").c_str()), 0);
  WriteWmf(Dir + "/shape.wmf");
  const std::vector<Byte> emf = WriteEmf(TPixelBuffer(30, 20, 0xFF00FF00u), 794, 529, u"", u"");
  std::ofstream(Dir + "/shape.emf", std::ios::binary).write(reinterpret_cast<const char*>(emf.data()), std::streamsize(emf.size()));
  std::ofstream(Dir + "/broken.emf") << "no metafile";
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 3, 2);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  for (const char* file : {"red.png", "missing.png", "blue.jpg", "green.gif", "broken.emf", "shape.wmf", "shape.emf"})
    xls.Pictures()->Add()->SetFileName(File(file));
  EXPECT_EQ(xls.Pictures()->Items(3)->Name(), u"Picture_3");
  struct Placement {
    const char16_t* picture;
    Word col, row;
  };
  for (const Placement& p : {Placement{u"Picture_0", 2, 3}, Placement{u"picture_2", 5, 10}, Placement{u"Picture_3", 1, 20},
                             Placement{u"Picture_5", 8, 2}, Placement{u"Picture_6", 8, 12}}) {
    TxlsImage* image = xls.Images()->Add();
    image->PictureName = p.picture, image->Col = p.col, image->Row = p.row;
  }
  TxlsNote* note = xls.Notes()->Add();
  note->Col = 1, note->Row = 1;
  note->Lines()->Add(u"with pictures");
  xls.SetFileName(File("pictures.xls"));
  xls.Execute();

  // The picture store: a BSE per readable picture, the BLIP inside it; a metafile BLIP holds an
  // id, the metafile header and the data (a WMF without its placeable header).
  const std::vector<Byte> group = DrawingGroup(Records(WorkbookStream(File("pictures.xls"))));
  ASSERT_GE(group.size(), 16u);
  ASSERT_EQ(GetWord(group.data(), 2), 0xF000);
  std::vector<Word> blips;
  for (std::size_t at = 8; at + 8 <= group.size();) {
    const Word type = GetWord(group.data(), Integer(at + 2));
    const std::size_t length = GetCardinal(group.data(), Integer(at + 4));
    if (type == 0xF001) {  // the store: step into it
      at += 8;
      continue;
    }
    if (type == 0xF007) {
      const Byte* bse = group.data() + at + 8;
      const std::size_t blipAt = at + 8 + 36, blipLength = GetCardinal(group.data(), Integer(blipAt + 4));
      const Word blipType = GetWord(group.data(), Integer(blipAt + 2));
      blips.push_back(blipType);
      EXPECT_EQ(bse[0], blipType - 0xF018) << "BSE type of BLIP " << std::hex << blipType;
      EXPECT_EQ(GetCardinal(bse, 20), 8 + blipLength) << "BSE size of BLIP " << std::hex << blipType;
      EXPECT_EQ(length, 36 + 8 + blipLength);
      if (blipType == 0xF01A || blipType == 0xF01B) {
        const Byte* blip = group.data() + blipAt + 8;
        const Cardinal size = GetCardinal(blip, 16), saved = GetCardinal(blip, 44);
        EXPECT_EQ(GetWord(group.data(), Integer(blipAt)) >> 4, blipType == 0xF01B ? 0x216 : 0x3D4);
        ASSERT_EQ(blipLength, 16 + 34 + saved);
        EXPECT_EQ(blip[48], 0) << "deflated";
        std::vector<Byte> data(size);
        uLongf unpacked = size;
        ASSERT_EQ(uncompress(data.data(), &unpacked, blip + 50, saved), Z_OK);
        EXPECT_EQ(unpacked, size);
        if (blipType == 0xF01B) {
          EXPECT_EQ(GetCardinal(blip, 36), 914400u) << "1 inch wide in EMUs";
          EXPECT_EQ(GetCardinal(blip, 40), 457200u);
          EXPECT_EQ(GetCardinal(data.data(), 0), 0x00090001u) << "the WMF's own header first";
          EXPECT_EQ(size + 22, std::filesystem::file_size(Dir + "/shape.wmf"));
        } else {
          EXPECT_EQ(GetCardinal(blip, 36), 794u * 360);
          EXPECT_EQ(data, emf);
        }
      }
    }
    at += 8 + length;
  }
  std::sort(blips.begin(), blips.end());
  EXPECT_EQ(blips, (std::vector<Word>{0xF01A, 0xF01B, 0xF01D, 0xF01E, 0xF01E}));
  EXPECT_EQ(CheckWithReaders(Dir, File("pictures.xls"), "eq(book.sheet_by_index(0).cell_note_map[(0, 0)].text, 'with pictures')"), "ok");
  const std::string command = "cd " + Dir + " && timeout 300 soffice -env:UserInstallation=file://" + Dir +
                              "/profile --headless --convert-to xlsx --outdir " + Dir + "/out pictures.xls >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ofstream(Dir + "/check.py") << R"py(import openpyxl, sys, warnings, zipfile
from openpyxl.drawing.spreadsheet_drawing import SpreadsheetDrawing
from openpyxl.packaging.relationship import get_dependents, get_rels_path
from openpyxl.xml.functions import fromstring
warnings.simplefilter("ignore")
ws = openpyxl.load_workbook(sys.argv[1]).active
images = sorted((i.anchor._from.col, i.anchor._from.row, i.format) for i in ws._images)
assert images == [(1, 20, "png"), (2, 3, "png"), (5, 10, "jpeg")], images
# A loaded sheet drops metafiles; openpyxl's drawing reader still finds them at their cells,
# and LibreOffice wrote them out as the metafiles they are.
archive = zipfile.ZipFile(sys.argv[1])
path = "xl/drawings/drawing1.xml"
drawing = SpreadsheetDrawing.from_tree(fromstring(archive.read(path)))
deps = get_dependents(archive, get_rels_path(path))
metafiles = []
for rel in drawing._blip_rels:
    data = archive.read(deps[rel.embed].target)
    kind = "emf" if data[40:44] == b" EMF" else "wmf" if data[:4] in (b"\xd7\xcd\xc6\x9a", b"\x01\x00\x09\x00") else None
    if kind:
        metafiles.append((rel.anchor._from.col, rel.anchor._from.row, kind))
assert sorted(metafiles) == [(8, 2, "wmf"), (8, 12, "emf")], metafiles
print("ok")
)py";
  std::system(("/usr/bin/python3 " + Dir + "/check.py " + Dir + "/out/pictures.xlsx > " + Dir + "/openpyxl.out 2>&1").c_str());
  std::stringstream out;
  out << std::ifstream(Dir + "/openpyxl.out").rdbuf();
  EXPECT_EQ(out.str(), "ok\n");
}

// A picture given as data in memory, with no file behind it, is stored and placed like one read
// from a file: xlrd reads the workbook and LibreOffice draws it on the sheet.
TEST_F(XlsExport, APictureFromMemoryShowsOnTheSheet) {
  ASSERT_EQ(std::system(("cd " + Dir + " && convert -size 100x50 xc:red red.png").c_str()), 0);
  TMemoryStream data;
  data.LoadFromFile(File("red.png"));
  std::filesystem::remove(Dir + "/red.png");
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 3, 2);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  TxlsPicture* picture = xls.Pictures()->Add();
  picture->SetFileName(u"logo.png");  // names the kind of data only
  picture->SetStream(&data);
  picture->Height = 50, picture->Width = 100;
  TxlsImage* image = xls.Images()->Add();
  image->PictureName = picture->Name(), image->Col = 4, image->Row = 2;
  xls.SetFileName(File("memory.xls"));
  xls.Execute();
  EXPECT_EQ(CheckWithReaders(Dir, File("memory.xls"), "eq(book.sheet_by_index(0).cell_value(3, 1), 5.0)"), "ok");
  const std::string command = "cd " + Dir + " && timeout 300 soffice -env:UserInstallation=file://" + Dir +
                              "/profile --headless --convert-to pdf --outdir " + Dir + "/out memory.xls >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // The red pixels of the page at 96 dpi: the picture's 5,000 (and a rim where it blends).
  const std::string count = "cd " + Dir + "/out && pdftoppm -r 96 -png -singlefile memory.pdf page && convert page.png "
                            "-fuzz 20% -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' "
                            "-format '%[fx:round(mean*w*h)]' info: > " + Dir + "/red.txt";
  ASSERT_EQ(std::system(count.c_str()), 0);
  Integer red = 0;
  std::ifstream(Dir + "/red.txt") >> red;
  EXPECT_GT(red, 4000);
}

// A column chart over a written column and a 3-D pie over a range of its own: LibreOffice reads
// both with their series' ranges.
TEST_F(XlsExport, ChartsReferToTheirSheetsData) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 10, 3);
  TMemoryDataSet other(nullptr);
  FillNumbers(other, 2, 1);
  TQExport4XLS xls(nullptr);
  TxlsSheet* skipped = xls.Sheets()->Add();  // not written: the charts' sheet is the first written
  skipped->SetDataSet(&other);
  skipped->SetExported(false);
  TxlsSheet* sheet = xls.Sheets()->Add();
  sheet->SetDataSet(&table);
  sheet->SetTitle(u"Data");
  TxlsChart* column = sheet->Charts()->Add();
  column->Title = u"Force";
  column->CategoryLabelsColumn = u"N0";
  TxlsChartSeries* force = column->Series()->Add();
  force->DataColumn = u"N1";
  force->Title = u"N1 values";
  TxlsChart* pie = sheet->Charts()->Add();
  pie->Style = xcsPie3d;
  pie->Position.PositionType = cptCustom;
  pie->Position.CustomPosition = {8, 14, 2, 20};
  pie->CategoryLabelsType = rtCustom;
  pie->CategoryLabels = {1, 1, 2, 5};
  TxlsChartSeries* part = pie->Series()->Add();
  part->DataRangeType = rtCustom;
  part->DataRange = {3, 3, 2, 5};
  xls.SetFileName(File("charts.xls"));
  xls.Execute();

  const TWorkbookShape shape = WalkWorkbook(WorkbookStream(File("charts.xls")));
  EXPECT_EQ(shape.SheetNames, std::vector<std::string>{"Data"});
  Integer ticks = 0;
  for (const TRecord& r : Records(WorkbookStream(File("charts.xls"))))
    if (r.Id == 0x101E) {
      ++ticks;
      EXPECT_EQ(r.Body.size(), 30u);  // the rotation word ends a TICK
    }
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(CheckWithReaders(Dir, File("charts.xls"), "eq(book.sheet_by_index(0).cell_value(10, 2), 29.0)"), "ok");
  const std::string command = "cd " + Dir + " && timeout 300 soffice -env:UserInstallation=file://" + Dir +
                              "/profile --headless --convert-to xlsx --outdir " + Dir + "/out charts.xls >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ofstream(Dir + "/check.py") << R"py(import openpyxl, sys
ws = openpyxl.load_workbook(sys.argv[1]).active
charts = ws._charts
assert len(charts) == 2, charts
kinds = sorted(type(c).__name__ for c in charts)
assert kinds == ["BarChart", "PieChart3D"], kinds
refs = sorted(s.val.numRef.f.replace("'", "").replace("$", "") for c in charts for s in c.series)
assert refs == ["Data!B2:B11", "Data!C2:C5"], refs
cats = sorted((s.cat.strRef or s.cat.numRef).f.replace("'", "").replace("$", "") for c in charts for s in c.series)
assert cats == ["Data!A2:A11", "Data!A2:A5"], cats
print("ok")
)py";
  std::system(("/usr/bin/python3 " + Dir + "/check.py " + Dir + "/out/charts.xlsx > " + Dir + "/openpyxl.out 2>&1").c_str());
  std::stringstream out;
  out << std::ifstream(Dir + "/openpyxl.out").rdbuf();
  EXPECT_EQ(out.str(), "ok\n");
}

// The whole of a sheet in one workbook: 1,000 rows with header and footer, field formats and
// strip styles, column aggregates with subtotal groups, merged ranges, hyperlinks, notes, a PNG
// and a JPEG picture, a column chart and a 3-D pie chart, and a background.
TEST_F(XlsExport, ThousandRowsWithEverythingOnOneSheet) {
  ASSERT_EQ(std::system(("cd " + Dir + " && convert -size 80x40 xc:red red.png && convert -size 60x40 xc:blue blue.jpg"
                         " && convert -size 40x40 xc:gray BMP3:back.bmp").c_str()), 0);
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"Batch", ftWideString, 5);
  table.AddFieldDef(u"Force", ftFloat);
  table.AddFieldDef(u"Count", ftInteger);
  for (Integer r = 0; r < 1000; ++r) table.AddRow({Variant(r < 500 ? u"A" : u"B"), Variant(r * 0.5), Variant(1)});
  table.Open();
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.Header()->SetText(u"Tensile test");
  xls.Footer()->SetText(u"signed");
  xls.SetSubAggControlColumn(u"Batch");
  for (const char16_t* name : {u"Force", u"Count"}) {
    TxlsFieldFormat* f = xls.FieldFormats()->Add();
    f->SetFieldName(name);
    f->SetAggregate(aggSum);
    f->Font().Style.Include(xfsBold);
  }
  xls.SetStripType(ssCol);
  xls.StripStyles()->Add()->Fill() = {clrYellow, ptSolid, clrBlack};
  xls.AddMergedCells(1, 1, 1, 3);
  TxlsHyperlink* link = xls.Hyperlinks()->Add();
  link->Col = 5, link->Row = 1, link->Title = u"Gauges", link->Target = u"http://example.com/";
  TxlsNote* note = xls.Notes()->Add();
  note->Col = 2, note->Row = 3;
  note->Lines()->Add(u"first sample");
  for (const char* file : {"red.png", "blue.jpg"}) xls.Pictures()->Add()->SetFileName(File(file));
  TxlsImage* red = xls.Images()->Add();
  red->PictureName = u"Picture_0", red->Col = 6, red->Row = 4;
  TxlsImage* blue = xls.Images()->Add();
  blue->PictureName = u"Picture_1", blue->Col = 6, blue->Row = 12;
  TxlsChart* column = xls.Charts()->Add();
  column->Series()->Add()->DataColumn = u"Force";
  column->Position.PositionType = cptCustom;
  column->Position.CustomPosition = {8, 14, 20, 35};
  TxlsChart* pie = xls.Charts()->Add();
  pie->Style = xcsPie3d;
  pie->Position.PositionType = cptCustom;
  pie->Position.CustomPosition = {8, 14, 40, 55};
  TxlsChartSeries* part = pie->Series()->Add();
  part->DataRangeType = rtCustom;
  part->DataRange = {2, 2, 3, 8};
  xls.Background()->SetFileName(File("back.bmp"));
  xls.SetFileName(File("all.xls"));
  xls.Execute();

  // Rows: 0 header, 1 captions, 2-501 batch A, 502 its subtotal, 503-1002 batch B, 1003 the
  // closing sums, 1004 footer.
  EXPECT_EQ(CheckWithReaders(Dir, File("all.xls"), R"(
s = book.sheet_by_index(0)
eq(s.nrows, 1005, "rows")
eq((s.cell_value(0, 0), s.cell_value(1, 1), s.cell_value(1004, 0)), ("Tensile test", "Force", "signed"), "texts")
eq((s.cell_value(2, 0), s.cell_value(503, 0), s.cell_value(1002, 1)), ("A", "B", 499.5), "data")
eq(cell(0, 2, 1)["fill"], 13, "strip style"); assert cell(0, 2, 1)["bold"] is False, "strips win over field formats"
eq(s.merged_cells, [(0, 1, 0, 3)], "merged")
eq([h.url_or_path for h in s.hyperlink_list], ["http://example.com/"], "link")
eq(s.cell_note_map[(2, 1)].text, "first sample", "note")
)"), "ok");
  ASSERT_EQ(std::system(("ssconvert --recalc " + Dir + "/all.xls " + Dir + "/all.csv >/dev/null 2>&1").c_str()), 0);
  std::vector<std::string> lines;
  std::ifstream csv(Dir + "/all.csv");
  for (std::string line; std::getline(csv, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1005u);
  EXPECT_EQ(lines[502].substr(0, 11), ",62375,500,");    // 0.5 x (0 + ... + 499)
  EXPECT_EQ(lines[1003].substr(0, 12), ",187375,500,");  // 0.5 x (500 + ... + 999)
  WalkWorkbook(WorkbookStream(File("all.xls")));

  const std::string command = "cd " + Dir + " && timeout 300 soffice -env:UserInstallation=file://" + Dir +
                              "/profile --headless --convert-to xlsx --outdir " + Dir + "/out all.xls >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ofstream(Dir + "/check.py") << R"py(import openpyxl, sys
ws = openpyxl.load_workbook(sys.argv[1]).active
assert ws["B3"].comment is not None and "first sample" in ws["B3"].comment.text, ws["B3"].comment
images = sorted((i.anchor._from.col, i.anchor._from.row, i.format) for i in ws._images)
assert images == [(6, 4, "png"), (6, 12, "jpeg")], images
kinds = sorted(type(c).__name__ for c in ws._charts)
assert kinds == ["BarChart", "PieChart3D"], kinds
refs = sorted(s.val.numRef.f.replace("'", "").replace("$", "") for c in ws._charts for s in c.series)
assert refs == ["Sheet 1!B3:B1003", "Sheet 1!B3:B8"], refs
print("ok")
)py";
  std::system(("/usr/bin/python3 " + Dir + "/check.py " + Dir + "/out/all.xlsx > " + Dir + "/openpyxl.out 2>&1").c_str());
  std::stringstream out;
  out << std::ifstream(Dir + "/openpyxl.out").rdbuf();
  EXPECT_EQ(out.str(), "ok\n");
}

// An image's anchor measures the rows it covers: rows of a large font are taller, so the same
// picture ends rows earlier than over rows of the default height.
TEST_F(XlsExport, ImageAnchorsFollowRowHeights) {
  ASSERT_EQ(std::system(("cd " + Dir + " && convert -size 40x100 xc:red tall.png").c_str()), 0);
  enum TBig { bigNothing, bigData, bigAggregateLabel };
  auto lastRowOfImage = [&](TBig big, Word row) {
    TMemoryDataSet table(nullptr);
    FillNumbers(table, 20, 2);
    TQExport4XLS xls(nullptr);
    xls.SetDataSet(&table);
    TxlsFieldFormat* n0 = xls.FieldFormats()->Add();
    n0->SetFieldName(u"N0");
    if (big == bigData) n0->Font().Size = 36;
    if (big == bigAggregateLabel) {
      // The aggregate row is 21; N1 has no aggregate and shows a text there.
      n0->SetAggregate(aggSum);
      xls.OnGetAggregateParams = [](TObject*, TxlsSheet*, Integer Col, TxlsFormat* Format, String&, Variant& Value) {
        if (Col == 1) Value = Variant(u"Total"), Format->Font().Size = 36;
      };
    }
    xls.Pictures()->Add()->SetFileName(File("tall.png"));
    TxlsImage* image = xls.Images()->Add();
    image->PictureName = u"Picture_0", image->Col = 3, image->Row = row;
    xls.SetFileName(File("anchor.xls"));
    xls.Execute();
    for (const TRecord& r : Records(WorkbookStream(File("anchor.xls"))))
      if (r.Id == 0x00EC)
        for (std::size_t at = 0; at + 26 <= r.Body.size(); ++at)
          if (GetWord(r.Body.data(), Integer(at + 2)) == 0xF010) return Integer(GetWord(r.Body.data(), Integer(at + 8 + 14)));
    return -1;
  };
  const Integer rows = 1500 / 255;  // 100 pixels are 1,500 twips over rows of 255
  EXPECT_EQ(lastRowOfImage(bigNothing, 1), 1 + rows);
  const Integer data = lastRowOfImage(bigData, 1);
  EXPECT_GT(data, 1);
  EXPECT_LT(data, 1 + rows - 2);
  // One tall row, the first of those the image covers, takes the room of two or more plain ones.
  const Integer label = lastRowOfImage(bigAggregateLabel, 21);
  EXPECT_GT(label, 21);
  EXPECT_LE(label, 21 + rows - 2);
}

// LibreOffice opens the workbook and saves it as XLSX; openpyxl reads what it kept.
TEST_F(XlsExport, LibreOfficeConvertsTheWorkbook) {
  TMemoryDataSet table(nullptr);
  FillMixed(table);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  UseFixedFormats(xls.Formats());
  xls.AddMergedCells(8, 8, 1, 3);
  TxlsHyperlink* web = xls.Hyperlinks()->Add();
  web->Col = 1, web->Row = 8, web->Title = u"Home", web->Target = u"http://example.com/";
  TxlsNote* note = xls.Notes()->Add();
  note->Col = 2, note->Row = 3;
  note->Lines()->SetText(u"checked twice");
  xls.SetFileName(File("lo.xls"));
  xls.Execute();
  const std::string command = "cd " + Dir + " && timeout 300 soffice -env:UserInstallation=file://" + Dir +
                              "/profile --headless --convert-to xlsx --outdir " + Dir + "/out lo.xls >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ofstream(Dir + "/check.py") << R"py(import openpyxl, sys
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = [[c.value for c in r] for r in ws.iter_rows(min_row=1, max_row=6, max_col=5)]
assert rows[0] == ["ID", "Amount", "Day", "Note", "Passed"], rows[0]
assert [r[0] for r in rows[1:]] == [1, 2, 3, 4, 5], rows
assert rows[1][1] == 1234.5 and rows[2][3] == "two\nlines", rows
# LibreOffice keeps a boolean cell as its formula.
assert [r[4] for r in rows[1:3]] in ([True, False], ["=TRUE()", "=FALSE()"]), rows
assert str(rows[1][2]).startswith("2024-01-31"), rows[1][2]
assert [str(m) for m in ws.merged_cells.ranges] == ["A8:C8"], ws.merged_cells.ranges
assert ws["A8"].hyperlink.target == "http://example.com/", ws["A8"].hyperlink
assert ws["B3"].comment is not None and ws["B3"].comment.text.strip() == "checked twice", ws["B3"].comment
print("ok")
)py";
  const std::string check = "/usr/bin/python3 " + Dir + "/check.py " + Dir + "/out/lo.xlsx > " + Dir + "/openpyxl.out 2>&1";
  std::system(check.c_str());
  std::stringstream out;
  out << std::ifstream(Dir + "/openpyxl.out").rdbuf();
  EXPECT_EQ(out.str(), "ok\n");
}

// Past 1,027 ranges one MERGEDCELLS record is full; the rest go into further records.
TEST_F(XlsExport, ManyMergedRangesSpreadOverRecords) {
  TMemoryDataSet table(nullptr);
  FillNumbers(table, 1, 1);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  for (Word r = 1; r <= 2100; ++r) xls.AddMergedCells(r + 2, r + 2, 1, 3);
  xls.AddMergedCells(0, 0, 1, 1);  // invalid: left out
  xls.SetFileName(File("merged.xls"));
  xls.Execute();
  std::vector<std::size_t> counts;
  for (const TRecord& r : Records(WorkbookStream(File("merged.xls"))))
    if (r.Id == biff::MERGEDCELLS) {
      counts.push_back(GetWord(r.Body.data(), 0));
      EXPECT_EQ(r.Body.size(), 2 + 8 * counts.back());
    }
  EXPECT_EQ(counts, (std::vector<std::size_t>{1027, 1027, 46}));
  EXPECT_EQ(CheckWithReaders(Dir, File("merged.xls"), R"(
m = book.sheet_by_index(0).merged_cells
eq(len(m), 2100, "ranges"); eq(m[0], (2, 3, 0, 3), "first"); eq(m[-1], (2101, 2102, 0, 3), "last")
)"), "ok");
}

}  // namespace

// A surrogate without its partner cannot be decoded as UTF-16: xlrd would refuse the whole
// workbook, so it is stored as U+FFFD. Pairs stay.
TEST_F(XlsExport, LoneSurrogatesInTextsAreStoredAsReplacementCharacters) {
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"Note", ftWideMemo);
  table.AddRow({Variant(String(u"high \xD800 alone"))});
  table.AddRow({Variant(String(u"low \xDC00 alone, high last \xD83D"))});
  table.AddRow({Variant(String(u"pair 😀 kept"))});
  table.Open();
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetFileName(File("surrogates.xls"));
  xls.Execute();
  EXPECT_EQ(CheckWithReaders(Dir, File("surrogates.xls"),
                             "s = book.sheet_by_index(0)\n"
                             "eq([s.cell_value(r, 0) for r in range(1, 4)], ['high \\ufffd alone', "
                             "'low \\ufffd alone, high last \\ufffd', 'pair \\U0001F600 kept'])\n"),
            "ok");
}

// Thousands of distinct texts in scattered order, some repeated: xlrd finds the table's texts in
// the order they first appear in the cells, and every cell names its own text.
TEST_F(XlsExport, SharedStringsKeepTheOrderTextsFirstAppearIn) {
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"Note", ftWideString, 40);
  for (Integer r = 0; r < 20000; ++r) table.AddRow({Variant(u"note " + IntToStr((r % 4 == 3 ? r / 2 : r) * 7919 % 20011))});
  table.Open();
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.SetFileName(File("texts.xls"));
  xls.Execute();
  EXPECT_EQ(CheckWithReaders(Dir, File("texts.xls"), R"(
s = book.sheet_by_index(0)
cells = [s.cell_value(r, 0) for r in range(1, s.nrows)]
eq(cells, ["note %d" % ((r // 2 if r % 4 == 3 else r) * 7919 % 20011) for r in range(20000)], "cells")
table = xlrd.open_workbook(")" + Dir + R"(/texts.xls", on_demand=True)._sharedstrings
eq(table, list(dict.fromkeys(["Note"] + cells)), "shared strings in first-appearance order")
)"),
            "ok");
}
