#pragma once
// TiPlotLegend and its buttons: what the plot core needs of a legend (whether a data cursor shows
// every channel in it). Its entries, columns, scrolling and drawing extend these classes.

#include "charting/plot/iPlotObject.h"

class TiPlotLegend : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotLegend)
  TiPlotLegend(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
               const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
      : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {}

  // Set by the paint when a visible data cursor reads "<All>" channels into the legend.
  bool CursorShowsAllChannels() const { return FCursorShowsAllChannels; }
  void SetCursorShowsAllChannels(bool Value) { FCursorShowsAllChannels = Value; }

private:
  bool FCursorShowsAllChannels = false;
};

class TiPlotLegendButton : public TiPlotButton {
public:
  using TiPlotButton::TiPlotButton;
};
