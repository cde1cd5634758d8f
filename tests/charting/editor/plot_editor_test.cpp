// The plot's property editor: its pages carry the controls the user edits by name, a kind's
// controls go grey together while nothing of that kind is selected, an edit reaches the plot at
// once, and the master keeps the lists and name pickers in step with the plot's objects.

#include <map>
#include <set>
#include <string>

#include "PlotEditorFixture.h"
#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"
#include "charting/editor/iPlotLayoutViewer.h"
#include "charting/editor/iUpDown.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLayoutManager.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "charting/plot/iXYPlotChannel.h"
#include "platform/classes/Properties.h"
#include "platform/controls/ColorDialogControls.h"
#include "platform/graphics/Bitmap.h"
#include "charting/editor/iEditorPickers.h"

namespace {

std::string Utf8(const String& s) { return std::string(s.begin(), s.end()); }

template <class T>
T* Nth(TiPlotObjectManagerCustom* Manager, Integer Index) {
  return dynamic_cast<T*>(Manager->GetObject(Index));
}

// Names the pages must carry: those listed by name, and a sample of those that follow the naming
// rule (kind prefix, property, kind suffix) on every page and tab.
const char16_t* const kNamedControls[] = {
    // the form and its lists and buttons
    u"PageControl", u"GeneralTabSheet", u"LayoutTabSheet", u"ChannelsTabSheet", u"DataCursorTabSheet",
    u"LimitTabSheet", u"LabelsTabSheet", u"XAxesTabSheet", u"YAxesTabSheet", u"LegendTabSheet", u"TablesTabSheet",
    u"ToolBarTabSheet", u"DataViewTabSheet", u"ControlPageControl", u"ChannelPageControl", u"DataCursorPageControl",
    u"LimitPageControl", u"LabelPageControl", u"XAxisPageControl", u"YAxisPageControl", u"LegendPageControl",
    u"TablePageControl", u"DataViewPageControl", u"ChannelListBox", u"DataCursorListBox", u"LimitListBox",
    u"LabelListBox", u"XAxisListBox", u"YAxisListBox", u"LegendListBox", u"TableListBox", u"ToolBarListBox",
    u"DataViewListBox", u"iTableAddButton", u"TableRemoveButton", u"XAxesAddButton", u"XAxisRemoveButton",
    u"YAxesAddButton", u"YAxisRemoveButton", u"iChannelAddButton", u"ChannelRemoveButton", u"iDataCursorAddButton",
    u"DataCursorRemoveButton", u"iLimitAddButton", u"LimitRemoveButton", u"iLabelAddButton", u"LabelRemoveButton",
    u"iPlotLayoutViewer", u"LayoutPopupMenu",
    // Control page
    u"UpdateFrameRateEdit", u"AutoFrameRateCheckBox", u"CopyToClipBoardFormatComboBox", u"FileColumnSeparatorComboBox",
    u"ClipAnnotationsToAxesCheckBox", u"BorderStyleRadioGroup", u"OuterMarginLeftEdit", u"OuterMarginTopEdit",
    u"OuterMarginRightEdit", u"OuterMarginBottomEdit", u"TitleVisibleCheckBox", u"TitleTextEdit", u"TitleMarginEdit",
    u"TitleFontPicker", u"BackGroundColorPicker", u"BackGroundGradientEnabledCheckBox",
    u"BackGroundGradientDirectionComboBox", u"BackGroundGradientStartColorPicker",
    u"BackGroundGradientStopColorPicker", u"PrintShowDialogCheckBox", u"PrintOrientationRadioGroup",
    u"PrintMarginLeftEdit", u"PrintMarginTopEdit", u"PrintMarginRightEdit", u"PrintMarginBottomEdit",
    u"PrintDocumentNameEdit", u"HintsShowCheckBox", u"HintsPauseEdit", u"HintsHidePauseEdit", u"HintsFontPicker",
    u"ControlLogFileNameEdit", u"ControlLogBufferSizeEdit", u"ControlLogFileNamePicker", u"ControlLogActivateButton",
    u"ControlLogDeactivateButton", u"ControlPropertiesSavePicker", u"ControlPropertiesOpenPicker",
    u"ControlDataSavePicker", u"ControlDataOpenPicker", u"ControlAnnotationSavePicker", u"ControlAnnotationOpenPicker",
    u"AnnotationDefaultFontPicker", u"AnnotationDefaultPenColorPicker", u"AnnotationDefaultPenStyleComboBox",
    u"AnnotationDefaultPenWidthEdit", u"AnnotationDefaultBrushColorPicker", u"AnnotationDefaultBrushStyleComboBox",
    u"AnnotationDefaultReferenceComboBox", u"AnnotationDefaultReferencePositionXComboBox",
    u"AnnotationDefaultReferencePositionYComboBox", u"AnnotationDefaultReferenceSizeXComboBox",
    u"AnnotationDefaultReferenceSizeYComboBox",
    // ToolBar page
    u"ToolBarVisibleCheckBox", u"ToolBarEnabledCheckBox", u"ToolBarPopupEnabledCheckBox", u"ToolBarFlatBorderCheckBox",
    u"ToolBarFlatButtonsCheckBox", u"ToolBarSmallButtonsCheckBox", u"ToolBarShowResumeButtonCheckBox",
    u"ToolBarShowPauseButtonCheckBox", u"ToolBarShowAxesModeButtonsCheckBox", u"ToolBarShowZoomInOutButtonsCheckBox",
    u"ToolBarShowSelectButtonCheckBox", u"ToolBarShowZoomBoxButtonCheckBox", u"ToolBarShowCursorButtonCheckBox",
    u"ToolBarShowEditButtonCheckBox", u"ToolBarShowCopyButtonCheckBox", u"ToolBarShowSaveButtonCheckBox",
    u"ToolBarShowPrintButtonCheckBox", u"ToolBarShowPreviewButtonCheckBox", u"ToolBarZoomInOutFactorEdit",
    u"ToolBarNameEdit",
    // Legend page
    u"LegendVisibleCheckbox", u"LegendEnabledCheckbox", u"LegendPopupEnabledCheckbox", u"LegendColumnSpacingEdit",
    u"LegendFontPicker", u"LegendLeftMarginEdit", u"LegendTopMarginEdit", u"LegendRightMarginEdit",
    u"LegendBottomMarginEdit", u"LegendBackGroundTransparentCheckBox", u"LegendBackgroundColorPicker",
    u"LegendSelectedItemFontPicker", u"LegendSelectedItemColorPicker", u"LegendChannelNameMaxWidthEdit",
    u"LegendChannelNameColorStyleComboBox", u"LegendLineColumnWidthEdit", u"LegendLineColumnHeightEdit",
    u"LegendShowLineCheckbox", u"LegendShowMarkerCheckbox", u"LegendShowXAxisTitleCheckbox",
    u"LegendShowYAxisTitleCheckbox", u"LegendShowXValueCheckbox", u"LegendShowYValueCheckbox",
    u"LegendShowYMaxCheckbox", u"LegendShowYMinCheckbox", u"LegendShowYMeanCheckbox",
    u"LegendColumnTitlesVisibleCheckbox", u"LegendColumnTitlesFontPicker", u"LegendWrapColDesiredCountEdit",
    u"LegendWrapColAutoCountEnabledCheckBox", u"LegendWrapColAutoCountMaxEdit", u"LegendWrapColSpacingAutoCheckBox",
    u"LegendWrapColSpacingMinEdit", u"LegendWrapRowDesiredCountEdit", u"LegendWrapRowAutoCountEnabledCheckBox",
    u"LegendWrapRowAutoCountMaxEdit", u"LegendWrapRowSpacingAutoCheckBox", u"LegendWrapRowSpacingMinEdit",
    u"LegendNameEdit",
    // Tables page
    u"TableNameEdit", u"TableVisibleCheckbox", u"TableEnabledCheckbox", u"TablePopupEnabledCheckbox",
    u"TableColumnSpacingEdit", u"TableRowSpacingEdit", u"TableRowsMaxEdit", u"TableLeftMarginEdit",
    u"TableTopMarginEdit", u"TableRightMarginEdit", u"TableBottomMarginEdit", u"TableDataFontPicker",
    u"TableColumnTitlesVisibleCheckBox", u"TableColumnTitlesFontPicker", u"TableGridLinesShowCheckBox",
    u"TableGridLinesColorPicker", u"TableGridBackGroundTransparentCheckBox", u"TableGridBackgroundColorPicker",
    u"TableStartPercentEdit", u"TableStopPercentEdit",
    // Labels page
    u"LabelNameEdit", u"LabelVisibleCheckBox", u"LabelCaptionMemo", u"LabelAlignmentComboBox", u"LabelFontPicker",
    u"LabelMarginLeftEdit", u"LabelMarginTopEdit", u"LabelMarginRightEdit", u"LabelMarginBottomEdit",
    u"LabelImageListIndexEdit", u"LabelImageIndexEdit",
    // Data View page
    u"DataViewEnabledCheckBox", u"DataViewPopupEnabledCheckBox", u"DataViewBackGroundTransparentCheckBox",
    u"DataViewBackgroundColorPicker", u"DataViewGridShow", u"DataViewGridXAxisNameComboBox",
    u"DataViewGridYAxisNameComboBox", u"DataViewAxesControlEnabledCheckBox",
    u"DataViewAxesControlAllowInSelectModeCheckBox", u"DataViewAxesControlMouseStyleComboBox",
    u"DataViewAxesControlWheelStyleComboBox", u"DataViewGridLineColorPicker", u"DataViewGridLineMajorStyleComboBox",
    u"DataViewGridLineMinorStyleComboBox", u"DataViewLayerEdit", u"DataViewGridLineShowLeft",
    u"DataViewGridLineShowRight", u"DataViewGridLineShowTop", u"DataViewGridLineShowBottom",
    u"DataViewGridLineShowXMajorsCheckBox", u"DataViewGridLineXMajorCustomCheckBox",
    u"DataViewGridLineXMajorColorColorPicker", u"DataViewGridLineXMajorWidthEdit",
    u"DataViewGridLineXMajorStyleComboBox", u"DataViewGridLineShowYMinorsCheckBox",
    u"DataViewGridLineYMinorColorColorPicker", u"DataViewNameEdit",
    // Channels page
    u"ChannelNameEdit", u"ChannelTitleEdit", u"ChannelColorPicker", u"ChannelRingBufferSizeEdit", u"ChannelLayerEdit",
    u"ChannelDataStyleComboBox", u"ChannelVisibleCheckBox", u"ChannelVisibleInLegendCheckBox",
    u"ChannelPopupEnabledCheckBox", u"ChannelClipToAxesCheckBox", u"ChannelFastDrawCheckBox",
    u"ChannelUserCanMoveDataPointsCheckBox", u"ChannelUserCanMoveDataPointsStyleComboBox",
    u"ChannelXAxisNameComboBox", u"ChannelYAxisNameComboBox", u"ChannelXAxisTrackingEnabled",
    u"ChannelYAxisTrackingEnabled", u"ChannelTraceVisibleCheckBox", u"ChannelTraceLineStyleComboBox",
    u"ChannelTraceLineWidthEdit", u"ChannelInterpolationStyleComboBox", u"ChannelMarkersVisible",
    u"ChannelMarkersAllowIndividual", u"ChannelMarkersStyleComboBox", u"ChannelMarkersFontPicker",
    u"ChannelMarkersSizeEdit", u"ChannelMarkersTurnOffLimitEdit", u"ChannelMarkersPenUseChannelColorCheckBox",
    u"ChannelMarkersPenStyleComboBox", u"ChannelMarkersPenColorPicker", u"ChannelMarkersPenWidthEdit",
    u"ChannelMarkersBrushUseChannelColorCheckBox", u"ChannelMarkersBrushStyleComboBox",
    u"ChannelMarkersBrushColorPicker", u"ChannelBarEnabledCheckBox", u"ChannelBarWidthEdit",
    u"iComponentEditorValueConverterPicker1", u"ChannelBarReferenceEdit", u"ChannelBarPenStyleComboBox",
    u"ChannelBarBrushColorPicker", u"ChannelHighLowEnabledCheckBox", u"ChannelHighLowStyleComboBox",
    u"ChannelHighLowBarColorPicker", u"ChannelHighLowBarWidthEdit", u"ChannelHighLowBarWidthPicker",
    u"ChannelHighLowOpenShowCheckBox", u"ChannelHighLowOpenColorPicker", u"ChannelHighLowOpenWidthEdit",
    u"ChannelHighLowOpenWidthPicker", u"ChannelHighLowOpenHeightPicker", u"ChannelHighLowCloseHeightEdit",
    u"ChannelHighLowCloseWidthPicker", u"ChannelHighLowCloseHeightPicker", u"ChannelHighLowShadowColorPicker",
    u"ChannelHighLowBullishColorPicker", u"ChannelHighLowBearishColorPicker", u"ChannelFillEnabledCheckBox",
    u"ChannelFillUseChannelColorCheckBox", u"ChannelFillReferenceEdit", u"ChannelFillStyleComboBox",
    u"ChannelFillColorPicker", u"ChannelDigitalEnabledCheckBox", u"ChannelDigitalReferenceHighEdit",
    u"ChannelDigitalReferenceLowEdit", u"ChannelDigitalReferenceStyleComboBox", u"ChannelLogFileNameEdit",
    u"ChannelLogFileNamePicker", u"ChannelLogBufferSizeEdit", u"ChannelLogActivateButton",
    u"ChannelLogDeactivateButton", u"ChannelPropertiesSavePicker", u"ChannelPropertiesOpenPicker",
    u"ChannelDataSavePicker", u"ChannelDataOpenPicker", u"ChannelStatsPointCountDisplay",
    u"ChannelStatsPointCapacityDisplay", u"ChannelStatsMemoryDisplay", u"ChannelStatsDataPointSizeDisplay",
    u"ChannelStatsMaxDataPointsDisplay", u"ChannelStatsXMinDisplay", u"ChannelStatsXMaxDisplay",
    u"ChannelStatsXMeanDisplay", u"ChannelStatsYMinDisplay", u"ChannelStatsYMaxDisplay", u"ChannelStatsYMeanDisplay",
    u"ChannelStatsRefreshButton",
    // Cursors and Limits pages
    u"DataCursorNameEdit", u"DataCursorStyleComboBox", u"DataCursorPointer1PositionEdit",
    u"DataCursorPointer2PositionEdit", u"DataCursorPointerPenWidthEdit", u"DataCursorColorPicker",
    u"DataCursorUseChannelColorCheckBox", u"DataCursorFontPicker", u"DataCursorPopupEnabledCheckBox",
    u"DataCursorSnapToDataPointCheckBox", u"DataCursorChannelNameComboBox", u"DataCursorChannelAllowAllCheckBox",
    u"DataCursorChannelShowAllInLegendCheckBox", u"DataCursorHintShowCheckBox", u"DataCursorHintHideOnReleaseCheckBox",
    u"DataCursorHintPositionEdit", u"DataCursorOrientationSideRadioGroup", u"LimitNameEdit", u"LimitVisibleCheckBox",
    u"LimitUserCanMoveCheckBox", u"LimitPopUpEnabledCheckBox", u"LimitClipToAxesCheckBox", u"LimitLayerEdit",
    u"LimitStyleComboBox", u"LimitLine1PositionEdit", u"LimitLine2PositionEdit", u"LimitFillStyleCombobox",
    u"LimitLineStyleComboBox", u"LimitLineWidthEdit", u"LimitColorPicker", u"LimitXAxisNameComboBox",
    u"LimitYAxisNameComboBox",
    // Axes pages (the X names; the Y twins are checked alongside)
    u"XAxisNameEdit", u"XAxisMinEdit", u"XAxisSpanEdit", u"XAxisDesiredStartEdit", u"XAxisDesiredIncrementEdit",
    u"XAxisMinTimePicker", u"XAxisSpanTimePicker", u"XAxisDesiredStartTimePicker", u"XAxisDesiredIncrementTimePicker",
    u"XAxisVisibleCheckBox", u"XAxisGridLinesVisibleCheckBox", u"XAxisEnabledCheckBox", u"XAxisPopupEnabledCheckBox",
    u"XAxisReverseScaleCheckBox", u"XAxisRestoreValuesOnResumeCheckBox", u"XAxisMasterUIInputCheckBox",
    u"XAxisScaleTypeRadioGroup", u"XAxisTitleShowCheckBox", u"XAxisTitleRotatedCheckBox", u"XAxisTitleTextEdit",
    u"XAxisTitleMarginEdit", u"XAxisTitleFontPicker", u"XAxisLabelVisibleCheckBox", u"XAxisLabelFontPicker",
    u"XAxisLabelRotationComboBox", u"XAxisLabelSeparationEdit", u"XAxisLabelMarginEdit",
    u"XAxisLabelFormatStyleComboBox", u"XAxisDateTimeFormatComboBox", u"XAxisLabelPrecisionStyleComboBox",
    u"XAxisLabelPrecisionEdit", u"XAxisLabelMinLengthEdit", u"XAxisLabelMinLengthAutoAdjustCheckBox",
    u"XAxisCursorUseDefaultFormatCheckBox", u"XAxisCursorFormatStyleComboBox", u"XAxisCursorDateTimeFormatComboBox",
    u"XAxisCursorPrecisionStyleComboBox", u"XAxisCursorPrecisionEdit", u"XAxisCursorMinLengthEdit",
    u"XAxisCursorMinLengthAutoAdjustCheckBox", u"XAxisCursorCopyDefaultButton", u"XAxisLegendUseDefaultFormatCheckBox",
    u"XAxisLegendFormatStyleComboBox", u"XAxisLegendDateTimeFormatComboBox", u"XAxisLegendPrecisionStyleComboBox",
    u"XAxisLegendPrecisionEdit", u"XAxisLegendMinLengthEdit", u"XAxisLegendMinLengthAutoAdjustCheckBox",
    u"XAxisLegendCopyDefaultButton", u"XAxisTrackingEnabledCheckBox", u"XAxisTrackingStyleComboBox",
    u"XAxisTrackingIncrementStyleComboBox", u"XAxisTrackingAlignFirstStyleComboBox",
    u"XAxisTrackingScrollCompressMaxEdit", u"XAxisTrackingSpanMinimumEdit", u"XAxisTrackingMaxMarginEdit",
    u"XAxisTrackingMinMarginEdit", u"XAxisCursorScalerEdit", u"XAxisScrollMinMaxEnabledCheckBox",
    u"XAxisScrollMinEdit", u"XAxisScrollMaxEdit", u"XAxisMajorLengthEdit", u"XAxisMinorLengthEdit",
    u"XAxisMinorCountEdit", u"XAxisInnerMarginEdit", u"XAxisOuterMarginEdit", u"XAxisStackingEndsMarginEdit",
    u"XAxisStartPercentEdit", u"XAxisStopPercentEdit", u"XAxisScaleLinesShowCheckBox", u"XAxisScaleLinesColorPicker",
    u"XAxisForceStackingCheckBox", u"XAxisAlignRefAxisNameComboBox", u"XAxisCartesianStyleComboBox",
    u"XAxisCartesianChildRefAxisNameComboBox", u"XAxisCartesianChildRefValueEdit",
    u"XAxisCartesianChildRefValuePicker", u"XAxisLayerEdit",
};

}  // namespace

