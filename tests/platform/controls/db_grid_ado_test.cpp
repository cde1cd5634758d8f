// The data grid over a 1,000-row SQLite table read through the ADO components: the scroll bar
// over the record numbers and the rows drawn as the user pages, drags the thumb and jumps to
// the ends.

#include "tests/platform/controls/DBGridAdoFixture.h"

namespace {

TEST_F(DBGridAdoTest, PagingDrawsTheRecordsTheScrollBarPointsAt) {
  ASSERT_GT(page, 5);
  ExpectBarOverTheRecordsAt(1);
  EXPECT_EQ(PaintedBy([&] { grid->Invalidate(); }), Ids(1, page));

  for (Integer i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    std::vector<Integer> rows = PaintedBy([] { TTestDriver::Key(VK_NEXT); });
    EXPECT_EQ(RecNo(), 1 + i * page);
    EXPECT_EQ(Bar().nPos, RecNo());
    EXPECT_EQ(rows, WindowEndingHere());
    EXPECT_EQ(grid->Row(), page);
  }

  std::vector<Integer> rows = PaintedBy([] { TTestDriver::Key(VK_END, {ssCtrl}); });
  EXPECT_EQ(RecNo(), 1000);
  EXPECT_EQ(Bar().nPos, 1000);
  EXPECT_EQ(rows, Ids(1001 - page, 1000));
  EXPECT_EQ(samples->FieldByName(u"Reading")->AsString(), u"100.0");

  // The arrow above the thumb: the window slides up one record, the current one its top row.
  rows = PaintedBy([&] { grid->Perform(WM_VSCROLL, SB_LINEUP, 0); });
  EXPECT_EQ(RecNo(), 1000 - page);
  EXPECT_EQ(rows, Ids(1000 - page, 999));
  EXPECT_EQ(grid->Row(), 1);
}

TEST_F(DBGridAdoTest, DraggingTheThumbToTheMiddleShowsTheMiddleRecords) {
  const Integer barX = grid->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2;
  const Integer arrow = GetSystemMetrics(SM_CYVSCROLL);
  std::vector<Integer> rows =
      PaintedBy([&] { TTestDriver::Drag(grid, TPoint(barX, arrow + 2), TPoint(barX, grid->ClientHeight() / 2)); });
  EXPECT_GT(RecNo(), 400);
  EXPECT_LT(RecNo(), 600);
  EXPECT_EQ(Bar().nPos, RecNo());
  EXPECT_EQ(rows, WindowEndingHere());
  EXPECT_EQ(samples->FieldByName(u"ID")->AsInteger(), RecNo());

  // The current record's row carries the mark and the highlight.
  const TRect mark = grid->CellRect(0, grid->Row());
  EXPECT_EQ(Pixel(TPoint((mark.Left + mark.Right) / 2, (mark.Top + mark.Bottom) / 2)), ColorToRGB(clWindowText));
  const TRect cell = grid->CellRect(1, grid->Row());
  EXPECT_EQ(Pixel(TPoint(cell.Left + 3, CellCentre(1, grid->Row()).Y)), ColorToRGB(clHighlight));
}

}  // namespace
