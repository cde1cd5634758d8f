// The export form's Word / RTF page: one edit reaching every selected base style, the strip
// styles' tool bar, and the strip style file written, loaded into a fresh form (replacing its
// list) and written again byte for byte.

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "platform/controls/ComboBox.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/ToolBar.h"
#include "platform/system/FileUtils.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/dialog/PageFixture.h"

namespace QExport4Test {
namespace {

// Drives the RTF page through its own controls and checks the style objects behind the lists. A
// test opens the form with WithForm, brings the page to the front, selects items or presses
// buttons, and then reads the styles through the data pointer of the list items. That pointer is
// cast without a check, so the helper suits just the lists whose items carry a TrtfStyle. Tests
// that write files do so in a temporary folder made in SetUp and removed in TearDown, and the
// files are read back after the form has closed.
TrtfStyle* StyleAt(TQExport4DialogF* form, const char16_t* list, Integer index) {
  return static_cast<TrtfStyle*>(Find<TListView>(form, list)->Items()->Item(index)->Data());
}

// Returns copies in list order, so a whole list can be compared in one expectation and its size
// checked with it.
std::vector<String> Captions(TQExport4DialogF* form, const char16_t* list) {
  std::vector<String> captions;
  TListItems* items = Find<TListView>(form, list)->Items();
  for (Integer i = 0; i < items->Count(); ++i) captions.push_back(items->Item(i)->Caption());
  return captions;
}

class RtfPageTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    char pattern[] = "/tmp/export_rtf_page_XXXXXX";
    // mkdtemp writes the folder's real name over the X's, so pattern must be a writable array; the
    // string keeps a copy once the array is gone.
    folder = mkdtemp(pattern);
  }
  void TearDown() override {
    // The folder also holds the LibreOffice profile and output of the last test, hence the
    // recursive removal.
    RunTool("rm -rf '" + folder + "'");
    // Queued answers and recorded boxes must not carry over into the next test, which counts the
    // boxes shown.
    ResetMessageBoxScript();
  }
  static void ShowStrips(TQExport4DialogF* form) {
    ShowPage(form, aeRTF, u"tshRTF", u"pcRTFStyles", u"tsRTFStripStyles");
  }
  static void Press(TQExport4DialogF* form, const char16_t* button) { Find<TToolButton>(form, button)->Click(); }
  static bool Enabled(TQExport4DialogF* form, const char16_t* button) {
    return Find<TToolButton>(form, button)->Enabled();
  }
  std::string folder;
};

TEST_F(RtfPageTest, AnEditReachesEverySelectedBaseStyleAndNoOther) {
  WithForm([&](TQExport4DialogF* form) {
    ShowPage(form, aeRTF, u"tshRTF", u"pcRTFStyles", u"tsRTFBaseStyles");
    TListItems* items = Find<TListView>(form, u"lstRTFBaseStyles")->Items();
    items->Item(0)->SetSelected(true);
    items->Item(3)->SetSelected(true);
    // The order 0, 3, 2 makes the current style neither the first selected nor the last in the
    // list, so an edit that reached only one end would show.
    items->Item(2)->SetSelected(true);  // DATA last: the current style
    auto* bold = Find<TSpeedButton>(form, u"bRTFFontBold");
    TTestDriver::Click(bold, 5, 5);
    for (Integer i : {0, 2, 3}) EXPECT_TRUE(StyleAt(form, u"lstRTFBaseStyles", i)->Font()->Style().Contains(fsBold)) << i;
    // Item 1 was not selected and must still match the dialog's caption style. Its boldness is
    // compared rather than expected to be off, because the caption is bold by default.
    EXPECT_EQ(StyleAt(form, u"lstRTFBaseStyles", 1)->Font()->Size(), dialog->RTFOptions()->CaptionStyle()->Font()->Size());
    const bool captionBold = dialog->RTFOptions()->CaptionStyle()->Font()->Style().Contains(fsBold);
    EXPECT_EQ(StyleAt(form, u"lstRTFBaseStyles", 1)->Font()->Style().Contains(fsBold), captionBold);
  });
}

