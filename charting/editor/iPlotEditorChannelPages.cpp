// The editor's pages for channels, data cursors and limits.

#include "charting/editor/iPlotEditorPageTable.h"

using namespace iEditorRows;

namespace {
// Describes the editor pages for channels, data cursors and limits as flat tables of rows, which
// TiEditorPageBuilder turns into controls. Nesting comes from order alone: Pages, Tab and Group
// rows open a container and an End row closes the innermost one. Each table is built on the first
// call of its function and then shared, so the row addresses kept in the builder's bindings stay
// valid. The data cursor and limit tables are plain lists, while the channel table is put together
// in stages because helper functions append some of its rows.
const std::vector<String> kTraceLineStyles{u"Solid", u"Dash", u"Dot", u"DashDot", u"DashDotDot"};
// The channel pages write "InsideFrame" where the other pages write "Inside Frame".
const std::vector<String> kChannelPenStyles{u"Solid", u"Dash", u"Dot", u"DashDot", u"DashDotDot", u"Clear",
                                            u"InsideFrame"};
// Dialog filters are pairs of a description and a file mask separated by bars, so each of these
// strings offers two choices: the page's own file type first, then all files.
const String kConfigFilter = u"Config (*.cfg)|*.cfg|All Files (*.*)|*.*";
const String kDataFilter = u"Data (*.dat)|*.dat|All Files (*.*)|*.*";
const String kLogFilter = u"Log (*.log)|*.log|All Files (*.*)|*.*";

// A float edit with a value-converter picker on its Interval page.
void AddIntervalEdit(TiEditorTable& Table, const String& Name, const String& Label, const String& Property,
                     const String& PickerName) {
  // The edit has to come before its picker: the builder looks for the edit among the rows already
  // placed in the same container.
  Table.push_back(FloatEdit(Name, Label, Property));
  // Passes the edit's control name rather than the property, because the builder matches the
  // picker to its edit by that name. The name must therefore be the same string in both rows.
  Table.push_back(Converter(PickerName, Name, ecpInterval));
}

// Adds one complete group, with its closing row, for one end of the open/close bar. End becomes
// part of both the control names and the property names: with "Open" the check box is
// ChannelHighLowOpenShowCheckBox and is bound to HighLowOpenShow.
void AddHighLowEnd(TiEditorTable& Table, const String& End, const String& Caption) {
  const String p = u"ChannelHighLow" + End;
  Table.push_back(Group(p + u"GroupBox", Caption));
  Table.push_back(Check(p + u"ShowCheckBox", u"Show", u"HighLow" + End + u"Show"));
  Table.push_back(Color(p + u"ColorPicker", u"Color", u"HighLow" + End + u"Color"));
  AddIntervalEdit(Table, p + u"WidthEdit", u"Width", u"HighLow" + End + u"Width", p + u"WidthPicker");
  AddIntervalEdit(Table, p + u"HeightEdit", u"Height", u"HighLow" + End + u"Height", p + u"HeightPicker");
  // The parameter End hides the row function of the same name, so the call needs the full
  // qualification.
  Table.push_back(::iEditorRows::End());
}

// Captions for the statistics rows. Entry i belongs with entry i of kStatNames, so both lists must
// keep the same length and order; a caption added on its own would make the loop below read past
// the end of the names.
const std::vector<String> kStats{u"Point Count", u"Point Capacity", u"Memory Used", u"X-Min", u"X-Max", u"X-Mean",
                                 u"Y-Min", u"Y-Max", u"Y-Mean", u"Data Point Size", u"Max Data Points"};
// Middle part of the display control names. They can differ from the captions: "Memory Used" pairs
// with Memory and yields ChannelStatsMemoryDisplay.
const std::vector<String> kStatNames{u"PointCount", u"PointCapacity", u"Memory", u"XMin", u"XMax", u"XMean",
                                     u"YMin", u"YMax", u"YMean", u"DataPointSize", u"MaxDataPoints"};
}  // namespace

