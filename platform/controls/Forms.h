#pragma once
// Forms and the screen: TCustomForm/TForm (a parentless windowed control with its own native
// window, focus management, dialog keys, modal showing), TScreen and the `Screen` global.
//
// Creating a form whose class has a form text: the text can only be read once the most derived
// class is constructed (its published methods and its table exist then), so forms are made with
// Application->CreateForm(ref) or TCustomForm::Create<T>(owner); both construct, read the text
// registered for the class name (RegisterFormText), then fire OnCreate. A plain `new TForm(owner)`
// (the framework's CreateNew) reads nothing.
//
// Focus. Every focus change goes through the parent form's SetFocusedControl: CM_EXIT to each
// control of the old chain that does not contain the new one (innermost first), CM_ENTER down the
// new chain (outermost first), then CM_FOCUSCHANGED (LParam = the control) broadcast from the form.
// A handler that moves the focus elsewhere ends the walk.
//
// Keys. A key message for the focused control first becomes CN_KEYDOWN/CN_SYSKEYDOWN/CN_CHAR/
// CN_SYSCHAR (DeliverKeyMessage): menu shortcuts, then the dialog keys (Tab, arrows, Enter, Esc as
// CM_DIALOGKEY to the form unless the control claims them by WM_GETDLGCODE or CM_WANTSPECIALKEY),
// and characters as CM_DIALOGCHAR accelerators unless DLGC_WANTCHARS. What is not consumed reaches
// the control as WM_KEYDOWN (a KeyPreview form's OnKeyDown first, then the control's; Key = 0
// stops the default handling) and WM_CHAR (KeyPreview form's OnKeyPress first; #0 stops). A key
// consumed as a dialog key produces no character.

#include <functional>
#include <vector>

#include "platform/classes/Properties.h"
#include "platform/controls/Controls.h"
#include "platform/system/Exceptions.h"
#include "platform/system/StringList.h"

class TMainMenu;
class TMonitor;

