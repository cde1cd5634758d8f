// The button base and the push button: properties, the press by mouse and Space, Enter and Esc
// through the form's dialog keys, the default button's active state, exclusive groups. The
// faces are painted in RzButtonPaint.cpp.

#include "widgets/RzButton.h"

#include "platform/classes/Filer.h"
#include "platform/graphics/Gdi.h"
#include "widgets/RzColors.h"
#include "widgets/RzControlHelpers.h"
#include "widgets/RzGrafx.h"
#include "widgets/RzOldProps.h"
#include "widgets/RzUtils.h"

namespace Rz {

// ---- TRzCustomButton -------------------------------------------------------------------------

const TClassInfo& TRzCustomButton::StaticClassInfo() {
  // The function-local static is built on the first call and shared afterwards. Putting the type
  // registrations in the same initialiser makes them run once, before the properties are declared.
  static const TClassInfo info = [] {
    RegisterRzTypes();
    RegisterEnum<TRzHotTrackColorType>({u"htctComplement", u"htctActual"});
    using C = TRzCustomButton;
    // Defaults declared here repeat what the constructor sets, for example RGB(240, 155, 20) for
    // HotTrackColor and true for TabStop, so the two places have to change together.
    return TClassBuilder<C, TCustomControl>(u"TRzCustomButton")
        .Property(u"AlignmentVertical", &C::AlignmentVertical, &C::SetAlignmentVertical)
        .Default(avCenter)
        .Property(u"Caption", &C::CaptionValue, &C::SetCaption)
        .Property(u"HighlightColor", &C::HighlightColor, &C::SetHighlightColor)
        .Default(clHighlight)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"HotTrack", &C::HotTrack, &C::SetHotTrack)
        .Default(false)
        .Property(u"HotTrackColor", &C::HotTrackColor, &C::SetHotTrackColor)
        .Default(RGB(240, 155, 20))
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"HotTrackColorType", &C::HotTrackColorType, &C::SetHotTrackColorType)
        .Default(htctActual)
        .Property(u"LightTextStyle", &C::LightTextStyle, &C::SetLightTextStyle)
        .Default(false)
        .Property(u"TextHighlightColor", &C::TextHighlightColor, &C::SetTextHighlightColor)
        .Default(clBtnHighlight)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"TextShadowColor", &C::TextShadowColor, &C::SetTextShadowColor)
        .Default(clBtnShadow)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"TextShadowDepth", &C::TextShadowDepth, &C::SetTextShadowDepth)
        .Default(2)
        .Property(u"TextStyle", &C::TextStyle, &C::SetTextStyle)
        .Default(tsNormal)
        .Property(u"ThemeAware", &C::ThemeAware, &C::SetThemeAware)
        .Default(true)
        .Redeclare(u"TabStop")
        .Default(true)
        .Build();
  }();
  return info;
}

TRzCustomButton::TRzCustomButton(TComponent* AOwner)
    : TCustomControl(AOwner), FHotTrackColor(RGB(240, 155, 20)) {
  // Assigns the whole set, so any flag the base constructor put in and that is not listed here is
  // dropped.
  FControlStyle =
      TControlStyle{csCaptureMouse, csSetCaption, csOpaque, csDoubleClicks, csReplicatable, csReflector};
  SetBounds(Left(), Top(), 115, 17);
  SetTabStop(true);
}

namespace {

// Stores a changed value and repaints.
template <class T>
void Change(TControl* Control, T& Field, const T& Value) {
  if (StoreChanged(Field, Value)) Control->Invalidate();
}

}  // namespace

