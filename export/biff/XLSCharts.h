#pragma once
// Embedded charts of a sheet: series over ranges of the sheet's data (a written column, or a
// range of their own), category labels, legend, title and where the chart lies.

#include "export/biff/OfficeArt.h"
#include "export/biff/XLSPalette.h"
#include "export/biff/XLSCustomItem.h"
#include "platform/classes/Collection.h"

namespace QExport4 {

class TQIniFile;

enum TxlsRangeType { rtColumn, rtCustom };
enum TxlsChartPlacement { cpBottom, cpRight };
enum TxlsChartPositionType { cptAuto, cptCustom };
enum TxlsChartLegendPlacement { clpBottom, clpCorner, clpTop, clpRight, clpLeft };
enum TxlsChartStyle {
  xcsColumn, xcsColumn3d, xcsBar, xcsBar3d, xcsLine, xcsLineMark, xcsLine3d, xcsPie, xcsPie3d, xcsArea, xcsArea3d,
  xcsSurface, xcsSurface3d, xcsRadar, xcsRadarArea
};

// 1-based columns and rows.
struct TxlsDataRange {
  Byte Col1 = 0, Col2 = 0;
  Word Row1 = 0, Row2 = 0;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);
};

struct TxlsChartAutoPosition {
  TxlsChartPlacement Placement = cpBottom;
  Integer Height = 10, Left = 0, Top = 0, Width = 5;  // cells
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);
};

struct TxlsChartCustomPosition {
  Byte X1 = 0, X2 = 0;
  Word Y1 = 0, Y2 = 0;  // 1-based corners
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);
};

struct TxlsChartPosition {
  TxlsChartAutoPosition AutoPosition;
  TxlsChartCustomPosition CustomPosition;
  TxlsChartPositionType PositionType = cptAuto;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);
};

class TxlsChartSeries : public TxlsCustomItem {
  PUBLISHED_CLASS(TxlsChartSeries)
  explicit TxlsChartSeries(TCollection* Collection = nullptr) : TxlsCustomItem(Collection) {}
  TxlsItemType ItemType() const override { return itSeries; }
  void Assign(TPersistent* Source) override;
  // A series loaded from a section without a colour is black, not the new series' aqua.
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);
  TxlsColor Color = clrAqua;
  String DataColumn;
  TxlsDataRange DataRange;
  TxlsRangeType DataRangeType = rtColumn;
  String Title;
};

class TxlsChartSeriesList : public TOwnedCollection {
  PUBLISHED_CLASS(TxlsChartSeriesList)
  explicit TxlsChartSeriesList(TPersistent* Holder) : TOwnedCollection(Holder, TxlsChartSeries::StaticClassInfo()) {}
  TxlsChartSeries* Add() { return static_cast<TxlsChartSeries*>(TCollection::Add()); }
  TxlsChartSeries* Items(Integer Index) const { return static_cast<TxlsChartSeries*>(TCollection::Items(Index)); }
};

class TxlsChart : public TxlsCustomItem {
  PUBLISHED_CLASS(TxlsChart)
  explicit TxlsChart(TCollection* Collection = nullptr);
  TxlsItemType ItemType() const override { return itChart; }
  void Assign(TPersistent* Source) override;
  String GetDisplayName() override { return Title.empty() ? TCollectionItem::GetDisplayName() : Title; }
  TxlsChartSeriesList* Series() { return &FSeries; }
  // The cells the chart covers: its custom corners, or beside the sheet's used range (last row,
  // first and last column of its written data).
  TMSO_Anchor GetAnchor(Integer LastRow, Integer FirstCol, Integer LastCol) const;
  // The chart's keys, its category range and position in the section; series i in the section
  // Section + "_SERIES_" + i. Loading takes a series from every section so named (case ignored),
  // in file order.
  void SaveToIniFile(TQIniFile* IniFile, const String& Section);
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);

  bool AutoColor = true;
  TxlsDataRange CategoryLabels;
  TxlsRangeType CategoryLabelsType = rtColumn;
  String CategoryLabelsColumn;
  TxlsChartLegendPlacement LegendPlacement = clpRight;
  TxlsChartPosition Position;
  bool ShowLegend = true;
  TxlsChartStyle Style = xcsColumn;
  String Title;

private:
  TxlsChartSeriesList FSeries;
};

class TxlsCharts : public TOwnedCollection {
  PUBLISHED_CLASS(TxlsCharts)
  explicit TxlsCharts(TPersistent* Holder) : TOwnedCollection(Holder, TxlsChart::StaticClassInfo()) {}
  TxlsChart* Add() { return static_cast<TxlsChart*>(TCollection::Add()); }
  TxlsChart* Items(Integer Index) const { return static_cast<TxlsChart*>(TCollection::Items(Index)); }
};

}  // namespace QExport4
