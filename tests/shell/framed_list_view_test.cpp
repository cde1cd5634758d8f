// The framed list view: sorting by header clicks, the last column filling the width, check-box
// events that may refuse, caption editing in row-select report view, item context menus, the
// info tip that follows the mouse, scrolling to an index and by the wheel.

#include <gtest/gtest.h>

#include "platform/controls/Edit.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Clock.h"
#include "shell/RzListVw.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "tests/shell/FramedViewFixture.h"

namespace {

// Puts a report-style list into the host, with helpers that fill it, read a column back as one
// string and click a header section. The list starts with no columns or rows; a test that needs
// rows adds the columns first. Sizes and item rectangles are mostly asked of the control while the
// test runs, so few pixel values are fixed here.
class RzListViewTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    // The form owns the list and frees it, so the fixture needs no teardown. A test that deletes
    // the list itself has to put another in its place before it uses the helpers.
    list = new TRzCustomListView(Form);
    list->SetParent(Host);
    list->SetBounds(10, 10, 300, 200);
    list->SetViewStyle(vsReport);
  }
  void AddColumn(const char16_t* Caption, Integer Width, TAlignment Alignment = taLeftJustify) {
    TListColumn* column = list->Columns()->Add();
    column->SetCaption(Caption);
    column->SetWidth(Width);
    column->SetAlignment(Alignment);
  }
  // Rows of a caption and sub-items.
  void AddRows(std::initializer_list<std::initializer_list<const char16_t*>> Rows) {
    // The first text of a row is the caption and the others become sub-items. A row of one text
    // has no sub-items at all, which is not the same as an empty one; Column shows both as "-".
    for (const auto& row : Rows) {
      TListItem* item = list->Items()->Add();
      bool first = true;
      for (const char16_t* text : row) {
        if (first) item->SetCaption(text);
        else item->SubItems()->Add(text);
        first = false;
      }
    }
  }
  // The items' texts in column C, top to bottom.
  String Column(Integer C) {
    // Column 0 is the caption and column C is sub-item C - 1. An empty or missing text gives "-",
    // so a gap keeps its place: the rows b/y, a, C/x, d/Z read "y-xZ" in column 1.
    String result;
    for (Integer i = 0; i < list->Items()->Count(); ++i) {
      TListItem* item = list->Items()->Item(i);
      const String s = C == 0 ? item->Caption() : C - 1 < item->SubItems()->Count() ? item->SubItems()->Strings(C - 1) : u"";
      result += (s.empty() ? u"-" : s);
    }
    return result;
  }
  void ClickHeader(Integer Section) {
    // Clicks the middle of the section, away from the edges where a header takes a press as the
    // start of a resize.
    THeaderControl* header = list->Header();
    const TRect r = header->SectionRect(Section);
    TTestDriver::Click(header, (r.Left + r.Right) / 2, r.Height() / 2);
  }

  TRzCustomListView* list = nullptr;
};

TEST_F(RzListViewTest, HeaderClicksSortAscendingThenDescendingWithEmptyTextsLast) {
  AddColumn(u"Name", 60);
  AddColumn(u"Kind", 60);
  // Row a has no kind, and the capital Z comes before x and y by character code, so "xyZ-" can
  // only come from a comparison that ignores case.
  AddRows({{u"b", u"y"}, {u"a"}, {u"C", u"x"}, {u"d", u"Z"}});
  list->SetAlphaSortAll(true);
  std::vector<Integer> clicked;
  list->OnColumnClick = [&](TObject*, TListColumn* Column) { clicked.push_back(Column->Index()); };
  struct Step {
    Integer Click;
    const char16_t* Kinds;
    TRzLVSortDirection Arrow;
  };
  // The first click on a column sorts it ascending and each further click turns the order round.
  // Descending is the full reverse, so the empty text moves to the front.
  const Step steps[] = {{1, u"xyZ-", sdAscending}, {1, u"-Zyx", sdDescending}, {1, u"xyZ-", sdAscending}};
  for (const Step& s : steps) {
    ClickHeader(s.Click);
    EXPECT_EQ(Column(1), s.Kinds);
    EXPECT_EQ(list->HeaderSortColumn(), s.Click);
    EXPECT_EQ(list->HeaderSortDirection(), s.Arrow);
  }
  ClickHeader(0);
  // An order by character code would read "Cabd".
  EXPECT_EQ(Column(0), u"abCd") << "without regard to case";
  EXPECT_EQ(clicked, (std::vector<Integer>{1, 1, 1, 0})) << "the column-click event follows every click";
  // Without AlphaSortAll a click only tells.
  list->SetAlphaSortAll(false);
  // Sorting by kind would move the rows: ascending, the captions would read "Cbda". The unchanged
  // "abCd" shows that the click sorted nothing.
  ClickHeader(1);
  EXPECT_EQ(Column(0), u"abCd");
}

