#pragma once
// TiValueConverterEditForm: one number shown three ways, each editable: as an interval (weeks,
// days, hours, minutes, seconds, milliseconds), as a date and a time (day counts since
// 30 December 1899, the fraction being the time of day), and as a price in 32nds and 256ths.

#include "charting/ChartingClasses.h"
#include "charting/editor/iCustomEditorForm.h"
#include "charting/editor/iEditorEdit.h"
#include "platform/controls/DateTimePicker.h"

class TiValueConverterEditForm : public TiCustomEditorForm {
  PUBLISHED_CLASS(TiValueConverterEditForm)
  // Registers what its form text names, before the text is read.
  explicit TiValueConverterEditForm(TComponent* AOwner) : TiCustomEditorForm(AOwner) { RegisterChartingClasses(); }

  // The value edit as a number.
  double Value() const;
  // Fills every page from Value; above 1e14 the interval and date pages show only the fraction.
  void SetValue(double Value);

  TDateTimePicker* DatePicker() const { return FDatePicker; }
  TDateTimePicker* TimePicker() const { return FTimePicker; }

  void FormCreate(TObject* Sender);
  void TimeChange(TObject* Sender);
  void WeeksChange(TObject* Sender);
  void Price32Change(TObject* Sender);
  void DateTimePickerChange(TObject* Sender);
  void SetNowButtonClick(TObject* Sender);
  void iComponentEditorButton1Click(TObject* Sender);

private:
  TiComponentEditorEdit* Edit(const String& Name) const;
  // The time of day in the four interval edits; raises EConvertError when a part is out of range.
  TDateTime IntervalTimeOfDay() const;

  TDateTimePicker* FDatePicker = nullptr;
  TDateTimePicker* FTimePicker = nullptr;
};
