/*
 * Keeps the row's cells in column order together with a sorted index of their upper-cased names,
 * through which SetValue finds a cell by binary search. Add, Delete and Clear keep the index in
 * step with FCells. ColByName and IndexOf walk the cells instead.
 */
#include "export/core/QExport4Row.h"

#include <algorithm>

#include "platform/system/Exceptions.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

TQExportCol* TQExportRow::Add(const String& AName, Integer AColumnIndex) {
  FCells.push_back(std::make_unique<TQExportCol>(this, Trim(AName), AColumnIndex));
  RebuildIndex();
  return FCells.back().get();
}

void TQExportRow::Clear() {
  FCells.clear();
  FIndex.clear();
}

void TQExportRow::Delete(Integer Index) {
  // Called only for its range check: a bad Index throws here, before erase could run on an invalid
  // iterator.
  Get(Index);
  FCells.erase(FCells.begin() + Index);
  // The cells after Index have moved down by one, so the positions stored in FIndex would be
  // wrong.
  RebuildIndex();
}

TQExportCol* TQExportRow::Get(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
  return FCells[Index].get();
}

Integer TQExportRow::IndexOf(const TQExportCol* Col) const {
  for (Integer i = 0; i < Count(); ++i)
    if (FCells[i].get() == Col) return i;
  return -1;
}

void TQExportRow::ClearValues() {
  for (auto& cell : FCells) cell->SetValue(String());
}

TQExportCol* TQExportRow::ColByName(const String& AName) const {
  for (const auto& cell : FCells)
    if (AnsiSameText(cell->Name(), AName)) return cell.get();
  return nullptr;
}

void TQExportRow::SetValue(const String& AName, const String& AValue, const Variant& AData) {
  const Integer index = FindIndex(AName);
  if (index < 0) return;
  FCells[index]->SetValue(AValue);
  FCells[index]->SetData(AData);
}

void TQExportRow::RebuildIndex() {
  FIndex.clear();
  for (Integer i = 0; i < Count(); ++i) FIndex.emplace_back(AnsiUpperCase(FCells[i]->Name()), i);
  // Stable, so of two cells named "Id" and "ID" the earlier stays first and FindIndex returns it,
  // the same one ColByName gives.
  std::stable_sort(FIndex.begin(), FIndex.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

Integer TQExportRow::FindIndex(const String& AName) const {
  const String key = AnsiUpperCase(AName);
  auto it = std::lower_bound(FIndex.begin(), FIndex.end(), key, [](const auto& entry, const String& k) { return entry.first < k; });
  return it != FIndex.end() && it->first == key ? it->second : -1;
}

}  // namespace QExport4
