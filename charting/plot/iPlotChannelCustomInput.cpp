// What every channel does with the mouse: the hit test on its legend entry and, in select mode,
// on the markers or bars of its points; the data-point hint; dragging a point; clicks on points
// and on the legend entry; the cursor, the popup menu and the other objects' news.

#include "charting/base/iDrawing.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLegend.h"
#include "platform/system/StringUtils.h"

namespace {

TPoint MousePoint(const TiPlotMouseData& MouseData) { return TPoint(MouseData.X, MouseData.Y); }

}  // namespace

// Forgets an axis that is going away, so no stale pointer stays behind. The drawing and mouse code
// here treat a missing axis as nothing to draw or pick.
void TiPlotChannelCustom::NotificationRemove(TObject* Sender) {
  if (Sender == FXAxis) FXAxis = nullptr;
  if (Sender == FYAxis) FYAxis = nullptr;
}

void TiPlotChannelCustom::NotificationRename(TObject* Sender) {
  auto* axis = dynamic_cast<TiPlotAxis*>(Sender);
  if (axis == nullptr) return;
  // The channel is tied to its axis by name, so the old name is compared, without regard to case,
  // and the new one stored. The casts keep a renamed Y axis from changing the X name when both
  // share a name.
  if (dynamic_cast<TiPlotXAxis*>(axis) != nullptr && SameText(FXAxisName, axis->NameOld())) SetXAxisName(axis->Name());
  if (dynamic_cast<TiPlotYAxis*>(axis) != nullptr && SameText(FYAxisName, axis->NameOld())) SetYAxisName(axis->Name());
}

void TiPlotChannelCustom::NotificationSetFocus(TObject* Sender) {
  auto* object = dynamic_cast<TiPlotObject*>(Sender);
  // Only an object that has itself become selected takes the selection away from this channel.
  if (object == nullptr || object == this || !object->UserSelected()) return;
  // The legend and this channel's own data cursors select along with the channel.
  if (dynamic_cast<TiPlotLegend*>(object) != nullptr) return;
  if (auto* cursor = dynamic_cast<TiPlotDataCursor*>(object); cursor != nullptr && SameText(cursor->ChannelName(), Name()))
    return;
  SetUserSelected(false);
}

// With bars on, a point whose bar is hidden can still be picked if its marker shows.
bool TiPlotChannelCustom::DataPointPickable(Integer Index, bool Bars) {
  if (!GetDataValid(Index)) return false;
  return (Bars && GetDataBarShown(Index)) || GetDataMarkerShowing(Index);
}

bool TiPlotChannelCustom::iHitTest(const TiPlotMouseData& MouseData) {
  const bool inherited = TiPlotManagerObject::iHitTest(MouseData);
  const TPoint point = MousePoint(MouseData);
  // Returns before FSelectDataIndex is reset, so an index from an earlier hit test can still
  // stand. That is why the hint and press handlers check the mouse against FSelectHitTestRect
  // again.
  if (FVisibleInLegend && PtInRect(FLegendRect, point)) return true;
  // Data points are picked in select mode only.
  if (!Owner()->IsSelectActive()) return inherited;
  FSelectDataIndex = -1;
  // A channel whose axis is missing is not drawn, so none of its points can be under the mouse.
  if (XAxis() == nullptr || YAxis() == nullptr) return inherited;
  const bool bars = BarsShown();
  if ((!bars && !MarkersVisible()) || Count() == 0) return inherited;
  CalcStartIndex();
  CalcStopIndex();
  if (FStartIndex < 0) return inherited;
  // Points are tried in index order and the first hit wins: where points 4 and 7 overlap under the
  // mouse, 4 is picked.
  for (Integer i = FStartIndex; i <= FStopIndex; ++i) {
    if (!DataPointPickable(i, bars)) continue;
    FSelectHitTestRect = bars ? GetDataBarRect(i) : GetDataMarkerRect(i);
    if (PtInRect(FSelectHitTestRect, point)) {
      FSelectDataIndex = i;
      return true;
    }
  }
  return inherited;
}

void TiPlotChannelCustom::DoMouseHint(const TiPlotMouseData& MouseData, TiHintData& HintData) {
  // The event is raised before the tests below, so it also comes with index -1, when no point is
  // picked.
  Owner()->DoDataPointMouseMove(this, FSelectDataIndex, MouseData);
  if (!FShowDataPointHints || FSelectDataIndex == -1 || !PtInRect(FSelectHitTestRect, MousePoint(MouseData))) return;
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  if (xAxis == nullptr || yAxis == nullptr || Owner()->DataViewCount() == 0) return;
  String text = xAxis->GetLabelText(GetDataX(FSelectDataIndex)) + u", " + yAxis->GetLabelText(GetDataY(FSelectDataIndex));
  Owner()->DoDataPointCustomizeHint(this, FSelectDataIndex, text);
  TCanvas* canvas = Owner()->Canvas();
  canvas->Font()->Assign(Owner()->HintsFont());
  const Integer h = MultiLineTextHeight(canvas, text);
  const Integer width = MultiLineTextWidth(canvas, text) + 4;
  const Integer height = h + 4;
  const TRect view = Owner()->GetDataView(0)->DrawRect();
  const Integer mx = MouseData.X, my = MouseData.Y, m = MarkersSize() / 2;
  // Above the point and centred; below when there is no room above; beside it near the sides.
  Integer top = my - (h + m + 8);
  Integer left = mx - width / 2;
  if (view.Top >= top) top = my + h + m + 8;
  if (view.Left >= left) {
    left = mx + m + 8;
    top = my - height / 2;
  } else if (left + width >= view.Right) {
    left = mx - m - width - 4;
    top = my - height / 2;
  }
  // The bottom limit is applied before the top one, so a hint taller than the view keeps its first
  // lines and runs over at the bottom.
  if (top + height >= view.Bottom) top = view.Bottom - height;
  if (view.Top >= top) top = view.Top;
  HintData.Text = text;
  HintData.Left = left;
  HintData.Top = top;
  HintData.Width = width;
  HintData.Height = height;
}

