#pragma once
// What the item data of the shell tree and list share: the folder test and the attribute query.

#include "shell/RzShellUtils.h"

// The attribute requests: copy, move, link, rename, delete, the display bits, file-system
// ancestor, folder, file system and stream; the tree's also asks whether there are sub-folders.
constexpr DWORD kTreeItemAttributeRequest = 0xF04FC037u;
constexpr DWORD kListItemAttributeRequest = 0x704FC037u;

// Whether an item with these attributes is shown as a folder: it must carry the folder bit, and
// unless files may count as folders the stream bit must be clear (so archives the namespace
// opens as folders count as files).
bool IsFolderItem(DWORD Attributes, bool FilesCanBeFolders);

// The attributes of one item of Parent, asked with Request. On a removable drive the read-only
// bit is not asked. When the folder cannot answer, the request itself comes back: callers get
// every bit they asked for rather than none.
DWORD ShellItemAttributes(IShellFolder_NRC* Parent, PCItemIDList RelativeList, const String& PathName, DWORD Request);
