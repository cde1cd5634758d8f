// The data cursor's properties, pointer layout, values and the interpolated read-out.

#include "charting/plot/iPlotDataCursor.h"

#include <algorithm>

#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataView.h"
#include "platform/graphics/Colors.h"
#include "platform/system/StringUtils.h"

// Relies on the alias C declared in StaticClassInfo. #Style turns the argument into text that
// joins the literal before it, so ValueXY yields the property name MenuItemVisibleValueXY and the
// accessor pair of the same name that the header's macro declares.
#define I_PLOT_CURSOR_MENU_PROPERTIES(Style)                                                              \
  .Property(u"MenuItemVisible" #Style, &C::MenuItemVisible##Style, &C::SetMenuItemVisible##Style)         \
      .Property(u"MenuItemCaption" #Style, &C::MenuItemCaption##Style, &C::SetMenuItemCaption##Style)

// The lambda runs on the first call only, and later calls return the same object.
const TClassInfo& TiPlotDataCursor::StaticClassInfo() {
  static const TClassInfo info = [] {
    // The names follow the declaration order of the enum. A further style also needs a caption in
    // the constructor, a larger FMenuItem and a line among the menu properties below.
    RegisterEnum<TiPlotDataCursorStyle>(
        {u"ipcsValueXY", u"ipcsValueX", u"ipcsValueY", u"ipcsDeltaX", u"ipcsDeltaY", u"ipcsInverseDeltaX"});
    RegisterEnum<TiOrientation>({u"ioVertical", u"ioHorizontal"});
    RegisterEnum<TiOrientationSide>({u"iosBottomRight", u"iosTopLeft"});
    using C = TiPlotDataCursor;
    // The values given to Default repeat the member initialisers in the header, so change both
    // together.
    return TClassBuilder<C, TiPlotManagerObject>(u"TiPlotDataCursor")
        .Property(u"ChannelName", &C::ChannelName, &C::SetChannelName)
        .Property(u"ChannelAllowAll", &C::ChannelAllowAll, &C::SetChannelAllowAll)
        .Property(u"ChannelShowAllInLegend", &C::ChannelShowAllInLegend, &C::SetChannelShowAllInLegend)
        .Property(u"Style", &C::Style, &C::SetStyle)
        .Property(u"Font", &C::Font, &C::SetFont)
        .Property(u"Color", &C::Color, &C::SetColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Property(u"UseChannelColor", &C::UseChannelColor, &C::SetUseChannelColor)
        .Property(u"HintShow", &C::HintShow, &C::SetHintShow)
        .Property(u"HintHideOnRelease", &C::HintHideOnRelease, &C::SetHintHideOnRelease)
        .Property(u"HintOrientationSide", &C::HintOrientationSide, &C::SetHintOrientationSide)
        .Property(u"HintPosition", &C::HintPosition, &C::SetHintPosition)
        .Property(u"Pointer1Position", &C::Pointer1Position, &C::SetPointer1Position)
        .Property(u"Pointer2Position", &C::Pointer2Position, &C::SetPointer2Position)
        .Property(u"PointerPenWidth", &C::PointerPenWidth, &C::SetPointerPenWidth)
        .Property(u"MenuUserCanChangeOptions", &C::MenuUserCanChangeOptions, &C::SetMenuUserCanChangeOptions)
        .Default(true)
        .Property(u"SnapToDataPoint", &C::SnapToDataPoint, &C::SetSnapToDataPoint)
        .Default(false)
        .Property(u"UseCachedInterpolatedData", &C::UseCachedInterpolatedData, &C::SetUseCachedInterpolatedData)
        .Default(false)
        // clang-format off
        I_PLOT_CURSOR_MENU_PROPERTIES(ValueXY) I_PLOT_CURSOR_MENU_PROPERTIES(ValueX)
        I_PLOT_CURSOR_MENU_PROPERTIES(ValueY) I_PLOT_CURSOR_MENU_PROPERTIES(DeltaX)
        I_PLOT_CURSOR_MENU_PROPERTIES(DeltaY) I_PLOT_CURSOR_MENU_PROPERTIES(InverseDeltaX)
        // clang-format on
        .Build();
  }();
  return info;
}

#undef I_PLOT_CURSOR_MENU_PROPERTIES

// Starts hidden, with the pointer layout worked out from the default style, so the orientations
// are valid before any property is set.
TiPlotDataCursor::TiPlotDataCursor(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                   const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                   const TNotifyEvent& AOnRename)
    : TiPlotManagerObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename), FFont(std::make_unique<TFont>()) {
  // Indexed by TiPlotDataCursorStyle, so the order must match the enum: entry 3, "Period", belongs
  // to ipcsDeltaX, and entry 5, "Frequency", to ipcsInverseDeltaX.
  const char16_t* const captions[] = {u"Value X-Y", u"Value X", u"Value Y", u"Period", u"Peak-Peak", u"Frequency"};
  for (Integer i = 0; i < 6; ++i) FMenuItem[i].Caption = captions[i];
  FFont->OnChange = TNotifyEvent(this, &TiPlotDataCursor::FontChange);
  // Qualified to go straight to the base, past this class's override, which also computes values.
  TiPlotManagerObject::SetVisible(false);
  UpdatePointerLayout();
}

TiPlotDataCursor::~TiPlotDataCursor() { LeavePlot(); }

void TiPlotDataCursor::SetChannelName(const String& Value) {
  // Dropped before the change is announced; otherwise a handler that led to Channel() would still
  // get the channel of the old name.
  FChannel = nullptr;
  SetStringProperty(Value, FChannelName, &TiPlotObject::DoChange);
}

// The layout is brought in line before DoChange, so whoever reacts to the change sees pointers
// that fit the new style.
void TiPlotDataCursor::SetStyle(TiPlotDataCursorStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  UpdatePointerLayout();
  DoChange();
}

void TiPlotDataCursor::SetPointer1Position(double Value) {
  SetDoubleProperty(std::clamp(Value, 0.0, 100.0), FPointer1Position, &TiPlotObject::DoChange);
}

void TiPlotDataCursor::SetPointer2Position(double Value) {
  SetDoubleProperty(std::clamp(Value, 0.0, 100.0), FPointer2Position, &TiPlotObject::DoChange);
}

void TiPlotDataCursor::SetVisible(bool Value) {
  TiPlotManagerObject::SetVisible(Value);
  // Gives a cursor that has just been shown its values without waiting for the next paint; hiding
  // it leaves the last ones in place.
  if (Value) UpdateValues();
}

// The base goes first because UpdatePointerLayout reads XYAxesReversed().
void TiPlotDataCursor::SetXYAxesReversed(bool Value) {
  TiPlotManagerObject::SetXYAxesReversed(Value);
  UpdatePointerLayout();
}

void TiPlotDataCursor::UpdatePointerLayout() {
  // The value styles read one vertical pointer; the X deltas two vertical ones, the Y delta two
  // horizontal ones. The hint moves along its pointers.
  const TiOrientation along = FStyle == ipcsDeltaY ? ioHorizontal : ioVertical;
  // With reversed axes the two directions swap: ipcsDeltaY has along horizontal and across
  // vertical, so its pointers become vertical lines.
  const TiOrientation across = along == ioVertical ? ioHorizontal : ioVertical;
  const TiOrientation orientation = XYAxesReversed() ? across : along;
  FPointer1Show = true;
  FPointer2Show = IsDeltaStyle();
  FPointer1Orientation = FPointer2Orientation = FHintOrientation = orientation;
}

// A failed lookup is not remembered: while FChannel is null each call searches by name again, so a
// channel added after the cursor can still be picked up.
TiPlotChannelCustom* TiPlotDataCursor::Channel() {
  if (FChannel == nullptr) FChannel = Owner()->GetChannelByName(FChannelName);
  return FChannel;
}

// The comparison ignores case, so "<all>" counts too.
bool TiPlotDataCursor::IsAllChannels() const { return SameText(FChannelName, u"<All>"); }

// ---- values ----------------------------------------------------------------------------------

void TiPlotDataCursor::SetValues(TiPlotDataPointStatus Status, double X, double Y) {
  // Channels report on every UpdateValues, which runs with each paint; without this test the event
  // would fire even when nothing moved.
  if (Status == FStatus && X == FValueX && Y == FValueY) return;
  FStatus = Status;
  FValueX = X;
  FValueY = Y;
  // Fired last, so a handler reads the new status and values from the cursor.
  Owner()->DoDataCursorChange(this);
}

// Example: an axis covers 0 to 50 percent of the side and the pointer stands at 25. The line is
// drawn halfway along that axis, while the direct mapping would return the value a quarter of the
// way along it. Without a data view there are no pixels to go through, so the direct mapping is
// used then as well.
double TiPlotDataCursor::PointerPositionToValue(TiPlotAxis* Axis, double Position) const {
  // PercentToPosition takes a fraction, so a pointer at 25 passes 0.25.
  if (FDataView == nullptr || (Axis->StartPercent() == 0 && Axis->StopPercent() == 100))
    return Axis->PercentToPosition(Position / 100);
  return Axis->PixelsToPosition(Axis->IsHorz() ? FDataView->PositionPercentToPixelsX(Position)
                                               : FDataView->PositionPercentToPixelsY(Position));
}

void TiPlotDataCursor::UpdateValues() {
  TiPlotComponent* plot = Owner();
  // Comes before the channel is chosen, so a channel name or pointer position changed by a handler
  // already counts in this update.
  plot->DoBeforeDataCursorUpdate(this);
  if (IsAllChannels()) {
    for (Integer i = 0; i < plot->ChannelCount(); ++i) plot->GetChannel(i)->UpdateDataCursor(this);
  } else if (TiPlotChannelCustom* channel = Channel()) {
    channel->UpdateDataCursor(this);
  }
}

TiPlotDataPointStatus TiPlotDataCursor::GetInterpolatedYValue(const String& AChannelName, double XValue,
                                                              double& YValue) {
  // Set first, so the caller gets 0 rather than an undefined number when the channel or its X axis
  // is not found.
  YValue = 0;
  // The cast also turns away channels of other kinds; for them the result is ipdpsNull, as for an
  // unknown name.
  auto* channel = dynamic_cast<TiPlotChannel*>(Owner()->GetChannelByName(AChannelName));
  if (channel == nullptr || Owner()->GetXAxisByName(channel->XAxisName()) == nullptr) return ipdpsNull;
  // Worked out from the points, not read off the screen: the value is neither rounded to the
  // pixels of the last paint nor missing before the first one.
  return channel->GetValueAt(XValue, YValue);
}

// ---- news of other objects ---------------------------------------------------------------------

void TiPlotDataCursor::NotificationRemove(TObject* Sender) {
  // Both pointers are borrowed and must not outlive their objects. FChannelName stays, so
  // Channel() looks the name up again on its next call.
  if (Sender == FDataView) FDataView = nullptr;
  if (Sender == FChannel) FChannel = nullptr;
}

void TiPlotDataCursor::NotificationRename(TObject* Sender) {
  auto* channel = dynamic_cast<TiPlotChannelCustom*>(Sender);
  // The old name is compared too, because FChannel is still null when the channel has not been
  // looked up yet. SetChannelName then clears the kept pointer and reports the change.
  if (channel != nullptr && (channel == FChannel || SameText(FChannelName, channel->NameOld())))
    SetChannelName(channel->Name());
}

void TiPlotDataCursor::NotificationSetFocus(TObject* Sender) {
  TiPlotObject* object = OtherSelectedObject(Sender);
  if (object == nullptr) return;
  auto* channel = dynamic_cast<TiPlotChannelCustom*>(object);
  // DoGotFocus selects the cursor's own channel; without this exit the news of that selection
  // would deselect the cursor again.
  if (channel != nullptr && channel == Channel()) return;
  // A selected cursor follows the channel the user picks.
  if (channel != nullptr && UserSelected())
    SetChannelName(channel->Name());
  else
    SetUserSelected(false);
}

void TiPlotDataCursor::DoGotFocus() {
  TiPlotManagerObject::DoGotFocus();
  // Selects the channel along with its cursor. NotificationSetFocus lets this pair stay selected
  // together.
  if (TiPlotChannelCustom* channel = Channel()) channel->SetUserSelected(true);
}

TCursor TiPlotDataCursor::GetMouseCursor(TPoint) {
  // The hand is the default, set before the plot's handler is called with it.
  TCursor cursor = crHandPoint;
  Owner()->DoObjectGetMouseCursor(this, cursor);
  return cursor;
}
