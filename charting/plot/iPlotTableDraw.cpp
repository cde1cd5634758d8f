// The table's layout (column widths, rows that fit, scroll buttons) and its picture.

#include <algorithm>

#include "charting/base/iDrawing.h"
#include "charting/base/iMath.h"
#include "charting/plot/iPlotTable.h"

namespace {

// The scroll buttons stand this far right of the grid and are this wide.
constexpr Integer kButtonGap = 5;
// The button rectangles run from 8 above to 9 below their centre, which is also 17, so the buttons
// are square.
constexpr Integer kButtonWidth = 17;

}  // namespace

// Computes the rectangles, column widths, visible rows and button states that Draw and the mouse
// test rely on. The required sizes are taken before the rows are cut to the space at hand, so they
// tell what the table wants, not what it got. It leaves the canvas with a different font.
void TiPlotTable::CalcLayout(TCanvas* Canvas) {
  // The rectangles keep their last values here; Draw leaves before using them.
  if (RowCount() == 0 || ColumnCount() == 0) {
    FRequiredWidth = FRequiredHeight = 0;
    FUpButton->SetVisible(false);
    FDownButton->SetVisible(false);
    return;
  }
  Canvas->Font()->Assign(FColumnTitlesFont.get());
  const Integer tw0 = Canvas->TextWidth(u"0"), th0 = Canvas->TextHeight(u"0");
  const Integer left = iRound(tw0 * FMarginLeft), right = iRound(tw0 * FMarginRight);
  const Integer top = iRound(th0 * FMarginTop), bottom = iRound(th0 * FMarginBottom);
  FGridRect = TRect(Left() + left, Top() + top, Right() - right, Bottom() - bottom);
  // Hidden titles give a title rectangle of no height, so its Bottom is where the data rows start
  // in both cases.
  const Integer titleHeight = FColumnTitlesVisible ? th0 : 0;
  FTitleRect = TRect(FGridRect.Left, FGridRect.Top, FGridRect.Right, FGridRect.Top + titleHeight);

  Canvas->Font()->Assign(FDataFont.get());
  const Integer dw0 = Canvas->TextWidth(u"0"), dh0 = Canvas->TextHeight(u"0");
  // A row is at least one pixel high, so the rows that fit can always be counted.
  FRowHeight = std::max(1, dh0 + iRound(dh0 * FRowSpacing));

  // With 20 rows a RowsMax of 5 gives 5; with 3 rows it gives 3.
  Integer rows = FRowsMax != 0 && FRowsMax < RowCount() ? FRowsMax : RowCount();
  FGridRect.Bottom = FTitleRect.Bottom + rows * FRowHeight;
  FRequiredHeight = top + bottom + titleHeight + rows * FRowHeight;

  // Must run before the sum, which adds up the pixel widths it sets.
  CalcColumnWidths(Canvas, tw0, dw0);
  Integer sum = 0;
  for (const auto& column : FColumnList)
    if (column->Visible) sum += column->WidthPixels;
  FRequiredWidth = left + right + sum;
  // The grid ends at its last visible column, not at the edge of the table's area.
  FGridRect.Right = FGridRect.Left + sum;

  // Cuts the grid to whole rows. With the rows starting at 30, 20 pixels high, and a limit of 115,
  // (115 - 30) / 20 gives 4 rows and a bottom of 110. A space smaller than the title gives 0 rows.
  if (Bottom() - bottom < FGridRect.Bottom) {
    rows = std::max(0, (Bottom() - bottom - FTitleRect.Bottom) / FRowHeight);
    FGridRect.Bottom = FTitleRect.Bottom + rows * FRowHeight;
  }

  // Compared with the full row count, so rows held back by RowsMax bring up the buttons too.
  const bool allFit = rows >= RowCount();
  const bool buttons = !allFit && Enabled();
  FUpButton->SetVisible(buttons);
  FDownButton->SetVisible(buttons);
  if (buttons) {
    const Integer x = FGridRect.Right + kButtonGap;
    // The buttons are centred on the first and last shown rows: with rows from 30, 20 high, 4
    // shown, the centres are 40 and 100.
    const Integer cy1 = FTitleRect.Bottom + FRowHeight / 2;
    const Integer cy2 = FTitleRect.Bottom + rows * FRowHeight - FRowHeight / 2;
    FUpButton->SetDrawRect(TRect(x, cy1 - 8, x + kButtonWidth, cy1 + 9));
    FDownButton->SetDrawRect(TRect(x, cy2 - 8, x + kButtonWidth, cy2 + 9));
    FRequiredWidth += kButtonWidth + kButtonGap;
  }
  if (allFit) {
    FItemViewStartIndex = 0;
    FItemViewStopIndex = rows - 1;
  } else {
    // Keeps the view full at the end of the list. With 10 rows, 4 shown and a start of 8, the stop
    // of 11 is cut to 9 and the start moves back to 6.
    FItemViewStopIndex = FItemViewStartIndex + rows - 1;
    if (FItemViewStopIndex > RowCount() - 1) {
      FItemViewStopIndex = RowCount() - 1;
      FItemViewStartIndex = FItemViewStopIndex - rows + 1;
    }
    // SetRowDisplayStartIndex accepts a negative start; it is corrected here.
    if (FItemViewStartIndex < 0) {
      FItemViewStartIndex = 0;
      FItemViewStopIndex = rows - 1;
    }
  }
  // Each button is disabled once its end of the list is in view.
  FUpButton->SetEnabled(FItemViewStartIndex != 0);
  FDownButton->SetEnabled(FItemViewStopIndex != RowCount() - 1);
}

