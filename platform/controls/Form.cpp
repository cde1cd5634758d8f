// TCustomForm: creation from form texts, appearance, showing and activation, focus management,
// dialog keys and the keyboard cue state.

#include <map>

#include "platform/classes/Application.h"
#include "platform/classes/Filer.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PlatformClasses.h"
#include "platform/graphics/DrawText.h"
#include "platform/system/StringUtils.h"

namespace {

// Built on the first call, so a text registered from another file's static initialiser finds the
// map ready whatever the order of initialisation.
std::map<String, String>& FormTexts() {
  static std::map<String, String> texts;
  return texts;
}

// Upper-case keys make the lookup ignore case: TMainForm and tmainform share one entry.
String TextKey(const String& ClassName) { return UpperCase(ClassName); }

TNativeBorder NativeBorder(TFormBorderStyle Style) {
  if (Style == FormBorderStyle(bsNone)) return nbNone;
  if (Style == FormBorderStyle(bsSingle)) return nbSingle;
  if (Style == bsDialog) return nbDialog;
  if (Style == bsToolWindow) return nbToolWindow;
  if (Style == bsSizeToolWin) return nbSizeToolWindow;
  return nbSizeable;
}

// The title-bar buttons of BorderIcons that the border style allows: a dialog frame and a tool
// window have only the close button, no frame has none, and without the system menu there is no
// button at all.
TFrameButtons FrameButtons(TFormBorderStyle Style, TBorderIcons Icons) {
  const bool systemMenu = Style != FormBorderStyle(bsNone) && Icons.Contains(biSystemMenu);
  const bool sizeButtons = systemMenu && Style != bsDialog && Style != bsToolWindow && Style != bsSizeToolWin;
  // With all three icons, bsSizeable gives {true, true, true} and bsDialog {true, false, false};
  // bsSizeable without biSystemMenu gives three times false.
  return {systemMenu, sizeButtons && Icons.Contains(biMinimize), sizeButtons && Icons.Contains(biMaximize)};
}

// Sending a focus message may move the focus elsewhere (a handler calls SetFocus); the walk that
// sent it must then stop, which the focus counter tells.
bool SendFocusMessage(TWinControl* Control, UINT Msg, Integer& FocusCount) {
  // FocusCount is a reference to the form's own counter, so a SetFocusedControl call made inside
  // Perform shows up in the comparison. If it was 7 and a handler moved the focus, it is 8 or more
  // afterwards and the caller gives up its walk.
  const Integer count = FocusCount;
  Control->Perform(Msg);
  return FocusCount == count;
}

// CM_FOCUSCHANGED reaches the form and every control on it (buttons follow which one is focused).
void FocusChanged(TWinControl* Parent, TWinControl* Focused) {
  Parent->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Focused));
  for (Integer i = 0; i < Parent->ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(Parent->Controls(i))) FocusChanged(child, Focused);
}

void ShowMainFormForRun(TApplication* App) {
  TForm* form = App->MainForm();
  if (form && App->ShowMainForm() && !form->Visible()) form->Show();
}

// The comma expression is there for its side effect: the hook is set during static initialisation,
// and the constant merely carries it.
const bool gRunShowsMainForm = (TApplication::RunHook = ShowMainFormForRun, true);

// The application frees its forms: each hears OnDestroy first, while it is still whole.
void FormsBeforeDestruction(TApplication* App) {
  // Counting down keeps the indexes still to come valid when an OnDestroy handler removes a
  // component at or after i.
  for (Integer i = App->ComponentCount() - 1; i >= 0; --i)
    if (auto* form = dynamic_cast<TCustomForm*>(App->Components(i))) form->BeforeDestruction();
}

const bool gFormsDestroyed = (TApplication::DestroyHook = FormsBeforeDestruction, true);

}  // namespace

// The text is copied, so the view need not outlive the call. Registering a class name again
// replaces its text.
void RegisterFormText(const String& ClassName, std::u16string_view Text) { FormTexts()[TextKey(ClassName)] = String(Text); }

void UnregisterFormText(const String& ClassName) { FormTexts().erase(TextKey(ClassName)); }

// The pointer leads into the map and stays good until that class name is unregistered; registering
// other names does not move it.
const String* FindFormText(const String& ClassName) {
  auto it = FormTexts().find(TextKey(ClassName));
  return it == FormTexts().end() ? nullptr : &it->second;
}

