/*
 * Implements a bottom strip that paints either one simple text or a row of panels, plus a size
 * grip. Panel setters report through Changed, and TStatusPanels::Update answers by invalidating
 * the whole bar; the bar's own setters invalidate directly. Paint and outside callers both get
 * panel positions from PanelRect, which derives them from the widths on every call, so no layout
 * is cached. GripRect likewise serves both painting and hit testing, so the grip reacts exactly
 * where it is drawn.
 */
#include "platform/controls/StatusBar.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/Forms.h"
#include "platform/controls/ScrollBarArt.h"
#include "platform/graphics/Gdi.h"

// The defaults given here repeat the field initialisers in the header, so change both together.
// Text and Width are published without one.
const TClassInfo& TStatusPanel::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TStatusPanel, TCollectionItem>(u"TStatusPanel")
                                     .Property(u"Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment)
                                     .Default(taLeftJustify)
                                     .Property(u"Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel)
                                     .Default(pbLowered)
                                     .Property(u"Style", &TStatusPanel::Style, &TStatusPanel::SetStyle)
                                     .Default(psText)
                                     .Property(u"Text", &TStatusPanel::Text, &TStatusPanel::SetText)
                                     .Property(u"Width", &TStatusPanel::Width, &TStatusPanel::SetWidth)
                                     .Build();
  return info;
}

const TClassInfo& TStatusPanels::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TStatusPanels, TOwnedCollection>(u"TStatusPanels").Build();
  return info;
}

const TClassInfo& TStatusBar::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TStatusBar, TCustomControl>(u"TStatusBar")
                                     .Property(u"Panels", &TStatusBar::Panels, &TStatusBar::SetPanels)
                                     .Property(u"SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel)
                                     .Default(false)
                                     .Property(u"SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
                                     .Property(u"SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip)
                                     .Default(true)
                                     .Property(u"OnDrawPanel", &TStatusBar::OnDrawPanel)
                                     .Build();
  return info;
}

namespace {
// A namespace-scope initialiser, so the names are registered during static initialisation. They
// are listed in the order the enumerators are declared.
const bool kEnumNames = [] {
  RegisterEnum<TStatusPanelBevel>({u"pbNone", u"pbLowered", u"pbRaised"});
  RegisterEnum<TStatusPanelStyle>({u"psText", u"psOwnerDraw"});
  return true;
}();

constexpr Integer kGripSize = 16;
constexpr Integer kMargin = 2;
}  // namespace

// Setting an equal text returns early and causes no repaint; the other panel setters notify even
// when nothing changed.
void TStatusPanel::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed(false);
}

// Negative widths become 0. A width change also shifts the panels to the right, hence
// Changed(true) where the other setters pass false.
void TStatusPanel::SetWidth(Integer Value) {
  FWidth = std::max(0, Value);
  Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
  FBevel = Value;
  Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
  FStyle = Value;
  Changed(false);
}

// A null Source or one of another class goes to the base class. Fields are copied directly rather
// than through the setters, so the bar is notified once instead of five times.
void TStatusPanel::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TStatusPanel*>(Source);
  if (other == nullptr) {
    TCollectionItem::Assign(Source);
    return;
  }
  FText = other->FText;
  FWidth = other->FWidth;
  FAlignment = other->FAlignment;
  FBevel = other->FBevel;
  FStyle = other->FStyle;
  Changed(false);
}

TStatusPanels::TStatusPanels(TStatusBar* AOwner) : TOwnedCollection(AOwner, TStatusPanel::StaticClassInfo()) {}

// The cast relies on the constructor accepting only a TStatusBar as owner. The item is ignored
// because the whole bar is repainted anyway.
void TStatusPanels::Update(TCollectionItem*) { static_cast<TStatusBar*>(Owner())->Invalidate(); }

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this)) {
  // Replaces the whole style set rather than adding to it. csOpaque holds because Paint fills the
  // entire client area first.
  FControlStyle = TControlStyle{csOpaque};
  SetBounds(Left(), Top(), 200, 19);
  SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool Value) {
  FSimplePanel = Value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const String& Value) {
  FSimpleText = Value;
  Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
  FSizeGrip = Value;
  Invalidate();
}

