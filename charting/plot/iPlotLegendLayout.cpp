// The legend's layout: column widths and starts, how many entries fit, how they wrap into
// columns and rows, and where the scroll buttons go.

#include <algorithm>

#include "charting/base/iDrawing.h"
#include "charting/base/iMath.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotLegend.h"

namespace {

// Side of the square scroll buttons. With kButtonRoom at 25, eight pixels remain between a button
// and the entries.
constexpr Integer kButtonSize = 17;
// Room the scroll buttons take beside the entries.
constexpr Integer kButtonRoom = 25;

// Division rounded up, for counting the rows or columns that A entries need: 7 entries at 3 per
// row give (7 + 2) / 3 = 3 rows. A divisor of 0 or less returns A.
Integer CeilDiv(Integer A, Integer B) { return B <= 0 ? A : (A + B - 1) / B; }

// Counts that fit: never below 1, and a divisor that came out 0 or less (empty texts with zero
// spacings) counts as 1 pixel.
Integer FitCount(Integer Room, Integer Step) { return std::max(1, Room / std::max(1, Step)); }

// Only ever raises Width, so the maxima it collects must be reset before each layout.
void Grow(Integer& Width, Integer Value) { Width = std::max(Width, Value); }

}  // namespace

// Measures the entries, decides how many rows and columns to use, places the visible range, and
// then sets the required size and the scroll buttons. The steps build on each other: widths before
// starts, starts before the fit, placement before spreading. The canvas font is changed on the
// way.
void TiPlotLegend::CalcLayout(TCanvas* Canvas) {
  Canvas->Font()->Assign(FFont.get());
  FColumnList.clear();
  // The size of "0" is the unit for margins and spacings. With a 16-pixel high character, a top
  // margin of 0.5 becomes 8 pixels.
  const Integer w0 = Canvas->TextWidth(u"0");
  const Integer h0 = Canvas->TextHeight(u"0");

  const Integer top = iRound(h0 * FMarginTop), bottom = iRound(h0 * FMarginBottom);
  const Integer left = iRound(w0 * FMarginLeft), right = iRound(w0 * FMarginRight);
  FInnerRect = TRect(Left() + left, Top() + top, Right() - right, Bottom() - bottom);
  FColumnSpacingPixels = iRound(w0 * FColumnSpacing);
  // Recomputed on each layout because SpreadColumnsAndRows may have overwritten it with a
  // stretched value.
  FRowSpacingPixels = iRound(h0 * FRowSpacing);
  FWrapSpacingPixels = iRound(h0 * FWrapColSpacingMin);

  FItemHeight = h0;
  // Grow never shrinks a value, so without this reset a column would stay as wide as its widest
  // text so far. With titles hidden, the zero title height and margin let the entries start at the
  // top of the inner rectangle.
  FMaxItemHeight = FColumnTitlesHeightPixels = FColumnTitlesMarginPixels = 0;
  FMaxWidthLine = FMaxWidthMarker = FMaxWidthChannelLabel = FMaxWidthXName = FMaxWidthYName = FMaxWidthXValue =
      FMaxWidthYValue = FMaxWidthYMax = FMaxWidthYMin = FMaxWidthYMean = 0;
  // Showing the cursor for all channels forces both value columns on, whatever their own settings
  // say.
  FShowColumnXValue2 = FShowColumnXValue || FCursorAllChannels;
  FShowColumnYValue2 = FShowColumnYValue || FCursorAllChannels;

  FItemList.clear();
  for (Integer i = 0; i < Owner()->ChannelCount(); ++i) {
    TiPlotChannelCustom* channel = Owner()->GetChannel(i);
    if (channel->VisibleInLegend()) FItemList.push_back(TiPlotLegendItem{channel});
  }
  const Integer n = static_cast<Integer>(FItemList.size());
  // Returns with the rectangles, required size and buttons of the previous layout untouched.
  if (n == 0) return;
  // The list may have become shorter since the last scroll. n is at least 1 here, as std::clamp
  // needs an upper bound no lower than the lower one.
  FItemViewStartIndex = std::clamp(FItemViewStartIndex, 0, n - 1);

  CalcChannelLabelSizes(Canvas, w0, h0);
  if (FColumnTitlesVisible) CalcColumnTitleSizes(Canvas);
  // The sample columns have a fixed width that depends on no text: a 13-pixel sample takes 16
  // pixels.
  if (FShowColumnLine) FMaxWidthLine = FLineColumnWidth + 3;
  if (FShowColumnMarker) FMaxWidthMarker = FLineColumnWidth + 3;
  // Measuring names and titles left another font on the canvas, and the values must be measured in
  // the legend's own.
  Canvas->Font()->Assign(FFont.get());
  CalcColumnWidths(Canvas, w0);
  CalcColumnStarts();

  const Integer titleBottom = FInnerRect.Top + FColumnTitlesHeightPixels;
  FColumnTitlesRect = TRect(FInnerRect.Left, FInnerRect.Top, FInnerRect.Right, titleBottom);
  FItemsRect = TRect(FInnerRect.Left, titleBottom + FColumnTitlesMarginPixels, FInnerRect.Right, FInnerRect.Bottom);

  // The last row needs no spacing below it, so one spacing is added to the room. With 96 pixels,
  // rows of 16 and a spacing of 4, (96 + 4) / 20 gives 5 rows, which fill exactly 96. Without the
  // addition the result would be 4.
  const Integer rowsFit = FitCount(FItemsRect.Height() + FRowSpacingPixels, FMaxItemHeight + FRowSpacingPixels);
  // A horizontal legend sets the button room aside before it is known whether buttons are needed,
  // so showing them cannot change the number of columns that fit.
  const Integer colsFit = FitCount((Horizontal() ? FItemsRect.Width() - kButtonRoom : FItemsRect.Width()) +
                                       FWrapSpacingPixels,
                                   FItemWidth + FWrapSpacingPixels);
  // A column count of 0 (WrapColAutoCountMax 0) would leave nothing to divide by: one column.
  Integer cols = std::max(1, FWrapColAutoCountEnabled ? FWrapColAutoCountMax : FWrapColDesiredCount);
  const Integer rowLimit = std::max(1, FWrapRowAutoCountEnabled ? FWrapRowAutoCountMax : FWrapRowDesiredCount);
  Integer rows;
  if (Horizontal()) {
    cols = std::min(cols, colsFit);
    // With automatic rows, 10 entries in 4 columns need 3 rows, unless the limit is lower.
    // Otherwise the desired count is taken as it is.
    rows = std::min(FWrapRowAutoCountEnabled ? CeilDiv(n, cols) : rowLimit, rowLimit);
    // When the entries do not fit in one or two rows, three are used, even if that exceeds the row
    // limit.
    if (rows < 3 && rows * cols < n) rows = 3;
    // Entries fill columns downwards, so a rounded-up row count can leave a column empty. Five
    // entries in 2 rows take 2, 2 and 1, so 4 columns become 3.
    if (FWrapColAutoCountEnabled) cols = std::min(cols, CeilDiv(n, rows));
  } else {
    // A vertical legend works the other way round, with the height deciding the columns: 12
    // entries with 5 rows fitting need 3.
    if (FWrapColAutoCountEnabled) cols = CeilDiv(n, rowsFit);
    // The automatic maximum also caps a desired column count here.
    cols = std::max(1, std::min(cols, FWrapColAutoCountMax));
    rows = std::min({rowsFit, n, rowLimit});
    if (rows < 3 && rows * cols < n) rows = 3;
  }

  // When everything fits there is nothing to page through.
  const bool allFit = rows * cols >= n || !Enabled();
  // Brings back entries that were scrolled out when the legend was smaller or had more entries. A
  // disabled legend also starts at the first entry and gets no buttons.
  if (allFit) FItemViewStartIndex = 0;
  Integer firstColumnRows = 0;
  // Sets FItemViewStopIndex and firstColumnRows, which the button states and the spreading below
  // depend on.
  PlaceItems(rows, cols, firstColumnRows);

  FRequiredWidth = cols * FItemWidth + (cols - 1) * FWrapSpacingPixels + left + right;
  // Must come before SpreadColumnsAndRows, which can replace FRowSpacingPixels. Otherwise the
  // required height would follow the space available instead of the configured spacing. The
  // subtraction removes the spacing after the last row.
  FRequiredHeight = top + FColumnTitlesHeightPixels + FColumnTitlesMarginPixels +
                    rows * (FMaxItemHeight + FRowSpacingPixels) - FRowSpacingPixels + bottom;
  FUpButton->SetVisible(!allFit);
  FDownButton->SetVisible(!allFit);
  if (!allFit) {
    FUpButton->SetDrawRect(TRect(FItemsRect.Right - kButtonSize, FItemsRect.Top, FItemsRect.Right,
                                 FItemsRect.Top + kButtonSize));
    FDownButton->SetDrawRect(TRect(FItemsRect.Right - kButtonSize, FItemsRect.Bottom - kButtonSize,
                                   FItemsRect.Right, FItemsRect.Bottom));
    FRequiredWidth += kButtonRoom;
  }
  SpreadColumnsAndRows(cols, firstColumnRows);
  // A button is enabled only while there are entries beyond its end of the view.
  FUpButton->SetEnabled(FItemViewStartIndex != 0);
  FDownButton->SetEnabled(FItemViewStopIndex != n - 1);
}

