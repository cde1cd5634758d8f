#pragma once
// TList, the list of untyped pointers; TObjectList, which can own its objects; TThreadList, a
// list behind a lock.

#include <functional>
#include <mutex>
#include <vector>

#include "platform/system/StringList.h"
#include "platform/system/Types.h"

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

// Negative, zero or positive as item1 sorts before, with or after item2.
using TListSortCompare = std::function<Integer(void* item1, void* item2)>;

class TList : public TObject {
public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;

  Integer Add(void* item);
  void Insert(Integer index, void* item);
  // The item is out of the list before Notify hears of it.
  void Delete(Integer index);
  // Removes the first occurrence; returns its former index or -1.
  Integer Remove(void* item);
  // Takes the first occurrence out without deleting it; returns item, or null when absent.
  void* Extract(void* item);
  // Deletes from the last item to the first.
  void Clear();
  void Exchange(Integer index1, Integer index2);
  void Move(Integer curIndex, Integer newIndex);
  Integer IndexOf(void* item) const;
  void* First();
  void* Last();
  // Removes the null entries.
  void Pack();
  // The framework's quick sort; the order of equal items is the one it gives.
  void Sort(const TListSortCompare& compare);

  Integer Count() const { return static_cast<Integer>(FList.size()); }
  // Growing appends null entries; shrinking deletes from the end.
  void SetCount(Integer value);
  Integer Capacity() const { return static_cast<Integer>(FList.capacity()); }
  void SetCapacity(Integer value);
  void* Items(Integer index);
  void SetItems(Integer index, void* item);
  void** List() { return FList.data(); }

protected:
  // Told of every item that enters (lnAdded) or leaves (lnExtracted, lnDeleted) the list.
  virtual void Notify(void* item, TListNotification action);
  [[noreturn]] static void Error(const String& format, Integer data);

private:
  void CheckIndex(Integer index) const;

  std::vector<void*> FList;
};

class TObjectList : public TList {
public:
  explicit TObjectList(bool ownsObjects = true) : FOwnsObjects(ownsObjects) {}
  ~TObjectList() override;

  Integer Add(TObject* object) { return TList::Add(object); }
  void Insert(Integer index, TObject* object) { TList::Insert(index, object); }
  Integer Remove(TObject* object) { return TList::Remove(object); }
  TObject* Extract(TObject* object) { return static_cast<TObject*>(TList::Extract(object)); }
  Integer IndexOf(TObject* object) const { return TList::IndexOf(object); }
  TObject* First() { return static_cast<TObject*>(TList::First()); }
  TObject* Last() { return static_cast<TObject*>(TList::Last()); }
  TObject* Items(Integer index) { return static_cast<TObject*>(TList::Items(index)); }
  // Replacing an owned object frees the old one.
  void SetItems(Integer index, TObject* object) { TList::SetItems(index, object); }

  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool value) { FOwnsObjects = value; }

protected:
  void Notify(void* item, TListNotification action) override;

private:
  bool FOwnsObjects;
};

// All access goes through LockList ... UnlockList; the lock is recursive.
class TThreadList : public TObject {
public:
  // A present item is added again under dupAccept, skipped under dupIgnore and refused with
  // EListError under dupError.
  void Add(void* item);
  void Remove(void* item);
  void Clear();
  TList* LockList();
  void UnlockList();

  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates value) { FDuplicates = value; }

private:
  std::recursive_mutex FLock;
  TList FList;
  // Queues are the common use: nothing is searched on Add unless asked.
  TDuplicates FDuplicates = dupAccept;
};
