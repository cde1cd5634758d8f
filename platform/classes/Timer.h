#pragma once
// TTimer: fires OnTimer every Interval milliseconds on the GUI thread while Enabled, through a
// hidden window and a WM_TIMER timer. Setting Enabled or Interval to the value it already has
// changes nothing; another value restarts the count; Interval 0 stops the timer.
//
// OnTimer is a public member assigned directly, so the timer runs whenever it is enabled with a
// non-zero interval and simply does nothing on a tick without a handler.

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/Messages.h"

class TTimer : public TComponent {
  PUBLISHED_CLASS(TTimer)

  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  Cardinal Interval() const { return FInterval; }
  void SetInterval(Cardinal value);

  TNotifyEvent OnTimer;

protected:
  // Fires OnTimer; an exception goes to the application's exception handler with this timer as
  // the sender.
  virtual void Timer();

private:
  void UpdateTimer();
  void WndProc(TMessage& Message);

  bool FEnabled = true;
  Cardinal FInterval = 1000;
  HWND FWindowHandle = nullptr;
};
