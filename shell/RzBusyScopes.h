#pragma once
// Scopes the shell controls wrap long or re-entrant work in: the hourglass cursor, and a raised
// nesting counter (changes ignored, errors quiet), each put back on every way out.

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
