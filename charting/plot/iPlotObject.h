#pragma once
// TiPlotObject: the base of everything a plot shows or lets the user touch. An object reports
// to the plot that displays it through four owner callbacks given at construction (change,
// insert, remove, rename: the master manager's handlers); creation alone does not announce it,
// whoever made it calls DoInsert once it is complete. It is freed with Free(), which tells the
// owner first (while the object is still whole, so its kind and index are known), then deletes
// it; `delete` does the same, since each kind's destructor begins with LeavePlot(). Either way,
// while the plot handles a message the object only leaves the plot, and is destroyed once the
// message has been handled (see operator delete). Property setters never paint: they notify
// (DoChange, or DoLayoutChange for placement).
//
// Input arrives through the i* entry points (iMouseDown, iMouseMove, iMouseUp, iMouseWheel,
// iKeyDown), which call the Do* hooks that kinds override and report to the plot's event
// gateway.
//
// TiPlotManagerObject is an object that must belong to the managers (its constructor checks the
// owner and the callbacks); TiPlotLayoutObject is placed around the data view by the layout
// (a place in the horizontal or vertical stack and a stretch of the side, in percent);
// TiPlotButton is a clickable area that a toolbar, legend or table creates and places itself.

#include <memory>
#include <new>

#include "charting/plot/iPlotTypes.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Timer.h"
#include "platform/controls/Menus.h"

class TiPlotComponent;