// Measures names in both the normal and the selected font, so that selecting a channel does not
// move the layout. With a maximum width set, the column is fixed and the heights vary with
// wrapping. Without one, each name takes one line and the widest sets the column.
void TiPlotLegend::CalcChannelLabelSizes(TCanvas* Canvas, Integer W0, Integer H0) {
  if (FChannelNameMaxWidth != 0) {
    // The limit counts widths of "0": 10 at 8 pixels each give a column of 80.
    FMaxWidthChannelLabel = iRound(W0 * FChannelNameMaxWidth);
    for (TiPlotLegendItem& item : FItemList) {
      Integer height = 0;
      for (TFont* font : {FFont.get(), FSelectedItemFont.get()}) {
        Canvas->Font()->Assign(font);
        Grow(height, WrappedTextHeight(Canvas, item.Channel->TitleText(), FMaxWidthChannelLabel));
      }
      item.MaxHeight = height;
    }
  } else {
    for (TiPlotLegendItem& item : FItemList) {
      item.MaxHeight = H0;
      for (TFont* font : {FFont.get(), FSelectedItemFont.get()}) {
        Canvas->Font()->Assign(font);
        Grow(FMaxWidthChannelLabel, Canvas->TextWidth(ChannelNameText(item.Channel)));
      }
    }
  }
  // The tallest entry sets the row step for all entries, which keeps the rows of neighbouring
  // columns level.
  for (const TiPlotLegendItem& item : FItemList) Grow(FMaxItemHeight, item.MaxHeight);
}

