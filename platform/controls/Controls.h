#pragma once
// The control tree: TControl, TWinControl (a control with a window handle, children, focus and a
// non-client frame), TGraphicControl (windowless, painted by its parent), TCustomControl (windowed,
// with its own canvas and Paint).
//
// Every control is ours: only a parentless windowed control that is shown (a form, a drop-down
// list, a menu, a hint) has a native window (WindowSystem.h). All its descendants draw into that
// native window's back buffer, in z-order, clipped to their rectangles. Invalidate records damage;
// the paint pass runs when the message queue is empty (as WM_PAINT is generated), or at once through
// Update/Repaint.
//
// Messages. Perform(Msg) calls WindowProc, which is replaceable (subclassing) and starts as WndProc.
// WndProc is the control's pre-dispatch step (mouse capture and hints in TControl, focus clicks and
// key routing in TWinControl) and ends by calling Dispatch. Dispatch is where a class handles its
// message ids ("message methods"): an override switches on Msg and calls the base Dispatch for the
// rest, so "inherited" in a message method is a call to the base class's Dispatch. What no class
// handles reaches DefaultHandler: the window's built-in behaviour (text storage for WM_SETTEXT and
// WM_GETTEXT, the non-client frame, erasing, WM_GETDLGCODE 0, DefWindowProc for the rest).
//
// Text messages carry UTF-16 strings: WM_SETTEXT lParam = const Char* (zero-terminated);
// WM_GETTEXT wParam = buffer size in Chars including the terminator, lParam = Char*, result = the
// length copied; WM_GETTEXTLENGTH the length.
// Paint messages carry the device context: WM_PAINT wParam = HDC (nullptr: the control paints on
// its own canvas), WM_ERASEBKGND wParam = HDC, WM_PRINTCLIENT wParam = HDC, WM_NCPAINT wParam =
// HDC over the window rectangle. Origins are set so (0, 0) is the control's client origin (for
// WM_NCPAINT: the window rectangle's origin).
//
// The paint pass, per windowed control in z-order (parents before children, clipped to the damage
// and to the parents' client areas): WM_NCPAINT when the damage reaches the frame, WM_ERASEBKGND
// unless csOpaque (TWinControl fills with Color), WM_PAINT (PaintHandler: PaintWindow, then the
// graphic children through PaintControls), then its windowed children. A control never paints
// outside its own rectangle; what lies under a WS_EX_TRANSPARENT control is its parent's picture.
//
// Geometry: Left/Top are relative to the parent's client origin; a parentless control's are
// screen coordinates of its window rectangle. Its native window shows the rectangle that
// FillNativeParams' Bounds names (by default the whole window rectangle).
//
// Events of changes made by program, as the framework fires them (forms rely on both kinds): an
// edit's Text (OnChange), a check box's or radio button's Checked (OnClick), a radio group's
// ItemIndex (OnClick) and a list item's Selected (OnChange, OnSelectItem) fire their event when
// the value really changes; a combo box's ItemIndex or Text, a page control's ActivePage and a
// speed button's Down fire nothing.

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/MessageLoop.h"
#include "platform/classes/SystemServices.h"
#include "platform/controls/ControlDrag.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/WindowSystem.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/Set.h"

class TControl;
class TWinControl;
class TCustomForm;
class TPopupMenu;
class TBasicAction;
class TControlActionLink;
class TNativeWindow;
class IDockManager;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using TAlignSet = Set<TAlign>;
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = Set<TAnchorKind>;
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TBorderStyle { bsNone, bsSingle };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
enum TBevelEdge { beLeft, beTop, beRight, beBottom };
using TBevelEdges = Set<TBevelEdge>;
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TScrollBarKind { sbHorizontal, sbVertical };
// Reading order and alignment: bdRightToLeft mirrors alignment and reads right to left;
// bdRightToLeftNoAlign only reads right to left; bdRightToLeftReadingOnly likewise.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

enum TControlStyleItem {
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
  csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
  csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents, csNeedsBorderPaint,
  csParentBackground,
};
using TControlStyle = Set<TControlStyleItem>;

enum TControlStateItem {
  csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
  csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking,
};
using TControlState = Set<TControlStateItem>;

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateItem>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The shift state of a key message's lParam (Alt bit) plus GetKeyState, and of mouse MK_* flags.
TShiftState KeyDataToShiftState(LPARAM KeyData);
TShiftState KeyboardStateToShiftState();
TShiftState MouseFlagsToShiftState(WPARAM Keys);

