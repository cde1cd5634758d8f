/*
 * Copies part of a bitmap with one colour left out, and has a parent control paint itself into a
 * child's device context so that the child looks transparent.
 */
#include "widgets/RzGrafx.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Gdi.h"

namespace Rz {

void StretchTransparentBitmap(TCanvas* Canvas, TBitmap* Bitmap, const TRect& DestRect, const TRect& SourceRect,
                              TColor TransparentColor) {
  const Integer w = DestRect.Width(), h = DestRect.Height();
  TBitmap colour(w, h);
  StretchBlt(colour.Canvas()->Handle(), 0, 0, w, h, Bitmap->Canvas()->Handle(), SourceRect.Left, SourceRect.Top,
             SourceRect.Width(), SourceRect.Height(), SRCCOPY);
  // The mask: white where the picture has the transparent colour, black elsewhere.
  TBitmap mask(w, h);
  mask.SetPixelFormat(pf1bit);
  mask.Canvas()->Handle()->SetMonochrome(true);  // a 1-bit bitmap's context does not say so itself
  // A blit from a colour to a monochrome context turns pixels equal to the source's background
  // colour white and the rest black, so the key colour must be set before the BitBlt.
  SetBkColor(colour.Canvas()->Handle(), static_cast<COLORREF>(ColorToRGB(TransparentColor)));
  BitBlt(mask.Canvas()->Handle(), 0, 0, w, h, colour.Canvas()->Handle(), 0, 0, SRCCOPY);
  // Onto the destination rectangle itself (the callers' rectangles all start at the origin).
  TransparentStretchBlt(Canvas->Handle(), DestRect.Left, DestRect.Top, w, h, colour.Canvas()->Handle(), 0, 0, w, h,
                        mask.Canvas()->Handle(), 0, 0);
}

void PaintParentBackground(TControl* Control, HDC DC, bool InvalidateParent) {
  TWinControl* parent = Control->Parent();
  if (parent == nullptr) return;
  const Integer saved = SaveDC(DC);
  try {
    // Lines the parent's coordinates up with the control's: for a control at Left 10, Top 20 the
    // parent's point (10, 20) lands on (0, 0). The clip follows the shift, so it is in parent
    // coordinates.
    OffsetViewportOrgEx(DC, -Control->Left(), -Control->Top(), nullptr);
    IntersectClipRect(DC, 0, 0, parent->ClientWidth(), parent->ClientHeight());
    parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
    parent->Perform(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(DC), PRF_CLIENT);
  } catch (...) {
    // Without this the caller's context would keep the shifted origin and the clip.
    RestoreDC(DC, saved);
    throw;
  }
  RestoreDC(DC, saved);
  if (InvalidateParent && dynamic_cast<TCustomControl*>(parent) == nullptr &&
      dynamic_cast<TCustomForm*>(parent) == nullptr && !Control->ComponentState().Contains(csDesigning))
    parent->Invalidate();
}

void PaintParentBackgroundCanvas(TControl* Control, TCanvas* Canvas, bool InvalidateParent) {
  PaintParentBackground(Control, Canvas->Handle(), InvalidateParent);
}

}  // namespace Rz