const TClassInfo& TCustomForm::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterEnum<TFormBorderStyle>({u"bsNone", u"bsSingle", u"bsSizeable", u"bsDialog", u"bsToolWindow", u"bsSizeToolWin"});
    RegisterEnum<TBorderIcon>({u"biSystemMenu", u"biMinimize", u"biMaximize", u"biHelp"});
    RegisterEnum<TPosition>({u"poDesigned", u"poDefault", u"poDefaultPosOnly", u"poDefaultSizeOnly", u"poScreenCenter",
                             u"poDesktopCenter", u"poMainFormCenter", u"poOwnerFormCenter"});
    RegisterEnum<TFormStyle>({u"fsNormal", u"fsMDIChild", u"fsMDIForm", u"fsStayOnTop"});
    RegisterEnum<TWindowState>({u"wsNormal", u"wsMinimized", u"wsMaximized"});
    return TClassBuilder<TCustomForm, TWinControl>(u"TCustomForm")
        .Property(u"ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
        .Property(u"BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
        .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits())
        .Property(u"Caption", &TCustomForm::CaptionValue, &TCustomForm::SetCaption)
        .Property(u"BorderStyle", &TCustomForm::BorderStyle,
                  static_cast<void (TCustomForm::*)(TFormBorderStyle)>(&TCustomForm::SetBorderStyle))
        .Default(bsSizeable)
        .Property(u"ClientHeight", &TCustomForm::ClientHeightValue, &TCustomForm::SetClientHeight)
        .Property(u"ClientWidth", &TCustomForm::ClientWidthValue, &TCustomForm::SetClientWidth)
        .Property(u"FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal)
        .Property(u"KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false)
        .Property(u"Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
        .Property(u"PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
        .Property(u"Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDefaultPosOnly)
        .Property(u"Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true)
        .Property(u"WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState).Default(wsNormal)
        .Property(u"OnActivate", &TCustomForm::OnActivate)
        .Property(u"OnClose", &TCustomForm::OnClose)
        .Property(u"OnCloseQuery", &TCustomForm::OnCloseQuery)
        .Property(u"OnCreate", &TCustomForm::OnCreate)
        .Property(u"OnDeactivate", &TCustomForm::OnDeactivate)
        .Property(u"OnDestroy", &TCustomForm::OnDestroy)
        .Property(u"OnHide", &TCustomForm::OnHide)
        .Property(u"OnShortCut", &TCustomForm::OnShortCut)
        .Property(u"OnShow", &TCustomForm::OnShow)
        .Build();
  }();
  return info;
}

const TClassInfo& TForm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TForm, TCustomForm>(u"TForm").Build();
  return info;
}

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  // While fsCreating is set, VisibleChanging returns at once and CM_VISIBLECHANGED activates
  // nothing, so setting up the defaults cannot fire OnShow or OnHide or take the focus.
  FFormState.Include(fsCreating);
  FControlStyle = FControlStyle + TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                                csDoubleClicks};
  FStyle = WS_CLIPCHILDREN;
  SetVisible(false);
  SetParentColor(false);
  SetParentFont(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  ScreenObject()->AddForm(this);
  FFormState.Exclude(fsCreating);
}

TCustomForm::~TCustomForm() {
  // Covers a form that nobody announced the end to; FDestroyFired makes a second call do nothing.
  // The derived part of the object is already gone here, so code that wants OnDestroy to see the
  // whole form has to call BeforeDestruction before deleting it, as FormsBeforeDestruction does.
  BeforeDestruction();
  // The menu, the application and the screen hold plain pointers to this form, so each has to
  // forget it before the form goes.
  if (FMenu) FMenu->SetWindow(nullptr);
  if (Application && Application->FMainForm == static_cast<TCustomForm*>(this)) Application->FMainForm = nullptr;
  if (Screen) Screen->RemoveForm(this);
  // The owned controls go while the form is still a form (they ask it about focus as they leave),
  // knowing that it is going.
  Destroying();
  DestroyComponents();
}

// Reads the form text registered for the class, if there is one, and fires OnCreate after that, so
// the handler finds the components and properties from the text in place. If reading throws,
// OnCreate does not run.
void TCustomForm::InitializeForm() {
  if (const String* text = FindFormText(ClassName())) {
    RegisterPlatformClasses();
    // A Visible set by the text must not show or activate a form that is only half read. The flag
    // is cleared on the failing path too, since a form left with it would stay deaf to later
    // changes of Visible.
    FFormState.Include(fsCreating);
    try {
      ReadComponentText(this, *text);
    } catch (...) {
      FFormState.Exclude(fsCreating);
      throw;
    }
    FFormState.Exclude(fsCreating);
  }
  DoCreate();
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TCustomForm::BeforeDestruction() {
  if (FDestroyFired) return;
  // Set before the handler runs, so OnDestroy cannot fire again from within itself.
  FDestroyFired = true;
  DoDestroy();
}

void TCustomForm::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}

// ---- appearance ----------------------------------------------------------------------------

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
}

void TCustomForm::SetFormStyle(TFormStyle Value) { FFormStyle = Value; }

namespace {
TNativeWindowState NativeState(TWindowState State) {
  return State == wsMaximized ? nwsMaximized : State == wsMinimized ? nwsMinimized : nwsNormal;
}
}  // namespace

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  // Only leaving wsNormal records the rectangle. A 320 by 240 form that is maximised and then
  // minimised still has 320 by 240 to go back to, not the maximised size.
  if (FWindowState == wsNormal) FRestoredBounds = BoundsRect();
  FWindowState = Value;
  if (TNativeWindow* window = NativeWindow()) window->SetState(NativeState(Value));
}

// Same bookkeeping as SetWindowState, but without SetState: the native window is in the new state
// already and must not be told again.
void TCustomForm::WindowStateReported(TWindowState Value) {
  if (FWindowState == Value) return;
  if (FWindowState == wsNormal) FRestoredBounds = BoundsRect();
  FWindowState = Value;
}

void TCustomForm::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Placed while hidden, it shows maximised over this rectangle and goes back to it.
  if (!Showing()) FRestoredBounds = BoundsRect();
}

void TCustomForm::SetMenu(TMainMenu* Value) {
  if (FMenu == Value) return;
  // The old menu lets go of the form before the new one is attached. FreeNotification makes
  // Notification clear FMenu if the menu is freed first.
  if (FMenu) FMenu->SetWindow(nullptr);
  FMenu = Value;
  if (Value) {
    Value->FreeNotification(this);
    Value->SetWindow(this);
  }
}

namespace {

// The modal form shown last that is still on the screen, other than Form; the screen lists forms
// most recently active first.
TCustomForm* TopModalForm(const TCustomForm* Form) {
  for (Integer i = 0; i < Screen->CustomFormCount(); ++i) {
    TCustomForm* other = Screen->CustomForms(i);
    if (other != Form && other->Visible() && other->FormState().Contains(fsModal)) return other;
  }
  return nullptr;
}

}  // namespace

void TCustomForm::FillNativeParams(TNativeWindowParams& Params) {
  TWinControl::FillNativeParams(Params);
  Params.Border = NativeBorder(FBorderStyle);
  Params.Buttons = FrameButtons(FBorderStyle, FBorderIcons);
  Params.Title = Caption();
  Params.Name = Name();
  Params.StayOnTop = FFormStyle == fsStayOnTop;
  Params.State = NativeState(FWindowState);
  // A modal form, and a form owned by another form, stays above the form it belongs to. A modal
  // form shown from another modal one (a message box raised while a dialog runs) belongs to that
  // one, even when the form last active (a progress window) has gone meanwhile.
  TCustomForm* ownerForm = dynamic_cast<TCustomForm*>(Owner());
  // The owner is sought in order: the form that owns this one, then, for a modal form only, the
  // topmost other modal form, the active form and the main form.
  if (!ownerForm && FFormState.Contains(fsModal)) ownerForm = TopModalForm(this);
  if (!ownerForm && FFormState.Contains(fsModal)) ownerForm = Screen->ActiveCustomForm();
  if (!ownerForm && FFormState.Contains(fsModal) && Application) ownerForm = Application->MainForm();
  // The first form found decides. If it has no native window, or is this very form, the search
  // does not go on and this one becomes a top-level window.
  if (ownerForm && ownerForm != this && ownerForm->NativeWindow()) {
    Params.Kind = nwkDialog;
    Params.Owner = ownerForm->NativeWindow();
  } else {
    Params.Kind = nwkTopLevel;
  }
}

void TCustomForm::ApplyPosition() {
  TRect area;
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
      area = Screen->DesktopRect();
      break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
      // An owner that is not a form gives way to the main form. If the form found is hidden or is
      // this one, the desktop is used instead.
      TCustomForm* center = FPosition == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
      if (!center && Application) center = Application->MainForm();
      area = center && center != this && center->Visible() ? center->BoundsRect() : Screen->DesktopRect();
      break;
    }
    default:
      return;
  }
  // A 320 by 240 form on a 1920 by 1080 desktop goes to 800, 420. A form larger than the area
  // sticks out evenly: 320 wide over an area 200 wide starting at 100, it gets Left 100 + (-120) /
  // 2 = 40.
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
}

