// The export form's localisation table, and how it is applied to a form read from a text form
// file that holds a few of the named controls.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4Localize.h"
#include "platform/classes/Filer.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/PlatformClasses.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/StringUtils.h"

namespace {

using namespace QExport4;

// Walks the table with no form or window system, so a bad row is reported by its index, control
// and message id. The figures are exact: adding a row, or using a message for the first time,
// means changing them here as well.
TEST(LocalizeTable, HoldsEveryAssignmentWithATextForEachMessage) {
  const auto table = ExportFormLocalization();
  EXPECT_EQ(table.size(), 555u);
  std::set<Integer> ids;
  std::set<std::pair<String, Integer>> targets;  // (control, property and item) assigned once each
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TLocalizeAssignment& a = table[i];
    SCOPED_TRACE(testing::Message() << i << ": " << UTF8Encode(a.Control) << " " << a.MessageId);
    ids.insert(a.MessageId);
    EXPECT_FALSE(LoadLocaleString(a.MessageId).empty());
    // Folds property and item into one number, so property 2 with item 5 becomes 2005. Two
    // different pairs stay apart only while item numbers keep well below 1000. insert gives false
    // in second when the target is already there.
    EXPECT_TRUE(targets.insert({a.Control, a.Property * 1000 + a.Item}).second);
    const bool listed = a.Property == lpItem || a.Property == lpRebuiltItem;
    EXPECT_EQ(a.Item >= 0, listed);
    // A rebuilt list is one run of entries counting up from 0.
    if (a.Property == lpRebuiltItem && a.Item > 0) {
      // Stops the test before table[i - 1] could wrap the unsigned index at 0. An entry with item
      // 3 must directly follow item 2 of the same control; item 0 starts a list and is not checked
      // here.
      ASSERT_GT(i, 0u);
      EXPECT_EQ(String(table[i - 1].Control), String(a.Control));
      EXPECT_EQ(table[i - 1].Item, a.Item - 1);
    }
  }
  // 555 rows but 522 different messages: 33 rows reuse a message that another row already has.
  EXPECT_EQ(ids.size(), 522u);
  // A std::set is ordered, so its first and last elements are the lowest and highest ids.
  EXPECT_EQ(*ids.begin(), 34026);
  EXPECT_EQ(*ids.rbegin(), 34904);
}

// Each test gets a new form read from the same text file, so texts and positions changed by one
// test never reach the next. Only the window system and the class registration are shared.
class LocalizeFormTest : public ::testing::Test {
protected:
  // Runs once, ahead of the first SetUp, because reading the form creates controls from the class
  // names in its text.
  static void SetUpTestSuite() {
    SetWindowSystem(CreateHeadlessWindowSystem());
    RegisterPlatformClasses();
  }
  void SetUp() override {
    std::ifstream in(FG_SOURCE_DIR "/tests/export/dialog/forms/localize_form.dfm");
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened gives an empty text and no exception; this check turns that
    // into a failure that also skips the test body.
    ASSERT_FALSE(text.str().empty());
    Form = std::make_unique<TForm>(nullptr);
    ReadComponentText(Form.get(), UTF8ToString(text.str()));
    Form->Show();
  }
  // The locale object outlives the test, so a translation left in it would change the texts the
  // next test expects.
  void TearDown() override { GetExportLocale().OnLocalize = nullptr; }

  template <class T>
  T* Find(const char16_t* Name) {
    // Null covers two cases, no component of that name or one of another class, and the failure
    // message gives the name in both.
    auto* found = dynamic_cast<T*>(Form->FindComponent(Name));
    EXPECT_NE(found, nullptr) << UTF8Encode(Name);
    return found;
  }
  static std::vector<String> Lines(TStrings* Items) {
    std::vector<String> out;
    for (Integer i = 0; i < Items->Count(); ++i) out.push_back(Items->Strings(i));
    return out;
  }

  // Also deletes what a test creates with the form as owner, such as the stray edit in the last
  // test.
  std::unique_ptr<TForm> Form;
};

TEST_F(LocalizeFormTest, CaptionsHintsAndMenuItemsTakeTheirMessages) {
  TLocalizeSelections selections;
  LocalizeExportForm(Form.get(), selections);
  EXPECT_EQ(Find<TButton>(u"bStart")->Caption(), u"Start Export");
  EXPECT_EQ(Find<TMenuItem>(u"miSaveOptions")->Caption(), u"Save Export Options...");
  EXPECT_EQ(Find<TTabSheet>(u"tshPDF")->Caption(), u"PDF Options");
  EXPECT_EQ(Find<TLabel>(u"laSkipRecCount_01")->Caption(), u"Skip");
  EXPECT_EQ(Find<TLabel>(u"laSkipRecCount_02")->Caption(), u"records");
  EXPECT_EQ(Find<TLabel>(u"laExportRecCount_02")->Caption(), u"records");
  // The two "Use Border" boxes take messages of their own pages.
  EXPECT_EQ(Find<TCheckBox>(u"chkXlsxUseBorder")->Caption(), LoadLocaleString(34714));
  // Fetched by id, so the check still holds when the wording of the message changes.
  EXPECT_EQ(Find<TCheckBox>(u"chkDocxUseBorder")->Caption(), LoadLocaleString(34745));
  EXPECT_EQ(Find<TPaintBox>(u"pbDocxSample")->Hint(), u"Sample Text");
  EXPECT_EQ(Find<TSpeedButton>(u"btnXlsxWrapText")->Caption(), u"Wrap Text");
  // One button with two rows in the table: Caption and Hint are separate targets.
  EXPECT_EQ(Find<TSpeedButton>(u"btnXlsxWrapText")->Hint(), u"Wrap Text");
  EXPECT_EQ(Find<TSpeedButton>(u"btnHTMLCSSFileName")->Hint(), u"");  // not in the table: untouched
}

