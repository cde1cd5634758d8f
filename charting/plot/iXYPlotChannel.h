#pragma once
// TiXYPlotChannel: the channel of free XY curves. Points are joined in the order they were
// added, whatever their X, so a curve may run backwards, loop and cross itself; every point is
// always in the drawing range (its drawing cost grows with the points). It draws with the base
// trace and markers, has explicit Null and Empty points without coordinates, cross-hair values
// for data cursors and an OPC feed that takes X and Y from two items.

#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotChannelOPC.h"


// The OPC settings (published) come from TiPlotChannelOPC: the first item gives X, the second Y.
class TiXYPlotChannel : public TiPlotChannelCustom, public TiPlotChannelOPC {
  PUBLISHED_CLASS(TiXYPlotChannel)
  TiXYPlotChannel(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                  const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiXYPlotChannel() override;

  // A gap (the trace breaks) or a placeholder (the trace joins across it), at X and Y 0; straight
  // into the list: no statistics, tracking or log. Each returns the point's index.
  Integer AddNull();
  Integer AddEmpty();

  void OPCActivate();
  void OPCActivateSuspend();
  void OPCDeactivate();
  void OPCUpdateSuspend();
  void OPCUpdateResume();

  // ---- the channel contract ---------------------------------------------------------------------
  void CalcStartIndex() override;
  void CalcStopIndex() override;
  double GetXDrawMax() override;
  double GetXDrawMin() override;
  double GetYDrawMax() override;
  double GetYDrawMin() override;
  // Pointer 1 gives X and pointer 2 gives Y (percentages of the data view).
  void UpdateDataCursor(TiPlotDataCursor* Cursor) override;
  void PrepareDraw(TCanvas* Canvas) override;
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;
  void DoInsert() override;

private:
  Integer AddMarked(bool Null, bool Empty);
  // The extreme of a draw extent over every valid point; None without axes, visibility or points.
  template <class Extent, class Better>
  double DrawExtreme(double None, Extent GetExtent, Better IsBetter);
  void OPCAfterGroupUpdate(TObject* Sender, const String& GroupName);
};
