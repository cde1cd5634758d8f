// The data cursor's picture: its pointer lines and the hint box with the read-out.

#include <algorithm>

#include "charting/base/iDrawing.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"

// Works in a fixed order: the channels refresh values and read-out text, DrawPointer returns the
// rectangle around each line, and DrawHint takes its place from those rectangles. Without a data
// view, or while hidden, it stops early with the hint marked as not showing.
void TiPlotDataCursor::Draw(TCanvas* Canvas, TColor) {
  FHintShowing = false;
  if (FDataView == nullptr || !Visible()) return;
  UpdateValues();
  TiPlotChannelCustom* channel = Channel();
  // FColor also steps in when the channel's colour is wanted but no channel is found.
  const bool channelColored = FUseChannelColor && channel != nullptr;
  const TColor color = channelColored ? channel->Color() : FColor;
  Canvas->Pen()->SetColor(color);
  Canvas->Pen()->SetStyle(psSolid);
  if (FPointer1Show) FPointer1Rect = DrawPointer(Canvas, FPointer1Position, FPointer1Orientation, FDragItem == diPointer1);
  if (FPointer2Show) FPointer2Rect = DrawPointer(Canvas, FPointer2Position, FPointer2Orientation, FDragItem == diPointer2);
  const bool pointerDragged = FDragItem == diPointer1 || FDragItem == diPointer2;
  // With HintHideOnRelease the box appears only while a pointer is dragged; dragging the hint
  // itself does not count. A cursor on "<All>" shows no hint.
  FHintShowing = FHintShow && !IsAllChannels() && (!FHintHideOnRelease || pointerDragged);
  if (FHintShowing) DrawHint(Canvas, color, channelColored);
}

// Returns a band 11 pixels across with the line in its middle. A vertical line at x = 100 gives 95
// to 106, and DrawHint gets the line back as (95 + 106) / 2 = 100 in integer division.
TRect TiPlotDataCursor::DrawPointer(TCanvas* Canvas, double Position, TiOrientation Orientation, bool Dragged) {
  // A dragged pointer is drawn thin, so the data under it stays visible.
  Canvas->Pen()->SetWidth(Dragged ? 0 : FPointerPenWidth);
  const TRect view = FDataView->DrawRect();
  if (Orientation == ioVertical) {
    const Integer x = FDataView->PositionPercentToPixelsX(Position);
    Canvas->MoveTo(x, view.Top);
    Canvas->LineTo(x, view.Bottom);
    return TRect(x - 5, view.Top, x + 6, view.Bottom);
  }
  const Integer y = FDataView->PositionPercentToPixelsY(Position);
  Canvas->MoveTo(view.Left, y);
  Canvas->LineTo(view.Right, y);
  return TRect(view.Left, y - 5, view.Right, y + 6);
}

