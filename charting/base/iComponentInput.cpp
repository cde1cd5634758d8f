// Input dispatch: the framework's input methods call the hooks descendants override. Mouse
// hooks run before the framework's events; key hooks after them, with the real shift state, and
// what they raise is swallowed so a faulty key handler never stops the keyboard.

#include "charting/base/iComponent.h"

void TiComponent::iDoSetFocus() {
  FHasFocus = true;
  Invalidate();
}

void TiComponent::iDoKillFocus() {
  try {
    FHasFocus = false;
    iMouseUp(mbLeft, {}, 0, 0);  // a drag in progress ends with the focus
    Invalidate();
  } catch (...) {
  }
}

void TiComponent::iWantSpecialKey(Word&, LRESULT&) {}
void TiComponent::iKeyUp(Word&, TShiftState) {}
void TiComponent::iKeyDown(Word&, TShiftState) {}
void TiComponent::iKeyPress(Char&) {}
void TiComponent::iMouseDown(TMouseButton, TShiftState, Integer, Integer) {}
void TiComponent::iMouseUp(TMouseButton, TShiftState, Integer, Integer) {}
void TiComponent::iMouseMove(TShiftState, Integer, Integer) {}
void TiComponent::iDoubleClick() {}
bool TiComponent::iMouseWheel(Integer, TShiftState, TPoint) { return false; }

void TiComponent::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  iMouseDown(Button, Shift, X, Y);
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TiComponent::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  iMouseMove(Shift, X, Y);
  TCustomControl::MouseMove(Shift, X, Y);
}

void TiComponent::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  iMouseUp(Button, Shift, X, Y);
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TiComponent::DblClick() {
  iDoubleClick();
  TCustomControl::DblClick();
}

void TiComponent::KeyDown(Word& Key, TShiftState Shift) {
  try {
    TCustomControl::KeyDown(Key, Shift);
    iKeyDown(Key, Shift);
  } catch (const Exception&) {
  }
}

void TiComponent::KeyUp(Word& Key, TShiftState Shift) {
  try {
    TCustomControl::KeyUp(Key, Shift);
    iKeyUp(Key, Shift);
  } catch (const Exception&) {
  }
}

void TiComponent::KeyPress(Char& Key) {
  try {
    TCustomControl::KeyPress(Key);
    iKeyPress(Key);
  } catch (const Exception&) {
  }
}
