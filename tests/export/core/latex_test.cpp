// The LaTeX exporter: the document line by line, every special character escaped in cells and
// captions, the input encoding of the bytes written, aborts; the awkward table with Chinese
// text, the hostile table and a table of many columns compiled by pdflatex and read back with
// pdftotext.

#include <map>
#include <set>

#include <gmock/gmock.h>

#include "export/core/QExport4LaTeX.h"
#include "tests/export/HostileFixture.h"
#include "tests/export/core/CellTexts.h"
#include "tests/export/core/FormatFixture.h"

using namespace QExport4Test;

namespace {

class ExportLaTeX : public ::testing::Test, protected TRowsSource {
protected:
  void SetUp() override {
    Feed(Exporter);
    UseProgramFormats(Exporter.Formats());
    Column(u"Name", ectString);
    Column(u"Qty", ectInteger);
  }
  TQExport4LaTeX Exporter{nullptr};
  TUserCodePages WesternUser{"en_US"};
};

const char kHead[] =
    "\\documentclass[a4paper]{article}\r\n"
    "\\usepackage[utf8]{inputenc}\r\n"
    "\\usepackage[T1]{fontenc}\r\n"
    "\\usepackage{lmodern}\r\n"
    "\\usepackage[english]{babel}\r\n"
    "\\usepackage{array,longtable}\r\n"
    "\\usepackage{CJKutf8}\r\n"
    "\\begin{document}\r\n"
    "\\begin{CJK}{UTF8}{gbsn}\r\n"
    "\r\n"
    "\\par\\bigskip\r\n"
    // Each column's share of the line: a word's characters for the names, "-2,147,483,648" for Qty.
    "\\begin{longtable}{|>{\\raggedright\\arraybackslash\\hyphenpenalty=10000}"
    "p{\\dimexpr\\linewidth*12/26-2\\tabcolsep-1pt\\relax}"
    "|>{\\raggedleft\\arraybackslash\\hyphenpenalty=10000}p{\\dimexpr\\linewidth*14/26-2\\tabcolsep-1pt\\relax}|}\r\n"
    "\\hline\r\n";

const char kTail[] = "\\end{longtable}\r\n\r\n\\end{CJK}\r\n\\end{document}\r\n";

}  // namespace

TEST_F(ExportLaTeX, DocumentLineByLine) {
  Rows({{u"A", u"5"}});
  EXPECT_EQ(ExportBytes(&Exporter), std::string(kHead) +
                                        "Name & Qty\r\n\\\\\r\n\\hline\r\n\\endhead\r\n"
                                        "A & 5\r\n\\\\\r\n\\hline\r\n" +
                                        kTail);
}

TEST_F(ExportLaTeX, SpecialCharactersPrintAsThemselves) {
  struct TCase {
    const char16_t* Text;
    const char* Written;
  };
  const TCase cases[] = {
      {u"a<b\\c", "a$<$b\\textbackslash{}c"},
      {u"50% & #1 $2", "50\\% \\& \\#1 \\$2"},
      {u"a_b {x} ^ ~", "a\\_b \\{x\\} \\textasciicircum{} \\textasciitilde{}"},
      // Quotes and hyphens print straight, not joined into typographic ones.
      {u"\"a\" 'b' `c` --", "\\textquotedbl{}a\\textquotedbl{} \\textquotesingle{}b\\textquotesingle{} "
                               "\\textasciigrave{}c\\textasciigrave{} -{}-{}"},
      // Control characters are blanks; a character no font of the document has is its code.
      {u"a\x01" u"b\x7f" u" 😀 ä ł 拉 Ж", "a b  [U+1F600] ä ł 拉 [U+0416]"},
      // A long run without blanks may break between lines, where it is too long for its column.
      {u"123456789012 x", "12345678\\penalty5000{}9012 x"},
  };
  for (const TCase& c : cases) {
    Rows({{c.Text, u"1"}});
    const std::string tex = ExportBytes(&Exporter);
    EXPECT_NE(tex.find(std::string("\r\n") + c.Written + " & 1\r\n"), std::string::npos) << tex;
  }
  // A line break stays one: the cell's next line is in the next row of the table.
  Rows({{u"two\r\nlines\nthree", u"1"}});
  EXPECT_NE(ExportBytes(&Exporter).find("\r\ntwo & 1\r\n\\\\\r\nlines & \r\n\\\\\r\nthree & \r\n\\\\\r\n\\hline\r\n"),
            std::string::npos);
  // Captions too; header and footer lines are the user's LaTeX.
  Source.Columns()->Items(0)->SetCaption(u"Cost_%");
  Exporter.Header()->Add(u"\\section{Data_1}");
  Rows({});
  const std::string tex = ExportBytes(&Exporter);
  EXPECT_NE(tex.find("Cost\\_\\% & Qty\r\n"), std::string::npos) << tex;
  EXPECT_NE(tex.find("\\section{Data_1}\r\n"), std::string::npos) << tex;
}

