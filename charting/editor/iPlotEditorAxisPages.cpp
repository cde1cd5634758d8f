// The editor's X-Axes and Y-Axes pages: twins whose control names differ in their prefix, whose
// label and legend precision spinners differ in range, and whose change handlers differ in the
// order of the desired start and increment.

#include "charting/editor/iPlotEditorPageTable.h"

using namespace iEditorRows;

namespace {
// Describes the editor's two axis pages as flat tables of rows, where an editing row names a
// control, its caption and the axis property it edits. Pages and Tab rows open a level that a
// later End row closes, so row order alone gives the nesting. One builder makes both tables from a
// prefix, XAxis or YAxis, and each is built once and then shared. AxisWriteOrder goes with them:
// it lists the same property names in the order in which they are to be written. The lists of
// choices at the top serve the default, cursor and legend label tabs alike.
const std::vector<String> kTextFormats{u"Value", u"Exponent", u"Prefix", u"Date/Time", u"Price 32nds", u"Thousands"};
// The default tab and the Cursor and Legend tabs must offer the same choices in the same order,
// because Copy Default copies the chosen number and not its text. One shared list ensures that.
const std::vector<String> kPrecisionStyles{u"Significant Digits", u"Fixed Decimal Points"};
// Used with TextCombo rows, whose value is the text itself, so the order of these entries carries
// no meaning for Copy Default.
const std::vector<String> kDateTimeFormats{u"hh:nn:ss",
                                           u"hh:nn:ss.zzz",
                                           u"m/d hh:nn:ss",
                                           u"d mmm h:nn:ss am/pm",
                                           u"m/d/yy h:nn:ss am/pm",
                                           u"m/d/yyyy h:nn:ss am/pm"};

// A label tab's six format controls (Part = "Cursor" or "Legend") and its Copy Default button.
void AddFormatTab(TiEditorTable& T, const String& P, const String& Part, Integer PrecisionMax) {
  // Control names carry the axis prefix and the part, property names only the part: for XAxis and
  // Cursor, the control XAxisCursorFormatStyleComboBox edits CursorFormatStyle. The control name
  // endings must agree with kFormatControls in iPlotEditorActions.cpp, which Copy Default uses to
  // find its targets.
  const String p = P + Part;
  T.push_back(Tab(p + u"LabelTabSheet", Part));
  T.push_back(Check(p + u"UseDefaultFormatCheckBox", u"Use Default Format", Part + u"UseDefaultFormat"));
  T.push_back(Combo(p + u"FormatStyleComboBox", u"Format Style", Part + u"FormatStyle", kTextFormats));
  T.push_back(TextCombo(p + u"DateTimeFormatComboBox", u"Date Time Format", Part + u"DateTimeFormat", kDateTimeFormats));
  T.push_back(Combo(p + u"PrecisionStyleComboBox", u"Precision Style", Part + u"PrecisionStyle", kPrecisionStyles));
  T.push_back(SpinEdit(p + u"PrecisionEdit", u"Precision", Part + u"Precision", 0, PrecisionMax));
  T.push_back(FloatEdit(p + u"MinLengthEdit", u"Min Length", Part + u"MinLength"));
  T.push_back(Check(p + u"MinLengthAutoAdjustCheckBox", u"Min Length Auto Adjust", Part + u"MinLengthAutoAdjust"));
  // This row has no property, as the button edits nothing itself; WireActions finds it by name and
  // gives it its click handler.
  T.push_back(Button(p + u"CopyDefaultButton", u"Copy Default"));
  // Closes the tab opened by the first row, so the caller can add the next tab at the same level.
  T.push_back(End());
}

// Builds the whole table in three steps: the rows up to the default label tab, the Cursor and
// Legend label tabs, and the rest. Every control name starts with P, as the form's enabling and
// disabling by prefix requires. The property names are the same for both axes, so one set of rows
// serves both.
TiEditorTable AxisPageTable(bool YAxis) {
  const String P = YAxis ? u"YAxis" : u"XAxis";
  const String page = YAxis ? u"Y-Axes" : u"X-Axes";
  // Applies to the default and legend precision only; the cursor tab has its own limit.
  const Integer precisionMax = YAxis ? 20 : 1000;
  // This part ends with three levels still open: the outer page control, the Labels tab and the
  // page control inside it. Only the (Default) tab is closed, so that further label tabs can
  // follow. A Converter row names the edit it works on, as XAxisMinTimePicker does with
  // XAxisMinEdit. The default date/time combo has no "Label" in its name, unlike its neighbours,
  // and kFormatControls counts on that.
  TiEditorTable t{
      Pages(P + u"PageControl"),
      Tab(P + u"GeneralTabSheet", u"General"),
      TextEdit(P + u"NameEdit", u"Name", u"Name"),
      FloatEdit(P + u"MinEdit", u"Min", u"Min"),
      Converter(P + u"MinTimePicker", P + u"MinEdit", ecpDateTime),
      FloatEdit(P + u"SpanEdit", u"Span", u"Span"),
      Converter(P + u"SpanTimePicker", P + u"SpanEdit", ecpInterval),
      FloatEdit(P + u"DesiredStartEdit", u"Desired Start", u"DesiredStart"),
      Converter(P + u"DesiredStartTimePicker", P + u"DesiredStartEdit", ecpInterval),
      FloatEdit(P + u"DesiredIncrementEdit", u"Desired Increment", u"DesiredIncrement"),
      Converter(P + u"DesiredIncrementTimePicker", P + u"DesiredIncrementEdit", ecpInterval),
      Check(P + u"VisibleCheckBox", u"Visible", u"Visible"),
      Check(P + u"GridLinesVisibleCheckBox", u"Grid Lines Visible", u"GridLinesVisible"),
      Check(P + u"EnabledCheckBox", u"Enabled", u"Enabled"),
      Check(P + u"PopupEnabledCheckBox", u"Popup Enabled", u"PopupEnabled"),
      Check(P + u"ReverseScaleCheckBox", u"Reverse Scale", u"ReverseScale"),
      Check(P + u"RestoreValuesOnResumeCheckBox", u"Restore Values On Resume", u"RestoreValuesOnResume"),
      Check(P + u"MasterUIInputCheckBox", u"Master UI Input", u"MasterUIInput"),
      Radio(P + u"ScaleTypeRadioGroup", u"Scale Type", u"ScaleType", {u"Linear", u"Log10"}, 2),
      End(),
      Tab(P + u"TitleTabSheet", u"Title"),
      Check(P + u"TitleShowCheckBox", u"Show", u"TitleShow"),
      Check(P + u"TitleRotatedCheckBox", u"Rotated", u"TitleRotated"),
      TextEdit(P + u"TitleTextEdit", u"Title", u"Title"),
      FloatEdit(P + u"TitleMarginEdit", u"Margin", u"TitleMargin"),
      Font(P + u"TitleFontPicker", u"Font", u"TitleFont"),
      End(),
      Tab(P + u"LabelsTabSheet", u"Labels"),
      Pages(P + u"LabelsPageControl"),
      Tab(P + u"DefaultLabelTabSheet", u"(Default)"),
      Check(P + u"LabelVisibleCheckBox", u"Visible", u"LabelsVisible"),
      Font(P + u"LabelFontPicker", u"Font", u"LabelsFont"),
      Combo(P + u"LabelRotationComboBox", u"Rotation", u"LabelsRotation", {u"0", u"90", u"180", u"270"}),
      FloatEdit(P + u"LabelSeparationEdit", u"Separation", u"LabelSeparation"),
      FloatEdit(P + u"LabelMarginEdit", u"Margin", u"LabelsMargin"),
      Combo(P + u"LabelFormatStyleComboBox", u"Format Style", u"LabelsFormatStyle", kTextFormats),
      TextCombo(P + u"DateTimeFormatComboBox", u"Date Time Format", u"DateTimeFormat", kDateTimeFormats),
      Combo(P + u"LabelPrecisionStyleComboBox", u"Precision Style", u"LabelsPrecisionStyle", kPrecisionStyles),
      SpinEdit(P + u"LabelPrecisionEdit", u"Precision", u"LabelsPrecision", 0, precisionMax),
      FloatEdit(P + u"LabelMinLengthEdit", u"Min Length", u"LabelsMinLength"),
      Check(P + u"LabelMinLengthAutoAdjustCheckBox", u"Min Length Auto Adjust", u"LabelsMinLengthAutoAdjust"),
      End(),
  };
  // The cursor precision stops at 20 on both axes, whereas the legend precision stops at 20 on a Y
  // axis and at 1000 on an X axis.
  AddFormatTab(t, P, u"Cursor", 20);
  AddFormatTab(t, P, u"Legend", precisionMax);
  // The first two End rows close the inner label page control and then the Labels tab; without
  // them the Tracking tab would land among the label tabs. The last two close the Cartesian tab
  // and the outer page control. The two axis name combos draw on opposite lists: an axis is
  // aligned with one of its own direction, so a Y axis lists Y axes there, but its Cartesian
  // reference is an axis of the other direction, so a Y axis lists X axes.
  for (TiEditorRow row : TiEditorTable{
           End(),
           End(),
           Tab(P + u"TrackingTabSheet", u"Tracking"),
           Check(P + u"TrackingEnabledCheckBox", u"Enabled", u"TrackingEnabled"),
           Combo(P + u"TrackingStyleComboBox", u"Style", u"TrackingStyle",
                 {u"Scale Min & Max", u"Scale Max", u"Scale Min", u"Scroll Smooth", u"Scroll Page", u"Expand Collapse",
                  u"Expand Collapse Fast", u"Expand Min & Max"}),
           Combo(P + u"TrackingIncrementStyleComboBox", u"Increment Style", u"TrackingIncrementStyle",
                 {u"Minimum", u"Major", u"Minor"}),
           Combo(P + u"TrackingAlignFirstStyleComboBox", u"Align First Style", u"TrackingAlignFirstStyle",
                 {u"Min", u"Max", u"Auto", u"None"}),
           FloatEdit(P + u"TrackingScrollCompressMaxEdit", u"Scroll Compress Max", u"TrackingScrollCompressMax"),
           FloatEdit(P + u"TrackingSpanMinimumEdit", u"Span Minimum", u"TrackingSpanMinimum"),
           FloatEdit(P + u"TrackingMaxMarginEdit", u"Max Margin", u"TrackingMaxMargin"),
           FloatEdit(P + u"TrackingMinMarginEdit", u"Min Margin", u"TrackingMinMargin"),
           End(),
           Tab(P + u"CursorTabSheet", u"Cursor"),
           FloatEdit(P + u"CursorScalerEdit", u"Scaler", u"CursorScaler"),
           Note(P + u"CursorNoteLabel", u"Note: See " + page + u"/Labels/Cursor Page For Additional Settings"),
           End(),
           Tab(P + u"ScrollTabSheet", u"Scroll"),
           Check(P + u"ScrollMinMaxEnabledCheckBox", u"Min/Max Enabled", u"ScrollMinMaxEnabled"),
           FloatEdit(P + u"ScrollMinEdit", u"Min", u"ScrollMin"),
           FloatEdit(P + u"ScrollMaxEdit", u"Max", u"ScrollMax"),
           End(),
           Tab(P + u"ScaleTabSheet", u"Scale"),
           SpinEdit(P + u"MajorLengthEdit", u"Major Length", u"MajorLength", 0, 1000),
           SpinEdit(P + u"MinorLengthEdit", u"Minor Length", u"MinorLength", 0, 1000),
           SpinEdit(P + u"MinorCountEdit", u"Minor Count", u"MinorCount", 0, 100),
           SpinEdit(P + u"InnerMarginEdit", u"Inner Margin", u"InnerMargin", -1000, 1000),
           SpinEdit(P + u"OuterMarginEdit", u"Outer Margin", u"OuterMargin", -1000, 1000),
           FloatEdit(P + u"StackingEndsMarginEdit", u"Stacking Ends Margin", u"StackingEndsMargin"),
           FloatEdit(P + u"StartPercentEdit", u"Start Percent", u"StartPercent"),
           FloatEdit(P + u"StopPercentEdit", u"Stop Percent", u"StopPercent"),
           Check(P + u"ScaleLinesShowCheckBox", u"Lines Show", u"ScaleLinesShow"),
           Color(P + u"ScaleLinesColorPicker", u"Lines Color", u"ScaleLinesColor"),
           Check(P + u"ForceStackingCheckBox", u"Force Stacking", u"ForceStacking"),
           NameCombo(P + u"AlignRefAxisNameComboBox", u"Align Ref Axis Name", u"AlignRefAxisName",
                     YAxis ? enlYAxes : enlXAxes),
           End(),
           Tab(P + u"CartesianTabSheet", u"Cartesian"),
           Combo(P + u"CartesianStyleComboBox", u"Style", u"CartesianStyle", {u"None", u"Master", u"Child"}),
           NameCombo(P + u"CartesianChildRefAxisNameComboBox", u"Child Ref Axis Name", u"CartesianChildRefAxisName",
                     YAxis ? enlXAxes : enlYAxes),
           FloatEdit(P + u"CartesianChildRefValueEdit", u"Child Ref Value", u"CartesianChildRefValue"),
           Converter(P + u"CartesianChildRefValuePicker", P + u"CartesianChildRefValueEdit", ecpInterval),
           SpinEdit(P + u"LayerEdit", u"Layer", u"Layer", 0, 0),
           End(),
           End(),
       })
    t.push_back(row);
  // The Y axes' reference to the X axes is refilled only when the page refreshes.
  if (YAxis)
    for (TiEditorRow& row : t)
      if (row.Name == u"YAxisCartesianChildRefAxisNameComboBox") row.NoFillOnDropDown = true;
  return t;
}
}  // namespace

