// TiCheckBox: properties, input and painting.

#include "charting/base/iCheckBox.h"

#include "charting/base/iDrawing.h"
#include "platform/controls/ControlMessages.h"

const TClassInfo& TiCheckBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiCheckBox;
    return TClassBuilder<C, TiCustomComponent>(u"TiCheckBox")
        .Property(u"Caption", &C::Caption, &C::SetCaption)
        .Property(u"Checked", &C::Checked, &C::SetChecked)
        .Property(u"Alignment", &C::Alignment, &C::SetAlignment)
        .Default(taRightJustify)
        .Property(u"AutoSize", &C::AutoSize, &C::SetAutoSize)
        .Default(true)
        .Property(u"BackGroundColor", &C::BackGroundColor, &C::SetBackGroundColor)
        .Idents(ColorToIdent, IdentToColor)
        .Default(clBtnFace)
        .Redeclare(u"Font")
        .Redeclare(u"TabStop")
        .Default(true)
        .Redeclare(u"Width")
        .Default(97)
        .Redeclare(u"Height")
        .Default(17)
        .Property(u"OnChange", &C::OnChange)
        .Property(u"OnChangeUser", &C::OnChangeUser)
        .Build();
  }();
  return info;
}

TiCheckBox::TiCheckBox(TComponent* AOwner) : TiCustomComponent(AOwner) {
  // These are the values the class info declares as defaults (97, 17 and true), so a change here
  // needs the same change there.
  SetBounds(Left(), Top(), 97, 17);
  SetTabStop(true);
}

void TiCheckBox::SetChecked(bool Value) {
  // An equal value leaves before OnRequestEdit, so setting the current state again asks nobody and
  // raises no event.
  if (Value == FChecked) return;
  bool canEdit = true;
  // A handler refuses the change by clearing canEdit; the field, the picture and the events are
  // then left alone.
  if (OnRequestEdit) OnRequestEdit(this, u"Checked", canEdit);
  if (!canEdit) return;
  // Stored before the notifications, so a handler that reads Checked() sees the new state.
  FChecked = Value;
  RequestRepaint();
  DoChange();
  OPCPropertyChange(u"Checked", Variant(Value));
}

void TiCheckBox::DoChange() {
  if (GetLoading()) return;
  if (OnChangeProtected) OnChangeProtected(this, u"Checked");
  if (OnChange) OnChange(this);
  if (FUserGenerated && OnChangeUser) OnChangeUser(this);
}

void TiCheckBox::ToggleByUser() {
  // The flag is up only while SetChecked runs, which is how DoChange tells a user's change from a
  // program's. It is lowered on an exception too; otherwise the next change made by code would
  // also raise OnChangeUser.
  FUserGenerated = true;
  try {
    SetChecked(!FChecked);
  } catch (...) {
    FUserGenerated = false;
    throw;
  }
  FUserGenerated = false;
}

void TiCheckBox::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  DoAutoSize();
  RequestRepaint();
}

void TiCheckBox::SetAlignment(TLeftRight Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  // No resizing here: the measured width and height don't depend on the side the text stands on.
  RequestRepaint();
}

void TiCheckBox::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  DoAutoSize();
  RequestRepaint();
}

void TiCheckBox::Loaded() {
  TiCustomComponent::Loaded();
  // DoAutoSize returns early while the control is loading, so a caption or font read from a form
  // is measured here, after the base class has finished its own part.
  DoAutoSize();
}

void TiCheckBox::Dispatch(TMessage& Message) {
  TiCustomComponent::Dispatch(Message);
  if (Message.Msg == CM_FONTCHANGED) {
    DoAutoSize();
    RequestRepaint();
  }
}

void TiCheckBox::DoAutoSize() {
  // FDoingAutoSize stops a second sizing from starting inside the first, should SetBounds lead
  // back here.
  if (!FAutoSize || GetLoading() || FDoingAutoSize) return;
  FDoingAutoSize = true;
  try {
    // A one-pixel bitmap is enough, since its canvas only measures text and nothing is drawn on
    // it.
    TBitmap scratch;
    scratch.SetWidth(1);
    scratch.SetHeight(1);
    scratch.Canvas()->SetFont(Font());
    // The 20 covers the 18 pixels before the text in iPaintTo (a 13-pixel box and a gap of 5) and
    // 2 spare: a caption 40 pixels wide gives a width of 60.
    const Integer width = scratch.Canvas()->TextWidth(FCaption) + 20;
    const Integer height = scratch.Canvas()->TextHeight(FCaption) + 4;
    // With the text on the left the box stays where it was: the right edge is kept.
    const Integer left = FAlignment == taLeftJustify ? Left() + Width() - width : Left();
    // With the text on the left, a control at 100 that shrinks from 97 to 60 moves to 137, and its
    // right edge stays at 197.
    SetBounds(left, Top(), width, height);
  } catch (...) {
    FDoingAutoSize = false;
    throw;
  }
  FDoingAutoSize = false;
}

