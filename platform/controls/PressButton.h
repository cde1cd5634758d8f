#pragma once
// A windowless button's press: held from a left press on the button until the release, drawn
// pressed while the pointer is over it, a click when released over it; cancel-mode drops it.

#include "platform/controls/Controls.h"

class TPressButton : public TGraphicControl {
public:
  explicit TPressButton(TComponent* AOwner) : TGraphicControl(AOwner) {}
  bool Pressed() const { return FPressed; }
  void Dispatch(TMessage& Message) override;

protected:
  // The left button went down on the button and it takes the press.
  void BeginPress();
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  void SetPressed(bool Value);
  bool Inside(Integer X, Integer Y) const { return PtInRect(TRect(0, 0, Width(), Height()), TPoint(X, Y)); }
  bool FPressed = false;
  bool FMouseDown = false;
};
