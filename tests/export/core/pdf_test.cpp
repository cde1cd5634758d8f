// The PDF document writer and exporter, read back by qpdf (structure), pdftotext (the cells of a
// multi-page table in order) and pdffonts; page geometry, wrapping, abort and failed writes.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "export/core/QExport4CustomSource.h"
#include "export/core/QExport4PDF.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"
#include "tests/export/HostileFixture.h"
#include "tests/export/core/CellTexts.h"
#include "tests/export/core/CustomRows.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/export/core/ToolRun.h"

using namespace QExport4Test;

namespace {

class PDFFiles : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = testing::TempDir() + "export_pdf_" + std::to_string(getpid()) + "_" +
          testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::string Save(const std::string& name, const std::string& bytes) {
    const std::string path = Dir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static void ExpectValid(const std::string& path) {
    const TToolResult check = RunTool("qpdf --check " + path);
    EXPECT_EQ(check.Status, 0) << check.Output;
    EXPECT_NE(check.Output.find("No syntax or stream encoding errors"), std::string::npos) << check.Output;
  }
  static std::string Text(const std::string& path, const std::string& options = "-raw") {
    return RunTool("pdftotext " + options + " " + path + " -").Output;
  }
  std::string Dir;
};

// A document drawn by hand: the document's own operations.
std::string DrawDocument(const std::function<void(TPDFDocument&)>& draw) {
  TMemoryStream stream;
  TPDFDocument doc(nullptr, &stream);
  draw(doc);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

TEST_F(PDFFiles, DocumentStructureIsReadByQpdf) {
  TPDFFont font;
  font.SetFontName(u"DataFont");
  const std::string empty = DrawDocument([&](TPDFDocument& doc) {
    doc.BeginDoc();
    doc.AddFont(&font);
    doc.EndDoc();
  });
  EXPECT_NE(empty.find("/Count 0\r/Kids []"), std::string::npos);
  ExpectValid(Save("empty.pdf", empty));

  const std::string onePage = DrawDocument([&](TPDFDocument& doc) {
    doc.BeginDoc();
    doc.NewPage();
    doc.SetTextFont(&font);
    doc.StringOut(100, 700, 0x0000FF, u"Hello \\(world\\)");
    doc.Line(10, 10, 200.25, 10, 0);
    doc.FillRect(20, 20, 30, 40, 0x00FF00);
    doc.EndPage();
    doc.EndPage();  // a second call closes nothing
    doc.AddFont(&font);
    doc.EndDoc();
  });
  // Content stream is object 1, its length object 2; eight objects in all with the catalog last.
  EXPECT_NE(onePage.find("1 0 obj\r<< /Length 2 0 R >>\rstream\r\n"), std::string::npos);
  EXPECT_NE(onePage.find("1.00 0.00 0.00 rg\r"), std::string::npos);  // pure red is $0000FF
  EXPECT_NE(onePage.find("0.00 1.00 0.00 rg\r20.0 20.0 30.0 40.0 re f\r"), std::string::npos);
  EXPECT_NE(onePage.find("trailer\r<< /Size 9\r/Root 8 0 R\r>>"), std::string::npos);
  EXPECT_EQ(onePage.substr(onePage.size() - 5), "%%EOF");
  const std::string path = Save("one.pdf", onePage);
  ExpectValid(path);
  EXPECT_NE(Text(path).find("Hello (world)"), std::string::npos);

  EXPECT_THROW(DrawDocument([&](TPDFDocument& doc) {
                 doc.BeginDoc();
                 doc.AddFont(&font);
                 doc.AddFont(&font);
               }),
               Exception);
}

TEST(PDFFonts, StandardWidthsComeFromTheFontMetrics) {
  struct TCase {
    TPDFFontName Font;
    Integer Space, A, Zero;
  };
  for (const TCase& c : {TCase{poHelveticaBold, 278, 667, 556}, TCase{poCourier, 600, 600, 600},
                         TCase{poTimesRoman, 250, 722, 500}, TCase{poZapfDingbats, 278, 692, 911}}) {
    const TPDFWidthTable& w = StandardFontWidths(c.Font);
    EXPECT_EQ(w[' '], c.Space) << UTF8Encode(StandardFontName(c.Font));
    EXPECT_EQ(w['A'], c.A) << UTF8Encode(StandardFontName(c.Font));
    EXPECT_EQ(w['0'], c.Zero) << UTF8Encode(StandardFontName(c.Font));
  }
  EXPECT_EQ(StandardFontWidths(poHelvetica)[160], 400);
  EXPECT_EQ(StandardFontWidths(poTimesRoman)[160], 300);
  EXPECT_EQ(StandardFontWidths(poHelvetica)[1], 663);
  // Ten "A" at 10 points are 66.7 points wide, not the 60 that rounding each letter down gives.
  EXPECT_EQ(TextWidthStandardFont(u"AAAAAAAAAA", 10, poHelvetica), 66);
}

TEST_F(PDFFiles, TrueTypeFontWritesThousandthsOfAnEmAndItsStyleInTheName) {
  TPDFFont font;
  font.SetFontName(u"DataFont");
  TFont courier;
  courier.SetName(u"Courier New");
  courier.SetSize(12);
  courier.SetStyle(TFontStyles{fsBold});
  font.SetUserFont(&courier);
  font.SetUseUserFont(true);
  // Courier New's stand-in is monospaced at 0.6 em.
  EXPECT_NEAR(font.GetWidth('A'), 600, 2);
  EXPECT_NEAR(TextWidthUserFont(u"AAAAAAAAAA", font), 72, 1);  // 10 × 0.6 em × 12 points
  const std::string bytes = DrawDocument([&](TPDFDocument& doc) {
    doc.BeginDoc();
    doc.NewPage();
    doc.SetTextFont(&font);
    doc.StringOut(72, 700, 0, u"Mono");
    doc.AddFont(&font);
    doc.EndDoc();
  });
  EXPECT_NE(bytes.find("/BaseFont /CourierNew,Bold"), std::string::npos);
  const std::string path = Save("tt.pdf", bytes);
  ExpectValid(path);
  EXPECT_NE(RunTool("pdffonts " + path).Output.find("CourierNew,Bold"), std::string::npos);
}

// A custom source of texts for the exporter tests.
class PDFExport : public PDFFiles, protected TCustomRows {
protected:
  void SetUp() override {
    PDFFiles::SetUp();
    Exporter.SetExportSource(esCustom);
    Exporter.SetCustomSource(&Source);
    UseProgramFormats(Exporter.Formats());
  }
  std::string ExportFile(const std::string& name) {
    Exporter.SetFileName(UTF8ToString(Dir + "/" + name));
    Exporter.Execute();
    return Dir + "/" + name;
  }
  TQExport4PDF Exporter{nullptr};
  TUserCodePages WesternUser{"en_US"};
};

TEST_F(PDFExport, MultiPageTableKeepsEveryCellInOrder) {
  TMemoryDataSet table(nullptr);
  FillAwkward(table);
  for (Integer i = 6; i <= 150; ++i)
    table.AddRow({Variant(i), Variant(i * 1.5), Null(), Variant(String(u"row (") + IntToStr(i) + u") \\ end")});
  table.Open();
  Exporter.SetExportSource(esDataSet);
  Exporter.SetDataSet(&table);
  Exporter.Header()->Add(u"Force (N) report");
  Exporter.Footer()->Add(u"end of report");
  Exporter.OnGetExportText = [](TObject*, Integer, String& Text) {
    Text = StringReplace(Text, u"\r\n", u" ", TReplaceFlags{rfReplaceAll});
  };
  const std::string path = ExportFile("table.pdf");
  ExpectValid(path);
  const std::string info = RunTool("pdfinfo " + path).Output;
  const std::smatch pages = [&] {
    std::smatch m;
    std::regex_search(info, m, std::regex("Pages: +([0-9]+)"));
    return m;
  }();
  ASSERT_FALSE(pages.empty()) << info;
  EXPECT_GE(std::stoi(pages[1]), 3);
  // The notes are too wide to share the page: they continue on the page after each page of the
  // other columns.
  std::vector<std::string> cells = {"Force (N) report", "ID", "Amount", "Day", "1", "1,234.50", "2024/1/31",
                                    "Note", "plain", "He said \"hi\"; then left", "two lines, one cell"};
  for (int i = 6; i <= 150; ++i) cells.push_back("row (" + std::to_string(i) + ") \\ end");
  cells.push_back("end of report");
  EXPECT_TRUE(InOrder(Text(path), cells));
  const std::string fonts = RunTool("pdffonts " + path).Output;
  EXPECT_NE(fonts.find("Helvetica"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("Type 1"), std::string::npos) << fonts;
}

TEST_F(PDFExport, WrappedCellsAreCutBeforeTheyAreEscaped) {
  Columns({{u"N", ectString}, {u"Text", ectString}});
  // Each text is cut between a backslash or parenthesis and its neighbour somewhere.
  String longText;
  for (int i = 0; i < 40; ++i) longText += u"(\\)";
  Rows({{u"1", longText}, {u"2", u"short"}});
  Exporter.ColumnsWidth()->SetCommaText(u"N=2,Text=8");
  const std::string path = ExportFile("wrap.pdf");
  ExpectValid(path);
  const std::string text = Text(path);
  std::string joined;
  for (char c : text)
    if (c == '(' || c == ')' || c == '\\') joined += c;
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += "(\\)";
  EXPECT_NE(joined.find(expected), std::string::npos) << text;
  EXPECT_TRUE(InOrder(text, {"1", "2", "short"}));
}

// A wrapped cell breaks its lines at blanks, each line as long as the words that fit; a word is
// cut only when it alone is wider than the column.
TEST_F(PDFExport, WrappedLinesBreakBetweenWordsAndCutOnlyAWordTooWide) {
  Columns({{u"N", ectString}, {u"Text", ectString}});
  const std::string words = "a rather long text that wraps over several lines of its narrow column";
  const std::string wide = "Kraftmessungsergebnisprotokollverwaltung";
  Rows({{u"1", UTF8ToString(words)}, {u"2", UTF8ToString(wide)}});
  Exporter.ColumnsWidth()->SetCommaText(u"N=2,Text=12");
  const std::string path = ExportFile("words.pdf");
  ExpectValid(path);
  std::istringstream text(Text(path));
  std::vector<std::string> tokens;
  for (std::string token; text >> token;) tokens.push_back(token);
  const auto one = std::find(tokens.begin(), tokens.end(), "1"), two = std::find(tokens.begin(), tokens.end(), "2");
  ASSERT_TRUE(one < two && two != tokens.end()) << Text(path);
  std::string shown, cut;
  for (auto t = one + 1; t != two; ++t) shown += (shown.empty() ? "" : " ") + *t;
  for (auto t = two + 1; t != tokens.end(); ++t) cut += *t;
  EXPECT_EQ(shown, words);
  EXPECT_EQ(cut, wide);
  EXPECT_GT(tokens.end() - two, 2) << "the word wider than its column is not cut";
}

TEST_F(PDFExport, WithoutBreakingEveryRowIsOneLine) {
  Columns({{u"Text", ectString}});
  Rows({{String(200, u'x')}, {u"next"}});
  Exporter.ColumnsWidth()->SetCommaText(u"Text=5");
  Exporter.SetAutoBreakString(false);
  const std::string bytes = ExportBytes(&Exporter);
  EXPECT_NE(bytes.find("(" + std::string(200, 'x') + ") Tj"), std::string::npos);
}

// Text the Latin fonts lack is drawn in a subset of a face that has it, whatever the user's code
// page; a character no face has still reads back.
TEST_F(PDFExport, ChineseTextIsDrawnInAnEmbeddedSubsetFace) {
  Columns({{u"名称", ectString}, {u"Text", ectString}});
  Rows({{u"整数", u"乗) 拉力测试 中文 and Latin é"}, {u"Привет", u"emoji 😀 ok"}, {u"after", u"x"}});
  Exporter.ColumnsWidth()->SetCommaText(u"名称=20,Text=50");
  TUserCodePages chineseUser("zh_CN");
  const std::string path = ExportFile("chinese.pdf");
  ExpectValid(path);
  EXPECT_TRUE(InOrder(Text(path), {"名称", "Text", "整数", "乗) 拉力测试 中文 and Latin é", "Привет", "emoji 😀 ok", "after"}))
      << Text(path);
  const std::string fonts = RunTool("pdffonts " + path).Output;
  // The face is embedded as a subset (its name tagged "ABCDEF+") with a ToUnicode map.
  EXPECT_TRUE(std::regex_search(fonts, std::regex("[A-Z]{6}\\+WenQuanYiMicroHei +CID TrueType +Identity-H +yes +yes +yes")))
      << fonts;
  EXPECT_NE(fonts.find("Helvetica"), std::string::npos) << fonts;
  // Only the glyphs drawn: far smaller than the 5 MB face.
  EXPECT_LT(std::filesystem::file_size(path), 200000u);
}

// Chinese, emoji, quotes, markup, a 40,000-character memo and binary data: every cell on a page.
TEST_F(PDFFiles, EveryCellOfTheHostileTableIsOnAPage) {
  TMemoryDataSet table(nullptr);
  FillHostile(table);
  table.Open();
  TQExport4PDF exporter(nullptr);
  exporter.SetDataSet(&table);
  UseProgramFormats(exporter.Formats());
  TCellRecorder recorder(exporter, 8);
  const std::string path = Dir + "/hostile.pdf";
  exporter.SetFileName(UTF8ToString(path));
  exporter.Execute();
  ExpectValid(path);
  const std::string text = Text(path);
  // Control characters have no glyph: a blank, as line breaks are. The Latin encoding prints
  // a no-break space as a space and a soft hyphen as a hyphen.
  const auto shown = [](const String& cell) {
    String out;
    for (Char c : cell) out += c < 0x20 || c == 0xA0 ? u' ' : c == 0xAD ? u'-' : c;
    return out;
  };
  ASSERT_EQ(recorder.Cells().size(), static_cast<std::size_t>(kHostileRows));
  for (const std::string& missing : MissingCells(text, recorder.Cells(), shown)) ADD_FAILURE() << missing;
  // The memo whole, its lines joined: its pattern's last two characters once in every twenty-two.
  const std::string joined = WithoutBlanks(text);
  std::size_t patterns = 0;
  for (std::size_t p = joined.find("力值"); p != std::string::npos; p = joined.find("力值", p + 1)) ++patterns;
  EXPECT_EQ(patterns, static_cast<std::size_t>(kHostileLongTextLength / 22));
}

// Sixty columns of thirty rows: the columns past the right margin continue on the pages after,
// and every one of the 1,800 cells is on a page.
TEST_F(PDFExport, ColumnsPastThePageWidthContinueOnFollowingPages) {
  for (int c = 1; c <= 60; ++c) {
    TqeCustomColumn* column = Source.Columns()->Add();
    column->SetColumnName(u"C" + IntToStr(c));
    column->SetCaption(u"C" + IntToStr(c));
    column->SetColumnType(ectString);
  }
  std::vector<std::vector<String>> rows(30);
  std::set<std::string> expected;
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c <= 60; ++c) {
      rows[r - 1].push_back(u"R" + IntToStr(r) + u"C" + IntToStr(c) + u"x");
      expected.insert("R" + std::to_string(r) + "C" + std::to_string(c) + "x");
    }
  Rows(rows);
  const std::string path = ExportFile("wide.pdf");
  ExpectValid(path);
  std::istringstream words(Text(path));
  std::set<std::string> found;
  for (std::string word; words >> word;) found.insert(word);
  for (const std::string& cell : expected) EXPECT_TRUE(found.count(cell)) << cell;
  // Each band of columns has its own page, and its own caption row.
  const std::string first = Text(path, "-raw -f 1 -l 1"), second = Text(path, "-raw -f 2 -l 2");
  EXPECT_NE(first.find("R30C1x"), std::string::npos) << first;
  EXPECT_EQ(first.find("C60"), std::string::npos) << first;
  EXPECT_NE(second.find("R30C"), std::string::npos) << second;
  EXPECT_EQ(second.find("R1C1x"), std::string::npos) << second;
}

TEST_F(PDFExport, LongCaptionPushesLaterColumnsRight) {
  Columns({{u"A", ectString}, {u"A much longer caption", ectString}, {u"C", ectString}});
  Rows({{u"a", u"b", u"c"}});
  Exporter.ColumnsWidth()->SetCommaText(u"A=1,A much longer caption=1,C=1");
  const std::string bytes = ExportBytes(&Exporter);
  std::map<std::string, int> x;
  const std::regex td("([0-9]+) [0-9]+ Td \\(([^)]*)\\) Tj");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), td); it != std::sregex_iterator(); ++it)
    x[(*it)[2]] = std::stoi((*it)[1]);
  // Helvetica 10: the caption is about 105 points wide; C starts after it.
  EXPECT_GT(x["C"] - x["A much longer caption"], TextWidthStandardFont(u"A much longer caption", 10, poHelvetica));
  EXPECT_EQ(x["c"], x["C"]);
  EXPECT_LT(x["b"] - x["a"], x["C"] - x["a"]);
}

