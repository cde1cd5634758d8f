// The list view's four styles: where items lie, what the pointer hits, where the arrow keys and
// GetNextItem go, and scrolling by bars, keys, wheel and program.

#include <vector>

#include "tests/platform/controls/ListViewFixture.h"

namespace {

class ListViewLayoutTest : public ListViewFixture {
protected:
  void SetUp() override {
    ListViewFixture::SetUp();
    AddColumn(u"Name", 100);
    AddNumbered(40);
    View->SetFocus();
  }
  // The item beside Index in Direction as the pictures lie on screen: same column (row) and the
  // nearest row (column) that way; -1 when there is none.
  Integer Beside(Integer Index, TSearchDirection Direction) {
    const TRect from = Item(Index)->DisplayRect(drIcon);
    Integer best = -1, bestDistance = 0;
    for (Integer i = 0; i < View->Items()->Count(); ++i) {
      const TRect r = Item(i)->DisplayRect(drIcon);
      const bool vertical = Direction == sdAbove || Direction == sdBelow;
      if (vertical ? r.Left != from.Left : r.Top != from.Top) continue;
      const Integer d = vertical ? r.Top - from.Top : r.Left - from.Left;
      const Integer distance = Direction == sdAbove || Direction == sdLeft ? -d : d;
      if (distance > 0 && (best < 0 || distance < bestDistance)) {
        best = i;
        bestDistance = distance;
      }
    }
    return best;
  }
  // Items in the first line: the list's first column, the icon styles' first row.
  Integer FirstLine() {
    Integer n = 0;
    const TRect first = Item(0)->DisplayRect(drIcon);
    for (Integer i = 0; i < View->Items()->Count(); ++i) {
      const TRect r = Item(i)->DisplayRect(drIcon);
      n += (View->ViewStyle() == vsList ? r.Left == first.Left : r.Top == first.Top) ? 1 : 0;
    }
    return n;
  }
  bool InView(TListItem* Item) {
    TRect shown;
    return IntersectRect(shown, Item->DisplayRect(drIcon), View->ClientRect()) || Item->DisplayRect(drIcon).Width() == 0;
  }
  Integer TopIndex() { return IndexOf(View->TopItem()); }
  SCROLLINFO Bar(Integer Which) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    EXPECT_TRUE(GetScrollInfo(View->Handle(), Which, &si));
    return si;
  }
};

