// The ODS exporter end to end: packages read back by odfpy, checked by unzip and xmllint, and
// converted by LibreOffice.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "PackageExportTest.h"
#include "export/package/QExport4ODS.h"
#include "platform/system/Exceptions.h"

namespace QExport4Test {
namespace {

using namespace QExport4;
using ::testing::HasSubstr;
using ::testing::Not;

// Exports readings to spreadsheets and checks both halves of a cell: the typed value a program
// calculates with and the text a person sees. Export returns a listing of the rows with their
// styles, and its "undeclared" line names styles that are used but not declared; exact markup is
// read from the package's parts. Options pile up on one exporter across several exports within a
// test, so the order of those steps matters. A separate test covers the translation of number
// pictures without any export, and LibreOffice has the last word on the files. Archive entries are
// sorted first, so their order does not affect the comparison.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class ODSTest : public PackageExportTest<TQExport4ODS> {
protected:
  ODSTest() : PackageExportTest("ods") {}
};

// Returns one part of the package as raw XML. Cell styles and fonts are looked up in content.xml,
// the default; a test that wants shared styles names styles.xml.
std::string Content(const fs::path& package, const char* part = "content.xml") {
  return RunCommand("unzip -p " + Quote(package) + " " + part);
}

TEST_F(ODSTest, GaugeReadingsCarryTheirValuesAndEveryStyleUsedIsDeclared) {
  exporter.Header()->SetText(u"Force test");
  exporter.Footer()->SetText(u"End of test");
  // Each number or date cell lists its type, stored value, then shown text. 1234567.875 stays
  // exact although the text is rounded to 1,234,567.88, and the date keeps the 15 seconds that its
  // text drops. The empty values in row 4 become string cells without a value, so they are not
  // mistaken for zero.
  EXPECT_EQ(Export("gauge.ods"),
            "row 0 cells 1\n"
            "  cell 0 Header string - ['Force test']\n"
            "row 1 cells 4\n"
            "  cell 0 CaptionRow string - ['ID']\n"
            "  cell 1 CaptionRow string - ['Force']\n"
            "  cell 2 CaptionRow string - ['Taken']\n"
            "  cell 3 CaptionRow string - ['Note']\n"
            "row 2 cells 4\n"
            "  cell 0 DataStyle float 1 ['1']\n"
            "  cell 1 DataStyle float 12.5 ['12.50']\n"
            "  cell 2 DataStyle date 2024-03-05T14:30:15 ['2024/3/5 14:30']\n"
            "  cell 3 DataStyle string - ['拉力测试 A&B <ok>']\n"
            "row 3 cells 4\n"
            "  cell 0 DataStyle float 2 ['2']\n"
            "  cell 1 DataStyle float -0.25 ['-0.25']\n"
            "  cell 2 DataStyle date 1999-12-31T23:59:59 ['1999/12/31 23:59']\n"
            "  cell 3 DataStyle string - ['  two  blanks']\n"
            "row 4 cells 4\n"
            "  cell 0 DataStyle float 3 ['3']\n"
            "  cell 1 DataStyle string - ['']\n"
            "  cell 2 DataStyle string - ['']\n"
            "  cell 3 DataStyle string - ['']\n"
            "row 5 cells 4\n"
            "  cell 0 DataStyle float 1000000 ['1,000,000']\n"
            "  cell 1 DataStyle float 1234567.875 ['1,234,567.88']\n"
            "  cell 2 DataStyle date 2000-02-29T00:00:00 ['2000/2/29 0:00']\n"
            "  cell 3 DataStyle string - ['bellgone']\n"
            "row 6 cells 1\n"
            "  cell 0 Footer string - ['End of test']\n"
            "undeclared []\n"
            "creation-date T\n");
  // Blanks stay blanks: the leading and repeated ones as text:s, none as a no-break space.
  const std::string content = Content(dir / "gauge.ods");
  // ODF readers collapse runs of blanks. The two leading ones are therefore one element with a
  // count of 2, while of the two inner ones the first stays a plain blank and the second becomes
  // an element.
  EXPECT_THAT(content, HasSubstr("<text:p><text:s text:c=\"2\"/>two <text:s/>blanks</text:p>"));
  EXPECT_THAT(content, Not(HasSubstr("&#160;")));
  EXPECT_THAT(content, HasSubstr("<text:p>拉力测试 A&amp;B &lt;ok&gt;</text:p>"));
  // An ODF package keeps its mimetype entry uncompressed so that the file type can be recognised
  // from the raw bytes; that is the lone "stor" here, and the other entries are deflated.
  EXPECT_EQ(Sorted(ZipEntries(dir / "gauge.ods")),
            (std::vector<std::string>{"Configurations2/accelerator/current.xml defN", "META-INF/manifest.xml defN",
                                      "Thumbnails/thumbnail.png defN", "content.xml defN", "meta.xml defN",
                                      "mimetype stor", "styles.xml defN"}));
}

TEST_F(ODSTest, NumbersKeepAPointWhateverTheUsersSeparators) {
  exporter.Formats()->SetDecimalSeparator(u',');
  exporter.Formats()->SetThousandSeparator(u'.');
  // In the picture, comma and point are fixed placeholders for grouping and decimals. The user's
  // separators replace them only in the shown text: 1234567.875 is stored with a point and shown
  // as 1.234.567,88.
  exporter.Formats()->SetFloatFormat(u"#,##0.00");
  exporter.SetAllowCaptions(false);
  const std::string got = Export("comma.ods");
  EXPECT_THAT(got, HasSubstr("  cell 1 DataStyle float 12.5 ['12,50']"));
  EXPECT_THAT(got, HasSubstr("  cell 1 DataStyle float 1234567.875 ['1.234.567,88']"));
}

TEST_F(ODSTest, StripsAlternateByColumnOrRowAndAnEmptyListMeansNone) {
  TQExportODSOptions& o = *exporter.ODSOptions();
  exporter.SetAllowCaptions(false);
  o.StripStyle = sstRow;
  // Row strips are switched on but the list is still empty, so the rows must fall back to
  // DataStyle.
  EXPECT_THAT(Export("none.ods"), HasSubstr("row 0 cells 4\n  cell 0 DataStyle float 1 ['1']"));

  for (int k = 0; k < 3; ++k) o.StripStylesList.Add()->Font()->SetName(k == 0 ? u"Arial" : u"Liberation Serif");
  o.StripStylesList.Items(1)->BackgroundColor = clWindow;  // a system colour
  const std::string rows = Export("rows.ods");
  // With three strips the style is the row number modulo three: rows 0 and 1 take strips 1 and 2,
  // and row 3 starts over with strip 1. Captions are off, so row 0 is the first data row.
  EXPECT_THAT(rows, HasSubstr("row 0 cells 4\n  cell 0 StripStyle1 "));
  EXPECT_THAT(rows, HasSubstr("row 1 cells 4\n  cell 0 StripStyle2 "));
  EXPECT_THAT(rows, HasSubstr("row 3 cells 4\n  cell 0 StripStyle1 "));
  EXPECT_THAT(rows, HasSubstr("undeclared []"));
  const std::string styles = Content(dir / "rows.ods", "styles.xml");
  EXPECT_THAT(styles, HasSubstr("fo:background-color=\"#FFFFFF\""));
  // Each font once per list, however many styles use it.
  const std::string content = Content(dir / "rows.ods");
  // The first and last match coincide when the font is not declared a second time. Strips 2 and 3
  // share the serif font, which only has to be present.
  EXPECT_EQ(content.find("svg:font-family=\"Arial\""), content.rfind("svg:font-family=\"Arial\""));
  EXPECT_NE(content.find("svg:font-family=\"Liberation Serif\""), std::string::npos);

  o.StripStyle = sstColumn;
  const std::string columns = Export("columns.ods");
  // The same cycle now runs across the columns, so the fourth cell is back at strip 1.
  EXPECT_THAT(columns, HasSubstr("  cell 0 StripStyle1 float 1 ['1']\n  cell 1 StripStyle2 float 12.5 ['12.50']\n"
                                 "  cell 2 StripStyle3 date 2024-03-05T14:30:15 ['2024/3/5 14:30']\n"
                                 "  cell 3 StripStyle1 string - ['拉力测试 A&B <ok>']"));
  // A user's number picture: the strip's style once more with the number style, declared too.
  exporter.UserFormats()->Add(u"Force=0.000");
  const std::string formatted = Export("formatted.ods");
  // Force is column 1 and so has strip 2; the suffix N1 marks the variant with the number style.
  // The text gains a decimal, 12.500, while the value stays 12.5.
  EXPECT_THAT(formatted, HasSubstr("  cell 1 StripStyle2N1 float 12.5 ['12.500']\n"));
  EXPECT_THAT(formatted, HasSubstr("undeclared []"));
}

// The pictures a number style shows as the exporter formats them; the others are left to the
// cell's text.
TEST(ODFNumberPicture, OnlyPicturesAStyleShowsAlikeAreTaken) {
  // The last three fields count only when Taken is true; refused pictures carry zeros as filler.
  struct Case {
    const char16_t* Picture;
    bool Taken;
    Integer MinIntegerDigits, DecimalPlaces;
    bool Grouping;
  };
  // Taken pictures have required digits at the units and no optional decimals: "000" asks for
  // three integer digits, "#,##0.00" for one, two decimals and grouping. Refused ones include a
  // bare point, an optional decimal, no required digit, an exponent, a second section and quoted
  // text.
  const Case cases[] = {
      {u"000", true, 3, 0, false},       {u"0.000", true, 1, 3, false}, {u"#,##0.00", true, 1, 2, true},
      {u"#0", true, 1, 0, false},        {u"0.", false, 0, 0, false},   {u"0.0#", false, 0, 0, false},
      {u"#", false, 0, 0, false},        {u"0#", false, 0, 0, false},   {u"0.00E+00", false, 0, 0, false},
      {u"0;(0)", false, 0, 0, false},    {u"0 'kN'", false, 0, 0, false}, {u"", false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Picture));
    TODFNumberPicture style;
    // A wrong verdict ends the test at once, since the style's fields would mean nothing; the
    // trace names the picture concerned.
    ASSERT_EQ(TryODFNumberPicture(c.Picture, style), c.Taken);
    if (!c.Taken) continue;
    EXPECT_EQ(style.MinIntegerDigits, c.MinIntegerDigits);
    EXPECT_EQ(style.DecimalPlaces, c.DecimalPlaces);
    EXPECT_EQ(style.Grouping, c.Grouping);
  }
}

