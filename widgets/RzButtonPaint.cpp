// The buttons' pictures: the caption in its text styles, and the push button's face in the
// themed, hot-tracked and classic looks with its focus and group marks.

#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "widgets/RzBorders.h"
#include "widgets/RzButton.h"
#include "widgets/RzColors.h"
#include "widgets/RzGrafx.h"
#include "widgets/RzScheme.h"
#include "widgets/RzUtils.h"

namespace Rz {

// Paint draws in layers, each over the one before: a face, the group checkerboard, the caption and
// the focus rectangle. UseThemes picks the face first, then FHotTrack, and the classic look is
// what remains. The two unthemed painters take the client rectangle and hand back the inner one,
// which the checkerboard fills; the themed face keeps the whole client area. DrawContent then gets
// its rectangle from GetCaptionRect and passes it to DrawCaption. The painters read the button's
// press, hover and focus state and change none of it, so a state change shows only after a
// repaint.
void GetHotTrackColors(TColor HotTrackColor, TRzHotTrackColorType Type, TColor& Light, TColor& Strong) {
  // The two modes start from opposite ends: here the light colour is the base and the strong one
  // is darkened from it, while otherwise the strong one is the given colour and the light one is
  // mixed from it with white.
  if (Type == htctComplement) {
    Light = ComplementColor(HotTrackColor, 180);
    Strong = DarkerColor(Light, 30);
  } else {
    Light = BlendColors(clWhite, HotTrackColor, 190);
    Strong = HotTrackColor;
  }
}

// ---- the caption -----------------------------------------------------------------------------

namespace {

// Rect comes by value, so shifting one copy of the text leaves the caller's rectangle in place for
// the next copy.
void DrawTextIn(TCanvas* Canvas, const String& Text, TRect Rect, Integer DX, Integer DY, Cardinal Flags, TColor Color) {
  OffsetRect(Rect, DX, DY);
  Canvas->Font()->SetColor(Color);
  DrawString(Canvas, Text, Rect, Flags);
}

}  // namespace

void TRzCustomButton::DrawCaption(TCanvas* Canvas, const TRect& Rect, Cardinal Flags) {
  // A clear brush keeps the text from filling its background over the face already painted; it is
  // solid again at the end for whoever draws next.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Font()->Assign(Font());
  String text = Caption();
  // Without the accelerator cue the markers are stripped, and DT_NOPREFIX draws any ampersand
  // still left as a plain character.
  if (!ShowAccelerators()) {
    text = StripAccelerators(text);
    Flags |= DT_NOPREFIX;
  }
  TRect r = Rect;
  // DT_CALCRECT draws nothing and rewrites its rectangle, so a copy is measured. Only the height
  // is kept; the width of Rect decides where lines wrap.
  TRect measured = r;
  const Integer h = DrawString(Canvas, text, measured, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER | DT_CENTER);
  switch (FAlignmentVertical) {
    case avTop:
      r.Bottom = r.Top + h;
      break;
    case avCenter:
      // With Rect from 5 to 20 and a text 13 high, the top is (25 - 13) / 2 = 6 and the bottom 19.
      // A text 21 high gets 2 to 23, spilling 3 pixels over each edge.
      r.Top = (r.Top + r.Bottom - h) / 2;
      r.Bottom = r.Top + h;
      break;
    case avBottom:
      r.Top = r.Bottom - h - 1;
      break;
  }
  if (UseRightToLeftAlignment()) Flags |= DT_RTLREADING;

  TColor colour;
  // A custom style or a disabled button gets one plain copy of the caption; the text styles apply
  // only to an enabled button under the system style.
  if (!UsingSystemStyle()) {
    colour = GetStyleFontColor(Enabled());
  } else if (!Enabled()) {
    // Grey text would vanish on a face of nearly the same grey, so the dark shadow colour replaces
    // it.
    colour = ColorsAreSimilar(Color(), clGrayText) ? cl3DDkShadow : clGrayText;
  } else {
    if (FTextStyle == tsRaised || FTextStyle == tsRecessed) {
      const bool raised = FTextStyle == tsRaised;
      const TColor main = raised ? FTextHighlightColor : FTextShadowColor;
      const TColor offset = raised ? FTextShadowColor : FTextHighlightColor;
      // The copies go down before the caption itself, which covers their middle. With
      // LightTextStyle a raised caption keeps only the upper-left copy and a recessed one only the
      // lower-right, both in the highlight colour.
      if (!raised || !FLightTextStyle) DrawTextIn(Canvas, text, r, 1, 1, Flags, offset);
      if (raised || !FLightTextStyle) DrawTextIn(Canvas, text, r, -1, -1, Flags, main);
    } else if (FTextStyle == tsShadow) {
      // A right-aligned shadow moves only down, since the caption itself is then shifted left: at
      // depth 2 the shadow lies at (0, 2) and the caption at (-2, 0).
      DrawTextIn(Canvas, text, r, (Flags & DT_RIGHT) != 0 ? 0 : FTextShadowDepth, FTextShadowDepth, Flags,
                 FTextShadowColor);
    }
    colour = Font()->Color();
    // Right-aligned captions keep room for a shadow on their right.
    if ((Flags & DT_RIGHT) != 0) OffsetRect(r, -FTextShadowDepth, 0);
  }
  DrawTextIn(Canvas, text, r, 0, 0, Flags, colour);
  Canvas->Brush()->SetStyle(bsSolid);
}

// ---- the push button's face ------------------------------------------------------------------

void TRzButton::GetCaptionRect(TRect& Rect) {
  Rect = ClientRect();
  InflateRect(Rect, -5, -5);
  if (FHotTrack || UseThemes()) return;
  // An ungrouped button follows the transient press alone; a grouped one also stays shifted while
  // it rests down.
  if ((FGroupIndex == 0 && FShowDownVersion) || (FGroupIndex != 0 && DownLooking())) OffsetRect(Rect, 1, 1);
}

void TRzButton::DrawContent() {
  const TAlignment alignment = ShownAlignment(FAlignment);
  const Cardinal horizontal = alignment == taLeftJustify ? DT_LEFT : alignment == taRightJustify ? DT_RIGHT : DT_CENTER;
  TRect r;
  GetCaptionRect(r);
  DrawCaption(Canvas(), r, horizontal | DT_WORDBREAK | DT_EXPANDTABS);
}

void BuildCheckerPattern(TBitmap* Bitmap, TColor Background, TColor Dots) {
  Bitmap->SetSize(8, 8);
  TCanvas* canvas = Bitmap->Canvas();
  canvas->Brush()->SetColor(Background);
  canvas->FillRect(TRect(0, 0, 8, 8));
  // Even rows start at x = 0 and odd rows at x = 1, giving 0, 2, 4, 6 and then 1, 3, 5, 7.
  for (Integer y = 0; y < 8; ++y)
    for (Integer x = y % 2; x < 8; x += 2) canvas->SetPixels(x, y, Dots);
}

void TRzButton::BuildDownPattern(TBitmap* Bitmap) {
  // Silver dots would not show on a silver face, so grey ones are used there. ColorToRGB makes the
  // test hold for a system colour that resolves to silver as well.
  BuildCheckerPattern(Bitmap, Color(), ColorToRGB(Color()) == ColorToRGB(clSilver) ? clGray : clSilver);
}

void TRzButton::PaintThemedFace(const TRect& Face) {
  // The first match wins: disabled hides pressed, and pressed hides hot. A grouped button never
  // gets the default look, even with the focus.
  TThemedButton state;
  if (!Enabled())
    state = tbPushButtonDisabled;
  else if (DownLooking())
    state = tbPushButtonPressed;
  else if (FMouseOverButton)
    state = tbPushButtonHot;
  else if (FGroupIndex != 0 || (!FActive && !Focused()))
    state = tbPushButtonNormal;
  else
    state = tbPushButtonDefaulted;
  const TThemedElementDetails details = StyleServices()->GetElementDetails(state);
  // The parent's background has to be laid down first, or the element's transparent parts would
  // show whatever the canvas held before.
  if (StyleServices()->HasTransparentParts(details)) PaintParentBackground(this, Canvas()->Handle(), false);
  StyleServices()->DrawElement(Canvas()->Handle(), details, Face);
}

namespace {

void Line(TCanvas* Canvas, TColor Color, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Canvas->Pen()->SetColor(Color);
  Canvas->MoveTo(X1, Y1);
  Canvas->LineTo(X2, Y2);
}

// The outermost ring of the hot-tracked look: dark above and left, light below and right, its
// corners cut so the parent shows through them.
void CutCornerRing(TCanvas* Canvas, const TRect& B, TColor Dark, TColor Light) {
  // LineTo leaves out its end point. In a 75 x 25 rectangle the left line covers rows 2 to 22, the
  // single pixels sit at (1, 1), (73, 1), (1, 23) and (73, 23), and three pixels at each corner
  // stay untouched.
  const Integer L = B.Left, T = B.Top, R = B.Right, Bt = B.Bottom;
  Line(Canvas, Dark, L, T + 2, L, Bt - 2);
  Line(Canvas, Dark, L + 2, T, R - 2, T);
  Line(Canvas, Light, R - 1, T + 2, R - 1, Bt - 2);
  Line(Canvas, Light, L + 2, Bt - 1, R - 2, Bt - 1);
  Canvas->SetPixels(L + 1, T + 1, Dark);
  Canvas->SetPixels(R - 2, T + 1, Dark);
  Canvas->SetPixels(L + 1, Bt - 2, Dark);
  Canvas->SetPixels(R - 2, Bt - 2, Light);
}

// A one-pixel ring whose four corner pixels stay open.
void OpenCornerRing(TCanvas* Canvas, const TRect& B, TColor Color) {
  const Integer L = B.Left, T = B.Top, R = B.Right, Bt = B.Bottom;
  Line(Canvas, Color, L, T + 1, L, Bt - 1);
  Line(Canvas, Color, L + 1, T, R - 1, T);
  Line(Canvas, Color, R - 1, T + 1, R - 1, Bt - 1);
  Line(Canvas, Color, L + 1, Bt - 1, R - 1, Bt - 1);
}

}  // namespace

TRect TRzButton::PaintHotTrackedFace(TRect B) {
  TCanvas* canvas = Canvas();
  const TColor parent = Parent() != nullptr ? Parent()->Color() : clBtnFace;
  const TColor face = Color();
  if (!Enabled()) {
    // Drawn in the parent's own colour, the outer ring disappears around a disabled button while
    // the face keeps its usual size.
    CutCornerRing(canvas, B, parent, parent);
    InflateRect(B, -1, -1);
    OpenCornerRing(canvas, B, face == clBtnFace ? LighterColor(clBtnShadow, 30) : DarkerColor(face, 80));
    InflateRect(B, -1, -1);
    canvas->Brush()->SetColor(face);
    canvas->FillRect(B);
    return B;
  }
  CutCornerRing(canvas, B, DarkerColor(parent, 20), LighterColor(parent, 20));
  InflateRect(B, -1, -1);
  OpenCornerRing(canvas, B, FFrameColor);
  InflateRect(B, -1, -1);
  // The pressed face is flat and returns early, so it shows neither the mouse ring nor the focus
  // ring.
  if (DownLooking()) {
    canvas->Brush()->SetColor(DarkerColor(face, 10));
    canvas->FillRect(B);
    return B;
  }
  // The two bottom rows are shaded separately, and the gradient stops above them so as not to
  // cover them.
  Line(canvas, DarkerColor(face, 20), B.Left, B.Bottom - 2, B.Right, B.Bottom - 2);
  Line(canvas, DarkerColor(face, 30), B.Left, B.Bottom - 1, B.Right, B.Bottom - 1);
  const TRect gradient(B.Left, B.Top, B.Right, B.Bottom - 2);
  if (MoreThan256Colors()) {
    DrawGradient(canvas, gradient, gdHorizontalEnd, LighterColor(face, 30), DarkerColor(face, 10), 1);
  } else {
    canvas->Brush()->SetColor(face);
    canvas->FillRect(gradient);
  }
  // The mouse ring takes precedence over the focus ring, and a grouped button has no focus ring at
  // all.
  if (FMouseOverButton) {
    TColor light, strong;
    GetHotTrackColors(FHotTrackColor, FHotTrackColorType, light, strong);
    PaintGradientBorder(canvas, B, gdHorizontalEnd, light, strong);
  } else if (FGroupIndex == 0 && (FActive || Focused())) {
    // A highlight close to the button face colour would hardly be seen as a ring, so it is
    // darkened first.
    const TColor highlight =
        ColorsAreSimilar(FHighlightColor, clBtnFace) ? DarkerColor(FHighlightColor, 30) : FHighlightColor;
    const TColor lightFace = LighterColor(face, 30);
    PaintGradientBorder(canvas, B, gdHorizontalEnd, BlendColors(highlight, lightFace, 60),
                        BlendColors(highlight, lightFace, 160));
  }
  return B;
}

TRect TRzButton::PaintClassicFace(TRect B) {
  TCanvas* canvas = Canvas();
  const bool grouped = FGroupIndex != 0;
  // The extra frame marks the button Enter would click. It goes away while the button is held,
  // unless FClicking is set, and the border is then drawn inside it.
  if (!grouped && (((FActive || Focused()) && !FShowDownVersion) || FClicking))
    B = DrawSides(canvas, B, clWindowFrame, clWindowFrame, sdAllSides);
  const TColor face = Color();
  // This compares the colour constants themselves: a face given as the equal RGB value takes the
  // shaded borders below.
  if (face == clBtnFace) {
    if (!grouped)
      B = DrawButtonBorder(canvas, B, FShowDownVersion);
    else
      B = DrawFrameStyleBorder(canvas, B, DownLooking() ? fsLowered : fsButtonUp);
  } else if (!grouped) {
    B = DrawShadedButtonBorder(canvas, B, face, FShowDownVersion);
  } else if (DownLooking()) {
    B = DrawColorFrameStyleBorder(canvas, B, face, fsLowered);
  } else {
    B = DrawShadedButtonBorder(canvas, B, face, false);
  }
  canvas->Brush()->SetColor(face);
  canvas->FillRect(B);
  return B;
}

void TRzButton::Paint() {
  TRzCustomButton::Paint();
  TCanvas* canvas = Canvas();
  const TRect client = ClientRect();
  const bool themed = UseThemes();
  TRect focus = client;
  // In a 75 x 25 client area the focus rectangle is (3, 3, 72, 22) for the themed and hot-tracked
  // looks and (4, 4, 71, 21) for the classic one.
  InflateRect(focus, FHotTrack || themed ? -3 : -4, FHotTrack || themed ? -3 : -4);
  if (FGroupIndex != 0 && DownLooking()) OffsetRect(focus, 1, 1);

  TRect face = client;
  if (themed) {
    PaintThemedFace(face);
  } else if (FHotTrack) {
    face = PaintHotTrackedFace(face);
  } else {
    face = PaintClassicFace(face);
  }

  // Only a button resting down gets the pattern; one in bsDown looks pressed without it.
  if (FGroupIndex != 0 && FState == bsExclusive && FShowDownPattern) {
    TBitmap pattern;
    BuildDownPattern(&pattern);
    canvas->Brush()->SetBitmap(&pattern);
    canvas->FillRect(face);
    // The brush must let go of the bitmap before this block ends and destroys it.
    canvas->Brush()->SetBitmap(nullptr);
    canvas->Brush()->SetStyle(bsSolid);
  }

  // Set here for overrides of DrawContent that draw beside the caption; DrawCaption assigns the
  // font again for itself.
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(Color());
  DrawContent();

  // Drawn last so that neither the face nor the caption covers it.
  if (ShowFocusCues() && Focused() && FShowFocusRect) DrawDottedBorder(canvas, focus, clNone);
}

}  // namespace Rz