TEST_F(PlotEditorTest, EveryNamedControlOfThePagesIsOnTheForm) {
  TiPlotEditorForm* editor = Open();
  ASSERT_NE(editor, nullptr);
  for (const char16_t* name : kNamedControls) {
    EXPECT_NE(editor->FindComponent(name), nullptr) << Utf8(name);
    String name2(name);
    if (name2.starts_with(u"XAxis")) {
      name2[0] = u'Y';
      EXPECT_NE(editor->FindComponent(name2), nullptr) << Utf8(name2);
    }
  }
  // The captions the user reads on a few of them.
  EXPECT_EQ(C<TiComponentEditorCheckBox>(u"ChannelMarkersAllowIndividual")->Caption(), u"Allow Individual");
  EXPECT_EQ(C<TiComponentEditorRadioGroup>(u"XAxisScaleTypeRadioGroup")->Columns(), 2);
  EXPECT_EQ(C<TiComponentEditorComboBox>(u"AnnotationDefaultReferenceComboBox")->Items()->Strings(3),
            u"Y-Channel X-DataView ");
  EXPECT_EQ(C<TiComponentEditorComboBox>(u"LimitLineStyleComboBox")->Items()->Strings(6), u"Inside Frame");
  EXPECT_EQ(C<TiComponentEditorComboBox>(u"ChannelMarkersPenStyleComboBox")->Items()->Strings(6), u"InsideFrame");
  EXPECT_EQ(editor->PageControl()->PageCount(), 12);
  EXPECT_EQ(editor->PageControl()->Pages(0)->Caption(), u"Control");
  EXPECT_EQ(editor->PageControl()->Pages(11)->Caption(), u"Data View");
}

