/*
 * Drives a small report list view through a headless window system and checks its events, hit
 * testing, mouse and key handling, sorting, caption search and painting. Each test gets a new form
 * that owns the view, with four items and a zero-width middle column. Handlers attached at the end
 * of the set-up write into one event list, which tests clear just before the step they measure.
 * Input arrives as messages sent to the view or through the test driver, and painting is checked
 * by reading pixels back from a bitmap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Clock.h"
#include "tests/platform/TestSupport.h"

namespace {

// Holds the form, the view and the recorded events for one test. The form owns the view, so only
// the form is ever deleted.
class ListViewTest : public ::testing::Test {
protected:
  // Runs once before the first test, because the forms and controls made in SetUp need a window
  // system in place.
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  // The handlers go on last, so adding the columns and items leaves nothing in the event list. The
  // columns take 60 + 0 + 50 = 110 pixels: "Name" covers x 0 to 59 and "Unit" x 60 to 109.
  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 320, 240);
    view = new TListView(form);
    view->SetParent(form);
    view->SetBounds(10, 10, 250, 150);
    view->SetViewStyle(vsReport);
    // A hidden middle column: its sub-item is kept but takes no room.
    const struct { const char16_t* caption; Integer width; } columns[] = {{u"Name", 60}, {u"Hidden", 0}, {u"Unit", 50}};
    for (const auto& c : columns) {
      TListColumn* col = view->Columns()->Add();
      col->SetCaption(c.caption);
      col->SetWidth(c.width);
    }
    // Each item gets two sub-items, "x" for the hidden column and "N" for "Unit"; without the
    // first, "N" would belong to the hidden column.
    for (const char16_t* s : {u"a", u"b", u"c", u"d"}) {
      TListItem* item = view->Items()->Add();
      item->SetCaption(s);
      item->SubItems()->Add(u"x");
      item->SubItems()->Add(u"N");
    }
    form->Show();
    // Asked before every kind of change, but only state changes are written down. A caption change
    // on the refused item is therefore blocked without leaving an entry.
    view->OnChanging = [this](TObject*, TListItem* item, TItemChange change, bool& allow) {
      if (change == ctState) events.push_back(u"changing " + item->Caption());
      allow = item != refused;
    };
    // Runs after the change, so a caption change is recorded under the new caption.
    view->OnChange = [this](TObject*, TListItem* item, TItemChange change) {
      events.push_back((change == ctState ? u"state " : change == ctText ? u"text " : u"image ") + item->Caption());
    };
    view->OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
      events.push_back((selected ? u"select " : u"deselect ") + item->Caption());
    };
  }
  // A test may have deleted the form already and set it to null, in which case this does nothing.
  void TearDown() override { delete form; }

  TListItem* Item(Integer i) { return view->Items()->Item(i); }
  // The middle of a row, in the view's client coordinates. With a header of 18 and rows of 16, row
  // 2 gives 18 + 32 + 8 = 58. It holds only while the view is not scrolled; rows past the last
  // item give points on empty space.
  Integer RowY(Integer row) { return view->HeaderHeight() + row * view->RowHeight() + view->RowHeight() / 2; }
  // The left button's flag is set on the press and gone on the release, as in real mouse messages.
  // Shift or Ctrl is passed in keys and stays down through both.
  void Click(Integer x, Integer y, WPARAM keys = 0) {
    view->Perform(WM_LBUTTONDOWN, MK_LBUTTON | keys, MakeLParam(x, y));
    view->Perform(WM_LBUTTONUP, keys, MakeLParam(x, y));
  }
  // Joins the captions in item order, so that one string shows both the order and which items are
  // left.
  String Captions() {
    String out;
    for (Integer i = 0; i < view->Items()->Count(); ++i) out += Item(i)->Caption();
    return out;
  }

  // Time moves only when a test moves it: the timers a click starts (a slow second click edits the
  // label) never fire because a busy machine was slow between two steps.
  TTestClock stillClock;
  TForm* form = nullptr;
  TListView* view = nullptr;
  // The item whose changes OnChanging turns down; while it is null, every change is allowed.
  TListItem* refused = nullptr;
  std::vector<String> events;
};

TEST_F(ListViewTest, SelectingInCodeReportsTheOldItemsDeselectionFirst) {
  Item(0)->SetSelected(true);
  events.clear();
  Item(2)->SetSelected(true);
  // In single selection the old item goes through its whole sequence before the new one is even
  // asked about. Each item gives three entries: the question, the state change, then the selection
  // event.
  EXPECT_EQ(events, (std::vector<String>{u"changing a", u"state a", u"deselect a", u"changing c", u"state c", u"select c"}));
  EXPECT_EQ(view->Selected(), Item(2));
  EXPECT_EQ(view->SelCount(), 1);
  events.clear();
  Item(2)->SetSelected(true);  // no change, no event
  EXPECT_TRUE(events.empty());
  Item(2)->SetCaption(u"C");
  // Only one entry, since the handler does not record the question for text changes.
  EXPECT_EQ(events, (std::vector<String>{u"text C"}));
}

// The refusal covers the text as well as the state: the selection stays empty and the caption
// stays "b".
TEST_F(ListViewTest, ARefusedChangeLeavesTheStateAsItWas) {
  refused = Item(1);
  Item(1)->SetSelected(true);
  EXPECT_FALSE(Item(1)->Selected());
  EXPECT_EQ(view->Selected(), nullptr);
  Item(1)->SetCaption(u"B");
  EXPECT_EQ(Item(1)->Caption(), u"b");
}

TEST_F(ListViewTest, MultiSelectKeepsFocusApartFromTheSelection) {
  view->SetMultiSelect(true);
  Item(0)->SetSelected(true);
  Item(2)->SetSelected(true);
  // Moving the focus in code selects nothing, so the count below stays at 2.
  Item(1)->SetFocused(true);
  EXPECT_EQ(view->SelCount(), 2);
  EXPECT_EQ(view->Selected(), Item(0));
  EXPECT_EQ(view->ItemFocused(), Item(1));
  EXPECT_FALSE(Item(1)->Selected());
  // The search starts after the item given, so item 0, though selected itself, is not the answer,
  // and from item 2 nothing is left to find.
  EXPECT_EQ(view->GetNextItem(Item(0), sdAll, {isSelected}), Item(2));
  EXPECT_EQ(view->GetNextItem(Item(2), sdAll, {isSelected}), nullptr);
  // An item must hold all the states asked for. Items 0 and 2 are selected and item 1 is focused,
  // but none is both.
  EXPECT_EQ(view->GetNextItem(nullptr, sdAll, {isSelected, isFocused}), nullptr);
  Item(3)->SetFocused(true);  // focus moves: one focused item at a time
  EXPECT_FALSE(Item(1)->Focused());
  // Back to single selection: only the first selected item stays.
  view->SetMultiSelect(false);
  EXPECT_EQ(view->SelCount(), 1);
  EXPECT_TRUE(Item(0)->Selected());
}

TEST_F(ListViewTest, GetItemAtFollowsRowsColumnsAndRowSelect) {
  struct Case { Integer x, y; bool rowSelect; Integer expected; };
  // The points follow from the widths: 59 is the last pixel of "Name", 70 lies in "Unit" because
  // the hidden column takes no room, and 200 is past the 110 pixels the columns fill. RowSelect
  // widens the hit to the columns' end but no further.
  const Case cases[] = {
      {5, 2, false, -1},               // the header
      {5, RowY(0), false, 0},
      {59, RowY(3), false, 3},         // last pixel of the first column
      {70, RowY(1), false, -1},        // a sub-item without RowSelect
      {70, RowY(1), true, 1},
      {200, RowY(1), true, -1},        // past the columns
      {5, RowY(4), false, -1},         // below the last row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.rowSelect);
    view->SetRowSelect(c.rowSelect);
    TListItem* item = view->GetItemAt(c.x, c.y);
    EXPECT_EQ(item != nullptr ? item->Index() : -1, c.expected);
  }
  view->SetShowColumnHeaders(false);
  EXPECT_EQ(view->HeaderHeight(), 0);
  // With the header gone the first row starts at the top, so y = 1, which fell on the header
  // before, now hits item 0.
  EXPECT_EQ(view->GetItemAt(5, 1), Item(0));
}

TEST_F(ListViewTest, ClicksSelectFocusToggleAndExtend) {
  // This plain click also sets the anchor for the Shift click below.
  Click(5, RowY(1));
  EXPECT_EQ(view->Selected(), Item(1));
  EXPECT_EQ(view->ItemFocused(), Item(1));
  view->SetMultiSelect(true);
  // Extends from the anchor at row 1 to row 3, which makes three items. The anchor outlasts the
  // switch to multiple selection.
  Click(5, RowY(3), MK_SHIFT);
  EXPECT_EQ(view->SelCount(), 3);
  EXPECT_EQ(view->ItemFocused(), Item(3));
  // Ctrl toggles the one item under the pointer, leaving rows 1 and 3 selected.
  Click(5, RowY(2), MK_CONTROL);
  EXPECT_FALSE(Item(2)->Selected());
  EXPECT_EQ(view->SelCount(), 2);
  Click(5, RowY(3) + 3 * view->RowHeight());  // empty space clears the selection
  EXPECT_EQ(view->SelCount(), 0);
}

TEST_F(ListViewTest, CheckBoxClicksToggleAndReportWithoutSelecting) {
  view->SetCheckboxes(true);
  // Cleared after the boxes are turned on, so that only the click's own events remain.
  events.clear();
  // With check boxes shown, x = 5 falls on the box and no longer on the caption.
  Click(5, RowY(2));
  EXPECT_TRUE(Item(2)->Checked());
  EXPECT_FALSE(Item(2)->Selected());
  // No "select c" follows: the click on the box changes the check and nothing else.
  EXPECT_EQ(events, (std::vector<String>{u"changing c", u"state c"}));
  Click(5, RowY(2));
  EXPECT_FALSE(Item(2)->Checked());
}

TEST_F(ListViewTest, ColumnClickFindsTheColumnPastAZeroWidthOne) {
  std::vector<Integer> clicked;
  // Records the column's index, which counts the hidden column too; "Unit" is therefore 2 and not
  // 1.
  view->OnColumnClick = [&](TObject*, TListColumn* column) { clicked.push_back(column->Index()); };
  TTestDriver::Click(view, 10, 2);
  TTestDriver::Click(view, 65, 2);  // the hidden column has no room: this is "Unit"
  TTestDriver::Click(view, 200, 2);  // beyond the columns
  EXPECT_EQ(clicked, (std::vector<Integer>{0, 2}));
}

// The counter goes up for each payload made and down in its destructor, so it shows how many are
// still to be freed.
TEST_F(ListViewTest, EveryItemGoesThroughOnDeletionSoItsDataCanBeFreed) {
  Integer live = 0;
  struct Payload { Integer* counter; ~Payload() { --*counter; } };
  for (Integer i = 0; i < view->Items()->Count(); ++i) {
    ++live;
    Item(i)->SetData(new Payload{&live});
  }
  // The item holds only an untyped pointer, so the cast back is needed for the destructor, and
  // with it the count, to run.
  view->OnDeletion = [](TObject*, TListItem* item) { delete static_cast<Payload*>(item->Data()); };
  view->Items()->Delete(1);
  EXPECT_EQ(live, 3);
  EXPECT_EQ(Captions(), u"acd");
  // Three items are left after the first deletion, so 2 is the last valid index and 3 is refused.
  EXPECT_EQ(MessageOf([&] { view->Items()->Delete(3); }), u"List index out of bounds (3)");
  // Deleted inside the test because the payloads point at the local counter; waiting for TearDown
  // would have them write to it after it is gone.
  delete form;  // the rest go with the control
  // Keeps TearDown from deleting the form a second time.
  form = nullptr;
  EXPECT_EQ(live, 0);
}

TEST_F(ListViewTest, SortingUsesTheCallbackThenOnCompareThenCaptions) {
  for (Integer i = 0; i < 4; ++i) Item(i)->SetCaption(String(1, static_cast<Char>(u"cAdb"[i])));
  view->AlphaSort();
  EXPECT_EQ(Captions(), u"Abcd");  // without regard to case
  // Compares the other way round, so the order is reversed. The comparison goes by character code,
  // which puts the capital "A" below the small letters and so last.
  view->OnCompare = [](TObject*, TListItem* a, TListItem* b, Integer, Integer& compare) {
    compare = b->Caption().compare(a->Caption());
  };
  view->AlphaSort();
  EXPECT_EQ(Captions(), u"dcbA");
  // The first two arguments are the items themselves, passed as integers. The third is the number
  // given to CustomSort, used here as a direction: 1 keeps the order ascending. OnCompare is still
  // set and would give "dcbA", so the result shows that the callback goes first.
  view->CustomSort([](LPARAM a, LPARAM b, LPARAM data) {
    const auto* x = reinterpret_cast<TListItem*>(a);
    const auto* y = reinterpret_cast<TListItem*>(b);
    return static_cast<Integer>(data) * x->Caption().compare(y->Caption());
  }, 1);
  EXPECT_EQ(Captions(), u"Abcd");
}

TEST_F(ListViewTest, InsertPlacesItemsAndRefusesBadIndexes) {
  view->Items()->Insert(0)->SetCaption(u"z");
  // There are five items by now, so index 5 is the end and the item is appended. Index 7 below is
  // refused because the count is then six.
  view->Items()->Insert(5)->SetCaption(u"e");
  EXPECT_EQ(Captions(), u"zabcde");
  EXPECT_EQ(MessageOf([&] { view->Items()->Insert(7); }), u"List index out of bounds (7)");
  // An item inserted at the front has moved the others along, and each index must follow.
  EXPECT_EQ(Item(3)->Index(), 3);
}

TEST_F(ListViewTest, ArrowKeysMoveSelectionAndFocusAndSpaceTogglesTheCheck) {
  view->SetFocus();
  // Sends the press and the release, as one full stroke of the key.
  auto key = [&](Word vk) {
    DeliverKeyMessage(view, WM_KEYDOWN, vk, 0);
    DeliverKeyMessage(view, WM_KEYUP, vk, 0);
  };
  // Each step starts where the last one ended. Down from the last item and Up from the first leave
  // the selection where it is.
  const struct { Word vk; Integer expected; } steps[] = {
      {VK_DOWN, 0},  // nothing focused: the first item
      {VK_DOWN, 1}, {VK_END, 3}, {VK_DOWN, 3},  // stops at the last
      {VK_HOME, 0}, {VK_UP, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.vk);
    key(step.vk);
    EXPECT_EQ(view->ItemFocused(), Item(step.expected));
    EXPECT_EQ(view->Selected(), Item(step.expected));
    EXPECT_EQ(view->SelCount(), 1);
  }
  view->SetCheckboxes(true);
  // The keys left the focus on item 0, so that is the box the space bar ticks.
  key(VK_SPACE);
  EXPECT_TRUE(Item(0)->Checked());
}

TEST_F(ListViewTest, TypedCharactersSearchTheCaptionsUntilAPause) {
  // Advanced by hand, so the pause between characters is exact to the millisecond.
  TTestClock clock;
  view->Items()->Clear();
  for (const char16_t* s : {u"Alpha", u"beta", u"Bravo", u"Charlie", u"bravado", u"Brave"}) view->Items()->Add()->SetCaption(s);
  // With several selected items possible, the count of 1 checked below shows that a search
  // replaces the selection instead of adding to it.
  view->SetMultiSelect(true);
  Item(3)->SetSelected(true);
  Item(3)->SetFocused(true);
  view->SetFocus();
  const Int64 pause = IncrementalSearchPause();
  struct Step {
    Int64 wait;  // milliseconds since the previous character
    const char16_t* typed;
    const char16_t* found;  // the selected and focused item
  };
  // The indexes are Alpha 0, beta 1, Bravo 2, Charlie 3, bravado 4 and Brave 5, with Charlie
  // focused at the start. "bravado" still fits as far as "brav"; only the last letter of "brave"
  // moves on to item 5. In "bb" each repeated letter takes one step, from Bravo to bravado and on
  // to Brave.
  const Step steps[] = {
      {0, u"b", u"bravado"},          // one letter: from past the focused item (Charlie)
      {pause, u"r", u"bravado"},      // just within the pause: "br" still fits the current item
      {0, u"ave", u"Brave"},
      {0, u"x", u"Brave"},            // "bravex" fits nothing: the selection stays
      {pause + 1, u"B", u"beta"},     // a new search, from past the current item, round the end
      {0, u"b", u"Bravo"},            // the same letter again steps on through its items
      {0, u"bb", u"Brave"},
      {0, u"b", u"beta"},
      {pause + 1, u"c", u"Charlie"},
      {pause + 1, u"bet", u"beta"},   // "be" fits nothing after bravado: round the end to beta
      {pause + 1, u" ", u"beta"},     // the space selects: it searches nothing
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(UTF8Encode(s.typed));
    // The wait comes before the typing, so it measures the gap since the previous step's last
    // character.
    clock.Advance(s.wait);
    TTestDriver::TypeText(s.typed);
    EXPECT_EQ(view->Selected()->Caption(), String(s.found));
    EXPECT_EQ(view->ItemFocused(), view->Selected());
    EXPECT_EQ(view->SelCount(), 1);
  }
}

TEST_F(ListViewTest, RowSelectHighlightsTheWholeRowAndTheHeaderIsAButtonFace) {
  view->SetRowSelect(true);
  view->SetFocus();
  Item(1)->SetSelected(true);
  TBitmap bitmap;
  bitmap.SetSize(260, 160);
  view->PaintTo(bitmap.Canvas(), 0, 0);
  // PaintTo draws the control with its border, so client coordinates are shifted by this much in
  // the bitmap.
  const Integer frame = 2;
  EXPECT_EQ(bitmap.Canvas()->Pixels(frame + 100, frame + RowY(1)), ColorToRGB(clHighlight));  // the Unit cell
  EXPECT_EQ(bitmap.Canvas()->Pixels(frame + 100, frame + RowY(2)), ColorToRGB(clWindow));
  EXPECT_EQ(bitmap.Canvas()->Pixels(frame + 200, frame + RowY(1)), ColorToRGB(clWindow));  // past the columns
  // At x = 150 the header is past the last column, so its face is shown to run on over the unused
  // width.
  EXPECT_EQ(bitmap.Canvas()->Pixels(frame + 150, frame + view->HeaderHeight() / 2), ColorToRGB(clBtnFace));
}

TEST_F(ListViewTest, ACustomDrawerColoursAnItemsTextsOrDrawsTheItemItself) {
  // Keeps each caption with the state passed for it, in the order of painting.
  std::vector<std::pair<String, TCustomDrawState>> asked;
  view->OnCustomDrawItem = [&](TCustomListView* Sender, TListItem* Item, TCustomDrawState State, bool& DefaultDraw) {
    asked.emplace_back(Item->Caption(), State);
    // Item b sets yellow and red on the shared canvas, so c and d would take them over if the
    // colours were not set afresh for each item.
    EXPECT_EQ(Sender->Canvas()->Brush()->Color(), view->Color()) << "each item starts from the control's colours";
    if (Item->Caption() == u"b") {
      Sender->Canvas()->Brush()->SetColor(clYellow);
      Sender->Canvas()->Font()->SetColor(clRed);
    } else if (Item->Caption() == u"c") {
      // With DefaultDraw off, the view adds nothing of its own; this handler draws nothing either,
      // so the row stays plain window colour.
      DefaultDraw = false;
    }
  };
  view->SetFocus();
  Item(0)->SetSelected(true);
  view->SetItemFocused(Item(0));
  TBitmap bitmap;
  bitmap.SetSize(260, 160);
  view->PaintTo(bitmap.Canvas(), 0, 0);
  const Integer frame = 2;
  // Counts pixels over the 110 pixels the columns fill and 11 lines around the row's middle, 1210
  // in all. A blank row must reach that full number, while for text any match above 0 is enough.
  auto count = [&](Integer Row, TColor Colour) {
    int n = 0;
    for (Integer x = frame; x < frame + 110; ++x)
      for (Integer y = frame + RowY(Row) - 5; y <= frame + RowY(Row) + 5; ++y)
        n += bitmap.Canvas()->Pixels(x, y) == ColorToRGB(Colour);
    return n;
  };
  EXPECT_EQ(bitmap.Canvas()->Pixels(frame + 100, frame + RowY(1)), ColorToRGB(clYellow)) << "b's Unit cell";
  EXPECT_GT(count(1, clRed), 0) << "b's texts in red";
  EXPECT_EQ(count(2, clWindow), 110 * 11) << "c drawn by its drawer alone: here, not at all";
  EXPECT_EQ(bitmap.Canvas()->Pixels(frame + 100, frame + RowY(3)), ColorToRGB(clWindow));
  EXPECT_GT(count(0, clHighlight), 0) << "a selected item keeps its highlight";
  // Guards the reads of the first entries below.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].first, u"a");
  EXPECT_TRUE(asked[0].second.Contains(cdsSelected));
  EXPECT_TRUE(asked[0].second.Contains(cdsFocused));
  EXPECT_FALSE(asked[1].second.Contains(cdsSelected));
}

TEST_F(ListViewTest, ShiftExtendsCtrlMovesTheFocusAloneAndRightClicksKeepASelection) {
  view->SetMultiSelect(true);
  // One letter per item, "x" for selected and "." for not, so each check shows the whole
  // selection.
  auto selected = [&] {
    String out;
    for (Integer i = 0; i < view->Items()->Count(); ++i) out += Item(i)->Selected() ? u"x" : u".";
    return out;
  };
  // Sets the anchor at row 0: two Shift+Down strokes reach "xxx.", and one Shift+Up shrinks the
  // range to rows 0 and 1.
  TTestDriver::Click(view, 5, RowY(0));
  TTestDriver::Key(VK_DOWN, {ssShift});
  TTestDriver::Key(VK_DOWN, {ssShift});
  EXPECT_EQ(selected(), u"xxx.");
  TTestDriver::Key(VK_UP, {ssShift});  // the range follows the focus back toward its anchor
  EXPECT_EQ(selected(), u"xx..");
  // The focus is on row 1, so two strokes with Ctrl take it to row 3 while the selection stays
  // "xx..".
  TTestDriver::Key(VK_DOWN, {ssCtrl});
  TTestDriver::Key(VK_DOWN, {ssCtrl});
  EXPECT_EQ(view->ItemFocused(), Item(3));
  EXPECT_EQ(selected(), u"xx..");
  // Toggles the focused item alone, which is how row 3 joins the selection with row 2 left out.
  TTestDriver::Key(VK_SPACE, {ssCtrl});
  EXPECT_EQ(selected(), u"xx.x");
  TTestDriver::Click(view, 5, RowY(2), mbLeft, {ssCtrl});
  EXPECT_EQ(selected(), u"xxxx");
  // A right click inside the selection keeps it; outside, it selects that item alone; on empty
  // space it drops it (with Ctrl it keeps it), so the menu there is the view's own.
  TTestDriver::Click(view, 5, RowY(1), mbRight);
  EXPECT_EQ(selected(), u"xxxx");
  // The right click keeps the selection but still moves the focus to the item under the pointer.
  EXPECT_EQ(view->ItemFocused(), Item(1));
  TTestDriver::Click(view, 5, RowY(3) + 3 * view->RowHeight(), mbRight, {ssCtrl});  // empty space
  EXPECT_EQ(selected(), u"xxxx");
  TTestDriver::Click(view, 5, RowY(3) + 3 * view->RowHeight(), mbRight);
  EXPECT_EQ(selected(), u"....");
  // Selects row 0 first, so that the right click on row 2 has an earlier selection to replace.
  TTestDriver::Click(view, 5, RowY(0), mbLeft, {ssCtrl});
  TTestDriver::Click(view, 5, RowY(2), mbRight);
  EXPECT_EQ(selected(), u"..x.");
}

}  // namespace
