// The ODT exporter end to end: packages read back by odfpy, checked by unzip and xmllint, and
// converted by LibreOffice.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PackageExportTest.h"
#include "export/package/QExport4ODT.h"

namespace QExport4Test {
namespace {

using namespace QExport4;
using ::testing::HasSubstr;
using ::testing::Not;

// Exports readings to text documents and checks mainly which style each table cell gets. A cell's
// style name combines its base style with its position: "Ender" marks the last column and "Layer"
// the last row, where the table's outer border has to be closed. Export returns the listing with
// those names, and the declarations in content.xml are collected separately to see that variants
// appear only where they are used. LibreOffice then renders the files to confirm that the text
// arrives.
class ODTTest : public PackageExportTest<TQExport4ODT> {
protected:
  ODTTest() : PackageExportTest("odt") {}
};

std::string Content(const fs::path& package) { return RunCommand("unzip -p " + Quote(package) + " content.xml"); }

// The names of the cell styles content.xml declares, in order.
std::vector<std::string> DeclaredCellStyles(const std::string& content) {
  std::vector<std::string> names;
  const std::string mark = "<style:style style:name=\"";
  // Searching on from one character past the last match finds the next style and ends the loop
  // when none is left.
  for (std::size_t at = content.find(mark); at != std::string::npos; at = content.find(mark, at + 1)) {
    const std::size_t start = at + mark.size();
    // The piece starts at the name itself and runs to the end of the tag, so its first quote
    // closes the name. A tag beginning DataCellStyle" style:family="table-cell" yields
    // DataCellStyle; styles of other families are passed over.
    const std::string tag = content.substr(start, content.find('>', start) - start);
    if (tag.find("style:family=\"table-cell\"") != std::string::npos) names.push_back(tag.substr(0, tag.find('"')));
  }
  return names;
}

TEST_F(ODTTest, GaugeReadingsFillOneTableWhoseLastRowAndColumnCloseTheBorder) {
  exporter.Header()->SetText(u"Force test");
  exporter.Footer()->SetText(u"End of test");
  // Header and footer are paragraphs outside the table here, so row 0 holds the captions. All
  // cells are strings, even the numbers. In row 4, the last, the cells become Layer variants, and
  // its final cell is both last row and last column, hence LayerEnder.
  EXPECT_EQ(Export("gauge.odt"),
            "paragraph Header 'Force test'\n"
            "paragraph Footer 'End of test'\n"
            "row 0 cells 4\n"
            "  cell 0 CaptionCellRow string - ['ID']\n"
            "  cell 1 CaptionCellRow string - ['Force']\n"
            "  cell 2 CaptionCellRow string - ['Taken']\n"
            "  cell 3 EnderCaptionCellRow string - ['Note']\n"
            "row 1 cells 4\n"
            "  cell 0 DataCellStyle string - ['1']\n"
            "  cell 1 DataCellStyle string - ['12.50']\n"
            "  cell 2 DataCellStyle string - ['2024/3/5 14:30']\n"
            "  cell 3 EnderDataCellStyle string - ['拉力测试 A&B <ok>']\n"
            "row 2 cells 4\n"
            "  cell 0 DataCellStyle string - ['2']\n"
            "  cell 1 DataCellStyle string - ['-0.25']\n"
            "  cell 2 DataCellStyle string - ['1999/12/31 23:59']\n"
            "  cell 3 EnderDataCellStyle string - ['  two  blanks']\n"
            "row 3 cells 4\n"
            "  cell 0 DataCellStyle string - ['3']\n"
            "  cell 1 DataCellStyle string - ['']\n"
            "  cell 2 DataCellStyle string - ['']\n"
            "  cell 3 EnderDataCellStyle string - ['']\n"
            "row 4 cells 4\n"
            "  cell 0 LayerDataCellStyle string - ['1,000,000']\n"
            "  cell 1 LayerDataCellStyle string - ['1,234,567.88']\n"
            "  cell 2 LayerDataCellStyle string - ['2000/2/29 0:00']\n"
            "  cell 3 LayerEnderDataCellStyle string - ['bellgone']\n"
            "undeclared []\n"
            "creation-date T\n");
  // The order is compared as well. No Layer variant of the caption style is declared, because data
  // rows follow the captions and so the caption row is not the last.
  EXPECT_EQ(DeclaredCellStyles(Content(dir / "gauge.odt")),
            (std::vector<std::string>{"CaptionCellRow", "DataCellStyle", "EnderCaptionCellRow", "EnderDataCellStyle",
                                      "LayerDataCellStyle", "LayerEnderDataCellStyle"}));
  const std::string content = Content(dir / "gauge.odt");
  // Half a border unit on each side of a cell; the right border only in the last column.
  EXPECT_THAT(content, HasSubstr("style:name=\"EnderDataCellStyle\" style:family=\"table-cell\" >"
                                 "<style:table-cell-properties fo:padding=\"0.035cm\" fo:border-top=\"0.017cm solid "
                                 "#000000\" fo:border-left=\"0.017cm solid #000000\" style:vertical-align=\"bottom\" "
                                 "fo:border-bottom=\"none\" fo:border-right=\"0.017cm solid #000000\" "));
}

TEST_F(ODTTest, CaptionsAloneAreTheLastRow) {
  // Fields without rows leave the captions as the only row, which is then also the last and must
  // close the border at the bottom.
  TMemoryDataSet empty(nullptr);
  empty.AddFieldDef(u"A", ftInteger);
  empty.AddFieldDef(u"B", ftInteger);
  empty.Open();
  exporter.SetDataSet(&empty);
  const std::string got = Export("captions.odt");
  EXPECT_THAT(got, HasSubstr("row 0 cells 2\n  cell 0 LayerCaptionCellRow string - ['A']\n"
                             "  cell 1 LayerEnderCaptionCellRow string - ['B']\n"));
  EXPECT_THAT(got, HasSubstr("undeclared []"));

  exporter.SetAllowCaptions(false);
  const std::string none = Export("nothing.odt");
  EXPECT_THAT(none, Not(HasSubstr("row ")));
  // With no row at all the two base styles are still declared, but no position variants.
  EXPECT_EQ(DeclaredCellStyles(Content(dir / "nothing.odt")),
            (std::vector<std::string>{"CaptionCellRow", "DataCellStyle"}));
}

TEST_F(ODTTest, RowAndColumnStripsDeclareTheVariantsTheyUse) {
  TQExportODTOptions& o = *exporter.ODTOptions();
  exporter.SetAllowCaptions(false);
  o.StripStyle = sstRow;
  o.StripStylesList.Add();
  o.StripStylesList.Add()->AllowHighlight = true;
  std::string got = Export("rows.odt");
  EXPECT_THAT(got, HasSubstr("row 0 cells 4\n  cell 0 StripCellStyle1 "));
  EXPECT_THAT(got, HasSubstr("row 1 cells 4\n  cell 0 StripCellStyle2 "));
  // Two strips alternate, so row 3 has strip 2 (3 modulo 2 is 1), and as the last row it also
  // takes the Layer prefix.
  EXPECT_THAT(got, HasSubstr("row 3 cells 4\n  cell 0 LayerStripCellStyle2 string - ['1,000,000']\n"));
  EXPECT_THAT(got, HasSubstr("undeclared []"));

  o.StripStyle = sstColumn;
  o.StripStylesList.Add();
  // Cutting the export to two fields makes Force the last column, so "last" must be counted over
  // the exported fields and not over the data set's four.
  exporter.ExportedFields()->SetCommaText(u"ID,Force");
  got = Export("columns.odt");
  EXPECT_THAT(got, HasSubstr("row 3 cells 2\n  cell 0 LayerStripCellStyle1 string - ['1,000,000']\n"
                             "  cell 1 LayerEnderStripCellStyle2 string - ['1,234,567.88']\n"));
  EXPECT_THAT(got, HasSubstr("undeclared []"));

  // Without a border there is nothing to close, so the bottom right cell goes back to plain
  // StripCellStyle2. The three strip styles are declared even though two columns use only the
  // first two.
  o.Border.BorderStyle = bsODFNone;
  got = Export("plain.odt");
  EXPECT_THAT(got, HasSubstr("  cell 1 StripCellStyle2 string - ['1,234,567.88']\n"));
  EXPECT_EQ(DeclaredCellStyles(Content(dir / "plain.odt")),
            (std::vector<std::string>{"CaptionCellRow", "DataCellStyle", "StripCellStyle1", "StripCellStyle2",
                                      "StripCellStyle3"}));
}

TEST_F(ODTTest, LibreOfficeRendersTheDocuments) {
  exporter.Header()->SetText(u"Force test");
  exporter.Footer()->SetText(u"End of test");
  Export("office.odt");
  exporter.SetAllowCaptions(false);
  Export("second.odt");
  TScratchDir pdf;
  const std::string log = ConvertWithOffice({dir / "office.odt", dir / "second.odt"}, "pdf", pdf.Path);
  const std::string text = RunCommand("pdftotext -layout " + Quote(pdf / "office.pdf") + " -");
  for (const char* expected : {"Force test", "Taken", "12.50", "2024/3/5 14:30", "拉力测试 A&B <ok>", "1,234,567.88",
                               "bellgone", "End of test"})
    EXPECT_THAT(text, HasSubstr(expected)) << log;
  // "Taken" occurs only as a caption, so its absence shows that switching captions off reached the
  // rendered page.
  EXPECT_THAT(RunCommand("pdftotext " + Quote(pdf / "second.pdf") + " -"), Not(HasSubstr("Taken")));
}

}  // namespace
}  // namespace QExport4Test