// Every row of every page names a property its object really has (a misspelt one would load
// and write nothing, silently), every name is unique, and every editing control of a kind
// carries the kind's prefix so that it is disabled with the rest of the page.
TEST_F(PlotEditorTest, EveryRowEditsARealPropertyOfItsObject) {
  TiPlotMasterManager* master = Plot->Master();
  master->AddTable();
  master->AddLimit();
  struct TPage {
    const TiEditorTable& Table;
    TObject* Object;
    const char16_t* Prefix;
  };
  const TPage pages[] = {
      {ControlPageTable(), Plot, u""},
      {ToolBarPageTable(), master->ToolBarManager()->GetObject(0), u"ToolBar"},
      {LegendPageTable(), master->LegendManager()->GetObject(0), u"Legend"},
      {TablePageTable(), master->TableManager()->GetObject(0), u"Table"},
      {LabelPageTable(), master->LabelManager()->GetObject(0), u"Label"},
      {DataViewPageTable(), master->DataViewManager()->GetObject(0), u"DataView"},
      {ChannelPageTable(), master->ChannelManager()->GetObject(0), u"Channel"},
      {DataCursorPageTable(), master->DataCursorManager()->GetObject(0), u"DataCursor"},
      {LimitPageTable(), master->LimitManager()->GetObject(0), u"Limit"},
      {XAxisPageTable(), master->XAxisManager()->GetObject(0), u"XAxis"},
      {YAxisPageTable(), master->YAxisManager()->GetObject(0), u"YAxis"},
  };
  std::set<String> names;
  for (const TPage& page : pages)
    for (const TiEditorRow& row : page.Table) {
      if (!row.Name.empty()) {
        EXPECT_TRUE(names.insert(row.Name).second) << "twice: " << Utf8(row.Name);
      }
      if (row.Property.empty() || row.Kind == erConverterPicker) continue;
      EXPECT_NE(FindPropPath(page.Object, row.Property).Prop, nullptr)
          << Utf8(row.Name) << " edits " << Utf8(row.Property) << ", which its object does not have";
      EXPECT_TRUE(row.Name.starts_with(page.Prefix)) << Utf8(row.Name);
    }
}

