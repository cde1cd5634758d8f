/*
 * Builds a plot that is ready to use, with its default axes, channel, data view, cursor, legend,
 * toolbar and title, and returns its channels as TiPlotChannel.
 */
#include "charting/plot/iPlot.h"

#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotToolBar.h"

const TClassInfo& TiPlot::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlot, TiPlotComponent>(u"TiPlot").Build();
  return info;
}

TiPlot::TiPlot(TComponent* AOwner) : TiPlotComponent(AOwner) {
  BeginUpdate();
  try {
    // Must precede AddChannel, so that the default channel is already of the class GetChannel
    // casts to.
    Master()->SetChannelClass(PlotObjectClasses().Channel);
    // Layout is held while the objects are added; the hold and the update bracket are both
    // released on a throw too.
    DisableLayoutManager();
    try {
      GetToolBar(AddToolBar())->SetZOrder(3);
      GetLegend(AddLegend())->SetZOrder(2);
      AddXAxis();
      AddYAxis();
      AddChannel();
      AddDataView();
      AddDataCursor();
      TiPlotLabel* title = GetLabel(AddLabel());
      title->SetZOrder(2);
      title->SetName(u"Title");
      title->SetCaption(u"Untitled");
      title->SetMarginBottom(0);
    } catch (...) {
      EnableLayoutManager();
      throw;
    }
    EnableLayoutManager();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TiPlotChannel* TiPlot::GetChannel(Integer Index) const {
  auto* channel = dynamic_cast<TiPlotChannel*>(TiPlotComponent::GetChannel(Index));
  if (channel == nullptr) throw EInvalidCast(u"Invalid class typecast");
  return channel;
}