TEST_F(RzListViewTest, SortByColumnSortsInTheDirectionAsked) {
  AddColumn(u"A", 50);
  AddColumn(u"B", 50);
  AddColumn(u"C", 50);
  // Column B is empty in every row and column A runs against C, so a sort by the wrong column
  // shows: A descending would give "az-m" in column C.
  AddRows({{u"1", u"", u"m"}, {u"2", u"", u""}, {u"3", u"", u"z"}, {u"4", u"", u"a"}});
  list->SetAlphaSortAll(true);
  // Nothing has been sorted yet, and the first call already asks for descending. The direction is
  // taken as given, not turned round as a header click does.
  list->SortByColumn(2, sdDescending);
  EXPECT_EQ(Column(2), u"-zma") << "empty first when descending";
  EXPECT_EQ(list->HeaderSortColumn(), 2);
  EXPECT_EQ(list->HeaderSortDirection(), sdDescending);
  list->SortByColumn(2, sdAscending);
  EXPECT_EQ(Column(2), u"amz-");
}

TEST_F(RzListViewTest, TheLastColumnFillsTheWidthAndNeverGoesBelowFivePixels) {
  AddColumn(u"A", 100);
  AddColumn(u"B", 40);
  AddRows({{u"x"}});
  // The resize alone refills the last column; FillLastColumnWidth is not called for it.
  list->SetBounds(10, 10, 320, 200);
  EXPECT_EQ(list->Columns()->Items(1)->Width(), list->ClientWidth() - 100);
  list->SetBounds(10, 10, 200, 200);
  EXPECT_EQ(list->Columns()->Items(1)->Width(), list->ClientWidth() - 100) << "narrower";
  // The first column leaves 3 pixels of the client width, so the minimum of 5 takes the columns 2
  // pixels past the edge.
  list->Columns()->Items(0)->SetWidth(list->ClientWidth() - 3);
  list->FillLastColumnWidth();
  EXPECT_EQ(list->Columns()->Items(1)->Width(), 5) << "3 pixels left give 5";
  // Now the first column is 20 pixels wider than the client area. The last one is put back to 40
  // so that the check can tell "left alone" from the minimum of 5 set above.
  list->Columns()->Items(0)->SetWidth(list->ClientWidth() + 20);
  list->Columns()->Items(1)->SetWidth(40);
  list->FillLastColumnWidth();
  EXPECT_EQ(list->Columns()->Items(1)->Width(), 40) << "no room: left alone";
  // With filling off, the resize below must not touch the last column. Had it been filled, it
  // would be the client width less 50, not 40.
  list->SetFillLastColumn(false);
  list->Columns()->Items(0)->SetWidth(50);
  list->SetBounds(10, 10, 320, 200);
  EXPECT_EQ(list->Columns()->Items(1)->Width(), 40);
}

TEST_F(RzListViewTest, ACheckStateChangeMayBeRefusedAndIsToldWhenItHappens) {
  AddColumn(u"A", 100);
  AddRows({{u"one"}, {u"two"}});
  list->SetCheckboxes(true);
  TListItem* one = list->Items()->Item(0);
  std::vector<String> events;
  list->OnCheckStateChanging = [&](TObject*, TListItem* Item, bool ToBeChecked, bool& Allow) {
    events.push_back(Item->Caption() + (ToBeChecked ? u" checking" : u" unchecking"));
    // Checking is allowed and unchecking refused, so one handler shows both answers. After a
    // refusal only the "unchecking" event is there, with no "changed" behind it.
    Allow = ToBeChecked;
  };
  list->OnCheckStateChange = [&](TObject*, TListItem* Item) { events.push_back(Item->Caption() + u" changed"); };
  one->SetChecked(true);
  one->SetChecked(false);
  EXPECT_TRUE(one->Checked()) << "the handler said no";
  // A Windows list view keeps selection and check mark in one state value, so selecting an item is
  // a state change too. It must not reach the check-state events.
  one->SetSelected(true);
  EXPECT_EQ(events, (std::vector<String>{u"one checking", u"one changed", u"one unchecking"}))
      << "a selection is no check-state change";
}

