// The room an axis needs, and its picture: scale line, tick marks, labels, title, selection,
// and the grid lines it gives the data view.

#include <algorithm>
#include <cmath>

#include "charting/base/iDrawing.h"
#include "charting/base/iGeometry.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotComponent.h"
#include "platform/system/StringUtils.h"

namespace {

// Rounds halves to the even neighbour.
Integer Round(double Value) { return static_cast<Integer>(std::nearbyint(std::clamp(Value, -2e9, 2e9))); }

// Coordinates of an axis: along it, and across it as a distance from the edge of the scale that
// faces the data view, growing away from the data view.
class TAxisFrame {
public:
  // Turns an axis side into two numbers, the pixel of the edge facing the data view and the
  // direction in which distance grows. For a left axis whose scale ends at Right = 60, the edge is
  // 60 and outward is -1, so distance 5 lies at x = 55. The drawing code can then handle the four
  // sides without cases of its own.
  TAxisFrame(bool Horizontal, TiQuadSide Side, const TRect& Scale) : FHorizontal(Horizontal) {
    switch (Side) {
      case iqsLeft: FEdge = Scale.Right, FOutward = -1; break;
      case iqsRight: FEdge = Scale.Left, FOutward = 1; break;
      case iqsTop: FEdge = Scale.Bottom, FOutward = -1; break;
      case iqsBottom: FEdge = Scale.Top, FOutward = 1; break;
    }
  }
  TPoint Point(Integer Along, Integer Distance) const {
    const Integer across = FEdge + FOutward * Distance;
    return FHorizontal ? TPoint(Along, across) : TPoint(across, Along);
  }
  // From Along1 to Along2 (the second excluded), from distance From to To.
  TRect Rect(Integer Along1, Integer Along2, Integer From, Integer To) const {
    const TPoint a = Point(Along1, From), b = Point(Along2, To);
    // The ordering matters for left and top axes. There the larger distance has the smaller pixel,
    // so the two corners arrive swapped.
    return OrderedRect(a.X, a.Y, b.X, b.Y);
  }
  // A one-pixel line across the axis at Along, from distance From up to (not including) To,
  // and the rectangle it covers.
  TRect Mark(TCanvas* Canvas, Integer Along, Integer From, Integer To) const {
    const TPoint a = Point(Along, From), b = Point(Along, To);
    Canvas->MoveTo(a.X, a.Y);
    Canvas->LineTo(b.X, b.Y);
    const TRect r = OrderedRect(a.X, a.Y, b.X, b.Y);
    // Both ends share the same Along, so the ordered rectangle has no thickness in that direction.
    // One pixel is added there to make it cover the line.
    return FHorizontal ? TRect(r.Left, r.Top, r.Left + 1, r.Bottom) : TRect(r.Left, r.Top, r.Right, r.Top + 1);
  }

private:
  bool FHorizontal;
  Integer FEdge = 0;
  // Either 1 or -1, the sign given to a distance before it is added to FEdge.
  Integer FOutward = 1;
};

// A style other than dash or dot draws solid.
TPenStyle GridPenStyle(TiPlotGridLineStyle Style) {
  switch (Style) {
    case ipglsDash: return psDash;
    case ipglsDot: return psDot;
    default: return psSolid;
  }
}

}  // namespace

// ---- measures --------------------------------------------------------------------------------

Integer TiPlotAxis::MaxLabelWidth(TCanvas* Canvas) {
  Canvas->Font()->Assign(FLabelsFont.get());
  // The width of LabelsMinLength zeros is a floor under the result, so the room for labels does
  // not shrink below it when the current texts are short.
  Integer widest = Round(Canvas->TextWidth(u"0") * FLabelsMinLength);
  // One representative label, which may grow LabelsMinLength for the next measure.
  FAllowLabelMinAdjust = true;
  String text;
  try {
    // The sample value is a multiple of the span just past Min, standing in for a typical label.
    // With Min 250 and span 100, trunc(2.5) * 100 + 100 gives 300. The flag around this call must
    // be cleared on both paths, or later GetLabelText calls would run with it still set.
    text = GetLabelText(std::trunc(FMin / FSpan) * FSpan + FSpan);
  } catch (...) {
    FAllowLabelMinAdjust = false;
    throw;
  }
  FAllowLabelMinAdjust = false;
  widest = std::max(widest, MultiLineTextWidth(Canvas, text));
  // The ticks are those of the last tick computation. Measuring them as well catches a text wider
  // than the sample.
  for (const auto& tick : FTickList) widest = std::max(widest, MultiLineTextWidth(Canvas, tick->Text));
  return widest;
}

