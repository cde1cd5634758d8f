// The style models of the package writers (their ini keys, defaults and copying) and the
// OpenDocument package writer's own failures.

#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "export/package/QExport4BaseODFClass.h"
#include "export/package/QExport4DocxStyles.h"
#include "export/package/QExport4ODFStyles.h"
#include "export/package/QExport4XlsxStyles.h"
#include "platform/system/Exceptions.h"

namespace QExport4Test {
namespace {

using namespace QExport4;

// Checks how the package writers' style objects load, save, copy and reset, and how the
// OpenDocument writer fails and escapes text. The ini tests share one pattern: fill a style or
// write raw keys through one TQIniFile, let it go out of scope, then load a fresh style through a
// second one on the same path. Each test gets its own fixture object and so its own scratch
// directory, which keeps one test's sections out of another's defaults. The last two suites need
// no ini file: one drives a single TBaseODFFile through a chain of failures where each step relies
// on the state left by the step before, the other compares escaped strings.
class IniTest : public ::testing::Test {
protected:
  String File() const { return UTF8ToString((dir / "options.ini").string()); }
  TScratchDir dir;
};

TEST_F(IniTest, XlsxStylesKeepEveryKeyAndAnEmptySectionGivesTheLoadDefaults) {
  TXlsxCellStyle saved;
  saved.Font()->SetName(u"Liberation Sans");
  saved.Font()->SetSize(9);
  saved.Font()->SetColor(0x123456);
  saved.Font()->SetStyle(TFontStyles{fsBold, fsUnderline});
  saved.UseBackground = true;
  saved.BackgroundColor = 0x00FF00;
  saved.Alignment = caJustify;
  saved.VerticalAligment = cvaMiddle;
  saved.UseBorder = true;
  saved.Border().Style = xbsMediumDashDotDot;
  saved.Border().Color = 0xFF;
  // The format holds double quotes of its own, so the round trip also covers quotes inside an ini
  // value.
  saved.NumericFormat = u"0.00\"N\"";
  {
    // The scope ends this object before the second one opens the file, so the values loaded below
    // come from disk and not from memory.
    TQIniFile ini(File());
    saved.SaveToIni(&ini, u"XLSX_DATA");
  }
  TQIniFile ini(File());
  TXlsxCellStyle loaded;
  loaded.LoadFromIni(&ini, u"XLSX_DATA");
  EXPECT_EQ(XlsxStyleKey(loaded), XlsxStyleKey(saved));
  EXPECT_EQ(loaded.NumericFormat, u"0.00\"N\"");

  TXlsxCellStyle empty;
  // No section of this name was written, so each value falls back to the default that loading
  // supplies.
  empty.LoadFromIni(&ini, u"NONE");
  EXPECT_EQ(empty.BackgroundColor, 0);
  EXPECT_EQ(empty.VerticalAligment, cvaTop);
  EXPECT_EQ(empty.Font()->Name(), u"Calibri");
  // The border does not count for "default".
  TXlsxCellStyle bordered;
  bordered.UseBorder = true;
  EXPECT_TRUE(bordered.IsDefault());
}

TEST_F(IniTest, DocxStylesKeepTheirHighlightAndOptionsCopyABorderOnlyInUse) {
  TDocxCellStyle saved;
  saved.UseHighlight = true;
  saved.HighlightColor = hcYellow;
  saved.Font()->SetStyle(TFontStyles{fsStrikeOut});
  {
    TQIniFile ini(File());
    saved.SaveToIni(&ini, u"DOCX_DATA");
  }
  TQIniFile ini(File());
  TDocxCellStyle loaded;
  loaded.LoadFromIni(&ini, u"DOCX_DATA");
  EXPECT_TRUE(loaded.UseHighlight);
  EXPECT_EQ(loaded.HighlightColor, hcYellow);
  EXPECT_FALSE(loaded.UseBackground);
  EXPECT_TRUE(loaded.Font()->Style().Contains(fsStrikeOut));

  TDocxCellStyle empty;
  empty.LoadFromIni(&ini, u"NONE");
  EXPECT_EQ(empty.BackgroundColor, 0);
  EXPECT_EQ(empty.Font()->Size(), 11);
  TDocxCellStyle highlighted;
  // A highlight colour without UseHighlight has no effect, so the style still counts as default.
  highlighted.HighlightColor = hcRed;
  EXPECT_TRUE(highlighted.IsDefault());

  TQExport4DocxOptions source, target;
  target.Border.Style = dbsWave;
  source.Border.Style = dbsDouble;
  // With UseBorder off, Assign leaves the target's border alone and dbsWave survives; once it is
  // on, the same call brings dbsDouble over.
  source.UseBorder = false;
  target.Assign(source);
  EXPECT_EQ(target.Border.Style, dbsWave);
  source.UseBorder = true;
  target.Assign(source);
  EXPECT_EQ(target.Border.Style, dbsDouble);
}

TEST_F(IniTest, OpenDocumentStylesClampLoadAndShareTheirBorders) {
  TODFBorder border;
  // Pairs of the width given and the width stored. The range is 0 to 10: -5 is raised to 0, 15 is
  // cut to 10 and 4 stays.
  const std::pair<Integer, Integer> widths[] = {{-5, 0}, {15, 10}, {4, 4}};
  for (auto [set, stored] : widths) {
    border.SetBorderWidth(set);
    EXPECT_EQ(border.BorderWidth(), stored);
  }
  {
    TQIniFile ini(File());
    // Written as a raw key, past SetBorderWidth, so loading itself has to bring 25 down to 10.
    ini.WriteInteger(u"WIDE", u"BorderWidth", 25);
    ini.WriteBool(u"BOLD", u"FontBold", true);
  }
  TQIniFile ini(File());
  TODSCellParagraphStyle cell;
  cell.LoadFromIniFile(&ini, u"WIDE");
  EXPECT_EQ(cell.Border().BorderWidth(), 10);
  // The section holds FontBold alone; the other values checked here are what loading gives for
  // absent keys.
  cell.LoadFromIniFile(&ini, u"BOLD");
  EXPECT_TRUE(cell.Font()->Style().Contains(fsBold));
  EXPECT_EQ(cell.Font()->Name(), u"Arial");
  EXPECT_EQ(cell.VerticalAligment, taODFBottom);
  EXPECT_TRUE(cell.AllowBackground);

  TODSCellParagraphStyle* const self = &cell;
  // SetDefault must reset the border in place: strip styles hand out pointers to a border object,
  // and replacing it would leave them dangling.
  TODFBorder* const own = &cell.Border();
  cell.Border().BorderStyle = bsODFSolid;
  cell.SetDefault();
  EXPECT_EQ(&self->Border(), own);
  EXPECT_EQ(cell.Border().BorderStyle, bsODFNone);

  TQExportODSOptions ods;
  TODSStripCellParagraphStyle* strip = ods.StripStylesList.Add();
  EXPECT_TRUE(strip->IsDefault());
  // By default a strip answers with the address of the data style's border, not a copy, so later
  // changes to that border reach the strip too.
  EXPECT_EQ(strip->StripBorder(), &ods.DataStyle.Border());
  strip->UseDataStyleBorder = false;
  EXPECT_FALSE(strip->IsDefault());
  EXPECT_EQ(strip->StripBorder(), &strip->Border());

  TODSStripCellParagraphStyle target;
  target.UseDataStyleBorder = false;
  TODSCellParagraphStyle source;
  source.Alignment = taODFCenter;
  // The source is a plain cell style, so the alignment comes over while the target keeps its own
  // choice about the border.
  target.Assign(source);
  EXPECT_EQ(target.Alignment, taODFCenter);
  EXPECT_FALSE(target.UseDataStyleBorder);

  TQExportODTOptions odt;
  EXPECT_EQ(odt.Border.BorderStyle, bsODFSolid);
  odt.FontList.Add(u"Arial");
  // The search is case-sensitive.
  EXPECT_FALSE(odt.CheckFontInList(u"arial"));
  EXPECT_TRUE(odt.CheckFontInList(u"Arial"));
}

TEST(OpenDocumentFile, ReportsWhatIsMissingAndLeavesNothingHalfWritten) {
  TPrivateTempDir temp;
  TBaseODFFile file;
  try {
    file.MakeAll();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"File name is not defined");
  }
  EXPECT_TRUE(file.Parts().Empty());
  file.SetFileName(u"/tmp/x.ods");
  try {
    file.MakeAll();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Convert is not defined");
  }
  // This run got further than the first: the thumbnail part is there, still empty, but meta.xml
  // was not begun.
  EXPECT_EQ(file.Parts().Size(u"Thumbnails/thumbnail.png"), 0);
  EXPECT_EQ(file.Parts().Find(u"meta.xml"), -1);
  try {
    file.CheckStatus();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Could not initialize temporary files");
  }
  file.OpenStream(u"table.xml");
  // Neither of these node numbers writes anything, so the part is still empty after closing.
  file.WriteSpecificNode(3);
  file.WriteSpecificNode(9999);
  file.CloseStream();
  EXPECT_EQ(file.Parts().Size(u"table.xml"), 0);
  try {
    // The missing name in the middle makes the whole call throw.
    file.DeleteList({u"table.xml", u"missing.xml", u"Thumbnails/thumbnail.png"});
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Temporary file not found");
  }
  EXPECT_EQ(file.Parts().Size(u"Thumbnails/thumbnail.png"), 0);
  EXPECT_TRUE(temp.Leftovers().empty());
  file.Renew();
  EXPECT_TRUE(file.Parts().Empty());
}

TEST(OpenDocumentText, EscapesKeepsBlanksAndDropsWhatXmlForbids) {
  // The first blank of a run inside the text stays plain and the rest become text:s; a leading
  // blank is text:s at once. So three trailing blanks give one plain blank and text:s with a count
  // of 2. CR LF makes a single line break.
  const struct {
    String in, out;
  } cases[] = {
      {u"a b", u"a b"},
      {u" a  b", u"<text:s/>a <text:s/>b"},
      {u"a   ", u"a <text:s text:c=\"2\"/>"},
      {u"<&>\"'", u"&lt;&amp;&gt;&quot;'"},
      {String{u'x', 7, 0xFFFF, u'y'}, u"xy"},
      {u"a\tb\r\nc", u"a<text:tab/>b<text:line-break/>c"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeODFText(c.in), c.out) << UTF8Encode(c.in);
  // An attribute cannot hold elements, so a tab is dropped here instead of becoming text:tab, and
  // quotes are escaped.
  EXPECT_EQ(EscapeODFAttr(u"a\tb \"c\""), u"ab &quot;c&quot;");
  EXPECT_EQ(ODFValueTypeName(ectCurrency), u"float");
  EXPECT_EQ(ODFValueTypeName(ectDateTime), u"date");
  EXPECT_EQ(ODFValueTypeName(ectTime), u"time");
  EXPECT_EQ(ODFValueTypeName(ectBoolean), u"string");
}

}  // namespace
}  // namespace QExport4Test
