#pragma once
// TiPlotLimit: a line or band drawn in the data view, as far as the plot core needs it: the axes
// it is bound to and whether it paints as a filled band beneath the grid. Its styles and
// drawing extend this class.

#include "charting/plot/iPlotObject.h"

class TiPlotLimit : public TiPlotObject {
  PUBLISHED_CLASS(TiPlotLimit)
  TiPlotLimit(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
              const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
      : TiPlotObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {}

  const String& XAxisName() const { return FXAxisName; }
  void SetXAxisName(const String& Value) { SetStringProperty(Value, FXAxisName, &TiPlotObject::DoChange); }
  const String& YAxisName() const { return FYAxisName; }
  void SetYAxisName(const String& Value) { SetStringProperty(Value, FYAxisName, &TiPlotObject::DoChange); }
  // A filled band paints before the data view's grid, other limits after it.
  virtual bool IsFilledBand() const { return false; }

private:
  String FXAxisName;
  String FYAxisName;
};