void TRzCustomButton::SetAlignmentVertical(TAlignmentVertical Value) { Change(this, FAlignmentVertical, Value); }
void TRzCustomButton::SetHighlightColor(TColor Value) { Change(this, FHighlightColor, Value); }
void TRzCustomButton::SetHotTrack(bool Value) { Change(this, FHotTrack, Value); }
void TRzCustomButton::SetLightTextStyle(bool Value) { Change(this, FLightTextStyle, Value); }
void TRzCustomButton::SetTextStyle(TTextStyle Value) { Change(this, FTextStyle, Value); }
void TRzCustomButton::SetTextHighlightColor(TColor Value) { Change(this, FTextHighlightColor, Value); }
void TRzCustomButton::SetTextShadowColor(TColor Value) { Change(this, FTextShadowColor, Value); }
void TRzCustomButton::SetTextShadowDepth(Integer Value) { Change(this, FTextShadowDepth, Value); }
void TRzCustomButton::SetThemeAware(bool Value) { Change(this, FThemeAware, Value); }
void TRzCustomButton::SetTransparent(bool Value) { Change(this, FTransparent, Value); }

bool TRzCustomButton::UseThemes() { return FThemeAware && StyleServicesEnabled(); }

// The answer has a bit set for each kind of cue that is hidden, so a clear bit means the
// accelerators are shown. ShowFocusCues reads the focus bit in the same way.
bool TRzCustomButton::ShowAccelerators() { return (Perform(WM_QUERYUISTATE) & UISF_HIDEACCEL) == 0; }

bool TRzCustomButton::ShowFocusCues() { return (Perform(WM_QUERYUISTATE) & UISF_HIDEFOCUS) == 0; }

TColor TRzCustomButton::GetStyleFontColor(bool Enabled) {
  return ActiveStyleFontColor(Enabled ? sfButtonTextNormal : sfButtonTextDisabled);
}

void TRzCustomButton::CreateWnd() {
  // The inherited call makes the window, which has to exist before its UI state can be changed.
  TCustomControl::CreateWnd();
  // Cues start hidden until the keyboard is used.
  if (RunningAtLeast(4)) Perform(WM_CHANGEUISTATE, MakeWParam(UIS_INITIALIZE, UISF_HIDEFOCUS | UISF_HIDEACCEL));
}

void TRzCustomButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  ::SetFocus(Handle());
  if (!Focused()) return;  // the focus was refused (an OnExit elsewhere kept it)
  // The pressed look and the press itself are kept apart: FShowDownVersion says how the button is
  // drawn, FDragging that the left button went down on it and has not come up yet.
  FShowDownVersion = true;
  UpdateDisplay();
  // Reached only when the press was accepted. After an early return above, FDragging stays false,
  // and MouseMove and MouseUp then leave the button alone.
  FDragging = true;
}

void TRzCustomButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  // The pressed look follows the pointer while the mouse is held: dragging off the button raises
  // it, dragging back lowers it again. The comparison below limits repainting to the moments of
  // crossing the edge.
  const bool inside = Inside(X, Y);
  if (inside == FShowDownVersion) return;
  FShowDownVersion = inside;
  UpdateDisplay();
}

void TRzCustomButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (!FDragging) return;
  // Both flags are cleared before the click, so a click that runs for long or throws does not
  // leave the button pressed or still following the mouse.
  FDragging = false;
  FShowDownVersion = false;
  // Releasing outside the button abandons the press without a click.
  if (Inside(X, Y)) ToggleAndClick();
  UpdateDisplay();
}

void TRzCustomButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
      TCustomControl::Dispatch(Message);
      Invalidate();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      // In the designer the mouse does not light up the button; the message just goes on to the
      // base class.
      if (ComponentState().Contains(csDesigning)) break;
      FMouseOverButton = Message.Msg == CM_MOUSEENTER;
      TCustomControl::Dispatch(Message);
      // Without hot tracking or themes this class requests no repaint for the pointer. Otherwise
      // only the hot-track rectangle is invalidated, without erasing the background, which limits
      // flicker.
      if (FHotTrack || UseThemes()) {
        const TRect r = GetHotTrackRect();
        InvalidateRect(Handle(), &r, false);
      }
      return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The base class handles the focus change first, so the focus display is updated from the
      // new state.
      TCustomControl::Dispatch(Message);
      UpdateFocusDisplay();
      return;
    default:
      break;
  }
  TCustomControl::Dispatch(Message);
}

