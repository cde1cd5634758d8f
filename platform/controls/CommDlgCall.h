#pragma once
// The start every common-dialog entry point makes: the last error is cleared, and a call the
// dialog cannot run is refused with its error (CDERR_INITIALIZATION without the structure or a
// buffer it must point to, CDERR_STRUCTSIZE when lStructSize is not the structure's size).

#include "platform/controls/CommDlg.h"

template <class T>
bool StartCommDlgCall(const T* Struct, bool HasBuffers) {
  SetCommDlgExtendedError(0);
  if (Struct == nullptr || !HasBuffers) {
    SetCommDlgExtendedError(CDERR_INITIALIZATION);
    return false;
  }
  if (Struct->lStructSize != sizeof(T)) {
    SetCommDlgExtendedError(CDERR_STRUCTSIZE);
    return false;
  }
  return true;
}