// Answers WM_GETTEXT (as much of Text as the buffer holds, zero-terminated) and WM_GETTEXTLENGTH
// with Text; false for other messages.
bool AnswerTextQuery(TMessage& Message, const String& Text);

using TMouseEvent = TMethodEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = TMethodEvent<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TKeyEvent = TMethodEvent<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TMethodEvent<void(TObject* Sender, Char& Key)>;
using TMouseWheelEvent =
    TMethodEvent<void(TObject* Sender, TShiftState Shift, Integer WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = TMethodEvent<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TContextPopupEvent = TMethodEvent<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
// What a press on a window of an inactive form does: maDefault leaves it to the parent (and at
// the top to the window system); the "AndEat" answers keep the press from the control.
enum TMouseActivate { maDefault, maActivate, maActivateAndEat, maNoActivate, maNoActivateAndEat };
using TMouseActivateEvent = TMethodEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                                              Integer Y, Integer HitTest, TMouseActivate& MouseActivate)>;
using TCanResizeEvent = TMethodEvent<void(TObject* Sender, Integer& NewWidth, Integer& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent =
    TMethodEvent<void(TObject* Sender, Integer& MinWidth, Integer& MinHeight, Integer& MaxWidth, Integer& MaxHeight)>;

// Minimum and maximum sizes (0 = no limit).
class TSizeConstraints : public TPersistent {
  PUBLISHED_CLASS(TSizeConstraints)
  explicit TSizeConstraints(TControl* Control);
  void Assign(TPersistent* Source) override;
  Integer MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(Integer Value);
  Integer MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(Integer Value);
  Integer MinHeight() const { return FMinHeight; }
  void SetMinHeight(Integer Value);
  Integer MinWidth() const { return FMinWidth; }
  void SetMinWidth(Integer Value);
  TNotifyEvent OnChange;

private:
  void Change();
  TControl* FControl;
  Integer FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

// Space kept free inside a windowed control's client area, where aligned children do not go.
class TPadding : public TPersistent {
  PUBLISHED_CLASS(TPadding)
  explicit TPadding(TWinControl* Control) : FControl(Control) {}
  void Assign(TPersistent* Source) override;
  Integer Left() const { return FLeft; }
  void SetLeft(Integer Value) { Change(FLeft, Value); }
  Integer Top() const { return FTop; }
  void SetTop(Integer Value) { Change(FTop, Value); }
  Integer Right() const { return FRight; }
  void SetRight(Integer Value) { Change(FRight, Value); }
  Integer Bottom() const { return FBottom; }
  void SetBottom(Integer Value) { Change(FBottom, Value); }

private:
  // The control lays its children out again.
  void Change(Integer& Field, Integer Value);
  TWinControl* FControl;
  Integer FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
};

// A canvas over a control: drawing lands in the native window's back buffer at the control's
// client origin, clipped to the control (and to the damage while a paint pass runs).
class TControlCanvas : public TCanvas {
public:
  TControlCanvas() = default;
  ~TControlCanvas() override;
  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value);
  // Drops the context so the next drawing picks up a moved control or a new back buffer.
  void FreeHandle();
  // Kept for painting code that calls it: the clip to the update region already comes with the
  // paint context the canvas is bound to.
  void UpdateTextFlags();

protected:
  void CreateHandle() override;

private:
  TControl* FControl = nullptr;
};

// Parameters a windowed control asks its window with (CreateParams may adjust them).
struct TCreateParams {
  String Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  Integer X = 0, Y = 0, Width = 0, Height = 0;
  TWinControl* WndParent = nullptr;  // owner of a parentless window (dialogs, popups)
  UINT WindowClassStyle = 0;         // CS_DBLCLKS etc.
};
enum : UINT { CS_VREDRAW = 0x1, CS_HREDRAW = 0x2, CS_DBLCLKS = 0x8, CS_SAVEBITS = 0x800, CS_DROPSHADOW = 0x20000 };

// WM_WINDOWPOSCHANGED lParam of a windowed control: the new window rectangle (in the parent's
// client coordinates). It arrives while Left/Top/Width/Height still hold the old values; the
// framework handling (TWinControl::Dispatch) takes the new ones over.
struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  Integer x = 0, y = 0, cx = 0, cy = 0;
  UINT flags = 0;
};

