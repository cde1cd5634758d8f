// The editor's pages for the plot's decoration objects: toolbar, legend, tables, labels and the
// data view.

#include "charting/editor/iPlotEditorPageTable.h"

using namespace iEditorRows;

// Describes five of the editor's pages as data: no control is created here, and each function only
// builds a list of rows and hands it out by const reference. Rows are read in order, so a row's
// position decides which container its control lands in, and each Pages, Tab or Group row needs
// its own End later in the same table. The property name in a row is plain text, so a misspelt one
// still compiles. Four pages are written out as fixed lists; the data view's is assembled in
// steps, because its four grid line tabs come from a shared helper.
const TiEditorTable& ToolBarPageTable() {
  // As a static local the table is built on the first call and then lives until the program ends,
  // so pointers to its rows stay valid as long as nobody changes the vector. This page opens no
  // page control: the first rows go straight into whatever container the form supplies, and only
  // the button switches sit in a group. The name row is wrapped in Hide, which keeps it in the
  // table with its Hidden flag set instead of leaving it out.
  static const TiEditorTable table{
      Check(u"ToolBarVisibleCheckBox", u"Visible", u"Visible"),
      Check(u"ToolBarEnabledCheckBox", u"Enabled", u"Enabled"),
      Check(u"ToolBarPopupEnabledCheckBox", u"Popup Enabled", u"PopupEnabled"),
      Check(u"ToolBarFlatBorderCheckBox", u"Flat Border", u"FlatBorder"),
      Check(u"ToolBarFlatButtonsCheckBox", u"Flat Buttons", u"FlatButtons"),
      Check(u"ToolBarSmallButtonsCheckBox", u"Small Buttons", u"SmallButtons"),
      FloatEdit(u"ToolBarZoomInOutFactorEdit", u"Zoom In/Out Factor", u"ZoomInOutFactor"),
      Hide(TextEdit(u"ToolBarNameEdit", u"Name", u"Name")),
      Group(u"ToolBarShowButtonGroupBox", u"Show Button"),
      Check(u"ToolBarShowResumeButtonCheckBox", u"Resume", u"ShowResumeButton"),
      Check(u"ToolBarShowPauseButtonCheckBox", u"Pause", u"ShowPauseButton"),
      Check(u"ToolBarShowAxesModeButtonsCheckBox", u"Axes Mode", u"ShowAxesModeButtons"),
      Check(u"ToolBarShowZoomInOutButtonsCheckBox", u"Zoom In/Out", u"ShowZoomInOutButtons"),
      Check(u"ToolBarShowSelectButtonCheckBox", u"Select", u"ShowSelectButton"),
      Check(u"ToolBarShowZoomBoxButtonCheckBox", u"Zoom Box", u"ShowZoomBoxButton"),
      Check(u"ToolBarShowCursorButtonCheckBox", u"Cursor", u"ShowCursorButton"),
      Check(u"ToolBarShowEditButtonCheckBox", u"Edit", u"ShowEditButton"),
      Check(u"ToolBarShowCopyButtonCheckBox", u"Copy", u"ShowCopyButton"),
      Check(u"ToolBarShowSaveButtonCheckBox", u"Save", u"ShowSaveButton"),
      Check(u"ToolBarShowPrintButtonCheckBox", u"Print", u"ShowPrintButton"),
      Check(u"ToolBarShowPreviewButtonCheckBox", u"Preview", u"ShowPreviewButton"),
      End(),
  };
  return table;
}

