#pragma once
// A list of item-ID lists, each with an attached object, optionally kept sorted. The lists are
// taken as they are (not copied); with Malloc set the list frees them when their entries go.
// Attached objects are never owned.

#include <vector>

#include "platform/shellns/ShlObj.h"
#include "platform/system/StringList.h"

class TRzPidlList {
public:
  TRzPidlList() = default;
  ~TRzPidlList();
  TRzPidlList(const TRzPidlList&) = delete;
  TRzPidlList& operator=(const TRzPidlList&) = delete;

  Integer Add(PItemIDList Pidl) { return AddObject(Pidl, nullptr); }
  // Sorted: an equal entry is skipped (dupIgnore, its index returned), refused with
  // "TRzPidlList: Duplicate PIDL" (dupError) or inserted before the others (dupAccept).
  Integer AddObject(PItemIDList Pidl, void* Object);
  void Insert(Integer Index, PItemIDList Pidl) { InsertObject(Index, Pidl, nullptr); }
  void InsertObject(Integer Index, PItemIDList Pidl, void* Object);
  void Delete(Integer Index);
  void Clear();
  Integer IndexOf(PCItemIDList Pidl);
  // Binary search: Index is the first equal entry or where Pidl would go.
  bool Find(PCItemIDList Pidl, Integer& Index);
  void Sort();

  PItemIDList PIDLs(Integer Index) const { return FList.at(static_cast<std::size_t>(Index)).Pidl; }
  void SetPIDLs(Integer Index, PItemIDList Pidl) { FList.at(static_cast<std::size_t>(Index)).Pidl = Pidl; }
  void* Objects(Integer Index) const { return FList.at(static_cast<std::size_t>(Index)).Object; }
  void SetObjects(Integer Index, void* Object) { FList.at(static_cast<std::size_t>(Index)).Object = Object; }
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  Integer Capacity() const { return static_cast<Integer>(FList.capacity()); }
  void SetCapacity(Integer Value) { FList.reserve(static_cast<std::size_t>(Value)); }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  IMalloc* Malloc() const { return FMalloc; }
  void SetMalloc(IMalloc* Value) { FMalloc = Value; }
  // The folder whose name order sorts the list; without one the raw bytes do. Not owned.
  IShellFolder* ShellFolder() const { return FShellFolder; }
  void SetShellFolder(IShellFolder* Value) { FShellFolder = Value; }
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

private:
  struct TEntry {
    PItemIDList Pidl;
    void* Object;
  };
  Integer Compare(PCItemIDList A, PCItemIDList B) const;

  std::vector<TEntry> FList;
  bool FSorted = false;
  IShellFolder* FShellFolder = nullptr;
  IMalloc* FMalloc = nullptr;
  TDuplicates FDuplicates = dupError;
};