class TControl : public TComponent {
  PUBLISHED_CLASS(TControl)
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // ---- tree and geometry -------------------------------------------------------------------
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  Integer Left() const { return FLeft; }
  void SetLeft(Integer Value);
  Integer Top() const { return FTop; }
  void SetTop(Integer Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value);
  // The one place position and size change: constraints, alignment requests, WM_SIZE/WM_MOVE
  // style notifications, repaint of old and new areas, Resize (OnResize).
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  TRect BoundsRect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
  // A control designed at D pixels per inch shown at M: its place, size and constraints scale by
  // M/D (edges rounded, so neighbours stay neighbours), and its font unless it takes its
  // parent's. Controls with other sizes in pixels scale those too. Nothing changes when M is D.
  virtual void ChangeScale(Integer M, Integer D);
  void SetBoundsRect(const TRect& Rect) { SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()); }
  // The client area in client coordinates (a windowed control's excludes its non-client frame).
  virtual TRect ClientRect();
  Integer ClientWidth() { return ClientRect().Width(); }
  void SetClientWidth(Integer Value);
  Integer ClientHeight() { return ClientRect().Height(); }
  void SetClientHeight(Integer Value);
  // Screen position of the client origin.
  virtual TPoint ClientOrigin();
  TPoint ClientToScreen(TPoint Point);
  TPoint ScreenToClient(TPoint Point);
  TPoint ClientToParent(TPoint Point, TWinControl* AParent = nullptr);
  TPoint ParentToClient(TPoint Point, TWinControl* AParent = nullptr);

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  TSizeConstraints* Constraints() const { return FConstraints.get(); }
  void SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool Value);

  // ---- state and appearance ----------------------------------------------------------------
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Asks the parents to show the control (a splitter un-hides its pane, a page control turns to
  // its page), then makes it visible.
  void Show();
  void Hide();
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  String Caption() { return GetText(); }
  void SetCaption(const String& Value) { SetText(Value); }
  String Text() { return GetText(); }
  void SetText(const String& Value);
  String Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  // Alignment mirrored (left becomes right): bdRightToLeft only.
  bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
  // Text read from right to left: every mode but bdLeftToRight.
  bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
  // An alignment as the control shows it: left and right swap under right-to-left alignment.
  TAlignment ShownAlignment(TAlignment Value) const {
    if (!UseRightToLeftAlignment() || Value == taCenter) return Value;
    return Value == taLeftJustify ? taRightJustify : taLeftJustify;
  }
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  NativeInt Tag() const { return FTag; }
  void SetTag(NativeInt Value) { FTag = Value; }
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  // The native window this control draws into (nullptr while not on screen), and the parentless
  // windowed control at the top of its tree.
  TNativeWindow* NativeWindow();
  TWinControl* TopLevelControl();
  // True when this control and all its parents are visible and the top one is on screen.
  bool IsShowing();
  // The control's Visible/Enabled together with its parents' (a disabled parent blocks input).
  bool IsEnabledInTree();

  // ---- messages ----------------------------------------------------------------------------
  LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  TWndMethod WindowProc;
  virtual void WndProc(TMessage& Message);
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

  // ---- painting and z-order ----------------------------------------------------------------
  virtual void Invalidate();
  // Paints the invalid parts now (the native window's pending damage is painted and presented).
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  virtual void Click();
  virtual void DblClick();

  // ---- drag and drop (ControlDrag.h) -------------------------------------------------------
  // Starts dragging this control; Threshold -1 takes the default of 5 pixels. Nothing happens
  // while a drag runs.
  void BeginDrag(bool Immediate, Integer Threshold = -1);
  // Ends this control's drag: on the target under the pointer when Drop, else cancelled.
  void EndDrag(bool Drop);
  // True from BeginDrag until the drag has ended.
  bool Dragging() const;
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  // A drop on this control: OnDragDrop.
  virtual void DragDrop(TObject* Source, Integer X, Integer Y);

  // ---- docking (ControlDock.h) ---------------------------------------------------------------
  // dkDock: a drag of this control docks it (BeginDrag, or a press with DragMode dmAutomatic).
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  // The dock site the control is docked in (a floating window included), or nullptr.
  TWinControl* HostDockSite() const { return FHostDockSite; }
  // Docked in a floating window of its own.
  bool Floating() const;
  // The class of the window the control floats in; by default the dock form (TCustomDockForm).
  const TClassInfo* FloatingDockSiteClass() const;
  void SetFloatingDockSiteClass(const TClassInfo* Value) { FFloatingDockSiteClass = Value; }
  // The size floating (and docked without a dock manager): the size it had when it was last
  // docked, its present size while it never was. Set to 0 it follows the present size again.
  Integer UndockWidth() const { return FUndockWidth > 0 ? FUndockWidth : FWidth; }
  void SetUndockWidth(Integer Value) { FUndockWidth = Value; }
  Integer UndockHeight() const { return FUndockHeight > 0 ? FUndockHeight : FHeight; }
  void SetUndockHeight(Integer Value) { FUndockHeight = Value; }
  // Its width docked beside others, and its height docked above or below others.
  Integer LRDockWidth() const { return FLRDockWidth > 0 ? FLRDockWidth : FWidth; }
  void SetLRDockWidth(Integer Value) { FLRDockWidth = Value; }
  Integer TBDockHeight() const { return FTBDockHeight > 0 ? FTBDockHeight : FHeight; }
  void SetTBDockHeight(Integer Value) { FTBDockHeight = Value; }
  // Docks the control at the ControlSide side of DropControl in NewDockSite, as a drop there
  // would (the site it leaves is asked first); nullptr floats it where it is. False when refused.
  bool ManualDock(TWinControl* NewDockSite, TControl* DropControl = nullptr, TAlign ControlSide = alNone);
  // Floats the control in a new window whose client area lies at ScreenPos. False when the site
  // it leaves refuses.
  bool ManualFloat(const TRect& ScreenPos);
  // Moves the control into NewDockSite at ARect (the site's client coordinates) and keeps the
  // site's list of clients; nothing is asked or told.
  virtual void Dock(TWinControl* NewDockSite, const TRect& ARect);
  // The side of the control nearest a point (client coordinates; outside it, the side it lies
  // beyond).
  virtual TAlign GetDockEdge(TPoint MousePos);

  // The form's hook for the form reader.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TNotifyEvent OnResize;
  TContextPopupEvent OnContextPopup;
  TMouseActivateEvent OnMouseActivate;
  TCanResizeEvent OnCanResize;
  TConstrainedResizeEvent OnConstrainedResize;
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TStartDockEvent OnStartDock;
  TEndDragEvent OnEndDock;

protected:
  virtual String GetText();
  // A drag over this control: Accept starts true when OnDragOver is assigned (which may change
  // it), false otherwise.
  virtual void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept);
  virtual void DoStartDrag(TDragObject*& DragObject);
  virtual void DoEndDrag(TObject* Target, Integer X, Integer Y);
  // OnStartDock, which may hand over a dock object of its own (it stays the handler's to free).
  virtual void DoStartDock(TDragObject*& DragObject);
  virtual void DoEndDock(TObject* Target, Integer X, Integer Y);
  // A new window of FloatingDockSiteClass whose client area lies at Bounds (screen coordinates).
  virtual TWinControl* CreateFloatingDockSite(const TRect& Bounds);
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // Wheel: OnMouseWheel, then OnMouseWheelDown/Up; true when handled (else the parent is asked).
  virtual bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  // A press at X, Y (client coordinates) on a window of an inactive form: OnMouseActivate, then,
  // while the answer is maDefault, the parent's.
  virtual TMouseActivate MouseActivate(TMouseButton Button, TShiftState Shift, Integer X, Integer Y,
                                       Integer HitTest);
  virtual void Resize();
  virtual bool CanResize(Integer& NewWidth, Integer& NewHeight);
  virtual bool CanAutoSize(Integer& NewWidth, Integer& NewHeight);
  virtual void ConstrainedResize(Integer& MinWidth, Integer& MinHeight, Integer& MaxWidth, Integer& MaxHeight);
  // Re-computes an auto-sized control's size (CanAutoSize) and applies it.
  virtual void AdjustSize();
  void RequestAlign();
  virtual void VisibleChanging() {}
  virtual void Changed();
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void ActionChange(TObject* Sender, bool CheckDefaults);
  // The action link class this control binds actions through (menus and buttons use their own).
  virtual TControlActionLink* CreateActionLink();
  // The link to Action (nullptr without one).
  TControlActionLink* ActionLink() const { return FActionLink.get(); }
  // Sends WM_CANCELMODE to the window holding the mouse capture unless it is Sender's.
  void SendCancelMode(TControl* Sender);
  // The control receives the mouse while this is true (graphic controls through their parent).
  bool MouseCapture();
  void SetMouseCapture(bool Value);

  TControlStyle FControlStyle;
  TControlState FControlState;