TEST_F(RtfPageTest, SeveralSelectedStylesShowWhatTheyShareOnly) {
  WithForm([&](TQExport4DialogF* form) {
    ShowPage(form, aeRTF, u"tshRTF", u"pcRTFStyles", u"tsRTFBaseStyles");
    // The two styles get different faces, the same size and different highlight flags before they
    // are selected, as selecting is what fills the controls.
    StyleAt(form, u"lstRTFBaseStyles", 0)->Font()->SetName(u"Courier New");
    StyleAt(form, u"lstRTFBaseStyles", 3)->Font()->SetName(u"Arial");
    StyleAt(form, u"lstRTFBaseStyles", 0)->Font()->SetSize(12);
    StyleAt(form, u"lstRTFBaseStyles", 3)->Font()->SetSize(12);
    StyleAt(form, u"lstRTFBaseStyles", 3)->SetAllowHighlight(false);
    TListItems* items = Find<TListView>(form, u"lstRTFBaseStyles")->Items();
    items->Item(0)->SetSelected(true);
    items->Item(3)->SetSelected(true);
    // -1 is no choice at all: the faces differ, so neither may be shown as if it were common.
    EXPECT_EQ(Find<TComboBox>(form, u"cbRTFFont")->ItemIndex(), -1);
    EXPECT_EQ(Find<TComboBox>(form, u"cbRTFFontSize")->Text(), u"12");
    EXPECT_EQ(Find<TCheckBox>(form, u"chRTFAllowHighlight")->State(), cbGrayed);
    // Neither style's background flag was touched, so the shared value shows as a plain tick
    // instead of grey.
    EXPECT_EQ(Find<TCheckBox>(form, u"chRTFAllowBackground")->State(), cbChecked);
    // Showing them changed none of them.
    EXPECT_TRUE(StyleAt(form, u"lstRTFBaseStyles", 0)->AllowHighlight());
    // Had filling the controls written back to the styles, these flags or the face below would
    // have become equal or changed.
    EXPECT_FALSE(StyleAt(form, u"lstRTFBaseStyles", 3)->AllowHighlight());
    EXPECT_EQ(StyleAt(form, u"lstRTFBaseStyles", 0)->Font()->Name(), u"Courier New");
  });
}

TEST_F(RtfPageTest, ResetAllGivesTheCaptionItsBoldCentredDefaultWhateverIsCurrent) {
  WithForm([&](TQExport4DialogF* form) {
    ShowPage(form, aeRTF, u"tshRTF", u"pcRTFStyles", u"tsRTFBaseStyles");
    TListItems* items = Find<TListView>(form, u"lstRTFBaseStyles")->Items();
    // talFill is the default of none of the four, so a style that the reset missed would give
    // itself away.
    for (Integer i = 0; i < 4; ++i) StyleAt(form, u"lstRTFBaseStyles", i)->SetAlignment(talFill);
    items->Item(1)->SetSelected(true);  // CAPTION current
    // A size typed in goes to the style; one that is no number gives 10.
    auto* size = Find<TComboBox>(form, u"cbRTFFontSize");
    size->SetFocus();
    const auto retype = [](const String& Text) {
      // Four backspaces clear a size of up to four characters, enough for the 14 typed before the
      // second call.
      for (Integer i = 0; i < 4; ++i) TTestDriver::Key(VK_BACK);
      TTestDriver::TypeText(Text);
    };
    retype(u"14");
    EXPECT_EQ(StyleAt(form, u"lstRTFBaseStyles", 1)->Font()->Size(), 14);
    retype(u"big");
    EXPECT_EQ(StyleAt(form, u"lstRTFBaseStyles", 1)->Font()->Size(), 10);

    // The answer has to be queued before the click, since the click itself brings up the question.
    QueueMessageBoxAnswer(IDNO);
    Find<TButton>(form, u"bRTFResetAll")->Click();
    EXPECT_EQ(StyleAt(form, u"lstRTFBaseStyles", 0)->Alignment(), talFill) << "No keeps the styles";
    QueueMessageBoxAnswer(IDYES);
    Find<TButton>(form, u"bRTFResetAll")->Click();
    // Both clicks must have asked. The test stops on another count because the second box is
    // indexed next.
    ASSERT_EQ(ShownMessageBoxes().size(), 2u);
    EXPECT_EQ(ShownMessageBoxes()[1].Caption, u"Attention!");
    EXPECT_EQ(ShownMessageBoxes()[1].Text, u"All field formats will be reset the default values.\n\rAre you sure?");
    TrtfStyle* caption = StyleAt(form, u"lstRTFBaseStyles", 1);
    EXPECT_EQ(caption->Alignment(), talCenter);
    EXPECT_TRUE(caption->Font()->Style().Contains(fsBold));
    // The other three go back to left and not bold, so the caption's default is not simply given
    // to the whole list.
    for (Integer i : {0, 2, 3}) {
      EXPECT_EQ(StyleAt(form, u"lstRTFBaseStyles", i)->Alignment(), talLeft) << i;
      EXPECT_FALSE(StyleAt(form, u"lstRTFBaseStyles", i)->Font()->Style().Contains(fsBold)) << i;
    }
    EXPECT_TRUE(Find<TSpeedButton>(form, u"bRTFFontCenter")->Down()) << "the controls show the reset caption";
  });
}

