/*
 * Converts a cell to text or bytes that do not depend on the user's locale where the raw value
 * allows it. The number, date and byte functions each look at the variant's type first and fall
 * back to the display text when it does not fit. Floating-point values pass through
 * InvariantFloatText, which repairs texts that rounding pushed out of the range of a double. An
 * empty string from the number or date function means that no value could be read.
 */
#include "export/core/QExport4RawValues.h"

#include <charconv>
#include <cmath>
#include <string>

#include "export/core/QExport4Common.h"
#include "platform/system/CodePages.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FloatText.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Built once on first use and shared by the number and date functions.
const TFormatSettings& Invariant() {
  static const TFormatSettings settings = [] {
    TFormatSettings s;
    s.DecimalSeparator = u'.';
    s.ThousandSeparator = u',';
    return s;
  }();
  return settings;
}

bool IsIntegerVariant(TVarType type) {
  switch (type) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64: return true;
    default: return false;
  }
}

}  // namespace

bool CellIsNull(const TQExportCol* Cell) { return VarIsNull(Cell->Data()) || VarIsEmpty(Cell->Data()); }

bool CellIsNonFinite(const TQExportCol* Cell) {
  const Variant& data = Cell->Data();
  return VarIsNumeric(data) && !std::isfinite(static_cast<double>(data));
}

// The largest double, 1.7976931348623157E308, rounds at 15 digits to 1.79769313486232E308, which
// is above the range, so from_chars reports result_out_of_range. Only that outcome replaces the
// text; a text that is no number at all is returned unchanged.
String NumberTextInDoubleRange(const String& Text, const Variant& Value) {
  std::string ascii;
  for (Char c : Text) {
    if (c > 127) return Text;
    ascii += static_cast<char>(c);
  }
  double read = 0;
  const auto parsed = std::from_chars(ascii.data(), ascii.data() + ascii.size(), read);
  if (parsed.ec != std::errc::result_out_of_range || !VarIsNumeric(Value)) return Text;
  char digits[32];
  // The shortest form that reads back exactly needs at most 24 characters, so the buffer cannot
  // overflow.
  const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<double>(Value));
  return UTF8ToString(std::string(digits, written.ptr));
}

String InvariantFloatText(double Value) {
  return NumberTextInDoubleRange(FloatToStr(Value, Invariant()), Variant(Value));
}

String InvariantNumberText(const TQExportCol* Cell, const TQExportFormats& Formats) {
  const Variant& data = Cell->Data();
  const TVarType type = VarType(data) & varTypeMask;
  // Integers do not go through double, which is exact only up to 2^53: 9007199254740993 would lose
  // its last digit.
  if (IsIntegerVariant(type)) return IntToStr(static_cast<Int64>(data));
  // Tested before VarIsNumeric, so that true is written as 1 whatever number a Boolean variant
  // converts to.
  if (type == varBoolean) return static_cast<bool>(data) ? u"1" : u"0";
  if (VarIsNumeric(data)) return InvariantFloatText(static_cast<double>(data));
  String number = ConvertToInvariantSeparators(Trim(Cell->Value()), Formats.DecimalSeparator(), Formats.ThousandSeparator());
  // With the separators now invariant, a comma can only group thousands, so "1,234.5" becomes
  // "1234.5" before it is parsed.
  std::erase(number, u',');
  double value;
  if (number.empty() || !TryStrToFloat(number, value, Invariant())) return String();
  return number;
}

String ISODateTimeText(const TQExportCol* Cell) {
  const Variant& data = Cell->Data();
  TDateTime value;
  if ((VarType(data) & varTypeMask) == varDate || VarIsNumeric(data)) {
    value = VarToDateTime(data);
  } else if (!TryStrToDateTime(Cell->Value(), value)) {
    return String();
  }
  // ISO separators whatever the user's locale separates times with.
  return FormatDateTime(u"yyyy-mm-dd\"T\"hh:nn:ss", value, Invariant());
}

AnsiString CellBytes(const TQExportCol* Cell) {
  Variant data = Cell->Data();
  if (VarIsArray(data) && (VarType(data) & varTypeMask) == varByte && VarArrayDimCount(data) == 1) {
    // Both bounds are inclusive: 0 to 9 makes 10 bytes, and an empty array with bounds 0 to -1
    // makes 0.
    const Integer count = VarArrayHighBound(data, 1) - VarArrayLowBound(data, 1) + 1;
    if (count <= 0) return AnsiString();
    const auto* bytes = static_cast<const char*>(VarArrayLock(data));
    // Copies the bytes with an explicit length, so zero bytes are kept and the result outlives the
    // unlock.
    AnsiString out(bytes, static_cast<std::size_t>(count));
    VarArrayUnlock(data);
    return out;
  }
  return StringToAnsi(Cell->Value());
}

}  // namespace QExport4