// ---- showing and activation ----------------------------------------------------------------

void TCustomForm::VisibleChanging() {
  if (FFormState.Contains(fsCreating)) return;
  // This runs before the change, so Visible() still has the old value: false means that the form
  // is about to show.
  if (!Visible()) {
    if (!FPositioned) {
      // Position counts for the first showing only; later the form comes back where it was left.
      // It is applied before DoShow, so an OnShow handler can still move the form.
      FPositioned = true;
      ApplyPosition();
    }
    DoShow();
  } else {
    DoHide();
  }
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
  // Needed for a form that was visible already but not active; when the form is active by now, the
  // call returns at once.
  ActivateForm(true);
}

void TCustomForm::Hide() {
  // Deactivated first, so CM_DEACTIVATE reaches the form while it is still visible.
  if (FActive) ActivateForm(false);
  SetVisible(false);
}

void TCustomForm::ActivateForm(bool Active) {
  if (FActive == Active) return;
  // A form being freed takes no focus (a window hidden as it goes may hand the activation over).
  if (Active && ComponentState().Contains(csDestroying)) return;
  // Set before the native window is activated: a WM_ACTIVATE that comes back during that call then
  // finds nothing to change and stops at the test above.
  FActive = Active;
  if (Active) {
    FFormState.Include(fsActivated);
    if (TNativeWindow* window = NativeWindow()) window->Activate();
    // A form with no active control starts on the first one that FindNextControl offers. If there
    // is none, FActiveControl stays null and the form itself takes the focus.
    if (!FActiveControl) {
      TWinControl* first = FindNextControl(nullptr, true, true, false);
      if (first) FActiveControl = first;
    }
    // CM_ACTIVATE is not sent here: SetFocusedControl sends it when the focus arrives at a form
    // that did not have it.
    SetWindowFocus();
  } else if (Screen && Screen->FFocusedForm == this) {
    // Sent only while this form still holds the focus record. If another form has taken over,
    // SetFocusedControl has cleared the record and sent CM_DEACTIVATE already, so OnDeactivate
    // does not fire twice.
    Screen->FFocusedForm = nullptr;
    Perform(CM_DEACTIVATE);
  }
}