// With nothing of a kind listed, its page shows empty, grey controls; its Add button (named
// outside the prefix) still works and brings the page to life on the new object.
TEST_F(PlotEditorTest, APageWithoutObjectsIsDisabledUntilAddSelectsOne) {
  Open();
  auto* name = C<TiComponentEditorEdit>(u"LimitNameEdit");
  auto* width = C<TiComponentEditorEdit>(u"LimitLineWidthEdit");
  auto* style = C<TiComponentEditorComboBox>(u"LimitStyleComboBox");
  EXPECT_FALSE(name->Enabled());
  EXPECT_FALSE(style->Enabled());
  EXPECT_EQ(style->ItemIndex(), -1);
  EXPECT_FALSE(C<TControl>(u"LimitListBox")->Enabled());
  EXPECT_FALSE(C<TControl>(u"LimitRemoveButton")->Enabled());
  EXPECT_FALSE(C<TiUpDown>(u"LimitLineWidthEditUpDown")->Enabled());
  EXPECT_TRUE(C<TControl>(u"iLimitAddButton")->Enabled());

  ClickOn(u"iLimitAddButton");
  ASSERT_EQ(Plot->Master()->LimitManager()->Count(), 1);
  auto* limit = Nth<TiPlotLimit>(Plot->Master()->LimitManager(), 0);
  EXPECT_TRUE(name->Enabled());
  EXPECT_EQ(name->Text(), limit->Name());
  EXPECT_EQ(width->AsInteger(), limit->LineWidth());
  EXPECT_EQ(style->ItemIndex(), static_cast<Integer>(limit->Style()));
  EXPECT_TRUE(C<TControl>(u"LimitRemoveButton")->Enabled());
  EXPECT_EQ(C<TiComponentEditorListBox>(u"LimitListBox")->ItemIndex(), 0);

  // Removing the only limit leaves the page empty and disabled again.
  ClickOn(u"LimitRemoveButton");
  EXPECT_EQ(Plot->Master()->LimitManager()->Count(), 0);
  EXPECT_FALSE(name->Enabled());
  EXPECT_EQ(name->Text(), u"");
  EXPECT_FALSE(C<TControl>(u"LimitRemoveButton")->Enabled());
}

// Each stack's places run 0, 1, 2 ... without a gap: what a removal must leave behind.
void ExpectPlacesWithoutGaps(TiPlotLayoutManager* Layout) {
  for (bool horizontal : {true, false}) {
    std::set<Integer> places;
    for (Integer i = 0; i < Layout->Count(); ++i) {
      TiPlotLayoutObject* object = Layout->GetItem(i);
      if (object->Horizontal() == horizontal && dynamic_cast<TiPlotDataView*>(object) == nullptr)
        places.insert(object->ZOrder());
    }
    Integer expected = 0;
    for (Integer place : places) EXPECT_EQ(place, expected++) << (horizontal ? "horizontal" : "vertical") << " stack";
  }
}

