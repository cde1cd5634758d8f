/*
 * Draws a framed box with its caption set into the top line and keeps child controls inside that
 * frame. Paint and AdjustClientRect both work from CaptionHeight, so the drawn frame and the room
 * left for children follow the same font. Dispatch repaints when the text, font or enabled state
 * changes, and turns the caption's accelerator into a focus move.
 */
#include "platform/controls/Buttons.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/StdCtrlsText.h"

const TClassInfo& TCustomGroupBox::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomGroupBox, TCustomControl>(u"TCustomGroupBox").Build();
  return info;
}

const TClassInfo& TGroupBox::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TGroupBox, TCustomGroupBox>(u"TGroupBox")
                                     .Property(u"Caption", &TGroupBox::Caption, &TGroupBox::SetCaption)
                                     .Property(u"TabOrder", &TGroupBox::TabOrder, &TGroupBox::SetTabOrder)
                                     .Property(u"TabStop", &TGroupBox::TabStop, &TGroupBox::SetTabStop)
                                     .Default(false)
                                     .Build();
  return info;
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                                csReplicatable, csParentBackground};
  SetBounds(Left(), Top(), 185, 105);
}

// The height comes from the font alone, so a box with an empty caption still reserves the line.
Integer TCustomGroupBox::CaptionHeight() { return MeasureFont(Font()).tmHeight; }

void TCustomGroupBox::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  Rect.Top += CaptionHeight();
  InflateRect(Rect, -1, -1);
  // With a 16-pixel caption, (0, 0, 185, 105) ends as (2, 18, 183, 103) in 3D and (1, 17, 184,
  // 104) when flat.
  if (Ctl3D()) InflateRect(Rect, -1, -1);
}

void TCustomGroupBox::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  Integer h = CaptionHeight();
  // The frame runs through the middle of the caption line.
  TRect frame(0, h / 2 - 1, Width(), Height());
  if (Ctl3D()) {
    // Etched: a highlight frame one pixel down-right under a shadow frame.
    ++frame.Left;
    ++frame.Top;
    canvas->Brush()->SetColor(clBtnHighlight);
    canvas->FrameRect(frame);
    // With h = 16 the highlight starts at (1, 8) and the shadow at (0, 7).
    OffsetRect(frame, -1, -1);
    canvas->Brush()->SetColor(clBtnShadow);
  } else {
    canvas->Brush()->SetColor(clWindowFrame);
  }
  canvas->FrameRect(frame);
  String text = Caption();
  if (text.empty()) return;
  // The caption on the control's colour, interrupting the frame's top line.
  TRect r(8, 0, 8, h);
  const Cardinal flags = DT_SINGLELINE | AccelTextFlags(this);
  // DT_CALCRECT draws nothing; it widens r to the text, so the second call covers just that
  // stretch of the frame.
  DrawText(canvas->Handle(), text, r, flags | DT_CALCRECT);
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
  // The grey lasts for this painting; the next one assigns Font() again.
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  DrawText(canvas->Handle(), text, r, flags);
}

void TCustomGroupBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
      TCustomControl::Dispatch(Message);
      // The caption's height decides where the children start.
      if (Message.Msg == CM_FONTCHANGED) Realign();
      Invalidate();
      return;
    case CM_DIALOGCHAR:
      // Its accelerator moves the focus to the first child that takes it.
      if (IsAccel(LoWord(static_cast<DWORD>(Message.WParam)), Caption()) && CanFocus()) {
        SelectNext(nullptr, true, true);
        Message.Result = 1;
        return;
      }
      break;
  }
  TCustomControl::Dispatch(Message);
}
