#pragma once
// Merged ranges of a sheet, with 1-based bounds; a range with a zero bound is not written.

#include "export/biff/XLSCustomItem.h"
#include "platform/classes/Collection.h"
#include "platform/system/Types.h"

namespace QExport4 {

class TQIniFile;

class TxlsMergedCells : public TxlsCustomItem {
  PUBLISHED_CLASS(TxlsMergedCells)
  explicit TxlsMergedCells(TCollection* Collection = nullptr) : TxlsCustomItem(Collection) {}
  TxlsItemType ItemType() const override { return itMergedCells; }
  void Assign(TPersistent* Source) override;
  bool IsValid() const { return FirstCol != 0 && FirstRow != 0 && LastCol != 0 && LastRow != 0; }
  String GetDisplayName() override;
  // The four bounds; missing keys keep the current values.
  void SaveToIniFile(TQIniFile* IniFile, const String& Section);
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);

  Word FirstCol = 0, FirstRow = 0, LastCol = 0, LastRow = 0;
};

class TxlsMergedCellList : public TOwnedCollection {
  PUBLISHED_CLASS(TxlsMergedCellList)
  explicit TxlsMergedCellList(TPersistent* Holder)
      : TOwnedCollection(Holder, TxlsMergedCells::StaticClassInfo()) {}
  TxlsMergedCells* Add() { return static_cast<TxlsMergedCells*>(TCollection::Add()); }
  TxlsMergedCells* Items(Integer Index) const { return static_cast<TxlsMergedCells*>(TCollection::Items(Index)); }
};

}  // namespace QExport4
