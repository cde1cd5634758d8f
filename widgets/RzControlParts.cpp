// Small control parts: the group bar's background, the gradient ring, the drop-down arrow and
// the flat check box.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "widgets/RzBorders.h"
#include "widgets/RzColors.h"
#include "widgets/RzGrafx.h"
#include "widgets/RzScheme.h"
#include "widgets/RzUtils.h"

namespace Rz {

// Either the theme or a gradient fills the bar. With vsClassic, or with too few colours, nothing
// is painted and the canvas keeps what it had.
void DrawGroupBarBackground(TCanvas* Canvas, const TRect& Rect, TRzVisualStyle VisualStyle,
                            TRzGradientColorStyle GradientColorStyle, bool BottomToTop, TColor StartColor,
                            TColor StopColor) {
  if (UsingSystemStyle() && VisualStyle == vsWinXP && StyleServicesEnabled()) {
    StyleServices()->DrawElement(Canvas->Handle(), TThemedElementDetails{teExplorerBar, 0, 0}, Rect);
  } else if (VisualStyle != vsClassic && MoreThan256Colors()) {
    TColor first = StartColor, second = StopColor;
    // A scheme replaces both passed colours; they count only under gcsCustom.
    if (GradientColorStyle != gcsCustom) GetSchemeBarColors(GradientColorStyle, first, second);
    // The gradient's direction is fixed, so it is reversed by exchanging its end colours.
    if (BottomToTop) std::swap(first, second);
    DrawGradient(Canvas, Rect, gdHorizontalEnd, first, second, 1);
  }
}

void PaintGradientBorder(TCanvas* Canvas, const TRect& Rect, TGradientDirection Direction, TColor StartColor,
                         TColor StopColor) {
  if (!MoreThan256Colors()) return;
  HDC dc = Canvas->Handle();
  const Integer saved = SaveDC(dc);
  // Clipping out the middle leaves a ring two pixels wide: for a rectangle from 0 to 20, the area
  // from 2 to 18 stays untouched. The gradient still runs across the whole rectangle, so the
  // colours on opposite sides belong together.
  ExcludeClipRect(dc, Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2);
  DrawGradient(Canvas, Rect, Direction, StartColor, StopColor, 1);
  // Brings back the former clip region, without which later drawing could not reach the interior.
  RestoreDC(dc, saved);
}

namespace {

// The colour of the themed combo-box drop-down button's glyph, sampled from a drawn button.
TColor ThemedArrowColor() {
  // At 17 by 21 the centre pixel is (8, 10), where the glyph is expected.
  TBitmap sample(17, 21);
  StyleServices()->DrawElement(sample.Canvas()->Handle(), StyleServices()->GetElementDetails(tcDropDownButtonNormal),
                               TRect(0, 0, 17, 21));
  return sample.Canvas()->Pixels(8, 10);
}

}  // namespace

void DrawDropDownArrow(TCanvas* Canvas, const TRect& Rect, Integer Style, bool Enabled) {
  // The higher threshold is tested first, since it satisfies the lower one too. The caller's Style
  // survives only when both tests fail, so the themed colour for styles 1 and 4 is used only then.
  if (RunningAtLeast(10))
    Style = 3;
  else if (RunningAtLeast(7))
    Style = 2;
  const TColor previousBrush = Canvas->Brush()->Color();
  TColor colour;
  if (!Enabled) {
    colour = clBtnShadow;
  } else if (Style == 1 || Style == 4) {
    colour = ThemedArrowColor();
    if (Style == 1 && ColorsAreSimilar(colour, clWindow)) colour = cl3DDkShadow;
  } else {
    // The brush colour on entry stands for the background; a near-black one gets a different arrow
    // colour so that the arrow does not vanish.
    colour = ColorsAreSimilar(previousBrush, clBlack) ? cl3DDkShadow : clBlack;
  }
  Canvas->Brush()->SetColor(colour);
  Canvas->Pen()->SetStyle(psClear);
  const Integer cx = Rect.Left + (Rect.Right - Rect.Left) / 2;
  const Integer height = Rect.Bottom - Rect.Top;
  // An odd height has a true middle row (21 gives 10); an even one takes the upper of its two
  // middle rows (20 gives 9).
  const Integer cy = Rect.Top + height / 2 - (height % 2 == 0 ? 1 : 0);
  auto p = [cx, cy](Integer dx, Integer dy) { return TPoint(cx + dx, cy + dy); };
  switch (Style) {
    // Without a pen the fill leaves out the right and bottom edges, so points on the right lie one
    // pixel further out: the top row from -3 to 4 covers -3 to 3, centred on 0.
    case 0: Canvas->Polygon({p(0, 2), p(-3, -2), p(4, -2)}); break;
    case 1: Canvas->Polygon({p(0, 4), p(-4, -1), p(-3, -3), p(0, 1), p(3, -3), p(5, -1)}); break;
    case 3: Canvas->Polygon({p(0, 3), p(-3, -1), p(-3, -3), p(0, 1), p(4, -2), p(5, -2), p(1, 3)}); break;
    default: Canvas->Polygon({p(1, 3), p(-2, -1), p(5, -1)}); break;  // 2 and 4
  }
  // The brush gets its former colour back, but the pen ends up solid whatever it was before.
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Brush()->SetColor(previousBrush);
}

void DrawFlatCheckBox(TCanvas* Canvas, const TRect& Rect, TCheckBoxState State, TRzCheckBoxDrawState DrawState,
                      bool Focused, TRzButtonHotTrackStyle HotTrackStyle, TColor FrameColor, TColor CheckColor,
                      TColor FillColor, TColor FocusColor, TColor DisabledColor, TColor HotColorLight,
                      TColor HotColorStrong, bool ReadOnly, bool ReadOnlyColorOnFocus, TColor ReadOnlyColor) {
  const bool hot = DrawState == cdsHot;
  const TRect inner =
      DrawSingleBorder(Canvas, Rect, hot && HotTrackStyle == htsFrame ? HotColorStrong : FrameColor);
  TColor fill;
  // Pressed and disabled take precedence over focus and read-only. The disabled case also replaces
  // CheckColor, which both the mark and the grayed square use below.
  if (DrawState == cdsPressed) {
    fill = DarkerColor(FocusColor, 20);
  } else if (DrawState == cdsDisabled) {
    fill = DisabledColor;
    CheckColor = clBtnShadow;
  } else if (!Focused) {
    fill = ReadOnly ? ReadOnlyColor : FillColor;
  } else {
    fill = ReadOnly && ReadOnlyColorOnFocus ? ReadOnlyColor : FocusColor;
  }
  Canvas->Brush()->SetColor(fill);
  Canvas->FillRect(inner);
  if (State == cbChecked) {
    // The check mark, as offsets from the pixel diagonally outside the inner rectangle's corner.
    static constexpr Byte kMark[21][2] = {{3, 5}, {3, 6}, {3, 7}, {4, 6}, {4, 7}, {4, 8}, {5, 7},
                                          {5, 8}, {5, 9}, {6, 6}, {6, 7}, {6, 8}, {7, 5}, {7, 6},
                                          {7, 7}, {8, 4}, {8, 5}, {8, 6}, {9, 3}, {9, 4}, {9, 5}};
    // The mark has a fixed size and does not scale with Rect. With inner starting at (1, 1), the
    // pair {3, 5} is pixel (3, 5), and the whole mark spans columns and rows 3 to 9.
    for (const auto& d : kMark) Canvas->SetPixels(inner.Left - 1 + d[0], inner.Top - 1 + d[1], CheckColor);
  } else if (State == cbGrayed) {
    TRect square = inner;
    // An interior 11 pixels wide leaves a square of 7, the same extent as the check mark.
    InflateRect(square, -2, -2);
    Canvas->Brush()->SetColor(CheckColor);
    Canvas->FillRect(square);
  }
  // Drawn last, over the fill. The gradient ring is two pixels wide and the mark starts two pixels
  // in, so they do not meet at the left and top. Under htsFrame this line joins the outer border,
  // already in the strong colour, to form a thicker frame.
  if (hot) {
    if (HotTrackStyle == htsInterior)
      PaintGradientBorder(Canvas, inner, gdDiagonalDown, HotColorLight, HotColorStrong);
    else
      DrawSingleBorder(Canvas, inner, HotColorStrong);
  }
}

}  // namespace Rz