TEST_F(PDFExport, TrueTypeDataFontAndCellBackgrounds) {
  Columns({{u"Name", ectString}, {u"Value", ectString}});
  Rows({{u"alpha", u"1.5"}, {u"beta", u"2.5"}});
  TFont arial;
  arial.SetName(u"Arial");
  arial.SetSize(11);
  Exporter.Options()->DataFont()->SetUserFont(&arial);
  Exporter.Options()->DataFont()->SetUseUserFont(true);
  Exporter.OnGetCellParams = [](TObject*, Integer, Integer ColNo, const String& Value, TQExportColAlign&, TFont* Font,
                                TColor& Background) {
    if (ColNo == 1 && Value == u"2.5") Background = 0x0000FF;
    if (ColNo == 0) Font->SetColor(0x00FF00);
  };
  const std::string path = ExportFile("truetype.pdf");
  ExpectValid(path);
  const std::string fonts = RunTool("pdffonts " + path).Output;
  EXPECT_NE(fonts.find("Arial"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("TrueType"), std::string::npos) << fonts;
  EXPECT_TRUE(InOrder(Text(path), {"Name", "Value", "alpha", "1.5", "beta", "2.5"}));
  const std::string bytes = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  EXPECT_NE(bytes.find("1.00 0.00 0.00 rg\r"), std::string::npos);  // the red background
  EXPECT_NE(bytes.find(" re f\r"), std::string::npos);
  EXPECT_NE(bytes.find("0.00 1.00 0.00 rg\rBT\r/DataFont 11 Tf"), std::string::npos);  // the green name
  // Arial's "a" is 556 thousandths of an em wide.
  const std::size_t widths = bytes.find("/Widths [");
  ASSERT_NE(widths, std::string::npos);
  std::istringstream list(bytes.substr(widths + 9));
  std::vector<int> w(256);
  for (int& v : w) list >> v;
  EXPECT_NEAR(w['a'], 556, 2);
  EXPECT_NEAR(w[' '], 278, 2);
}

// A wrapped row's coloured cell covers its own row only: on the rendered page no red lies on the
// caption or the row above it.
TEST_F(PDFExport, AWrappedRowsBackgroundStaysInItsRow) {
  Columns({{u"Name", ectString}, {u"Value", ectString}});
  Rows({{u"first row", u"1"}, {u"second", u"a value long enough to wrap over several lines"}, {u"third", u"3"}});
  Exporter.ColumnsWidth()->SetCommaText(u"Name=12,Value=12");
  Exporter.OnGetCellParams = [](TObject*, Integer, Integer ColNo, const String& Value, TQExportColAlign&, TFont*,
                                TColor& Background) {
    if (ColNo == 1 && Value.size() > 10) Background = 0x0000FF;
  };
  const std::string path = ExportFile("background.pdf");
  RunTool("pdftotext -bbox -f 1 -l 1 " + path + " " + Dir + "/words.html");
  RunTool("pdftoppm -r 72 -f 1 -l 1 " + path + " " + Dir + "/page");
  // The red pixels inside each word's box, from the page rendered at one pixel a point.
  std::ofstream(Dir + "/red.py") << R"py(import re, sys, glob
data = open(glob.glob(sys.argv[2] + '-*.ppm')[0], 'rb').read()
head = re.match(rb'P6\s+(\d+)\s+(\d+)\s+255\s', data)
width, pixels = int(head.group(1)), data[head.end():]
def red(x, y):
    r, g, b = pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]
    return r > 200 and g < 100 and b < 100
for m in re.finditer(r'xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<', open(sys.argv[1]).read()):
    x0, y0, x1, y1 = (int(float(v)) for v in m.groups()[:4])
    print(m.group(5), sum(red(x, y) for x in range(x0, x1) for y in range(y0, y1)) > 0)
)py";
  const std::string red =
      "\n" + RunTool("/usr/bin/python3 " + Dir + "/red.py " + Dir + "/words.html " + Dir + "/page").Output;
  for (const char* word : {"Name False", "Value False", "first False", "row False", "1 False", "third False", "3 False"})
    EXPECT_NE(red.find(std::string("\n") + word + "\n"), std::string::npos) << word << "\n" << red;
  EXPECT_NE(red.find(" True\n"), std::string::npos) << "the coloured cell's words lie on red\n" << red;
}