// The rows use constants set up at program start, here and in iEditorRows, so call this only once
// static initialisation is over.
const TiEditorTable& ChannelPageTable() {
  // The lambda runs once, on the first call. It lets the table be filled step by step and still be
  // const afterwards.
  static const TiEditorTable table = [] {
    // Stops on purpose with the Bar sheet still open, so the rows appended next continue on that
    // sheet. In the Marker sheet above it, the End after each of the Pen and Brush groups closes
    // just that group, and one more closes the sheet.
    TiEditorTable t{
        Pages(u"ChannelPageControl"),
        Tab(u"ChannelGeneralTabSheet", u"General"),
        TextEdit(u"ChannelNameEdit", u"Name", u"Name"),
        TextEdit(u"ChannelTitleEdit", u"Title", u"TitleText"),
        Color(u"ChannelColorPicker", u"Color", u"Color"),
        IntEdit(u"ChannelRingBufferSizeEdit", u"Ring Buffer Size", u"RingBufferSize"),
        SpinEdit(u"ChannelLayerEdit", u"Layer", u"Layer", 0, 0),
        Combo(u"ChannelDataStyleComboBox", u"Data Style", u"DataStyle",
              {u"Standard", u"Compact", u"Compact Interval", u"Full Feature"}),
        Check(u"ChannelVisibleCheckBox", u"Visible", u"Visible"),
        Check(u"ChannelVisibleInLegendCheckBox", u"Visible in Legend", u"VisibleInLegend"),
        Check(u"ChannelPopupEnabledCheckBox", u"Popup Enabled", u"PopupEnabled"),
        Check(u"ChannelClipToAxesCheckBox", u"Clip To Axes", u"ClipToAxes"),
        Check(u"ChannelFastDrawCheckBox", u"Fast Draw", u"FastDrawEnabled"),
        Check(u"ChannelUserCanMoveDataPointsCheckBox", u"User Can Move Data Points", u"UserCanMoveDataPoints"),
        Combo(u"ChannelUserCanMoveDataPointsStyleComboBox", u"Move Style", u"UserCanMoveDataPointsStyle",
              {u"X and Y", u"X Only", u"Y Only"}),
        NameCombo(u"ChannelXAxisNameComboBox", u"X-Axis Name", u"XAxisName", enlXAxes),
        NameCombo(u"ChannelYAxisNameComboBox", u"Y-Axis Name", u"YAxisName", enlYAxes),
        Check(u"ChannelXAxisTrackingEnabled", u"X-Axis Tracking Enabled", u"XAxisTrackingEnabled"),
        Check(u"ChannelYAxisTrackingEnabled", u"Y-Axis Tracking Enabled", u"YAxisTrackingEnabled"),
        End(),
        Tab(u"ChannelTraceTabSheet", u"Trace"),
        Check(u"ChannelTraceVisibleCheckBox", u"Visible", u"TraceVisible"),
        Combo(u"ChannelTraceLineStyleComboBox", u"Line Style", u"TraceLineStyle", kTraceLineStyles),
        SpinEdit(u"ChannelTraceLineWidthEdit", u"Line Width", u"TraceLineWidth", 0, 100),
        Combo(u"ChannelInterpolationStyleComboBox", u"Interpolation Style", u"InterpolationStyle",
              {u"Straight Line", u"Cubic Spline", u"Polynomial", u"Rational", u"Differential",
               u"Differential Terminated"}),
        End(),
        Tab(u"ChannelMarkerTabSheet", u"Marker"),
        Check(u"ChannelMarkersVisible", u"Visible", u"MarkersVisible"),
        Check(u"ChannelMarkersAllowIndividual", u"Allow Individual", u"MarkersAllowIndividual"),
        Combo(u"ChannelMarkersStyleComboBox", u"Style", u"MarkersStyle",
              {u"Circle", u"Square", u"Diamond", u"Cross", u"Plus", u"Triangle Up", u"Triangle Down",
               u"Triangle Left", u"Triangle Right", u"Vertical Line", u"Horizontal Line", u"Character"}),
        Font(u"ChannelMarkersFontPicker", u"Font", u"MarkersFont"),
        SpinEdit(u"ChannelMarkersSizeEdit", u"Size", u"MarkersSize", 0, 100),
        SpinEdit(u"ChannelMarkersTurnOffLimitEdit", u"Turn Off Limit", u"MarkersTurnOffLimit", 0, 20000, 100),
        Group(u"ChannelMarkersPenGroupBox", u"Pen"),
        Check(u"ChannelMarkersPenUseChannelColorCheckBox", u"Use Channel Color", u"MarkersPenUseChannelColor"),
        Combo(u"ChannelMarkersPenStyleComboBox", u"Style", u"MarkersPenStyle", kChannelPenStyles),
        Color(u"ChannelMarkersPenColorPicker", u"Color", u"MarkersPenColor"),
        SpinEdit(u"ChannelMarkersPenWidthEdit", u"Width", u"MarkersPenWidth", 0, 100),
        End(),
        Group(u"ChannelMarkersBrushGroupBox", u"Brush"),
        Check(u"ChannelMarkersBrushUseChannelColorCheckBox", u"Use Channel Color", u"MarkersBrushUseChannelColor"),
        Combo(u"ChannelMarkersBrushStyleComboBox", u"Style", u"MarkersBrushStyle", BrushStyles),
        Color(u"ChannelMarkersBrushColorPicker", u"Color", u"MarkersBrushColor"),
        End(),
        End(),
        Tab(u"ChannelBarTabSheet", u"Bar"),
        Check(u"ChannelBarEnabledCheckBox", u"Enabled", u"BarEnabled"),
    };
    // Lands on the open Bar sheet, directly below its Enabled check box. A brace list cannot call
    // a helper that appends two rows, which is why the list is interrupted here.
    AddIntervalEdit(t, u"ChannelBarWidthEdit", u"Width", u"BarWidth", u"iComponentEditorValueConverterPicker1");
    // Picks up on the Bar sheet. After the Brush group two End rows follow each other: the first
    // closes the group, the second the sheet. The High/Low sheet then holds a page control of its
    // own, and the list breaks off inside the Bar group of that inner control's first sheet,
    // leaving four containers open below the outer page control.
    for (TiEditorRow row : TiEditorTable{
             FloatEdit(u"ChannelBarReferenceEdit", u"Reference", u"BarReference"),
             Group(u"ChannelBarPenGroupBox", u"Pen"),
             Check(u"ChannelBarPenUseChannelColorCheckBox", u"Use Channel Color", u"BarPenUseChannelColor"),
             Combo(u"ChannelBarPenStyleComboBox", u"Style", u"BarPenStyle", kChannelPenStyles),
             Color(u"ChannelBarPenColorPicker", u"Color", u"BarPenColor"),
             SpinEdit(u"ChannelBarPenWidthEdit", u"Width", u"BarPenWidth", 0, 100),
             End(),
             Group(u"ChannelBarBrushGroupBox", u"Brush"),
             Check(u"ChannelBarBrushUseChannelColorCheckBox", u"Use Channel Color", u"BarBrushUseChannelColor"),
             Combo(u"ChannelBarBrushStyleComboBox", u"Style", u"BarBrushStyle", BrushStyles),
             Color(u"ChannelBarBrushColorPicker", u"Color", u"BarBrushColor"),
             End(),
             End(),
             Tab(u"ChannelHighLowTabSheet", u"High/Low"),
             Check(u"ChannelHighLowEnabledCheckBox", u"Enabled", u"HighLowEnabled"),
             Combo(u"ChannelHighLowStyleComboBox", u"Style", u"HighLowStyle", {u"Open/Close", u"Candlestick"}),
             Pages(u"ChannelHighLowPageControl"),
             Tab(u"ChannelHighLowOpenCloseTabSheet", u"Open/Close"),
             Group(u"ChannelHighLowBarGroupBox", u"Bar"),
             Color(u"ChannelHighLowBarColorPicker", u"Color", u"HighLowBarColor"),
         })
      t.push_back(row);
    // Goes into the High/Low Bar group, below its colour. The width picker finds its edit only
    // within the same container, so both rows have to be added before the group is closed.
    AddIntervalEdit(t, u"ChannelHighLowBarWidthEdit", u"Width", u"HighLowBarWidth", u"ChannelHighLowBarWidthPicker");
    // Closes the Bar group only. The Open/Close sheet stays open for the two groups that follow,
    // which then stand beside Bar and not inside it.
    t.push_back(End());
    // Each call leaves the nesting as it found it, so the Open and Close groups become neighbours
    // on the same sheet.
    AddHighLowEnd(t, u"Open", u"Open");
    AddHighLowEnd(t, u"Close", u"Close");
    // The leading End closes the Open/Close sheet. After the Candlestick colours three End rows
    // close that sheet, the inner page control and the High/Low sheet. The middle one matters
    // most: a Tab row attaches to the nearest open page control, so without it Fill and the sheets
    // after it would be added next to Candlestick. The list ends with the Stats sheet open.
    for (TiEditorRow row : TiEditorTable{
             End(),
             Tab(u"ChannelHighLowCandlestickTabSheet", u"Candlestick"),
             Color(u"ChannelHighLowShadowColorPicker", u"Shadow Color", u"HighLowShadowColor"),
             Color(u"ChannelHighLowBullishColorPicker", u"Bullish Color", u"HighLowBullishColor"),
             Color(u"ChannelHighLowBearishColorPicker", u"Bearish Color", u"HighLowBearishColor"),
             End(),
             End(),
             End(),
             Tab(u"ChannelFillTabSheet", u"Fill"),
             Check(u"ChannelFillEnabledCheckBox", u"Enabled", u"FillEnabled"),
             Check(u"ChannelFillUseChannelColorCheckBox", u"Use Channel Color", u"FillUseChannelColor"),
             FloatEdit(u"ChannelFillReferenceEdit", u"Reference", u"FillReference"),
             Combo(u"ChannelFillStyleComboBox", u"Style", u"FillStyle", BrushStyles),
             Color(u"ChannelFillColorPicker", u"Color", u"FillColor"),
             End(),
             Tab(u"ChannelDigitalTabSheet", u"Digital"),
             Check(u"ChannelDigitalEnabledCheckBox", u"Enabled", u"DigitalEnabled"),
             FloatEdit(u"ChannelDigitalReferenceHighEdit", u"Reference High", u"DigitalReferenceHigh"),
             FloatEdit(u"ChannelDigitalReferenceLowEdit", u"Reference Low", u"DigitalReferenceLow"),
             Combo(u"ChannelDigitalReferenceStyleComboBox", u"Reference Style", u"DigitalReferenceStyle",
                   {u"Scale", u"Percent"}),
             End(),
             Tab(u"ChannelFileTabSheet", u"File I/O"),
             Group(u"ChannelPropertiesGroupBox", u"Properties"),
             SaveFile(u"ChannelPropertiesSavePicker", u"Save", kConfigFilter, u"cfg"),
             OpenFile(u"ChannelPropertiesOpenPicker", u"Load", kConfigFilter, u"cfg"),
             End(),
             Group(u"ChannelDataGroupBox", u"Data"),
             SaveFile(u"ChannelDataSavePicker", u"Save", kDataFilter, u"dat"),
             OpenFile(u"ChannelDataOpenPicker", u"Load", kDataFilter, u"dat"),
             End(),
             Group(u"ChannelLogGroupBox", u"Log"),
             TextEdit(u"ChannelLogFileNameEdit", u"File Name", u"LogFileName"),
             OpenFile(u"ChannelLogFileNamePicker", u"...", kLogFilter, u"log"),
             SpinEdit(u"ChannelLogBufferSizeEdit", u"Buffer Size", u"LogBufferSize", 0, 32767),
             Button(u"ChannelLogActivateButton", u"Activate"),
             Button(u"ChannelLogDeactivateButton", u"Deactivate"),
             End(),
             End(),
             Tab(u"ChannelStatsTabSheet", u"Stats"),
         })
      t.push_back(row);
    // Display rows carry no property here, only a control name and a caption. The first pass gives
    // ChannelStatsPointCountDisplay with the caption "Point Count"; the 11 rows appear in list
    // order.
    for (std::size_t i = 0; i < kStats.size(); ++i)
      t.push_back(Display(u"ChannelStats" + kStatNames[i] + u"Display", kStats[i]));
    t.push_back(Button(u"ChannelStatsRefreshButton", u"Refresh"));
    // Closes the Stats sheet, and the next row closes the outer page control, which brings the
    // builder back to its root. End rows must not outnumber the rows that open containers, since
    // closing needs a parent left on the stack.
    t.push_back(End());
    t.push_back(End());
    return t;
  }();
  return table;
}

