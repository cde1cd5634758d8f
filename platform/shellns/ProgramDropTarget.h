#pragma once
// The drop target of a program file or a desktop entry: the dropped files are handed to the
// program (a copy effect; the files stay where they are), as the Send To folder's entries and
// file managers' launchers take them.

#include <string>

#include "platform/controls/ActiveX.h"

namespace shellns {

// A new drop target (one reference, the caller's) for the program at Path; nullptr when it takes
// no files (see CommandsForFiles).
IDropTarget* CreateProgramDropTarget(const std::string& Path);

}  // namespace shellns
