/*
 * Runs a pair of arrow buttons that step a number between two limits and mirror it in an
 * associated control's text. Mouse presses, timer ticks and arrow keys, whether typed here or in
 * the associate, all end in Step, which rereads the associate's text, asks OnChanging, moves the
 * position, writes the text back and fires OnClick. The associate is reached by replacing its
 * WindowProc with a closure that holds this object, so the hook has to be undone before either of
 * the two goes away. FPressed, FHeld and FOver describe the current press and are shared by
 * painting, mouse handling and the repeat timer.
 */
#include "platform/controls/UpDown.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/ScrollBarArt.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"

// Built once, on the first call. In the chain each Default belongs to the Property just before it,
// so a new property must not be put between the two.
const TClassInfo& TCustomUpDown::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCustomUpDown, TWinControl>(u"TCustomUpDown")
          .Property(u"AlignButton", &TCustomUpDown::AlignButton, &TCustomUpDown::SetAlignButton)
          .Default(udRight)
          .Property(u"ArrowKeys", &TCustomUpDown::ArrowKeys, &TCustomUpDown::SetArrowKeys)
          .Default(true)
          .Property(u"Associate", &TCustomUpDown::Associate, &TCustomUpDown::SetAssociate)
          .Property(u"Increment", &TCustomUpDown::Increment, &TCustomUpDown::SetIncrement)
          .Default(1)
          .Property(u"Max", &TCustomUpDown::Max, &TCustomUpDown::SetMax)
          .Default(100)
          .Property(u"Min", &TCustomUpDown::Min, &TCustomUpDown::SetMin)
          .Default(0)
          .Property(u"Orientation", &TCustomUpDown::Orientation, &TCustomUpDown::SetOrientation)
          .Default(udVertical)
          .Property(u"Position", &TCustomUpDown::Position, &TCustomUpDown::SetPosition)
          .Default(0)
          .Property(u"Thousands", &TCustomUpDown::Thousands, &TCustomUpDown::SetThousands)
          .Default(true)
          .Property(u"Wrap", &TCustomUpDown::Wrap, &TCustomUpDown::SetWrap)
          .Default(false)
          .Property(u"OnChanging", &TCustomUpDown::OnChanging)
          .Property(u"OnClick", &TCustomUpDown::OnClick)
          .Build();
  return info;
}

const TClassInfo& TUpDown::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TUpDown, TCustomUpDown>(u"TUpDown").Build();
  return info;
}

namespace {
// The lambda runs during static initialization; the constant exists only to trigger the
// registration.
const bool kEnumNames = [] {
  RegisterEnum<TUDAlignButton>({u"udLeft", u"udRight"});
  RegisterEnum<TUDOrientation>({u"udHorizontal", u"udVertical"});
  RegisterEnum<TUDBtnType>({u"btNext", u"btPrev"});
  return true;
}();

constexpr UINT_PTR RepeatTimer = 1;
}  // namespace

TCustomUpDown::TCustomUpDown(TComponent* AOwner) : TWinControl(AOwner) {
  // csCaptureMouse keeps mouse messages coming while the button is held, so MouseMove and MouseUp
  // are seen even when the pointer has left the control.
  FControlStyle = TControlStyle{csCaptureMouse, csOpaque, csFixedWidth};
  SetBounds(Left(), Top(), 17, 25);
}

// The hook on the associate captures this, so it must be gone before the object is.
TCustomUpDown::~TCustomUpDown() {
  StopRepeat();
  Unhook();
}

void TCustomUpDown::SetMin(SmallInt Value) {
  FMin = Value;
  // The position keeps inside the range whichever way round its ends are.
  SetPosition(FPosition);
  Invalidate();
}

void TCustomUpDown::SetMax(SmallInt Value) {
  FMax = Value;
  SetPosition(FPosition);
  Invalidate();
}

void TCustomUpDown::SetPosition(SmallInt Value) {
  // std::clamp requires its lower bound not to exceed the upper, hence the min and max: with Min
  // 100 and Max 0 a value of 120 becomes 100.
  FPosition = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
  UpdateAssociateText();
}

void TCustomUpDown::SetThousands(bool Value) {
  FThousands = Value;
  UpdateAssociateText();
}

void TCustomUpDown::SetAlignButton(TUDAlignButton Value) {
  if (FAlignButton == Value) return;
  FAlignButton = Value;
  PlaceBesideAssociate();
}

