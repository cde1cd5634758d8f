#pragma once
// TiPlotDataView: the area the channels draw in, as far as the plot core needs it: its
// background and the axes its grid follows. Grid lines, zooming and the zoom box extend it.

#include "charting/plot/iPlotObject.h"

class TiPlotDataView : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotDataView)
  TiPlotDataView(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                 const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);

  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor Value) { SetColorProperty(Value, FBackgroundColor, &TiPlotObject::DoChange); }
  bool BackgroundTransparent() const { return FBackgroundTransparent; }
  void SetBackgroundTransparent(bool Value) { SetBooleanProperty(Value, FBackgroundTransparent, &TiPlotObject::DoChange); }
  const String& GridXAxisName() const { return FGridXAxisName; }
  void SetGridXAxisName(const String& Value) { SetStringProperty(Value, FGridXAxisName, &TiPlotObject::DoChange); }
  const String& GridYAxisName() const { return FGridYAxisName; }
  void SetGridYAxisName(const String& Value) { SetStringProperty(Value, FGridYAxisName, &TiPlotObject::DoChange); }

  // Fills the view's rectangle with BackgroundColor unless transparent.
  virtual void DrawBackground(TCanvas* Canvas);

private:
  TColor FBackgroundColor = clTeal;
  bool FBackgroundTransparent = true;
  String FGridXAxisName;
  String FGridYAxisName;
};
