#pragma once
// The control tree's own bookkeeping, shared by its sources (not for other modules): the handle
// table, focus, capture and mouse tracking, the per-top-level native state (back buffer, damage,
// the sink turning native input into the tree's messages) and the coordinate helpers.

#include <cairo.h>

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/ScrollBarArt.h"

// What a shown parentless windowed control keeps: its back buffer and damage, and the sink of its
// native window.
struct TWinControl::TNativeState : public TNativeWindowSink {
  explicit TNativeState(TWinControl* Owner) : Control(Owner) {}
  ~TNativeState() override;
  void NativeMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  // Resizes the back buffer to the native window's size and damages all of it.
  void ResizeBuffer(Integer Width, Integer Height);

  TWinControl* Control;
  cairo_surface_t* BackBuffer = nullptr;
  cairo_region_t* Damage = nullptr;  // back-buffer pixels waiting to be painted
  cairo_region_t* Drawn = nullptr;   // drawn outside a paint pass (GetDC, canvases), to present
  TRect Insets;                      // the window rectangle's parts left out of the native window
  TNativeWindowKind Kind = nwkTopLevel;
  HWND Focus = nullptr;              // the window last focused inside this top level
  std::uint64_t PresentedDrawing = 0;  // the back buffer's drawing count when last presented
  bool Painting = false;             // a paint pass into the back buffer is running
};

// One window scroll bar: the SCROLLINFO, its enabled state and the arrows disabled.
struct TWindowScrollBar {
  SCROLLINFO Info;
  bool Known = false;      // SetScrollInfo or ShowScrollBar was used on it
  bool Disabled = false;   // nothing to scroll but kept visible (SIF_DISABLENOSCROLL)
  UINT DisabledArrows = ESB_ENABLE_BOTH;
  // While a thumb message is handled, SIF_TRACKPOS reports the thumb's place (a position past 16
  // bits does not fit the message).
  bool InThumbMessage = false;
  Integer ThumbMessagePos = 0;
};

struct TWinControl::TScrollState {
  TWindowScrollBar Bars[2];        // SB_HORZ, SB_VERT
  TScrollBarTracker Tracker;       // the mouse on a bar
  Integer TrackedBar = -1;         // SB_HORZ / SB_VERT while Tracker is active
};

struct TControlTree {
  // ---- global state -------------------------------------------------------------------------
  static std::unordered_map<HWND, TWinControl*>& Handles();
  static std::vector<TWinControl*>& TopLevels();  // those with a native window, least recent first
  static HWND& Focus();
  static HWND& ActiveWindow();
  static TControl*& MouseControl();    // the topmost control under the mouse (enter/leave)
  static TControl*& CaptureControl();  // a graphic control holding the capture through its parent
  static std::set<TControlCanvas*>& BoundCanvases();

  // ---- geometry -----------------------------------------------------------------------------
  // OnCanResize, auto size and constraints applied to a requested size; false when refused.
  static bool CheckNewSize(TControl* Control, Integer& NewWidth, Integer& NewHeight);
  // Takes a windowed control's new window rectangle over: repaints both places, moves the native
  // window and its back buffer of a parentless one. Nothing happens when it is there already.
  static void ApplyWindowBounds(TWinControl* Control, const TRect& Bounds);
  // Puts the children in a new z-order and repaints what moved.
  static void Reorder(TWinControl* Parent, const std::vector<TControl*>& Order);
  static TWinControl* TopLevel(TControl* Control);
  static TWinControl::TNativeState* Native(TControl* Control);
  // The input sink of the control's top level (nullptr while it has no native window).
  static TNativeWindowSink* Sink(TControl* Control) { return Native(Control); }
  // How far a parentless control's native window lies from its Left/Top, which place the window
  // manager's frame around it; 0,0 for any other control.
  static TPoint FrameOffset(TWinControl* Control);
  // Where the control's window rectangle and client area start in its top level's back buffer.
  static TPoint WindowOriginInBuffer(TControl* Control);
  static TPoint ClientOriginInBuffer(TControl* Control);
  // Client insets from WM_NCCALCSIZE (cached until the size or frame changes).
  static TRect ClientInsets(TWinControl* Control);
  static void FrameSizeChanged(TWinControl* Control);
  // The part of the back buffer the control can draw its client area (or window) into: its own
  // rectangle cut by every parent's client area. Empty when not showing.
  static cairo_region_t* VisibleRegion(TControl* Control, bool Window);

