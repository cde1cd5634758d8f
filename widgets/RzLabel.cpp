/*
 * Draws a label's caption straight, turned by an angle or laid along an arc, with borders and
 * raised, recessed or shadowed text. Changes that affect the size go through AdjustBounds, which
 * measures the text and lets GrowRectForBorders add the room around it. Paint draws borders and
 * background, then hands over to DrawFlatText or DrawArcText, which send their drawing passes
 * through OutputStyledText. FFontColor remembers the font's colour while FCurrentColor is the one
 * now shown; blink, font and style messages arriving in Dispatch keep the two up to date. While a
 * form is being read much of this is put off until Loaded.
 */
#include "widgets/RzLabel.h"

#include <cmath>
#include <numbers>

#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "widgets/RzBlinking.h"
#include "widgets/RzOldProps.h"
#include "widgets/RzUtils.h"

namespace Rz {

namespace {
const bool kEnumNames = [] {
  RegisterEnum<TAlignment>({u"taLeftJustify", u"taRightJustify", u"taCenter"});
  RegisterEnum<TTextLayout>({u"tlTop", u"tlCenter", u"tlBottom"});
  RegisterEnum<TRzCondenseCaption>({u"ccNone", u"ccAtEnd", u"ccWithinPath"});
  RegisterEnum<TCenterPoint>({u"cpUpperLeft", u"cpUpperCenter", u"cpUpperRight", u"cpLeftCenter", u"cpCenter",
                              u"cpRightCenter", u"cpLowerLeft", u"cpLowerCenter", u"cpLowerRight"});
  RegisterEnum<TRotation>({u"roNone", u"roFlat", u"roCurve"});
  return true;
}();

constexpr double kRightAngle = std::numbers::pi / 2;
double Radians(Integer Degrees) { return Degrees * std::numbers::pi / 180; }
}  // namespace

const TClassInfo& TRzLabel::StaticClassInfo() {
  using C = TRzLabel;
  static const TClassInfo info = [] {
    // The builder is a named variable because PublishBorderProperties has to add the shared border
    // properties to the same one. Each Default applies to the property named just before it.
    TClassBuilder<C, TCustomLabel> b(u"TRzLabel");
    PublishBorderProperties(b, fsNone);
    b.Property(u"Alignment", &C::Alignment, &C::SetAlignment).Default(taLeftJustify);
    b.Property(u"Angle", &C::Angle, &C::SetAngle).Default(0);
    b.Property(u"AutoSize", &C::AutoSize, &C::SetAutoSize).Default(true);
    b.Property(u"Blinking", &C::Blinking, &C::SetBlinking).Default(false);
    b.Property(u"BlinkColor", &C::BlinkColor, &C::SetBlinkColor).Idents(ColorToIdent, IdentToColor)
        .Default(clHighlight);
    b.Property(u"BlinkIntervalOff", &C::BlinkIntervalOff, &C::SetBlinkIntervalOff).Default(500);
    b.Property(u"BlinkIntervalOn", &C::BlinkIntervalOn, &C::SetBlinkIntervalOn).Default(500);
    b.Property(u"Caption", &C::Caption, &C::SetCaption);
    b.Property(u"CenterPoint", &C::CenterPoint, &C::SetCenterPoint).Default(cpCenter);
    b.Redeclare(u"Color").Default(clBtnFace);
    b.Property(u"CondenseCaption", &C::CondenseCaption, &C::SetCondenseCaption).Default(ccNone);
    b.Property(u"FlyByColor", &C::FlyByColor, &C::SetFlyByColor).Idents(ColorToIdent, IdentToColor)
        .Default(clHighlight);
    b.Property(u"FlyByEnabled", &C::FlyByEnabled, &C::SetFlyByEnabled).Default(false);
    b.Property(u"FocusControl", &C::FocusControl, &C::SetFocusControl);
    b.Property(u"HighlightColor", &C::HighlightColor, &C::SetHighlightColor).Idents(ColorToIdent, IdentToColor)
        .Default(clBtnHighlight);
    b.Property(u"Layout", &C::Layout, &C::SetLayout).Default(tlTop);
    b.Property(u"LightTextStyle", &C::LightTextStyle, &C::SetLightTextStyle).Default(false);
    b.Property(u"Rotation", &C::Rotation, &C::SetRotation).Default(roNone);
    b.Property(u"ShadowColor", &C::ShadowColor, &C::SetShadowColor).Idents(ColorToIdent, IdentToColor)
        .Default(clBtnShadow);
    b.Property(u"ShadowDepth", &C::ShadowDepth, &C::SetShadowDepth).Default(2);
    b.Property(u"ShowAccelChar", &C::ShowAccelChar, &C::SetShowAccelChar).Default(true);
    b.Property(u"TextMargin", &C::TextMargin, &C::SetTextMargin).Default(0);
    b.Property(u"TextStyle", &C::TextStyle, &C::SetTextStyle).Default(tsNormal);
    b.Property(u"Transparent", &C::Transparent, &C::SetTransparent).Default(false);
    b.Property(u"WordWrap", &C::WordWrap, &C::SetWordWrap).Default(false);
    return b.Build();
  }();
  return info;
}

TRzLabel::TRzLabel(TComponent* AOwner) : TRzBorderedControl<TCustomLabel>(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  // Dispatch drops CM_PARENTCOLORCHANGED while this is set, so the colour calls below cannot set
  // it off on a half-built label. SetParentColor comes after SetColor because giving a control a
  // colour of its own ends its use of the parent's.
  FInitializing = true;
  SetColor(clBtnFace);
  SetParentColor(true);
  FInitializing = false;
  FFontColor = Font()->Color();
  FCurrentColor = ActiveStyleSystemColor(FFontColor);
  // Every label joins the list, blinking or not; the answer to CM_BLINKING tells whether it takes
  // part.
  AddBlinkingControl(this);
}

// Leaving the list here keeps it from holding a pointer to a destroyed label.
TRzLabel::~TRzLabel() { RemoveBlinkingControl(this); }

bool TRzLabel::Reading() const {
  return ComponentState().Contains(csLoading) || ComponentState().Contains(csReading);
}

// Only outline fonts can be drawn turned, so another font is replaced. During reading the font may
// not have arrived yet, and Loaded makes the same check afterwards.
void TRzLabel::EnsureOutlineFont() {
  if (!Reading() && !IsTrueTypeFont(Font())) Font()->SetName(u"Verdana");
}

void TRzLabel::SetAngle(Integer Value) {
  // Any whole number of turns either way comes to the same angle.
  Value = ((Value % 360) + 360) % 360;
  if (FAngle == Value) return;
  FAngle = Value;
  if (FAngle != 0) {
    EnsureOutlineFont();
    // Set directly, because SetRotation(roFlat) would put the new angle back to 0. For example,
    // SetAngle(-90) stores 270 and turns an unrotated label flat.
    if (FRotation == roNone) FRotation = roFlat;
  }
  AdjustBounds();
  Repaint();
}

void TRzLabel::SetRotation(TRotation Value) {
  if (FRotation == Value) return;
  FRotation = Value;
  if (Value != roNone) EnsureOutlineFont();
  // Only roCurve keeps the angle, as the place on the arc where the text begins. Reading Angle
  // before Rotation still works for flat text: SetAngle has already made it roFlat, so the
  // equality test above returns before this line.
  if (Value == roNone || Value == roFlat) FAngle = 0;
  if (Value == roFlat) FCenterPoint = cpCenter;
  AdjustBounds();
  Invalidate();
}

void TRzLabel::SetCenterPoint(TCenterPoint Value) { StoreAndInvalidate(FCenterPoint, Value); }
void TRzLabel::SetBlinkColor(TColor Value) { StoreAndInvalidate(FBlinkColor, Value); }
void TRzLabel::SetFlyByColor(TColor Value) { StoreAndInvalidate(FFlyByColor, Value); }
void TRzLabel::SetLightTextStyle(bool Value) { StoreAndInvalidate(FLightTextStyle, Value); }
void TRzLabel::SetHighlightColor(TColor Value) { StoreAndInvalidate(FHighlightColor, Value); }
void TRzLabel::SetShadowColor(TColor Value) { StoreAndInvalidate(FShadowColor, Value); }
void TRzLabel::SetShadowDepth(Integer Value) { StoreAndInvalidate(FShadowDepth, Value); }
void TRzLabel::SetTextMargin(Integer Value) { StoreAndInvalidate(FTextMargin, Value); }
void TRzLabel::SetTextStyle(TTextStyle Value) { StoreAndInvalidate(FTextStyle, Value); }

void TRzLabel::SetBlinking(bool Value) {
  if (FBlinking == Value) return;
  FBlinking = Value;
  if (!Value) {
    // The label may be stopped while showing the blink colour, so the normal one is put back at
    // once. Switching blinking on changes nothing until the next CM_BLINK.
    FCurrentColor = ActiveStyleSystemColor(FFontColor);
    Repaint();
  }
}

// The intervals belong to the list of blinking controls, not to this label, so setting one here
// changes it for the other controls on that list as well.
Word TRzLabel::BlinkIntervalOff() const { return BlinkingControlsList()->IntervalOff(); }
void TRzLabel::SetBlinkIntervalOff(Word Value) { BlinkingControlsList()->SetIntervalOff(Value); }
Word TRzLabel::BlinkIntervalOn() const { return BlinkingControlsList()->IntervalOn(); }
void TRzLabel::SetBlinkIntervalOn(Word Value) { BlinkingControlsList()->SetIntervalOn(Value); }

void TRzLabel::SetCondenseCaption(TRzCondenseCaption Value) {
  if (FCondenseCaption == Value) return;
  FCondenseCaption = Value;
  // A label that sizes itself to its caption would never be too narrow for it, leaving nothing to
  // shorten.
  if (Value != ccNone) SetAutoSize(false);
  Invalidate();
}

void TRzLabel::SetFlyByEnabled(bool Value) {
  if (FFlyByEnabled == Value) return;
  FFlyByEnabled = Value;
  // Switching off under the mouse must restore the colour here, since CM_MOUSELEAVE does nothing
  // once FFlyByEnabled is false and the fly-by colour would stay.
  if (!Value && FFlownBy) {
    FFlownBy = false;
    Font()->SetColor(FSavedFontColor);
  }
}

void TRzLabel::BlinkStateChanged(Integer NewState) {
  FCurrentColor = ActiveStyleSystemColor(NewState != 0 ? FBlinkColor : FFontColor);
  Refresh();
}

void TRzLabel::BordersResized() {
  AdjustBounds();
  Invalidate();
}

Cardinal TRzLabel::TextFlags() const {
  // Both tables are indexed by enum value, so their order has to follow TAlignment and
  // TRzCondenseCaption.
  static constexpr Cardinal kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  static constexpr Cardinal kCondense[] = {0, DT_END_ELLIPSIS, DT_PATH_ELLIPSIS};
  return kAlignments[ShownAlignment(Alignment())] | DT_EXPANDTABS |
         (UseRightToLeftReading() ? static_cast<Cardinal>(DT_RTLREADING) : 0u) |
         (WordWrap() ? static_cast<Cardinal>(DT_WORDBREAK) : 0u) |
         (ShowAccelChar() ? 0u : static_cast<Cardinal>(DT_NOPREFIX)) | kCondense[FCondenseCaption];
}

namespace {

// The colour a framework visual style gives label text; clNone under the system look.
TColor StyledLabelTextColor() {
  // Callers test for clNone and then fall back on a colour of their own.
  return StyleServicesEnabled() && !UsingSystemStyle() ? ActiveStyleFontColor(sfTextLabelNormal) : clNone;
}

}  // namespace

TColor TRzLabel::FlatTextColor() const {
  // A blinking label shows its own colours under any style.
  const TColor styled = FBlinking ? clNone : StyledLabelTextColor();
  return styled != clNone ? styled : FCurrentColor;
}

TColor TRzLabel::DisabledTextColor() const {
  const TColor styled = ActiveStyleFontColor(sfWindowTextDisabled);
  return styled != clNone ? styled : clGrayText;
}

// Expects Rect to start at 0, 0, since Right and Bottom are used as width and height. Each depth
// counts once for each side present: a text margin of 3 adds 6 both ways, while the shadow adds
// its depth only at the right and bottom.
void TRzLabel::GrowRectForBorders(TRect& Rect) {
  auto grow = [&](Integer depth, TSides sides) {
    Rect.Right += depth * (sides.Contains(sdLeft) + sides.Contains(sdRight));
    Rect.Bottom += depth * (sides.Contains(sdTop) + sides.Contains(sdBottom));
  };
  grow(FrameStyleDepth(FBorderOuter, FBevelWidth), FBorderSides);
  grow(BorderWidth(), sdAllSides);
  grow(FTextMargin, sdAllSides);
  grow(FrameStyleDepth(FBorderInner, FBevelWidth), FBorderSides);
  if (FRotation == roNone) {
    if (FTextStyle == tsShadow) grow(FShadowDepth, {sdRight, sdBottom});
    return;
  }
  // At 0 and 180 degrees the turned text fills the same box, so nothing has to be recalculated.
  if (FRotation != roFlat || FAngle == 0 || FAngle == 180) return;
  if (FTextStyle == tsShadow) grow(FShadowDepth / 2, {sdRight, sdBottom});
  // The box the turned text needs, at every angle.
  const double d = Radians(FAngle), w = Rect.Right, h = Rect.Bottom;
  // Width and height each add their projection on both axes. A box of 100 x 20 turned by 30
  // degrees needs 86.6 + 10, rounded to 97, by 50 + 17.3, rounded to 67; at 90 degrees the sides
  // simply change places.
  Rect.Right = static_cast<Integer>(std::lround(std::abs(w * std::cos(d)) + std::abs(h * std::sin(d))));
  Rect.Bottom = static_cast<Integer>(std::lround(std::abs(w * std::sin(d)) + std::abs(h * std::cos(d))));
}

void TRzLabel::AdjustBounds() {
  if (!AutoSize() || Reading()) return;
  // Measuring starts from the present client area, which gives wrapped text a width to wrap to. It
  // is moved to the origin because GrowRectForBorders takes Right and Bottom as sizes.
  TRect rect = AdjustRectForBorders(ClientRect(), true);
  OffsetRect(rect, -rect.Left, -rect.Top);
  // DT_CALCRECT measures without drawing. Centre and right alignment are left out so that the
  // measured rectangle keeps its left edge at 0.
  DoDrawText(rect, (TextFlags() & ~static_cast<Cardinal>(DT_CENTER | DT_RIGHT)) | DT_CALCRECT);
  GrowRectForBorders(rect);
  Integer x = Left();
  // Keeps the right edge in place: a label at 10 with width 100 that shrinks to 80 moves to 30,
  // and still ends at 110.
  if (ShownAlignment(Alignment()) == taRightJustify) x += Width() - rect.Right;
  SetBounds(x, Top(), rect.Right, rect.Bottom);
}

// Calls Output once for each layer, from back to front, so the text in Ink covers the middle of
// its edges or shadow. A disabled label gets a single pass without any effect. Output receives the
// colour and the offset from the text's normal place.
template <class F>
void TRzLabel::OutputStyledText(TColor Ink, Integer ShadowOffset, Integer TextOffset, F Output) {
  if (!Enabled()) {
    Output(DisabledTextColor(), 0, 0);
    return;
  }
  const bool raised = FTextStyle == tsRaised, recessed = FTextStyle == tsRecessed;
  if (raised || recessed) {
    const TColor first = raised ? FHighlightColor : FShadowColor, second = raised ? FShadowColor : FHighlightColor;
    // The light style leaves out the FShadowColor edge in both cases: it is the second colour for
    // raised text and the first for recessed text. Only the highlight edge remains.
    if (!(raised && FLightTextStyle)) Output(second, 1, 1);
    if (!(recessed && FLightTextStyle)) Output(first, -1, -1);
  } else if (FTextStyle == tsShadow) {
    Output(FShadowColor, ShadowOffset, ShadowOffset);
  }
  Output(Ink, TextOffset, TextOffset);
}

void TRzLabel::Paint() {
  TCanvas* canvas = Canvas();
  const TRzBorderColors colors = BorderColors(!UsingSystemStyle(), Color());
  const TRect inside = DrawBorders(canvas, TRect(0, 0, Width(), Height()), colors, Transparent());
  if (Transparent()) {
    canvas->Brush()->SetStyle(bsClear);
  } else {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(ActiveStyleSystemColor(Color()));
    canvas->FillRect(inside);
  }
  // With a solid brush each text pass would fill its background and wipe out the passes beneath
  // it.
  canvas->Brush()->SetStyle(bsClear);
  if (FRotation == roCurve) DrawArcText();
  else DrawFlatText();
}

void TRzLabel::DrawFlatText() {
  TCanvas* canvas = Canvas();
  TRect rect = AdjustRectForBorders(ClientRect(), true);
  InflateRect(rect, -FTextMargin, -FTextMargin);
  const Cardinal flags = TextFlags();
  const String text = GetLabelText();
  // Colour and orientation are changed on the canvas's copy from here on, so painting leaves the
  // label's own Font as it was.
  canvas->Font()->Assign(Font());

  if (FRotation == roNone) {
    // The text is measured first because DrawText aligns vertically only for single lines, while
    // this text may wrap. A room of 40 with text 13 high leaves 27 spare: the text moves down 27
    // for tlBottom, 13 for tlCenter.
    if (Layout() != tlTop) {
      TRect measured = rect;
      DrawString(canvas, text, measured, flags | DT_CALCRECT);
      const Integer spare = rect.Height() - measured.Height();
      OffsetRect(rect, 0, Layout() == tlBottom ? spare : spare / 2);
    }
    if (FTextStyle == tsShadow) {
      // Moves the text back by the shadow's depth, so that a shadow falling to the lower right
      // still ends inside the rectangle.
      if (ShownAlignment(Alignment()) == taRightJustify) OffsetRect(rect, -FShadowDepth, 0);
      if (Layout() == tlBottom) OffsetRect(rect, 0, -FShadowDepth);
    }
    OutputStyledText(FlatTextColor(), FShadowDepth, 0, [&](TColor color, Integer dx, Integer dy) {
      canvas->Font()->SetColor(color);
      TRect r = rect;
      OffsetRect(r, dx, dy);
      DrawString(canvas, text, r, flags);
    });
    return;
  }

  // Turned flat about the centre: the origin is placed so the text's middle lies there.
  TPoint p = CenterOf();
  const Integer h = canvas->TextHeight(u"Pp"), w = canvas->TextWidth(text);
  // The baseline has to lie a quarter of the text height off the centre for the glyphs to look
  // centred on it, and t points at right angles to the text. At 90 degrees with h = 16, t is 180
  // degrees and qx is -4, so the baseline moves 4 to the right of the centre.
  const double q = h / 4.0, t = Radians(FAngle) + kRightAngle;
  // Half the shadow depth, because the text moves up-left by e and the shadow down-right by e. A
  // depth of 2 gives e = 1 and the two lie 2 pixels apart.
  const Integer e = FTextStyle == tsShadow ? FShadowDepth / 2 : 0, boxH = h + e, f = w + e;
  const Integer qx = static_cast<Integer>(std::lround(std::cos(t) * q));
  Cardinal align = TA_BASELINE;
  // The quarter turns follow Alignment along the direction of the text; any other angle centres
  // it.
  switch (FAngle) {
    case 0:
      align = Alignment() == taCenter ? TA_CENTER : TA_LEFT;
      if (Alignment() == taRightJustify) p.X = rect.Right - w - 2 * e;
      else if (Alignment() == taLeftJustify) p.X = rect.Left + e;
      // This case has dropped TA_BASELINE, so p.Y is the top of the text, not its baseline.
      p.Y -= boxH / 2;
      break;
    case 90:
      p.X -= qx;
      // The text runs upwards from p.Y, so left-justified text starts at the bottom. Centred, with
      // Bottom = 100 and f = 60, it starts at 80 and ends at 20.
      p.Y = Alignment() == taCenter         ? rect.Bottom - (rect.Bottom - f) / 2
            : Alignment() == taRightJustify ? rect.Top + f + e
                                            : rect.Bottom - e;
      break;
    case 180:
      // Upside-down text runs to the left, so p.X is where its right-hand end lies.
      p.X = Alignment() == taCenter         ? rect.Right - (rect.Right - f) / 2
            : Alignment() == taRightJustify ? rect.Left + f
                                            : rect.Right - e;
      p.Y -= boxH / 4;
      break;
    case 270:
      p.X -= qx;
      // The text runs downwards here: the same centred example starts at 20 and ends at 80.
      p.Y = Alignment() == taCenter         ? (rect.Bottom - f) / 2
            : Alignment() == taRightJustify ? rect.Bottom - f - e
                                            : rect.Top + e;
      break;
    default:
      p.X -= qx;
      p.Y += static_cast<Integer>(std::lround(std::sin(t) * q));
      align = TA_BASELINE | TA_CENTER;
  }
  // Orientation is counted in tenths of a degree, counterclockwise.
  canvas->Font()->SetOrientation(FAngle * 10);
  // Text alignment is a setting of the device context, so the old value is kept and put back for
  // whatever is drawn next.
  const Cardinal previous = SetTextAlign(canvas->Handle(), align);
  // With a shadow the text itself sits up-left of the origin, the shadow down-right.
  OutputStyledText(FlatTextColor(), e, -e, [&](TColor color, Integer dx, Integer dy) {
    canvas->Font()->SetColor(color);
    canvas->TextRect(rect, p.X + dx, p.Y + dy, text);
  });
  SetTextAlign(canvas->Handle(), previous);
}

TPoint TRzLabel::CenterOf() const {
  const Integer w = Width(), h = Height(), bw = BorderWidth();
  if (FRotation == roFlat) return TPoint(w / 2, h / 2);
  const Integer x[] = {bw, w / 2, w - bw}, y[] = {bw, h / 2, h - bw};
  // The nine points are numbered row by row, so the remainder picks the column and the quotient
  // the row. cpRightCenter is 5: column 2, row 1, giving w - bw and h / 2. Reordering TCenterPoint
  // would break this.
  return TPoint(x[FCenterPoint % 3], y[FCenterPoint / 3]);
}

void TRzLabel::DrawArcText() {
  const Integer w = Width(), h = Height(), a = 2 * BorderWidth();
  Integer rx, ry;
  // The radii reach from the centre point to the far edges: half the size where the point lies
  // midway along a side, all of it where it lies on an edge. A 200 x 100 label without a border
  // gets 100 and 100 for cpUpperCenter.
  switch (FCenterPoint) {
    case cpUpperCenter:
    case cpLowerCenter: rx = w / 2 - a; ry = h - a; break;
    case cpLeftCenter:
    case cpRightCenter: rx = w - a; ry = h / 2 - a; break;
    case cpCenter: rx = w / 2 - a; ry = h / 2 - a; break;
    default: rx = w - a; ry = h - a;
  }
  // Each character steps along the arc by its width over the radius: a label too narrow for its
  // border leaves no arc to lay the text on.
  if (rx < 1) return;
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  const TPoint p = CenterOf();
  const Integer hy = canvas->TextHeight(u"Yy");
  // Every character takes the same step, the width of a "w" plus 2, whatever its own width.
  const Integer step = canvas->TextWidth(u"w") + 2;
  const Cardinal previous = SetTextAlign(canvas->Handle(), TA_BASELINE | TA_CENTER);
  double theta = Radians(FAngle);
  for (Char ch : GetLabelText()) {
    // Theta 0 is straight above the centre and grows counterclockwise, so 90 degrees lies to the
    // left. Taking the text height off the radius leaves room for the glyphs outside the baseline.
    const Integer x = p.X - static_cast<Integer>(std::lround(std::sin(theta) * (rx - hy)));
    const Integer y = p.Y - static_cast<Integer>(std::lround(std::cos(theta) * (ry - hy)));
    canvas->Font()->SetOrientation(static_cast<Integer>(std::lround(theta * 1800 / std::numbers::pi)));
    const String one(1, ch);
    auto output = [&](TColor color, Integer dx, Integer dy) {
      canvas->Font()->SetColor(color);
      canvas->TextOut(x + dx, y + dy, one);
    };
    if (Enabled()) {
      OutputStyledText(FCurrentColor, FShadowDepth, 0, output);
    } else {
      // Disabled text on an arc gets a light copy one pixel down-right beneath a dark one, instead
      // of the single pass OutputStyledText would make.
      output(clBtnHighlight, 1, 1);
      output(clBtnShadow, 0, 0);
    }
    // Going down in angle lays the text clockwise. A step of 12 on a radius of 100 is 0.12
    // radians, about 7 degrees.
    theta -= static_cast<double>(step) / rx;
  }
  SetTextAlign(canvas->Handle(), previous);
}

void TRzLabel::Loaded() {
  TCustomLabel::Loaded();
  if (FAngle != 0 && FRotation == roNone) FRotation = roFlat;
  // Makes up for what EnsureOutlineFont and CM_FONTCHANGED skipped during reading: first the font
  // itself, then the colours taken from it.
  if (FRotation != roNone && !IsTrueTypeFont(Font())) Font()->SetName(u"Verdana");
  FFontColor = Font()->Color();
  FCurrentColor = ActiveStyleSystemColor(FFontColor);
}

void TRzLabel::DefineProperties(TFiler* Filer) {
  TCustomLabel::DefineProperties(Filer);
  Filer->DefineProperty(u"FrameSides", TRzOldPropReader::ReadOldSetProp, nullptr, false);
}

void TRzLabel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_BLINKING:
      TCustomLabel::Dispatch(Message);
      // Set after the base call, so that the base's handling cannot replace the answer.
      Message.Result = FBlinking ? 1 : 0;
      return;
    case CM_BLINK:
      TCustomLabel::Dispatch(Message);
      if (FBlinking) BlinkStateChanged(static_cast<Integer>(Message.WParam));
      return;
    case CM_FONTCHANGED:
      TCustomLabel::Dispatch(Message);
      if (Reading()) return;
      // The fly-by colour reaches the screen this way too, since setting it on Font raises this
      // message. A blinking label keeps its present colour until the next blink.
      FFontColor = Font()->Color();
      if (!FBlinking) FCurrentColor = ActiveStyleSystemColor(FFontColor);
      // Such a font cannot be drawn turned, so the angle is given up.
      if (!IsTrueTypeFont(Font())) FAngle = 0;
      return;
    case CM_TEXTCHANGED:
      TCustomLabel::Dispatch(Message);
      Repaint();
      return;
    case CM_STYLECHANGED: {
      // The look changed: under a framework style the text takes the style's colour.
      TCustomLabel::Dispatch(Message);
      const TColor styled = StyledLabelTextColor();
      FCurrentColor = styled != clNone ? styled : FFontColor;
      Invalidate();
      return;
    }
    case CM_MOUSEENTER:
      // FFlownBy keeps a second enter message from saving the fly-by colour as the one to restore.
      if (FFlyByEnabled && !FFlownBy) {
        FSavedFontColor = Font()->Color();
        FFlownBy = true;
        Font()->SetColor(FFlyByColor);
      }
      break;
    case CM_MOUSELEAVE:
      if (FFlyByEnabled && FFlownBy) {
        FFlownBy = false;
        Font()->SetColor(FSavedFontColor);
      }
      break;
    case CM_PARENTCOLORCHANGED:
      if (FInitializing) return;
      break;
  }
  TCustomLabel::Dispatch(Message);
}

}  // namespace Rz
