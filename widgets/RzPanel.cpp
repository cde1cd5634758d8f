/*
 * Draws a container panel in layers and keeps its layout, colours and children in step with its
 * settings. Paint draws the borders first, then the face inside the rectangle they leave, the
 * grid, the caption, and last runs the OnPaint handler, so later layers cover earlier ones. Most
 * setters store a value and ask for a repaint; some also repaint child controls. Platform messages
 * arrive in Dispatch, which keeps the panel's own colour apart from one imposed by a style and
 * passes enabling and disabling on to the children.
 */
#include "widgets/RzPanel.h"

#include <algorithm>

#include "platform/graphics/DrawText.h"
#include "widgets/RzGrafx.h"
#include "widgets/RzOldProps.h"
#include "widgets/RzPanelDockManager.h"
#include "widgets/RzScheme.h"

namespace Rz {

namespace {
// The constant exists only to run this registration during static initialization. Names are listed
// in the order of the enumerators: gsSolidLines has value 2 and so comes third.
const bool kEnumNames = [] {
  RegisterEnum<TAlignment>({u"taLeftJustify", u"taRightJustify", u"taCenter"});
  RegisterEnum<TRzGridStyle>({u"gsDots", u"gsDottedLines", u"gsSolidLines"});
  return true;
}();
}  // namespace

const TClassInfo& TRzCustomPanel::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TRzCustomPanel, TCustomPanel>(u"TRzCustomPanel").Build();
  return info;
}

const TClassInfo& TRzPanel::StaticClassInfo() {
  using C = TRzPanel;
  // Built on the first call and shared afterwards. The defaults below repeat the initial field
  // values in the header and the constructor. A property equal to its default is left out of a
  // stored form, so the two must change together, or old forms load with different settings.
  static const TClassInfo info = [] {
    TClassBuilder<C, TRzCustomPanel> b(u"TRzPanel");
    PublishBorderProperties(b, fsRaised);
    b.Property(u"Alignment", &C::Alignment, &C::SetAlignment).Default(taCenter);
    b.Property(u"AlignmentVertical", &C::AlignmentVertical, &C::SetAlignmentVertical).Default(avCenter);
    b.Property(u"Caption", &C::Caption, &C::SetCaption);
    b.Redeclare(u"Color").Default(clBtnFace);
    b.Redeclare(u"ParentColor").Default(false);
    b.Property(u"FullRepaint", &C::FullRepaint, &C::SetFullRepaint).Default(true);
    b.Property(u"Locked", &C::Locked, &C::SetLocked).Default(false);
    b.Property(u"GradientColorStyle", &C::GradientColorStyle, &C::SetGradientColorStyle).Default(gcsSystem);
    b.Property(u"GradientColorStart", &C::GradientColorStart, &C::SetGradientColorStart)
        .Idents(ColorToIdent, IdentToColor).Default(clWhite);
    b.Property(u"GradientColorStop", &C::GradientColorStop, &C::SetGradientColorStop)
        .Idents(ColorToIdent, IdentToColor).Default(clBtnFace);
    b.Property(u"GradientDirection", &C::GradientDirection, &C::SetGradientDirection).Default(gdHorizontalEnd);
    b.Property(u"GridColor", &C::GridColor, &C::SetGridColor).Idents(ColorToIdent, IdentToColor)
        .Default(clBtnShadow);
    b.Property(u"GridStyle", &C::GridStyle, &C::SetGridStyle).Default(gsDots);
    b.Property(u"GridXSize", &C::GridXSize, &C::SetGridXSize).Default(8);
    b.Property(u"GridYSize", &C::GridYSize, &C::SetGridYSize).Default(8);
    b.Property(u"PaintClientArea", &C::PaintClientArea, &C::SetPaintClientArea).Default(true);
    b.Property(u"ShowDockClientCaptions", &C::ShowDockClientCaptions, &C::SetShowDockClientCaptions).Default(true);
    b.Property(u"ShowGrid", &C::ShowGrid, &C::SetShowGrid).Default(false);
    b.Property(u"TextMargin", &C::TextMargin, &C::SetTextMargin).Default(0);
    b.Property(u"TextMarginVertical", &C::TextMarginVertical, &C::SetTextMarginVertical).Default(0);
    b.Property(u"Transparent", &C::Transparent, &C::SetTransparent).Default(false);
    b.Property(u"VisualStyle", &C::VisualStyle, &C::SetVisualStyle).Default(vsWinXP);
    b.Property(u"WordWrap", &C::WordWrap, &C::SetWordWrap).Default(true);
    b.Property(u"OnPaint", &C::OnPaint);
    return b.Build();
  }();
  return info;
}