private:
  friend class TWinControl;
  friend class TControlCanvas;
  friend struct TControlTree;
  friend struct TControlDrag;
  void FontChanged(TObject* Sender);
  bool IsColorStored() const { return !FParentColor; }
  bool IsFontStored() const { return !FParentFont; }
  bool IsShowHintStored() const { return !FParentShowHint; }
  bool IsBiDiModeStored() const { return !FParentBiDiMode; }
  void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
  void DoMouseUp(TMessage& Message, TMouseButton Button);
  // CM_DRAG: the drag's target messages turned into DragOver and DragDrop.
  void DragMessage(TMessage& Message);
  // A control being destroyed leaves the running drag.
  void DragControlGoing();
  // Tells the dock site it is docked in that its visibility or text changed.
  void NotifyHostDockSite(TMessage& Message);

  TWinControl* FParent = nullptr;
  Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors = {akLeft, akTop};
  std::unique_ptr<TSizeConstraints> FConstraints;
  bool FAutoSize = false;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWindow;
  bool FParentColor = true;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  String FText;
  String FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
  TPopupMenu* FPopupMenu = nullptr;
  TCursor FCursor = crDefault;
  TDragMode FDragMode = dmManual;
  TCursor FDragCursor = crDrag;
  TDragKind FDragKind = dkDrag;
  TWinControl* FHostDockSite = nullptr;
  const TClassInfo* FFloatingDockSiteClass = nullptr;
  Integer FUndockWidth = 0, FUndockHeight = 0, FLRDockWidth = 0, FTBDockHeight = 0;
  NativeInt FTag = 0;
  std::unique_ptr<TControlActionLink> FActionLink;
  // Anchoring: the distances kept to the parent's right and bottom edges.
  TPoint FAnchorOrigin;
  TPoint FOriginalParentSize;
  bool FAnchorRulesValid = false;
  bool FAnchorMove = false;  // the parent is placing the control by its anchors

