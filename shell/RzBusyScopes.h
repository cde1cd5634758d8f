#pragma once
// Scopes the shell controls wrap long or re-entrant work in: the hourglass cursor, a raised
// nesting counter (changes ignored, errors quiet) and a held refresh, each put back on every way out.

#include <functional>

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

// Holds a shell control's refreshes back while it works with nodes or items that a refresh would
// delete, across anything that can run the message loop (a box, a menu, a drag, a folder being
// listed). The control notes a refresh asked for meanwhile; when the outermost hold ends, Released
// posts it, so that it runs from the message loop, where no caller holds a node or an item.
class TRefreshHold {
public:
  TRefreshHold(Integer& Depth, std::function<void()> Released) : FDepth(Depth), FReleased(std::move(Released)) {
    ++FDepth;
  }
  ~TRefreshHold() {
    if (--FDepth == 0) FReleased();
  }
  TRefreshHold(const TRefreshHold&) = delete;
  TRefreshHold& operator=(const TRefreshHold&) = delete;

private:
  Integer& FDepth;
  std::function<void()> FReleased;
};
