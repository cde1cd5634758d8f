#pragma once
// TiPlotToolBar and its buttons: what the plot core needs of a toolbar (the select mode of
// toolbar 0). Its fourteen buttons, their images and actions extend these classes.

#include "charting/plot/iPlotObject.h"

class TiPlotToolBar : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotToolBar)
  TiPlotToolBar(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);

  // The Select button is down: data points and select-mode objects take the mouse.
  bool SelectActive() const { return FSelectActive; }
  // What a click on the Select button does.
  virtual void ClickSelectButton();
  // The Zoom Box button is down: a drag in the data view draws a zoom box.
  bool ZoomBoxActive() const { return FZoomBoxActive; }
  // What a click on the Zoom Box button does (it leaves the select mode).
  void DoButtonClickZoomBox();

private:
  bool FSelectActive = false;
  bool FZoomBoxActive = false;
};

class TiPlotToolBarButton : public TiPlotButton {
public:
  using TiPlotButton::TiPlotButton;
};
