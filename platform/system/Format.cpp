/*
 * Expands two kinds of template. Format walks a string of "%" specifiers with TFormatter, which
 * parses each one, takes its arguments from a shared cursor, converts the value and pads it to the
 * width; a malformed specifier or an unsuitable argument raises EConvertError. FormatMessageText
 * handles numbered "%1" inserts and reports a bad reference by returning false.
 */
#include "platform/system/Format.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Exceptions.h"
#include "platform/system/FloatText.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"

namespace {

// Serves a single Run: FPos is the place in the format and FNext the next argument, and both move
// on as specifiers are read. FNext is not reset by Run.
class TFormatter {
public:
  TFormatter(const String& format, TVarRecs args, const TFormatSettings& settings)
      : FFormat(format), FArgs(args.begin()), FCount(args.size()), FSettings(settings) {}

  // "%%" is settled here, so Specifier starts just after a single "%". One at the very end of the
  // format reaches Specifier too and raises there.
  String Run() {
    String out;
    for (FPos = 0; FPos < FFormat.size();) {
      char16_t c = FFormat[FPos++];
      if (c != u'%') {
        out += c;
      } else if (FPos < FFormat.size() && FFormat[FPos] == u'%') {
        out += u'%';
        ++FPos;
      } else {
        out += Specifier();
      }
    }
    return out;
  }

private:
  [[noreturn]] void Invalid() const {
    throw EConvertError(u"Format '%s' invalid or incompatible with argument", {FFormat});
  }

  const TVarRec& NextArg() {
    if (FNext >= FCount) throw EConvertError(u"No argument for format '%s'", {FFormat});
    return FArgs[FNext++];
  }

  static bool IsInteger(const TVarRec& arg) {
    return arg.VType == TVarRec::vtInteger || arg.VType == TVarRec::vtInt64 || arg.VType == TVarRec::vtUInt64;
  }

  // A number in the format, or "*" for one taken from the arguments; -1 when there is neither.
  int Number() {
    if (FPos < FFormat.size() && FFormat[FPos] == u'*') {
      ++FPos;
      const TVarRec& arg = NextArg();
      if (!IsInteger(arg)) Invalid();
      // A negative argument counts as no number given, and the upper bound limits how much padding
      // can be asked for.
      return static_cast<int>(std::clamp<Int64>(arg.VInt, -1, 1 << 20));
    }
    if (FPos >= FFormat.size() || FFormat[FPos] < u'0' || FFormat[FPos] > u'9') return -1;
    int value = 0;
    while (FPos < FFormat.size() && FFormat[FPos] >= u'0' && FFormat[FPos] <= u'9') {
      // Capping at every digit keeps the multiplication within int however long the number is.
      value = std::min(value * 10 + (FFormat[FPos] - u'0'), 1 << 20);
      ++FPos;
    }
    return value;
  }

  // Reads index, minus, width, precision and type in that order, as in "%1:-8.3f". The first
  // number is an index only if a colon follows; otherwise it is already the width.
  String Specifier() {
    int first = Number();
    if (first >= 0 && FPos < FFormat.size() && FFormat[FPos] == u':') {
      // Moves the cursor for good: after "%1:s" a plain "%s" takes argument 2, counting from zero.
      FNext = static_cast<std::size_t>(first);
      ++FPos;
      first = -1;
    }
    bool left = false;
    int width = first;
    if (width < 0) {
      if (FPos < FFormat.size() && FFormat[FPos] == u'-') {
        left = true;
        ++FPos;
      }
      width = Number();
    }
    int precision = -1;
    if (FPos < FFormat.size() && FFormat[FPos] == u'.') {
      ++FPos;
      precision = Number();
      // A bare point means zero, unlike no point at all: "%.f" shows no decimals, "%f" two.
      if (precision < 0) precision = 0;
    }
    if (FPos >= FFormat.size()) Invalid();
    char16_t type = FFormat[FPos++];
    if (type >= u'A' && type <= u'Z') type = static_cast<char16_t>(type + 32);
    // The value is taken after any "*", so "%*.*f" consumes width, precision and value in that
    // order.
    String text = Convert(type, precision, NextArg());
    // Width is only a minimum; longer text is kept whole.
    if (width > static_cast<int>(text.size())) {
      String padding(width - text.size(), u' ');
      text = left ? text + padding : padding + text;
    }
    return text;
  }