TEST_F(ExportLaTeX, InputEncodingNamesTheBytesWritten) {
  Rows({});
  struct TCase {
    TQExportCharsetType Charset;
    const char* Package;
  };
  const TCase cases[] = {{ectUTF8, "[utf8]"}, {ectLocalANSI, "[cp1252]"}, {ectLocalOEM, "[cp850]"}, {ectLocalMAC, "[applemac]"}};
  Exporter.Options()->SetCodePage(1251);
  for (const TCase& c : cases) {
    Exporter.SetCharsetType(c.Charset);
    EXPECT_NE(ExportBytes(&Exporter).find(std::string("\\usepackage") + c.Package + "{inputenc}"), std::string::npos);
  }
  Exporter.Options()->SetCodePage(-1);
  EXPECT_EQ(Exporter.Options()->CodePage(), 1252);
}

TEST_F(ExportLaTeX, OldStyleAndRussianDocuments) {
  Rows({});
  Exporter.Options()->SetLaTeXVersion(LaTeX209);
  Exporter.Options()->SetDocumentParams(u"");
  Exporter.Preambula()->Add(u"\\usepackage{x}");
  EXPECT_EQ(ExportBytes(&Exporter).substr(0, 41), "\\documentstyle{article}\r\n\\begin{document}");
  Exporter.Options()->SetLaTeXVersion(LaTeX2e);
  Exporter.Options()->SetLanguages(u"russian,english");
  EXPECT_NE(ExportBytes(&Exporter).find("\\usepackage{x}\r\n\r\n\\begin{document}\r\n\\begin{CJK}{UTF8}{gbsn}\r\n\\Rus\r\n"),
            std::string::npos);
}

TEST_F(ExportLaTeX, AbortAfterTwoRowsClosesTheDocumentAtOnce) {
  Rows({{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}});
  Exporter.SetAllowCaptions(false);
  Exporter.OnExportedRecord = [this](TObject*, Integer n) {
    if (n == 1) Exporter.Abort();
  };
  EXPECT_EQ(ExportBytes(&Exporter), std::string(kHead) +
                                        "a & 1\r\n\\\\\r\n\\hline\r\nb & 2\r\n\\\\\r\n\\hline\r\n"
                                        "\\hline\r\n" + kTail);
  Exporter.OnExportedRecord = nullptr;
  Exporter.OnBeginExport = [this](TObject*) { Exporter.Abort(); };
  EXPECT_EQ(ExportBytes(&Exporter), "");
}

TEST_F(ExportLaTeX, AFullDiskRaises) {
  Rows({{u"a", u"1"}});
  Exporter.SetFileName(u"/dev/full");
  EXPECT_THROW(Exporter.Execute(), Exception);
}