// Runs after CalcChannelLabelSizes, which can assign the name width outright and would discard a
// wider title. A long title can therefore widen the name column beyond its configured maximum.
void TiPlotLegend::CalcColumnTitleSizes(TCanvas* Canvas) {
  Canvas->Font()->Assign(FColumnTitlesFont.get());
  FColumnTitlesHeightPixels = Canvas->TextHeight(u"0");
  FColumnTitlesMarginPixels = FColumnTitlesHeightPixels / 4;
  auto caption = [&](bool Shown, const String& Caption, Integer& Width) {
    // Measures the translated caption, since that is what DrawColumnTitles draws.
    if (Shown) Grow(Width, Canvas->TextWidth(TranslateString(Caption)));
  };
  caption(true, FCaptionColumnTitle, FMaxWidthChannelLabel);
  caption(FShowColumnXName, FCaptionColumnXName, FMaxWidthXName);
  caption(FShowColumnYName, FCaptionColumnYName, FMaxWidthYName);
  caption(FShowColumnXValue2, FCaptionColumnXValue, FMaxWidthXValue);
  caption(FShowColumnYValue2, FCaptionColumnYValue, FMaxWidthYValue);
  caption(FShowColumnYMax, FCaptionColumnYMax, FMaxWidthYMax);
  caption(FShowColumnYMin, FCaptionColumnYMin, FMaxWidthYMin);
  caption(FShowColumnYMean, FCaptionColumnYMean, FMaxWidthYMean);
}

