/*
 * Gives panels and bevels their published properties, default look and painting. Panel setters
 * return early on an unchanged value, then ask for a repaint, a new layout or new window styles,
 * depending on what the property affects. AdjustClientRect and Paint both work inwards through the
 * same bevel and border widths, so a change to one needs the same change in the other. The opaque
 * and parent-background style flags, the erase message and the face fill likewise work as a set.
 * Bevels draw only lines and have no fill.
 */
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/DrawText.h"

const TClassInfo& TCustomPanel::StaticClassInfo() {
  // The info is built on the first call and shared by later ones. The default of true matches
  // SetUseDockManager(true) in the constructor, so change the two together.
  static const TClassInfo info =
      TClassBuilder<TCustomPanel, TCustomControl>(u"TCustomPanel").Redeclare(u"UseDockManager").Default(true).Build();
  return info;
}

const TClassInfo& TPanel::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TPanel, TCustomPanel>(u"TPanel")
          .Property(u"Alignment", &TPanel::Alignment, &TPanel::SetAlignment)
          .Default(taCenter)
          .Property(u"BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner)
          .Default(bvNone)
          .Property(u"BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter)
          .Default(bvRaised)
          .Property(u"BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth)
          .Default(1)
          .Property(u"BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle)
          .Default(bsNone)
          .Property(u"Caption", &TPanel::Caption, &TPanel::SetCaption)
          .Property(u"FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint)
          .Default(true)
          .Property(u"Locked", &TPanel::Locked, &TPanel::SetLocked)
          .Default(false)
          .Property(u"ParentBackground", &TPanel::ParentBackground, &TPanel::SetParentBackground)
          .Default(false)
          .Property(u"TabOrder", &TPanel::TabOrder, &TPanel::SetTabOrder)
          .Property(u"TabStop", &TPanel::TabStop, &TPanel::SetTabStop)
          .Default(false)
          .Property(u"VerticalAlignment", &TPanel::VerticalAlignment, &TPanel::SetVerticalAlignment)
          .Default(taVerticalCenter)
          .Property(u"OnEnter", &TPanel::OnEnter)
          .Property(u"OnExit", &TPanel::OnExit)
          .Build();
  return info;
}

const TClassInfo& TBevel::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TBevel, TGraphicControl>(u"TBevel")
                                     .Property(u"Shape", &TBevel::Shape, &TBevel::SetShape)
                                     .Default(bsBox)
                                     .Property(u"Style", &TBevel::Style, &TBevel::SetStyle)
                                     .Default(bsLowered)
                                     .Build();
  return info;
}

namespace {
// The constant exists to run the lambda during static initialisation, which registers the
// enumerator names without an explicit call.
const bool kEnumNames = [] {
  RegisterEnum<TAlignment>({u"taLeftJustify", u"taRightJustify", u"taCenter"});
  RegisterEnum<TVerticalAlignment>({u"taAlignTop", u"taAlignBottom", u"taVerticalCenter"});
  RegisterEnum<TBevelCut>({u"bvNone", u"bvLowered", u"bvRaised", u"bvSpace"});
  RegisterEnum<TBorderStyle>({u"bsNone", u"bsSingle"});
  RegisterEnum<TBevelStyle>({u"bsLowered", u"bsRaised"});
  RegisterEnum<TBevelShape>({u"bsBox", u"bsFrame", u"bsTopLine", u"bsBottomLine", u"bsLeftLine", u"bsRightLine",
                             u"bsSpacer"});
  return true;
}();

// The colours of a bevel cut: raised is light above and left, lowered the other way round; a
// space is a band in the panel's own colour.
void BevelColors(TBevelCut Cut, TColor Face, TColor& Top, TColor& Bottom) {
  switch (Cut) {
    case bvLowered: Top = clBtnShadow; Bottom = clBtnHighlight; break;
    case bvRaised: Top = clBtnHighlight; Bottom = clBtnShadow; break;
    // Reached by bvSpace: both edges take the face colour, so the band keeps its width but shows
    // no relief. Paint tests for bvNone before calling.
    default: Top = Bottom = Face; break;
  }
}
}  // namespace

// Draws Width nested one-pixel frames and leaves Rect shrunk to what lies inside them, so calls
// can be chained from the outside in. With Width 1, (0, 0, 185, 41) comes back as (1, 1, 184, 40).
// A Width of zero draws nothing and leaves Rect as it was.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width) {
  Canvas->Pen()->SetWidth(1);
  // Right and Bottom are exclusive on entry; inside the loop they name the last column and row to
  // draw. The increments at the end turn them back.
  --Rect.Bottom;
  --Rect.Right;
  for (Integer i = 0; i < Width; ++i) {
    // Each frame: left and top edges from the bottom-left corner, then right and bottom edges
    // from the top-right corner, each reaching its last pixel.
    Canvas->Pen()->SetColor(TopColor);
    const TPoint topLeft[] = {Point(Rect.Left, Rect.Bottom), Point(Rect.Left, Rect.Top), Point(Rect.Right, Rect.Top)};
    Canvas->Polyline(topLeft, 3);
    Canvas->Pen()->SetColor(BottomColor);
    // Drawn second, so the bottom colour wins the top-right and bottom-left corners. The end point
    // lies one pixel beyond the left edge so that the line covers the corner itself.
    const TPoint bottomRight[] = {Point(Rect.Right, Rect.Top), Point(Rect.Right, Rect.Bottom),
                                  Point(Rect.Left - 1, Rect.Bottom)};
    Canvas->Polyline(bottomRight, 3);
    InflateRect(Rect, -1, -1);
  }
  ++Rect.Bottom;
  ++Rect.Right;
}

// ---- TCustomPanel -------------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // Replaces the inherited style set instead of adding to it, so a flag left out here is off.
  // csOpaque makes PaintWindowTree skip WM_ERASEBKGND, which leaves filling the face to Paint.
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                csDoubleClicks, csReplicatable};
  SetBounds(Left(), Top(), 185, 41);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetUseDockManager(true);
}