  // ---- damage and painting ------------------------------------------------------------------
  // Adds a rectangle in the control's client (or window) coordinates to its top level's damage.
  static void Damage(TControl* Control, const TRect& Rect, bool WindowCoordinates = false);
  // Paints the top level's damage into its back buffer and presents it.
  static void PaintNow(TWinControl* Top);
  // Paints a windowed control (frame, background, contents, graphic and windowed children) into
  // DC with its window origin at Origin (device pixels), inside Clip (device pixels).
  static void PaintWindowTree(TWinControl* Control, HDC DC, TPoint Origin, cairo_region_t* Clip, bool Printing);
  // Points DC at an origin (device pixels) with a clip region (device pixels; nullptr: none).
  static void PrepareDC(HDC DC, TPoint Origin, const cairo_region_t* Clip);
  // Presents what was drawn outside a paint pass (window DCs, canvases) now; inside one, the pass
  // presents it when it ends.
  static void PresentDrawn(TWinControl* Top);
  // Shows the region's extents of the back buffer on the window, unless nothing was drawn on the
  // buffer since it was last shown; what was drawn outside the pass is then shown.
  static void PresentRegion(TWinControl* Top, const cairo_region_t* Region);
  static void IdlePaint();
  static void InstallIdlePaint();

  // ---- showing ------------------------------------------------------------------------------
  static void ShowingChanged(TWinControl* Control);
  static void ControlGoing(TControl* Control);

  // ---- the non-client frame ----------------------------------------------------------------
  // The default frame picture (edges, window scroll bars, the corner between them) over DC at the
  // window origin, and the default hit test of a screen point.
  static void PaintFrame(TWinControl* Control, HDC DC);
  static LRESULT HitTest(TWinControl* Control, TPoint Screen);
  // A press on a sizing border of a top-level window (HitTest HTLEFT .. HTBOTTOMRIGHT, at a
  // screen point): the window's size follows the pointer until the button is released.
  static void BeginSizing(TWinControl* Window, LRESULT HitTest, TPoint Screen);

  // ---- drag and drop (ControlDrag.cpp) ------------------------------------------------------
  // BeginDrag with the pointer at Start (screen coordinates) as the point the threshold counts from.
  static void BeginDragFrom(TControl* Source, TPoint Start, bool Immediate, Integer Threshold);

  // ---- input --------------------------------------------------------------------------------
  // The deepest windowed control under a point of the top level (window coordinates of Top),
  // following WM_NCHITTEST; HitTest receives its answer.
  static TWinControl* WindowAt(TWinControl* Top, TPoint Point, LRESULT& HitTest);
  static void RouteMouse(TWinControl::TNativeState& State, UINT Msg, WPARAM WParam, LPARAM LParam);
  // The wheel (its point in screen coordinates) to the capture holder, else the window under it.
  static void RouteWheel(TWinControl* Top, WPARAM WParam, LPARAM LParam);
  static void RouteKey(TWinControl::TNativeState& State, UINT Msg, WPARAM WParam, LPARAM LParam);
  // The innermost modal form on the screen, which holds the keyboard while it runs; nullptr when
  // none runs.
  static TWinControl* RunningModalForm();
  static void UpdateMouseControl(TControl* Target);
  static void SetCursorFor(TWinControl* Window, LRESULT HitTest, UINT MouseMsg);
  // Non-client mouse on a window scroll bar; true when it was taken.
  static bool ScrollBarMouse(TWinControl* Control, UINT Msg, TPoint WindowPoint, LRESULT HitTest);
  // The rectangle of a visible window scroll bar in window coordinates (empty when hidden).
  static TRect ScrollBarRect(TWinControl* Control, Integer Bar);
  static TScrollBarState ScrollBarStateOf(TWinControl* Control, Integer Bar);
  static TWindowScrollBar& Bar(TWinControl* Control, Integer Bar);
};

// The control holding the mouse: a graphic control capturing through its parent, or the window.
TControl* GetCaptureControl();

// A region of one rectangle (empty rectangles give an empty region); free with cairo_region_destroy.
cairo_region_t* RegionOf(const TRect& Rect);
cairo_rectangle_int_t CairoRect(const TRect& Rect);
TRect RegionExtents(const cairo_region_t* Region);
