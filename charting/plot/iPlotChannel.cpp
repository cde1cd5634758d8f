#include "charting/plot/iPlotChannel.h"

#include <algorithm>

#include "charting/plot/iPlotAxis.h"
#include "platform/graphics/Colors.h"
#include "platform/system/StringUtils.h"

const TClassInfo& TiPlotChannelCustom::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiPlotChannelCustom;
    return TClassBuilder<C, TiPlotManagerObject>(u"TiPlotChannelCustom")
        .Property(u"TitleText", &C::TitleText, &C::SetTitleText)
        .Property(u"Color", &C::Color, &C::SetColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Property(u"XAxisName", &C::XAxisName, &C::SetXAxisName)
        .Property(u"YAxisName", &C::YAxisName, &C::SetYAxisName)
        .Build();
  }();
  return info;
}

TiPlotChannelCustom::TiPlotChannelCustom(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                         const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                         const TNotifyEvent& AOnRename)
    : TiPlotManagerObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {}

void TiPlotChannelCustom::NotificationRename(TObject* Sender) {
  auto* axis = dynamic_cast<TiPlotAxis*>(Sender);
  if (axis == nullptr) return;
  if (dynamic_cast<TiPlotXAxis*>(axis) != nullptr && SameText(FXAxisName, axis->NameOld())) SetXAxisName(axis->Name());
  if (dynamic_cast<TiPlotYAxis*>(axis) != nullptr && SameText(FYAxisName, axis->NameOld())) SetYAxisName(axis->Name());
}

const TClassInfo& TiPlotChannel::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlotChannel, TiPlotChannelCustom>(u"TiPlotChannel").Build();
  return info;
}

TiPlotChannel::TiPlotChannel(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                             const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotChannelCustom(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename),
      FData(std::make_unique<TiPlotDataNullList>()) {}

Integer TiPlotChannel::AddXY(double X, double Y) {
  const Integer index = FData->Add(X, Y, false, false);
  FRunningXMax = std::max(FRunningXMax, X);
  FRunningXMin = std::min(FRunningXMin, X);
  FRunningYMax = std::max(FRunningYMax, Y);
  FRunningYMin = std::min(FRunningYMin, Y);
  DoChange();
  return index;
}

Integer TiPlotChannel::CalcIndex(double TargetValue) {
  const Integer count = Count();
  if (count == 0 || TargetValue < GetX(0) || TargetValue > GetX(count - 1)) return -1;
  Integer low = 0, high = count - 1;
  while (low < high) {
    const Integer middle = (low + high) / 2;
    if (GetX(middle) < TargetValue)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

void TiPlotChannel::Clear() {
  FData->Clear();
  FRunningXMax = FRunningYMax = -1e300;
  FRunningXMin = FRunningYMin = 1e300;
  DoChange();
}