// Header lines that fill more than a page go on the first band's pages alone: the columns past
// the page width start beside the table, and no page is blank.
TEST_F(PDFExport, AnOverflowingHeaderWithColumnBandsLeavesNoBlankPage) {
  for (int c = 1; c <= 30; ++c) {
    TqeCustomColumn* column = Source.Columns()->Add();
    column->SetColumnName(u"C" + IntToStr(c));
    column->SetCaption(u"C" + IntToStr(c));
    column->SetColumnType(ectString);
  }
  std::vector<std::vector<String>> rows(3);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 30; ++c) rows[r - 1].push_back(u"R" + IntToStr(r) + u"C" + IntToStr(c) + u"xxxxxx");
  Rows(rows);
  for (int i = 1; i <= 60; ++i) Exporter.Header()->Add(u"header line " + IntToStr(i));
  const std::string path = ExportFile("header.pdf");
  ExpectValid(path);
  std::string pages = Text(path);
  if (!pages.empty() && pages.back() == '\f') pages.pop_back();
  std::vector<std::string> texts(1);
  for (char c : pages) {
    if (c == '\f') texts.emplace_back();
    else texts.back().push_back(c);
  }
  ASSERT_GE(texts.size(), 3u) << pages;
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_NE(texts[i].find_first_not_of(" \n"), std::string::npos) << "page " << i + 1 << " is blank";
  EXPECT_TRUE(InOrder(pages, {"header line 1", "header line 60", "R1C1xxxxxx", "R3C1xxxxxx", "R1C30xxxxxx"}));
}

