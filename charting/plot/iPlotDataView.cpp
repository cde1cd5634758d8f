#include "charting/plot/iPlotDataView.h"

#include "platform/graphics/Colors.h"

const TClassInfo& TiPlotDataView::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiPlotDataView;
    return TClassBuilder<C, TiPlotLayoutObject>(u"TiPlotDataView")
        .Property(u"BackgroundColor", &C::BackgroundColor, &C::SetBackgroundColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clTeal)
        .Property(u"BackgroundTransparent", &C::BackgroundTransparent, &C::SetBackgroundTransparent)
        .Default(true)
        .Property(u"GridXAxisName", &C::GridXAxisName, &C::SetGridXAxisName)
        .Property(u"GridYAxisName", &C::GridYAxisName, &C::SetGridYAxisName)
        .Build();
  }();
  return info;
}

TiPlotDataView::TiPlotDataView(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                               const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {}

void TiPlotDataView::DrawBackground(TCanvas* Canvas) {
  if (FBackgroundTransparent) return;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(FBackgroundColor);
  Canvas->FillRect(TRect(Left(), Top(), Right() + 1, Bottom() + 1));
}