// The framework's form border styles extend TBorderStyle (bsNone, bsSingle) with these values.
enum TFormBorderStyle { bsSizeable = 2, bsDialog = 3, bsToolWindow = 4, bsSizeToolWin = 5 };
constexpr TFormBorderStyle FormBorderStyle(TBorderStyle Value) { return static_cast<TFormBorderStyle>(Value); }
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = Set<TBorderIcon>;
enum TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter,
};
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStateItem { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = Set<TFormStateItem>;

using TModalResult = Integer;
enum : TModalResult {
  mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT, mrRetry = IDRETRY, mrIgnore = IDIGNORE,
  mrYes = IDYES, mrNo = IDNO, mrAll = mrNo + 1, mrNoToAll = mrAll + 1, mrYesToAll = mrNoToAll + 1,
  mrClose = mrYesToAll + 1,
};

using TCloseEvent = TMethodEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TMethodEvent<void(TObject* Sender, bool& CanClose)>;
using TShortCutEvent = TMethodEvent<void(TObject* Sender, TMessage& Msg, bool& Handled)>;

class TCustomForm : public TWinControl {
  PUBLISHED_CLASS(TCustomForm)
  // Without a form text (the framework's CreateNew).
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // Constructs a T, reads the form text registered for its class, then fires OnCreate.
  template <class T>
  static T* Create(TComponent* AOwner) {
    T* form = new T(AOwner);
    form->InitializeForm();
    return form;
  }
  // The step after construction: the form text (when one is registered for the class), then
  // OnCreate. An exception while reading frees nothing; the caller owns the form.
  void InitializeForm();

  // ---- appearance --------------------------------------------------------------------------
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  void SetBorderStyle(TBorderStyle Value) { SetBorderStyle(FormBorderStyle(Value)); }
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value) { FBorderIcons = Value; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  // Maximised and minimised ask the window system (its window manager decides); a state the user
  // gives the form through the window manager is read back. A hidden form shows in its state.
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  // The rectangle the form has when not maximised or minimised (its bounds while normal).
  TRect RestoredBounds() const { return FWindowState == wsNormal ? BoundsRect() : FRestoredBounds; }
  // The window system's report of the state its window now has.
  void WindowStateReported(TWindowState Value);
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // A Scaled form read from its form text at another PixelsPerInch than the screen's is scaled to
  // the screen once it is read: its client size, its font and its controls (ChangeScale); then
  // PixelsPerInch is the screen's.
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(Integer Value);
  // A form keeps its place on the screen: its client size scales, not its Left and Top.
  void ChangeScale(Integer M, Integer D) override;
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  TFormState FormState() const { return FFormState; }
  // True while the form's window is the active one.
  bool Active() const { return FActive; }

  // ---- focus -------------------------------------------------------------------------------
  TWinControl* ActiveControl() const { return FActiveControl; }
  // EInvalidOperation "Cannot focus a disabled or invisible window" for a control that cannot take
  // the focus or is not on this form.
  void SetActiveControl(TWinControl* Control);
  // Makes Control the active control and, when the form is active, moves the focus to it.
  void FocusControl(TWinControl* Control);
  // The walk of CM_EXIT/CM_ENTER/CM_FOCUSCHANGED; false when a handler moved the focus elsewhere.
  virtual bool SetFocusedControl(TWinControl* Control);
  // Control is being hidden, disabled or removed: the focus goes to its parent (or the form).
  void DefocusControl(TWinControl* Control, bool Removing);
  void SetFocus() override;
  bool CanFocus() override;

  // ---- showing and closing -----------------------------------------------------------------
  void Show();
  void Hide();
  // Shows the form modally: the other forms are disabled and a nested message loop runs (timers
  // and posted messages keep going) until ModalResult is not mrNone; returns it.
  // EInvalidOperation "Cannot make a visible window modal" when the form is already showing.
  virtual TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // CloseQuery (OnCloseQuery; false stops), then OnClose with the action (caHide by default)
  // applied after it. A modal form is not hidden by Close: its ModalResult becomes mrCancel and
  // its loop ends. Closing the main form terminates the application.
  void Close();
  virtual bool CloseQuery();
  // Frees the form once the messages already queued have been handled (CM_RELEASE).
  void Release();

  // Shortcuts for a key message (CN_KEYDOWN record): OnShortCut, then the main menu's items,
  // then the actions of the form's action lists; true when one of them took the key.
  virtual bool IsShortCut(TMessage& Message);
  // Fires OnDestroy, once. The form's owner and the deferred release call it before freeing the
  // form, while the derived form the handler belongs to is still whole; the destructor calls it
  // for forms freed otherwise.
  void BeforeDestruction();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  TShortCutEvent OnShortCut;

  void Dispatch(TMessage& Message) override;

  // Accelerator and focus cues (UISF_HIDEFOCUS / UISF_HIDEACCEL): hidden until the keyboard is used.
  Word UIState() const { return FUIState; }

protected:
  void FillNativeParams(TNativeWindowParams& Params) override;
  void VisibleChanging() override;
  void Loaded() override;
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  virtual void Activate();
  virtual void Deactivate();
  // Where the form goes when shown, from Position.
  void ApplyPosition();
  // Gives the focus to the active control, else the first tab stop, else the form itself.
  void SetWindowFocus();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // A form written as the root writes its controls, then the components it owns that sit in no
  // control (menus, timers, image lists, connections, data sets, data sources, dialogs).
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
  friend class TScreen;
  friend class TWinControl;
  // Visible and enabled from Control up to (not including) Form; false without a form.
  static bool ChainCanFocus(TWinControl* Control, TCustomForm* Form);
  void ActivateForm(bool Active);
  void DialogKey(TMessage& Message);
  void ChangeUIState(Word Action, Word Flags);
  void CloseModal();
  String CaptionValue() const { return const_cast<TCustomForm*>(this)->Caption(); }
  Integer ClientWidthValue() const { return const_cast<TCustomForm*>(this)->ClientWidth(); }
  Integer ClientHeightValue() const { return const_cast<TCustomForm*>(this)->ClientHeight(); }

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons = {biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDefaultPosOnly;
  TFormStyle FFormStyle = fsNormal;
  TWindowState FWindowState = wsNormal;
  TRect FRestoredBounds;
  bool FScaled = true;
  Integer FPixelsPerInch = 96;
  Integer FDesignedPixelsPerInch = 0;  // as the form text gave it (0: it gave none)
  bool FKeyPreview = false;
  TMainMenu* FMenu = nullptr;
  TFormState FFormState;
  bool FActive = false;
  bool FPositioned = false;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;
  Integer FFocusCount = 0;
  TModalResult FModalResult = mrNone;
  Word FUIState = UISF_HIDEFOCUS | UISF_HIDEACCEL;
  bool FDestroyFired = false;
};

class TForm : public TCustomForm {
  PUBLISHED_CLASS(TForm)
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// The window a control floats in (ControlDock.h): a sizeable tool window kept on top, a dock site
// for that one control, which fills it. Its caption is the control's text and it shows and hides
// with the control; closing it hides the control, and it goes once the control docks elsewhere.
class TCustomDockForm : public TCustomForm {
  PUBLISHED_CLASS(TCustomDockForm)
  explicit TCustomDockForm(TComponent* AOwner);
  // Takes a control only while it holds none.
  void GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) override;
  void Dispatch(TMessage& Message) override;

protected:
  void DoAddDockClient(TControl* Client, const TRect& ARect) override;
  void DoRemoveDockClient(TControl* Client) override;
  void DoClose(TCloseAction& Action) override;
};

// Registers the form text of a form class (by class name, without regard to case); the text is
// read by InitializeForm for forms of that class. Registering a name again replaces its text.
void RegisterFormText(const String& ClassName, std::u16string_view Text);
void UnregisterFormText(const String& ClassName);
// nullptr when no text is registered for the class.
const String* FindFormText(const String& ClassName);

// Routes a key or character message for Target (normally the focused control) as the message loop
// does with input: CN_ step (menu shortcuts, dialog keys, accelerators), then the WM_ message
// unless the CN_ step consumed it; characters following a consumed key down are dropped.
// Returns true when the message was consumed before reaching the control's WM_ handling.
bool DeliverKeyMessage(TWinControl* Target, UINT Msg, WPARAM WParam, LPARAM LParam);

// The user's and the system's cue state for Control's top-level form (UISF_ bits).
Word ControlUIState(TControl* Control);
// The one rule for "&" underlines, in captions of controls and in menus alike: hidden while
// Control's form hides its accelerator cues, that is until the user presses Alt there (or opens
// the menu bar from the keyboard). DT_HIDEPREFIX then, else 0, to add to DrawText's flags.
Cardinal AccelTextFlags(TControl* Control);

// True when Key is the "&" hotkey of Caption (GetHotkey), without regard to case: how labels,
// buttons and check boxes answer CM_DIALOGCHAR.
bool IsAccel(Word Key, const String& Caption);

// ---- the screen --------------------------------------------------------------------------------

class TMonitor {
public:
  Integer MonitorNum() const { return FNum; }
  bool Primary() const { return FNum == 0; }
  TRect BoundsRect() const { return FBounds; }
  TRect WorkareaRect() const { return FWorkArea; }
  Integer Left() const { return FBounds.Left; }
  Integer Top() const { return FBounds.Top; }
  Integer Width() const { return FBounds.Width(); }
  Integer Height() const { return FBounds.Height(); }

private:
  friend class TScreen;
  Integer FNum = 0;
  TRect FBounds;
  TRect FWorkArea;
};

class TScreen : public TComponent {
  PUBLISHED_CLASS(TScreen)
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  Integer Width() const;
  Integer Height() const;
  TRect DesktopRect() const;
  Integer DesktopLeft() const { return DesktopRect().Left; }
  Integer DesktopTop() const { return DesktopRect().Top; }
  Integer DesktopWidth() const { return DesktopRect().Width(); }
  Integer DesktopHeight() const { return DesktopRect().Height(); }
  TRect WorkAreaRect() const;
  Integer WorkAreaLeft() const { return WorkAreaRect().Left; }
  Integer WorkAreaTop() const { return WorkAreaRect().Top; }
  Integer WorkAreaWidth() const { return WorkAreaRect().Width(); }
  Integer WorkAreaHeight() const { return WorkAreaRect().Height(); }
  // The display's resolution (the window system's).
  Integer PixelsPerInch() const;
  Integer MonitorCount() const { return 1; }
  TMonitor* Monitors(Integer Index);
  TMonitor* MonitorFromPoint(TPoint Point);

  // The font families installed (fontconfig), sorted.
  TStrings* Fonts();
  TFont* MenuFont();
  TFont* HintFont();
  TFont* IconFont();

  // Custom cursors by number: assigning registers the image with the window system.
  // Reading an unregistered number gives the number itself (shapes are known by number).
  TCursor Cursors(Integer Index) const { return static_cast<TCursor>(Index); }
  void SetCursors(TCursor Index, cairo_surface_t* Image, TPoint HotSpot);
  // crDefault, or a cursor shown over every control (crHourGlass while busy).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  TCustomForm* ActiveCustomForm() const { return FActiveCustomForm; }
  TForm* ActiveForm() const { return FActiveForm; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  // The TForm ones among the custom forms, most recently active first.
  Integer FormCount() const;
  TForm* Forms(Integer Index) const;
  Integer CustomFormCount() const { return static_cast<Integer>(FCustomForms.size()); }
  TCustomForm* CustomForms(Integer Index) const { return FCustomForms.at(Index); }
  // The form that currently has the keyboard focus.
  TCustomForm* FocusedForm() const { return FFocusedForm; }

  TNotifyEvent OnActiveControlChange;
  TNotifyEvent OnActiveFormChange;

private:
  friend class TCustomForm;
  void AddForm(TCustomForm* Form);
  void RemoveForm(TCustomForm* Form);
  // The focus moved to Control on Form: both become the active ones, the form the most recent.
  void SetActive(TCustomForm* Form, TWinControl* Control);
  void Notification(TComponent* AComponent, TOperation Operation) override;

  std::vector<TCustomForm*> FCustomForms;  // most recently active first
  TCustomForm* FActiveCustomForm = nullptr;
  TForm* FActiveForm = nullptr;
  TWinControl* FActiveControl = nullptr;
  TCustomForm* FFocusedForm = nullptr;
  TCursor FCursor = crDefault;
  std::unique_ptr<TStrings> FFonts;
  std::unique_ptr<TFont> FMenuFont, FHintFont, FIconFont;
  std::vector<std::unique_ptr<TMonitor>> FMonitors;
};

// The screen object (created on first use of the visual layer; lives until the program ends).
extern TScreen* Screen;
// Makes sure Screen exists (the application and forms call it).
TScreen* ScreenObject();