TEST(PDFPageOptions, OrientationUnitsAndFormats) {
  TQExportPDFPageOptions page;
  page.SetUnits(unDot);
  page.SetOrientation(poLandscape);
  EXPECT_NEAR(page.Width(), 841.89, 0.005);
  EXPECT_NEAR(page.Height(), 595.28, 0.005);
  EXPECT_EQ(page.MarginLeft(), 56);    // old bottom
  EXPECT_EQ(page.MarginRight(), 56);   // old top
  EXPECT_EQ(page.MarginTop(), 84);     // old left
  EXPECT_EQ(page.MarginBottom(), 42);  // old right
  page.SetOrientation(poPortrait);
  EXPECT_EQ(page.MarginLeft(), 84);
  EXPECT_EQ(page.MarginBottom(), 56);
  page.SetUnits(unMillimeter);
  page.SetWidth(210);
  EXPECT_EQ(page.Format(), pfUser);
  page.SetUnits(unDot);
  EXPECT_NEAR(page.Width(), 595.28, 0.005);
  page.SetUnits(unInch);
  EXPECT_DOUBLE_EQ(page.MarginLeft(), 1.17);
  TPDFBox* trim = page.TrimBox();
  EXPECT_NEAR(trim->Top(), 841.89 - 56, 0.005);
  EXPECT_NEAR(trim->Right(), 595.28 - 42, 0.005);
}