TRzCustomPanel::TRzCustomPanel(TComponent* AOwner) : TRzBorderedControl<TCustomPanel>(AOwner) {
  FBorderOuter = fsRaised;
  // Paint draws its own borders and never the inherited bevel, which would still take up room in
  // the inherited AdjustClientRect if it stayed on.
  SetBevelOuter(bvNone);
  // The caption is not taken from the name; the panel paints all of itself.
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption, csParentBackground} + TControlStyle{csOpaque});
}

void TRzCustomPanel::SetAlignmentVertical(TAlignmentVertical Value) { StoreAndInvalidate(FAlignmentVertical, Value); }
void TRzCustomPanel::SetGradientColorStyle(TRzGradientColorStyle Value) {
  StoreAndInvalidate(FGradientColorStyle, Value);
}
void TRzCustomPanel::SetGridColor(TColor Value) { StoreAndInvalidate(FGridColor, Value); }
void TRzCustomPanel::SetGridStyle(TRzGridStyle Value) { StoreAndInvalidate(FGridStyle, Value); }
void TRzCustomPanel::SetGridXSize(Word Value) { StoreAndInvalidate(FGridXSize, Value); }
void TRzCustomPanel::SetGridYSize(Word Value) { StoreAndInvalidate(FGridYSize, Value); }
void TRzCustomPanel::SetPaintClientArea(bool Value) { StoreAndInvalidate(FPaintClientArea, Value); }
void TRzCustomPanel::SetShowGrid(bool Value) { StoreAndInvalidate(FShowGrid, Value); }
void TRzCustomPanel::SetTextMargin(Integer Value) { StoreAndInvalidate(FTextMargin, Value); }
void TRzCustomPanel::SetTextMarginVertical(Integer Value) { StoreAndInvalidate(FTextMarginVertical, Value); }
void TRzCustomPanel::SetVisualStyle(TRzVisualStyle Value) { StoreAndInvalidate(FVisualStyle, Value); }
void TRzCustomPanel::SetWordWrap(bool Value) { StoreAndInvalidate(FWordWrap, Value); }

void TRzCustomPanel::SetGridSize(Word XSize, Word YSize) {
  SetGridXSize(XSize);
  SetGridYSize(YSize);
}

void TRzCustomPanel::SetGradientColorStart(TColor Value) {
  if (FGradientColorStart == Value) return;
  FGradientColorStart = Value;
  Invalidate();
  InvalidateTransparentChildren();
}

void TRzCustomPanel::SetGradientColorStop(TColor Value) {
  if (FGradientColorStop == Value) return;
  FGradientColorStop = Value;
  Invalidate();
  InvalidateTransparentChildren();
}

void TRzCustomPanel::SetGradientDirection(TGradientDirection Value) {
  if (FGradientDirection == Value) return;
  FGradientDirection = Value;
  Invalidate();
  InvalidateTransparentChildren();
}

// Finds transparent children by their published property, not by class, so unrelated control types
// can take part. A Boolean counts as an enumeration here, and the kind is checked before
// GetOrdProp reads the value as an ordinal.
void TRzCustomPanel::InvalidateTransparentChildren() {
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    const TPropInfo* transparent = child->ClassInfo()->FindProperty(u"Transparent");
    if (transparent != nullptr && transparent->Kind() == tkEnumeration && GetOrdProp(child, transparent) != 0)
      child->Invalidate();
  }
}

void TRzCustomPanel::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  // csOpaque says that the control covers its whole area. A transparent panel has to drop it, or
  // the platform could skip painting what should show through.
  if (Value) SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
  else SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  Invalidate();
  for (Integer i = 0; i < ControlCount(); ++i) Controls(i)->Invalidate();
}