TEST_F(RtfPageTest, TheToolBarFollowsTheSelectedStripStyle) {
  WithForm([&](TQExport4DialogF* form) {
    ShowStrips(form);
    // The file buttons stand apart from the list's; both lists show their items' images.
    auto* bar = Find<TToolBar>(form, u"tbRTFStripStyles");
    // The count includes the separator: four list buttons at 0 to 3, the separator at 4, then two
    // file buttons.
    ASSERT_EQ(bar->ButtonCount(), 7);
    EXPECT_EQ(bar->Buttons(4)->Style(), tbsSeparator);
    EXPECT_EQ(bar->Buttons(5), Find<TToolButton>(form, u"tbtLoadRTFStyle"));
    for (const char16_t* list : {u"lstRTFBaseStyles", u"lstRTFStripStyles"})
      EXPECT_EQ(Find<TListView>(form, list)->SmallImages(), bar->Images()) << UTF8Encode(list);
    EXPECT_FALSE(Enabled(form, u"tbtSaveRTFStyle"));
    Press(form, u"tbtAddRTFStyle");
    // A single style is first and last at once, so it can move neither way.
    EXPECT_FALSE(Enabled(form, u"tbtMoveRTFStyleUp"));
    EXPECT_FALSE(Enabled(form, u"tbtMoveRTFStyleDown"));
    Press(form, u"tbtAddRTFStyle");
    Press(form, u"tbtAddRTFStyle");
    EXPECT_EQ(Captions(form, u"lstRTFStripStyles"), (std::vector<String>{u"ITEM_1", u"ITEM_2", u"ITEM_3"}));
    // The style just added is the current one. As the last of three it can go up but not down.
    EXPECT_TRUE(Enabled(form, u"tbtMoveRTFStyleUp"));
    EXPECT_FALSE(Enabled(form, u"tbtMoveRTFStyleDown"));

    // Moving takes the style along, the captions stay with their places.
    TrtfStyle* last = StyleAt(form, u"lstRTFStripStyles", 2);
    Press(form, u"tbtMoveRTFStyleUp");
    // Compares pointers: the same style object now sits at index 1, not a copy of it.
    EXPECT_EQ(StyleAt(form, u"lstRTFStripStyles", 1), last);
    EXPECT_EQ(Captions(form, u"lstRTFStripStyles")[1], u"ITEM_2");

    Find<TListView>(form, u"lstRTFStripStyles")->Items()->Item(2)->SetSelected(true);
    Press(form, u"tbtDelRTFStyle");
    EXPECT_EQ(Captions(form, u"lstRTFStripStyles"), (std::vector<String>{u"ITEM_1", u"ITEM_2"}));
    // Deleting the last style moves the selection to the new last one, so the tool bar still has a
    // style to follow.
    EXPECT_EQ(Find<TListView>(form, u"lstRTFStripStyles")->Selected()->Index(), 1);
    EXPECT_FALSE(Enabled(form, u"tbtMoveRTFStyleDown"));
  });
}

