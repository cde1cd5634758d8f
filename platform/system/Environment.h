#pragma once
// The process environment, the user's special folders and the version the platform reports.
// Windows-era callers name variables in any letter case and use Windows names (USERPROFILE,
// APPDATA, TEMP...); those resolve to their Linux counterparts when the environment lacks them.

#include "platform/system/Types.h"

// The variable's value, "" when it is not set. An exact name wins over one differing in case.
String GetEnvironmentVariable(const String& name);

// Every %NAME% replaced by the variable's value; unknown names and lone "%" are left as they are.
String ExpandEnvironmentStrings(const String& source);
// The Win32 buffer form: writes the expansion and its terminating zero when it fits in size
// units; returns the units needed including the zero either way (0 only for a null source).
DWORD ExpandEnvironmentStrings(const WideChar* source, WideChar* destination, DWORD size);

// ---- Special folders ---------------------------------------------------------------------------

constexpr int CSIDL_PERSONAL = 5;         // documents: the XDG documents folder
constexpr int CSIDL_APPDATA = 26;         // $XDG_CONFIG_HOME, by default ~/.config
constexpr int CSIDL_LOCAL_APPDATA = 28;   // $XDG_DATA_HOME, by default ~/.local/share
constexpr int CSIDL_COMMON_APPDATA = 35;  // /var/lib
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr int MAX_PATH = 260;

// The folder's path without a trailing delimiter. False when the number is not one of the above,
// the home folder is unknown, or the folder does not exist (with create, it is made first).
bool SHGetSpecialFolderPath(String& path, int csidl, bool create);

// ---- Operating-system version ------------------------------------------------------------------

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// The platform reports itself as Windows NT 10.0.
constexpr Integer Win32Platform = VER_PLATFORM_WIN32_NT;
constexpr Integer Win32MajorVersion = 10;
constexpr Integer Win32MinorVersion = 0;
constexpr Integer Win32BuildNumber = 19045;

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;  // set by the caller: 276 (or 284 for the extended record)
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WideChar szCSDVersion[128];
};

// Fills the record; false with ERROR_INSUFFICIENT_BUFFER when its size field is too small.
bool GetVersionEx(OSVERSIONINFOW* info);
// True when the reported version is major.minor or later.
bool CheckWin32Version(Integer major, Integer minor = 0);

// File version of a system library as two words (major << 16 | minor, build << 16 | release):
// the common-controls and shell libraries report 6.0 ("comctl32.dll", "shell32.dll", any case,
// with or without a folder). False (both 0) for any other file: no file here carries version
// resources.
bool GetSystemFileVersion(const String& fileName, DWORD& versionMS, DWORD& versionLS);
