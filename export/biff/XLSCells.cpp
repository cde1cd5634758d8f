/*
 * Keeps a custom cell's value in one of four typed fields, with CellType picking the one that
 * GetValue returns and SetValue changes. The other three fields keep what they held, and saving
 * writes all four whatever the type. Because SetValue converts to the current type, CellType has
 * to be set before a value is assigned. Loading uses the cell's present contents as defaults, so a
 * partly filled section changes just the keys it names.
 */
#include "export/biff/XLSCells.h"

#include <cmath>

#include "export/core/QExport4IniFiles.h"
#include "platform/classes/Properties.h"
#include "platform/system/DateTime.h"
#include "platform/system/FloatText.h"
#include "platform/system/Format.h"
#include "platform/system/FormatSettings.h"

namespace QExport4 {

namespace {

// The variable exists for its initializer, which registers the names during static initialization.
// The names follow the order of the enumerators in TxlsCellType, so a new type needs its name at
// the same position.
const bool kEnumNames = [] {
  RegisterEnum<TxlsCellType>({u"ctBoolean", u"ctDateTime", u"ctNumeric", u"ctString"});
  return true;
}();

}  // namespace

// The value comes after the type that decides how it is held.
const TClassInfo& TxlsCell::StaticClassInfo() {
  using C = TxlsCell;
  static const TClassInfo info = TClassBuilder<C, TxlsCustomItem>(u"TxlsCell")
      .Property(u"CellType", &C::CellType).Default(ctString)
      .Property(u"Col", &C::Col).Default(0)
      .Property(u"DateTimeFormat", &C::DateTimeFormat)
      .Property(u"Format", &C::FFormat)
      .Property(u"NumericFormat", &C::NumericFormat)
      .Property(u"Row", &C::Row).Default(0)
      .Property(u"Value", &C::GetValue, &C::SetValue)
      .Build();
  return info;
}

TxlsCell::TxlsCell(TCollection* Collection) : TxlsCustomItem(Collection) {
  const TFormatSettings& settings = FormatSettings;
  // The format is a copy of the process settings at construction, so a later change of those
  // settings does not reach this cell. The leading :: is needed because the member Format() hides
  // the global function.
  DateTimeFormat = ::Format(u"%s %s", {settings.ShortDateFormat, settings.LongTimeFormat});
  // A date-time counts days with the time as a fraction, so floor leaves today at midnight:
  // 45000.75 becomes 45000.
  DateTimeValue = std::floor(Now());
}

void TxlsCell::Assign(TPersistent* Source) {
  // A source of another class, or a null one, gives null here and is left to the base class.
  auto* s = dynamic_cast<TxlsCell*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  CellType = s->CellType, Col = s->Col, DateTimeFormat = s->DateTimeFormat, NumericFormat = s->NumericFormat, Row = s->Row;
  FFormat.Assign(&s->FFormat);
  // CellType was copied above, so the value is converted to the right type. Only the selected
  // value travels; the other typed fields of this cell stay as they were.
  SetValue(s->GetValue());
}

String TxlsCell::GetDisplayName() { return ::Format(u"Col: %d Row: %d ", {Integer(Col), Integer(Row)}); }

Variant TxlsCell::GetValue() const {
  switch (CellType) {
    case ctBoolean: return Variant(BooleanValue);
    case ctDateTime: return Variant::FromDateTime(DateTimeValue);
    case ctNumeric: return Variant(NumericValue);
    case ctString: return Variant(StringValue);
  }
  // Reached only if CellType holds a number outside the enumeration.
  return Variant();
}

void TxlsCell::SetValue(const Variant& Value) {
  // Indexed by CellType, so the order must match the enumeration: ctNumeric is 2 and picks
  // varDouble.
  static const TVarType types[] = {varBoolean, varDate, varDouble, varUString};
  Variant converted;
  const bool ok = TryVarAsType(Value, types[CellType], converted);
  switch (CellType) {
    case ctBoolean: BooleanValue = ok && static_cast<bool>(converted); break;
    // The fallback is the current moment with its time, while a new cell starts at midnight.
    case ctDateTime: DateTimeValue = ok ? static_cast<double>(converted) : Now(); break;
    case ctNumeric: NumericValue = ok ? static_cast<double>(converted) : 0; break;
    case ctString: StringValue = ok ? static_cast<String>(converted) : String(); break;
  }
}

void TxlsCell::SaveToIniFile(TQIniFile* IniFile, const String& Section) {
  Word year, month, day, hour, minute, second, msec;
  DecodeDate(DateTimeValue, year, month, day);
  DecodeTime(DateTimeValue, hour, minute, second, msec);
  const TFormatSettings& settings = FormatSettings;
  IniFile->WriteInteger(Section, u"CellType", CellType);
  IniFile->WriteInteger(Section, u"Col", Col);
  IniFile->WriteInteger(Section, u"Row", Row);
  IniFile->WriteStringW(Section, u"DateTimeFormat", DateTimeFormat);
  IniFile->WriteStringW(Section, u"NumericFormat", NumericFormat);
  IniFile->WriteBool(Section, u"BooleanValue", BooleanValue);
  for (auto [key, part] : {std::pair<const char16_t*, Word>{u"Year", year}, {u"Month", month}, {u"Day", day},
                           {u"Hour", hour}, {u"Min", minute}, {u"Sec", second}, {u"MSec", msec}})
    IniFile->WriteInteger(Section, key, part);
  IniFile->WriteString(Section, u"Separator", CharToSettingStr(settings.DecimalSeparator));
  // Under a comma separator 1.5 is written as "1,5", and the Separator key tells the loader how to
  // parse it.
  IniFile->WriteString(Section, u"NumericValue", FloatToStr(NumericValue, settings));
  IniFile->WriteStringW(Section, u"StringValue", StringValue);
  FFormat.SaveToIniFile(IniFile, Section);
}

void TxlsCell::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  CellType = ReadEnumeration(IniFile, Section, u"CellType", CellType, ctString);
  Col = Word(IniFile->ReadInteger(Section, u"Col", Col));
  Row = Word(IniFile->ReadInteger(Section, u"Row", Row));
  DateTimeFormat = IniFile->ReadStringW(Section, u"DateTimeFormat", DateTimeFormat);
  NumericFormat = IniFile->ReadStringW(Section, u"NumericFormat", NumericFormat);
  BooleanValue = IniFile->ReadBool(Section, u"BooleanValue", BooleanValue);
  Word year, month, day, hour, minute, second, msec;
  // The current value is split first so that each missing key falls back to its own part. With 15
  // March 2024 in the cell and only Year=2020 in the file, the result is 15 March 2020.
  DecodeDate(DateTimeValue, year, month, day);
  DecodeTime(DateTimeValue, hour, minute, second, msec);
  auto part = [&](const char16_t* key, Word current) { return Word(IniFile->ReadInteger(Section, key, current)); };
  year = part(u"Year", year), month = part(u"Month", month), day = part(u"Day", day);
  hour = part(u"Hour", hour), minute = part(u"Min", minute), second = part(u"Sec", second), msec = part(u"MSec", msec);
  // The date gives whole days and the time a fraction of one, so the sum is a single date-time;
  // noon adds 0.5.
  DateTimeValue = EncodeDate(year, month, day) + EncodeTime(hour, minute, second, msec);
  // The number is read with the separator it was written with, whatever the process uses now.
  TFormatSettings settings = FormatSettings;
  settings.DecimalSeparator = IniFile->ReadSettingChar(Section, u"Separator", settings.DecimalSeparator);
  // The default is formatted with the same settings that parse it, so a missing key gives the
  // current number back under any separator.
  NumericValue = StrToFloat(IniFile->ReadString(Section, u"NumericValue", FloatToStr(NumericValue, settings)), settings);
  StringValue = IniFile->ReadStringW(Section, u"StringValue", StringValue);
  FFormat.LoadFromIniFile(IniFile, Section);
}

const TClassInfo& TxlsCells::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsCells, TOwnedCollection>(u"TxlsCells").Build();
  return info;
}

}  // namespace QExport4