void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::SetWindowFocus() {
  TWinControl* target = FActiveControl ? FActiveControl : this;
  // Setting the focus to the window that has it brings no new focus message, so in that case the
  // form's own records are brought up to date directly.
  if (GetFocus() != target->Handle())
    ::SetFocus(target->Handle());
  else
    SetFocusedControl(target);
}

// ---- focus ---------------------------------------------------------------------------------

bool TCustomForm::CanFocus() { return Visible() && Enabled(); }

void TCustomForm::SetFocus() {
  if (!FActive) {
    if (!Visible() || !Enabled()) throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
    ActivateForm(true);
  } else {
    SetWindowFocus();
  }
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) return;
  const bool loading = ComponentState().Contains(csLoading);
  // Null is allowed and clears the active control. While the form is loading, controls may not be
  // ready to take the focus, so only their belonging to this form is checked.
  if (Control && (Control == this || GetParentForm(Control) != this || (!loading && !ChainCanFocus(Control, this))))
    throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
  FActiveControl = Control;
  if (Control) Control->FreeNotification(this);
  // While loading or inactive the choice is only remembered; ActivateForm gives that control the
  // focus later.
  if (!loading && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  const bool wasActive = FActive;
  SetActiveControl(Control);
  // On an active form SetActiveControl has moved the focus already. An inactive one has to be
  // activated, which throws if it is hidden or disabled.
  if (!wasActive) SetFocus();
}