IDockManager* TRzCustomPanel::CreateDockManager() {
  SetDoubleBuffered(true);
  return new TRzPanelDockManager(this);
}

// The border widths feed AdjustClientRect, so a change moves the children as well as the picture.
void TRzCustomPanel::BordersResized() {
  Realign();
  Invalidate();
}

void TRzCustomPanel::AdjustClientRect(TRect& Rect) {
  TCustomPanel::AdjustClientRect(Rect);
  // The borders are taken off what the inherited adjustment leaves, so both insets add up.
  Rect = AdjustRectForBorders(Rect, false);
}

void TRzCustomPanel::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // The fixed edge is computed from the current bounds, before the inherited call replaces them,
  // and the position passed in is ignored. A bottom-aligned panel at top 300 with height 100,
  // asked for height 150, moves to 300 + 100 - 150 = 250, so its bottom stays at 400.
  if (Align() == alBottom && AHeight != Height()) ATop = Top() + Height() - AHeight;
  if (Align() == alRight && AWidth != Width()) ALeft = Left() + Width() - AWidth;
  TCustomPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TRzCustomPanel::GetGradientColors(TColor& Start, TColor& Stop) {
  if (FGradientColorStyle == gcsCustom) {
    Start = FGradientColorStart;
    Stop = FGradientColorStop;
  } else {
    GetSchemeGradientColors(FGradientColorStyle, Start, Stop);
  }
}

// A scheme's flat colour applies only to a gradient panel that uses one of the schemes, and is
// taken with an adjustment of zero. In all other cases the panel's own flat colour and adjustment
// go together.
void TRzCustomPanel::GetFlatColors(TColor& FlatColor, Integer& Adjustment) {
  if (FVisualStyle == vsGradient && FGradientColorStyle != gcsCustom) {
    FlatColor = GetSchemeFlatColor(FGradientColorStyle);
    Adjustment = 0;
  } else {
    FlatColor = FFlatColor;
    Adjustment = FFlatColorAdjustment;
  }
}

void TRzCustomPanel::Paint() {
  TCanvas* canvas = Canvas();
  const bool styled = !UsingSystemStyle() && FVisualStyle != vsClassic;
  TRzBorderColors colors = BorderColors(styled, Color());
  // Only without style colours: under a framework style, the flat colour that BorderColors
  // returned must stay.
  if (!styled) GetFlatColors(colors.Flat, colors.FlatAdjustment);
  const TRect inside = DrawBorders(canvas, TRect(0, 0, Width(), Height()), colors, FTransparent);

  if (!FTransparent && FPaintClientArea) {
    // Inside a rounded border the face reaches under the rounded line's cut corners.
    const bool rounded = FBorderInner == fsFlatRounded ||
                         (FBorderOuter == fsFlatRounded && FBorderInner == fsNone && BorderWidth() == 0);
    TRect face = inside;
    if (rounded) {
      if (FBorderSides.Contains(sdLeft)) --face.Left;
      if (FBorderSides.Contains(sdTop)) --face.Top;
      if (FBorderSides.Contains(sdRight)) ++face.Right;
      if (FBorderSides.Contains(sdBottom)) ++face.Bottom;
    }
    if (FVisualStyle == vsGradient) {
      TColor start, stop;
      GetGradientColors(start, stop);
      DrawGradient(canvas, face, FGradientDirection, start, stop, 1);
    } else {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(colors.Fill);
      canvas->FillRect(face);
    }
    if (rounded) {
      const TColor corner = AdjustColor(colors.Flat, colors.FlatAdjustment);
      // A corner pixel is set only where both of its sides are shown, since a missing side leaves
      // no rounded corner. Right and Bottom lie one past the last pixel, hence the - 1 in the
      // calls.
      auto mark = [&](TSide a, TSide b, Integer x, Integer y) {
        if (FBorderSides.Contains(a) && FBorderSides.Contains(b)) canvas->SetPixels(x, y, corner);
      };
      mark(sdLeft, sdTop, face.Left, face.Top);
      mark(sdRight, sdTop, face.Right - 1, face.Top);
      mark(sdRight, sdBottom, face.Right - 1, face.Bottom - 1);
      mark(sdLeft, sdBottom, face.Left, face.Bottom - 1);
    }
  }
  // Grid and caption do not depend on FTransparent or FPaintClientArea, so they also appear on a
  // panel that paints no face.
  if (FShowGrid) DrawGrid(inside);
  canvas->Brush()->SetStyle(bsClear);
  DrawCaption(inside);
  // DrawCaption needs a clear brush; the solid one is put back so that an OnPaint handler can fill
  // areas without setting it first.
  canvas->Brush()->SetStyle(bsSolid);
  if (OnPaint) OnPaint(this);
}

