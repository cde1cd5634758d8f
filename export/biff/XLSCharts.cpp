/*
 * Copies chart settings, moves them to and from INI sections, and works out which cells a chart
 * covers. A chart passes its own section on to its category range and its position, so their key
 * names must not clash, while each series gets a section to itself. Loading starts from fixed
 * defaults and not from the present values, so a missing key resets its field. Enumerations are
 * stored as numbers, which ties saved files to the order of the enumerators.
 */
#include "export/biff/XLSCharts.h"

#include <algorithm>

#include "export/core/QExport4IniFiles.h"
#include "platform/classes/Properties.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

// The keys carry no prefix, so a section has room for one range: the category labels in a chart's
// section, the data in a series' section.
void TxlsDataRange::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  IniFile->WriteInteger(Section, u"Col1", Col1);
  IniFile->WriteInteger(Section, u"Row1", Row1);
  IniFile->WriteInteger(Section, u"Col2", Col2);
  IniFile->WriteInteger(Section, u"Row2", Row2);
}

void TxlsDataRange::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  // Missing keys give 0, which is no valid 1-based position. Columns are held in a byte and rows
  // in a word.
  Col1 = Byte(IniFile->ReadInteger(Section, u"Col1", 0));
  Row1 = Word(IniFile->ReadInteger(Section, u"Row1", 0));
  Col2 = Byte(IniFile->ReadInteger(Section, u"Col2", 0));
  Row2 = Word(IniFile->ReadInteger(Section, u"Row2", 0));
}

// The Chart prefix keeps these keys apart from the others in the section they share with the rest
// of the chart.
void TxlsChartAutoPosition::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  IniFile->WriteInteger(Section, u"ChartPlacement", Placement);
  IniFile->WriteInteger(Section, u"ChartHeight", Height);
  IniFile->WriteInteger(Section, u"ChartLeft", Left);
  IniFile->WriteInteger(Section, u"ChartTop", Top);
  IniFile->WriteInteger(Section, u"ChartWidth", Width);
}

void TxlsChartAutoPosition::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  // A fresh object supplies the defaults, so they follow the initializers in the header: below the
  // data, 10 rows high and 5 columns wide.
  const TxlsChartAutoPosition defaults;
  Placement = ReadEnumeration(IniFile, Section, u"ChartPlacement", defaults.Placement, cpRight);
  Height = IniFile->ReadInteger(Section, u"ChartHeight", defaults.Height);
  Left = IniFile->ReadInteger(Section, u"ChartLeft", defaults.Left);
  Top = IniFile->ReadInteger(Section, u"ChartTop", defaults.Top);
  Width = IniFile->ReadInteger(Section, u"ChartWidth", defaults.Width);
}

void TxlsChartCustomPosition::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  // X stands for columns and Y for rows, both counted from 1.
  IniFile->WriteInteger(Section, u"X1", X1);
  IniFile->WriteInteger(Section, u"Y1", Y1);
  IniFile->WriteInteger(Section, u"X2", X2);
  IniFile->WriteInteger(Section, u"Y2", Y2);
}

void TxlsChartCustomPosition::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  X1 = Byte(IniFile->ReadInteger(Section, u"X1", 0));
  Y1 = Word(IniFile->ReadInteger(Section, u"Y1", 0));
  X2 = Byte(IniFile->ReadInteger(Section, u"X2", 0));
  Y2 = Word(IniFile->ReadInteger(Section, u"Y2", 0));
}

// Both positions are saved whichever one PositionType selects, so the settings of the unused one
// survive a round trip.
void TxlsChartPosition::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  AutoPosition.SaveToIniFile(IniFile, Section);
  CustomPosition.SaveToIniFile(IniFile, Section);
  IniFile->WriteInteger(Section, u"PositionType", PositionType);
}

void TxlsChartPosition::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  AutoPosition.LoadFromIniFile(IniFile, Section);
  CustomPosition.LoadFromIniFile(IniFile, Section);
  // The last argument is the highest enumerator; a type added after cptCustom has to replace it
  // here. The same holds for the other ReadEnumeration calls.
  PositionType = ReadEnumeration(IniFile, Section, u"PositionType", cptAuto, cptCustom);
}

const TClassInfo& TxlsChartSeries::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsChartSeries, TxlsCustomItem>(u"TxlsChartSeries").Build();
  return info;
}

void TxlsChartSeries::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsChartSeries*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  // The range is a plain struct and is copied by value, so the two series share nothing
  // afterwards.
  Color = s->Color, DataColumn = s->DataColumn, DataRange = s->DataRange, DataRangeType = s->DataRangeType, Title = s->Title;
}

void TxlsChartSeries::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  IniFile->WriteInteger(Section, u"Color", Color);
  IniFile->WriteStringW(Section, u"Title", Title);
  IniFile->WriteStringW(Section, u"Column", DataColumn);
  IniFile->WriteInteger(Section, u"DataRangeType", DataRangeType);
  DataRange.SaveToIniFile(IniFile, Section);
}

void TxlsChartSeries::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  Color = ReadEnumeration(IniFile, Section, u"Color", clrBlack, clrWhite);
  Title = IniFile->ReadStringW(Section, u"Title", u"");
  DataColumn = IniFile->ReadStringW(Section, u"Column", u"");
  DataRangeType = ReadEnumeration(IniFile, Section, u"DataRangeType", rtColumn, rtCustom);
  DataRange.LoadFromIniFile(IniFile, Section);
}

const TClassInfo& TxlsChartSeriesList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsChartSeriesList, TOwnedCollection>(u"TxlsChartSeriesList").Build();
  return info;
}

