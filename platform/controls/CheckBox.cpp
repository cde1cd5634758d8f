/*
 * Check boxes and radio buttons are drawn and driven here, without a native button behind them. A
 * shared base turns a mouse press, the space bar, an accelerator or BM_CLICK into a call of
 * Toggle, and the derived controls decide what that does to their state. Mouse and space presses
 * are held in two flags and shown through the pushed look; the release toggles, and a lost focus
 * or WM_CANCELMODE drops the press. Toggle ends in SetState or SetChecked, which store the value,
 * ask for a repaint and then raise Click unless clicks are disabled. Painting runs the other way:
 * the base fills the background, lets the derived class draw its glyph, then places the caption
 * and focus frame. Radio buttons under one parent form a group.
 */
#include <algorithm>

#include "platform/controls/Buttons.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/StdCtrlsText.h"

const TClassInfo& TCustomCheckBox::StaticClassInfo() {
  // The registered parent is TCustomControl, although the C++ base is TCustomCheckControl: that
  // shared layer has no class info of its own here.
  static const TClassInfo info = TClassBuilder<TCustomCheckBox, TCustomControl>(u"TCustomCheckBox").Build();
  return info;
}

const TClassInfo& TCheckBox::StaticClassInfo() {
  // Each Default or Stored call applies to the property named just before it. The defaults have to
  // agree with what a new control holds, such as TabStop, which the check box constructor turns
  // on.
  static const TClassInfo info =
      TClassBuilder<TCheckBox, TCustomCheckBox>(u"TCheckBox")
          .Property(u"Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment)
          .Default(taRightJustify)
          .Property(u"AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed)
          .Default(false)
          .Property(u"Caption", &TCheckBox::Caption, &TCheckBox::SetCaption)
          // State carries the value; Checked is its two-state view and is never written.
          .Property(u"Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
          .Stored(false)
          .Property(u"State", &TCheckBox::State, &TCheckBox::SetState)
          .Default(cbUnchecked)
          .Property(u"TabOrder", &TCheckBox::TabOrder, &TCheckBox::SetTabOrder)
          .Property(u"TabStop", &TCheckBox::TabStop, &TCheckBox::SetTabStop)
          .Default(true)
          .Property(u"WordWrap", &TCheckBox::WordWrap, &TCheckBox::SetWordWrap)
          .Default(false)
          .Property(u"OnEnter", &TCheckBox::OnEnter)
          .Property(u"OnExit", &TCheckBox::OnExit)
          .Property(u"OnKeyDown", &TCheckBox::OnKeyDown)
          .Property(u"OnKeyPress", &TCheckBox::OnKeyPress)
          .Property(u"OnKeyUp", &TCheckBox::OnKeyUp)
          .Build();
  return info;
}

const TClassInfo& TRadioButton::StaticClassInfo() {
  // TabStop defaults to false here, unlike the check box: a radio button starts unchecked, and
  // SetChecked switches TabStop along with the check.
  static const TClassInfo info = TClassBuilder<TRadioButton, TCustomControl>(u"TRadioButton")
                                     .Property(u"Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment)
                                     .Default(taRightJustify)
                                     .Property(u"Caption", &TRadioButton::Caption, &TRadioButton::SetCaption)
                                     .Property(u"Checked", &TRadioButton::Checked, &TRadioButton::SetChecked)
                                     .Default(false)
                                     .Property(u"TabOrder", &TRadioButton::TabOrder, &TRadioButton::SetTabOrder)
                                     .Property(u"TabStop", &TRadioButton::TabStop, &TRadioButton::SetTabStop)
                                     .Default(false)
                                     .Property(u"WordWrap", &TRadioButton::WordWrap, &TRadioButton::SetWordWrap)
                                     .Default(false)
                                     .Property(u"OnEnter", &TRadioButton::OnEnter)
                                     .Property(u"OnExit", &TRadioButton::OnExit)
                                     .Property(u"OnKeyDown", &TRadioButton::OnKeyDown)
                                     .Property(u"OnKeyPress", &TRadioButton::OnKeyPress)
                                     .Property(u"OnKeyUp", &TRadioButton::OnKeyUp)
                                     .Build();
  return info;
}

namespace {
// The constant is there for its initialiser, which registers the enum's names during static
// initialisation; its value carries no information.
const bool kEnumNames = [] {
  RegisterEnum<TCheckBoxState>({u"cbUnchecked", u"cbChecked", u"cbGrayed"});
  return true;
}();

// The classic glyph is 13 pixels square; the caption starts 4 pixels beside it.
constexpr Integer GlyphSize = 13;
constexpr Integer CaptionGap = 4;
}  // namespace

// ---- TCustomCheckControl ------------------------------------------------------------------------

TCustomCheckControl::TCustomCheckControl(TComponent* AOwner) : TCustomControl(AOwner) {
  // csCaptureMouse keeps mouse messages coming while the button is held, even outside the control.
  // MouseMove and MouseUp depend on it to see the pointer leave and to end the press.
  FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csCaptureMouse};
}

void TCustomCheckControl::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomCheckControl::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Invalidate();
}

// The early return matters during a drag: MouseMove calls this for every movement, and only
// crossing the edge of the control should cause a repaint.
void TCustomCheckControl::SetPushed(bool Value) {
  if (FPushed == Value) return;
  FPushed = Value;
  Invalidate();
}

void TCustomCheckControl::Paint() {
  TCanvas* canvas = Canvas();
  TRect client = ClientRect();
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(client);

  // The alignment speaks of the caption, not the glyph: taRightJustify puts the text on the right
  // and so the glyph on the left.
  bool glyphLeft = FAlignment == taRightJustify;
  Integer glyphX = glyphLeft ? client.Left : client.Right - GlyphSize;
  // In a client area 17 pixels high the glyph starts at (17 - 13) / 2 = 2 and covers rows 2 to 14.
  TRect box = Bounds(glyphX, client.Top + (client.Height() - GlyphSize) / 2, GlyphSize, GlyphSize);
  DrawGlyph(canvas, box);

  String text = Caption();
  if (text.empty()) return;
  TRect area = glyphLeft ? TRect(client.Left + GlyphSize + CaptionGap, client.Top, client.Right, client.Bottom)
                         : TRect(client.Left, client.Top, client.Right - GlyphSize - CaptionGap, client.Bottom);
  Cardinal flags = FWordWrap ? static_cast<Cardinal>(DT_WORDBREAK) : static_cast<Cardinal>(DT_SINGLELINE);
  flags |= AccelTextFlags(this);
  canvas->Font()->Assign(Font());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  canvas->Brush()->SetStyle(bsClear);
  // The caption is centred vertically beside the glyph, wrapped or not.
  TRect measured = MeasureText(Font(), text, area, flags);
  // The measured height decides the position: a text 13 high in a 17 pixel client runs from 2 to
  // 15. A text taller than the client gets a negative offset and overhangs at both top and bottom,
  // for example 30 in 17 starts at -6.
  TRect textRect = area;
  textRect.Top = area.Top + (area.Height() - measured.Height()) / 2;
  textRect.Bottom = textRect.Top + measured.Height();
  DrawText(canvas->Handle(), text, textRect, flags);
  // The focus cue stays hidden until the user works the form with the keyboard.
  if (Focused() && !(ControlUIState(this) & UISF_HIDEFOCUS)) {
    // The frame hugs the measured text rather than the whole caption area, one pixel clear of it,
    // and is clipped so that it never leaves the client area.
    TRect focus(textRect.Left, textRect.Top, textRect.Left + measured.Width(), textRect.Bottom);
    InflateRect(focus, 1, 1);
    IntersectRect(focus, focus, client);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->DrawFocusRect(focus);
  }
}

void TCustomCheckControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    // A control that cannot take the focus is still pressed and can still be toggled by the mouse.
    if (CanFocus()) SetFocus();
    FMousePressed = true;
    SetPushed(true);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomCheckControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // A held press shows pushed only while the pointer is over the control.
  if (FMousePressed) SetPushed(PtInRect(ClientRect(), Point(X, Y)));
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomCheckControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The flag ties the release to a press that began here and is still alive. After DoExit or
  // WM_CANCELMODE has cleared it, letting go of the button toggles nothing.
  if (Button == mbLeft && FMousePressed) {
    // The press is ended before Toggle, because Toggle can run the user's click handler, which
    // should find the control released.
    FMousePressed = false;
    SetPushed(false);
    if (PtInRect(ClientRect(), Point(X, Y))) Toggle();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomCheckControl::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited handling comes first because Key is passed by reference: a handler that sets it
  // to 0 keeps the space from pressing the control.
  TCustomControl::KeyDown(Key, Shift);
  // Holding the space bar repeats the key-down message; the flag lets only the first one through.
  if (Key == VK_SPACE && !FSpacePressed) {
    FSpacePressed = true;
    SetPushed(true);
  }
}

void TCustomCheckControl::KeyUp(Word& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // Only a space that went down here toggles, so one pressed in another control and released after
  // the focus moved here has no effect.
  if (Key == VK_SPACE && FSpacePressed) {
    FSpacePressed = false;
    SetPushed(false);
    Toggle();
  }
}

// The matching release may go to another control once the focus has left, so a held press is
// dropped here instead of leaving the glyph pushed.
void TCustomCheckControl::DoExit() {
  FSpacePressed = false;
  FMousePressed = false;
  SetPushed(false);
  TCustomControl::DoExit();
}

void TCustomCheckControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_BUTTON;
      return;
    case BM_CLICK:
      // A click by message is the user's click.
      Toggle();
      return;
    case WM_CANCELMODE:
      // The press ends without a toggle, and the break still hands the message to the inherited
      // handling.
      FMousePressed = false;
      FSpacePressed = false;
      SetPushed(false);
      break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Paint reads the caption, font, enabled state and focus, so the inherited handling takes in
      // the change before the repaint is requested.
      TCustomControl::Dispatch(Message);
      Invalidate();
      return;
    case CM_DIALOGCHAR:
      // The accelerator focuses the control and acts as a press.
      if (IsAccel(LoWord(static_cast<DWORD>(Message.WParam)), Caption()) && CanFocus()) {
        SetFocus();
        // Moving the focus can run handlers that send it elsewhere, so it is checked again before
        // toggling. The character counts as handled either way.
        if (Focused()) Toggle();
        Message.Result = 1;
        return;
      }
      break;
  }
  TCustomControl::Dispatch(Message);
}

