#pragma once
// TDateTimePicker: a date or a time of day edited field by field in place, laid out from the
// format settings' short date pattern (Kind dtkDate) or long time pattern (dtkTime), read when the
// control is made and when Kind or DateMode changes. Every field shows with a fixed number of
// digits (the year with four). While the control has the focus one field is selected: digits
// fill it and move on to the next, Left and Right (and the separators) move between the fields,
// Up and Down step the selected field round within its range, a letter in the half of the day
// picks AM or PM (DateTimeFields.h has the rules). What was typed into a field is taken when the
// field is left, by a key other than a digit, or when the control loses the focus, so the value
// is always a valid date and time.
//
// A date in the combo-box mode (DateMode dmComboBox) has a drop button that opens a month
// calendar (CalendarDropDown.h), as F4 and Alt+Down do; there the arrows and Page Up/Down move
// the highlighted day, Enter, F4, Alt+Up/Down or a click on a day pick it, Esc or a click
// elsewhere closes it unchanged. A time, or a date in the up-down mode, has up-down buttons
// instead, which step the selected field.
//
// OnChange fires when the user's editing makes a new value, never for a value set in code. Text
// is the value as the control shows it.

#include <memory>

#include "platform/controls/DateTimeFields.h"
#include "platform/controls/UpDown.h"

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateMode { dmComboBox, dmUpDown };

class TCalendarDropDown;

class TDateTimePicker : public TCustomControl {
  PUBLISHED_CLASS(TDateTimePicker)
  explicit TDateTimePicker(TComponent* AOwner);
  ~TDateTimePicker() override;

  TDateTimeKind Kind() const { return FKind; }
  void SetKind(TDateTimeKind Value);
  TDTDateMode DateMode() const { return FDateMode; }
  void SetDateMode(TDTDateMode Value);
  TDateTime DateTime() const { return FDateTime; }
  void SetDateTime(TDateTime Value);
  // The day (the whole part) and the time of day (the fraction); setting one keeps the other.
  TDateTime Date() const;
  void SetDate(TDateTime Value);
  TDateTime Time() const;
  void SetTime(TDateTime Value);
  // The calendar shows.
  bool DroppedDown() const { return FDropped; }

  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  TNotifyEvent OnChange;

protected:
  virtual void Change();
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void DoExit() override;
  void Resize() override;

private:
  bool HasCalendar() const { return FKind == dtkDate && FDateMode == dmComboBox; }
  // Lays the fields out for the kind and shows the drop button or the up-down buttons.
  void Rebuild();
  // Where the drop button or the up-down buttons stand, and the fields beside them.
  TRect ButtonRect();
  TRect FieldsRect();
  // Where each piece of the shown text starts, in client coordinates (one more: where the last ends).
  std::vector<Integer> PieceEdges(const std::vector<TDateTimeFields::TPiece>& Pieces);
  // The user's edit of the value: OnChange when Value differs from the one shown.
  void UserChange(TDateTime Value);
  // Takes what was typed into the selected field.
  void FinishTyping();
  void StepField(Integer Delta);
  void SelectFieldAt(Integer X);
  // The picker's own keys; false for the others.
  bool EditKeyDown(Word Key, TShiftState Shift);
  void ShowCalendar();
  // Closes the calendar; Accept takes its highlighted day.
  void HideCalendar(bool Accept);

  TDateTimeFields FFields;
  TDateTime FDateTime;
  TDateTimeKind FKind = dtkDate;
  TDTDateMode FDateMode = dmComboBox;
  TUpDown* FUpDown;  // a child, shown for the up-down buttons
  std::unique_ptr<TCalendarDropDown> FCalendar;
  bool FDropped = false;
};
