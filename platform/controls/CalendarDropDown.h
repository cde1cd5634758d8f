#pragma once
// The month calendar a date picker drops down: a popup window under the picker that holds the
// mouse capture while it shows, so a click anywhere else closes it. A title with the month and
// year between two arrow buttons (the month before, the month after), the day names, and six
// weeks of days from the Sunday on or before the first of the month; days of the neighbouring
// months show grey, today framed in red, the highlighted day in the selection colour. The arrow
// buttons turn the months over, a click on a day picks it; the picker's keys move the highlight,
// and the month on show follows it.

#include <functional>

#include "platform/controls/DropDown.h"

class TCalendarDropDown : public TDropDownWindow {
public:
  // Owner is the picker it drops from; CloseUp is called when the user ends the calendar: with
  // true when a day was picked (Date), false when it was dismissed.
  TCalendarDropDown(TWinControl* Owner, std::function<void(bool Accept)> CloseUp);
  // Places and shows the calendar with Value's day highlighted in its month.
  void Open(TDateTime Value);
  void Close();
  // The highlighted day (a whole day).
  TDateTime Date() const { return FDate; }
  // Moves the highlight as the picker's keys ask: a day (Left, Right), a week (Up, Down), a month
  // (Page Up, Page Down); false for other keys.
  bool Navigate(Word Key);
  void Dispatch(TMessage& Message) override;

  // The parts of the calendar, in its client coordinates.
  TRect PrevButtonRect();
  TRect NextButtonRect();
  // The cell of a day shown; empty when the day is not in the six weeks on show.
  TRect DayRect(TDateTime Day);

protected:
  void Paint() override;

private:
  struct TMetrics {
    Integer CellWidth, CellHeight, TitleHeight, DaysTop;
  };
  TMetrics Metrics();
  // The day in the first cell (Sunday of the first week on show).
  TDateTime FirstShown() const;
  void ShowMonthOf(TDateTime Day);
  // The day under a point; false outside the days.
  bool DayAt(TPoint Point, TDateTime& Day);
  void SetDate(TDateTime Value);

  std::function<void(bool)> FCloseUp;
  TDateTime FDate = 0;   // whole days
  TDateTime FMonth = 0;  // the first of the month on show
  bool FPressed = false;  // a press went down on a day
};
