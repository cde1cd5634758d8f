// The annotation's picture, style by style, with the rectangle that answers the mouse and the
// corner handles of the box styles.

#include <algorithm>

#include "charting/base/iDrawing.h"
#include "charting/base/iGeometry.h"
#include "charting/base/iMath.h"
#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataView.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"

namespace {

// When the two do not overlap the result is an empty rectangle, which contains no point and so
// cannot be hit by the mouse.
TRect Intersection(const TRect& A, const TRect& B) {
  TRect result;
  if (!IntersectRect(result, A, B)) return TRect();
  return result;
}

// Touching edges do not count as overlap, and neither does a rectangle without width or height, so
// a box with a Width of 0 is not drawn.
bool Meets(const TRect& A, const TRect& B) {
  TRect result;
  return IntersectRect(result, A, B);
}

}  // namespace

// The styles whose coordinates SetFromPixelRect can rebuild from a rectangle. A polygon shows
// handles too but is left out, because its points are not derived from its bounds. A new box style
// belongs here, and one defined by two corners also in the style tests of DoMouseMove and
// SetFromPixelRect.
bool TiPlotAnnotation::IsSizeableStyle() const {
  return FStyle == ipasRectangle || FStyle == ipasTextRectangle || FStyle == ipasEllipse ||
         FStyle == ipasEllipse2 || FStyle == ipasRectangle2;
}

bool TiPlotAnnotation::ClipsToAxes() const {
  return FClipToAxes || (FReference == iprtChannel && Owner()->ClipAnnotationsToAxes());
}