// The pages' media boxes as qpdf reads them.
const char* const kMediaBoxes = R"py(
import json, sys
objects = json.load(sys.stdin)['qpdf'][1].values()
print(sorted({str(o['value']['/MediaBox']) for o in objects
              if isinstance(o.get('value'), dict) and o['value'].get('/Type') == '/Page'}))
)py";

// The words pdftotext finds right of their page's edge, and whether the cells' texts (argv[1],
// argv[2]) are there whole.
const char* const kWordsInsidePages = R"py(
import re, sys
words, over = [], []
for width, body in re.findall(r'<page width="([0-9.]+)"[^>]*>(.*?)</page>', sys.stdin.read(), re.S):
    for right, word in re.findall(r'<word xMin="[-0-9.]+" yMin="[-0-9.]+" xMax="([-0-9.]+)" yMax="[-0-9.]+">([^<]*)</word>', body):
        words.append(word)
        if float(right) > float(width): over.append((word[:8], right, width))
print(over, all(text in ''.join(words) for text in sys.argv[1:]))
)py";

// The media box is the paper's exact size, and the lines a long cell wraps into end inside the
// page however wide their characters are (no right margin here, so none can hide it).
TEST_F(PDFExport, PagesAreThePapersExactSizeAndWrappedLinesEndInsideThem) {
  Columns({{u"N", ectString}, {u"Text", ectString}});
  std::string mixed;
  for (int i = 0; i < 60; ++i) mixed += "iiiiiiiiiiWWWWWWWWWW";
  const std::string wide(1200, 'W');
  Rows({{u"1", UTF8ToString(mixed)}, {u"2", UTF8ToString(wide)}, {u"3", u"short"}});
  std::ofstream(Dir + "/boxes.py") << kMediaBoxes;
  std::ofstream(Dir + "/words.py") << kWordsInsidePages;
  struct TPaper {
    TQExportPageFormat Format;
    TQExportPageOrientation Orientation;
    const char* MediaBox;
  };
  for (const TPaper& paper : {TPaper{pfLetter, poLandscape, "['[0, 0, 792, 612]']\n"},
                              TPaper{pfA4, poPortrait, "['[0, 0, 595.28, 841.89]']\n"}}) {
    SCOPED_TRACE(paper.MediaBox);
    TQExportPDFPageOptions* page = Exporter.Options()->PageOptions();
    page->SetOrientation(poPortrait);
    page->SetFormat(paper.Format);
    page->SetOrientation(paper.Orientation);
    page->SetUnits(unDot);
    page->SetMarginRight(0);
    const std::string path = ExportFile("paper.pdf");
    ExpectValid(path);
    EXPECT_EQ(RunTool("qpdf --json=2 --json-key=qpdf " + path + " | /usr/bin/python3 " + Dir + "/boxes.py").Output,
              paper.MediaBox);
    EXPECT_EQ(RunTool("pdftotext -bbox " + path + " - | /usr/bin/python3 " + Dir + "/words.py " + mixed + " " + wide)
                  .Output,
              "[] True\n");
  }
}