// Brings the form's focus records to Control and sends the messages that go with it: deactivation
// of the old form, activation of this one, then exits and enters along the parent chain. Returns
// false when a handler moved the focus meanwhile or a walk to the same control is already running.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  ++FFocusCount;
  // Focus on the form itself is kept as a null FActiveControl, which SetWindowFocus reads back as
  // the form.
  FActiveControl = Control != this ? Control : nullptr;
  if (FActiveControl) FActiveControl->FreeNotification(this);
  TScreen* screen = ScreenObject();
  screen->SetActive(this, Control);
  if (Control->ControlState().Contains(csFocusing)) return false;
  Control->SetControlState(Control->ControlState() + TControlState{csFocusing});
  // A destructor clears the flag because the walk has several early returns and a handler may
  // throw; a flag left behind would block later walks to this control.
  struct TClearFocusing {
    TWinControl* C;
    ~TClearFocusing() { C->SetControlState(C->ControlState() - TControlState{csFocusing}); }
  } clear{Control};
  if (screen->FFocusedForm != this) {
    if (TCustomForm* old = screen->FFocusedForm) {
      // The old form's state is cleared before its handler runs, so an ActivateForm(false) made
      // from there finds nothing left to do.
      screen->FFocusedForm = nullptr;
      old->FActive = false;
      if (!SendFocusMessage(old, CM_DEACTIVATE, FFocusCount)) return false;
    }
    screen->FFocusedForm = this;
    FActive = true;
    if (!SendFocusMessage(this, CM_ACTIVATE, FFocusCount)) return false;
  }
  if (!FFocusedControl) FFocusedControl = this;
  if (FFocusedControl != Control) {
    // Exits climb to the nearest container the two controls share, and enters then descend from
    // it. From an edit on panel A to an edit on panel B, CM_EXIT goes to the first edit and to A,
    // CM_ENTER to B and the second edit. Within one panel, the panel gets neither.
    while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
      TWinControl* leaving = FFocusedControl;
      // Moved on before the message is sent, so a handler that changes the focus starts its own
      // walk from the right place.
      FFocusedControl = FFocusedControl->Parent();
      if (!SendFocusMessage(leaving, CM_EXIT, FFocusCount)) return false;
    }
    while (FFocusedControl != Control) {
      // Climbs from the target to the ancestor lying directly in the container reached so far;
      // each pass goes one level deeper.
      TWinControl* entering = Control;
      while (entering->Parent() != FFocusedControl) entering = entering->Parent();
      FFocusedControl = entering;
      entering->FreeNotification(this);  // a container freed while focused is forgotten
      if (!SendFocusMessage(entering, CM_ENTER, FFocusCount)) return false;
    }
    FocusChanged(this, Control);
  }
  return true;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  // A control being removed gets no CM_EXIT: the record steps to its parent, so no pointer to it
  // or to anything inside it remains.
  if (Removing && FFocusedControl && Control->ContainsControl(FFocusedControl)) FFocusedControl = Control->Parent();
  if (FActiveControl && Control->ContainsControl(FActiveControl)) {
    FActiveControl = nullptr;
    // With FActiveControl cleared, this puts the focus on the form itself. It is left out on
    // removal.
    if (FActive && !Removing) SetWindowFocus();
  }
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // These are plain pointers; the FreeNotification calls made where they are set bring the
  // opRemove that clears them.
  if (AComponent == FActiveControl) FActiveControl = nullptr;
  if (AComponent == FFocusedControl) FFocusedControl = nullptr;
  if (AComponent == FMenu) FMenu = nullptr;
}

void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TWinControl::GetChildren(Proc, Root);
  // Components without a parent, such as menus, are listed only when this form is the root;
  // otherwise just the child controls are.
  if (Root != this) return;
  for (Integer i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    if (!component->HasParent() && !component->ComponentStyle().Contains(csSubComponent)) Proc(component);
  }
}

// The OnShortCut handler comes first, then the menu, then the action lists in component order; the
// first that takes the key ends the search.
bool TCustomForm::IsShortCut(TMessage& Message) {
  bool handled = false;
  if (OnShortCut) OnShortCut(this, Message, handled);
  if (handled) return true;
  if (FMenu && FMenu->IsShortCut(Message)) return true;
  const TShortCut shortCut = ::ShortCut(LoWord(Message.WParam), KeyDataToShiftState(Message.LParam));
  for (Integer i = 0; i < ComponentCount(); ++i)
    if (auto* list = dynamic_cast<TCustomActionList*>(Components(i)); list && list->IsShortCut(shortCut)) return true;
  return false;
}

// ---- dialog keys and messages --------------------------------------------------------------

