#include "platform/controls/HeaderControl.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Properties.h"
#include "platform/controls/ListModel.h"
#include "platform/graphics/Gdi.h"

const TClassInfo& THeaderControl::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<THeaderControl, TCustomControl>(u"THeaderControl").Property(u"OnSectionClick", &THeaderControl::OnSectionClick).Build();
  return info;
}

namespace {
const bool kRegistered = [] {
  RegisterClasses<THeaderControl>();
  return true;
}();
}  // namespace

void DrawHeaderSection(TCanvas* Canvas, TRect Rect, const String& Text, TAlignment Alignment, bool Pressed) {
  if (Rect.Right <= Rect.Left) return;  // a zero-width column leaves no trace
  Canvas->Brush()->SetColor(clBtnFace);
  Canvas->FillRect(Rect);
  TRect edge = Rect;
  DrawEdge(Canvas->Handle(), &edge, Pressed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
  constexpr Integer kMargin = 4;
  TRect text{Rect.Left + kMargin, Rect.Top + 1, Rect.Right - kMargin, Rect.Bottom - 1};
  if (text.Right <= text.Left) return;
  const Integer width = Canvas->TextWidth(Text);
  Integer x = text.Left;
  if (Alignment == taRightJustify) x = text.Right - width;
  else if (Alignment == taCenter) x = text.Left + (text.Right - text.Left - width) / 2;
  if (Pressed) ++x;
  const Integer y = text.Top + (text.Bottom - text.Top - Canvas->TextHeight(Text)) / 2;
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Font()->SetColor(clBtnText);
  Canvas->TextRect(text, x, y, Text);
}

void THeaderSection::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  FOwner->Invalidate();
}

void THeaderSection::SetWidth(Integer Value) {
  if (Value < 0) Value = 0;
  if (FWidth == Value) return;
  FWidth = Value;
  FOwner->Invalidate();
}

void THeaderSection::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  FOwner->Invalidate();
}

Integer THeaderSection::Left() const {
  Integer x = 0;
  for (Integer i = 0; i < FIndex; ++i) x += FOwner->Sections()->Items(i)->Width();
  return x;
}

THeaderSection* THeaderSections::Add() {
  FItems.push_back(std::make_unique<THeaderSection>(FOwner, Count()));
  FOwner->Invalidate();
  return FItems.back().get();
}

void THeaderSections::Delete(Integer Index) {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  FItems.erase(FItems.begin() + Index);
  for (Integer i = Index; i < Count(); ++i) FItems[i]->FIndex = i;
  FOwner->Invalidate();
}

void THeaderSections::Clear() {
  FItems.clear();
  FOwner->Invalidate();
}

THeaderSection* THeaderSections::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return FItems[Index].get();
}

THeaderControl::THeaderControl(TComponent* AOwner)
    : TCustomControl(AOwner), FSections(std::make_unique<THeaderSections>(this)) {
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque});
  SetBounds(Left(), Top(), 200, 17);
}

THeaderSection* THeaderControl::SectionAt(Integer X) const {
  if (X < 0) return nullptr;
  Integer left = 0;
  for (Integer i = 0; i < FSections->Count(); ++i) {
    THeaderSection* s = FSections->Items(i);
    if (X < left + s->Width()) return s;
    left += s->Width();
  }
  return nullptr;
}

void THeaderControl::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  Integer left = 0;
  for (Integer i = 0; i < FSections->Count(); ++i) {
    THeaderSection* s = FSections->Items(i);
    DrawHeaderSection(canvas, TRect{left, 0, left + s->Width(), ClientHeight()}, s->Text(), s->Alignment(), i == FPressed);
    left += s->Width();
  }
  // The space after the last section is an empty button face, as a header with no section there.
  if (left < ClientWidth()) DrawHeaderSection(canvas, TRect{left, 0, ClientWidth(), ClientHeight()}, String(), taLeftJustify, false);
}

void THeaderControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  THeaderSection* s = SectionAt(X);
  FPressed = s != nullptr ? s->Index() : -1;
  Invalidate();
}

void THeaderControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || FPressed < 0) return;
  const Integer pressed = FPressed;
  FPressed = -1;
  Invalidate();
  // A click counts only when released over the section it started on.
  THeaderSection* s = SectionAt(X);
  if (s != nullptr && s->Index() == pressed && Y >= 0 && Y < Height() && OnSectionClick) OnSectionClick(this, s);
}
