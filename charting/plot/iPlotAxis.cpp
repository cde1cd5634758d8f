// The axis's property table, construction, stream entries and reference-axis lookups.

#include "charting/plot/iPlotAxis.h"

#include "charting/plot/iPlot.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Colors.h"
#include "platform/system/StringUtils.h"

namespace {

// Runs the enum registrations a single time: the lambda initialises a function-local static, so
// the first call does the work and later calls pass straight through. TiPlotAxis::StaticClassInfo
// calls it before it builds the property table.
void RegisterAxisTypes() {
  static const bool registered = [] {
    RegisterPlotTypes();
    // Only names are passed, so a name's place in the list is what ties it to its enumerator.
    // iptsScrollSmooth stands fourth here and is the fourth enumerator in the header, value 3. An
    // enumerator added or moved in one place has to be added or moved in the other, or the later
    // names shift by one.
    RegisterEnum<TiPlotTrackingStyle>({u"iptsScaleMinMax", u"iptsScaleMax", u"iptsScaleMin", u"iptsScrollSmooth",
                                       u"iptsScrollPage", u"iptsExpandCollapse", u"iptsExpandCollapseFast",
                                       u"iptsExpandMinMax"});
    RegisterEnum<TiPlotTrackingIncrementStyle>({u"iptisMinimum", u"iptisMajor", u"iptisMinor"});
    RegisterEnum<TiPlotAlignFirstStyle>({u"ipafsMin", u"ipafsMax", u"ipafsAuto", u"ipafsNone"});
    RegisterEnum<TiPlotScaleType>({u"ipstLinear", u"ipstLog10"});
    RegisterEnum<TiPlotAxisMode>({u"ipamScroll", u"ipamZoom"});
    RegisterEnum<TiPlotTextFormat>(
        {u"iptfValue", u"iptfExponent", u"iptfPrefix", u"iptfDateTime", u"iptfPrice32nds", u"iptfThousands"});
    RegisterEnum<TiPlotTickType>({u"ipttMajor", u"ipttMinor"});
    RegisterEnum<TiQuadSide>({u"iqsLeft", u"iqsTop", u"iqsRight", u"iqsBottom"});
    RegisterEnum<TiPlotGridLineStyle>({u"ipglsSolid", u"ipglsDash", u"ipglsDot"});
    return true;
  }();
  (void)registered;
}

}  // namespace