void TRzCustomPanel::DrawGrid(const TRect& Rect) {
  TCanvas* canvas = Canvas();
  // A zero step would divide by zero, so it counts as no lines in that direction. A width of 100
  // with a step of 8 gives 100 / 8 = 12 columns, the last at Left + 12 * 8 - 1 = Left + 95.
  const Integer nx = FGridXSize == 0 ? 0 : Rect.Width() / FGridXSize;
  const Integer ny = FGridYSize == 0 ? 0 : Rect.Height() / FGridYSize;
  const TColor color = ActiveStyleSystemColor(FGridColor);
  canvas->Pen()->SetColor(color);
  auto line = [&](Integer x, Integer y, Integer dx, Integer dy, Integer length) {
    if (FGridStyle == gsSolidLines) {
      canvas->MoveTo(x, y);
      // LineTo leaves out its end point, so a line as long as Rect stops on the last pixel inside
      // it.
      canvas->LineTo(x + dx * length, y + dy * length);
      return;
    }
    // Dotted: every second pixel, from the one after the start.
    for (Integer k = 1; k < length; k += 2) canvas->SetPixels(x + k * dx, y + k * dy, color);
  };
  // Dots sit where the lines would cross, so a zero step either way leaves none at all. With the
  // line styles, the other direction is still drawn.
  if (FGridStyle == gsDots) {
    for (Integer i = 1; i <= nx; ++i)
      for (Integer j = 1; j <= ny; ++j)
        canvas->SetPixels(Rect.Left + i * FGridXSize - 1, Rect.Top + j * FGridYSize - 1, color);
    return;
  }
  for (Integer i = 1; i <= nx; ++i) {
    const Integer x = Rect.Left + i * FGridXSize - 1;
    line(x, Rect.Top, 0, 1, Rect.Height());
  }
  for (Integer j = 1; j <= ny; ++j) {
    const Integer y = Rect.Top + j * FGridYSize - 1;
    line(Rect.Left, y, 1, 0, Rect.Width());
  }
}

void TRzCustomPanel::DrawCaption(TRect Rect) {
  const String caption = Caption();
  if (caption.empty()) return;
  TCanvas* canvas = Canvas();
  // The canvas works on a copy, so the colour changes below never reach the panel's own Font.
  canvas->Font()->Assign(Font());
  InflateRect(Rect, -FTextMargin, -FTextMarginVertical);
  // Indexed by Alignment(), so the order has to match TAlignment: left, right, centre.
  static constexpr Cardinal kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  const Cardinal flags =
      (FWordWrap ? static_cast<Cardinal>(DT_WORDBREAK) : 0u) | DT_EXPANDTABS | DT_VCENTER | kAlignments[Alignment()];
  // DT_CALCRECT draws nothing but changes the rectangle it is given, so the height is measured on
  // a copy.
  TRect measured = Rect;
  DrawText(canvas->Handle(), caption, measured, flags | DT_CALCRECT);
  const Integer h = measured.Height();
  // DT_VCENTER works only for single-line text, so the vertical place is worked out by hand. For a
  // caption 20 high in a rectangle from 0 to 100, avTop gives 0 to 20, avCenter 40 to 60 and
  // avBottom 79 to 100.
  switch (FAlignmentVertical) {
    case avTop: Rect.Bottom = std::min(Rect.Bottom, Rect.Top + h); break;
    case avCenter:
      Rect.Top = (Rect.Top + Rect.Bottom - h) / 2;
      Rect.Bottom = std::min(Rect.Bottom, Rect.Top + h);
      break;
    case avBottom: Rect.Top = std::max(Rect.Top, Rect.Bottom - h - 1); break;
  }
  if (UsingSystemStyle()) {
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  } else {
    // clNone marks "no colour from the style": if it is still there after the call, an enabled
    // panel falls back to its own font colour.
    TColor text = clNone;
    StyleServices()->GetElementColor(StyleServices()->GetElementDetails(tpPanelBackground), ecTextColor, text);
    canvas->Font()->SetColor(!Enabled() ? ActiveStyleSystemColor(clGrayText) : text != clNone ? text : Font()->Color());
  }
  canvas->Brush()->SetStyle(bsClear);
  DrawText(canvas->Handle(), caption, Rect, flags);
}

