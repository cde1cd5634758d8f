// Encoding and decoding of the provider's items, and list helpers over their byte layout.

#include "platform/shellns/ShellItem.h"

#include <sys/stat.h>

#include <cstring>

namespace shellns {

namespace {

// These 26 bytes follow the two-byte length: kind at 0, flags at 1, mode at 2, size at 6, seconds
// at 14, nanoseconds at 22. The name starts at 26. ReadItem and MakeItemList must both change if
// this does.
constexpr NativeUInt kFixedBytes = 1 + 1 + 4 + 8 + 8 + 4;  // kind .. nanoseconds

Word ReadWord(const Byte* At) { return static_cast<Word>(At[0] | (At[1] << 8)); }

// Builds the value byte by byte, lowest first, so items need no alignment and read the same on any
// host. The bytes 0x20, 0x00 give 32.
template <class T>
T ReadLittle(const Byte* At) {
  T value = 0;
  for (NativeUInt i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(At[i]) << (8 * i));
  return value;
}

template <class T>
Byte* WriteLittle(Byte* At, T Value) {
  for (NativeUInt i = 0; i < sizeof(T); ++i) At[i] = static_cast<Byte>(static_cast<UInt64>(Value) >> (8 * i));
  return At + sizeof(T);
}

const Byte* BytesOf(PCItemIDList List) { return reinterpret_cast<const Byte*>(List); }

}  // namespace

std::optional<TItemRecord> ReadItem(PCItemIDList List) {
  if (List == nullptr) return std::nullopt;
  const Byte* at = BytesOf(List);
  Word cb = ReadWord(at);
  // The smallest item is 29 bytes: length, fixed part and the zero of an empty name. Anything
  // shorter is not decoded.
  if (cb < 2 + kFixedBytes + 1) return std::nullopt;
  const Byte* data = at + 2;
  if (data[0] < ikHome || data[0] > ikFile) return std::nullopt;
  const char* name = reinterpret_cast<const char*>(data + kFixedBytes);
  NativeUInt nameRoom = cb - 2 - kFixedBytes;
  // The closing zero must lie within the item, because the name is copied below up to its first
  // zero and would otherwise run into whatever follows.
  if (std::memchr(name, 0, nameRoom) == nullptr) return std::nullopt;
  TItemRecord record;
  record.Kind = static_cast<TItemKind>(data[0]);
  record.Flags = data[1];
  record.Mode = ReadLittle<DWORD>(data + 2);
  record.Size = ReadLittle<UInt64>(data + 6);
  record.ModifiedSeconds = static_cast<Int64>(ReadLittle<UInt64>(data + 14));
  record.ModifiedNanoseconds = ReadLittle<DWORD>(data + 22);
  record.Name = name;
  record.IsFolderLike = record.Kind != ikFile || S_ISDIR(record.Mode) || (record.Flags & ifLinkToFolder) != 0;
  return record;
}

PItemIDList MakeItemList(const TItemRecord& Record) {
  // For the name "etc" this is 2 + 26 + 3 + 1 = 32. The block has two more bytes for the zero
  // length that ends the list, which the item's own length does not count.
  NativeUInt cb = 2 + kFixedBytes + Record.Name.size() + 1;
  auto* block = static_cast<Byte*>(CoTaskMemAlloc(cb + 2));
  if (block == nullptr) return nullptr;
  Byte* at = WriteLittle<Word>(block, static_cast<Word>(cb));
  *at++ = Record.Kind;
  // The stored mode describes the link, not its target, so a link to a folder needs this flag for
  // ReadItem to see it as folder-like again.
  bool linkToFolder = Record.Kind == ikFile && Record.IsFolderLike && !S_ISDIR(Record.Mode);
  *at++ = static_cast<Byte>(Record.Flags | (linkToFolder ? ifLinkToFolder : 0));
  at = WriteLittle<DWORD>(at, Record.Mode);
  at = WriteLittle<UInt64>(at, Record.Size);
  at = WriteLittle<UInt64>(at, static_cast<UInt64>(Record.ModifiedSeconds));
  at = WriteLittle<DWORD>(at, Record.ModifiedNanoseconds);
  std::memcpy(at, Record.Name.c_str(), Record.Name.size() + 1);
  at += Record.Name.size() + 1;
  WriteLittle<Word>(at, 0);
  return reinterpret_cast<PItemIDList>(block);
}

// lstat describes the entry itself, so a link is recorded with its own size and time. The target
// is consulted only to see whether it is a folder; a broken link still gets a record, as a
// non-folder.
std::optional<TItemRecord> RecordOfPath(const std::string& Path, const std::string& Name) {
  struct stat info {};
  if (lstat(Path.c_str(), &info) != 0) return std::nullopt;
  TItemRecord record;
  record.Kind = ikFile;
  record.Mode = info.st_mode;
  record.Size = static_cast<UInt64>(info.st_size);
  record.ModifiedSeconds = info.st_mtim.tv_sec;
  record.ModifiedNanoseconds = static_cast<DWORD>(info.st_mtim.tv_nsec);
  record.Name = Name;
  struct stat target {};
  record.IsFolderLike = S_ISDIR(info.st_mode) || (S_ISLNK(info.st_mode) && stat(Path.c_str(), &target) == 0 && S_ISDIR(target.st_mode));
  return record;
}

// List must not be null. At the end mark the length is zero, so the result is the same place again
// and a walk must test IsEmptyList to stop.
PCItemIDList NextItem(PCItemIDList List) {
  return reinterpret_cast<PCItemIDList>(BytesOf(List) + ReadWord(BytesOf(List)));
}

bool IsEmptyList(PCItemIDList List) { return List == nullptr || ReadWord(BytesOf(List)) == 0; }

bool HasOneItem(PCItemIDList List) { return !IsEmptyList(List) && IsEmptyList(NextItem(List)); }

Integer ItemCountOf(PCItemIDList List) {
  Integer count = 0;
  for (; !IsEmptyList(List); List = NextItem(List)) ++count;
  return count;
}

// Counts the end mark too: a list with one item of 32 bytes has size 34, an empty one 2, and null
// 0.
NativeUInt ListSize(PCItemIDList List) {
  if (List == nullptr) return 0;
  NativeUInt size = 2;
  for (; !IsEmptyList(List); List = NextItem(List)) size += ReadWord(BytesOf(List));
  return size;
}

// Copies each list without its end mark and writes a single one at the end. Two lists of 34 bytes
// become 32 + 32 + 2 = 66. Null entries are skipped, and the inputs remain the caller's.
PItemIDList JoinLists(const std::vector<PCItemIDList>& Lists) {
  NativeUInt total = 2;
  for (PCItemIDList list : Lists)
    if (list != nullptr) total += ListSize(list) - 2;
  auto* block = static_cast<Byte*>(CoTaskMemAlloc(total));
  if (block == nullptr) return nullptr;
  Byte* at = block;
  for (PCItemIDList list : Lists) {
    if (list == nullptr) continue;
    NativeUInt length = ListSize(list) - 2;
    std::memcpy(at, list, length);
    at += length;
  }
  WriteLittle<Word>(at, 0);
  return reinterpret_cast<PItemIDList>(block);
}

// Copies the first Count items, or fewer if the list ends earlier; a Count of 0 gives an empty
// list. The caller frees the copy.
PItemIDList HeadOfList(PCItemIDList List, Integer Count) {
  NativeUInt length = 0;
  PCItemIDList at = List;
  for (Integer i = 0; i < Count && !IsEmptyList(at); ++i, at = NextItem(at)) length += ReadWord(BytesOf(at));
  auto* block = static_cast<Byte*>(CoTaskMemAlloc(length + 2));
  if (block == nullptr) return nullptr;
  if (length != 0) std::memcpy(block, List, length);
  WriteLittle<Word>(block + length, 0);
  return reinterpret_cast<PItemIDList>(block);
}

// The text is copied, so the caller's string may go away; the receiver frees the copy. If memory
// runs out, the pointer is null while the type still says STRRET_WSTR.
void SetStrRet(STRRET* Out, const String& Text) {
  auto* copy = static_cast<WideChar*>(CoTaskMemAlloc((Text.size() + 1) * sizeof(WideChar)));
  if (copy != nullptr) std::memcpy(copy, Text.c_str(), (Text.size() + 1) * sizeof(WideChar));
  Out->uType = STRRET_WSTR;
  Out->pOleStr = copy;
}

}  // namespace shellns
