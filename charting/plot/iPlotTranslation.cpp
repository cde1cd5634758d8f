/*
 * Keeps pairs of texts in a vector with the newest at the head, looks a text up from the head, and
 * carries the table to and from a text file and a form stream. Both readers create a pair through
 * Add, which inserts at the head, so both writers walk the vector backwards to keep the order over
 * a round trip. File failures are rethrown as Exception with a prefix before the original message.
 */
#include "charting/plot/iPlotTranslation.h"

#include "charting/base/iPropertyText.h"
#include "platform/system/Format.h"
#include "platform/system/StringList.h"

const TClassInfo& TiPlotTranslationObject::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiPlotTranslationObject;
    return TClassBuilder<C, TPersistent>(u"TiPlotTranslationObject")
        .Property(u"OriginalString", &C::OriginalString, &C::SetOriginalString)
        .Property(u"ReplacementString", &C::ReplacementString, &C::SetReplacementString)
        .Build();
  }();
  return info;
}

Integer TiPlotTranslationManager::Add() {
  // Shifts the existing pairs up by one, so an index kept across Add then names another pair.
  // Pointers from GetItem stay valid, because the vector moves the unique_ptrs and not the
  // objects.
  FList.insert(FList.begin(), std::make_unique<TiPlotTranslationObject>());
  return 0;
}

void TiPlotTranslationManager::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(Format(u"List index out of bounds (%d)", {Index}));
}

void TiPlotTranslationManager::Delete(Integer Index) {
  CheckIndex(Index);
  FList.erase(FList.begin() + Index);
}

TiPlotTranslationObject* TiPlotTranslationManager::GetItem(Integer Index) const {
  // Checked while still signed: the cast below would turn -1 into a huge index.
  CheckIndex(Index);
  return FList[static_cast<std::size_t>(Index)].get();
}

String TiPlotTranslationManager::FindReplacement(const String& Text) const {
  for (const auto& pair : FList)
    if (pair->OriginalString() == Text) return pair->ReplacementString();
  return Text;
}

void TiPlotTranslationManager::SaveToFile(const String& FileName) const {
  try {
    TStringList lines;
    // Oldest first: loading creates the pairs again in this order.
    for (auto pair = FList.rbegin(); pair != FList.rend(); ++pair)
      lines.Add((*pair)->OriginalString() + u'\t' + (*pair)->ReplacementString());
    lines.SaveToFile(FileName, CP_ACP);
  } catch (const Exception& e) {
    throw Exception(u"Error Saving Translation Data - " + e.Message());
  }
}

void TiPlotTranslationManager::LoadFromFile(const String& FileName) {
  try {
    TStringList lines;
    lines.LoadFromFile(FileName, CP_ACP);
    Clear();
    for (Integer i = 0; i < lines.Count(); ++i) {
      const String line = lines.Strings(i);
      const std::size_t tab = line.find(u'\t');
      // The first tab splits the line, so "a<TAB>b<TAB>c" gives "a" and "b<TAB>c". An empty line
      // has no tab and fails too.
      if (tab == String::npos) throw Exception(u"Invalid Format - Tab Deliminator Missing");
      // Add returns 0, the index of the pair it just made; lines A, B, C leave the table as C, B,
      // A.
      TiPlotTranslationObject* pair = GetItem(Add());
      pair->SetOriginalString(line.substr(0, tab));
      pair->SetReplacementString(line.substr(tab + 1));
    }
  } catch (const Exception& e) {
    throw Exception(u"Error Loading Data - " + e.Message());
  }
}

void TiPlotTranslationManager::WriteToStream(TWriter* Writer) const {
  std::vector<TPersistent*> pairs;
  for (auto pair = FList.rbegin(); pair != FList.rend(); ++pair) pairs.push_back(pair->get());
  WritePersistentCollection(Writer, pairs);
}

void TiPlotTranslationManager::ReadFromStream(TReader* Reader) {
  Clear();
  ReadPersistentCollection(
      Reader, [this]() -> TPersistent* { return GetItem(Add()); }, [](TPersistent*) {});
}
