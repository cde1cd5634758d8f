#pragma once
// TiPlotTable and its buttons: a text table placed around the data view. Its columns, rows and
// drawing extend these classes.

#include "charting/plot/iPlotObject.h"

class TiPlotTable : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotTable)
  TiPlotTable(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
              const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
      : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {}
};

class TiPlotTableButton : public TiPlotButton {
public:
  using TiPlotButton::TiPlotButton;
};
