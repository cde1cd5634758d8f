#pragma once
// The mounts the Computer folder shows: "/" first, then the real file systems of the mount
// table in its order; pseudo file systems, mounts below the kernel's own folders and bind
// mounts of single files are left out.

#include <functional>
#include <string>
#include <vector>

#include "platform/shellns/ShellItem.h"

namespace shellns {

struct TMountEntry {
  std::string MountPoint;
  std::string FileSystem;
  Byte Flags = 0;  // mfRemovable, mfRemote, mfOptical
};

// Whether the block device "major:minor" is removable, as the kernel says.
bool IsRemovableDevice(const std::string& MajorMinor);
// Parses mountinfo text (the format of /proc/self/mountinfo), asking IsRemovable about devices.
std::vector<TMountEntry> ParseMountInfo(const std::string& Text,
                                        const std::function<bool(const std::string&)>& IsRemovable = IsRemovableDevice);
// The mounts of this process, read now.
std::vector<TMountEntry> CurrentMounts();

}  // namespace shellns
