// The HTML exporter: its page text, escaping, style sheet and templates; paged exports read back
// by following their navigation links (html_pages.py) and checked by tidy; abort and failed writes.

#include <filesystem>
#include <fstream>

#include "export/core/QExport4CustomSource.h"
#include "export/core/QExport4HTML.h"
#include "export/core/QExport4IniFiles.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"
#include "tests/export/core/CustomRows.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/export/core/ToolRun.h"

using namespace QExport4Test;

namespace {

// The exporter's protected file choice, for the test.
class TShownHTML : public TQExport4HTML {
public:
  using TQExport4HTML::GetShowFileName;
  using TQExport4HTML::TQExport4HTML;
};

// Each test drives one exporter through this fixture: Columns and Rows of TCustomRows fill the
// source that SetUp connects, ExportFile writes into the test's own folder, and ExpectTidy and
// FollowPages read the result back with outside programs. A test that needs a data set instead
// switches the export source itself.
class HTMLExport : public ::testing::Test, protected TCustomRows {
protected:
  void SetUp() override {
    // The process id and the test name keep runs side by side out of each other's files. The
    // folder is removed before it is created, so pages left by an interrupted run cannot satisfy
    // or upset a check on which files exist.
    Dir = testing::TempDir() + "export_html_" + std::to_string(getpid()) + "_" +
          testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    Exporter.SetExportSource(esCustom);
    Exporter.SetCustomSource(&Source);
    UseProgramFormats(Exporter.Formats());
  }
  // googletest runs this even after a failed ASSERT, so the files of a failing test are gone
  // afterwards. That is why many checks stream the page text or the tool output into their
  // message.
  void TearDown() override { std::filesystem::remove_all(Dir); }

  // Row i holds the number i and the text "row i", so a count of 2 reads back through FollowPages
  // as "1\trow 1\n2\trow 2\n". A lost, doubled or misplaced row therefore shows up in the expected
  // text.
  void NumberedRows(int count) {
    Columns({{u"N", ectInteger}, {u"Text", ectString}});
    std::vector<std::vector<String>> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({IntToStr(i), u"row " + IntToStr(i)});
    Rows(rows);
  }
  // Returns the path that was asked for, which is not where the rows are once SetMaxRecords is in
  // force: "report.html" then gives report01.html, report02.html and so on, and the returned file
  // is empty or holds the index page.
  std::string ExportFile(const std::string& name) {
    Exporter.SetFileName(UTF8ToString(Dir + "/" + name));
    Exporter.Execute();
    return Dir + "/" + name;
  }
  // tidy reads the page: it may warn about the page's old-style attributes but finds no error.
  static void ExpectTidy(const std::string& path, const std::string& charset = "utf8") {
    const TToolResult tidy = RunTool("tidy -q -e -" + charset + " " + path);
    // tidy exits with 0 when it has nothing to report, 1 for warnings and 2 for errors, so a
    // status of 1 still passes.
    EXPECT_LE(tidy.Status, 1) << path << "\n" << tidy.Output;
    EXPECT_EQ(tidy.Output.find("Error:"), std::string::npos) << path << "\n" << tidy.Output;
  }
  // The script prints a line per table row with tabs between the cells, then "pages N" for the
  // pages it reached. FG_SOURCE_DIR has to be a string literal, because it is joined to its
  // neighbours at compile time.
  static TToolResult FollowPages(const std::string& start, const std::string& options = "") {
    return RunTool("/usr/bin/python3 " FG_SOURCE_DIR "/tests/export/core/html_pages.py " + start + " " + options);
  }