public:
  // For the tree's own bookkeeping (alignment, anchors); not for callers.
  void UpdateAnchorRules();
};

class TWinControl : public TControl {
  PUBLISHED_CLASS(TWinControl)
  explicit TWinControl(TComponent* AOwner);
  // Creates a control whose parent is a window of another kind (a parentless window owned by it).
  static TWinControl* CreateParented(HWND ParentWindow);
  ~TWinControl() override;

  // ---- children ----------------------------------------------------------------------------
  Integer ControlCount() const { return static_cast<Integer>(FControls.size()); }
  // In z-order, bottom first (graphic and windowed children together).
  TControl* Controls(Integer Index) const { return FControls.at(Index); }
  Integer WinControlCount() const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(TControl* Control);
  // The topmost visible (and enabled unless AllowDisabled) child under Pos (client coordinates).
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false, bool AllLevels = false);
  // Sends the message to every child (stops at the first non-zero Result).
  void Broadcast(TMessage& Message);
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  // The children scale with the control, alignment held until all have.
  void ChangeScale(Integer M, Integer D) override;

  // ---- alignment ---------------------------------------------------------------------------
  void DisableAlign();
  void EnableAlign();
  void Realign();
  // The rectangle alignment lays children out in (ClientRect less BorderWidth); descendants shrink it.
  virtual void AdjustClientRect(TRect& Rect);
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  TPadding* Padding() const { return FPadding.get(); }
  void SetPadding(TPadding* Value) { FPadding->Assign(Value); }
  // Un-hides what holds AControl: here the request goes on to the parent.
  virtual void ShowControl(TControl* AControl);
  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer Value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value);
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }

  // ---- window ------------------------------------------------------------------------------
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded() { Handle(); }
  // Handles are never re-created here, so the framework's guards against re-creation never fire.
  void RecreateWnd() {}
  // Visible with every parent visible and the top window shown.
  bool Showing();
  // Also moves the native window of a parentless control, and sends WM_MOVE/WM_SIZE.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // The window rectangle is BoundsRect; the client rectangle is what WM_NCCALCSIZE leaves.
  TRect ClientRect() override;
  TPoint ClientOrigin() override;
  // Re-asks the frame size (WM_NCCALCSIZE) and repaints the frame (after a style change).
  void FrameChanged();
  DWORD Style() const { return FStyle; }
  DWORD ExStyle() const { return FExStyle; }
  void SetStyle(DWORD Value);
  void SetExStyle(DWORD Value);
  static TWinControl* FindControl(HWND Handle);
  // Paints this control and its children into Canvas/DC at (X, Y) (WM_PRINT semantics).
  void PaintTo(TCanvas* Canvas, Integer X, Integer Y);
  void PaintTo(HDC DC, Integer X, Integer Y);
  void Invalidate() override;
  void Update() override;
  void Repaint() override;

  // ---- docking (ControlDock.h) --------------------------------------------------------------
  // A dock site takes the controls dragged to dock onto it. With UseDockManager a dock manager
  // (CreateDockManager) lays the docked clients out and paints their frames.
  bool DockSite() const { return FDockSite; }
  void SetDockSite(bool Value);
  bool UseDockManager() const { return FUseDockManager; }
  void SetUseDockManager(bool Value);
  IDockManager* DockManager() const { return FDockManager.get(); }
  Integer DockClientCount() const { return static_cast<Integer>(FDockClients.size()); }
  TControl* DockClients(Integer Index) const { return FDockClients.at(Index); }
  // Whether Client may dock here with the pointer at MousePos (screen), and the screen area
  // around the site where it may (the window rectangle grown by 10 pixels): OnGetSiteInfo.
  virtual void GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock);
  // A dock drag over the site (X, Y in client coordinates): places the dock rectangle, then
  // OnDockOver, which may refuse.
  virtual void DockOver(TDragDockObject* Source, Integer X, Integer Y, TDragState State, bool& Accept);
  // The drop: the control docks and the dock manager places it; then OnDockDrop.
  virtual void DockDrop(TDragDockObject* Source, Integer X, Integer Y);
  // Client is leaving for NewTarget (nullptr: to float): OnUnDock may refuse; allowed, the dock
  // manager lets it go. False when refused.
  virtual bool DoUnDock(TWinControl* NewTarget, TControl* Client);
  TDockDropEvent OnDockDrop;
  TDockOverEvent OnDockOver;
  TGetSiteInfoEvent OnGetSiteInfo;
  TUnDockEvent OnUnDock;

  // ---- focus and keyboard ------------------------------------------------------------------
  Integer TabOrder() const;
  void SetTabOrder(Integer Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  virtual bool CanFocus();
  bool Focused();
  virtual void SetFocus();
  // Tab-order list of focusable descendants, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& List);
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

protected:
  // A new dock manager for this site (the site owns it); called while the site has none. The
  // default is a TDockTree.
  virtual IDockManager* CreateDockManager();
  // Client arrives at ARect (client coordinates) or leaves (it is still in DockClients then).
  virtual void DoAddDockClient(TControl* Client, const TRect& ARect);
  virtual void DoRemoveDockClient(TControl* Client);
  // Where a dock drag would put its control: the dock manager's place on this site, or the
  // control's undocked size around the pointer.
  virtual void PositionDockRect(TDragDockObject* DragDockObject);
  virtual void CreateParams(TCreateParams& Params);
  // The handle is an AllocateHWnd window running WindowProc; CreateWnd/DestroyWnd bracket it.
  virtual void CreateWnd();
  virtual void DestroyWnd();
  virtual void CreateHandle();
  virtual void DestroyHandle();
  // The native window of a parentless control: created when it is shown.
  void CreateNativeWindow();
  void DestroyNativeWindow();
  virtual void FillNativeParams(TNativeWindowParams& Params);

  // Painting: PaintHandler runs for WM_PAINT: PaintWindow, then PaintControls.
  void PaintHandler(TMessage& Message);
  virtual void PaintWindow(HDC DC);
  // Paints the graphic children from First (nullptr: all) in z-order over DC.
  void PaintControls(HDC DC, TControl* First);

  // The keyboard and focus messages (CN_/WM_ key and char messages, WM_SETFOCUS/WM_KILLFOCUS,
  // CM_ENTER/CM_EXIT, CM_DIALOGCHAR, CM_DIALOGKEY) go here from Dispatch; true when handled
  // (false: Dispatch goes on to DefaultHandler). Defined with the forms' focus management.
  bool KeyboardDispatch(TMessage& Message);
  // WM_MOUSEACTIVATE: asks MouseActivate of the control under the cursor.
  void MouseActivateRequest(TMessage& Message);
  // Takes the form's focus off this control and its children (hidden, disabled, or Removing:
  // leaving its parent or freed).
  void RemoveFocus(bool Removing);
  // Keyboard pipeline steps (KeyPreview forms see keys first through DoKeyDown and friends).
  bool DoKeyDown(TMessage& Message);
  bool DoKeyPress(TMessage& Message);
  bool DoKeyUp(TMessage& Message);
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(Char& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void DoEnter();
  virtual void DoExit();
  // A dialog key (Tab, arrows, Enter, Esc, ...) for this control; the default asks the children.
  virtual bool DialogChar(TMessage& Message);
  void ControlsAligned() {}
  void AlignControl(TControl* AControl);
  // An auto-sized windowed control wraps its visible children (plus BorderWidth and the frame).
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SetParentComponent(TComponent* Value) override;

  DWORD FStyle = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD FExStyle = 0;

private:
  friend class TControl;
  friend class TControlCanvas;
  friend struct TControlTree;
  std::vector<TControl*> FControls;
  HWND FHandle = nullptr;
  std::unique_ptr<TNativeWindow> FNativeWindow;
  struct TNativeState;
  std::unique_ptr<TNativeState> FNative;  // back buffer, damage, sink (top-level only)
  TRect FClientInsets;                    // from WM_NCCALCSIZE: left, top, right, bottom
  bool FClientInsetsValid = false;
  bool FCalculatingInsets = false;
  struct TScrollState;
  std::unique_ptr<TScrollState> FScroll;  // the window scroll bars, once asked for
  Integer FAlignLevel = 0;
  Integer FBorderWidth = 0;
  std::unique_ptr<TPadding> FPadding = std::make_unique<TPadding>(this);
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  bool FDoubleBuffered = false;
  bool FTabStop = false;
  Integer FTabOrder = -1;
  HWND FParentWindow = nullptr;  // the owner window of a control made by CreateParented
  bool FDockSite = false;
  bool FUseDockManager = false;
  std::vector<TControl*> FDockClients;
  std::unique_ptr<IDockManager> FDockManager;
  bool IsCtl3DStored() const { return !FParentCtl3D; }
  // Makes or drops the dock manager as DockSite and UseDockManager now ask.
  void UpdateDockManager();
  // A client that left the site without docking elsewhere (freed, or moved by code).
  void ForgetDockClient(TControl* Client);
};

class TGraphicControl : public TControl {
  PUBLISHED_CLASS(TGraphicControl)
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return FCanvas.get(); }
  void Dispatch(TMessage& Message) override;

protected:
  virtual void Paint() {}

private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

class TCustomControl : public TWinControl {
  PUBLISHED_CLASS(TCustomControl)
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return FCanvas.get(); }

protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;

private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

// The form that holds a control: the topmost parent when it is a form (TopForm), otherwise the
// nearest form up the chain; nullptr when there is none.
TCustomForm* GetParentForm(TControl* Control, bool TopForm = true);
// The control that has a handle, from a handle (nullptr for other windows).
TWinControl* FindControl(HWND Handle);
// The control (graphic ones included) under a screen point, or nullptr.
TControl* FindDragTarget(TPoint Pos, bool AllowDisabled);

// Hooks the application and screen objects install; the tree calls them when assigned.
struct TControlHooks {
  // Every mouse message a control receives, before it handles it (hints, the application's
  // mouse-control tracking).
  std::function<void(TControl* Control, TMessage& Message)> MouseMessage;
  // Screen->Cursor when it is not crDefault (overrides every control's cursor).
  std::function<TCursor()> ScreenCursor;
  // The focus moved to Control (a form tracks its active control; the screen its active form).
  std::function<void(TWinControl* Control)> FocusChanged;
  // Shows Menu for Control at a screen point (a context menu); true when it popped up (the
  // menu's AutoPopup). The menus module installs it.
  std::function<bool(TControl* Control, TPopupMenu* Menu, TPoint ScreenPos)> PopupMenu;
};
TControlHooks& ControlHooks();

// ---- Window functions on handles, as the libraries call them ---------------------------------
HWND GetFocus();
// Moves the keyboard focus: WM_KILLFOCUS to the old window (wParam = the new one), WM_SETFOCUS to
// the new one (wParam = the old one). Returns the old one.
HWND SetFocus(HWND Wnd);
HWND GetParent(HWND Wnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND Wnd);
bool GetWindowRect(HWND Wnd, TRect* Rect);   // screen coordinates
bool GetClientRect(HWND Wnd, TRect* Rect);   // client coordinates
bool ClientToScreen(HWND Wnd, TPoint* Point);
bool ScreenToClient(HWND Wnd, TPoint* Point);
Integer MapWindowPoints(HWND From, HWND To, TPoint* Points, UINT Count);
HWND WindowFromPoint(TPoint Point);
bool IsWindowVisible(HWND Wnd);
bool IsWindowEnabled(HWND Wnd);
bool EnableWindow(HWND Wnd, bool Enable);
bool ShowWindow(HWND Wnd, Integer CmdShow);
bool InvalidateRect(HWND Wnd, const TRect* Rect, bool Erase);
bool ValidateRect(HWND Wnd, const TRect* Rect);
bool UpdateWindow(HWND Wnd);
bool RedrawWindow(HWND Wnd, const TRect* Update, HRGN Region, UINT Flags);
bool GetUpdateRect(HWND Wnd, TRect* Rect, bool Erase);
bool GetCursorPos(TPoint* Point);
bool SetCursorPos(Integer X, Integer Y);
// Shows the cursor (a framework number) now, as WM_SETCURSOR handling does.
void SetCursorShape(TCursor Cursor);
bool MessageBeep(UINT Type);
// A window device context for drawing outside a paint pass (drawing lands in the back buffer and
// is presented on release); GetWindowDC covers the window rectangle. GetDC(nullptr) is the
// screen's context, for measuring text and asking device capabilities.
HDC GetDC(HWND Wnd);
HDC GetWindowDC(HWND Wnd);
Integer ReleaseDC(HWND Wnd, HDC DC);

// Window scroll bars (WS_HSCROLL/WS_VSCROLL in the non-client frame).
Integer SetScrollInfo(HWND Wnd, Integer Bar, const SCROLLINFO* Info, bool Redraw);
bool GetScrollInfo(HWND Wnd, Integer Bar, SCROLLINFO* Info);
Integer SetScrollPos(HWND Wnd, Integer Bar, Integer Pos, bool Redraw);
Integer GetScrollPos(HWND Wnd, Integer Bar);
bool SetScrollRange(HWND Wnd, Integer Bar, Integer Min, Integer Max, bool Redraw);
bool ShowScrollBar(HWND Wnd, Integer Bar, bool Show);
enum : UINT { ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_RTDN = 2, ESB_DISABLE_BOTH = 3 };
bool EnableScrollBar(HWND Wnd, UINT Bar, UINT Arrows);

// System metrics the controls lay themselves out with.
enum : Integer {
  SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
  SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CYVTHUMB = 9,
  SM_CXHTHUMB = 10, SM_CXICON = 11, SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14,
  SM_CYMENU = 15, SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17, SM_CYVSCROLL = 20, SM_CXHSCROLL = 21,
  SM_CXMIN = 28, SM_CYMIN = 29, SM_CXSIZE = 30, SM_CYSIZE = 31, SM_CXFRAME = 32, SM_CYFRAME = 33,
  SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37, SM_CXEDGE = 45, SM_CYEDGE = 46, SM_CXSMICON = 49,
  SM_CYSMICON = 50, SM_CXMENUCHECK = 71, SM_CYMENUCHECK = 72, SM_CXDRAG = 68, SM_CYDRAG = 69,
  SM_CXVIRTUALSCREEN = 78, SM_CYVIRTUALSCREEN = 79, SM_CMONITORS = 80,
};
Integer GetSystemMetrics(Integer Index);
UINT GetDoubleClickTime();
enum : UINT { SPI_GETWORKAREA = 0x30, SPI_GETWHEELSCROLLLINES = 0x68, SPI_GETMOUSEHOVERTIME = 0x66 };
bool SystemParametersInfo(UINT Action, UINT Param, void* Value, UINT WinIni);
