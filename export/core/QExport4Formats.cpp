/*
 * Keeps the format pictures and separators that one export writes its values with, and swaps its
 * separators into the process-wide FormatSettings and back. The locale-dependent default pictures
 * are taken from FormatSettings once, while the separators are read afresh at each reset. The
 * setters for the thousands, date and time separators also rewrite the pictures holding the old
 * character, so pictures and separators change together. StoreSeparators has to run before
 * ApplyParams, because RestoreSeparators writes back exactly what was stored. Settings gives the
 * same separators in a copy, without touching the shared state.
 */
#include "export/core/QExport4Formats.h"

#include <utility>

#include "platform/classes/Filer.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// The defaults that depend on the locale, filled in together so that they belong to the same state
// of FormatSettings.
struct TDefaultFormats {
  String Date, Time, Currency;
};

const TDefaultFormats& Defaults() {
  // A function-local static is initialised once, on the first call, and C++ makes that step
  // thread-safe. Later changes to FormatSettings, those of ApplyParams included, no longer reach
  // these pictures.
  static const TDefaultFormats defaults = [] {
    TDefaultFormats d;
    d.Date = FormatSettings.ShortDateFormat;
    d.Time = FormatSettings.ShortTimeFormat;
    const String symbol = FormatSettings.CurrencyString, number = DefaultFloatFormat();
    // With "$" as the symbol, 1, 2 and 3 give "#,###,##0.00$", "$ #,###,##0.00" and "#,###,##0.00
    // $". Zero and every other value put the symbol directly in front.
    switch (FormatSettings.CurrencyFormat) {
      case 1: d.Currency = number + symbol; break;
      case 2: d.Currency = symbol + u" " + number; break;
      case 3: d.Currency = number + u" " + symbol; break;
      default: d.Currency = symbol + number; break;
    }
    return d;
  }();
  return defaults;
}

// What stands for a thousands separator inside a number picture: the separator itself, unless
// the picture language would read it as one of its own characters.
Char PictureThousandSeparator(Char separator) {
  // A "." would read as the decimal point in a picture, so it gives ","; a blank is not in the
  // list and stands for itself.
  return String(u"0#.,;'\"Ee").find(separator) != String::npos ? u',' : separator;
}

// The length of the AM/PM marker at pos ("am/pm", "a/p", any case), 0 when none starts there.
std::size_t AmPmMarkerLength(const String& picture, std::size_t pos) {
  // substr stops at the end of the picture, so a tail shorter than the marker just fails to match.
  // pos must not lie beyond the end.
  for (const String marker : {u"am/pm", u"a/p"})
    if (SameText(picture.substr(pos, marker.size()), marker)) return marker.size();
  return 0;
}

// A separator's old character in a picture becomes the new one where it is a separator: quoted
// text and the "/" of an AM/PM marker keep their characters.
void ReplaceSeparator(String& picture, Char from, Char to) {
  // The quote character that opened the current literal, 0 outside one. Only the same character
  // closes it, so an apostrophe within double quotes is plain text, and a quote left open protects
  // the rest of the picture.
  Char quote = 0;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    Char& c = picture[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (const std::size_t marker = AmPmMarkerLength(picture, i); marker > 0) {
      // One less than the marker's length, since the loop's own ++i takes the last step. Changing
      // "/" to "." turns "m/d/yy h:nn am/pm" into "m.d.yy h:nn am/pm".
      i += marker - 1;
    } else if (c == from) {
      c = to;
    }
  }
}

}  // namespace

String DefaultIntegerFormat() { return u"#,###,##0"; }
String DefaultFloatFormat() { return u"#,###,##0.00"; }
String DefaultDateFormat() { return Defaults().Date; }
String DefaultTimeFormat() { return Defaults().Time; }
String DefaultDateTimeFormat() { return Defaults().Date + u" " + Defaults().Time; }
String DefaultCurrencyFormat() { return Defaults().Currency; }

