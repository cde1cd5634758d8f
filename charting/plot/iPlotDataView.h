#pragma once
// TiPlotDataView: the plotting area in which channels, limits and annotations are drawn and at
// whose edges the axes stand. It paints its background and grid (frame lines and grid lines at
// the ticks of the axes it names), turns pointer input inside it into axis scrolling and zooming
// (axes control) or into a zoom box, and converts between its pixels and percentages of it (0 %
// at the left and at the bottom) for data cursors and annotations.

#include "charting/plot/iPlotAxis.h"

enum TiPlotAxesControlStyle { ipacsXAxis, ipacsYAxis, ipacsBoth, ipacsNone };
// What a press in the data view does: select objects (toolbar 0's select mode), drag a zoom box
// (its zoom-box mode), scroll and zoom the axes (AxesControlEnabled), or nothing.
enum TiPlotDataViewMouseMode { ipdvmmSelect, ipdvmmZoomBox, ipdvmmAxesControl, ipdvmmNone };

class TiPlotDataView : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotDataView)
  TiPlotDataView(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                 const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotDataView() override;

  // Stored, not drawn.
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { SetStringProperty(Value, FTitle, &TiPlotObject::DoChange); }
  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor Value) { SetColorProperty(Value, FBackgroundColor, &TiPlotObject::DoChange); }
  bool BackgroundTransparent() const { return FBackgroundTransparent; }
  void SetBackgroundTransparent(bool Value) { SetBooleanProperty(Value, FBackgroundTransparent, &TiPlotObject::DoChange); }
  // The axes whose ticks the grid follows; "<ALL>" (any case) means every axis of the kind.
  const String& GridXAxisName() const { return FGridXAxisName; }
  void SetGridXAxisName(const String& Value);
  const String& GridYAxisName() const { return FGridYAxisName; }
  void SetGridYAxisName(const String& Value);
  bool GridShow() const { return FGridShow; }
  void SetGridShow(bool Value) { SetBooleanProperty(Value, FGridShow, &TiPlotObject::DoChange); }
  TColor GridLineColor() const { return FGridLineColor; }
  void SetGridLineColor(TColor Value) { SetColorProperty(Value, FGridLineColor, &TiPlotObject::DoChange); }
  TiPlotGridLineStyle GridLineMajorStyle() const { return FGridLineMajorStyle; }
  void SetGridLineMajorStyle(TiPlotGridLineStyle Value) {
    SetEnumProperty(Value, FGridLineMajorStyle, &TiPlotObject::DoChange);
  }
  TiPlotGridLineStyle GridLineMinorStyle() const { return FGridLineMinorStyle; }
  void SetGridLineMinorStyle(TiPlotGridLineStyle Value) {
    SetEnumProperty(Value, FGridLineMinorStyle, &TiPlotObject::DoChange);
  }

  // The four frame lines and which ticks get grid lines.