// Builds the property table on the first call and hands out the same object afterwards. Each
// property goes through its getter and setter rather than the field, so a value set through the
// table meets the same rules as one set in code, such as the clamping in SetMin, SetSpan and
// SetDesiredIncrement.
const TClassInfo& TiPlotAxis::StaticClassInfo() {
  static const TClassInfo info = [] {
    // The table holds properties of these enum types, so their names are registered before the
    // builder starts.
    RegisterAxisTypes();
    using C = TiPlotAxis;
    // Default and Idents qualify the property named just before them, so a new property must not
    // be put between a property and its qualifiers. The 5 after InnerMargin, for example, equals
    // the initial value of FInnerMargin in the header; change such a pair together.
    return TClassBuilder<C, TiPlotLayoutObject>(u"TiPlotAxis")
        .Property(u"ForceStacking", &C::ForceStacking, &C::SetForceStacking)
        .Property(u"Min", &C::Min, &C::SetMin)
        .Property(u"Span", &C::Span, &C::SetSpan)
        .Property(u"ReverseScale", &C::ReverseScale, &C::SetReverseScale)
        .Default(false)
        .Property(u"ScaleType", &C::ScaleType, &C::SetScaleType)
        .Default(ipstLinear)
        .Property(u"TrackingEnabled", &C::TrackingEnabled, &C::SetTrackingEnabled)
        .Default(true)
        .Property(u"TrackingStyle", &C::TrackingStyle, &C::SetTrackingStyle)
        .Property(u"TrackingIncrementStyle", &C::TrackingIncrementStyle, &C::SetTrackingIncrementStyle)
        .Property(u"TrackingAlignFirstStyle", &C::TrackingAlignFirstStyle, &C::SetTrackingAlignFirstStyle)
        .Default(ipafsMin)
        .Property(u"TrackingScrollCompressMax", &C::TrackingScrollCompressMax, &C::SetTrackingScrollCompressMax)
        .Property(u"TrackingSpanMinimum", &C::TrackingSpanMinimum, &C::SetTrackingSpanMinimum)
        .Property(u"TrackingMaxMargin", &C::TrackingMaxMargin, &C::SetTrackingMaxMargin)
        .Property(u"TrackingMinMargin", &C::TrackingMinMargin, &C::SetTrackingMinMargin)
        .Property(u"RestoreValuesOnResume", &C::RestoreValuesOnResume, &C::SetRestoreValuesOnResume)
        .Property(u"ScrollMinMaxEnabled", &C::ScrollMinMaxEnabled, &C::SetScrollMinMaxEnabled)
        .Property(u"ScrollMin", &C::ScrollMin, &C::SetScrollMin)
        .Property(u"ScrollMax", &C::ScrollMax, &C::SetScrollMax)
        .Property(u"MasterUIInput", &C::MasterUIInput, &C::SetMasterUIInput)
        .Property(u"CursorScaler", &C::CursorScaler, &C::SetCursorScaler)
        .Property(u"DesiredStart", &C::DesiredStart, &C::SetDesiredStart)
        .Property(u"DesiredIncrement", &C::DesiredIncrement, &C::SetDesiredIncrement)
        .Property(u"InnerMargin", &C::InnerMargin, &C::SetInnerMargin)
        .Default(5)
        .Property(u"OuterMargin", &C::OuterMargin, &C::SetOuterMargin)
        .Default(5)
        .Property(u"MajorLength", &C::MajorLength, &C::SetMajorLength)
        .Default(7)
        .Property(u"MinorLength", &C::MinorLength, &C::SetMinorLength)
        .Default(3)
        .Property(u"MinorCount", &C::MinorCount, &C::SetMinorCount)
        .Default(1)
        .Property(u"Title", &C::Title, &C::SetTitle)
        .Property(u"TitleShow", &C::TitleShow, &C::SetTitleShow)
        .Default(false)
        .Property(u"TitleRotated", &C::TitleRotated, &C::SetTitleRotated)
        .Default(false)
        .Property(u"TitleMargin", &C::TitleMargin, &C::SetTitleMargin)
        .Property(u"TitleFont", &C::TitleFont, &C::SetTitleFont)
        .Property(u"LabelsVisible", &C::LabelsVisible, &C::SetLabelsVisible)
        .Default(true)
        .Property(u"LabelsMargin", &C::LabelsMargin, &C::SetLabelsMargin)
        .Property(u"LabelsFont", &C::LabelsFont, &C::SetLabelsFont)
        .Property(u"LabelSeparation", &C::LabelSeparation, &C::SetLabelSeparation)
        .Property(u"LabelsRotation", &C::LabelsRotation, &C::SetLabelsRotation)
        .Property(u"LabelsPrecision", &C::LabelsPrecision, &C::SetLabelsPrecision)
        .Default(3)
        .Property(u"LabelsPrecisionStyle", &C::LabelsPrecisionStyle, &C::SetLabelsPrecisionStyle)
        .Property(u"LabelsFormatStyle", &C::LabelsFormatStyle, &C::SetLabelsFormatStyle)
        .Property(u"DateTimeFormat", &C::DateTimeFormat, &C::SetDateTimeFormat)
        .Property(u"LabelsMinLength", &C::LabelsMinLength, &C::SetLabelsMinLength)
        .Property(u"LabelsMinLengthAutoAdjust", &C::LabelsMinLengthAutoAdjust, &C::SetLabelsMinLengthAutoAdjust)
        .Property(u"ScaleLineShow", &C::ScaleLineShow, &C::SetScaleLineShow)
        .Property(u"ScaleLinesShow", &C::ScaleLinesShow, &C::SetScaleLinesShow)
        .Default(true)
        .Property(u"ScaleLinesColor", &C::ScaleLinesColor, &C::SetScaleLinesColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clWhite)
        .Property(u"StackingEndsMargin", &C::StackingEndsMargin, &C::SetStackingEndsMargin)
        .Property(u"GridLinesVisible", &C::GridLinesVisible, &C::SetGridLinesVisible)
        .Property(u"CartesianStyle", &C::CartesianStyle, &C::SetCartesianStyle)
        .Property(u"CartesianChildRefAxisName", &C::CartesianChildRefAxisName, &C::SetCartesianChildRefAxisName)
        .Property(u"CartesianChildRefValue", &C::CartesianChildRefValue, &C::SetCartesianChildRefValue)
        .Property(u"AlignRefAxisName", &C::AlignRefAxisName, &C::SetAlignRefAxisName)
        .Property(u"CursorUseDefaultFormat", &C::CursorUseDefaultFormat, &C::SetCursorUseDefaultFormat)
        .Default(true)
        .Property(u"LegendUseDefaultFormat", &C::LegendUseDefaultFormat, &C::SetLegendUseDefaultFormat)
        .Default(true)
        .Property(u"CursorFormatStyle", &C::CursorFormatStyle, &C::SetCursorFormatStyle)
        .Property(u"LegendFormatStyle", &C::LegendFormatStyle, &C::SetLegendFormatStyle)
        .Property(u"CursorDateTimeFormat", &C::CursorDateTimeFormat, &C::SetCursorDateTimeFormat)
        .Property(u"LegendDateTimeFormat", &C::LegendDateTimeFormat, &C::SetLegendDateTimeFormat)
        .Property(u"CursorPrecisionStyle", &C::CursorPrecisionStyle, &C::SetCursorPrecisionStyle)
        .Property(u"LegendPrecisionStyle", &C::LegendPrecisionStyle, &C::SetLegendPrecisionStyle)
        .Property(u"CursorPrecision", &C::CursorPrecision, &C::SetCursorPrecision)
        .Property(u"LegendPrecision", &C::LegendPrecision, &C::SetLegendPrecision)
        .Property(u"CursorMinLength", &C::CursorMinLength, &C::SetCursorMinLength)
        .Property(u"LegendMinLength", &C::LegendMinLength, &C::SetLegendMinLength)
        .Property(u"CursorMinLengthAutoAdjust", &C::CursorMinLengthAutoAdjust, &C::SetCursorMinLengthAutoAdjust)
        .Property(u"LegendMinLengthAutoAdjust", &C::LegendMinLengthAutoAdjust, &C::SetLegendMinLengthAutoAdjust)
        .Build();
  }();
  return info;
}