TEST_F(ODSTest, BordersBackgroundsAndNamesAreWrittenSafely) {
  TQExportODSOptions& o = *exporter.ODSOptions();
  o.DataStyle.Border().BorderStyle = bsODFSolid;
  // Width 0 is a legal setting and still writes a border, of 0cm, rather than dropping the
  // attribute.
  o.DataStyle.Border().SetBorderWidth(0);
  o.CaptionRowStyle.Border().BorderStyle = bsODFSolid;
  o.CaptionRowStyle.Border().SetBorderWidth(3);
  o.CaptionRowStyle.Border().BorderColor = 0x0000FF;
  // Without a background the attribute is left out altogether, which is why the caption style's
  // expected text closes right after the vertical alignment.
  o.CaptionRowStyle.AllowBackground = false;
  // Font and sheet names come from the user and land in XML attributes, so ampersands, quotes and
  // angle brackets must be escaped or the part would not parse.
  o.HeaderStyle.Font()->SetName(u"Fake & \"Font\"");
  exporter.Header()->SetText(u"Force test");
  exporter.SetSheetName(u"Readings & <more>");
  Export("borders.ods");
  const std::string content = Content(dir / "borders.ods");
  EXPECT_THAT(content, HasSubstr("table:name=\"Readings &amp; &lt;more&gt;\""));
  EXPECT_THAT(content, HasSubstr("style:font-name=\"Fake &amp; &quot;Font&quot;\""));
  EXPECT_THAT(content, HasSubstr("<style:style style:name=\"DataStyle\" style:family=\"table-cell\" "
                                 "style:parent-style-name=\"Default\" >"));
  EXPECT_THAT(content, HasSubstr("fo:border=\"0cm solid #000000\" style:vertical-align=\"bottom\" "
                                 "fo:background-color=\"#FFFFFF\" "));
  // Three border units give 0.105cm, or 0.035cm a unit, and the colour's bytes are swapped to
  // FF0000.
  EXPECT_THAT(content, HasSubstr("fo:border=\"0.105cm solid #FF0000\" style:vertical-align=\"bottom\" />"));
}