// ---- input -------------------------------------------------------------------------------------

void TiCheckBox::iKeyDown(Word& Key, TShiftState) {
  if (Key != VK_SPACE) return;
  // Space only arms the box; the toggle waits for the release. Dropping a mouse press in progress
  // keeps the two from toggling twice.
  FKeyDown = true;
  FMouseDown = false;
  RequestRepaint();
}

void TiCheckBox::iKeyUp(Word& Key, TShiftState) {
  // A release without a press seen here, as when Space went down in another control, does nothing.
  if (Key != VK_SPACE || !FKeyDown) return;
  FKeyDown = false;
  ToggleByUser();
}

void TiCheckBox::iMouseDown(TMouseButton Button, TShiftState, Integer, Integer) {
  if (Button != mbLeft) return;
  if (CanFocus()) SetFocus();
  FMouseDown = true;
  RequestRepaint();
}

void TiCheckBox::iMouseUp(TMouseButton, TShiftState, Integer X, Integer Y) {
  if (!FMouseDown) return;
  RequestRepaint();
  // Cleared before the toggle, so handlers that run inside it find the press already over.
  FMouseDown = false;
  // Letting go outside the control cancels the press. The right and bottom edges are exclusive: at
  // width 97 the last X that counts is 96.
  if (X >= 0 && Y >= 0 && X < Width() && Y < Height()) ToggleByUser();
}

void TiCheckBox::iDoSetFocus() {
  TiCustomComponent::iDoSetFocus();
  RepaintNow();
}

void TiCheckBox::iDoKillFocus() {
  // No base call: its left-button release would toggle a box pressed when the focus went.
  FHasFocus = false;
  // Both pending presses are dropped, so a release that arrives later finds nothing to toggle.
  FMouseDown = false;
  FKeyDown = false;
  RequestRepaint();
}

// ---- painting ----------------------------------------------------------------------------------

void TiCheckBox::iPaintTo(TCanvas* Canvas) {
  SetTransparent(true);
  DrawBackGround(Canvas, BackGroundColor());
  Canvas->SetFont(Font());
  const Integer textWidth = Canvas->TextWidth(FCaption);
  const Integer textHeight = Canvas->TextHeight(FCaption);
  const Integer midY = Height() / 2;
  // With a height of 17 and text 13 high, midY is 8, the text starts at 1 and the box spans 1 to
  // 14.
  const Integer textTop = midY - textHeight / 2 - 1;
  TRect box, text;
  if (FAlignment == taRightJustify) {
    box = TRect(0, midY - 7, 13, midY + 6);
    text = TRect(18, textTop, 18 + textWidth, textTop + textHeight);
  } else {
    box = TRect(Width() - 13, midY - 7, Width(), midY + 6);
    text = TRect(1, textTop, 1 + textWidth, textTop + textHeight);
  }

  Canvas->Brush()->SetStyle(bsSolid);
  // A held or disabled box takes the background colour instead of white, which is the only sign of
  // a press before the release.
  Canvas->Brush()->SetColor(FMouseDown || FKeyDown || !Enabled() ? BackGroundColor() : clWhite);
  Canvas->FillRect(box);
  iDrawBevel(Canvas, box, 0);

  Canvas->Brush()->SetStyle(bsClear);
  iDrawText(Canvas, FCaption, text, BackGroundColor(), Enabled(), itfLeft | itfVCenter);

  if (FChecked) {
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    // The tick is one line drawn three times, each a pixel higher, to make it three pixels thick.
    // With the box at 0 and midY 8 the first pass runs (3,8), (5,10), (10,5).
    const Integer l = box.Left;
    for (Integer up = 0; up < 3; ++up)
      Canvas->Polyline({TPoint(l + 3, midY - up), TPoint(l + 5, midY + 2 - up), TPoint(l + 10, midY - 3 - up)});
  }

  if (FHasFocus) {
    // The frame stands just outside the text and is then cut to the control, because an autosized
    // height leaves little room around the caption.
    TRect focus(text.Left - 1, text.Top - 1, text.Right + 1, text.Bottom + 2);
    focus.Left = std::max<Integer>(focus.Left, 0);
    focus.Top = std::max<Integer>(focus.Top, 0);
    focus.Right = std::min(focus.Right, Width());
    focus.Bottom = std::min(focus.Bottom, Height());
    Canvas->Font()->SetColor(clWhite);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBlack);
    Canvas->DrawFocusRect(focus);
  }
}