void TiPlotTable::CalcColumnWidths(TCanvas* Canvas, Integer TitleW0, Integer DataW0) {
  // The free space around a text is the column spacing plus one more "0": with a "0" 7 pixels wide
  // and a spacing of 2.0 that is 14 + 7 = 21 pixels.
  const Integer titleExtra = iRound(TitleW0 * FColumnSpacing) + TitleW0;
  const Integer dataExtra = iRound(DataW0 * FColumnSpacing) + DataW0;
  for (Integer c = 0; c < ColumnCount(); ++c) {
    TiPlotTableColumn* column = FColumnList[c].get();
    if (!column->Visible) continue;
    // A fixed column ignores its texts: Width 10 with a "0" of 8 pixels gives 80.
    if (!column->AutoSize) {
      column->WidthPixels = iRound(column->Width * DataW0);
      continue;
    }
    // Title and data are measured in their own fonts, so the font is changed twice for each
    // AutoSize column.
    Canvas->Font()->Assign(FColumnTitlesFont.get());
    Integer width = Canvas->TextWidth(column->Title) + titleExtra;
    Canvas->Font()->Assign(FDataFont.get());
    // Measures the rows out of view as well, so the widths don't jump while scrolling. A row too
    // short to have this cell is passed over.
    for (const auto& cells : FRowDataList)
      if (c < static_cast<Integer>(cells.size())) width = std::max(width, Canvas->TextWidth(cells[c]) + dataExtra);
    column->WidthPixels = width;
    // The test avoids a division by zero.
    column->Width = DataW0 > 0 ? width / DataW0 : 0;
  }
}

