// Values as label, cursor and legend texts: plain numbers, exponent form, SI prefixes,
// date-times, 32nds prices and thousands, each open to the plot's customize-label event.

#include <cmath>

#include "charting/base/iGPFunctions.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotComponent.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace {

// The whole part as an integer; like the framework's truncation, a value with no such integer
// (not a number, infinite, too large) raises, so its label reads "Error".
Integer TruncToInteger(double Value) {
  if (!(std::fabs(Value) < 2147483648.0)) throw EInvalidOp(u"Invalid floating point operation");
  return static_cast<Integer>(std::trunc(Value));
}

// Fixed-point with Decimals decimals, the locale's decimal separator and no grouping.
String FixedText(double Value, Integer Decimals) { return FloatToStrF(Value, ffFixed, 18, Decimals); }

// The SI prefix of a power of ten that is a multiple of three; false outside -24 .. 24.
bool SIPrefix(Integer Exponent, String& Prefix) {
  static const char16_t* const prefixes[] = {u"y", u"z", u"a", u"f", u"p", u"n", u"\u00B5", u"m", u"",
                                             u"K", u"M", u"G", u"T", u"P", u"E", u"Z", u"Y"};
  if (Exponent < -24 || Exponent > 24) return false;
  Prefix = prefixes[(Exponent + 24) / 3];
  return true;
}

String PrefixText(double Value, double Span, Integer Precision, TiPrecisionStyle PrecisionStyle) {
  // The exponent's division is truncated towards zero: 0.005 gets no prefix, 0.0005 milli.
  const Integer exponent = Value == 0 ? 0 : TruncToInteger(std::trunc(std::log10(std::fabs(Value)) / 3) * 3);
  const double mantissa = Value / std::pow(10.0, exponent);
  const Integer decimals = DecimalsForPrecision(Precision, PrecisionStyle, mantissa, 0);
  String prefix;
  String text = SIPrefix(exponent, prefix) ? FixedText(mantissa, decimals) + prefix : String(u"Unknown");
  if (Span > 1e-10 && Value > -1e-12 && Value < 1e-12) text = u"0." + String(static_cast<std::size_t>(decimals), u'0');
  return text;
}

// Whole units, then the 32nds in at least two digits and the eighths of a 32nd in one.
String Price32ndsText(double Value) {
  const double shifted = Value + 1 / 512.0;
  const double whole = std::trunc(shifted);
  const Integer q = TruncToInteger(std::nearbyint((shifted - whole) * 1024));
  String thirtySeconds = IntToStr(q / 32);
  if (thirtySeconds.size() < 2) thirtySeconds.insert(0, u"0");
  return FixedText(whole, 0) + u"." + thirtySeconds + IntToStr(q % 32 / 4);
}

String DateTimeText(const String& Pattern, double Value) {
  // A pattern starting with "J" shows the whole day count before the rest.
  if (!Pattern.empty() && (Pattern[0] == u'J' || Pattern[0] == u'j'))
    return FixedText(std::trunc(Value), 0) + u" " + FormatDateTime(Pattern.substr(1), Value);
  return FormatDateTime(Pattern, Value);
}

String OneLine(const String& Text) {
  return StringReplace(StringReplace(Text, u"\r\n", u" ", {rfReplaceAll}), u"\r", u" ", {rfReplaceAll});
}

}  // namespace

