#pragma once
// Runs a step once a modal form's loop runs: the step is posted before the form opens and is
// handled by the form's own message loop.

#include <functional>
#include <utility>

#include "platform/classes/MessageLoop.h"

class TFormStep {
public:
  TFormStep() : FWindow(AllocateHWnd([this](TMessage& m) {
      if (m.Msg == WM_USER && FStep) FStep();
    })) {}
  ~TFormStep() { DeallocateHWnd(FWindow); }
  TFormStep(const TFormStep&) = delete;
  TFormStep& operator=(const TFormStep&) = delete;
  void Queue(std::function<void()> step) {
    FStep = std::move(step);
    PostMessage(FWindow, WM_USER, 0, 0);
  }

private:
  HWND FWindow;
  std::function<void()> FStep;
};
