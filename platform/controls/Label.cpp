/*
 * Draws a caption and sizes the control to fit it. Measuring and painting share DoDrawText, where
 * DT_CALCRECT selects measuring, so both treat the caption and its accelerator mark alike. Setters
 * store a value and then repaint, refit through AdjustBounds, or do both, depending on what the
 * value affects. Refitting is held back while the component is being read and is made up for in
 * Loaded. A dialog character that matches the caption's accelerator moves the focus to the control
 * in FFocusControl.
 */
#include "platform/controls/Buttons.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/StdCtrlsText.h"

const TClassInfo& TCustomLabel::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomLabel, TGraphicControl>(u"TCustomLabel").Build();
  return info;
}

const TClassInfo& TLabel::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TLabel, TCustomLabel>(u"TLabel")
          .Property(u"Alignment", &TLabel::Alignment, &TLabel::SetAlignment)
          .Default(taLeftJustify)
          .Property(u"AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
          .Default(true)
          .Property(u"Caption", &TLabel::Caption, &TLabel::SetCaption)
          .Property(u"FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
          .Property(u"Layout", &TLabel::Layout, &TLabel::SetLayout)
          .Default(tlTop)
          .Property(u"ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar)
          .Default(true)
          .Property(u"Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
          .Default(false)
          .Property(u"WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
          .Default(false)
          .Build();
  return info;
}

namespace {
const bool kEnumNames = [] {
  // The order left, right, center is also the order of the flag table that TextFlags indexes by
  // alignment, so the two must change together.
  RegisterEnum<TAlignment>({u"taLeftJustify", u"taRightJustify", u"taCenter"});
  RegisterEnum<TTextLayout>({u"tlTop", u"tlCenter", u"tlBottom"});
  return true;
}();
}  // namespace

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle = FControlStyle + TControlStyle{csOpaque, csReplicatable};
  // This size survives because the inherited SetAutoSize is called below; this class's own would
  // run AdjustBounds and shrink the empty label to the width of one space.
  SetBounds(Left(), Top(), 65, 17);
  // A new label keeps its size until it has a caption to fit.
  TGraphicControl::SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  // The registration lets Notification clear the pointer when the control goes away, so the old
  // control's is withdrawn before the pointer moves on.
  if (FFocusControl != nullptr) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  Invalidate();
  AdjustBounds();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (Transparent() == Value) return;
  if (Value) FControlStyle = FControlStyle - TControlStyle{csOpaque};
  else FControlStyle = FControlStyle + TControlStyle{csOpaque};
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
  TGraphicControl::SetAutoSize(Value);
  AdjustBounds();
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  // AdjustBounds returns at once while csReading or csLoading is set, so the setters called during
  // reading did not refit; this call does it with all properties in place.
  AdjustBounds();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

String TCustomLabel::GetLabelText() { return Caption(); }

Cardinal TCustomLabel::TextFlags() const {
  static constexpr Cardinal Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  return DT_EXPANDTABS | (FWordWrap ? static_cast<Cardinal>(DT_WORDBREAK) : 0u) | Alignments[FAlignment];
}

void TCustomLabel::DoDrawText(TRect& Rect, Cardinal Flags) {
  String text = GetLabelText();
  if (!FShowAccelChar) Flags |= DT_NOPREFIX;
  if (Flags & DT_CALCRECT) {
    // A lone "&" or nothing still measures one line high.
    if (text.empty() || (FShowAccelChar && text == u"&")) text += u' ';
    Rect = MeasureText(Font(), text, Rect, Flags);
    return;
  }
  Flags |= AccelTextFlags(this);
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  if (!Enabled()) {
    // Embossed: a light copy one pixel down and right under the shadow-coloured text.
    TRect light = Rect;
    OffsetRect(light, 1, 1);
    canvas->Font()->SetColor(clBtnHighlight);
    DrawText(canvas->Handle(), text, light, Flags);
    canvas->Font()->SetColor(clBtnShadow);
  }
  DrawText(canvas->Handle(), text, Rect, Flags);
}

void TCustomLabel::Paint() {
  TCanvas* canvas = Canvas();
  TRect client = ClientRect();
  if (!Transparent()) {
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(client);
  }
  // With a clear brush the text is drawn without a box of its own, which a transparent label and
  // the two passes of disabled text rely on.
  canvas->Brush()->SetStyle(bsClear);
  TRect rect = client;
  Cardinal flags = TextFlags();
  if (FLayout != tlTop) {
    // Measuring overwrites the rectangle, so it works on a copy. With a client height of 40 and
    // text 17 high, 23 pixels are spare: tlBottom moves the text down 23, tlCenter 11.
    TRect measured = rect;
    DoDrawText(measured, flags | DT_CALCRECT);
    Integer spare = client.Height() - measured.Bottom;
    OffsetRect(rect, 0, FLayout == tlBottom ? spare : spare / 2);
  }
  DoDrawText(rect, flags);
}

void TCustomLabel::AdjustBounds() {
  if (!AutoSize() || ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) return;
  TRect rect = ClientRect();
  // The alignment bits are removed so that the text is measured from the left edge and rect.Right
  // is its width. Wrapped text is measured within the present width.
  DoDrawText(rect, (TextFlags() & ~static_cast<Cardinal>(DT_CENTER | DT_RIGHT)) | DT_CALCRECT);
  Integer x = Left();
  // Right-justified text keeps its right edge: at Left 100 and Width 65, a text 40 wide moves Left
  // to 125, and the edge stays at 165.
  if (FAlignment == taRightJustify) x += Width() - rect.Right;
  SetBounds(x, Top(), rect.Right, rect.Bottom);
}

void TCustomLabel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
      TGraphicControl::Dispatch(Message);
      // A new caption may measure the same as the old one, so the repaint does not depend on
      // AdjustBounds changing the size.
      Invalidate();
      AdjustBounds();
      return;
    case CM_FONTCHANGED:
      TGraphicControl::Dispatch(Message);
      AdjustBounds();
      return;
    case CM_DIALOGCHAR:
      // CanFocus is asked last, once the key is known to match. Result 1 makes KeyboardDispatch
      // count the character as used, so the focused control does not type it; otherwise the
      // message goes on to the inherited handler.
      if (FFocusControl != nullptr && Enabled() && FShowAccelChar &&
          IsAccel(LoWord(static_cast<DWORD>(Message.WParam)), GetLabelText()) && FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
        return;
      }
      break;
  }
  TGraphicControl::Dispatch(Message);
}
