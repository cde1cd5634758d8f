// Limits: their properties, band elements, drawing, and dragging their lines.

#include "charting/plot/iPlotLimit.h"

#include <algorithm>

#include "charting/base/iDrawing.h"
#include "charting/base/iGeometry.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotComponent.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Gdi.h"

namespace {

// The right and bottom edges are excluded, so rectangles tested here must reach one pixel past the
// last one that counts.
bool PtIn(const TRect& Rect, Integer X, Integer Y) {
  return X >= Rect.Left && X < Rect.Right && Y >= Rect.Top && Y < Rect.Bottom;
}

}  // namespace

// The description is built on the first call and shared afterwards. The plot types and the style
// enumeration are registered before the builder refers to properties of those types. Band elements
// are not among the properties.
const TClassInfo& TiPlotLimit::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterPlotTypes();
    RegisterEnum<TiPlotLimitStyle>(
        {u"iplsLineX", u"iplsLineY", u"iplsBandX", u"iplsBandY", u"iplsPolyBandX", u"iplsPolyBandY"});
    using C = TiPlotLimit;
    return TClassBuilder<C, TiPlotObject>(u"TiPlotLimit")
        .Property(u"Style", &C::Style, &C::SetStyle)
        .Property(u"Color", &C::Color, &C::SetColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Property(u"LineStyle", &C::LineStyle, &C::SetLineStyle)
        .Property(u"LineWidth", &C::LineWidth, &C::SetLineWidth)
        .Property(u"FillStyle", &C::FillStyle, &C::SetFillStyle)
        .Property(u"XAxisName", &C::XAxisName, &C::SetXAxisName)
        .Property(u"YAxisName", &C::YAxisName, &C::SetYAxisName)
        .Property(u"Line1Position", &C::Line1Position, &C::SetLine1Position)
        .Property(u"Line2Position", &C::Line2Position, &C::SetLine2Position)
        .Property(u"UserCanMove", &C::UserCanMove, &C::SetUserCanMove)
        .Property(u"SelectModeOnlyInteraction", &C::SelectModeOnlyInteraction, &C::SetSelectModeOnlyInteraction)
        .Property(u"ClipToAxes", &C::ClipToAxes, &C::SetClipToAxes)
        .Build();
  }();
  return info;
}

TiPlotLimit::TiPlotLimit(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                         const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename), FPointList(std::make_unique<TiLimitDataList>()) {}

// Runs while the object is still a TiPlotLimit. From a base class destructor, virtual calls would
// no longer reach this class.
TiPlotLimit::~TiPlotLimit() { LeavePlot(); }

// ---- properties and elements -------------------------------------------------------------------

void TiPlotLimit::SetXAxisName(const String& Value) {
  // The cached axis is dropped before the name is set, so that code reacting to the change finds
  // the axis by its new name and not the old pointer.
  FXAxis = nullptr;
  SetStringProperty(Value, FXAxisName, &TiPlotObject::DoChange);
}

void TiPlotLimit::SetYAxisName(const String& Value) {
  FYAxis = nullptr;
  SetStringProperty(Value, FYAxisName, &TiPlotObject::DoChange);
}

// Reports a real change twice: first the general change, then the owner's event with the old and
// new values. The field already holds the new value when either runs. Setting the current value
// again reports nothing.
void TiPlotLimit::SetLine1Position(double Value) {
  if (Value == FLine1Position) return;
  const double old = FLine1Position;
  FLine1Position = Value;
  DoChange();
  Owner()->DoLimitLine1PositionChange(this, old, Value);
}

void TiPlotLimit::SetLine2Position(double Value) {
  if (Value == FLine2Position) return;
  const double old = FLine2Position;
  FLine2Position = Value;
  DoChange();
  Owner()->DoLimitLine2PositionChange(this, old, Value);
}

// Adds one node of a poly band: a place along the cross axis and the two bounds there. Elements
// should be added in ascending Position, because DrawPolyBand stops at the first segment that
// starts beyond the axis.
void TiPlotLimit::AddBandElement(double Position, double UpperLimit, double LowerLimit) {
  // Equal limits are accepted and pinch the band to a point. The check comes first, so a rejected
  // element leaves the list unchanged.
  if (LowerLimit > UpperLimit) throw Exception(u"the Upper Limit must be greater than or equal to the Lower Limit");
  FPointList->Add(Position, UpperLimit, LowerLimit);
  DoChange();
}

void TiPlotLimit::ClearAllElements() {
  FPointList->Clear();
  DoChange();
}

