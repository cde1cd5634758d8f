#pragma once
// The process-wide repaint scheduler. Every charting control registers with it; while at least
// one is registered a one-second timer services the repaint requests that a control's frame-rate
// limit held back.
//
// Frame times are read from the monotonic clock (as day counts, so one frame period is
// 1 / (rate × 86400)): setting the wall clock back never holds a curve's repaints back.

#include <memory>
#include <vector>

#include "platform/classes/Timer.h"

// What the scheduler asks of a control (TiComponent implements it).
struct IiUpdateControl {
  // Inside BeginUpdate ... EndUpdate.
  virtual bool GetUpdateActive() = 0;
  virtual bool GetNeedsRepaint() = 0;
  // Repaints per second allowed; 0 means no limit.
  virtual Integer GetUpdateFrameRate() = 0;
  // The monotonic day count (iFrameClock) of the last serviced repaint.
  virtual double GetLastUpdate() = 0;
  // Service the pending repaint now.
  virtual void DoUpdate() = 0;

protected:
  ~IiUpdateControl() = default;
};

// The monotonic clock as a day count.
double iFrameClock();
// True when more than one frame period at FrameRate has passed since LastUpdate (always true for
// a rate of 0 or below).
bool iFramePeriodPassed(double LastUpdate, Integer FrameRate);

class TiUpdateObject : public TObject {
public:
  TiUpdateObject();
  ~TiUpdateObject() override;
  TiUpdateObject(const TiUpdateObject&) = delete;
  TiUpdateObject& operator=(const TiUpdateObject&) = delete;

  // Appends the control (the same control may be registered twice); the first one starts the timer.
  void AddUpdateControl(IiUpdateControl* Control);
  // Removes the control's first entry, if any; the last one leaving stops the timer.
  void RemoveUpdateControl(IiUpdateControl* Control);

  Integer ControlCount() const { return static_cast<Integer>(FControlList.size()); }
  bool TimerEnabled() const { return FTimer->Enabled(); }

private:
  // The tick: DoUpdate on every control that is outside an update bracket, has a repaint
  // pending and whose last repaint is more than one frame period old.
  void DoTimer(TObject* Sender);

  std::unique_ptr<TTimer> FTimer;
  std::vector<IiUpdateControl*> FControlList;
  Cardinal FChanges = 0;  // registrations and removals so far
};

// The scheduler every charting control registers with, made on first use.
TiUpdateObject* iUpdateObject();
