#include "charting/plot/iPlotComponent.h"

#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/graphics/Colors.h"

// Each expansion starts with a dot because it continues the builder chain in StaticClassInfo, and
// it needs the alias C from there. The literal and the stringised kind join into one name: for
// Channel the first entry becomes u"OnMouseDownChannel", bound to &C::OnMouseDownChannel. A kind
// listed here must therefore have all eight event members in the header.
#define I_PLOT_KIND_EVENTS(Kind)                                       \
  .Property(u"OnMouseDown" #Kind, &C::OnMouseDown##Kind)               \
      .Property(u"OnMouseMove" #Kind, &C::OnMouseMove##Kind)           \
      .Property(u"OnMouseUp" #Kind, &C::OnMouseUp##Kind)               \
      .Property(u"OnClick" #Kind, &C::OnClick##Kind)                   \
      .Property(u"OnDblClick" #Kind, &C::OnDblClick##Kind)             \
      .Property(u"OnMouseWheel" #Kind, &C::OnMouseWheel##Kind)         \
      .Property(u"OnPopupMenu" #Kind, &C::OnPopupMenu##Kind)           \
      .Property(u"OnGetMouseCursor" #Kind, &C::OnGetMouseCursor##Kind)

// The empty u"" prefix makes the stringised name a UTF-16 literal, so the published name cannot
// drift from the member's name.
#define I_PLOT_EVENT(Name) .Property(u"" #Name, &C::Name)

// The table is a function-local static, so it is built on the first call and every later call
// returns a reference to the same object.
const TClassInfo& TiPlotComponent::StaticClassInfo() {
  // The lambda is called on the spot, which lets registration and the whole builder chain run
  // inside the one-time initialisation.
  static const TClassInfo info = [] {
    // Runs before the builder starts, so the plot's types are registered by the time the
    // properties below are added.
    RegisterPlotTypes();
    using C = TiPlotComponent;
    // Idents and Default qualify the Property or Redeclare entry just before them, so a new entry
    // must not be put between a property and its qualifiers. Redeclare takes only a name, since
    // the accessors come from the base class. The defaults repeat starting values set elsewhere,
    // for example 500 for HintsPause and FHintsPause, or ibsLowered for BorderStyle here and in
    // the constructor; change such pairs together.
    return TClassBuilder<C, TiCustomComponent>(u"TiPlotComponent")
        .Property(u"BackGroundColor", &C::BackGroundColor, &C::SetBackGroundColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clBlack)
        .Property(u"BorderStyle", &C::BorderStyle, &C::SetBorderStyle)
        .Default(ibsLowered)
        .Redeclare(u"AutoFrameRate")
        .Default(true)
        .Redeclare(u"TabStop")
        .Default(false)
        .Redeclare(u"TabOrder")
        .Default(-1)
        .Redeclare(u"Align")
        .Redeclare(u"OnResize")
        .Property(u"DataViewZHorz", &C::DataViewZHorz, &C::SetDataViewZHorz)
        .Property(u"DataViewZVert", &C::DataViewZVert, &C::SetDataViewZVert)
        .Property(u"XYAxesReverse", &C::XYAxesReverse, &C::SetXYAxesReverse)
        .Default(false)
        .Property(u"UserCanEditObjects", &C::UserCanEditObjects, &C::SetUserCanEditObjects)
        .Default(true)
        .Property(u"UserCanAddRemoveChannels", &C::UserCanAddRemoveChannels, &C::SetUserCanAddRemoveChannels)
        .Default(false)
        .Property(u"OuterMarginLeft", &C::OuterMarginLeft, &C::SetOuterMarginLeft)
        .Default(5)
        .Property(u"OuterMarginTop", &C::OuterMarginTop, &C::SetOuterMarginTop)
        .Default(5)
        .Property(u"OuterMarginRight", &C::OuterMarginRight, &C::SetOuterMarginRight)
        .Default(5)
        .Property(u"OuterMarginBottom", &C::OuterMarginBottom, &C::SetOuterMarginBottom)
        .Default(5)
        .Property(u"TitleText", &C::TitleText, &C::SetTitleText)
        .Property(u"TitleVisible", &C::TitleVisible, &C::SetTitleVisible)
        .Default(true)
        .Property(u"TitleFont", &C::TitleFont, &C::SetTitleFont)
        .Property(u"TitleMargin", &C::TitleMargin, &C::SetTitleMargin)
        .Property(u"HintsShow", &C::HintsShow, &C::SetHintsShow)
        .Default(true)
        .Property(u"HintsPause", &C::HintsPause, &C::SetHintsPause)
        .Default(500)
        .Property(u"HintsHidePause", &C::HintsHidePause, &C::SetHintsHidePause)
        .Default(2500)
        .Property(u"HintsFont", &C::HintsFont, &C::SetHintsFont)
        .Property(u"EditorFormStyle", &C::EditorFormStyle, &C::SetEditorFormStyle)
        .Property(u"CopyToClipBoardFormat", &C::CopyToClipBoardFormat, &C::SetCopyToClipBoardFormat)
        .Property(u"ClipAnnotationsToAxes", &C::ClipAnnotationsToAxes, &C::SetClipAnnotationsToAxes)
        .Property(u"BackGroundGradientEnabled", &C::BackGroundGradientEnabled, &C::SetBackGroundGradientEnabled)
        .Property(u"BackGroundGradientDirection", &C::BackGroundGradientDirection, &C::SetBackGroundGradientDirection)
        .Property(u"BackGroundGradientStartColor", &C::BackGroundGradientStartColor, &C::SetBackGroundGradientStartColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Property(u"BackGroundGradientStopColor", &C::BackGroundGradientStopColor, &C::SetBackGroundGradientStopColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Property(u"AnnotationDefaultFont", &C::AnnotationDefaultFont, &C::SetAnnotationDefaultFont)
        .Property(u"AnnotationDefaultBrushStlye", &C::AnnotationDefaultBrushStlye, &C::SetAnnotationDefaultBrushStlye)
        .Property(u"AnnotationDefaultBrushColor", &C::AnnotationDefaultBrushColor, &C::SetAnnotationDefaultBrushColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Property(u"AnnotationDefaultPenStlye", &C::AnnotationDefaultPenStlye, &C::SetAnnotationDefaultPenStlye)
        .Property(u"AnnotationDefaultPenColor", &C::AnnotationDefaultPenColor, &C::SetAnnotationDefaultPenColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Property(u"AnnotationDefaultPenWidth", &C::AnnotationDefaultPenWidth, &C::SetAnnotationDefaultPenWidth)
        .Property(u"AnnotationDefaultReference", &C::AnnotationDefaultReference, &C::SetAnnotationDefaultReference)
        .Property(u"AnnotationDefaultReferencePositionX", &C::AnnotationDefaultReferencePositionX,
                  &C::SetAnnotationDefaultReferencePositionX)
        .Property(u"AnnotationDefaultReferencePositionY", &C::AnnotationDefaultReferencePositionY,
                  &C::SetAnnotationDefaultReferencePositionY)
        .Property(u"AnnotationDefaultReferenceSizeX", &C::AnnotationDefaultReferenceSizeX,
                  &C::SetAnnotationDefaultReferenceSizeX)
        .Property(u"AnnotationDefaultReferenceSizeY", &C::AnnotationDefaultReferenceSizeY,
                  &C::SetAnnotationDefaultReferenceSizeY)
        .Property(u"PrintOrientation", &C::PrintOrientation, &C::SetPrintOrientation)
        .Default(poLandscape)
        .Property(u"PrintMarginLeft", &C::PrintMarginLeft, &C::SetPrintMarginLeft)
        .Property(u"PrintMarginTop", &C::PrintMarginTop, &C::SetPrintMarginTop)
        .Property(u"PrintMarginRight", &C::PrintMarginRight, &C::SetPrintMarginRight)
        .Property(u"PrintMarginBottom", &C::PrintMarginBottom, &C::SetPrintMarginBottom)
        .Property(u"PrintShowDialog", &C::PrintShowDialog, &C::SetPrintShowDialog)
        .Default(true)
        .Property(u"PrintDocumentName", &C::PrintDocumentName, &C::SetPrintDocumentName)
        .Property(u"PrinterName", &C::PrinterName, &C::SetPrinterName)
        .Property(u"DefaultSaveImageDirectory", &C::DefaultSaveImageDirectory, &C::SetDefaultSaveImageDirectory)
        .Property(u"DefaultPropertyDirectory", &C::DefaultPropertyDirectory, &C::SetDefaultPropertyDirectory)
        .Property(u"DefaultDataDirectory", &C::DefaultDataDirectory, &C::SetDefaultDataDirectory)
        .Property(u"DefaultAnnotationDirectory", &C::DefaultAnnotationDirectory, &C::SetDefaultAnnotationDirectory)
        .Property(u"DefaultSaveImageFormat", &C::DefaultSaveImageFormat, &C::SetDefaultSaveImageFormat)
        .Property(u"DifferentialPropertySave", &C::DifferentialPropertySave, &C::SetDifferentialPropertySave)
        .Default(false)
        .Property(u"DataFileColumnSeparator", &C::DataFileColumnSeparator, &C::SetDataFileColumnSeparator)
        .Default(ipdfcsTab)
        .Property(u"DataFileFormat", &C::DataFileFormat, &C::SetDataFileFormat)
        .Property(u"LogFileName", &C::LogFileName, &C::SetLogFileName)
        .Property(u"LogBufferSize", &C::LogBufferSize, &C::SetLogBufferSize)
        .Default(0)
        // clang-format off
        I_PLOT_KIND_EVENTS(Channel) I_PLOT_KIND_EVENTS(XAxis) I_PLOT_KIND_EVENTS(YAxis)
        I_PLOT_KIND_EVENTS(DataCursor) I_PLOT_KIND_EVENTS(DataView) I_PLOT_KIND_EVENTS(Legend)
        I_PLOT_KIND_EVENTS(Limit) I_PLOT_KIND_EVENTS(Annotation)
        I_PLOT_EVENT(OnGetMouseCursorTable)
        I_PLOT_EVENT(OnGotFocusChannel) I_PLOT_EVENT(OnGotFocusXAxis) I_PLOT_EVENT(OnGotFocusYAxis)
        I_PLOT_EVENT(OnGotFocusDataCursor) I_PLOT_EVENT(OnGotFocusDataView) I_PLOT_EVENT(OnGotFocusLegend)
        I_PLOT_EVENT(OnGotFocusAnnotation)
        I_PLOT_EVENT(OnLostFocusChannel) I_PLOT_EVENT(OnLostFocusXAxis) I_PLOT_EVENT(OnLostFocusYAxis)
        I_PLOT_EVENT(OnLostFocusDataCursor) I_PLOT_EVENT(OnLostFocusDataView) I_PLOT_EVENT(OnLostFocusLegend)
        I_PLOT_EVENT(OnLostFocusAnnotation)
        I_PLOT_EVENT(OnAddChannel) I_PLOT_EVENT(OnAddXAxis) I_PLOT_EVENT(OnAddYAxis) I_PLOT_EVENT(OnAddDataCursor)
        I_PLOT_EVENT(OnAddDataView) I_PLOT_EVENT(OnAddLegend) I_PLOT_EVENT(OnAddLimit) I_PLOT_EVENT(OnAddTable)
        I_PLOT_EVENT(OnAddAnnotation)
        I_PLOT_EVENT(OnRemoveChannel) I_PLOT_EVENT(OnRemoveXAxis) I_PLOT_EVENT(OnRemoveYAxis)
        I_PLOT_EVENT(OnRemoveDataCursor) I_PLOT_EVENT(OnRemoveDataView) I_PLOT_EVENT(OnRemoveLegend)
        I_PLOT_EVENT(OnRemoveLimit) I_PLOT_EVENT(OnRemoveTable) I_PLOT_EVENT(OnRemoveAnnotation)
        I_PLOT_EVENT(OnMouseDownDataPoint) I_PLOT_EVENT(OnMouseMoveDataPoint) I_PLOT_EVENT(OnMouseUpDataPoint)
        I_PLOT_EVENT(OnClickDataPoint) I_PLOT_EVENT(OnDblClickDataPoint) I_PLOT_EVENT(OnDataPointMoved)
        I_PLOT_EVENT(OnDataCursorChange)
        I_PLOT_EVENT(OnXAxisMinChange) I_PLOT_EVENT(OnXAxisSpanChange) I_PLOT_EVENT(OnXAxisMinSpanChange)
        I_PLOT_EVENT(OnXAxisMinSpanChangeFinished) I_PLOT_EVENT(OnXAxisCustomizeLabel)
        I_PLOT_EVENT(OnYAxisMinChange) I_PLOT_EVENT(OnYAxisSpanChange) I_PLOT_EVENT(OnYAxisMinSpanChange)
        I_PLOT_EVENT(OnYAxisMinSpanChangeFinished) I_PLOT_EVENT(OnYAxisCustomizeLabel)
        I_PLOT_EVENT(OnDataCursorCustomizeHint) I_PLOT_EVENT(OnXAxisCustomizeHint) I_PLOT_EVENT(OnYAxisCustomizeHint)
        I_PLOT_EVENT(OnDataPointCustomizeHint) I_PLOT_EVENT(OnToolBarCustomizeHint)
        I_PLOT_EVENT(OnToolBarButtonClick) I_PLOT_EVENT(OnBeforeToolBarButtonClick)
        I_PLOT_EVENT(OnLimitLine1PositionChange) I_PLOT_EVENT(OnLimitLine2PositionChange)
        I_PLOT_EVENT(OnBeforePrint) I_PLOT_EVENT(OnBeforePrintPage) I_PLOT_EVENT(OnAfterPrint)
        I_PLOT_EVENT(OnBeforeLoadProperties) I_PLOT_EVENT(OnAfterLoadProperties) I_PLOT_EVENT(OnAfterSaveProperties)
        I_PLOT_EVENT(OnAfterLoadData) I_PLOT_EVENT(OnAfterSaveData) I_PLOT_EVENT(OnAfterPaint)
        I_PLOT_EVENT(OnAfterOpenEditor) I_PLOT_EVENT(OnAfterCloseEditor) I_PLOT_EVENT(OnBeforeZoomBox)
        I_PLOT_EVENT(OnBeforeDataCursorUpdate)
        I_PLOT_EVENT(OnAnnotationCoordinatesChange) I_PLOT_EVENT(OnAnnotationMoveUser)
        I_PLOT_EVENT(OnAnnotationResizeUser) I_PLOT_EVENT(OnAnnotationCoordinatesChangeFinished)
        // clang-format on
        .Build();
  }();
  return info;
}

#undef I_PLOT_KIND_EVENTS
#undef I_PLOT_EVENT

// The two fonts are made in the initialiser list because their property setters assign into an
// existing font and do not create one.
TiPlotComponent::TiPlotComponent(TComponent* AOwner)
    : TiCustomComponent(AOwner),
      FHintsFont(std::make_unique<TFont>()),
      FAnnotationDefaultFont(std::make_unique<TFont>()) {
  // Keeps the position the base class gave and sets a starting size of 500 by 200. FMaster is
  // still null here and in the setters that follow, so nothing they reach may use the master.
  SetBounds(Left(), Top(), 500, 200);
  SetBackGroundColor(clBlack);
  SetBorderStyle(ibsLowered);
  SetUpdateFrameRate(60);
  SetAutoFrameRate(true);
  SetTabStop(false);
  // The master gets the plot itself, so it is made after the base settings. Its notification
  // handlers are attached only afterwards, so nothing that happens inside its own constructor
  // reaches the handlers below.
  FMaster = std::make_unique<TiPlotMasterManager>(this);
  FMaster->OnChange = TNotifyEvent(this, &TiPlotComponent::DoObjectChange);
  FMaster->OnRemove = TNotifyEvent(this, &TiPlotComponent::DoObjectRemove);
  FMaster->OnInsert = TNotifyEvent(this, &TiPlotComponent::DoObjectInsert);
  // This path repaints at once through ForceRepaint, while OnChange goes to DoObjectChange, which
  // only requests a repaint.
  FMaster->OnInvalidateNow = TNotifyEvent(this, &TiPlotComponent::ForceRepaintNow);
  // The menu is a component owned by the plot, so the base class frees it and the destructor here
  // must not.
  FPopupMenu = new TPopupMenu(this);
  FImageList0 = std::make_unique<TCustomImageList>(24, 24);
  FImageList1 = std::make_unique<TCustomImageList>(24, 24);
  FImageList2 = std::make_unique<TCustomImageList>(24, 24);
  // Matches the white default brush and pen colours in the header; AddAnnotation hands this font
  // to each new annotation.
  FAnnotationDefaultFont->SetColor(clWhite);
  // The base class's internal timer drives the hints; without this link HintTimer would not be
  // called by it.
  OnInternalTimer = TNotifyEvent(this, &TiPlotComponent::HintTimer);
}

// Takes the plot apart while its own members are still alive, because plot objects call back into
// the plot as they are destroyed.
TiPlotComponent::~TiPlotComponent() {
  // Drops the pressed object first, so no pointer to it outlives the objects freed below.
  FMouseDownObject = nullptr;
  FAxesCollisionList.clear();
  // Must come before the reset, since the object manager belongs to the master and cannot be
  // reached afterwards.
  FMaster->ObjectManager()->ShutDownSetup();
  // FMaster is the first data member, so left to itself it would be destroyed last, after the hint
  // data and the other members that ForgetMouseObject works with. Resetting it here destroys the
  // objects while those members still exist. reset() nulls the pointer before it deletes the
  // manager, so code called back during the destruction finds Master() null.
  FMaster.reset();
}

// Runs once the component has been read from its form. The base class goes first, then the layout
// manager is switched on, and EndUpdate comes last so that updating resumes with the layout
// manager already enabled.
void TiPlotComponent::Loaded() {
  TiCustomComponent::Loaded();
  FMaster->LayoutManager()->SetEnabled(true);
  EndUpdate();
}

// ---- per-kind operations ---------------------------------------------------------------------

#define I_PLOT_KIND_OPERATIONS(Kind, Kinds, Class, Manager)                                         \
  Integer TiPlotComponent::Add##Kind() { return FMaster->Add##Kind(); }                             \
  void TiPlotComponent::Delete##Kind(Integer Index) {                                               \
    FMaster->Manager()->GetObject(Index)->Free();                                                   \
    ForceRepaint();                                                                                 \
  }                                                                                                 \
  void TiPlotComponent::RemoveAll##Kinds() {                                                        \
    FMaster->Manager()->Clear();                                                                    \
    ForceRepaint();                                                                                 \
  }                                                                                                 \
  Integer TiPlotComponent::Kind##Count() const { return FMaster->Manager()->Count(); }              \
  Class* TiPlotComponent::Get##Kind(Integer Index) const { return FMaster->Manager()->GetItem(Index); } \
  Integer TiPlotComponent::Get##Kind##IndexByName(const String& Value) const {                      \
    return FMaster->Manager()->GetIndexByName(Value);                                               \
  }                                                                                                 \
  Class* TiPlotComponent::Get##Kind##ByName(const String& Value) const {                            \
    return dynamic_cast<Class*>(FMaster->Manager()->GetObjectByName(Value));                        \
  }

// Each line defines the seven members of one kind. Delete and RemoveAll repaint at once, while Add
// only returns the master's index. Delete passes Index on unchecked, so it must name an existing
// object. The ByName lookups end in a dynamic_cast, so a name that is not found gives nullptr.
// Annotations and labels are written out below because they differ: new annotations take the
// plot's defaults, and label 0 is protected.
I_PLOT_KIND_OPERATIONS(Channel, Channels, TiPlotChannelCustom, ChannelManager)
I_PLOT_KIND_OPERATIONS(DataView, DataViews, TiPlotDataView, DataViewManager)
I_PLOT_KIND_OPERATIONS(DataCursor, DataCursors, TiPlotDataCursor, DataCursorManager)
I_PLOT_KIND_OPERATIONS(XAxis, XAxes, TiPlotXAxis, XAxisManager)
I_PLOT_KIND_OPERATIONS(YAxis, YAxes, TiPlotYAxis, YAxisManager)
I_PLOT_KIND_OPERATIONS(Legend, Legends, TiPlotLegend, LegendManager)
I_PLOT_KIND_OPERATIONS(Table, Tables, TiPlotTable, TableManager)
I_PLOT_KIND_OPERATIONS(ToolBar, ToolBars, TiPlotToolBar, ToolBarManager)
I_PLOT_KIND_OPERATIONS(Limit, Limits, TiPlotLimit, LimitManager)
#undef I_PLOT_KIND_OPERATIONS

Integer TiPlotComponent::AddAnnotation() {
  // The index is needed twice: to fetch the new object for styling and as the result.
  const Integer index = FMaster->AddAnnotation();
  TiPlotAnnotation* annotation = GetAnnotation(index);
  // The defaults are applied once, at creation. The AnnotationDefault* setters only store their
  // value, so changing one later affects annotations added afterwards and leaves existing ones as
  // they are.
  annotation->SetBrushStyle(FAnnotationDefaultBrushStlye);
  annotation->SetBrushColor(FAnnotationDefaultBrushColor);
  annotation->SetPenStyle(FAnnotationDefaultPenStlye);
  annotation->SetPenColor(FAnnotationDefaultPenColor);
  annotation->SetPenWidth(FAnnotationDefaultPenWidth);
  // With untouched defaults this passes iprtDataView, and the four individual position and size
  // references below pass ipriAuto.
  annotation->SetReference(FAnnotationDefaultReference);
  annotation->SetReferencePositionX(FAnnotationDefaultReferencePositionX);
  annotation->SetReferencePositionY(FAnnotationDefaultReferencePositionY);
  annotation->SetReferenceSizeX(FAnnotationDefaultReferenceSizeX);
  annotation->SetReferenceSizeY(FAnnotationDefaultReferenceSizeY);
  // The plot keeps ownership of the default font; get() lends the pointer without giving it away.
  annotation->SetFont(FAnnotationDefaultFont.get());
  return index;
}

// Index goes to the manager unchecked and the result is used directly, so it must be from 0 to
// AnnotationCount() - 1. The object is freed through its own Free, which also takes it off the
// manager's list.
void TiPlotComponent::DeleteAnnotation(Integer Index) {
  FMaster->AnnotationManager()->GetObject(Index)->Free();
  ForceRepaint();
}

void TiPlotComponent::RemoveAllAnnotations() {
  FMaster->AnnotationManager()->Clear();
  ForceRepaint();
}

Integer TiPlotComponent::AnnotationCount() const { return FMaster->AnnotationManager()->Count(); }

TiPlotAnnotation* TiPlotComponent::GetAnnotation(Integer Index) const {
  return FMaster->AnnotationManager()->GetItem(Index);
}

// The index holds only until the list changes, so look it up again after annotations are removed.
Integer TiPlotComponent::GetAnnotationIndexByName(const String& Value) const {
  return FMaster->AnnotationManager()->GetIndexByName(Value);
}

// The manager returns the general object type. The cast brings it back to an annotation and turns
// a failed lookup into nullptr.
TiPlotAnnotation* TiPlotComponent::GetAnnotationByName(const String& Value) const {
  return dynamic_cast<TiPlotAnnotation*>(FMaster->AnnotationManager()->GetObjectByName(Value));
}

// On a plot without labels the first one added takes index 0 and so becomes the title that the
// Title* properties read and write.
Integer TiPlotComponent::AddLabel() { return FMaster->AddLabel(); }

// Unlike DeleteAnnotation, this does not call ForceRepaint itself.
void TiPlotComponent::DeleteLabel(Integer Index) {
  // The test comes before any lookup, so index 0 raises even when the plot has no labels, and the
  // title is untouched.
  if (Index == 0) throw Exception(u"Label Index 0 can not be Deleted (Resevered for Title)");
  FMaster->LabelManager()->GetObject(Index)->Free();
}

// Frees whatever is at index 1 until one label is left. With four labels it runs three times, and
// each time the next label moves down to index 1. The loop ends only because Free takes the label
// off the list at once, which must also hold while a message is being handled and the destruction
// itself is put off.
void TiPlotComponent::RemoveAllLabels() {
  while (FMaster->LabelManager()->Count() > 1) FMaster->LabelManager()->GetObject(1)->Free();
}

Integer TiPlotComponent::LabelCount() const { return FMaster->LabelManager()->Count(); }

TiPlotLabel* TiPlotComponent::GetLabel(Integer Index) const { return FMaster->LabelManager()->GetItem(Index); }

// The search includes the title, so a result of 0 is a valid match and must not be passed on to
// DeleteLabel.
Integer TiPlotComponent::GetLabelIndexByName(const String& Value) const {
  return FMaster->LabelManager()->GetIndexByName(Value);
}

TiPlotLabel* TiPlotComponent::GetLabelByName(const String& Value) const {
  return dynamic_cast<TiPlotLabel*>(FMaster->LabelManager()->GetObjectByName(Value));
}

// ---- title: label 0 --------------------------------------------------------------------------

TiPlotLabel* TiPlotComponent::Title() const { return LabelCount() > 0 ? GetLabel(0) : nullptr; }

String TiPlotComponent::TitleText() const { return Title() ? Title()->Caption() : String(); }

// Title() is looked up on each call and not cached, so the text goes to whichever label is first
// at that moment.
void TiPlotComponent::SetTitleText(const String& Value) {
  if (Title()) Title()->SetCaption(Value);
}

// Without labels this reads false, although the published default is true.
bool TiPlotComponent::TitleVisible() const { return Title() ? Title()->Visible() : false; }

void TiPlotComponent::SetTitleVisible(bool Value) {
  if (Title()) Title()->SetVisible(Value);
}

// Falls back to the control's own font so that callers need not handle a missing title. A caller
// that then modifies the returned font changes the control's font, whereas SetTitleFont without a
// title changes nothing.
TFont* TiPlotComponent::TitleFont() const { return Title() ? Title()->Font() : Font(); }

void TiPlotComponent::SetTitleFont(TFont* Value) {
  if (Title()) Title()->SetFont(Value);
}

double TiPlotComponent::TitleMargin() const { return Title() ? Title()->MarginBottom() : 0; }

// The title margin is the label's bottom margin only; its other margins are not touched from here.
void TiPlotComponent::SetTitleMargin(double Value) {
  if (Title()) Title()->SetMarginBottom(Value);
}

// ---- properties ------------------------------------------------------------------------------

bool TiPlotComponent::XYAxesReverse() const { return FMaster->LayoutManager()->XYAxesReverse(); }

// An unchanged value returns early, so setting the same direction again costs no repaint.
void TiPlotComponent::SetBackGroundGradientDirection(TiFillDirection Value) {
  if (Value == FBackGroundGradientDirection) return;
  FBackGroundGradientDirection = Value;
  RequestRepaint();
}

// The plot holds no copy of these orders. They live on the layout manager's horizontal and
// vertical data view entries, so reads and writes go straight there.
Integer TiPlotComponent::DataViewZHorz() const { return FMaster->LayoutManager()->DataViewHorz()->ZOrder(); }
void TiPlotComponent::SetDataViewZHorz(Integer Value) { FMaster->LayoutManager()->DataViewHorz()->SetZOrder(Value); }
Integer TiPlotComponent::DataViewZVert() const { return FMaster->LayoutManager()->DataViewVert()->ZOrder(); }
void TiPlotComponent::SetDataViewZVert(Integer Value) { FMaster->LayoutManager()->DataViewVert()->SetZOrder(Value); }

// ---- layout operations -----------------------------------------------------------------------

void TiPlotComponent::DisableLayoutManager() { FMaster->LayoutManager()->SetEnabled(false); }
void TiPlotComponent::EnableLayoutManager() { FMaster->LayoutManager()->SetEnabled(true); }

// Ends with the layout manager enabled even if it was disabled before the call, so do not use it
// inside a stretch that relies on the layout being off.
void TiPlotComponent::RefreshLayoutManager() {
  DisableLayoutManager();
  EnableLayoutManager();
}

// The painted bitmap itself is not used; the call is made for the rectangles that painting
// computes, and it costs a full paint.
void TiPlotComponent::ReCalcLayout() { PaintToBitmap(); }

// ---- object notifications --------------------------------------------------------------------

void TiPlotComponent::DoObjectInsert(TObject* Sender) {
  // FireKindEvent uses the object's kind as the index into this table, so the entries must stay in
  // the order of TiPlotObjectKind. Kind value 3, for example, fires OnAddDataCursor. Values of 9
  // and above fall outside the table and fire nothing. Toolbars and labels have no entry because
  // they have no such event.
  static constexpr TiPlotObjectEvent TiPlotComponent::* events[] = {
      &TiPlotComponent::OnAddChannel,    &TiPlotComponent::OnAddXAxis,    &TiPlotComponent::OnAddYAxis,
      &TiPlotComponent::OnAddDataCursor, &TiPlotComponent::OnAddDataView, &TiPlotComponent::OnAddLegend,
      &TiPlotComponent::OnAddLimit,      &TiPlotComponent::OnAddAnnotation, &TiPlotComponent::OnAddTable};
  FireKindEvent(Sender, events);
}

void TiPlotComponent::DoObjectRemove(TObject* Sender) {
  // Must keep the same order as the table in DoObjectInsert. The index passed to the handler is
  // the one the object still holds, so the program can fetch it one last time; indexes after it
  // may change once it is gone.
  static constexpr TiPlotObjectEvent TiPlotComponent::* events[] = {
      &TiPlotComponent::OnRemoveChannel,    &TiPlotComponent::OnRemoveXAxis,    &TiPlotComponent::OnRemoveYAxis,
      &TiPlotComponent::OnRemoveDataCursor, &TiPlotComponent::OnRemoveDataView, &TiPlotComponent::OnRemoveLegend,
      &TiPlotComponent::OnRemoveLimit,      &TiPlotComponent::OnRemoveAnnotation, &TiPlotComponent::OnRemoveTable};
  FireKindEvent(Sender, events);
}

// The sender is ignored because a change to one object repaints the whole plot.
void TiPlotComponent::DoObjectChange(TObject*) { RequestRepaint(); }

// ---- axis collisions -------------------------------------------------------------------------

void TiPlotComponent::ClearAxesCollisions() { FAxesCollisionList.clear(); }

// Stores the rectangle without testing it, which lets a caller reserve an area that later labels
// have to avoid.
void TiPlotComponent::AddAxesCollisionRect(const TRect& Rect) {
  auto stored = std::make_unique<TiPlotRectObject>();
  stored->ARect = Rect;
  FAxesCollisionList.push_back(std::move(stored));
}

// The test also reserves: a true result has already stored Rect, so checking the same non-empty
// rectangle twice gives false the second time. With an empty list the loop does not run, and the
// first rectangle is accepted wherever it lies.
bool TiPlotComponent::CheckAxesCollision(const TRect& Rect) {
  // Without a data view this is an empty rectangle. The containment test below then fails for a
  // non-empty Rect, so only the first such rectangle is accepted until the list is cleared.
  const TRect view = DataViewCount() > 0 ? GetDataView(0)->DrawRect() : TRect();
  for (const auto& stored : FAxesCollisionList) {
    TRect overlap;
    // Rectangles that only share an edge do not intersect. With 60..90 stored across, a label at
    // 85..115 on the same line is refused, while one at 90..120 passes this test.
    if (IntersectRect(overlap, Rect, stored->ARect)) return false;
    TRect united;
    UnionRect(united, Rect, view);
    // The union equals the view only when Rect adds nothing to it, that is, when Rect lies inside.
    // For a view spanning 50..450, a label at 430..460 stretches the union to 460 and is refused.
    if (united != view) return false;
  }
  // Reached only when no stored rectangle objected, so a refused label leaves the list unchanged
  // and does not block later ones.
  AddAxesCollisionRect(Rect);
  return true;
}