TEST(ExportLaTeXFile, PdfLaTeXCompilesTheAwkwardTable) {
  REQUIRE_PROGRAM("pdflatex");
  REQUIRE_PROGRAM("pdftotext");
  TTestFolder folder;
  TMemoryDataSet table(nullptr);
  FillMarkup(table);
  table.Open();
  TQExport4LaTeX exporter(nullptr);
  exporter.SetDataSet(&table);
  UseProgramFormats(exporter.Formats());
  exporter.ExportedFields()->SetCommaText(u"ID,Amount,Day,Note");
  // Chinese text needs the CJK package around the table.
  exporter.Preambula()->Add(u"\\usepackage{CJKutf8}");
  exporter.Header()->Add(u"\\begin{CJK}{UTF8}{gbsn}");
  exporter.Footer()->Add(u"\\end{CJK}");
  exporter.SetFileName(UTF8ToString(folder / "fixture.tex"));
  exporter.Execute();
  const TToolResult latex = RunTool("cd " + folder.Path() + " && timeout 300 pdflatex -halt-on-error -interaction=nonstopmode fixture.tex");
  ASSERT_EQ(latex.Status, 0) << latex.Output;
  // Cells wrap within their columns: the check reads them without blanks.
  const std::string text = WithoutBlanks(RunTool("pdftotext -raw " + (folder / "fixture.pdf") + " -").Output);
  for (const char* cell : {"<b>Ann&\"Bob\"</b>it's", "拉力测试中文", "twolines", "50%of$3#1a_b^2~\\{x}", "-98,765.25",
                           "2000/2/29"})
    EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
}

namespace {

// Runs pdflatex on the document and returns pdftotext's text in the order the page draws it.
std::string CompiledText(const TTestFolder& folder, const std::string& name) {
  const TToolResult latex = RunTool("cd " + folder.Path() + " && timeout 600 pdflatex -halt-on-error -interaction=nonstopmode " +
                                    name + ".tex");
  EXPECT_EQ(latex.Status, 0) << latex.Output.substr(latex.Output.size() > 3000 ? latex.Output.size() - 3000 : 0);
  return RunTool("pdftotext -raw " + (folder / (name + ".pdf")) + " -").Output;
}

// pdftotext's text of the document with accents composed with their letters: the fonts of a
// LaTeX 2.09 document draw an accented letter as the letter and the accent.
std::string ComposedText(const TTestFolder& folder, const std::string& name) {
  return RunTool("pdftotext -raw " + (folder / (name + ".pdf")) +
                 " - | /usr/bin/python3 -c \"import sys, unicodedata; print(unicodedata.normalize('NFC', sys.stdin.read()))\"")
      .Output;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

}  // namespace

// Chinese, emoji, quotes, markup, a 40,000-character memo and binary data: the document compiles
// and every cell is on a page; binary values read as their bytes in hexadecimal.
TEST(ExportLaTeXFile, EveryCellOfTheHostileTableIsOnAPage) {
  REQUIRE_PROGRAM("pdflatex");
  REQUIRE_PROGRAM("pdftotext");
  TTestFolder folder;
  TMemoryDataSet table(nullptr);
  FillHostile(table);
  table.Open();
  TQExport4LaTeX exporter(nullptr);
  exporter.SetDataSet(&table);
  UseProgramFormats(exporter.Formats());
  TCellRecorder recorder(exporter, 8);
  exporter.SetFileName(UTF8ToString(folder / "hostile.tex"));
  exporter.Execute();
  const std::string text = CompiledText(folder, "hostile");
  std::vector<std::vector<String>> cells = recorder.Cells();
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(kHostileRows));
  for (int row = 1; row <= kHostileRows; ++row) {
    String hex;
    for (unsigned char b : HostileBlob(row)) hex += IntToHex(b, 2);
    cells[row - 1][7] = HostileRowIsNull(row) ? String() : hex;
  }
  // A cell's lines are rows of the table of their own: each is looked for on its own.
  for (std::vector<String>& row : cells) {
    std::vector<String> lines;
    for (const String& cell : row) {
      std::size_t start = 0;
      for (std::size_t end; (end = cell.find_first_of(u"\r\n", start)) != String::npos; start = end + 1)
        lines.push_back(cell.substr(start, end - start));
      lines.push_back(cell.substr(start));
    }
    row = lines;
  }
  const auto shown = [](const String& cell) {
    String out;
    for (Char c : cell) out += c < 0x20 ? u' ' : c;
    return StringReplace(out, u"😀", u"[U+1F600]", TReplaceFlags{rfReplaceAll});
  };
  for (const std::string& missing : MissingCells(text, cells, shown)) ADD_FAILURE() << missing;
  for (const char* caption : {"ID", "Int32", "Big", "Amount", "Stamp", "Note", "Memo", "Data"})
    EXPECT_NE(text.find(caption), std::string::npos) << caption;
  // The long memo whole: its pattern's last two characters once in every twenty-two.
  EXPECT_EQ(Occurrences(WithoutBlanks(text), "力值"), static_cast<std::size_t>(kHostileLongTextLength / 22));
}

