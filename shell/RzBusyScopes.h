#pragma once
// Scopes the shell controls wrap long or re-entrant work in: the hourglass cursor, a raised
// nesting counter (changes ignored, errors quiet) and a held refresh, each put back on every way out.

#include "platform/controls/Forms.h"

class THourglass {
public:
  THourglass() : FSaved(ScreenObject()->Cursor()) { ScreenObject()->SetCursor(crHourGlass); }
  ~THourglass() { ScreenObject()->SetCursor(FSaved); }
  THourglass(const THourglass&) = delete;
  THourglass& operator=(const THourglass&) = delete;

private:
  TCursor FSaved;
};

class TRaised {
public:
  explicit TRaised(Integer& Counter) : FCounter(Counter) { ++FCounter; }
  ~TRaised() { --FCounter; }
  TRaised(const TRaised&) = delete;
  TRaised& operator=(const TRaised&) = delete;

private:
  Integer& FCounter;
};

// A shell control's refreshes, held back while it works with nodes or items that a refresh would
// delete across anything that can run the message loop (a box, a menu, a drag, a folder being
// listed): a refresh asked for meanwhile waits, and runs once after.
struct TRefreshHolds {
  Integer Depth = 0;
  bool Pending = false;  // a refresh was asked for while held
  // True, with the refresh noted for later, while refreshes wait: held, or a label being edited.
  bool Wait(bool Editing) {
    if (Depth == 0 && !Editing) return false;
    Pending = true;
    return true;
  }
};

// One hold on Control's refreshes. When the outermost ends with a refresh pending, kMessage is
// posted to Control, whose handler runs it from the message loop, where no caller holds a node
// or an item any more.
class TRefreshHold {
public:
  static constexpr UINT kMessage = WM_USER + 105;
  TRefreshHold(TRefreshHolds& Holds, TWinControl* Control) : FHolds(Holds), FControl(Control) { ++FHolds.Depth; }
  ~TRefreshHold() {
    if (--FHolds.Depth == 0 && FHolds.Pending && FControl->HandleAllocated())
      PostMessage(FControl->Handle(), kMessage, 0, 0);
  }
  TRefreshHold(const TRefreshHold&) = delete;
  TRefreshHold& operator=(const TRefreshHold&) = delete;

private:
  TRefreshHolds& FHolds;
  TWinControl* FControl;
};
