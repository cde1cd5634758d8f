#pragma once
// TiPlotDataCursor: a cursor that reads channel values in the data view, as far as the plot core
// needs it: the view and the channel it is bound to, and whether the legend must show it on all
// channels. Its styles, drag handling, hint and drawing extend this class.

#include "charting/plot/iPlotObject.h"

class TiPlotDataView;

class TiPlotDataCursor : public TiPlotManagerObject {
  PUBLISHED_CLASS(TiPlotDataCursor)
  TiPlotDataCursor(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                   const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);

  // "<All>" reads every channel.
  const String& ChannelName() const { return FChannelName; }
  void SetChannelName(const String& Value) { SetStringProperty(Value, FChannelName, &TiPlotObject::DoChange); }
  bool ChannelShowAllInLegend() const { return FChannelShowAllInLegend; }
  void SetChannelShowAllInLegend(bool Value) { SetBooleanProperty(Value, FChannelShowAllInLegend, &TiPlotObject::DoChange); }
  TiPlotDataView* DataView() const { return FDataView; }
  void SetDataView(TiPlotDataView* Value) { FDataView = Value; }

  // Run before every paint, ahead of the layout.
  virtual void UpdatePrePaint() {}
  void NotificationRemove(TObject* Sender) override;
  void NotificationRename(TObject* Sender) override;

private:
  String FChannelName;
  bool FChannelShowAllInLegend = false;
  TiPlotDataView* FDataView = nullptr;
};