// Alignment moves only the caption, so unlike the bevel setters this needs no Realign.
void TCustomPanel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment Value) {
  if (FVerticalAlignment == Value) return;
  FVerticalAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  if (FBevelInner == Value) return;
  FBevelInner = Value;
  // The bevel's thickness feeds AdjustClientRect, so aligned children need a new layout as well as
  // the panel a repaint.
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (FBevelOuter == Value) return;
  FBevelOuter = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(Integer Value) {
  // Clamped before the comparison, so setting 0 on a panel whose width is already 1 changes
  // nothing. A bevel is removed with bvNone, not with a zero width.
  if (Value < 1) Value = 1;
  if (FBevelWidth == Value) return;
  FBevelWidth = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  UpdateBorderStyle();
}

void TCustomPanel::UpdateBorderStyle() {
  bool single = FBorderStyle == bsSingle;
  // Both border bits are cleared first, so at most one is set afterwards: the client edge for a
  // single border with Ctl3D on, the plain border with it off.
  DWORD style = Style() & ~static_cast<DWORD>(WS_BORDER);
  DWORD exStyle = ExStyle() & ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  if (single && Ctl3D()) exStyle |= WS_EX_CLIENTEDGE;
  else if (single) style |= WS_BORDER;
  SetStyle(style);
  SetExStyle(exStyle);
}

void TCustomPanel::SetParentBackground(bool Value) {
  if (ParentBackground() == Value) return;
  // A panel showing its parent's background does not fill its face.
  if (Value) FControlStyle = FControlStyle + TControlStyle{csParentBackground} - TControlStyle{csOpaque};
  else FControlStyle = FControlStyle - TControlStyle{csParentBackground} + TControlStyle{csOpaque};
  Invalidate();
}

// Each bevel that is not bvNone counts once: with FBevelWidth 2, a raised outer and a lowered
// inner bevel give 4, the outer alone 2.
Integer TCustomPanel::BevelSize() const {
  return (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);  // less BorderWidth
  InflateRect(Rect, -BevelSize(), -BevelSize());
}

// Works from the outside in, with rect shrinking at each Frame3D: outer bevel, border band, inner
// bevel, then face and caption in what is left. With a raised outer bevel of width 1, no inner one
// and BorderWidth 2, a 185 by 41 client area leaves (3, 3, 182, 38).
void TCustomPanel::Paint() {
  TCanvas* canvas = Canvas();
  TRect rect = ClientRect();
  TColor top, bottom;
  if (FBevelOuter != bvNone) {
    BevelColors(FBevelOuter, Color(), top, bottom);
    Frame3D(canvas, rect, top, bottom, FBevelWidth);
  }
  Frame3D(canvas, rect, Color(), Color(), BorderWidth());
  if (FBevelInner != bvNone) {
    BevelColors(FBevelInner, Color(), top, bottom);
    Frame3D(canvas, rect, top, bottom, FBevelWidth);
  }
  if (!ParentBackground()) {
    canvas->Brush()->SetColor(Color());
    // The canvas outlives a single paint, and drawing a caption leaves its brush at bsClear, so
    // the solid style has to be set again before filling.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(rect);
  }
  String text = Caption();
  if (text.empty()) return;
  // Both tables are indexed by the enum's value, so their order must follow the enumerators: left,
  // right, centre and top, bottom, centre.
  static constexpr Cardinal Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  static constexpr Cardinal VerticalAlignments[] = {DT_TOP, DT_BOTTOM, DT_VCENTER};
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->Assign(Font());
  // Must follow Assign, which would otherwise overwrite the grey with the panel's own font colour.
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  // DT_BOTTOM and DT_VCENTER take effect only together with DT_SINGLELINE.
  DrawText(canvas->Handle(), text, rect,
           DT_EXPANDTABS | DT_SINGLELINE | VerticalAlignments[FVerticalAlignment] | Alignments[FAlignment] |
               AccelTextFlags(this));
}

void TCustomPanel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
      // The base class handles the change first, then the panel asks for the repaint.
      TCustomControl::Dispatch(Message);
      Invalidate();
      return;
    case CM_CTL3DCHANGED:
      TCustomControl::Dispatch(Message);
      UpdateBorderStyle();
      return;
    case WM_ERASEBKGND:
      // The parent's picture already lies beneath: leave it.
      if (!ParentBackground()) break;
      // A nonzero result reports the background as dealt with, and returning here keeps the base
      // class from handling the message.
      Message.Result = 1;
      return;
  }
  TCustomControl::Dispatch(Message);
}

