#pragma once
// The splitter: a framed panel cut into two panes by a bar the user drags. The bar position is
// kept in pixels (optionally as a percentage), bounded by margins; one pane may keep its size
// while the splitter is resized; a hot spot in the middle of the bar closes one pane with a click
// and restores it with another. Dragging inverts a patterned bar until the release, or moves the
// panes live.

#include <array>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/system/StringList.h"
#include "widgets/RzPanel.h"

namespace Rz {

enum TOrientation : Byte { orHorizontal, orVertical };
enum TSelectedPane : Byte { spUpperLeft, spLowerRight };
enum TFixedPane : Byte { fpUpperLeft, fpLowerRight };
enum TSplitterStyle : Byte { ssStandard, ssGroove, ssBump, ssGroupBar };
enum THotSpotDirection : Byte { hsdMin, hsdMax, hsdBoth };
enum TRzGroupBarGradientPath : Byte { gpTopToBottom, gpBottomToTop };

using TPositionChangingEvent = TMethodEvent<void(TObject* Sender, Integer NewPos, bool& AllowChange)>;

class TRzSplitter;

// The bar cursors ("RZSPLIT_HORZ", "RZSPLIT_HORZHOTSPOT", "RZSPLIT_VERT", "RZSPLIT_VERTHOTSPOT"):
// HORZ over the bar between side-by-side panes, VERT between stacked ones, HOTSPOT over the hot
// spot. Every splitter registers them with the screen as it is made.
enum : TCursor { crRzSplitHorz = 1400, crRzSplitHorzHotSpot, crRzSplitVert, crRzSplitVertHotSpot };
void RegisterSplitterCursors();

// Raised while any splitter runs its after-load step: splitters then leave their children where
// the step puts them.
Integer& SplitterLoadingCount();

// One of the two panes; made, owned and parented by its splitter.
class TRzSplitterPane : public TRzCustomPanel {
  PUBLISHED_CLASS(TRzSplitterPane)
  explicit TRzSplitterPane(TComponent* AOwner);
  TRzSplitter* Splitter() const { return FSplitter; }
  // An empty part of a pane hands the mouse on to the splitter, unless the pane is a dock site.
  void Dispatch(TMessage& Message) override;

private:
  friend class TRzSplitter;
  TRzSplitter* FSplitter = nullptr;
};

// The published face of a pane (the splitter's UpperLeft and LowerRight): every property reads
// from and writes to the pane.
class TRzPaneData : public TPersistent {
  PUBLISHED_CLASS(TRzPaneData)
  explicit TRzPaneData(TRzSplitterPane* Pane) : FPane(Pane) {}
  TRzSplitterPane* Pane() const { return FPane; }
  void Assign(TPersistent* Source) override;

  TColor BorderColor() const { return FPane->BorderColor(); }
  void SetBorderColor(TColor Value) { FPane->SetBorderColor(Value); }
  TFrameStyleEx BorderInner() const { return FPane->BorderInner(); }
  void SetBorderInner(TFrameStyleEx Value) { FPane->SetBorderInner(Value); }
  TFrameStyleEx BorderOuter() const { return FPane->BorderOuter(); }
  void SetBorderOuter(TFrameStyleEx Value) { FPane->SetBorderOuter(Value); }
  Integer BorderWidth() const { return FPane->BorderWidth(); }
  void SetBorderWidth(Integer Value) { FPane->SetBorderWidth(Value); }
  TColor Color() const { return FPane->Color(); }
  void SetColor(TColor Value) { FPane->SetColor(Value); }
  TColor FlatColor() const { return FPane->FlatColor(); }
  void SetFlatColor(TColor Value) { FPane->SetFlatColor(Value); }
  Integer FlatColorAdjustment() const { return FPane->FlatColorAdjustment(); }
  void SetFlatColorAdjustment(Integer Value) { FPane->SetFlatColorAdjustment(Value); }
  bool DockSite() const { return FPane->DockSite(); }
  void SetDockSite(bool Value) { FPane->SetDockSite(Value); }
  bool ShowDockClientCaptions() const { return FPane->ShowDockClientCaptions(); }
  void SetShowDockClientCaptions(bool Value) { FPane->SetShowDockClientCaptions(Value); }
  bool Visible() const { return FPane->Visible(); }
  void SetVisible(bool Value);
  TPadding* Padding() const { return FPane->Padding(); }
  void SetPadding(TPadding* Value) { FPane->SetPadding(Value); }

private:
  TRzSplitterPane* FPane = nullptr;
};

class TRzSplitter : public TRzCustomPanel {
  PUBLISHED_CLASS(TRzSplitter)
  explicit TRzSplitter(TComponent* AOwner);
  ~TRzSplitter() override;

