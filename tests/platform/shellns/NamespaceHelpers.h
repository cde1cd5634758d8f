/*
 * Wraps the folder calls so that a test can ask for a path, a name, a listing or attributes as
 * plain values. A path goes through Desktop and Parse to a list, which BindPath binds to a folder;
 * the other calls then work on that folder and its lists. Two small owners give back lists and
 * folder references when they leave scope, also on early returns. Failures come back as marker
 * values or a null folder, not as exceptions.
 */
#pragma once
// Calls on the namespace that the provider tests make again and again, each releasing and
// freeing what it was handed.

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/shellns/ShellTestSupport.h"

// Owns a list from the task allocator.
struct TOwnedList {
  PItemIDList List = nullptr;
  TOwnedList() = default;
  explicit TOwnedList(PItemIDList Value) : List(Value) {}
  // Emptying the source leaves one owner, so the block is freed once.
  TOwnedList(TOwnedList&& Other) noexcept : List(Other.List) { Other.List = nullptr; }
  ~TOwnedList() { CoTaskMemFree(List); }
  TOwnedList(const TOwnedList&) = delete;
  TOwnedList& operator=(const TOwnedList&) = delete;
  operator PCItemIDList() const { return List; }
};

// Holds one reference to a folder.
struct TFolderRef {
  IShellFolder2* Folder = nullptr;
  explicit TFolderRef(IShellFolder2* Value) : Folder(Value) {}
  ~TFolderRef() {
    if (Folder != nullptr) Folder->_Release();
  }
  // With no copy or move, Desktop and BindPath must return a freshly made value, which C++17
  // builds directly in the caller's variable.
  TFolderRef(const TFolderRef&) = delete;
  TFolderRef& operator=(const TFolderRef&) = delete;
  IShellFolder2* operator->() const { return Folder; }
};

inline TFolderRef Desktop() {
  IShellFolder* desktop = nullptr;
  SHGetDesktopFolder(&desktop);
  void* two = nullptr;
  desktop->QueryInterface(IShellFolder2::IID, &two);
  // QueryInterface gave a reference of its own, so the first one can go.
  desktop->_Release();
  return TFolderRef(static_cast<IShellFolder2*>(two));
}

// Out must be empty: its pointer is overwritten without freeing an earlier list.
inline HRESULT Parse(IShellFolder* Folder, const std::string& Utf8, TOwnedList& Out) {
  String name = UTF8ToString(Utf8);
  return Folder->ParseDisplayName(nullptr, nullptr, name.c_str(), nullptr, &Out.List, nullptr);
}

// Folder is null when the path does not parse or bind, so callers test it before using the arrow.
inline TFolderRef BindPath(const std::string& Path) {
  TFolderRef desktop = Desktop();
  TOwnedList list;
  void* folder = nullptr;
  if (Succeeded(Parse(desktop.Folder, Path, list)))
    desktop->BindToObject(list, nullptr, IShellFolder2::IID, &folder);
  return TFolderRef(static_cast<IShellFolder2*>(folder));
}

inline std::string PathOf(PCItemIDList List) {
  WideChar buffer[261];
  return SHGetPathFromIDListW(List, buffer) ? UTF8Encode(buffer) : std::string("<no path>");
}

inline std::string TakeStrRet(STRRET& Name) {
  std::string text = Name.uType == STRRET_WSTR && Name.pOleStr != nullptr ? UTF8Encode(Name.pOleStr) : "";
  CoTaskMemFree(Name.pOleStr);
  // Cleared so that a later call on the same name cannot free the block again.
  Name.pOleStr = nullptr;
  return text;
}

inline std::string DisplayName(IShellFolder* Folder, PCItemIDList List, DWORD Flags) {
  STRRET name;
  if (Failed(Folder->GetDisplayNameOf(List, Flags, &name))) return "<failed>";
  return TakeStrRet(name);
}

// The in-folder names an enumeration gives, in its order.
inline std::vector<std::string> ListNames(IShellFolder* Folder, DWORD Flags) {
  std::vector<std::string> names;
  IEnumIDList* items = nullptr;
  if (Failed(Folder->EnumObjects(nullptr, Flags, &items))) return names;
  PItemIDList item = nullptr;
  Cardinal fetched = 0;
  // Any result but S_OK ends the loop, be it the end of the items or an error.
  while (items->Next(1, &item, &fetched) == S_OK) {
    names.push_back(DisplayName(Folder, item, SHGDN_INFOLDER));
    CoTaskMemFree(item);
  }
  items->_Release();
  return names;
}

// Request goes in as the mask and is overwritten with the answer. The two markers tell failures
// apart: 0xDEADBEEF when the name did not parse, 0xFFFFFFFF when the attributes call failed.
inline DWORD AttributesOf(IShellFolder* Folder, const std::string& Name, DWORD Request) {
  TOwnedList item;
  if (Failed(Parse(Folder, Name, item))) return 0xDEADBEEF;
  PCItemIDList items[] = {item};
  DWORD attributes = Request;
  if (Failed(Folder->GetAttributesOf(1, items, &attributes))) return 0xFFFFFFFF;
  return attributes;
}