const TClassInfo& TQExportFormats::StaticClassInfo() {
  using C = TQExportFormats;
  // The six formats are marked as not stored because DefineProperties writes them itself; the
  // separators and texts travel as ordinary properties.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TQExportFormats")
      .Property(u"IntegerFormat", &C::IntegerFormat, &C::SetIntegerFormat).Stored(false)
      .Property(u"FloatFormat", &C::FloatFormat, &C::SetFloatFormat).Stored(false)
      .Property(u"DateFormat", &C::DateFormat, &C::SetDateFormat).Stored(false)
      .Property(u"TimeFormat", &C::TimeFormat, &C::SetTimeFormat).Stored(false)
      .Property(u"DateTimeFormat", &C::DateTimeFormat, &C::SetDateTimeFormat).Stored(false)
      .Property(u"CurrencyFormat", &C::CurrencyFormat, &C::SetCurrencyFormat).Stored(false)
      .Property(u"DecimalSeparator", &C::DecimalSeparator, &C::SetDecimalSeparator)
      .Property(u"ThousandSeparator", &C::ThousandSeparator, &C::SetThousandSeparator)
      .Property(u"DateSeparator", &C::DateSeparator, &C::SetDateSeparator)
      .Property(u"TimeSeparator", &C::TimeSeparator, &C::SetTimeSeparator)
      .Property(u"BooleanTrue", &C::BooleanTrue, &C::SetBooleanTrue)
      .Property(u"BooleanFalse", &C::BooleanFalse, &C::SetBooleanFalse)
      .Property(u"NULLString", &C::NULLString, &C::SetNULLString)
      .Build();
  return info;
}

TQExportFormats::TQExportFormats() {
  // The process-wide separators are taken twice: ResetFormats makes them the export's own,
  // StoreSeparators remembers them as the ones to put back. Only the first set changes through the
  // setters.
  ResetFormats();
  FKeepOriginalFormat = false;
  StoreSeparators();
}

void TQExportFormats::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportFormats*>(Source);
  if (!source) return TPersistent::Assign(Source);
  SetIntegerFormat(source->FIntegerFormat);
  SetFloatFormat(source->FFloatFormat);
  SetDateFormat(source->FDateFormat);
  SetTimeFormat(source->FTimeFormat);
  SetDateTimeFormat(source->FDateTimeFormat);
  SetCurrencyFormat(source->FCurrencyFormat);
  SetBooleanTrue(source->FBooleanTrue);
  SetBooleanFalse(source->FBooleanFalse);
  SetNULLString(source->FNullString);
  SetDecimalSeparator(source->FDecimalSeparator);
  SetThousandSeparator(source->FThousandSeparator);
  SetDateSeparator(source->FDateSeparator);
  SetTimeSeparator(source->FTimeSeparator);
  FKeepOriginalFormat = source->FKeepOriginalFormat;
}

void TQExportFormats::ResetFormats() {
  // The fields are set directly, since the separator setters would rewrite the pictures just
  // stored. FNullString and FKeepOriginalFormat are left as they are.
  FIntegerFormat = DefaultIntegerFormat();
  FFloatFormat = DefaultFloatFormat();
  FDateFormat = DefaultDateFormat();
  FTimeFormat = DefaultTimeFormat();
  FDateTimeFormat = DefaultDateTimeFormat();
  FCurrencyFormat = DefaultCurrencyFormat();
  FBooleanTrue = u"true";
  FBooleanFalse = u"false";
  FDecimalSeparator = FormatSettings.DecimalSeparator;
  FThousandSeparator = FormatSettings.ThousandSeparator;
  FDateSeparator = FormatSettings.DateSeparator;
  FTimeSeparator = FormatSettings.TimeSeparator;
}

void TQExportFormats::StoreSeparators() {
  // Call this only while FormatSettings holds the process's own separators; between ApplyParams
  // and RestoreSeparators it would remember the export's instead.
  FOldDecimalSeparator = FormatSettings.DecimalSeparator;
  FOldThousandSeparator = FormatSettings.ThousandSeparator;
  FOldDateSeparator = FormatSettings.DateSeparator;
  FOldTimeSeparator = FormatSettings.TimeSeparator;
}

void TQExportFormats::ApplyParams() {
  // This state is shared by the whole process, so other formatting done before RestoreSeparators
  // uses these separators too.
  FormatSettings.DecimalSeparator = FDecimalSeparator;
  FormatSettings.ThousandSeparator = FThousandSeparator;
  FormatSettings.DateSeparator = FDateSeparator;
  FormatSettings.TimeSeparator = FTimeSeparator;
}

