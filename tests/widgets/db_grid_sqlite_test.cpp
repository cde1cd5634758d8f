// The toolkit's data grid over a 1,000-row SQLite table: the scroll bar over the record numbers,
// the shading that stays on the screen rows while the records page past, and the quick-compare
// colours on readings stored as text.

#include "platform/system/Clock.h"
#include "tests/widgets/RzDBGridFixture.h"

using namespace Rz;

namespace {

class RzDBGridSqliteTest : public RzGridTest<DBGridAdoTest> {
protected:
  // The record shown in the first row.
  Integer Top() { return RecNo() - grid->Row() + 1; }
};

TEST_F(RzDBGridSqliteTest, TheScrollBarMapsRecordNumbersAndItsArrowsMoveByOne) {
  TTestClock clock;  // a held arrow repeats after a while: one click is one step however slow
  ASSERT_GT(page, 5);
  ExpectBarOverTheRecordsAt(1);

  const Integer barX = grid->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2;
  const Integer arrow = GetSystemMetrics(SM_CYVSCROLL);
  for (int i = 0; i < 3; ++i) TTestDriver::Click(grid, barX, grid->ClientHeight() - arrow / 2);
  EXPECT_EQ(RecNo(), 4) << "the lower arrow moves the current record by one";
  EXPECT_EQ(Bar().nPos, 4);
  EXPECT_EQ(Top(), 1);

  TTestDriver::Drag(grid, TPoint(barX, arrow + 2), TPoint(barX, grid->ClientHeight() / 2));
  EXPECT_GT(RecNo(), 400);
  EXPECT_LT(RecNo(), 600);
  EXPECT_EQ(Bar().nPos, RecNo());
  EXPECT_EQ(samples->FieldByName(u"ID")->AsInteger(), RecNo());

  TTestDriver::Key(VK_END, {ssCtrl});
  EXPECT_EQ(RecNo(), 1000);
  EXPECT_EQ(Bar().nPos, 1000);
  TTestDriver::Click(grid, barX, arrow / 2);
  EXPECT_EQ(RecNo(), 999);
  EXPECT_EQ(Top(), 1001 - page) << "the record is still on screen: the rows stay";
}

TEST_F(RzDBGridSqliteTest, TheShadingStaysOnTheScreenRowsWhileTheRecordsPagePast) {
  Rz()->SetAltRowShading(true);
  const TColor shade = 0xEBF5EB, window = ColorToRGB(clWindow);
  auto pattern = [&] {
    Snap();
    std::vector<TColor> rows;
    for (Integer row = 1; row <= page; ++row) rows.push_back(Back(row));
    return rows;
  };
  std::vector<TColor> alternate;
  for (Integer row = 1; row <= page; ++row) alternate.push_back(row % 2 == 1 ? shade : window);
  EXPECT_EQ(pattern(), alternate);
  for (int i = 0; i < 3; ++i) {
    TTestDriver::Key(VK_NEXT);
    SCOPED_TRACE(Top());
    EXPECT_EQ(pattern(), alternate);
  }
  TTestDriver::Key(VK_END, {ssCtrl});
  EXPECT_EQ(pattern(), alternate);

  Rz()->SetAltRowShadingFixed(false);
  const std::vector<TColor> rows = pattern();
  for (Integer row = 1; row <= page; ++row)
    EXPECT_EQ(rows[row - 1], (Top() + row - 1) % 2 == 1 ? shade : window) << "record " << Top() + row - 1;
}

TEST_F(RzDBGridSqliteTest, QuickCompareColoursTheHighReadingsStoredAsText) {
  Rz()->SetAltRowShading(true);
  TRzDBGridQuickCompare* rule = Rz()->QuickCompare();
  rule->SetFieldName(u"Reading");
  rule->SetOperation(qcoGreaterThanOrEqual);
  rule->SetFieldValue(99.5);  // as text "100.0" would sort below "99.5"
  rule->SetActive(true);
  const TColor ruled = 0x996666;
  TTestDriver::Key(VK_END, {ssCtrl});
  Snap();
  for (Integer row = 1; row <= page; ++row) {
    const Integer record = Top() + row - 1;
    EXPECT_EQ(Back(row) == ruled, record >= 995) << "record " << record;
  }
  EXPECT_GT(Ink(page, clWhite), 0);
  const TRect current = CellInPicture(1, grid->Row());
  EXPECT_EQ(WindowAt(current.Left + 3, current.Top + 3), ColorToRGB(clHighlight));
}

}  // namespace