Integer TiPlotAxis::MinLabelHeight(TCanvas* Canvas) {
  Canvas->Font()->Assign(FLabelsFont.get());
  return MultiLineTextHeight(Canvas, GetLabelText(FMin));
}

Integer TiPlotAxis::GetRequiredWidth(TCanvas* Canvas) {
  Integer title = 0;
  if (FTitleShow && !IsCartesian()) {
    Canvas->Font()->Assign(FTitleFont.get());
    const Integer h = MultiLineTextHeight(Canvas, FTitle);
    const Integer w = FTitleRotated ? MultiLineTextWidth(Canvas, FTitle) : h;
    // The title margin is a multiple of the title's line height, not a pixel count, so it scales
    // with the font. A rotated title takes its text width as thickness.
    title = Round(w + h * FTitleMargin);
  }
  // The zero in the list keeps negative tick lengths from reducing the required width.
  const Integer ticks = FScaleLinesShow ? std::max({FMajorLength, 0, FMinorLength}) : 0;
  Integer margin = 0, labels = 0;
  if (FLabelsVisible) {
    const bool along = FLabelsRotation == ira000 || FLabelsRotation == ira180;
    // Labels lying along a horizontal axis, or across a vertical one, are as thick as one line.
    const bool oneLineThick = IsHorz() == along;
    labels = oneLineThick ? MinLabelHeight(Canvas) : MaxLabelWidth(Canvas);
    Canvas->Font()->Assign(FLabelsFont.get());
    margin = Round(Canvas->TextHeight(u"A") * FLabelsMargin);
  }
  // The offset stops where the labels end, while the full width adds the title and the outer
  // margin. With inner and outer margins of 5, ticks 7, label margin 4, labels 13 and title 16,
  // the offset is 29 and the width 50. DrawTickLabel stacks the same parts in the same order, so a
  // change here needs one there.
  FTitleOffset = FInnerMargin + ticks + margin + labels;
  FRequiredWidth = FInnerMargin + FOuterMargin + title + ticks + labels + margin;
  return FRequiredWidth;
}

Integer TiPlotAxis::GetRequiredOverhang(TCanvas* Canvas) {
  if (!FLabelsVisible) return 0;
  const bool along = FLabelsRotation == ira000 || FLabelsRotation == ira180;
  // Labels are centred on their ticks, so one at the very end of the scale sticks out by half its
  // extent along the axis. That is half the text width when the text runs along the axis, and half
  // a line height when it stands across it.
  if (IsHorz() == along) return MaxLabelWidth(Canvas) / 2;
  Canvas->Font()->Assign(FLabelsFont.get());
  return Canvas->TextHeight(u"XYZ") / 2;
}

// ---- drawing ---------------------------------------------------------------------------------

void TiPlotAxis::PrepareDraw(TCanvas* Canvas) {
  TiPlotLayoutObject::PrepareDraw(Canvas);
  if (!IsCartesian()) return;
  const TRect& s = FScaleRect;
  // Registers the scale line of a cartesian axis as a strip one pixel thick, on the top or left
  // edge of the scale rectangle. DrawTickLabel later asks CheckAxesCollision whether a label may
  // be drawn.
  Owner()->AddAxesCollisionRect(IsHorz() ? TRect(s.Left, s.Top, s.Right, s.Top + 1)
                                         : TRect(s.Left, s.Top, s.Left + 1, s.Bottom));
}

