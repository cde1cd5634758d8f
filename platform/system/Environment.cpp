/*
 * Resolves environment variables and %NAME% references, maps special-folder numbers to Linux paths
 * and answers version queries with fixed values. Both the single lookup and the expansion go
 * through Resolve, which asks the environment first and then computes the known Windows names from
 * the home, XDG and temporary folders. Inside, an empty string stands for a folder that cannot be
 * determined; SHGetSpecialFolderPath turns it into an error code and false.
 */
#include "platform/system/Environment.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/system/FileUtils.h"
#include "platform/system/OsError.h"
#include "platform/system/StringUtils.h"

namespace {

bool LookUp(const String& name, String& value) {
  if (name.empty()) return false;
  std::string key = UTF8Encode(name);
  // getenv compares case exactly; only when it finds nothing does the scan below ignore case, and
  // there the first match in environ order wins. A variable set to an empty value still counts as
  // found, so it hides the computed Windows name in Resolve.
  if (const char* v = std::getenv(key.c_str())) {
    value = UTF8ToString(v);
    return true;
  }
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq && SameText(UTF8ToString(std::string_view(*e, static_cast<std::size_t>(eq - *e))), name)) {
      value = UTF8ToString(eq + 1);
      return true;
    }
  }
  return false;
}

String Home() {
  const char* home = std::getenv("HOME");
  // A relative HOME counts as unknown, since folders built on it would shift with the current
  // directory.
  return home && *home == '/' ? UTF8ToString(home) : String();
}

// An XDG base folder: the variable when it holds an absolute path, else HOME + fallback.
String XdgFolder(const char* variable, const char16_t* fallback) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return ExcludeTrailingPathDelimiter(UTF8ToString(value));
  String home = Home();
  return home.empty() ? String() : IncludeTrailingPathDelimiter(home) + fallback;
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs ("$HOME/Documents" or an absolute path), else ~/Documents.
String DocumentsFolder() {
  String home = Home();
  if (home.empty()) return String();
  String config = XdgFolder("XDG_CONFIG_HOME", u".config");
  // A file that cannot be opened makes getline fail at once, which leads to the default below.
  std::ifstream in(UTF8Encode(config + u"/user-dirs.dirs"));
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    // The key must start the line, so commented-out and indented entries are passed over. A value
    // that is neither absolute nor under $HOME is skipped too, and the search goes on.
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.compare(0, 5, "$HOME") == 0) return ExcludeTrailingPathDelimiter(home + UTF8ToString(value.substr(5)));
    if (!value.empty() && value[0] == '/') return ExcludeTrailingPathDelimiter(UTF8ToString(value));
  }
  return IncludeTrailingPathDelimiter(home) + u"Documents";
}

String SpecialFolder(int csidl) {
  switch (csidl) {
    case CSIDL_PERSONAL: return DocumentsFolder();
    case CSIDL_APPDATA: return XdgFolder("XDG_CONFIG_HOME", u".config");
    case CSIDL_LOCAL_APPDATA: return XdgFolder("XDG_DATA_HOME", u".local/share");
    case CSIDL_COMMON_APPDATA: return u"/var/lib";
    default: return String();
  }
}

// Windows variables that settings written on Windows may name, resolved when not set here.
bool WindowsVariable(const String& name, String& value) {
  if (SameText(name, u"USERPROFILE")) value = Home();
  else if (SameText(name, u"APPDATA")) value = SpecialFolder(CSIDL_APPDATA);
  else if (SameText(name, u"LOCALAPPDATA")) value = SpecialFolder(CSIDL_LOCAL_APPDATA);
  else if (SameText(name, u"TEMP") || SameText(name, u"TMP")) value = ExcludeTrailingPathDelimiter(GetTempPath());
  else return false;
  // A known name without a value, such as USERPROFILE when the home folder is unknown, counts as
  // unset, so its reference stays in the expanded text.
  return !value.empty();
}

bool Resolve(const String& name, String& value) { return LookUp(name, value) || WindowsVariable(name, value); }

}  // namespace

String GetEnvironmentVariable(const String& name) {
  String value;
  return Resolve(name, value) ? value : String();
}

String ExpandEnvironmentStrings(const String& source) {
  String out;
  std::size_t i = 0;
  while (i < source.size()) {
    std::size_t open = source.find(u'%', i);
    if (open == String::npos) break;
    std::size_t close = source.find(u'%', open + 1);
    if (close == String::npos) break;
    out.append(source, i, open - i);
    String value;
    if (Resolve(source.substr(open + 1, close - open - 1), value)) {
      // The inserted value is not scanned again, so a "%" inside it starts no reference.
      out += value;
      i = close + 1;
    } else {
      // Not a variable: keep the text; the closing "%" may open the next reference.
      out.append(source, open, close - open);
      // In "5% of %TEMP%" the first pair encloses " of ", which is no variable; resuming at the
      // second "%" lets TEMP still be found.
      i = close;
    }
  }
  out.append(source, i, String::npos);
  return out;
}

DWORD ExpandEnvironmentStrings(const WideChar* source, WideChar* destination, DWORD size) {
  if (!source) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  String expanded = ExpandEnvironmentStrings(String(source));
  auto needed = static_cast<DWORD>(expanded.size() + 1);
  // A buffer that is too small is left untouched, not cut short, so the caller must compare the
  // result with size. "AB" needs 3 units.
  if (destination && size >= needed) std::char_traits<char16_t>::copy(destination, expanded.c_str(), needed);
  return needed;
}

bool SHGetSpecialFolderPath(String& path, int csidl, bool create) {
  create = create || (csidl & CSIDL_FLAG_CREATE);
  // The flag is a bit added to the folder number: 0x801A is CSIDL_APPDATA with creation, and
  // SpecialFolder matches only the 26 that remains.
  String folder = SpecialFolder(csidl & ~CSIDL_FLAG_CREATE);
  if (folder.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  if (!DirectoryExists(folder) && !(create && ForceDirectories(folder))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // path is assigned only on success; after a failure the caller's value is unchanged.
  path = folder;
  return true;
}

bool GetVersionEx(OSVERSIONINFOW* info) {
  // The caller must set the size field before the call. A larger record is accepted, but only the
  // fields of the basic one are filled.
  if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  info->dwMajorVersion = Win32MajorVersion;
  info->dwMinorVersion = Win32MinorVersion;
  info->dwBuildNumber = Win32BuildNumber;
  info->dwPlatformId = Win32Platform;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  return true;
}

bool CheckWin32Version(Integer major, Integer minor) {
  // The minor number counts only when the major ones are equal: against 10.0, a request for 6.1
  // passes and one for 10.1 fails.
  return Win32MajorVersion > major || (Win32MajorVersion == major && Win32MinorVersion >= minor);
}

bool GetSystemFileVersion(const String& fileName, DWORD& versionMS, DWORD& versionLS) {
  String name = ExtractFileName(fileName);
  // Cleared before the name is checked, so a failed call leaves zeros as well.
  versionMS = versionLS = 0;
  if (!SameText(name, u"comctl32.dll") && !SameText(name, u"shell32.dll")) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  versionMS = 0x00060000;
  return true;
}
