#pragma once
// Fixed settings for tests, so results never depend on the machine's locale.

#include "platform/system/FormatSettings.h"

inline TFormatSettings EnUs() { return TFormatSettings::Create(u"C"); }

// German-style separators on top of the en-US names and patterns.
inline TFormatSettings Comma() {
  TFormatSettings s = EnUs();
  s.DecimalSeparator = u',';
  s.ThousandSeparator = u'.';
  return s;
}