// Filled shapes belong behind the grid so that its lines stay readable. Poly bands count as filled
// whatever their fill style, while a plain band with a clear fill is treated like lines.
bool TiPlotLimit::IsBehindGrid() const {
  switch (FStyle) {
    case iplsPolyBandX:
    case iplsPolyBandY: return true;
    case iplsBandX:
    case iplsBandY: return FFillStyle != bsClear;
    default: return false;
  }
}

TiPlotAxis* TiPlotLimit::XAxis() {
  // Looked up on first use and then kept. A failed lookup is not remembered, so an axis added
  // later under this name is found on a later call.
  if (FXAxis == nullptr) FXAxis = Owner()->GetXAxisByName(FXAxisName);
  return FXAxis;
}

TiPlotAxis* TiPlotLimit::YAxis() {
  if (FYAxis == nullptr) FYAxis = Owner()->GetYAxisByName(FYAxisName);
  return FYAxis;
}

// ---- drawing ---------------------------------------------------------------------------------

TPoint TiPlotLimit::CanvasPoint(Integer PositionPixel, Integer CrossPixel) const {
  // The style's own axis runs across the screen for X styles; the axes' exchange swaps again.
  const bool swap = IsYStyle() != XYAxesReversed();
  // An X style puts the position in X and a Y style puts it in Y. Exchanged axes reverse that, so
  // a Y style on exchanged axes has its position in X again.
  return PointSwapXY(swap, PositionPixel, CrossPixel);
}

// Draws the limit in its style and records, for line and band styles, where its lines can be
// grabbed. The click rectangles are meaningful only while the matching show flag is set.
void TiPlotLimit::Draw(TCanvas* Canvas, TColor BackGroundColor) {
  // Cleared before the early return, so a limit that is hidden or lacks an axis cannot still be
  // hit at its old place.
  FLine1Show = false;
  FLine2Show = false;
  if (!Visible() || XAxis() == nullptr || YAxis() == nullptr) return;
  TRect axes = OrderedRectSwapXY(XYAxesReversed(), XAxis()->MinPixels(), YAxis()->MinPixels(), XAxis()->MaxPixels(),
                                 YAxis()->MaxPixels());
  // Right and bottom are exclusive in a rectangle, so without the extra pixel the clip would cut
  // off a line lying on the last axis pixel.
  axes.Right += 1;
  axes.Bottom += 1;
  // The clipping lasts as long as this object does, which is why it is a named local covering all
  // the drawing below.
  const TiClipScope clip(Canvas, axes, FClipToAxes);
  switch (FStyle) {
    case iplsLineX:
    case iplsLineY:
      // Both ends of the axis range count as inside. Bands have no such test, so a bound may lie
      // off the axis and clipping then cuts the shape.
      if (PositionAxis()->Min() <= FLine1Position && FLine1Position <= PositionAxis()->Max()) {
        Canvas->Pen()->SetColor(FColor);
        Canvas->Pen()->SetWidth(FLineWidth);
        Canvas->Pen()->SetStyle(FLineStyle);
        Canvas->Brush()->SetColor(BackGroundColor);
        FLine1ClickRect = DrawLine(Canvas, FLine1Position);
        FLine1Show = true;
      }
      break;
    case iplsBandX:
    case iplsBandY: DrawBand(Canvas); break;
    case iplsPolyBandX:
    case iplsPolyBandY: DrawPolyBand(Canvas); break;
  }
}

TRect TiPlotLimit::LineHitRect(double Position) {
  // Five pixels either side of the line, along its whole length.
  const Integer p = PositionAxis()->PositionToPixels(Position);
  const Integer c1 = CrossAxis()->MinPixels(), c2 = CrossAxis()->MaxPixels();
  // The far ends are exclusive: a line at pixel 100 gives 95 to 106, which accepts pixels 95 to
  // 105. The cross pixels are sorted before the 1 is added, as an axis may run in either
  // direction.
  const TPoint from = CanvasPoint(p - 5, std::min(c1, c2)), to = CanvasPoint(p + 6, std::max(c1, c2) + 1);
  return OrderedRect(from.X, from.Y, to.X, to.Y);
}

// Uses the pen the caller has prepared, and returns the rectangle in which the line can be
// grabbed.
TRect TiPlotLimit::DrawLine(TCanvas* Canvas, double Position) {
  const Integer p = PositionAxis()->PositionToPixels(Position);
  const TPoint a = CanvasPoint(p, CrossAxis()->MinPixels()), b = CanvasPoint(p, CrossAxis()->MaxPixels());
  Canvas->MoveTo(a.X, a.Y);
  Canvas->LineTo(b.X, b.Y);
  return LineHitRect(Position);
}

