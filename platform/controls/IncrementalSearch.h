#pragma once
// The type-ahead search of the item controls (list view, tree view): characters typed in quick
// succession add up to a search string, and a pause longer than IncrementalSearchPause() starts
// a new one. The search goes from the current item, round the end to the top, to the first item
// whose caption starts with the string, ignoring case. One letter typed again and again steps
// through the items starting with it instead. Pauses are measured on the monotonic clock.

#include <functional>

#include "platform/system/Types.h"

// Milliseconds a typist may pause between the characters of one search: twice the double-click
// time, so a user who slows that down gets longer too.
Cardinal IncrementalSearchPause();

class TIncrementalSearch {
public:
  using TCaptionOf = std::function<String(Integer Index)>;
  // Adds a typed character to the search and returns the item to go to among Count items, Current
  // being the focused one (-1: none); -1 when nothing matches, and for characters that are keys
  // rather than text (controls and the space, which selects).
  Integer Find(Char Key, Integer Count, Integer Current, const TCaptionOf& CaptionOf);

private:
  String FText;
  Int64 FLastTyped = 0;  // monotonic milliseconds
};
