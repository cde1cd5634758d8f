/*
 * Holds one set of colour and frame settings and pushes it to the controls registered with it,
 * finding each setting on a control by property name. A setter stores its value and sends that one
 * property through UpdateControlFrames; BeginUpdate holds such sends back and the last EndUpdate
 * sends everything. Assign and Load write the fields directly inside that bracket. The list holds
 * plain pointers the controller does not own, so a control must be taken out with RemoveControl or
 * ChangeFrameController before it is destroyed.
 */
#include "widgets/RzFrameController.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/Controls.h"
#include "widgets/RzOldProps.h"

namespace Rz {

const TClassInfo& TRzFrameController::StaticClassInfo() {
  using C = TRzFrameController;
  RegisterRzTypes();
  static const TClassInfo info =
      TClassBuilder<C, TComponent>(u"TRzFrameController")
          .Property(u"Color", &C::Color, &C::SetColor).Idents(ColorToIdent, IdentToColor).Default(clWindow)
          .Stored(&C::IsColorStored)
          .Property(u"ParentColor", &C::ParentColor, &C::SetParentColor).Default(false)
          .Property(u"FlatButtonColor", &C::FlatButtonColor, &C::SetFlatButtonColor)
          .Idents(ColorToIdent, IdentToColor).Default(clBtnFace)
          .Property(u"FlatButtons", &C::FlatButtons, &C::SetFlatButtons).Default(true)
          .Property(u"DisabledColor", &C::DisabledColor, &C::SetDisabledColor)
          .Idents(ColorToIdent, IdentToColor).Default(clBtnFace)
          .Property(u"ReadOnlyColor", &C::ReadOnlyColor, &C::SetReadOnlyColor)
          .Idents(ColorToIdent, IdentToColor).Default(clInfoBk)
          .Property(u"ReadOnlyColorOnFocus", &C::ReadOnlyColorOnFocus, &C::SetReadOnlyColorOnFocus).Default(false)
          .Property(u"FocusColor", &C::FocusColor, &C::SetFocusColor).Idents(ColorToIdent, IdentToColor)
          .Default(clWindow)
          .Property(u"FrameColor", &C::FrameColor, &C::SetFrameColor).Idents(ColorToIdent, IdentToColor)
          .Default(clBtnShadow)
          .Property(u"FrameHotColor", &C::FrameHotColor, &C::SetFrameHotColor).Idents(ColorToIdent, IdentToColor)
          .Default(clBtnShadow)
          .Property(u"FrameHotTrack", &C::FrameHotTrack, &C::SetFrameHotTrack).Default(false)
          .Property(u"FrameHotStyle", &C::FrameHotStyle, &C::SetFrameHotStyle).Default(fsFlatBold)
          .Property(u"FrameSides", &C::FrameSides, &C::SetFrameSides).Default(sdAllSides)
          .Property(u"FrameStyle", &C::FrameStyle, &C::SetFrameStyle).Default(fsFlat)
          .Property(u"FrameVisible", &C::FrameVisible, &C::SetFrameVisible).Default(false)
          .Property(u"FramingPreference", &C::FramingPreference, &C::SetFramingPreference).Default(fpXPThemes)
          .Property(u"RegIniFile", &C::RegIniFile, &C::SetRegIniFile)
          .Build();
  return info;
}

TRzFrameController::TRzFrameController(TComponent* AOwner) : TComponent(AOwner) {}

TRzFrameController::~TRzFrameController() = default;

// Tells the setter whether anything changed, so that setting the same value again does not push to
// the controls.
template <class T>
bool TRzFrameController::Store(T& Field, T Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

void TRzFrameController::SetColor(TColor Value) {
  if (FColor == Value) return;
  // A focus colour equal to the colour follows it, so the comparison must come before FColor
  // changes. With both at clWindow, setting clRed makes both clRed; a focus colour of clYellow
  // would stay.
  if (FColor == FFocusColor) FFocusColor = Value;
  FColor = Value;
  // An explicit colour ends ParentColor; otherwise a later full push would leave Color out.
  FParentColor = false;
  UpdateControlFrames(fcpColor);
}

void TRzFrameController::SetParentColor(bool Value) {
  if (!Store(FParentColor, Value)) return;
  UpdateControlFrames(fcpParentColor);
  // Full pushes leave Color out while ParentColor is on, so the controls may not have it yet.
  if (!Value) UpdateControlFrames(fcpColor);
}

void TRzFrameController::SetFlatButtonColor(TColor Value) {
  if (Store(FFlatButtonColor, Value)) UpdateControlFrames(fcpFlatButtonColor);
}
void TRzFrameController::SetFlatButtons(bool Value) {
  if (Store(FFlatButtons, Value)) UpdateControlFrames(fcpFlatButtons);
}
void TRzFrameController::SetDisabledColor(TColor Value) {
  if (Store(FDisabledColor, Value)) UpdateControlFrames(fcpDisabledColor);
}
void TRzFrameController::SetReadOnlyColor(TColor Value) {
  if (Store(FReadOnlyColor, Value)) UpdateControlFrames(fcpReadOnlyColor);
}
void TRzFrameController::SetReadOnlyColorOnFocus(bool Value) {
  if (Store(FReadOnlyColorOnFocus, Value)) UpdateControlFrames(fcpReadOnlyColorOnFocus);
}
void TRzFrameController::SetFocusColor(TColor Value) {
  if (Store(FFocusColor, Value)) UpdateControlFrames(fcpFocusColor);
}
void TRzFrameController::SetFrameColor(TColor Value) {
  if (Store(FFrameColor, Value)) UpdateControlFrames(fcpFrameColor);
}
void TRzFrameController::SetFrameHotColor(TColor Value) {
  if (Store(FFrameHotColor, Value)) UpdateControlFrames(fcpFrameHotColor);
}
void TRzFrameController::SetFrameHotTrack(bool Value) {
  if (!Store(FFrameHotTrack, Value)) return;
  // Turning hot tracking on also makes the frame visible and, outside loading, selects all four
  // sides. While loading, the sides are left alone so that a FrameSides value already read
  // survives. Turning it off restores neither.
  if (Value) {
    FFrameVisible = true;
    UpdateControlFrames(fcpFrameVisible);
    if (!ComponentState().Contains(csLoading)) FFrameSides = sdAllSides;
  }
  UpdateControlFrames(fcpFrameHotTrack);
}
void TRzFrameController::SetFrameHotStyle(TFrameStyle Value) {
  if (Store(FFrameHotStyle, Value)) UpdateControlFrames(fcpFrameHotStyle);
}
void TRzFrameController::SetFrameSides(TSides Value) {
  if (Store(FFrameSides, Value)) UpdateControlFrames(fcpFrameSides);
}
void TRzFrameController::SetFrameStyle(TFrameStyle Value) {
  if (Store(FFrameStyle, Value)) UpdateControlFrames(fcpFrameStyle);
}
void TRzFrameController::SetFrameVisible(bool Value) {
  if (Store(FFrameVisible, Value)) UpdateControlFrames(fcpFrameVisible);
}
void TRzFrameController::SetFramingPreference(TFramingPreference Value) {
  if (Store(FFramingPreference, Value)) UpdateControlFrames(fcpFramingPreference);
}

void TRzFrameController::SetRegIniFile(TRzRegIniFile* Value) {
  if (FRegIniFile == Value) return;
  FRegIniFile = Value;
  // Asks to be told when the component is freed, so that Notification can clear the pointer.
  if (Value != nullptr) Value->FreeNotification(this);
}

void TRzFrameController::AddControl(TControl* Control) {
  if (!FFrameList) FFrameList = std::make_unique<std::vector<TControl*>>();
  // A control is listed once, so adding it again neither duplicates it nor pushes the settings.
  if (std::find(FFrameList->begin(), FFrameList->end(), Control) != FFrameList->end()) return;
  FFrameList->push_back(Control);
  // This goes straight to the one control and does not look at FUpdateCount, so a new control gets
  // the full set even between BeginUpdate and EndUpdate.
  UpdateControlFrame(Control, fcpAll);
}

void TRzFrameController::RemoveControl(TControl* Control) {
  if (!FFrameList) return;
  auto it = std::find(FFrameList->begin(), FFrameList->end(), Control);
  if (it != FFrameList->end()) FFrameList->erase(it);
  // An empty list is dropped, so a null FFrameList means there are no controls.
  if (FFrameList->empty()) FFrameList.reset();
}

void TRzFrameController::BeginUpdate() { ++FUpdateCount; }

void TRzFrameController::EndUpdate() {
  // Calls nest: after two BeginUpdate calls the first EndUpdate leaves 1 and returns, and the
  // second reaches 0 and pushes. An unmatched call would leave -1, so the count is set back to 0
  // below.
  if (--FUpdateCount > 0) return;
  FUpdateCount = 0;
  UpdateControlFrames(fcpAll);
}

void TRzFrameController::UpdateControls() { UpdateControlFrames(fcpAll); }

void TRzFrameController::UpdateControlFrames(TRzFrameControllerProperty Property) {
  if (FUpdateCount > 0 || !FFrameList) return;
  // Works on a copy because a control's setter may add or remove controls, which would invalidate
  // the iterators of the list itself.
  const std::vector<TControl*> controls = *FFrameList;
  for (TControl* control : controls) UpdateControlFrame(control, Property);
}

void TRzFrameController::UpdateControlFrame(TControl* Control, TRzFrameControllerProperty Property) {
  if (Control == nullptr) return;
  // A control with this interface is only told that something changed, not what, and none of its
  // properties are set from here.
  if (auto* custom = Supports<IRzCustomFramingNotification>(Control)) {
    custom->CustomFramingChanged();
    return;
  }
  const TClassInfo* info = Control->ClassInfo();
  const TPropInfo* notifications = info->FindProperty(u"FrameControllerNotifications");
  const std::uint64_t flags =
      notifications != nullptr ? static_cast<std::uint64_t>(GetOrdProp(Control, notifications)) : 0xFFFF;
  auto push = [&](TRzFrameControllerProperty p) {
    if (((flags >> p) & 1) == 0) return;
    // The property number indexes both this table and values below, and is also the bit number in
    // the mask. The enumeration and the two tables must therefore keep the same order; a new
    // setting needs an entry in each.
    static constexpr const char16_t* kNames[] = {
        u"Color",         u"FocusColor",      u"DisabledColor", u"ReadOnlyColor",  u"ReadOnlyColorOnFocus",
        u"ParentColor",   u"FlatButtonColor", u"FlatButtons",   u"FrameColor",     u"FrameHotColor",
        u"FrameHotTrack", u"FrameHotStyle",   u"FrameSides",    u"FrameStyle",     u"FrameVisible",
        u"FramingPreference"};
    const TPropInfo* prop = info->FindProperty(kNames[p]);
    if (prop == nullptr) return;  // the control does not have this setting
    // Colours, flags, choices and the set of sides all travel as ordinals, so one SetOrdProp call
    // serves every entry.
    const Int64 values[] = {FColor,          FFocusColor,     FDisabledColor,
                            FReadOnlyColor,  FReadOnlyColorOnFocus,
                            FParentColor,    FFlatButtonColor, FFlatButtons,
                            FFrameColor,     FFrameHotColor,  FFrameHotTrack,
                            FFrameHotStyle,  static_cast<Int64>(FFrameSides.Bits()),
                            FFrameStyle,     FFrameVisible,   FFramingPreference};
    SetOrdProp(Control, prop, values[p]);
  };
  if (Property != fcpAll) {
    push(Property);
    return;
  }
  // ParentColor goes first, and Color follows only when it is off, since setting a colour can
  // cancel ParentColor, as SetColor does here.
  push(fcpParentColor);
  if (!FParentColor) push(fcpColor);
  // Hot tracking is sent before the sides and the visibility. A control whose setter forces those,
  // as SetFrameHotTrack does here, then still ends with the controller's own values, for example a
  // bottom side only.
  for (TRzFrameControllerProperty p :
       {fcpDisabledColor, fcpReadOnlyColor, fcpReadOnlyColorOnFocus, fcpFocusColor, fcpFlatButtonColor, fcpFlatButtons,
        fcpFrameColor, fcpFrameHotColor, fcpFrameHotTrack, fcpFrameHotStyle, fcpFrameSides, fcpFrameStyle,
        fcpFrameVisible, fcpFramingPreference})
    push(p);
}

void TRzFrameController::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TRzFrameController*>(Source);
  // A null source or one of another class ends up here too and is left to the inherited method.
  if (other == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  BeginUpdate();
  try {
    // Writing the fields avoids the setters' side effects, such as hot tracking forcing the frame
    // visible, so the result equals the source. The control list and RegIniFile are not copied.
    FColor = other->FColor;
    FParentColor = other->FParentColor;
    FFlatButtonColor = other->FFlatButtonColor;
    FFlatButtons = other->FFlatButtons;
    FDisabledColor = other->FDisabledColor;
    FReadOnlyColor = other->FReadOnlyColor;
    FReadOnlyColorOnFocus = other->FReadOnlyColorOnFocus;
    FFocusColor = other->FFocusColor;
    FFrameColor = other->FFrameColor;
    FFrameHotColor = other->FFrameHotColor;
    FFrameHotTrack = other->FFrameHotTrack;
    FFrameHotStyle = other->FFrameHotStyle;
    FFrameSides = other->FFrameSides;
    FFrameStyle = other->FFrameStyle;
    FFrameVisible = other->FFrameVisible;
    FFramingPreference = other->FFramingPreference;
  } catch (...) {
    // The count must come down on this path as well, or later changes would never reach the
    // controls. The values copied so far are pushed.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

namespace {

// A stored number outside the choices (a damaged or hand-edited file) leaves the default.
template <class E>
E ReadChoice(TRzRegIniFile* Store, const String& Section, const String& Name, E Default, E Last) {
  // Last has to be the highest enumerator: a stored -1 or a number above Last gives Default, so
  // adding a choice at the end means changing the callers.
  const Integer value = Store->ReadInteger(Section, Name, Default);
  return value >= 0 && value <= Last ? static_cast<E>(value) : Default;
}

}  // namespace

void TRzFrameController::Load(const String& Section) {
  // Checked before BeginUpdate, so this exception leaves the update count and the settings as they
  // were.
  if (FRegIniFile == nullptr)
    throw ENoRegIniFile(u"Cannot load Custom Framing settings--No TRzRegIniFile component specified");
  TRzRegIniFile* s = FRegIniFile;
  BeginUpdate();
  try {
    // An entry missing from the section yields the last argument. ParentColor is neither saved nor
    // loaded; if it is on, the push at the end leaves out the Color read here.
    FColor = s->ReadInteger(Section, u"Color", clWindow);
    FFlatButtonColor = s->ReadInteger(Section, u"FlatButtonColor", clBtnFace);
    FFlatButtons = s->ReadBool(Section, u"FlatButtons", true);
    // clWindow, not the property's default: the settings files have always said so.
    FDisabledColor = s->ReadInteger(Section, u"DisabledColor", clWindow);
    FReadOnlyColor = s->ReadInteger(Section, u"ReadOnlyColor", clInfoBk);
    FReadOnlyColorOnFocus = s->ReadBool(Section, u"ReadOnlyColorOnFocus", false);
    FFocusColor = s->ReadInteger(Section, u"FocusColor", clWindow);
    FFrameColor = s->ReadInteger(Section, u"FrameColor", clBtnShadow);
    FFrameHotColor = s->ReadInteger(Section, u"FrameHotColor", clBtnShadow);
    FFrameHotStyle = ReadChoice<TFrameStyle>(s, Section, u"FrameHotStyle", fsFlatBold, fsFlatBold);
    // Stored directly, so hot tracking does not override the visibility and sides read below: a
    // section with FrameHotTrack on and FrameVisible off loads just so.
    FFrameHotTrack = s->ReadBool(Section, u"FrameHotTrack", false);
    // The set is kept as four flags, each true when missing. A section without them gives all
    // sides; one with only FrameSides_Top false gives left, right and bottom.
    TSides sides;
    if (s->ReadBool(Section, u"FrameSides_Left", true)) sides.Include(sdLeft);
    if (s->ReadBool(Section, u"FrameSides_Top", true)) sides.Include(sdTop);
    if (s->ReadBool(Section, u"FrameSides_Right", true)) sides.Include(sdRight);
    if (s->ReadBool(Section, u"FrameSides_Bottom", true)) sides.Include(sdBottom);
    FFrameSides = sides;
    FFrameStyle = ReadChoice<TFrameStyle>(s, Section, u"FrameStyle", fsFlat, fsFlatBold);
    FFrameVisible = s->ReadBool(Section, u"FrameVisible", false);
    FFramingPreference = ReadChoice(s, Section, u"FramingPreference", fpXPThemes, fpXPThemes);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TRzFrameController::Save(const String& Section) {
  if (FRegIniFile == nullptr)
    throw ENoRegIniFile(u"Cannot save Custom Framing settings--No TRzRegIniFile component specified");
  TRzRegIniFile* s = FRegIniFile;
  // The names must match those in Load, where a misspelt one would quietly give the default.
  s->WriteInteger(Section, u"Color", FColor);
  s->WriteInteger(Section, u"FlatButtonColor", FFlatButtonColor);
  s->WriteBool(Section, u"FlatButtons", FFlatButtons);
  // Written whatever its value, so Load's different default counts only for a section that lacks
  // this entry.
  s->WriteInteger(Section, u"DisabledColor", FDisabledColor);
  s->WriteInteger(Section, u"ReadOnlyColor", FReadOnlyColor);
  s->WriteBool(Section, u"ReadOnlyColorOnFocus", FReadOnlyColorOnFocus);
  s->WriteInteger(Section, u"FocusColor", FFocusColor);
  s->WriteInteger(Section, u"FrameColor", FFrameColor);
  s->WriteInteger(Section, u"FrameHotColor", FFrameHotColor);
  // Choices are saved as their numbers, so reordering an enumeration would change the meaning of
  // saved settings.
  s->WriteInteger(Section, u"FrameHotStyle", FFrameHotStyle);
  s->WriteBool(Section, u"FrameHotTrack", FFrameHotTrack);
  s->WriteBool(Section, u"FrameSides_Left", FFrameSides.Contains(sdLeft));
  s->WriteBool(Section, u"FrameSides_Top", FFrameSides.Contains(sdTop));
  s->WriteBool(Section, u"FrameSides_Right", FFrameSides.Contains(sdRight));
  s->WriteBool(Section, u"FrameSides_Bottom", FFrameSides.Contains(sdBottom));
  s->WriteInteger(Section, u"FrameStyle", FFrameStyle);
  s->WriteBool(Section, u"FrameVisible", FFrameVisible);
  s->WriteInteger(Section, u"FramingPreference", FFramingPreference);
}

void ChangeFrameController(TControl* Control, TRzFrameController*& Field, TRzFrameController* Value) {
  if (Field == Value) return;
  // The old controller lets go first, so it can no longer push to the control.
  if (Field != nullptr) Field->RemoveControl(Control);
  // Set before AddControl, which pushes every setting at once; a setter that looks at the field
  // during that push finds the new controller.
  Field = Value;
  if (Value != nullptr) {
    Value->AddControl(Control);
    // The control is told when the controller is freed, which gives it the chance to clear its
    // field.
    Value->FreeNotification(Control);
  }
}

void TRzFrameController::Loaded() {
  TComponent::Loaded();
  // Properties arrive one by one while loading; this sends the complete set once more, in the
  // order UpdateControlFrame keeps.
  UpdateControls();
}

void TRzFrameController::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // After this, Load and Save raise ENoRegIniFile instead of using a freed component.
  if (Operation == opRemove && AComponent == FRegIniFile) FRegIniFile = nullptr;
}

void TRzFrameController::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  DefineOldFrameProperties(Filer, this);
}

}  // namespace Rz