// ---- TBevel -------------------------------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // Adds to the inherited style, where the panel's constructor replaces it.
  FControlStyle = FControlStyle + TControlStyle{csReplicatable};
  SetBounds(Left(), Top(), 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
  if (FShape == Value) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

// The style only swaps the two colours; the shape picks the geometry. Lowered puts shadow first
// and highlight second, raised the reverse.
void TBevel::Paint() {
  TCanvas* canvas = Canvas();
  TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  Integer w = Width(), h = Height();
  canvas->Pen()->SetWidth(1);
  // A rectangle outline from (l, t) to (r, b) inclusive: top-left edges in a, bottom-right in b.
  auto bevelRect = [&](Integer l, Integer t, Integer r, Integer b, TColor a, TColor c) {
    canvas->Pen()->SetColor(a);
    const TPoint upper[] = {Point(l, b), Point(l, t), Point(r, t)};
    canvas->Polyline(upper, 3);
    canvas->Pen()->SetColor(c);
    const TPoint lower[] = {Point(r, t), Point(r, b), Point(l, b)};
    canvas->Polyline(lower, 3);
  };
  auto line = [&](TColor color, Integer x1, Integer y1, Integer x2, Integer y2) {
    canvas->Pen()->SetColor(color);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
  };
  switch (FShape) {
    case bsBox: bevelRect(0, 0, w - 1, h - 1, first, second); break;
    case bsFrame:
      // Two offset outlines make an etched (lowered) or embossed (raised) groove.
      bevelRect(1, 1, w - 1, h - 1, second, second);
      bevelRect(0, 0, w - 2, h - 2, first, first);
      break;
    case bsTopLine:
      line(first, 0, 0, w, 0);
      line(second, 0, 1, w, 1);
      break;
    case bsBottomLine:
      // The pair fills the last two rows: 48 and 49 for a height of 50.
      line(first, 0, h - 2, w, h - 2);
      line(second, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(first, 0, 0, 0, h);
      line(second, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(first, w - 2, 0, w - 2, h);
      line(second, w - 1, 0, w - 1, h);
      break;
    // Takes up room in the layout but draws nothing.
    case bsSpacer: break;
  }
}
