#pragma once
// What happens while a message box is up: Step runs once, inside the next box shown, as soon as
// that box becomes the active form and before its answer is taken. Whatever Step lets the message
// loop do runs under the box's modal loop, as timers, watches and notices do while a user reads it.
// And the timer a control runs its settling refresh on, so a step can wait until the file
// system's notice has started it.

#include <cstddef>
#include <functional>

#include "platform/classes/Timer.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Forms.h"

inline TTimer* TimerOf(TComponent* Control) {
  for (Integer i = 0; i < Control->ComponentCount(); ++i)
    if (auto* timer = dynamic_cast<TTimer*>(Control->Components(i))) return timer;
  return nullptr;
}

class TInsideNextBox {
public:
  explicit TInsideNextBox(std::function<void()> Step) : FStep(std::move(Step)), FBefore(ShownMessageBoxes().size()) {
    Screen->OnActiveFormChange = [this](TObject*) {
      if (FRan || ShownMessageBoxes().size() == FBefore) return;
      FRan = true;
      TCustomForm* box = Screen->ActiveCustomForm();
      FStep();
      // A step that ran the message loop took the box's answer before the box began to wait for
      // it: the same button answers again.
      if (box->ModalResult() != mrNone) AnswerAgain(box, box->ModalResult());
    };
  }
  ~TInsideNextBox() { Screen->OnActiveFormChange = nullptr; }
  TInsideNextBox(const TInsideNextBox&) = delete;
  TInsideNextBox& operator=(const TInsideNextBox&) = delete;

  bool Ran() const { return FRan; }

private:
  static void AnswerAgain(TCustomForm* Box, TModalResult Answer) {
    for (Integer i = 0; i < Box->ControlCount(); ++i)
      if (auto* button = dynamic_cast<TButton*>(Box->Controls(i)); button != nullptr && button->ModalResult() == Answer)
        PostMessage(button->Handle(), BM_CLICK, 0, 0);
  }

  std::function<void()> FStep;
  std::size_t FBefore;
  bool FRan = false;
};
