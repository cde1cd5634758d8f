// The package exporters' options in form files: the form reader sets nested styles, borders and
// strip style collections by their published names, the writer gives back text that reads into
// the same settings, and a strip style read from a form still finds the data style of the option
// set that holds its list.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "export/package/QExport4Docx.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4ODT.h"
#include "export/package/QExport4PackageClasses.h"
#include "export/package/QExport4Xlsx.h"
#include "platform/classes/Filer.h"

namespace {

using namespace QExport4;

// Reads export components from form text, checks their nested options, writes them back as text
// and reads that once more. Each entry of kCases pairs a form with a check on the component it
// describes, and the single test at the end sends every entry through ReadForm, its check and
// ComponentToText, then through ReadForm and the same check again. The two written texts must also
// agree. Utf8 only prepares them for that comparison and its failure message: ASCII passes through
// and any other code unit becomes a question mark, which is enough for these forms, whose text is
// all ASCII.
std::string Utf8(const String& S) {
  std::string out;
  for (Char c : S) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// The classes are registered before reading because the reader has to find the class by the name
// in the text. With nullptr as the root, the reader creates the component itself, and the caller
// owns it through the returned pointer. This runs twice for each case, so registering again has to
// be harmless.
std::unique_ptr<TComponent> ReadForm(const String& Text) {
  RegisterExportPackageClasses();
  return std::unique_ptr<TComponent>(TReader(std::u16string_view(Text)).ReadRootComponent(nullptr));
}

// One exporter's form and what it must produce. Check runs on the component read from Text and
// again on the one read from the written text, so it must not change the component. It returns
// void because the ASSERT macros leave the function they stand in: a failed one ends the check,
// not the test.
struct FormCase {
  const char* Name;
  String Text;
  std::function<void(TComponent*)> Check;
};

// The names in the texts are the published ones and can differ from the C++ path: an XLSX or DOCX
// strip item sets its style under Options, while the checks read the same values from the item
// directly. ODS and ODT items have no such level. Colours stand in decimal, so 12632256 is
// 0xC0C0C0.
const FormCase kCases[] = {
    {"xlsx",
     u"object XlsxExport1: TQExport4Xlsx\n"
     u"  SheetName = 'Readings'\n"
     u"  AutoTruncateValue = True\n"
     u"  XlsxOptions.AutoCalcColWidth = True\n"
     u"  XlsxOptions.HeaderStyle.Font.Name = 'Arial'\n"
     u"  XlsxOptions.HeaderStyle.Font.Style = [fsBold]\n"
     u"  XlsxOptions.CaptionRowStyle.UseBorder = True\n"
     u"  XlsxOptions.CaptionRowStyle.Border.Style = xbsDouble\n"
     u"  XlsxOptions.CaptionRowStyle.Border.Color = 255\n"
     u"  XlsxOptions.DataStyle.Alignment = caJustify\n"
     u"  XlsxOptions.DataStyle.VerticalAligment = cvaMiddle\n"
     u"  XlsxOptions.DataStyle.WrapText = True\n"
     u"  XlsxOptions.FooterStyle.BackgroundColor = 65280\n"
     u"  XlsxOptions.FooterStyle.UseBackground = True\n"
     u"  XlsxOptions.StripStyleType = ssRow\n"
     u"  XlsxOptions.StripStylesList = <\n"
     u"    item\n"
     u"      Options.BackgroundColor = 12632256\n"
     u"      Options.UseBackground = True\n"
     u"    end\n"
     u"    item\n"
     u"      Options.Alignment = caRight\n"
     u"      Options.Font.Color = 16711680\n"
     u"    end>\n"
     u"end\n",
     [](TComponent* c) {
       // The cast gives nullptr if the reader built another class, and the ASSERT below then ends
       // the check before the pointer is used.
       auto* x = dynamic_cast<TQExport4Xlsx*>(c);
       ASSERT_NE(x, nullptr);
       EXPECT_EQ(x->SheetName(), u"Readings");
       EXPECT_TRUE(x->AutoTruncateValue());
       const TQExport4XlsxOptions& o = *x->XlsxOptions();
       EXPECT_TRUE(o.AutoCalcColWidth);
       EXPECT_EQ(o.HeaderStyle.Font()->Name(), u"Arial");
       EXPECT_TRUE(o.HeaderStyle.Font()->Style().Contains(fsBold));
       EXPECT_EQ(o.HeaderStyle.Font()->Size(), 11);  // the rest of the font keeps its default
       EXPECT_TRUE(o.CaptionRowStyle.UseBorder);
       EXPECT_EQ(o.CaptionRowStyle.Border().Style, xbsDouble);
       EXPECT_EQ(o.CaptionRowStyle.Border().Color, 255);
       EXPECT_EQ(o.DataStyle.Alignment, caJustify);
       EXPECT_EQ(o.DataStyle.VerticalAligment, cvaMiddle);
       EXPECT_TRUE(o.DataStyle.WrapText);
       EXPECT_TRUE(o.FooterStyle.UseBackground);
       EXPECT_EQ(o.FooterStyle.BackgroundColor, 65280);
       EXPECT_EQ(o.StripStyleType, ssRow);
       // An ASSERT, because the lines below index into the list and must not run when items are
       // missing.
       ASSERT_EQ(o.StripStylesList.Count(), 2);
       EXPECT_TRUE(o.StripStylesList.Items(0)->UseBackground);
       EXPECT_EQ(o.StripStylesList.Items(0)->BackgroundColor, 12632256);
       EXPECT_EQ(o.StripStylesList.Items(1)->Alignment, caRight);
       EXPECT_EQ(o.StripStylesList.Items(1)->Font()->Color(), 16711680);
       // This item names only a colour for its font, so the font name has to stay at its default.
       EXPECT_EQ(o.StripStylesList.Items(1)->Font()->Name(), u"Calibri");
       EXPECT_TRUE(o.UsesStrips());
     }},
    {"docx",
     u"object DocxExport1: TQExport4Docx\n"
     u"  Captions.Strings = (\n"
     u"    'FORCE=Force, N')\n"
     u"  DocxOptions.HeaderStyle.Font.Size = 14\n"
     u"  DocxOptions.CaptionRowStyle.UseHighlight = True\n"
     u"  DocxOptions.CaptionRowStyle.HighlightColor = hcDarkYellow\n"
     u"  DocxOptions.DataStyle.Alignment = caCenter\n"
     u"  DocxOptions.DataStyle.UseBackground = True\n"
     u"  DocxOptions.DataStyle.BackgroundColor = 14737632\n"
     u"  DocxOptions.StripStyleType = ssColumn\n"
     u"  DocxOptions.StripStylesList = <\n"
     u"    item\n"
     u"      Options.UseBackground = True\n"
     u"      Options.BackgroundColor = 8421504\n"
     u"    end>\n"
     u"  DocxOptions.UseBorder = True\n"
     u"  DocxOptions.Border.Style = dbsDotDash\n"
     u"  DocxOptions.Border.Color = 128\n"
     u"  DocxOptions.PageOrientation = poLandscape\n"
     u"end\n",
     [](TComponent* c) {
       auto* d = dynamic_cast<TQExport4Docx*>(c);
       ASSERT_NE(d, nullptr);
       // The caption holds both an equals sign and a comma; it must arrive as one whole line and
       // not be split at either.
       ASSERT_EQ(d->Captions()->Count(), 1);
       EXPECT_EQ(d->Captions()->Strings(0), u"FORCE=Force, N");
       const TQExport4DocxOptions& o = *d->DocxOptions();
       EXPECT_EQ(o.HeaderStyle.Font()->Size(), 14);
       EXPECT_TRUE(o.CaptionRowStyle.UseHighlight);
       EXPECT_EQ(o.CaptionRowStyle.HighlightColor, hcDarkYellow);
       EXPECT_EQ(o.DataStyle.Alignment, caCenter);
       EXPECT_TRUE(o.DataStyle.UseBackground);
       EXPECT_EQ(o.DataStyle.BackgroundColor, 14737632);
       EXPECT_EQ(o.StripStyleType, ssColumn);
       ASSERT_EQ(o.StripStylesList.Count(), 1);
       EXPECT_EQ(o.StripStylesList.Items(0)->BackgroundColor, 8421504);
       // The border's style and colour are set separately from this switch, so all three are
       // checked.
       EXPECT_TRUE(o.UseBorder);
       EXPECT_EQ(o.Border.Style, dbsDotDash);
       EXPECT_EQ(o.Border.Color, 128);
       EXPECT_EQ(o.PageOrientation, poLandscape);
     }},
    {"ods",
     u"object ODSExport1: TQExport4ODS\n"
     u"  SheetName = 'Gauge'\n"
     u"  ODSOptions.HeaderStyle.AllowBackground = False\n"
     u"  ODSOptions.CaptionRowStyle.Alignment = taODFCenter\n"
     u"  ODSOptions.DataStyle.VerticalAligment = taODFTop\n"
     u"  ODSOptions.DataStyle.Border.BorderStyle = bsODFSolid\n"
     u"  ODSOptions.DataStyle.Border.BorderWidth = 3\n"
     u"  ODSOptions.DataStyle.Border.BorderColor = 255\n"
     u"  ODSOptions.StripStyle = sstRow\n"
     u"  ODSOptions.StripStylesList = <\n"
     u"    item\n"
     u"      BackgroundColor = 15790320\n"
     u"    end\n"
     u"    item\n"
     u"      UseDataStyleBorder = False\n"
     u"      Border.BorderStyle = bsODFSolid\n"
     u"      Border.BorderWidth = 2\n"
     u"    end>\n"
     u"end\n",
     [](TComponent* c) {
       auto* s = dynamic_cast<TQExport4ODS*>(c);
       ASSERT_NE(s, nullptr);
       EXPECT_EQ(s->SheetName(), u"Gauge");
       // A reference and not a copy: the pointer comparisons below hold only for the option set
       // that owns the strip list.
       TQExportODSOptions& o = *s->ODSOptions();
       EXPECT_FALSE(o.HeaderStyle.AllowBackground);
       EXPECT_EQ(o.CaptionRowStyle.Alignment, taODFCenter);
       EXPECT_EQ(o.DataStyle.VerticalAligment, taODFTop);
       EXPECT_EQ(o.DataStyle.Border().BorderWidth(), 3);
       EXPECT_EQ(o.StripStyle, sstRow);
       ASSERT_EQ(o.StripStylesList.Count(), 2);
       EXPECT_EQ(o.StripStylesList.Items(0)->BackgroundColor, 15790320);
       // The first strip follows the data style's border, the second keeps its own.
       EXPECT_EQ(o.StripStylesList.Items(0)->StripBorder(), &o.DataStyle.Border());
       // StripBorder picks between two borders by UseDataStyleBorder. The widths differ, 3 for the
       // data style and 2 for this strip, so reading the wrong one would show.
       const TODFBorder* own = o.StripStylesList.Items(1)->StripBorder();
       ASSERT_EQ(own, &o.StripStylesList.Items(1)->Border());
       EXPECT_EQ(own->BorderStyle, bsODFSolid);
       EXPECT_EQ(own->BorderWidth(), 2);
     }},
    {"odt",
     u"object ODTExport1: TQExport4ODT\n"
     u"  TableName = 'Table9'\n"
     u"  ODTOptions.HeaderStyle.AllowHighlight = True\n"
     u"  ODTOptions.HeaderStyle.HighlightColor = 65535\n"
     u"  ODTOptions.FooterStyle.Font.Style = [fsItalic, fsUnderline]\n"
     u"  ODTOptions.DataStyle.VerticalAligment = taODFMiddle\n"
     u"  ODTOptions.StripStyle = sstColumn\n"
     u"  ODTOptions.StripStylesList = <\n"
     u"    item\n"
     u"      AllowHighlight = True\n"
     u"      VerticalAligment = taODFTop\n"
     u"    end>\n"
     u"  ODTOptions.Border.BorderStyle = bsODFNone\n"
     u"  ODTOptions.Border.BorderWidth = 25\n"
     u"end\n",
     [](TComponent* c) {
       auto* t = dynamic_cast<TQExport4ODT*>(c);
       ASSERT_NE(t, nullptr);
       EXPECT_EQ(t->TableName(), u"Table9");
       const TQExportODTOptions& o = *t->ODTOptions();
       EXPECT_TRUE(o.HeaderStyle.AllowHighlight);
       EXPECT_EQ(o.HeaderStyle.HighlightColor, 65535);
       // Both members of the set in the form must arrive, not just the first or the last.
       EXPECT_TRUE(o.FooterStyle.Font()->Style().Contains(fsItalic));
       EXPECT_TRUE(o.FooterStyle.Font()->Style().Contains(fsUnderline));
       EXPECT_EQ(o.DataStyle.VerticalAligment, taODFMiddle);
       EXPECT_EQ(o.StripStyle, sstColumn);
       ASSERT_EQ(o.StripStylesList.Count(), 1);
       EXPECT_TRUE(o.StripStylesList.Items(0)->AllowHighlight);
       EXPECT_EQ(o.StripStylesList.Items(0)->VerticalAligment, taODFTop);
       // The table border of a text document starts solid; a form can turn it off, and a width
       // beyond the limit is clamped as when set in code.
       EXPECT_EQ(o.Border.BorderStyle, bsODFNone);
       // The form's 25 is stored as 10, and the second reading, from the written text, must give
       // 10 as well.
       EXPECT_EQ(o.Border.BorderWidth(), 10);
     }},
};

TEST(PackageExporterProperties, FormFilesSetNestedOptionsAndWriteThemBack) {
  for (const FormCase& c : kCases) {
    // Adds the case name to each failure below, including those raised inside Check, which would
    // otherwise show only a line of the table.
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TComponent> read = ReadForm(c.Text);
    c.Check(read.get());

    // What the writer gives back reads into the same settings and writes the same text again.
    const String written = ComponentToText(read.get());
    // Built from the written text alone, so a setting the writer left out or misspelled fails the
    // second check even though the first passed.
    std::unique_ptr<TComponent> reread = ReadForm(written);
    c.Check(reread.get());
    // Compared with the first written text and not with the case's own, which need not follow the
    // writer's order and layout. Equal texts also cover properties that Check does not look at.
    EXPECT_EQ(Utf8(ComponentToText(reread.get())), Utf8(written));
  }
}

}  // namespace
