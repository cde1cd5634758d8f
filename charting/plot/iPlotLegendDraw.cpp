// The legend's picture: background, column titles, one entry per shown channel (line and marker
// samples, name, values) and the scroll buttons.

#include "charting/base/iDrawing.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotLegend.h"
#include "platform/graphics/Colors.h"

namespace {

// iDrawText flag sets: single line, vertically centred, not clipped (column titles); one line
// vertically centred in a cell; names word-wrapped from the top with word ellipsis.
constexpr Integer kTitleLeft = itfNoClip | itfSingleLine | itfVCenter | itfLeft;
constexpr Integer kTitleCenter = itfNoClip | itfSingleLine | itfVCenter | itfCenter;
constexpr Integer kTitleRight = itfNoClip | itfSingleLine | itfVCenter | itfRight;
constexpr Integer kCellLeft = itfVCenter | itfLeft;
constexpr Integer kCellRight = itfVCenter | itfRight;
constexpr Integer kName = itfWordEllipsis | itfWordBreak | itfTop | itfLeft;

// Lays one line of text into a cell given by its corner and size, so that column titles and entry
// values share the same rectangle arithmetic.
void DrawCell(TCanvas* Canvas, const String& Text, Integer Left, Integer Top, Integer Width, Integer Height,
              Integer Flags) {
  TRect rect(Left, Top, Left + Width, Top + Height);
  iDrawText(Canvas, Text, rect, clNone, true, Flags);
}

}  // namespace

// Paints the button face, a bevel that changes while the mouse is down, and the arrow. Visibility,
// rectangle and enabled state come from CalcLayout, so the layout has to run first.
void TiPlotLegendButton::DrawArrow(TCanvas* Canvas, bool Up) {
  if (!Visible()) return;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clBtnFace);
  Canvas->FillRect(DrawRect());
  iDrawBevel(Canvas, DrawRect(), MouseDown() ? 0 : 1);
  const TColor ink = Enabled() ? clBlack : clGray;
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetColor(ink);
  Canvas->Brush()->SetColor(ink);
  const Integer cx = (Left() + Right()) / 2, cy = (Top() + Bottom()) / 2;
  // The sign of tip turns the triangle over: for Up it is -2, which puts the base at cy + 2 and
  // the point at cy - 2. For Down the same expressions give a base at cy - 2 and a point at cy +
  // 2.
  const Integer tip = Up ? -2 : 2;
  const TPoint points[] = {TPoint(cx - 4, cy - tip), TPoint(cx + 4, cy - tip), TPoint(cx, cy + tip)};
  Canvas->Polygon(points, 3);
}

// Lays the legend out afresh on each call, because column widths depend on the texts the channels
// show at that moment. An empty list ends the call before CalcLayout is reached.
void TiPlotLegend::Draw(TCanvas* Canvas, TColor BackGroundColor) {
  if (!Visible() || FItemList.empty()) return;
  CalcLayout(Canvas);
  // CalcLayout rebuilds the list and returns early when no channel is left in it. The view indices
  // are then stale, and the loop below would index an empty list.
  if (FItemList.empty()) return;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Pen()->SetStyle(psSolid);
  if (!FBackGroundTransparent) {
    Canvas->Brush()->SetColor(FBackGroundColor);
    Canvas->FillRect(DrawRect());
  }
  if (FColumnTitlesVisible) DrawColumnTitles(Canvas);

  // The titles were drawn with their own font, so the legend's font has to be put back.
  Canvas->Font()->Assign(FFont.get());
  Canvas->Brush()->SetStyle(bsClear);
  // Both indices are inclusive. PlaceItems gave positions only to this range, so entries outside
  // it must not be drawn.
  for (Integer i = FItemViewStartIndex; i <= FItemViewStopIndex; ++i) DrawItem(Canvas, FItemList[i], BackGroundColor);

  FUpButton->DrawArrow(Canvas, true);
  FDownButton->DrawArrow(Canvas, false);
  // The focus frame is pulled in by two pixels at each end, top and bottom for a horizontal
  // legend, left and right for a vertical one.
  if (UserSelected()) {
    TRect focus = DrawRect();
    if (Horizontal()) {
      focus.Top += 2;
      focus.Bottom -= 2;
    } else {
      focus.Left += 2;
      focus.Right -= 2;
    }
    DrawFocusRectangle(Canvas, focus);
  }
}

