/*
 * Follows a press through two flags: FMouseDown says that the button holds a press, FPressed that
 * it shows as pressed. BeginPress sets both, MouseMove switches FPressed as the pointer crosses
 * the button's edge, and MouseUp or cancel-mode clears both. PaintEdge then picks the edge from
 * FPressed and the hot-tracking flag.
 */
#include "platform/controls/PressButton.h"

#include "platform/graphics/Gdi.h"

void TPressButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CANCELMODE:
      FMouseDown = false;
      SetPressed(false);
      break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      FMouseInControl = Message.Msg == CM_MOUSEENTER;
      Invalidate();
      break;
    default:
      break;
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
  // Worked out first, because the lines below clear FMouseDown, which the answer depends on.
  const bool click = Button == mbLeft && FMouseDown && Inside(X, Y);
  if (Button == mbLeft) {
    FMouseDown = false;
    SetPressed(false);
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  // Last of all, so a click handler finds the button already up.
  if (click) Click();
}

void TPressButton::PaintEdge(TCanvas* Canvas, TRect Rect, bool Flat, bool Down) const {
  if (FPressed || Down)
    DrawEdge(Canvas->Handle(), &Rect, Flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
  else if (!Flat)
    DrawEdge(Canvas->Handle(), &Rect, EDGE_RAISED, BF_RECT);
  else if (FMouseInControl && Enabled())
    DrawEdge(Canvas->Handle(), &Rect, BDR_RAISEDINNER, BF_RECT);
}

void TPressButton::SetPressed(bool Value) {
  if (FPressed == Value) return;
  FPressed = Value;
  Invalidate();
}
