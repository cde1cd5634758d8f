// The export form's HTML page: templates and preview clicks picking colours, template files,
// the multi-file enabling rules, the number edits, the file filters, and an HTML page made
// through the form with the template's colours that tidy accepts.

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "export/core/QExport4HTML.h"
#include "platform/controls/ColorDialogControls.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ExtDlgs.h"
#include "platform/controls/FileDialogs.h"
#include "platform/system/FileUtils.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/dialog/PageFixture.h"

namespace QExport4Test {
namespace {

// The colour dialog's step that picks red (the ninth basic colour) and confirms.
void PickRed(TForm* dialog) {
  auto* boxes = TTestDriver::Find<TColorBoxes>(dialog, u"BasicColors");
  // Cells count from zero, so index 8 is the ninth. Aiming at the middle of its rectangle keeps
  // the click inside the cell whatever size the dialog gives it.
  const TRect cell = boxes->CellRect(8);
  TTestDriver::Click(boxes, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
  TTestDriver::Find<TButton>(dialog, u"OKButton")->Click();
}

// Gives each test a folder of its own under /tmp for template files and exported pages, and clears
// the dialog script afterwards so that steps left by one test cannot answer the next one's
// dialogs.
class HtmlPageTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // mkdtemp writes the folder's final name over the X's in this buffer, so it has to be a
    // writable array and not a pointer to a literal. The name is copied into folder before the
    // array goes out of scope.
    char pattern[] = "/tmp/export_html_page_XXXXXX";
    folder = mkdtemp(pattern);
  }
  void TearDown() override {
    RunTool("rm -rf '" + folder + "'");
    ResetDialogScript();
  }
  static TComboBox* Templates(TQExport4DialogF* form) { return Find<TComboBox>(form, u"cbxHTMLTemplate"); }
  static void ShowTab(TQExport4DialogF* form, const char16_t* tab) {
    ShowPage(form, aeHTML, u"tshHTML", u"pcHTML", tab);
  }
  std::string folder;
};

TEST_F(HtmlPageTest, ATemplateRecoloursThePreviewAndAPickedColourTurnsItCustom) {
  WithForm([&](TQExport4DialogF* form) {
    ShowTab(form, u"tshHTMLPreview");
    const TColor before = form->HTMLBackgroundColor();
    // Item 0 stands for colours that match no template, so choosing it must leave the current ones
    // alone; the colour read beforehand is the proof.
    TTestDriver::SelectItem(Templates(form), 0);  // Custom changes nothing
    EXPECT_EQ(form->HTMLBackgroundColor(), before);

    TTestDriver::SelectItem(Templates(form), 2);  // Classic
    // A second exporter given the same template supplies the expected colours, so the test repeats
    // no colour values and keeps working if the template itself is changed.
    TQExport4HTML reference(nullptr);
    reference.SetHTMLTemplate(htClassic);
    EXPECT_EQ(form->HTMLOddRowBackgroundColor(), reference.TableOptions()->OddRowBgColor());
    EXPECT_EQ(Find<TPanel>(form, u"paHTMLOddRowCol_6")->Color(), reference.TableOptions()->OddRowBgColor());
    EXPECT_EQ(Find<TLabel>(form, u"laHTMLData_12")->Font()->Color(), reference.TableOptions()->TableFontColor());
    EXPECT_EQ(Find<TPanel>(form, u"paHTMLBackground")->Color(), reference.HTMLOptions()->BackgroundColor());

    // Cancelling the colour dialog keeps the template.
    QueueDialogCancel();
    // The handler is called directly with a null Sender here, while the confirmed pick below goes
    // through a mouse click on the label. In both cases the dialog's answer has to be queued
    // first, since the dialog opens during the call.
    Find<TLabel>(form, u"laHTMLHead_2")->OnClick(nullptr);
    EXPECT_EQ(Templates(form)->ItemIndex(), 2);

    QueueDialogStep(PickRed);
    TTestDriver::Click(Find<TLabel>(form, u"laHTMLHead_2"), 2, 2);
    // The box was on item 2, so a return to 0 shows that the pick itself moved it to Custom.
    EXPECT_EQ(Templates(form)->ItemIndex(), 0);
    EXPECT_EQ(form->HTMLHeadFontColor(), clRed);
    // A pick on one caption label has to reach all three of them and the exporter's own option, or
    // the preview and the exported page would disagree.
    for (const char16_t* head : {u"laHTMLHead_1", u"laHTMLHead_2", u"laHTMLHead_3"})
      EXPECT_EQ(Find<TLabel>(form, head)->Font()->Color(), clRed);
    EXPECT_EQ(Find<TQExport4HTML>(form, u"HTMLExp")->TableOptions()->HeadersRowFontColor(), clRed);
  });
}

// The exporter starts on Classic while the box says Custom: a colour picked, then Classic chosen,
// recolours the preview and the export all the same.
TEST_F(HtmlPageTest, ClassicChosenAfterAPickedColourTakesThePickBackOut) {
  WithForm([&](TQExport4DialogF* form) {
    ShowTab(form, u"tshHTMLPreview");
    QueueDialogStep(PickRed);
    TTestDriver::Click(Find<TLabel>(form, u"laHTMLHead_2"), 2, 2);
    ASSERT_EQ(form->HTMLHeadFontColor(), clRed);
    // The choice is made by keyboard, so the box needs the focus before any text is typed.
    Templates(form)->SetFocus();
    TTestDriver::TypeText(u"C");  // the next item after Custom starting with C
    ASSERT_EQ(Templates(form)->Text(), u"Classic");
    TQExport4HTML classic(nullptr);
    classic.SetHTMLTemplate(htClassic);
    const TColor head = classic.TableOptions()->HeadersRowFontColor();
    // Were Classic's own caption colour red, the checks below would pass even if the pick had
    // stayed in place.
    ASSERT_NE(head, clRed);
    EXPECT_EQ(form->HTMLHeadFontColor(), head);
    EXPECT_EQ(Find<TLabel>(form, u"laHTMLHead_2")->Font()->Color(), head);
    EXPECT_EQ(Find<TQExport4HTML>(form, u"HTMLExp")->TableOptions()->HeadersRowFontColor(), head);
  });
}

TEST_F(HtmlPageTest, ALoadedTemplateFileShowsItsColoursAsCustom) {
  const std::string path = folder + "/red.htf";
  {
    TQExport4HTML source(nullptr);
    source.SetHTMLTemplate(htMurky);
    // The link colour is set after the template, which would otherwise overwrite it. The saved
    // file is thus Murky with one colour that is easy to recognise.
    source.HTMLOptions()->SetLinkColor(clRed);
    source.SaveTemplateToFile(UTF8ToString(path));
  }
  WithForm([&](TQExport4DialogF* form) {
    ShowTab(form, u"tshHTMLPreview");
    // Starting from item 3 makes the final check meaningful: the box can only read 0 because
    // loading the file changed it.
    TTestDriver::SelectItem(Templates(form), 3);
    // The step runs while the button's Click below is still in progress, so capturing path by
    // reference is sound.
    QueueDialogStep([&](TForm* dialog) {
      TTestDriver::Find<TEdit>(dialog, u"FileNameEdit")->SetText(UTF8ToString(path));
      TTestDriver::Find<TButton>(dialog, u"OKButton")->Click();
    });
    Find<TButton>(form, u"bHTMLLoadTemplate")->Click();
    EXPECT_EQ(form->HTMLLinkColor(), clRed);
    EXPECT_EQ(Find<TLabel>(form, u"laHTMLLink")->Font()->Color(), clRed);
    EXPECT_EQ(Templates(form)->ItemIndex(), 0);
  });
}

TEST_F(HtmlPageTest, MultiFileControlsFollowTheirSwitches) {
  // The first three fields are the switches to set, the other four the enabled states expected. In
  // these rows Count follows Multi, Template needs Multi and Index, First needs Multi and Top, and
  // IndexTitle needs all three. For example, 1,0,1 enables the record count and the first and last
  // link titles, but neither index edit.
  struct Case {
    bool Multi, Index, Top;
    bool Count, Template, IndexTitle, First;
  };
  const Case cases[] = {
      {true, false, true, true, false, false, true},
      {true, true, false, true, true, false, false},
      {true, true, true, true, true, true, true},
      {false, true, true, false, false, false, false},
  };
  WithForm([&](TQExport4DialogF* form) {
    ShowTab(form, u"tshHTMLMultifile");
    for (const Case& c : cases) {
      // The form is shared by all rows, so each row sets every switch again. Navigation at the
      // bottom is held off throughout, which leaves the top switch alone to decide the link
      // titles. Between the last two rows only the multi-file switch changes, so it alone must
      // disable everything.
      const std::pair<const char16_t*, bool> boxes[] = {{u"chHTMLUseMultiFileExport", c.Multi},
                                                        {u"chHTMLGenerateIndex", c.Index},
                                                        {u"chHTMLNavigationOnTop", c.Top},
                                                        {u"chHTMLNavigationOnBottom", false}};
      for (const auto& [name, on] : boxes)
        if (Find<TCheckBox>(form, name)->Checked() != on) Find<TCheckBox>(form, name)->SetChecked(on);
      // Names the row in a failure by its switches, such as 110 for multi-file with an index and
      // no navigation on top.
      const std::string label = std::to_string(c.Multi) + std::to_string(c.Index) + std::to_string(c.Top);
      EXPECT_EQ(Find<TEdit>(form, u"edHTMLFileRecCount")->Enabled(), c.Count) << label;
      EXPECT_EQ(Find<TCheckBox>(form, u"chHTMLNavigationOnBottom")->Enabled(), c.Count) << label;
      EXPECT_EQ(Find<TLabel>(form, u"laHTMLFileRecCount_02")->Enabled(), c.Count) << label;
      EXPECT_EQ(Find<TEdit>(form, u"edHTMLIndexLinkTemplate")->Enabled(), c.Template) << label;
      EXPECT_EQ(Find<TEdit>(form, u"edHTMLIndexLinkTitle")->Enabled(), c.IndexTitle) << label;
      EXPECT_EQ(Find<TEdit>(form, u"edHTMLFirstLinkTitle")->Enabled(), c.First) << label;
      EXPECT_EQ(Find<TEdit>(form, u"edHTMLLastLinkTitle")->Enabled(), c.First) << label;
      // The main switch has to stay enabled in every row, or a user who turned it off could not
      // turn it on again.
      EXPECT_TRUE(Find<TCheckBox>(form, u"chHTMLUseMultiFileExport")->Enabled());
    }
  });
}

TEST_F(HtmlPageTest, NumberEditsAndFileFilters) {
  WithForm([&](TQExport4DialogF* form) {
    ShowTab(form, u"tshHTMLAdvanced");
    PasteInto(Find<TEdit>(form, u"edHTMLCellPadding"), u"7");
    EXPECT_EQ(form->HTMLCellPadding(), 7);
    PasteInto(Find<TEdit>(form, u"edHTMLCellPadding"), u"");
    // An emptied edit counts as 0; it does not keep the 7 entered before.
    EXPECT_EQ(form->HTMLCellPadding(), 0);
    EXPECT_EQ(Find<TOpenDialog>(form, u"odHTMLCSS")->Filter(),
              u"Style sheets files (*.css)|*.css|All files (*.*)|*.*");
    form->SetExportType(aeHTML);
    EXPECT_EQ(Find<TSaveDialog>(form, u"sdExportFile")->Filter(), u"HTML files (*.html, *.htm)|*.html;*.htm");
    // The style-sheet controls follow the choice of an external sheet.
    EXPECT_FALSE(Find<TEdit>(form, u"edHTMLCSSFileName")->Enabled());
    // Checking the radio button from code must have the full effect of a choice: the option
    // changes and the file name edit becomes enabled.
    Find<TRadioButton>(form, u"rbExternal")->SetChecked(true);
    EXPECT_EQ(form->HTMLUsingCSS(), usExternal);
    EXPECT_TRUE(Find<TEdit>(form, u"edHTMLCSSFileName")->Enabled());
  });
}

TEST_F(HtmlPageTest, AnHtmlPageMadeThroughTheFormCarriesTheTemplateColoursAndTidyAcceptsIt) {
  const std::string path = folder + "/page.html";
  // Both colours are declared outside the callback because the file is read and searched only
  // after the form is done with.
  TColor odd = 0, head = 0;
  WithForm([&](TQExport4DialogF* form) {
    ShowTab(form, u"tshHTMLPreview");
    form->SetFileName(UTF8ToString(path));
    TTestDriver::SelectItem(Templates(form), 6);  // Murky
    // The colours are read from the form after the template is chosen, so the page is compared
    // with what the form held just before the export.
    odd = form->HTMLOddRowBackgroundColor();
    head = form->HTMLHeadBackgroundColor();
    form->SetHTMLTitle(u"Gauge run 7");
    StartAndClose(dialog, form);
  });
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // A TColor keeps red in its lowest byte, while HTML writes red first, so the bytes are printed
  // from the lowest up: clRed, 0x0000FF, becomes FF0000. Eight characters hold the six digits and
  // the terminator.
  const auto hex = [](TColor c) {
    char buffer[8];
    snprintf(buffer, sizeof buffer, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return std::string(buffer);
  };
  // The search runs on an upper-case copy so that the case of the page's hex digits does not
  // matter; the title is looked up in the untouched text.
  std::string upper = text.str();
  // toupper is undefined for negative values other than EOF, and bytes above 127 can be negative
  // in a plain char, hence the cast to unsigned char.
  for (char& ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
  EXPECT_NE(upper.find(hex(odd)), std::string::npos) << "odd rows " << hex(odd) << "\n" << text.str().substr(0, 3000);
  EXPECT_NE(upper.find(hex(head)), std::string::npos) << "caption row " << hex(head);
  EXPECT_NE(text.str().find("Gauge run 7"), std::string::npos);
  const TToolResult tidy = RunTool("tidy -errors -quiet '" + path + "'");
  // tidy exits with 1 for warnings and 2 for errors, so a page with warnings alone still passes.
  EXPECT_LT(tidy.Status, 2) << tidy.Output;
  EXPECT_EQ(tidy.Output.find("Error:"), std::string::npos) << tidy.Output;
}

}  // namespace
}  // namespace QExport4Test