  // Precision counts digits without the sign: 7 negated with precision 3 gives "-007".
  static String ZeroPadded(String digits, int precision, bool negative) {
    if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), u'0');
    return negative ? u"-" + digits : digits;
  }

  String Convert(char16_t type, int precision, const TVarRec& arg) const {
    switch (type) {
      case u'd':
        if (!IsInteger(arg)) Invalid();
        if (arg.VType == TVarRec::vtUInt64) return ZeroPadded(UIntToStr(static_cast<UInt64>(arg.VInt)), precision, false);
        // Negates as unsigned, since the lowest Int64 has no positive counterpart.
        return ZeroPadded(UIntToStr(arg.VInt < 0 ? UInt64(0) - static_cast<UInt64>(arg.VInt) : static_cast<UInt64>(arg.VInt)),
                          precision, arg.VInt < 0);
      case u'u':
        if (!IsInteger(arg)) Invalid();
        return ZeroPadded(UIntToStr(Unsigned(arg)), precision, false);
      case u'x':
        if (!IsInteger(arg)) Invalid();
        return IntToHex(static_cast<Int64>(Unsigned(arg)), std::max(precision, 0));
      case u'p':
        if (arg.VType != TVarRec::vtPointer) Invalid();
        // Pads to the full pointer size, 16 hex digits where pointers have 8 bytes.
        return IntToHex(static_cast<Int64>(reinterpret_cast<std::uintptr_t>(arg.VPointer)), sizeof(void*) * 2);
      case u's': {
        String text;
        if (arg.VType == TVarRec::vtUnicodeString) text = arg.VString;
        else if (arg.VType == TVarRec::vtChar) text = String(1, static_cast<char16_t>(arg.VInt));
        else Invalid();
        // For strings precision is a maximum, so "%.3s" cuts "hello" to "hel".
        if (precision >= 0 && precision < static_cast<int>(text.size())) text.resize(precision);
        return text;
      }
      case u'e': case u'f': case u'g': case u'n': case u'm':
        return Float(type, precision, arg);
      default:
        Invalid();
    }
  }

  // The bits of an integer argument read as unsigned: 32 bits for an Integer, 64 otherwise.
  static UInt64 Unsigned(const TVarRec& arg) {
    // Without the 32-bit step an Integer of -1 would widen to 64 set bits; this way "%x" gives
    // FFFFFFFF.
    if (arg.VType == TVarRec::vtInteger) return static_cast<Cardinal>(arg.VInt);
    return static_cast<UInt64>(arg.VInt);
  }

  String Float(char16_t type, int precision, const TVarRec& arg) const {
    if (arg.VType != TVarRec::vtExtended && arg.VType != TVarRec::vtCurrency) Invalid();
    TFloatFormat format;
    int digits;
    // Stays at 18 for the fixed forms, where precision sets the decimals instead.
    int significant = 18;
    switch (type) {
      // Three exponent digits at least, as in "E+005"; the same 3 in the general case has no
      // effect.
      case u'e': format = ffExponent; significant = precision < 0 ? 15 : precision; digits = 3; break;
      case u'g': format = ffGeneral; significant = precision < 0 ? 15 : precision; digits = 3; break;
      case u'f': format = ffFixed; digits = precision < 0 ? 2 : precision; break;
      case u'n': format = ffNumber; digits = precision < 0 ? 2 : precision; break;
      // Only "m" gets here, as Convert passes on no other letters than these five.
      default: format = ffCurrency; digits = precision < 0 ? FSettings.CurrencyDecimals : precision; break;
    }
    // Currency keeps its exact decimal digits in the fixed forms; for "e" and "g" it goes through
    // a double.
    if (arg.VType == TVarRec::vtCurrency && format != ffExponent && format != ffGeneral)
      return CurrToStrF(arg.VCurrency, format, digits, FSettings);
    double value = arg.VType == TVarRec::vtCurrency ? arg.VCurrency.ToDouble() : static_cast<double>(arg.VExtended);
    return FloatToStrF(value, format, significant, digits, FSettings);
  }

  const String& FFormat;
  const TVarRec* FArgs;
  std::size_t FCount;
  const TFormatSettings& FSettings;
  std::size_t FPos = 0;
  std::size_t FNext = 0;
};

}  // namespace

String Format(const String& format, TVarRecs args, const TFormatSettings& settings) {
  return TFormatter(format, args, settings).Run();
}

String Format(const String& format, TVarRecs args) { return Format(format, args, FormatSettings); }

// Inserts are numbered from 1. On failure result is left as it was, because the text is gathered
// apart and assigned at the end.
bool FormatMessageText(const String& format, const std::vector<String>& inserts, String& result) {
  String out;
  for (std::size_t i = 0; i < format.size();) {
    char16_t c = format[i++];
    if (c != u'%') {
      out += c;
      continue;
    }
    // A lone "%" at the end is dropped.
    if (i == format.size()) break;
    char16_t next = format[i++];
    if (next >= u'1' && next <= u'9') {
      std::size_t number = next - u'0';
      // A second digit always belongs to the number, so "%10" is insert ten and not insert one
      // followed by a zero.
      if (i < format.size() && format[i] >= u'0' && format[i] <= u'9') number = number * 10 + (format[i++] - u'0');
      if (number > inserts.size()) return false;
      // A printf-style "!s!" may follow; with string inserts there is nothing else it can be.
      if (i < format.size() && format[i] == u'!') {
        auto close = format.find(u'!', i + 1);
        if (close == String::npos) return false;
        i = close + 1;
      }
      // The insert is copied as it is; a "%" inside it is not expanded.
      out += inserts[number - 1];
    } else if (next == u'0') {
      // "%0" ends the message, and whatever follows it is left out.
      break;
    } else if (next == u'n') {
      out += u"\r\n";
    } else if (next == u'r') {
      out += u'\r';
    } else if (next == u't') {
      out += u'\t';
    } else {
      // Any other character stands for itself, which is how "%%" gives a percent sign.
      out += next;
    }
  }
  result = out;
  return true;
}