// Adds no properties of its own: the table carries the class name and names TiPlotAxis as the
// parent.
const TClassInfo& TiPlotXAxis::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlotXAxis, TiPlotAxis>(u"TiPlotXAxis").Build();
  return info;
}

const TClassInfo& TiPlotYAxis::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlotYAxis, TiPlotAxis>(u"TiPlotYAxis").Build();
  return info;
}

// Both fonts are created in the initialiser list, so they exist before the body runs and before a
// derived constructor calls any setter. The other fields start from their initialisers in the
// header.
TiPlotAxis::TiPlotAxis(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                       const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename),
      FTitleFont(std::make_unique<TFont>()),
      FLabelsFont(std::make_unique<TFont>()) {
  FTitleFont->SetName(u"Arial");
  FTitleFont->SetSize(10);
  FTitleFont->SetStyle(TFontStyles{fsBold});
  FTitleFont->SetColor(clWhite);
  // The labels font gets only a colour here; its name, size and style stay as TFont creates them.
  FLabelsFont->SetColor(clWhite);
  // The handlers are attached after the fonts are set up, so the setters above cannot reach
  // FontChange, and through it DoChange, while the axis is still being built. SetTitleFont and
  // SetLabelsFont assign into these same font objects instead of replacing them, so hooking them
  // once is enough.
  FTitleFont->OnChange = TNotifyEvent(this, &TiPlotAxis::FontChange);
  FLabelsFont->OnChange = TNotifyEvent(this, &TiPlotAxis::FontChange);
}

// The fonts and ticks are released by their unique_ptr members. The two reference-axis pointers
// are plain pointers to axes this one does not own, so nothing is deleted through them.
TiPlotAxis::~TiPlotAxis() = default;