// Widens each shown value column to its longest text, and to the minimum width its axis asks for
// when there is an axis.
void TiPlotLegend::CalcColumnWidths(TCanvas* Canvas, Integer W0) {
  auto text = [&](bool Shown, const String& Text, Integer& Width) {
    if (Shown) Grow(Width, Canvas->TextWidth(Text));
  };
  // Includes entries outside the view, so the columns keep their widths while scrolling.
  for (const TiPlotLegendItem& item : FItemList) {
    TiPlotChannelCustom* channel = item.Channel;
    text(FShowColumnXName, GetXAxisTitleText(channel), FMaxWidthXName);
    text(FShowColumnYName, GetYAxisTitleText(channel), FMaxWidthYName);
    TiPlotAxis* xAxis = channel->XAxis();
    TiPlotAxis* yAxis = channel->YAxis();
    // The axis measures with the canvas; the legend's font is put back after it.
    auto minWidth = [&](TiPlotAxis* Axis, bool Cursor) {
      const Integer width = Cursor ? Axis->CursorMinWidth(Canvas, FFont.get()) : Axis->LegendMinWidth(Canvas, FFont.get());
      Canvas->Font()->Assign(FFont.get());
      return width;
    };
    // Both value columns are known to be shown in this mode, so their flags need no test.
    if (FCursorAllChannels) {
      if (xAxis != nullptr) Grow(FMaxWidthXValue, minWidth(xAxis, true));
      // Cursor text is allotted one "0" width per character, so the width depends on its length
      // and not on its digits. Four characters at 8 pixels reserve 32.
      Grow(FMaxWidthXValue, iRound(static_cast<double>(channel->DataCursorXText().size()) * W0));
      if (yAxis != nullptr) Grow(FMaxWidthYValue, minWidth(yAxis, true));
      Grow(FMaxWidthYValue, iRound(static_cast<double>(channel->DataCursorYText().size()) * W0));
    } else {
      if (FShowColumnXValue2 && xAxis != nullptr) Grow(FMaxWidthXValue, minWidth(xAxis, false));
      text(FShowColumnXValue2, GetXValueText(channel), FMaxWidthXValue);
      if (FShowColumnYValue2 && yAxis != nullptr) Grow(FMaxWidthYValue, minWidth(yAxis, false));
      text(FShowColumnYValue2, GetYValueText(channel), FMaxWidthYValue);
    }
    text(FShowColumnYMax, GetYStatisticText(channel, channel->RunningYMax()), FMaxWidthYMax);
    text(FShowColumnYMin, GetYStatisticText(channel, channel->RunningYMin()), FMaxWidthYMin);
    text(FShowColumnYMean, GetYStatisticText(channel, channel->RunningYMean()), FMaxWidthYMean);
  }
}

// Assigns offsets from the left edge of an entry. A hidden column gets a start but takes no room:
// with spacing 8, a 16-pixel line column, no markers and an 80-pixel name, the line starts at 0,
// marker and name both at 24, and the next column at 112.
void TiPlotLegend::CalcColumnStarts() {
  const Integer s = FColumnSpacingPixels;
  Integer x = 0;
  auto column = [&](bool Shown, Integer Width, Integer& Start) {
    Start = x;
    if (Shown) x += Width + s;
  };
  column(FShowColumnLine, FMaxWidthLine, FColumnStartLine);
  column(FShowColumnMarker, FMaxWidthMarker, FColumnStartMarker);
  column(true, FMaxWidthChannelLabel, FColumnStartChannel);
  column(FShowColumnXName, FMaxWidthXName, FColumnStartXName);
  column(FShowColumnYName, FMaxWidthYName, FColumnStartYName);
  column(FShowColumnXValue2, FMaxWidthXValue, FColumnStartXValue);
  column(FShowColumnYValue2, FMaxWidthYValue, FColumnStartYValue);
  column(FShowColumnYMax, FMaxWidthYMax, FColumnStartYMax);
  column(FShowColumnYMin, FMaxWidthYMin, FColumnStartYMin);
  column(FShowColumnYMean, FMaxWidthYMean, FColumnStartYMean);
  // Removes the spacing after the last shown column. There is at least one, as the name column is
  // always counted.
  FItemWidth = x - s;
}