TEST_F(RzListViewTest, InRowSelectReportViewOnlyTheLabelStartsAnEdit) {
  AddColumn(u"Name", 80);
  AddColumn(u"Size", 80);
  AddRows({{u"alpha", u"1"}, {u"beta", u"2"}});
  list->SetRowSelect(true);
  TListItem* beta = list->Items()->Item(1);
  const TRect label = beta->DisplayRect(drLabel);
  const TRect row = beta->DisplayRect(drBounds);
  // EditCaption goes by where the mouse cursor is, so the cursor is placed before each call. This
  // point is in beta's row but to the right of its label.
  TTestDriver::MouseMove(list, row.Right - 10, (row.Top + row.Bottom) / 2);
  EXPECT_FALSE(beta->EditCaption()) << "the cursor is on the row, not the label";
  TTestDriver::MouseMove(list, label.Left + 2, (label.Top + label.Bottom) / 2);
  EXPECT_TRUE(beta->EditCaption());
  // Escape closes the editor, so the next attempt starts from a list that is not editing.
  list->EditControl()->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
  TTestDriver::MouseMove(list, row.Right - 10, (row.Top + row.Bottom) / 2);
  // The cursor is back at the place where EditCaption was refused, so this shows that
  // EditItemCaption does not ask about it.
  EXPECT_TRUE(list->EditItemCaption(beta)) << "the program's edit goes anywhere";
  list->EditControl()->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
  list->SetEditOnRowClick(true);
  EXPECT_TRUE(beta->EditCaption());
  list->EditControl()->Perform(WM_KEYDOWN, VK_ESCAPE, 0);

  // A slow second click on the row beside the label edits only with EditOnRowClick.
  TTestClock clock;
  // One millisecond more than the double-click time: enough to make two clicks separate ones, and
  // to let an edit that waits for a possible double click begin.
  const Integer pause = static_cast<Integer>(GetDoubleClickTime()) + 1;
  for (bool onRow : {false, true}) {
    SCOPED_TRACE(onRow);
    list->SetEditOnRowClick(onRow);
    const TRect alpha = list->Items()->Item(0)->DisplayRect(drLabel);
    // Alpha is clicked first so that beta is not the current item. The click on beta's label then
    // only selects it, and the later click on the row is the slow second one. Without this step
    // the second round would begin with beta still selected from the first.
    TTestDriver::Click(list, alpha.Left + 2, (alpha.Top + alpha.Bottom) / 2);
    TTestDriver::Click(list, label.Left + 2, (label.Top + label.Bottom) / 2);
    clock.Advance(pause);
    TTestDriver::ProcessMessages();
    TTestDriver::Click(list, row.Right - 10, (row.Top + row.Bottom) / 2);
    // The edit does not start with the click itself, so time has to pass once more before
    // IsEditing is read.
    clock.Advance(pause);
    TTestDriver::ProcessMessages();
    EXPECT_EQ(list->IsEditing(), onRow);
    if (list->IsEditing()) list->EditControl()->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
  }
}

// The application's drawer colours the items; disabled, the list draws them on its disabled
// colour whatever the drawer chose, with or without one.
TEST_F(RzListViewTest, DisabledItemsAreDrawnOnTheDisabledColourOverACustomDrawersChoice) {
  AddColumn(u"Name", 100);
  AddColumn(u"Size", 100);
  AddRows({{u"alpha", u"12"}, {u"beta", u"3"}});
  list->SetDisabledColor(clSilver);
  bool withDrawer = true;
  list->OnCustomDrawItem = [&](TCustomListView* Sender, TListItem*, TCustomDrawState, bool&) {
    if (withDrawer) Sender->Canvas()->Brush()->SetColor(clLime);
  };
  const TRect cell = list->Items()->Item(1)->DisplayRect(drBounds);
  // Takes a fresh picture and reads one pixel of beta's row. The 2 is the frame, and 150 lies 50
  // pixels into the Size column, clear of its one-digit text.
  auto sizeCell = [&] {
    Snap();
    return At(list->Left() + 2 + 150, list->Top() + 2 + (cell.Top + cell.Bottom) / 2);
  };
  EXPECT_EQ(sizeCell(), ColorToRGB(clLime));
  list->SetEnabled(false);
  list->SetColor(clWhite);  // the control's own colour changed while it is disabled
  EXPECT_EQ(sizeCell(), ColorToRGB(clSilver)) << "the drawer's colour";
  withDrawer = false;
  list->OnCustomDrawItem = nullptr;
  EXPECT_EQ(sizeCell(), ColorToRGB(clSilver)) << "without a drawer";
  list->SetEnabled(true);
  EXPECT_NE(sizeCell(), ColorToRGB(clSilver));
}