// Measures the text, places the box, keeps it inside the view and only then paints. It needs the
// pointer rectangles of the same paint.
void TiPlotDataCursor::DrawHint(TCanvas* Canvas, TColor LineColor, bool ChannelColored) {
  String text = Channel() != nullptr ? FCursorDisplayText : TranslateString(u"No Channel");
  // Called before measuring, so the box is sized for the text as it stands after the handler.
  Owner()->DoDataCursorCustomizeHint(this, text);
  Canvas->Font()->Assign(FFont.get());
  const Integer tw = MultiLineTextWidth(Canvas, text), th = MultiLineTextHeight(Canvas, text);
  // The width of one letter serves as padding: text of 60 by 14 with an 8 pixel "A" makes a box of
  // 68 by 18.
  const Integer aw = Canvas->TextWidth(u"A");
  FHintHeight = aw / 2 + th;
  FHintWidth = tw + aw;

  const TRect view = FDataView->DrawRect();
  const TRect& anchor = FPointer1Show ? FPointer1Rect : FPointer2Rect;
  const bool delta = IsDeltaStyle();
  Integer left, top;
  if (FHintOrientation == ioVertical) {
    // The hint changes sides where it would leave the view (written without a notification,
    // which would only ask for another paint).
    const Integer r = (anchor.Left + anchor.Right) / 2;
    // With r = 370, aw = 8, tw = 60 and a right edge at 400, 443 lies beyond the view, so the box
    // goes left of the line, starting at 370 - 5 - 68 = 297. The new side stays until the opposite
    // edge forces it back. If neither side has room, the second test wins.
    if (r + aw + tw + 5 > view.Right) FHintOrientationSide = iosTopLeft;
    if (r - aw - tw - 5 < view.Left) FHintOrientationSide = iosBottomRight;
    top = FDataView->PositionPercentToPixelsY(FHintPosition) - FHintHeight / 2;
    // Delta styles ignore the side and centre the box between the pointers: lines at 100 and 200
    // give (95 + 106 + 195 + 206) / 4 = 150.
    if (delta)
      left = (FPointer1Rect.Left + FPointer1Rect.Right + FPointer2Rect.Left + FPointer2Rect.Right) / 4 - FHintWidth / 2;
    else
      left = FHintOrientationSide == iosBottomRight ? r + 5 : r - 5 - FHintWidth;
  } else {
    const Integer r = (anchor.Top + anchor.Bottom) / 2;
    // For horizontal lines iosBottomRight means below the line and iosTopLeft above it.
    if (r + aw + th > view.Bottom) FHintOrientationSide = iosTopLeft;
    if (r - aw - th < view.Top) FHintOrientationSide = iosBottomRight;
    left = FDataView->PositionPercentToPixelsX(FHintPosition) - FHintWidth / 2;
    if (delta)
      top = (FPointer1Rect.Top + FPointer1Rect.Bottom + FPointer2Rect.Top + FPointer2Rect.Bottom) / 4 - FHintHeight / 2;
    else
      top = FHintOrientationSide == iosBottomRight ? r + 5 : r - 5 - FHintHeight;
  }
  // The outer max wins, so a box wider than the view starts at its left edge. std::clamp would not
  // do here, as its bounds must not cross.
  left = std::max(std::min(left, view.Right - FHintWidth), view.Left);
  top = std::max(std::min(top, view.Bottom - FHintHeight), view.Top);
  FHintRect = TRect(left, top, left + FHintWidth, top + FHintHeight);

  if (delta) {
    // A dotted line joins the two pointers through the box.
    Canvas->Pen()->SetStyle(psDot);
    // Windows draws simple dotted pens only at a width of 1 or less, and DrawPointer may have left
    // a wider one.
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(LineColor);
    if (FHintOrientation == ioVertical) {
      const Integer y = (FHintRect.Top + FHintRect.Bottom) / 2;
      Canvas->MoveTo((FPointer1Rect.Left + FPointer1Rect.Right) / 2, y);
      Canvas->LineTo((FPointer2Rect.Left + FPointer2Rect.Right) / 2, y);
    } else {
      const Integer x = (FHintRect.Left + FHintRect.Right) / 2;
      Canvas->MoveTo(x, (FPointer1Rect.Top + FPointer1Rect.Bottom) / 2);
      Canvas->LineTo(x, (FPointer2Rect.Top + FPointer2Rect.Bottom) / 2);
    }
  }

  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetColor(ChannelColored ? LineColor : clBlack);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clInfoBk);
  Canvas->Rectangle(FHintRect);
  // Replaces the colour that came with FFont, so the text matches the hint background.
  Canvas->Font()->SetColor(clInfoText);
  TRect covered;
  DrawRotatedText(Canvas, text, TRect(left + 2, top + 1, FHintRect.Right, FHintRect.Bottom), covered, clInfoBk, true,
                  iahCenter, ira000);
  // Draws the frame once more without filling, so it lies over anything the text painted on the
  // edge.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Rectangle(FHintRect);
  if (UserSelected()) {
    Canvas->Font()->SetColor(clWhite);
    DrawFocusRectangle(Canvas, TRect(FHintRect.Left - 2, FHintRect.Top - 2, FHintRect.Right + 2, FHintRect.Bottom + 2));
  }
}
