// The Excel page's Data format tab: the three format lists, one property copied to every selected
// item, the couplings between the controls, the resets, and the fields list following the
// exported fields.

#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4Localize.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Dialogs.h"
#include "tests/export/dialog/XLSPageFixture.h"

namespace QExport4Test {
namespace {

// Drives the dialog's Excel page through its own controls and checks the format objects behind the
// list items. Each test hands OnXLSPage a step, which runs on an open form after the export type
// is set and the fields list is showing. Inside a step the order is select, operate a control,
// then read the formats back with FormatOf. Some tests write to a format directly to set up a
// difference between items, and then select again so that the controls are judged on the new
// values.
class XLSFormatsPageTest : public DialogTest {
protected:
  // Answers queued for message boxes are shared state, so they are cleared after each test to keep
  // one test's script out of the next.
  void TearDown() override { ResetMessageBoxScript(); }
  // Runs Step with the Excel page's Data format tab showing.
  void OnXLSPage(std::function<void(TQExport4DialogF*)> step) {
    // The step is captured by value, so the inner function holds its own copy. The export type is
    // set before the list is brought into view, because the list belongs to the Excel page.
    WithForm([step](TQExport4DialogF* form) {
      form->SetExportType(aeXLS);
      BringIntoView(FindOn<TListView>(form, u"lstXLSFields"));
      step(form);
    });
  }
};

// The localisation table lists the Excel page's Data format and Advanced controls before those of
// its Extensions tab.
TEST_F(XLSFormatsPageTest, EveryControlTheTableNamesBeforeTheExtensionsTabIsOnThePage) {
  // The names are gathered and compared once at the end, so one failure reports all the missing
  // controls together.
  std::string missing;
  OnXLSPage([&](TQExport4DialogF* form) {
    bool onPage = false;
    for (const TLocalizeAssignment& a : ExportFormLocalization()) {
      const String name = a.Control;
      // The flag goes up before the lookup below, so tshXLS itself is checked too. It is not
      // lowered again; the Extensions tab ends the loop instead.
      if (name == u"tshXLS") onPage = true;
      if (name == u"tshXLSExtensions") break;
      if (onPage && !form->FindComponent(name)) missing += UTF8Encode(name) + " ";
    }
    // Without this, a table that lost its tshXLS entry would leave the string empty and the test
    // would pass having checked nothing.
    EXPECT_TRUE(onPage);
  });
  EXPECT_EQ(missing, "");
}

TEST_F(XLSFormatsPageTest, TheListsStartWithTheFieldsTheFiveOptionsAndTheStripStyles) {
  // The styles are added before the form opens, so the list is filled from the options. Only the
  // second gets size 14, which lets the check on item 1 tell the two apart.
  dialog->XLSOptions()->StripStyles()->Add();
  dialog->XLSOptions()->StripStyles()->Add()->Font().Size = 14;
  OnXLSPage([](TQExport4DialogF* form) {
    EXPECT_EQ(Captions(form->XLSFieldsList()), (std::vector<String>{u"ID", u"Name", u"Amount", u"Remark"}));
    EXPECT_EQ(Captions(form->XLSOptionsList()),
              (std::vector<String>{u"HEADER", u"CAPTION", u"AGGREGATE", u"FOOTER", u"HYPERLINK"}));
    EXPECT_EQ(Captions(form->XLSStylesList()), (std::vector<String>{u"ITEM_1", u"ITEM_2"}));
    EXPECT_EQ(FormatOf(form->XLSStylesList(), 1)->Font().Size, 14);
    // The memo is not exported, so it is not marked.
    std::vector<Integer> images;
    for (Integer i = 0; i < 4; ++i) images.push_back(form->XLSFieldsList()->Items()->Item(i)->ImageIndex());
    EXPECT_EQ(images, (std::vector<Integer>{1, 1, 1, 0}));
    // Item 1 is CAPTION, the option that is bold from the start.
    EXPECT_TRUE(FormatOf(form->XLSOptionsList(), 1)->Font().Style.Contains(xfsBold));
  });
}

// The page comes up on the first field, and each list's tab on its first item: the controls edit
// it before anything is clicked.
TEST_F(XLSFormatsPageTest, ThePageOpensWithAnItemToEditInEachList) {
  OnXLSPage([](TQExport4DialogF* form) {
    for (TListView* list : {form->XLSFieldsList(), form->XLSOptionsList()}) {
      ASSERT_EQ(list->SelCount(), 1) << UTF8Encode(list->Name());
      EXPECT_EQ(list->Selected(), list->Items()->Item(0));
      EXPECT_EQ(list->ItemFocused(), list->Items()->Item(0));
    }
    // No selection is made first, on purpose: the click must land on the item the page chose by
    // itself.
    FindOn<TSpeedButton>(form, u"btnFontBold")->Click();
    EXPECT_TRUE(FormatOf(form->XLSFieldsList(), 0)->Font().Style.Contains(xfsBold));
    EXPECT_FALSE(FormatOf(form->XLSFieldsList(), 1)->Font().Style.Contains(xfsBold));
    // Showing the other list is enough to change what the controls edit. The italic then goes to
    // HEADER, and the first field must stay without it.
    BringIntoView(form->XLSOptionsList());
    FindOn<TSpeedButton>(form, u"btnFontItalic")->Click();
    EXPECT_TRUE(FormatOf(form->XLSOptionsList(), 0)->Font().Style.Contains(xfsItalic));
    EXPECT_FALSE(FormatOf(form->XLSFieldsList(), 0)->Font().Style.Contains(xfsItalic));
  });
}

// Coming back to the page from another one, its list's selected item is the one edited.
TEST_F(XLSFormatsPageTest, ThePageComingBackEditsItsListsSelectedItem) {
  OnXLSPage([](TQExport4DialogF* form) {
    // The third item is used because a page that fell back to its first item on return would then
    // be caught.
    SelectItems(form->XLSFieldsList(), {2});
    BringIntoView(FindOn<TListView>(form, u"lstExportedFields"));
    BringIntoView(form->XLSFieldsList());
    FindOn<TSpeedButton>(form, u"btnFontBold")->Click();
    EXPECT_TRUE(FormatOf(form->XLSFieldsList(), 2)->Font().Style.Contains(xfsBold));
    EXPECT_FALSE(FormatOf(form->XLSFieldsList(), 0)->Font().Style.Contains(xfsBold));
  });
}

TEST_F(XLSFormatsPageTest, WithNothingSelectedTheControlsChangeNothing) {
  OnXLSPage([](TQExport4DialogF* form) {
    form->XLSFieldsList()->ClearSelection();
    // An empty selection gives a null current format, so the handlers behind the font and border
    // buttons have to cope with null.
    EXPECT_EQ(form->CurrentXLSFormat(), nullptr);
    FindOn<TSpeedButton>(form, u"btnFontBold")->Click();
    FindOn<TSpeedButton>(form, u"btnBorderTop")->Click();
    for (Integer i = 0; i < 4; ++i) {
      EXPECT_FALSE(FormatOf(form->XLSFieldsList(), i)->Font().Style.Contains(xfsBold));
      EXPECT_EQ(FormatOf(form->XLSFieldsList(), i)->Borders().Top.Style, bstNone);
    }
  });
}

TEST_F(XLSFormatsPageTest, BoldGoesToEverySelectedFieldAndTheFontShowsOnlyWhenShared) {
  OnXLSPage([](TQExport4DialogF* form) {
    TListView* fields = form->XLSFieldsList();
    auto* font = FindOn<TComboBox>(form, u"cbxXLSFont");
    SelectItems(fields, {0, 1, 2});
    FindOn<TSpeedButton>(form, u"btnFontBold")->Click();
    for (Integer i = 0; i < 3; ++i) EXPECT_TRUE(FormatOf(fields, i)->Font().Style.Contains(xfsBold)) << i;
    EXPECT_FALSE(FormatOf(fields, 3)->Font().Style.Contains(xfsBold));
    // Only the one property goes to the others: the second field keeps its own size.
    FormatOf(fields, 1)->Font().Size = 20;
    // If the whole format were copied from the current field, the second field would lose its 20
    // here.
    FindOn<TSpeedButton>(form, u"btnFontItalic")->Click();
    EXPECT_EQ(FormatOf(fields, 1)->Font().Size, 20);
    EXPECT_TRUE(FormatOf(fields, 1)->Font().Style.Contains(xfsItalic));

    // The font list comes from the running system, and two different entries are needed to make
    // the fields disagree.
    ASSERT_GT(font->Items()->Count(), 1);
    FormatOf(fields, 0)->Font().Name = font->Items()->Strings(0);
    FormatOf(fields, 1)->Font().Name = font->Items()->Strings(1);
    FormatOf(fields, 2)->Font().Name = font->Items()->Strings(0);
    // Fields 0 and 2 share font entry 0 and size 10, so both combos show a value. Adding field 1,
    // with entry 1 and size 20, turns the font index to -1 and the size text to empty.
    SelectItems(fields, {0, 2});
    EXPECT_EQ(font->ItemIndex(), 0);
    EXPECT_EQ(FindOn<TComboBox>(form, u"cbxXLSFontSize")->Text(), u"10");
    SelectItems(fields, {0, 1, 2});
    EXPECT_EQ(font->ItemIndex(), -1);
    EXPECT_EQ(FindOn<TComboBox>(form, u"cbxXLSFontSize")->Text(), u"");
    EXPECT_EQ(FindOn<TButton>(form, u"btnXLSResetItem")->Caption(), LoadLocaleString(34238));
  });
}

TEST_F(XLSFormatsPageTest, AFontSizeThatIsNoNumberIsTen) {
  OnXLSPage([](TQExport4DialogF* form) {
    auto* size = FindOn<TComboBox>(form, u"cbxXLSFontSize");
    SelectItems(form->XLSFieldsList(), {1});
    // Entry 5 sets the size to 14 first. Had the field stayed at its starting 10, the fallback to
    // 10 could not be told from no change at all.
    ChooseInCombo(size, 5);
    EXPECT_EQ(FormatOf(form->XLSFieldsList(), 1)->Font().Size, 14);
    // Typed keys go to the focused control, and the old text is cleared so that the new text is
    // only "big".
    size->SetFocus();
    size->SetText(u"");
    TTestDriver::TypeText(u"big");
    EXPECT_EQ(FormatOf(form->XLSFieldsList(), 1)->Font().Size, 10);
  });
}

TEST_F(XLSFormatsPageTest, TheBorderButtonGivesAThinBorderAndTakesItAway) {
  OnXLSPage([](TQExport4DialogF* form) {
    TListView* fields = form->XLSFieldsList();
    auto* button = FindOn<TSpeedButton>(form, u"btnBorderTop");
    auto* combo = FindOn<TComboBox>(form, u"cmbBorderTop");
    SelectItems(fields, {0, 1});
    BringIntoView(button);
    button->Click();
    // The combo's entries are in the order of the border style values, so an index and a style can
    // be compared directly.
    EXPECT_EQ(combo->ItemIndex(), bstThin);
    EXPECT_EQ(FormatOf(fields, 0)->Borders().Top.Style, bstThin);
    EXPECT_EQ(FormatOf(fields, 1)->Borders().Top.Style, bstThin);
    ChooseInCombo(combo, bstDouble);
    EXPECT_EQ(FormatOf(fields, 1)->Borders().Top.Style, bstDouble);
    // The button stays down for a double border as well, so the next click removes the border
    // instead of making it thin.
    EXPECT_TRUE(button->Down());
    button->Click();
    EXPECT_EQ(FormatOf(fields, 0)->Borders().Top.Style, bstNone);
    EXPECT_EQ(FormatOf(fields, 1)->Borders().Top.Style, bstNone);
    EXPECT_FALSE(button->Down());
    // The other sides are independent: working the top border leaves the bottom one at none.
    EXPECT_EQ(FormatOf(fields, 0)->Borders().Bottom.Style, bstNone);
  });
}

TEST_F(XLSFormatsPageTest, ABackgroundNeedsAPatternAndNoPatternNeedsAWhiteBackground) {
  OnXLSPage([](TQExport4DialogF* form) {
    TListView* fields = form->XLSFieldsList();
    auto* pattern = FindOn<TComboBox>(form, u"cmbPattern");
    SelectItems(fields, {0, 2});
    PickColorWith(FindOn<TSpeedButton>(form, u"btnFillBackground"), clrYellow);
    // The solid pattern has to reach field 2 as well as field 0, so the coupled change is copied
    // like the picked colour.
    for (Integer i : {0, 2}) {
      EXPECT_EQ(FormatOf(fields, i)->Fill().Background, clrYellow) << i;
      EXPECT_EQ(FormatOf(fields, i)->Fill().Pattern, ptSolid) << i;
    }
    EXPECT_EQ(pattern->ItemIndex(), ptSolid);
    // The coupling runs the other way here: choosing no pattern turns the yellow background white
    // in both fields.
    ChooseInCombo(pattern, ptNone);
    for (Integer i : {0, 2}) {
      EXPECT_EQ(FormatOf(fields, i)->Fill().Pattern, ptNone) << i;
      EXPECT_EQ(FormatOf(fields, i)->Fill().Background, clrWhite) << i;
    }
  });
}

TEST_F(XLSFormatsPageTest, PickingTheSameFontColourAgainCopiesNothing) {
  OnXLSPage([](TQExport4DialogF* form) {
    TListView* fields = form->XLSFieldsList();
    FormatOf(fields, 0)->Font().Color = clrRed;
    FormatOf(fields, 1)->Font().Color = clrBlue;
    SelectItems(fields, {1, 0});  // the first field is the current one
    auto* button = FindOn<TSpeedButton>(form, u"btnFontColor");
    // Red is already the current field's colour, so nothing counts as changed and field 1 keeps
    // its blue. Green differs from red, so the next pick reaches both.
    PickColorWith(button, clrRed);
    EXPECT_EQ(FormatOf(fields, 1)->Font().Color, clrBlue);
    PickColorWith(button, clrGreen);
    EXPECT_EQ(FormatOf(fields, 0)->Font().Color, clrGreen);
    EXPECT_EQ(FormatOf(fields, 1)->Font().Color, clrGreen);
  });
}

TEST_F(XLSFormatsPageTest, TheAggregateTabShowsOnlyForFieldsAndSetsTheFieldsFunction) {
  OnXLSPage([](TQExport4DialogF* form) {
    auto* aggregate = FindOn<TRadioGroup>(form, u"rgXLSFunction");
    EXPECT_TRUE(FindOn<TTabSheet>(form, u"tshXLSAggregate")->TabVisible());
    SelectItems(form->XLSFieldsList(), {2});
    BringIntoView(aggregate);
    aggregate->SetItemIndex(aggSum);
    // The cast relies on the fields list holding TxlsFieldFormat objects; do not reuse it for
    // another list without checking what its items carry.
    EXPECT_EQ(static_cast<TxlsFieldFormat*>(FormatOf(form->XLSFieldsList(), 2))->Aggregate(), aggSum);
    SelectItems(form->XLSFieldsList(), {1});
    // Another field shows its own function, so the sum went to field 2 alone.
    EXPECT_EQ(aggregate->ItemIndex(), aggNone);
    // Shown when the Options tab is picked, the Aggregate sheet goes with its tab.
    SelectItems(form->XLSOptionsList(), {0});
    EXPECT_FALSE(FindOn<TTabSheet>(form, u"tshXLSAggregate")->TabVisible());
    EXPECT_FALSE(FindOn<TTabSheet>(form, u"tshXLSAggregate")->Visible());
    // The Aggregate sheet was the active one, so hiding it has to move the control to a sheet that
    // still has a tab.
    EXPECT_EQ(FindOn<TPageControl>(form, u"pcXLSDataFormat")->ActivePage()->Name(), u"tshXLSFont");
    EXPECT_EQ(form->ActiveXLSFormatList(), form->XLSOptionsList());
  });
}

TEST_F(XLSFormatsPageTest, ResetsLeaveTheCaptionOptionBoldAndEveryFieldPlain) {
  OnXLSPage([](TQExport4DialogF* form) {
    TListView* options = form->XLSOptionsList();
    TListView* fields = form->XLSFieldsList();
    SelectItems(options, {0, 1, 3});
    FindOn<TSpeedButton>(form, u"btnFontItalic")->Click();
    FindOn<TButton>(form, u"btnXLSResetItem")->Click();
    // A reset returns each item to its own default: CAPTION loses the italic but keeps bold, while
    // HEADER ends up without italic.
    EXPECT_TRUE(FormatOf(options, 1)->Font().Style.Contains(xfsBold));
    EXPECT_FALSE(FormatOf(options, 1)->Font().Style.Contains(xfsItalic));
    EXPECT_FALSE(FormatOf(options, 0)->Font().Style.Contains(xfsItalic));

    SelectItems(fields, {0, 3});
    FindOn<TSpeedButton>(form, u"btnFontBold")->Click();
    // The answer is queued before the click, since the box is shown and answered while the click
    // is being handled.
    QueueMessageBoxAnswer(IDNO);
    FindOn<TButton>(form, u"btnXLSResetAll")->Click();
    EXPECT_TRUE(FormatOf(fields, 3)->Font().Style.Contains(xfsBold));
    QueueMessageBoxAnswer(IDYES);
    FindOn<TButton>(form, u"btnXLSResetAll")->Click();
    EXPECT_EQ(ShownMessageBoxes().back().Text, u"All field formats will be reset the default values.\n\rAre you sure?");
    const TxlsFormat plain;
    for (Integer i = 0; i < 4; ++i) EXPECT_TRUE(FormatOf(fields, i)->IsEqual(&plain)) << i;
    // The item at the current item's place is the one selected after.
    EXPECT_EQ(fields->SelCount(), 1);
    EXPECT_TRUE(fields->Items()->Item(3)->Selected());

    form->ResetAllXLSFormats();
    // CAPTION's default is not the plain format, so it is checked by its bold, while HEADER can be
    // compared with a default-constructed format.
    EXPECT_TRUE(FormatOf(options, 1)->Font().Style.Contains(xfsBold));
    EXPECT_TRUE(FormatOf(options, 0)->IsEqual(&plain));
  });
}

TEST_F(XLSFormatsPageTest, TheFieldsListFollowsTheExportedFieldsInTheirOrder) {
  OnXLSPage([](TQExport4DialogF* form) {
    TListView* fields = form->XLSFieldsList();
    // Size 16 marks Amount's format, so it can be recognised after the list is rearranged.
    FormatOf(fields, 2)->Font().Size = 16;  // Amount's format moves with it
    auto* exported = FindOn<TListView>(form, u"lstExportedFields");
    // Name moves back to the available list; Remark joins, then goes first.
    exported->Items()->Item(1)->SetSelected(true);
    FindOn<TButton>(form, u"bDelOneExportedField")->Click();
    auto* available = FindOn<TListView>(form, u"lstAvailableFields");
    // Each item's selection is set either way, so anything already selected, such as the field
    // just moved over, is dropped and Remark alone is added.
    for (Integer i = 0; i < available->Items()->Count(); ++i)
      available->Items()->Item(i)->SetSelected(available->Items()->Item(i)->Caption() == u"Remark");
    FindOn<TButton>(form, u"bAddOneExportedField")->Click();
    // Exported fields come first, in export order, and the one left out goes to the end with image
    // 0. Amount moves from place 2 to place 1 and brings its size 16 along.
    EXPECT_EQ(Captions(fields), (std::vector<String>{u"ID", u"Amount", u"Remark", u"Name"}));
    std::vector<Integer> images;
    for (Integer i = 0; i < 4; ++i) images.push_back(fields->Items()->Item(i)->ImageIndex());
    EXPECT_EQ(images, (std::vector<Integer>{1, 1, 1, 0}));
    EXPECT_EQ(FormatOf(fields, 1)->Font().Size, 16);
  });
}

}  // namespace
}  // namespace QExport4Test
