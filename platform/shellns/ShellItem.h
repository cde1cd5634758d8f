#pragma once
// The bytes of one namespace item and the list helpers the provider is built on.
//
// Item data after the 16-bit length, little-endian, no padding:
//   kind (1 byte)  flags (1)  mode (4)  size (8)  modified seconds (8, signed)  nanoseconds (4)
//   name (UTF-8, zero-terminated)
// A file or folder carries its name, mode, size and modification time, so two items of the same
// file differ byte for byte once the file changed, while the folders compare them by name.
// Home carries the home folder's path and a mount its mount point, as their names. The flags
// hold a mount's kinds, and on a file whether it is a link to a folder.

#include <optional>
#include <string>
#include <vector>

#include "platform/shellns/ShlObj.h"

namespace shellns {

enum TItemKind : Byte { ikHome = 1, ikComputer = 2, ikNetwork = 3, ikTrash = 4, ikMount = 5, ikFile = 6 };
// Flags of a mount item, and of a file item.
enum : Byte { mfRemovable = 1, mfRemote = 2, mfOptical = 4, ifLinkToFolder = 0x80 };

struct TItemRecord {
  TItemKind Kind = ikFile;
  Byte Flags = 0;
  DWORD Mode = 0;  // st_mode from lstat: a symbolic link keeps S_IFLNK
  UInt64 Size = 0;
  Int64 ModifiedSeconds = 0;
  DWORD ModifiedNanoseconds = 0;
  std::string Name;
  // A link to a folder counts as a folder: whether the item opens as one.
  bool IsFolderLike = false;
};

// The record of the first item of List; nullopt for the empty list or bytes that are not ours.
std::optional<TItemRecord> ReadItem(PCItemIDList List);
// A fresh one-item list (task allocator) holding Record.
PItemIDList MakeItemList(const TItemRecord& Record);
// The record of a file-system entry by lstat; nullopt when it does not exist.
std::optional<TItemRecord> RecordOfPath(const std::string& Path, const std::string& Name);

// The item after the first one (the terminator when there is just one).
PCItemIDList NextItem(PCItemIDList List);
bool IsEmptyList(PCItemIDList List);
bool HasOneItem(PCItemIDList List);
Integer ItemCountOf(PCItemIDList List);
// Size in bytes including the terminator; 0 for null.
NativeUInt ListSize(PCItemIDList List);
// A fresh list (task allocator) of the items of Lists one after the other.
PItemIDList JoinLists(const std::vector<PCItemIDList>& Lists);
// A fresh list of the first Count items.
PItemIDList HeadOfList(PCItemIDList List, Integer Count);

// A task-allocator copy of Text for a STRRET.
void SetStrRet(STRRET* Out, const String& Text);

}  // namespace shellns
