/*
 * Breaks a date-time pattern into a row of literal and editable pieces, then turns keystrokes and
 * steps into changes of a value the caller owns. LayOut comes first and builds two linked lists,
 * the pieces in display order and the fields that point into them; with no fields, the editing
 * calls leave the value alone. Typed digits wait in FTyped until Finish converts them through
 * WithNumber, and both Select and Step call Finish before doing their own work. New values are put
 * together by Encode, which trims the day to the month.
 */
#include "platform/controls/DateTimeFields.h"

#include <algorithm>

#include "platform/system/DateTime.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/StringUtils.h"

namespace {

Char LowerAscii(Char Ch) { return Ch >= u'A' && Ch <= u'Z' ? static_cast<Char>(Ch + 32) : Ch; }

// Value as Length digits with leading zeros.
String Digits(Integer Value, Integer Length) {
  String text(static_cast<std::size_t>(Length), u'0');
  // Fills from the right and stops at zero, so 7 in two places gives 07. A number longer than
  // Length would lose its leading digits.
  for (Integer i = Length - 1; i >= 0 && Value > 0; --i, Value /= 10) text[i] = static_cast<Char>(u'0' + Value % 10);
  return text;
}

// Steps Value by Delta within [Low, High], coming round at either end.
Word Wrap(Integer Value, Integer Low, Integer High, Integer Delta) {
  const Integer span = High - Low + 1;
  // The remainder of a negative number is negative in C++, hence the added span and second
  // remainder. Month 1 stepped by -1 gives -1 % 12 = -1, then 11, then 1 + 11 = 12.
  return static_cast<Word>(Low + ((Value - Low + Delta) % span + span) % span);
}

struct TParts {
  Word Year, Month, Day, Hour, Minute, Second, MSec;
};

TParts Decode(TDateTime Value) {
  TParts p{};
  DecodeDateTime(Value, p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second, p.MSec);
  return p;
}

// The parts as one value, a day past the end of its month taken as the month's last day.
TDateTime Encode(TParts P) {
  // DaysInAMonth needs a real year and month, so callers bring both into range before they get
  // here.
  P.Day = std::min(P.Day, DaysInAMonth(P.Year, P.Month));
  return EncodeDateTime(P.Year, P.Month, P.Day, P.Hour, P.Minute, P.Second, P.MSec);
}

bool StartsWithLetter(const String& Word, Char Ch) {
  return !Word.empty() && UpperCase(Word.substr(0, 1)) == UpperCase(String(1, Ch));
}

}  // namespace

// ---- layout ---------------------------------------------------------------------------------

void TDateTimeFields::AddLiteral(Char Ch) {
  // Neighbouring literal characters share one piece, whether quoted, separators or plain. Type
  // relies on this when it searches just the piece after the field.
  if (FPieces.empty() || FPieces.back().Field >= 0) FPieces.push_back({String(), -1});
  FPieces.back().Text += Ch;
}

