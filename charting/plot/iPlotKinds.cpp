// The property tables of the object kinds whose classes live in their headers alone, and the
// small behaviour of the toolbar and the label that the plot core relies on.

#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"

// The table is a function-local static: it is built on the first call and the same object is
// returned afterwards.
const TClassInfo& TiPlotLegend::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlotLegend, TiPlotLayoutObject>(u"TiPlotLegend").Build();
  return info;
}

const TClassInfo& TiPlotTable::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlotTable, TiPlotLayoutObject>(u"TiPlotTable").Build();
  return info;
}

const TClassInfo& TiPlotToolBar::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlotToolBar, TiPlotLayoutObject>(u"TiPlotToolBar").Build();
  return info;
}

TiPlotToolBar::TiPlotToolBar(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                             const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {
  SetHorizontal(true);
}

// Leaves FZoomBoxActive as it is, so a zoom box that was on takes effect again once select is
// switched off.
void TiPlotToolBar::ClickSelectButton() {
  FSelectActive = !FSelectActive;
  DoChange();
}

// Select is switched off whichever way the zoom box goes, because the data view's MouseMode asks
// for select first and could hide the box. With both flags on, one click leaves both off.
void TiPlotToolBar::DoButtonClickZoomBox() {
  FSelectActive = false;
  FZoomBoxActive = !FZoomBoxActive;
  DoChange();
}

const TClassInfo& TiPlotLabel::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiPlotLabel;
    return TClassBuilder<C, TiPlotLayoutObject>(u"TiPlotLabel")
        .Property(u"Caption", &C::Caption, &C::SetCaption)
        .Property(u"Font", &C::Font, &C::SetFont)
        .Property(u"MarginBottom", &C::MarginBottom, &C::SetMarginBottom)
        .Build();
  }();
  return info;
}

TiPlotLabel::TiPlotLabel(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                         const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename), FFont(std::make_unique<TFont>()) {
  SetHorizontal(true);
  // SetFont only assigns into this font and notifies nobody itself, so the plot learns of a new
  // font through this handler.
  FFont->OnChange = TNotifyEvent(this, &TiPlotLabel::FontChange);
}
