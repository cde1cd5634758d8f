// The owner-drawn check box and radio group: who hears of a change, the keyboard and the mouse,
// the radio group's layout and hit test, and groups too small for their items.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charting/base/iCheckBox.h"
#include "charting/base/iRadioGroup.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"

namespace {

// Gives each test an empty shown form. Controls come from Place and are owned by the form, and
// Heard collects their events until the test clears it between steps.
class CheckRadioTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
    TTestDriver::ProcessMessages();
  }
  void TearDown() override {
    delete Form;
    TTestDriver::ProcessMessages();
  }
  template <class T>
  T* Place(Integer Left, Integer Top, Integer Width, Integer Height) {
    auto* control = new T(Form);
    control->SetParent(Form);
    control->SetBounds(Left, Top, Width, Height);
    TTestDriver::ProcessMessages();
    return control;
  }
  // Records which of OnChange, OnChangeUser and OnChangeProtected fired, in order.
  template <class T>
  void Listen(T* Control) {
    // The handlers write to this fixture's Heard, so two controls listened to in one test would
    // share a single sequence.
    Control->OnChange = [this](TObject*) { Heard.push_back("change"); };
    Control->OnChangeUser = [this](TObject*) { Heard.push_back("user"); };
    Control->OnChangeProtected = [this](TObject*, const String& Name) { Heard.push_back("protected " + UTF8Encode(Name)); };
  }

  TForm* Form = nullptr;
  std::vector<std::string> Heard;
};

using Events = std::vector<std::string>;

// A change made by the program is reported as protected and then change. The same change made by
// mouse or keyboard adds user at the end.
TEST_F(CheckRadioTest, CheckBoxReportsProgramChangesAndUserChangesApart) {
  auto* box = Place<TiCheckBox>(10, 10, 120, 20);
  // Keeps the box at the placed 120 by 20, so the points used below stay inside or outside it
  // whatever the caption.
  box->SetAutoSize(false);
  Listen(box);

  box->SetChecked(true);
  EXPECT_EQ((Events{"protected Checked", "change"}), Heard);
  Heard.clear();
  box->SetChecked(true);  // no change, no report
  EXPECT_TRUE(Heard.empty());

  TTestDriver::Click(box, 5, 5);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ((Events{"protected Checked", "change", "user"}), Heard);
  Heard.clear();

  box->SetFocus();
  TTestDriver::Key(VK_SPACE);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ((Events{"protected Checked", "change", "user"}), Heard);
  Heard.clear();

  // Pressed inside, released outside: no toggle.
  TTestDriver::MouseDown(box, 5, 5);
  // 300 lies beyond the box's width of 120.
  TTestDriver::MouseUp(box, 300, 5);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(Heard.empty());

  // The edit hook can refuse.
  box->OnRequestEdit = [](TObject*, const String& Name, bool& CanEdit) { CanEdit = Name != u"Checked"; };
  // The hook refuses only the property named Checked. A refused click leaves the state alone and
  // reports nothing.
  TTestDriver::Click(box, 5, 5);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(Heard.empty());
}

TEST_F(CheckRadioTest, CheckBoxSizesItselfToItsCaption) {
  auto* box = Place<TiCheckBox>(100, 10, 97, 17);
  box->SetCaption(u"A much longer caption");
  // The caption is measured on a separate bitmap with the box's own font, so the expected size
  // does not come from the control under test.
  TBitmap scratch(1, 1);
  scratch.Canvas()->SetFont(box->Font());
  const Integer width = scratch.Canvas()->TextWidth(u"A much longer caption") + 20;
  EXPECT_EQ(width, box->Width());
  EXPECT_EQ(scratch.Canvas()->TextHeight(u"A much longer caption") + 4, box->Height());
  EXPECT_EQ(100, box->Left());

  // With the text on the left of the box the right edge stays put.
  box->SetAlignment(taLeftJustify);
  // Taken after the alignment is set, so only the effect of the new caption is compared.
  const Integer right = box->Left() + box->Width();
  box->SetCaption(u"Short");
  EXPECT_EQ(right, box->Left() + box->Width());
  EXPECT_LT(box->Width(), width);
}

TEST_F(CheckRadioTest, CheckBoxDrawsTheTickOnlyWhenChecked) {
  auto* box = Place<TiCheckBox>(10, 10, 120, 20);
  box->SetAutoSize(false);
  // Paints straight into a bitmap, with no messages needed, and counts black pixels for x 2 to 10
  // and y 3 to 15, inside the box's frame.
  auto blackInBox = [&] {
    TBitmap picture(box->Width(), box->Height());
    box->iPaintTo(picture.Canvas());
    Integer black = 0;
    for (Integer y = 3; y < 16; ++y)
      for (Integer x = 2; x < 11; ++x) black += picture.Canvas()->Pixels(x, y) == clBlack;
    return black;
  };
  // Zero when unchecked shows that neither frame nor caption reaches the counted area, so the
  // pixels counted later belong to the tick.
  EXPECT_EQ(0, blackInBox());
  box->SetChecked(true);
  EXPECT_GE(blackInBox(), 15);  // three strokes of about eight pixels
}

