#pragma once
// The separators, names and patterns that number and date text follow. Every routine that reads
// them has an overload taking explicit settings; the others read the process-wide FormatSettings,
// which callers may change for a run and restore afterwards.

#include "platform/system/Types.h"

struct TFormatSettings {
  String CurrencyString;
  Byte CurrencyFormat = 0;   // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  Byte NegCurrFormat = 0;    // 0 "($1)" ... 15 "(1 $)"
  Char ThousandSeparator = u',';
  Char DecimalSeparator = u'.';
  Byte CurrencyDecimals = 2;
  Char DateSeparator = u'/';
  Char TimeSeparator = u':';
  Char ListSeparator = u',';
  String ShortDateFormat;
  String LongDateFormat;
  String TimeAMString;
  String TimePMString;
  String ShortTimeFormat;
  String LongTimeFormat;
  String ShortMonthNames[12];
  String LongMonthNames[12];
  String ShortDayNames[7];   // [0] is Sunday
  String LongDayNames[7];
  Word TwoDigitYearCenturyWindow = 50;

  // The settings of the user's locale (LC_ALL / LC_NUMERIC / LC_MONETARY / LC_TIME / LANG).
  static TFormatSettings Create();
  // The settings of a named POSIX locale ("de_DE.UTF-8"); "" is the user's locale; "C", "POSIX"
  // and a locale this system does not have give the en-US settings.
  static TFormatSettings Create(const String& localeName);
};

// The settings the overloads without a settings argument use; initialised from the user's locale.
extern TFormatSettings FormatSettings;