// Every kind with a Remove button loses an object by a click on its row and one on the button:
// the plot keeps painting, keeps answering the mouse and its stacks close up. The only X and Y
// axes go too, leaving a channel without axes.
TEST_F(PlotEditorTest, RemovingOneOfEveryKindThroughItsButtonLeavesASoundPlot) {
  TiPlotMasterManager* m = Plot->Master();
  m->AddTable();
  m->AddLimit();
  m->AddLabel();
  auto* channel = dynamic_cast<TiPlotChannel*>(m->ChannelManager()->GetObject(0));
  for (double x : {1.0, 2.0, 3.0}) channel->AddXY(x, x);
  m->AddChannel();
  Plot->ReCalcLayout();
  Open();
  const struct {
    const char16_t* List;
    const char16_t* Button;
    TiPlotObjectManagerCustom* Manager;
    Integer Row;  // the title label, row 0, cannot go
  } kinds[] = {
      {u"TableListBox", u"TableRemoveButton", m->TableManager(), 0},
      {u"XAxisListBox", u"XAxisRemoveButton", m->XAxisManager(), 0},
      {u"YAxisListBox", u"YAxisRemoveButton", m->YAxisManager(), 0},
      {u"ChannelListBox", u"ChannelRemoveButton", m->ChannelManager(), 1},
      {u"DataCursorListBox", u"DataCursorRemoveButton", m->DataCursorManager(), 0},
      {u"LimitListBox", u"LimitRemoveButton", m->LimitManager(), 0},
      {u"LabelListBox", u"LabelRemoveButton", m->LabelManager(), 1},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(Utf8(kind.List));
    const Integer before = kind.Manager->Count();
    auto* list = Shown<TiComponentEditorListBox>(kind.List);
    TTestDriver::Click(list, 5, kind.Row * list->ItemHeight() + list->ItemHeight() / 2);
    ClickOn(kind.Button);
    EXPECT_EQ(kind.Manager->Count(), before - 1);
    EXPECT_EQ(list->Items()->Count(), before - 1);
    ExpectPlacesWithoutGaps(m->LayoutManager());
    // The pointer crosses what was drawn before the removal, then the plot paints anew.
    for (Integer y = 0; y < Plot->Height(); y += 10)
      for (Integer x = 0; x < Plot->Width(); x += 10) TTestDriver::MouseMove(Plot, x, y);
    Plot->ReCalcLayout();
  }
  EXPECT_EQ(channel->XAxis(), nullptr);
  EXPECT_EQ(channel->YAxis(), nullptr);
}

// Without its only Y axis the plot lays its data view out as with one, less the axis: below the
// title, above the X axis, and the grid the X axis still draws stays inside it.
TEST_F(PlotEditorTest, RemovingTheOnlyYAxisLeavesTheDataViewBetweenTheTitleAndTheXAxis) {
  constexpr TColor gridInk = static_cast<TColor>(0x3377AA);  // nothing else is drawn in it
  TiPlotDataView* view = Plot->GetDataView(0);
  view->SetGridLineColor(gridInk);
  Plot->SetTitleText(u"Force");
  for (double x : {0.0, 50.0, 100.0}) Plot->GetChannel(0)->AddXY(x, x);
  Open();
  auto* list = Shown<TiComponentEditorListBox>(u"YAxisListBox");
  TTestDriver::Click(list, 5, list->ItemHeight() / 2);
  ClickOn(u"YAxisRemoveButton");
  ASSERT_EQ(Plot->YAxisCount(), 0);

  TBitmap picture(Plot->Width(), Plot->Height());
  Plot->iPaintTo(picture.Canvas());
  const TRect dv = view->DrawRect();
  EXPECT_LT(dv.Left, dv.Right);
  EXPECT_LT(dv.Top, dv.Bottom);
  EXPECT_GE(dv.Top, Plot->GetLabel(0)->Bottom());
  EXPECT_LE(dv.Bottom, Plot->GetXAxis(0)->Top());
  Integer inside = 0, outside = 0;
  for (Integer y = 0; y < picture.Height(); ++y)
    for (Integer x = 0; x < picture.Width(); ++x) {
      if (picture.Canvas()->Pixels(x, y) != gridInk) continue;
      ++(x >= dv.Left && x <= dv.Right && y >= dv.Top && y <= dv.Bottom ? inside : outside);
    }
  EXPECT_GT(inside, 0) << "the X axis's grid lines";
  EXPECT_EQ(outside, 0);
}

// The plot's title is the first label: it cannot be removed from the Labels page.
TEST_F(PlotEditorTest, TheTitleLabelCannotBeRemoved) {
  Open();
  EXPECT_FALSE(C<TControl>(u"LabelRemoveButton")->Enabled());
  ClickOn(u"iLabelAddButton");
  EXPECT_TRUE(C<TControl>(u"LabelRemoveButton")->Enabled());
}

// One control per page, edited as a user would, changes the plot at once.
TEST_F(PlotEditorTest, AnEditOnEachPageReachesThePlotAtOnce) {
  TiPlotMasterManager* m = Plot->Master();
  m->AddTable();
  m->AddLimit();
  Open();
  auto type = [this](const char16_t* Name, const String& Text) { C<TiComponentEditorEdit>(Name)->SetStringWithEvent(Text); };
  auto choose = [this](const char16_t* Name, Integer Index) {
    TTestDriver::SelectItem(Shown<TiComponentEditorComboBox>(Name), Index);
  };

  choose(u"CopyToClipBoardFormatComboBox", 2);
  EXPECT_EQ(Plot->CopyToClipBoardFormat(), ipefJPEG);
  type(u"OuterMarginLeftEdit", u"100");
  EXPECT_EQ(Plot->OuterMarginLeft(), 100);

  type(u"TitleTextEdit", u"Force");
  EXPECT_EQ(Nth<TiPlotLabel>(m->LabelManager(), 0)->Caption(), u"Force");
  EXPECT_EQ(C<TiComponentEditorEdit>(u"LabelCaptionMemo")->Text(), u"Force") << "the Labels page shows the title";

  type(u"LabelCaptionMemo", u"Pull test");
  EXPECT_EQ(Nth<TiPlotLabel>(m->LabelManager(), 0)->Caption(), u"Pull test");
  EXPECT_EQ(C<TiComponentEditorEdit>(u"TitleTextEdit")->Text(), u"Pull test") << "the Title tab follows";

  auto* toolbar = Nth<TiPlotToolBar>(m->ToolBarManager(), 0);
  const bool small = toolbar->SmallButtons();
  ClickOn(u"ToolBarSmallButtonsCheckBox");
  EXPECT_EQ(toolbar->SmallButtons(), !small);

  type(u"LegendWrapRowSpacingMinEdit", u"7.5");
  EXPECT_DOUBLE_EQ(Nth<TiPlotLegend>(m->LegendManager(), 0)->WrapRowSpacingMin(), 7.5);

  type(u"TableStartPercentEdit", u"20");
  EXPECT_DOUBLE_EQ(Nth<TiPlotTable>(m->TableManager(), 0)->StartPercent(), 20);

  type(u"XAxisMinEdit", u"5");
  EXPECT_DOUBLE_EQ(Nth<TiPlotXAxis>(m->XAxisManager(), 0)->Min(), 5);
  // An editable format combo applies what is typed, though it is not among its suggestions.
  auto* format = Shown<TiComponentEditorComboBox>(u"XAxisDateTimeFormatComboBox");
  format->SetFocus();
  format->SetText(u"");
  TTestDriver::TypeText(u"hh:nn");
  EXPECT_EQ(Nth<TiPlotXAxis>(m->XAxisManager(), 0)->DateTimeFormat(), u"hh:nn");

  type(u"YAxisSpanEdit", u"50");
  EXPECT_DOUBLE_EQ(Nth<TiPlotYAxis>(m->YAxisManager(), 0)->Span(), 50);

  auto* gridX = C<TiComponentEditorComboBox>(u"DataViewGridXAxisNameComboBox");
  choose(u"DataViewGridXAxisNameComboBox", gridX->Items()->Count() - 1);
  EXPECT_EQ(Nth<TiPlotDataView>(m->DataViewManager(), 0)->GridXAxisName(), u"<All>");

  choose(u"ChannelMarkersStyleComboBox", 11);  // "Character"
  EXPECT_EQ(static_cast<Integer>(Nth<TiPlotChannel>(m->ChannelManager(), 0)->MarkersStyle()), 11);

  type(u"DataCursorPointerPenWidthEdit", u"0");
  EXPECT_EQ(Nth<TiPlotDataCursor>(m->DataCursorManager(), 0)->PointerPenWidth(), 0);

  type(u"LimitLine1PositionEdit", u"30");
  EXPECT_DOUBLE_EQ(Nth<TiPlotLimit>(m->LimitManager(), 0)->Line1Position(), 30);
}