// Fills the area between the two positions and marks both bounds as grabbable. The corners are put
// in order first, so Line1Position may be greater than Line2Position, as can happen after a drag.
void TiPlotLimit::DrawBand(TCanvas* Canvas) {
  Canvas->Pen()->SetColor(FColor);
  Canvas->Brush()->SetColor(FColor);
  Canvas->Brush()->SetStyle(FFillStyle);
  TiPlotAxis* position = PositionAxis();
  TiPlotAxis* cross = CrossAxis();
  const TPoint a = CanvasPoint(position->PositionToPixels(FLine1Position), cross->MinPixels());
  const TPoint b = CanvasPoint(position->PositionToPixels(FLine2Position), cross->MaxPixels());
  const TRect band = OrderedRect(a.X, a.Y, b.X, b.Y);
  auto lines = [&](Integer Width) {
    Canvas->Pen()->SetStyle(FLineStyle);
    Canvas->Pen()->SetWidth(Width);
    FLine1ClickRect = DrawLine(Canvas, FLine1Position);
    FLine2ClickRect = DrawLine(Canvas, FLine2Position);
  };
  // A solid band gets its bounds from the rectangle's own outline, so no lines are drawn and the
  // hit rectangles are computed separately.
  if (FFillStyle == bsSolid) {
    Canvas->Pen()->SetStyle(FLineStyle);
    Canvas->Pen()->SetWidth(1);
    Canvas->Rectangle(band);
    // The outline stands for the bound lines.
    FLine1ClickRect = LineHitRect(FLine1Position);
    FLine2ClickRect = LineHitRect(FLine2Position);
  } else if (FFillStyle == bsClear) {
    // With a clear fill only the two bounds are drawn, and this is the one case in which a band
    // uses FLineWidth.
    lines(FLineWidth);
  } else {
    // A patterned fill is drawn without an outline, because the rectangle would also frame the two
    // ends of the band. The bounds follow as separate lines, which set the pen style again.
    Canvas->Pen()->SetStyle(psClear);
    Canvas->Rectangle(band);
    lines(1);
  }
  FLine1Show = true;
  FLine2Show = true;
}

// Draws one four-cornered piece between each pair of neighbouring elements. The bounds are read on
// the position axis and the elements' places on the cross axis. The show flags stay false, so a
// poly band offers no line to grab.
void TiPlotLimit::DrawPolyBand(TCanvas* Canvas) {
  const Integer count = FPointList->Count();
  // A single element spans no area.
  if (count < 2) return;
  TiPlotAxis* bounds = PositionAxis();
  TiPlotAxis* along = CrossAxis();
  Canvas->Pen()->SetColor(FColor);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Brush()->SetColor(FColor);
  Canvas->Brush()->SetStyle(FFillStyle);
  for (Integer i = 1; i < count; ++i) {
    const double first = FPointList->GetItem1(i - 1), second = FPointList->GetItem1(i);
    // Pieces wholly before the axis are skipped, and the first one starting after its end stops
    // the loop. A piece that straddles an end is drawn whole and left to the clipping.
    if (first < along->Min() && second < along->Min()) continue;
    if (first > along->Max()) break;
    const Integer p1 = along->PositionToPixels(first), p2 = along->PositionToPixels(second);
    // The corners go round the outline: first bound forwards, second bound back. In any other
    // order the polygon could cross itself.
    const TPoint corners[4] = {CanvasPoint(bounds->PositionToPixels(FPointList->GetItem2(i - 1)), p1),
                               CanvasPoint(bounds->PositionToPixels(FPointList->GetItem2(i)), p2),
                               CanvasPoint(bounds->PositionToPixels(FPointList->GetItem3(i)), p2),
                               CanvasPoint(bounds->PositionToPixels(FPointList->GetItem3(i - 1)), p1)};
    if (FFillStyle == bsSolid) {
      Canvas->Polygon(corners, 4);
      continue;
    }
    // The pen is cleared for each piece because the edges below set it to solid again. Only the
    // upper and lower edges are stroked, so no lines appear across the band where two pieces meet.
    Canvas->Pen()->SetStyle(psClear);
    Canvas->Polygon(corners, 4);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->MoveTo(corners[0].X, corners[0].Y);
    Canvas->LineTo(corners[1].X, corners[1].Y);
    Canvas->MoveTo(corners[3].X, corners[3].Y);
    Canvas->LineTo(corners[2].X, corners[2].Y);
  }
}

