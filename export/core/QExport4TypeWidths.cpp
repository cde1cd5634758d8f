#include "export/core/QExport4TypeWidths.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <initializer_list>

#include "platform/system/DateTime.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FloatText.h"

namespace QExport4 {

namespace {

template <class Texts>
Integer Longest(Texts texts) {
  std::size_t longest = 0;
  texts([&longest](const String& text) { longest = std::max(longest, text.size()); });
  return static_cast<Integer>(longest);
}

// Negative extremes carry the sign; the largest magnitudes the most digits (a picture shows up
// to 18 integer digits before it turns to the general format); the smallest the longest
// exponent.
const std::initializer_list<double> kFloatExtremes = {-DBL_MAX, -DBL_MIN, -999999999999999872.0, -1.23456789012345e-5,
                                                      -0.123456789012345};

// Every month name and every day name, at a time with two-digit hours in either clock.
Integer LongestDateText(const String& format) {
  return Longest([&format](auto take) {
    for (Word month = 1; month <= 12; ++month)
      for (Word day = 22; day <= 28; ++day)
        for (Word hour : {11, 23}) take(FormatDateTime(format, EncodeDateTime(2000, month, day, hour, 59, 59, 999)));
  });
}

}  // namespace

bool IsNumberOrDateType(TQExportColType Type) {
  switch (Type) {
    case ectInteger:
    case ectBigint:
    case ectFloat:
    case ectCurrency:
    case ectNumeric:
    case ectDate:
    case ectTime:
    case ectDateTime: return true;
    default: return false;
  }
}

Integer LongestTypeText(const TQExportColumn& Column) {
  const String format = GetColumnFormatOrDefault(&Column, Column.GetDefaultFormat());
  switch (Column.ColType()) {
    case ectInteger:
      return Longest([&format](auto take) {
        for (double value : {double(INT32_MIN), double(INT32_MAX)}) take(FormatFloat(format, value));
      });
    case ectBigint:
      return Longest([&format](auto take) {
        for (Int64 value : {INT64_MIN, INT64_MAX}) take(FormatLargeInt(format, value));
      });
    case ectFloat:
    case ectCurrency:
    case ectNumeric:
      return Longest([&format](auto take) {
        for (double value : kFloatExtremes) take(FormatFloat(format, value));
      });
    case ectDate:
    case ectTime:
    case ectDateTime: return LongestDateText(format);
    default: return 0;
  }
}

}  // namespace QExport4