void TCustomUpDown::SetOrientation(TUDOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  // Turning the control swaps its width and height, so 17 by 25 becomes 25 by 17. While loading,
  // the bounds are left as they are.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

// The previous associate gets its own WindowProc back before the new one is hooked; nullptr just
// unhooks. On hooking, the position overwrites whatever text the new associate held.
void TCustomUpDown::SetAssociate(TWinControl* Value) {
  if (Value == FAssociate) return;
  Unhook();
  if (Value == nullptr) return;
  FAssociate = Value;
  FAssociate->FreeNotification(this);
  FAssociateProc = FAssociate->WindowProc;
  // The associate's Up/Down keys step the control as its own arrows do.
  FAssociate->WindowProc = [this](TMessage& Message) {
    // The key is not passed on, so the associate does not also act on it. FArrowKeys is read for
    // each message, so changing it needs no new hook.
    if (Message.Msg == WM_KEYDOWN && FArrowKeys && (Message.WParam == VK_UP || Message.WParam == VK_DOWN)) {
      Step(Message.WParam == VK_UP ? btNext : btPrev);
      Message.Result = 0;
      return;
    }
    if (Message.Msg == WM_GETDLGCODE && FArrowKeys) {
      // The associate answers first and the flag is added to its result, which keeps the other
      // keys it asks for.
      FAssociateProc(Message);
      Message.Result |= DLGC_WANTARROWS;
      return;
    }
    FAssociateProc(Message);
  };
  if (!ComponentState().Contains(csLoading)) PlaceBesideAssociate();
  UpdateAssociateText();
}

void TCustomUpDown::Unhook() {
  if (FAssociate == nullptr) return;
  FAssociate->WindowProc = FAssociateProc;
  FAssociateProc = nullptr;
  FAssociate->RemoveFreeNotification(this);
  FAssociate = nullptr;
}

void TCustomUpDown::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FAssociate) {
    // The associate is being destroyed: its WindowProc goes with it.
    FAssociateProc = nullptr;
    FAssociate = nullptr;
  }
}

void TCustomUpDown::PlaceBesideAssociate() {
  if (FAssociate == nullptr) return;
  // The buttons take the associate's side inside its old bounds, so the pair keeps its width.
  Integer w = Width();
  TRect a = FAssociate->BoundsRect();
  SetParent(FAssociate->Parent());
  if (FAlignButton == udRight) {
    FAssociate->SetBounds(a.Left, a.Top, a.Width() - w, a.Height());
    SetBounds(a.Right - w, a.Top, w, a.Height());
  } else {
    FAssociate->SetBounds(a.Left + w, a.Top, a.Width() - w, a.Height());
    SetBounds(a.Left, a.Top, w, a.Height());
  }
}

// Separators go in from the right, and the sign is not counted as a digit: for -32768, i starts at
// 6 and the insert at 3 gives -32,768, while -100 stays as it is.
void TCustomUpDown::UpdateAssociateText() {
  if (FAssociate == nullptr) return;
  String text = IntToStr(FPosition);
  if (FThousands && FormatSettings.ThousandSeparator != 0) {
    size_t digitsStart = text[0] == u'-' ? 1 : 0;
    for (size_t i = text.size(); i > digitsStart + 3; i -= 3) text.insert(i - 3, 1, FormatSettings.ThousandSeparator);
  }
  if (FAssociate->Text() != text) FAssociate->SetText(text);
}

// Takes over what the user typed, without rewriting the text. The value is clamped as an Integer
// before it is narrowed: with a range of 0 to 100, 70000 becomes 100, where narrowing first would
// give 4464.
void TCustomUpDown::ReadAssociate() {
  if (FAssociate == nullptr) return;
  String text = FAssociate->Text();
  if (FThousands) std::erase(text, FormatSettings.ThousandSeparator);
  Integer value = 0;
  // Text that is no number leaves the position as it was; the step then rewrites the text.
  if (TryStrToInt(text, value))
    FPosition = static_cast<SmallInt>(std::clamp<Integer>(value, std::min(FMin, FMax), std::max(FMin, FMax)));
}

bool TCustomUpDown::CanChange() {
  bool allow = true;
  OnChanging(this, allow);
  return allow;
}

void TCustomUpDown::Click(TUDBtnType Button) { OnClick(this, Button); }

void TCustomUpDown::Step(TUDBtnType Button) {
  ReadAssociate();
  if (!CanChange()) {
    // A refused step still keeps the number read from the text, so a typed 250 with Max 100 is
    // shown as 100.
    UpdateAssociateText();
    return;
  }
  // A range given the wrong way round (Min > Max) turns the buttons round as well.
  Integer lo = std::min(FMin, FMax), hi = std::max(FMin, FMax);
  // With Min 0 and Max 100, btNext adds the increment; with Min 100 and Max 0 it subtracts it, so
  // btNext still moves toward Max.
  Integer delta = (Button == btNext) == (FMin <= FMax) ? FIncrement : -FIncrement;
  Integer next = FPosition + delta;
  // Wrapping lands on the opposite end and drops the excess: in 0 to 100, 98 plus 5 gives 0.
  // Without FWrap the position stops at 100, and OnClick fires even if it did not move.
  if (next > hi) next = FWrap ? lo : hi;
  else if (next < lo) next = FWrap ? hi : lo;
  FPosition = static_cast<SmallInt>(next);
  UpdateAssociateText();
  Click(Button);
}

