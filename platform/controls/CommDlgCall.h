#pragma once
// The start every common-dialog entry point makes: the last error is cleared, and a call the
// dialog cannot run is refused with its error (CDERR_INITIALIZATION without the structure or a
// buffer it must point to, CDERR_STRUCTSIZE when lStructSize is not the structure's size, unless
// the entry point takes any size, as the file dialogs do for callers written for older layouts).

#include "platform/controls/CommDlg.h"

template <class T>
bool StartCommDlgCall(const T* Struct, bool HasBuffers, bool AnySize = false) {
  SetCommDlgExtendedError(0);
  if (Struct == nullptr || !HasBuffers) {
    SetCommDlgExtendedError(CDERR_INITIALIZATION);
    return false;
  }
  if (!AnySize && Struct->lStructSize != sizeof(T)) {
    SetCommDlgExtendedError(CDERR_STRUCTSIZE);
    return false;
  }
  return true;
}
