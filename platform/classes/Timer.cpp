/*
 * Turns WM_TIMER messages arriving at a private window into OnTimer calls. The constructor creates
 * that window before UpdateTimer arms the first timer, because the timer belongs to the window.
 * Both setters go through UpdateTimer as well, and a tick travels from WndProc through the virtual
 * Timer to the handler.
 */
#include "platform/classes/Timer.h"

#include "platform/classes/MessageLoop.h"
#include "platform/classes/Properties.h"

namespace {
constexpr UINT_PTR kTimerId = 1;
}

const TClassInfo& TTimer::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TTimer, TComponent>(u"TTimer")
                                     .Property(u"Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
                                     .Default(true)
                                     .Property(u"Interval", &TTimer::Interval, &TTimer::SetInterval)
                                     .Default(1000)
                                     .Property(u"OnTimer", &TTimer::OnTimer)
                                     .Build();
  return info;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  FWindowHandle = AllocateHWnd([this](TMessage& m) { WndProc(m); });
  UpdateTimer();
}

TTimer::~TTimer() { DeallocateHWnd(FWindowHandle); }

void TTimer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  UpdateTimer();
}

void TTimer::SetInterval(Cardinal value) {
  if (value == FInterval) return;
  FInterval = value;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  // Stopping first covers both outcomes: with Enabled false or Interval 0 nothing is armed again,
  // otherwise the count restarts with the current interval.
  KillTimer(FWindowHandle, kTimerId);
  if (FEnabled && FInterval != 0) SetTimer(FWindowHandle, kTimerId, FInterval, nullptr);
}

void TTimer::WndProc(TMessage& Message) {
  if (Message.Msg != WM_TIMER) {
    Message.Result = DefWindowProc(FWindowHandle, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  try {
    Timer();
  } catch (...) {
    // Caught here so that a failing handler does not unwind through the window procedure's caller.
    HandleLoopException(this);
  }
}

void TTimer::Timer() {
  if (OnTimer.Assigned()) OnTimer(this);
}
