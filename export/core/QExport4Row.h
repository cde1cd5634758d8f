#pragma once
// TQExportRow: the row the export driver fills cell by cell, one TQExportCol per exported column
// in column order, with a name index for filling cells by column name.

#include <memory>
#include <utility>
#include <vector>

#include "platform/system/Variant.h"

namespace QExport4 {

class TQExportColumns;
class TQExportFormats;
class TQExportRow;

class TQExportCol {
public:
  TQExportCol(TQExportRow* Row, const String& Name, Integer ColumnIndex)
      : FName(Name), FColumnIndex(ColumnIndex), FRow(Row) {}

  const String& Name() const { return FName; }
  // The display text.
  const String& Value() const { return FValue; }
  // By reference, both ways: a filled cell's text and value go in without a copy of their own.
  void SetValue(const String& Value) { FValue = Value; }
  void SetValue(String&& Value) { FValue = std::move(Value); }
  Integer ColumnIndex() const { return FColumnIndex; }
  TQExportRow* Row() const { return FRow; }
  // The raw value (empty, Null or a value of the source).
  const Variant& Data() const { return FData; }
  void SetData(const Variant& Value) { FData = Value; }
  void SetData(Variant&& Value) { FData = std::move(Value); }
  // The cell's own text and value, for filling in place: a cell keeps their storage from row to row.
  String& ValueToFill() { return FValue; }
  Variant& DataToFill() { return FData; }

private:
  String FName;
  String FValue;
  Integer FColumnIndex = -1;
  TQExportRow* FRow;
  Variant FData;
};

class TQExportRow {
public:
  TQExportRow(TQExportColumns* Columns, TQExportFormats* Formats) : FColumns(Columns), FFormats(Formats) {}
  TQExportRow(const TQExportRow&) = delete;
  TQExportRow& operator=(const TQExportRow&) = delete;

  // Appends a cell named Name (trimmed) for the column at ColumnIndex.
  TQExportCol* Add(const String& AName, Integer AColumnIndex);
  void Clear();
  void Delete(Integer Index);
  Integer Count() const { return static_cast<Integer>(FCells.size()); }
  // EListError outside 0..Count-1.
  TQExportCol* Get(Integer Index) const;
  TQExportCol* operator[](Integer Index) const { return Get(Index); }
  TQExportCol* First() const { return Get(0); }
  TQExportCol* Last() const { return Get(Count() - 1); }
  Integer IndexOf(const TQExportCol* Col) const;
  void ClearValues();
  // Without regard to case; nullptr when none.
  TQExportCol* ColByName(const String& AName) const;
  // Text and a copy of the raw value into the cell of that name; an unknown name is ignored.
  void SetValue(const String& AName, const String& AValue, const Variant& AData);

  TQExportColumns* Columns() const { return FColumns; }
  TQExportFormats* Formats() const { return FFormats; }

private:
  void RebuildIndex();
  Integer FindIndex(const String& AName) const;

  std::vector<std::unique_ptr<TQExportCol>> FCells;
  // (upper-cased name, cell index), sorted by name.
  std::vector<std::pair<String, Integer>> FIndex;
  TQExportColumns* FColumns;
  TQExportFormats* FFormats;
};

}  // namespace QExport4
