#pragma once
// TCollection and TCollectionItem: an ordered list of items of one class, each knowing its
// collection, index and a unique ID. Changes call Update (the whole collection when the item is
// nullptr) unless an update bracket is open; EndUpdate of the outermost bracket calls
// Update(nullptr) once.
//
//   class TColumn : public TCollectionItem {
//     PUBLISHED_CLASS(TColumn)
//     explicit TColumn(TCollection* c) : TCollectionItem(c) {}
//   };
//   TOwnedCollection columns(owner, TColumn::StaticClassInfo());

#include <vector>

#include "platform/classes/Properties.h"

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
  PUBLISHED_CLASS(TCollectionItem)
  explicit TCollectionItem(TCollection* Collection);
  ~TCollectionItem() override;
  TCollectionItem(const TCollectionItem&) = delete;
  TCollectionItem& operator=(const TCollectionItem&) = delete;

  TCollection* Collection() const { return FCollection; }
  // Moves the item to another collection (nullptr: none).
  void SetCollection(TCollection* Value);
  Integer ID() const { return FID; }
  // -1 when the item is in no collection.
  Integer Index() const;
  // Moves the item within its collection; EListError outside 0..Count-1.
  virtual void SetIndex(Integer Value);
  String DisplayName() { return GetDisplayName(); }
  virtual void SetDisplayName(const String& Value);
  // The collection's path and the index: "Chart1.Series[2]".
  String GetNamePath() override;

protected:
  // The class name unless a descendant names its items.
  virtual String GetDisplayName();
  // Tells the collection that this item (AllItems: every item) changed.
  void Changed(bool AllItems);
  TPersistent* GetOwner() override;

private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  Integer FID = 0;
};

class TCollection : public TPersistent {
  PUBLISHED_CLASS(TCollection)
  // ItemClass must be able to create its items from a collection (CreateItem).
  explicit TCollection(const TClassInfo& ItemClass);
  ~TCollection() override;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  const TClassInfo& ItemClass() const { return *FItemClass; }
  // A new item of the item class at the end.
  TCollectionItem* Add();
  // A new item at Index (0..Count).
  TCollectionItem* Insert(Integer Index);
  // Frees the item at Index.
  void Delete(Integer Index);
  // Frees every item, inside an update bracket.
  void Clear();
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // EListError "List index out of bounds (%d)" outside 0..Count-1.
  TCollectionItem* Items(Integer Index) const;
  // Copies Value into the item at Index.
  void SetItems(Integer Index, TCollectionItem* Value);
  TCollectionItem* FindItemID(Integer ID) const;

  void BeginUpdate();
  void EndUpdate();
  Integer UpdateCount() const { return FUpdateCount; }

  // From another collection: every item replaced by a copy of the source's, each made of this
  // collection's item class and filled by its Assign.
  void Assign(TPersistent* Source) override;
  String GetNamePath() override;

protected:
  // Called after changes; Item nullptr means the whole collection. Nothing by default.
  virtual void Update(TCollectionItem* Item);
  virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
  // Lets a descendant give a new item its name. Nothing by default.
  virtual void SetItemName(TCollectionItem* Item);
  void Changed();
  // The name of the owner's published property that holds this collection; "" when none.
  String PropName();

private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);

  const TClassInfo* FItemClass;
  std::vector<TCollectionItem*> FItems;
  Integer FNextID = 0;
  Integer FUpdateCount = 0;
};

// A collection that reports its owner (the component or object that holds it) for name paths
// and streaming.
class TOwnedCollection : public TCollection {
  PUBLISHED_CLASS(TOwnedCollection)
  TOwnedCollection(TPersistent* AOwner, const TClassInfo& ItemClass) : TCollection(ItemClass), FOwner(AOwner) {}
  TPersistent* Owner() const { return FOwner; }

protected:
  TPersistent* GetOwner() override { return FOwner; }

private:
  TPersistent* FOwner;
};