class TiPlotObject : public TPersistent {
  PUBLISHED_CLASS(TiPlotObject)
  TiPlotObject(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
               const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotObject() override;

  // Tells the owner the object goes (FOnRemove, then a layout change), then deletes it.
  void Free();
  // `delete` of any plot object, Free's included. The plot's handling of a message goes on with
  // the object it reached after the program's handlers return (a button's click runs on in its
  // tool bar, the press in the plot), and a handler may take that object or its container
  // away: while the owner handles a message the object leaves the plot at once and is
  // destroyed when the handling returns; at any other time it is destroyed at once.
  void operator delete(TiPlotObject* Object, std::destroying_delete_t);

  const String& Name() const { return FName; }
  // Rename: FNameOld keeps the previous name while the rename callback runs.
  void SetName(const String& Value);
  const String& NameOld() const { return FNameOld; }
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  bool Enabled() const { return FEnabled; }
  // Disabling also ends a press in progress and deselects the object.
  virtual void SetEnabled(bool Value);
  Integer Layer() const { return FLayer; }
  void SetLayer(Integer Value) { SetIntegerProperty(Value, FLayer, &TiPlotObject::DoChange); }
  bool PopupEnabled() const { return FPopupEnabled; }
  void SetPopupEnabled(bool Value) { SetBooleanProperty(Value, FPopupEnabled, &TiPlotObject::DoChange); }
  bool CanFocus() const { return FCanFocus; }
  void SetCanFocus(bool Value) { SetBooleanProperty(Value, FCanFocus, &TiPlotObject::DoChange); }
  bool UserSelected() const { return FUserSelected; }
  void SetUserSelected(bool Value);
  bool UserCanEdit() const { return FUserCanEdit; }
  void SetUserCanEdit(bool Value) { FUserCanEdit = Value; }
  bool XYAxesReversed() const { return FXYAxesReversed; }
  virtual void SetXYAxesReversed(bool Value) { FXYAxesReversed = Value; }
  bool CanDraw() const { return FCanDraw; }
  TiPlotComponent* Owner() const { return FOwner; }
  TShiftState ShiftState() const { return FShiftState; }
  void SetShiftState(TShiftState Value) { FShiftState = Value; }
  bool MouseDown() const { return FMouseDown; }

  // Callbacks the master manager and the layout manager install.
  TNotifyEvent OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
  void SetOnLayoutChange(const TNotifyEvent& Value) { FOnLayoutChange = Value; }
  void SetOnRemove(const TNotifyEvent& Value) { FOnRemove = Value; }
  void SetOnSetFocus(const TNotifyEvent& Value) { FOnSetFocus = Value; }
  void SetOnEdit(const TNotifyEvent& Value) { FOnEdit = Value; }
  void SetOnInvalidateNow(const TNotifyEvent& Value) { FOnInvalidateNow = Value; }

  virtual void DoChange();
  virtual void DoLayoutChange();
  // Other objects' news: drop references to a removed object, follow a renamed one
  // (Sender's NameOld to its Name), react to another object becoming selected.
  virtual void NotificationRemove(TObject* /*Sender*/) {}
  virtual void NotificationRename(TObject* /*Sender*/) {}
  virtual void NotificationSetFocus(TObject* /*Sender*/) {}

  // Run in every paint after the layout on channels and axes; kinds clear FCanDraw when they
  // have nothing to draw.
  virtual void PrepareDraw(TCanvas* /*Canvas*/) { FCanDraw = true; }
  virtual void Draw(TCanvas* /*Canvas*/, TColor /*BackGroundColor*/) {}

  // ---- input entry points (plot client coordinates) ----------------------------------------
  virtual void iMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, Integer ScreenX,
                          Integer ScreenY, TPopupMenu* PopupMenu);
  virtual void iMouseMove(TiHintData& HintData, TShiftState Shift, Integer X, Integer Y, Integer ScreenX,
                          Integer ScreenY, bool DblClickActive);
  virtual void iMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, Integer ScreenX,
                        Integer ScreenY, bool DblClickActive, TPopupMenu* PopupMenu);
  virtual bool iHitTest(const TiPlotMouseData& /*MouseData*/) { return false; }
  // True when the object used the wheel.
  virtual bool iMouseWheel(Integer WheelDelta, TShiftState Shift, TPoint MousePos);
  // Shift+F10 or the context-menu key opens the object's popup menu.
  virtual void iKeyDown(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu);
  bool HitTest(Integer X, Integer Y);

  // ---- hooks the kinds override --------------------------------------------------------------
  virtual void DoMouseHint(const TiPlotMouseData& /*MouseData*/, TiHintData& /*HintData*/) {}
  virtual void DoMouseLeft(const TiPlotMouseData& /*MouseData*/) {}
  virtual void DoMouseRight(const TiPlotMouseData& /*MouseData*/) {}
  virtual void DoMouseMove(const TiPlotMouseData& /*MouseData*/) {}
  // Also runs for releases the object never saw pressed: act only on your own drag state.
  virtual void DoMouseUp(const TiPlotMouseData& /*MouseData*/) {}
  virtual bool DoMouseWheel(Integer /*WheelDelta*/, TShiftState /*Shift*/, Integer /*X*/, Integer /*Y*/) { return false; }
  virtual void DoGotFocus();
  virtual void DoLostFocus();
  virtual void DoMouseNotOver() {}
  // The object (or a sub-object such as a button) under the mouse.
  virtual TiPlotObject* GetMouseOverObject(Integer X, Integer Y);
  virtual TCursor GetMouseCursor(TPoint Point);
  virtual void DoInsert();
  // Clears the plot's shared menu; kinds add their items, then AddEditMenuItem.
  virtual void PreparePopupMenu(TPopupMenu* PopupMenu);

  // The plot repaints at once, past the frame-rate limit (drags and selection feedback).
  void DoInvalidateNow();
  // A right-button drag that became a zoom must not end in a menu.
  void ClearMouseDownPopup() { FMouseDownPopup = false; }
  void DoEdit();
  String TranslateString(const String& Text) const;
  // Layer as six digits: the first part of the paint order key.
  String GetLayerKey() const;