TEST_F(ListViewLayoutTest, IconStylesFillRowsAndTheListFillsColumns) {
  const struct { TViewStyle style; bool columnMajor; } cases[] = {
      {vsIcon, false}, {vsSmallIcon, false}, {vsList, true}, {vsReport, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    View->SetViewStyle(c.style);
    const TRect a = Item(0)->DisplayRect(drIcon), b = Item(1)->DisplayRect(drIcon);
    if (c.columnMajor) {
      EXPECT_EQ(b.Left, a.Left);
      EXPECT_GT(b.Top, a.Top);
    } else {
      EXPECT_EQ(b.Top, a.Top);
      EXPECT_GT(b.Left, a.Left);
    }
    // Every item shown is found again at its label and at its picture.
    for (Integer i = 0; i < View->Items()->Count(); ++i) {
      const TRect label = Item(i)->DisplayRect(drLabel);
      if (!InView(Item(i)) || label.Bottom > View->ClientHeight() || label.Right > View->ClientWidth()) continue;
      EXPECT_EQ(IndexOf(View->GetItemAt(Centre(label).X, Centre(label).Y)), i) << "label of " << i;
      const TRect icon = Item(i)->DisplayRect(drIcon);
      if (!IsRectEmpty(icon)) {
        EXPECT_EQ(IndexOf(View->GetItemAt(Centre(icon).X, Centre(icon).Y)), i) << "picture of " << i;
      }
    }
  }
  // Nothing is hit below the last icon, nor right of a short list label.
  View->SetViewStyle(vsIcon);
  Item(39)->MakeVisible(false);
  const TRect last = Item(39)->DisplayRect(drBounds);
  EXPECT_EQ(View->GetItemAt(last.Left + 2, last.Bottom + 10), nullptr);
  View->SetViewStyle(vsList);
  const TRect label = Item(0)->DisplayRect(drLabel);
  EXPECT_EQ(View->GetItemAt(label.Right + 1, Centre(label).Y), nullptr);
}

TEST_F(ListViewLayoutTest, ArrowKeysAndGetNextItemGoToTheItemBesideAsShown) {
  for (TViewStyle style : {vsIcon, vsSmallIcon, vsList, vsReport}) {
    SCOPED_TRACE(style);
    View->SetViewStyle(style);
    // An item with neighbours all round (the report's only above and below).
    const Integer per = FirstLine();
    const Integer start = style == vsReport ? 3 : per + 1;
    const bool report = style == vsReport;
    for (TSearchDirection d : {sdAbove, sdBelow, sdLeft, sdRight}) {
      SCOPED_TRACE(d);
      const Integer expected = Beside(start, d);
      if (!report || d == sdAbove || d == sdBelow) {
        ASSERT_GE(expected, 0);
      }
      EXPECT_EQ(IndexOf(View->GetNextItem(Item(start), d, {})), expected);
      Item(start)->SetFocused(true);
      const Word key = d == sdAbove ? VK_UP : d == sdBelow ? VK_DOWN : d == sdLeft ? VK_LEFT : VK_RIGHT;
      TTestDriver::Key(key);
      EXPECT_EQ(IndexOf(View->ItemFocused()), expected >= 0 ? expected : start);
      if (expected >= 0) {
        EXPECT_EQ(View->SelCount(), 1);
        EXPECT_TRUE(View->ItemFocused()->Selected());
      }
    }
  }
}

TEST_F(ListViewLayoutTest, EdgesOfTheArrangementStopOrLandOnTheLastItem) {
  View->SetViewStyle(vsIcon);
  const Integer per = FirstLine();
  ASSERT_EQ(40 % per != 0, true) << "the last row must be short for this test";
  const Integer lastRowStart = 40 / per * per;
  struct Case { Integer from; TSearchDirection direction; Integer expected; };
  const Case cases[] = {
      {0, sdLeft, -1}, {per - 1, sdRight, -1}, {0, sdAbove, -1},
      {lastRowStart - 1, sdBelow, 39},  // the row below is short: the last item
      {39, sdBelow, -1},
      {5, sdAll, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.direction);
    EXPECT_EQ(IndexOf(View->GetNextItem(Item(c.from), c.direction, {})), c.expected);
  }
  // GetNextItem looks on for an item holding the states asked for.
  Item(3 * per + 1)->SetSelected(true);
  EXPECT_EQ(IndexOf(View->GetNextItem(Item(1), sdBelow, {isSelected})), 3 * per + 1);
  EXPECT_EQ(View->GetNextItem(Item(0), sdBelow, {isSelected}), nullptr);
  EXPECT_EQ(View->GetNextItem(nullptr, sdBelow, {}), nullptr);
}

TEST_F(ListViewLayoutTest, TheReportScrollsByRowsDownAndByPixelsAcross) {
  AddColumn(u"Value", 300);
  View->SetViewStyle(vsReport);
  const Integer visible = View->VisibleRowCount();
  ASSERT_GT(visible, 3);
  ASSERT_LT(visible, 40);
  SCROLLINFO v = Bar(SB_VERT);
  EXPECT_EQ(v.nMax, 39);
  EXPECT_EQ(static_cast<Integer>(v.nPage), visible);
  const struct { WPARAM code; Integer top; } steps[] = {
      {SB_LINEDOWN, 1}, {SB_PAGEDOWN, 1 + visible}, {SB_BOTTOM, 40 - visible}, {SB_LINEDOWN, 40 - visible},
      {SB_PAGEUP, 40 - 2 * visible}, {SB_TOP, 0}, {SB_LINEUP, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.code);
    View->Perform(WM_VSCROLL, s.code, 0);
    EXPECT_EQ(TopIndex(), s.top);
    EXPECT_EQ(GetScrollPos(View->Handle(), SB_VERT), s.top);
  }
  // A program scrolls by pixels; the report moves by whole rows, to the nearest one.
  const Integer h = View->RowHeight();
  View->Scroll(0, 3 * h);
  EXPECT_EQ(TopIndex(), 3);
  View->Scroll(0, h / 2 + 1);
  EXPECT_EQ(TopIndex(), 4);
  View->Scroll(0, -(h / 2 - 1));
  EXPECT_EQ(TopIndex(), 4);
  // Across, by pixels: the rows and the header move together.
  SCROLLINFO hbar = Bar(SB_HORZ);
  EXPECT_EQ(hbar.nMax, 399);
  EXPECT_EQ(static_cast<Integer>(hbar.nPage), View->ClientWidth());
  const Integer labelLeft = Item(4)->DisplayRect(drLabel).Left;
  View->Scroll(50, 0);
  EXPECT_EQ(Item(4)->DisplayRect(drLabel).Left, labelLeft - 50);
  EXPECT_EQ(View->Header()->Left(), -50);
  TTestDriver::Key(VK_LEFT);  // Left and Right scroll the report across
  EXPECT_LT(View->Header()->Left(), 0);
  EXPECT_GT(View->Header()->Left(), -50);
}

TEST_F(ListViewLayoutTest, MakeVisibleScrollsTheLeastAndKeysKeepTheFocusInView) {
  View->SetViewStyle(vsReport);
  const Integer visible = View->VisibleRowCount();
  Item(20)->MakeVisible(false);
  EXPECT_EQ(TopIndex(), 20 - visible + 1);
  Item(15)->MakeVisible(false);  // already shown: stays
  EXPECT_EQ(TopIndex(), 20 - visible + 1);
  Item(2)->MakeVisible(false);
  EXPECT_EQ(TopIndex(), 2);
  // The row just below the last whole one shows in part: PartialOK leaves it there.
  const TRect partly = Item(2 + visible)->DisplayRect(drBounds);
  if (partly.Top < View->ClientHeight()) {
    Item(2 + visible)->MakeVisible(true);
    EXPECT_EQ(TopIndex(), 2);
  }
  Item(2 + visible)->MakeVisible(false);
  EXPECT_EQ(TopIndex(), 3);
  for (TViewStyle style : {vsReport, vsList, vsIcon, vsSmallIcon}) {
    SCOPED_TRACE(style);
    View->SetViewStyle(style);
    for (Word key : {VK_END, VK_HOME, VK_NEXT, VK_NEXT}) {
      TTestDriver::Key(key);
      ASSERT_NE(View->ItemFocused(), nullptr);
      const TRect r = View->ItemFocused()->DisplayRect(drBounds);
      EXPECT_GE(r.Top, View->HeaderHeight());
      EXPECT_LE(r.Bottom, View->ClientHeight());
      EXPECT_GE(r.Left, 0);
    }
    TTestDriver::Key(VK_END);
    EXPECT_EQ(View->ItemFocused(), Item(39));
  }
}

TEST_F(ListViewLayoutTest, TheListScrollsByColumnsAndTheIconsByPixels) {
  AddNumbered(60);
  View->SetViewStyle(vsList);
  const Integer perColumn = FirstLine();
  const Integer columns = (100 + perColumn - 1) / perColumn;
  SCROLLINFO h = Bar(SB_HORZ);
  EXPECT_EQ(h.nMax, columns - 1);
  ASSERT_LT(static_cast<Integer>(h.nPage), columns);
  EXPECT_EQ(TopIndex(), 0);
  TTestDriver::Wheel(View, -WHEEL_DELTA);  // a column a notch
  EXPECT_EQ(TopIndex(), perColumn);
  View->Perform(WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(TopIndex(), 2 * perColumn);
  View->Scroll(-1000, 0);
  EXPECT_EQ(TopIndex(), 0);
  EXPECT_EQ(View->VisibleRowCount(), perColumn * static_cast<Integer>(h.nPage));

  View->SetViewStyle(vsIcon);
  EXPECT_EQ(View->VisibleRowCount(), 100);  // the icon styles count every item
  const Integer top = Item(0)->DisplayRect(drIcon).Top;
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  TTestDriver::Wheel(View, -WHEEL_DELTA);
  const Integer moved = top - Item(0)->DisplayRect(drIcon).Top;
  EXPECT_EQ(moved, static_cast<Integer>(lines) * View->RowHeight());
  EXPECT_EQ(GetScrollPos(View->Handle(), SB_VERT), moved);
  View->Scroll(0, -1000);
  EXPECT_EQ(Item(0)->DisplayRect(drIcon).Top, top);
}

TEST_F(ListViewLayoutTest, AnUpdateBracketHoldsTheLayoutBack) {
  View->SetViewStyle(vsReport);
  View->Items()->Clear();
  View->Items()->BeginUpdate();
  for (Integer i = 0; i < 50; ++i) View->Items()->Add()->SetCaption(u"x");
  EXPECT_EQ(View->Style() & WS_VSCROLL, 0u) << "no scroll bar yet";
  View->Items()->EndUpdate();
  EXPECT_NE(View->Style() & WS_VSCROLL, 0u);
  EXPECT_EQ(Bar(SB_VERT).nMax, 49);
}

}  // namespace
