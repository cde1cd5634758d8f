// TSpeedButton: group rules for Down, the mouse press, and the classic face with glyph and caption.

#include "platform/controls/SpeedButton.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/DrawText.h"

const TClassInfo& TSpeedButton::StaticClassInfo() {
  // The lambda runs once, on the first call; later calls return the same object.
  static const TClassInfo info = [] {
    RegisterEnum<TButtonLayout>({u"blGlyphLeft", u"blGlyphRight", u"blGlyphTop", u"blGlyphBottom"});
    return TClassBuilder<TSpeedButton, TGraphicControl>(u"TSpeedButton")
        .Property(u"AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp)
        .Default(false)
        .Property(u"Caption", &TSpeedButton::CaptionValue, &TSpeedButton::SetCaption)
        .Property(u"Down", &TSpeedButton::Down, &TSpeedButton::SetDown)
        .Default(false)
        .Property(u"Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat)
        .Default(false)
        .Property(u"GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex)
        .Default(0)
        .Property(u"Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout)
        .Default(blGlyphLeft)
        .Property(u"NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs)
        .Default(1)
        .Property(u"Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing)
        .Default(4)
        .Build();
  }();
  return info;
}

// FGlyph is created here and never left null, since Paint calls it without a check.
TSpeedButton::TSpeedButton(TComponent* AOwner) : TPressButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks, csSetCaption};
  SetBounds(Left(), Top(), 23, 22);
  SetParentColor(false);
  SetColor(clBtnFace);
}

TSpeedButton::~TSpeedButton() = default;

// Visits the other speed buttons under the same parent that share this button's non-zero
// GroupIndex. Index 0 means ungrouped, so it must stop early or unrelated buttons would act as one
// group. The loop goes by index, so Action must not add, remove or reorder the parent's controls.
template <class F>
void TSpeedButton::ForEachInGroup(F&& Action) {
  TWinControl* parent = Parent();
  if (!parent || FGroupIndex == 0) return;
  for (Integer i = 0; i < parent->ControlCount(); ++i) {
    auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
    if (other && other != this && other->FGroupIndex == FGroupIndex) Action(other);
  }
}

void TSpeedButton::SetGroupIndex(Integer Value) {
  if (FGroupIndex == Value) return;
  // Stored before the siblings are visited, because ForEachInGroup matches on the new index.
  FGroupIndex = Value;
  if (FGroupIndex == 0) {
    SetDown(false);
    return;
  }
  // Joining a group whose rules differ: adopt its AllowAllUp, and stay down only if nobody else is.
  ForEachInGroup([this](TSpeedButton* other) {
    FAllowAllUp = other->FAllowAllUp;
    if (other->FDown && FDown) {
      // Written directly because SetDown refuses to raise a button when AllowAllUp is off, and
      // this one has to give way to the sibling already down.
      FDown = false;
      Invalidate();
    }
  });
}

void TSpeedButton::SetDown(bool Value) {
  // Only a grouped button keeps a down state.
  if (FGroupIndex == 0) Value = false;
  if (FDown == Value) return;
  // Raising the group's only down button needs AllowAllUp.
  if (FDown && !FAllowAllUp) return;
  // Set before the siblings are raised; from here this button is the one the group keeps down.
  FDown = Value;
  if (FDown)
    ForEachInGroup([](TSpeedButton* other) {
      // The siblings' fields are cleared directly, as their own SetDown(false) would be refused in
      // a group without AllowAllUp.
      if (other->FDown) {
        other->FDown = false;
        other->Invalidate();
      }
    });
  Invalidate();
}

// The flag belongs to the group, so it is copied to each sibling. It goes into the field because
// calling the siblings' setters would call back here without end.
void TSpeedButton::SetAllowAllUp(bool Value) {
  FAllowAllUp = Value;
  ForEachInGroup([Value](TSpeedButton* other) { other->FAllowAllUp = Value; });
}

void TSpeedButton::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* Value) {
  // Value itself is not kept. Null puts in a fresh bitmap rather than clearing the pointer, so
  // FGlyph stays usable.
  if (Value)
    FGlyph->Assign(Value);
  else
    FGlyph = std::make_unique<TBitmap>();
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(Integer Value) {
  // Values outside 1..4 are ignored. Paint divides by this count, so it must not reach zero, and
  // GlyphIndex knows four states.
  if (Value < 1 || Value > 4 || FNumGlyphs == Value) return;
  FNumGlyphs = Value;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::SetSpacing(Integer Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  Invalidate();
}

void TSpeedButton::Click() {
  // A click on a grouped button toggles it down, or up again when the group allows all up.
  if (FGroupIndex != 0) {
    // The state changes before the inherited Click, so whatever that runs sees the new Down. A
    // down button in a group without AllowAllUp stays down, but the click is still passed on.
    if (!FDown)
      SetDown(true);
    else if (FAllowAllUp)
      SetDown(false);
  }
  TGraphicControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  // Enabled is read after the inherited call, so a change made during it decides whether the press
  // begins.
  if (Button == mbLeft && Enabled()) {
    BeginPress();
  }
}

void TSpeedButton::Dispatch(TMessage& Message) {
  // These messages change things Paint reads, so they ask for a repaint; each message still goes
  // on to the base class afterwards.
  switch (Message.Msg) {
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      Invalidate();
      break;
    default:
      break;
  }
  TPressButton::Dispatch(Message);
}

// Picks the cell of the glyph strip for the current state; disabled wins over pressed, and pressed
// over down. A state without its own cell uses the first: with two glyphs, disabled gives 1 but
// pressed gives 2, which falls back to 0.
Integer TSpeedButton::GlyphIndex() const {
  Integer index = 0;
  if (!Enabled())
    index = 1;
  else if (Pressed())
    index = 2;
  else if (FDown)
    index = 3;
  return index < FNumGlyphs ? index : 0;
}

void TSpeedButton::Paint() {
  TCanvas* canvas = Canvas();
  TRect rect(0, 0, Width(), Height());
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(rect);
  PaintEdge(canvas, rect, FFlat, FDown);
  const Integer shift = Pressed() || FDown ? 1 : 0;

  // Glyph and caption as one block centred on the face, placed side by side or stacked.
  const Integer glyphW = FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs;
  const Integer glyphH = FGlyph->Empty() ? 0 : FGlyph->Height();
  const String caption = const_cast<TSpeedButton*>(this)->Caption();
  // Set before measuring, since DT_CALCRECT sizes the text with the canvas's current font and the
  // drawing below must match it.
  canvas->SetFont(Font());
  TRect textRect(0, 0, 0, 0);
  const Cardinal textFlags = DT_SINGLELINE | AccelTextFlags(this);
  if (!caption.empty()) DrawText(canvas->Handle(), caption, textRect, textFlags | DT_CALCRECT);
  const Integer textW = textRect.Width(), textH = textRect.Height();
  // Spacing counts only between two visible things; a lone glyph or caption is centred without it.
  const Integer gap = glyphW > 0 && textW > 0 ? FSpacing : 0;
  const bool across = FLayout == blGlyphLeft || FLayout == blGlyphRight;
  const Integer blockW = across ? glyphW + gap + textW : std::max(glyphW, textW);
  const Integer blockH = across ? std::max(glyphH, textH) : glyphH + gap + textH;
  // A 16x16 glyph left of a 30x13 caption with spacing 4 makes a 50x16 block. On an 80x22 button
  // it starts at (15, 3), which puts the caption at (35, 4); pressed or down, both move by one
  // pixel.
  const Integer x0 = (Width() - blockW) / 2 + shift, y0 = (Height() - blockH) / 2 + shift;
  TPoint glyphAt, textAt;
  switch (FLayout) {
    case blGlyphLeft:
      glyphAt = TPoint(x0, y0 + (blockH - glyphH) / 2);
      textAt = TPoint(x0 + glyphW + gap, y0 + (blockH - textH) / 2);
      break;
    case blGlyphRight:
      textAt = TPoint(x0, y0 + (blockH - textH) / 2);
      glyphAt = TPoint(x0 + textW + gap, y0 + (blockH - glyphH) / 2);
      break;
    case blGlyphTop:
      glyphAt = TPoint(x0 + (blockW - glyphW) / 2, y0);
      textAt = TPoint(x0 + (blockW - textW) / 2, y0 + glyphH + gap);
      break;
    case blGlyphBottom:
      textAt = TPoint(x0 + (blockW - textW) / 2, y0);
      glyphAt = TPoint(x0 + (blockW - glyphW) / 2, y0 + textH + gap);
      break;
  }
  if (glyphW > 0) {
    const Integer index = GlyphIndex();
    // The bottom-left pixel of the first cell names the transparent colour for every state, so the
    // other cells must use the same background.
    const TColor transparent = FGlyph->Canvas()->Pixels(0, glyphH - 1);
    canvas->BrushCopy(TRect(glyphAt.X, glyphAt.Y, glyphAt.X + glyphW, glyphAt.Y + glyphH), FGlyph.get(),
                      TRect(index * glyphW, 0, (index + 1) * glyphW, glyphH), transparent);
  }
  if (textW > 0) {
    // A clear brush keeps the text from filling its box over the face already painted.
    canvas->Brush()->SetStyle(bsClear);
    TRect box(textAt.X, textAt.Y, textAt.X + textW, textAt.Y + textH);
    if (!Enabled()) {
      // The engraved look of disabled text: a highlight copy below-right, the grey text on top.
      TRect lit = box;
      OffsetRect(lit, 1, 1);
      canvas->Font()->SetColor(clBtnHighlight);
      DrawText(canvas->Handle(), caption, lit, textFlags);
      canvas->Font()->SetColor(clBtnShadow);
    }
    // Shared by both states: enabled text keeps the font's own colour, disabled text has just been
    // switched to the shadow colour.
    DrawText(canvas->Handle(), caption, box, textFlags);
  }
}