// Sixty columns of thirty rows: every one of the 1,800 cells on a page.
TEST(ExportLaTeXFile, AWideTableContinuesInColumnGroups) {
  REQUIRE_PROGRAM("pdflatex");
  REQUIRE_PROGRAM("pdftotext");
  TTestFolder folder;
  TRowsSource source;
  TQExport4LaTeX exporter(nullptr);
  source.Feed(exporter);
  std::vector<std::vector<Variant>> rows(30);
  std::set<std::string> expected;
  for (int c = 1; c <= 60; ++c) {
    source.Column((u"C" + IntToStr(c)).c_str(), ectString);
    for (int r = 1; r <= 30; ++r) {
      rows[r - 1].push_back(Variant(u"R" + IntToStr(r) + u"C" + IntToStr(c) + u"x"));
      expected.insert("R" + std::to_string(r) + "C" + std::to_string(c) + "x");
    }
  }
  source.Rows(rows);
  exporter.SetFileName(UTF8ToString(folder / "wide.tex"));
  exporter.Execute();
  std::istringstream words(CompiledText(folder, "wide"));
  std::set<std::string> found;
  for (std::string word; words >> word;) found.insert(word);
  for (const std::string& cell : expected) EXPECT_TRUE(found.count(cell)) << cell;
}

// Six columns of dates, numbers and words side by side, and cells of several lines, in both
// document styles: pdftotext finds every line of a cell, and every date, number and word whole.
TEST(ExportLaTeXFile, LineBreaksStayAndDatesNumbersAndWordsStayWhole) {
  REQUIRE_PROGRAM("pdflatex");
  REQUIRE_PROGRAM("pdftotext");
  TTestFolder folder;
  TRowsSource source;
  TQExport4LaTeX exporter(nullptr);
  source.Feed(exporter);
  UseProgramFormats(exporter.Formats());
  exporter.Formats()->SetDateFormat(u"d/m/yyyy");
  exporter.Options()->SetDocumentParams(u"");  // both styles on the class's own paper
  for (const char16_t* name : {u"Tested", u"Calibrated", u"Shipped"}) source.Column(name, ectDate);
  source.Column(u"Serial", ectBigint);
  source.Column(u"Peak", ectFloat);
  source.Column(u"Remarks", ectString);
  const TDateTime day = EncodeDate(2024, 10, 3);
  source.Rows({{Variant::FromDateTime(day), Variant::FromDateTime(day + 30), Variant::FromDateTime(day + 60),
                Variant(static_cast<long long>(INT64_MIN)), Variant(-98765.25),
                Variant(u"first line\r\nsecond line\nthird calibration")}});
  const std::vector<std::string> lines{"3/10/2024", "2/11/2024", "2/12/2024", "-9,223,372,036,854,775,808",
                                       "-98,765.25", "first line", "second line", "third calibration"};
  for (TLaTeXVersion version : {LaTeX2e, LaTeX209}) {
    SCOPED_TRACE(version);
    exporter.Options()->SetLaTeXVersion(version);
    exporter.SetFileName(UTF8ToString(folder / "narrow.tex"));
    exporter.Execute();
    const std::string text = CompiledText(folder, "narrow");
    for (const std::string& value : lines) EXPECT_NE(text.find(value), std::string::npos) << value << "\n" << text;
    // Each line of the remark on a line of its own.
    const std::size_t second = text.find("second line");
    EXPECT_LT(text.find('\n', text.find("first line")), second) << text;
    EXPECT_LT(text.find('\n', second), text.find("third calibration")) << text;
  }
}

