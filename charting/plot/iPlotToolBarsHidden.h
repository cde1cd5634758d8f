#pragma once
// Takes the toolbars out of a picture of the plot: hides every toolbar for its lifetime and gives
// each one its own Visible back on every way out, so a hidden second toolbar stays hidden.

#include <vector>

class TiPlotComponent;

class TiPlotToolBarsHidden {
public:
  explicit TiPlotToolBarsHidden(TiPlotComponent* Plot);
  ~TiPlotToolBarsHidden();
  TiPlotToolBarsHidden(const TiPlotToolBarsHidden&) = delete;
  TiPlotToolBarsHidden& operator=(const TiPlotToolBarsHidden&) = delete;

private:
  TiPlotComponent* FPlot;
  std::vector<bool> FVisible;
};
