#pragma once
// TiCustomEditorForm: the base of the charting library's property-editing forms, and the protocol
// every control of the editor kit follows with it. A value loaded into a kit control by code is
// silent (TiEventBlock); a change the user makes fires the control's own event and then the
// owning form's UserChange. Every kit control consumes Tab and moves the focus on itself, so the
// keys reach the controls the same way whichever control has the focus.

#include "platform/controls/Forms.h"

class TiCustomEditorForm : public TForm {
  PUBLISHED_CLASS(TiCustomEditorForm)
  explicit TiCustomEditorForm(TComponent* AOwner) : TForm(AOwner) {}

  // A kit control's value was changed by the user; the editor forms mark their object modified.
  virtual void UserChange() {}
};

namespace iEditorKit {
// UserChange of Owner when it is an editor form.
void NotifyUserChange(TComponent* Owner);
// A Tab character: consumed, and when Owner is a form its focus moves to the next tab-stop
// control after the active one (the previous one while Shift is down). True when Key was Tab.
bool HandleTabChar(TComponent* Owner, Char& Key);
}  // namespace iEditorKit

// While it lives, Blocking is set and Event is detached; both come back also when the load
// raises, so a failed load never leaves a control deaf or mute.
template <class TEvent>
class TiEventBlock {
public:
  TiEventBlock(bool& Blocking, TEvent& Event) : FBlocking(Blocking), FEvent(Event), FSaved(Event) {
    FEvent = nullptr;
    FBlocking = true;
  }
  ~TiEventBlock() {
    FEvent = FSaved;
    FBlocking = false;
  }
  TiEventBlock(const TiEventBlock&) = delete;
  TiEventBlock& operator=(const TiEventBlock&) = delete;

private:
  bool& FBlocking;
  TEvent& FEvent;
  TEvent FSaved;
};