const TiEditorTable& LegendPageTable() {
  // Four sheets share one page control, and the last End closes that control. The Wrap sheet nests
  // deepest: page control, sheet, Col group, then Auto Count or Spacing, so after the Row group's
  // Spacing rows three Ends in a row close Spacing, Row and the sheet. Captions such as Font,
  // Visible and Enabled repeat between groups, and only the row name and property tell them apart.
  // Color Style stores the position of the chosen item, Font being 0 and YAxisFontColor 3, so
  // items must not be reordered. The Name sheet is hidden as well as the edit on it.
  static const TiEditorTable table{
      Pages(u"LegendPageControl"),
      Tab(u"LegendGeneralTabSheet", u"General"),
      Check(u"LegendVisibleCheckbox", u"Visible", u"Visible"),
      Check(u"LegendEnabledCheckbox", u"Enabled", u"Enabled"),
      Check(u"LegendPopupEnabledCheckbox", u"Popup Enabled", u"PopupEnabled"),
      FloatEdit(u"LegendColumnSpacingEdit", u"Column Spacing", u"ColumnSpacing"),
      Font(u"LegendFontPicker", u"Font", u"Font"),
      Group(u"LegendMarginGroupBox", u"Margin"),
      FloatEdit(u"LegendLeftMarginEdit", u"Left", u"MarginLeft"),
      FloatEdit(u"LegendTopMarginEdit", u"Top", u"MarginTop"),
      FloatEdit(u"LegendRightMarginEdit", u"Right", u"MarginRight"),
      FloatEdit(u"LegendBottomMarginEdit", u"Bottom", u"MarginBottom"),
      End(),
      Group(u"LegendBackgroundGroupBox", u"Background"),
      Check(u"LegendBackGroundTransparentCheckBox", u"Transparent", u"BackGroundTransparent"),
      Color(u"LegendBackgroundColorPicker", u"Color", u"BackGroundColor"),
      End(),
      Group(u"LegendSelectedItemGroupBox", u"Selected Item"),
      Font(u"LegendSelectedItemFontPicker", u"Font", u"SelectedItemFont"),
      Color(u"LegendSelectedItemColorPicker", u"Color", u"SelectedItemBackGroundColor"),
      End(),
      Group(u"LegendChannelNameGroupBox", u"Channel Name"),
      FloatEdit(u"LegendChannelNameMaxWidthEdit", u"Max Width", u"ChannelNameMaxWidth"),
      Combo(u"LegendChannelNameColorStyleComboBox", u"Color Style", u"ChannelNameColorStyle",
            {u"Font", u"ChannelColor", u"XAxisFontColor ", u"YAxisFontColor"}),
      End(),
      Group(u"LegendLineColumnGroupBox", u"Line Column"),
      IntEdit(u"LegendLineColumnWidthEdit", u"Width", u"LineColumnWidth"),
      IntEdit(u"LegendLineColumnHeightEdit", u"Height", u"LineColumnHeight"),
      End(),
      End(),
      Tab(u"LegendColumnsTabSheet", u"Columns"),
      Group(u"LegendShowGroupBox", u"Show"),
      Check(u"LegendShowLineCheckbox", u"Line", u"ShowColumnLine"),
      Check(u"LegendShowMarkerCheckbox", u"Marker", u"ShowColumnMarker"),
      Check(u"LegendShowXAxisTitleCheckbox", u"X-Axis Title", u"ShowColumnXAxisTitle"),
      Check(u"LegendShowYAxisTitleCheckbox", u"Y-Axis Title", u"ShowColumnYAxisTitle"),
      Check(u"LegendShowXValueCheckbox", u"X-Value", u"ShowColumnXValue"),
      Check(u"LegendShowYValueCheckbox", u"Y-Value", u"ShowColumnYValue"),
      Check(u"LegendShowYMaxCheckbox", u"Y-Max", u"ShowColumnYMax"),
      Check(u"LegendShowYMinCheckbox", u"Y-Min", u"ShowColumnYMin"),
      Check(u"LegendShowYMeanCheckbox", u"Y-Mean", u"ShowColumnYMean"),
      End(),
      Group(u"LegendTitlesGroupBox", u"Titles"),
      Check(u"LegendColumnTitlesVisibleCheckbox", u"Visible", u"ColumnTitlesVisible"),
      Font(u"LegendColumnTitlesFontPicker", u"Font", u"ColumnTitlesFont"),
      End(),
      End(),
      Tab(u"LegendWrapTabSheet", u"Wrap"),
      Group(u"LegendWrapColGroupBox", u"Col"),
      SpinEdit(u"LegendWrapColDesiredCountEdit", u"Desired Count", u"WrapColDesiredCount", 1, 1000),
      Group(u"LegendWrapColAutoCountGroupBox", u"Auto Count"),
      Check(u"LegendWrapColAutoCountEnabledCheckBox", u"Enabled", u"WrapColAutoCountEnabled"),
      SpinEdit(u"LegendWrapColAutoCountMaxEdit", u"Max", u"WrapColAutoCountMax", 1, 1000),
      End(),
      Group(u"LegendWrapColSpacingGroupBox", u"Spacing"),
      Check(u"LegendWrapColSpacingAutoCheckBox", u"Auto", u"WrapColSpacingAuto"),
      FloatEdit(u"LegendWrapColSpacingMinEdit", u"Min", u"WrapColSpacingMin"),
      End(),
      End(),
      Group(u"LegendWrapRowGroupBox", u"Row"),
      SpinEdit(u"LegendWrapRowDesiredCountEdit", u"Desired Count", u"WrapRowDesiredCount", 1, 1000),
      Group(u"LegendWrapRowAutoCountGroupBox", u"Auto Count"),
      Check(u"LegendWrapRowAutoCountEnabledCheckBox", u"Enabled", u"WrapRowAutoCountEnabled"),
      SpinEdit(u"LegendWrapRowAutoCountMaxEdit", u"Max", u"WrapRowAutoCountMax", 1, 1000),
      End(),
      Group(u"LegendWrapRowSpacingGroupBox", u"Spacing"),
      Check(u"LegendWrapRowSpacingAutoCheckBox", u"Auto", u"WrapRowSpacingAuto"),
      FloatEdit(u"LegendWrapRowSpacingMinEdit", u"Min", u"WrapRowSpacingMin"),
      End(),
      End(),
      End(),
      Tab(u"LegendNameTabSheet", u"Name", true),
      Hide(TextEdit(u"LegendNameEdit", u"Name", u"Name")),
      End(),
      End(),
  };
  return table;
}

