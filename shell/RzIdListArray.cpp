// TRzIdListArray.

#include "shell/RzIdListArray.h"

#include "platform/shellns/ShellItem.h"
#include "shell/RzShellUtils.h"

// Cuts single items or ancestors out of an item-ID list, freeing the list handed out before at the
// start of each cut and the last one here.
TRzIdListArray::~TRzIdListArray() { ShellMemFree(FLastItem); }

Integer TRzIdListArray::ItemCount() const { return shellns::ItemCountOf(FPidl); }

PItemIDList TRzIdListArray::Keep(PItemIDList List) {
  FLastItem = List;
  return List;
}

PItemIDList TRzIdListArray::Item(Integer Index) {
  ShellMemFree(FLastItem);
  // Cleared at once, so an out-of-range return leaves nothing to be freed twice.
  FLastItem = nullptr;
  Integer count = ItemCount();
  if (FPidl == nullptr || Index < 0 || (Index >= count && count != 0) || (count == 0 && Index != 0)) return nullptr;
  PCItemIDList at = FPidl;
  for (Integer i = 0; i < Index; ++i) at = shellns::NextItem(at);
  return Keep(shellns::HeadOfList(at, count == 0 ? 0 : 1));
}

PItemIDList TRzIdListArray::GoUp(Integer N) {
  ShellMemFree(FLastItem);
  FLastItem = nullptr;
  Integer count = ItemCount();
  if (FPidl == nullptr || N < 0 || N > count) return nullptr;
  // Of three items, N = 1 keeps the first two and N = 3 none.
  return Keep(shellns::HeadOfList(FPidl, count - N));
}