TEST_F(ODSTest, AnEmptySheetNameIsRefusedAndNothingIsLeftBehind) {
  exporter.SetSheetName(u"");
  exporter.SetFileName(U(dir / "unnamed.ods"));
  try {
    exporter.Execute();
    FAIL() << "no error";
  } catch (const Exception& e) {
    // The message has two parts: the reason, and on a new line the target path with the assurance
    // that an earlier file is untouched. It is compared whole, so a change of wording must be made
    // here too.
    EXPECT_EQ(e.Message(), u"Sheet name is not defined\n" + U(dir / "unnamed.ods") +
                               u" was not written; a file there before is left as it was.");
  }
  EXPECT_FALSE(fs::exists(dir / "unnamed.ods"));
  EXPECT_TRUE(temp.Leftovers().empty());
}

TEST_F(ODSTest, LibreOfficeReadsTheSpreadsheets) {
  exporter.Header()->SetText(u"Force test");
  Export("office.ods");
  exporter.SetAllowCaptions(false);
  Export("second.ods");
  TScratchDir csv;
  const std::string log = ConvertWithOffice({dir / "office.ods", dir / "second.ods"}, kOfficeCsv, csv.Path);
  // Numbers arrive as 12.5 and 1234567.875, not as the exported texts 12.50 and 1,234,567.88, so
  // LibreOffice took the stored values. The header's single cell is padded to the width of four
  // columns.
  EXPECT_EQ(ReadFileText(csv / "office.csv"),
            "Force test,,,\n"
            "ID,Force,Taken,Note\n"
            "1,12.5,03/05/24 02:30 PM,拉力测试 A&B <ok>\n"
            "2,-0.25,12/31/99 11:59 PM,  two  blanks\n"
            "3,,,\n"
            "1000000,1234567.875,02/29/00 12:00 AM,bellgone\n")
      << log;
  // The header set earlier is still in force, but the caption row is gone, so data follows the
  // header at once.
  EXPECT_THAT(ReadFileText(csv / "second.csv"), ::testing::StartsWith("Force test,,,\n1,12.5,"));
}

}  // namespace
}  // namespace QExport4Test
