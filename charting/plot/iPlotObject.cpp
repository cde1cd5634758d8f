/*
 * Gives plot objects their common behaviour: properties that report changes, selection, mouse and
 * keyboard handling, and an orderly way out of the plot. A setter compares, stores and then fires
 * an event, which for managed objects leads to the master manager. Input enters through the iMouse
 * and iKey methods, which keep the press state, call the overridable Do hooks and inform the
 * owning plot. FFreeing is shared by the ways of destruction, so that removal is announced once.
 * Layout objects add a percent range and rectangles, while buttons add clicks that repeat on a
 * timer.
 */
#include "charting/plot/iPlotObject.h"

#include <cmath>

#include "charting/plot/iPlotComponent.h"
#include "platform/system/NumberText.h"

namespace {

// Events may be unassigned; a TiPlotButton, for one, passes null for all four of its constructor's
// events.
void Fire(const TNotifyEvent& Event, TObject* Sender) {
  if (Event.Assigned()) Event(Sender);
}

// Makes text order agree with number order for non-negative values that fit the width: 20 and 100
// in six digits become "000020" and "000100", whereas plain "100" would sort before "20". A longer
// number is returned uncut.
String ZeroPadded(Integer Value, Integer Digits) {
  String text = IntToStr(Value);
  if (static_cast<Integer>(text.size()) < Digits) text.insert(0, static_cast<std::size_t>(Digits) - text.size(), u'0');
  return text;
}

}  // namespace

const TClassInfo& TiPlotObject::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiPlotObject;
    return TClassBuilder<C, TPersistent>(u"TiPlotObject")
        .Property(u"Name", &C::Name, &C::SetName)
        .Property(u"Visible", &C::Visible, &C::SetVisible)
        .Default(true)
        .Property(u"Enabled", &C::Enabled, &C::SetEnabled)
        .Default(true)
        .Property(u"Layer", &C::Layer, &C::SetLayer)
        .Default(100)
        .Property(u"PopupEnabled", &C::PopupEnabled, &C::SetPopupEnabled)
        .Default(true)
        .Property(u"CanFocus", &C::CanFocus, &C::SetCanFocus)
        .Default(true)
        .Build();
  }();
  return info;
}

// Insertion is not announced from here, because the derived parts do not exist yet and listeners
// could not tell the kind. Whoever creates the object calls DoInsert once it is complete.
TiPlotObject::TiPlotObject(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                           const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : FOwner(AOwner), FOnChange(AOnChange), FOnRemove(AOnRemove), FOnInsert(AOnInsert), FOnRename(AOnRename) {}

// By now the derived parts are gone, so a handler of this late notice sees a plain TiPlotObject
// and cannot cast it to its kind. LeavePlot gives the notice earlier, while the object is whole.
// The owner is used untested and must outlive the object.
TiPlotObject::~TiPlotObject() {
  // An object whose kind's destructor did not announce it (a button, a kind defined elsewhere)
  // still leaves every list it was in.
  if (!FFreeing) {
    FFreeing = true;
    Fire(FOnRemove, this);
  }
  // The plot's press, hover and hint may be on any object, a container's button included, and
  // buttons never reach the managers: only the object itself can tell the plot that it goes.
  FOwner->ForgetMouseObject(this);
}

// The delete below may call LeavePlot a second time; FFreeing turns that call into nothing.
void TiPlotObject::Free() {
  LeavePlot();
  delete this;
}

// A destroying delete runs in place of the usual destructor call, so it can put destruction off.
// While the plot handles a message, methods of this object may still be on the stack; the object
// leaves the plot at once, but its memory stays valid until the owner disposes of it.
void TiPlotObject::operator delete(TiPlotObject* Object, std::destroying_delete_t) {
  if (Object->FOwner->HandlingMessage()) {
    Object->LeavePlot();
    Object->FOwner->DestroyAfterMessage(Object);
    return;
  }
  // Must be taken before the destructor runs, since the cast reads the dynamic type, which is gone
  // afterwards.
  void* whole = dynamic_cast<void*>(Object);  // the most derived object, as it was allocated
  Object->~TiPlotObject();
  ::operator delete(whole);
}

// The flag is set before the event fires, so a handler that leads back here does not announce the
// removal twice. The layout notice follows the removal, when the managers no longer count this
// object.
void TiPlotObject::LeavePlot() {
  if (FFreeing) return;
  FFreeing = true;
  Fire(FOnRemove, this);
  DoLayoutChange();
}

void TiPlotObject::SetName(const String& Value) {
  if (Value == FName) return;
  // The old name is saved before the rename event, so handlers can find references that still use
  // it.
  FNameOld = FName;
  FName = Value;
  Fire(FOnRename, this);
  DoChange();
}

void TiPlotObject::SetVisible(bool Value) { SetBooleanProperty(Value, FVisible, &TiPlotObject::DoChange); }

void TiPlotObject::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  // Disabling also ends a press in progress and gives up the selection; with FMouseDown false, the
  // later button release is not reported to the plot as this object's.
  if (!Value) {
    FMouseDown = false;
    SetUserSelected(false);
  }
  DoChange();
}

