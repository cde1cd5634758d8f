#pragma once
// The plot's translation table: pairs of an interface text the library shows ("Edit...",
// "No Channel") and the text to show in its place, and the translation file that holds them
// (one "original<TAB>replacement" line per pair, CR LF, ANSI code page, no header).
//
// The newest pair is at index 0 and wins a lookup, so a text given twice is shown with its
// latest replacement. The file is written oldest pair first, so loading it creates the pairs
// in the order they had and saving again gives the same bytes.

#include <memory>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/classes/Persistent.h"

class TiPlotTranslationObject : public TPersistent {
  PUBLISHED_CLASS(TiPlotTranslationObject)
  TiPlotTranslationObject() = default;

  const String& OriginalString() const { return FOriginalString; }
  void SetOriginalString(const String& Value) { FOriginalString = Value; }
  const String& ReplacementString() const { return FReplacementString; }
  void SetReplacementString(const String& Value) { FReplacementString = Value; }

private:
  String FOriginalString = u"Unknown";
  String FReplacementString = u"Unknown";
};

class TiPlotTranslationManager {
public:
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  // A new pair ("Unknown", "Unknown") at the head of the table; the result is its index, 0.
  Integer Add();
  void Clear() { FList.clear(); }
  // An index outside 0..Count-1 raises "List index out of bounds (<Index>)".
  void Delete(Integer Index);
  TiPlotTranslationObject* GetItem(Integer Index) const;
  // The replacement of the first pair in table order whose original equals Text exactly;
  // Text itself when there is none.
  String FindReplacement(const String& Text) const;

  // Failures raise "Error Saving Translation Data - <cause>".
  void SaveToFile(const String& FileName) const;
  // Replaces the table by the file's pairs. A line without a TAB fails the load with
  // "Error Loading Data - Invalid Format - Tab Deliminator Missing"; the pairs of the lines
  // before it stay. A missing file fails before the table changes.
  void LoadFromFile(const String& FileName);

  // The form stream stores the table only when it holds pairs, as a collection written oldest
  // pair first like the file.
  bool DoWriteToStream() const { return Count() > 0; }
  void WriteToStream(TWriter* Writer) const;
  void ReadFromStream(TReader* Reader);

private:
  void CheckIndex(Integer Index) const;

  std::vector<std::unique_ptr<TiPlotTranslationObject>> FList;
};
