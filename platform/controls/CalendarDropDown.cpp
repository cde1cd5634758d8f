/*
 * Shows one month as a grid of days in a drop-down window and lets the user pick a date by mouse
 * or keyboard. FDate is the selected day and FMonth the first day of the month on view; they move
 * separately, so browsing leaves the selection alone. Painting and hit testing take their geometry
 * from the same metrics. Open captures the mouse, so clicks anywhere reach Dispatch, which reports
 * the outcome through FCloseUp and leaves the hiding, done by Close, to the owner.
 */
#include "platform/controls/CalendarDropDown.h"

#include <algorithm>

#include "platform/controls/StdCtrlsText.h"
#include "platform/graphics/DrawText.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"

namespace {
// Six rows hold any month: 31 days that start in the last column need 6 + 31 = 37 cells, more than
// the 35 of five rows.
constexpr Integer kWeeks = 6;
constexpr Integer kMargin = 4;

// Cell text centred on one line.
constexpr Cardinal kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

TDateTime FirstOfMonth(TDateTime Value) {
  Word year, month, day;
  DecodeDate(Value, year, month, day);
  return EncodeDate(year, month, 1);
}

// Day moved by whole months; where that leaves the years a date can have, Day itself.
TDateTime MonthsOn(TDateTime Day, Integer Months) {
  Word year, month, day;
  DecodeDate(Day, year, month, day);
  // Months are counted from year 0, so January of year 1 is 12 and December 9999 is 119999, the
  // last value let through. IncMonth shortens the day where needed: 31 January plus one month is
  // the last day of February.
  const Integer target = year * 12 + month - 1 + Months;
  return target < 12 || target >= 10000 * 12 ? Day : IncMonth(Day, Months);
}
}  // namespace

TCalendarDropDown::TCalendarDropDown(TWinControl* Owner, std::function<void(bool Accept)> CloseUp)
    : TDropDownWindow(Owner), FCloseUp(std::move(CloseUp)) {}

// ---- layout ---------------------------------------------------------------------------------

// Cells wide enough for the widest day name and two digits, a row of the font's height with
// room around it.
TCalendarDropDown::TMetrics TCalendarDropDown::Metrics() {
  // Measured anew at each call, so the layout follows the font.
  Integer wide = MeasureText(Font(), u"00", TRect(), DT_SINGLELINE).Width();
  for (const String& name : FormatSettings.ShortDayNames)
    wide = std::max(wide, MeasureText(Font(), name, TRect(), DT_SINGLELINE).Width());
  const Integer high = MeasureText(Font(), u"Wg", TRect(), DT_SINGLELINE).Height();
  TMetrics m{};
  m.CellWidth = wide + 8;
  m.CellHeight = high + 4;
  m.TitleHeight = high + 10;
  // With a font height of 13 the title takes 23 and a cell 17, and the days start at 23 + 4 + 17 +
  // 2 = 46.
  m.DaysTop = m.TitleHeight + kMargin + m.CellHeight + 2;
  return m;
}

TRect TCalendarDropDown::PrevButtonRect() {
  const Integer size = Metrics().TitleHeight - 4;
  return Bounds(2, 2, size, size);
}

TRect TCalendarDropDown::NextButtonRect() {
  const Integer size = Metrics().TitleHeight - 4;
  return Bounds(ClientWidth() - 2 - size, 2, size, size);
}

// DayOfWeek counts from 1 for Sunday, so this is the Sunday on or before the first. A month that
// starts on a Wednesday (4) begins three days earlier.
TDateTime TCalendarDropDown::FirstShown() const { return FMonth - (DayOfWeek(FMonth) - 1); }

TRect TCalendarDropDown::DayRect(TDateTime Day) {
  // Index 10 is row 1, column 3. A day outside the grid gets an empty rectangle.
  const auto index = static_cast<Integer>(DateOf(Day) - FirstShown());
  if (index < 0 || index >= 7 * kWeeks) return TRect();
  const TMetrics m = Metrics();
  return Bounds(kMargin + index % 7 * m.CellWidth, m.DaysTop + index / 7 * m.CellHeight, m.CellWidth, m.CellHeight);
}

bool TCalendarDropDown::DayAt(TPoint Point, TDateTime& Day) {
  const TMetrics m = Metrics();
  const Integer column = (Point.X - kMargin) / m.CellWidth, row = (Point.Y - m.DaysTop) / m.CellHeight;
  // Division rounds towards zero, so a point just left of the margin would also give column 0; the
  // points before the grid need their own test.
  if (Point.X < kMargin || Point.Y < m.DaysTop || column >= 7 || row >= kWeeks) return false;
  Day = FirstShown() + row * 7 + column;
  return true;
}

// ---- showing --------------------------------------------------------------------------------

void TCalendarDropDown::Open(TDateTime Value) {
  // The font comes first, because the metrics that size the window depend on it.
  Font()->Assign(Anchor()->Font());
  FDate = DateOf(Value);
  FMonth = FirstOfMonth(FDate);
  FPressed = false;
  const TMetrics m = Metrics();
  const Integer width = 7 * m.CellWidth + 2 * kMargin + 2, height = m.DaysTop + kWeeks * m.CellHeight + kMargin + 2;
  PlaceUnderAnchor(width, height);
  SetVisible(true);
  SetCapture(Handle());
  Invalidate();
}

void TCalendarDropDown::Close() {
  FPressed = false;
  // Releases the capture only when it is the calendar's own, so that another window's is left
  // alone.
  if (GetCapture() == Handle()) ReleaseCapture();
  SetVisible(false);
}