// With widths 50, 80, 50 on a bar 200 wide, panel 1 spans 50 to 130 and panel 2 spans 130 to 200.
// On a bar 100 wide, panel 2 starts at 130 and max() keeps its right edge there, giving an empty
// rectangle instead of an inverted one.
TRect TStatusBar::PanelRect(Integer Index) {
  FPanels->Items(Index);  // range check
  Integer left = 0;
  for (Integer i = 0; i < Index; ++i) left += FPanels->Items(i)->Width();
  // The last panel takes the rest of the bar, as the native control stretches it.
  Integer right = Index == FPanels->Count() - 1 ? std::max(left, ClientWidth()) : left + FPanels->Items(Index)->Width();
  return TRect{left, 0, right, ClientHeight()};
}

// The form must be the direct parent; a bar inside another container gets no grip. On a 200 by 19
// bar the grip is 184, 3, 200, 19.
TRect TStatusBar::GripRect() {
  auto* form = dynamic_cast<TCustomForm*>(Parent());
  const bool sizeable = form != nullptr && form->WindowState() != wsMaximized &&
                        (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
  if (!FSizeGrip || !sizeable) return TRect();
  return TRect{ClientWidth() - kGripSize, ClientHeight() - kGripSize, ClientWidth(), ClientHeight()};
}

void TStatusBar::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCHITTEST:
      // The hit test carries screen coordinates, while GripRect is in client coordinates.
      if (PtInRect(GripRect(), ScreenToClient(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam))))) {
        Message.Result = HTBOTTOMRIGHT;
        return;
      }
      break;
    case WM_NCLBUTTONDOWN:
      // The HTBOTTOMRIGHT answered above comes back here as WParam. The press goes to the
      // top-level control, since that is the window to resize, and skips the bar's own default
      // handling.
      if (Message.WParam == HTBOTTOMRIGHT) {
        if (TWinControl* top = TopLevelControl()) top->Perform(WM_NCLBUTTONDOWN, Message.WParam, Message.LParam);
        return;
      }
      break;
    default:
      break;
  }
  TCustomControl::DefaultHandler(Message);
}

static void DrawPanelText(TCanvas* Canvas, const TRect& Rect, const String& Text, TAlignment Alignment) {
  // A 50 by 19 panel at the left edge arrives already inset by 1, so its text area runs from 3 to
  // 47. A centred text 20 wide then starts at 3 + (44 - 20) / 2 = 15.
  TRect text{Rect.Left + kMargin, Rect.Top + 1, Rect.Right - kMargin, Rect.Bottom - 1};
  if (text.Right <= text.Left) return;
  const Integer width = Canvas->TextWidth(Text);
  Integer x = text.Left;
  if (Alignment == taRightJustify) x = text.Right - width;
  else if (Alignment == taCenter) x = text.Left + (text.Right - text.Left - width) / 2;
  const Integer y = text.Top + (text.Bottom - text.Top - Canvas->TextHeight(Text)) / 2;
  // The clear brush keeps the text from painting a background box. Solid is restored below because
  // the same canvas goes on to later panels and to OnDrawPanel handlers.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Font()->SetColor(clBtnText);
  Canvas->TextRect(text, x, y, Text);
  Canvas->Brush()->SetStyle(bsSolid);
}

void TStatusBar::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(ClientRect());
  if (FSimplePanel) {
    DrawPanelText(canvas, ClientRect(), FSimpleText, taLeftJustify);
  } else {
    for (Integer i = 0; i < FPanels->Count(); ++i) {
      TStatusPanel* panel = FPanels->Items(i);
      TRect r = PanelRect(i);
      // Skips panels of zero width and a last panel pushed past the right edge; OnDrawPanel is not
      // called for them.
      if (r.Right <= r.Left) continue;
      if (panel->Bevel() != pbNone) {
        TRect edge = r;
        DrawEdge(canvas->Handle(), &edge, panel->Bevel() == pbLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
      }
      // The inset applies even with pbNone, so text lines up across panels with different bevels.
      TRect inner = r;
      InflateRect(inner, -1, -1);
      if (panel->Style() == psOwnerDraw) {
        // Without a handler an owner-drawn panel shows just its bevel and the face colour.
        if (OnDrawPanel) OnDrawPanel(this, panel, inner);
      } else {
        DrawPanelText(canvas, inner, panel->Text(), panel->Alignment());
      }
    }
  }
  // Drawn last so that it lies on top of the last panel or the simple text.
  PaintSizeGrip(canvas->Handle(), GripRect());
}