TFormatSettings TQExportFormats::Settings() const {
  // Starting from a full copy keeps the process's values for everything but the four separators.
  TFormatSettings settings = FormatSettings;
  settings.DecimalSeparator = FDecimalSeparator;
  settings.ThousandSeparator = FThousandSeparator;
  settings.DateSeparator = FDateSeparator;
  settings.TimeSeparator = FTimeSeparator;
  return settings;
}

void TQExportFormats::RestoreSeparators() {
  // The remembered values are kept, so this can follow each ApplyParams again.
  FormatSettings.DecimalSeparator = FOldDecimalSeparator;
  FormatSettings.ThousandSeparator = FOldThousandSeparator;
  FormatSettings.DateSeparator = FOldDateSeparator;
  FormatSettings.TimeSeparator = FOldTimeSeparator;
}

void TQExportFormats::SetIntegerFormat(const String& Value) { FIntegerFormat = Value.empty() ? DefaultIntegerFormat() : Value; }
void TQExportFormats::SetDateFormat(const String& Value) { FDateFormat = Value.empty() ? DefaultDateFormat() : Value; }
void TQExportFormats::SetTimeFormat(const String& Value) { FTimeFormat = Value.empty() ? DefaultTimeFormat() : Value; }
void TQExportFormats::SetBooleanTrue(const String& Value) { FBooleanTrue = Value.empty() ? u"true" : Value; }
void TQExportFormats::SetBooleanFalse(const String& Value) { FBooleanFalse = Value.empty() ? u"false" : Value; }
void TQExportFormats::SetNULLString(const String& Value) { FNullString = Trim(Value); }

void TQExportFormats::SetDateTimeFormat(const String& Value) {
  FDateTimeFormat = Value.empty() ? DefaultDateTimeFormat() : Value;
}

void TQExportFormats::SetCurrencyFormat(const String& Value) {
  FCurrencyFormat = Value.empty() ? DefaultCurrencyFormat() : Value;
}

void TQExportFormats::SetThousandSeparator(Char Value) {
  if (Value == FThousandSeparator) return;
  // Both characters are translated the same way. From "," to a blank, "#,###,##0" becomes "# ###
  // ##0"; from the blank to ".", it becomes "#,###,##0" again while FThousandSeparator holds ".".
  const Char from = PictureThousandSeparator(FThousandSeparator), to = PictureThousandSeparator(Value);
  for (String* format : {&FFloatFormat, &FCurrencyFormat, &FIntegerFormat}) ReplaceSeparator(*format, from, to);
  FThousandSeparator = Value;
}

void TQExportFormats::SetDateSeparator(Char Value) {
  if (Value == FDateSeparator) return;
  // FDateSeparator must still hold the old character here, so it is updated only after the loop.
  // The date-time picture is also rewritten by SetTimeSeparator, each setter replacing its own
  // character.
  for (String* format : {&FDateFormat, &FDateTimeFormat}) ReplaceSeparator(*format, FDateSeparator, Value);
  FDateSeparator = Value;
}

void TQExportFormats::SetTimeSeparator(Char Value) {
  if (Value == FTimeSeparator) return;
  for (String* format : {&FTimeFormat, &FDateTimeFormat}) ReplaceSeparator(*format, FTimeSeparator, Value);
  FTimeSeparator = Value;
}

void TQExportFormats::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  const std::pair<const char16_t*, String*> formats[] = {
      {u"IntegerFormat", &FIntegerFormat}, {u"FloatFormat", &FFloatFormat},       {u"DateFormat", &FDateFormat},
      {u"TimeFormat", &FTimeFormat},       {u"DateTimeFormat", &FDateTimeFormat}, {u"CurrencyFormat", &FCurrencyFormat}};
  // Plain names, not structured bindings: lambdas capture those only from clang 16 on.
  for (const auto& format : formats) {
    // The lambdas copy this pointer. It leads to a member of this object and not into the local
    // array, so they stay usable after the method returns, as long as the object lives.
    String* field = format.second;
    // Reading goes past the setters, so an empty text stays empty where SetDateFormat, for one,
    // would store the default.
    Filer->DefineProperty(
        format.first, [field](TReader* Reader) { *field = Reader->ReadString(); },
        [field](TWriter* Writer) { Writer->WriteString(*field); }, true);
  }
}

}  // namespace QExport4