// The data view's mouse and wheel styles only steer the mouse: the editor stores them without
// the data view's change notice, while its other settings notify as usual.
TEST_F(PlotEditorTest, MouseAndWheelStylesAreStoredWithoutAChangeNotice) {
  auto* view = Nth<TiPlotDataView>(Plot->Master()->DataViewManager(), 0);
  Open();
  Integer notices = 0;
  const TNotifyEvent plotsOwn = view->OnChange();
  view->SetOnChange(TNotifyEvent([&](TObject* Sender) {
    ++notices;
    plotsOwn(Sender);
  }));
  TTestDriver::SelectItem(Shown<TiComponentEditorComboBox>(u"DataViewAxesControlMouseStyleComboBox"), ipacsNone);
  TTestDriver::SelectItem(Shown<TiComponentEditorComboBox>(u"DataViewAxesControlWheelStyleComboBox"), ipacsYAxis);
  EXPECT_EQ(view->AxesControlMouseStyle(), ipacsNone);
  EXPECT_EQ(view->AxesControlWheelStyle(), ipacsYAxis);
  EXPECT_EQ(notices, 0);
  TTestDriver::Click(Shown<TControl>(u"DataViewAxesControlAllowInSelectModeCheckBox"), 5, 5);
  EXPECT_EQ(notices, 1) << "the other settings still notify";
  EXPECT_TRUE(view->OnChange().Assigned());
}

// The long fixed lists drop down with the usual eight rows, and the keyboard reaches their far
// end: the last marker style but one, picked with F4, End, Up and Return, reaches the channel.
TEST_F(PlotEditorTest, LongListsScrollAndPickByKeyboard) {
  TiPlotMasterManager* m = Plot->Master();
  Open();
  auto* markers = Shown<TiComponentEditorComboBox>(u"ChannelMarkersStyleComboBox");
  ASSERT_EQ(markers->Items()->Count(), 12);
  EXPECT_EQ(markers->DropDownCount(), 8);
  markers->SetFocus();
  TTestDriver::ProcessMessages();
  for (Word key : {VK_F4, VK_END, VK_UP, VK_RETURN}) TTestDriver::Key(key);
  EXPECT_FALSE(markers->DroppedDown());
  EXPECT_EQ(static_cast<Integer>(Nth<TiPlotChannel>(m->ChannelManager(), 0)->MarkersStyle()), 10);
}

// The master keeps every list and name picker current while the editor is open: a channel
// added, renamed and removed, and an axis renamed under the pickers that show it.
TEST_F(PlotEditorTest, ListsAndNamePickersFollowTheObjects) {
  TiPlotMasterManager* m = Plot->Master();
  m->AddLimit();
  Open();
  auto* channels = C<TiComponentEditorListBox>(u"ChannelListBox");
  auto* cursorChannel = C<TiComponentEditorComboBox>(u"DataCursorChannelNameComboBox");
  ASSERT_EQ(channels->Items()->Count(), 1);

  auto* added = m->ChannelManager()->GetObject(m->AddChannel());
  EXPECT_EQ(channels->Items()->Count(), 2);
  EXPECT_EQ(channels->ItemIndex(), 1) << "the new channel is selected";
  EXPECT_EQ(C<TiComponentEditorEdit>(u"ChannelNameEdit")->Text(), added->Name());
  EXPECT_GE(cursorChannel->Items()->IndexOf(added->Name()), 0) << "the cursor's channel list offers it";

  // The cursor shows the new channel; renaming the channel keeps it shown under its new name.
  TTestDriver::SelectItem(Shown<TiComponentEditorComboBox>(u"DataCursorChannelNameComboBox"), cursorChannel->Items()->IndexOf(added->Name()));
  EXPECT_EQ(Nth<TiPlotDataCursor>(m->DataCursorManager(), 0)->ChannelName(), added->Name());
  C<TiComponentEditorEdit>(u"ChannelNameEdit")->SetStringWithEvent(u"Force B");
  EXPECT_EQ(added->Name(), u"Force B");
  EXPECT_EQ(cursorChannel->Text(), u"Force B");

  // An axis renamed under the channel's and the limit's pickers.
  auto* axis = m->XAxisManager()->GetObject(0);
  const String oldName = axis->Name();
  EXPECT_EQ(C<TiComponentEditorComboBox>(u"ChannelXAxisNameComboBox")->Text(), oldName);
  EXPECT_EQ(C<TiComponentEditorComboBox>(u"LimitXAxisNameComboBox")->Text(), oldName);
  axis->SetName(u"Time");
  EXPECT_EQ(C<TiComponentEditorComboBox>(u"ChannelXAxisNameComboBox")->Text(), u"Time");
  EXPECT_EQ(C<TiComponentEditorComboBox>(u"LimitXAxisNameComboBox")->Text(), u"Time");
  EXPECT_EQ(C<TiComponentEditorComboBox>(u"DataViewGridXAxisNameComboBox")->Items()->IndexOf(oldName), -1);

  // Removing the channel takes it out of the list and out of the cursor's channel list.
  ClickOn(u"ChannelRemoveButton");
  EXPECT_EQ(m->ChannelManager()->Count(), 1);
  EXPECT_EQ(channels->Items()->Count(), 1);
  EXPECT_EQ(cursorChannel->Items()->IndexOf(u"Force B"), -1);
  EXPECT_EQ(cursorChannel->ItemIndex(), -1) << "the cursor's channel is gone";
  EXPECT_EQ(C<TLabel>(u"ChannelStatsPointCountDisplay")->Caption(), u"Click Refresh");

  // A channel removed by the program, not through the page, leaves the list too.
  m->ChannelManager()->GetObject(0)->Free();
  EXPECT_EQ(channels->Items()->Count(), 0);
  EXPECT_FALSE(C<TControl>(u"ChannelNameEdit")->Enabled());
}

