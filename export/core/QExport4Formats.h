#pragma once
// TQExportFormats: the display formats and separators of an export. While one value is
// formatted its separators are made the process-wide ones (ApplyParams) and the remembered ones
// put back afterwards (RestoreSeparators), so the platform's number and date formatting writes
// them.

#include "platform/classes/Properties.h"
#include "platform/system/FormatSettings.h"

namespace QExport4 {

// The process-wide defaults, from the user's locale as it stood on first use.
String DefaultIntegerFormat();   // "#,###,##0"
String DefaultFloatFormat();     // "#,###,##0.00"
String DefaultDateFormat();      // the short date format
String DefaultTimeFormat();      // the short time format
String DefaultDateTimeFormat();  // both, a blank between
String DefaultCurrencyFormat();  // the float format with the currency symbol where the locale puts it

class TQExportFormats : public TPersistent {
  PUBLISHED_CLASS(TQExportFormats)
  TQExportFormats();

  // From another TQExportFormats through the setters; other sources as TPersistent does.
  void Assign(TPersistent* Source) override;
  // The default formats, "true" and "false", and the current process-wide separators.
  void ResetFormats();
  void StoreSeparators();
  void ApplyParams();
  // Puts the separators remembered at creation back; harmless when nothing was applied.
  void RestoreSeparators();

  // An empty integer, date, time, date-time or currency format stores the default.
  const String& IntegerFormat() const { return FIntegerFormat; }
  void SetIntegerFormat(const String& Value);
  // Stored as given: empty means the general number format.
  const String& FloatFormat() const { return FFloatFormat; }
  void SetFloatFormat(const String& Value) { FFloatFormat = Value; }
  const String& DateFormat() const { return FDateFormat; }
  void SetDateFormat(const String& Value);
  const String& TimeFormat() const { return FTimeFormat; }
  void SetTimeFormat(const String& Value);
  const String& DateTimeFormat() const { return FDateTimeFormat; }
  void SetDateTimeFormat(const String& Value);
  const String& CurrencyFormat() const { return FCurrencyFormat; }
  void SetCurrencyFormat(const String& Value);
  // Empty texts store "true" and "false".
  const String& BooleanTrue() const { return FBooleanTrue; }
  void SetBooleanTrue(const String& Value);
  const String& BooleanFalse() const { return FBooleanFalse; }
  void SetBooleanFalse(const String& Value);
  // Stored trimmed.
  const String& NULLString() const { return FNullString; }
  void SetNULLString(const String& Value);

  Char DecimalSeparator() const { return FDecimalSeparator; }
  void SetDecimalSeparator(Char Value) { FDecimalSeparator = Value; }
  // The new separator takes the old one's place in the number formats. A separator that is a
  // picture character itself ("." "0" "#" ...) is not put into them: the pictures keep ",",
  // which stands for the thousands separator in force when a value is formatted.
  Char ThousandSeparator() const { return FThousandSeparator; }
  void SetThousandSeparator(Char Value);
  // The new separator takes the old one's place in the date and date-time formats.
  Char DateSeparator() const { return FDateSeparator; }
  void SetDateSeparator(Char Value);
  // The new separator takes the old one's place in the time and date-time formats.
  Char TimeSeparator() const { return FTimeSeparator; }
  void SetTimeSeparator(Char Value);

  // The process's format settings with these separators: what values are formatted with while
  // an export runs.
  TFormatSettings Settings() const;

  // Values keep their own text instead of being formatted.
  bool KeepOriginalFormat() const { return FKeepOriginalFormat; }
  void SetKeepOriginalFormat(bool Value) { FKeepOriginalFormat = Value; }

protected:
  // The six formats travel as defined properties, always written and read straight into place.
  void DefineProperties(TFiler* Filer) override;

private:
  Char FDecimalSeparator = u'.';
  Char FThousandSeparator = u',';
  Char FDateSeparator = u'/';
  Char FTimeSeparator = u':';
  String FIntegerFormat;
  String FFloatFormat;
  String FDateFormat;
  String FTimeFormat;
  String FDateTimeFormat;
  String FCurrencyFormat;
  String FBooleanTrue;
  String FBooleanFalse;
  String FNullString;
  Char FOldDecimalSeparator = u'.';
  Char FOldThousandSeparator = u',';
  Char FOldDateSeparator = u'/';
  Char FOldTimeSeparator = u':';
  bool FKeepOriginalFormat = false;
};

}  // namespace QExport4
