#pragma once
// Docking (the drag itself is described in ControlDrag.h): what a dock drag carries, and the
// interface of a dock site's manager, which lays the site's docked clients out and paints their
// frames. TWinControl creates its manager (CreateDockManager; a TDockTree by default) while it is a
// dock site that uses one.

#include "platform/controls/Controls.h"

// A rectangle in Control's client coordinates on the screen, and back.
inline TRect ClientToScreenRect(TControl* Control, const TRect& Rect) {
  return TRect(Control->ClientToScreen(Rect.TopLeft()), Control->ClientToScreen(Rect.BottomRight()));
}
inline TRect ScreenToClientRect(TControl* Control, const TRect& Rect) {
  return TRect(Control->ScreenToClient(Rect.TopLeft()), Control->ScreenToClient(Rect.BottomRight()));
}

// A control being dragged to dock: where it would go (DockRect, screen coordinates), onto which
// docked client and on which side of it, and whether it would float.
class TDragDockObject : public TDragObject {
public:
  explicit TDragDockObject(TControl* AControl) : FControl(AControl) {}
  TControl* Control() const { return FControl; }
  TRect DockRect() const { return FDockRect; }
  void SetDockRect(const TRect& Value) { FDockRect = Value; }
  // The docked client of the target the pointer is over (nullptr: none), and its side nearest
  // the pointer (the target's own side when there is no such client).
  TAlign DropAlign() const { return FDropAlign; }
  TControl* DropOnControl() const { return FDropOnControl; }
  // No site takes the control where the pointer is: a drop floats it.
  bool Floating() const { return FFloating; }
  // Where in the control the press happened, as fractions of its width and height: a floating
  // rectangle keeps that point under the pointer.
  double MouseDeltaX() const { return FMouseDeltaX; }
  double MouseDeltaY() const { return FMouseDeltaY; }
  // The outline's width: thick while floating, thin over a site.
  virtual Integer FrameWidth() const { return FFloating ? 4 : 1; }
  // The last say on a rectangle placed for floating (the default keeps it).
  virtual void AdjustDockRect(TRect&) {}
  // The control's undocked size placed at the pointer, the point pressed under it (then
  // AdjustDockRect): where it floats, or goes in a site without a dock manager.
  TRect FloatingRect();
  TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;

private:
  friend struct TControlDrag;
  friend class TControl;
  TControl* FControl;
  TRect FDockRect;
  TAlign FDropAlign = alNone;
  TControl* FDropOnControl = nullptr;
  bool FFloating = true;
  double FMouseDeltaX = 0, FMouseDeltaY = 0;
};

// A dock site's manager. Rectangles are in the site's client coordinates unless said otherwise.
class IDockManager {
public:
  virtual ~IDockManager() = default;
  // Layout changes between the two are applied once, at the end.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // Where the client's frame (its grabber included) lies.
  virtual void GetControlBounds(TControl* Control, TRect& CtlBounds) = 0;
  // Control docks at the InsertAt side of DropCtl (of the whole site when DropCtl is nullptr;
  // alNone and alClient: the site's usual side).
  virtual void InsertControl(TControl* Control, TAlign InsertAt, TControl* DropCtl) = 0;
  virtual void RemoveControl(TControl* Control) = 0;
  // Paints the clients' frames over the site's picture.
  virtual void PaintSite(HDC DC) = 0;
  // Where Client would go if dropped now (DockRect in screen coordinates, on entry the site's
  // window rectangle).
  virtual void PositionDockRect(TControl* Client, TControl* DropCtl, TAlign DropAlign, TRect& DockRect) = 0;
  // Lays the clients out in the site's client area again (Force: even when its size is the same).
  virtual void ResetBounds(bool Force) = 0;
};
