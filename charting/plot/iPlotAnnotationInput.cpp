// The annotation and the mouse: hit test, cursor, and the drag that moves it or sizes it by a
// corner handle.

#include <cmath>

#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotComponent.h"

// The handles are tested besides the click area because they stick out of the box. With the right
// edge at 100 a corner handle reaches from 97 to 103, and a press at 101 is caught by the handle
// alone.
bool TiPlotAnnotation::iHitTest(const TiPlotMouseData& MouseData) {
  if (FSelectModeOnlyInteraction && !Owner()->IsSelectActive()) return false;
  if (!FShowing) return false;
  for (const TRect& rect : {FClickRect, FSizeTopLeftRect, FSizeTopRightRect, FSizeBottomLeftRect, FSizeBottomRightRect})
    if (PtInRect(rect, TPoint(MouseData.X, MouseData.Y))) return true;
  return false;
}

TCursor TiPlotAnnotation::GetMouseCursor(TPoint Point) {
  TCursor cursor = crHandPoint;
  // Sizing cursors appear only on a selected annotation; opposite corners share a cursor because
  // they are dragged along the same diagonal.
  if (FUserCanSize && IsSizeableStyle() && UserSelected()) {
    if (PtInRect(FSizeTopLeftRect, Point) || PtInRect(FSizeBottomRightRect, Point))
      cursor = crSizeNWSE;
    else if (PtInRect(FSizeTopRightRect, Point) || PtInRect(FSizeBottomLeftRect, Point))
      cursor = crSizeNESW;
  }
  Owner()->DoObjectGetMouseCursor(this, cursor);
  return cursor;
}

// Records everything DoMouseMove needs, so later moves do not depend on coordinates the drag
// itself has changed.
void TiPlotAnnotation::DoMouseLeft(const TiPlotMouseData& MouseData) {
  if (!FShowing) return;
  FSelectStyle = ipassNone;
  const Integer x = MouseData.X, y = MouseData.Y;
  const TPoint press(x, y);
  // Handles are checked before the move because they overlap the body, where a move would
  // otherwise win.
  if (FUserCanSize && IsSizeableStyle()) {
    if (PtInRect(FSizeTopLeftRect, press))
      FSelectStyle = ipassSizeTopLeft;
    else if (PtInRect(FSizeBottomRightRect, press))
      FSelectStyle = ipassSizeBottomRight;
    else if (PtInRect(FSizeTopRightRect, press))
      FSelectStyle = ipassSizeTopRight;
    else if (PtInRect(FSizeBottomLeftRect, press))
      FSelectStyle = ipassSizeBottomLeft;
  }
  if (FSelectStyle == ipassNone && FUserCanMove) FSelectStyle = ipassMove;
  // Set even when nothing may be moved or sized, since DoMouseUp reports a click only after a
  // press recorded here.
  FDragging = true;
  FMouseDownX = x;
  FMouseDownY = y;
  FMouseDownRect = FDrawRect;
  FMouseDownXValue = FX;
  FMouseDownYValue = FY;
  FMouseDownX2Value = FX2;
  FMouseDownY2Value = FY2;
  FMouseDownWidth = FWidth;
  FMouseDownHeight = FHeight;
  FRectChange = false;
  const Integer px = PositionXToPixels(FX), py = PositionYToPixels(FY);
  FMouseDownPositionPixelsX = XYAxesReversed() ? py : px;
  FMouseDownPositionPixelsY = XYAxesReversed() ? px : py;
}

