#pragma once
// TDateTimePicker: a date or a time of day edited in place, as a masked edit shaped by the format
// settings' short date pattern (Kind dtkDate) or long time pattern (dtkTime). Every field shows
// with a fixed number of digits (the year with four) so the mask fits any value. Digits are typed
// over the fields, Up and Down step the field at the caret (wrapping round within it), a letter
// in the AM/PM field picks AM or PM.
//
// OnChange fires when the user's editing makes a new valid value, never for a value set in
// code. Input that makes no date or time (a blank digit, 31 in a short month) leaves the value as
// it was; leaving the control shows the value again.

#include <vector>

#include "platform/controls/MaskEdit.h"

enum TDateTimeKind { dtkDate, dtkTime };

class TDateTimePicker : public TCustomMaskEdit {
  PUBLISHED_CLASS(TDateTimePicker)
  explicit TDateTimePicker(TComponent* AOwner);

  TDateTimeKind Kind() const { return FKind; }
  void SetKind(TDateTimeKind Value);
  TDateTime DateTime() const { return FDateTime; }
  void SetDateTime(TDateTime Value);
  // The day (the whole part) and the time of day (the fraction); setting one keeps the other.
  TDateTime Date() const;
  void SetDate(TDateTime Value);
  TDateTime Time() const;
  void SetTime(TDateTime Value);

  // Input that makes no value is dropped, never raised.
  void ValidateEdit() override {}
  void DefaultHandler(TMessage& Message) override;

protected:
  void Change() override;
  bool EditKeyDown(Word Key, TShiftState Shift) override;
  void DoExit() override;

private:
  // One edited part of the text: where it stands and how many characters it has.
  enum TFieldKind { fkDay, fkMonth, fkYear, fkHour, fkMinute, fkSecond, fkAmPm };
  struct TField {
    TFieldKind Kind;
    Integer Start;
    Integer Length;
  };
  // Reads a date-time pattern into FFields and returns the edit mask that shapes them.
  String LayOut(const String& Pattern);
  // The text FDateTime shows as in the current fields.
  String FormatValue(TDateTime Value) const;
  // Lays the fields out for the current pattern and shows FDateTime in them.
  void ShowValue();
  // The value the text stands for (the parts it does not show taken from FDateTime); false when
  // the text makes no date or time.
  bool ReadText(TDateTime& Value) const;
  // The field the caret is in or just after; nullptr when the text has none.
  const TField* FieldAtCaret() const;
  // Steps one field by Delta (AM/PM: switches) as the user does, and selects it.
  void StepField(const TField& Field, Integer Delta);

  TDateTime FDateTime;
  TDateTimeKind FKind = dtkDate;
  std::vector<TField> FFields;
  bool FTwelveHour = false;
  String FAm, FPm;
  bool FShowing = false;  // the text is set in code: no user change
};
