// The date and time picker: a masked edit laid out from the date or time pattern.

#include "platform/controls/DateTimePicker.h"

#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/StringUtils.h"

const TClassInfo& TDateTimePicker::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterEnum<TDateTimeKind>({u"dtkDate", u"dtkTime"});
    return TClassBuilder<TDateTimePicker, TCustomMaskEdit>(u"TDateTimePicker")
        .Property(u"Kind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind)
        .Default(dtkDate)
        .Property(u"Date", &TDateTimePicker::Date, &TDateTimePicker::SetDate)
        .Property(u"Time", &TDateTimePicker::Time, &TDateTimePicker::SetTime)
        .Build();
  }();
  return info;
}

namespace {
const bool gDateTimePickerClassRegistered = (RegisterClasses<TDateTimePicker>(), true);

Char LowerAscii(Char Ch) { return Ch >= u'A' && Ch <= u'Z' ? static_cast<Char>(Ch + 32) : Ch; }

// Value as Length digits with leading zeros.
String Digits(Integer Value, Integer Length) {
  String text(static_cast<std::size_t>(Length), u'0');
  for (Integer i = Length - 1; i >= 0 && Value > 0; --i, Value /= 10) text[i] = static_cast<Char>(u'0' + Value % 10);
  return text;
}

// Steps Value by Delta within [Low, High], coming round at either end.
Word Wrap(Integer Value, Integer Low, Integer High, Integer Delta) {
  const Integer span = High - Low + 1;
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

// The parts as one value; false when they make no date or no time.
bool Encode(const TParts& P, TDateTime& Value) {
  TDateTime date, time;
  if (!TryEncodeDate(P.Year, P.Month, P.Day, date) || !TryEncodeTime(P.Hour, P.Minute, P.Second, P.MSec, time))
    return false;
  ReplaceTime(date, time);
  Value = date;
  return true;
}
}  // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TCustomMaskEdit(AOwner), FDateTime(Now()) {
  SetBounds(Left(), Top(), 186, Height());
  ShowValue();
}

void TDateTimePicker::SetKind(TDateTimeKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  ShowValue();
}

void TDateTimePicker::SetDateTime(TDateTime Value) {
  FDateTime = Value;
  ShowValue();
}

TDateTime TDateTimePicker::Date() const { return DateOf(FDateTime); }

void TDateTimePicker::SetDate(TDateTime Value) {
  TDateTime value = FDateTime;
  ReplaceDate(value, Value);
  SetDateTime(value);
}

TDateTime TDateTimePicker::Time() const { return TimeOf(FDateTime); }

void TDateTimePicker::SetTime(TDateTime Value) {
  TDateTime value = FDateTime;
  ReplaceTime(value, Value);
  SetDateTime(value);
}

// ---- layout and text ------------------------------------------------------------------------