// Fills the grid column by column from the first entry in view, and reports how many rows the
// first column received. Expects FColumnList to have been cleared.
void TiPlotLegend::PlaceItems(Integer Rows, Integer Cols, Integer& FirstColumnRows) {
  const Integer n = static_cast<Integer>(FItemList.size());
  // Assumes the rest of the list fits, and is corrected below if the grid fills up first.
  FItemViewStopIndex = n - 1;
  Integer row = 1, col = 1;
  Integer x = FInnerRect.Left, y = FItemsRect.Top;
  FColumnList.push_back(x);
  for (Integer i = FItemViewStartIndex; i < n; ++i) {
    TiPlotLegendItem& item = FItemList[i];
    item.ARow = row;
    item.ACol = col;
    item.ALeft = x;
    item.ATop = y;
    if (col == 1) FirstColumnRows = row;
    ++row;
    y += FMaxItemHeight + FRowSpacingPixels;
    // With 3 rows and 2 columns, entry 2 opens the second column and entry 5 ends the view. The
    // last entry never opens a new column, which would otherwise get titles with nothing under
    // them.
    if (row > Rows && i != n - 1) {
      ++col;
      if (col > Cols) {
        FItemViewStopIndex = i;
        break;
      }
      row = 1;
      y = FItemsRect.Top;
      x = FInnerRect.Left + (col - 1) * (FItemWidth + FWrapSpacingPixels);
      FColumnList.push_back(x);
    }
  }
}

// Replaces the fixed spacing with the space left over, between columns for a horizontal legend and
// between rows for a vertical one. It reuses the row and column numbers from PlaceItems, so it has
// to run after it.
void TiPlotLegend::SpreadColumnsAndRows(Integer Cols, Integer FirstColumnRows) {
  if (FWrapColSpacingAuto && Horizontal() && Cols > 1) {
    // With 425 pixels and three 100-pixel columns, (425 - 25 - 300) / 2 gives gaps of 50, and the
    // columns start at 0, 150 and 300 from the inner left edge.
    const Integer gap = (FItemsRect.Width() - kButtonRoom - Cols * FItemWidth) / (Cols - 1);
    for (Integer i = FItemViewStartIndex; i <= FItemViewStopIndex; ++i)
      FItemList[i].ALeft = FInnerRect.Left + (FItemList[i].ACol - 1) * (FItemWidth + gap);
    // The titles are drawn from this list, so it has to move by the same step as the entries.
    for (std::size_t c = 0; c < FColumnList.size(); ++c)
      FColumnList[c] = FInnerRect.Left + static_cast<Integer>(c) * (FItemWidth + gap);
  }
  if (FWrapRowSpacingAuto && !Horizontal() && FirstColumnRows > 1) {
    // Five 16-pixel rows in 200 pixels leave 120, shared by four gaps of 30. The first column is
    // the one to count, since it is filled before the others.
    FRowSpacingPixels = (FItemsRect.Height() - FMaxItemHeight * FirstColumnRows) / (FirstColumnRows - 1);
    // The tops below are measured from the inner rectangle, which includes the titles, so their
    // height is added back.
    const Integer titles = FColumnTitlesVisible ? FColumnTitlesHeightPixels + FColumnTitlesMarginPixels : 0;
    for (Integer i = FItemViewStartIndex; i <= FItemViewStopIndex; ++i)
      FItemList[i].ATop = FInnerRect.Top + (FItemList[i].ARow - 1) * (FMaxItemHeight + FRowSpacingPixels) + titles;
  }
}
