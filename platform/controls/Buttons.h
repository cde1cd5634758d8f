#pragma once
// Push buttons: TButtonControl (the base of buttons and check boxes: a focusable control that
// clicks) and TButton (Default, Cancel, ModalResult, the classic face).
//
// A button clicks on a left press and release inside it, on Space (press and release), on Enter
// while it is focused or is the default button, on Esc when it is the cancel button, on its "&"
// accelerator (CM_DIALOGCHAR) and on BM_CLICK. Click sets the parent form's ModalResult to the
// button's, which ends a modal form's loop.

#include "platform/controls/Forms.h"

class TButtonControl : public TCustomControl {
  PUBLISHED_CLASS(TButtonControl)
  explicit TButtonControl(TComponent* AOwner);

  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

protected:
  // The checked state of buttons that have one (check boxes, radio buttons).
  virtual bool GetChecked() { return false; }
  virtual void SetChecked(bool) {}
  // While set, changing the checked state programmatically fires no OnClick.
  bool ClicksDisabled() const { return FClicksDisabled; }
  void SetClicksDisabled(bool Value) { FClicksDisabled = Value; }
  // The "pressed" look while the mouse or Space holds the button down.
  bool Pressed() const { return FPressed; }
  void SetPressed(bool Value);

  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DoExit() override;
  void Dispatch(TMessage& Message) override;
  // Caption for the property table, which reads through const getters.
  String CaptionValue() const { return const_cast<TButtonControl*>(this)->Caption(); }

private:
  bool FWordWrap = false;
  bool FClicksDisabled = false;
  bool FPressed = false;
  bool FMouseDown = false;   // the left button went down on the button
  bool FSpaceDown = false;
};

// A dialog key (CM_DIALOGKEY) is a push button's when it is Enter for the active button or Esc for
// the cancel button, with no modifier key held.
bool IsButtonDialogKey(const TMessage& Message, bool Active, bool Cancel);

class TButton : public TButtonControl {
  PUBLISHED_CLASS(TButton)
  explicit TButton(TComponent* AOwner);

  // The button Enter clicks when no other button has the focus; it wears a dark frame.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  // The button Esc clicks.
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // True while Enter would click this button: it has the focus, or it is the default button and
  // no other button has it.
  bool Active() const { return FActive; }

  void Click() override;
  void Dispatch(TMessage& Message) override;

protected:
  void Paint() override;

private:
  void SetActive(bool Value);
  bool FDefault = false;
  bool FCancel = false;
  bool FActive = false;
  TModalResult FModalResult = mrNone;
};

