#pragma once
// Custom cells: a value of their own at a 1-based (Col, Row), written after the sheet's data.

#include "export/biff/XLSFormats.h"
#include "platform/system/Variant.h"

namespace QExport4 {

enum TxlsCellType { ctBoolean, ctDateTime, ctNumeric, ctString };

class TxlsCell : public TxlsCustomItem {
  PUBLISHED_CLASS(TxlsCell)
  explicit TxlsCell(TCollection* Collection = nullptr);
  TxlsItemType ItemType() const override { return itCell; }
  void Assign(TPersistent* Source) override;
  String GetDisplayName() override;

  bool IsValid() const { return Col != 0 && Row != 0; }
  // The typed value CellType selects.
  Variant GetValue() const;
  // Converted to CellType's type; a value that does not convert resets it (false, now, 0, "").
  void SetValue(const Variant& Value);
  TxlsFormat* Format() { return &FFormat; }
  // Every field (the date-time in parts, the number with the decimal separator it was written
  // with), then the format's keys. Missing keys keep the current values.
  void SaveToIniFile(TQIniFile* IniFile, const String& Section);
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);

  TxlsCellType CellType = ctString;
  Word Col = 0;
  Word Row = 0;
  String DateTimeFormat;
  String NumericFormat = u"###,###,#0.00";
  bool BooleanValue = false;
  double DateTimeValue = 0;
  double NumericValue = 0;
  String StringValue;

private:
  TxlsFormat FFormat;
};

class TxlsCells : public TOwnedCollection {
  PUBLISHED_CLASS(TxlsCells)
  explicit TxlsCells(TPersistent* Holder) : TOwnedCollection(Holder, TxlsCell::StaticClassInfo()) {}
  TxlsCell* Add() { return static_cast<TxlsCell*>(TCollection::Add()); }
  TxlsCell* Items(Integer Index) const { return static_cast<TxlsCell*>(TCollection::Items(Index)); }
};

}  // namespace QExport4