// The table is built on the first call and then lives until the program ends. That matters because
// the form's bindings keep pointers to single rows, which would dangle if the table were rebuilt
// or returned by value.
const TiEditorTable& XAxisPageTable() {
  static const TiEditorTable table = AxisPageTable(false);
  return table;
}

// Kept apart from the X table for the same lifetime reason, with its own prefix, limits and name
// lists.
const TiEditorTable& YAxisPageTable() {
  static const TiEditorTable table = AxisPageTable(true);
  return table;
}

// Gives the axis properties in the order in which they are to be written, which differs from the
// order of the rows on the page: Visible, for instance, comes second here but after the desired
// increment there. Every property edited in the axis table stands here once, so a property added
// to the table needs a place in this list as well. The names have no axis prefix.
const std::vector<String>& AxisWriteOrder(bool YAxis) {
  static const auto order = [](bool y) {
    std::vector<String> names{u"Name", u"Visible", u"GridLinesVisible", u"Enabled", u"PopupEnabled", u"Layer",
                              u"StartPercent", u"StopPercent", u"Min", u"Span"};
    // The only difference between the two orders: a Y axis takes the increment before the start,
    // an X axis the start before the increment.
    if (y)
      names.insert(names.end(), {u"DesiredIncrement", u"DesiredStart"});
    else
      names.insert(names.end(), {u"DesiredStart", u"DesiredIncrement"});
    // From here on both axes share one order. The default label format comes ahead of the cursor
    // and legend formats added below.
    names.insert(names.end(),
                 {u"ReverseScale", u"RestoreValuesOnResume", u"MasterUIInput", u"InnerMargin", u"OuterMargin", u"Title",
                  u"TitleMargin", u"TitleShow", u"TitleRotated", u"ScaleLinesShow", u"ScaleLinesColor", u"MajorLength",
                  u"MinorLength", u"MinorCount", u"LabelsVisible", u"LabelsRotation", u"LabelsMargin",
                  u"LabelsFormatStyle", u"DateTimeFormat", u"LabelsPrecisionStyle", u"LabelsPrecision",
                  u"LabelsMinLength", u"LabelsMinLengthAutoAdjust"});
    // Adds fourteen names, from CursorUseDefaultFormat to LegendMinLengthAutoAdjust. They must be
    // spelled as AddFormatTab composes them, from the part followed by the property.
    for (const char16_t* part : {u"Cursor", u"Legend"})
      for (const char16_t* property : {u"UseDefaultFormat", u"FormatStyle", u"DateTimeFormat", u"PrecisionStyle",
                                       u"Precision", u"MinLength", u"MinLengthAutoAdjust"})
        names.push_back(String(part) + property);
    // The Cartesian style goes ahead of the reference axis and value that belong to it, and the
    // two fonts close the list.
    names.insert(names.end(),
                 {u"TrackingEnabled", u"TrackingStyle", u"TrackingIncrementStyle", u"TrackingAlignFirstStyle",
                  u"TrackingScrollCompressMax", u"TrackingSpanMinimum", u"TrackingMaxMargin", u"TrackingMinMargin",
                  u"StackingEndsMargin", u"ForceStacking", u"LabelSeparation", u"ScaleType", u"CursorScaler",
                  u"ScrollMinMaxEnabled", u"ScrollMin", u"ScrollMax", u"CartesianStyle", u"CartesianChildRefAxisName",
                  u"CartesianChildRefValue", u"AlignRefAxisName", u"TitleFont", u"LabelsFont"});
    return names;
  };
  // Both lists are made on the first call, whichever axis is asked for, and are kept, so the
  // returned reference stays valid.
  static const std::vector<String> x = order(false);
  static const std::vector<String> y = order(true);
  return YAxis ? y : x;
}
