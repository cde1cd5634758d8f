/*
 * Keeps the registered controls in step by sending them blink messages from one timer, which lives
 * as long as the shared list. The first registration creates the list and the last removal frees
 * it. The list holds plain pointers, so a control must be removed before it is destroyed.
 */
#include "widgets/RzBlinking.h"

#include <algorithm>

#include "platform/controls/Controls.h"

namespace Rz {

TRzBlinkingControlsList::TRzBlinkingControlsList() : FTimer(std::make_unique<TTimer>(nullptr)) {
  FTimer->SetInterval(FIntervalOff);
  FTimer->OnTimer = [this](TObject* Sender) { TimerFired(Sender); };
  FTimer->SetEnabled(true);
}

TRzBlinkingControlsList::~TRzBlinkingControlsList() = default;

// Duplicates are not filtered: a control added twice is messaged twice per tick and needs two
// removals.
void TRzBlinkingControlsList::Add(TControl* Control) { FControls.push_back(Control); }

void TRzBlinkingControlsList::Remove(TControl* Control) {
  auto it = std::find(FControls.begin(), FControls.end(), Control);
  if (it != FControls.end()) FControls.erase(it);
}

void TRzBlinkingControlsList::TimerFired(TObject*) {
  if (FBlinkState == bsOff) {
    FBlinkState = bsOn;
    FTimer->SetInterval(FIntervalOff);
  } else {
    FBlinkState = bsOff;
    FTimer->SetInterval(FIntervalOn);
  }
  // A control may leave the list while it handles the change.
  const std::vector<TControl*> controls = FControls;
  for (TControl* control : controls)
    if (std::find(FControls.begin(), FControls.end(), control) != FControls.end() &&
        control->Perform(CM_BLINKING) == 1)
      control->Perform(CM_BLINK, FBlinkState);
}

namespace {
std::unique_ptr<TRzBlinkingControlsList> gBlinkingControls;
}  // namespace

TRzBlinkingControlsList* BlinkingControlsList() { return gBlinkingControls.get(); }

void AddBlinkingControl(TControl* Control) {
  if (!gBlinkingControls) gBlinkingControls = std::make_unique<TRzBlinkingControlsList>();
  gBlinkingControls->Add(Control);
}

void RemoveBlinkingControl(TControl* Control) {
  if (!gBlinkingControls) return;
  gBlinkingControls->Remove(Control);
  // A list created later starts afresh, with both intervals back at 500 and the state at bsOff.
  if (gBlinkingControls->Count() == 0) gBlinkingControls.reset();
}

}  // namespace Rz
