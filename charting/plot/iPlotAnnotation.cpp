// The annotation's properties, polygon points, picture, frames and coordinate conversions.

#include "charting/plot/iPlotAnnotation.h"

#include <cmath>

#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataView.h"
#include "platform/graphics/Colors.h"

const TClassInfo& TiPlotAnnotation::StaticClassInfo() {
  static const TClassInfo info = [] {
    // The enum types are registered before the builder below publishes properties of those types.
    RegisterPlotTypes();
    RegisterChartingTypes();
    // Names are matched to values by position, so they must follow the order of the enum.
    RegisterEnum<TiPlotAnnotationStyle>({u"ipasText", u"ipasLine", u"ipasRectangle", u"ipasLineX", u"ipasLineY",
                                         u"ipasImage", u"ipasTextRectangle", u"ipasEllipse", u"ipasTextBox",
                                         u"ipasEllipse2", u"ipasPolygon", u"ipasRectangle2"});
    using C = TiPlotAnnotation;
    // A property equal to its default need not be written to the form, so each default has to
    // match the value a new annotation starts with. X, Y, the sizes, the margins and the text
    // declare none.
    return TClassBuilder<C, TiPlotObject>(u"TiPlotAnnotation")
        .Property(u"Style", &C::Style, &C::SetStyle)
        .Default(ipasText)
        .Property(u"Reference", &C::Reference, &C::SetReference)
        .Default(iprtDataView)
        .Property(u"ReferencePositionX", &C::ReferencePositionX, &C::SetReferencePositionX)
        .Default(ipriAuto)
        .Property(u"ReferencePositionY", &C::ReferencePositionY, &C::SetReferencePositionY)
        .Default(ipriAuto)
        .Property(u"ReferenceSizeX", &C::ReferenceSizeX, &C::SetReferenceSizeX)
        .Default(ipriAuto)
        .Property(u"ReferenceSizeY", &C::ReferenceSizeY, &C::SetReferenceSizeY)
        .Default(ipriAuto)
        .Property(u"X", &C::X, &C::SetX)
        .Property(u"Y", &C::Y, &C::SetY)
        .Property(u"X2", &C::X2, &C::SetX2)
        .Property(u"Y2", &C::Y2, &C::SetY2)
        .Property(u"Width", &C::Width, &C::SetWidth)
        .Property(u"Height", &C::Height, &C::SetHeight)
        .Property(u"PenColor", &C::PenColor, &C::SetPenColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clWhite)
        .Property(u"PenStyle", &C::PenStyle, &C::SetPenStyle)
        .Default(psSolid)
        .Property(u"PenWidth", &C::PenWidth, &C::SetPenWidth)
        .Default(1)
        .Property(u"BrushColor", &C::BrushColor, &C::SetBrushColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clWhite)
        .Property(u"BrushStyle", &C::BrushStyle, &C::SetBrushStyle)
        .Default(bsSolid)
        .Property(u"Text", &C::Text, &C::SetText)
        .Property(u"TextRotation", &C::TextRotation, &C::SetTextRotation)
        .Default(ira000)
        .Property(u"TextHorzAlignment", &C::TextHorzAlignment, &C::SetTextHorzAlignment)
        .Default(iahCenter)
        .Property(u"TextVertAlignment", &C::TextVertAlignment, &C::SetTextVertAlignment)
        .Default(iavCenter)
        .Property(u"TextLineAlignment", &C::TextLineAlignment, &C::SetTextLineAlignment)
        .Default(iahCenter)
        .Property(u"TextHorzMargin", &C::TextHorzMargin, &C::SetTextHorzMargin)
        .Property(u"TextVertMargin", &C::TextVertMargin, &C::SetTextVertMargin)
        .Property(u"Font", &C::Font, &C::SetFont)
        .Property(u"OuterMargin", &C::OuterMargin, &C::SetOuterMargin)
        .Default(0)
        .Property(u"ImageListIndex", &C::ImageListIndex, &C::SetImageListIndex)
        .Default(0)
        .Property(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex)
        .Default(0)
        .Property(u"ChannelName", &C::ChannelName, &C::SetChannelName)
        .Property(u"UserCanMove", &C::UserCanMove, &C::SetUserCanMove)
        .Default(false)
        .Property(u"UserCanSize", &C::UserCanSize, &C::SetUserCanSize)
        .Default(false)
        .Property(u"SelectModeOnlyInteraction", &C::SelectModeOnlyInteraction, &C::SetSelectModeOnlyInteraction)
        .Default(true)
        .Property(u"ClipToAxes", &C::ClipToAxes, &C::SetClipToAxes)
        .Default(false)
        .Property(u"ShowFocusRect", &C::ShowFocusRect, &C::SetShowFocusRect)
        .Default(true)
        .Build();
  }();
  return info;
}