// Repeats the titles above each wrapped column, using the left edges in FColumnList. The offsets
// are the same FColumnStart values that DrawItem uses, which keeps titles and cells aligned.
void TiPlotLegend::DrawColumnTitles(TCanvas* Canvas) {
  Canvas->Font()->Assign(FColumnTitlesFont.get());
  Canvas->Brush()->SetStyle(bsClear);
  const Integer top = FColumnTitlesRect.Top, height = FColumnTitlesHeightPixels;
  for (Integer left : FColumnList) {
    // A hidden column has the same start as the column after it, so drawing its title would
    // overprint the neighbour.
    auto title = [&](bool Shown, const String& Caption, Integer Start, Integer Width, Integer Flags) {
      if (Shown) DrawCell(Canvas, TranslateString(Caption), left + Start, top, Width, height, Flags);
    };
    title(true, FCaptionColumnTitle, FColumnStartChannel, FMaxWidthChannelLabel, kTitleLeft);
    title(FShowColumnXName, FCaptionColumnXName, FColumnStartXName, FMaxWidthXName, kTitleCenter);
    title(FShowColumnYName, FCaptionColumnYName, FColumnStartYName, FMaxWidthYName, kTitleCenter);
    // The value columns test the flags ending in 2, which are also set when the cursor covers all
    // channels. Their titles are right-aligned like the values below them.
    title(FShowColumnXValue2, FCaptionColumnXValue, FColumnStartXValue, FMaxWidthXValue, kTitleRight);
    title(FShowColumnYValue2, FCaptionColumnYValue, FColumnStartYValue, FMaxWidthYValue, kTitleRight);
    title(FShowColumnYMax, FCaptionColumnYMax, FColumnStartYMax, FMaxWidthYMax, kTitleRight);
    title(FShowColumnYMin, FCaptionColumnYMin, FColumnStartYMin, FMaxWidthYMin, kTitleRight);
    title(FShowColumnYMean, FCaptionColumnYMean, FColumnStartYMean, FMaxWidthYMean, kTitleRight);
  }
}

