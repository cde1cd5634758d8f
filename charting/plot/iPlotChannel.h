#pragma once
// TiPlotChannelCustom, the base of every channel, and TiPlotChannel, the Y-versus-X channel the
// plot makes by default: what the plot core needs of them (titles, colour, the axes they are
// bound to, and the points that TransferChannelData copies). Drawing, markers, hit tests,
// tracking and files extend these classes.

#include <memory>

#include "charting/base/iPlotDataNullList.h"
#include "charting/plot/iPlotObject.h"

class TiPlotDataCursor;

class TiPlotChannelCustom : public TiPlotManagerObject {
  PUBLISHED_CLASS(TiPlotChannelCustom)
  TiPlotChannelCustom(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                      const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);

  const String& TitleText() const { return FTitleText; }
  void SetTitleText(const String& Value) { SetStringProperty(Value, FTitleText, &TiPlotObject::DoChange); }
  // New channels start red.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { SetColorProperty(Value, FColor, &TiPlotObject::DoChange); }
  const String& XAxisName() const { return FXAxisName; }
  void SetXAxisName(const String& Value) { SetStringProperty(Value, FXAxisName, &TiPlotObject::DoChange); }
  const String& YAxisName() const { return FYAxisName; }
  void SetYAxisName(const String& Value) { SetStringProperty(Value, FYAxisName, &TiPlotObject::DoChange); }

  // Removes every point.
  virtual void Clear() {}

  // ---- what the axes and the data cursors ask of every channel ----------------------------------
  // The extremes a fit to the data zooms to (-1e300 for the maxima, 1e300 for the minima while
  // there is none).
  virtual double GetXDrawMax() { return -1e300; }
  virtual double GetXDrawMin() { return 1e300; }
  virtual double GetYDrawMax() { return -1e300; }
  virtual double GetYDrawMin() { return 1e300; }
  // The extremes of the points added since the last Clear (the same sentinels).
  double RunningXMax() const { return FRunningXMax; }
  double RunningXMin() const { return FRunningXMin; }
  double RunningYMax() const { return FRunningYMax; }
  double RunningYMin() const { return FRunningYMin; }
  // Computes one data cursor's values and read-out text and hands them to it (SetValues,
  // SetCursorDisplayText).
  virtual void UpdateDataCursor(TiPlotDataCursor* /*Cursor*/) {}
  // Channels follow their axes' renames.
  void NotificationRename(TObject* Sender) override;

private:
  String FTitleText;
  TColor FColor = clRed;
  String FXAxisName;
  String FYAxisName;

protected:
  double FRunningXMax = -1e300;
  double FRunningXMin = 1e300;
  double FRunningYMax = -1e300;
  double FRunningYMin = 1e300;
};

class TiPlotChannel : public TiPlotChannelCustom {
  PUBLISHED_CLASS(TiPlotChannel)
  TiPlotChannel(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);

  Integer Count() const { return FData->Count(); }
  // Returns the new point's index.
  Integer AddXY(double X, double Y);
  double GetX(Integer Index) { return FData->GetX(Index); }
  double GetDataX(Integer Index) { return FData->GetX(Index); }
  // The point with the smallest X not below TargetValue (X rising); -1 outside the data.
  Integer CalcIndex(double TargetValue);
  double GetY(Integer Index) { return FData->GetY(Index); }
  bool GetNull(Integer Index) { return FData->GetNull(Index); }
  void SetNull(Integer Index, bool Value) { FData->SetNull(Index, Value); }
  bool GetEmpty(Integer Index) { return FData->GetEmpty(Index); }
  void SetEmpty(Integer Index, bool Value) { FData->SetEmpty(Index, Value); }
  void Clear() override;

private:
  std::unique_ptr<TiPlotDataNullList> FData;
};