// The pattern letters as the date-time formatting reads them: d day, m month (minutes right after
// an hour), y year, h hour, n minute, s second, AMPM / am/pm / a/p the half of the day, '/' and
// ':' the separators, quoted text literal. Day names and milliseconds make no field.
String TDateTimePicker::LayOut(const String& Pattern) {
  FFields.clear();
  FTwelveHour = false;
  FAm = FormatSettings.TimeAMString.empty() ? String(u"AM") : FormatSettings.TimeAMString;
  FPm = FormatSettings.TimePMString.empty() ? String(u"PM") : FormatSettings.TimePMString;
  String mask;
  Integer pos = 0;
  auto literal = [&](Char Ch) {
    if (String(u"LlAaCc09#<>!\\_;").find(Ch) != String::npos) mask += u'\\';
    mask += Ch;
    ++pos;
  };
  auto field = [&](TFieldKind Kind, Integer Length, Char Slot) {
    FFields.push_back({Kind, pos, Length});
    mask.append(static_cast<std::size_t>(Length), Slot);
    pos += Length;
  };
  auto startsWith = [&](std::size_t At, const String& Word) {
    return Pattern.size() - At >= Word.size() && SameText(Pattern.substr(At, Word.size()), Word);
  };
  std::size_t i = 0;
  while (i < Pattern.size()) {
    const Char ch = Pattern[i];
    if (ch == u'\'' || ch == u'"') {
      std::size_t end = Pattern.find(ch, i + 1);
      if (end == String::npos) end = Pattern.size();
      for (std::size_t k = i + 1; k < end; ++k) literal(Pattern[k]);
      i = end + 1;
      continue;
    }
    if (LowerAscii(ch) == u'a') {
      std::size_t length = startsWith(i, u"ampm") ? 4 : startsWith(i, u"am/pm") ? 5 : startsWith(i, u"a/p") ? 3 : 0;
      if (length == 0) {
        literal(ch);
        ++i;
        continue;
      }
      field(fkAmPm, static_cast<Integer>(std::max(FAm.size(), FPm.size())), u'C');
      FTwelveHour = true;
      i += length;
      continue;
    }
    std::size_t run = i;
    while (run < Pattern.size() && LowerAscii(Pattern[run]) == LowerAscii(ch)) ++run;
    const std::size_t count = run - i;
    switch (LowerAscii(ch)) {
      case u'd':
        if (count <= 2) field(fkDay, 2, u'0');
        break;
      case u'm': {
        const bool minutes = count <= 2 && !FFields.empty() && FFields.back().Kind == fkHour;
        field(minutes ? fkMinute : fkMonth, 2, u'0');
        break;
      }
      case u'y': field(fkYear, 4, u'0'); break;
      case u'h': field(fkHour, 2, u'0'); break;
      case u'n': field(fkMinute, 2, u'0'); break;
      case u's': field(fkSecond, 2, u'0'); break;
      case u'z': break;
      case u'/':
      case u':':
        for (std::size_t k = 0; k < count; ++k) literal(ch == u'/' ? FormatSettings.DateSeparator : FormatSettings.TimeSeparator);
        break;
      default:
        for (std::size_t k = i; k < run; ++k) literal(Pattern[k]);
        break;
    }
    i = run;
  }
  return mask + u";1;_";
}

String TDateTimePicker::FormatValue(TDateTime Value) const {
  const TParts p = Decode(Value);
  String text = TEditMask(EditMask()).BlankText();
  for (const TField& f : FFields) {
    String part;
    switch (f.Kind) {
      case fkDay: part = Digits(p.Day, f.Length); break;
      case fkMonth: part = Digits(p.Month, f.Length); break;
      case fkYear: part = Digits(p.Year, f.Length); break;
      case fkHour: part = Digits(FTwelveHour ? (p.Hour + 11) % 12 + 1 : p.Hour, f.Length); break;
      case fkMinute: part = Digits(p.Minute, f.Length); break;
      case fkSecond: part = Digits(p.Second, f.Length); break;
      case fkAmPm: part = p.Hour < 12 ? FAm : FPm; break;
    }
    part.resize(static_cast<std::size_t>(f.Length), u' ');
    text.replace(static_cast<std::size_t>(f.Start), static_cast<std::size_t>(f.Length), part);
  }
  return text;
}

void TDateTimePicker::ShowValue() {
  FShowing = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } done{FShowing};
  SetEditMask(LayOut(FKind == dtkDate ? FormatSettings.ShortDateFormat : FormatSettings.LongTimeFormat));
  SetEditText(FormatValue(FDateTime));
}