// The new state is stored before the events, so handlers already see it. A repaint is requested
// directly and no change notice is sent: selection is not treated as a property change. On
// selecting, the managers hear first and the plot's focus event follows.
void TiPlotObject::SetUserSelected(bool Value) {
  if (Value == FUserSelected) return;
  FUserSelected = Value;
  Fire(FOnInvalidateNow, this);
  if (Value) {
    Fire(FOnSetFocus, this);
    DoGotFocus();
  } else {
    DoLostFocus();
  }
}

void TiPlotObject::DoChange() { Fire(FOnChange, this); }

void TiPlotObject::DoLayoutChange() {
  FireLayoutChange();
  DoChange();
}

void TiPlotObject::FireLayoutChange() { Fire(FOnLayoutChange, this); }

void TiPlotObject::DoInsert() { Fire(FOnInsert, this); }

void TiPlotObject::DoInvalidateNow() { Fire(FOnInvalidateNow, this); }

void TiPlotObject::DoEdit() { Fire(FOnEdit, this); }

void TiPlotObject::DoGotFocus() { FOwner->DoObjectGotFocus(this); }

void TiPlotObject::DoLostFocus() { FOwner->DoObjectLostFocus(this); }

String TiPlotObject::TranslateString(const String& Text) const { return FOwner->TranslateString(Text); }

// The layer as a sortable text; the default layer 100 gives "000100".
String TiPlotObject::GetLayerKey() const { return ZeroPadded(FLayer, 6); }

// The pattern for the typed setters below: an equal value does nothing, and a null Notify stores
// silently. The call through the member pointer still reaches an override when the method is
// virtual.
void TiPlotObject::SetBooleanProperty(bool Value, bool& Field, TNotifyMethod Notify) {
  if (Value == Field) return;
  Field = Value;
  if (Notify != nullptr) (this->*Notify)();
}

void TiPlotObject::SetIntegerProperty(Integer Value, Integer& Field, TNotifyMethod Notify) {
  if (Value == Field) return;
  Field = Value;
  if (Notify != nullptr) (this->*Notify)();
}

// The comparison is exact, without tolerance, so even a tiny difference is stored and reported.
void TiPlotObject::SetDoubleProperty(double Value, double& Field, TNotifyMethod Notify) {
  if (Value == Field) return;
  Field = Value;
  if (Notify != nullptr) (this->*Notify)();
}

void TiPlotObject::SetColorProperty(TColor Value, TColor& Field, TNotifyMethod Notify) {
  if (Value == Field) return;
  Field = Value;
  if (Notify != nullptr) (this->*Notify)();
}

void TiPlotObject::SetStringProperty(const String& Value, String& Field, TNotifyMethod Notify) {
  if (Value == Field) return;
  Field = Value;
  if (Notify != nullptr) (this->*Notify)();
}

// X and Y stay as screen directions for hit tests, while the axis values swap when the axes are
// reversed: the point 30, 80 then gives XAxisPixels 80 and YAxisPixels 30.
TiPlotMouseData TiPlotObject::MakeMouseData(Integer X, Integer Y) const {
  TiPlotMouseData data;
  data.X = X;
  data.Y = Y;
  data.XAxisPixels = FXYAxesReversed ? Y : X;
  data.YAxisPixels = FXYAxesReversed ? X : Y;
  return data;
}

