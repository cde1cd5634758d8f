#pragma once
// The drop targets registered for our windows, and the following of one drag over them: which
// target the pointer is over and what it last answered. Our own drags and other programs' drags
// over our windows are followed alike.

#include "platform/controls/ActiveX.h"

// The registered window at a screen point: the window under it or its nearest registered parent.
HWND DropTargetWindowAt(TPoint Screen);
// The registered target of a window, or nullptr.
IDropTarget* RegisteredDropTarget(HWND Wnd);
bool AddDropTarget(HWND Wnd, IDropTarget* Target);
// Removes the window's entry and hands its target back (nullptr when it had none).
IDropTarget* RemoveDropTarget(HWND Wnd);

constexpr DWORD kAnyDropEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

class TDropTracking {
public:
  TDropTracking() = default;
  ~TDropTracking() { Leave(); }
  TDropTracking(const TDropTracking&) = delete;
  TDropTracking& operator=(const TDropTracking&) = delete;

  // The pointer is at a screen point: the target there gets DragEnter when the pointer came to
  // it (a failed DragEnter makes it no target until the pointer leaves), else DragOver; the one
  // left behind gets DragLeave. Each call starts with the allowed effects.
  void Track(IDataObject* Data, TPoint Point, DWORD KeyState, DWORD OkEffects);
  // The last answer, within the allowed effects (and DROPEFFECT_SCROLL).
  DWORD Effect() const { return FEffect; }
  // Drops on the target under the pointer when its last answer was an effect (else it is left):
  // the effect it carried out, within the allowed ones.
  DWORD Drop(IDataObject* Data, TPoint Point, DWORD KeyState, DWORD OkEffects);
  void Leave();

private:
  HWND FWindow = nullptr;          // the registered window under the pointer
  IDropTarget* FTarget = nullptr;  // its target, with a reference of ours, once it entered
  DWORD FEffect = DROPEFFECT_NONE;
};
