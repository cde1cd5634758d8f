/*
 * Checks the list box at two levels: the window-free TListModel by direct calls, and TListBox as a
 * live control on a headless window system. The control tests share a fixture with a form, a
 * recording panel and a list of eight 16-pixel rows, four of them in view. Input goes in as window
 * messages or through TTestDriver; results are read back from the list's properties, the event log
 * and the commands that the panel saw. Selection and scroll position carry over within a test, so
 * the order of the steps is part of what is checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "tests/platform/TestSupport.h"

namespace {

// Flattens the model into its item texts in index order, so that a whole list can be compared in
// one expectation.
std::vector<String> Texts(const TListModel& m) {
  std::vector<String> out;
  for (Integer i = 0; i < m.Count(); ++i) out.push_back(m.Item(i).Text);
  return out;
}

// ---- the list model -------------------------------------------------------------------------

TEST(ListModel, SortedAddFindsItsPlaceWithoutRegardToCaseAndAfterEqualItems) {
  // Positions are those at the moment of the call: "pear" goes to 0 in the empty list, "Apple"
  // goes before it, also at 0, and "banana" lands between them at 1.
  TListModel m;
  m.SetSorted(true);
  EXPECT_EQ(m.Add(u"pear"), 0);
  EXPECT_EQ(m.Add(u"Apple"), 0);
  EXPECT_EQ(m.Add(u"banana"), 1);
  EXPECT_EQ(m.Add(u"APPLE"), 1);  // after the equal "Apple"
  EXPECT_EQ(Texts(m), (std::vector<String>{u"Apple", u"APPLE", u"banana", u"pear"}));
  // Insert keeps its position even in a sorted list; past the end it fails.
  EXPECT_EQ(m.Insert(0, u"zebra"), 0);
  // The list holds five items by now, so 9 is refused with -1 as the result. As a position, -1
  // means append, which gives index 5.
  EXPECT_EQ(m.Insert(9, u"x"), -1);
  EXPECT_EQ(m.Insert(-1, u"end"), 5);
}

TEST(ListModel, TurningSortingOnSortsAndKeepsTheCaretOnItsItem) {
  TListModel m;
  for (const char16_t* s : {u"c", u"a", u"b"}) m.Add(s);
  m.SetCurSel(0);  // "c"
  // Sorting rearranges items that are already there. "c" moves from index 0 to index 2, and both
  // the caret and the selected flag must move with it.
  m.SetSorted(true);
  EXPECT_EQ(Texts(m), (std::vector<String>{u"a", u"b", u"c"}));
  EXPECT_EQ(m.ItemIndex(), 2);
  EXPECT_TRUE(m.Selected(2));
}

TEST(ListModel, SearchesStartAfterTheGivenItemAndWrap) {
  TListModel m;
  for (const char16_t* s : {u"Apple", u"apricot", u"Banana", u"APP"}) m.Add(s);
  // One row drives both searches with the same start and text; start is the index just before the
  // first item to look at, and -1 is the expected result for no match.
  struct Case { Integer start; const char16_t* text; Integer prefix; Integer exact; };
  const Case cases[] = {
      {-1, u"ap", 0, -1},   // from the top
      {0, u"ap", 1, -1},    // after item 0
      {1, u"AP", 3, -1},    // case-insensitive
      {3, u"ap", 0, -1},    // wraps round
      {99, u"b", 2, -1},    // past the end: from the top
      {-1, u"app", 0, 3},   // "APP" is the exact one
      {3, u"app", 0, 3},    // the start item itself comes last
      {-1, u"cherry", -1, -1},
      {1, u"", 2, -1},      // an empty prefix matches the next item
  };
  for (const Case& c : cases) {
    // The trace gives the start index and the length of the text, not the text. The two together
    // tell the rows apart, so a new row should differ from the others in at least one of them.
    SCOPED_TRACE(testing::Message() << c.start << " " << String(c.text).size());
    EXPECT_EQ(m.FindPrefix(c.start, c.text), c.prefix);
    EXPECT_EQ(m.FindExact(c.start, c.text), c.exact);
  }
  // With no items there is nothing to wrap round to, so the search has to end at once with -1.
  EXPECT_EQ(TListModel().FindPrefix(-1, u"a"), -1);
}

TEST(ListModel, DeletingAndInsertingKeepTheSelectionOnItsItem) {
  TListModel m;
  for (const char16_t* s : {u"a", u"b", u"c", u"d"}) m.Add(s);
  m.SetCurSel(2);
  // An item put in before the selected "c" pushes it from 2 to 3, and deleting that item brings it
  // back to 2. The index changes so that the selection stays on the same item.
  m.Insert(0, u"first");
  EXPECT_EQ(m.ItemIndex(), 3);
  m.Delete(0);
  EXPECT_EQ(m.ItemIndex(), 2);
  m.Delete(2);  // the selected item itself
  EXPECT_EQ(m.ItemIndex(), -1);
  // Three items remain, so 7 is out of range; the model reports this by returning false.
  EXPECT_FALSE(m.Delete(7));
}

TEST(ListModel, CopyTextWritesTheTextWithItsTerminatorOrRefusesABadIndex) {
  TListModel m;
  m.Add(u"abc");
  m.Add(u"");
  Char buffer[8];
  // The filler makes every character that CopyText writes visible, and also those it must leave
  // alone.
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  EXPECT_EQ(m.CopyText(0, buffer), 3);
  // The length is given because the text contains its own terminator: three letters, the zero,
  // then one '#' showing that nothing was written behind it.
  EXPECT_EQ(String(buffer, 5), String(u"abc\0#", 5));
  // An empty text copies zero characters but still writes the terminator. The result 0 is
  // therefore a success, unlike the -1 for a bad index.
  EXPECT_EQ(m.CopyText(1, buffer), 0);
  EXPECT_EQ(buffer[0], u'\0');
  // The call before left a zero here, so the marker is put back before the refused calls are
  // checked.
  buffer[0] = u'#';
  EXPECT_EQ(m.CopyText(2, buffer), -1);
  EXPECT_EQ(m.CopyText(-1, buffer), -1);
  EXPECT_EQ(buffer[0], u'#');  // untouched
}

TEST(ListModel, TopIndexStopsWhenTheLastItemShowsWhole) {
  TListModel m;
  m.SetItemHeight(10);
  for (Integer i = 0; i < 10; ++i) m.Add(u"x");
  m.SetViewHeight(35);  // three whole rows
  EXPECT_EQ(m.VisibleCount(), 3);
  // Ten items less three whole rows give 7 as the highest top index: from there items 7, 8 and 9
  // fill the view. Asking for 9 is cut down to this.
  EXPECT_EQ(m.MaxTopIndex(), 7);
  m.SetTopIndex(9);
  EXPECT_EQ(m.TopIndex(), 7);
  m.MakeVisible(2);
  EXPECT_EQ(m.TopIndex(), 2);
  m.MakeVisible(6);  // scrolls the least: 6 becomes the last whole row
  EXPECT_EQ(m.TopIndex(), 4);
  // Positions are relative to the top item, here 4: item 3 starts at (3 - 4) * 10 = -10, and y 25
  // is two rows down, so item 6. A y above the view has no item.
  EXPECT_EQ(m.ItemTop(3), -10);
  EXPECT_EQ(m.ItemAtY(25), 6);
  EXPECT_EQ(m.ItemAtY(-1), -1);
  // All ten items fit in the taller view, so the highest top index falls to 0 and the current one
  // is pulled back with it, without a call to SetTopIndex.
  m.SetViewHeight(1000);
  EXPECT_EQ(m.TopIndex(), 0);
}

TEST(ListModel, VariableHeightsLayOutItemByItem) {
  TListModel m;
  m.SetVariableHeight(true);
  m.SetItemHeight(10);
  // The items start at 0, 5, 25 and 35 and the last one ends at 65. The expectations below test
  // both sides of those borders: 24 is still item 1, 25 is item 2, and 65 is past the end.
  const Integer heights[] = {5, 20, 10, 30};
  for (Integer h : heights) m.Add(u"x", h);
  m.SetViewHeight(40);
  EXPECT_EQ(m.ItemTop(2), 25);
  EXPECT_EQ(m.ItemAtY(24), 1);
  EXPECT_EQ(m.ItemAtY(25), 2);
  // The view is only 40 high, yet y 64 still finds item 3: the lookup goes by the layout of the
  // items and is not cut off at the view.
  EXPECT_EQ(m.ItemAtY(64), 3);
  EXPECT_EQ(m.ItemAtY(65), -1);
  EXPECT_EQ(m.VisibleCount(), 3);   // 5 + 20 + 10
  EXPECT_EQ(m.MaxTopIndex(), 2);    // 10 + 30 fit, 20 + 10 + 30 do not
}

// ---- the control ----------------------------------------------------------------------------

// A parent that records the WM_DELETEITEM announcements and the commands of its lists; it can
// keep commands to itself, as a parent that handles them without the inherited step does.
class TRecordingPanel : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  // Item index and item data for each WM_DELETEITEM, in order of arrival; the index is the one the
  // item had when it was announced.
  std::vector<std::pair<Integer, UINT_PTR>> Deleted;
  std::vector<std::pair<Word, Word>> Commands;  // identifier, code
  bool KeepCommands = false;
  // Commands are noted first and then passed to the inherited Dispatch, which sends them back to
  // the list as a reflection. Deletion messages stop here after being noted.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == WM_COMMAND) {
      Commands.emplace_back(LoWord(Message.WParam), HiWord(Message.WParam));
      // Returning before the inherited step means no reflection takes place, so the list's own
      // event handlers do not run.
      if (KeepCommands) return;
    }
    if (Message.Msg == WM_DELETEITEM) {
      auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(Message.LParam);
      Deleted.emplace_back(static_cast<Integer>(dis->itemID), dis->itemData);
      return;
    }
    TCustomControl::Dispatch(Message);
  }
};

// Builds a form with a panel and, on the panel, the list under test. The list's parent is the
// panel, so notifications pass through TRecordingPanel, while the form is the owner of both.
class ListBoxTest : public ::testing::Test {
protected:
  // Runs once before the first test of the suite; the window system has to be in place before
  // SetUp creates the form.
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 320, 240);
    panel = new TRecordingPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 300, 220);
    list = new TListBox(form);
    list->SetParent(panel);
    // Four rows of 16 pixels plus a frame of two pixels at the top and bottom leave a client area
    // 64 high. With eight items the highest top index is therefore 4, a figure many tests rely on.
    list->SetBounds(10, 10, 150, 4 * 16 + 4);
    list->SetStyle(lbOwnerDrawFixed);  // 16-pixel rows, independent of fonts
    for (const char16_t* s : {u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight"})
      list->Items()->Add(s);
    form->Show();
    list->SetFocus();
    // The handlers are attached last, so nothing that the setup does can end up in events.
    list->OnClick = [this](TObject*) { events.push_back(u"click"); };
    list->OnDblClick = [this](TObject*) { events.push_back(u"dblclick"); };
  }
  void TearDown() override {
    // The modifier state is kept outside the fixture, so it is reset here to stop a held Shift or
    // Ctrl from leaking into the next test.
    SetKeyboardModifiers(false, false, false);
    delete form;
  }
  // Sends key down and key up straight to the list, with the modifiers held just for that time. It
  // sends no WM_CHAR; a test of typed letters has to deliver that itself.
  void Key(Word vk, bool shift = false, bool ctrl = false) {
    SetKeyboardModifiers(shift, ctrl, false);
    DeliverKeyMessage(list, WM_KEYDOWN, vk, 0);
    DeliverKeyMessage(list, WM_KEYUP, vk, 0);
    SetKeyboardModifiers(false, false, false);
  }
  // The row is counted from the top of the view and equals the item index only while the top index
  // is 0. Row 3 gives y = 3 * 16 + 4 = 52. With twice set, the press arrives as a double click
  // message, so a full double click is a plain Click followed by one with twice.
  void Click(Integer row, WPARAM keys = 0, bool twice = false) {
    const LPARAM at = MakeLParam(20, row * 16 + 4);
    list->Perform(twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    // The release carries the Shift and Ctrl flags but not MK_LBUTTON, because the button is up by
    // then.
    list->Perform(WM_LBUTTONUP, keys, at);
  }
  std::vector<Integer> SelectedItems() {
    std::vector<Integer> out;
    for (Integer i = 0; i < list->Count(); ++i)
      if (list->Selected(i)) out.push_back(i);
    return out;
  }

  TForm* form = nullptr;
  TRecordingPanel* panel = nullptr;
  TListBox* list = nullptr;
  std::vector<String> events;
};

TEST_F(ListBoxTest, ItemsAreTheListMessagesWithObjectsAsItemData) {
  TObject marker;
  EXPECT_EQ(list->Items()->AddObject(u"nine", &marker), 8);
  EXPECT_EQ(list->Perform(LB_GETCOUNT), 9);
  // The object travels as the item data, so the message interface and Objects must give back the
  // same pointer.
  EXPECT_EQ(list->Perform(LB_GETITEMDATA, 8), reinterpret_cast<LRESULT>(&marker));
  EXPECT_EQ(list->Items()->Objects(8), &marker);
  EXPECT_EQ(list->Items()->IndexOf(u"THREE"), 2);  // the list's own exact search ignores case
  list->Perform(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"ten"));
  EXPECT_EQ(list->Items()->Strings(9), u"ten");
  // The list has ten items here, so 10 is the first bad index. The string list interface reports
  // it with an exception, while the raw message further down answers LB_ERR.
  EXPECT_EQ(MessageOf([&] { list->Items()->Strings(10); }), u"List index out of bounds (10)");
  EXPECT_EQ(MessageOf([&] { list->Items()->Delete(-1); }), u"List index out of bounds (-1)");
  EXPECT_EQ(list->Perform(LB_DELETESTRING, 20), LB_ERR);
}

TEST_F(ListBoxTest, SortedListsInsertAddedItemsInOrder) {
  list->Clear();
  list->SetSorted(true);
  for (const char16_t* s : {u"delta", u"Alpha", u"charlie", u"bravo"}) list->Items()->Add(s);
  EXPECT_EQ(list->Items()->Text(), u"Alpha\r\nbravo\r\ncharlie\r\ndelta\r\n");
  // "Beta" goes between "Alpha" and "bravo" because the capital letter does not count in the
  // ordering.
  EXPECT_EQ(list->Items()->Add(u"Beta"), 1);
}

TEST_F(ListBoxTest, ProgramSelectionFiresNothingAndUserSelectionFiresClick) {
  list->SetItemIndex(2);
  // In single selection, selecting item 3 takes the selection away from item 2 and moves the item
  // index too.
  list->SetSelected(3, true);
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_TRUE(events.empty());
  Click(1);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(events, (std::vector<String>{u"click"}));
  Click(1);  // a click on the selected item is still a click
  Click(1, 0, true);
  // The last three entries belong to two presses: the plain one gives a click, and the double one
  // gives dblclick first and then a click of its own.
  EXPECT_EQ(events, (std::vector<String>{u"click", u"click", u"dblclick", u"click"}));
  events.clear();
  // The four rows cover y 0 to 63, so 66 lies below them.
  list->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(20, 66));  // below the rows: nothing
  list->Perform(WM_LBUTTONUP, 0, MakeLParam(20, 66));
  EXPECT_TRUE(events.empty());
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndClickOnlyWhenItChanges) {
  // Every row continues from where the row before left the list, so rows cannot be moved or
  // dropped alone. Index and top are the values after the key.
  struct Step { Word key; Integer index; Integer top; bool click; };
  const Step steps[] = {
      {VK_DOWN, 0, 0, true},     // nothing selected: the first item
      {VK_UP, 0, 0, false},      // already at the top
      {VK_NEXT, 3, 0, true},     // a page is the visible rows less one
      {VK_DOWN, 4, 1, true},     // scrolls to show it
      {VK_END, 7, 4, true},
      {VK_END, 7, 4, false},
      {VK_HOME, 0, 0, true},
      {u'T', 1, 0, true},        // first letter: "two"
      {u'T', 2, 0, true},        // then "three"
      {u'T', 1, 0, true},        // and round again
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    events.clear();
    // Letter search works on typed characters, so this key goes in as WM_CHAR. The lower case
    // letter shows that it matches without regard to case.
    if (s.key == u'T') DeliverKeyMessage(list, WM_CHAR, u't', 0);
    else Key(s.key);
    EXPECT_EQ(list->ItemIndex(), s.index);
    EXPECT_EQ(list->TopIndex(), s.top);
    EXPECT_EQ(events.size(), s.click ? 1u : 0u);
  }
}

TEST_F(ListBoxTest, SelCountAndSelectedFollowTheSelectionMode) {
  EXPECT_EQ(list->SelCount(), -1);  // single selection has no count
  list->SetItemIndex(2);
  // Deselecting the current item in single selection leaves no current item at all.
  list->SetSelected(2, false);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(MessageOf<EListError>([&] { list->Selected(8); }), u"List index out of bounds (8)");
  list->SetMultiSelect(true);
  EXPECT_EQ(list->SelCount(), 0);
  list->SetSelected(1, true);
  list->SetSelected(5, true);
  EXPECT_EQ(list->SelCount(), 2);
  // LB_SETCURSEL is a single selection message and is refused once several items may be selected;
  // the two items already selected stay so until SelectAll.
  EXPECT_EQ(list->Perform(LB_SETCURSEL, 1), LB_ERR);
  list->SelectAll();
  EXPECT_EQ(list->SelCount(), 8);
  list->ClearSelection();
  EXPECT_EQ(list->SelCount(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(ListBoxTest, ExtendedSelectionClicksBuildRanges) {
  list->SetMultiSelect(true);
  struct Step { Integer row; WPARAM keys; std::vector<Integer> selected; };
  // The rows build on each other. After the Ctrl click on 3 the anchor is 3, and the Ctrl click on
  // 1 deselects that item yet moves the anchor there, so the Ctrl+Shift click on 1 adds a range of
  // just one item.
  const Step steps[] = {
      {1, 0, {1}},
      {3, MK_SHIFT, {1, 2, 3}},               // from the anchor
      {0, MK_SHIFT, {0, 1}},                  // the anchor stays at 1
      {3, MK_CONTROL, {0, 1, 3}},             // toggles and moves the anchor
      {1, MK_CONTROL, {0, 3}},
      {1, MK_CONTROL | MK_SHIFT, {0, 1, 3}},  // Ctrl+Shift adds the range to what is there
      {2, 0, {2}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.row);
    Click(s.row, s.keys);
    EXPECT_EQ(SelectedItems(), s.selected);
  }
  // One click event per step, including the steps that deselect an item.
  EXPECT_EQ(events.size(), std::size(steps));
  // The last plain click left the anchor at 2. Two Shift+Down presses move the focus to 3 and then
  // 4, and the range stretches from the anchor to the focus.
  Key(VK_DOWN, true);
  Key(VK_DOWN, true);
  EXPECT_EQ(SelectedItems(), (std::vector<Integer>{2, 3, 4}));
  EXPECT_EQ(list->ItemIndex(), 4);  // the focused item
}

TEST_F(ListBoxTest, PlainMultiSelectClicksToggle) {
  list->SetMultiSelect(true);
  list->SetExtendedSelect(false);
  Click(1);
  Click(3);
  // The second click on 1 takes it out of the selection but leaves the focus there. That is why
  // the arrow up lands on item 0 and the space bar then adds 0.
  Click(1);
  EXPECT_EQ(SelectedItems(), (std::vector<Integer>{3}));
  Key(VK_UP);  // arrows move the focus only
  EXPECT_EQ(SelectedItems(), (std::vector<Integer>{3}));
  Key(VK_SPACE);
  EXPECT_EQ(SelectedItems(), (std::vector<Integer>{0, 3}));
}

TEST_F(ListBoxTest, TheScrollBarShowsWhatIsInView) {
  auto* fresh = new TListBox(form);  // filled before its window exists
  for (Integer i = 0; i < 6; ++i) fresh->Items()->Add(u"x");
  fresh->SetStyle(lbOwnerDrawFixed);
  fresh->SetBounds(170, 10, 100, 3 * 16 + 4);
  // The window gets its parent last, so the scroll bar must be set up from items, style and size
  // that were already there.
  fresh->SetParent(panel);
  SCROLLINFO si;
  // The mask tells GetScrollInfo which fields to fill in, so it has to be set before the first
  // call; later calls reuse it.
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(fresh->Handle(), SB_VERT, &si));
  // The range runs to the last index, 5, not to the count of 6. With a page of 3, the top index
  // can reach 6 - 3 = 3.
  EXPECT_EQ(si.nMax, 5);
  EXPECT_EQ(si.nPage, 3u);
  EXPECT_EQ(si.nPos, 0);
  fresh->SetTopIndex(2);
  GetScrollInfo(fresh->Handle(), SB_VERT, &si);
  EXPECT_EQ(si.nPos, 2);
  fresh->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(fresh->TopIndex(), 3);  // no further than the last page
  fresh->Perform(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(fresh->TopIndex(), 2);
}

TEST_F(ListBoxTest, ItemAtPosAndItemRectFollowTheTopIndex) {
  list->SetTopIndex(2);
  const Integer width = list->ClientWidth();
  // Item 2 is at the top, so item i starts at (i - 2) * 16: item 0 lies above the view at -32 and
  // index 8, equal to the count, at 96. One index further gives an empty rectangle.
  EXPECT_EQ(list->ItemRect(2), TRect(0, 0, width, 16));
  EXPECT_EQ(list->ItemRect(0), TRect(0, -32, width, -16));
  EXPECT_EQ(list->ItemRect(8), TRect(0, 96, width, 112));  // the row after the last
  EXPECT_EQ(list->ItemRect(9), TRect());
  EXPECT_EQ(list->ItemAtPos(TPoint(5, 17), true), 3);
  EXPECT_EQ(list->ItemAtPos(TPoint(5, -1), false), -1);  // outside the client area
  list->SetTopIndex(4);
  list->Items()->Delete(7);
  list->Items()->Delete(6);
  // Six items are left with room for four, so the highest top index is 2 and the deletions pull
  // the view back from 4.
  EXPECT_EQ(list->TopIndex(), 2);  // no empty rows at the bottom
  list->SetTopIndex(0);
  // Deleting from the end downwards keeps the indexes still to come valid.
  for (Integer i = 5; i >= 3; --i) list->Items()->Delete(i);
  EXPECT_EQ(list->ItemAtPos(TPoint(5, 50), true), -1);  // below the last of three rows
  // y 50 is in the fourth row, which has no item. Without the demand for an existing item, the
  // answer is the item count, 3, one past the last index.
  EXPECT_EQ(list->ItemAtPos(TPoint(5, 50), false), 3);
}

TEST_F(ListBoxTest, WheelScrollsThreeRows) {
  list->Perform(WM_MOUSEWHEEL, MakeWParam(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(list->TopIndex(), 3);
  list->Perform(WM_MOUSEWHEEL, MakeWParam(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(list->TopIndex(), 4);  // the last page
  list->Perform(WM_MOUSEWHEEL, MakeWParam(0, WHEEL_DELTA), 0);
  EXPECT_EQ(list->TopIndex(), 1);
  // The wheel moves only the view: nothing was selected before and nothing is now.
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ListBoxTest, ANotificationGoesToTheParentAndIsHandledOnceThroughItsReflection) {
  // Gives the window a known identifier, which comes back in the low word of the recorded command.
  SetWindowLong(list->Handle(), GWL_ID, 7);
  Click(2);
  EXPECT_EQ(panel->Commands, (std::vector<std::pair<Word, Word>>{{7, LBN_SELCHANGE}}));
  EXPECT_EQ(events, (std::vector<String>{u"click"}));
  // A parent that keeps the command to itself leaves the list's events silent.
  panel->KeepCommands = true;
  events.clear();
  Click(3);
  EXPECT_EQ(panel->Commands.size(), 2u);
  // The list changes its selection itself; only the event depends on the parent passing the
  // command on.
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_TRUE(events.empty());
}

TEST_F(ListBoxTest, ItemsWithDataAreAnnouncedToTheParentWhenTheyGo) {
  TObject a, b;
  list->Clear();
  list->Items()->AddObject(u"a", &a);
  list->Items()->Add(u"plain");
  list->Items()->AddObject(u"b", &b);
  list->Items()->Delete(0);
  list->Clear();
  const auto data = [](TObject* o) { return reinterpret_cast<UINT_PTR>(o); };
  // "plain" carries no data and is not announced. "b" was added at 2 but moved to 1 when "a" was
  // deleted, and the announcement gives that later index.
  EXPECT_EQ(panel->Deleted, (std::vector<std::pair<Integer, UINT_PTR>>{{0, data(&a)}, {1, data(&b)}}));
}

TEST_F(ListBoxTest, OwnerDrawSeesEveryShownItemWithItsState) {
  struct Drawn { Integer index; TRect rect; TOwnerDrawState state; };
  std::vector<Drawn> drawn;
  list->OnDrawItem = [&](TWinControl*, Integer index, TRect rect, TOwnerDrawState state) {
    drawn.push_back({index, rect, state});
  };
  list->SetTopIndex(1);
  list->SetItemIndex(2);
  TBitmap bitmap;
  bitmap.SetSize(200, 100);
  list->PaintTo(bitmap.Canvas(), 0, 0);
  // From top index 1, four rows of 16 pixels fill the view, so items 1 to 4 are drawn. Their
  // rectangles are in client coordinates, starting at 0 inside the frame.
  ASSERT_EQ(drawn.size(), 4u);
  const Integer width = list->ClientWidth();
  EXPECT_EQ(drawn[0].index, 1);
  EXPECT_EQ(drawn[0].rect, TRect(0, 0, width, 16));
  EXPECT_EQ(drawn[1].index, 2);
  // The focused state appears because SetUp gave the list the focus; the selection alone would not
  // account for it.
  EXPECT_EQ(drawn[1].state, (TOwnerDrawState{odSelected, odFocused}));
  EXPECT_EQ(drawn[2].state, TOwnerDrawState{});
  drawn.clear();
  list->SetEnabled(false);
  list->PaintTo(bitmap.Canvas(), 0, 0);
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(drawn[0].state.Contains(odDisabled));
}

TEST_F(ListBoxTest, StandardItemsPaintTheSelectionInHighlightColours) {
  list->SetStyle(lbStandard);
  list->SetItemIndex(1);
  // Standard items take their height from the font, so the sample points are worked out from it
  // and not from 16.
  const Integer row = list->ItemHeight();
  TBitmap bitmap;
  bitmap.SetSize(200, 120);
  list->PaintTo(bitmap.Canvas(), 0, 0);
  // Right of the text, inside the client area (the frame is two pixels).
  const Integer x = 2 + list->ClientWidth() - 4;
  // The middles of three rows are sampled, so the test also notices a highlight that spills over
  // into the row above or below.
  EXPECT_EQ(bitmap.Canvas()->Pixels(x, 2 + row / 2), ColorToRGB(clWindow));
  EXPECT_EQ(bitmap.Canvas()->Pixels(x, 2 + row + row / 2), ColorToRGB(clHighlight));
  EXPECT_EQ(bitmap.Canvas()->Pixels(x, 2 + 2 * row + row / 2), ColorToRGB(clWindow));
}

TEST_F(ListBoxTest, VariableItemsAreMeasuredAsTheyAreAdded) {
  list->Clear();
  list->SetStyle(lbOwnerDrawVariable);
  // The handler must be in place before the items are added, as the height is asked for then.
  // Heights of 10, 20 and 30 put the items at 0, 10 and 30, with the end at 60.
  list->OnMeasureItem = [](TWinControl*, Integer index, Integer& height) { height = 10 + 10 * index; };
  for (const char16_t* s : {u"a", u"b", u"c"}) list->Items()->Add(s);
  EXPECT_EQ(list->ItemRect(2), TRect(0, 30, list->ClientWidth(), 60));
  EXPECT_EQ(list->ItemAtPos(TPoint(3, 29), true), 1);
}

TEST_F(ListBoxTest, IntegralHeightKeepsWholeRows) {
  list->SetIntegralHeight(true);
  // The height of 62 less the frame leaves 58, enough for three rows of 16 and a rest of 10; the
  // client area shrinks to 48.
  list->SetBounds(10, 10, 150, 4 + 16 * 3 + 10);
  EXPECT_EQ(list->ClientHeight(), 48);
}

TEST_F(ListBoxTest, AnOverflowingListScrollsWithItsBarAndTheWheel) {
  auto* tall = new TListBox(form);  // standard items, as high as the font's lines
  tall->SetParent(panel);
  tall->SetBounds(170, 10, 100, 100);
  // Reads the window style, where WS_VSCROLL is set just while the bar is shown.
  auto barShown = [&] { return (GetWindowLong(tall->Handle(), GWL_STYLE) & WS_VSCROLL) != 0; };
  tall->Items()->Add(u"only");
  EXPECT_FALSE(barShown()) << "one item fits";
  for (Integer i = 1; i < 30; ++i) tall->Items()->Add(u"item");
  ASSERT_TRUE(barShown());
  // These are measured only once the bar is there, because it takes its width from the client
  // area. The bar begins where the client area ends, so five pixels further right is inside it.
  const Integer rows = tall->ClientHeight() / tall->ItemHeight();
  const Integer bar = tall->ClientWidth() + 5, arrow = GetSystemMetrics(SM_CYVSCROLL);
  // The thumb, dragged from just under the top arrow to below the bar: the last page.
  TTestDriver::Drag(tall, TPoint(bar, arrow + 2), TPoint(bar, tall->ClientHeight() + 40));
  EXPECT_EQ(tall->TopIndex(), 30 - rows);
  TTestDriver::Click(tall, bar, arrow / 2);  // the top arrow
  EXPECT_EQ(tall->TopIndex(), 29 - rows);
  tall->SetFocus();  // the wheel turns the focused control
  TTestDriver::Wheel(tall, WHEEL_DELTA);
  // One line up from the last page gave 29 - rows; the wheel takes off three more. The scroll bar
  // must report the same position.
  EXPECT_EQ(tall->TopIndex(), 26 - rows);
  SCROLLINFO si;
  si.fMask = SIF_POS;
  GetScrollInfo(tall->Handle(), SB_VERT, &si);
  EXPECT_EQ(si.nPos, 26 - rows);
  tall->Items()->Clear();
  EXPECT_FALSE(barShown());
}

TEST_F(ListBoxTest, UserActionsThroughTheWindowSystem) {
  TTestDriver::Click(list, 20, 16 + 5);
  EXPECT_EQ(list->ItemIndex(), 1);
  TTestDriver::DoubleClick(list, 20, 2 * 16 + 5);
  EXPECT_EQ(list->ItemIndex(), 2);
  // The single click on row 1 gives the first entry. The double click on row 2 adds the other
  // three.
  EXPECT_EQ(events, (std::vector<String>{u"click", u"click", u"dblclick", u"click"}));
  TTestDriver::Wheel(list, -WHEEL_DELTA);
  EXPECT_EQ(list->TopIndex(), 3);
  events.clear();
  TTestDriver::SelectItem(list, 0);  // scrolled into view first
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(list->TopIndex(), 0);
  TTestDriver::Key(VK_END);
  EXPECT_EQ(list->ItemIndex(), 7);
  // Selecting through the driver and moving with the End key both count as user actions, one click
  // each.
  EXPECT_EQ(events, (std::vector<String>{u"click", u"click"}));
}

}  // namespace