void TiPlotAxis::Draw(TCanvas* Canvas, TColor) {
  if (!Visible()) return;
  for (const auto& tick : FTickList) {
    // Show and PositionPixels are set here and read again by the tick marks below and by
    // DrawGridLines, so this loop has to run before either of them.
    tick->Show = PointOnScale(tick->Position);
    if (!tick->Show) continue;
    tick->PositionPixels = PositionToPixels(tick->Position);
    if (tick->TickType == ipttMajor && FLabelsVisible) DrawTickLabel(Canvas, *tick);
  }

  const TAxisFrame frame(IsHorz(), FQuadSide, FScaleRect);
  const Integer inner = IsCartesian() ? 0 : FInnerMargin;
  if (FScaleLinesShow) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(FScaleLinesColor);
    if (FScaleLineShow) {
      // LineTo leaves out its end point, so the extra pixel makes the line include the end
      // coordinate of the scale.
      const TRect& s = FScaleRect;
      // Vertical scale lines and the bottom one reach one pixel past their end.
      const Integer stretch = FQuadSide == iqsTop ? 0 : 1;
      const TPoint a = frame.Point(IsHorz() ? s.Left : s.Top, inner);
      const TPoint b = frame.Point(IsHorz() ? s.Right + stretch : s.Bottom + stretch, inner);
      Canvas->MoveTo(a.X, a.Y);
      Canvas->LineTo(b.X, b.Y);
    }
    for (const auto& tick : FTickList) {
      if (!tick->Show) continue;
      const Integer length = tick->TickType == ipttMajor ? FMajorLength : FMinorLength;
      if (IsCartesian()) {
        // Cartesian ticks straddle the scale line instead of starting at it. With length 7, half
        // is 4 and the mark runs from distance -5 up to but excluding 4, which is 9 pixels. The
        // mark is registered after this axis has placed its labels, so it does not count against
        // them in the same pass.
        const Integer half = (length + 1) / 2;
        Owner()->AddAxesCollisionRect(frame.Mark(Canvas, tick->PositionPixels, -(half + 1), half));
      } else {
        frame.Mark(Canvas, tick->PositionPixels, inner, inner + length);
      }
    }
  }

  if (IsCartesian()) {
    // Called for its side effect, which is to refresh FRequiredWidth for the focus rectangle built
    // below.
    GetRequiredWidth(Canvas);
    // The rectangle begins before the line so that it takes in the half of the ticks on that side
    // plus 5 pixels. A major length of 7 gives 4 + 5 = 9. iHitTest uses the same rectangle, so
    // this also sets where the axis can be grabbed.
    const Integer before = (FMajorLength + 1) / 2 + 5;
    const TRect r = DrawRect();
    if (IsHorz())
      FFocusRect = TRect(FFocusRect.Left, r.Top - before, FFocusRect.Right, r.Top - before + FRequiredWidth);
    else
      FFocusRect = TRect(r.Left - before, FFocusRect.Top, r.Left - before + FRequiredWidth, FFocusRect.Bottom);
  } else {
    DrawTitle(Canvas);
  }

  if (UserSelected()) {
    Canvas->Font()->SetColor(clWhite);
    DrawFocusRectangle(Canvas, TRect(FFocusRect.Left, FFocusRect.Top, FFocusRect.Right + 1, FFocusRect.Bottom + 1));
  }
}