TEST_F(RzListViewTest, TheFrameAndTheBackgroundFollowMouseFocusAndEnabledState) {
  auto* other = new TPanel(Form);
  other->SetParent(Host);
  // The list ends at x = 310 and this panel begins at 320, so it is a place outside the list for
  // the mouse and the focus to go to.
  other->SetBounds(320, 10, 40, 40);
  list->SetViewStyle(vsList);
  list->SetFrameColor(clRed);
  list->SetFrameHotColor(clBlue);
  list->SetFrameHotTrack(true);
  list->SetFocusColor(clYellow);
  list->SetDisabledColor(clSilver);
  // The coordinates count from the window's corner, frame included: X 0 is the outermost line and
  // X 1 the one inside it. The flat frame covers only the first, the hot frame both.
  auto pixel = [&](Integer X, Integer Y) {
    Snap();
    return At(list->Left() + X, list->Top() + Y);
  };
  const Integer y = list->Height() / 2, inside = list->Width() / 2;
  EXPECT_EQ(pixel(0, y), ColorToRGB(clRed));
  EXPECT_EQ(pixel(1, y), ColorToRGB(clWindow));
  TTestDriver::MouseMove(list, 20, 20);
  EXPECT_EQ(pixel(0, y), ColorToRGB(clBlue));
  EXPECT_EQ(pixel(1, y), ColorToRGB(clBlue)) << "hot: bold";
  // Moving onto another control is enough to end the hot look.
  TTestDriver::MouseMove(other, 5, 5);
  EXPECT_EQ(pixel(1, y), ColorToRGB(clWindow));
  list->SetFocus();
  EXPECT_EQ(pixel(inside, y), ColorToRGB(clYellow)) << "focused";
  // The focus goes first, so the focus colour is out of play when the disabled colour is checked.
  other->SetFocus();
  list->SetEnabled(false);
  EXPECT_EQ(pixel(inside, y), ColorToRGB(clSilver)) << "disabled";
  list->SetEnabled(true);
  EXPECT_EQ(pixel(inside, y), ColorToRGB(clWindow));
}

// Adds three rows and a recording menu. The handler notes whose menu is asked for and swaps the
// menu once replacement is set. Shown keeps the points at which a menu came up, so its size tells
// how often that was.
class RzListViewMenuTest : public RzListViewTest {
protected:
  void SetUp() override {
    RzListViewTest::SetUp();
    AddColumn(u"Name", 100);
    AddRows({{u"alpha"}, {u"beta"}, {u"gamma"}});
    menu = new TRecordingPopupMenu(Form);
    list->SetPopupMenu(menu);
    list->OnItemContextMenu = [this](TObject*, TListItem* Item, TPoint& Pos, TPopupMenu*& Menu) {
      // A null item is noted as "none", so a question asked without an item shows up in the list
      // instead of passing unseen.
      asked.push_back(Item != nullptr ? Item->Caption() : u"none");
      if (replacement != nullptr) Menu = replacement;
      (void)Pos;
    };
  }
  TPoint RowPoint(Integer Index) {
    const TRect r = list->Items()->Item(Index)->DisplayRect(drLabel);
    return TPoint(r.Left + 3, (r.Top + r.Bottom) / 2);
  }
  // The cursor is moved to the point before the press, as it would be with a real mouse, so cursor
  // and click agree on the place.
  void RightClick(TPoint P) {
    TTestDriver::MouseMove(list, P.X, P.Y);
    TTestDriver::Click(list, P.X, P.Y, mbRight);
  }
  // The row points are client coordinates while the menus record screen coordinates; this converts
  // one to the other.
  TPoint Screen(TPoint P) { return list->ClientToScreen(P); }

  TRecordingPopupMenu* menu = nullptr;
  TPopupMenu* replacement = nullptr;
  std::vector<String> asked;
};

