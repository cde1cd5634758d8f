#include "export/core/QExport4CellValue.h"

#include <cmath>

#include "platform/system/DateTime.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"
#include "platform/system/VariantInPlace.h"

namespace QExport4 {

namespace {

// Makes the formats' separators the process-wide ones while it lives.
class TSeparatorsApplied {
public:
  explicit TSeparatorsApplied(TQExportFormats& formats) : FFormats(formats) { FFormats.ApplyParams(); }
  ~TSeparatorsApplied() { FFormats.RestoreSeparators(); }
  TSeparatorsApplied(const TSeparatorsApplied&) = delete;
  TSeparatorsApplied& operator=(const TSeparatorsApplied&) = delete;

private:
  TQExportFormats& FFormats;
};

// value: the field's value, already read. The text goes into the cell's own text (its storage
// reused from row to row).
void FieldText(const TField& field, const Variant& value, const TQExportColumn& column, const TQExportFormats& formats,
               String& text) {
  auto format = [&](const String& fallback) -> const String& { return GetColumnFormatOrDefault(&column, fallback); };
  switch (field.DataType()) {
    // A text field's value is its text.
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftWideMemo: VarToStrInto(text, value); return;
    case ftMemo:
    case ftFmtMemo: text = field.AsWideString(); return;
    case ftSmallint:
    case ftInteger:
    case ftWord: text = FormatFloat(format(formats.IntegerFormat()), field.AsInteger()); return;
    case ftBoolean: text = field.AsBoolean() ? formats.BooleanTrue() : formats.BooleanFalse(); return;
    case ftFloat:
    case ftBCD:
    case ftFMTBcd: text = FormatFloat(format(formats.FloatFormat()), field.AsFloat()); return;
    case ftCurrency: text = FormatFloat(format(formats.CurrencyFormat()), field.AsFloat()); return;
    case ftDate: text = FormatDateTime(format(formats.DateFormat()), field.AsDateTime()); return;
    case ftTime: text = FormatDateTime(format(formats.TimeFormat()), field.AsDateTime()); return;
    case ftDateTime:
    case ftTimeStamp: text = FormatDateTime(format(formats.DateTimeFormat()), field.AsDateTime()); return;
    case ftAutoInc: text = IntToStr(field.AsLargeInt()); return;
    case ftLargeint: text = FormatLargeInt(format(formats.IntegerFormat()), field.AsLargeInt()); return;
    default: text = field.AsString(); return;
  }
}

// The text of a list view, string grid or custom source cell.
String SourceText(const TQExportSourceRefs& source, Integer skip, Integer counter, Integer number) {
  switch (source.ExportSource) {
    case esListView: {
      TListItem* item = source.ListView->Items()->Item(counter + skip);
      return number == 0 ? item->Caption() : item->SubItems()->Strings(number - 1);
    }
    case esStringGrid: return source.StringGrid->Cells(number, source.StringGrid->Row());
    case esCustom: return source.CustomSource->Columns()->Items(number)->AsString();
    default: return String();
  }
}

// The text read by a converter; false (value untouched) when it does not convert.
template <class T, class Convert>
bool Converted(const String& text, Convert convert, Variant& value) {
  T number;
  if (!convert(text, number)) return false;
  value = number;
  return true;
}

// The text read as the column's type; false (Value untouched) when it is no such value.
bool TextValue(const String& text, TQExportColType type, Variant& value) {
  switch (type) {
    case ectInteger: return Converted<Integer>(text, [](const String& t, Integer& v) { return TryStrToInt(t, v); }, value);
    case ectBigint: return Converted<Int64>(text, [](const String& t, Int64& v) { return TryStrToInt64(t, v); }, value);
    case ectFloat:
    case ectNumeric:
    case ectCurrency: return Converted<double>(text, [](const String& t, double& v) { return TryStrToFloat(t, v); }, value);
    case ectDate:
    case ectTime:
    case ectDateTime: {
      if (!Converted<TDateTime>(text, [](const String& t, TDateTime& v) { return TryStrToDateTime(t, v); }, value))
        return false;
      value = Variant::FromDateTime(static_cast<double>(value));
      return true;
    }
    default: return false;
  }
}

// A day the calendar has: 1 January 0001 to 31 December 9999, to the millisecond.
bool IsCalendarDateTime(TDateTime value) {
  constexpr double kBeyondCalendar = 3e6;  // days either side of 1899, past both ends
  if (!std::isfinite(value) || std::abs(value) > kBeyondCalendar) return false;
  Word year, month, day;
  DecodeDate(value, year, month, day);
  return year >= 1 && year <= 9999;
}

// A date-time no reader takes for a date is never written: the export stops on it and says where.
void RequireCalendarDateTime(const Variant& value, const TQExportColumn& column, Integer RecordCounter) {
  if (!IsDateTimeColType(column.ColType()) || VarIsNull(value) || VarIsEmpty(value)) return;
  const TDateTime date = VarToDateTime(value);
  if (IsCalendarDateTime(date)) return;
  throw Exception(u"Record %d, column \"%s\": the date-time %s (days from 30 December 1899) is not between "
                  u"1 January 0001 and 31 December 9999, so no file format can hold it as a date. Correct the "
                  u"value, or leave the column out of the export.",
                  {RecordCounter + 1, column.Caption(), FloatToStr(date)});
}

String ValueText(const Variant& value, const TQExportColumn& column, const TQExportFormats& formats) {
  auto format = [&](const String& fallback) -> const String& { return GetColumnFormatOrDefault(&column, fallback); };
  switch (column.ColType()) {
    case ectInteger: return FormatFloat(format(formats.IntegerFormat()), static_cast<Int64>(value));
    case ectBigint: return FormatLargeInt(format(formats.IntegerFormat()), static_cast<Int64>(value));
    case ectFloat:
    case ectNumeric: return FormatFloat(format(formats.FloatFormat()), static_cast<double>(value));
    case ectCurrency: return FormatFloat(format(formats.CurrencyFormat()), static_cast<double>(value));
    case ectDate: return FormatDateTime(format(formats.DateFormat()), VarToDateTime(value));
    case ectTime: return FormatDateTime(format(formats.TimeFormat()), VarToDateTime(value));
    case ectDateTime: return FormatDateTime(format(formats.DateTimeFormat()), VarToDateTime(value));
    default: return VarToStr(value);
  }
}

}  // namespace

void GetSourceCellValue(const TQExportSourceRefs& Source, Variant& Value, String& Text, Integer SkipRecCount,
                        Integer RecordCounter, Integer ColumnIndex, TQExportFormats& Formats,
                        const TQExportColumns& Columns) {
  const TQExportColumn& column = *Columns.GetColumn(ColumnIndex);
  if (TField* field = Columns.ColumnField(&column)) {
    field->ValueInto(Value);
    RequireCalendarDateTime(Value, column, RecordCounter);
    if (VarIsNull(Value)) {
      Text = Formats.NULLString();
    } else if (Formats.KeepOriginalFormat()) {
      VarToStrInto(Text, Value);
    } else {
      TSeparatorsApplied applied(Formats);
      FieldText(*field, Value, column, Formats, Text);
    }
    return;
  }
  Value = Variant();
  Text = SourceText(Source, SkipRecCount, RecordCounter, column.Number());
  // A text that is no value of the column's type keeps its own text and has no value.
  if (!TextValue(Text, column.ColType(), Value)) return;
  RequireCalendarDateTime(Value, column, RecordCounter);
  if (Formats.KeepOriginalFormat()) return;
  TSeparatorsApplied applied(Formats);
  Text = ValueText(Value, column, Formats);
}

}  // namespace QExport4