TEST_F(PlotEditorTest, StatisticsShowTheSelectedChannelOnRefresh) {
  auto* channel = dynamic_cast<TiPlotChannel*>(Plot->Master()->ChannelManager()->GetObject(0));
  for (double x : {1.0, 2.0, 3.0}) channel->AddXY(x, x * 10);
  Open();
  EXPECT_EQ(C<TLabel>(u"ChannelStatsPointCountDisplay")->Caption(), u"Click Refresh");
  ClickOn(u"ChannelStatsRefreshButton");
  EXPECT_EQ(C<TLabel>(u"ChannelStatsPointCountDisplay")->Caption(), u"3");
  EXPECT_TRUE(C<TLabel>(u"ChannelStatsMemoryDisplay")->Caption().ends_with(u" Bytes"));
  // The Y values in the channel's Y axis's label format.
  EXPECT_EQ(C<TLabel>(u"ChannelStatsYMaxDisplay")->Caption(), channel->YAxis()->GetLabelText(30));
}

TEST_F(PlotEditorTest, CopyDefaultGivesTheCursorTheLabelFormat) {
  auto* axis = dynamic_cast<TiPlotAxis*>(Plot->Master()->XAxisManager()->GetObject(0));
  axis->SetLabelsFormatStyle(static_cast<decltype(axis->LabelsFormatStyle())>(3));
  axis->SetLabelsPrecision(7);
  Open();
  ASSERT_NE(static_cast<Integer>(axis->CursorFormatStyle()), 3);
  ClickOn(u"XAxisCursorCopyDefaultButton");
  EXPECT_EQ(static_cast<Integer>(axis->CursorFormatStyle()), 3);
  EXPECT_EQ(axis->CursorPrecision(), 7);
}

// On the Layout page the popup menu acts on the object last pressed on.
TEST_F(PlotEditorTest, LayoutMenuEditsTheObjectUnderThePointer) {
  TiPlotEditorForm* editor = Open();
  TiPlotMasterManager* m = Plot->Master();
  TPopupMenu* menu = editor->LayoutPopupMenu();
  auto item = [menu](Integer Index) { return menu->Items()->Items(Index); };
  ASSERT_EQ(menu->Items()->Count(), 9);
  EXPECT_EQ(item(0)->Caption(), u"XY-Axes Reverse");
  EXPECT_TRUE(item(1)->IsLine());

  editor->SetRightClickObject(m->LabelManager()->GetObject(0));
  menu->OnPopup(menu);
  EXPECT_FALSE(item(6)->Enabled()) << "the title label cannot be deleted";
  EXPECT_TRUE(item(8)->Enabled());

  m->AddXAxis();
  TiPlotObject* axis = m->XAxisManager()->GetObject(1);
  editor->SetRightClickObject(axis);
  menu->OnPopup(menu);
  EXPECT_TRUE(item(6)->Enabled());
  item(8)->Click();
  EXPECT_EQ(editor->PageControl()->ActivePage()->Name(), u"XAxesTabSheet");
  EXPECT_EQ(C<TiComponentEditorEdit>(u"XAxisNameEdit")->Text(), axis->Name());

  item(0)->Click();
  EXPECT_TRUE(m->XYAxesReverse());
}

// The Layout page's viewer shows the plot's own layout: the user turns to the page, drags the
// title's block onto the lower half of the X axis's row, and the plot's title now stands below
// the axis; a press on a block makes it the object the popup menu acts on.
TEST_F(PlotEditorTest, ADragOnTheLayoutPageRearrangesThePlot) {
  TiPlotEditorForm* editor = Open();
  TiPlotMasterManager* m = Plot->Master();
  TiPlotLayoutViewer* viewer = editor->LayoutViewer();
  ASSERT_EQ(viewer->Master(), m);
  EXPECT_EQ(viewer->LayoutManager(), m->LayoutManager());
  EXPECT_EQ(viewer->TranslationManager(), m->TranslationManager());

  // Narrowed by code while the page is hidden: the viewer must draw the title as it is now.
  auto* title = static_cast<TiPlotLabel*>(m->LabelManager()->GetObject(0));
  auto* xAxis = static_cast<TiPlotAxis*>(m->XAxisManager()->GetObject(0));
  title->SetStartStopPercent(0, 50);
  TTestDriver::ProcessMessages();
  TPageControl* pages = editor->PageControl();
  const TRect tab = pages->TabRect(1);
  TTestDriver::Click(pages, (tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
  TTestDriver::ProcessMessages();
  ASSERT_EQ(pages->ActivePage()->Name(), u"LayoutTabSheet");

  auto at = [](TiPlotObject* Object, double Fx, double Fy) {
    const TRect r = static_cast<TiPlotLayoutObject*>(Object)->LayoutRect();
    return TPoint(r.Left + static_cast<Integer>((r.Right - r.Left) * Fx),
                  r.Top + static_cast<Integer>((r.Bottom - r.Top) * Fy));
  };
  auto width = [](TiPlotObject* Object) { return static_cast<TiPlotLayoutObject*>(Object)->LayoutRect().Width(); };
  EXPECT_LT(width(title), width(xAxis) * 6 / 10);
  const Integer axisZ = xAxis->ZOrder();
  TTestDriver::Drag(viewer, at(title, 0.25, 0.5), at(xAxis, 0.5, 0.8));
  EXPECT_EQ(title->ZOrder(), axisZ);
  EXPECT_EQ(xAxis->ZOrder(), axisZ + 1);
  EXPECT_TRUE(title->Horizontal());
  EXPECT_EQ(title->StopPercent(), 100) << "taken into another row, the title spans it";

  const TPoint onAxis = at(xAxis, 0.5, 0.5);
  TTestDriver::Click(viewer, onAxis.X, onAxis.Y);
  TPopupMenu* menu = editor->LayoutPopupMenu();
  menu->OnPopup(menu);
  EXPECT_TRUE(menu->Items()->Items(6)->Enabled()) << "an axis can be deleted";
  menu->Items()->Items(8)->Click();
  EXPECT_EQ(pages->ActivePage()->Name(), u"XAxesTabSheet");
}

TEST_F(PlotEditorTest, AnXYPlotHidesTheLineChannelTabs) {
  Open();
  EXPECT_TRUE(C<TTabSheet>(u"ChannelBarTabSheet")->TabVisible());
  Plot->Master()->EditorForm()->Close();
  Plot->Master()->SetChannelClass(&PlotObjectClass<TiXYPlotChannel>);
  Open();
  EXPECT_FALSE(C<TTabSheet>(u"ChannelBarTabSheet")->TabVisible());
  EXPECT_FALSE(C<TTabSheet>(u"ChannelDigitalTabSheet")->TabVisible());
  EXPECT_FALSE(C<TControl>(u"ChannelFastDrawCheckBox")->Visible());
}

// The plot hears when its editor opens and closes; a closed stay-on-top editor is freed, and the
// next opening shows the pages the user left.
TEST_F(PlotEditorTest, OpeningAndClosingTellThePlotAndRememberThePages) {
  TObject* openedBy = nullptr;
  Integer closed = 0;
  Plot->OnAfterOpenEditor = [&](TObject* Sender) { openedBy = Sender; };
  Plot->OnAfterCloseEditor = [&](TObject*) { ++closed; };
  TiPlotEditorForm* editor = Open();
  EXPECT_EQ(openedBy, Plot->Master());
  editor->PageControl()->SetActivePage(C<TTabSheet>(u"LimitTabSheet"));
  editor->Close();
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Plot->Master()->EditorForm(), nullptr);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Open()->PageControl()->ActivePage()->Name(), u"LimitTabSheet");
  // The counters go with this test; the editor closes after it.
  Plot->OnAfterOpenEditor = nullptr;
  Plot->OnAfterCloseEditor = nullptr;
}