// Only X and Y are filled in here, so an iHitTest override has to decide from those two.
bool TiPlotObject::HitTest(Integer X, Integer Y) {
  TiPlotMouseData data;
  data.X = X;
  data.Y = Y;
  return iHitTest(data);
}

// A right press only arms the popup menu, which opens on release. Other buttons than left and
// right set no press state. The plot's event is sent only when the point lies on the object.
void TiPlotObject::iMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, Integer, Integer,
                              TPopupMenu*) {
  if (!FEnabled) return;
  const TiPlotMouseData data = MakeMouseData(X, Y);
  FMouseDownPopup = false;
  if (Button == mbRight) {
    if (FPopupEnabled) FMouseDownPopup = true;
    FMouseDown = true;
    DoMouseRight(data);
  } else if (Button == mbLeft) {
    FMouseDown = true;
    DoMouseLeft(data);
  }
  if (iHitTest(data)) FOwner->DoObjectMouseDown(this, Button, Shift, X, Y);
}

void TiPlotObject::iMouseMove(TiHintData& HintData, TShiftState Shift, Integer X, Integer Y, Integer, Integer,
                              bool DblClickActive) {
  TiPlotMouseData data = MakeMouseData(X, Y);
  data.DblClickActive = DblClickActive;
  // While pressed, the object gets moves as a drag even outside its bounds, and hints are held
  // back until release.
  if (FMouseDown)
    DoMouseMove(data);
  else
    DoMouseHint(data, HintData);
  if (iHitTest(data)) FOwner->DoObjectMouseMove(this, Shift, X, Y);
}

void TiPlotObject::iMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, Integer ScreenX,
                            Integer ScreenY, bool DblClickActive, TPopupMenu* PopupMenu) {
  TiPlotMouseData data = MakeMouseData(X, Y);
  data.DblClickActive = DblClickActive;
  // The menu needs both the press and the release to be on the object.
  if (FMouseDownPopup && iHitTest(data)) ShowPopupMenu(PopupMenu, ScreenX, ScreenY, true);
  FMouseDownPopup = false;
  // Runs before FMouseDown is tested, so a hook that clears the flag itself, as the button's does,
  // also takes over from the plot's mouse-up event.
  DoMouseUp(data);
  if (FMouseDown) {
    FMouseDown = false;
    FOwner->DoObjectMouseUp(this, Button, Shift, X, Y);
  }
}

bool TiPlotObject::iMouseWheel(Integer WheelDelta, TShiftState Shift, TPoint MousePos) {
  // The plot is told of the wheel whether or not the object used it; the result tells the caller
  // which it was.
  const bool used = DoMouseWheel(WheelDelta, Shift, MousePos.X, MousePos.Y);
  FOwner->DoObjectMouseWheel(this, WheelDelta, Shift, MousePos.X, MousePos.Y);
  return used;
}

void TiPlotObject::iKeyDown(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu) {
  const bool menuKey = (CharCode == VK_F10 && Shift.Contains(ssShift)) || CharCode == VK_APPS;
  if (!menuKey || !FPopupEnabled) return;
  TPoint point;
  // Without a point the menu is still announced and prepared, but not popped up.
  const bool show = GetPopupMenuPoint(point);
  if (show) point = FOwner->ClientToScreen(point);
  ShowPopupMenu(PopupMenu, show ? point.X : 0, show ? point.Y : 0, show);
}

// The plot is asked first and can cancel. It is asked even when there is no menu to show.
void TiPlotObject::ShowPopupMenu(TPopupMenu* PopupMenu, Integer ScreenX, Integer ScreenY, bool Show) {
  bool cancel = false;
  FOwner->DoObjectPopupMenu(this, cancel, ScreenX, ScreenY);
  if (cancel || PopupMenu == nullptr) return;
  PreparePopupMenu(PopupMenu);
  if (Show) PopupMenu->Popup(ScreenX, ScreenY);
}

TiPlotObject* TiPlotObject::GetMouseOverObject(Integer, Integer) {
  FMouseOverObject = this;
  return this;
}

TCursor TiPlotObject::GetMouseCursor(TPoint Point) {
  if (FMouseOverObject == nullptr) FMouseOverObject = this;
  // The base answers for itself here; passing the question on would call this same method without
  // end.
  if (FMouseOverObject == this) return crDefault;
  return FMouseOverObject->GetMouseCursor(Point);
}