  // ---- position ----------------------------------------------------------------------------
  Integer Position() const { return FPosition; }
  // Constrained to the margins, offered to OnChanging, then laid out.
  virtual void SetPosition(Integer Value);
  // Position as the user's own choice: the one the splitter grows back to.
  virtual void ChangePosition(Integer Value);
  Integer Percent() const { return FPercent; }
  virtual void SetPercent(Integer Value);
  Integer PercentMin() const { return FPercentMin; }
  virtual void SetPercentMin(Integer Value);
  Integer PercentMax() const { return FPercentMax; }
  virtual void SetPercentMax(Integer Value);
  bool UsePercent() const { return FUsePercent; }
  virtual void SetUsePercent(bool Value);
  Integer MarginMin() const { return FMarginMin; }
  virtual void SetMarginMin(Integer Value);
  Integer MarginMax() const { return FMarginMax; }
  virtual void SetMarginMax(Integer Value);
  TFixedPane FixedPane() const { return FFixedPane; }
  virtual void SetFixedPane(TFixedPane Value);
  TOrientation Orientation() const { return FOrientation; }
  virtual void SetOrientation(TOrientation Value);

  // ---- bar -----------------------------------------------------------------------------------
  bool LockBar() const { return FLockBar; }
  void SetLockBar(bool Value) { FLockBar = Value; }
  bool RealTimeDrag() const { return FRealTimeDrag; }
  void SetRealTimeDrag(bool Value) { FRealTimeDrag = Value; }
  TSplitterStyle SplitterStyle() const { return FSplitterStyle; }
  virtual void SetSplitterStyle(TSplitterStyle Value);
  Word SplitterWidth() const { return FSplitterWidth; }
  virtual void SetSplitterWidth(Word Value);
  Integer GradientColorAdjustment() const { return FGradientColorAdjustment; }
  virtual void SetGradientColorAdjustment(Integer Value);
  TRzGroupBarGradientPath GradientPath() const { return FGradientPath; }
  virtual void SetGradientPath(TRzGroupBarGradientPath Value);
  // The bar in client coordinates (what "BarSize" stores).
  TRect BarRect() const { return FBarRect; }

  // ---- hot spot ------------------------------------------------------------------------------
  bool HotSpotVisible() const { return FHotSpotVisible; }
  virtual void SetHotSpotVisible(bool Value);
  TColor HotSpotColor() const { return FHotSpotColor; }
  void SetHotSpotColor(TColor Value) { StoreAndRepaint(FHotSpotColor, Value); }
  TColor HotSpotDotColor() const { return FHotSpotDotColor; }
  void SetHotSpotDotColor(TColor Value) { StoreAndRepaint(FHotSpotDotColor, Value); }
  TColor HotSpotFrameColor() const { return FHotSpotFrameColor; }
  void SetHotSpotFrameColor(TColor Value) { StoreAndRepaint(FHotSpotFrameColor, Value); }
  TColor HotSpotHighlight() const { return FHotSpotHighlight; }
  virtual void SetHotSpotHighlight(TColor Value);
  THotSpotDirection HotSpotDirection() const { return FHotSpotDirection; }
  virtual void SetHotSpotDirection(THotSpotDirection Value);
  bool HotSpotIgnoreMargins() const { return FHotSpotIgnoreMargins; }
  void SetHotSpotIgnoreMargins(bool Value) { FHotSpotIgnoreMargins = Value; }
  Integer HotSpotSizePercent() const { return FHotSpotSizePercent; }
  virtual void SetHotSpotSizePercent(Integer Value);
  TRect HotSpotRect() const { return FHotSpotRect; }
  bool HotSpotClosed() const { return FHotSpotClosed; }
  bool HotSpotClosedToMin() const { return FHotSpotClosedToMin; }
  bool HotSpotClosedToMax() const { return FHotSpotClosedToMax; }
  Integer HotSpotPosition() const { return FHotSpotPosition; }
  // Clears the closed state without moving the bar.
  virtual void ResetHotSpot();
  // Reopens a closed hot spot at the position it closed from.
  void RestoreHotSpot();
  // Closes toward the minimum (Position 0) or the maximum (the largest allowed position);
  // without an argument by HotSpotDirection. Neither fires OnHotSpotClick.
  void CloseHotSpot(bool ToMin);
  void CloseHotSpot() { CloseHotSpot(FHotSpotDirection == hsdMin); }

  // ---- panes -----------------------------------------------------------------------------------
  TRzSplitterPane* UpperLeftPane() const { return FPanes[0]; }
  TRzSplitterPane* LowerRightPane() const { return FPanes[1]; }
  TRzPaneData* GetPaneData(Integer Index) const { return FPaneData.at(Index - 1).get(); }
  void SetPaneData(Integer Index, TRzPaneData* Value) { FPaneData.at(Index - 1)->Assign(Value); }
  TRzPaneData* UpperLeft() const { return GetPaneData(1); }
  void SetUpperLeft(TRzPaneData* Value) { SetPaneData(1, Value); }
  TRzPaneData* LowerRight() const { return GetPaneData(2); }
  void SetLowerRight(TRzPaneData* Value) { SetPaneData(2, Value); }
  TSelectedPane SelectedPane() const { return FSelectedPane; }
  virtual void SetSelectedPane(TSelectedPane Value);
  virtual TRzSplitterPane* GetActivePane() const;