// One page control with three sheets: General, Channel and Hint. Control names share the
// DataCursor prefix because the builder gives every control the same owner, and component names
// must be unique within an owner.
const TiEditorTable& DataCursorPageTable() {
  // The builder adds choice texts in the order listed, so "Value XY" is item 0 and "Inverse Delta
  // X" item 5. Moving a text changes the index of those around it. The same goes for the
  // orientation radio group, where "Bottom-Right" is item 0.
  static const TiEditorTable table{
      Pages(u"DataCursorPageControl"),
      Tab(u"DataCursorGeneralTabSheet", u"General"),
      TextEdit(u"DataCursorNameEdit", u"Name", u"Name"),
      Combo(u"DataCursorStyleComboBox", u"Style", u"Style",
            {u"Value XY", u"Value X", u"Value Y", u"Delta X", u"Delta Y", u"Inverse Delta X"}),
      FloatEdit(u"DataCursorPointer1PositionEdit", u"Pointer 1 Position", u"Pointer1Position"),
      FloatEdit(u"DataCursorPointer2PositionEdit", u"Pointer 2 Position", u"Pointer2Position"),
      SpinEdit(u"DataCursorPointerPenWidthEdit", u"Pointer Pen Width", u"PointerPenWidth", 1, 50),
      Color(u"DataCursorColorPicker", u"Color", u"Color"),
      Check(u"DataCursorUseChannelColorCheckBox", u"Use Channel Color", u"UseChannelColor"),
      Font(u"DataCursorFontPicker", u"Font", u"Font"),
      Check(u"DataCursorPopupEnabledCheckBox", u"Popup Enabled", u"PopupEnabled"),
      Quiet(Check(u"DataCursorSnapToDataPointCheckBox", u"Snap To Data Point", u"SnapToDataPoint")),
      End(),
      Tab(u"DataCursorChannelTabSheet", u"Channel"),
      NameCombo(u"DataCursorChannelNameComboBox", u"Channel Name", u"ChannelName", enlChannels),
      Check(u"DataCursorChannelAllowAllCheckBox", u"Allow All", u"ChannelAllowAll"),
      Check(u"DataCursorChannelShowAllInLegendCheckBox", u"Show All In Legend", u"ChannelShowAllInLegend"),
      End(),
      Tab(u"DataCursorHintTabSheet", u"Hint"),
      Check(u"DataCursorHintShowCheckBox", u"Show", u"HintShow"),
      Check(u"DataCursorHintHideOnReleaseCheckBox", u"Hide On Release", u"HintHideOnRelease"),
      FloatEdit(u"DataCursorHintPositionEdit", u"Position", u"HintPosition"),
      Radio(u"DataCursorOrientationSideRadioGroup", u"Orientation Side", u"HintOrientationSide",
            {u"Bottom-Right", u"Top-Left"}),
      End(),
      End(),
  };
  return table;
}

