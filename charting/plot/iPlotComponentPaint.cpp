// The plot's picture: layout, background, the layered objects of the data view (clipped to it),
// the objects around it, the cursors, legends and tables, and the hint.

#include <algorithm>

#include "charting/base/iDrawing.h"
#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/StringUtils.h"

namespace {

// The paint order of the data view's layers: Layer first, then the letter of the object's
// group; equal keys paint in reverse order of addition.
class TiLayerList {
public:
  // The list stays sorted after each insertion, as lower_bound requires. A new item goes before
  // those with an equal key: of two channels with the same layer key, added as 0 and then 1,
  // channel 1 paints first and channel 0 ends up on top.
  void Add(TiPlotObject* Object, char16_t Group) {
    const String key = Object->GetLayerKey() + Group;
    auto at = std::lower_bound(FItems.begin(), FItems.end(), key,
                               [](const auto& item, const String& k) { return item.first < k; });
    FItems.insert(at, {key, Object});
  }
  const std::vector<std::pair<String, TiPlotObject*>>& Items() const { return FItems; }

private:
  std::vector<std::pair<String, TiPlotObject*>> FItems;
};

}  // namespace

// Needs at least one tool bar, legend and data view, since PaintObjects takes legend 0 and view 0
// unchecked. FPaintingActive is reset on every way out. OnAfterPaint runs only after a completed
// paint, and also for pictures recorded through RecordPicture, such as clipboard copies and
// printed pages.
void TiPlotComponent::iPaintTo(TCanvas* Canvas) {
  FPaintingActive = true;
  if (ToolBarCount() == 0 || LegendCount() == 0 || DataViewCount() == 0) {
    FPaintingActive = false;
    return;
  }
  try {
    PaintObjects(Canvas);
  } catch (...) {
    FPaintingActive = false;
    throw;
  }
  FPaintingActive = false;
  if (OnAfterPaint.Assigned()) OnAfterPaint(this);
}

void TiPlotComponent::TickPass(TCanvas* Canvas) {
  for (Integer i = 0; i < XAxisCount(); ++i) GetXAxis(i)->CalcTicks(Canvas);
  for (Integer i = 0; i < YAxisCount(); ++i) GetYAxis(i)->CalcTicks(Canvas);
}