void TiPlotAnnotation::Draw(TCanvas* Canvas, TColor BackGroundColor) {
  // Cleared before the early returns, so an annotation that is hidden or cannot be placed stops
  // answering the mouse.
  FShowing = false;
  if (!Visible()) return;
  const TiPlotReferenceIndividual frames[] = {FReferencePositionX, FReferenceSizeX};
  const TiPlotReferenceIndividual framesY[] = {FReferencePositionY, FReferenceSizeY};
  bool anyView = false, anyChannel = false;
  // The conditional selects one of the two flags and sets it. A position in the view with a size
  // on the channel sets both, and then both have to be available.
  for (auto f : frames) (XInChannel(f) ? anyChannel : anyView) = true;
  for (auto f : framesY) (YInChannel(f) ? anyChannel : anyView) = true;
  // These two checks must come before any conversion, and they cover all four frames whatever the
  // style reads: a plain text is also skipped when only its size frame lacks its channel.
  if (anyView && FDataView == nullptr) return;
  if (anyChannel && !ChannelReady()) return;
  // Lines and boxes are measured against the view; with no view (every coordinate on the
  // channel's axes) nothing limits them.
  const TRect view = FDataView != nullptr ? FDataView->DrawRect() : TRect(-1000000, -1000000, 1000000, 1000000);
  const bool reversed = XYAxesReversed();

  // Pixels along each value's own axis; they become screen coordinates only through the swaps
  // below. With x 100, y 40, hw 30 and hh 10 the centred box is 70, 30 to 130, 50, and with the
  // axes reversed 30, 70 to 50, 130.
  const Integer x = PositionXToPixels(FX), y = PositionYToPixels(FY);
  const Integer x2 = PositionXToPixels(FX2), y2 = PositionYToPixels(FY2);
  const Integer hw = SizeXToPixels(FWidth / 2), hh = SizeYToPixels(FHeight / 2);
  const TPoint p = PointSwapXY(reversed, x, y);
  const TPoint p2 = PointSwapXY(reversed, x2, y2);
  const TRect centreBox = OrderedRectSwapXY(reversed, x - hw, y - hh, x + hw, y + hh);
  // X2 may lie before X, and values may run against the pixels. The edges must come out ordered,
  // because an inverted rectangle counts as empty in the overlap tests.
  const TRect cornerBox = OrderedRectSwapXY(reversed, x, y, x2, y2);

  // Clipped to the channel's axes; an annotation that never names a channel keeps the view's clip.
  TRect axesRect;
  // anyChannel also protects the axis access below: only then has ChannelReady confirmed that the
  // channel and both axes exist.
  const bool clip = ClipsToAxes() && anyChannel;
  if (clip) {
    TiPlotAxis* xAxis = Channel()->XAxis();
    TiPlotAxis* yAxis = Channel()->YAxis();
    axesRect = OrderedRectSwapXY(reversed, xAxis->MinPixels(), yAxis->MinPixels(), xAxis->MaxPixels(),
                                 yAxis->MaxPixels());
  }
  // Lives until Draw returns, so text and handles are clipped along with the shape.
  const TiClipScope scope(Canvas, axesRect, clip);

  Canvas->Pen()->SetColor(FPenColor);
  Canvas->Pen()->SetWidth(FPenWidth);
  Canvas->Pen()->SetStyle(FPenStyle);
  Canvas->Brush()->SetColor(FBrushColor);
  Canvas->Brush()->SetStyle(FBrushStyle);
  // GDI fills the gaps of dashed pens and hatched brushes with this colour.
  SetBkColor(Canvas->Handle(), ColorToRGB(BackGroundColor));

  // Returns whether the line reached the view, so that ipasLineX and ipasLineY set their click
  // area only for a line that was drawn.
  auto line = [&](TPoint A, TPoint B) {
    if (!SegmentIntersectsRect(A, B, view)) return false;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(BackGroundColor);
    Canvas->MoveTo(A.X, A.Y);
    Canvas->LineTo(B.X, B.Y);
    return true;
  };
  // The common path of the box styles. The handles are recomputed before DrawHandles reads them,
  // and they are drawn after the shape because they invert the pixels already there.
  auto box = [&](const TRect& Box, bool Ellipse) {
    if (!Meets(Box, view)) return false;
    if (Ellipse)
      Canvas->Ellipse(Box);
    else
      Canvas->Rectangle(Box);
    FDrawRect = Box;
    FClickRect = Intersection(Box, view);
    FShowing = true;
    UpdateSizeHandles(Box);
    DrawHandles(Canvas);
    return true;
  };

  switch (FStyle) {
    case ipasText: {
      const TRect rect = TextRect(Canvas, p.X, p.Y, 0);
      if (!Meets(rect, view)) break;
      // An empty brush keeps the data behind the letters visible.
      Canvas->Brush()->SetStyle(bsClear);
      DrawTextIn(Canvas, rect);
      FClickRect = rect;
      FShowing = true;
      break;
    }
    case ipasLine:
      line(p, p2);
      break;
    case ipasLineX:
    case ipasLineY: {
      // A line across the view at the X (or Y) position; X runs vertically with axes reversed.
      const bool across = (FStyle == ipasLineX) != reversed;
      const TPoint a = across ? TPoint(p.X, view.Top) : TPoint(view.Right, p.Y);
      const TPoint b = across ? TPoint(p.X, view.Bottom) : TPoint(view.Left, p.Y);
      if (!line(a, b)) break;
      // A band of 5 pixels on each side makes a thin line easy to hit, whatever the pen width: a
      // line at 200 answers from 195 to 205.
      FClickRect = across ? TRect(p.X - 5, view.Top, p.X + 5, view.Bottom) : TRect(view.Left, p.Y - 5, view.Right, p.Y + 5);
      FShowing = true;
      break;
    }
    case ipasRectangle:
      box(centreBox, false);
      break;
    case ipasRectangle2:
      box(cornerBox, false);
      break;
    case ipasEllipse:
      box(cornerBox, true);
      break;
    case ipasEllipse2:
      box(centreBox, true);
      break;
    case ipasTextRectangle: {
      // With the box outside the view the text is skipped as well.
      if (!box(centreBox, false)) break;
      Canvas->Font()->Assign(FFont.get());
      const Integer tw = MultiLineTextWidth(Canvas, FText), th = MultiLineTextHeight(Canvas, FText);
      const Integer cw = Canvas->TextWidth(u"0"), ch = Canvas->TextHeight(u"A");
      TRect rect = centreBox;
      // An aligned side is set in from the box edge by its margin. With the edge at 100, a
      // character width of 8, a margin of 1.0 and text 50 wide, left alignment gives 108 to 158. A
      // centred direction keeps the full span of the box.
      const Integer mx = iRound(cw * FTextHorzMargin), my = iRound(ch * FTextVertMargin);
      if (FTextHorzAlignment == iahLeft) {
        rect.Left = centreBox.Left + mx;
        rect.Right = rect.Left + tw;
      } else if (FTextHorzAlignment == iahRight) {
        rect.Right = centreBox.Right - mx;
        rect.Left = rect.Right - tw;
      }
      if (FTextVertAlignment == iavTop) {
        rect.Top = centreBox.Top + my;
        rect.Bottom = rect.Top + th;
      } else if (FTextVertAlignment == iavBottom) {
        rect.Bottom = centreBox.Bottom - my;
        rect.Top = rect.Bottom - th;
      }
      Canvas->Brush()->SetStyle(bsClear);
      DrawTextIn(Canvas, rect);
      break;
    }
    case ipasTextBox: {
      // The margin is added twice because it lies on both sides: text of 60 by 20 with a margin of
      // 4 gets a frame of 68 by 28, and the inset below brings the text area back to 60 by 20.
      const TRect rect = TextRect(Canvas, p.X, p.Y, 2 * FOuterMargin);
      if (!Meets(rect, view)) break;
      Canvas->Rectangle(rect);
      FDrawRect = rect;
      FClickRect = rect;
      FShowing = true;
      Canvas->Brush()->SetStyle(bsClear);
      DrawTextIn(Canvas, TRect(rect.Left + FOuterMargin, rect.Top + FOuterMargin, rect.Right - FOuterMargin,
                               rect.Bottom - FOuterMargin));
      break;
    }
    case ipasImage:
      DrawImage(Canvas, p.X, p.Y);
      // DrawImage has just set FClickRect and leaves it empty when it found no picture, so nothing
      // is marked as showing then.
      if (Meets(FClickRect, view)) FShowing = true;
      break;
    case ipasPolygon: {
      if (PolyPointsCount() < 2) break;
      std::vector<TPoint> points;
      for (const TiPlotAnnotationPoint& point : FPolyPoints)
        points.push_back(PointSwapXY(reversed, PositionXToPixels(point.X), PositionYToPixels(point.Y)));
      // Starts from the first point, since a zero rectangle would pull the plot's origin into the
      // bounds.
      TRect bounds(points[0].X, points[0].Y, points[0].X, points[0].Y);
      for (const TPoint& point : points) {
        bounds.Left = std::min(bounds.Left, point.X);
        bounds.Top = std::min(bounds.Top, point.Y);
        bounds.Right = std::max(bounds.Right, point.X);
        bounds.Bottom = std::max(bounds.Bottom, point.Y);
      }
      if (!Meets(bounds, view)) break;
      // Winding mode also fills areas the outline encloses more than once, such as the middle of a
      // five-pointed star, which the alternate mode would leave open.
      SetPolyFillMode(Canvas->Handle(), WINDING);
      Canvas->Polygon(points);
      FDrawRect = bounds;
      FClickRect = Intersection(bounds, view);
      FShowing = true;
      UpdateSizeHandles(bounds);
      DrawHandles(Canvas);
      break;
    }
  }
}

