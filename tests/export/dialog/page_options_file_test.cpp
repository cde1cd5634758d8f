// The options file's sections of the PDF and Word / RTF pages: a save read back by a fresh form
// and by Python's configparser, saved font styles restored whole, and strip styles that replace
// the list on every load.

#include <stdlib.h>

#include <fstream>

#include "platform/controls/ComboBox.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ListView.h"
#include "platform/controls/ToolBar.h"
#include "platform/system/FileUtils.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/dialog/PageFixture.h"

namespace QExport4Test {
namespace {

// Checks that export options saved by one dialog form come back in another. Each test sets values
// on a first form and calls SaveOptions, then builds a second form in a new WithForm call and
// loads the same file, so the values can only have travelled through the disk. All but the plain
// font test then read the file with Python, which pins section names, key names and stored values
// apart from the form's own loader. The fixture gives each test its own temporary folder, and
// StyleAt reaches the style object that a list item carries in its Data pointer.
TrtfStyle* StyleAt(TQExport4DialogF* form, const char16_t* list, Integer index) {
  return static_cast<TrtfStyle*>(Find<TListView>(form, list)->Items()->Item(index)->Data());
}

class PageOptionsFileTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/export_page_options_XXXXXX";
    folder = mkdtemp(pattern);
    file = folder + "/options.cfg";
  }
  void TearDown() override { RunTool("rm -rf '" + folder + "'"); }
  String File() const { return UTF8ToString(file); }
  std::string Python(const std::string& script) {
    // The script travels inside a single-quoted shell argument, so it may use double quotes only.
    // optionxform=str keeps the case of keys, which configparser would otherwise lower, and
    // interpolation=None leaves percent signs alone. c.read skips a file it cannot open, so a
    // missing file shows up later as a KeyError and a non-zero status.
    const TToolResult read = RunTool(
        "/usr/bin/python3 -c 'import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None); c.optionxform=str; c.read(sys.argv[1], encoding=\"utf-8\")\n" +
        script + "' '" + file + "'");
    // An ASSERT cannot be used in a function that returns a value, so after a failure here the
    // caller's comparison still runs.
    EXPECT_EQ(read.Status, 0) << read.Output;
    return read.Output;
  }
  std::string folder, file;
};

TEST_F(PageOptionsFileTest, ThePdfPageComesBackWholeInAFreshForm) {
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aePDF);
    form->SetPDFColSpacing(2.5);
    form->SetPDFRowSpacing(1.5);
    form->SetPDFGridLineWidth(3);
    // The margin of 40 set below is in millimetres because the unit is chosen first.
    form->SetPDFPageUnits(unMillimeter);
    form->SetPDFPageFormat(pfLetter);
    form->SetPDFPageOrientation(poLandscape);
    form->SetPDFPageMarginLeft(40);
    TPDFFont* header = form->PDFCurrentFont();  // current at start
    header->SetBaseFont(poCourierBold);
    header->SetFontColor(clRed);
    header->SetUseUserFont(true);
    header->UserFont()->SetName(u"Liberation Serif");
    header->UserFont()->SetStyle(TFontStyles{fsBold, fsItalic});
    form->SaveOptions(File());
  });
  WithForm([&](TQExport4DialogF* form) {
    form->LoadOptions(File());
    EXPECT_EQ(form->ExportType(), aePDF);
    EXPECT_EQ(form->PDFColSpacing(), 2.5);
    EXPECT_EQ(form->PDFRowSpacing(), 1.5);
    EXPECT_EQ(form->PDFGridLineWidth(), 3);
    EXPECT_EQ(form->PDFPageUnits(), unMillimeter);
    EXPECT_EQ(form->PDFPageFormat(), pfLetter);
    EXPECT_EQ(form->PDFPageOrientation(), poLandscape);
    // Letter turned to landscape is 11 by 8.5 inches: 279.4 and 215.9 mm, shown as 279 and 216.
    EXPECT_EQ(form->PDFPageWidth(), 279);
    EXPECT_EQ(form->PDFPageHeight(), 216);
    EXPECT_EQ(form->PDFPageMarginLeft(), 40);
    // The edit is checked besides the property, so a load that leaves the control stale fails.
    EXPECT_EQ(Find<TEdit>(form, u"edPDFPageMarginLeft")->Text(), u"40");
    TPDFFont* header = form->PDFCurrentFont();
    EXPECT_EQ(header->BaseFont(), poCourierBold);
    EXPECT_EQ(header->FontColor(), clRed);
    EXPECT_TRUE(header->UseUserFont());
    EXPECT_EQ(header->UserFont()->Name(), u"Liberation Serif");
    EXPECT_EQ(header->UserFont()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(Find<TComboBox>(form, u"cbPDFFontName")->ItemIndex(), poCourierBold);
  });
  // The file holds sizes in points although the form worked in millimetres: 11 and 8.5 inches are
  // 792 and 612, and 40 mm is 113.4, stored as 113. Enum values are stored as numbers, colours by
  // name.
  EXPECT_EQ(Python("print(\" \".join(s for s in c.sections() if s.startswith(\"PDF\")))\n"
                   "p=c[\"PDF\"]; print(p[\"ColSpacing\"], p[\"PageFormat\"], p[\"PageWidth\"], p[\"PageHeight\"], "
                   "p[\"PageMarginLeft\"])\n"
                   "h=c[\"PDF_OPTION_HEADER\"]; print(h[\"FontName\"], h[\"FontColor\"], h[\"UserFontBold\"])"),
            "PDF PDF_OPTION_HEADER PDF_OPTION_CAPTION PDF_OPTION_DATA PDF_OPTION_FOOTER\n"
            "2.5 0 792 612 113\n5 clRed 1\n");
}