TEST_F(LocalizeFormTest, ItemListsAreRenamedOrRebuiltAndSelectedAsTheComponentSays) {
  TLocalizeSelections selections;
  // Neither 2 nor 3 is what a list falls back to, so a selection that was ignored would show up as
  // another index.
  selections.XLSStripType = 2;
  selections.PDFPageFormat = 3;
  LocalizeExportForm(Form.get(), selections);
  // Renamed in place: the count and the selection stay.
  auto* rtfStrip = Find<TRadioGroup>(u"rgRTFStripType");
  EXPECT_EQ(Lines(rtfStrip->Items()), (std::vector<String>{u"None", u"Col", u"Row"}));
  // A rebuilt list without a given selection ends at -1, so keeping 1 shows that these items were
  // renamed where they stood.
  EXPECT_EQ(rtfStrip->ItemIndex(), 1);
  // Rebuilt: the design's items go.
  auto* xlsStrip = Find<TRadioGroup>(u"rgXLSStripType");
  EXPECT_EQ(Lines(xlsStrip->Items()), (std::vector<String>{u"None", u"Col", u"Row"}));
  EXPECT_EQ(xlsStrip->ItemIndex(), 2);
  auto* function = Find<TRadioGroup>(u"rgXLSFunction");
  EXPECT_EQ(Lines(function->Items()), (std::vector<String>{u"None", u"SUM", u"AVG", u"MIN", u"MAX", u"COUNT"}));
  // No selection was given for this list, and rebuilding it leaves nothing selected.
  EXPECT_EQ(function->ItemIndex(), -1);
  auto* align = Find<TComboBox>(u"cbxColumnAlign");
  EXPECT_EQ(Lines(align->Items()), (std::vector<String>{u"Left", u"Center", u"Right"}));
  EXPECT_EQ(align->ItemIndex(), -1);
  auto* pageFormat = Find<TComboBox>(u"cbPDFPageFormat");
  EXPECT_EQ(pageFormat->Items()->Count(), 9);
  EXPECT_EQ(pageFormat->Items()->Strings(5), u"B5(JIS)");
  EXPECT_EQ(pageFormat->ItemIndex(), 3);
}

// A translation that lengthens a label moves the controls right of it, so that none overlaps it.
TEST_F(LocalizeFormTest, ControlsRightOfALongerTextMoveAlong) {
  // Called with each message's id and its text by reference; ids not named here keep their text.
  // It has to be installed before LocalizeExportForm runs.
  GetExportLocale().OnLocalize = [](Integer Id, String& Text) {
    if (Id == 34073) Text = u"Export no more than the first";
    if (Id == 34074) Text = u"Leave out the first";
    if (Id == 34188) Text = u"Name of the style sheet file";
  };
  auto* only = Find<TRadioButton>(u"rbExportOnly");
  // Read before localising, which changes the width.
  const Integer designWidth = only->Width();
  LocalizeExportForm(Form.get(), TLocalizeSelections());
  EXPECT_EQ(only->Caption(), u"Export no more than the first");
  // A lower bound and not an exact width, since the width of a text depends on the font.
  EXPECT_GT(only->Width(), 3 * designWidth);
  auto* count = Find<TEdit>(u"edExportRecCount");
  // Each control starts 4 after the end of its left neighbour. If the radio button ends at 210,
  // the edit starts at 214; with an edit 40 wide, the label after it starts at 258.
  EXPECT_EQ(count->Left(), only->Left() + only->Width() + 4);
  EXPECT_EQ(Find<TLabel>(u"laExportRecCount_02")->Left(), count->Left() + count->Width() + 4);

  auto* skip = Find<TLabel>(u"laSkipRecCount_01");
  auto* skipCount = Find<TEdit>(u"edSkipRecCount");
  // Makes sure the label really grew; otherwise the positions below could match without anything
  // having moved.
  EXPECT_GT(skip->Width(), 60);
  EXPECT_EQ(skipCount->Left(), skip->Left() + skip->Width() + 4);
  EXPECT_EQ(Find<TLabel>(u"laSkipRecCount_02")->Left(), skipCount->Left() + skipCount->Width() + 4);

  auto* css = Find<TLabel>(u"laHTMLCSSFileName");
  auto* cssEdit = Find<TEdit>(u"edHTMLCSSFileName");
  auto* bevel = Find<TBevel>(u"bvHTMLCSSFileName");
  EXPECT_EQ(cssEdit->Left(), css->Left() + css->Width() + 4);
  // The gaps differ along this row: 4 after the label, 2 after the edit, and the button sits 1
  // inside the bevel. A label ending at 150 puts a 100 wide edit at 154, the bevel at 256 and the
  // button at 257.
  EXPECT_EQ(bevel->Left(), cssEdit->Left() + cssEdit->Width() + 2);
  EXPECT_EQ(Find<TSpeedButton>(u"btnHTMLCSSFileName")->Left(), bevel->Left() + 1);
}

TEST_F(LocalizeFormTest, ANamedControlWithoutThePropertyIsReported) {
  // Owned by the form, so it needs no delete, and the form finds it by name like the controls read
  // from the file.
  auto* stray = new TEdit(Form.get());
  stray->SetName(u"miLoadOptions");  // the table gives it a caption an edit does not publish
  try {
    LocalizeExportForm(Form.get(), TLocalizeSelections());
    FAIL() << "no error";
  } catch (const EPropertyError& e) {
    // Both the control and the property must be named, since together they lead to the table row
    // at fault.
    EXPECT_NE(e.Message().find(u"miLoadOptions"), String::npos);
    EXPECT_NE(e.Message().find(u"Caption"), String::npos);
  }
}

}  // namespace