void TiPlotAxis::DrawTickLabel(TCanvas* Canvas, const TiPlotTickObject& Tick) {
  Canvas->Font()->Assign(FLabelsFont.get());
  Canvas->Brush()->SetStyle(bsClear);
  const Integer margin = Round(Canvas->TextHeight(u"A") * FLabelsMargin);
  Integer distance = margin + (FMajorLength + 1) / 2;
  // Outside cartesian mode the label starts beyond the inner margin and the major tick. With
  // margin 4, inner margin 5 and tick 7 that is 16. A cartesian label only has to clear half a
  // tick, so the same numbers give 8.
  if (!IsCartesian()) distance = margin + FInnerMargin + (FScaleLinesShow ? FMajorLength : 0);
  const Integer w = MultiLineTextWidth(Canvas, Tick.Text), h = MultiLineTextHeight(Canvas, Tick.Text);
  const bool along = FLabelsRotation == ira000 || FLabelsRotation == ira180;
  const Integer length = IsHorz() == along ? w : h, thickness = IsHorz() == along ? h : w;
  // Centres the label on its tick. A label 31 pixels long at pixel 200 covers 185 up to but
  // excluding 216.
  const Integer start = Tick.PositionPixels - length / 2;
  const TRect rect = TAxisFrame(IsHorz(), FQuadSide, FScaleRect).Rect(start, start + length, distance,
                                                                      distance + thickness);
  // Only cartesian axes can lose a label here, because their scale lines and ticks run through the
  // data area.
  if (IsCartesian() && !Owner()->CheckAxesCollision(rect)) return;
  TRect covered;
  DrawRotatedText(Canvas, Tick.Text, rect, covered, clBlack, true, iahCenter, FLabelsRotation);
}

void TiPlotAxis::DrawTitle(TCanvas* Canvas) {
  if (!FTitleShow || Trim(FTitle).empty()) return;
  Canvas->Font()->Assign(FTitleFont.get());
  Canvas->Brush()->SetStyle(bsClear);
  const Integer w = MultiLineTextWidth(Canvas, FTitle), h = MultiLineTextHeight(Canvas, FTitle);
  const Integer thickness = FTitleRotated ? w : h;
  const TRect r = DrawRect();
  TRect band;
  TiRotationAngle angle;
  if (IsHorz()) {
    // The title is placed from the outer edge of the axis inwards, not from the labels outwards.
    // With Bottom 400, outer margin 5 and thickness 16 it covers 379 to 395.
    const Integer top = FQuadSide == iqsTop ? r.Top + FOuterMargin : r.Bottom - FOuterMargin - thickness;
    band = TRect(FScaleRect.Left, top, FScaleRect.Right, top + thickness);
    angle = FTitleRotated ? ira090 : ira000;
  } else {
    // Vertical titles read upwards unless TitleRotated turns them back.
    const Integer left = FQuadSide == iqsRight ? r.Right - FOuterMargin - thickness : r.Left + FOuterMargin;
    const Integer length = FTitleRotated ? h : w;
    // The band is as long as the text and centred on the scale, not on the whole draw rectangle,
    // whose ends can include insets for stacking.
    const Integer middle = (FScaleRect.Top + FScaleRect.Bottom) / 2;
    band = TRect(left, middle - length / 2, left + thickness, middle - length / 2 + length);
    angle = FTitleRotated ? ira000 : ira090;
  }
  TRect covered;
  DrawRotatedText(Canvas, FTitle, band, covered, clBlack, true, iahCenter, angle);
}

void TiPlotAxis::DrawGridLines(TCanvas* Canvas, const TRect& Rect, Integer MinorWidth, Integer MajorWidth,
                               TColor MinorColor, TColor MajorColor, TiPlotGridLineStyle MinorStyle,
                               TiPlotGridLineStyle MajorStyle, bool ShowMinors, bool ShowMajors) {
  if (!FGridLinesVisible) return;
  for (const auto& tick : FTickList) {
    // Draw decided visibility and computed the pixel position, so grid lines meet the tick marks
    // exactly.
    if (!tick->Show) continue;
    const bool major = tick->TickType == ipttMajor;
    if (major ? !ShowMajors : !ShowMinors) continue;
    Canvas->Pen()->SetStyle(GridPenStyle(major ? MajorStyle : MinorStyle));
    Canvas->Pen()->SetWidth(major ? MajorWidth : MinorWidth);
    Canvas->Pen()->SetColor(major ? MajorColor : MinorColor);
    const Integer p = tick->PositionPixels;
    if (IsHorz()) {
      Canvas->MoveTo(p, Rect.Top);
      Canvas->LineTo(p, Rect.Bottom);
    } else {
      Canvas->MoveTo(Rect.Left, p);
      Canvas->LineTo(Rect.Right, p);
    }
  }
}