TEST_F(PageOptionsFileTest, ASavedPlainUserFontClearsABoldOne) {
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aePDF);
    form->SaveOptions(File());
  });
  WithForm([&](TQExport4DialogF* form) {
    // The style is set before the load, so a loader that only switches saved styles on would leave
    // bold and italic behind.
    form->PDFCurrentFont()->UserFont()->SetStyle(TFontStyles{fsBold, fsItalic});
    form->LoadOptions(File());
    EXPECT_EQ(form->PDFCurrentFont()->UserFont()->Style(), TFontStyles{});
  });
}

TEST_F(PageOptionsFileTest, TheRtfPageComesBackWholeAndItsStripStylesReplaceTheList) {
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeRTF);
    form->SetRTFPageOrientation(poLandscape);
    form->SetRTFStripType(stRow);
    StyleAt(form, u"lstRTFBaseStyles", 2)->Font()->SetSize(14);
    ShowPage(form, aeRTF, u"tshRTF", u"pcRTFStyles", u"tsRTFStripStyles");
    // Two clicks give items 0 and 1, which the file numbers from 1 as ITEM_1 and ITEM_2.
    for (Integer i = 0; i < 2; ++i) Find<TToolButton>(form, u"tbtAddRTFStyle")->Click();
    StyleAt(form, u"lstRTFStripStyles", 1)->SetHighlightColor(clYellow);
    form->SaveOptions(File());
  });
  WithForm([&](TQExport4DialogF* form) {
    form->LoadOptions(File());
    // The list starts empty, so one load cannot tell replacing from appending; after a second,
    // appending would leave four items.
    form->LoadOptions(File());
    EXPECT_EQ(form->RTFPageOrientation(), poLandscape);
    EXPECT_EQ(form->RTFStripType(), stRow);
    EXPECT_EQ(StyleAt(form, u"lstRTFBaseStyles", 2)->Font()->Size(), 14);
    TListItems* strips = Find<TListView>(form, u"lstRTFStripStyles")->Items();
    // Stops here on a wrong count, since the next line reads item 1. It leaves only the lambda, so
    // the Python check still runs.
    ASSERT_EQ(strips->Count(), 2) << "a second load appended";
    EXPECT_EQ(StyleAt(form, u"lstRTFStripStyles", 1)->HighlightColor(), clYellow);
  });
  EXPECT_EQ(Python("print(\" \".join(s for s in c.sections() if s.startswith(\"RTF\")))\n"
                   "print(c[\"RTF\"][\"PageOrientation\"], c[\"RTF\"][\"StripType\"])"),
            "RTF RTF_STYLE_HEADER RTF_STYLE_CAPTION RTF_STYLE_DATA RTF_STYLE_FOOTER RTF_STRIP_STYLE_ITEM_1 "
            "RTF_STRIP_STYLE_ITEM_2\n1 2\n");
}

TEST_F(PageOptionsFileTest, TheHtmlPageComesBackWholeWithItsPreviewColours) {
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeHTML);
    // The title mixes in non-ASCII text; Python decodes the file strictly as UTF-8, so bytes in
    // another encoding would fail the script.
    form->SetHTMLTitle(u"Zugkraft 拉力");
    form->SetHTMLUsingCSS(usExternal);
    form->SetHTMLCSSFileName(u"/data/site.css");
    form->SetHTMLFileRecCount(50);
    form->SetHTMLUseMultiFileExport(true);
    form->SetHTMLNavigationOnTop(true);
    form->SetHTMLNextLinkTitle(u"Weiter");
    form->SetHTMLCellPadding(4);
    // The embedded double quotes must survive the round trip as part of the value.
    form->SetHTMLTableAdvanced(u"summary=\"runs\"");
    form->SetHTMLOddRowBackgroundColor(clYellow);
    form->SetHTMLLinkColor(clGreen);
    form->SaveOptions(File());
  });
  WithForm([&](TQExport4DialogF* form) {
    form->LoadOptions(File());
    EXPECT_EQ(form->HTMLTitle(), u"Zugkraft 拉力");
    EXPECT_EQ(form->HTMLUsingCSS(), usExternal);
    // The load must also update what depends on a value: this edit is enabled for external CSS,
    // and the link title edit below for navigation.
    EXPECT_TRUE(Find<TEdit>(form, u"edHTMLCSSFileName")->Enabled());
    EXPECT_EQ(form->HTMLCSSFileName(), u"/data/site.css");
    EXPECT_EQ(form->HTMLFileRecCount(), 50);
    EXPECT_TRUE(form->HTMLUseMultiFileExport());
    EXPECT_TRUE(form->HTMLNavigationOnTop());
    EXPECT_EQ(form->HTMLNextLinkTitle(), u"Weiter");
    EXPECT_TRUE(Find<TEdit>(form, u"edHTMLNextLinkTitle")->Enabled());
    EXPECT_EQ(form->HTMLCellPadding(), 4);
    EXPECT_EQ(form->HTMLTableAdvanced(), u"summary=\"runs\"");
    EXPECT_EQ(form->HTMLOddRowBackgroundColor(), clYellow);
    EXPECT_EQ(Find<TPanel>(form, u"paHTMLOddRowCol_4")->Color(), clYellow);
    EXPECT_EQ(form->HTMLLinkColor(), clGreen);
  });
  // Slicing the key list pins the spelling and order of the first five keys, as configparser keeps
  // file order.
  EXPECT_EQ(Python("h=c[\"HTML\"]; print(list(h)[:5]); print(h[\"FileRecCount\"], h[\"OddRowBackgroundColor\"], "
                   "h[\"LinkColor\"])"),
            "['Title', 'CSS', 'CSSFile', 'OverwriteCSSFile', 'FileRecCount']\n50 clYellow clGreen\n");
}

}  // namespace
}  // namespace QExport4Test
