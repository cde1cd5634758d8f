#pragma once
// TiPlotLimit: a threshold or permitted region on the plot: a line at an X or a Y value, a band
// between two X or two Y values, or a poly-band whose two bounds vary from element to element.
// Lines and bands can be dragged when UserCanMove is set; the plot reports each position change.
// "X" and "Y" name the axes, not the screen: with the plot's axes exchanged every point is drawn
// with its coordinates swapped.

#include <memory>

#include "charting/base/iClasses.h"
#include "charting/plot/iPlotObject.h"

class TiPlotAxis;

enum TiPlotLimitStyle { iplsLineX, iplsLineY, iplsBandX, iplsBandY, iplsPolyBandX, iplsPolyBandY };

class TiPlotLimit : public TiPlotObject {
  PUBLISHED_CLASS(TiPlotLimit)
  TiPlotLimit(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
              const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotLimit() override;

  TiPlotLimitStyle Style() const { return FStyle; }
  void SetStyle(TiPlotLimitStyle Value) { SetEnumProperty(Value, FStyle, &TiPlotObject::DoChange); }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { SetColorProperty(Value, FColor, &TiPlotObject::DoChange); }
  TPenStyle LineStyle() const { return FLineStyle; }
  void SetLineStyle(TPenStyle Value) { SetEnumProperty(Value, FLineStyle, &TiPlotObject::DoChange); }
  Integer LineWidth() const { return FLineWidth; }
  void SetLineWidth(Integer Value) { SetIntegerProperty(Value, FLineWidth, &TiPlotObject::DoChange); }
  TBrushStyle FillStyle() const { return FFillStyle; }
  void SetFillStyle(TBrushStyle Value) { SetEnumProperty(Value, FFillStyle, &TiPlotObject::DoChange); }
  const String& XAxisName() const { return FXAxisName; }
  void SetXAxisName(const String& Value);
  const String& YAxisName() const { return FYAxisName; }
  void SetYAxisName(const String& Value);
  // Fire the plot's OnLimitLine1PositionChange / OnLimitLine2PositionChange when changed.
  double Line1Position() const { return FLine1Position; }
  void SetLine1Position(double Value);
  double Line2Position() const { return FLine2Position; }
  void SetLine2Position(double Value);
  bool UserCanMove() const { return FUserCanMove; }
  void SetUserCanMove(bool Value) { SetBooleanProperty(Value, FUserCanMove, &TiPlotObject::DoChange); }
  // The lines can be grabbed only in the toolbar's select mode.
  bool SelectModeOnlyInteraction() const { return FSelectModeOnlyInteraction; }
  void SetSelectModeOnlyInteraction(bool Value) {
    SetBooleanProperty(Value, FSelectModeOnlyInteraction, &TiPlotObject::DoChange);
  }
  // Drawing is clipped to the two axes' ranges as well.
  bool ClipToAxes() const { return FClipToAxes; }
  void SetClipToAxes(bool Value) { SetBooleanProperty(Value, FClipToAxes, &TiPlotObject::DoChange); }

  // A poly-band element: Position along the axis the band runs on, and its two bounds
  // (raises when LowerLimit > UpperLimit).
  void AddBandElement(double Position, double UpperLimit, double LowerLimit);
  void ClearAllElements();
  Integer ElementCount() const { return FPointList->Count(); }
  // Filled bands and poly-bands paint before the data view's grid, lines and clear bands after.
  bool IsBehindGrid() const;
  bool IsYStyle() const { return FStyle == iplsLineY || FStyle == iplsBandY || FStyle == iplsPolyBandY; }
  // The lines drawn in the last paint (they can be grabbed) and their hit rectangles.
  bool Line1Show() const { return FLine1Show; }
  bool Line2Show() const { return FLine2Show; }
  TRect Line1ClickRect() const { return FLine1ClickRect; }
  TRect Line2ClickRect() const { return FLine2ClickRect; }

  void NotificationRemove(TObject* Sender) override;
  void NotificationRename(TObject* Sender) override;
  void NotificationSetFocus(TObject* Sender) override;
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;
  bool iHitTest(const TiPlotMouseData& MouseData) override;
  void DoMouseLeft(const TiPlotMouseData& MouseData) override;
  void DoMouseMove(const TiPlotMouseData& MouseData) override;
  void DoMouseUp(const TiPlotMouseData& MouseData) override;
  TCursor GetMouseCursor(TPoint Point) override;
  void PreparePopupMenu(TPopupMenu* PopupMenu) override;

private:
  TiPlotAxis* XAxis();
  TiPlotAxis* YAxis();
  // The axis the style's positions lie on, and the other one.
  TiPlotAxis* PositionAxis() { return IsYStyle() ? YAxis() : XAxis(); }
  TiPlotAxis* CrossAxis() { return IsYStyle() ? XAxis() : YAxis(); }
  // A line across the cross axis's range at Position; returns its hit rectangle.
  TRect DrawLine(TCanvas* Canvas, double Position);
  TRect LineHitRect(double Position);
  void DrawBand(TCanvas* Canvas);
  void DrawPolyBand(TCanvas* Canvas);
  // (Position-axis pixel, cross-axis pixel) as a canvas point, swapped when the axes are.
  TPoint CanvasPoint(Integer PositionPixel, Integer CrossPixel) const;

  TiPlotLimitStyle FStyle = iplsLineY;
  TColor FColor = clRed;
  TPenStyle FLineStyle = psSolid;
  Integer FLineWidth = 0;
  TBrushStyle FFillStyle = bsSolid;
  String FXAxisName;
  String FYAxisName;
  double FLine1Position = 50;
  double FLine2Position = 50;
  bool FUserCanMove = false;
  bool FSelectModeOnlyInteraction = true;
  bool FClipToAxes = false;

  std::unique_ptr<TiLimitDataList> FPointList;
  TiPlotAxis* FXAxis = nullptr;
  TiPlotAxis* FYAxis = nullptr;
  bool FLine1Show = false;
  bool FLine2Show = false;
  TRect FLine1ClickRect, FLine2ClickRect;
  bool FMouseDownLine1 = false;
  bool FMouseDownLine2 = false;
};