TEST_F(RzListViewMenuTest, ARightClickOnAnItemShowsItsMenuOnceAndTheHandlerMayReplaceIt) {
  RightClick(RowPoint(1));
  EXPECT_EQ(asked, std::vector<String>{u"beta"});
  EXPECT_EQ(menu->Shown, std::vector<TPoint>{Screen(RowPoint(1))}) << "the release shows no second menu";
  EXPECT_EQ(menu->PopupComponent(), list);
  auto* other = new TRecordingPopupMenu(Form);
  replacement = other;
  // The counts below stand for the whole test: menu stays at the one showing from the first click,
  // and the replacement has its first.
  RightClick(RowPoint(2));
  EXPECT_EQ(other->Shown.size(), 1u);
  EXPECT_EQ(menu->Shown.size(), 1u);
  EXPECT_EQ(list->PopupMenu(), menu) << "the menu is back after the release";
}

TEST_F(RzListViewMenuTest, ARightClickOnEmptySpaceWithASelectionShowsOnlyThePlainPopupMenuOnce) {
  // Alpha is focused as well as selected. A list that went by the focused item instead of the one
  // under the mouse would put "alpha" into asked.
  list->Items()->Item(0)->SetSelected(true);
  list->Items()->Item(0)->SetFocused(true);
  // Ten pixels above the bottom edge, well below the three rows.
  RightClick(TPoint(20, list->ClientHeight() - 10));
  EXPECT_EQ(menu->Shown.size(), 1u);
  EXPECT_TRUE(asked.empty()) << "the item's menu was asked for a click on no item";
  EXPECT_EQ(list->SelCount(), 0) << "the click on empty space drops the selection";
  // Nothing selected: the framework's own menu handling, once as well.
  list->ClearSelection();
  RightClick(TPoint(20, list->ClientHeight() - 10));
  // Shown is not cleared between the clicks, so 2 means one showing for each.
  EXPECT_EQ(menu->Shown.size(), 2u);
  EXPECT_TRUE(asked.empty());
}

TEST_F(RzListViewMenuTest, TheMenuKeysShowTheFocusedItemsMenuAtItsPicture) {
  list->SetFocus();
  TListItem* gamma = list->Items()->Item(2);
  gamma->SetSelected(true);
  gamma->SetFocused(true);
  // The picture's rectangle gives a place even though the list has no images set.
  const TRect icon = gamma->DisplayRect(drIcon);
  // Shift+F10 and the menu key are the two keyboard ways to a context menu. Neither carries a
  // mouse position, so the place has to be worked out from the focused item; both must give the
  // same point.
  TTestDriver::Key(VK_F10, {ssShift});
  TTestDriver::Key(VK_APPS);
  const TPoint centre = Screen(TPoint((icon.Left + icon.Right) / 2, (icon.Top + icon.Bottom) / 2));
  EXPECT_EQ(menu->Shown, (std::vector<TPoint>{centre, centre}));
  EXPECT_EQ(asked, (std::vector<String>{u"gamma", u"gamma"}));
}

// Shows its info tip window.
class TTipListView : public TRzCustomListView {
public:
  using TRzCustomListView::TRzCustomListView;
  // Null until the first tip has been shown, which is how the test tells "no tip yet" from
  // "hidden".
  THintWindow* Tip() const { return FHintWnd; }
};