TiPlotXAxis::TiPlotXAxis(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                         const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotAxis(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {
  // Set only after the base constructor has finished, so IsXAxis still answers false while that
  // constructor runs.
  FIsXAxis = true;
  // The cast also gives null for a null owner, which then selects iptsScaleMinMax, the value the
  // field already holds.
  SetTrackingStyle(dynamic_cast<TiPlot*>(AOwner) != nullptr ? iptsScrollSmooth : iptsScaleMinMax);
  SetTrackingAlignFirstStyle(ipafsAuto);
}

// Changes only the first-point alignment; FIsXAxis stays false and the tracking style stays
// iptsScaleMinMax from the field initialisers.
TiPlotYAxis::TiPlotYAxis(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                         const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotAxis(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {
  SetTrackingAlignFirstStyle(ipafsNone);
}

// LeavePlot is called here rather than in the base destructor because the object is still a
// TiPlotXAxis at this point. Once this body ends, a dynamic_cast to TiPlotXAxis fails and virtual
// calls resolve to TiPlotAxis.
TiPlotXAxis::~TiPlotXAxis() { LeavePlot(); }

// Called at this level for the same reason as in TiPlotXAxis: the object must still be a
// TiPlotYAxis while it leaves.
TiPlotYAxis::~TiPlotYAxis() { LeavePlot(); }

// Adds stream entries that the property table cannot express. "Span_2" has no writer, so it is
// read but not written, and it stores into FSpan directly, without the clamping and range events
// of SetSpan.
void TiPlotAxis::DefineProperties(TFiler* Filer) {
  TiPlotLayoutObject::DefineProperties(Filer);
  // An old name of the span, read as it stands.
  Filer->DefineProperty(u"Span_2", [this](TReader* Reader) { FSpan = static_cast<double>(Reader->ReadFloat()); },
                        nullptr, false);
  // Zero values are left out of the stream as defaults, but these two are not 0 by default.
  Filer->DefineProperty(
      u"LabelSeparation", [this](TReader* Reader) { SetLabelSeparation(static_cast<double>(Reader->ReadFloat())); },
      [this](TWriter* Writer) { Writer->WriteFloat(FLabelSeparation); }, FLabelSeparation == 0);
  // The last argument asks for the entry only when the margin is exactly 0. A margin of 0.25 adds
  // nothing here; a margin of 0 is written explicitly, since otherwise a newly built axis would
  // keep its initial 0.25 after loading.
  Filer->DefineProperty(
      u"TitleMargin", [this](TReader* Reader) { SetTitleMargin(static_cast<double>(Reader->ReadFloat())); },
      [this](TWriter* Writer) { Writer->WriteFloat(FTitleMargin); }, FTitleMargin == 0);
}

void TiPlotAxis::SetCartesianChildRefAxisName(const String& Value) {
  // The cached axis is dropped before the name changes, so code that runs from the change
  // notification looks up the new name instead of getting the old axis. Setting the same name
  // again costs just one more lookup.
  FCartesianRefAxis = nullptr;
  SetStringProperty(Value, FCartesianChildRefAxisName, &TiPlotObject::DoChange);
}

// Reports a layout change, not a plain change, because the reference decides the extent this axis
// takes over.
void TiPlotAxis::SetAlignRefAxisName(const String& Value) {
  FAlignRefAxis = nullptr;
  SetStringProperty(Value, FAlignRefAxisName, &TiPlotObject::DoLayoutChange);
}

// Looks the name up on first use and keeps the result. A null result is not remembered as an
// answer, so every later call searches again, and an axis that gets the name afterwards can still
// be found. Callers have to expect null.
TiPlotAxis* TiPlotAxis::GetCartesianRefAxis() {
  if (FCartesianRefAxis == nullptr) {
    // A cartesian reference has the other direction: an X axis searches the Y axes, and a Y axis
    // the X axes.
    if (dynamic_cast<TiPlotXAxis*>(this) != nullptr)
      FCartesianRefAxis = Owner()->GetYAxisByName(FCartesianChildRefAxisName);
    else
      FCartesianRefAxis = Owner()->GetXAxisByName(FCartesianChildRefAxisName);
  }
  return FCartesianRefAxis;
}

TiPlotAxis* TiPlotAxis::GetAlignRefAxis() {
  if (FAlignRefAxis == nullptr) {
    // An alignment reference has the same direction, so the two lookups are swapped compared with
    // GetCartesianRefAxis.
    if (dynamic_cast<TiPlotXAxis*>(this) != nullptr)
      FAlignRefAxis = Owner()->GetXAxisByName(FAlignRefAxisName);
    else
      FAlignRefAxis = Owner()->GetYAxisByName(FAlignRefAxisName);
  }
  return FAlignRefAxis;
}

// Drops cached pointers to an axis that is going away, which would otherwise dangle. Sender is
// only compared, not dereferenced. The names are kept, so the next lookup searches for them again.
void TiPlotAxis::NotificationRemove(TObject* Sender) {
  if (Sender == FCartesianRefAxis) FCartesianRefAxis = nullptr;
  if (Sender == FAlignRefAxis) FAlignRefAxis = nullptr;
}

void TiPlotAxis::NotificationRename(TObject* Sender) {
  // The null test matters because FCartesianRefAxis is null until a lookup succeeds: a null Sender
  // would match it and then be dereferenced. A match with the cached axis also makes the
  // static_cast valid. The setter clears the cache, so the next GetCartesianRefAxis finds the axis
  // by its new name.
  if (Sender != nullptr && Sender == FCartesianRefAxis)
    SetCartesianChildRefAxisName(static_cast<TiPlotAxis*>(Sender)->Name());
}