TiPlotAnnotation::TiPlotAnnotation(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                   const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                   const TNotifyEvent& AOnRename)
    : TiPlotObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename), FFont(std::make_unique<TFont>()) {
  FFont->SetName(u"Arial");
  FFont->SetColor(clWhite);
  // Attached last, so that setting the name and colour above does not call FontChange on an object
  // still under construction.
  FFont->OnChange = TNotifyEvent(this, &TiPlotAnnotation::FontChange);
}

// Called here, while the annotation's own members still exist; they are gone by the time the base
// destructor runs.
TiPlotAnnotation::~TiPlotAnnotation() { LeavePlot(); }

// The shared path for coordinate setters: the field is stored first, so both notices find the new
// value, and an equal value raises neither.
void TiPlotAnnotation::SetCoordinate(double Value, double& Field) {
  if (Value == Field) return;
  Field = Value;
  DoChange();
  DoCoordinatesChange();
}

void TiPlotAnnotation::DoCoordinatesChange() { Owner()->DoAnnotationCoordinatesChange(this); }

void TiPlotAnnotation::SetChannelName(const String& Value) {
  // The cached channel belongs to the old name. Channel looks the new one up when it is next
  // needed, so the name may be set before that channel exists.
  FChannel = nullptr;
  SetStringProperty(Value, FChannelName, &TiPlotObject::DoChange);
}

// ---- polygon points and picture --------------------------------------------------------------------

Integer TiPlotAnnotation::PolyPointAdd(double X, double Y) {
  FPolyPoints.push_back({X, Y});
  // The new point is the last one, so its index is the count less one: the first point added
  // returns 0.
  return PolyPointsCount() - 1;
}

// Returns a copy; changing it does not move the stored point, which is what SetPolyPointX and
// SetPolyPointY are for.
TiPlotAnnotationPoint TiPlotAnnotation::GetPolyPoint(Integer Index) const {
  if (Index < 0 || Index >= PolyPointsCount()) throw Exception(u"Index out of Bounds");
  return FPolyPoints[Index];
}

void TiPlotAnnotation::SetPolyPointX(Integer Index, double Value) {
  // Called only for its range check, which throws before the list is indexed.
  GetPolyPoint(Index);
  FPolyPoints[Index].X = Value;
}

void TiPlotAnnotation::SetPolyPointY(Integer Index, double Value) {
  // The same range check as for X.
  GetPolyPoint(Index);
  FPolyPoints[Index].Y = Value;
}

void TiPlotAnnotation::SetImage(TBitmap* Value) {
  FImage.Assign(Value);
  DoChange();
}

void TiPlotAnnotation::ImageClear() {
  // Clear's result decides whether a change is announced.
  if (FImage.Clear()) DoChange();
}

void TiPlotAnnotation::ImageLoadFromFile(const String& FileName) {
  // If loading throws, no change is announced.
  FImage.LoadFromFile(FileName);
  DoChange();
}

// ---- frames and conversions -----------------------------------------------------------------------

bool TiPlotAnnotation::XInChannel(TiPlotReferenceIndividual Individual) const {
  // A setting on the single coordinate wins over the common Reference, which counts only for
  // ipriAuto. With iprtXChannelYDataView and both on auto, X is in the channel frame and Y in the
  // data-view frame.
  if (Individual != ipriAuto) return Individual == ipriChannel;
  return FReference == iprtChannel || FReference == iprtXChannelYDataView;
}

bool TiPlotAnnotation::YInChannel(TiPlotReferenceIndividual Individual) const {
  if (Individual != ipriAuto) return Individual == ipriChannel;
  // The mirror of the X rule: here the mixed reference that counts is the one that puts Y in the
  // channel.
  return FReference == iprtChannel || FReference == iprtXDataViewYChannel;
}

TiPlotChannelCustom* TiPlotAnnotation::Channel() {
  // The lookup result is cached. A name that finds nothing leaves the pointer null, so the next
  // call tries again, and a channel added later is picked up.
  if (FChannel == nullptr && !FChannelName.empty()) FChannel = Owner()->GetChannelByName(FChannelName);
  return FChannel;
}

// Both axes are required, even if only one direction uses the channel frame.
bool TiPlotAnnotation::ChannelReady() {
  TiPlotChannelCustom* channel = Channel();
  return channel != nullptr && channel->XAxis() != nullptr && channel->YAxis() != nullptr;
}

namespace {

// The channel's axis for a direction, or nullptr when the channel or the axis is missing.
TiPlotAxis* ChannelAxis(TiPlotChannelCustom* Channel, bool XDirection) {
  if (Channel == nullptr) return nullptr;
  if (XDirection) return Channel->XAxis();
  return Channel->YAxis();
}

}  // namespace

// Lets the conversions below handle X and Y in one body, with the direction as a parameter.
bool TiPlotAnnotation::InChannel(bool XDirection, TiPlotReferenceIndividual Individual) const {
  return XDirection ? XInChannel(Individual) : YInChannel(Individual);
}