void TCustomForm::DialogKey(TMessage& Message) {
  // GetKeyState is negative while a key is down, so >= 0 means up: Tab and the arrows count only
  // without Alt. Ctrl+Tab is left to DialogChar, and Shift turns Tab backwards.
  if (GetKeyState(VK_MENU) >= 0) {
    switch (LoWord(Message.WParam)) {
      case VK_TAB:
        if (GetKeyState(VK_CONTROL) >= 0) {
          SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
          Message.Result = 1;
          return;
        }
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        // Arrows move within the group of the focused control (radio buttons, buttons on a panel).
        if (FActiveControl && FActiveControl->Parent()) {
          const Word key = LoWord(Message.WParam);
          FActiveControl->Parent()->SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN, false);
          Message.Result = 1;
        }
        // Arrows stop here even without an active control and do not reach DialogChar.
        return;
      default:
        break;
    }
  }
  DialogChar(Message);
}

void TCustomForm::ChangeUIState(Word Action, Word Flags) {
  // The flags say what is hidden, so clearing one shows that cue: with both set, UIS_CLEAR with
  // UISF_HIDEACCEL leaves only UISF_HIDEFOCUS. UIS_INITIALIZE ignores Flags and hides both.
  Word state = FUIState;
  if (Action == UIS_SET) state |= Flags;
  if (Action == UIS_CLEAR) state &= static_cast<Word>(~Flags);
  if (Action == UIS_INITIALIZE) state = UISF_HIDEFOCUS | UISF_HIDEACCEL;
  // Without a real change nothing is broadcast or redrawn.
  if (state == FUIState) return;
  FUIState = state;
  TMessage update{WM_UPDATEUISTATE, MakeWParam(Action, Flags), 0, 0};
  Broadcast(update);
  Invalidate();
  // The menu bar in the frame shows the cues too.
  if (FMenu != nullptr && HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGKEY:
      DialogKey(Message);
      return;
    case CM_ACTIVATE:
      Activate();
      return;
    case CM_DEACTIVATE:
      Deactivate();
      return;
    case WM_ACTIVATE:
      // WA_ACTIVE and WA_CLICKACTIVE both count as activation; the high word, which tells whether
      // the window is minimised, is left out.
      ActivateForm(LoWord(Message.WParam) != WA_INACTIVE);
      return;
    case WM_CLOSE:
      Close();
      return;
    case WM_CHANGEUISTATE:
      ChangeUIState(LoWord(Message.WParam), HiWord(Message.WParam));
      return;
    case WM_QUERYUISTATE:
      Message.Result = FUIState;
      return;
    case CM_TEXTCHANGED:
      if (TNativeWindow* window = NativeWindow()) window->SetTitle(Caption());
      break;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
      // The menu bar lies inside the frame's edges: it takes its part after them.
      TWinControl::Dispatch(Message);
      if (FMenu) FMenu->FrameMessage(Message);
      return;
    case WM_NCHITTEST:
    case WM_NCLBUTTONDOWN:
    case WM_NCMOUSEMOVE:
    case WM_MOUSEMOVE:
    case CM_MOUSELEAVE:
      // A message the menu bar takes ends here; the others go on to the usual handling.
      if (FMenu && FMenu->FrameMessage(Message)) return;
      break;
    case CM_VISIBLECHANGED:
      // Showing a form activates it, hiding it deactivates it, however Visible was changed.
      TWinControl::Dispatch(Message);
      // A form placed inside another control is not activated by being shown.
      if (!FFormState.Contains(fsCreating) && !Parent()) ActivateForm(Visible());
      return;
    default:
      break;
  }
  TWinControl::Dispatch(Message);
}

bool IsAccel(Word Key, const String& Caption) {
  const Char hotkey = GetHotkey(Caption);
  // The typed key is raised to upper case before it is compared, so s matches the hotkey S of
  // "&Save". A caption without a hotkey gives 0 and matches no key.
  return hotkey != 0 && hotkey == AnsiUpperCase(String(1, static_cast<Char>(Key)))[0];
}

Word ControlUIState(TControl* Control) {
  TCustomForm* form = GetParentForm(Control);
  // A control that is on no form gets 0, so its cues are shown.
  return form ? form->UIState() : 0;
}

Cardinal AccelTextFlags(TControl* Control) {
  // The result is meant to be combined with other DrawText flags: DT_HIDEPREFIX drops the
  // underline of the hotkey, and 0 leaves it drawn.
  return (ControlUIState(Control) & UISF_HIDEACCEL) ? Cardinal{DT_HIDEPREFIX} : 0;
}
