// DoDragDrop's modal loop over our windows and other programs', registering drop targets, and
// ReleaseStgMedium.

#include <memory>
#include <vector>

#include "platform/controls/ActiveX.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Controls.h"
#include "platform/controls/DragTracker.h"
#include "platform/controls/DropTargets.h"
#include "platform/controls/ForeignDrop.h"
#include "platform/controls/WindowSystem.h"
#include "platform/system/Clock.h"

namespace {

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMilliseconds = 50;
// How long a program that took a drop may take to say it is done with the data (it may copy
// large files first, or ask the user how to drop).
constexpr Cardinal kForeignDropMilliseconds = 60000;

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

// The effect the keys ask another program for: Ctrl+Shift links, Ctrl copies, Shift moves; with
// no key, or an effect not allowed, the first allowed of copy, move, link.
DWORD WantedEffect(DWORD KeyState, DWORD OkEffects) {
  const bool control = (KeyState & MK_CONTROL) != 0, shift = (KeyState & MK_SHIFT) != 0;
  const DWORD wanted = control && shift ? DWORD{DROPEFFECT_LINK}
                       : control        ? DWORD{DROPEFFECT_COPY}
                       : shift          ? DWORD{DROPEFFECT_MOVE}
                                        : DWORD{DROPEFFECT_NONE};
  if ((wanted & OkEffects) != 0) return wanted;
  for (DWORD effect : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK})
    if ((effect & OkEffects) != 0) return effect;
  return DROPEFFECT_NONE;
}

// What other programs get of a data object: its formats with a MIME type for a name.
std::vector<TClipboardItem> ForeignRepresentations(IDataObject* Data) {
  std::vector<TClipboardItem> items;
  IEnumFORMATETC* formats = nullptr;
  if (Failed(Data->EnumFormatEtc(DATADIR_GET, &formats)) || formats == nullptr) return items;
  FORMATETC format;
  while (formats->Next(1, &format, nullptr) == S_OK) {
    const std::string name = UTF8Encode(GetClipboardFormatName(format.cfFormat));
    STGMEDIUM medium;
    if (name.find('/') == std::string::npos || (format.tymed & TYMED_HGLOBAL) == 0 ||
        Data->GetData(&format, &medium) != S_OK)
      continue;
    if (const void* bytes = GlobalLock(medium.hGlobal)) {
      items.push_back({name, std::string(static_cast<const char*>(bytes), GlobalSize(medium.hGlobal))});
      GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
  }
  formats->_Release();
  return items;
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
  // After a drop on another program: done once it says so, or has had its time.
  void AwaitForeignFinish();

  IDataObject* FData;
  IDropSource* FSource;
  DWORD FOkEffects;
  std::unique_ptr<TDragTracker> FTracker;
  TDropTracking FLocal;
  std::unique_ptr<TForeignDragSource> FForeign;  // nullptr where no other programs take drops
  bool FOverForeign = false;
  bool FAwaitingForeign = false;
  Cardinal FForeignDropTick = 0;
  TPoint FPoint;
  DWORD FEffect = DROPEFFECT_NONE;
  bool FDone = false;
  HRESULT FResult = DRAGDROP_S_CANCEL;
  DWORD FFinalEffect = DROPEFFECT_NONE;
};

void TOleDragLoop::Leave() {
  FLocal.Leave();
  if (FOverForeign) FForeign->Leave();
  FOverForeign = false;
  FEffect = DROPEFFECT_NONE;
}

void TOleDragLoop::Track(DWORD KeyState) {
  // Another program's window above ours at the point is where the drag is.
  FOverForeign = FForeign != nullptr && FForeign->Over(FPoint, WantedEffect(KeyState, FOkEffects), FOkEffects);
  if (FOverForeign) {
    FLocal.Leave();
    FEffect = FForeign->Accepted() & FOkEffects;
    return;
  }
  FLocal.Track(FData, FPoint, KeyState, FOkEffects);
  FEffect = FLocal.Effect();
}

void TOleDragLoop::Drop(DWORD KeyState) {
  FResult = DRAGDROP_S_DROP;
  if (FOverForeign) {
    FOverForeign = false;
    if ((FEffect & kAnyDropEffect) != 0) {
      FForeign->Drop();
      FAwaitingForeign = true;
      FForeignDropTick = GetTickCount();
      return;
    }
    FForeign->Leave();
    FDone = true;
    return;
  }
  FDone = true;
  FFinalEffect = FLocal.Drop(FData, FPoint, KeyState, FOkEffects);
}

void TOleDragLoop::AwaitForeignFinish() {
  DWORD effect = DROPEFFECT_NONE;
  if (FForeign->Finished(effect)) FFinalEffect = effect & FOkEffects;
  else if (GetTickCount() - FForeignDropTick < kForeignDropMilliseconds) return;
  FAwaitingForeign = false;
  FDone = true;
}

void TOleDragLoop::Cancel(HRESULT Result) {
  FDone = true;
  FResult = Result;
  Leave();
}

void TOleDragLoop::Step(bool Escape, DWORD KeyState) {
  if (FDone || FAwaitingForeign) return;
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
    SetCursorShape((FEffect & kAnyDropEffect) != 0 ? crDrag : crNoDrop);
}

void TOleDragLoop::TrackerMessage(TMessage& Message) {
  // The drop is made: input no longer steers the drag; the loop looks for the answer.
  if (FAwaitingForeign) return;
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
  if (std::vector<TClipboardItem> offered = ForeignRepresentations(FData); !offered.empty())
    FForeign = WindowSystem().StartForeignDrag(std::move(offered));
  FTracker = std::make_unique<TDragTracker>([this](TMessage& Message) { TrackerMessage(Message); });
  SetTimer(FTracker->Handle(), kTickTimer, kTickMilliseconds);
  GetCursorPos(&FPoint);
  Step(false, CurrentKeyState());
  while (!FDone) {
    // The other program's answer ends the drag at the look that brought it (the window system
    // hands over one event a look), before any input behind it, which then goes where it
    // belongs instead of into the drag; the ticks wake the loop for the time it may take.
    if (FAwaitingForeign) {
      AwaitForeignFinish();
      if (FDone) break;
    }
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
  if (!AddDropTarget(Wnd, Target)) return DRAGDROP_E_ALREADYREGISTERED;
  Target->_AddRef();
  InstallForeignDropSink();
  return S_OK;
}

HRESULT RevokeDragDrop(HWND Wnd) {
  IDropTarget* target = RemoveDropTarget(Wnd);
  if (target == nullptr) return IsWindow(Wnd) ? DRAGDROP_E_NOTREGISTERED : DRAGDROP_E_INVALIDHWND;
  target->_Release();
  return S_OK;
}

void ReleaseStgMedium(STGMEDIUM* Medium) {
  if (Medium == nullptr) return;
  if (Medium->pUnkForRelease != nullptr) Medium->pUnkForRelease->_Release();
  else if (Medium->tymed == TYMED_HGLOBAL && Medium->hGlobal != nullptr) GlobalFree(Medium->hGlobal);
  *Medium = STGMEDIUM{};
}
