// THintWindow and the application's hint timing: a pause before showing, a pause before hiding,
// and cancelling on clicks, keys and leaving the control.

#include "platform/controls/HintWindow.h"

#include "platform/classes/Application.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/DrawText.h"

namespace {

constexpr Cardinal HintTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
// How far below the cursor's hot spot the hint starts (clear of the arrow).
constexpr Integer CursorHeightMargin = 20;

enum : UINT_PTR { ShowTimerId = 1, HideTimerId = 2 };

// The hint window and the state of the hint shown (or about to be).
class THintState {
public:
  THintState() {
    FWindow = AllocateHWnd([this](TMessage& Message) {
      if (Message.Msg == WM_TIMER) Timer(static_cast<UINT_PTR>(Message.WParam));
      else Message.Result = DefWindowProc(nullptr, Message.Msg, Message.WParam, Message.LParam);
    });
    ControlHooks().MouseMessage = [this](TControl* Control, TMessage& Message) { MouseMessage(Control, Message); };
  }

  THintWindow* Window() const { return FHint; }

  void MouseMessage(TControl* Control, TMessage& Message) {
    switch (Message.Msg) {
      case WM_MOUSEMOVE:
        MouseMoved(Control);
        break;
      case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
      case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
        Cancel();
        break;
      case WM_MOUSELEAVE: case CM_MOUSELEAVE:
        if (Control == FControl) Cancel();
        break;
      default:
        break;
    }
  }

  // Hides the hint and forgets the control, so the pause starts over on the next move.
  void Cancel() {
    KillTimer(FWindow, ShowTimerId);
    Hide();
    SetControl(nullptr);
  }

  void Hide() {
    KillTimer(FWindow, HideTimerId);
    if (FShowing && FHint) FHint->ReleaseHandle();
    FShowing = false;
  }

  void Activate(TPoint CursorPos) {
    if (!Application || !Application->ShowHint()) return;
    TControl* control = FindDragTarget(CursorPos, false);
    control = HintControl(control);
    if (!control) return;
    SetControl(control);
    Show(CursorPos);
  }

private:
  // The control whose hint applies: the nearest one up the chain that shows hints.
  static TControl* HintControl(TControl* Control) {
    while (Control && !ShowsHint(Control)) Control = Control->Parent();
    return Control;
  }

  static bool ShowsHint(TControl* Control) {
    while (Control->ParentShowHint() && Control->Parent()) Control = Control->Parent();
    return Control->ShowHint();
  }

  void MouseMoved(TControl* Control) {
    if (!Application) return;
    TPoint pos;
    GetCursorPos(&pos);
    TControl* hintControl = Application->ShowHint() ? HintControl(Control) : nullptr;
    if (hintControl != FControl) {
      const bool wasShowing = FShowing;
      Hide();
      SetControl(hintControl);
      Application->SetHint(Control ? GetLongHint(Control->Hint()) : String());
      if (hintControl) {
        const Integer pause = wasShowing ? Application->HintShortPause() : Application->HintPause();
        SetTimer(FWindow, ShowTimerId, static_cast<UINT>(std::max(pause, 1)), nullptr);
      } else {
        KillTimer(FWindow, ShowTimerId);
      }
      return;
    }
    if (FShowing && FControl && !PtInRect(FCursorRect, pos)) Cancel();
  }

  void Timer(UINT_PTR Id) {
    KillTimer(FWindow, Id);
    if (Id == HideTimerId) {
      Hide();
      return;
    }
    if (!FControl) return;
    TPoint pos;
    GetCursorPos(&pos);
    Show(pos);
  }

  void Show(TPoint CursorPos) {
    THintInfo info;
    info.HintControl = FControl;
    info.HintPos = TPoint(CursorPos.X, CursorPos.Y + CursorHeightMargin);
    info.HintMaxWidth = ScreenObject()->Width();
    info.HintColor = Application->HintColor();
    info.CursorRect = FControl->ClientRect();
    info.CursorPos = FControl->ScreenToClient(CursorPos);
    info.HintStr = GetShortHint(FControl->Hint());
    if (FControl->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) != 0 || info.HintStr.empty()) return;
    if (!FHint) FHint = new THintWindow(nullptr);
    TRect rect = FHint->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    OffsetRect(rect, info.HintPos.X, info.HintPos.Y);
    FHint->SetColor(info.HintColor);
    FHint->ActivateHint(rect, info.HintStr);
    FShowing = true;
    const TPoint topLeft = FControl->ClientToScreen(TPoint(info.CursorRect.Left, info.CursorRect.Top));
    FCursorRect = TRect(topLeft.X, topLeft.Y, topLeft.X + info.CursorRect.Width(), topLeft.Y + info.CursorRect.Height());
    const Integer hide = info.HideTimeout > 0 ? info.HideTimeout : Application->HintHidePause();
    if (hide > 0) SetTimer(FWindow, HideTimerId, static_cast<UINT>(hide), nullptr);
  }