TEST_F(RzListViewTest, TheInfoTipFollowsTheMouseJustInsideTheItemsLowerLeftCorner) {
  // Replaces the fixture's list with one that shows its tip window. The new view goes into list as
  // well, since AddColumn and AddRows work on that. Deleting a component takes it off its owner,
  // so the form does not free it again.
  delete list;
  auto* view = new TTipListView(Form);
  list = view;
  list->SetParent(Host);
  list->SetBounds(10, 10, 300, 200);
  list->SetViewStyle(vsReport);
  AddColumn(u"Name", 100);
  AddRows({{u"alpha"}, {u"beta"}});
  TTestClock clock;
  TTestDriver::MouseMove(list, 20, list->Items()->Item(1)->DisplayRect(drBounds).Top + 2);
  EXPECT_EQ(view->Tip(), nullptr) << "no tips without a handler";

  // Tip arrives holding the item's caption, and the handler puts words in front of it: "tip of
  // beta".
  list->OnInfoTip = [](TObject*, TListItem*, String& Tip) { Tip = u"tip of " + Tip; };
  // Goes from the lower row straight to the upper one, so the tip has to change its text and place
  // without being hidden in between.
  for (Integer index : {1, 0}) {
    const TRect bounds = list->Items()->Item(index)->DisplayRect(drBounds);
    TTestDriver::MouseMove(list, bounds.Left + 20, bounds.Top + 2);
    ASSERT_NE(view->Tip(), nullptr);
    EXPECT_TRUE(view->Tip()->Visible());
    EXPECT_EQ(view->Tip()->Caption(), u"tip of " + list->Items()->Item(index)->Caption());
    // 5 pixels in from the row's left edge and 3 up from its bottom.
    const TPoint corner = list->ClientToScreen(TPoint(bounds.Left + 5, bounds.Bottom - 3));
    EXPECT_EQ(TPoint(view->Tip()->Left(), view->Tip()->Top()), corner);
  }
  TTestDriver::MouseMove(list, 20, list->ClientHeight() - 5);
  EXPECT_FALSE(view->Tip()->Visible()) << "no item under the mouse";
  TTestDriver::MouseMove(list, 20, list->Items()->Item(0)->DisplayRect(drBounds).Top + 2);
  EXPECT_TRUE(view->Tip()->Visible());
  TTestDriver::MouseLeave(list);
  EXPECT_FALSE(view->Tip()->Visible()) << "leaving hides it";
  // The platform's own tip (below the cursor once the mouse rests) never shows.
  TTestDriver::MouseMove(list, 20, list->Items()->Item(0)->DisplayRect(drBounds).Top + 2);
  // The list's own tip is hidden by hand so that it can't be the window found below the cursor.
  view->Tip()->SetVisible(false);
  // Twice the double-click time lets the mouse rest long enough for the platform's hint to come
  // up, if it were going to.
  clock.Advance(2 * static_cast<Int64>(GetDoubleClickTime()));
  TTestDriver::ProcessMessages();
  TPoint cursor;
  GetCursorPos(&cursor);
  // Looks 5 pixels right of the cursor and 25 below it, where the platform's hint would be. Either
  // no hint window there or a hidden one will do.
  auto* shown = dynamic_cast<THintWindow*>(FindControl(WindowFromPoint(TPoint(cursor.X + 5, cursor.Y + 25))));
  EXPECT_TRUE(shown == nullptr || !shown->Visible());
}

TEST_F(RzListViewTest, SetTopIndexAndTheWheelScroll) {
  AddColumn(u"Name", 100);
  for (int i = 0; i < 60; ++i) list->Items()->Add()->SetCaption(u"item");
  list->SetTopIndex(7);
  EXPECT_EQ(list->TopItem()->Index(), 7);
  // Back to the top, so that the index after one notch equals the number of rows scrolled.
  list->SetTopIndex(0);
  list->SetFocus();
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  TTestDriver::Wheel(list, -WHEEL_DELTA);
  // The distance is 16 pixels a line, rounded to whole rows. With 3 lines and rows of 20 pixels it
  // is (48 + 10) / 20 = 2 rows; with rows of 17 it is (48 + 8) / 17 = 3.
  const Integer rows = (static_cast<Integer>(lines) * 16 + list->RowHeight() / 2) / list->RowHeight();
  EXPECT_EQ(list->TopItem()->Index(), rows) << "the small picture's 16 pixels per line";

  // The list view runs its items in columns: the wheel moves across, a column a notch, and back.
  list->SetViewStyle(vsList);
  for (Integer i = 0; i < list->Items()->Count(); ++i)
    list->Items()->Item(i)->SetCaption(u"an item with a caption wide enough to fill a column");
  list->SetTopIndex(0);
  Integer perColumn = 0;
  // Counts the items that share the first one's left edge. The index where this stops is the head
  // of the second column, which is the top item expected after one notch.
  while (list->Items()->Item(perColumn)->DisplayRect(drBounds).Left == list->Items()->Item(0)->DisplayRect(drBounds).Left)
    ++perColumn;
  ASSERT_GT(perColumn, 0);
  ASSERT_LT(perColumn, 60) << "the fixture needs more than one column";
  TTestDriver::Wheel(list, -WHEEL_DELTA);
  EXPECT_EQ(list->TopItem()->Index(), perColumn);
  TTestDriver::Wheel(list, WHEEL_DELTA);
  EXPECT_EQ(list->TopItem()->Index(), 0);
}

}  // namespace
