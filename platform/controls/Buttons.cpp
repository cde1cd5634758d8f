// TButtonControl and TButton: clicking by mouse, Space, Enter/Esc through the form's dialog keys,
// accelerators and BM_CLICK; the classic push-button face.

#include "platform/controls/Buttons.h"

#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/StringUtils.h"

// ---- TButtonControl ------------------------------------------------------------------------

const TClassInfo& TButtonControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TButtonControl, TCustomControl>(u"TButtonControl").Build();
  return info;
}

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
  // csCaptureMouse keeps mouse messages coming while the button is held, which MouseMove and
  // MouseUp need to notice that the pointer has left.
  FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csCaptureMouse};
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TButtonControl::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Invalidate();
}

void TButtonControl::SetPressed(bool Value) {
  // MouseMove calls this for every move of a held button, so an unchanged state must not cause a
  // repaint.
  if (FPressed == Value) return;
  FPressed = Value;
  Invalidate();
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    FMouseDown = true;
    SetPressed(true);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Only the look follows the pointer: sliding off releases the face and sliding back presses it
  // again, while FMouseDown stays set until the button goes up.
  if (FMouseDown) SetPressed(PtInRect(TRect(0, 0, Width(), Height()), TPoint(X, Y)));
  TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Decided before FMouseDown is cleared below, and from the release point, so a press that ends
  // outside does not click.
  const bool click = Button == mbLeft && FMouseDown && PtInRect(TRect(0, 0, Width(), Height()), TPoint(X, Y));
  if (Button == mbLeft) {
    FMouseDown = false;
    SetPressed(false);
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // Click comes last, when the button is already released and its mouse-up event has fired, so a
  // handler that opens a dialog does not leave the face pressed.
  if (click) Click();
}

void TButtonControl::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Key is tested after the inherited call, so a key handler that sets it to 0 keeps Space from
  // pressing the button. Space is also ignored while the mouse holds the button, which would
  // otherwise click twice.
  if (Key == VK_SPACE && !FMouseDown) {
    FSpaceDown = true;
    SetPressed(true);
  }
}

void TButtonControl::KeyUp(Word& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // FSpaceDown proves that the press began here; a Space pressed in another control and released
  // after the focus arrived does nothing.
  if (Key == VK_SPACE && FSpaceDown) {
    FSpaceDown = false;
    SetPressed(false);
    Click();
  }
}

void TButtonControl::DoExit() {
  // Leaving the button gives up a Space press without a click, because the key-up will go
  // elsewhere. A mouse press keeps its look until MouseUp or WM_CANCELMODE.
  FSpaceDown = false;
  if (!FMouseDown) SetPressed(false);
  TCustomControl::DoExit();
}

void TButtonControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CANCELMODE:
      // Both kinds of press are dropped without a click, and the message still goes on to the base
      // class.
      FMouseDown = false;
      FSpaceDown = false;
      SetPressed(false);
      break;
    case BM_CLICK:
      Click();
      return;
    case BM_GETSTATE:
      Message.Result = static_cast<LRESULT>((GetChecked() ? WPARAM(BST_CHECKED) : 0) | (FPressed ? WPARAM(BST_PUSHED) : 0) |
                                           (Focused() ? WPARAM(BST_FOCUS) : 0));
      return;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
      Invalidate();
      break;
    default:
      break;
  }
  TCustomControl::Dispatch(Message);
}

// ---- TButton -------------------------------------------------------------------------------

bool IsButtonDialogKey(const TMessage& Message, bool Active, bool Cancel) {
  const Word key = LoWord(Message.WParam);
  // Shift+Enter or Ctrl+Esc therefore stays available to others, even for the active or the cancel
  // button.
  return ((key == VK_RETURN && Active) || (key == VK_ESCAPE && Cancel)) && KeyDataToShiftState(Message.LParam).Empty();
}