void TDateTimeFields::LayOut(const String& Pattern) {
  FPieces.clear();
  FFields.clear();
  // The selection and the typed digits belong to the old fields, so both are dropped; digits not
  // yet taken are lost here.
  FSelected = 0;
  FTyped.clear();
  FTwelveHour = false;
  FAm = FormatSettings.TimeAMString.empty() ? String(u"AM") : FormatSettings.TimeAMString;
  FPm = FormatSettings.TimePMString.empty() ? String(u"PM") : FormatSettings.TimePMString;
  auto field = [&](TKind Kind) {
    // The piece index is read before the piece is added, and the field index after the field is
    // added. Swapping these two lines would break the links between the lists.
    FFields.push_back({Kind, FPieces.size()});
    FPieces.push_back({String(), static_cast<Integer>(FFields.size()) - 1});
  };
  auto startsWith = [&](std::size_t At, const String& Word) {
    return Pattern.size() - At >= Word.size() && SameText(Pattern.substr(At, Word.size()), Word);
  };
  std::size_t i = 0;
  while (i < Pattern.size()) {
    const Char ch = Pattern[i];
    if (ch == u'\'' || ch == u'"') {
      std::size_t end = Pattern.find(ch, i + 1);
      // An unclosed quote runs to the end of the pattern; i then lands past the end and the loop
      // stops.
      if (end == String::npos) end = Pattern.size();
      for (std::size_t k = i + 1; k < end; ++k) AddLiteral(Pattern[k]);
      i = end + 1;
      continue;
    }
    if (LowerAscii(ch) == u'a') {
      // The three spellings make the same field. An a that starts none of them is plain text.
      const std::size_t length = startsWith(i, u"ampm") ? 4 : startsWith(i, u"am/pm") ? 5 : startsWith(i, u"a/p") ? 3 : 0;
      if (length == 0) {
        AddLiteral(ch);
        ++i;
        continue;
      }
      field(fkAmPm);
      // Read when values are shown or edited, not during layout, so an hour standing before the
      // marker in the pattern turns twelve-hour too.
      FTwelveHour = true;
      i += length;
      continue;
    }
    std::size_t run = i;
    while (run < Pattern.size() && LowerAscii(Pattern[run]) == LowerAscii(ch)) ++run;
    const std::size_t count = run - i;
    switch (LowerAscii(ch)) {
      case u'd':
        if (count <= 2) field(fkDay);
        break;
      case u'm':
        // Minutes right after an hour, else the month.
        field(count <= 2 && !FFields.empty() && FFields.back().Kind == fkHour ? fkMinute : fkMonth);
        break;
      case u'y': field(fkYear); break;
      case u'h': field(fkHour); break;
      case u'n': field(fkMinute); break;
      case u's': field(fkSecond); break;
      case u'z': break;
      case u'/':
      case u':':
        for (std::size_t k = 0; k < count; ++k) AddLiteral(ch == u'/' ? FormatSettings.DateSeparator : FormatSettings.TimeSeparator);
        break;
      default:
        for (std::size_t k = i; k < run; ++k) AddLiteral(Pattern[k]);
        break;
    }
    i = run;
  }
}

// ---- numbers and text -----------------------------------------------------------------------

TDateTimeFields::TRange TDateTimeFields::RangeOf(TKind Kind) const {
  switch (Kind) {
    case fkDay: return {1, 31};
    case fkMonth: return {1, 12};
    case fkYear: return {1, 9999};
    case fkHour: return FTwelveHour ? TRange{1, 12} : TRange{0, 23};
    case fkMinute:
    case fkSecond: return {0, 59};
    case fkAmPm: break;
  }
  return {0, 1};
}

Integer TDateTimeFields::WidthOf(TKind Kind) const { return Kind == fkYear ? 4 : 2; }

Integer TDateTimeFields::NumberOf(TKind Kind, TDateTime Value) const {
  const TParts p = Decode(Value);
  switch (Kind) {
    case fkDay: return p.Day;
    case fkMonth: return p.Month;
    case fkYear: return p.Year;
    // Hour 0 gives 11 % 12 + 1 = 12, hour 12 gives 12, and hour 13 gives 24 % 12 + 1 = 1.
    case fkHour: return FTwelveHour ? (p.Hour + 11) % 12 + 1 : p.Hour;
    case fkMinute: return p.Minute;
    case fkSecond: return p.Second;
    case fkAmPm: return p.Hour >= 12 ? 1 : 0;
  }
  return 0;
}

TDateTime TDateTimeFields::WithNumber(TKind Kind, Integer Number, TDateTime Value) const {
  const TRange range = RangeOf(Kind);
  // Clamped before the narrowing to Word; a month typed as 00 becomes 1.
  const auto number = static_cast<Word>(std::clamp(Number, range.Low, range.High));
  TParts p = Decode(Value);
  switch (Kind) {
    case fkDay: p.Day = number; break;
    case fkMonth: p.Month = number; break;
    case fkYear: p.Year = number; break;
    // Typing a twelve-hour number keeps the current half of the day: 12 becomes 0 when the old
    // hour was 3, and 12 when it was 15.
    case fkHour: p.Hour = FTwelveHour ? static_cast<Word>(number % 12 + (p.Hour >= 12 ? 12 : 0)) : number; break;
    case fkMinute: p.Minute = number; break;
    case fkSecond: p.Second = number; break;
    case fkAmPm: p.Hour = static_cast<Word>(p.Hour % 12 + (number != 0 ? 12 : 0)); break;
  }
  return Encode(p);
}

std::vector<TDateTimeFields::TPiece> TDateTimeFields::Pieces(TDateTime Value) const {
  std::vector<TPiece> pieces = FPieces;
  for (Integer i = 0; i < Count(); ++i) {
    const TKind kind = FFields[i].Kind;
    String& text = pieces[FFields[i].Piece].Text;
    // Digits being typed show as they are, without leading zeros, until the field takes them.
    if (i == FSelected && !FTyped.empty()) text = FTyped;
    else if (kind == fkAmPm) text = NumberOf(kind, Value) != 0 ? FPm : FAm;
    else text = Digits(NumberOf(kind, Value), WidthOf(kind));
  }
  return pieces;
}

