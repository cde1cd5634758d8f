/*
 * Keeps one map from windows to their drop targets and steers a drag over it. Track looks up the
 * nearest registered window, turns a change of window into DragLeave and DragEnter and a stay into
 * DragOver; Drop or Leave ends the visit. The map adds no reference of its own; the tracking takes
 * one before DragEnter and gives it back when the visit ends.
 */
#include "platform/controls/DropTargets.h"

#include <map>

#include "platform/controls/Controls.h"

namespace {

std::map<HWND, IDropTarget*>& Targets() {
  // Never destroyed: windows freed at exit still revoke their targets.
  static auto& targets = *new std::map<HWND, IDropTarget*>;
  return targets;
}

}  // namespace

HWND DropTargetWindowAt(TPoint Screen) {
  for (HWND wnd = WindowFromPoint(Screen); wnd != nullptr; wnd = GetParent(wnd))
    if (Targets().count(wnd) != 0) return wnd;
  return nullptr;
}

IDropTarget* RegisteredDropTarget(HWND Wnd) {
  auto it = Targets().find(Wnd);
  return it == Targets().end() ? nullptr : it->second;
}

// An existing entry is kept: a second target for the same window is not stored and the result is
// false.
bool AddDropTarget(HWND Wnd, IDropTarget* Target) { return Targets().emplace(Wnd, Target).second; }

IDropTarget* RemoveDropTarget(HWND Wnd) {
  auto it = Targets().find(Wnd);
  if (it == Targets().end()) return nullptr;
  IDropTarget* target = it->second;
  Targets().erase(it);
  return target;
}

void TDropTracking::Leave() {
  if (IDropTarget* target = FTarget) {
    // Cleared before the calls out, so a Leave reached again from inside DragLeave finds no target
    // and cannot release it twice.
    FTarget = nullptr;
    target->DragLeave();
    target->_Release();
  }
  FWindow = nullptr;
  FEffect = DROPEFFECT_NONE;
}

void TDropTracking::Track(IDataObject* Data, TPoint Point, DWORD KeyState, DWORD OkEffects) {
  const auto allowed = [OkEffects](DWORD Answer) { return Answer & (OkEffects | DROPEFFECT_SCROLL); };
  const HWND window = DropTargetWindowAt(Point);
  if (window != FWindow) {
    Leave();
    // Stored before DragEnter can fail, so later moves over a refusing window end at the null
    // FTarget check instead of entering again.
    FWindow = window;
    if (window == nullptr) return;
    IDropTarget* target = RegisteredDropTarget(window);
    target->_AddRef();
    DWORD effect = OkEffects;
    if (Failed(target->DragEnter(Data, KeyState, Point, &effect))) {
      target->_Release();
      return;
    }
    FTarget = target;
    FEffect = allowed(effect);
    return;
  }
  if (FTarget == nullptr) return;
  DWORD effect = OkEffects;
  FEffect = Failed(FTarget->DragOver(KeyState, Point, &effect)) ? DROPEFFECT_NONE : allowed(effect);
}

DWORD TDropTracking::Drop(IDataObject* Data, TPoint Point, DWORD KeyState, DWORD OkEffects) {
  IDropTarget* target = FTarget;
  if (target == nullptr || (FEffect & kAnyDropEffect) == 0) {
    Leave();
    return DROPEFFECT_NONE;
  }
  FTarget = nullptr;
  FWindow = nullptr;
  FEffect = DROPEFFECT_NONE;
  DWORD effect = OkEffects;
  const DWORD done = Succeeded(target->Drop(Data, KeyState, Point, &effect)) ? effect & OkEffects : DROPEFFECT_NONE;
  target->_Release();
  return done;
}
