// Reading the mount table for the Computer folder.

#include "platform/shellns/MountTable.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace shellns {

namespace {

constexpr std::array<std::string_view, 6> kRemoteTypes{"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs", "davfs"};
constexpr std::array<std::string_view, 2> kOpticalTypes{"iso9660", "udf"};
// Folders whose mounts are the system's own business, not places a user browses.
constexpr std::array<std::string_view, 4> kSystemFolders{"/proc", "/sys", "/dev", "/run"};

// Mount points escape space, tab, newline and backslash as three octal digits.
std::string Unescape(const std::string& Field) {
  std::string out;
  for (std::size_t i = 0; i < Field.size(); ++i) {
    if (Field[i] == '\\' && i + 3 < Field.size()) {
      int value = 0;
      bool octal = true;
      for (int k = 1; k <= 3; ++k) {
        char c = Field[i + k];
        if (c < '0' || c > '7') octal = false;
        value = value * 8 + (c - '0');
      }
      if (octal) {
        out += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    out += Field[i];
  }
  return out;
}

bool Contains(const auto& Set, std::string_view Value) { return std::find(Set.begin(), Set.end(), Value) != Set.end(); }

bool BelowSystemFolder(const std::string& Path) {
  if (Path.starts_with("/run/media/")) return false;
  for (std::string_view folder : kSystemFolders)
    if (Path == folder || (Path.starts_with(folder) && Path[folder.size()] == '/')) return true;
  return false;
}

}  // namespace

bool IsRemovableDevice(const std::string& MajorMinor) {
  // The flag sits on the whole disk; a partition's folder has none, its parent's does.
  for (const char* suffix : {"/removable", "/../removable"}) {
    std::ifstream in("/sys/dev/block/" + MajorMinor + suffix);
    char flag = 0;
    if (in >> flag) return flag == '1';
  }
  return false;
}

std::vector<TMountEntry> ParseMountInfo(const std::string& Text,
                                        const std::function<bool(const std::string&)>& IsRemovable) {
  std::vector<TMountEntry> mounts{{"/", "", 0}};
  std::istringstream lines(Text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string id, parent, majorMinor, root, mountPoint, options, field;
    if (!(fields >> id >> parent >> majorMinor >> root >> mountPoint >> options)) continue;
    while (fields >> field && field != "-") {
    }
    std::string type, source;
    if (!(fields >> type >> source)) continue;
    mountPoint = Unescape(mountPoint);
    source = Unescape(source);
    bool remote = Contains(kRemoteTypes, type);
    bool optical = Contains(kOpticalTypes, type);
    if (mountPoint == "/") {
      mounts.front().FileSystem = type;
      continue;
    }
    if (!remote && !source.starts_with("/dev/")) continue;  // pseudo file systems have no device
    if (BelowSystemFolder(mountPoint)) continue;
    struct stat info {};
    if (stat(mountPoint.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) continue;  // a bound file
    auto known = std::find_if(mounts.begin(), mounts.end(), [&](const TMountEntry& m) { return m.MountPoint == mountPoint; });
    TMountEntry entry{mountPoint, type, 0};
    if (remote) entry.Flags |= mfRemote;
    if (optical) entry.Flags |= mfOptical;
    if (!remote && (mountPoint.starts_with("/media/") || mountPoint.starts_with("/run/media/") || IsRemovable(majorMinor)))
      entry.Flags |= mfRemovable;
    if (known != mounts.end())
      *known = entry;  // mounted over: the later mount is the one seen
    else
      mounts.push_back(entry);
  }
  return mounts;
}

std::vector<TMountEntry> CurrentMounts() {
  std::ifstream in("/proc/self/mountinfo");
  std::stringstream text;
  text << in.rdbuf();
  return ParseMountInfo(text.str());
}

}  // namespace shellns
