#include "charting/plot/iPlotToolBarsHidden.h"

#include <algorithm>

#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotToolBar.h"

TiPlotToolBarsHidden::TiPlotToolBarsHidden(TiPlotComponent* Plot) : FPlot(Plot) {
  for (Integer i = 0; i < FPlot->ToolBarCount(); ++i) FVisible.push_back(FPlot->GetToolBar(i)->Visible());
  FPlot->Master()->ShowToolBars(false);
}

TiPlotToolBarsHidden::~TiPlotToolBarsHidden() {
  // Only the toolbars that were there before; one added meanwhile keeps what it has.
  const Integer count = std::min<Integer>(FPlot->ToolBarCount(), static_cast<Integer>(FVisible.size()));
  for (Integer i = 0; i < count; ++i) FPlot->GetToolBar(i)->SetVisible(FVisible[i]);
}
