// The LaTeX exporter: the document line by line, every special character escaped in cells and
// captions, the input encoding of the bytes written, aborts; the awkward table with Chinese
// text compiled by pdflatex and read back with pdftotext.

#include "export/core/QExport4LaTeX.h"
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
    "\\usepackage[english]{babel}\r\n"
    "\\begin{document}\r\n"
    "\r\n"
    "\\par\\bigskip\r\n"
    "\\begin{tabular}{|l|r|}\r\n"
    "\\hline\r\n";

}  // namespace

TEST_F(ExportLaTeX, DocumentLineByLine) {
  Rows({{u"A", u"5"}});
  EXPECT_EQ(ExportBytes(&Exporter), std::string(kHead) +
                                        "Name & Qty\r\n\\\\\r\n\\hline\r\n"
                                        "A & 5\r\n\\\\\r\n\\hline\r\n"
                                        "\\end{tabular}\r\n\r\n\\end{document}\r\n");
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
      {u"two\r\nlines\nthree", "two lines three"},
  };
  for (const TCase& c : cases) {
    Rows({{c.Text, u"1"}});
    const std::string tex = ExportBytes(&Exporter);
    EXPECT_NE(tex.find(std::string("\r\n") + c.Written + " & 1\r\n"), std::string::npos) << tex;
  }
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
  EXPECT_NE(ExportBytes(&Exporter).find("\\usepackage{x}\r\n\r\n\\begin{document}\r\n\\Rus\r\n"), std::string::npos);
}

TEST_F(ExportLaTeX, AbortAfterTwoRowsClosesTheDocumentAtOnce) {
  Rows({{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}});
  Exporter.SetAllowCaptions(false);
  Exporter.OnExportedRecord = [this](TObject*, Integer n) {
    if (n == 1) Exporter.Abort();
  };
  EXPECT_EQ(ExportBytes(&Exporter), std::string(kHead) +
                                        "a & 1\r\n\\\\\r\n\\hline\r\nb & 2\r\n\\\\\r\n\\hline\r\n"
                                        "\\hline\r\n\\end{tabular}\r\n\r\n\\end{document}\r\n");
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
  const std::string text = RunTool("pdftotext -layout " + (folder / "fixture.pdf") + " -").Output;
  // Quotes print as typographic ones and the underscore as a rule, so the check reads around them.
  for (const char* cell : {"<b>Ann & ", "Bob", "</b> it", "拉力测试 中文", "two lines", "50% of $3 #1 a", "\\ {x}",
                           "-98,765.25", "2000/2/29"})
    EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
}
