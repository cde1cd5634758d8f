// Closing and modal showing of forms, and their deferred release.

#include <algorithm>

#include "platform/classes/Application.h"
#include "platform/controls/Forms.h"

namespace {

// One message (or one wait) of the loop a modal form runs; the application's when there is one,
// so its key routing and exception handling apply.
void ModalLoopStep() {
  if (Application)
    Application->HandleMessage();
  else
    HandleMessage();
}

bool Terminating() { return Application && Application->Terminated(); }

// Forms are freed from a window of their own, never from inside their own message handling.
HWND ReleaseWindow() {
  static HWND window = AllocateHWnd([](TMessage& Message) {
    if (Message.Msg != CM_RELEASE) {
      Message.Result = DefWindowProc(nullptr, Message.Msg, Message.WParam, Message.LParam);
      return;
    }
    auto* form = reinterpret_cast<TCustomForm*>(Message.LParam);
    for (Integer i = 0; Screen && i < Screen->CustomFormCount(); ++i)
      if (Screen->CustomForms(i) == form) {
        form->BeforeDestruction();
        delete form;
        return;
      }
  });
  return window;
}

}  // namespace

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void TCustomForm::Close() {
  if (FFormState.Contains(fsModal)) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application && Application->MainForm() == static_cast<TCustomForm*>(this))
    Application->Terminate();
  else if (action == caHide)
    Hide();
  else if (action == caMinimize)
    SetWindowState(wsMinimized);
  else
    Release();
}

void TCustomForm::CloseModal() {
  try {
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      DoClose(action);
    }
    if (action == caNone) FModalResult = mrNone;
    if (action == caFree) Release();
  } catch (...) {
    FModalResult = mrNone;
    if (Application)
      Application->HandleException(this);
    else
      throw;
  }
}

void TCustomForm::Release() { PostMessage(ReleaseWindow(), CM_RELEASE, 0, reinterpret_cast<LPARAM>(this)); }

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || FFormState.Contains(fsModal))
    throw EInvalidOperation(u"Cannot make a visible window modal");
  if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
  ReleaseCapture();

  // Every other enabled form is disabled while this one runs; afterwards the survivors are enabled
  // again, the cursor is restored and the form that had the focus gets it back.
  struct TModalScope {
    TCustomForm* Form;
    TScreen* Screen = ScreenObject();
    TCustomForm* FocusedForm = Screen->FocusedForm();
    TCursor Cursor = Screen->Cursor();
    std::vector<TCustomForm*> Disabled;
    explicit TModalScope(TCustomForm* AForm) : Form(AForm) {
      for (Integer i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* other = Screen->CustomForms(i);
        if (other != Form && other->Visible() && other->Enabled()) Disabled.push_back(other);
      }
      for (TCustomForm* other : Disabled) other->SetEnabled(false);
      Screen->SetCursor(crDefault);
      Form->FFormState.Include(fsModal);
    }
    bool Alive(TCustomForm* F) const {
      for (Integer i = 0; i < Screen->CustomFormCount(); ++i)
        if (Screen->CustomForms(i) == F) return true;
      return false;
    }
    ~TModalScope() {
      Form->FFormState.Exclude(fsModal);
      for (TCustomForm* other : Disabled)
        if (Alive(other)) other->SetEnabled(true);
      Screen->SetCursor(Cursor);
      if (FocusedForm && FocusedForm != Form && Alive(FocusedForm) && FocusedForm->CanFocus()) FocusedForm->SetFocus();
    }
  } scope(this);

  Show();
  struct THideOnExit {
    TCustomForm* Form;
    ~THideOnExit() { Form->Hide(); }
  } hide{this};
  FModalResult = mrNone;
  do {
    ModalLoopStep();
    if (Terminating())
      FModalResult = mrCancel;
    else if (FModalResult != mrNone)
      CloseModal();
  } while (FModalResult == mrNone);
  return FModalResult;
}