const TiEditorTable& TablePageTable() {
  // Unlike the tool bar, legend and data view, this page shows the object's name as an ordinary
  // edit on its first sheet. Rows Max is an IntEdit, so it gets no spinner and its row carries no
  // limits, and the start and stop percentages are likewise plain edits with no range given here.
  // Each group is closed before the next one opens, which keeps Margin, Data and Column Titles
  // side by side on the sheet; dropping one End would put the following group inside the previous
  // one.
  static const TiEditorTable table{
      Pages(u"TablePageControl"),
      Tab(u"TableGeneralTabSheet", u"General"),
      TextEdit(u"TableNameEdit", u"Name", u"Name"),
      Check(u"TableVisibleCheckbox", u"Visible", u"Visible"),
      Check(u"TableEnabledCheckbox", u"Enabled", u"Enabled"),
      Check(u"TablePopupEnabledCheckbox", u"Popup Enabled", u"PopupEnabled"),
      FloatEdit(u"TableColumnSpacingEdit", u"Column Spacing", u"ColumnSpacing"),
      FloatEdit(u"TableRowSpacingEdit", u"Row Spacing", u"RowSpacing"),
      IntEdit(u"TableRowsMaxEdit", u"Rows Max", u"RowsMax"),
      Group(u"TableMarginGroupBox", u"Margin"),
      FloatEdit(u"TableLeftMarginEdit", u"Left", u"MarginLeft"),
      FloatEdit(u"TableTopMarginEdit", u"Top", u"MarginTop"),
      FloatEdit(u"TableRightMarginEdit", u"Right", u"MarginRight"),
      FloatEdit(u"TableBottomMarginEdit", u"Bottom", u"MarginBottom"),
      End(),
      Group(u"TableDataGroupBox", u"Data"),
      Font(u"TableDataFontPicker", u"Font", u"DataFont"),
      End(),
      Group(u"TableColumnTitlesGroupBox", u"Column Titles"),
      Check(u"TableColumnTitlesVisibleCheckBox", u"Visible", u"ColumnTitlesVisible"),
      Font(u"TableColumnTitlesFontPicker", u"Font", u"ColumnTitlesFont"),
      End(),
      End(),
      Tab(u"TableGridTabSheet", u"Grid"),
      Group(u"TableGridLinesGroupBox", u"Lines"),
      Check(u"TableGridLinesShowCheckBox", u"Show", u"GridLinesShow"),
      Color(u"TableGridLinesColorPicker", u"Color", u"GridLinesColor"),
      End(),
      Group(u"TableGridBackgroundGroupBox", u"Background"),
      Check(u"TableGridBackGroundTransparentCheckBox", u"Transparent", u"GridBackGroundTransparent"),
      Color(u"TableGridBackgroundColorPicker", u"Color", u"GridBackGroundColor"),
      End(),
      End(),
      Tab(u"TableLayoutTabSheet", u"Layout"),
      FloatEdit(u"TableStartPercentEdit", u"Start Percent", u"StartPercent"),
      FloatEdit(u"TableStopPercentEdit", u"Stop Percent", u"StopPercent"),
      End(),
      End(),
  };
  return table;
}

