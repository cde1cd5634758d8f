#include "charting/plot/iPlotDataCursor.h"

#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotDataView.h"
#include "platform/system/StringUtils.h"

const TClassInfo& TiPlotDataCursor::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiPlotDataCursor;
    return TClassBuilder<C, TiPlotManagerObject>(u"TiPlotDataCursor")
        .Property(u"ChannelName", &C::ChannelName, &C::SetChannelName)
        .Property(u"ChannelShowAllInLegend", &C::ChannelShowAllInLegend, &C::SetChannelShowAllInLegend)
        .Default(false)
        .Build();
  }();
  return info;
}

TiPlotDataCursor::TiPlotDataCursor(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                   const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                   const TNotifyEvent& AOnRename)
    : TiPlotManagerObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {}

void TiPlotDataCursor::NotificationRemove(TObject* Sender) {
  if (Sender == FDataView) FDataView = nullptr;
}

void TiPlotDataCursor::NotificationRename(TObject* Sender) {
  auto* channel = dynamic_cast<TiPlotChannelCustom*>(Sender);
  if (channel != nullptr && SameText(FChannelName, channel->NameOld())) SetChannelName(channel->Name());
}