TEST_F(CheckRadioTest, RadioGroupFillsColumnsTopToBottomAndHitsItsItems) {
  auto* group = Place<TiRadioGroup>(10, 10, 200, 120);
  for (const char16_t* item : {u"a", u"b", u"c", u"d", u"e"}) group->Items()->Add(item);
  group->SetColumns(2);
  group->SetColumns(0);  // ignored
  EXPECT_EQ(2, group->Columns());
  TBitmap picture(200, 120);
  group->iPaintTo(picture.Canvas());  // lays the items out

  const Integer h = picture.Canvas()->TextHeight(u"ABC");
  // The division is done in integers before it is stored as a double. With a text height of 16 it
  // gives (120 - 16 - 4) / 3 = 33, not 33.33.
  const double rowSpacing = (120 - h - h / 4) / 3;  // three rows
  // nearbyint rounds halves to the even number by default. With a text height of 16, 16 + 16.5 =
  // 32.5 becomes 32, and the third row then starts at 98.
  const Integer rowStart = static_cast<Integer>(std::nearbyint(h + rowSpacing / 2));
  // 14 is the left indent, so a column is 186 / 2 = 93 wide and the second one starts at 107.
  const double colSpacing = (200 - 14) / 2;
  for (Integer i = 0; i < 5; ++i) {
    // Five items in two columns need three rows: items 0 to 2 fill the first column, 3 and 4 the
    // second. Item 4 is row 1, column 1.
    const Integer row = i % 3, column = i / 3;
    const Integer x = 14 + static_cast<Integer>(std::nearbyint(column * colSpacing));
    const Integer y = rowStart + static_cast<Integer>(std::nearbyint(row * rowSpacing));
    EXPECT_EQ(i, group->ItemAtPos(x + 20, y)) << i;
  }

  Listen(group);
  const Integer rowThree = rowStart + static_cast<Integer>(std::nearbyint(2 * rowSpacing));
  // x = 40 is in the first column, so the third row is item 2.
  TTestDriver::Click(group, 40, rowThree);
  EXPECT_EQ(2, group->ItemIndex());
  EXPECT_EQ((Events{"protected ItemIndex", "change", "user"}), Heard);
  Heard.clear();
  // Pressed on one item and released on another: nothing.
  TTestDriver::MouseDown(group, 40, rowThree);
  TTestDriver::MouseUp(group, 40, rowStart);
  EXPECT_EQ(2, group->ItemIndex());
  EXPECT_TRUE(Heard.empty());
}

TEST_F(CheckRadioTest, RadioGroupHoldsItemIndexToItsItemsAndArrowsWrapAsProgramChanges) {
  auto* group = Place<TiRadioGroup>(10, 10, 120, 100);
  group->Items()->Add(u"one");
  group->Items()->Add(u"two");
  group->Items()->Add(u"three");
  // Too large an index is held to the last of the three items, and anything below -1 becomes -1,
  // no selection.
  group->SetItemIndex(10);
  EXPECT_EQ(2, group->ItemIndex());
  group->SetItemIndex(-5);
  EXPECT_EQ(-1, group->ItemIndex());

  Listen(group);
  group->SetFocus();
  TTestDriver::Key(VK_UP);  // with no selection, up changes nothing
  EXPECT_EQ(-1, group->ItemIndex());
  // Down from no selection picks the first item. Up from there wraps to the last, and the next
  // down wraps back to the first.
  TTestDriver::Key(VK_DOWN);
  EXPECT_EQ(0, group->ItemIndex());
  TTestDriver::Key(VK_UP);
  EXPECT_EQ(2, group->ItemIndex());
  Heard.clear();
  TTestDriver::Key(VK_DOWN);
  EXPECT_EQ(0, group->ItemIndex());
  EXPECT_EQ((Events{"protected ItemIndex", "change"}), Heard);  // not a user change
  EXPECT_TRUE(group->Focused());  // the arrows stayed with the group

  // Deleted from the end so that the remaining indexes stay valid. With the last item gone, the
  // selection has to fall back to -1.
  group->Items()->Delete(2);
  group->Items()->Delete(1);
  group->Items()->Delete(0);
  EXPECT_EQ(-1, group->ItemIndex());
}

TEST_F(CheckRadioTest, RadioGroupWithoutItemsOrRoomPaintsAndIgnoresClicks) {
  struct Case {
    Integer height;
    Integer items;
    Integer columns;
    Integer width;
  };
  // Each row is height, items, columns, width. The heights go down to 4, less than a line of text,
  // and the last width of 10 is narrower than the items' left indent of 14.
  const Case cases[] = {{60, 0, 1, 97}, {17, 0, 1, 97}, {17, 3, 1, 97}, {4, 2, 1, 97}, {40, 3, 2, 10}};
  for (const Case& c : cases) {
    auto* group = Place<TiRadioGroup>(10, 10, c.width, c.height);
    for (Integer i = 0; i < c.items; ++i) group->Items()->Add(u"item");
    group->SetColumns(c.columns);
    // Compared with the value before the click, so the test depends only on the click changing
    // nothing.
    const Integer before = group->ItemIndex();
    TBitmap picture(c.width, c.height);
    EXPECT_NO_THROW(group->iPaintTo(picture.Canvas())) << c.height << " " << c.items;
    TTestDriver::Click(group, c.width / 2, c.height / 2);
    EXPECT_EQ(before, group->ItemIndex()) << c.height << " " << c.items;
    // Removed at once, so the next group at the same place is not sharing the form with this one
    // when it is clicked.
    delete group;
  }
}

}  // namespace