bool TDateTimePicker::ReadText(TDateTime& Value) const {
  const String text = EditText();
  TParts p = Decode(FDateTime);
  Integer hour = p.Hour;
  bool pm = false;
  for (const TField& f : FFields) {
    if (f.Start + f.Length > static_cast<Integer>(text.size())) return false;
    const String part = text.substr(static_cast<std::size_t>(f.Start), static_cast<std::size_t>(f.Length));
    if (f.Kind == fkAmPm) {
      const String half = Trim(part);
      if (!SameText(half, FAm) && !SameText(half, FPm)) return false;
      pm = SameText(half, FPm);
      continue;
    }
    Integer number = 0;
    for (Char ch : part) {
      if (ch < u'0' || ch > u'9') return false;
      number = number * 10 + (ch - u'0');
    }
    switch (f.Kind) {
      case fkDay: p.Day = static_cast<Word>(number); break;
      case fkMonth: p.Month = static_cast<Word>(number); break;
      case fkYear: p.Year = static_cast<Word>(number); break;
      case fkHour: hour = number; break;
      case fkMinute: p.Minute = static_cast<Word>(number); break;
      case fkSecond: p.Second = static_cast<Word>(number); break;
      case fkAmPm: break;
    }
  }
  if (FTwelveHour) {
    if (hour < 1 || hour > 12) return false;
    hour = hour % 12 + (pm ? 12 : 0);
  }
  p.Hour = static_cast<Word>(hour);
  return Encode(p, Value);
}

// ---- the user's editing ---------------------------------------------------------------------

void TDateTimePicker::Change() {
  TDateTime value;
  if (FShowing || !ReadText(value) || value == FDateTime) return;
  FDateTime = value;
  TCustomMaskEdit::Change();
}

const TDateTimePicker::TField* TDateTimePicker::FieldAtCaret() const {
  const TField* at = FFields.empty() ? nullptr : &FFields.front();
  for (const TField& f : FFields)
    if (f.Start <= SelStart()) at = &f;
  return at;
}

void TDateTimePicker::StepField(const TField& Field, Integer Delta) {
  TParts p = Decode(FDateTime);
  switch (Field.Kind) {
    case fkDay: p.Day = Wrap(p.Day, 1, DaysInAMonth(p.Year, p.Month), Delta); break;
    case fkMonth: p.Month = Wrap(p.Month, 1, 12, Delta); break;
    case fkYear: p.Year = static_cast<Word>(std::clamp<Integer>(p.Year + Delta, 1, 9999)); break;
    case fkHour: p.Hour = Wrap(p.Hour, 0, 23, Delta); break;
    case fkMinute: p.Minute = Wrap(p.Minute, 0, 59, Delta); break;
    case fkSecond: p.Second = Wrap(p.Second, 0, 59, Delta); break;
    case fkAmPm: p.Hour = static_cast<Word>((p.Hour + 12) % 24); break;
  }
  // A day past the end of the new month becomes its last day.
  p.Day = std::min(p.Day, DaysInAMonth(p.Year, p.Month));
  TDateTime value;
  const bool changed = Encode(p, value) && value != FDateTime;
  if (changed) FDateTime = value;
  ShowValue();
  SetSelStart(Field.Start);
  SetSelLength(Field.Length);
  if (changed) TCustomMaskEdit::Change();
}

bool TDateTimePicker::EditKeyDown(Word Key, TShiftState Shift) {
  if ((Key == VK_UP || Key == VK_DOWN) && !ReadOnly()) {
    if (const TField* field = FieldAtCaret()) StepField(TField(*field), Key == VK_UP ? 1 : -1);
    return false;
  }
  return TCustomMaskEdit::EditKeyDown(Key, Shift);
}

void TDateTimePicker::DefaultHandler(TMessage& Message) {
  const TField* field = Message.Msg == WM_CHAR ? FieldAtCaret() : nullptr;
  if (field == nullptr || field->Kind != fkAmPm || ReadOnly() || Message.WParam < u' ') {
    TCustomMaskEdit::DefaultHandler(Message);
    return;
  }
  // The half of the day is picked by its first letter; anything else types nothing there.
  const String typed = UpperCase(String(1, static_cast<Char>(Message.WParam)));
  const bool pm = Decode(FDateTime).Hour >= 12;
  const bool wantAm = typed == UpperCase(FAm.substr(0, 1)), wantPm = typed == UpperCase(FPm.substr(0, 1));
  if ((wantAm && pm) || (wantPm && !pm)) StepField(TField(*field), 1);
  Message.Result = 0;
}

void TDateTimePicker::DoExit() {
  ShowValue();
  TCustomMaskEdit::DoExit();
}
