#pragma once
// The built-in icon set: one process-wide image list per size (16 and 32 pixels), drawn here,
// with the link and share overlays registered as overlay images 1 and 2.

#include <string>

#include "platform/graphics/ImageListHandle.h"
#include "platform/shellns/ShellItem.h"

namespace shellns {

enum TIconIndex : Integer {
  iiFile, iiFolder, iiOpenFolder, iiText, iiImage, iiAudio, iiVideo, iiArchive, iiProgram, iiDocument,
  iiFixedDrive, iiRemovableDrive, iiRemoteDrive, iiOpticalDrive, iiComputer, iiHome, iiNetwork, iiTrash,
  iiDesktop, iiLinkOverlay, iiShareOverlay, iiCount
};

// The list of the size (never destroyed; the same handle at every call).
HIMAGELIST SystemImageList(bool Small);
// The icon of an item; Open picks the open folder for folders.
TIconIndex IconOfItem(const TItemRecord& Item, bool Open);
// The icon of a file by its MIME type's generic icon.
TIconIndex IconOfFileName(const std::string& Name);

}  // namespace shellns