const TClassInfo& TButton::StaticClassInfo() {
  static const TClassInfo info = [] {
    return TClassBuilder<TButton, TButtonControl>(u"TButton")
        .Property(u"Cancel", &TButton::Cancel, &TButton::SetCancel)
        .Default(false)
        .Property(u"Caption", &TButton::CaptionValue, &TButton::SetCaption)
        .Property(u"Default", &TButton::Default, &TButton::SetDefault)
        .Default(false)
        .Property(u"ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
        .Default(mrNone)
        .Property(u"WordWrap", &TButton::WordWrap, &TButton::SetWordWrap)
        .Default(false)
        .Build();
  }();
  return info;
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) { SetBounds(Left(), Top(), 75, 25); }

void TButton::SetDefault(bool Value) {
  if (FDefault == Value) return;
  FDefault = Value;
  // Without a focused button the default one is the active one.
  TCustomForm* form = GetParentForm(this);
  TWinControl* focused = form ? form->ActiveControl() : nullptr;
  // While some button has the focus, the active state belongs to that one, and the new default
  // takes effect at the next CM_FOCUSCHANGED.
  if (!dynamic_cast<TButton*>(focused)) SetActive(Value);
}

void TButton::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  Invalidate();
}

void TButton::Click() {
  // The result is set before the inherited Click, so that an OnClick handler has the last word and
  // can put it back to mrNone to keep a modal form open.
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TButtonControl::Click();
}

void TButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGKEY:
      // CanFocus keeps a disabled or hidden button from answering; the key then goes on to the
      // base class. A result of 1 reports it as handled.
      if (IsButtonDialogKey(Message, FActive, FCancel) && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
      }
      break;
    case CM_DIALOGCHAR:
      if (IsAccel(LoWord(Message.WParam), Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
      }
      break;
    case CM_FOCUSCHANGED: {
      auto* sender = reinterpret_cast<TWinControl*>(Message.LParam);
      // When the focus goes to a button, only that one becomes active; when it goes to anything
      // else, such as an edit box, the default button does.
      SetActive(dynamic_cast<TButton*>(sender) ? sender == this : FDefault);
      break;
    }
    case WM_GETDLGCODE:
      Message.Result = DLGC_BUTTON | (FActive ? LRESULT(DLGC_DEFPUSHBUTTON) : LRESULT(DLGC_UNDEFPUSHBUTTON));
      return;
    default:
      break;
  }
  TButtonControl::Dispatch(Message);
}

void TButton::Paint() {
  TCanvas* canvas = Canvas();
  TRect rect(0, 0, Width(), Height());
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(rect);
  // The active button wears a dark frame around its face.
  if (FActive) {
    canvas->Brush()->SetColor(clWindowFrame);
    canvas->FrameRect(rect);
    InflateRect(rect, -1, -1);
  }
  DrawFrameControl(canvas->Handle(), &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (Pressed() ? Cardinal(DFCS_PUSHED) : 0));

  // DT_VCENTER works for a single line only, so wrapped text is centred by hand below.
  Cardinal format = DT_CENTER | DT_NOCLIP | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
  format |= AccelTextFlags(this);
  TRect text = rect;
  InflateRect(text, -4, -4);
  if (WordWrap()) {
    TRect measure = text;
    canvas->Font()->Assign(Font());
    DrawText(canvas->Handle(), Caption(), measure, format | DT_CALCRECT);
    // A free height of 42 and a measured height of 26 move the text down by 8.
    text.Top += (text.Height() - measure.Height()) / 2;
  }
  if (Pressed()) OffsetRect(text, 1, 1);
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetStyle(bsClear);
  const String caption = Caption();
  if (Enabled()) {
    DrawText(canvas->Handle(), caption, text, format);
  } else {
    // Disabled text is embossed: a highlight copy one pixel down-right under a shadow copy.
    TRect shifted = text;
    OffsetRect(shifted, 1, 1);
    canvas->Font()->SetColor(clBtnHighlight);
    DrawText(canvas->Handle(), caption, shifted, format);
    canvas->Font()->SetColor(clBtnShadow);
    DrawText(canvas->Handle(), caption, text, format);
  }
  if (Focused() && !(ControlUIState(this) & UISF_HIDEFOCUS)) {
    TRect focus = rect;
    InflateRect(focus, -3, -3);
    // The brush was cleared for the text and has to be solid again for the focus frame.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->DrawFocusRect(focus);
  }
}
