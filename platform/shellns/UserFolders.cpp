// XDG user folders for the special folders.

#include "platform/shellns/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/shellns/ShlObj.h"

namespace shellns {

namespace {

std::string EnvironmentOr(const char* Name, const std::string& Fallback) {
  const char* value = std::getenv(Name);
  // Relative values are invalid by the base-folder rules and are ignored.
  return value != nullptr && value[0] == '/' ? std::string(value) : Fallback;
}

std::string FirstOfList(const char* Name, const std::string& Fallback) {
  std::string list = EnvironmentOr(Name, Fallback);
  std::string first = list.substr(0, list.find(':'));
  while (first.size() > 1 && first.back() == '/') first.pop_back();
  return first;
}

// A value of user-dirs.dirs: "$HOME/Name" or "/absolute/path", in double quotes.
std::optional<std::string> ExpandValue(std::string Value, const std::string& Home) {
  if (Value.size() < 2 || Value.front() != '"' || Value.back() != '"') return std::nullopt;
  Value = Value.substr(1, Value.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < Value.size(); ++i)
    if (Value[i] == '\\' && i + 1 < Value.size()) out += Value[++i];
    else out += Value[i];
  if (out == "$HOME") return Home;
  if (out.starts_with("$HOME/")) return Home + out.substr(5);
  if (out.starts_with("/")) return out;
  return std::nullopt;
}

// No desktop keeps a Send To folder of its own; it sits beside the other per-user data and is
// made when first asked for, so a user who wants a target finds where to put its link.
std::string SendToFolder() {
  std::string folder = DataHome() + "/SendTo";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return "/";
}

std::string ConfigHome() { return EnvironmentOr("XDG_CONFIG_HOME", HomeFolder() + "/.config"); }
std::string DataHome() { return EnvironmentOr("XDG_DATA_HOME", HomeFolder() + "/.local/share"); }

std::string UserDir(const std::string& Key) {
  std::string home = HomeFolder();
  std::ifstream in(ConfigHome() + "/user-dirs.dirs");
  std::string wanted = "XDG_" + Key + "_DIR=";
  std::string line;
  while (std::getline(in, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (line.compare(start, wanted.size(), wanted) != 0) continue;
    std::string value = line.substr(start + wanted.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    if (auto path = ExpandValue(value, home)) return *path;
  }
  return home;
}

std::optional<std::string> SpecialFolderPath(int Csidl) {
  switch (Csidl) {
    case CSIDL_PROFILE: return HomeFolder();
    case CSIDL_DESKTOPDIRECTORY: return UserDir("DESKTOP");
    case CSIDL_PERSONAL: return UserDir("DOCUMENTS");
    case CSIDL_MYMUSIC: return UserDir("MUSIC");
    case CSIDL_MYVIDEO: return UserDir("VIDEOS");
    case CSIDL_MYPICTURES: return UserDir("PICTURES");
    case CSIDL_TEMPLATES: return UserDir("TEMPLATES");
    case CSIDL_APPDATA: return ConfigHome();
    case CSIDL_LOCAL_APPDATA: return DataHome();
    case CSIDL_COMMON_APPDATA: return FirstOfList("XDG_DATA_DIRS", "/usr/local/share");
    // The recent-items list of the desktops is one file in the data folder; the folder holds it.
    case CSIDL_RECENT: return DataHome();
    case CSIDL_FONTS: return DataHome() + "/fonts";
    case CSIDL_SENDTO: return SendToFolder();
    default: return std::nullopt;
  }
}

}  // namespace shellns
