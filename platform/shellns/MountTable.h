#pragma once
// The mounts the Computer folder shows: "/" first, then the real file systems of the mount
// table in its order; pseudo file systems, mounts below the kernel's own folders and bind
// mounts of single files are left out.

#include <string>
#include <vector>

#include "platform/shellns/ShellItem.h"

namespace shellns {

struct TMountEntry {
  std::string MountPoint;
  std::string FileSystem;
  Byte Flags = 0;  // mfRemovable, mfRemote, mfOptical
};

// Parses mountinfo text (the format of /proc/self/mountinfo).
std::vector<TMountEntry> ParseMountInfo(const std::string& Text);
// The mounts of this process, read now.
std::vector<TMountEntry> CurrentMounts();

}  // namespace shellns