// A text too long for one row of the table goes on in the rows below, cut at blanks: every word
// of it is on the page whole.
TEST(ExportLaTeXFile, ALongTextContinuesInRowsCutBetweenWords) {
  REQUIRE_PROGRAM("pdflatex");
  REQUIRE_PROGRAM("pdftotext");
  TTestFolder folder;
  TRowsSource source;
  TQExport4LaTeX exporter(nullptr);
  source.Feed(exporter);
  source.Column(u"Remarks", ectString);
  String remark;
  for (int i = 0; i < 30; ++i) remark += u"lorem ipsum ";
  source.Rows({{Variant(remark)}});
  exporter.SetFileName(UTF8ToString(folder / "long.tex"));
  exporter.Execute();
  std::istringstream words(CompiledText(folder, "long"));
  std::map<std::string, int> counts;
  for (std::string word; words >> word;) ++counts[word];
  counts.erase("Remarks"), counts.erase("1");  // the caption and the page number
  EXPECT_EQ(counts, (std::map<std::string, int>{{"ipsum", 30}, {"lorem", 30}}));
}

// Both document styles compile with quotes in the data and with the paper options a LaTeX2e
// class takes (the 2.09 document with its default "a4paper" too), on pages of that paper; a
// character the fonts lack is printed as its code rather than left out of the page. A 2.09
// document reads no input encoding: it builds accented letters and a few signs with its own
// commands, and stands in for the rest.
TEST(ExportLaTeXFile, BothStylesCompileAndEveryCharacterPrintsOrStandsIn) {
  REQUIRE_PROGRAM("pdflatex");
  REQUIRE_PROGRAM("pdftotext");
  REQUIRE_PROGRAM("pdfinfo");
  TTestFolder folder;
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"Text", ftWideString, 60);
  table.AddRow({Variant(u"say \"hi\" now")});
  table.AddRow({Variant(u"∀ ⌘ ☃ ♥ ☺ ⌀ ŉ ĸ ſ Ŀ")});
  table.AddRow({Variant(u"ä ł – ™ € ←")});
  table.AddRow({Variant(u"é Ñ ß Ø ç Š ő 拉力")});
  table.Open();
  struct Case {
    TLaTeXVersion Version;
    const char16_t* Params;  // nullptr: the exporter's own ("a4paper")
    const char* Page;        // pdfinfo's page size
  };
  const Case cases[] = {{LaTeX2e, nullptr, "595.276 x 841.89 pts"},
                        {LaTeX209, nullptr, "595.276 x 841.89 pts"},
                        {LaTeX209, u"12pt, letterpaper,landscape", "792 x 612 pts"}};
  const std::vector<std::string> standIns{"[U+2200]", "[U+2318]", "[U+2603]", "[U+2665]", "[U+263A]",
                                          "[U+2300]", "[U+0149]", "[U+0138]", "[U+017F]", "[U+013F]"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Version);
    SCOPED_TRACE(c.Params ? UTF8Encode(c.Params) : "default");
    TQExport4LaTeX exporter(nullptr);
    exporter.SetDataSet(&table);
    exporter.Options()->SetLaTeXVersion(c.Version);
    if (c.Params) exporter.Options()->SetDocumentParams(c.Params);
    exporter.SetFileName(UTF8ToString(folder / "styles.tex"));
    exporter.Execute();
    CompiledText(folder, "styles");
    const std::string text = WithoutBlanks(ComposedText(folder, "styles"));
    EXPECT_NE(text.find("say\"hi\"now"), std::string::npos) << text;
    EXPECT_THAT(RunTool("pdfinfo " + (folder / "styles.pdf")).Output, ::testing::HasSubstr(c.Page));
    std::vector<std::string> shown = standIns;
    if (c.Version == LaTeX2e) {
      shown.insert(shown.end(), {"äł–™€←", "éÑßØçŠő拉力"});
    } else {
      // The stroke of "ł" is drawn over an "l", which is what text extraction finds.
      shown.insert(shown.end(), {"äl–[U+2122][U+20AC][U+2190]", "éÑßØçŠő[U+62C9][U+529B]"});
    }
    for (const std::string& s : shown) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  }
}