void TiPlotAnnotation::DoMouseMove(const TiPlotMouseData& MouseData) {
  if (!UserSelected() || !FDragging) return;
  // Offsets from the press point. With the press at 300, 200 and the mouse now at 310, 195, dx is
  // 10 and dy is -5; a position that started at 280, 210 goes to 290, 205.
  const Integer dx = MouseData.X - FMouseDownX, dy = MouseData.Y - FMouseDownY;
  switch (FSelectStyle) {
    case ipassMove: {
      const Integer h = FMouseDownPositionPixelsX + dx, v = FMouseDownPositionPixelsY + dy;
      // With the axes reversed the vertical pixel carries X and the horizontal one Y.
      SetX(XYAxesReversed() ? PixelsToPositionX(v) : PixelsToPositionX(h));
      SetY(XYAxesReversed() ? PixelsToPositionY(h) : PixelsToPositionY(v));
      // The second corner follows with its old distance: X 10 and X2 30 become 15 and 35. This
      // must come after SetX and SetY because it reads the new FX and FY.
      if (FStyle == ipasEllipse || FStyle == ipasRectangle2) {
        SetX2(FX + (FMouseDownX2Value - FMouseDownXValue));
        SetY2(FY + (FMouseDownY2Value - FMouseDownYValue));
      }
      FRectChange = true;
      DoChange();
      Owner()->DoAnnotationMoveUser(this);
      DoCoordinatesChange();
      break;
    }
    case ipassSizeTopLeft:
    case ipassSizeTopRight:
    case ipassSizeBottomLeft:
    case ipassSizeBottomRight: {
      // Starts from the whole rectangle at the press and shifts the two edges that meet at the
      // grabbed corner. From 100, 50, 200, 120 a top right drag by 10, -5 gives 100, 45, 210, 120.
      TRect rect = FMouseDownRect;
      if (FSelectStyle == ipassSizeTopLeft || FSelectStyle == ipassSizeBottomLeft) rect.Left += dx;
      if (FSelectStyle == ipassSizeTopRight || FSelectStyle == ipassSizeBottomRight) rect.Right += dx;
      if (FSelectStyle == ipassSizeTopLeft || FSelectStyle == ipassSizeTopRight) rect.Top += dy;
      if (FSelectStyle == ipassSizeBottomLeft || FSelectStyle == ipassSizeBottomRight) rect.Bottom += dy;
      SetFromPixelRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
      Owner()->DoAnnotationResizeUser(this);
      break;
    }
    case ipassNone:
      break;
  }
  DoChange();
}

// Turns a screen rectangle back into the coordinates the style uses. The fields are written
// directly, so listeners are notified once, after all four agree, and not in between.
void TiPlotAnnotation::SetFromPixelRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  const bool reversed = XYAxesReversed();
  // The pixel that carries X (vertical with axes reversed) and the one that carries Y.
  const Integer x1 = reversed ? ATop : ALeft, x2 = reversed ? ABottom : ARight;
  const Integer y1 = reversed ? ALeft : ATop, y2 = reversed ? ARight : ABottom;
  if (FStyle == ipasEllipse || FStyle == ipasRectangle2) {
    FX = PixelsToPositionX(x1);
    FY = PixelsToPositionY(y1);
    FX2 = PixelsToPositionX(x2);
    FY2 = PixelsToPositionY(y2);
  } else {
    // The centre is the mean of the two edge values, and the size their distance: edges at 20 and
    // 50 give 35 and 30. The absolute value is needed when values run against the pixels or a
    // corner is pulled past the opposite one.
    FX = (PixelsToPositionX(x1) + PixelsToPositionX(x2)) / 2;
    FY = (PixelsToPositionY(y1) + PixelsToPositionY(y2)) / 2;
    FWidth = std::abs(PixelsToSizeX(x2) - PixelsToSizeX(x1));
    FHeight = std::abs(PixelsToSizeY(y2) - PixelsToSizeY(y1));
  }
  FRectChange = true;
  DoChange();
  DoCoordinatesChange();
}

void TiPlotAnnotation::DoMouseUp(const TiPlotMouseData& MouseData) {
  if (!FDragging) return;
  FDragging = false;
  // The click depends on where the button is released, so a drag that ends over the annotation
  // reports one too.
  if (iHitTest(MouseData)) Owner()->DoObjectClick(this);
  // Sent once per drag, and only if a move or resize took place.
  if (FRectChange) Owner()->DoAnnotationCoordinatesChangeFinished(this);
  FSelectStyle = ipassNone;
}