protected:
  // Store and notify only when the value differs (doubles compared exactly).
  using TNotifyMethod = void (TiPlotObject::*)();
  void SetBooleanProperty(bool Value, bool& Field, TNotifyMethod Notify);
  void SetIntegerProperty(Integer Value, Integer& Field, TNotifyMethod Notify);
  void SetDoubleProperty(double Value, double& Field, TNotifyMethod Notify);
  void SetColorProperty(TColor Value, TColor& Field, TNotifyMethod Notify);
  void SetStringProperty(const String& Value, String& Field, TNotifyMethod Notify);
  template <class E>
  void SetEnumProperty(E Value, E& Field, TNotifyMethod Notify) {
    if (Value == Field) return;
    Field = Value;
    (this->*Notify)();
  }

  // Tells the owner the object goes (FOnRemove, then a layout change), once. Free calls it, and
  // so does the destructor of each kind, first, so that an object deleted from code is still
  // its kind while its managers and the layout let go of it.
  void LeavePlot();

  void AddEditMenuItem(TPopupMenu* PopupMenu);
  // Sender as another plot object that the user has selected (the news of a focus change that
  // most objects answer by letting go of their own selection); nullptr for anything else.
  TiPlotObject* OtherSelectedObject(TObject* Sender) const;
  // FOnLayoutChange alone, without the change notification.
  void FireLayoutChange();
  // Where Shift+F10 shows the menu, in plot client coordinates; false: the menu is filled but
  // not shown.
  virtual bool GetPopupMenuPoint(TPoint& /*Point*/) { return false; }
  TiPlotMouseData MakeMouseData(Integer X, Integer Y) const;
  // Shows the popup menu unless the plot's popup event cancels it.
  void ShowPopupMenu(TPopupMenu* PopupMenu, Integer ScreenX, Integer ScreenY, bool Show);

  bool FCanDraw = false;
  bool FMouseDown = false;
  TiPlotObject* FMouseOverObject = nullptr;

private:
  void DoEditMenuItemClick(TObject*) { DoEdit(); }

  String FName;
  String FNameOld;
  TiPlotComponent* FOwner;
  TShiftState FShiftState;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnLayoutChange;
  TNotifyEvent FOnRemove;
  TNotifyEvent FOnInsert;
  TNotifyEvent FOnRename;
  TNotifyEvent FOnSetFocus;
  TNotifyEvent FOnEdit;
  TNotifyEvent FOnInvalidateNow;
  bool FVisible = true;
  bool FEnabled = true;
  Integer FLayer = 100;
  bool FPopupEnabled = true;
  bool FCanFocus = true;
  bool FUserSelected = false;
  bool FUserCanEdit = true;
  bool FXYAxesReversed = false;
  bool FMouseDownPopup = false;
  bool FFreeing = false;
};

class TiPlotManagerObject : public TiPlotObject {
public:
  // Raises when the owner or one of the callbacks is missing.
  TiPlotManagerObject(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                      const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
};

class TiPlotLayoutObject : public TiPlotManagerObject {
  PUBLISHED_CLASS(TiPlotLayoutObject)
  TiPlotLayoutObject(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                     const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);

  bool Horizontal() const { return FHorizontal; }
  void SetHorizontal(bool Value) { SetBooleanProperty(Value, FHorizontal, &TiPlotObject::DoLayoutChange); }
  Integer ZOrder() const { return FZOrder; }
  void SetZOrder(Integer Value) { SetIntegerProperty(Value, FZOrder, &TiPlotObject::DoLayoutChange); }
  // Clamped to 0..100; the object always spans at least one percent.
  double StartPercent() const { return FStartPercent; }
  void SetStartPercent(double Value);
  double StopPercent() const { return FStopPercent; }
  void SetStopPercent(double Value);
  bool ForceStacking() const { return FForceStacking; }
  void SetForceStacking(bool Value) { SetBooleanProperty(Value, FForceStacking, &TiPlotObject::DoLayoutChange); }
  bool ReverseSide() const { return FReverseSide; }
  void SetReverseSide(bool Value) { SetBooleanProperty(Value, FReverseSide, &TiPlotObject::DoChange); }
  bool StartStacked() const { return FStartStacked; }
  void SetStartStacked(bool Value) { FStartStacked = Value; }
  bool StopStacked() const { return FStopStacked; }
  void SetStopStacked(bool Value) { FStopStacked = Value; }