// In the channel frame Value is a position on the channel's axis; otherwise it is a percentage of
// the data view. A missing axis or data view gives 0, the same number a real position may have, so
// the result alone does not tell whether the frame exists.
Integer TiPlotAnnotation::ToPixels(bool XDirection, TiPlotReferenceIndividual Individual, double Value) {
  if (InChannel(XDirection, Individual)) {
    TiPlotAxis* axis = ChannelAxis(Channel(), XDirection);
    return axis == nullptr ? 0 : axis->PositionToPixels(Value);
  }
  if (FDataView == nullptr) return 0;
  // With reversed axes the annotation's X runs along the data view's Y.
  return XDirection != XYAxesReversed() ? FDataView->PositionPercentToPixelsX(Value)
                                         : FDataView->PositionPercentToPixelsY(Value);
}

// The way back from ToPixels, choosing the frame and the swap of directions by the same tests. The
// two must stay in step, or a position would not survive the round trip.
double TiPlotAnnotation::FromPixels(bool XDirection, TiPlotReferenceIndividual Individual, Integer Value) {
  if (InChannel(XDirection, Individual)) {
    TiPlotAxis* axis = ChannelAxis(Channel(), XDirection);
    return axis == nullptr ? 0 : axis->PixelsToPosition(Value);
  }
  if (FDataView == nullptr) return 0;
  // The swap as in ToPixels: for X with reversed axes, true != true is false, so the data view's Y
  // conversion is used.
  return XDirection != XYAxesReversed() ? FDataView->PixelsXToPositionPercent(Value)
                                         : FDataView->PixelsYToPositionPercent(Value);
}

// A size is the distance between the pixels of Origin + Value and of Origin, where Origin is the
// axis's minimum in the channel frame and 0 in the data-view frame.
Integer TiPlotAnnotation::SizeToPixels(bool XDirection, TiPlotReferenceIndividual Individual, double Value) {
  double origin = 0;
  if (InChannel(XDirection, Individual)) {
    TiPlotAxis* axis = ChannelAxis(Channel(), XDirection);
    if (axis == nullptr) return 0;
    // Measuring from the minimum keeps the starting end on the scale. On a linear axis from 50 to
    // 150 over 200 pixels, a size of 10 is the distance between 60 and 50, which is 20 pixels.
    origin = axis->Min();
  } else if (FDataView == nullptr) {
    return 0;
  }
  // The absolute value is needed because pixels may fall as the value rises, as on a vertical axis
  // whose values grow upwards. Both ends are rounded to whole pixels before they are subtracted.
  return std::abs(ToPixels(XDirection, Individual, origin + Value) - ToPixels(XDirection, Individual, origin));
}

// Positions use the position references and the size conversions use the size references, so an
// annotation can sit at a channel value and still have its size in percent of the data view.
Integer TiPlotAnnotation::PositionXToPixels(double Value) { return ToPixels(true, FReferencePositionX, Value); }
Integer TiPlotAnnotation::PositionYToPixels(double Value) { return ToPixels(false, FReferencePositionY, Value); }
double TiPlotAnnotation::PixelsToPositionX(Integer Value) { return FromPixels(true, FReferencePositionX, Value); }
double TiPlotAnnotation::PixelsToPositionY(Integer Value) { return FromPixels(false, FReferencePositionY, Value); }
Integer TiPlotAnnotation::SizeXToPixels(double Value) { return SizeToPixels(true, FReferenceSizeX, Value); }
Integer TiPlotAnnotation::SizeYToPixels(double Value) { return SizeToPixels(false, FReferenceSizeY, Value); }
double TiPlotAnnotation::PixelsToSizeX(Integer Value) { return FromPixels(true, FReferenceSizeX, Value); }
double TiPlotAnnotation::PixelsToSizeY(Integer Value) { return FromPixels(false, FReferenceSizeY, Value); }

// ---- news of other objects -----------------------------------------------------------------------------

void TiPlotAnnotation::NotificationRemove(TObject* Sender) {
  // Neither pointer is owned, so it must be dropped when its object goes. The data view is not
  // looked up again in this code.
  if (Sender == FDataView) FDataView = nullptr;
  // The name stays, so Channel can later find another channel that bears it.
  if (Sender == FChannel) FChannel = nullptr;
}

void TiPlotAnnotation::NotificationRename(TObject* Sender) {
  // Without the null test, a null sender would match an unresolved channel and the name would be
  // read through a null pointer. Only a channel already looked up is followed; an unresolved name
  // stays as written.
  if (Sender != nullptr && Sender == FChannel) FChannelName = FChannel->Name();
}

void TiPlotAnnotation::NotificationSetFocus(TObject* Sender) {
  // A null answer leaves this annotation's own selection as it is.
  if (OtherSelectedObject(Sender) != nullptr) SetUserSelected(false);
}