void TiPlotChannelCustom::DoMouseLeft(const TiPlotMouseData& MouseData) {
  Owner()->DoDataPointMouseDown(this, FSelectDataIndex, MouseData);
  // Stored even when it is -1, because the move and up events report this index.
  // FSelectMouseDownIndex below is set only on a real hit and is the one that drags.
  FMouseDownDataIndex = FSelectDataIndex;
  if (FSelectDataIndex == -1 || !PtInRect(FSelectHitTestRect, MousePoint(MouseData))) return;
  FSelectMouseDown = true;
  FSelectMouseDownIndex = FSelectDataIndex;
  // A copy is needed because later hit tests overwrite FSelectHitTestRect, while the release has
  // to be compared with the place of the press.
  FSelectDownRect = FSelectHitTestRect;
  FMouseDownValueX = GetDataX(FSelectDataIndex);
  FMouseDownValueY = GetDataY(FSelectDataIndex);
  FMouseDownPixelX = MouseData.XAxisPixels;
  FMouseDownPixelY = MouseData.YAxisPixels;
}

void TiPlotChannelCustom::DoMouseMove(const TiPlotMouseData& MouseData) {
  if (!FSelectMouseDown) return;
  Owner()->DoDataPointMouseMove(this, FMouseDownDataIndex, MouseData);
  TiPlotXAxis* xAxis = XAxis();
  TiPlotYAxis* yAxis = YAxis();
  // Count() is checked again on each move, as points may have been removed since the press.
  if (!FUserCanMoveDataPoints || xAxis == nullptr || yAxis == nullptr || FSelectMouseDownIndex >= Count()) return;
  // Both moves are measured from the press, so rounding does not pile up.
  const bool moveX = FUserCanMoveDataPointsStyle != ipcdpmsYOnly;
  const bool moveY = FUserCanMoveDataPointsStyle != ipcdpmsXOnly;
  // The difference is taken in axis values, not pixels. If the press was at 10 and the mouse is
  // now at 12, dX is -2, and a point that began at 9.5 goes to 11.5, keeping its offset from the
  // mouse.
  const double dX =
      moveX ? xAxis->PixelsToPosition(FMouseDownPixelX) - xAxis->PixelsToPosition(MouseData.XAxisPixels) : 0;
  const double dY =
      moveY ? yAxis->PixelsToPosition(FMouseDownPixelY) - yAxis->PixelsToPosition(MouseData.YAxisPixels) : 0;
  // For a locked direction the delta is 0, so the value held at the press is written back.
  SetDataX(FSelectMouseDownIndex, FMouseDownValueX - dX);
  SetDataY(FSelectMouseDownIndex, FMouseDownValueY - dY);
}

void TiPlotChannelCustom::DoMouseUp(const TiPlotMouseData& MouseData) {
  Owner()->DoDataPointMouseUp(this, FMouseDownDataIndex, MouseData);
  if (!FMouseDown && !FSelectMouseDown) return;
  const TPoint point = MousePoint(MouseData);
  if (FSelectMouseDown) {
    // Cleared before the events are raised, so a mouse move arriving during a handler no longer
    // drags the point.
    FSelectMouseDown = false;
    const Integer index = FSelectMouseDownIndex;
    // A short drag that ends inside the original rectangle raises both the click and the moved
    // event.
    if (PtInRect(FSelectDownRect, point)) Owner()->DoDataPointClick(this, index);
    // The click handler may have removed points, hence the second look at Count(). A point dragged
    // back to the pixel of the press has its exact old values again and counts as not moved.
    if (index < Count() && (GetDataX(index) != FMouseDownValueX || GetDataY(index) != FMouseDownValueY))
      Owner()->DoDataPointMoved(this, index, FMouseDownValueX, FMouseDownValueY, GetDataX(index), GetDataY(index));
  } else if (PtInRect(FLegendRect, point)) {
    Owner()->DoObjectClick(this);
  }
}

TCursor TiPlotChannelCustom::GetMouseCursor(TPoint) {
  TCursor cursor = crHandPoint;
  // The hand is the starting value; whatever the event leaves in cursor is returned.
  Owner()->DoObjectGetMouseCursor(this, cursor);
  return cursor;
}

void TiPlotChannelCustom::PreparePopupMenu(TPopupMenu* PopupMenu) {
  TiPlotManagerObject::PreparePopupMenu(PopupMenu);
  AddEditMenuItem(PopupMenu);
}

bool TiPlotChannelCustom::GetPopupMenuPoint(TPoint& Point) {
  // The menu is placed at the middle of the legend entry: edges 10 and 30 give 20.
  Point = TPoint((FLegendRect.Left + FLegendRect.Right) / 2, (FLegendRect.Top + FLegendRect.Bottom) / 2);
  return true;
}