const TiEditorTable& LabelPageTable() {
  // Alignment is stored by item position, so Center is 0, Left is 1 and Right is 2; sorting the
  // items into a more usual order would change what each choice writes. Both image spinners start
  // at -1, one below the first zero-based index, and stop at 2 for the list and 255 for the image.
  // The three closing Ends belong to the Margin group, the General sheet and the page control, in
  // that order.
  static const TiEditorTable table{
      Pages(u"LabelPageControl"),
      Tab(u"LabelGeneralTabSheet", u"General"),
      TextEdit(u"LabelNameEdit", u"Name", u"Name"),
      Check(u"LabelVisibleCheckBox", u"Visible", u"Visible"),
      TextEdit(u"LabelCaptionMemo", u"Caption", u"Caption"),
      Combo(u"LabelAlignmentComboBox", u"Alignment", u"Alignment", {u"Center", u"Left", u"Right"}),
      Font(u"LabelFontPicker", u"Font", u"Font"),
      SpinEdit(u"LabelImageListIndexEdit", u"Image List Index", u"ImageListIndex", -1, 2),
      SpinEdit(u"LabelImageIndexEdit", u"Image Index", u"ImageIndex", -1, 255),
      Group(u"LabelMarginGroupBox", u"Margin"),
      FloatEdit(u"LabelMarginLeftEdit", u"Left", u"MarginLeft"),
      FloatEdit(u"LabelMarginTopEdit", u"Top", u"MarginTop"),
      FloatEdit(u"LabelMarginRightEdit", u"Right", u"MarginRight"),
      FloatEdit(u"LabelMarginBottomEdit", u"Bottom", u"MarginBottom"),
      End(),
      End(),
      End(),
  };
  return table;
}

namespace {
// One of the data view's four grid line kinds ("XMajor", ...) on its own tab.
void AddGridLineTab(TiEditorTable& Table, const String& Kind, const String& Caption) {
  const String p = u"DataViewGridLine" + Kind;
  Table.push_back(Tab(u"DataViewGridLine" + Kind + u"TabSheet", Caption));
  // The show switch breaks the naming pattern of the other rows: Show comes before the kind and an
  // s follows it, so XMajor yields GridLineShowXMajors. That is why its control name is spelt out
  // instead of being built from p.
  Table.push_back(Check(u"DataViewGridLineShow" + Kind + u"sCheckBox", u"Show", u"GridLineShow" + Kind + u"s"));
  // The Custom switch stands on the sheet itself, outside the group that holds the colour, width
  // and style it is named for.
  Table.push_back(Check(p + u"CustomCheckBox", u"Custom", u"GridLine" + Kind + u"Custom"));
  Table.push_back(Group(p + u"GroupBox", u"Custom Properties"));
  Table.push_back(Color(p + u"ColorColorPicker", u"Color", u"GridLine" + Kind + u"Color"));
  // The width spinner runs from 0 to 100 and steps by 1, the default increment.
  Table.push_back(SpinEdit(p + u"WidthEdit", u"Width", u"GridLine" + Kind + u"Width", 0, 100));
  // The row receives its own copy of the shared style list, and the chosen position is what gets
  // stored: Solid 0, Dash 1, Dot 2.
  Table.push_back(Combo(p + u"StyleComboBox", u"Style", u"GridLine" + Kind + u"Style", GridLineStyles));
  Table.push_back(End());
  Table.push_back(End());
}
}  // namespace