// ---- TCustomCheckBox ------------------------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TCustomCheckControl(AOwner) {
  SetBounds(Left(), Top(), 97, 17);
  SetTabStop(true);
}

// Setting the current state again is silent, while a real change from code clicks just as the
// user's does. The field is stored before Click, so a handler reads the new state.
void TCustomCheckBox::SetState(TCheckBoxState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
  if (!ClicksDisabled()) Click();
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Without it a box set to
// grayed by code goes to checked at the next toggle and then alternates between checked and
// unchecked.
void TCustomCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::DrawGlyph(TCanvas* Canvas, const TRect& Box) {
  Cardinal state = DFCS_BUTTONCHECK;
  if (FState != cbUnchecked) state |= DFCS_CHECKED;
  // Grayed shows the tick greyed on the face, as a disabled box does.
  if (FState == cbGrayed || !Enabled()) state |= DFCS_INACTIVE;
  if (Pushed()) state |= DFCS_PUSHED;
  // DrawFrameControl takes a pointer to a modifiable rectangle, so it gets a copy of the const
  // one.
  TRect box = Box;
  DrawFrameControl(Canvas->Handle(), &box, DFC_BUTTON, state);
}

void TCustomCheckBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case BM_GETCHECK:
      Message.Result = FState == cbChecked ? BST_CHECKED : FState == cbGrayed ? BST_INDETERMINATE : BST_UNCHECKED;
      return;
    case BM_SETCHECK: {
      // The window's own check state: no click.
      TCheckBoxState state =
          Message.WParam == BST_CHECKED ? cbChecked : Message.WParam == BST_INDETERMINATE ? cbGrayed : cbUnchecked;
      // The earlier setting is saved and put back rather than simply cleared, so a caller that had
      // already disabled clicks keeps them disabled afterwards.
      bool disabled = ClicksDisabled();
      SetClicksDisabled(true);
      SetState(state);
      SetClicksDisabled(disabled);
      Message.Result = 0;
      return;
    }
  }
  TCustomCheckControl::Dispatch(Message);
}

