// The drags' capture window.

#include "platform/controls/DragTracker.h"

#include "platform/controls/ControlTree.h"

TDragTracker::TDragTracker(TWndMethod Method) : FHandle(AllocateHWnd(std::move(Method))) { SetCapture(FHandle); }

// Destroying the window ends its capture without telling it: its owner is going too.
TDragTracker::~TDragTracker() { DeallocateHWnd(FHandle); }

void TDragTracker::Release() {
  if (GetCapture() != FHandle) return;
  ReleaseCapture();
  // The drag cursor stays until a window sets its own; the pointer may not move again.
  if (TWinControl* window = FindControl(WindowFromPoint(WindowSystem().CursorPos())))
    TControlTree::SetCursorFor(window, HTCLIENT, WM_MOUSEMOVE);
}
