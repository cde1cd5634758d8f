/*
 * Paints control borders as stacks of one-pixel rings. DrawSides draws one ring on the requested
 * sides and returns the rectangle inside it; DrawBevel, TwoRings and the style switches pass that
 * rectangle on to the next ring, so the result of one painter is the input of the next. Colours
 * come from the frame-style table, from the ring tables or from shades of a face colour, and
 * DrawInnerOuterBorders wraps two styles around a plain band. The canvas pen is shared state:
 * painters leave their last colour in it, and DrawBevel sets its width to 1. Right and Bottom lie
 * one past the last pixel, as usual for Windows rectangles.
 */
#include "widgets/RzBorders.h"

#include "platform/controls/Controls.h"
#include "platform/graphics/Gdi.h"
#include "widgets/RzColors.h"

namespace Rz {

namespace {

// UL goes to the left and top lines, LR to the right and bottom lines.
struct TColorPair {
  TColor UL, LR;
};

// By frame style, fsNone to fsFlatBold.
constexpr TColorPair kFrameStyleColors[] = {
    {clWindow, clWindow},         {cl3DDkShadow, cl3DDkShadow}, {clBtnShadow, clBtnHighlight},
    {clBtnHighlight, clBtnShadow}, {clBtnShadow, clBtnHighlight}, {clNone, clNone},
    {cl3DDkShadow, clBtnFace},     {clNone, clNone},             {clBtnShadow, clBtnHighlight},
    {clBtnHighlight, clBtnShadow}, {clBtnShadow, clBtnShadow},
};

// Outer is painted first at the edge of the rectangle, Inner one pixel further in.
struct TRingColors {
  TColorPair Outer, Inner;
};
// The sunken set is this one turned inside out: the inner pair with its colours swapped becomes
// the outer ring, and the outer pair swapped becomes the inner ring. A change to one set needs the
// matching change in the other.
constexpr TRingColors kRaised3D{{cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}};
constexpr TRingColors kSunken3D{{clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}};
// Push buttons: as stored under the system style, through the style's mapping under another.
constexpr TRingColors kButtonUp{{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}};
// Both halves of each pair are equal, so a pressed button shows two plain rings without a light
// and a dark side.
constexpr TRingColors kButtonDownSystem{{clBtnText, clBtnText}, {clBtnShadow, clBtnShadow}};
constexpr TRingColors kButtonDownStyled{{cl3DDkShadow, cl3DDkShadow}, {clBtnShadow, clBtnShadow}};

TColor Styled(TColor c) { return ActiveStyleSystemColor(c); }

// The second bevel starts from the rectangle the first one returns. A side missing from Sides is
// not moved in, so the lines of both rings run right up to that edge. With styled false the
// colours reach the canvas as given, which callers need when they have already computed final
// shades.
TRect TwoRings(TCanvas* Canvas, const TRect& Rect, const TRingColors& colors, bool styled, TSides Sides) {
  auto map = [styled](TColor c) { return styled ? Styled(c) : c; };
  TRect r = DrawBevel(Canvas, Rect, map(colors.Outer.UL), map(colors.Outer.LR), 1, Sides);
  return DrawBevel(Canvas, r, map(colors.Inner.UL), map(colors.Inner.LR), 1, Sides);
}

// Moves in just the sides that carry a border: (0, 0, 10, 10) with left and top by 2 gives (2, 2,
// 10, 10). Nothing is clamped, so a rectangle narrower than its borders comes back with Left
// beyond Right.
TRect Shrunk(TRect r, TSides sides, Integer by) {
  if (sides.Contains(sdLeft)) r.Left += by;
  if (sides.Contains(sdTop)) r.Top += by;
  if (sides.Contains(sdRight)) r.Right -= by;
  if (sides.Contains(sdBottom)) r.Bottom -= by;
  return r;
}

// LineTo leaves out its end point, so callers pass a coordinate one past the last pixel they want
// painted.
void Line(TCanvas* Canvas, Integer x1, Integer y1, Integer x2, Integer y2) {
  Canvas->MoveTo(x1, y1);
  Canvas->LineTo(x2, y2);
}

// The groove or bump: a ring in LR one pixel down-right under a ring in UL, with the corners
// where a side ends set first.
TRect DrawEtched(TCanvas* Canvas, const TRect& Rect, TColor UL, TColor LR, TSides Sides) {
  const bool left = Sides.Contains(sdLeft), top = Sides.Contains(sdTop), right = Sides.Contains(sdRight),
             bottom = Sides.Contains(sdBottom);
  const TRect& r = Rect;
  // The two rings below are offset by one pixel and together miss some corner pixels. In (0, 0,
  // 10, 10) the UL ring covers 0 to 8 and the LR ring 1 to 9, so (9, 0) and (0, 9) belong to
  // neither and are set here. Where a neighbouring side is absent, the remaining line would end
  // one pixel short of the edge, and the other cases lengthen it in its own colour.
  if (right) Canvas->SetPixels(r.Right - 1, r.Top, LR);
  if (top && !right) Canvas->SetPixels(r.Right - 1, r.Top, UL);
  if (bottom) Canvas->SetPixels(r.Left, r.Bottom - 1, LR);
  if (left && !bottom) Canvas->SetPixels(r.Left, r.Bottom - 1, UL);
  if (top && !left) Canvas->SetPixels(r.Left, r.Top + 1, LR);
  if (left && !top) Canvas->SetPixels(r.Left + 1, r.Top, LR);
  if (bottom && !right) Canvas->SetPixels(r.Right - 1, r.Bottom - 2, UL);
  if (right && !bottom) Canvas->SetPixels(r.Right - 2, r.Bottom - 1, UL);
  const TRect lower(r.Left + 1, r.Top + 1, r.Right, r.Bottom);
  DrawSides(Canvas, lower, LR, LR, Sides);
  // Painted second so that UL wins where the rings cross, for example at (8, 1) in a 10 by 10
  // rectangle.
  DrawSides(Canvas, TRect(lower.Left - 1, lower.Top - 1, lower.Right - 1, lower.Bottom - 1), UL, UL, Sides);
  // The two offset rings together take two pixels on each painted side.
  return Shrunk(Rect, Sides, 2);
}

// The three-layer border's bevels: fsStatus and fsPopup are BevelWidth deep in the border's own
// highlight and shadow colours.
bool BevelLayer(TCanvas* Canvas, TRect& r, TFrameStyleEx style, Integer bevelWidth, TColor highlight, TColor shadow,
                TSides sides) {
  // The two styles differ just in which colour goes to the upper left. For other styles r stays as
  // it was and false sends the caller on to the frame-style painter. A bevelWidth of 0 paints
  // nothing but still counts as handled.
  if (style == fsPopup)
    r = DrawBevel(Canvas, r, highlight, shadow, bevelWidth, sides);
  else if (style == fsStatus)
    r = DrawBevel(Canvas, r, shadow, highlight, bevelWidth, sides);
  else
    return false;
  return true;
}

}  // namespace

// The clamp keeps styles numbered above fsFlatBold, such as fsFlatRounded, inside the table by
// giving them its last entry.
TColor FrameStyleULColor(TFrameStyle Style) { return Styled(kFrameStyleColors[std::min<int>(Style, fsFlatBold)].UL); }
TColor FrameStyleLRColor(TFrameStyle Style) { return Styled(kFrameStyleColors[std::min<int>(Style, fsFlatBold)].LR); }

TRect DrawSides(TCanvas* Canvas, const TRect& Rect, TColor ULColor, TColor LRColor, TSides Sides) {
  const TRect& r = Rect;
  if (ULColor != clNone) {
    Canvas->Pen()->SetColor(ULColor);
    if (Sides.Contains(sdLeft)) Line(Canvas, r.Left, r.Top, r.Left, r.Bottom);
    if (Sides.Contains(sdTop)) Line(Canvas, r.Left, r.Top, r.Right, r.Top);
  }
  if (LRColor != clNone) {
    Canvas->Pen()->SetColor(LRColor);
    if (Sides.Contains(sdRight)) Line(Canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
    if (Sides.Contains(sdBottom)) Line(Canvas, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
  }
  // The rectangle shrinks on every requested side even when clNone skipped the line there, so the
  // next ring lands in the same place whether or not this one was visible.
  return Shrunk(Rect, Sides, 1);
}

TRect DrawBevel(TCanvas* Canvas, const TRect& Rect, TColor ULColor, TColor LRColor, Integer Width, TSides Sides) {
  // Each ring counts as exactly one pixel when the rectangle shrinks, so a wider pen left by
  // earlier drawing would make the rings overlap.
  Canvas->Pen()->SetWidth(1);
  TRect r = Rect;
  // Width 2 on (0, 0, 20, 10) with all sides paints two rings and returns (2, 2, 18, 8). A Width
  // of 0 or less paints nothing and returns Rect.
  for (Integer i = 0; i < Width; ++i) r = DrawSides(Canvas, r, ULColor, LRColor, Sides);
  return r;
}

TRect Draw3DBorderSides(TCanvas* Canvas, const TRect& Rect, bool Sunken, TSides Sides) {
  return TwoRings(Canvas, Rect, Sunken ? kSunken3D : kRaised3D, true, Sides);
}

TRect DrawButtonBorder(TCanvas* Canvas, const TRect& Rect, bool Down) {
  return DrawButtonBorderSides(Canvas, Rect, Down, sdAllSides);
}

TRect DrawButtonBorderSides(TCanvas* Canvas, const TRect& Rect, bool Down, TSides Sides) {
  const bool system = UsingSystemStyle();
  const TRingColors& colors = !Down ? kButtonUp : system ? kButtonDownSystem : kButtonDownStyled;
  return TwoRings(Canvas, Rect, colors, !system, Sides);
}

TRect DrawShadedButtonBorder(TCanvas* Canvas, const TRect& Rect, TColor FaceColor, bool Down) {
  return DrawShadedButtonBorderSides(Canvas, Rect, FaceColor, Down, sdAllSides);
}

TRect DrawShadedButtonBorderSides(TCanvas* Canvas, const TRect& Rect, TColor FaceColor, bool Down, TSides Sides) {
  // Pressed uses the dark shade on all sides of each ring; released keeps it at the lower right
  // and puts a lighter shade at the upper left, so the face seems to stand out.
  const TColor d100 = DarkerColor(FaceColor, 100), d50 = DarkerColor(FaceColor, 50);
  TRect r = DrawBevel(Canvas, Rect, Down ? d100 : LighterColor(FaceColor, 100), d100, 1, Sides);
  return DrawBevel(Canvas, r, Down ? d50 : LighterColor(FaceColor, 40), d50, 1, Sides);
}

TRect DrawFrameStyleBorder(TCanvas* Canvas, const TRect& Rect, TFrameStyle Style) {
  return DrawFrameStyleBorderSides(Canvas, Rect, Style, sdAllSides);
}

TRect DrawFrameStyleBorderSides(TCanvas* Canvas, const TRect& Rect, TFrameStyle Style, TSides Sides) {
  // These colours serve the flat, status, popup, rounded and etched cases; the 3-D and button
  // cases ignore them and take theirs from the ring tables.
  const TColor ul = FrameStyleULColor(Style), lr = FrameStyleLRColor(Style);
  switch (Style) {
    case fsNone: return Rect;
    case fsFlat:
    case fsStatus:
    case fsPopup: return DrawSides(Canvas, Rect, ul, lr, Sides);
    case fsFlatBold: return DrawBevel(Canvas, Rect, ul, lr, 2, Sides);
    case fsLowered: return Draw3DBorderSides(Canvas, Rect, true, Sides);
    case fsRaised: return Draw3DBorderSides(Canvas, Rect, false, Sides);
    case fsButtonDown: return DrawButtonBorderSides(Canvas, Rect, true, Sides);
    case fsButtonUp: return DrawButtonBorderSides(Canvas, Rect, false, Sides);
    case fsFlatRounded: return DrawRoundedSides(Canvas, Rect, ul, Sides);  // not a frame style; flat bold's colour
    default: return DrawEtched(Canvas, Rect, ul, lr, Sides);
  }
}

TRect DrawColorFrameStyleBorder(TCanvas* Canvas, const TRect& Rect, TColor FaceColor, TFrameStyle Style) {
  return DrawColorFrameStyleBorderSides(Canvas, Rect, FaceColor, Style, sdAllSides);
}

TRect DrawColorFrameStyleBorderSides(TCanvas* Canvas, const TRect& Rect, TColor FaceColor, TFrameStyle Style,
                                     TSides Sides) {
  auto D = [FaceColor](Byte n) { return DarkerColor(FaceColor, n); };
  auto L = [FaceColor](Byte n) { return LighterColor(FaceColor, n); };
  switch (Style) {
    case fsNone: return Rect;
    case fsFlat: return DrawSides(Canvas, Rect, D(50), D(50), Sides);
    case fsFlatBold: return DrawBevel(Canvas, Rect, D(50), D(50), 2, Sides);
    case fsStatus: return DrawSides(Canvas, Rect, D(50), L(100), Sides);
    case fsPopup: return DrawSides(Canvas, Rect, L(100), D(50), Sides);
    // The shades are computed from FaceColor and final, so styled is false to keep them out of the
    // style mapping.
    case fsLowered: return TwoRings(Canvas, Rect, {{D(50), L(100)}, {D(100), L(50)}}, false, Sides);
    case fsRaised: return TwoRings(Canvas, Rect, {{L(50), D(100)}, {L(100), D(50)}}, false, Sides);
    case fsButtonDown:
    case fsButtonUp: return DrawShadedButtonBorderSides(Canvas, Rect, FaceColor, Style == fsButtonDown, Sides);
    case fsGroove: return DrawEtched(Canvas, Rect, D(50), L(100), Sides);
    // The same etching as the groove with its colours exchanged; any style not named above also
    // lands here.
    default: return DrawEtched(Canvas, Rect, L(100), D(50), Sides);
  }
}

TRect DrawSingleBorder(TCanvas* Canvas, const TRect& Rect, TColor Color) {
  return DrawSides(Canvas, Rect, Color, Color, sdAllSides);
}

TRect DrawCornerMarks(TCanvas* Canvas, const TRect& Rect, TColor Color, Integer Length) {
  // Here r and b are the last pixels inside the rectangle, not one past it.
  const Integer l = Rect.Left, t = Rect.Top, r = Rect.Right - 1, b = Rect.Bottom - 1, n = Length;
  Canvas->Pen()->SetColor(Color);
  // Polyline, like LineTo, leaves out its last point, so the start is pulled in by one and the end
  // is not. With l and t at 0 and n = 4 it covers y from 3 up to 0, then x from 0 to 3: four
  // pixels on each arm.
  Canvas->Polyline({TPoint(l, t + n - 1), TPoint(l, t), TPoint(l + n, t)});
  Canvas->Polyline({TPoint(r - n + 1, t), TPoint(r, t), TPoint(r, t + n)});
  Canvas->Polyline({TPoint(r, b - n + 1), TPoint(r, b), TPoint(r - n, b)});
  Canvas->Polyline({TPoint(l + n - 1, b), TPoint(l, b), TPoint(l, b - n)});
  TRect result = Rect;
  InflateRect(result, -1, -1);
  return result;
}

TRect DrawDottedBorder(TCanvas* Canvas, const TRect& Rect, TColor Color) {
  // The mask drops the top byte that the complement sets, leaving a plain RGB value: white,
  // FFFFFF, turns into 0 and black into FFFFFF.
  auto dot = [&](Integer x, Integer y) {
    // Without a colour each dot stands out from whatever lies beneath: its inverse.
    const TColor c = Color != clNone ? Color : static_cast<TColor>(~ColorToRGB(Canvas->Pixels(x, y)) & 0xFFFFFF);
    Canvas->SetPixels(x, y, c);
  };
  // Starting one pixel in keeps the top-left corner clear. With Top 0 and Bottom 7 the dots fall
  // on y = 1, 3 and 5, at the same heights on both edges.
  for (Integer y = Rect.Top + 1; y < Rect.Bottom; y += 2) {
    dot(Rect.Left, y);
    dot(Rect.Right - 1, y);
  }
  for (Integer x = Rect.Left + 1; x < Rect.Right; x += 2) {
    dot(x, Rect.Top);
    dot(x, Rect.Bottom - 1);
  }
  TRect result = Rect;
  InflateRect(result, -1, -1);
  return result;
}

TRect DrawRoundedSides(TCanvas* Canvas, const TRect& Rect, TColor Color, TSides Sides) {
  const bool left = Sides.Contains(sdLeft), top = Sides.Contains(sdTop), right = Sides.Contains(sdRight),
             bottom = Sides.Contains(sdBottom);
  const TRect& R = Rect;
  // A line stops two pixels short of a corner only where the adjoining side is drawn too;
  // otherwise it runs to the edge. For (0, 0, 20, 10) with all sides, the left line covers y from
  // 2 to 7 and the top line x from 2 to 17, and the pixel at (1, 1) joins them diagonally.
  const Integer t = top ? R.Top + 2 : R.Top, b = bottom ? R.Bottom - 2 : R.Bottom;
  const Integer l = left ? R.Left + 2 : R.Left, r = right ? R.Right - 2 : R.Right;
  Canvas->Pen()->SetColor(Color);
  if (left) Line(Canvas, R.Left, t, R.Left, b);
  if (top) Line(Canvas, l, R.Top, r, R.Top);
  if (right) Line(Canvas, R.Right - 1, t, R.Right - 1, b);
  if (bottom) Line(Canvas, l, R.Bottom - 1, r, R.Bottom - 1);
  if (left && top) Canvas->SetPixels(R.Left + 1, R.Top + 1, Color);
  if (right && top) Canvas->SetPixels(R.Right - 2, R.Top + 1, Color);
  if (right && bottom) Canvas->SetPixels(R.Right - 2, R.Bottom - 2, Color);
  if (left && bottom) Canvas->SetPixels(R.Left + 1, R.Bottom - 2, Color);
  // The lines are one pixel thick, but the corner pixels sit in the second ring, so the result is
  // two pixels in on each painted side.
  return TRect(l, t, r, b);
}

TRect DrawInnerOuterBorders(TCanvas* Canvas, const TRect& Rect, TFrameStyleEx BorderOuter, TFrameStyleEx BorderInner,
                            Integer BorderWidth, TSides BorderSides, Integer BevelWidth, TColor BorderColor,
                            TColor BorderHighlight, TColor BorderShadow, TColor FlatColor,
                            Integer FlatColorAdjustment, TColor Color, TColor ParentColor, bool Transparent,
                            bool SquareInnerFlat) {
  const TSides sides = BorderSides;
  const TColor flat = AdjustColor(FlatColor, FlatColorAdjustment);
  // Paints a ring and drops the returned rectangle, so R stays put and the rounded outline can go
  // over the same pixels.
  auto ring = [&](const TRect& r, TColor c) { DrawSides(Canvas, r, c, c, sides); };
  TRect R = Rect;

  // Outer layer.
  if (BorderOuter == fsFlat || BorderOuter == fsFlatBold) {
    R = DrawBevel(Canvas, R, flat, flat, BorderOuter == fsFlat ? 1 : 2, sides);
  } else if (BorderOuter == fsFlatRounded) {
    // The rounded outline spans two rings but fills neither. If a band or an inner style follows,
    // the gaps in its second ring belong to the border and take BorderColor; if not, they belong
    // to the contents and take Color.
    const bool band = BorderWidth > 0 || BorderInner != fsNone;
    const TRect inside = Shrunk(R, sides, 1);
    if (!Transparent) {
      ring(R, ParentColor);
      ring(inside, band ? BorderColor : Color);
    } else if (band) {
      ring(inside, BorderColor);
    }
    // Has to follow the ring fills, which would otherwise cover the outline. ParentColor then
    // remains visible at the cut corners.
    R = DrawRoundedSides(Canvas, R, flat, sides);
  } else if (!BevelLayer(Canvas, R, BorderOuter, BevelWidth, BorderHighlight, BorderShadow, sides)) {
    R = DrawFrameStyleBorderSides(Canvas, R, BorderOuter, sides);
  }

  // The band between them.
  if (BorderWidth > 0) R = DrawBevel(Canvas, R, BorderColor, BorderColor, BorderWidth, sides);

  // Inner layer.
  if (BorderInner == fsFlat && SquareInnerFlat) {
    // A ring whose lines stop one pixel short of every corner.
    Canvas->Pen()->SetColor(flat);
    // The ends are pulled in by one at both sides: with Top 0 and Bottom 10 this line covers y
    // from 1 to 8.
    Line(Canvas, R.Left, R.Top + 1, R.Left, R.Bottom - 1);
    Line(Canvas, R.Left + 1, R.Top, R.Right - 1, R.Top);
    Line(Canvas, R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    Line(Canvas, R.Left + 1, R.Bottom - 1, R.Right - 1, R.Bottom - 1);
    // All four lines are drawn whatever BorderSides holds, so R moves in on all four sides as
    // well.
    InflateRect(R, -1, -1);
  } else if (BorderInner == fsFlat || BorderInner == fsFlatBold) {
    R = DrawBevel(Canvas, R, flat, flat, BorderInner == fsFlat ? 1 : 2, sides);
  } else if (BorderInner == fsFlatRounded) {
    // What surrounds the inner outline is the border itself, so its cut corners show BorderColor
    // where the outer layer shows ParentColor. When Transparent, this ring is left unpainted.
    if (!Transparent) ring(R, BorderColor);
    ring(Shrunk(R, sides, 1), Transparent ? BorderColor : Color);
    R = DrawRoundedSides(Canvas, R, flat, sides);
  } else if (!BevelLayer(Canvas, R, BorderInner, BevelWidth, BorderHighlight, BorderShadow, sides)) {
    // Also the path for fsNone, which returns R unchanged.
    R = DrawFrameStyleBorderSides(Canvas, R, BorderInner, sides);
  }
  return R;
}

void DrawControlFrame(TCanvas* Canvas, Integer Width, Integer Height, TFrameStyle Style, TColor Color,
                      TColor FrameColor, TSides Sides, bool SkipColorBand) {
  const TRect r(0, 0, Width, Height);
  // The band covers all four sides whatever Sides says, so a side without a frame, or the second
  // pixel under a one-pixel style, is filled with Color instead of keeping old pixels.
  if (!SkipColorBand) DrawBevel(Canvas, r, Color, Color, 2, sdAllSides);
  if (Style == fsFlat)
    DrawSides(Canvas, r, FrameColor, FrameColor, Sides);
  else if (Style == fsFlatBold)
    DrawBevel(Canvas, r, FrameColor, FrameColor, 2, Sides);
  else if (Color == clWindow)
    DrawFrameStyleBorderSides(Canvas, r, Style, Sides);
  else
    DrawColorFrameStyleBorderSides(Canvas, r, Color, Style, Sides);
}

void RedrawWindowFrame(HWND Handle, const TRect& Rect) {
  // The DC serves only to ask for the visible region and is released before the redraw request.
  HDC dc = GetDC(Handle);
  TRect clip;
  const Integer kind = GetClipBox(dc, &clip);
  ReleaseDC(Handle, dc);
  // RDW_FRAME takes effect only together with RDW_INVALIDATE. Without RDW_UPDATENOW the repaint
  // waits for the window's normal paint cycle.
  if (kind != NULLREGION && kind != ERROR) RedrawWindow(Handle, &Rect, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace Rz