String TiPlotAxis::FormatValue(TiPlotTextFormat FormatStyle, const String& DateTimePattern, double& MinLength,
                               bool AutoAdjust, Integer Precision, TiPrecisionStyle PrecisionStyle, double Value) {
  String text = u"Unknown";
  try {
    switch (FormatStyle) {
      case iptfValue:
        if (FScaleType == ipstLog10) {
          if (Value <= 0) return text;
          // The log scale's decimals follow the labels' settings and the value itself.
          Integer decimals = FLabelsPrecision;
          if (FLabelsPrecisionStyle != ipsFixedDecimalPoints)
            decimals = std::max(0, FLabelsPrecision - TruncToInteger(std::log10(Value)) - 1);
          text = FixedText(Value, decimals);
        } else {
          text = FixedText(Value, DecimalsForPrecision(Precision, PrecisionStyle, FSpan, 0));
        }
        break;
      case iptfExponent:
        text = FloatToStrF(Value, ffExponent, PrecisionStyle == ipsSignificantDigits ? Precision : Precision + 1, 3);
        break;
      case iptfPrefix: text = PrefixText(Value, FSpan, Precision, PrecisionStyle); break;
      case iptfDateTime: text = DateTimeText(DateTimePattern, Value); break;
      case iptfPrice32nds: text = Price32ndsText(Value); break;
      case iptfThousands: {
        const Integer decimals = DecimalsForPrecision(Precision, PrecisionStyle, FSpan, 0);
        String picture = u"#,#0";
        if (decimals > 0) picture += u"." + String(static_cast<std::size_t>(decimals), u'0');
        text = FormatFloat(picture, Value);
        break;
      }
    }
  } catch (const std::exception&) {
    text = u"Error";
  }
  text = Trim(text);

  FCustomizeLabelEventModified = false;
  FCustomizeLabelEventText = text;
  Owner()->DoAxisCustomizeLabel(this, Value, text);
  if (FCustomizeLabelEventModified) text = FCustomizeLabelEventText;

  if (AutoAdjust && FAllowLabelMinAdjust && static_cast<double>(text.size()) > MinLength)
    MinLength = static_cast<double>(text.size());
  return text;
}

void TiPlotAxis::SetCustomizeLabelEventText(const String& Value) {
  FCustomizeLabelEventText = Value;
  FCustomizeLabelEventModified = true;
}

String TiPlotAxis::GetLabelText(double Value) {
  return FormatValue(FLabelsFormatStyle, FDateTimeFormat, FLabelsMinLength, FLabelsMinLengthAutoAdjust,
                     FLabelsPrecision, FLabelsPrecisionStyle, Value);
}

String TiPlotAxis::GetSettingsText(TTextSettings& Settings, double Value, bool PlainValue) {
  if (Settings.UseDefaultFormat) {
    return OneLine(FormatValue(PlainValue ? iptfValue : FLabelsFormatStyle, PlainValue ? String() : FDateTimeFormat,
                               FLabelsMinLength, FLabelsMinLengthAutoAdjust, FLabelsPrecision, FLabelsPrecisionStyle,
                               Value));
  }
  return OneLine(FormatValue(PlainValue ? iptfValue : Settings.FormatStyle,
                             PlainValue ? String() : Settings.DateTimeFormat, Settings.MinLength,
                             Settings.MinLengthAutoAdjust,
                             Settings.Precision, Settings.PrecisionStyle, Value));
}

String TiPlotAxis::GetCursorText(double Value) { return GetSettingsText(FCursor, Value, false); }
String TiPlotAxis::GetLegendText(double Value) { return GetSettingsText(FLegend, Value, false); }
String TiPlotAxis::GetCursorValueText(double Value) { return GetSettingsText(FCursor, Value, true); }

Integer TiPlotAxis::MinWidth(TCanvas* Canvas, TFont* AFont, const TTextSettings& Settings) {
  Canvas->Font()->Assign(AFont);
  const double length = Settings.UseDefaultFormat ? FLabelsMinLength : Settings.MinLength;
  return static_cast<Integer>(std::nearbyint(Canvas->TextWidth(u"0") * length));
}

Integer TiPlotAxis::LegendMinWidth(TCanvas* Canvas, TFont* AFont) { return MinWidth(Canvas, AFont, FLegend); }
Integer TiPlotAxis::CursorMinWidth(TCanvas* Canvas, TFont* AFont) { return MinWidth(Canvas, AFont, FCursor); }