const TiEditorTable& DataViewPageTable() {
  // The lambda lets the table be filled in several steps and still end up as a const static that
  // is built once. It copies GridLineStyles and AxesControlStyles, which are globals of another
  // source file, so the first call has to come after those have been initialised; a call made
  // while globals are still being set up could find them empty.
  static const TiEditorTable table = [] {
    // This list is unbalanced on purpose: it ends with three containers still open, namely the
    // outer page control, the Grid Lines sheet and the inner page control, and the code below adds
    // the sheets and the missing Ends. The two axis pickers offer "<None>" first and, through
    // WithAll, "<All>" last. Layer passes 0 for both limits, which means no limit and not a range
    // of one value.
    TiEditorTable t{
        Pages(u"DataViewPageControl"),
        Tab(u"DataViewGeneralTabSheet", u"General"),
        Check(u"DataViewEnabledCheckBox", u"Enabled", u"Enabled"),
        Check(u"DataViewPopupEnabledCheckBox", u"Popup Enabled", u"PopupEnabled"),
        Group(u"DataViewBackgroundGroupBox", u"Background"),
        Check(u"DataViewBackGroundTransparentCheckBox", u"Transparent", u"BackgroundTransparent"),
        Color(u"DataViewBackgroundColorPicker", u"Color", u"BackgroundColor"),
        End(),
        Group(u"DataViewGridGroupBox", u"Grid"),
        Check(u"DataViewGridShow", u"Show", u"GridShow"),
        WithAll(NameCombo(u"DataViewGridXAxisNameComboBox", u"X-Axis Name", u"GridXAxisName", enlXAxes)),
        WithAll(NameCombo(u"DataViewGridYAxisNameComboBox", u"Y-Axis Name", u"GridYAxisName", enlYAxes)),
        End(),
        Group(u"DataViewAxesControlGroupBox", u"Axes Control"),
        Check(u"DataViewAxesControlEnabledCheckBox", u"Enabled", u"AxesControlEnabled"),
        Check(u"DataViewAxesControlAllowInSelectModeCheckBox", u"Allow In Select Mode",
              u"AxesControlAllowInSelectMode"),
        Quiet(Combo(u"DataViewAxesControlMouseStyleComboBox", u"Mouse Style", u"AxesControlMouseStyle",
                    AxesControlStyles)),
        Quiet(Combo(u"DataViewAxesControlWheelStyleComboBox", u"Wheel Style", u"AxesControlWheelStyle",
                    AxesControlStyles)),
        End(),
        End(),
        Tab(u"DataViewGridLinesTabSheet", u"Grid Lines"),
        Color(u"DataViewGridLineColorPicker", u"Color", u"GridLineColor"),
        Combo(u"DataViewGridLineMajorStyleComboBox", u"Major Style", u"GridLineMajorStyle", GridLineStyles),
        Combo(u"DataViewGridLineMinorStyleComboBox", u"Minor Style", u"GridLineMinorStyle", GridLineStyles),
        SpinEdit(u"DataViewLayerEdit", u"Layer", u"Layer", 0, 0),
        Group(u"DataViewGridLineShowGroupBox", u"Show"),
        Check(u"DataViewGridLineShowLeft", u"Left", u"GridLineShowLeft"),
        Check(u"DataViewGridLineShowRight", u"Right", u"GridLineShowRight"),
        Check(u"DataViewGridLineShowTop", u"Top", u"GridLineShowTop"),
        Check(u"DataViewGridLineShowBottom", u"Bottom", u"GridLineShowBottom"),
        End(),
        Pages(u"DataViewGridLinePageControl"),
    };
    // The inner page control is the innermost open container at this point, so the four sheets
    // become its tabs, in call order. Together they add 36 rows.
    AddGridLineTab(t, u"XMajor", u"X-Majors");
    AddGridLineTab(t, u"XMinor", u"X-Minors");
    AddGridLineTab(t, u"YMajor", u"Y-Majors");
    AddGridLineTab(t, u"YMinor", u"Y-Minors");
    t.push_back(End());  // the grid line page control
    t.push_back(End());  // "Grid Lines"
    // With the inner control and its sheet closed, the outer page control is innermost again, so
    // this sheet becomes a sibling of General and Grid Lines. Adding it before those two Ends
    // would place it among the grid line tabs.
    t.push_back(Tab(u"DataViewNameTabSheet", u"Name", true));
    t.push_back(Hide(TextEdit(u"DataViewNameEdit", u"Name", u"Name")));
    t.push_back(End());
    // Closes the outer page control and brings the table back to depth zero.
    t.push_back(End());
    return t;
  }();
  return table;
}