// Empties the menu so entries of an earlier opening do not pile up. The loop ends because a
// destroyed menu item takes itself out of its parent.
void TiPlotObject::PreparePopupMenu(TPopupMenu* PopupMenu) {
  TMenuItem* items = PopupMenu->Items();
  while (items->Count() > 0) delete items->Items(items->Count() - 1);
}

TiPlotObject* TiPlotObject::OtherSelectedObject(TObject* Sender) const {
  auto* object = dynamic_cast<TiPlotObject*>(Sender);
  return object != nullptr && object != this && object->UserSelected() ? object : nullptr;
}

void TiPlotObject::AddEditMenuItem(TPopupMenu* PopupMenu) {
  if (!FUserCanEdit) return;
  auto* item = new TiMenuItem(PopupMenu);
  item->SetCaption(TranslateString(u"Edit..."));
  item->OnClick = TNotifyEvent(this, &TiPlotObject::DoEditMenuItemClick);
  PopupMenu->Items()->Add(item);
}

// ---- TiPlotManagerObject ---------------------------------------------------------------------

namespace {

// Runs while the base's arguments are evaluated, so a missing owner or handler throws before any
// TiPlotObject exists and no destructor goes on to use a null owner.
TiPlotComponent* CheckedOwner(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                              const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename) {
  if (AOwner == nullptr) throw Exception(u"Owner must be assigned");
  if (!AOnChange.Assigned()) throw Exception(u"OnChange event handler can not be null");
  if (!AOnInsert.Assigned()) throw Exception(u"OnInsert event handler can not be null");
  if (!AOnRemove.Assigned()) throw Exception(u"OnRemove event handler can not be null");
  if (!AOnRename.Assigned()) throw Exception(u"AOnRename event handler can not be null");
  return AOwner;
}

}  // namespace

TiPlotManagerObject::TiPlotManagerObject(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                         const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                         const TNotifyEvent& AOnRename)
    : TiPlotObject(CheckedOwner(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename), AOnChange, AOnInsert, AOnRemove,
                   AOnRename) {}

// ---- TiPlotLayoutObject ----------------------------------------------------------------------

const TClassInfo& TiPlotLayoutObject::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiPlotLayoutObject;
    return TClassBuilder<C, TiPlotObject>(u"TiPlotLayoutObject")
        .Property(u"Horizontal", &C::Horizontal, &C::SetHorizontal)
        .Property(u"ZOrder", &C::ZOrder, &C::SetZOrder)
        .Property(u"StartPercent", &C::StartPercent, &C::SetStartPercent)
        .Property(u"StopPercent", &C::StopPercent, &C::SetStopPercent)
        .Build();
  }();
  return info;
}

TiPlotLayoutObject::TiPlotLayoutObject(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                       const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                       const TNotifyEvent& AOnRename)
    : TiPlotManagerObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {}

// Keeps the range within 0 to 100 and at least 1 wide by pushing the stop. With stop 50, a start
// of 60 moves the stop to 61; a start of 99.5 would need 100.5, so the pair becomes 99 and 100.
void TiPlotLayoutObject::SetStartPercent(double Value) {
  if (!(Value >= 0)) Value = 0;  // also a value that is not a number
  if (Value > 100) Value = 100;
  if (FStopPercent - Value < 1) {
    FStopPercent = Value + 1;
    if (FStopPercent > 100) {
      FStopPercent = 100;
      Value = 99;
    }
  }
  SetDoubleProperty(Value, FStartPercent, &TiPlotObject::DoChange);
}

// The mirror case pushes the start: with start 40, a stop of 30 moves the start to 29, and a stop
// of 0.5 ends as 0 and 1.
void TiPlotLayoutObject::SetStopPercent(double Value) {
  if (!(Value >= 0)) Value = 0;
  if (Value > 100) Value = 100;
  if (Value - FStartPercent < 1) {
    FStartPercent = Value - 1;
    if (FStartPercent < 0) {
      FStartPercent = 0;
      Value = 1;
    }
  }
  SetDoubleProperty(Value, FStopPercent, &TiPlotObject::DoChange);
}

