#pragma once
// Small system services: shell verbs on files, loading shared libraries, COM/OLE start-up
// counting and the process error mode.

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/Interface.h"
#include "platform/classes/Messages.h"

using HMODULE = void*;
using HINSTANCE = HMODULE;

// ---- Shell verbs ----------------------------------------------------------------------------
// ShellExecute returns a value above 32 on success, else one of these codes.
constexpr NativeInt SE_ERR_FNF = 2;
constexpr NativeInt SE_ERR_NOASSOC = 31;

// Starts a program detached from this one: argv[0] is looked up on PATH, `directory` (may be
// empty) becomes its working directory. False when it could not be started.
using TShellLauncher = std::function<bool(const std::vector<std::string>& argv, const std::string& directory)>;
// Replaces the launcher (tests record instead of running programs); nullptr restores the real one.
void SetShellLauncher(TShellLauncher launcher);

// "open" (or no verb): the desktop's handler for the file (xdg-open). "print": `lp` for PDF and
// text files, other documents through LibreOffice (soffice --headless -p). The parameters are not
// used by either verb. Another verb gives SE_ERR_NOASSOC; a missing file SE_ERR_FNF; a program
// that cannot be started SE_ERR_NOASSOC.
HINSTANCE ShellExecute(HWND hwnd, const Char* operation, const Char* file, const Char* parameters,
                       const Char* directory, Integer showCmd);

// ---- Shared libraries -----------------------------------------------------------------------
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

// A library by path; nullptr (GetLastError ERROR_MOD_NOT_FOUND) when it cannot be loaded.
HMODULE LoadLibrary(const Char* fileName);
// An export by name; nullptr (GetLastError ERROR_PROC_NOT_FOUND) when the library lacks it.
void* GetProcAddress(HMODULE module, const char* procName);
bool FreeLibrary(HMODULE module);

// ---- COM and OLE ----------------------------------------------------------------------------
// Counted per thread, as COM is: the first call on a thread returns S_OK, later ones S_FALSE;
// each successful call must be balanced by one uninitialize.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
HRESULT OleInitialize(void* reserved);
void OleUninitialize();

// ---- Error mode -----------------------------------------------------------------------------
// No critical-error boxes exist here; the mode is stored so callers can set and restore it.
constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;
UINT SetErrorMode(UINT mode);  // returns the previous mode
