#include "export/dialog/QExport4Progress.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4DialogClasses.h"
#include "platform/classes/Properties.h"
#include "platform/classes/Timer.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/Buttons.h"
#include "platform/system/Clock.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/Format.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

const TClassInfo& TfmQExport4Progress::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TfmQExport4Progress, TForm>(u"TfmQExport4Progress").Build();
  return info;
}

TfmQExport4Progress::TfmQExport4Progress(TComponent* AOwner) : TForm(AOwner) { RegisterExportDialogClasses(); }

TfmQExport4Progress* TfmQExport4Progress::CreateProgress(TComponent* AOwner, TQExport4* Exporter) {
  TfmQExport4Progress* form = TCustomForm::Create<TfmQExport4Progress>(AOwner);
  form->FQExport = Exporter;
  form->SetCaption(form->Text(34491));
  for (auto [label, id] : {std::pair{u"laStatus", 34492}, {u"laTime", 34493}, {u"laSpeed", 34494}, {u"laExported", 34499}})
    static_cast<TLabel*>(form->FindComponent(label))->SetCaption(form->Text(id));
  form->FCounterLabel = static_cast<TLabel*>(form->FindComponent(u"laExportedValue"));
  form->FTimer = static_cast<TTimer*>(form->FindComponent(u"tmTimer"));
  form->FTimer->OnTimer = [form](TObject*) { form->ShowTime(); };
  static_cast<TButton*>(form->FindComponent(u"bButton"))->OnClick = [form](TObject*) { form->ButtonClick(); };
  // A window manager may draw a close button on the frame whatever the border icons say: it is
  // the window's own button. While the export runs it asks to abort and the window stays, to say
  // how that ended; once the export has ended it is the OK that ends the run's wait. While the
  // run asks whether to stop, the question's answer decides.
  form->OnCloseQuery = [form](TObject*, bool& CanClose) {
    CanClose = form->FStatus == estEnd || form->FStatus == estAbort;
    if (form->FStatus != estPause) form->ButtonClick();
  };
  form->ShowCounter();
  form->ShowTime();
  return form;
}

String TfmQExport4Progress::Text(Integer Id) const { return LoadLocaleString(Id); }

void TfmQExport4Progress::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_QEPROGRESS) {
    WMProgress(static_cast<Integer>(Message.WParam));
    return;
  }
  TForm::Dispatch(Message);
}

void TfmQExport4Progress::WMProgress(Integer Code) {
  switch (Code) {
    case 1: StartTimer(); SetStatus(estBegin); break;
    case 2:
    case 3:
    case 4: CountRow(Code, CoarseMonotonicMilliseconds()); return;
    case 5: StopTimer(); SetStatus(estPause); break;
    case 6: StartTimer(); SetStatus(estContinue); break;
    case 7: StopTimer(); SetStatus(estAbort); break;
    case 8: StopTimer(); SetStatus(estEnd); break;
    case 9: Close(); return;
    default: return;
  }
  ShowCounter();
}

bool TfmQExport4Progress::SetStatus(TQExportStatus Value) {
  // Every row repeats its status: its texts are shown already.
  if (FStatusShown && Value == FStatus) return false;
  FQuietRowCode = 0;
  FStatusShown = true;
  FStatus = Value;
  struct TLook {
    Integer Status, Counter, Button;  // message ids; 0 leaves the label as it is
  };
  static constexpr TLook kLooks[] = {
      {34495, 0, 34503}, {34496, 34497, 0}, {34500, 34501, 0}, {34498, 34499, 0},
      {34502, 0, 0},     {34498, 0, 34503}, {34505, 34499, 34504}, {34506, 0, 34504},
  };
  // An aborted run's file holds the exported rows: that is the count shown.
  if (Value == estAbort) FCounter = &FExportedRows;
  const TLook& look = kLooks[Value];
  static_cast<TLabel*>(FindComponent(u"laStatusValue"))->SetCaption(Text(look.Status));
  if (look.Counter) static_cast<TLabel*>(FindComponent(u"laExported"))->SetCaption(Text(look.Counter));
  if (look.Button) static_cast<TButton*>(FindComponent(u"bButton"))->SetCaption(Text(look.Button));
  return true;
}

// Counting is exact for every row; the label follows at the timer's pace, since changing it for
// every row costs more than writing the row. A row that shows nothing new leaves the next rows of
// its code to CountRow's quiet path.
void TfmQExport4Progress::CountShownRow(Integer Code, Int64 NowMs) {
  static constexpr TQExportStatus kStatuses[] = {estFetching, estSkipping, estExporting};
  Integer* const counters[] = {&FFetchedRows, &FSkippedRows, &FExportedRows};
  Integer* counter = counters[Code - 2];
  ++*counter;
  StartTimer();
  FCounter = counter;
  FCounterIntervalMs = FTimer->Interval();
  if (SetStatus(kStatuses[Code - 2]) || NowMs - FCounterShownMs >= FCounterIntervalMs) ShowCounter();
  FQuietRowCode = Code;
}

// The three counters share one label; its caption says which one it shows.
void TfmQExport4Progress::ShowCounter() {
  FCounterLabel->SetCaption(IntToStr(*FCounter));
  FCounterShownMs = CoarseMonotonicMilliseconds();
  FRepaintDue = true;
}

void TfmQExport4Progress::StartTimer() {
  if (FRunningSince >= 0) return;
  FRunningSince = MonotonicMilliseconds();
  FTimer->SetEnabled(true);
}

// A stop (pause, end, abort) shows the time and speed of the whole span at once: a short run
// ends before the timer's first tick.
void TfmQExport4Progress::StopTimer() {
  FQuietRowCode = 0;
  if (FRunningSince < 0) return;
  FElapsedMs += MonotonicMilliseconds() - FRunningSince;
  FRunningSince = -1;
  FTimer->SetEnabled(false);
  ShowTime();
}

Int64 TfmQExport4Progress::ElapsedMilliseconds() const {
  return FElapsedMs + (FRunningSince >= 0 ? MonotonicMilliseconds() - FRunningSince : 0);
}

double TfmQExport4Progress::ElapsedSeconds() const { return static_cast<double>(ElapsedMilliseconds()) / 1000.0; }

void TfmQExport4Progress::ShowTime() {
  const Int64 elapsedMs = ElapsedMilliseconds();
  static_cast<TLabel*>(FindComponent(u"laTimeValue"))
      ->SetCaption(FormatDateTime(Text(34508), static_cast<double>(elapsedMs) / 1000.0 / kSecondsPerDay));
  // Rows per second of the milliseconds passed; rows within the clock's first millisecond count
  // as written in one.
  const Int64 rows = FFetchedRows + FExportedRows + FSkippedRows;
  const Int64 perSecond = rows * 1000 / std::max<Int64>(elapsedMs, 1);
  const auto speed = static_cast<Integer>(std::min<Int64>(perSecond, std::numeric_limits<Integer>::max()));
  static_cast<TLabel*>(FindComponent(u"laSpeedValue"))->SetCaption(Format(Text(34507), {speed}));
  ShowCounter();
}

bool TfmQExport4Progress::Running() const {
  return FStatus == estBegin || FStatus == estFetching || FStatus == estExporting || FStatus == estContinue;
}

void TfmQExport4Progress::ButtonClick() {
  SetModalResult(mrOk);
  if (Running() && FQExport) FQExport->Abort();
}

}  // namespace QExport4
