#include "charting/base/iUpdateObject.h"

#include <algorithm>

#include "platform/classes/UnitRegistry.h"
#include "platform/system/Clock.h"

namespace {

constexpr double kNanosecondsPerDay = 86400e9;
constexpr double kSecondsPerDay = 86400.0;

// Never destroyed by static destruction, which may run after the message loop is gone; the
// unit's finalization frees it.
TiUpdateObject* gUpdateObject = nullptr;

// The library's start-up makes the scheduler before any form is read; shutdown frees it after
// the forms (and with them every control) are gone.
TUnit giClassesUnit(
    u"iClasses", 211, [] { iUpdateObject(); },
    [] {
      delete gUpdateObject;
      gUpdateObject = nullptr;
    });

}  // namespace

double iFrameClock() { return static_cast<double>(MonotonicNanoseconds()) / kNanosecondsPerDay; }

bool iFramePeriodPassed(double LastUpdate, Integer FrameRate) {
  if (FrameRate <= 0) return true;
  return iFrameClock() > LastUpdate + 1.0 / (FrameRate * kSecondsPerDay);
}

TiUpdateObject::TiUpdateObject() : FTimer(std::make_unique<TTimer>(nullptr)) {
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject* Sender) { DoTimer(Sender); };
}

TiUpdateObject::~TiUpdateObject() { FTimer->SetEnabled(false); }

void TiUpdateObject::AddUpdateControl(IiUpdateControl* Control) {
  ++FChanges;
  FControlList.push_back(Control);
  if (FControlList.size() == 1) FTimer->SetEnabled(true);
}

void TiUpdateObject::RemoveUpdateControl(IiUpdateControl* Control) {
  ++FChanges;
  auto it = std::find(FControlList.begin(), FControlList.end(), Control);
  if (it != FControlList.end()) FControlList.erase(it);
  if (FControlList.empty()) FTimer->SetEnabled(false);
}

void TiUpdateObject::DoTimer(TObject*) {
  // A copy, so that controls may register or leave while the tick runs; once the list changed,
  // a control that left is skipped.
  const std::vector<IiUpdateControl*> controls = FControlList;
  const Cardinal changes = FChanges;
  for (IiUpdateControl* control : controls) {
    if (FChanges != changes && std::find(FControlList.begin(), FControlList.end(), control) == FControlList.end())
      continue;
    if (control->GetUpdateActive() || !control->GetNeedsRepaint()) continue;
    if (iFramePeriodPassed(control->GetLastUpdate(), control->GetUpdateFrameRate())) control->DoUpdate();
  }
}

TiUpdateObject* iUpdateObject() {
  if (gUpdateObject == nullptr) gUpdateObject = new TiUpdateObject();
  return gUpdateObject;
}