void TCalendarDropDown::ShowMonthOf(TDateTime Day) {
  FMonth = FirstOfMonth(Day);
  Invalidate();
}

void TCalendarDropDown::SetDate(TDateTime Value) {
  // Stepping past either end of the calendar range stays on its first or last day.
  FDate = std::clamp(Value, EncodeDate(1, 1, 1), EncodeDate(9999, 12, 31));
  ShowMonthOf(FDate);
}

bool TCalendarDropDown::Navigate(Word Key) {
  switch (Key) {
    case VK_LEFT: SetDate(FDate - 1); return true;
    case VK_RIGHT: SetDate(FDate + 1); return true;
    case VK_UP: SetDate(FDate - 7); return true;
    case VK_DOWN: SetDate(FDate + 7); return true;
    case VK_PRIOR: SetDate(MonthsOn(FDate, -1)); return true;
    case VK_NEXT: SetDate(MonthsOn(FDate, 1)); return true;
    default: return false;
  }
}

// ---- the mouse ------------------------------------------------------------------------------

void TCalendarDropDown::Dispatch(TMessage& Message) {
  // Under the capture the point is in the calendar's client coordinates wherever the pointer is.
  const TPoint p(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A press outside the calendar dismisses it without accepting a date.
      if (!PtInRect(ClientRect(), p)) {
        FCloseUp(false);
        return;
      }
      if (PtInRect(PrevButtonRect(), p) || PtInRect(NextButtonRect(), p)) {
        // At the ends of the range MonthsOn returns FMonth itself, so the arrow has no effect.
        ShowMonthOf(MonthsOn(FMonth, PtInRect(PrevButtonRect(), p) ? -1 : 1));
        return;
      }
      TDateTime day;
      // Records only that the press began on a day. The day under the release counts, so pressing
      // on the 10th and letting go on the 12th picks the 12th.
      FPressed = DayAt(p, day);
      return;
    }
    case WM_LBUTTONUP: {
      TDateTime day;
      // Without a press on a day a release picks nothing, as when the button that opened the
      // calendar comes up over it.
      const bool pick = FPressed && DayAt(p, day);
      FPressed = false;
      if (pick) {
        // Stored before the callback, so the owner finds the picked day in place.
        FDate = day;
        FCloseUp(true);
      }
      return;
    }
    case WM_CANCELMODE:
      FCloseUp(false);
      return;
    case WM_CAPTURECHANGED:
      TDropDownWindow::Dispatch(Message);
      // The message names the window that gains the capture; if that is not the calendar, outside
      // clicks no longer arrive here, so it closes.
      if (Visible() && reinterpret_cast<HWND>(Message.LParam) != Handle()) FCloseUp(false);
      return;
  }
  TDropDownWindow::Dispatch(Message);
}

// ---- painting -------------------------------------------------------------------------------

void TCalendarDropDown::Paint() {
  TCanvas* canvas = Canvas();
  const TMetrics m = Metrics();
  const TRect client = ClientRect();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clWindow);
  canvas->FillRect(client);

  // The title: month and year on the caption colour, between the arrow buttons.
  const TRect title(0, 0, client.Right, m.TitleHeight);
  canvas->Brush()->SetColor(clActiveCaption);
  canvas->FillRect(title);
  Word year, month, day;
  DecodeDate(FMonth, year, month, day);
  TRect text = title;
  canvas->Font()->SetColor(clCaptionText);
  canvas->Brush()->SetStyle(bsClear);
  DrawText(canvas->Handle(), FormatSettings.LongMonthNames[month - 1] + u" " + IntToStr(year), text, kCentred);
  TRect prev = PrevButtonRect(), next = NextButtonRect();
  DrawFrameControl(canvas->Handle(), &prev, DFC_SCROLL, DFCS_SCROLLLEFT);
  DrawFrameControl(canvas->Handle(), &next, DFC_SCROLL, DFCS_SCROLLRIGHT);

  // The day names over a line.
  const Integer namesTop = m.TitleHeight + kMargin;
  canvas->Font()->SetColor(clActiveCaption);
  for (Integer i = 0; i < 7; ++i) {
    TRect cell = Bounds(kMargin + i * m.CellWidth, namesTop, m.CellWidth, m.CellHeight);
    DrawText(canvas->Handle(), FormatSettings.ShortDayNames[i], cell, kCentred);
  }
  canvas->Pen()->SetColor(clBtnShadow);
  canvas->MoveTo(kMargin, m.DaysTop - 2);
  canvas->LineTo(client.Right - kMargin, m.DaysTop - 2);

  const TDateTime first = FirstShown(), today = ::Date();
  for (Integer i = 0; i < 7 * kWeeks; ++i) {
    const TDateTime shown = first + i;
    TRect cell = DayRect(shown);
    Word y, mo, d;
    DecodeDate(shown, y, mo, d);
    // Comparing the month number is enough, since 42 days cannot reach the same month of another
    // year.
    canvas->Font()->SetColor(mo == month ? clWindowText : clGrayText);
    // The cells carry no time of day, so FDate must be a whole date to match.
    if (shown == FDate) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(clHighlight);
      canvas->FillRect(cell);
      canvas->Font()->SetColor(clHighlightText);
    }
    if (shown == today) {
      // A clear brush makes Rectangle draw the outline only, so the highlight of a selected today
      // stays.
      canvas->Brush()->SetStyle(bsClear);
      canvas->Pen()->SetColor(clRed);
      canvas->Rectangle(cell);
    }
    canvas->Brush()->SetStyle(bsClear);
    DrawText(canvas->Handle(), IntToStr(d), cell, kCentred);
  }
  canvas->Brush()->SetStyle(bsSolid);
}