void TiPlotComponent::PaintObjects(TCanvas* Canvas) {
  TiPlotDataView* view = GetDataView(0);
  // The colour lying behind the objects in the view: a transparent view lets the plot's own
  // background through.
  const TColor layerColor = view->BackgroundTransparent() ? BackGroundColor() : view->BackgroundColor();
  ClearAxesCollisions();

  TiPlotLegend* legend = GetLegend(0);
  // Switched off first and then on again by any cursor that asks for it, so a cursor hidden since
  // the last frame no longer has an effect.
  legend->SetCursorShowsAllChannels(false);
  for (Integer i = 0; i < DataCursorCount(); ++i) {
    TiPlotDataCursor* cursor = GetDataCursor(i);
    cursor->UpdateValues();
    if (cursor->Visible() && SameText(cursor->ChannelName(), u"<All>") && cursor->ChannelShowAllInLegend())
      legend->SetCursorShowsAllChannels(true);
  }

  // Tick labels and the layout depend on each other.
  TickPass(Canvas);
  // The tick pass before this gives the layout labels to measure, and the one after it fits the
  // ticks to the axes' final places. The second layout starts from the positions the first one
  // set.
  CalcLayout(Canvas);
  CalcLayout(Canvas);
  TickPass(Canvas);

  // Has to follow the layout, because the preparation must match the positions this frame will
  // draw at.
  for (Integer i = 0; i < ChannelCount(); ++i) GetChannel(i)->PrepareDraw(Canvas);
  for (Integer i = 0; i < XAxisCount(); ++i) GetXAxis(i)->PrepareDraw(Canvas);
  for (Integer i = 0; i < YAxisCount(); ++i) GetYAxis(i)->PrepareDraw(Canvas);
  for (Integer i = 0; i < AnnotationCount(); ++i) {
    // Handed over anew in each frame, so a view that has been replaced, as when a configuration is
    // loaded, is not kept from an earlier one.
    GetAnnotation(i)->SetDataView(view);
    GetAnnotation(i)->SetXYAxesReversed(XYAxesReverse());
  }
  for (Integer i = 0; i < DataCursorCount(); ++i) GetDataCursor(i)->SetDataView(view);

  const TRect client(0, 0, Width(), Height());
  if (FBackGroundGradientEnabled) {
    TiClipScope clip(Canvas, client);
    FillGradient(Canvas, client, FBackGroundGradientDirection, FBackGroundGradientStartColor,
                 FBackGroundGradientStopColor);
  } else {
    DrawBackGround(Canvas, BackGroundColor());
  }
  // Painted before the layers are sorted, so even a limit behind the grid comes out on top of the
  // view's background.
  view->DrawBackground(Canvas);

  // With equal layer keys the letters decide: limits behind the grid, the view, the other limits,
  // cartesian Y and X axes, channels, annotations. The layer key stands first in the sort key, so
  // it outranks the letter: a channel (F) covers the view (B) on the same layer, but not when its
  // layer key sorts lower.
  TiLayerList layers;
  for (Integer i = 0; i < LimitCount(); ++i)
    if (GetLimit(i)->IsBehindGrid()) layers.Add(GetLimit(i), u'A');
  layers.Add(view, u'B');
  for (Integer i = 0; i < LimitCount(); ++i)
    if (!GetLimit(i)->IsBehindGrid()) layers.Add(GetLimit(i), u'C');
  for (Integer i = 0; i < YAxisCount(); ++i)
    if (GetYAxis(i)->IsCartesian()) layers.Add(GetYAxis(i), u'D');
  for (Integer i = 0; i < XAxisCount(); ++i)
    if (GetXAxis(i)->IsCartesian()) layers.Add(GetXAxis(i), u'E');
  for (Integer i = 0; i < ChannelCount(); ++i)
    if (GetChannel(i)->CanDraw()) layers.Add(GetChannel(i), u'F');
  for (Integer i = 0; i < AnnotationCount(); ++i) layers.Add(GetAnnotation(i), u'G');
  for (const auto& [key, object] : layers.Items()) {
    // Opened afresh for each object, so no object inherits a clip changed by the one before. The 1
    // is added because a clip rectangle leaves out its right and bottom edges: with Right = 200 it
    // must end at 201 for column 200 to be drawn.
    TiClipScope clip(Canvas, TRect(view->Left(), view->Top(), view->Right() + 1, view->Bottom() + 1));
    object->Draw(Canvas, layerColor);
  }
  view->DrawZoomBox(Canvas);

  // The layers may have left another brush on the canvas, so it is set again for what follows.
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(BackGroundColor());
  DrawBevelBorder(Canvas);
  // The reverse of the test used for the layers, so each axis is drawn once: cartesian ones
  // clipped inside the view, the rest here without that clip and against the plot's background.
  for (Integer i = 0; i < XAxisCount(); ++i)
    if (!GetXAxis(i)->IsCartesian()) GetXAxis(i)->Draw(Canvas, BackGroundColor());
  for (Integer i = 0; i < YAxisCount(); ++i)
    if (!GetYAxis(i)->IsCartesian()) GetYAxis(i)->Draw(Canvas, BackGroundColor());
  for (Integer i = 0; i < LabelCount(); ++i) GetLabel(i)->Draw(Canvas, BackGroundColor());
  for (Integer i = 0; i < ToolBarCount(); ++i) GetToolBar(i)->Draw(Canvas, BackGroundColor());
  // Cursors lie over the view, hence the view's colour, but they are drawn after the layers and
  // outside their clip.
  for (Integer i = 0; i < DataCursorCount(); ++i) GetDataCursor(i)->Draw(Canvas, layerColor);
  // A channel's name takes clicks only where a legend drew it in this frame: a hidden legend, or
  // a name scrolled out of view, leaves no place behind.
  for (Integer i = 0; i < ChannelCount(); ++i) GetChannel(i)->SetLegendRect(TRect());
  for (Integer i = 0; i < LegendCount(); ++i) GetLegend(i)->Draw(Canvas, BackGroundColor());
  for (Integer i = 0; i < TableCount(); ++i) GetTable(i)->Draw(Canvas, BackGroundColor());
  // Last, so that nothing covers the hint.
  DrawHint(Canvas);
}

void TiPlotComponent::DrawHint(TCanvas* Canvas) {
  // Recorded before the early return, so a frame without a hint clears it too. HideHint reads it
  // to decide whether a repaint is needed.
  FHintShowing = FHintData.Visible;
  if (!FHintData.Visible) return;
  Canvas->Font()->Assign(FHintsFont.get());
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clInfoBk);
  // Must come after the Assign, which brings the hint font's own colour with it.
  Canvas->Font()->SetColor(clInfoText);
  Canvas->Pen()->SetStyle(psClear);
  TRect rect(FHintData.Left, FHintData.Top, FHintData.Left + FHintData.Width, FHintData.Top + FHintData.Height);
  Canvas->Rectangle(rect);
  TRect textRect;
  DrawRotatedText(Canvas, FHintData.Text, rect, textRect, clInfoBk, true, iahCenter, ira000);
}
