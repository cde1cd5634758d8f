// The export form's PDF page: the paper table in each unit, margins through unit and orientation
// changes, the spacing edits while typing and on leaving, and a PDF made through the form that
// pdfinfo, pdffonts and pdftotext read back.

#include <stdlib.h>

#include "platform/controls/ComboBox.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/system/FloatText.h"
#include "platform/system/FormatSettings.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ListView.h"
#include "platform/system/FileUtils.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/dialog/PageFixture.h"

namespace QExport4Test {
namespace {

class PdfPageTest : public DialogTest {
protected:
  void TearDown() override { ResetMessageBoxScript(); }
  static void ShowPageOptions(TQExport4DialogF* form) {
    ShowPage(form, aePDF, u"tshPDF", u"pcPDFOptions", u"tshPDFPageOptions");
  }
  static String Text(TQExport4DialogF* form, const char16_t* edit) { return Find<TEdit>(form, edit)->Text(); }
  static void Choose(TQExport4DialogF* form, const char16_t* combo, Integer index) {
    TTestDriver::SelectItem(Find<TComboBox>(form, combo), index);
  }
};

TEST_F(PdfPageTest, EachPaperShowsItsSizeInTheChosenUnit) {
  struct Case {
    TQExportUnits Units;
    TQExportPageFormat Paper;
    const char16_t* Width;
    const char16_t* Height;
  };
  const Case cases[] = {
      {unInch, pfA4, u"8.26", u"11.68"},   {unMillimeter, pfA4, u"210", u"297"}, {unDot, pfA4, u"595", u"841"},
      {unInch, pfLetter, u"8.50", u"11.00"}, {unMillimeter, pfA3, u"297", u"420"}, {unInch, pfA5, u"5.82", u"8.26"},
      {unMillimeter, pfB5_JIS, u"182", u"257"}, {unInch, pfUS_Std_Fanfold, u"14.88", u"11.00"},
  };
  WithForm([&](TQExport4DialogF* form) {
    ShowPageOptions(form);
    for (const Case& c : cases) {
      Choose(form, u"cbPDFPageUnits", c.Units);
      Choose(form, u"cbPDFPageFormat", pfUser);
      Choose(form, u"cbPDFPageFormat", c.Paper);
      EXPECT_EQ(Text(form, u"edPDFPageWidth"), c.Width) << c.Paper << " in unit " << c.Units;
      EXPECT_EQ(Text(form, u"edPDFPageHeight"), c.Height) << c.Paper << " in unit " << c.Units;
      EXPECT_EQ(form->PDFPageWidth(), StrToFloat(c.Width));
    }
  });
}

// The width and height edits show the page the run writes, whichever of paper and orientation is
// chosen first, turned either way; a margin is checked against that page, and pdfinfo finds it.
TEST_F(PdfPageTest, ThePageShownIsThePageWrittenWhicheverIsChosenFirst) {
  char pattern[] = "/tmp/export_pdf_page_XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const struct {
    const char* Name;
    std::vector<std::pair<const char16_t*, Integer>> Choices;
    const char16_t *Width, *Height;
    double WidthInches;
    const char* Size;
  } cases[] = {
      {"A5, then landscape", {{u"cbPDFPageFormat", pfA5}, {u"cbPDFPageOrientation", poLandscape}}, u"8.26", u"5.82",
       8.26, "595.28 x 419.53 pts"},
      {"landscape, then A5", {{u"cbPDFPageOrientation", poLandscape}, {u"cbPDFPageFormat", pfA5}}, u"8.26", u"5.82",
       8.26, "595.28 x 419.53 pts"},
      {"landscape, A5, then portrait",
       {{u"cbPDFPageOrientation", poLandscape}, {u"cbPDFPageFormat", pfA5}, {u"cbPDFPageOrientation", poPortrait}},
       u"5.82", u"8.26", 5.82, "419.53 x 595.28 pts"},
      {"A5 in landscape, A4, then portrait",
       {{u"cbPDFPageOrientation", poLandscape}, {u"cbPDFPageFormat", pfA5}, {u"cbPDFPageFormat", pfA4},
        {u"cbPDFPageOrientation", poPortrait}},
       u"8.26", u"11.68", 8.26, "595.28 x 841.89 pts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = folder + "/page.pdf";
    WithForm([&](TQExport4DialogF* form) {
      ShowPageOptions(form);
      form->SetFileName(UTF8ToString(path));
      Choose(form, u"cbPDFPageUnits", unInch);
      for (const auto& [combo, index] : c.Choices) Choose(form, combo, index);
      EXPECT_EQ(Text(form, u"edPDFPageWidth"), c.Width);
      EXPECT_EQ(Text(form, u"edPDFPageHeight"), c.Height);
      // A left margin a tenth of an inch wider than the page leaves room for is refused.
      const double right = form->PDFPageMarginRight();
      const String tooWide = FormatFloat(u"0.00", c.WidthInches - right - 0.5 + 0.1);
      const std::size_t boxes = ShownMessageBoxes().size();
      PasteInto(Find<TEdit>(form, u"edPDFPageMarginLeft"), tooWide);
      LeaveEdit(form);
      EXPECT_EQ(ShownMessageBoxes().size(), boxes + 1) << UTF8Encode(tooWide) << " in was taken without a word";
      StartAndClose(dialog, form);
    });
    const TToolResult info = RunTool("pdfinfo '" + path + "'");
    EXPECT_NE(info.Output.find(std::string("Page size:       ") + c.Size), std::string::npos) << info.Output;
  }
  RunTool("rm -rf '" + folder + "'");
}

TEST_F(PdfPageTest, LeavingAWidthEditTakesItsValueAndSelectsUser) {
  WithForm([&](TQExport4DialogF* form) {
    ShowPageOptions(form);
    Choose(form, u"cbPDFPageUnits", unMillimeter);
    Choose(form, u"cbPDFPageFormat", pfLetter);
    PasteInto(Find<TEdit>(form, u"edPDFPageWidth"), u"210");
    LeaveEdit(form);
    EXPECT_EQ(form->PDFPageFormat(), pfUser);
    Choose(form, u"cbPDFPageUnits", unDot);
    EXPECT_EQ(Text(form, u"edPDFPageWidth"), u"595");

    // Passing through the height edit unchanged selects User too.
    Choose(form, u"cbPDFPageFormat", pfA4);
    Find<TEdit>(form, u"edPDFPageHeight")->SetFocus();
    LeaveEdit(form);
    EXPECT_EQ(form->PDFPageFormat(), pfUser);
    // A text that is no number gives the held value back without an error box.
    Choose(form, u"cbPDFPageFormat", pfA4);
    PasteInto(Find<TEdit>(form, u"edPDFPageHeight"), u"tall");
    LeaveEdit(form);
    EXPECT_EQ(Text(form, u"edPDFPageHeight"), u"841");
    EXPECT_EQ(form->PDFPageFormat(), pfA4);
    EXPECT_TRUE(ShownMessageBoxes().empty());
  });
}

TEST_F(PdfPageTest, MarginsTurnWithThePaperAndMayMoveAPointWithTheUnit) {
  WithForm([&](TQExport4DialogF* form) {
    ShowPageOptions(form);
    Choose(form, u"cbPDFPageUnits", unDot);
    const std::pair<const char16_t*, const char16_t*> margins[] = {{u"edPDFPageMarginLeft", u"84"},
                                                                   {u"edPDFPageMarginRight", u"42"},
                                                                   {u"edPDFPageMarginTop", u"56"},
                                                                   {u"edPDFPageMarginBottom", u"30"}};
    for (const auto& [edit, value] : margins) {
      PasteInto(Find<TEdit>(form, edit), value);
      LeaveEdit(form);
    }
    Choose(form, u"cbPDFPageOrientation", poLandscape);
    EXPECT_EQ(Text(form, u"edPDFPageMarginLeft"), u"30");
    EXPECT_EQ(Text(form, u"edPDFPageMarginRight"), u"56");
    EXPECT_EQ(Text(form, u"edPDFPageMarginTop"), u"84");
    EXPECT_EQ(Text(form, u"edPDFPageMarginBottom"), u"42");
    EXPECT_EQ(Text(form, u"edPDFPageWidth"), u"841");
    Choose(form, u"cbPDFPageOrientation", poPortrait);
    for (const auto& [edit, value] : margins) EXPECT_EQ(Text(form, edit), value) << UTF8Encode(edit);

    // 84 points show as 1.17 inches, which are 30 mm, which hold 85 points.
    Choose(form, u"cbPDFPageUnits", unInch);
    EXPECT_EQ(Text(form, u"edPDFPageMarginLeft"), u"1.17");
    Choose(form, u"cbPDFPageUnits", unMillimeter);
    EXPECT_EQ(Text(form, u"edPDFPageMarginLeft"), u"30");
    Choose(form, u"cbPDFPageUnits", unDot);
    EXPECT_EQ(Text(form, u"edPDFPageMarginLeft"), u"85");
  });
}

// Paper and margins stay within what a page can be: a value beyond it is refused with a word of
// the range, and the held value comes back.
TEST_F(PdfPageTest, APaperOrMarginBeyondWhatAPageCanBeIsRefusedAndSaysSo) {
  WithForm([&](TQExport4DialogF* form) {
    ShowPageOptions(form);
    Choose(form, u"cbPDFPageUnits", unInch);
    Choose(form, u"cbPDFPageFormat", pfLetter);  // 8.50 by 11.00 in
    for (const char16_t* margin :
         {u"edPDFPageMarginLeft", u"edPDFPageMarginRight", u"edPDFPageMarginTop", u"edPDFPageMarginBottom"}) {
      PasteInto(Find<TEdit>(form, margin), u"0.5");
      LeaveEdit(form);
    }
    const struct {
      const char16_t* Edit;
      const char16_t* Typed;
      const char* Range;
    } refused[] = {
        {u"edPDFPageWidth", u"1e20", "from 1.50 to 200.00 in"},
        {u"edPDFPageWidth", u"-3", "from 1.50 to 200.00 in"},
        {u"edPDFPageHeight", u"0.5", "from 1.50 to 200.00 in"},
        {u"edPDFPageMarginLeft", u"9", "from 0.00 to 7.50 in"},
        {u"edPDFPageMarginTop", u"-1", "from 0.00 to 10.00 in"},
    };
    for (const auto& r : refused) {
      const String held = Text(form, r.Edit);
      const std::size_t boxes = ShownMessageBoxes().size();
      PasteInto(Find<TEdit>(form, r.Edit), r.Typed);
      LeaveEdit(form);
      EXPECT_EQ(Text(form, r.Edit), held) << UTF8Encode(r.Typed);
      ASSERT_EQ(ShownMessageBoxes().size(), boxes + 1) << UTF8Encode(r.Typed) << " was taken without a word";
      const std::string said = UTF8Encode(ShownMessageBoxes().back().Text);
      EXPECT_NE(said.find(r.Range), std::string::npos) << said;
      EXPECT_NE(said.find(UTF8Encode(r.Typed) + " in"), std::string::npos) << said;
    }
    EXPECT_EQ(form->PDFPageWidth(), 8.5);
    EXPECT_EQ(form->PDFPageMarginLeft(), 0.5);
    // Within the range the value is taken, and a margin then bounds the other side's.
    PasteInto(Find<TEdit>(form, u"edPDFPageMarginLeft"), u"7");
    LeaveEdit(form);
    EXPECT_EQ(form->PDFPageMarginLeft(), 7.0);
    PasteInto(Find<TEdit>(form, u"edPDFPageWidth"), u"7.4");
    LeaveEdit(form);
    EXPECT_EQ(form->PDFPageWidth(), 8.5) << "a page narrower than its margins";
    // Set by program, a size is kept within the range.
    form->SetPDFPageWidth(1e20);
    EXPECT_EQ(form->PDFPageWidth(), 200.0);
  });
}

TEST_F(PdfPageTest, SpacingIsTakenQuietlyWhileTypingAndFormattedOnLeaving) {
  WithForm([&](TQExport4DialogF* form) {
    ShowPage(form, aePDF, u"tshPDF", u"pcPDFOptions", u"tshPDFGridOptions");
    auto* col = Find<TEdit>(form, u"edPDFColSpacing");
    PasteInto(col, u"1" + String(1, FormatSettings.DecimalSeparator) + u"25");
    EXPECT_EQ(form->PDFColSpacing(), 1.25);
    EXPECT_EQ(col->Text(), u"1" + String(1, FormatSettings.DecimalSeparator) + u"25") << "rewritten while typing";
    LeaveEdit(form);
    EXPECT_EQ(col->Text(), FormatFloat(u"0.0", 1.3));
    EXPECT_EQ(form->PDFColSpacing(), 1.3);

    // Typed key by key, a whole number stays as typed until the edit is left.
    auto* row = Find<TEdit>(form, u"edPDFRowSpacing");
    PasteInto(row, u"");
    TTestDriver::TypeText(u"12");
    EXPECT_EQ(row->Text(), u"12");
    EXPECT_EQ(form->PDFRowSpacing(), 12);
    LeaveEdit(form);
    EXPECT_EQ(row->Text(), FormatFloat(u"0.0", 12));

    // An emptied edit shows no error box and gets the held value back.
    PasteInto(col, u"");
    LeaveEdit(form);
    EXPECT_TRUE(ShownMessageBoxes().empty());
    EXPECT_EQ(col->Text(), FormatFloat(u"0.0", 1.3));
    EXPECT_EQ(form->PDFColSpacing(), 1.3);
  });
}

TEST_F(PdfPageTest, BaseFontNamesShowTheirSampleFace) {
  struct Case {
    TPDFFontName Font;
    const char16_t* Face;
    bool Bold, Italic;
  };
  const Case cases[] = {{poCourierBoldOblique, u"Courier New", true, true},
                        {poTimesItalic, u"Times New Roman", false, true},
                        {poHelveticaBold, u"Arial", true, false},
                        {poSymbol, u"Symbol", false, false},
                        {poZapfDingbats, u"Arial", false, false}};
  WithForm([&](TQExport4DialogF* form) {
    ShowPage(form, aePDF, u"tshPDF");
    auto* names = Find<TComboBox>(form, u"cbPDFFontName");
    EXPECT_EQ(names->Items()->Strings(poTimesItalic), u"Times Italic");
    for (const Case& c : cases) {
      TTestDriver::SelectItem(names, c.Font);
      TFont* sample = Find<TPanel>(form, u"paPDFSample")->Font();
      EXPECT_EQ(sample->Name(), c.Face) << c.Font;
      EXPECT_EQ(sample->Style().Contains(fsBold), c.Bold) << c.Font;
      EXPECT_EQ(sample->Style().Contains(fsItalic), c.Italic) << c.Font;
      EXPECT_EQ(form->PDFCurrentFont()->BaseFont(), c.Font);
    }
  });
}

TEST_F(PdfPageTest, EachFontKeepsItsOwnChoiceOfAUserFont) {
  WithForm([&](TQExport4DialogF* form) {
    ShowPage(form, aePDF, u"tshPDF");
    auto* pages = Find<TPageControl>(form, u"pcPDFFonts");
    auto* enable = Find<TCheckBox>(form, u"cbPDFEnableUserFonts");
    TListItems* fonts = Find<TListView>(form, u"lvPDFFonts")->Items();
    fonts->Item(3)->SetSelected(true);
    TTestDriver::Click(enable, 4, 4);
    EXPECT_EQ(pages->ActivePage(), Find<TTabSheet>(form, u"tsUserFonts"));
    EXPECT_TRUE(form->PDFCurrentFont()->UseUserFont());
    TTestDriver::SelectItem(Find<TComboBox>(form, u"cbPDFUserFontSize"), 4);  // 12
    EXPECT_EQ(form->PDFCurrentFont()->UserFont()->Size(), 12);

    fonts->Item(0)->SetSelected(true);
    EXPECT_FALSE(enable->Checked());
    EXPECT_EQ(pages->ActivePage(), Find<TTabSheet>(form, u"tsBaseFonts"));
    fonts->Item(3)->SetSelected(true);
    EXPECT_TRUE(enable->Checked());
    EXPECT_EQ(Find<TComboBox>(form, u"cbPDFUserFontSize")->Text(), u"12");
  });
}

TEST_F(PdfPageTest, APdfMadeThroughTheFormHasThePagesPaperMarginsAndFonts) {
  char pattern[] = "/tmp/export_pdf_page_XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string path = folder + "/page.pdf";
  WithForm([&](TQExport4DialogF* form) {
    ShowPageOptions(form);
    form->SetFileName(UTF8ToString(path));
    Choose(form, u"cbPDFPageUnits", unMillimeter);
    Choose(form, u"cbPDFPageFormat", pfLetter);
    Choose(form, u"cbPDFPageOrientation", poLandscape);
    PasteInto(Find<TEdit>(form, u"edPDFPageMarginLeft"), u"40");
    LeaveEdit(form);
    // The data rows in Courier Bold, the captions in Times Roman.
    ShowPage(form, aePDF, u"tshPDF");
    TListItems* fonts = Find<TListView>(form, u"lvPDFFonts")->Items();
    fonts->Item(2)->SetSelected(true);
    TTestDriver::SelectItem(Find<TComboBox>(form, u"cbPDFFontName"), poCourierBold);
    fonts->Item(1)->SetSelected(true);
    TTestDriver::SelectItem(Find<TComboBox>(form, u"cbPDFFontName"), poTimesRoman);
    StartAndClose(dialog, form);
  });
  const TToolResult info = RunTool("pdfinfo '" + path + "'");
  ASSERT_EQ(info.Status, 0) << info.Output;
  // Landscape Letter is 792 x 612 points.
  EXPECT_NE(info.Output.find("Page size:       792 x 612 pts"), std::string::npos) << info.Output;
  const TToolResult fontsUsed = RunTool("pdffonts '" + path + "'");
  EXPECT_NE(fontsUsed.Output.find("Courier-Bold"), std::string::npos) << fontsUsed.Output;
  EXPECT_NE(fontsUsed.Output.find("Times-Roman"), std::string::npos) << fontsUsed.Output;
  const TToolResult text = RunTool("pdftotext -layout '" + path + "' -");
  EXPECT_TRUE(InOrder(text.Output, {"ID", "Name", "Amount", "item 1", "1.5", "item 5"})) << text.Output;
  // A 40 mm left margin (113 points) keeps the first cell well right of the default 84 points.
  const TToolResult box = RunTool("pdftotext -bbox '" + path + "' - | grep -m1 '>ID<'");
  const std::size_t at = box.Output.find("xMin=\"");
  ASSERT_NE(at, std::string::npos) << box.Output;
  EXPECT_GE(std::stod(box.Output.substr(at + 6)), 113.0) << box.Output;
  RunTool("rm -rf '" + folder + "'");
}

// Margins set for a large paper that a smaller one chosen after them cannot hold: the list
// refuses that paper and says what the margins need; set by program, the paper takes the margins
// shrunk onto it, each pair in proportion, and the edits show them. The run's page holds them.
TEST_F(PdfPageTest, ASmallerPaperIsRefusedOrShrinksTheMarginsItCannotHold) {
  char pattern[] = "/tmp/export_pdf_page_XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string path = folder + "/a5.pdf";
  WithForm([&](TQExport4DialogF* form) {
    ShowPageOptions(form);
    form->SetFileName(UTF8ToString(path));
    Choose(form, u"cbPDFPageUnits", unInch);
    Choose(form, u"cbPDFPageFormat", pfLetter);
    PasteInto(Find<TEdit>(form, u"edPDFPageMarginLeft"), u"7");
    LeaveEdit(form);
    ASSERT_EQ(Text(form, u"edPDFPageMarginLeft"), u"7.00");
    const double right = form->PDFPageMarginRight();

    const std::size_t boxes = ShownMessageBoxes().size();
    Choose(form, u"cbPDFPageFormat", pfA5);
    ASSERT_EQ(ShownMessageBoxes().size(), boxes + 1) << "A5 was taken without a word";
    const std::string said = UTF8Encode(ShownMessageBoxes().back().Text);
    EXPECT_NE(said.find("A5 (5.82 x 8.26 in) is too small"), std::string::npos) << said;
    EXPECT_NE(said.find("Make the margins smaller"), std::string::npos) << said;
    EXPECT_EQ(form->PDFPageFormat(), pfLetter);
    EXPECT_EQ(Find<TComboBox>(form, u"cbPDFPageFormat")->ItemIndex(), pfLetter);
    EXPECT_EQ(Text(form, u"edPDFPageWidth"), u"8.50");
    EXPECT_EQ(form->PDFPageMarginLeft(), 7.0);

    form->SetPDFPageFormat(pfA5);
    const double left = form->PDFPageMarginLeft();
    // Half an inch is left between the margins of the 5.82-inch paper.
    EXPECT_LE(left + form->PDFPageMarginRight(), 5.82 - 0.5);
    EXPECT_GT(left, 4.0) << "the wide margin stays the wide one";
    EXPECT_LT(form->PDFPageMarginRight(), right);
    EXPECT_EQ(Text(form, u"edPDFPageMarginLeft"), FormatFloat(u"0.00", left));
    StartAndClose(dialog, form);
  });
  const TToolResult info = RunTool("pdfinfo '" + path + "'");
  EXPECT_NE(info.Output.find("Page size:       419.53 x 595.28 pts"), std::string::npos) << info.Output;
  // The narrow table goes on as many pages as its columns need, its text wrapped on them.
  const TToolResult text = RunTool("pdftotext -layout '" + path + "' -");
  EXPECT_TRUE(InOrder(text.Output, {"ID", "Name", "item", "Amount", "1.50"})) << text.Output;
  RunTool("rm -rf '" + folder + "'");
}

// A4 is no whole number of points: a PDF made through the form still has the paper's exact size,
// turned or not, although the form shows it in whole units.
TEST_F(PdfPageTest, APdfMadeThroughTheFormHasTheExactSizeOfItsPaper) {
  char pattern[] = "/tmp/export_pdf_page_XXXXXX";
  const std::string folder = mkdtemp(pattern);
  for (const auto& [orientation, size] : {std::pair{poPortrait, "595.28 x 841.89 pts (A4)"},
                                          std::pair{poLandscape, "841.89 x 595.28 pts (A4)"}}) {
    const std::string path = folder + "/a4.pdf";
    WithForm([&](TQExport4DialogF* form) {
      ShowPageOptions(form);
      form->SetFileName(UTF8ToString(path));
      Choose(form, u"cbPDFPageFormat", pfA4);
      Choose(form, u"cbPDFPageOrientation", orientation);
      StartAndClose(dialog, form);
    });
    const TToolResult info = RunTool("pdfinfo '" + path + "'");
    EXPECT_NE(info.Output.find(std::string("Page size:       ") + size), std::string::npos) << info.Output;
  }
  RunTool("rm -rf '" + folder + "'");
}

}  // namespace
}  // namespace QExport4Test
