// System metrics and parameters with the classic look's values; screen sizes from the window system.

#include "platform/controls/ControlTree.h"

// Answers the system metric and parameter queries from fixed numbers, asking the window system
// afresh for screen and work area sizes, so those follow a change of screen. Nothing is cached or
// stored here, so calls may come in any order.
Integer GetSystemMetrics(Integer Index) {
  switch (Index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
      return WindowSystem().ScreenRect().Width();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
      return WindowSystem().ScreenRect().Height();
    case SM_CYFULLSCREEN:
      // The caption height comes from this same function, so a change to that case carries over
      // here: a work area 1000 high gives 1000 - 19 = 981.
      return WindowSystem().WorkArea().Height() - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return ScrollBarSize;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CMONITORS: return 1;
    // An unlisted index gives 0, with no separate sign of failure.
    default: return 0;
  }
}

UINT GetDoubleClickTime() { return 500; }

// The action decides what Value must point to: a TRect for the work area, a UINT for the other
// two. On false nothing has been written, so the caller's variable keeps its old content.
bool SystemParametersInfo(UINT Action, UINT, void* Value, UINT) {
  if (Value == nullptr) return false;
  switch (Action) {
    case SPI_GETWORKAREA:
      *static_cast<TRect*>(Value) = WindowSystem().WorkArea();
      return true;
    case SPI_GETWHEELSCROLLLINES:
      *static_cast<UINT*>(Value) = 3;
      return true;
    case SPI_GETMOUSEHOVERTIME:
      *static_cast<UINT*>(Value) = 400;
      return true;
    default:
      return false;
  }
}