// A plot freed while its editor is open takes the editor with it.
TEST_F(PlotEditorTest, FreeingThePlotFreesItsOpenEditor) {
  Open();
  const Integer forms = Screen->CustomFormCount();
  delete Plot;
  Plot = nullptr;
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Screen->CustomFormCount(), forms - 1);
}

// The pages are laid out from their tables: on every page and tab, no control covers a sibling
// and every control lies inside its container, so every caption and field can be seen and reached.
TEST_F(PlotEditorTest, NoControlCoversAnotherOrLeavesItsContainer) {
  TiPlotEditorForm* editor = Open();
  // The tab sheet a control is shown on.
  auto sheetOf = [](TControl* Control) -> TTabSheet* {
    for (TWinControl* p = Control->Parent(); p != nullptr; p = p->Parent())
      if (auto* sheet = dynamic_cast<TTabSheet*>(p)) return sheet;
    return nullptr;
  };
  auto name = [](TControl* c) { return Utf8(c->Name().empty() ? c->Caption() : c->Name()); };
  for (Integer s = 0; s < editor->ComponentCount(); ++s) {
    auto* sheet = dynamic_cast<TTabSheet*>(editor->Components(s));
    if (sheet == nullptr || !sheet->TabVisible()) continue;
    for (TWinControl* p = sheet; p != nullptr; p = p->Parent())
      if (auto* shown = dynamic_cast<TTabSheet*>(p)) shown->PageControl()->SetActivePage(shown);
    TTestDriver::ProcessMessages();
    std::map<TWinControl*, std::vector<TControl*>> children;
    for (Integer i = 0; i < editor->ComponentCount(); ++i) {
      auto* control = dynamic_cast<TControl*>(editor->Components(i));
      // Sheets of one page control share its page area by design.
      if (control == nullptr || !control->Visible() || control->Parent() == nullptr ||
          dynamic_cast<TTabSheet*>(control) != nullptr || sheetOf(control) != sheet)
        continue;
      children[control->Parent()].push_back(control);
    }
    for (const auto& [parent, controls] : children) {
      const TRect client = parent->ClientRect();
      for (std::size_t i = 0; i < controls.size(); ++i) {
        const TRect a = controls[i]->BoundsRect();
        EXPECT_TRUE(a.Left >= client.Left && a.Top >= client.Top && a.Right <= client.Right &&
                    a.Bottom <= client.Bottom)
            << name(controls[i]) << " leaves " << name(parent);
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
          const TRect b = controls[j]->BoundsRect();
          EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
              << name(controls[i]) << " and " << name(controls[j]) << " overlap in " << name(parent);
        }
      }
    }
  }
}

// A stay-on-top editor shows the plot as it is now whenever the user comes back to it.
TEST_F(PlotEditorTest, AStayOnTopEditorRefreshesWhenActivated) {
  TiPlotEditorForm* editor = Open();
  auto* axis = dynamic_cast<TiPlotAxis*>(Plot->Master()->XAxisManager()->GetObject(0));
  Form->SetFocus();
  TTestDriver::ProcessMessages();
  axis->SetMin(42);
  EXPECT_NE(C<TiComponentEditorEdit>(u"XAxisMinEdit")->AsFloat(), 42);
  editor->SetFocus();
  TTestDriver::ProcessMessages();
  EXPECT_EQ(C<TiComponentEditorEdit>(u"XAxisMinEdit")->AsFloat(), 42);
}

// The colour dialog a picker opens starts on the object's colour: a basic colour is picked among
// the basic ones, any other shows picked among the custom ones, and OK keeps it.
TEST_F(PlotEditorTest, TheColourDialogStartsOnTheObjectsColour) {
  const struct {
    TColor Colour;
    const char16_t* Boxes;
    Integer Index;
  } cases[] = {{clLime, u"BasicColors", 18}, {static_cast<TColor>(0x3E3E3E), u"CustomColors", 0}};
  for (const auto& c : cases) {
    Plot->GetChannel(0)->SetColor(c.Colour);
    Open();
    auto* picker = Shown<TiComponentEditorColorPicker>(u"ChannelColorPicker");
    ASSERT_EQ(picker->Color(), c.Colour);
    Integer picked = -1;
    COLORREF shown = 0;
    QueueDialogStep([&](TForm* dialog) {
      auto* boxes = TTestDriver::Find<TColorBoxes>(dialog, c.Boxes);
      picked = boxes->ItemIndex();
      if (picked >= 0) shown = static_cast<COLORREF>(boxes->Colors(picked));
      TControl* ok = TTestDriver::Find<TControl>(dialog, u"OKButton");
      TTestDriver::Click(ok, ok->Width() / 2, ok->Height() / 2);
    });
    TTestDriver::Click(picker, picker->Width() - 5, picker->Height() / 2);  // its "..." button
    EXPECT_EQ(picked, c.Index) << UTF8Encode(c.Boxes);
    EXPECT_EQ(shown, static_cast<COLORREF>(c.Colour)) << UTF8Encode(c.Boxes);
    EXPECT_EQ(Plot->GetChannel(0)->Color(), c.Colour);
  }
}