void TiPlotTable::Draw(TCanvas* Canvas, TColor) {
  if (!Visible() || RowCount() == 0 || ColumnCount() == 0) return;
  // Laid out anew on each draw, because column changes and scrolling don't trigger a layout
  // themselves. Background, grid lines and texts follow in this order so that the texts lie on
  // top.
  CalcLayout(Canvas);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Pen()->SetStyle(psSolid);
  if (!FGridBackGroundTransparent) {
    Canvas->Brush()->SetColor(FGridBackGroundColor);
    Canvas->FillRect(FGridRect);
  }
  // When no row fits, the stop index is one below the start, which gives 0.
  const Integer rows = std::max(0, FItemViewStopIndex - FItemViewStartIndex + 1);
  if (FGridLinesShow) DrawGridLines(Canvas, rows);

  // Needed again because the layout ended with another font on the canvas.
  Canvas->Font()->Assign(FColumnTitlesFont.get());
  const Integer tw0 = Canvas->TextWidth(u"0");
  // Keeps the texts from painting a box over the background and grid lines.
  Canvas->Brush()->SetStyle(bsClear);
  Integer x = FGridRect.Left;
  if (FColumnTitlesVisible)
    for (const auto& column : FColumnList) {
      if (!column->Visible) continue;
      Canvas->Font()->SetColor(column->TitleFontColor);
      DrawCellText(Canvas, column->Title, x, column->WidthPixels, FTitleRect.Top, FTitleRect.Bottom,
                   column->TitleAlignment, column->TitleAlignmentMargin, tw0);
      x += column->WidthPixels;
    }

  // Also replaces the colour of the last title.
  Canvas->Font()->Assign(FDataFont.get());
  const Integer dw0 = Canvas->TextWidth(u"0");
  Canvas->Brush()->SetStyle(bsClear);
  for (Integer r = 0; r < rows; ++r) {
    // In range because CalcLayout has just limited the start and stop indexes to the existing
    // rows.
    const std::vector<String>& cells = FRowDataList[FItemViewStartIndex + r];
    const Integer top = FTitleRect.Bottom + r * FRowHeight;
    x = FGridRect.Left;
    for (Integer c = 0; c < ColumnCount(); ++c) {
      const TiPlotTableColumn* column = FColumnList[c].get();
      if (!column->Visible) continue;
      Canvas->Font()->SetColor(column->DataFontColor);
      // A row with fewer cells than columns leaves the place blank, but x still moves on so the
      // cells after it keep their columns.
      if (c < static_cast<Integer>(cells.size()))
        DrawCellText(Canvas, cells[c], x, column->WidthPixels, top, top + FRowHeight, column->DataAlignment,
                     column->DataAlignmentMargin, dw0);
      x += column->WidthPixels;
    }
  }

  FUpButton->DrawArrow(Canvas, true);
  FDownButton->DrawArrow(Canvas, false);
  if (UserSelected()) {
    TRect focus = DrawRect();
    if (Horizontal()) {
      focus.Top += 2;
      focus.Bottom -= 2;
    }
    DrawFocusRectangle(Canvas, focus);
  }
}

void TiPlotTable::DrawGridLines(TCanvas* Canvas, Integer Rows) {
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetColor(FGridLinesColor);
  // LineTo leaves out its end pixel, which is why the horizontal lines below run to Right + 1:
  // they then meet the last vertical line.
  auto line = [&](Integer X1, Integer Y1, Integer X2, Integer Y2) {
    Canvas->MoveTo(X1, Y1);
    Canvas->LineTo(X2, Y2);
  };
  Integer x = FGridRect.Left;
  for (const auto& column : FColumnList) {
    if (!column->Visible) continue;
    line(x, FGridRect.Top, x, FGridRect.Bottom);
    x += column->WidthPixels;
  }
  // The loop draws the left edge of each visible column; this closes the grid at the right.
  line(x, FGridRect.Top, x, FGridRect.Bottom);
  line(FGridRect.Left, FGridRect.Top, FGridRect.Right + 1, FGridRect.Top);
  // Falls on the top line when the titles are hidden.
  line(FGridRect.Left, FTitleRect.Bottom, FGridRect.Right + 1, FTitleRect.Bottom);
  // Starts at 1 because the line above the first row is already drawn; each pass draws the bottom
  // of a row.
  for (Integer r = 1; r <= Rows; ++r) {
    const Integer y = FTitleRect.Bottom + r * FRowHeight;
    line(FGridRect.Left, y, FGridRect.Right + 1, y);
  }
}

// The margin moves the aligned edge alone, and centred text ignores it. In a cell from 100 to 180
// with W0 8 and Margin 1, left-aligned text gets 108 to 180 and right-aligned text 100 to 172.
void TiPlotTable::DrawCellText(TCanvas* Canvas, const String& Text, Integer Left, Integer Width, Integer Top,
                               Integer Bottom, TiAlignmentHorizontal Alignment, double Margin, Integer W0) {
  TRect rect(Left, Top, Left + Width, Bottom);
  Integer flags = itfSingleLine | itfVCenter | itfCenter;
  if (Alignment == iahLeft) {
    rect.Left += iRound(W0 * Margin);
    flags = itfSingleLine | itfVCenter | itfLeft;
  } else if (Alignment == iahRight) {
    rect.Right -= iRound(W0 * Margin);
    flags = itfSingleLine | itfVCenter | itfRight;
  }
  iDrawText(Canvas, Text, rect, clNone, true, flags);
}