const TClassInfo& TxlsChart::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsChart, TxlsCustomItem>(u"TxlsChart").Build();
  return info;
}

TxlsChart::TxlsChart(TCollection* Collection) : TxlsCustomItem(Collection), FSeries(this) {}

void TxlsChart::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsChart*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  AutoColor = s->AutoColor, CategoryLabels = s->CategoryLabels, CategoryLabelsType = s->CategoryLabelsType;
  CategoryLabelsColumn = s->CategoryLabelsColumn, LegendPlacement = s->LegendPlacement, Position = s->Position;
  ShowLegend = s->ShowLegend, Style = s->Style, Title = s->Title;
  // The series are items owned by their list, so they are copied through the collection's Assign
  // and each chart keeps its own.
  FSeries.Assign(&s->FSeries);
}

// Returns 0-based cells, and expects the sheet's bounds 0-based as well. With the default
// position, LastRow 20 and FirstCol 0, the chart starts at row 21, column 0 and its second corner
// is row 31, column 5.
TMSO_Anchor TxlsChart::GetAnchor(Integer LastRow, Integer FirstCol, Integer LastCol) const {
  TMSO_Anchor anchor;
  if (Position.PositionType == cptCustom) {
    const TxlsChartCustomPosition& c = Position.CustomPosition;
    // The custom corners are 1-based, so X1 = 2 and Y1 = 3 become column 1 and row 2. The sheet's
    // used range plays no part here.
    anchor.Row1 = Word(c.Y1 - 1), anchor.Col1 = Word(c.X1 - 1), anchor.Row2 = Word(c.Y2 - 1), anchor.Col2 = Word(c.X2 - 1);
    return anchor;
  }
  // Offsets may be negative, and converting a negative result to Word would wrap: -3 would turn
  // into 65533.
  auto max0 = [](Integer x) { return std::max(x, 0); };
  const TxlsChartAutoPosition& a = Position.AutoPosition;
  if (a.Placement == cpBottom) {
    // The 1 is added after the clamp, so the chart starts at row 1 at the earliest, however far
    // Top pulls it up.
    anchor.Row1 = Word(max0(LastRow + a.Top) + 1);
    anchor.Col1 = Word(max0(FirstCol + a.Left));
  } else {
    // Beside the data, Top counts from the first row of the sheet, while Left counts from the last
    // written column: LastCol 4 with Left 0 starts the chart at column 5.
    anchor.Row1 = Word(max0(a.Top));
    anchor.Col1 = Word(max0(LastCol + a.Left) + 1);
  }
  // The size is added to the corner already clamped, so moving the chart against the sheet's edge
  // does not shrink it.
  anchor.Row2 = Word(max0(anchor.Row1 + a.Height));
  anchor.Col2 = Word(max0(anchor.Col1 + a.Width));
  return anchor;
}

const TClassInfo& TxlsCharts::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsCharts, TOwnedCollection>(u"TxlsCharts").Build();
  return info;
}

void TxlsChart::SaveToIniFile(TQIniFile* IniFile, const String& Section) {
  IniFile->WriteBool(Section, u"AutoColor", AutoColor);
  IniFile->WriteInteger(Section, u"LegendPlacement", LegendPlacement);
  IniFile->WriteBool(Section, u"ShowLegend", ShowLegend);
  IniFile->WriteInteger(Section, u"Style", Style);
  IniFile->WriteStringW(Section, u"Title", Title);
  IniFile->WriteInteger(Section, u"CategoryLabelsType", CategoryLabelsType);
  IniFile->WriteStringW(Section, u"CategoryLabelsColumn", CategoryLabelsColumn);
  CategoryLabels.SaveToIniFile(IniFile, Section);
  Position.SaveToIniFile(IniFile, Section);
  // Numbering starts at 0, so a chart saved in section "C" puts its first series in "C_SERIES_0".
  for (Integer i = 0; i < FSeries.Count(); ++i)
    FSeries.Items(i)->SaveToIniFile(IniFile, Section + u"_SERIES_" + IntToStr(i));
}

void TxlsChart::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  // The loop below only adds series, so without this a second load would append to the ones
  // already there.
  FSeries.Clear();
  AutoColor = IniFile->ReadBool(Section, u"AutoColor", true);
  LegendPlacement = ReadEnumeration(IniFile, Section, u"LegendPlacement", clpRight, clpLeft);
  ShowLegend = IniFile->ReadBool(Section, u"ShowLegend", true);
  Style = ReadEnumeration(IniFile, Section, u"Style", xcsColumn, xcsRadarArea);
  Title = IniFile->ReadStringW(Section, u"Title", u"");
  CategoryLabelsType = ReadEnumeration(IniFile, Section, u"CategoryLabelsType", rtColumn, rtCustom);
  CategoryLabelsColumn = IniFile->ReadStringW(Section, u"CategoryLabelsColumn", u"");
  // The full "_SERIES_" part keeps similar names apart: the prefix "C1_SERIES_" does not match
  // "C10_SERIES_0".
  const String prefix = Section + u"_SERIES_";
  TStringList sections;
  IniFile->ReadSections(&sections);
  // A section name shorter than the prefix is compared whole and cannot match. The text after the
  // prefix is not looked at, so the series follow the order of the list and are not sorted by
  // number.
  for (Integer i = 0; i < sections.Count(); ++i)
    if (AnsiCompareText(sections.Strings(i).substr(0, prefix.size()), prefix) == 0)
      FSeries.Add()->LoadFromIniFile(IniFile, sections.Strings(i));
  CategoryLabels.LoadFromIniFile(IniFile, Section);
  Position.LoadFromIniFile(IniFile, Section);
}

}  // namespace QExport4