// Centres the text on X, Y and then shifts it fully to one side if it is aligned. With X 100, a
// width of 50, a character width of 8 and a margin of 1, the centred span is 75 to 125 and dx is
// 33. Left alignment gives 108 to 158, so the text begins to the right of the point; right
// alignment gives 42 to 92.
TRect TiPlotAnnotation::TextRect(TCanvas* Canvas, Integer X, Integer Y, Integer Grow) {
  Canvas->Font()->Assign(FFont.get());
  Integer tw = MultiLineTextWidth(Canvas, FText), th = MultiLineTextHeight(Canvas, FText);
  const Integer cw = Canvas->TextWidth(u"A"), ch = Canvas->TextHeight(u"A");
  // Text turned by a quarter takes up its height horizontally. Grow is added after the swap, as it
  // is equal in both directions.
  if (FTextRotation == ira090 || FTextRotation == ira270) std::swap(tw, th);
  tw += Grow;
  th += Grow;
  // The far edges are built from the near ones plus the full size, so an odd size loses no pixel:
  // a width of 51 at X 100 gives 75 to 126.
  TRect rect(X - tw / 2, Y - th / 2, X - tw / 2 + tw, Y - th / 2 + th);
  const Integer dx = iRound(cw * FTextHorzMargin) + tw / 2;
  const Integer dy = iRound(ch * FTextVertMargin) + th / 2;
  if (FTextHorzAlignment == iahLeft) OffsetRect(rect, dx, 0);
  if (FTextHorzAlignment == iahRight) OffsetRect(rect, -dx, 0);
  if (FTextVertAlignment == iavTop) OffsetRect(rect, 0, dy);
  if (FTextVertAlignment == iavBottom) OffsetRect(rect, 0, -dy);
  return rect;
}