#define I_PLOT_GRID_FLAG(Name)                                                                     \
  bool Name() const { return F##Name; }                                                            \
  void Set##Name(bool Value) { SetBooleanProperty(Value, F##Name, &TiPlotObject::DoChange); }
  I_PLOT_GRID_FLAG(GridLineShowLeft)
  I_PLOT_GRID_FLAG(GridLineShowTop)
  I_PLOT_GRID_FLAG(GridLineShowRight)
  I_PLOT_GRID_FLAG(GridLineShowBottom)
  I_PLOT_GRID_FLAG(GridLineShowXMajors)
  I_PLOT_GRID_FLAG(GridLineShowYMajors)
  I_PLOT_GRID_FLAG(GridLineShowXMinors)
  I_PLOT_GRID_FLAG(GridLineShowYMinors)
#undef I_PLOT_GRID_FLAG

  // Each kind of grid line (X or Y, major or minor) takes its own style, width and colour while
  // its Custom flag is on, else the view's common style, width 0 and GridLineColor.
#define I_PLOT_GRID_LINE(Kind)                                                                               \
  bool GridLine##Kind##Custom() const { return F##Kind.Custom; }                                             \
  void SetGridLine##Kind##Custom(bool Value) { SetBooleanProperty(Value, F##Kind.Custom, &TiPlotObject::DoChange); } \
  TColor GridLine##Kind##Color() const { return F##Kind.Color; }                                             \
  void SetGridLine##Kind##Color(TColor Value) { SetColorProperty(Value, F##Kind.Color, &TiPlotObject::DoChange); } \
  Integer GridLine##Kind##Width() const { return F##Kind.Width; }                                            \
  void SetGridLine##Kind##Width(Integer Value) { SetIntegerProperty(Value, F##Kind.Width, &TiPlotObject::DoChange); } \
  TiPlotGridLineStyle GridLine##Kind##Style() const { return F##Kind.Style; }                                \
  void SetGridLine##Kind##Style(TiPlotGridLineStyle Value) { SetEnumProperty(Value, F##Kind.Style, &TiPlotObject::DoChange); }
  I_PLOT_GRID_LINE(XMajor)
  I_PLOT_GRID_LINE(XMinor)
  I_PLOT_GRID_LINE(YMajor)
  I_PLOT_GRID_LINE(YMinor)
#undef I_PLOT_GRID_LINE

  // Stored without a change notification.
  bool AxesControlEnabled() const { return FAxesControlEnabled; }
  void SetAxesControlEnabled(bool Value) { FAxesControlEnabled = Value; }
  TiPlotAxesControlStyle AxesControlMouseStyle() const { return FAxesControlMouseStyle; }
  void SetAxesControlMouseStyle(TiPlotAxesControlStyle Value) {
    SetEnumProperty(Value, FAxesControlMouseStyle, &TiPlotObject::DoChange);
  }
  TiPlotAxesControlStyle AxesControlWheelStyle() const { return FAxesControlWheelStyle; }
  void SetAxesControlWheelStyle(TiPlotAxesControlStyle Value) {
    SetEnumProperty(Value, FAxesControlWheelStyle, &TiPlotObject::DoChange);
  }
  bool AxesControlAllowInSelectMode() const { return FAxesControlAllowInSelectMode; }
  void SetAxesControlAllowInSelectMode(bool Value) {
    SetBooleanProperty(Value, FAxesControlAllowInSelectMode, &TiPlotObject::DoChange);
  }

  // Percentages of the view (0 % left and bottom, 100 % right and top) and its pixels. A view
  // without width or height maps every pixel to 0 %.
  double PixelsXToPositionPercent(Integer Value) const;
  double PixelsYToPositionPercent(Integer Value) const;
  Integer PositionPercentToPixelsX(double Value) const;
  Integer PositionPercentToPixelsY(double Value) const;

  // Fills the view's rectangle with BackgroundColor unless transparent (before the layers).
  void DrawBackground(TCanvas* Canvas);
  // The grid and the selection marks (in the view's layer).
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;
  // The zoom box being dragged (after all layers).
  void DrawZoomBox(TCanvas* Canvas);
  TiPlotDataViewMouseMode MouseMode() const;
  bool ZoomBoxActive() const { return FZoomBoxActive; }

  void NotificationRemove(TObject* Sender) override;
  void NotificationRename(TObject* Sender) override;
  void NotificationSetFocus(TObject* Sender) override;
  void DoMouseLeft(const TiPlotMouseData& MouseData) override;
  void DoMouseRight(const TiPlotMouseData& MouseData) override;
  void DoMouseMove(const TiPlotMouseData& MouseData) override;
  void DoMouseUp(const TiPlotMouseData& MouseData) override;
  bool DoMouseWheel(Integer WheelDelta, TShiftState Shift, Integer X, Integer Y) override;
  TCursor GetMouseCursor(TPoint Point) override;
  void iKeyDown(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu) override;
  void PreparePopupMenu(TPopupMenu* PopupMenu) override;

private:
  struct TGridLine {
    bool Custom = false;
    TColor Color = clGreen;
    Integer Width = 0;
    TiPlotGridLineStyle Style = ipglsSolid;
  };

  // The grid lines of one kind of axis: the one named (looked up once and kept) or all of them.
  template <class Axis>
  void DrawAxisGrid(TCanvas* Canvas, const String& Name, TiPlotAxis*& Cached, const TGridLine& Major,
                    const TGridLine& Minor, bool ShowMinors, bool ShowMajors);
  // Every X axis, then every Y axis, except those the direction lock leaves out.
  template <class F>
  void ForEachAxis(F Action);

  String FTitle;
  bool FBackgroundTransparent = true;
  TColor FBackgroundColor = clTeal;
  String FGridXAxisName;
  String FGridYAxisName;
  bool FGridShow = true;
  TColor FGridLineColor = clGreen;
  bool FGridLineShowLeft = true;
  bool FGridLineShowTop = true;
  bool FGridLineShowRight = true;
  bool FGridLineShowBottom = true;
  bool FGridLineShowXMajors = true;
  bool FGridLineShowYMajors = true;
  bool FGridLineShowXMinors = false;
  bool FGridLineShowYMinors = false;
  TiPlotGridLineStyle FGridLineMajorStyle = ipglsSolid;
  TiPlotGridLineStyle FGridLineMinorStyle = ipglsSolid;
  TGridLine FXMajor, FXMinor, FYMajor, FYMinor;
  bool FAxesControlEnabled = false;
  TiPlotAxesControlStyle FAxesControlMouseStyle = ipacsBoth;
  TiPlotAxesControlStyle FAxesControlWheelStyle = ipacsXAxis;
  bool FAxesControlAllowInSelectMode = false;

  TiPlotAxis* FXAxis = nullptr;
  TiPlotAxis* FYAxis = nullptr;
  bool FMouseDownLeft = false;
  bool FMouseDownRight = false;
  bool FZoomBoxActive = false;
  Integer FMouseDownX = 0, FMouseDownY = 0;
  Integer FMouseMoveX = 0, FMouseMoveY = 0;
  // The current drag or wheel acts on one kind of axis only: X when FDirectionLockXAxis.
  bool FDirectionLock = false;
  bool FDirectionLockXAxis = false;
};