  bool IsHorz() const { return GetIsHorz(); }
  bool IsVert() const { return GetIsVert(); }
  TRect DrawRect() const { return TRect(FLeft, FTop, FRight, FBottom); }
  void SetDrawRect(const TRect& Value);
  Integer Left() const { return FLeft; }
  Integer Top() const { return FTop; }
  Integer Right() const { return FRight; }
  Integer Bottom() const { return FBottom; }
  void SetLeft(Integer Value) { FLeft = Value; }
  void SetTop(Integer Value) { FTop = Value; }
  void SetRight(Integer Value) { FRight = Value; }
  void SetBottom(Integer Value) { FBottom = Value; }
  Integer Width() const { return FRight - FLeft; }
  Integer Height() const { return FBottom - FTop; }
  TRect LayoutRect() const { return TRect(FLayoutLeft, FLayoutTop, FLayoutRight, FLayoutBottom); }
  void SetLayoutRect(const TRect& Value);
  Integer LayoutWidth() const { return FLayoutRight - FLayoutLeft; }
  Integer LayoutHeight() const { return FLayoutBottom - FLayoutTop; }
  // The layout viewer's drags: both values unchecked, then a change.
  void SetStartStopPercent(double Start, double Stop);

  // (X, Y) lies in DrawRect: left and top edges in, right and bottom out.
  bool iHitTest(const TiPlotMouseData& MouseData) override;
  void DoInsert() override;
  virtual bool GetIsHorz() const { return FHorizontal; }
  virtual bool GetIsVert() const { return !FHorizontal; }
  // The room across the object's side of the data view (height when horizontal, width when
  // vertical) and beyond each end along it.
  virtual Integer GetRequiredWidth(TCanvas* /*Canvas*/) { return 0; }
  virtual Integer GetRequiredOverhang(TCanvas* /*Canvas*/) { return 0; }
  // The side-list sort keys: ZOrder and StartPercent as three digits each.
  String GetZOrderKey() const;
  String GetStartPercentKey() const;

protected:
  bool GetPopupMenuPoint(TPoint& Point) override;

private:
  double FStopPercent = 100;
  double FStartPercent = 0;
  Integer FZOrder = 0;
  bool FHorizontal = false;
  bool FReverseSide = false;
  Integer FBottom = 0, FLeft = 0, FTop = 0, FRight = 0;
  bool FStartStacked = false;
  bool FStopStacked = false;
  Integer FLayoutBottom = 0, FLayoutLeft = 0, FLayoutTop = 0, FLayoutRight = 0;
  bool FForceStacking = false;
};

// A clickable area inside a toolbar, legend or table. Its container creates, places, wires and
// frees it; it is never announced to the managers. With TimerEnabled a held button clicks after
// 500 ms and then every 50 ms.
class TiPlotButton : public TiPlotObject {
public:
  explicit TiPlotButton(TiPlotComponent* AOwner);
  ~TiPlotButton() override;

  TRect DrawRect() const { return TRect(FLeft, FTop, FRight, FBottom); }
  void SetDrawRect(const TRect& Value);
  Integer Left() const { return FLeft; }
  Integer Top() const { return FTop; }
  Integer Right() const { return FRight; }
  Integer Bottom() const { return FBottom; }
  Integer Width() const { return FRight - FLeft; }
  Integer Height() const { return FBottom - FTop; }
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool TimerEnabled() const { return FTimerEnabled; }
  void SetTimerEnabled(bool Value) { FTimerEnabled = Value; }
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value) { FGroupIndex = Value; }
  // The auto-repeat timer's tick (public for containers that drive it themselves).
  void RepeatTick(TObject* Sender);

  void SetEnabled(bool Value) override;
  void DoMouseLeft(const TiPlotMouseData& MouseData) override;
  void DoMouseUp(const TiPlotMouseData& MouseData) override;

  TNotifyEvent OnClick;
  TNotifyEvent OnGroupClick;
  TNotifyEvent OnInvalidate;
  TNotifyEvent OnDownChange;

private:
  Integer FTop = 0, FBottom = 0, FRight = 0, FLeft = 0;
  bool FDown = false;
  std::unique_ptr<TTimer> FTimer;
  bool FFirstTimerMessage = false;
  bool FTimerEnabled = false;
  Integer FGroupIndex = 0;
};

// A rectangle on the heap (the plot's axis-collision store).
class TiPlotRectObject : public TObject {
public:
  TRect ARect;
};

// A popup-menu item that carries a name (a data cursor's channel submenu keeps the channel's
// name in it).
class TiMenuItem : public TMenuItem {
public:
  using TMenuItem::TMenuItem;
  String AString;
};
