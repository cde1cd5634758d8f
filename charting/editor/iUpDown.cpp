// TiUpDown: layout, painting, the press-and-repeat stepping and the value limits.

#include "charting/editor/iUpDown.h"

#include <algorithm>

#include "charting/base/iDrawing.h"

const TClassInfo& TiUpDown::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiUpDown;
    return TClassBuilder<C, TGraphicControl>(u"TiUpDown")
        .Property(u"Associate", &C::Associate, &C::SetAssociate)
        .Property(u"Min", &C::Min, &C::SetMin)
        .Default(0)
        .Property(u"Max", &C::Max, &C::SetMax)
        .Default(100)
        .Property(u"Increment", &C::Increment, &C::SetIncrement)
        .Default(1)
        .Build();
  }();
  return info;
}

// The timer is created without an owner component, so the unique_ptr alone frees it. It stays off
// until MouseDown arms it.
TiUpDown::TiUpDown(TComponent* AOwner) : TGraphicControl(AOwner), FTimer(std::make_unique<TTimer>(nullptr)) {
  FTimer->SetEnabled(false);
  FTimer->OnTimer = TNotifyEvent(this, &TiUpDown::TimerTick);
  SetBounds(Left(), Top(), 15, 21);
}

// Going through SetAssociate(nullptr) withdraws the free notification, so the edit keeps no
// pointer to a destroyed spinner.
TiUpDown::~TiUpDown() { SetAssociate(nullptr); }

// Withdraws from the old edit before registering with the new one, so at most one edit is watched.
// Passing null detaches and leaves the bounds as they were.
void TiUpDown::SetAssociate(TiComponentEditorEdit* Value) {
  if (FAssociate != nullptr) FAssociate->RemoveFreeNotification(this);
  FAssociate = Value;
  if (FAssociate == nullptr) return;
  FAssociate->FreeNotification(this);
  SetBounds(FAssociate->Left() + FAssociate->Width(), FAssociate->Top(), Width(), FAssociate->Height());
}

void TiUpDown::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // The edit is going away by itself, so the pointer is only dropped. Later reads then give 0 and
  // writes do nothing.
  if (Operation == opRemove && AComponent == FAssociate) FAssociate = nullptr;
}

Integer TiUpDown::AsInteger() const { return FAssociate ? FAssociate->AsInteger() : 0; }

void TiUpDown::SetAsInteger(Integer Value) { WriteValue(Value); }

void TiUpDown::WriteValue(Integer Value) {
  if (FAssociate == nullptr) return;
  // With limits 0 and 100, a step from 100 to 101 is written as 100. The minimum is applied last,
  // so it wins if it exceeds the maximum.
  if (FMax != 0 || FMin != 0) Value = std::max<Integer>(std::min<Integer>(Value, FMax), FMin);
  if (FUserGenerated)
    FAssociate->SetIntegerWithEvent(Value);
  else
    FAssociate->SetAsInteger(Value);
}

void TiUpDown::Disable() {
  SetEnabled(false);
  if (FAssociate) FAssociate->Disable();
  Invalidate();
}

void TiUpDown::Enable() {
  SetEnabled(true);
  if (FAssociate) FAssociate->Enable();
  Invalidate();
}

// ---- buttons -------------------------------------------------------------------------------------

void TiUpDown::UpdateButtons() {
  const Integer w = ClientWidth();
  const Integer h = ClientHeight();
  // Leaves a gap between the buttons that belongs to neither: height 21 gives half 10, so up
  // covers rows 0 to 9, down covers 11 to 20, and row 10 is free.
  const Integer half = (h - 1) / 2;
  FUpButtonRect = TRect(0, 0, w, half);
  FDownButtonRect = TRect(0, h - half, w, h);
  const TPoint at(FMouseDownX, FMouseDownY);
  FUpButtonPressed = FMouseDown && PtInRect(FUpButtonRect, at);
  FDownButtonPressed = FMouseDown && PtInRect(FDownButtonRect, at);
}

void TiUpDown::Paint() {
  // MouseMove only stores the pointer position, so the pressed look has to be worked out again
  // here.
  UpdateButtons();
  TCanvas* c = Canvas();
  // Arrow unit: at the default 15 by 21 this is min(10, 15) / 7 = 1, a triangle 4 wide and 2 high.
  // Below 7 pixels it becomes 0 and the arrow shrinks to a point.
  const Integer s = std::min<Integer>(Height() / 2, Width()) / 7;
  const TColor ink = Enabled() ? clBlack : clGray;
  auto drawButton = [&](const TRect& r, bool pressed, bool up) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    iDrawBevel(c, r, pressed ? 0 : 1);
    const Integer cx = (r.Left + r.Right) / 2;
    const Integer cy = (r.Top + r.Bottom) / 2;
    c->Pen()->SetColor(ink);
    c->Brush()->SetColor(ink);
    if (up)
      c->Polygon({TPoint(cx - 2 * s, cy + s), TPoint(cx, cy - s), TPoint(cx + 2 * s, cy + s)});
    else
      c->Polygon({TPoint(cx - 2 * s, cy - s), TPoint(cx + 2 * s, cy - s), TPoint(cx, cy + s)});
  };
  drawButton(FUpButtonRect, FUpButtonPressed, true);
  drawButton(FDownButtonRect, FDownButtonPressed, false);
}

// ---- stepping ------------------------------------------------------------------------------------

void TiUpDown::StepByUser() {
  // Marks the write as the user's, so WriteValue picks the setter with the event. The flag must be
  // cleared on an exception too, or later writes from code would raise the event as well.
  FUserGenerated = true;
  try {
    WriteValue(AsInteger() + (FUpButtonPressed ? FIncrement : -FIncrement));
  } catch (...) {
    FUserGenerated = false;
    throw;
  }
  FUserGenerated = false;
}

void TiUpDown::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FMouseDown = true;
  FMouseDownX = X;
  FMouseDownY = Y;
  // StepByUser takes its direction from the pressed flags, so they must be refreshed from the new
  // position first.
  UpdateButtons();
  FFirstTimerMessage = true;
  FTimer->SetInterval(500);
  FTimer->SetEnabled(true);
  StepByUser();
  Invalidate();
}

void TiUpDown::TimerTick(TObject*) {
  // The first tick ends the long initial delay; a hold of 620 ms steps at 0, 500, 550 and 600 ms.
  if (FFirstTimerMessage) {
    FFirstTimerMessage = false;
    FTimer->SetInterval(50);
  }
  UpdateButtons();
  StepByUser();
}

void TiUpDown::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  FMouseDownX = X;
  FMouseDownY = Y;
  // The position affects the look only while the button is held, so other moves need no repaint.
  if (FMouseDown) Invalidate();
}

void TiUpDown::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (!FMouseDown) return;
  FMouseDown = false;
  FTimer->SetEnabled(false);
  Invalidate();
}