// Sends one notice for the pair. The values are stored as given, so the caller must keep the range
// and the width of 1.
void TiPlotLayoutObject::SetStartStopPercent(double Start, double Stop) {
  FStartPercent = Start;
  FStopPercent = Stop;
  DoChange();
}

void TiPlotLayoutObject::SetDrawRect(const TRect& Value) {
  FLeft = Value.Left;
  FTop = Value.Top;
  FRight = Value.Right;
  FBottom = Value.Bottom;
}

void TiPlotLayoutObject::SetLayoutRect(const TRect& Value) {
  FLayoutLeft = Value.Left;
  FLayoutTop = Value.Top;
  FLayoutRight = Value.Right;
  FLayoutBottom = Value.Bottom;
}

// Right and bottom are exclusive: a rectangle from 10 to 20 is hit at 10 to 19, so neighbours
// sharing an edge do not both claim a point, and an empty rectangle is never hit.
bool TiPlotLayoutObject::iHitTest(const TiPlotMouseData& MouseData) {
  return MouseData.X >= FLeft && MouseData.X < FRight && MouseData.Y >= FTop && MouseData.Y < FBottom;
}

// The managers list the object first, so the layout pass that follows can place it.
void TiPlotLayoutObject::DoInsert() {
  TiPlotObject::DoInsert();
  FireLayoutChange();
}

String TiPlotLayoutObject::GetZOrderKey() const { return ZeroPadded(FZOrder, 3); }

// Rounded to a whole percent, so 7.2 gives "007"; starts that round alike share a key.
String TiPlotLayoutObject::GetStartPercentKey() const {
  return ZeroPadded(static_cast<Integer>(std::nearbyint(FStartPercent)), 3);
}

bool TiPlotLayoutObject::GetPopupMenuPoint(TPoint& Point) {
  Point = TPoint((FLeft + FRight) / 2, (FTop + FBottom) / 2);
  return true;
}

// ---- TiPlotButton ----------------------------------------------------------------------------

TiPlotButton::TiPlotButton(TiPlotComponent* AOwner) : TiPlotObject(AOwner, nullptr, nullptr, nullptr, nullptr) {}

TiPlotButton::~TiPlotButton() = default;

void TiPlotButton::SetDrawRect(const TRect& Value) {
  FLeft = Value.Left;
  FTop = Value.Top;
  FRight = Value.Right;
  FBottom = Value.Bottom;
}

void TiPlotButton::SetDown(bool Value) {
  if (Value == FDown) return;
  FDown = Value;
  Fire(OnInvalidate, this);
  Fire(OnDownChange, this);
}

void TiPlotButton::SetEnabled(bool Value) {
  TiPlotObject::SetEnabled(Value);
  // Stops the repeat when a button is disabled while held.
  if (!Enabled()) FTimer.reset();
}

// A held button waits 500 ms before its first repeat, then RepeatTick shortens the interval to 50
// ms, giving clicks at about 500, 550 and 600 ms.
void TiPlotButton::DoMouseLeft(const TiPlotMouseData&) {
  if (FTimerEnabled) {
    if (FTimer == nullptr) FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->SetInterval(500);
    FTimer->OnTimer = TNotifyEvent(this, &TiPlotButton::RepeatTick);
    FTimer->SetEnabled(true);
    FFirstTimerMessage = true;
  }
  Fire(OnInvalidate, this);
}

void TiPlotButton::RepeatTick(TObject*) {
  if (FFirstTimerMessage) {
    FFirstTimerMessage = false;
    if (FTimer != nullptr) FTimer->SetInterval(50);
  }
  Fire(OnClick, this);
  Fire(OnInvalidate, this);
}

// A click counts only if the release is inside the button. The press state and the timer are
// cleared before the events, so no repeat follows the final click. A repeating button held for 520
// ms clicks twice, once by timer and once here.
void TiPlotButton::DoMouseUp(const TiPlotMouseData& MouseData) {
  if (!FMouseDown) return;
  FMouseDown = false;
  FTimer.reset();
  Fire(OnInvalidate, this);
  if (MouseData.X >= FLeft && MouseData.X < FRight && MouseData.Y >= FTop && MouseData.Y < FBottom) {
    if (FGroupIndex != 0) Fire(OnGroupClick, this);
    Fire(OnClick, this);
  }
}
