// DoDragDrop's modal loop, the table of registered drop targets, and ReleaseStgMedium.

#include <map>
#include <memory>

#include "platform/controls/ActiveX.h"
#include "platform/controls/Controls.h"
#include "platform/controls/DragTracker.h"

namespace {

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMilliseconds = 50;
constexpr DWORD kAnyEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

std::map<HWND, IDropTarget*>& Targets() {
  // Never destroyed: windows freed at exit still revoke their targets.
  static auto& targets = *new std::map<HWND, IDropTarget*>;
  return targets;
}

// The registered window at a screen point: the window under it or its nearest registered parent.
HWND TargetWindowAt(TPoint Screen) {
  for (HWND wnd = WindowFromPoint(Screen); wnd != nullptr; wnd = GetParent(wnd))
    if (Targets().count(wnd) != 0) return wnd;
  return nullptr;
}

DWORD AltState() { return GetKeyState(VK_MENU) < 0 ? MK_ALT : 0; }

// A mouse message's key state: its MK_ flags plus Alt.
DWORD MouseKeyState(WPARAM Flags) {
  return static_cast<DWORD>(Flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL)) | AltState();
}

// The key state between mouse messages, from the last input event.
DWORD CurrentKeyState() {
  DWORD state = AltState();
  if (GetKeyState(VK_LBUTTON) < 0) state |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) state |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) state |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) state |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) state |= MK_CONTROL;
  return state;
}

class TOleDragLoop {
public:
  TOleDragLoop(IDataObject* Data, IDropSource* Source, DWORD OkEffects)
      : FData(Data), FSource(Source), FOkEffects(OkEffects) {}
  HRESULT Run(DWORD* Effect);

private:
  void TrackerMessage(TMessage& Message);
  // One round: the source is asked whether to go on, then the drag tracks, drops or ends.
  void Step(bool Escape, DWORD KeyState);
  void Track(DWORD KeyState);
  void Drop(DWORD KeyState);
  void Cancel(HRESULT Result);
  void Leave();
  // A target's answer, within what the source allows.
  DWORD Allowed(DWORD Answer) const { return Answer & (FOkEffects | DROPEFFECT_SCROLL); }

  IDataObject* FData;
  IDropSource* FSource;
  DWORD FOkEffects;
  std::unique_ptr<TDragTracker> FTracker;
  TPoint FPoint;
  HWND FTargetWindow = nullptr;   // the registered window under the pointer
  IDropTarget* FTarget = nullptr;  // its target, with a reference of ours, once it entered
  DWORD FEffect = DROPEFFECT_NONE;
  bool FDone = false;
  HRESULT FResult = DRAGDROP_S_CANCEL;
  DWORD FFinalEffect = DROPEFFECT_NONE;
};

void TOleDragLoop::Leave() {
  if (IDropTarget* target = FTarget) {
    FTarget = nullptr;
    target->DragLeave();
    target->_Release();
  }
  FTargetWindow = nullptr;
  FEffect = DROPEFFECT_NONE;
}

void TOleDragLoop::Track(DWORD KeyState) {
  const HWND window = TargetWindowAt(FPoint);
  if (window != FTargetWindow) {
    Leave();
    FTargetWindow = window;
    if (window == nullptr) return;
    IDropTarget* target = Targets()[window];
    target->_AddRef();
    DWORD effect = FOkEffects;
    if (Failed(target->DragEnter(FData, KeyState, FPoint, &effect))) {
      target->_Release();
      return;
    }
    FTarget = target;
    FEffect = Allowed(effect);
    return;
  }
  if (FTarget == nullptr) return;
  DWORD effect = FOkEffects;
  FEffect = Failed(FTarget->DragOver(KeyState, FPoint, &effect)) ? DROPEFFECT_NONE : Allowed(effect);
}

void TOleDragLoop::Drop(DWORD KeyState) {
  FDone = true;
  FResult = DRAGDROP_S_DROP;
  IDropTarget* target = FTarget;
  if (target == nullptr || (FEffect & kAnyEffect) == 0) {
    Leave();
    return;
  }
  FTarget = nullptr;
  FTargetWindow = nullptr;
  DWORD effect = FOkEffects;
  if (Succeeded(target->Drop(FData, KeyState, FPoint, &effect))) FFinalEffect = effect & FOkEffects;
  target->_Release();
}