  // The hinted control may be freed while its hint waits or shows: the watcher hears of it.
  class TWatcher : public TComponent {
  public:
    explicit TWatcher(THintState* State) : TComponent(nullptr), FState(State) {}

  protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
      TComponent::Notification(AComponent, Operation);
      if (Operation == opRemove && AComponent == FState->FControl) {
        FState->FControl = nullptr;  // gone: nothing to tell it any more
        FState->Cancel();
      }
    }

  private:
    THintState* FState;
  };

  void SetControl(TControl* Control) {
    if (FControl == Control) return;
    if (FControl) FControl->RemoveFreeNotification(&FWatcher);
    FControl = Control;
    if (FControl) FControl->FreeNotification(&FWatcher);
  }

  TWatcher FWatcher{this};
  HWND FWindow = nullptr;
  THintWindow* FHint = nullptr;
  TControl* FControl = nullptr;
  bool FShowing = false;
  TRect FCursorRect;  // screen coordinates
};

THintState& Hints() {
  static THintState* state = new THintState;  // lives as long as the program: the hooks call it
  return *state;
}

// The hooks are in place whenever the hint code is part of the program.
const bool gHintsInstalled = (Hints(), true);

}  // namespace

String GetShortHint(const String& Hint) {
  const auto bar = Hint.find(u'|');
  return bar == String::npos ? Hint : Hint.substr(0, bar);
}

String GetLongHint(const String& Hint) {
  const auto bar = Hint.find(u'|');
  return bar == String::npos ? Hint : Hint.substr(bar + 1);
}

THintWindow* ApplicationHintWindow() { return Hints().Window(); }

// ---- THintWindow ---------------------------------------------------------------------------

const TClassInfo& THintWindow::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<THintWindow, TCustomControl>(u"THintWindow").Build();
  return info;
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetVisible(false);
  SetParentColor(false);
  SetColor(clInfoBk);
  SetParentFont(false);
  Font()->Assign(ScreenObject()->HintFont());
  Font()->SetColor(clInfoText);
}

void THintWindow::FillNativeParams(TNativeWindowParams& Params) {
  TCustomControl::FillNativeParams(Params);
  Params.Kind = nwkPopup;
  Params.Border = nbNone;
  Params.StayOnTop = true;
}

TRect THintWindow::CalcHintRect(Integer MaxWidth, const String& Hint, void*) {
  TRect rect(0, 0, MaxWidth, 0);
  Canvas()->Font()->Assign(Font());
  DrawText(Canvas()->Handle(), Hint, rect, HintTextFormat | DT_CALCRECT);
  // Room for the border and a margin on each side.
  rect.Right += 6;
  rect.Bottom += 2;
  return rect;
}

void THintWindow::ActivateHint(TRect Rect, const String& Hint) {
  // Kept on the screen: moved left or up when it would run off.
  const TRect screen = ScreenObject()->DesktopRect();
  if (Rect.Right > screen.Right) OffsetRect(Rect, screen.Right - Rect.Right, 0);
  if (Rect.Left < screen.Left) OffsetRect(Rect, screen.Left - Rect.Left, 0);
  if (Rect.Bottom > screen.Bottom) OffsetRect(Rect, 0, screen.Bottom - Rect.Bottom);
  SetCaption(Hint);
  SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  SetVisible(true);
  Invalidate();
}

void THintWindow::ReleaseHandle() { SetVisible(false); }

void THintWindow::Paint() {
  TCanvas* canvas = Canvas();
  TRect rect(0, 0, Width(), Height());
  canvas->Brush()->SetColor(Color());
  canvas->Pen()->SetColor(clBlack);
  canvas->Rectangle(rect);
  InflateRect(rect, -3, -1);
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetStyle(bsClear);
  DrawText(canvas->Handle(), Caption(), rect, HintTextFormat);
}

// ---- the application's hint members ----------------------------------------------------------

void TApplication::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  if (!Value) Hints().Cancel();
}

void TApplication::SetHint(const String& Value) {
  if (FHint == Value) return;
  FHint = Value;
  if (OnHint) OnHint(this);
}

void TApplication::CancelHint() { Hints().Cancel(); }

void TApplication::HideHint() { Hints().Hide(); }

void TApplication::ActivateHint(TPoint CursorPos) { Hints().Activate(CursorPos); }
