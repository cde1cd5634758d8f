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
#include "platform/system/Exceptions.h"

using TExceptionEvent = TMethodEvent<void(TObject* Sender, Exception* E)>;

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
  // Handles messages until Terminated.
  virtual void Run();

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