  std::string Dir;
  // Settings stay on the exporter from one export to the next within a test, so later steps build
  // on earlier Set calls. googletest makes a new fixture object for each test, so nothing carries
  // over between tests.
  TShownHTML Exporter{nullptr};
};

TEST_F(HTMLExport, OneRecordPage) {
  Columns({{u"ID", ectInteger}, {u"Name", ectString}});
  Rows({{u"1", u"Ann"}});
  Exporter.ColumnsAlign()->SetCommaText(u"ID=Right");
  Exporter.SetTitle(u"Tests <A&B>");
  const std::string page = ExportBytes(&Exporter);
  // rfind with position 0 can match only at the very start, so a result of 0 means the page begins
  // with this text. The title also shows the escaping: <A&B> becomes &lt;A&amp;B&gt;.
  EXPECT_EQ(page.rfind("<HTML>\r\n<HEAD>\r\n<META http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">\r\n"
                       " <Title>Tests &lt;A&amp;B&gt;</Title>\r\n<Style type=\"text/css\">\r\n  BODY { background: #333399; "
                       "color: #ffffff;\r\n         font-family: Arial;\r\n  }\r\n",
                       0),
            0u)
      << page;
  // The page is compared exactly at both ends, and the rest of the style sheet between them is
  // left open. ID is right-aligned through ColumnsAlign while Name, which has no entry there,
  // comes out as Left; the first data row has the class TrOdd.
  const std::string body =
      "</STYLE>\r\n</HEAD>\r\n<BODY>\r\n<br>\r\n<Table Border=\"1\" Cellpadding=\"4\" Cellspacing=\"1\">\r\n"
      "  <tr>\r\n    <td class=\"ThRows\">ID</td>\r\n    <td class=\"ThRows\">Name</td>\r\n  </tr>\r\n"
      "  <tr>\r\n    <td class=\"TrOdd\" align=Right>1</td>\r\n    <td class=\"TrOdd\" align=Left>Ann</td>\r\n"
      "  </tr>\r\n</Table>\r\n<br>\r\n</BODY>\r\n</HTML>\r\n";
  // The sizes are unsigned: with a page shorter than the body the subtraction below would wrap
  // round and substr would throw, so the test has to stop here.
  ASSERT_GE(page.size(), body.size());
  EXPECT_EQ(page.substr(page.size() - body.size()), body);
  EXPECT_EQ(page.find("TrBC"), std::string::npos);  // BorderColor left white
}

// With InterpretTags true the text is escaped, and with false it goes into the cell as it is:
// "<b>" gives &lt;b&gt; or <b>. Escaping also turns each blank into &#160; and a CR LF pair into
// <br>, and an empty text becomes &nbsp; so that the cell is not empty.
TEST_F(HTMLExport, CellTextsAreEscaped) {
  struct TCase {
    String Text;
    bool InterpretTags;
    std::string Cell;
  };
  const TCase cases[] = {
      {u"a  b", true, "a&#160;&#160;b"},
      {u"<b>", true, "&lt;b&gt;"},
      {u"<b>", false, "<b>"},
      {u"x & \"y\"", true, "x&#160;&amp;&#160;&quot;y&quot;"},
      {u"two\r\nlines", true, "two<br>lines"},
      {u"two\r\nlines", false, "two\r\nlines"},
      {u"", true, "&nbsp;"},
  };
  Columns({{u"T", ectString}});
  for (const TCase& c : cases) {
    Rows({{c.Text}});
    Exporter.SetInterpretTags(c.InterpretTags);
    const std::string page = ExportBytes(&Exporter);
    // The search includes the opening and closing td tags, so anything extra before or after the
    // expected cell text makes it fail.
    EXPECT_NE(page.find("<td class=\"TrOdd\" align=Left>" + c.Cell + "</td>"), std::string::npos)
        << UTF8Encode(c.Text) << "\n" << page;
  }
}

TEST_F(HTMLExport, StyleSheetOptionsAndTemplates) {
  Columns({{u"T", ectString}});
  Rows({{u"x"}});
  // The set names what is left to the browser's defaults. Empty, it makes the sheet spell out
  // family and size in four rules; with doFontName and doFontSize in it, the second export below
  // holds neither.
  Exporter.HTMLOptions()->SetDefaultOptions(TDefaultOptions{});
  std::string page = ExportBytes(&Exporter);
  // BODY, ThRows, TrRows and TrOdd each name the family and the size.
  auto count = [&page](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("font-family: Arial;"), 4u);
  EXPECT_EQ(count("font-size: 12pt;"), 4u);
  Exporter.HTMLOptions()->SetDefaultOptions(TDefaultOptions{doFontName, doFontSize});
  page = ExportBytes(&Exporter);
  EXPECT_EQ(count("font-family"), 0u);
  EXPECT_EQ(count("font-size"), 0u);

  // A colour changed by hand stays when the current template is set again.
  Exporter.TableOptions()->SetOddRowBgColor(0x123456);
  Exporter.SetHTMLTemplate(htClassic);
  // A TColor keeps red in its lowest byte, and HTML writes red first. 0x123456 is blue 12, green
  // 34 and red 56, hence #563412.
  EXPECT_EQ(HTMLColor(Exporter.TableOptions()->OddRowBgColor()), u"#563412");
  Exporter.SetHTMLTemplate(htGray);
  EXPECT_EQ(HTMLColor(Exporter.TableOptions()->HeadersRowBgColor()), u"#808080");
  EXPECT_EQ(HTMLColor(Exporter.HTMLOptions()->BackgroundColor()), u"#ffffff");

  // Templates survive a round trip through a template file.
  const std::string file = Dir + "/gray.ini";
  Exporter.SaveTemplateToFile(UTF8ToString(file));
  Exporter.SetHTMLTemplate(htMurky);
  Exporter.LoadTemplateFromFile(UTF8ToString(file));
  EXPECT_EQ(HTMLColor(Exporter.TableOptions()->HeadersRowBgColor()), u"#808080");
  // Loading a template file brings in its colours but not a template choice: the header colour is
  // the gray one again, while the selected template is still htMurky from before the load.
  EXPECT_EQ(Exporter.HTMLTemplate(), htMurky);

  // A number outside the list names no template and changes nothing.
  Exporter.SetHTMLTemplate(static_cast<THTMLTemplate>(htCustom + 40));
  EXPECT_EQ(Exporter.HTMLTemplate(), htMurky);
  EXPECT_EQ(HTMLColor(Exporter.TableOptions()->HeadersRowBgColor()), u"#808080");
}

TEST_F(HTMLExport, CellParametersBecomeInlineStyles) {
  Columns({{u"A", ectString}, {u"B", ectString}});
  Rows({{u"x", u"y"}, {u"z", u"w"}});
  Exporter.OnGetCellParams = [](TObject*, Integer RecNo, Integer ColNo, const String&, TQExportColAlign& Align,
                                TFont* Font, TColor& Background) {
    // Both numbers count from 0, so this picks the first row's second cell, "y". Align and
    // Background are references and Font is a pointer, so the handler changes the cell by writing
    // to them.
    if (RecNo == 0 && ColNo == 1) {
      Align = ecaCenter;
      // Red, since the lowest byte is the red one; the cell's style says #ff0000.
      Background = 0x0000FF;
      Font->SetStyle(TFontStyles{fsBold, fsItalic});
      Font->SetName(u"Courier New");
    }
  };
  const std::string page = ExportBytes(&Exporter);
  EXPECT_NE(page.find("<td class=\"TrOdd\" align=Center style=\"background-color: #ff0000; font-family: Courier New; "
                      "font-weight: bold; font-style: italic\">y</td>"),
            std::string::npos)
      << page;
  // The handler left this cell alone, so it has no style attribute: the changes made for "y" must
  // not leak into later cells.
  EXPECT_NE(page.find("<td class=\"TrRows\" align=Left>w</td>"), std::string::npos) << page;
}

TEST_F(HTMLExport, OptionsRoundTripThroughAnOptionsFile) {
  const std::string file = Dir + "/options.ini";
  {
    // The writing object lives in its own block and is flushed by UpdateFile, so the second
    // TQIniFile below reads what is really in the file.
    TQIniFile ini(UTF8ToString(file));
    Exporter.HTMLOptions()->SetBackgroundFileName(u"back.png");
    Exporter.HTMLOptions()->TextFont()->SetSize(9);
    Exporter.TableOptions()->SetCellPadding(7);
    Exporter.TableOptions()->SetOddRowBgColor(0x0000FF);
    // The section name passed here has no effect: the values are saved with "ignored", yet the
    // check below finds them in the section HTML.
    Exporter.HTMLOptions()->SaveToIniFile(&ini, u"ignored");
    Exporter.TableOptions()->SaveToIniFile(&ini, u"ignored");
    ini.UpdateFile();
  }
  TQIniFile ini(UTF8ToString(file));
  // A colour that has a name is stored by that name: 0x0000FF is written as clRed and has to load
  // back as the same number.
  EXPECT_EQ(ini.ReadString(u"HTML", u"OddRowBackgroundColor", u""), u"clRed");
  THTMLOptions html;
  TTableOptions table;
  html.LoadFromIniFile(&ini, u"");
  table.LoadFromIniFile(&ini, u"");
  EXPECT_EQ(html.BackgroundFileName(), u"back.png");
  EXPECT_EQ(html.TextFont()->Size(), 9);
  EXPECT_EQ(table.CellPadding(), 7);
  EXPECT_EQ(table.OddRowBgColor(), 0x0000FF);
  EXPECT_EQ(HTMLColor(table.HeadersRowBgColor()), u"#ff0000");  // the Classic template's
}

TEST_F(HTMLExport, ExternalStyleSheet) {
  Columns({{u"T", ectString}});
  Rows({{u"x"}});
  // With no sheet name set, the sheet takes the page's name: page.html links page.css by its bare
  // name, since both lie in one folder, and the page has no Style block of its own.
  Exporter.SetUsingCSS(usExternal);
  const std::string page = ReadFile(ExportFile("page.html"));
  EXPECT_NE(page.find("<link rel=\"stylesheet\" type=\"text/css\" href=\"page.css\">"), std::string::npos) << page;
  EXPECT_EQ(page.find("<Style"), std::string::npos);
  EXPECT_NE(ReadFile(Dir + "/page.css").find("  .TrOdd  {\r\n"), std::string::npos);

  // A sheet elsewhere is linked by its path; an existing one is kept unless it may be overwritten.
  std::filesystem::create_directories(Dir + "/styles");
  std::ofstream(Dir + "/styles/site.css") << "kept";
  Exporter.SetCSSFileName(UTF8ToString(Dir + "/styles/site.css"));
  Exporter.SetOverwriteCSSFile(false);
  EXPECT_NE(ReadFile(ExportFile("page.html")).find("href=\"" + Dir + "/styles/site.css\""), std::string::npos);
  EXPECT_EQ(ReadFile(Dir + "/styles/site.css"), "kept");
}

TEST_F(HTMLExport, AwkwardDataPassesTidyInEachEncoding) {
  TMemoryDataSet table(nullptr);
  FillAwkward(table);
  table.Open();
  Exporter.SetExportSource(esDataSet);
  Exporter.SetDataSet(&table);
  Exporter.TableOptions()->SetBorderColor(0x0000FF);  // the frame table must close too
  Exporter.SetBoolAsCheckBox(true);
  Exporter.SetTitle(u"拉力 <report>");
  const std::string utf8 = ExportFile("utf8.html");
  ExpectTidy(utf8);
  const std::string page = ReadFile(utf8);
  EXPECT_NE(page.find("拉力测试&#160;中文"), std::string::npos);
  EXPECT_NE(page.find("He&#160;said&#160;&quot;hi&quot;;&#160;then&#160;left"), std::string::npos);

  // A Chinese user's ANSI page is GBK and says so.
  TUserCodePages chineseUser("zh_CN");
  Exporter.SetCharsetType(ectLocalANSI);
  const std::string gbk = ExportFile("gbk.html");
  EXPECT_NE(ReadFile(gbk).find("charset=GBK"), std::string::npos);
  const TToolResult read = FollowPages(gbk, "--charset gbk");
  EXPECT_EQ(read.Status, 0) << read.Output;
  // Row 4 has no amount, so two tabs stand together after the 4. The blank in the note was written
  // as &#160; and comes back from the script as an ordinary blank; in row 3 the line break,
  // written as <br>, comes back as \n.
  EXPECT_NE(read.Output.find("4\t\t2000/2/29\t拉力测试 中文"), std::string::npos) << read.Output;
  EXPECT_NE(read.Output.find("3\t0.50\t\ttwo\nlines, one cell"), std::string::npos) << read.Output;
}

TEST_F(HTMLExport, PagesAreJoinedByNavigationLinks) {
  NumberedRows(5);
  // Five rows at two a page give three pages with 2, 2 and 1 rows, numbered from 01. Without an
  // index page the file that was asked for is still created but stays empty.
  Exporter.SetMaxRecords(2);
  const std::string base = ExportFile("report.html");
  EXPECT_FALSE(std::filesystem::exists(Dir + "/report04.html"));
  EXPECT_EQ(std::filesystem::file_size(base), 0u);
  for (const char* page : {"report01.html", "report02.html", "report03.html"}) ExpectTidy(Dir + "/" + page);
  const TToolResult read = FollowPages(Dir + "/report01.html");
  EXPECT_EQ(read.Status, 0) << read.Output;
  EXPECT_EQ(read.Output, "1\trow 1\n2\trow 2\n3\trow 3\n4\trow 4\n5\trow 5\npages 3\n");
  const std::string second = ReadFile(Dir + "/report02.html");
  // The bar as page 2 of 3 shows it: the page's own number is bold and not a link, and Prior and
  // First both lead to page 1 here. The same block must stand above and below the table.
  const std::string block =
      "<Table Border=\"0\" Cellpadding=\"4\" Cellspacing=\"1\">\r\n  <tr>\r\n"
      "    <td><a href=\"report01.html\">First</a></td>\r\n    <td><a href=\"report01.html\">Prior</a></td>\r\n"
      "    <td><a href=\"report01.html\">01</a></td>\r\n    <td><b>02</b></td>\r\n"
      "    <td><a href=\"report03.html\">03</a></td>\r\n    <td><a href=\"report03.html\">Next</a></td>\r\n"
      "    <td><a href=\"report03.html\">Last</a></td>\r\n  </tr>\r\n</Table>\r\n";
  EXPECT_NE(second.find("<BODY>\r\n" + block + "<br>\r\n<br>\r\n<Table Border=\"1\""), std::string::npos) << second;
  EXPECT_NE(second.find("<br>\r\n<br>\r\n" + block + "</BODY>"), std::string::npos) << second;
  // Rows alternate from the first row of each page.
  EXPECT_NE(second.find("<td class=\"TrOdd\" align=Right>3</td>"), std::string::npos);
  // The links run in a ring: Next on the last page leads to the first page, and Prior on the first
  // page leads to the last.
  EXPECT_NE(ReadFile(Dir + "/report03.html").find("<a href=\"report01.html\">Next</a>"), std::string::npos);
  EXPECT_NE(ReadFile(Dir + "/report01.html").find("<a href=\"report03.html\">Prior</a>"), std::string::npos);
}

TEST_F(HTMLExport, PagesStayInTheChosenFolder) {
  // A folder whose name holds the extension text, beside a file the pages must not replace.
  std::filesystem::create_directories(Dir + "/site.html.d");
  std::ofstream(Dir + "/site01.html") << "keep";
  NumberedRows(5);
  Exporter.SetMaxRecords(2);
  // The page number has to go before the extension of the file name, not at the first ".html" in
  // the path, which here belongs to the folder. Otherwise pages would land outside site.html.d.
  ExportFile("site.html.d/report.html");
  EXPECT_EQ(ReadFile(Dir + "/site01.html"), "keep");
  EXPECT_FALSE(std::filesystem::exists(Dir + "/site02.html"));
  const TToolResult read = FollowPages(Dir + "/site.html.d/report01.html");
  EXPECT_EQ(read.Status, 0) << read.Output;
  EXPECT_EQ(read.Output, "1\trow 1\n2\trow 2\n3\trow 3\n4\trow 4\n5\trow 5\npages 3\n");
}

// Paging to the caller's own file: every page is whole on disk when ExportToStream returns,
// before the exporter is gone.
TEST_F(HTMLExport, PagesForACallersStreamAreCompleteOnReturn) {
  NumberedRows(5);
  const std::string name = Dir + "/stream.html";
  Exporter.SetFileName(UTF8ToString(name));
  struct TCase {
    int MaxRecords, Pages;
    bool Navigation;
  };
  // Ten records a page puts the five rows on one page, and two a page gives three. Navigation is
  // off in the second case, so the script cannot leave the page it starts from and each page is
  // read alone.
  for (const TCase& c : {TCase{10, 1, true}, TCase{2, 3, false}}) {
    SCOPED_TRACE(c.Pages);
    Exporter.SetMaxRecords(c.MaxRecords);
    Exporter.Navigation()->SetOnTop(c.Navigation);
    Exporter.Navigation()->SetOnBottom(c.Navigation);
    {
      // The stream is opened on the same path as the exporter's file name, and the pages are named
      // after it, stream01.html onwards. The block closes the stream before the pages are read,
      // while the exporter is still alive, so text still waiting in a buffer would be missed by
      // the checks.
      TFileStream stream(UTF8ToString(name), fmCreate);
      Exporter.ExportToStream(&stream);
    }
    std::string rows;
    for (int page = 1; page <= c.Pages; ++page) {
      const std::string file = Dir + "/stream0" + std::to_string(page) + ".html";
      const std::string text = ReadFile(file);
      EXPECT_TRUE(text.ends_with("</BODY>\r\n</HTML>\r\n")) << file << "\n" << text;
      ExpectTidy(file);
      rows += FollowPages(file).Output;
    }
    // Each page read on its own: one page of all rows, or three pages without links.
    const std::string all = "1\trow 1\n2\trow 2\n3\trow 3\n4\trow 4\n5\trow 5\npages 1\n";
    const std::string apart = "1\trow 1\n2\trow 2\npages 1\n3\trow 3\n4\trow 4\npages 1\n5\trow 5\npages 1\n";
    EXPECT_EQ(rows, c.Pages == 1 ? all : apart);
  }
}

TEST_F(HTMLExport, OnePageHasNoNavigationAndIsTheFileShown) {
  NumberedRows(5);
  // The limit is above the row count, so there is one page. It still gets its number, and
  // GetShowFileName must answer report01.html, because report.html itself holds no rows.
  Exporter.SetMaxRecords(10);
  ExportFile("report.html");
  EXPECT_EQ(ReadFile(Dir + "/report01.html").find("<a href"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Dir + "/report02.html"));
  EXPECT_EQ(UTF8Encode(Exporter.GetShowFileName()), Dir + "/report01.html");
}

TEST_F(HTMLExport, IndexPageListsEveryPage) {
  NumberedRows(23);
  // 23 rows at two a page make 12 pages, the last with a single row. That takes the numbering past
  // 9, where the two-digit form changes from 09 to 10.
  Exporter.SetMaxRecords(2);
  Exporter.SetGenerateIndex(true);
  Exporter.Navigation()->SetIndexLinkTemplate(u"Part");
  Exporter.SetUsingCSS(usExternal);
  const std::string index = ExportFile("my report.html");
  ExpectTidy(index);
  const std::string text = ReadFile(index);
  // The blank in the file name is written as %20 inside links, while the files on disk keep the
  // blank. The link text is the template followed by the page number, so "Part" gives Part01.
  EXPECT_NE(text.find("<UL>\r\n<LI>\r\n<a href=\"my%20report01.html\">Part01</a>"), std::string::npos) << text;
  EXPECT_NE(text.find("<a href=\"my%20report12.html\">Part12</a>\r\n</UL>"), std::string::npos) << text;
  EXPECT_NE(text.find("href=\"my%20report01.css\""), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::exists(Dir + "/my report01.css"));
  EXPECT_NE(ReadFile(Dir + "/my report09.html").find("<td><b>09</b></td>"), std::string::npos);
  EXPECT_NE(ReadFile(Dir + "/my report10.html").find("<td><b>10</b></td>"), std::string::npos);
  EXPECT_NE(ReadFile(Dir + "/my report05.html").find("  <tr>\r\n    <td><a href=\"my%20report.html\">Index</a></td>"),
            std::string::npos);
  // The single quotes keep the blank in the name from splitting the path into two arguments.
  const TToolResult read = FollowPages("'" + index + "'", "--index");
  EXPECT_EQ(read.Status, 0) << read.Output;
  EXPECT_NE(read.Output.find("22\trow 22\n23\trow 23\npages 12\n"), std::string::npos) << read.Output;
}

TEST(HTMLNavigation, TextsAndTargetsAreEscaped) {
  // The writer fills a plain string list, so no exporter or file is needed. From /x/a&b.html only
  // the name goes into the links, with & as %26, while the captions are escaped as HTML: <<
  // becomes &lt;&lt;.
  TStringList lines;
  TQHTMLWriter::WriteLocationLinks(u"Index", u"<<", &lines, true, false, 1, 2, u"/x/a&b.html", u">>", u"Next \"n\"",
                                   u"Prior");
  const std::string text = UTF8Encode(lines.Text());
  EXPECT_NE(text.find("<td><a href=\"a%26b01.html\">&lt;&lt;</a></td>"), std::string::npos) << text;
  EXPECT_NE(text.find("<td><a href=\"a%26b02.html\">Next &quot;n&quot;</a></td>"), std::string::npos) << text;
  EXPECT_NE(text.find("<td><a href=\"a%26b.html\">Index</a></td>"), std::string::npos) << text;
  EXPECT_EQ(lines.Strings(0), u"<br>");
}

TEST_F(HTMLExport, AbortHalfWayLeavesWellFormedPages) {
  NumberedRows(9);
  Exporter.OnExportedRecord = [this](TObject*, Integer n) {
    // Aborting when the event reports 3 leaves four rows in the output, as both expected texts
    // below fix. The page in progress must still get its closing tags, which tidy checks.
    if (n == 3) Exporter.Abort();
  };
  const std::string single = ExportFile("single.html");
  ExpectTidy(single);
  TToolResult read = FollowPages(single);
  EXPECT_EQ(read.Output, "1\trow 1\n2\trow 2\n3\trow 3\n4\trow 4\npages 1\n");

  // The handler is still set, so this export stops at the same row: four rows at three a page make
  // a full first page and a second one with row 4 alone.
  Exporter.SetMaxRecords(3);
  ExportFile("paged.html");
  ExpectTidy(Dir + "/paged02.html");
  read = FollowPages(Dir + "/paged01.html");
  EXPECT_EQ(read.Status, 0) << read.Output;
  EXPECT_EQ(read.Output, "1\trow 1\n2\trow 2\n3\trow 3\n4\trow 4\npages 2\n");
}

TEST_F(HTMLExport, RowsLeftOutAtAPageStartStillGiveWholePages) {
  NumberedRows(7);
  Exporter.SetMaxRecords(3);
  Exporter.OnBeforeExportRow = [](TObject*, TQExportRow* Row, bool& Accept) {
    // Refuses the first row only. The result still has three pages, as seven rows give (3 + 3 +
    // 1), although the six written rows would fit on two: a refused row counts towards the page
    // limit.
    Accept = Row->Get(0)->Value() != u"1";
  };
  ExportFile("left.html");
  EXPECT_EQ(std::filesystem::file_size(Dir + "/left.html"), 0u);
  ExpectTidy(Dir + "/left01.html");
  const TToolResult read = FollowPages(Dir + "/left01.html");
  EXPECT_EQ(read.Status, 0) << read.Output;
  EXPECT_EQ(read.Output, "2\trow 2\n3\trow 3\n4\trow 4\n5\trow 5\n6\trow 6\n7\trow 7\npages 3\n");
}

TEST_F(HTMLExport, FailedWritesRaise) {
  NumberedRows(3000);
  // On Linux /dev/full can be opened, but writing to it fails as on a full disk, so the error
  // comes from the write and not from creating the file.
  Exporter.SetFileName(u"/dev/full");
  EXPECT_ANY_THROW(Exporter.Execute());
  // The folder goes away between pages: the next page cannot be created.
  Exporter.SetMaxRecords(1000);
  Exporter.SetFileName(UTF8ToString(Dir + "/sub/report.html"));
  std::filesystem::create_directories(Dir + "/sub");
  Exporter.OnExportedRecord = [this](TObject*, Integer n) {
    // Row 1500 is in the middle of the second page. Linux lets a program go on writing to a file
    // whose name has been removed, so the failure comes when the third page is to be created.
    if (n == 1500) std::filesystem::remove_all(Dir + "/sub");
  };
  EXPECT_ANY_THROW(Exporter.Execute());
}

// Without rows the table still shows what its columns are; a missing folder is created, as
// every file format does.
TEST_F(HTMLExport, EmptySourceWritesTheTableWithItsCaptions) {
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"T", ftWideString, 10);
  table.AddFieldDef(u"拉力", ftInteger);
  // Opened without adding a record, so the captions can come only from the field definitions. In
  // the expected page the caption row is followed directly by the end of the table.
  table.Open();
  Exporter.SetExportSource(esDataSet);
  Exporter.SetDataSet(&table);
  const std::string page = ReadFile(ExportFile("new/folder/empty.html"));
  EXPECT_NE(page.find("<BODY>\r\n<br>\r\n<Table Border=\"1\" Cellpadding=\"4\" Cellspacing=\"1\">\r\n"
                      "  <tr>\r\n    <td class=\"ThRows\">T</td>\r\n    <td class=\"ThRows\">拉力</td>\r\n  </tr>\r\n"
                      "</Table>\r\n<br>\r\n</BODY>\r\n</HTML>\r\n"),
            std::string::npos)
      << page;
  ExpectTidy(Dir + "/new/folder/empty.html");
}

}  // namespace
