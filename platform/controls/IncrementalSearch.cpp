#include "platform/controls/IncrementalSearch.h"

#include <algorithm>

#include "platform/controls/Controls.h"
#include "platform/system/Clock.h"
#include "platform/system/StringUtils.h"

Cardinal IncrementalSearchPause() { return 2 * GetDoubleClickTime(); }

Integer TIncrementalSearch::Find(Char Key, Integer Count, Integer Current, const TCaptionOf& CaptionOf) {
  if (Key <= u' ' || Key == 0x7F || Count <= 0) return -1;
  const Int64 now = MonotonicMilliseconds();
  if (now - FLastTyped > static_cast<Int64>(IncrementalSearchPause())) FText.clear();
  FLastTyped = now;
  FText += Key;
  // A fresh letter, or the same one again, looks past the current item so that it steps on; a
  // longer string may still describe the current item.
  const String upper = AnsiUpperCase(FText);
  const bool oneLetter = std::all_of(upper.begin(), upper.end(), [&](Char c) { return c == upper.front(); });
  const String prefix = oneLetter ? FText.substr(0, 1) : FText;
  const Integer start = std::max<Integer>(Current + (oneLetter ? 1 : 0), 0);
  for (Integer step = 0; step < Count; ++step) {
    const Integer index = (start + step) % Count;
    const String caption = CaptionOf(index);
    if (caption.size() >= prefix.size() && AnsiSameText(caption.substr(0, prefix.size()), prefix)) return index;
  }
  return -1;
}