// ---- TRzButton -------------------------------------------------------------------------------

const TClassInfo& TRzButton::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TRzButton;
    // Color, ParentColor, Width and Height are redeclared because this class's constructor sets
    // its own values, such as 75 by 25 in place of the base's 115 by 17.
    return TClassBuilder<C, TRzCustomButton>(u"TRzButton")
        .Property(u"Alignment", &C::Alignment, &C::SetAlignment)
        .Default(taCenter)
        .Property(u"AllowAllUp", &C::AllowAllUp, &C::SetAllowAllUp)
        .Default(false)
        .Property(u"Cancel", &C::Cancel, &C::SetCancel)
        .Default(false)
        .Property(u"Default", &C::Default, &C::SetDefault)
        .Default(false)
        .Property(u"DropDownOnEnter", &C::DropDownOnEnter, &C::SetDropDownOnEnter)
        .Default(true)
        .Property(u"Down", &C::Down, &C::SetDown)
        .Default(false)
        .Property(u"FrameColor", &C::FrameColor, &C::SetFrameColor)
        .Default(cl3DDkShadow)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"GroupIndex", &C::GroupIndex, &C::SetGroupIndex)
        .Default(0)
        .Property(u"ModalResult", &C::ModalResult, &C::SetModalResult)
        .Default(mrNone)
        .Property(u"ShowDownPattern", &C::ShowDownPattern, &C::SetShowDownPattern)
        .Default(true)
        .Property(u"ShowFocusRect", &C::ShowFocusRect, &C::SetShowFocusRect)
        .Default(true)
        .Redeclare(u"Color")
        .Default(clBtnFace)
        .Redeclare(u"ParentColor")
        .Default(false)
        .Redeclare(u"Width")
        .Default(75)
        .Redeclare(u"Height")
        .Default(25)
        .Build();
  }();
  return info;
}

TRzButton::TRzButton(TComponent* AOwner) : TRzCustomButton(AOwner) {
  SetBounds(Left(), Top(), 75, 25);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TRzButton::SetAlignment(TAlignment Value) { Change(this, FAlignment, Value); }
void TRzButton::SetFrameColor(TColor Value) { Change(this, FFrameColor, Value); }
void TRzButton::SetShowDownPattern(bool Value) { Change(this, FShowDownPattern, Value); }
void TRzButton::SetShowFocusRect(bool Value) { Change(this, FShowFocusRect, Value); }

void TRzButton::SetHotTrack(bool Value) {
  TRzCustomButton::SetHotTrack(Value);
  // A hot-tracked button is also transparent, which makes WM_ERASEBKGND paint the parent's
  // background into its corners.
  FTransparent = FHotTrack;
  // The base setter repaints only on a change; here the whole area is invalidated with erasing on,
  // so that the corners are redone too. The handle check avoids touching a window that does not
  // exist yet.
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, true);
}

namespace {

// Every windowed control below Parent hears which control has the focus now.
void SendFocusChanged(TWinControl* Parent, TWinControl* Focused) {
  for (Integer i = 0; i < Parent->ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(Parent->Controls(i))) {
      // The focused control travels in LParam, where FocusChanged reads it back.
      child->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Focused));
      SendFocusChanged(child, Focused);
    }
}

}  // namespace

void TRzButton::SetDefault(bool Value) {
  // Before the window exists the value is just stored, and CreateWnd carries it over to FActive.
  // Later, the focus announcement is repeated with the focus unchanged, so that buttons on the
  // form work out anew which one is active.
  FDefault = Value;
  if (!HandleAllocated()) return;
  if (TCustomForm* form = GetParentForm(this)) SendFocusChanged(form, form->ActiveControl());
}

void TRzButton::CreateWnd() {
  TRzCustomButton::CreateWnd();
  // Starts from the stored setting; the next CM_FOCUSCHANGED corrects it if another button has the
  // focus.
  FActive = FDefault;
}

