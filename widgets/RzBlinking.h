#pragma once
// One timer for every blinking control, so that they all change colour at the same moments.
// Each tick toggles the blink state and asks every registered control CM_BLINKING; those that
// answer 1 get CM_BLINK with the new state in WParam. A blinking control shows its blink colour
// while the state is bsOff (IntervalOn milliseconds) and its normal colour while it is bsOn
// (IntervalOff milliseconds).

#include <memory>
#include <vector>

#include "platform/classes/Timer.h"
#include "platform/controls/ControlMessages.h"
#include "platform/system/Types.h"

class TControl;

namespace Rz {

enum : UINT {
  CM_BLINKING = CM_BASE + 1000,  // answer 1 while blinking
  CM_BLINK = CM_BASE + 1001,     // WParam: the new TBlinkState
};

enum TBlinkState : Byte { bsOn, bsOff };

class TRzBlinkingControlsList {
public:
  TRzBlinkingControlsList();
  ~TRzBlinkingControlsList();
  TRzBlinkingControlsList(const TRzBlinkingControlsList&) = delete;
  TRzBlinkingControlsList& operator=(const TRzBlinkingControlsList&) = delete;

  void Add(TControl* Control);
  void Remove(TControl* Control);
  Integer Count() const { return static_cast<Integer>(FControls.size()); }
  TBlinkState BlinkState() const { return FBlinkState; }
  // Changes take effect at the next toggle.
  Word IntervalOff() const { return FIntervalOff; }
  void SetIntervalOff(Word Value) { FIntervalOff = Value; }
  Word IntervalOn() const { return FIntervalOn; }
  void SetIntervalOn(Word Value) { FIntervalOn = Value; }

  void TimerFired(TObject* Sender);

private:
  std::unique_ptr<TTimer> FTimer;
  std::vector<TControl*> FControls;
  TBlinkState FBlinkState = bsOff;
  Word FIntervalOff = 500;
  Word FIntervalOn = 500;
};

// The process's shared list: nullptr until a blinking-capable control registers.
TRzBlinkingControlsList* BlinkingControlsList();
// Registers Control with the shared list, creating the list when there is none.
void AddBlinkingControl(TControl* Control);
// Removes Control from the shared list and frees the list once it is empty.
void RemoveBlinkingControl(TControl* Control);

}  // namespace Rz
