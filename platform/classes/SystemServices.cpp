/*
 * Starts outside programs for files, wraps the dynamic loader and keeps COM and error-mode state.
 * ShellExecute turns a verb and a file into an argument list and hands it to Launch, which uses
 * the installed launcher or, if there is none, LaunchDetached. The COM and OLE calls share one
 * count per thread, while the error mode is a single value for the process.
 */
#include "platform/classes/SystemServices.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/OsError.h"

namespace {

// Runs argv detached (double fork, so no zombie is left behind) and reports whether exec worked:
// the grandchild writes errno into a close-on-exec pipe only when exec fails.
bool LaunchDetached(const std::vector<std::string>& argv, const std::string& directory) {
  if (argv.empty()) return false;
  // The pointers refer to the strings in argv. They are gathered before fork because allocating
  // memory is not async-signal-safe in the child.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      if (!directory.empty() && chdir(directory.c_str()) != 0) {
        const int err = errno;
        [[maybe_unused]] auto n = write(report[1], &err, sizeof err);
        _exit(127);
      }
      execvp(args[0], args.data());
      const int err = errno;
      [[maybe_unused]] auto n = write(report[1], &err, sizeof err);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  // The parent must drop its write end, or the read below would never see end of file. A
  // successful exec closes the last copy and read returns 0; a failed chdir or exec delivers the
  // errno bytes instead, so got is above 0.
  close(report[1]);
  int status = 0;
  waitpid(child, &status, 0);
  int err = 0;
  const ssize_t got = read(report[0], &err, sizeof err);
  close(report[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

std::mutex gLauncherLock;
TShellLauncher gLauncher;

bool Launch(const std::vector<std::string>& argv, const std::string& directory) {
  TShellLauncher launcher;
  {
    std::lock_guard guard(gLauncherLock);
    // Copied so that the lock is free while the launcher runs, which lets it call SetShellLauncher
    // without deadlock.
    launcher = gLauncher;
  }
  return launcher ? launcher(argv, directory) : LaunchDetached(argv, directory);
}

String Lower(String s) {
  for (auto& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<Char>(c - u'A' + u'a');
  return s;
}

// PDF and plain text go straight to the print spooler.
bool SpoolerPrintable(const String& file) {
  const auto dot = file.find_last_of(u'.');
  const auto slash = file.find_last_of(u'/');
  // A dot before the last slash belongs to a directory: in /a.b/readme the dot is at 2 and the
  // slash at 4, so there is no extension.
  if (dot == String::npos || (slash != String::npos && dot < slash)) return false;
  const String ext = Lower(file.substr(dot));
  for (const char16_t* known : {u".pdf", u".txt", u".text", u".csv", u".log", u".ps"})
    if (ext == known) return true;
  return false;
}

thread_local int tComCount = 0;
std::atomic<UINT> gErrorMode{0};

}  // namespace

void SetShellLauncher(TShellLauncher launcher) {
  std::lock_guard guard(gLauncherLock);
  gLauncher = std::move(launcher);
}

HINSTANCE ShellExecute(HWND, const Char* operation, const Char* file, const Char*, const Char* directory, Integer) {
  const String verb = Lower(operation ? String(operation) : String());
  const String path = file ? String(file) : String();
  struct stat info;
  if (path.empty() || stat(UTF8Encode(path).c_str(), &info) != 0) return reinterpret_cast<HINSTANCE>(SE_ERR_FNF);
  const std::string target = UTF8Encode(path);
  std::vector<std::string> argv;
  if (verb.empty() || verb == u"open")
    argv = {"xdg-open", target};
  else if (verb == u"print" && SpoolerPrintable(path))
    argv = {"lp", target};
  else if (verb == u"print")
    argv = {"soffice", "--headless", "-p", target};
  else
    return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
  if (!Launch(argv, directory ? UTF8Encode(directory) : std::string()))
    return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
  return reinterpret_cast<HINSTANCE>(NativeInt{42});
}

HMODULE LoadLibrary(const Char* fileName) {
  // A null name must not reach dlopen, which would answer with the main program itself. RTLD_NOW
  // makes unresolved functions fail here, not at their first call.
  HMODULE module = fileName ? dlopen(UTF8Encode(fileName).c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (!module) SetLastError(ERROR_MOD_NOT_FOUND);
  return module;
}

void* GetProcAddress(HMODULE module, const char* procName) {
  void* proc = module && procName ? dlsym(module, procName) : nullptr;
  if (!proc) SetLastError(ERROR_PROC_NOT_FOUND);
  return proc;
}

bool FreeLibrary(HMODULE module) { return module && dlclose(module) == 0; }

HRESULT CoInitialize(void*) { return tComCount++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  // Extra calls are ignored, so the count cannot go below zero and the next CoInitialize on the
  // thread still returns S_OK.
  if (tComCount > 0) --tComCount;
}

HRESULT OleInitialize(void* reserved) { return CoInitialize(reserved); }

void OleUninitialize() { CoUninitialize(); }

UINT SetErrorMode(UINT mode) { return gErrorMode.exchange(mode); }