String TDateTimeFields::Text(TDateTime Value) const {
  String text;
  for (const TPiece& piece : Pieces(Value)) text += piece.Text;
  return text;
}

// ---- the user's editing ---------------------------------------------------------------------

void TDateTimeFields::Select(Integer Field, TDateTime& Value) {
  Finish(Value);
  // Finish has to run before FSelected moves, as the digits belong to the old field. With three
  // fields, -1 becomes 2, the last one.
  if (Count() > 0) FSelected = (Field % Count() + Count()) % Count();
}

Integer TDateTimeFields::TypedNumber() const {
  Integer number = 0;
  for (Char digit : FTyped) number = number * 10 + (digit - u'0');
  return number;
}

void TDateTimeFields::Finish(TDateTime& Value) {
  // Also guards the index below: digits can be pending only when there is a field to hold them.
  if (FTyped.empty()) return;
  Integer number = TypedNumber();
  const TKind kind = FFields[FSelected].Kind;
  // The count of typed digits decides, not the number, so 24 goes through the century window while
  // 0024 stays year 24.
  if (kind == fkYear && FTyped.size() <= 2) number = ExpandTwoDigitYear(number, FormatSettings);
  FTyped.clear();
  Value = WithNumber(kind, number, Value);
}

void TDateTimeFields::Type(Char Ch, TDateTime& Value) {
  if (Count() == 0) return;
  const TField& field = FFields[FSelected];
  if (field.Kind == fkAmPm) {
    // A letter that opens both texts picks the AM half.
    if (StartsWithLetter(FAm, Ch) || StartsWithLetter(FPm, Ch))
      Value = WithNumber(fkAmPm, StartsWithLetter(FPm, Ch) && !StartsWithLetter(FAm, Ch) ? 1 : 0, Value);
    return;
  }
  if (Ch >= u'0' && Ch <= u'9') {
    FTyped += Ch;
    // A 3 in the day waits, as 30 still fits in 31, but a 4 is full at once because 40 does not. A
    // 39 fills by length and is clamped to 31.
    const bool full = static_cast<Integer>(FTyped.size()) == WidthOf(field.Kind) ||
                      (field.Kind != fkYear && TypedNumber() * 10 > RangeOf(field.Kind).High);
    if (!full) return;
    Finish(Value);
    // The last field stays selected when full, and the next digit starts it afresh.
    if (FSelected + 1 < Count()) ++FSelected;
    return;
  }
  // The separator after the field (or the settings' own, where the pattern has other text)
  // moves on.
  const bool separator = Ch == FormatSettings.DateSeparator || Ch == FormatSettings.TimeSeparator ||
                         (field.Piece + 1 < FPieces.size() && FPieces[field.Piece + 1].Field < 0 &&
                          FPieces[field.Piece + 1].Text.find(Ch) != String::npos);
  if (separator && FSelected + 1 < Count()) Select(FSelected + 1, Value);
}

void TDateTimeFields::Step(Integer Delta, TDateTime& Value) {
  // Steps count from what was typed: a 5 waiting in the day goes up to 6.
  Finish(Value);
  if (Count() == 0) return;
  TParts p = Decode(Value);
  switch (FFields[FSelected].Kind) {
    case fkDay: p.Day = Wrap(p.Day, 1, DaysInAMonth(p.Year, p.Month), Delta); break;
    // Going from 31 January to February leaves day 31 here, which Encode cuts to 28 or 29.
    case fkMonth: p.Month = Wrap(p.Month, 1, 12, Delta); break;
    case fkYear: p.Year = static_cast<Word>(std::clamp<Integer>(p.Year + Delta, 1, 9999)); break;
    // Steps run over the full day even in twelve-hour form, so 11 AM goes up to 12 PM and the half
    // changes with it.
    case fkHour: p.Hour = Wrap(p.Hour, 0, 23, Delta); break;
    case fkMinute: p.Minute = Wrap(p.Minute, 0, 59, Delta); break;
    case fkSecond: p.Second = Wrap(p.Second, 0, 59, Delta); break;
    // Either direction switches the half, whatever Delta is.
    case fkAmPm: p.Hour = static_cast<Word>((p.Hour + 12) % 24); break;
  }
  Value = Encode(p);
}
