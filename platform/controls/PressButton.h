#pragma once
// A windowless button's press: held from a left press on the button until the release, drawn
// pressed while the pointer is over it, a click when released over it; cancel-mode drops it.
// It also follows the pointer in and out (hot tracking), which is when a flat button shows its
// edge: speed buttons and tool buttons draw their edge through PaintEdge alike.

#include "platform/controls/Controls.h"

class TPressButton : public TGraphicControl {
public:
  explicit TPressButton(TComponent* AOwner) : TGraphicControl(AOwner) {}
  bool Pressed() const { return FPressed; }
  // True while the mouse is over the button.
  bool MouseInControl() const { return FMouseInControl; }
  void Dispatch(TMessage& Message) override;

protected:
  // The left button went down on the button and it takes the press.
  void BeginPress();
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // The classic edge around Rect: sunken while pressed or Down, else raised. A Flat button is
  // raised (by one pixel) only while the pointer is over it and it is enabled, and shows no edge
  // otherwise.
  void PaintEdge(TCanvas* Canvas, TRect Rect, bool Flat, bool Down) const;

private:
  void SetPressed(bool Value);
  bool Inside(Integer X, Integer Y) const { return PtInRect(TRect(0, 0, Width(), Height()), TPoint(X, Y)); }
  bool FPressed = false;
  bool FMouseDown = false;
  bool FMouseInControl = false;
};