void TRzCustomPanel::EnableChildControls(bool Enabled) {
  if (!Enabled) {
    FEnabledList.clear();
    // All states are recorded before the first child is disabled, so that switching one child off
    // cannot affect what is recorded for another.
    for (Integer i = 0; i < ControlCount(); ++i) FEnabledList.emplace_back(Controls(i)->Enabled(), Controls(i));
    for (Integer i = 0; i < ControlCount(); ++i) Controls(i)->SetEnabled(false);
    return;
  }
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    // The loop goes over the children present now and only compares the recorded pointers, so an
    // entry for a child removed in the meantime is never followed.
    auto recorded = std::find_if(FEnabledList.begin(), FEnabledList.end(),
                                 [child](const auto& entry) { return entry.second == child; });
    if (recorded == FEnabledList.end() || recorded->first) child->SetEnabled(true);
  }
}

// Changing the colour comes back through Dispatch as CM_COLORCHANGED, which updates FPanelColor
// only under the system style. A framework style's face colour therefore does not overwrite the
// colour to return to.
void TRzCustomPanel::ApplyPanelColor() {
  const TColor color = UsingSystemStyle() ? FPanelColor : ActiveStyleSystemColor(clBtnFace);
  if (color != Color()) SetColor(color);
}

void TRzCustomPanel::Loaded() {
  TCustomPanel::Loaded();
  // Runs after the stored Color has been read, so an active style's face colour replaces it on
  // screen.
  ApplyPanelColor();
}

void TRzCustomPanel::DefineProperties(TFiler* Filer) {
  TCustomPanel::DefineProperties(Filer);
  Filer->DefineProperty(u"FrameSides", TRzOldPropReader::ReadOldSetProp, nullptr, false);
  Filer->DefineProperty(u"ThemeAware", TRzOldPropReader::ReadOldBooleanProp, nullptr, false);
  Filer->DefineProperty(
      u"UseGradients",
      [this](TReader* Reader) {
        // Only True has a counterpart among the current settings; False is read and leaves
        // VisualStyle alone.
        if (Reader->ReadBoolean()) SetVisualStyle(vsGradient);
      },
      nullptr, false);
}

void TRzCustomPanel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      if (!FTransparent || !FPaintClientArea) break;
      PaintParentBackground(this, reinterpret_cast<HDC>(Message.WParam), true);
      // A non-zero result tells Windows that the background is done, and returning here keeps the
      // inherited erase from painting over the parent's picture.
      Message.Result = 1;
      return;
    case CM_ENABLEDCHANGED:
      TCustomPanel::Dispatch(Message);
      // Repaint draws at once, so the caption shows its new state before the children are
      // switched.
      Repaint();
      EnableChildControls(Enabled());
      return;
    case CM_COLORCHANGED:
      TCustomPanel::Dispatch(Message);
      if (UsingSystemStyle()) FPanelColor = Color();
      return;
    case CM_STYLECHANGED:
      TCustomPanel::Dispatch(Message);
      // Going back to the system style restores the colour kept in FPanelColor; going to another
      // style takes that style's face colour.
      ApplyPanelColor();
      return;
    case WM_THEMECHANGED:
      TCustomPanel::Dispatch(Message);
      UpdateXPColorScheme();
      return;
  }
  TCustomPanel::Dispatch(Message);
}

}  // namespace Rz