TEST_F(PDFExport, ATallRowStartsANewPageAndTheCaptionRowIsWrittenOnce) {
  Columns({{u"Text", ectString}});
  std::vector<std::vector<String>> rows;
  for (int i = 0; i < 33; ++i) rows.push_back({u"r" + IntToStr(i)});
  rows.push_back({String(60, u'w')});  // needs several lines in a 5-character column
  Rows(rows);
  Exporter.ColumnsWidth()->SetCommaText(u"Text=5");
  const std::string bytes = ExportBytes(&Exporter);
  const std::string path = Save("tall.pdf", bytes);
  ExpectValid(path);
  // Rows take 20 points: after the caption row and 33 rows 48 points are left above the bottom
  // margin, room for one line of the tall row but not for all of them.
  const std::string firstPage = Text(path, "-raw -f 1 -l 1");
  EXPECT_NE(firstPage.find("r32"), std::string::npos) << firstPage;
  EXPECT_EQ(firstPage.find("w"), std::string::npos) << firstPage;
  const std::string lastPage = Text(path, "-raw -f 2 -l 2");
  EXPECT_EQ(lastPage.find("r32"), std::string::npos) << lastPage;
  EXPECT_NE(lastPage.find("wwww"), std::string::npos) << lastPage;
  EXPECT_EQ(lastPage.find("Text"), std::string::npos) << lastPage;
}