void TOleDragLoop::Cancel(HRESULT Result) {
  FDone = true;
  FResult = Result;
  Leave();
}

void TOleDragLoop::Step(bool Escape, DWORD KeyState) {
  if (FDone) return;
  const HRESULT answer = FSource->QueryContinueDrag(Escape, KeyState);
  if (FDone) return;
  if (answer == DRAGDROP_S_DROP) {
    Drop(KeyState);
    return;
  }
  if (answer != S_OK) {
    Cancel(Failed(answer) ? answer : DRAGDROP_S_CANCEL);
    return;
  }
  Track(KeyState);
  if (FDone) return;
  if (FSource->GiveFeedback(FEffect) == DRAGDROP_S_USEDEFAULTCURSORS)
    SetCursorShape((FEffect & kAnyEffect) != 0 ? crDrag : crNoDrop);
}

void TOleDragLoop::TrackerMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      FPoint = TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
      Step(false, MouseKeyState(Message.WParam));
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Step(Message.WParam == VK_ESCAPE, CurrentKeyState());
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_TIMER:
      Step(false, CurrentKeyState());
      return;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      if (!FDone) Cancel(DRAGDROP_S_CANCEL);
      return;
    default:
      return;
  }
}

HRESULT TOleDragLoop::Run(DWORD* Effect) {
  FTracker = std::make_unique<TDragTracker>([this](TMessage& Message) { TrackerMessage(Message); });
  SetTimer(FTracker->Handle(), kTickTimer, kTickMilliseconds);
  GetCursorPos(&FPoint);
  Step(false, CurrentKeyState());
  while (!FDone) {
    MSG msg;
    if (PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The quit belongs to the loop outside the drag.
        PostQuitMessage(static_cast<int>(msg.wParam));
        Cancel(DRAGDROP_S_CANCEL);
        break;
      }
      DispatchMessage(msg);
      continue;
    }
    // Headless, input only comes from what a test queued: with nothing left the drag would
    // never end.
    if (WindowSystem().Headless()) {
      Cancel(DRAGDROP_S_CANCEL);
      break;
    }
    WaitMessage();
  }
  FTracker->Release();
  FTracker.reset();
  *Effect = FFinalEffect;
  return FResult;
}

}  // namespace

HRESULT DoDragDrop(IDataObject* Data, IDropSource* Source, DWORD OkEffects, DWORD* Effect) {
  if (Data == nullptr || Source == nullptr || Effect == nullptr) return E_INVALIDARG;
  TOleDragLoop loop(Data, Source, OkEffects);
  return loop.Run(Effect);
}

HRESULT RegisterDragDrop(HWND Wnd, IDropTarget* Target) {
  if (Target == nullptr) return E_INVALIDARG;
  if (!IsWindow(Wnd)) return DRAGDROP_E_INVALIDHWND;
  auto [it, added] = Targets().emplace(Wnd, Target);
  if (!added) return DRAGDROP_E_ALREADYREGISTERED;
  Target->_AddRef();
  return S_OK;
}

HRESULT RevokeDragDrop(HWND Wnd) {
  auto it = Targets().find(Wnd);
  if (it == Targets().end()) return IsWindow(Wnd) ? DRAGDROP_E_NOTREGISTERED : DRAGDROP_E_INVALIDHWND;
  IDropTarget* target = it->second;
  Targets().erase(it);
  target->_Release();
  return S_OK;
}

void ReleaseStgMedium(STGMEDIUM* Medium) {
  if (Medium == nullptr) return;
  if (Medium->pUnkForRelease != nullptr) Medium->pUnkForRelease->_Release();
  else if (Medium->tymed == TYMED_HGLOBAL && Medium->hGlobal != nullptr) GlobalFree(Medium->hGlobal);
  *Medium = STGMEDIUM{};
}
