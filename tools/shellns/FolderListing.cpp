// Listing through the provider: enumeration, attributes, detail columns and the item bytes.

#include "tools/shellns/FolderListing.h"

#include "platform/shellns/ShellItem.h"
#include "platform/shellns/ShlObj.h"

namespace {

using namespace shellns;

// Moves the text out of Name and leaves Name without a buffer. Only a wide string with a pointer
// is converted; another type, or a null pointer, gives an empty string. The pointer is set to null
// after the free, so a second call on the same Name gives "" and doesn't free the buffer twice.
std::string TakeName(STRRET& Name) {
  std::string text = Name.uType == STRRET_WSTR && Name.pOleStr != nullptr ? UTF8Encode(Name.pOleStr) : "";
  CoTaskMemFree(Name.pOleStr);
  Name.pOleStr = nullptr;
  return text;
}

// Letters for the attributes a reader checks most: Folder, Link, Read-only, Hidden, reName,
// Delete, Subfolders, file System.
std::string AttributeLetters(DWORD Attributes) {
  // The order here is the order of the printed letters. A clear bit prints '-', so the result is
  // always eight characters and the columns after it line up. An item with only the folder,
  // rename, delete and file-system bits set prints "F---ND-Y".
  static const std::pair<DWORD, char> kLetters[] = {
      {SFGAO_FOLDER, 'F'}, {SFGAO_LINK, 'L'}, {SFGAO_READONLY, 'R'}, {SFGAO_HIDDEN, 'H'},
      {SFGAO_CANRENAME, 'N'}, {SFGAO_CANDELETE, 'D'}, {SFGAO_HASSUBFOLDER, 'S'}, {SFGAO_FILESYSTEM, 'Y'},
  };
  std::string letters;
  for (auto [bit, letter] : kLetters) letters += (Attributes & bit) != 0 ? letter : '-';
  return letters;
}

// Walks the list item by item up to its empty end marker; a list that is empty from the start
// prints nothing. The list stays the caller's to free.
void PrintItems(PCItemIDList List, std::FILE* Out) {
  for (PCItemIDList at = List; !IsEmptyList(at); at = NextItem(at)) {
    auto bytes = reinterpret_cast<const Byte*>(at);
    // The first two bytes of an item hold its length, low byte first: 0x2C 0x01 gives 44 + 256 =
    // 300.
    unsigned length = bytes[0] | (bytes[1] << 8);
    auto record = ReadItem(at);
    // An item that can't be read as a record is still reported by its length, and the walk goes on
    // to the next one.
    if (!record) {
      std::fprintf(Out, "    item of %u bytes: not a namespace item\n", length);
      continue;
    }
    std::fprintf(Out, "    item of %u bytes: kind %d flags 0x%02x mode %06o size %llu modified %lld.%09u name \"%s\"\n",
                 length, record->Kind, record->Flags, record->Mode, static_cast<unsigned long long>(record->Size),
                 static_cast<long long>(record->ModifiedSeconds), record->ModifiedNanoseconds, record->Name.c_str());
  }
}

// Parses Path from the desktop into an item-ID list, then binds that list to a folder object. The
// caller must release the folder it gets; null means failure, with the reason on Error.
IShellFolder* BindFolder(const std::string& Path, std::string& Error) {
  IShellFolder* desktop = nullptr;
  SHGetDesktopFolder(&desktop);
  String name = UTF8ToString(Path);
  PItemIDList list = nullptr;
  void* folder = nullptr;
  HRESULT result = desktop->ParseDisplayName(nullptr, nullptr, name.c_str(), nullptr, &list, nullptr);
  if (Succeeded(result)) result = desktop->BindToObject(list, nullptr, IShellFolder::IID, &folder);
  // Freed whether or not the bind worked. After a failed parse the list may still be null, which
  // CoTaskMemFree accepts.
  CoTaskMemFree(list);
  desktop->_Release();
  if (Failed(result)) {
    char code[16];
    // The cast to unsigned prints a failure code, negative as an HRESULT, as eight hex digits.
    // With "0x" and the terminator that takes 11 of the 16 characters.
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    Error = "cannot open \"" + Path + "\" as a folder (result " + code + "); give an absolute path of an existing folder";
  }
  return static_cast<IShellFolder*>(folder);
}

}  // namespace

