#pragma once
// TiPlotDataCursor: one or two pointer lines across the data view that the user drags or moves
// with the keys to read values off the plot, a hint box with the read-out next to the pointer,
// an optional snap to the nearest data point, and a popup menu for the channel, the style and
// options. The cursor only places and draws its pointers: the channel it reads (or every
// channel, for "<All>") computes the values and the read-out text in its UpdateDataCursor and
// hands them back through SetValues and SetCursorDisplayText.
//
// Positions of pointers and hint are percentages (0 .. 100) of the data view: along its width
// for a vertical line, along its height (0 at the bottom) for a horizontal one.

#include <memory>

#include "charting/plot/iPlotObject.h"

class TiPlotAxis;
class TiPlotChannel;
class TiPlotChannelCustom;
class TiPlotDataView;

enum TiPlotDataCursorStyle { ipcsValueXY, ipcsValueX, ipcsValueY, ipcsDeltaX, ipcsDeltaY, ipcsInverseDeltaX };
// A vertical line spans the view's height at an X position; a horizontal one its width at a Y
// position. For the hint: the direction in which it moves along its pointer.
enum TiOrientation { ioVertical, ioHorizontal };
enum TiOrientationSide { iosBottomRight, iosTopLeft };

class TiPlotDataCursor : public TiPlotManagerObject {
  PUBLISHED_CLASS(TiPlotDataCursor)
  TiPlotDataCursor(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                   const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotDataCursor() override;

  // ---- properties ----------------------------------------------------------------------------
  // "<All>" reads every channel.
  const String& ChannelName() const { return FChannelName; }
  void SetChannelName(const String& Value);
  bool ChannelAllowAll() const { return FChannelAllowAll; }
  void SetChannelAllowAll(bool Value) { SetBooleanProperty(Value, FChannelAllowAll, &TiPlotObject::DoChange); }
  bool ChannelShowAllInLegend() const { return FChannelShowAllInLegend; }
  void SetChannelShowAllInLegend(bool Value) {
    SetBooleanProperty(Value, FChannelShowAllInLegend, &TiPlotObject::DoChange);
  }
  TiPlotDataCursorStyle Style() const { return FStyle; }
  void SetStyle(TiPlotDataCursorStyle Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { SetColorProperty(Value, FColor, &TiPlotObject::DoChange); }
  bool UseChannelColor() const { return FUseChannelColor; }
  void SetUseChannelColor(bool Value) { SetBooleanProperty(Value, FUseChannelColor, &TiPlotObject::DoChange); }
  bool HintShow() const { return FHintShow; }
  void SetHintShow(bool Value) { SetBooleanProperty(Value, FHintShow, &TiPlotObject::DoChange); }
  bool HintHideOnRelease() const { return FHintHideOnRelease; }
  void SetHintHideOnRelease(bool Value) { SetBooleanProperty(Value, FHintHideOnRelease, &TiPlotObject::DoChange); }
  TiOrientationSide HintOrientationSide() const { return FHintOrientationSide; }
  void SetHintOrientationSide(TiOrientationSide Value) {
    SetEnumProperty(Value, FHintOrientationSide, &TiPlotObject::DoChange);
  }
  double HintPosition() const { return FHintPosition; }
  void SetHintPosition(double Value) { SetDoubleProperty(Value, FHintPosition, &TiPlotObject::DoChange); }
  // Clamped to 0 .. 100.
  double Pointer1Position() const { return FPointer1Position; }
  void SetPointer1Position(double Value);
  double Pointer2Position() const { return FPointer2Position; }
  void SetPointer2Position(double Value);
  Integer PointerPenWidth() const { return FPointerPenWidth; }
  void SetPointerPenWidth(Integer Value) { SetIntegerProperty(Value, FPointerPenWidth, &TiPlotObject::DoChange); }
  bool MenuUserCanChangeOptions() const { return FMenuUserCanChangeOptions; }
  void SetMenuUserCanChangeOptions(bool Value) { FMenuUserCanChangeOptions = Value; }
  bool SnapToDataPoint() const { return FSnapToDataPoint; }
  void SetSnapToDataPoint(bool Value) { FSnapToDataPoint = Value; }
  bool UseCachedInterpolatedData() const { return FUseCachedInterpolatedData; }
  void SetUseCachedInterpolatedData(bool Value) { FUseCachedInterpolatedData = Value; }

  // Each style's item of the popup menu: shown or not, and its caption.
#define I_PLOT_CURSOR_MENU_ITEM(Style)                                                          \
  bool MenuItemVisible##Style() const { return FMenuItem[ipcs##Style].Visible; }                \
  void SetMenuItemVisible##Style(bool Value) { FMenuItem[ipcs##Style].Visible = Value; }        \
  const String& MenuItemCaption##Style() const { return FMenuItem[ipcs##Style].Caption; }       \
  void SetMenuItemCaption##Style(const String& Value) { FMenuItem[ipcs##Style].Caption = Value; }
  I_PLOT_CURSOR_MENU_ITEM(ValueXY)
  I_PLOT_CURSOR_MENU_ITEM(ValueX)
  I_PLOT_CURSOR_MENU_ITEM(ValueY)
  I_PLOT_CURSOR_MENU_ITEM(DeltaX)
  I_PLOT_CURSOR_MENU_ITEM(DeltaY)
  I_PLOT_CURSOR_MENU_ITEM(InverseDeltaX)
#undef I_PLOT_CURSOR_MENU_ITEM

  // ---- what the channels read and write --------------------------------------------------------
  double ValueX() const { return FValueX; }
  double ValueY() const { return FValueY; }
  TiPlotDataPointStatus Status() const { return FStatus; }
  // The read-out a channel made for the hint.
  const String& CursorDisplayText() const { return FCursorDisplayText; }
  void SetCursorDisplayText(const String& Value) { FCursorDisplayText = Value; }
  // Stores what a channel computed; fires the plot's OnDataCursorChange when anything differs.
  void SetValues(TiPlotDataPointStatus Status, double X, double Y);
  // The value of Axis under a pointer at Position (percent of the data view). An axis over the
  // view's whole side maps the percentage directly (PercentToPosition); one over part of it is
  // read through the view's pixels, so the value is the one drawn under the pointer.
  double PointerPositionToValue(TiPlotAxis* Axis, double Position) const;
  TiPlotDataView* DataView() const { return FDataView; }
  void SetDataView(TiPlotDataView* Value) { FDataView = Value; }

  // ---- operations ------------------------------------------------------------------------------
  // The channels compute the values (the plot runs it for every cursor at the start of a paint).
  void UpdateValues();
  // Snaps pointer 1, then pointer 2, to the nearest data point.
  void DoSnapToDataPoint();
  // The Y of the named channel at XValue, worked out from its points; the cursor is untouched.
  TiPlotDataPointStatus GetInterpolatedYValue(const String& AChannelName, double XValue, double& YValue);
  bool Pointer1Show() const { return FPointer1Show; }
  bool Pointer2Show() const { return FPointer2Show; }
  TiOrientation Pointer1Orientation() const { return FPointer1Orientation; }
  TiOrientation Pointer2Orientation() const { return FPointer2Orientation; }
  TiOrientation HintOrientation() const { return FHintOrientation; }
  TRect Pointer1Rect() const { return FPointer1Rect; }
  TRect Pointer2Rect() const { return FPointer2Rect; }
  TRect HintRect() const { return FHintRect; }
  bool HintShowing() const { return FHintShowing; }
  // Channel and point of the last snap (-1 when none).
  Integer SnapToIndexChannel() const { return FSnapToIndexChannel; }
  Integer SnapToIndexData() const { return FSnapToIndexData; }

  // ---- the plot-object contract ----------------------------------------------------------------
  void SetVisible(bool Value) override;
  void SetXYAxesReversed(bool Value) override;
  void NotificationRemove(TObject* Sender) override;
  void NotificationRename(TObject* Sender) override;
  void NotificationSetFocus(TObject* Sender) override;
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;
  bool iHitTest(const TiPlotMouseData& MouseData) override;
  void DoMouseLeft(const TiPlotMouseData& MouseData) override;
  void DoMouseMove(const TiPlotMouseData& MouseData) override;
  void DoMouseUp(const TiPlotMouseData& MouseData) override;
  void DoGotFocus() override;
  TCursor GetMouseCursor(TPoint Point) override;
  void iKeyDown(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu) override;
  void PreparePopupMenu(TPopupMenu* PopupMenu) override;

private:
  struct TMenuItemSetting {
    bool Visible = true;
    String Caption;
  };
  enum TDragItem { diNone, diPointer1, diPointer2, diHint };

  // The named channel (looked up once and kept), or nullptr.
  TiPlotChannelCustom* Channel();
  bool IsAllChannels() const;
  bool IsDeltaStyle() const { return FStyle == ipcsDeltaX || FStyle == ipcsDeltaY || FStyle == ipcsInverseDeltaX; }
  // The pointers' visibility and orientation from Style and the plot's axis reversal.
  void UpdatePointerLayout();
  // ---- iPlotDataCursorDraw.cpp
  TRect DrawPointer(TCanvas* Canvas, double Position, TiOrientation Orientation, bool Dragged);
  void DrawHint(TCanvas* Canvas, TColor LineColor, bool ChannelColored);
  // ---- iPlotDataCursorInput.cpp
  void SnapPointer(bool Pointer1);
  // The nearest point of Channel to X (-1 when none) and its distance.
  Integer NearestPoint(TiPlotChannel* Channel, double X, double& Distance) const;
  // Moves the pointer onto point Index + Step of channel ChannelIndex, scrolling its X axis when
  // the point lies beyond it.
  void MovePointerToPoint(Integer ChannelIndex, Integer Index, Integer Step, bool Pointer1);
  double& DraggedPosition();
  void MenuChannelClick(TObject* Sender);
  void MenuStyleClick(TObject* Sender);
  void MenuUseChannelColorClick(TObject*);
  void MenuHideHintOnReleaseClick(TObject*);
  void MenuFlipAlignmentClick(TObject*);
  void MenuSnapClick(TObject*);
  void FontChange(TObject*) { DoChange(); }

  String FChannelName;
  bool FChannelAllowAll = true;
  bool FChannelShowAllInLegend = true;
  TiPlotDataCursorStyle FStyle = ipcsValueXY;
  std::unique_ptr<TFont> FFont;
  TColor FColor = clYellow;
  bool FUseChannelColor = true;
  bool FHintShow = true;
  bool FHintHideOnRelease = false;
  TiOrientationSide FHintOrientationSide = iosBottomRight;
  double FHintPosition = 50;
  double FPointer1Position = 50;
  double FPointer2Position = 60;
  Integer FPointerPenWidth = 1;
  bool FMenuUserCanChangeOptions = true;
  bool FSnapToDataPoint = false;
  bool FUseCachedInterpolatedData = false;
  TMenuItemSetting FMenuItem[6];

  TiPlotDataView* FDataView = nullptr;
  TiPlotChannelCustom* FChannel = nullptr;
  bool FPointer1Show = true;
  bool FPointer2Show = false;
  TiOrientation FPointer1Orientation = ioVertical;
  TiOrientation FPointer2Orientation = ioVertical;
  TiOrientation FHintOrientation = ioVertical;
  TRect FPointer1Rect, FPointer2Rect, FHintRect;
  bool FHintShowing = false;
  Integer FHintWidth = 0;
  Integer FHintHeight = 0;
  String FCursorDisplayText;
  double FValueX = 0;
  double FValueY = 0;
  TiPlotDataPointStatus FStatus = ipdpsValid;
  Integer FSnapToIndexChannel = -1;
  Integer FSnapToIndexData = -1;
  TDragItem FDragItem = diNone;
  Integer FMouseDownX = 0, FMouseDownY = 0;
  Integer FMouseDownXPixels = 0, FMouseDownYPixels = 0;
};
