#pragma once
// TiPlot: the plot the program places on its forms. It makes its channels TiPlotChannel and
// starts with a toolbar (outermost above the data view), a legend (right of it), an X axis
// (below it), a Y axis (left of it), a channel bound to both axes, a data view, a data cursor
// on the channel and the title label (above the data view, under the toolbar), named by the
// managers' rules.

#include "charting/plot/iPlotComponent.h"

class TiPlotChannel;

class TiPlot : public TiPlotComponent {
  PUBLISHED_CLASS(TiPlot)
  explicit TiPlot(TComponent* AOwner);

  // The channel at Index as a TiPlotChannel (EInvalidCast for a channel of another class).
  TiPlotChannel* GetChannel(Integer Index) const;
};
