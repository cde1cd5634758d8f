#pragma once
// The non-visual part of TApplication: title, program path, the main message loop and the
// application-wide exception handling. The visual layer extends this class (forms, hints, the
// message box) through its virtual members.
//
// Exceptions escaping a window method, a timer, a queued thread method or a message handled by
// Run are routed to HandleException and the loop goes on. HandleException is called from inside
// a catch block, as the framework calls it from an except block.

#include <functional>

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/MessageLoop.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Exceptions.h"

using TExceptionEvent = TMethodEvent<void(TObject* Sender, Exception* E)>;

class TCustomForm;
class TControl;
class TForm;

class TApplication : public TComponent {
  PUBLISHED_CLASS(TApplication)

  // The first application created becomes the global Application and the loop's exception handler.
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Defaults to the program's file name without extension.
  const String& Title() const { return FTitle; }
  virtual void SetTitle(const String& value) { FTitle = value; }
  // The full path of the running program.
  String ExeName() const;

  // Must be called inside a catch block. EAbort is ignored; another Exception goes to OnException
  // when assigned, else to ShowException; anything else is reported as an unknown exception.
  void HandleException(TObject* Sender);
  // The default error report: the message, with a period appended unless it ends in one (or in
  // a character below it), through the exception report hook.
  virtual void ShowException(Exception* E);
  TExceptionEvent OnException;

  // Asks the main loop to end (posts WM_QUIT); Terminated turns true when the loop takes it.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Handles everything pending, due timers included, without waiting.
  void ProcessMessages();
  // Handles one message, or waits until something arrives.
  void HandleMessage();
  // Handles messages until Terminated. With a main form: shows it first (unless ShowMainForm is
  // off) and ends when it closes.
  virtual void Run();

  // ---- visual part (defined with the forms) ---------------------------------------------------
  // Installs the message boxes that report errors and printers' notices (the default of a
  // program with forms).
  void Initialize();
  // Creates a form of class T owned by the application: Reference is set as soon as the object
  // exists, the form text is read, OnCreate fires; the first form created becomes MainForm.
  template <class T>
  void CreateForm(T*& Reference) {
    T* instance = new T(this);
    Reference = instance;
    try {
      FormCreated(instance);
    } catch (...) {
      Reference = nullptr;
      delete instance;
      throw;
    }
  }
  TForm* MainForm() const { return FMainForm; }
  bool ShowMainForm() const { return FShowMainForm; }
  void SetShowMainForm(bool Value) { FShowMainForm = Value; }
  // A message box owned by the active form; the caption is shown as given (empty stays empty).
  Integer MessageBox(const String& Text, const String& Caption, UINT Flags);

  // Hints: shown after the mouse rests HintPause ms on a control with ShowHint, hidden after
  // HintHidePause ms; HintShortPause when moving from one hinted control to the next.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  Integer HintPause() const { return FHintPause; }
  void SetHintPause(Integer Value) { FHintPause = Value; }
  Integer HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(Integer Value) { FHintHidePause = Value; }
  Integer HintShortPause() const { return FHintShortPause; }
  void SetHintShortPause(Integer Value) { FHintShortPause = Value; }
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor Value) { FHintColor = Value; }
  // The long part of the hint of the control under the mouse; setting it fires OnHint.
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  TNotifyEvent OnHint;
  // Hides the hint window and restarts the pause for the control under the mouse.
  void CancelHint();
  // Shows the hint for the control at the screen point now.
  void ActivateHint(TPoint CursorPos);
  // Hides the hint window; the mouse must leave the control before its hint shows again.
  void HideHint();

  // Installed by the visual layer when it is part of the program: a key message taken from the
  // queue goes through the key pipeline of its window's control (true: it was delivered), Run
  // shows the main form before it starts.
  static inline bool (*KeyMessageHook)(MSG& Msg) = nullptr;
  static inline void (*RunHook)(TApplication* App) = nullptr;
  // Called first thing when the application is freed (its forms hear OnDestroy).
  static inline void (*DestroyHook)(TApplication* App) = nullptr;

private:
  void FormCreated(TComponent* Instance);
  friend class TCustomForm;
  TForm* FMainForm = nullptr;
  bool FShowMainForm = true;
  bool FShowHint = true;
  Integer FHintPause = 500;
  Integer FHintHidePause = 2500;
  Integer FHintShortPause = 50;
  TColor FHintColor = clInfoBk;
  String FHint;

protected:
  // Takes and handles one message; false when none was waiting. WM_QUIT sets Terminated.
  virtual bool ProcessMessage(MSG& Msg);
  // Nothing to handle: waits for the next message or cross-thread call.
  virtual void Idle(const MSG& Msg);

private:
  String FTitle;
  bool FTerminated = false;
};

extern TApplication* Application;

// Where the default error report goes: (title, message). Writes the message to stderr until the
// visual layer installs its message box; nullptr restores that.
void SetExceptionReport(std::function<void(const String& Title, const String& Message)> report);
