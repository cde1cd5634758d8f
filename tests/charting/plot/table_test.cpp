// The text table: cells by position, its layout against the fixed-pitch fonts (6 pixels a
// character, 12 a line), RowsMax and scrolling, auto-sized columns, and its picture.

#include <gtest/gtest.h>

#include "charting/plot/iPlotTable.h"
#include "platform/system/NumberText.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

class TableTest : public AxisTest {
protected:
  void SetUp() override {
    AxisTest::SetUp();
    Table = Plot->GetTable(Plot->AddTable());
    UseFixedPitch(Table->DataFont());
    UseFixedPitch(Table->ColumnTitlesFont());
  }
  // Columns "c0" ... and rows whose cells read "r<row>c<col>".
  void Fill(Integer Columns, Integer Rows) {
    for (Integer c = 0; c < Columns; ++c) Table->AddColumn(u"c" + IntToStr(c));
    for (Integer r = 0; r < Rows; ++r) {
      Table->AddRow();
      for (Integer c = 0; c < Columns; ++c) Table->SetData(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
    }
  }
  void Layout(const TRect& Rect) {
    Table->SetDrawRect(Rect);
    Table->CalcLayout(Canvas());
  }
  TiPlotTable* Table = nullptr;
};

TEST_F(TableTest, CellsBelongToPositionsAndALineBreakStaysInItsCell) {
  Fill(3, 2);
  Table->SetData(0, 1, u"two\r\nlines");
  EXPECT_EQ(Table->GetData(0, 1), u"two\r\nlines");
  EXPECT_EQ(Table->GetData(1, 1), u"r1c1");
  EXPECT_EQ(Table->GetData(2, 1), u"r1c2");
  // A row shorter than the columns reads empty past its cells.
  Table->AddRow();
  EXPECT_EQ(Table->GetData(2, 2), u"");
  // Deleting a column leaves the rows: the first column now shows what the deleted one did.
  Table->DeleteColumn(0);
  EXPECT_EQ(Table->ColumnCount(), 2);
  EXPECT_EQ(Table->GetColumn(0)->Title, u"c1");
  EXPECT_EQ(Table->GetData(0, 0), u"r0c0");
  // Indexes outside the lists raise the list-index error.
  EXPECT_THROW(Table->GetData(0, 3), EListError);
  EXPECT_THROW(Table->SetData(0, -1, u"x"), EListError);
  EXPECT_THROW(Table->GetData(5, 0), EListError);
  EXPECT_THROW(Table->DeleteRow(3), EListError);
  EXPECT_THROW(Table->GetColumn(2), EListError);
}

TEST_F(TableTest, WithoutRowsOrColumnsItReservesNothing) {
  Table->AddColumn(u"only a column");
  EXPECT_EQ(Table->GetRequiredWidth(Canvas()), 0);
  Table->RemoveAllColumns();
  Table->AddRow();
  EXPECT_EQ(Table->GetRequiredWidth(Canvas()), 0);
  Table->SetHorizontal(true);
  EXPECT_EQ(Table->GetRequiredWidth(Canvas()), 0);
}

// Margins: 6 across, 12 down; rows 12 + 6 = 18 high; a title row 12 high.
TEST_F(TableTest, RowsMaxShowsThatManyRowsAndTheButtonsPageThroughTheRest) {
  Fill(2, 10);
  Table->SetRowsMax(3);
  Layout(TRect(0, 0, 300, 400));
  EXPECT_EQ(Table->RequiredHeightPixels(), 12 + 12 + 12 + 3 * 18);
  EXPECT_EQ(Table->GridRect().Bottom, 24 + 3 * 18);
  EXPECT_TRUE(Table->UpButton()->Visible());
  EXPECT_FALSE(Table->UpButton()->Enabled());
  EXPECT_TRUE(Table->DownButton()->Enabled());
  // Beside the first and the last shown row, 5 pixels right of the grid.
  const Integer gridRight = Table->GridRect().Right;
  EXPECT_EQ(Table->UpButton()->DrawRect(), TRect(gridRight + 5, 24 + 9 - 8, gridRight + 22, 24 + 9 + 9));
  EXPECT_EQ(Table->DownButton()->DrawRect(), TRect(gridRight + 5, 78 - 9 - 8, gridRight + 22, 78 - 9 + 9));

  Table->DownButton()->OnClick(Table->DownButton());
  Layout(Table->DrawRect());
  EXPECT_EQ(Table->RowDisplayStartIndex(), 1);
  EXPECT_EQ(Table->RowDisplayStopIndex(), 3);

  // A start past the end is pulled back so the shown rows end at the last.
  Table->SetRowDisplayStartIndex(9);
  Layout(Table->DrawRect());
  EXPECT_EQ(Table->RowDisplayStartIndex(), 7);
  EXPECT_EQ(Table->RowDisplayStopIndex(), 9);

  // A rectangle too short for RowsMax shows the rows that fit.
  Table->SetRowsMax(0);
  Layout(TRect(0, 0, 300, 24 + 2 * 18 + 12 + 5));
  EXPECT_EQ(Table->RowDisplayStopIndex() - Table->RowDisplayStartIndex() + 1, 2);
  // Shorter than one row: none, and nothing breaks.
  Layout(TRect(0, 0, 300, 10));
  TBitmap picture(300, 400);
  Table->Draw(picture.Canvas(), clBlack);

  // All rows fit: no buttons, from the first row.
  Layout(TRect(0, 0, 300, 400));
  EXPECT_FALSE(Table->DownButton()->Visible());
  EXPECT_EQ(Table->RowDisplayStartIndex(), 0);
  EXPECT_EQ(Table->RowDisplayStopIndex(), 9);
}

TEST_F(TableTest, AutoSizedColumnsFitTheirWidestTextPlusASpacingAndOneZero) {
  Fill(2, 2);
  Table->SetData(0, 1, u"abcdefghij");  // 60 pixels
  Table->GetColumn(1)->AutoSize = false;
  Table->GetColumn(1)->Width = 7.5;
  Layout(TRect(0, 0, 400, 200));
  // Column spacing 2 "0" (12 pixels) and one "0" (6) beside the text.
  EXPECT_EQ(Table->GetColumn(0)->WidthPixels, 60 + 12 + 6);
  EXPECT_EQ(Table->GetColumn(0)->Width, 13);
  EXPECT_EQ(Table->GetColumn(1)->WidthPixels, 45);
  EXPECT_EQ(Table->RequiredWidthPixels(), 6 + 78 + 45 + 6);
  EXPECT_EQ(Table->GridRect().Right, 6 + 78 + 45);
  // A hidden column takes no room.
  Table->GetColumn(1)->Visible = false;
  Layout(TRect(0, 0, 400, 200));
  EXPECT_EQ(Table->RequiredWidthPixels(), 6 + 78 + 6);
}

TEST_F(TableTest, ThePictureHasTheGridItsLinesAndTheCellsWithoutTitlesFromTheGridTop) {
  Fill(2, 2);
  Table->SetColumnTitlesVisible(false);
  Table->SetGridLinesColor(clRed);
  Table->SetGridBackGroundColor(clGray);
  Layout(TRect(0, 0, 300, 200));
  EXPECT_EQ(Table->TitleRect().Bottom, Table->GridRect().Top);
  TBitmap picture(300, 200);
  Table->Draw(picture.Canvas(), clBlack);
  const TRect grid = Table->GridRect();
  TCanvas* c = picture.Canvas();
  EXPECT_EQ(c->Pixels(grid.Left, grid.Top + 5), Rgb(clRed));         // left line
  EXPECT_EQ(c->Pixels(grid.Left + 3, grid.Top + 18), Rgb(clRed));    // below the first row
  EXPECT_EQ(c->Pixels(grid.Left + 2, grid.Top + 2), Rgb(clGray));    // the grid's ground
  // Each row's text in the data font's colour inside its own row.
  for (Integer row = 0; row < 2; ++row) {
    Integer white = 0;
    for (Integer y = grid.Top + row * 18 + 1; y < grid.Top + (row + 1) * 18; ++y)
      for (Integer x = grid.Left + 1; x < grid.Right; ++x) white += c->Pixels(x, y) == Rgb(clWhite);
    EXPECT_GT(white, 10) << "row " << row;
  }
}

}  // namespace