// With an odd size the second half gets the spare pixel: a height of 25 gives btNext rows 0 to 11
// and btPrev rows 12 to 24.
TRect TCustomUpDown::ButtonRect(TUDBtnType Button) {
  TRect r = ClientRect();
  if (FOrientation == udVertical) {
    Integer mid = r.Height() / 2;
    return Button == btNext ? TRect(0, 0, r.Right, mid) : TRect(0, mid, r.Right, r.Bottom);
  }
  Integer mid = r.Width() / 2;
  return Button == btPrev ? TRect(0, 0, mid, r.Bottom) : TRect(mid, 0, r.Right, r.Bottom);
}

// Every point outside btNext counts as btPrev.
TUDBtnType TCustomUpDown::ButtonAt(Integer X, Integer Y) {
  return PtInRect(ButtonRect(btNext), Point(X, Y)) ? btNext : btPrev;
}

void TCustomUpDown::PaintWindow(HDC DC) {
  bool enabled = Enabled();
  for (TUDBtnType b : {btNext, btPrev}) {
    TRect r = ButtonRect(b);
    Cardinal state = FOrientation == udVertical ? (b == btNext ? DFCS_SCROLLUP : DFCS_SCROLLDOWN)
                                                : (b == btNext ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT);
    if (!enabled) state |= DFCS_INACTIVE;
    if (FPressed && FOver && FHeld == b) state |= DFCS_PUSHED;
    DrawFrameControl(DC, &r, DFC_SCROLL, state);
  }
}

// Does nothing unless a button is held, so the several paths that end a press can all call it.
void TCustomUpDown::StopRepeat() {
  if (!FPressed) return;
  FPressed = false;
  if (HandleAllocated()) KillTimer(Handle(), RepeatTimer);
  Invalidate();
}

void TCustomUpDown::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && IsEnabledInTree()) {
    // The associate keeps the focus: the user goes on typing there.
    if (FAssociate != nullptr && FAssociate->CanFocus()) FAssociate->SetFocus();
    FHeld = ButtonAt(X, Y);
    FPressed = FOver = true;
    // The timer is started before the first step, so if that step's events end the press,
    // StopRepeat finds a timer to kill.
    SetTimer(Handle(), RepeatTimer, ScrollBarRepeatDelay);
    Invalidate();
    Step(FHeld);
  }
  TWinControl::MouseDown(Button, Shift, X, Y);
}

void TCustomUpDown::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FPressed) {
    // Only the button first pressed counts: leaving it pauses the stepping, sliding onto the other
    // one does not switch, and coming back resumes.
    bool over = PtInRect(ButtonRect(FHeld), Point(X, Y));
    if (over != FOver) {
      FOver = over;
      Invalidate();
    }
  }
  TWinControl::MouseMove(Shift, X, Y);
}

void TCustomUpDown::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) StopRepeat();
  TWinControl::MouseUp(Button, Shift, X, Y);
}

void TCustomUpDown::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited handler goes first and gets Key by reference, so if it clears Key no step
  // follows.
  TWinControl::KeyDown(Key, Shift);
  if (!FArrowKeys) return;
  if (Key == VK_UP || Key == VK_RIGHT) Step(btNext);
  else if (Key == VK_DOWN || Key == VK_LEFT) Step(btPrev);
}

void TCustomUpDown::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = FArrowKeys ? static_cast<LRESULT>(DLGC_WANTARROWS) : 0;
      return;
    case WM_TIMER:
      if (Message.WParam != RepeatTimer) break;
      // KillTimer does not remove a WM_TIMER already in the queue, so a tick can still arrive
      // after the press has ended.
      if (!FPressed) {
        KillTimer(Handle(), RepeatTimer);
        return;
      }
      // After the first delay the held button repeats at the faster rate, while the pointer
      // stays on it.
      SetTimer(Handle(), RepeatTimer, ScrollBarRepeatInterval);
      if (FOver) Step(FHeld);
      return;
    case WM_CAPTURECHANGED:
      // LParam is the window gaining the capture; the press is cut short here only when there is
      // one.
      if (Message.LParam == 0) break;
      [[fallthrough]];
    case WM_CANCELMODE:
      StopRepeat();
      break;
    case CM_ENABLEDCHANGED:
      // The inherited handling comes first, then a repaint, because PaintWindow draws the arrows
      // greyed according to Enabled.
      TWinControl::Dispatch(Message);
      Invalidate();
      return;
  }
  TWinControl::Dispatch(Message);
}