// ---- TRadioButton -----------------------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* AOwner) : TCustomCheckControl(AOwner) { SetBounds(Left(), Top(), 113, 17); }

// At most one button of a parent stays checked by this route. If A is checked and B is set, B
// stores its state first, then A is called with false: it drops its tab stop, repaints and returns
// before reaching the sibling loop, which ends the recursion. Unchecking therefore raises no
// click.
void TRadioButton::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  // Tab reaches a group of radio buttons at its checked one.
  SetTabStop(Value);
  Invalidate();
  if (!Value) return;
  if (Parent() != nullptr)
    for (Integer i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); sibling != nullptr && sibling != this)
        sibling->SetChecked(false);
  // Click comes after the siblings are cleared, so a handler sees the group with its new single
  // choice.
  if (!ClicksDisabled()) Click();
}

// The user can only check a radio button; toggling one already checked falls out at the start of
// SetChecked without a click.
void TRadioButton::Toggle() { SetChecked(true); }

void TRadioButton::DrawGlyph(TCanvas* Canvas, const TRect& Box) {
  // A sunken circle: two rings, dark above and left, light below and right, around a white well
  // (face while pushed or disabled), and a dot when checked.
  TRect outer = Bounds(Box.Left, Box.Top, GlyphSize - 1, GlyphSize - 1);
  TRect inner = outer;
  InflateRect(inner, -1, -1);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Pushed() || !Enabled() ? clBtnFace : clWindow);
  Canvas->Pen()->SetColor(clBtnShadow);
  // The filled ellipse has to come first, as its fill would cover the inner arcs. Its shadow ring
  // remains visible only above and left, because the next arc paints the lower right half over it.
  Canvas->Ellipse(outer);
  // Arcs run counter-clockwise: from the bottom-left ray to the top-right one is the lower right half.
  auto lowerRight = [&](const TRect& r, TColor color) {
    Canvas->Pen()->SetColor(color);
    Canvas->Arc(r.Left, r.Top, r.Right, r.Bottom, r.Left, r.Bottom, r.Right, r.Top);
  };
  auto upperLeft = [&](const TRect& r, TColor color) {
    Canvas->Pen()->SetColor(color);
    Canvas->Arc(r.Left, r.Top, r.Right, r.Bottom, r.Right, r.Top, r.Left, r.Bottom);
  };
  lowerRight(outer, clBtnHighlight);
  upperLeft(inner, cl3DDkShadow);
  lowerRight(inner, cl3DLight);
  if (!FChecked) return;
  TColor ink = Enabled() ? clWindowText : clGrayText;
  Canvas->Pen()->SetColor(ink);
  Canvas->Brush()->SetColor(ink);
  // For a box at (0, 2) the outer circle spans (0, 2) to (12, 14), its centre is (6, 8) and the
  // dot fills (4, 6) to (8, 10).
  TPoint centre = CenterPoint(outer);
  Canvas->Ellipse(centre.X - 2, centre.Y - 2, centre.X + 2, centre.Y + 2);
}

