#include "platform/controls/PressButton.h"

void TPressButton::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_CANCELMODE) {
    FMouseDown = false;
    SetPressed(false);
  }
  TGraphicControl::Dispatch(Message);
}

void TPressButton::BeginPress() {
  FMouseDown = true;
  SetPressed(true);
}

void TPressButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (FMouseDown) SetPressed(Inside(X, Y));
}

void TPressButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const bool click = Button == mbLeft && FMouseDown && Inside(X, Y);
  if (Button == mbLeft) {
    FMouseDown = false;
    SetPressed(false);
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (click) Click();
}

void TPressButton::SetPressed(bool Value) {
  if (FPressed == Value) return;
  FPressed = Value;
  Invalidate();
}
