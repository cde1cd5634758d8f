#pragma once
// A view that cuts an item-ID list into its items and ancestors. The list viewed is not copied or
// owned; each list handed out belongs to the array and lives until the next Item or GoUp call.

#include "platform/shellns/ShlObj.h"

class TRzIdListArray {
public:
  explicit TRzIdListArray(PCItemIDList Pidl) : FPidl(Pidl) {}
  ~TRzIdListArray();
  TRzIdListArray(const TRzIdListArray&) = delete;
  TRzIdListArray& operator=(const TRzIdListArray&) = delete;

  PCItemIDList Pidl() const { return FPidl; }
  Integer ItemCount() const;
  // A one-item list of item Index (from 0); null out of range. On the empty list index 0 gives
  // the empty list.
  PItemIDList Item(Integer Index);
  // The ancestor N levels up: N = 0 the whole list, N = ItemCount the desktop, more: null.
  PItemIDList GoUp(Integer N);

private:
  PItemIDList Keep(PItemIDList List);

  PCItemIDList FPidl;
  PItemIDList FLastItem = nullptr;
};