void TRadioButton::KeyDown(Word& Key, TShiftState Shift) {
  TCustomCheckControl::KeyDown(Key, Shift);
  bool forward = Key == VK_DOWN || Key == VK_RIGHT;
  bool backward = Key == VK_UP || Key == VK_LEFT;
  if ((!forward && !backward) || Parent() == nullptr) return;
  // The arrows move round the radio buttons of this parent, in tab order, checking the one reached.
  std::vector<TWinControl*> order;
  Parent()->GetTabOrderList(order);
  std::vector<TRadioButton*> group;
  // Controls with a different parent are left out, as are buttons that cannot take the focus. This
  // button is kept regardless, so that its own place can be found.
  for (TWinControl* control : order)
    if (auto* radio = dynamic_cast<TRadioButton*>(control);
        radio != nullptr && radio->Parent() == Parent() && (radio == this || radio->CanFocus()))
      group.push_back(radio);
  auto self = std::find(group.begin(), group.end(), this);
  if (group.size() < 2 || self == group.end()) return;
  std::size_t index = static_cast<std::size_t>(self - group.begin());
  // Both directions wrap. With three buttons, forward from index 2 gives 3 % 3 = 0 and backward
  // from 0 gives (0 + 3 - 1) % 3 = 2; adding the size first keeps the unsigned index from going
  // below zero.
  std::size_t next = forward ? (index + 1) % group.size() : (index + group.size() - 1) % group.size();
  // Zero marks the key as used. A button alone in its group returned earlier and leaves the key to
  // others.
  Key = 0;
  group[next]->SetFocus();
  group[next]->SetChecked(true);
}

void TRadioButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // The arrows stay with the group instead of moving the focus through the form.
      Message.Result = DLGC_BUTTON | DLGC_RADIOBUTTON | DLGC_WANTARROWS;
      return;
    case BM_GETCHECK:
      Message.Result = FChecked ? BST_CHECKED : BST_UNCHECKED;
      return;
    case BM_SETCHECK:
      // The window's own check state: siblings and click untouched.
      if (FChecked != (Message.WParam == BST_CHECKED)) {
        FChecked = Message.WParam == BST_CHECKED;
        Invalidate();
      }
      Message.Result = 0;
      return;
  }
  TCustomCheckControl::Dispatch(Message);
}
