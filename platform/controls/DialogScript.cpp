// The common dialogs' test script: queued steps run inside the dialog's modal loop.

#include "platform/controls/DialogScript.h"

#include <deque>
#include <exception>

#include "platform/controls/WindowSystem.h"

namespace {

struct TScript {
  std::deque<TDialogStep> Steps;
  std::vector<TShownDialog> Shown;
};

// Built on the first call and shared by the queue, the runner and the reset, so queued steps and
// the record last from one dialog to the next.
TScript& Script() {
  static TScript script;
  return script;
}

constexpr UINT WM_RUNSTEP = WM_USER + 1;

}  // namespace

void QueueDialogStep(TDialogStep Step) { Script().Steps.push_back(std::move(Step)); }

void QueueDialogCancel() {
  QueueDialogStep([](TForm* Dialog) { Dialog->SetModalResult(mrCancel); });
}

TModalResult RunScriptedDialog(TForm* Form, TDialogKind Kind) {
  TScript& script = Script();
  TDialogStep step;
  // A queued step is used even on a headless system. On a real display with nothing queued, step
  // stays empty and no runner window is made.
  if (!script.Steps.empty()) {
    step = std::move(script.Steps.front());
    script.Steps.pop_front();
  } else if (WindowSystem().Headless()) {
    step = [](TForm* Dialog) { Dialog->SetModalResult(mrCancel); };
  }

  // The step is posted, so it runs from the form's own modal loop after the form is shown.
  std::exception_ptr error;
  HWND runner = nullptr;
  if (step) {
    // The handler refers to this function's locals. That holds because the guard below destroys
    // the window before they go out of scope.
    runner = AllocateHWnd([&](TMessage& Message) {
      if (Message.Msg != WM_RUNSTEP) {
        Message.Result = DefWindowProc(runner, Message.Msg, Message.WParam, Message.LParam);
        return;
      }
      try {
        step(Form);
      } catch (...) {
        // The exception is kept here instead of unwinding through the modal loop, and mrCancel
        // ends that loop so it can be raised again below.
        error = std::current_exception();
        Form->SetModalResult(mrCancel);
      }
    });
    PostMessage(runner, WM_RUNSTEP, 0, 0);
  }
  struct TRunnerGuard {
    HWND& Wnd;
    ~TRunnerGuard() {
      if (Wnd) DeallocateHWnd(Wnd);
    }
  } guard{runner};

  const std::size_t index = script.Shown.size();
  script.Shown.push_back({Kind, Form->Caption(), mrNone});
  const TModalResult result = Form->ShowModal();
  // A step may have called ResetDialogScript while the form was up, leaving the record shorter
  // than index.
  if (index < script.Shown.size()) script.Shown[index].Result = result;
  if (error) std::rethrow_exception(error);
  return result;
}

const std::vector<TShownDialog>& ShownDialogs() { return Script().Shown; }

void ResetDialogScript() {
  Script().Steps.clear();
  Script().Shown.clear();
}