// Draws one placed entry from left to right. Each part sets the font and brush it needs, since the
// part before it may have left others on the canvas.
void TiPlotLegend::DrawItem(TCanvas* Canvas, const TiPlotLegendItem& Item, TColor BackGroundColor) {
  TiPlotChannelCustom* channel = Item.Channel;
  // The height is this entry's own wrapped height, not that of the tallest entry, so a highlight
  // covers just its own name.
  const TRect nameRect(Item.ALeft + FColumnStartChannel, Item.ATop,
                       Item.ALeft + FColumnStartChannel + FMaxWidthChannelLabel + 1, Item.ATop + Item.MaxHeight);
  channel->SetLegendRect(nameRect);
  // Samples and value cells use the height of a single line, so beside a wrapped name they stay
  // level with its first line. With ATop 50 and FItemHeight 14 the middle is 57, however many
  // lines the name takes.
  const Integer midY = Item.ATop + FItemHeight / 2;
  if (FShowColumnLine)
    DrawLineSample(Canvas, Item.ALeft + FColumnStartLine, midY, channel->Color(),
                   static_cast<TPenStyle>(channel->TraceLineStyle()));
  if (FShowColumnMarker)
    channel->DrawMarker(Canvas, -1, BackGroundColor,
                        TPoint(Item.ALeft + FColumnStartMarker + FMaxWidthMarker / 2, midY));

  // The highlight must be filled before the name is drawn or it would cover the text. It spans the
  // name only, not the samples or the values.
  if (channel->UserSelected()) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(FSelectedItemBackGroundColor);
    Canvas->FillRect(nameRect);
    Canvas->Font()->Assign(FSelectedItemFont.get());
  } else {
    Canvas->Font()->Assign(FFont.get());
  }
  Canvas->Brush()->SetStyle(bsClear);
  TiPlotAxis* xAxis = channel->XAxis();
  TiPlotAxis* yAxis = channel->YAxis();
  // The colour is set after the font was assigned, because Assign would overwrite it. It therefore
  // also replaces the colour of the selected font. If the chosen axis is null, the font keeps its
  // own colour.
  if (FChannelNameColorStyle == iplcncsChannelColor)
    Canvas->Font()->SetColor(channel->Color());
  else if (FChannelNameColorStyle == iplcncsXAxisFontColor && xAxis != nullptr)
    Canvas->Font()->SetColor(xAxis->LabelsFont()->Color());
  else if (FChannelNameColorStyle == iplcncsYAxisFontColor && yAxis != nullptr)
    Canvas->Font()->SetColor(yAxis->LabelsFont()->Color());
  TRect nameText = nameRect;
  iDrawText(Canvas, ChannelNameText(channel), nameText, clNone, true, kName);

  // Drops the selected font and the name colour, so the values are drawn in the font that
  // CalcColumnWidths measured them with.
  Canvas->Font()->Assign(FFont.get());
  Canvas->Brush()->SetStyle(bsClear);
  auto cell = [&](bool Shown, const String& Text, Integer Start, Integer Width, Integer Flags) {
    if (Shown) DrawCell(Canvas, Text, Item.ALeft + Start, Item.ATop, Width, FItemHeight, Flags);
  };
  // Only computed when shown: an axis formats every value it is asked for.
  auto text = [](bool Shown, auto Make) { return Shown ? Make() : String(); };
  cell(FShowColumnXName, text(FShowColumnXName, [&] { return GetXAxisTitleText(channel); }), FColumnStartXName,
       FMaxWidthXName, kCellLeft);
  cell(FShowColumnYName, text(FShowColumnYName, [&] { return GetYAxisTitleText(channel); }), FColumnStartYName,
       FMaxWidthYName, kCellLeft);
  // The choice between cursor text and plain value text must match the one in CalcColumnWidths, or
  // the text may not fit its column.
  cell(FShowColumnXValue2,
       text(FShowColumnXValue2,
            [&] { return FCursorAllChannels ? channel->DataCursorXText() : GetXValueText(channel); }),
       FColumnStartXValue, FMaxWidthXValue, kCellRight);
  cell(FShowColumnYValue2,
       text(FShowColumnYValue2,
            [&] { return FCursorAllChannels ? channel->DataCursorYText() : GetYValueText(channel); }),
       FColumnStartYValue, FMaxWidthYValue, kCellRight);
  cell(FShowColumnYMax, text(FShowColumnYMax, [&] { return GetYStatisticText(channel, channel->RunningYMax()); }),
       FColumnStartYMax, FMaxWidthYMax, kCellRight);
  cell(FShowColumnYMin, text(FShowColumnYMin, [&] { return GetYStatisticText(channel, channel->RunningYMin()); }),
       FColumnStartYMin, FMaxWidthYMin, kCellRight);
  cell(FShowColumnYMean,
       text(FShowColumnYMean, [&] { return GetYStatisticText(channel, channel->RunningYMean()); }),
       FColumnStartYMean, FMaxWidthYMean, kCellRight);
}

// Builds the sample from stacked one-pixel rows around Y instead of one thick line, so dashes keep
// their shape at any height. Both end rows are included: height 2 at Y 50 draws rows 49, 50 and
// 51.
void TiPlotLegend::DrawLineSample(TCanvas* Canvas, Integer X, Integer Y, TColor Color, TPenStyle Style) {
  // Segments [start, end) of the 13-pixel samples, drawn solid so that every style reads clearly.
  struct TSegment {
    Integer Start, Stop;
  };
  // Indexed by pen style, from psSolid to psDashDotDot. psDot, for example, picks the third entry
  // and draws pixels 0-1, 4-5 and 8-9.
  static const std::vector<TSegment> kPatterns[] = {
      {{0, 13}}, {{0, 5}, {8, 13}}, {{0, 2}, {4, 6}, {8, 10}}, {{0, 5}, {7, 9}}, {{0, 5}, {7, 9}, {11, 13}}};
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetColor(Color);
  const Integer first = Y - FLineColumnHeight / 2;
  for (Integer y = first; y <= first + FLineColumnHeight; ++y) {
    if (FLineColumnWidth == 13) {
      // A style outside the table, such as psClear, draws nothing. The test also keeps the index
      // below within the array.
      if (Style < psSolid || Style > psDashDotDot) continue;
      Canvas->Pen()->SetStyle(psSolid);
      for (const TSegment& segment : kPatterns[Style]) {
        Canvas->MoveTo(X + segment.Start, y);
        Canvas->LineTo(X + segment.Stop, y);
      }
    } else {
      // For other widths there is no table, so the pen itself produces the dashes.
      Canvas->Pen()->SetStyle(Style);
      Canvas->MoveTo(X, y);
      Canvas->LineTo(X + FLineColumnWidth, y);
    }
  }
}
