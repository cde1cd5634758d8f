// The tool button's pictures: the face of each visual style and state, the drop-down arrow
// part, and the image and caption laid out by Layout and Alignment.

#include <algorithm>

#include "platform/graphics/DrawText.h"
#include "widgets/RzBorders.h"
#include "widgets/RzButton.h"
#include "widgets/RzColors.h"
#include "widgets/RzGrafx.h"
#include "widgets/RzScheme.h"
#include "widgets/RzToolButton.h"
#include "widgets/RzUtils.h"

namespace Rz {

namespace {

// Paints the button from back to front: Paint first brings FState in line with Enabled, then draws
// the face, the optional background fill, the checker pattern, the arrow part and finally the
// image and caption. Later layers cover earlier ones, so this order matters. FState and
// FMouseOverButton choose the look, while the visual style and Themed choose how it is drawn.
// DrawButtonFace narrows the rectangle that the fills use, but GetContentRects starts again from
// the client rectangle, so image and caption do not depend on the border's thickness.
constexpr Integer kArrowWidth = 14;

}  // namespace

// Design mode counts as active, so a flat button still shows its border in the designer. At run
// time a disabled button stays inactive even with the mouse over it.
bool TRzToolButton::IsActive() const {
  return FState == tbsDown || FState == tbsExclusive || FState == tbsDropDown ||
         (FMouseOverButton && FState != tbsDisabled) || ComponentState().Contains(csDesigning);
}

// A split button with its menu open is left out: its arrow part alone looks pressed, so image and
// caption must not shift or change to the down image.
bool TRzToolButton::PressedLooking() {
  return FState == tbsDown || FState == tbsExclusive || (FState == tbsDropDown && !IsSplit());
}

bool TRzToolButton::Themed() const { return FVisualStyle == vsWinXP && StyleServicesEnabled(); }

TRect TRzToolButton::ArrowPart() {
  return UseRightToLeftAlignment() ? TRect(0, 0, kArrowWidth, Height())
                                   : TRect(Width() - kArrowWidth, 0, Width(), Height());
}

void TRzToolButton::GetSelectionColors(TColor& Frame, TColor& Start, TColor& Stop) const {
  if (FGradientColorStyle == gcsCustom) {
    Frame = FSelectionFrameColor;
    Start = FSelectionColorStart;
    Stop = FSelectionColorStop;
  } else {
    GetSchemeSelectionColors(FGradientColorStyle, Frame, Start, Stop);
  }
}

void TRzToolButton::DrawButtonFace(TRect& Rect) {
  TCanvas* canvas = Canvas();
  const bool active = IsActive();
  if (Themed()) {
    TThemedElementDetails details;
    // The face covers the main part alone, because DrawDropDownPart draws the arrow part as its
    // own element. Rect stays narrowed for the caller: at width 40, left to right, it ends at 26,
    // and Paint's fill stops there too.
    if (FFlat && IsSplit()) {
      if (UseRightToLeftAlignment())
        Rect.Left += kArrowWidth;
      else
        Rect.Right -= kArrowWidth;
      // An open menu (tbsDropDown) falls through to the hot look here, since the pressed look
      // belongs to the arrow part.
      details = StyleServices()->GetElementDetails(
          !active                                      ? ttbSplitButtonNormal
          : FState == tbsDown                          ? ttbSplitButtonPressed
          : FState == tbsExclusive && FMouseOverButton ? ttbSplitButtonCheckedHot
          : FState == tbsExclusive                     ? ttbSplitButtonChecked
                                                       : ttbSplitButtonHot);
    } else if (FFlat) {
      details = StyleServices()->GetElementDetails(
          !active                                      ? ttbButtonNormal
          : FState == tbsDown || FState == tbsDropDown ? ttbButtonPressed
          : FState == tbsExclusive && FMouseOverButton ? ttbButtonCheckedHot
          : FState == tbsExclusive                     ? ttbButtonChecked
                                                       : ttbButtonHot);
    } else {
      const bool down = FState == tbsDown || FState == tbsExclusive || FState == tbsDropDown;
      // Enabled is tested first because IsActive is also true for a disabled button at design
      // time.
      details = StyleServices()->GetElementDetails(!Enabled()       ? tbPushButtonDisabled
                                                   : active && down ? tbPushButtonPressed
                                                   : active         ? tbPushButtonHot
                                                                    : tbPushButtonNormal);
    }
    StyleServices()->DrawElement(canvas->Handle(), details, Rect);
    return;
  }
  // Rect is left whole here, so a non-transparent idle button is filled right to its edges.
  if (FFlat && !active) return;
  // tbsDropDown is not counted as down: classic and flat borders stay raised, and DrawDropDownPart
  // then draws the sunken border over the whole button or the arrow part.
  const bool down = FState == tbsDown || FState == tbsExclusive;
  switch (FVisualStyle) {
    case vsClassic:
      Rect = DrawFrameStyleBorder(canvas, Rect, down ? fsLowered : fsButtonUp);
      break;
    case vsWinXP:
      Rect = DrawFrameStyleBorder(canvas, Rect, down ? fsStatus : fsPopup);
      break;
    case vsGradient: {
      TColor frame, start, stop;
      GetSelectionColors(frame, start, stop);
      Rect = DrawSingleBorder(canvas, Rect, frame);
      TColor top = start, bottom = stop;
      // Hot runs from start to stop; pressed swaps the two. A button that stays down without the
      // mouse over it starts from a darkened stop colour, which tells it apart from both.
      if (FState == tbsDown || FState == tbsDropDown || (FState == tbsExclusive && FMouseOverButton && FDown)) {
        top = stop;
        bottom = start;
      } else if (FState == tbsExclusive && !FMouseOverButton) {
        top = DarkerColor(stop, 40);
        bottom = start;
      }
      DrawGradient(canvas, Rect, gdHorizontalEnd, top, bottom, 1);
      break;
    }
  }
}

void TRzToolButton::DrawDropDownPart() {
  TCanvas* canvas = Canvas();
  const bool rtl = UseRightToLeftAlignment();
  const bool split = IsSplit();
  // The boundary between main part and arrow part: 26 for a button 40 wide, or 14 under
  // right-to-left alignment.
  const Integer x = rtl ? kArrowWidth : Width() - kArrowWidth;
  const bool themed = Themed();
  if (themed && split) {
    const TThemedElementDetails details = StyleServices()->GetElementDetails(
        !Enabled()                                   ? ttbSplitButtonDropDownDisabled
        : FState == tbsDown || FState == tbsDropDown ? ttbSplitButtonDropDownPressed
        : IsActive()                                 ? ttbSplitButtonDropDownHot
                                                     : ttbSplitButtonDropDownNormal);
    StyleServices()->DrawElement(canvas->Handle(), details, ArrowPart());
    return;
  }
  if (!themed) {
    TColor frame, start, stop;
    GetSelectionColors(frame, start, stop);
    if (FState == tbsDropDown) {
      TRect part = TRect(0, 0, Width(), Height());
      if (split) {
        // The extra pixel makes the frame cover the separator when the arrow is on the right: at
        // width 40 the part starts at 25, the column where the separator is drawn at x - 1.
        const Integer w = FVisualStyle == vsGradient ? kArrowWidth + 1 : kArrowWidth;
        part = rtl ? TRect(0, 0, w, Height()) : TRect(Width() - w, 0, Width(), Height());
      }
      if (FVisualStyle == vsGradient)
        DrawGradient(canvas, DrawSingleBorder(canvas, part, frame), gdHorizontalEnd, stop, start, 1);
      else
        DrawFrameStyleBorder(canvas, part, fsStatus);
    } else if (Enabled() && (!FFlat || FMouseOverButton) && split) {
      auto line = [&](TColor colour, Integer at) {
        canvas->Pen()->SetColor(colour);
        canvas->MoveTo(at, 0);
        canvas->LineTo(at, Height());
      };
      if (FVisualStyle == vsGradient) {
        line(frame, x - 1);
      } else {
        // Raised, the separator at width 40 is a shadow line at 25 and a highlight at 26. Pressed,
        // the shadow moves to 26 and the highlight is dropped, following the one-pixel push of the
        // content.
        const Integer shift = FState == tbsDown ? 1 : 0;
        if (FState != tbsDown) line(clBtnHighlight, x + shift);
        line(clBtnShadow, x - 1 + shift);
      }
    }
  }
  // The arrow.
  const Integer push = (FState == tbsDown || FState == tbsDropDown) && FVisualStyle != vsGradient ? 1 : 0;
  // The tip of a triangle pointing down. With a client area of 40 by 24 and no push it is at (32,
  // 14), with the base from 30 to 34 at height 12.
  const Integer ax = (rtl ? 6 : ClientWidth() - 8) + push, ay = ClientHeight() / 2 + 2 + push;
  TColor colour = FVisualStyle == vsGradient && FGradientColorStyle == gcsCustom ? Font()->Color() : clWindowText;
  if (!Enabled()) colour = clBtnShadow;
  canvas->Pen()->SetColor(colour);
  canvas->Brush()->SetColor(colour);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Polygon({TPoint(ax, ay), TPoint(ax - 2, ay - 2), TPoint(ax + 2, ay - 2)});
}

void TRzToolButton::GetImageSize(TSize& Size) {
  TCustomImageList* list = ImageList();
  Size = list != nullptr && FImageIndex != -1 ? TSize(list->Width(), list->Height()) : TSize(0, 0);
}

// Centres image and caption as one block, moves both by the same amount for the alignment, then
// adds the pressed push. For example, a plain 100-pixel button has an area from 2 to 98; with a
// 16-pixel image on the left, spacing 4 and a caption 40 wide, the image starts at 20 and the
// caption at 40.
void TRzToolButton::GetContentRects(TRect& ImageRect, TRect& TextRect) {
  TRect area = ClientRect();
  // The arrow's width is taken off whether or not the button is split, as the arrow is drawn in
  // both cases.
  if (FToolStyle == tsDropDown) {
    if (UseRightToLeftAlignment())
      area.Left += kArrowWidth;
    else
      area.Right -= kArrowWidth;
  }
  InflateRect(area, -2, -2);
  TSize image;
  GetImageSize(image);
  const Integer iw = image.cx, ih = image.cy;
  const String caption = Caption();
  Integer offset;
  if (FShowCaption && !caption.empty()) {
    // The image's extent is removed first so that the caption wraps in the room beside or above
    // it. DT_CALCRECT then turns the rectangle into the text's size; its position is not used.
    TRect measure = area;
    switch (FLayout) {
      case blGlyphLeft: measure.Left += iw; break;
      case blGlyphRight: measure.Right -= iw; break;
      case blGlyphTop: measure.Top += ih; break;
      case blGlyphBottom: measure.Bottom -= ih; break;
    }
    Canvas()->Font()->Assign(Font());
    DrawString(Canvas(), caption, measure, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER | DT_CENTER);
    const Integer tw = measure.Width(), th = measure.Height();
    // Without an image the caption is already placed FSpacing after ix, so with blGlyphLeft a zero
    // gap still puts left-justified text at FSpacing.
    const Integer gap = iw != 0 ? FSpacing : 0;
    Integer ix = 0, iy = 0, tx = 0, ty = 0;
    switch (FLayout) {
      case blGlyphLeft:
        ix = area.Left + (area.Width() - iw - FSpacing - tw) / 2;
        iy = area.Top + (area.Height() - ih) / 2;
        tx = ix + iw + FSpacing;
        ty = area.Top + (area.Height() - th) / 2;
        offset = ix - gap;
        break;
      case blGlyphRight:
        tx = area.Left + (area.Width() - iw - FSpacing - tw) / 2;
        ty = area.Top + (area.Height() - th) / 2;
        ix = tx + tw + FSpacing;
        iy = area.Top + (area.Height() - ih) / 2;
        offset = tx - gap;
        break;
      case blGlyphTop:
        ix = area.Left + (area.Width() - iw) / 2;
        iy = area.Top + (area.Height() - ih - FSpacing - th) / 2;
        tx = area.Left + (area.Width() - tw) / 2;
        ty = iy + ih + FSpacing;
        // The wider of the two has the smaller left edge, and that one decides how far the block
        // can move.
        offset = std::min(ix, tx) - FSpacing;
        break;
      case blGlyphBottom:
      default:
        ix = area.Left + (area.Width() - iw) / 2;
        iy = area.Bottom - ih - (area.Height() - ih - FSpacing - th) / 2;
        tx = area.Left + (area.Width() - tw) / 2;
        ty = iy - th - FSpacing;
        offset = std::min(ix, tx) - FSpacing;
        break;
    }
    ImageRect = Bounds(ix, iy, iw, ih);
    TextRect = Bounds(tx, ty, tw, th);
  } else {
    ImageRect = Bounds(area.Left + (area.Width() - iw) / 2, area.Top + (area.Height() - ih) / 2, iw, ih);
    TextRect = TRect();
    offset = ImageRect.Left - FSpacing;
  }
  // Offset is the distance from the centred place to the justified one. In the example above it is
  // 20 - 4 = 16: left-justified the image starts at 4, right-justified the caption ends at 96.
  const Integer dx = FAlignment == taLeftJustify ? -offset : FAlignment == taRightJustify ? offset : 0;
  OffsetRect(ImageRect, dx, 0);
  OffsetRect(TextRect, dx, 0);
  if (PressedLooking() && FVisualStyle != vsGradient) {
    const TPoint push = Themed() ? TPoint(1, 0) : TPoint(1, 1);
    OffsetRect(ImageRect, push.X, push.Y);
    OffsetRect(TextRect, push.X, push.Y);
  }
}

void TRzToolButton::DrawImage(const TRect& Rect) {
  TCustomImageList* list = ImageList();
  // ImageIndex of -1 means no image at all, even when a down, hot or disabled index is set;
  // GetImageSize reserves no room then either.
  if (list == nullptr || FImageIndex == -1) return;
  if (Enabled()) {
    Integer index = FImageIndex;
    // Pressed wins over hot, since a pressed button usually has the mouse over it as well.
    if (FDownIndex != -1 && PressedLooking())
      index = FDownIndex;
    else if (FHotIndex != -1 && FMouseOverButton)
      index = FHotIndex;
    list->Draw(Canvas(), Rect.Left, Rect.Top, index, true);
  } else if (FDisabledIndex != -1) {
    // The disabled look is taken from DisabledIndex in the normal list, else from ImageIndex in
    // the disabled list, else the normal image is drawn as disabled.
    list->Draw(Canvas(), Rect.Left, Rect.Top, FDisabledIndex, true);
  } else if (TCustomImageList* disabled = DisabledImageList()) {
    disabled->Draw(Canvas(), Rect.Left, Rect.Top, FImageIndex, true);
  } else {
    list->Draw(Canvas(), Rect.Left, Rect.Top, FImageIndex, false);
  }
}

void TRzToolButton::DrawCaption(const TRect& Rect) {
  if (!FShowCaption) return;
  TCanvas* canvas = Canvas();
  // A clear brush keeps the text from painting a background box over the face; the solid style is
  // restored at the end.
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->Assign(Font());
  if (!UsingSystemStyle())
    canvas->Font()->SetColor(ActiveStyleFontColor(Enabled() ? sfToolItemTextNormal : sfToolItemTextDisabled));
  else if (!Enabled())
    canvas->Font()->SetColor(clBtnShadow);
  else if (FState == tbsDown && FVisualStyle != vsGradient)
    canvas->Font()->SetColor(clHighlightText);
  TRect r = Rect;
  // The word-break and tab flags match those used for measuring in GetContentRects, so the lines
  // break as they were measured.
  Cardinal flags = DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS;
  if (UseRightToLeftAlignment()) flags |= DT_RTLREADING;
  DrawString(canvas, Caption(), r, flags);
  canvas->Brush()->SetStyle(bsSolid);
}

void TRzToolButton::Paint() {
  // Disabling also ends a press in progress. On enabling again, a grouped button that is down
  // returns to tbsExclusive, so its down look is not lost.
  if (!Enabled()) {
    FState = tbsDisabled;
    FDragging = false;
  } else if (FState == tbsDisabled) {
    FState = FDown && FGroupIndex != 0 ? tbsExclusive : tbsUp;
  }
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  DrawButtonFace(r);
  if (!FTransparent) {
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
  }
  // The checker pattern marks a button that stays down in the looks without theme or gradient. A
  // flat one drops it while the mouse is over it.
  if ((FVisualStyle == vsClassic || (FVisualStyle == vsWinXP && !StyleServicesEnabled())) && FState == tbsExclusive &&
      !(FFlat && FMouseOverButton)) {
    TBitmap pattern;
    if (FTransparent)
      BuildCheckerPattern(&pattern, clBtnFace, clBtnHighlight);
    else
      BuildCheckerPattern(&pattern, Color(), LighterColor(Color(), 20));
    canvas->Brush()->SetBitmap(&pattern);
    canvas->FillRect(r);
    // The brush must let go of the pattern before the local bitmap is destroyed at the end of this
    // block.
    canvas->Brush()->SetBitmap(nullptr);
    canvas->Brush()->SetStyle(bsSolid);
  }
  if (FToolStyle == tsDropDown) DrawDropDownPart();
  TRect image, text;
  GetContentRects(image, text);
  DrawImage(image);
  DrawCaption(text);
}

}  // namespace Rz