// ---- input -----------------------------------------------------------------------------------

bool TiPlotLimit::iHitTest(const TiPlotMouseData& MouseData) {
  const bool base = TiPlotObject::iHitTest(MouseData);
  // Outside select mode, a limit restricted to that mode answers with the base class result and
  // ignores its own lines.
  if (FSelectModeOnlyInteraction && !Owner()->IsSelectActive()) return base;
  // Only the strips around the lines count, so a click in the middle of a band falls through.
  return (FLine1Show && PtIn(FLine1ClickRect, MouseData.X, MouseData.Y)) ||
         (FLine2Show && PtIn(FLine2ClickRect, MouseData.X, MouseData.Y));
}

void TiPlotLimit::DoMouseLeft(const TiPlotMouseData& MouseData) {
  if (!FUserCanMove) return;
  // The first line wins where the two strips overlap. The flag set here keeps the drag going until
  // DoMouseUp, even if the pointer leaves the strip.
  if (FLine1Show && PtIn(FLine1ClickRect, MouseData.X, MouseData.Y))
    FMouseDownLine1 = true;
  else if (FLine2Show && PtIn(FLine2ClickRect, MouseData.X, MouseData.Y))
    FMouseDownLine2 = true;
  else
    return;
  DoInvalidateNow();
}

// Moves the grabbed line to the pointer's value. The distance between pointer and line at the
// press is not kept, so a line grabbed three pixels off jumps under the pointer on the first move.
void TiPlotLimit::DoMouseMove(const TiPlotMouseData& MouseData) {
  if (!FMouseDownLine1 && !FMouseDownLine2) return;
  TiPlotAxis* axis = PositionAxis();
  if (axis == nullptr) return;
  // The mouse data holds a separate pixel for each axis, so exchanged axes need no swap here.
  const double value = axis->PixelsToPosition(IsYStyle() ? MouseData.YAxisPixels : MouseData.XAxisPixels);
  if (FMouseDownLine1)
    SetLine1Position(value);
  else
    SetLine2Position(value);
}

// Ends the drag, and reports a click if the button is released on a line. A press that grabbed
// nothing leaves both flags false and gives no click.
void TiPlotLimit::DoMouseUp(const TiPlotMouseData& MouseData) {
  if (!FMouseDownLine1 && !FMouseDownLine2) return;
  // Cleared before the click is reported, so a handler does not run with the drag still active.
  FMouseDownLine1 = false;
  FMouseDownLine2 = false;
  if (iHitTest(MouseData)) Owner()->DoObjectClick(this);
}

TCursor TiPlotLimit::GetMouseCursor(TPoint) {
  if (!FUserCanMove) return crDefault;
  TCursor cursor = crHandPoint;
  // Only a limit with both lines showing gets a sizing cursor, pointing the way its lines move: up
  // and down when they run across the screen. A single line keeps the hand.
  if (FLine1Show && FLine2Show) cursor = IsYStyle() != XYAxesReversed() ? crSizeNS : crSizeWE;
  Owner()->DoObjectGetMouseCursor(this, cursor);
  return cursor;
}

void TiPlotLimit::PreparePopupMenu(TPopupMenu* PopupMenu) {
  TiPlotObject::PreparePopupMenu(PopupMenu);
  AddEditMenuItem(PopupMenu);
}

// ---- news of other objects ---------------------------------------------------------------------

void TiPlotLimit::NotificationRemove(TObject* Sender) {
  // Forgets an axis that is going away, so that XAxis() cannot return a dangling pointer. The name
  // is kept, so a later axis with the same name is picked up again.
  if (Sender == FXAxis) FXAxis = nullptr;
  if (Sender == FYAxis) FYAxis = nullptr;
}

void TiPlotLimit::NotificationRename(TObject* Sender) {
  // Takes over the axis's new name, as the old one would no longer find it. Going through the
  // setter also drops the cached pointer and reports the change.
  if (IsRenamedAxis<TiPlotXAxis>(Sender, FXAxis, FXAxisName)) SetXAxisName(static_cast<TiPlotAxis*>(Sender)->Name());
  if (IsRenamedAxis<TiPlotYAxis>(Sender, FYAxis, FYAxisName)) SetYAxisName(static_cast<TiPlotAxis*>(Sender)->Name());
}

void TiPlotLimit::NotificationSetFocus(TObject* Sender) {
  // Gives up this limit's selection once another object is selected.
  if (OtherSelectedObject(Sender) != nullptr) SetUserSelected(false);
}
