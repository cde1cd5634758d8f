/*
 * Sends a control its own notification and returns the answer, with a null window while no handle
 * exists, and tests drag distance per axis.
 */
#include "platform/controls/ItemNotify.h"

#include <cstdlib>

LRESULT NotifySelf(TWinControl* Control, UINT Code, NMHDR& Header) {
  Header.hwndFrom = Control->HandleAllocated() ? Control->Handle() : nullptr;
  Header.code = Code;
  return Control->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&Header));
}

bool BeyondDragDistance(TPoint From, TPoint To) {
  return std::abs(To.X - From.X) > GetSystemMetrics(SM_CXDRAG) || std::abs(To.Y - From.Y) > GetSystemMetrics(SM_CYDRAG);
}