void TiPlotAnnotation::DrawTextIn(TCanvas* Canvas, const TRect& Rect) {
  Canvas->Font()->Assign(FFont.get());
  TRect drawn;
  DrawRotatedText(Canvas, FText, Rect, drawn, clNone, true, FTextLineAlignment, FTextRotation);
}

void TiPlotAnnotation::DrawImage(TCanvas* Canvas, Integer X, Integer Y) {
  FClickRect = TRect();
  // A loaded bitmap takes precedence over the image lists. Either way the picture is centred on
  // the point, so one 32 wide at X 100 starts at 84.
  if (!FImage.Empty()) {
    TBitmap* bitmap = FImage.Bitmap();
    const Integer left = X - bitmap->Width() / 2, top = Y - bitmap->Height() / 2;
    FImage.Draw(Canvas, left, top);
    FClickRect = TRect(left, top, left + bitmap->Width(), top + bitmap->Height());
    return;
  }
  // Lists 0 and 1 by their number; any other number is list 2.
  TCustomImageList* list = Owner()->GetImageList(FImageListIndex == 0 || FImageListIndex == 1 ? FImageListIndex : 2);
  if (FImageIndex < 0 || FImageIndex >= list->Count()) return;
  const Integer left = X - list->Width() / 2, top = Y - list->Height() / 2;
  list->Draw(Canvas, left, top, FImageIndex, Enabled());
  FClickRect = TRect(left, top, left + list->Width(), top + list->Height());
}

void TiPlotAnnotation::UpdateSizeHandles(const TRect& Box) {
  // Without a view the box itself is the limit, which leaves only the inner 3 by 3 pixels of each
  // handle.
  const TRect view = FDataView != nullptr ? FDataView->DrawRect() : Box;
  auto handle = [&](Integer X, Integer Y) { return Intersection(TRect(X - 3, Y - 3, X + 3, Y + 3), view); };
  FSizeTopLeftRect = handle(Box.Left, Box.Top);
  FSizeTopRightRect = handle(Box.Right, Box.Top);
  FSizeBottomLeftRect = handle(Box.Left, Box.Bottom);
  FSizeBottomRightRect = handle(Box.Right, Box.Bottom);
}

// Inverting keeps the handles visible on most colours, but a second pass over the same pixels
// would erase them, so this must run just once per drawing.
void TiPlotAnnotation::DrawHandles(TCanvas* Canvas) {
  if (!UserSelected() || !FShowFocusRect) return;
  for (const TRect& handle : {FSizeTopLeftRect, FSizeTopRightRect, FSizeBottomLeftRect, FSizeBottomRightRect})
    InvertRect(Canvas->Handle(), handle);
}
