#pragma once
// TfmQExport4Progress: the modeless window an export run shows (its form file is
// QExport4Progress.dfm). The run posts it WM_USER + 1 with a code (1 begin, 2 fetched, 3 skipped,
// 4 exported, 5 pause, 6 continue, 7 abort, 8 end, 9 close), the row codes by a direct call; it
// shows the status, one counter, the elapsed time and the speed. Its button asks the exporter to
// abort while the export runs and, in every state, sets the window's result to OK, which ends the
// run's wait. Closing the window from its frame is a press of that button.

#include <utility>

#include "export/core/QExport4.h"
#include "platform/classes/Messages.h"
#include "platform/controls/Forms.h"

class TLabel;
class TTimer;

namespace QExport4 {

constexpr Cardinal WM_QEPROGRESS = WM_USER + 1;

enum TQExportStatus { estBegin, estSkipping, estFetching, estExporting, estPause, estContinue, estAbort, estEnd };

class TfmQExport4Progress : public TForm {
  PUBLISHED_CLASS(TfmQExport4Progress)
  explicit TfmQExport4Progress(TComponent* AOwner);
  // Reads the form text, watches Exporter, starts with zero counters and time.
  static TfmQExport4Progress* CreateProgress(TComponent* AOwner, TQExport4* Exporter);

  TQExportStatus Status() const { return FStatus; }
  // Milliseconds (seconds) the timer has run, from the monotonic clock.
  Int64 ElapsedMilliseconds() const;
  double ElapsedSeconds() const;
  Integer ExportedRows() const { return FExportedRows; }
  Integer SkippedRows() const { return FSkippedRows; }
  // What the timer shows: the time and the speed.
  void ShowTime();
  // True once since the counter's label last changed: the window needs painting. A row's code
  // changes the label only once the timer's interval has passed since the last change, so the
  // run need not paint the window for every row.
  bool TakeRepaintDue() { return std::exchange(FRepaintDue, false); }
  // A row's code (2, 3 or 4) handled as its message would be, at NowMs of the coarse clock. The
  // run counts every row this way: the message procedure's path, taken for every row, costs more
  // than writing the row. Most rows repeat the status shown before the label is due, and only
  // move their counter.
  void CountRow(Integer Code, Int64 NowMs) {
    if (Code == FQuietRowCode && NowMs - FCounterShownMs < FCounterIntervalMs) {
      ++*FCounter;
      return;
    }
    CountShownRow(Code, NowMs);
  }

  void Dispatch(TMessage& Message) override;

private:
  void WMProgress(Integer Code);
  void CountShownRow(Integer Code, Int64 NowMs);
  // Returns whether the status changed.
  bool SetStatus(TQExportStatus Value);
  void ShowCounter();
  void StartTimer();
  void StopTimer();
  void ButtonClick();
  // The export has begun and neither ended, paused nor stopped.
  bool Running() const;
  String Text(Integer Id) const;

  TQExport4* FQExport = nullptr;
  Integer FExportedRows = 0;
  Integer FFetchedRows = 0;
  Integer FSkippedRows = 0;
  TQExportStatus FStatus = estBegin;
  bool FStatusShown = false;
  TLabel* FCounterLabel = nullptr;
  TTimer* FTimer = nullptr;
  Integer* FCounter = &FExportedRows;  // the counter the label shows
  Int64 FCounterShownMs = 0;
  // The row code whose status is shown while the timer runs (0: none), and the label's pace.
  Integer FQuietRowCode = 0;
  Int64 FCounterIntervalMs = 0;
  bool FRepaintDue = false;
  // Milliseconds of the finished timer spans, and the start of the running one (-1: stopped).
  Int64 FElapsedMs = 0;
  Int64 FRunningSince = -1;
};

}  // namespace QExport4
