#include "charting/plot/iPlotAxis.h"

#include <cmath>

const TClassInfo& TiPlotAxis::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterPlotTypes();
    using C = TiPlotAxis;
    return TClassBuilder<C, TiPlotLayoutObject>(u"TiPlotAxis")
        .Property(u"ForceStacking", &C::ForceStacking, &C::SetForceStacking)
        .Property(u"Title", &C::Title, &C::SetTitle)
        .Property(u"CartesianStyle", &C::CartesianStyle, &C::SetCartesianStyle)
        .Default(ipcsNone)
        .Property(u"CartesianChildRefAxisName", &C::CartesianChildRefAxisName, &C::SetCartesianChildRefAxisName)
        .Property(u"CartesianChildRefValue", &C::CartesianChildRefValue, &C::SetCartesianChildRefValue)
        .Property(u"AlignRefAxisName", &C::AlignRefAxisName, &C::SetAlignRefAxisName)
        .Property(u"TrackingEnabled", &C::TrackingEnabled, &C::SetTrackingEnabled)
        .Default(true)
        .Property(u"MasterUIInput", &C::MasterUIInput, &C::SetMasterUIInput)
        .Default(false)
        .Build();
  }();
  return info;
}

const TClassInfo& TiPlotXAxis::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlotXAxis, TiPlotAxis>(u"TiPlotXAxis").Build();
  return info;
}

const TClassInfo& TiPlotYAxis::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlotYAxis, TiPlotAxis>(u"TiPlotYAxis").Build();
  return info;
}

TiPlotAxis::TiPlotAxis(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                       const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {}

void TiPlotAxis::SetCartesianStyle(TiPlotCartesianStyle Value) {
  SetEnumProperty(Value, FCartesianStyle, &TiPlotObject::DoLayoutChange);
}

void TiPlotAxis::SetCartesianChildRefAxisName(const String& Value) {
  FCartesianChildRefAxis = nullptr;
  SetStringProperty(Value, FCartesianChildRefAxisName, &TiPlotObject::DoChange);
}

void TiPlotAxis::SetAlignRefAxisName(const String& Value) {
  FAlignRefAxis = nullptr;
  SetStringProperty(Value, FAlignRefAxisName, &TiPlotObject::DoLayoutChange);
}

Integer TiPlotAxis::PositionToPixels(double Value) {
  const double fraction = Value / 100;
  if (IsHorz()) return FScaleRect.Left + static_cast<Integer>(std::nearbyint(fraction * (FScaleRect.Right - FScaleRect.Left)));
  return FScaleRect.Bottom - static_cast<Integer>(std::nearbyint(fraction * (FScaleRect.Bottom - FScaleRect.Top)));
}

void TiPlotAxis::NotificationRemove(TObject* Sender) {
  if (Sender == FCartesianChildRefAxis) FCartesianChildRefAxis = nullptr;
  if (Sender == FAlignRefAxis) FAlignRefAxis = nullptr;
}