// A single General sheet inside a page control, closed by the two End rows at the bottom. Being
// one container, it flows into further columns once its rows pass the page height.
const TiEditorTable& LimitPageTable() {
  // The rows do not depend on the chosen style: both line positions are listed for line, band and
  // poly band alike. Fill and line styles come from the shared BrushStyles and PenStyles, not from
  // the channel pages' own pen list.
  static const TiEditorTable table{
      Pages(u"LimitPageControl"),
      Tab(u"LimitGeneralTabSheet", u"General"),
      TextEdit(u"LimitNameEdit", u"Name", u"Name"),
      Check(u"LimitVisibleCheckBox", u"Visible", u"Visible"),
      Check(u"LimitUserCanMoveCheckBox", u"User Can Move", u"UserCanMove"),
      Check(u"LimitPopUpEnabledCheckBox", u"Popup Enabled", u"PopupEnabled"),
      Check(u"LimitClipToAxesCheckBox", u"Clip To Axes", u"ClipToAxes"),
      SpinEdit(u"LimitLayerEdit", u"Layer", u"Layer", 0, 0),
      Combo(u"LimitStyleComboBox", u"Style", u"Style",
            {u"Line X", u"Line Y", u"Band X", u"Band Y", u"Poly Band X", u"Poly Band Y"}),
      FloatEdit(u"LimitLine1PositionEdit", u"Line 1 Position", u"Line1Position"),
      FloatEdit(u"LimitLine2PositionEdit", u"Line 2 Position", u"Line2Position"),
      Combo(u"LimitFillStyleCombobox", u"Fill Style", u"FillStyle", BrushStyles),
      Combo(u"LimitLineStyleComboBox", u"Line Style", u"LineStyle", PenStyles),
      SpinEdit(u"LimitLineWidthEdit", u"Line Width", u"LineWidth", 0, 100),
      Color(u"LimitColorPicker", u"Color", u"Color"),
      NameCombo(u"LimitXAxisNameComboBox", u"X-Axis Name", u"XAxisName", enlXAxes),
      NameCombo(u"LimitYAxisNameComboBox", u"Y-Axis Name", u"YAxisName", enlYAxes),
      End(),
      End(),
  };
  // Returned by reference to the one shared table. A caller that copied it and built from a
  // short-lived copy would leave the bindings pointing at destroyed rows.
  return table;
}