TEST_F(RtfPageTest, AStyleFileComesBackWholeAndReplacesTheList) {
  const std::string first = folder + "/styles.rst", second = folder + "/again.rst";
  {
    // The unnamed stream closes at the end of the statement, so the old section is on disk before
    // the form saves over it.
    std::ofstream(first) << "[OLD]\nKey=1\n";
  }
  WithForm([&](TQExport4DialogF* form) {
    ShowStrips(form);
    for (Integer i = 0; i < 3; ++i) Press(form, u"tbtAddRTFStyle");
    StyleAt(form, u"lstRTFStripStyles", 0)->Font()->SetName(u"Courier New");
    // This colour is not read back directly after loading; the byte comparison at the end covers
    // it.
    StyleAt(form, u"lstRTFStripStyles", 1)->SetBackgroundColor(0x00CCFF);
    StyleAt(form, u"lstRTFStripStyles", 2)->SetAlignment(talRight);
    form->SaveRTFStylesToFile(UTF8ToString(first));
  });
  const std::string saved = ReadFile(first);
  EXPECT_EQ(saved.find("[OLD]"), std::string::npos) << "earlier sections are erased";
  // An independent parser reads the file, so the check does not rest on the form's own reader. It
  // prints the sections in file order, with the styles numbered from 0.
  const TToolResult sections = RunTool(
      "/usr/bin/python3 -c 'import configparser,sys; c=configparser.ConfigParser(); c.read(sys.argv[1]); "
      "print(\" \".join(c.sections()))' '" + first + "'");
  EXPECT_EQ(sections.Output, "IniVersion RTF_STRIP_STYLE_0 RTF_STRIP_STYLE_1 RTF_STRIP_STYLE_2\n");

  WithForm([&](TQExport4DialogF* form) {
    ShowStrips(form);
    Press(form, u"tbtAddRTFStyle");  // replaced by the file's styles
    form->LoadRTFStylesFromFile(UTF8ToString(first));
    // Loaded styles are captioned from ITEM_0, while added ones start at ITEM_1, so the captions
    // also show that the added style is gone.
    EXPECT_EQ(Captions(form, u"lstRTFStripStyles"), (std::vector<String>{u"ITEM_0", u"ITEM_1", u"ITEM_2"}));
    EXPECT_EQ(StyleAt(form, u"lstRTFStripStyles", 0)->Font()->Name(), u"Courier New");
    EXPECT_EQ(StyleAt(form, u"lstRTFStripStyles", 2)->Alignment(), talRight);
    form->LoadRTFStylesFromFile(UTF8ToString(first));
    EXPECT_EQ(Captions(form, u"lstRTFStripStyles").size(), 3u) << "a second load appended";
    form->SaveRTFStylesToFile(UTF8ToString(second));
  });
  // Equal bytes mean that whatever the file holds survived loading, including properties not
  // probed above.
  EXPECT_EQ(ReadFile(second), saved);
}

TEST_F(RtfPageTest, AnRtfMadeThroughTheFormCarriesThePagesStylesToLibreOffice) {
  const std::string path = folder + "/styled.rtf";
  WithForm([&](TQExport4DialogF* form) {
    ShowPage(form, aeRTF, u"tshRTF", u"pcRTFStyles", u"tsRTFBaseStyles");
    form->SetFileName(UTF8ToString(path));
    Find<TListView>(form, u"lstRTFBaseStyles")->Items()->Item(2)->SetSelected(true);  // DATA
    auto* fonts = Find<TComboBox>(form, u"cbRTFFont");
    // IndexOf gives -1 for a missing face, which would select nothing and leave the default font
    // in the cells.
    const Integer courier = fonts->Items()->IndexOf(u"Courier New");
    ASSERT_GE(courier, 0) << "no Courier New among the screen fonts";
    TTestDriver::SelectItem(fonts, courier);
    StartAndClose(dialog, form);
  });
  // A profile inside the test's folder keeps this run apart from any other LibreOffice of the user
  // and is removed with the folder. The output takes its name from the source, so styled.rtf
  // becomes lo/styled.html.
  const TToolResult convert =
      RunTool("cd '" + folder + "' && LC_ALL=C.UTF-8 timeout 600 soffice -env:UserInstallation=file://" + folder +
              "/profile --headless --convert-to html --outdir '" + folder + "/lo' '" + path + "'");
  const std::string html = ReadFile(folder + "/lo/styled.html");
  ASSERT_FALSE(html.empty()) << convert.Output;
  // The captions keep their bold default face; the data cells take the face chosen on the page.
  const auto faceBefore = [&](const std::string& text) {
    const std::size_t at = html.find(text);
    if (at == std::string::npos) return std::string("(no \"" + text + "\")");
    const std::size_t face = html.rfind("face=", at);
    return face == std::string::npos ? std::string("(no face)") : html.substr(face, at - face);
  };
  EXPECT_NE(faceBefore("<b>ID</b>").find("Arial"), std::string::npos) << faceBefore("<b>ID</b>");
  EXPECT_NE(faceBefore(">item").find("Courier New"), std::string::npos) << faceBefore(">item");
}

}  // namespace
}  // namespace QExport4Test