void TRzButton::FocusChanged(TMessage& Message) {
  auto* focused = reinterpret_cast<TWinControl*>(Message.LParam);
  // A focused push button takes over the active state; with the focus anywhere else, or nowhere,
  // it falls back to the default button. Say OK is the default: focus on Cancel makes OK inactive
  // and Cancel active, and moving on to an edit field reverses both.
  const bool active = dynamic_cast<TRzButton*>(focused) != nullptr || dynamic_cast<TButton*>(focused) != nullptr
                          ? focused == this
                          : FDefault;
  if (active == FActive) return;
  FActive = active;
  Invalidate();
}

// ---- groups ----------------------------------------------------------------------------------

void TRzButton::SetDown(bool Value) {
  // A button outside any group cannot stay down, so a request for true turns into false. Because
  // the guard below applies only to groups, a button that was down when its GroupIndex became 0
  // can still be raised.
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  if (FDown && !FAllowAllUp && FGroupIndex != 0) return;  // the down button of an exclusive group stays down
  FDown = Value;
  FState = Value ? bsExclusive : bsUp;
  Invalidate();
  // Only going down concerns the others, since they have to come up; a release is not announced.
  if (Value) NotifyGroup();
}

void TRzButton::SetGroupIndex(Integer Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  // If this button is down, joining raises a down button already in the new group. The members
  // also take over this button's AllowAllUp.
  NotifyGroup();
}

void TRzButton::SetAllowAllUp(bool Value) {
  if (FAllowAllUp == Value) return;
  FAllowAllUp = Value;
  NotifyGroup();
}

void TRzButton::NotifyGroup() {
  // Index 0 means no group, and without a parent there are no siblings to tell.
  if (FGroupIndex == 0 || Parent() == nullptr) return;
  TMessage message{WM_RZGROUPPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this), 0};
  Parent()->Broadcast(message);
}

void TRzButton::GroupPressed(TMessage& Message) {
  // The cast relies on LParam holding the TRzButton that NotifyGroup put there, so nothing else
  // may send this message with a different value.
  auto* sender = reinterpret_cast<TRzButton*>(Message.LParam);
  if (static_cast<Integer>(Message.WParam) != FGroupIndex || sender == this) return;
  if (sender->Down() && FDown) {
    // Sets the fields directly because SetDown would refuse to raise the down button of an
    // exclusive group. With A down and B pressed, B is already down when its message arrives, so A
    // comes up and one button remains down.
    FDown = false;
    FState = bsUp;
    Invalidate();
  }
  // Written straight to the field: going through SetAllowAllUp would make each changed member
  // broadcast in turn.
  FAllowAllUp = sender->AllowAllUp();
}

// ---- clicking --------------------------------------------------------------------------------

void TRzButton::ToggleAndClick() {
  // MouseUp and KeyUp clear FShowDownVersion before calling, so an ungrouped button is redrawn
  // released before its click runs. In an exclusive group SetDown ignores the attempt to raise the
  // button that is down, but the click below still happens.
  if (FGroupIndex != 0)
    SetDown(!FDown);
  else
    UpdateDisplay();
  // Set only while Click runs, and cleared on both the normal and the exception path.
  FClicking = true;
  try {
    Click();
  } catch (...) {
    FClicking = false;
    throw;
  }
  FClicking = false;
}

void TRzButton::Click() {
  // Set before the inherited Click, so that code run by the click can still replace the form's
  // result.
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TRzCustomButton::Click();
}

void TRzButton::KeyDown(Word& Key, TShiftState Shift) {
  // Alt+Space belongs to the window menu and does not press the button. FKeyToggle records that
  // the press began here, which KeyUp requires before it clicks.
  if (Key == VK_SPACE && !Shift.Contains(ssAlt)) {
    FKeyToggle = true;
    FShowDownVersion = true;
    UpdateDisplay();
  }
  TRzCustomButton::KeyDown(Key, Shift);
}

