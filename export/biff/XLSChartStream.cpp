// The chart substream of an embedded chart: page setup, frame, one SERIES block per series with
// references into the sheet's data, default texts, axes, plot area, the chart type, legend and
// title.

#include "export/biff/QExport4XLS.h"

namespace QExport4 {

namespace {

enum : Word {
  SETUP = 0x00A1, PRINTSIZE = 0x0033, FBI = 0x1060, UNITS = 0x1001, CHART = 0x1002, BEGIN = 0x1033, END = 0x1034,
  SCL = 0x00A0, PLOTGROWTH = 0x1064, FRAME = 0x1032, LINEFORMAT = 0x1007, AREAFORMAT = 0x100A, SERIES = 0x1003,
  AI = 0x1051, SERIESTEXT = 0x100D, DATAFORMAT = 0x1006, BARSHAPE = 0x105F, SERTOCRT = 0x1045, SHTPROPS = 0x1044,
  DEFAULTTEXT = 0x1024, TEXT = 0x1025, POS = 0x104F, FONTX = 0x1026, AXESUSED = 0x1046, AXISPARENT = 0x1041,
  AXIS = 0x101D, CATSERRANGE = 0x1020, AXCEXT = 0x1062, TICK = 0x101E, VALUERANGE = 0x101F, AXISLINEFORMAT = 0x1021,
  PLOTAREA = 0x1035, CHARTFORMAT = 0x1014, BAR = 0x1017, LINE = 0x1018, PIE = 0x1019, AREA = 0x101A,
  SURFACE = 0x103F, RADAR = 0x103E, RADARAREA = 0x1040, CHART3D = 0x103A, LEGEND = 0x1015, OBJECTLINK = 0x1027,
  SIINDEX = 0x1065, UNITS_PROTECT = 0x0012,
};

// Titles are held in one byte.
constexpr std::size_t kMaxTitle = 255;

// The colour is given twice, as RGB and as a palette index. The body is 12 bytes: 4 for the RGB
// value and four words. As in the builders below, std::move passes the chained temporary on as the
// result.
TBiffBody LineFormat(Cardinal rgb, Word weight, Word options, Word color) {
  return std::move(TBiffBody().U32(rgb).U16(0).U16(weight).U16(options).U16(color));
}

// Both colours appear as RGB and again as palette indexes, in the same foreground, background
// order. The body is 16 bytes.
TBiffBody AreaFormat(Cardinal foreground, Cardinal background, Word options, Word foreColor, Word backColor) {
  return std::move(TBiffBody().U32(foreground).U32(background).U16(1).U16(options).U16(foreColor).U16(backColor));
}

TBiffBody Pos(Word mode, Cardinal x1, Cardinal y1, Cardinal x2, Cardinal y2) {
  return std::move(TBiffBody().U16(mode).U16(2).U32(x1).U32(y1).U32(x2).U32(y2));
}

// The same 32-byte body serves the default texts, the legend and the title. What sets them apart
// is the group of records written between BEGIN and END right after it.
TBiffBody Text() {
  return std::move(TBiffBody().U8(2).U8(2).U16(1).U32(0).U32(1643).U32(82).U32(714).U32(397).U16(0x0081).U16(0x004D).U16(0x3D20).U16(0));
}

// Decides whether WriteChart adds a CHART3D record after the chart type. A new 3-D style has to be
// listed here as well as in the switch there.
bool Is3d(TxlsChartStyle style) {
  return style == xcsColumn3d || style == xcsBar3d || style == xcsLine3d || style == xcsPie3d || style == xcsArea3d ||
         style == xcsSurface3d;
}

}  // namespace

void TQExport4XLS::WriteChartText(Word Id, const String& Text) {
  // The cut keeps the length byte true: a title of 300 characters is written as its first 255,
  // while Byte(300) would announce 44.
  const String text = Text.substr(0, kMaxTitle);
  WriteRecord(Id, TBiffBody().U16(0).U8(Byte(text.size())).U8(1).Chars(text));
}

// Writes one link of a series to a range of cells. WriteChart uses LinkId 1 for the values and 2
// for the category labels. Custom counts unless Type is rtColumn, in which case the bounds come
// from the written extent of the named column. Custom rows 2 to 11 are written as 1 to 10.
void TQExport4XLS::WriteChartRange(Byte LinkId, Integer ExternIndex, TxlsSheet* Sheet, TxlsRangeType Type,
                                   const String& Column, const TxlsDataRange& Custom) {
  // 1-based bounds; a column without written cells gives 0, written as -1.
  Integer row1 = Custom.Row1, row2 = Custom.Row2, col1 = Custom.Col1, col2 = Custom.Col2;
  if (Type == rtColumn) {
    // Clearing the custom bounds first means that a column name not found in the list ends up as
    // 0xFFFF in all four fields instead of picking up the custom range.
    row1 = row2 = col1 = col2 = 0;
    const Integer i = Sheet->ColumnList().IndexOf(Column);
    if (i >= 0) {
      const TxlsColumn& c = Sheet->ColumnList().Get(i);
      // The sheet's bounds are 0-based. They are raised to 1-based here so that the shared
      // subtraction below suits both sources: FRow1 = 3 becomes 4 and is written as 3.
      row1 = c.FRow1 + 1, row2 = c.FRow2 + 1, col1 = Byte(c.FCol1 + 1), col2 = Byte(c.FCol2 + 1);
    }
  }
  TBiffBody body;
  // The 11 is the length in bytes of the reference added by the next statement: 1 for the token, 2
  // for ExternIndex and 8 for the four bounds. It must change if that layout does.
  body.U8(LinkId).U8(2).U16(0).U16(0).U16(11);
  body.U8(0x3B).U16(Word(ExternIndex)).U16(Word(row1 - 1)).U16(Word(row2 - 1)).U16(Word(col1 - 1)).U16(Word(col2 - 1));
  WriteRecord(AI, body);
}

// Writes the complete substream from BOF to EOF. A BEGIN and END pair encloses the records that
// belong to the record just before it, so each begin() needs its end() and the order of the calls
// is the structure of the chart. Column ranges are looked up in Sheet as it stands now, so the
// sheet's data must have been written already.
void TQExport4XLS::WriteChart(Integer ExternIndex, TxlsSheet* Sheet, TxlsChart& Chart) {
  // A link without cells: its reference length is 0 and nothing follows it. It serves links 0 and
  // 3 of a series and the texts, whereas links 1 and 2 go through WriteChartRange.
  auto ai = [&](Byte link) { WriteRecord(AI, TBiffBody().U8(link).U8(1).U16(0).U16(0).U16(0)); };
  auto begin = [&] { WriteRecord(BEGIN, TBiffBody()); };
  auto end = [&] { WriteRecord(END, TBiffBody()); };
  WriteBOF(0x0020);
  WriteRecord(biff::HEADER, TBiffBody());
  WriteRecord(biff::FOOTER, TBiffBody());
  WriteWordRecord(biff::HCENTER, 0);
  WriteWordRecord(biff::VCENTER, 0);
  WriteRecord(SETUP, TBiffBody().U16(0).U16(18).U16(1).U16(1).U16(1).U16(0x003B).U16(0).U16(2208).F64(0).F64(0).U16(1));
  WriteWordRecord(PRINTSIZE, 3);
  for (auto [height, scale] : {std::pair<Word, Word>{240, 0}, {200, 1}, {200, 0}})
    WriteRecord(FBI, TBiffBody().U16(5685).U16(4380).U16(height).U16(scale).U16(0));
  WriteWordRecord(UNITS_PROTECT, 0);
  WriteWordRecord(UNITS, 0);
  WriteRecord(CHART, TBiffBody().U32(0x0000F000).U32(0).U32(0x00EFFFE8).U32(0x00B27FD0));
  begin();
  WriteRecord(SCL, TBiffBody().U16(1).U16(1));
  WriteRecord(PLOTGROWTH, TBiffBody().U32(0x00010000).U32(0x00010000));
  WriteRecord(FRAME, TBiffBody().U16(0).U16(2));
  begin();
  WriteRecord(LINEFORMAT, LineFormat(0, 0xFFFF, 9, 77));
  WriteRecord(AREAFORMAT, AreaFormat(0xFFFFFF, 0, 1, 78, 77));
  end();
  for (Integer k = 0; k < Chart.Series()->Count(); ++k) {
    const TxlsChartSeries& series = *Chart.Series()->Items(k);
    WriteRecord(SERIES, TBiffBody().U16(1).U16(1).U16(13).U16(13).U16(1).U16(0));
    begin();
    ai(0);
    // The text belongs to link 0 written just before it, so it has to come ahead of the other
    // links. An untitled series keeps the bare link.
    if (!series.Title.empty()) WriteChartText(SERIESTEXT, series.Title);
    WriteChartRange(1, ExternIndex, Sheet, series.DataRangeType, series.DataColumn, series.DataRange);
    // The labels belong to the chart and not to a series, so the same range is repeated in every
    // series block.
    WriteChartRange(2, ExternIndex, Sheet, Chart.CategoryLabelsType, Chart.CategoryLabelsColumn, Chart.CategoryLabels);
    ai(3);
    WriteRecord(DATAFORMAT, TBiffBody().U16(0xFFFF).U16(Word(k)).U16(Word(k)).U16(0));
    begin();
    WriteWordRecord(BARSHAPE, 0);
    // With automatic colours both formats are left out and the reader chooses. Otherwise the
    // series differ only in the palette index, as the RGB values here are fixed.
    if (!Chart.AutoColor) {
      WriteRecord(LINEFORMAT, LineFormat(0, 0, 0, 8));
      WriteRecord(AREAFORMAT, AreaFormat(0xA0A0A0, 0x909090, 0, XlsPaletteBiffIndex[series.Color], 8));
    }
    end();
    // Ties the series to chart group 0, the single CHARTFORMAT written further down.
    WriteWordRecord(SERTOCRT, 0);
    end();
  }
  WriteRecord(SHTPROPS, TBiffBody().U16(0x000A).U8(0).U8(0));
  for (Word id : {2, 3}) {
    WriteWordRecord(DEFAULTTEXT, id);
    WriteRecord(TEXT, Text());
    begin();
    WriteRecord(POS, Pos(2, 0, 0, 0, 0));
    WriteWordRecord(FONTX, 0);
    ai(0);
    end();
  }
  WriteWordRecord(AXESUSED, 1);
  // The group opened here holds both axes, the plot area and the chart format with its legend. It
  // is closed by the second of the two end() calls ahead of the title.
  WriteRecord(AXISPARENT, TBiffBody().U16(0).U32(490).U32(895).U32(2606).U32(2456));
  begin();
  WriteRecord(POS, Pos(2, 129, 3105, 2968, 719));
  WriteRecord(AXIS, TBiffBody().U16(0).Zeros(16));
  begin();
  WriteRecord(CATSERRANGE, TBiffBody().U16(1).U16(1).U16(1).U16(1));
  WriteRecord(AXCEXT, TBiffBody().U16(0).U16(0).U16(1).U16(0).U16(1).U16(0).U16(0).U16(0).U16(0x00EF));
  // Built once because both axes write the same body.
  const TBiffBody tick = std::move(TBiffBody().U8(2).U8(0).U8(3).U8(1).Zeros(20).U16(0x0023).U16(0x004D).U16(0));  // colour, then rotation
  WriteRecord(TICK, tick);
  end();
  WriteRecord(AXIS, TBiffBody().U16(1).Zeros(16));
  begin();
  WriteRecord(VALUERANGE, TBiffBody().Zeros(40).U16(0x001F));
  WriteRecord(TICK, tick);
  WriteWordRecord(AXISLINEFORMAT, 1);
  WriteRecord(LINEFORMAT, LineFormat(0, 0xFFFF, 9, 77));
  end();
  WriteRecord(PLOTAREA, TBiffBody());
  WriteRecord(FRAME, TBiffBody().U16(0).U16(3));
  begin();
  WriteRecord(LINEFORMAT, LineFormat(0x808080, 0, 0, 23));
  WriteRecord(AREAFORMAT, AreaFormat(0xC0C0C0, 0, 0, 22, 79));
  end();
  const bool pie = Chart.Style == xcsPie || Chart.Style == xcsPie3d;
  WriteRecord(CHARTFORMAT, TBiffBody().Zeros(16).U16(pie ? 1 : 0).U16(0));
  begin();
  // A 3-D style shares the type record of its flat twin, and the CHART3D record after the switch
  // makes the difference. Columns and bars share BAR too and differ in its last field, 0 or 1.
  switch (Chart.Style) {
    case xcsColumn: case xcsColumn3d: WriteRecord(BAR, TBiffBody().U16(0).U16(150).U16(0)); break;
    case xcsBar: case xcsBar3d: WriteRecord(BAR, TBiffBody().U16(0).U16(150).U16(1)); break;
    case xcsLine: case xcsLineMark: case xcsLine3d: WriteWordRecord(LINE, 0); break;
    case xcsPie: case xcsPie3d: WriteRecord(PIE, TBiffBody().U16(0).U16(0).U16(1)); break;
    case xcsArea: case xcsArea3d: WriteWordRecord(AREA, 0); break;
    case xcsSurface: case xcsSurface3d: WriteWordRecord(SURFACE, 0); break;
    case xcsRadar: WriteWordRecord(RADAR, 0); break;
    case xcsRadarArea: WriteWordRecord(RADARAREA, 0); break;
  }
  if (Is3d(Chart.Style)) WriteRecord(CHART3D, TBiffBody().U16(20).U16(15).U16(30).U16(100).U16(100).U16(150).U16(0x0015));
  if (Chart.ShowLegend) {
    // The placement is written as the enumerator's own number, from clpBottom = 0 to clpLeft = 4,
    // so reordering TxlsChartLegendPlacement would change the files.
    WriteRecord(LEGEND, TBiffBody().U32(3239).U32(1947).U32(710).U32(333).U8(Byte(Chart.LegendPlacement)).U8(1).U16(0x001F));
    begin();
    WriteRecord(POS, Pos(5, 3239, 0, 0, 1947));
    WriteRecord(TEXT, Text());
    begin();
    WriteRecord(POS, Pos(2, 0, 0, 0, 0));
    ai(0);
    end();
    end();
  }
  end();
  end();
  // The title is a text of the whole chart, so it is written after the axis group has closed but
  // inside the CHART group. OBJECTLINK with 1 marks it as the title; an empty title writes no text
  // at all.
  if (!Chart.Title.empty()) {
    WriteRecord(TEXT, Text());
    begin();
    WriteRecord(POS, Pos(2, 0, 22, 52, 0));
    WriteWordRecord(FONTX, 0);
    ai(0);
    WriteChartText(SERIESTEXT, Chart.Title);
    WriteRecord(OBJECTLINK, TBiffBody().U16(1).U16(0).U16(0));
    end();
  }
  end();
  WriteRecord(biff::DIMENSIONS, TBiffBody().U32(0).U32(13).U16(0).U16(1).U16(0));
  for (Word index : {1, 2, 3}) WriteWordRecord(SIINDEX, index);
  WriteEOF();
}

}  // namespace QExport4
