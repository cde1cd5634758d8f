/*
 * Runs the main message loop and deals with exceptions that escape from it. Run repeats
 * HandleMessage, which takes one message through ProcessMessage or, with none waiting, goes to
 * Idle; WM_QUIT sets FTerminated and so ends the loop. HandleException sorts exceptions by type,
 * with Report as the default outlet to the installed hook or stderr.
 */
#include "platform/classes/Application.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <unistd.h>

#include "platform/classes/Properties.h"
#include "platform/classes/Thread.h"

TApplication* Application = nullptr;

namespace {

std::mutex gReportLock;
std::function<void(const String&, const String&)> gReport;

void Report(const String& title, const String& message) {
  std::function<void(const String&, const String&)> report;
  {
    // Copied under the lock but called after its release, so a hook may call SetExceptionReport
    // without deadlock.
    std::lock_guard guard(gReportLock);
    report = gReport;
  }
  if (report)
    report(title, message);
  else
    std::fprintf(stderr, "%s\n", UTF8Encode(message).c_str());
}

String ProgramPath() {
  char buffer[4096];
  // readlink adds no terminator and returns -1 on failure, so n supplies the length and a failure
  // gives an empty path.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? UTF8ToString(std::string_view(buffer, static_cast<std::size_t>(n))) : String();
}

String BaseNameWithoutExtension(const String& path) {
  // Without a slash, npos + 1 wraps to 0 and keeps the whole name. /opt/demo.v2.bin gives demo.v2,
  // and a leading dot doesn't count as an extension.
  String name = path.substr(path.find_last_of(u'/') + 1);
  const auto dot = name.find_last_of(u'.');
  if (dot != String::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

const TClassInfo& TApplication::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TApplication, TComponent>(u"TApplication").Build();
  return info;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner), FTitle(BaseNameWithoutExtension(ProgramPath())) {
  if (!Application) {
    Application = this;
    SetLoopExceptionHandler([this](TObject* sender) { HandleException(sender ? sender : this); });
  }
}

TApplication::~TApplication() {
  if (DestroyHook) DestroyHook(this);
  if (Application == this) {
    SetLoopExceptionHandler(nullptr);
    Application = nullptr;
  }
}

String TApplication::ExeName() const { return ProgramPath(); }

void TApplication::HandleException(TObject* Sender) {
  std::exception_ptr current = std::current_exception();
  if (!current) return;
  try {
    // Rethrown so the catch clauses can sort it by type; EAbort must stay ahead of Exception.
    std::rethrow_exception(current);
  } catch (EAbort&) {
  } catch (Exception& e) {
    if (OnException.Assigned())
      OnException(Sender, &e);
    else
      ShowException(&e);
  } catch (const std::exception& e) {
    Report(FTitle, u"Exception " + UTF8ToString(e.what()));
  } catch (...) {
    Report(FTitle, u"Unknown exception");
  }
}

void TApplication::ShowException(Exception* E) {
  String message = E->Message();
  // '!' and ')' sort below the period, so "Stop!" stays as it is while "Disk full" gains one.
  if (!message.empty() && message.back() > u'.') message += u'.';
  Report(FTitle, message);
}

void TApplication::Terminate() { PostQuitMessage(0); }

bool TApplication::ProcessMessage(MSG& Msg) {
  if (!PeekMessage(Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (Msg.message == WM_QUIT)
    FTerminated = true;
  else if (!KeyMessageHook || !KeyMessageHook(Msg))
    DispatchMessage(Msg);
  return true;
}

void TApplication::Idle(const MSG&) {
  CheckSynchronize();
  WaitMessage();
}

void TApplication::ProcessMessages() {
  MSG msg;
  // A look that served a window system's input without a message may have more behind it.
  while (ProcessMessage(msg) || PeekServedWithoutMessage()) {
  }
}

void TApplication::HandleMessage() {
  MSG msg;
  if (!ProcessMessage(msg)) Idle(msg);
}

void TApplication::Run() {
  if (RunHook) RunHook(this);
  while (!FTerminated) {
    // Inside the loop, so a failing message costs only itself; an exception from RunHook leaves
    // Run.
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
    }
  }
}

void SetExceptionReport(std::function<void(const String&, const String&)> report) {
  std::lock_guard guard(gReportLock);
  gReport = std::move(report);
}
