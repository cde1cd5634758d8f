#include "export/biff/XLSCharts.h"

#include <algorithm>

#include "platform/classes/Properties.h"

namespace QExport4 {

const TClassInfo& TxlsChartSeries::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsChartSeries, TCollectionItem>(u"TxlsChartSeries").Build();
  return info;
}

void TxlsChartSeries::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsChartSeries*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  Color = s->Color, DataColumn = s->DataColumn, DataRange = s->DataRange, DataRangeType = s->DataRangeType, Title = s->Title;
}

const TClassInfo& TxlsChartSeriesList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsChartSeriesList, TOwnedCollection>(u"TxlsChartSeriesList").Build();
  return info;
}

const TClassInfo& TxlsChart::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsChart, TCollectionItem>(u"TxlsChart").Build();
  return info;
}

TxlsChart::TxlsChart(TCollection* Collection) : TCollectionItem(Collection), FSeries(this) {}

void TxlsChart::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsChart*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  AutoColor = s->AutoColor, CategoryLabels = s->CategoryLabels, CategoryLabelsType = s->CategoryLabelsType;
  CategoryLabelsColumn = s->CategoryLabelsColumn, LegendPlacement = s->LegendPlacement, Position = s->Position;
  ShowLegend = s->ShowLegend, Style = s->Style, Title = s->Title;
  FSeries.Assign(&s->FSeries);
}

TMSO_Anchor TxlsChart::GetAnchor(Integer LastRow, Integer FirstCol, Integer LastCol) const {
  TMSO_Anchor anchor;
  if (Position.PositionType == cptCustom) {
    const TxlsChartCustomPosition& c = Position.CustomPosition;
    anchor.Row1 = Word(c.Y1 - 1), anchor.Col1 = Word(c.X1 - 1), anchor.Row2 = Word(c.Y2 - 1), anchor.Col2 = Word(c.X2 - 1);
    return anchor;
  }
  auto max0 = [](Integer x) { return std::max(x, 0); };
  const TxlsChartAutoPosition& a = Position.AutoPosition;
  if (a.Placement == cpBottom) {
    anchor.Row1 = Word(max0(LastRow + a.Top) + 1);
    anchor.Col1 = Word(max0(FirstCol + a.Left));
  } else {
    anchor.Row1 = Word(max0(a.Top));
    anchor.Col1 = Word(max0(LastCol + a.Left) + 1);
  }
  anchor.Row2 = Word(max0(anchor.Row1 + a.Height));
  anchor.Col2 = Word(max0(anchor.Col1 + a.Width));
  return anchor;
}

const TClassInfo& TxlsCharts::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsCharts, TOwnedCollection>(u"TxlsCharts").Build();
  return info;
}

}  // namespace QExport4