void TRzButton::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_SPACE) {
    // Cleared first, so the button is already shown released while the click runs.
    FShowDownVersion = false;
    // One press clicks once: a later release without its own press must not click again.
    if (FKeyToggle) {
      // Reset ahead of the click, so it is not left set if the click throws or another key release
      // arrives meanwhile.
      FKeyToggle = false;
      ToggleAndClick();
    }
    UpdateDisplay();
  }
  TRzCustomButton::KeyUp(Key, Shift);
}

void TRzButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGKEY: {
      if (IsButtonDialogKey(Message, FActive, FCancel) && CanFocus()) {
        // True during the click only if DropDownOnEnter is off, and reset on both ways out, so a
        // click by mouse or Space does not see it.
        FKeyWasPressed = !FDropDownOnEnter;
        try {
          // Calls Click directly instead of ToggleAndClick, so Enter and Esc do not change the
          // Down state of a grouped button. The accelerator below does the same.
          Click();
        } catch (...) {
          FKeyWasPressed = false;
          throw;
        }
        FKeyWasPressed = false;
        // A result of 1 reports the key as handled, and returning here keeps the inherited
        // handling from seeing it.
        Message.Result = 1;
        return;
      }
      break;
    }
    case CM_DIALOGCHAR:
      // CanFocus keeps the accelerator of a disabled or hidden button from clicking it.
      if (IsAccel(LoWord(Message.WParam), Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
      }
      break;
    case CM_FOCUSCHANGED:
      // A button being destroyed skips its own update; the message still goes on to the base
      // class.
      if (!ComponentState().Contains(csDestroying)) FocusChanged(Message);
      break;
    case WM_RZGROUPPRESSED:
      GroupPressed(Message);
      return;
    case WM_KILLFOCUS:
      if (ComponentState().Contains(csDestroying)) break;
      TRzCustomButton::Dispatch(Message);
      // Losing the focus cancels a press by Space. If the user holds Space and the focus moves
      // away, the release goes elsewhere, and a flag left set would let a later stray release
      // click the button.
      FKeyToggle = false;
      FShowDownVersion = false;
      UpdateDisplay();
      return;
    case WM_ERASEBKGND:
      if (!FTransparent) break;
      EraseTransparentCorners(Message);
      return;
    default:
      break;
  }
  TRzCustomButton::Dispatch(Message);
}

void TRzButton::EraseTransparentCorners(TMessage& Message) {
  auto dc = reinterpret_cast<HDC>(Message.WParam);
  TRect r = ClientRect();
  // The three exclusions form a stepped shape. For an enabled 75 by 25 button they are (1, 1, 74,
  // 24), (0, 2, 75, 23) and (2, 0, 73, 25), which leaves three pixels open at each corner, such as
  // (0, 0), (1, 0) and (0, 1). A disabled button starts one pixel further in, so its whole
  // outermost ring stays open as well.
  InflateRect(r, Enabled() ? -1 : -2, Enabled() ? -1 : -2);
  // The DC came with the message, so the narrowed clip region must be undone before returning,
  // also when painting throws; later drawing would otherwise be cut to the corners.
  const Integer saved = SaveDC(dc);
  // What is left are the few pixels of each corner that the rings leave open.
  ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  InflateRect(r, 1, -1);
  ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  InflateRect(r, -2, 2);
  ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  try {
    PaintParentBackground(this, dc, true);
  } catch (...) {
    RestoreDC(dc, saved);
    throw;
  }
  RestoreDC(dc, saved);
  // Tells Windows that the background has been erased.
  Message.Result = 1;
}

void TRzButton::DefineProperties(TFiler* Filer) {
  // The entry added below has no writer and reports no data, so FrameFlat is read from stored
  // forms but not written again; its value arrives through SetHotTrack, which sets the
  // transparency too.
  TRzCustomButton::DefineProperties(Filer);
  // Older forms stored the hot-tracked look as FrameFlat.
  Filer->DefineProperty(
      u"FrameFlat", [this](TReader* Reader) { SetHotTrack(Reader->ReadBoolean()); }, nullptr, false);
}

}  // namespace Rz