TEST_F(PDFExport, AbortHalfWayLeavesAValidDocumentWithTheRowsSoFar) {
  Columns({{u"N", ectString}});
  std::vector<std::vector<String>> rows;
  for (int i = 1; i <= 100; ++i) rows.push_back({u"cell" + IntToStr(i)});
  Rows(rows);
  Exporter.OnExportedRecord = [this](TObject*, Integer n) {
    if (n == 9) Exporter.Abort();
  };
  const std::string path = ExportFile("abort.pdf");
  ExpectValid(path);
  const std::string text = Text(path);
  EXPECT_TRUE(InOrder(text, {"cell1", "cell9", "cell10"}));
  EXPECT_EQ(text.find("cell11"), std::string::npos);

  // Aborted before the first row: still a document.
  Exporter.OnExportedRecord = nullptr;
  Exporter.OnBeginExport = [this](TObject*) { Exporter.Abort(); };
  ExpectValid(ExportFile("early.pdf"));
}

TEST_F(PDFExport, AFailedWriteRaises) {
  Columns({{u"N", ectString}});
  std::vector<std::vector<String>> rows;
  for (int i = 1; i <= 5000; ++i) rows.push_back({u"cell" + IntToStr(i)});
  Rows(rows);
  Exporter.SetFileName(u"/dev/full");
  EXPECT_ANY_THROW(Exporter.Execute());
}

}  // namespace