bool ListFolder(const std::string& Path, const TListingOptions& Options, std::FILE* Out, std::string& Error) {
  IShellFolder* folder = BindFolder(Path, Error);
  if (folder == nullptr) return false;
  void* detailsObject = nullptr;
  // The detail interface is optional, so the result isn't checked. Without it details is null, the
  // four columns stay blank and each item still gets its line.
  folder->QueryInterface(IShellDetails::IID, &detailsObject);
  auto* details = static_cast<IShellDetails*>(detailsObject);
  DWORD flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | (Options.Hidden ? DWORD(SHCONTF_INCLUDEHIDDEN) : DWORD(0));
  IEnumIDList* items = nullptr;
  if (Failed(folder->EnumObjects(nullptr, flags, &items))) {
    Error = "cannot enumerate \"" + Path + "\"; check that it is readable";
    if (details != nullptr) details->_Release();
    folder->_Release();
    return false;
  }
  PItemIDList item = nullptr;
  Cardinal fetched = 0;
  // Fetches one item per call and stops at the first result other than S_OK. Each item fetched
  // belongs to this loop, which frees it at the end of the pass, after its last use.
  while (items->Next(1, &item, &fetched) == S_OK) {
    PCItemIDList one[] = {item};
    // Goes in as the set of attributes asked about and comes back as the answer for this item. A
    // letter added to AttributeLetters needs its bit here too.
    DWORD attributes = SFGAO_FOLDER | SFGAO_LINK | SFGAO_READONLY | SFGAO_HIDDEN | SFGAO_CANRENAME |
                       SFGAO_CANDELETE | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM;
    folder->GetAttributesOf(1, one, &attributes);
    std::string columns[4];
    for (Cardinal column = 0; column < 4 && details != nullptr; ++column) {
      SHELLDETAILS text;
      // TakeName frees the text of each column as it copies it. A column whose call fails stays an
      // empty string.
      if (Succeeded(details->GetDetailsOf(item, column, &text))) columns[column] = TakeName(text.str);
    }
    std::fprintf(Out, "%s %08x %-40s %12s  %-28s %s\n", AttributeLetters(attributes).c_str(), attributes,
                 columns[0].c_str(), columns[1].c_str(), columns[2].c_str(), columns[3].c_str());
    if (Options.ItemIds) PrintItems(item, Out);
    CoTaskMemFree(item);
  }
  items->_Release();
  if (details != nullptr) details->_Release();
  folder->_Release();
  return true;
}

// Stops at the parsed list and never binds to it, unlike ListFolder. The desktop folder is needed
// only for the parse, so it is released before the result is checked.
bool PrintParsedPath(const std::string& Path, std::FILE* Out, std::string& Error) {
  IShellFolder* desktop = nullptr;
  SHGetDesktopFolder(&desktop);
  String name = UTF8ToString(Path);
  PItemIDList list = nullptr;
  HRESULT result = desktop->ParseDisplayName(nullptr, nullptr, name.c_str(), nullptr, &list, nullptr);
  desktop->_Release();
  if (Failed(result)) {
    Error = "cannot parse \"" + Path + "\"; give an absolute path that exists";
    return false;
  }
  WideChar back[261];
  // Converts the list back to a path as a round-trip check against the one given. The temporary
  // string from UTF8Encode lives until fprintf returns, so its c_str() stays valid for the call.
  std::fprintf(Out, "%s: %d items, %lu bytes, back to \"%s\"\n", Path.c_str(), ItemCountOf(list),
               static_cast<unsigned long>(ListSize(list)),
               SHGetPathFromIDListW(list, back) ? UTF8Encode(back).c_str() : "<no path>");
  PrintItems(list, Out);
  CoTaskMemFree(list);
  return true;
}