  // Both also apply to the panes.
  void SetSplitterParentColor(bool Value);
  void SetTransparent(bool Value) override;

  // Lays out the panes and the bar.
  virtual void ResizePanes();
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  // Showing a control in a hidden pane shows the pane.
  void ShowControl(TControl* AControl) override;
  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnChange;
  TPositionChangingEvent OnChanging;
  TNotifyEvent OnHotSpotClick;
  // The panes' docking events, with the splitter as Sender.
  TGetSiteInfoEvent OnULGetSiteInfo;
  TDockOverEvent OnULDockOver;
  TDockDropEvent OnULDockDrop;
  TUnDockEvent OnULUnDock;
  TGetSiteInfoEvent OnLRGetSiteInfo;
  TDockOverEvent OnLRDockOver;
  TDockDropEvent OnLRDockDrop;
  TUnDockEvent OnLRUnDock;

protected:
  virtual void UpdateFixedSize();
  virtual Integer GetBorderInset();
  virtual void DrawDragBar(Integer Pos);
  virtual void UpdateHotSpotRect();
  virtual void UpdateHotSpotHighlight();
  virtual void DrawHotSpot(bool Highlight, TPoint MousePoint);
  virtual void DrawSplitter();
  virtual void ConstrainPosition(Integer& Pos);
  virtual void UpdateManualPosition(Integer Pos);
  virtual void FocusSplitter();
  virtual void DoChange();
  virtual bool DoChanging(Integer NewPos);
  virtual void DoHotSpotClick();

  void Paint() override;
  void Resize() override;
  void Loaded() override;
  void DefineProperties(TFiler* Filer) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void BordersResized() override;

private:
  // The client rectangle the panes and the bar share.
  TRect PaneArea();
  // Width for orHorizontal, Height for orVertical.
  Integer Size() const { return FOrientation == orHorizontal ? Width() : Height(); }
  Integer HalfBar() const { return FSplitterWidth / 2; }
  bool BothPanesVisible() const { return FPanes[0]->Visible() && FPanes[1]->Visible(); }
  bool HotSpotHit(TPoint Point) const { return FHotSpotVisible && PtInRect(FHotSpotRect, Point); }
  TPoint MousePoint();
  // Toggles the hot spot after a click released at Point.
  void ToggleHotSpot(TPoint Point);
  void BeginDragDrawing();
  void EndDragDrawing();
  void CancelDrag();
  void SetCursorForBar();
  template <class T>
  void StoreAndRepaint(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    Invalidate();
  }

  TOrientation FOrientation = orHorizontal;
  std::array<std::unique_ptr<TRzPaneData>, 2> FPaneData;
  std::array<TRzSplitterPane*, 2> FPanes{};
  std::array<std::unique_ptr<TStringList>, 2> FPanesControlList;
  TSelectedPane FSelectedPane = spUpperLeft;
  Integer FPosition = 100;
  Integer FMarginMin = 0;
  Integer FMarginMax = 0;
  bool FUsePercent = false;
  Integer FPercent = 50;
  Integer FPercentMin = 0;
  Integer FPercentMax = 100;
  TFixedPane FFixedPane = fpUpperLeft;
  Integer FFixedSize = 0;
  bool FResizing = false;
  Word FSplitterWidth = 4;
  TSplitterStyle FSplitterStyle = ssStandard;
  bool FRealTimeDrag = false;
  bool FLockBar = false;
  TRect FBarRect;
  Integer FOrigPos = 0;
  TCursor FHorzCursor = crRzSplitHorz;
  TCursor FHorzCursorHotSpot = crRzSplitHorzHotSpot;
  TCursor FVertCursor = crRzSplitVert;
  TCursor FVertCursorHotSpot = crRzSplitVertHotSpot;
  bool FSliding = false;
  Integer FCenterOffset = 0;
  Integer FManualPosition = 0;
  Integer FLastPos = 0;
  std::unique_ptr<TBitmap> FPattern;
  std::unique_ptr<TBrush> FBrush;
  HGDIOBJ FPrevBrush = nullptr;
  HDC FMaskDC = nullptr;
  HWND FMaskWindow = nullptr;
  bool FOutsideHotSpot = true;
  bool FHotSpotVisible = false;
  TColor FHotSpotHighlight = clWindow;
  TColor FHotSpotColor = clBtnFace;
  TColor FHotSpotDotColor = clHighlight;
  TColor FHotSpotFrameColor = clBtnShadow;
  TRect FHotSpotRect;
  THotSpotDirection FHotSpotDirection = hsdMin;
  bool FHotSpotClosed = false;
  bool FHotSpotClosedToMin = false;
  bool FHotSpotClosedToMax = false;
  bool FHotSpotting = false;
  Integer FHotSpotPosition = 100;
  bool FHotSpotIgnoreMargins = true;
  Integer FHotSpotSizePercent = 40;
  bool FRefreshHotSpot = false;
  Integer FGradientColorAdjustment = 30;
  TRzGroupBarGradientPath FGradientPath = gpTopToBottom;
};

}  // namespace Rz
