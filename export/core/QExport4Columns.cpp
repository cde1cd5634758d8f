/*
 * Builds the columns of an export and works out the name, type, caption, width, format, alignment
 * and SQL type of each. Fill drives this: it copies the holder's settings, maps entries to source
 * column numbers, adds a column for each one kept and then sets them up. The later steps read the
 * copied settings, so a property set anew on the holder counts only after the next Fill.
 * AutoCalcColWidth is a separate pass over the records and needs the columns to be filled already.
 * The free functions at the end translate between field, column and SQL types and guess a type
 * from text.
 */
#include "export/core/QExport4Columns.h"

#include <algorithm>
#include <cmath>

#include "export/core/QExport4CellValue.h"
#include "platform/classes/Properties.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/Format.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Decides whether a column gets a default format at all; for the three excluded types
// GetDefaultFormat returns an empty string.
bool AllowsFormat(TQExportColType type) { return type != ectString && type != ectBoolean && type != ectUnknown; }

bool IsNumericType(TQExportColType type) {
  return type == ectInteger || type == ectBigint || type == ectFloat || type == ectCurrency || type == ectNumeric;
}

bool IsMemoType(TFieldType type) {
  return type == ftMemo || type == ftFmtMemo || type == ftOraClob || type == ftWideMemo;
}

// A null list counts as one without entries, so callers need no check of their own before they
// read Values.
bool Listed(TStrings* list, const String& name) { return list && list->IndexOfName(name) >= 0; }

// The name part of a "Name=Value" line, else the whole line.
String NamePart(TStrings* list, Integer index) {
  // A line without '=' has no name part to ask for, so the line itself serves as the name.
  const String line = list->Strings(index);
  return line.find(u'=') != String::npos ? list->Names(index) : line;
}

// Characters the digits of a B-byte integer take under a number format.
Integer DigitsWidth(Integer bytes, const String& format) {
  // Counts how often 2^(8 * bytes) can be divided by ten before it falls to 1 or below. Four bytes
  // give 4294967296 and so 10 digits. A ',' in the format adds one separator for every three
  // digits, 10 / 3 = 3, which makes 13.
  Integer digits = 0;
  for (double value = std::ldexp(1.0, 8 * bytes); value > 1; value /= 10) ++digits;
  if (format.find(u',') != String::npos) digits += digits / 3;
  const std::size_t point = format.find(u'.');
  // Adds the point and each character after it except commas: "#,##0.00" on four bytes comes to 13
  // + 1 + 2 = 16.
  if (point != String::npos)
    digits += 1 + static_cast<Integer>(std::count_if(format.begin() + point + 1, format.end(), [](Char c) { return c != u','; }));
  return digits;
}

// Converts pixels to characters by the width of an "X", rounding down: 75 pixels at 7 per
// character give 10. Without a canvas, or with a zero text width, the result is 0 and no division
// takes place.
Integer TextWidthInCharacters(TCanvas* canvas, Integer pixels) {
  const Integer x = canvas ? canvas->TextWidth(u"X") : 0;
  return x > 0 ? pixels / x : 0;
}

}  // namespace

// ---- TQExportColumn --------------------------------------------------------------------------------

const TClassInfo& TQExportColumn::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TQExportColumn, TCollectionItem>(u"TQExportColumn").Build();
  return info;
}

// Copies every data field of the column, so a field added to the class has to be added here as
// well. A source of another class, or null, goes to the inherited method.
void TQExportColumn::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportColumn*>(Source);
  if (!source) return TCollectionItem::Assign(Source);
  FNumber = source->FNumber;
  FColType = source->FColType;
  FFieldType = source->FFieldType;
  FName = source->FName;
  FCaption = source->FCaption;
  FWidth = source->FWidth;
  FColAlign = source->FColAlign;
  FFormat = source->FFormat;
  FSQLType = source->FSQLType;
  FLength = source->FLength;
  FTag = source->FTag;
  FAllowFormat = source->FAllowFormat;
  FIsNumeric = source->FIsNumeric;
  FIsString = source->FIsString;
  FIsBlob = source->FIsBlob;
  FIsMemo = source->FIsMemo;
  FIsVisible = source->FIsVisible;
  FIsExported = source->FIsExported;
  FNumPrecision = source->FNumPrecision;
  FNumSize = source->FNumSize;
}

// The cast is unchecked: a column may only live in a TQExportColumns collection, or in none.
TQExportColumns* TQExportColumn::Columns() const { return static_cast<TQExportColumns*>(Collection()); }

// Needs the column type and the allow-format flag to be set beforehand. A column outside a
// collection has no formats to consult and gets an empty string.
String TQExportColumn::GetDefaultFormat() const {
  const TQExportFormats* formats = Columns() ? Columns()->OwnerFormats() : nullptr;
  if (!formats || !FAllowFormat) return String();
  switch (FColType) {
    case ectInteger:
    case ectBigint: return formats->IntegerFormat();
    case ectFloat:
    case ectNumeric: return formats->FloatFormat();
    case ectCurrency: return formats->CurrencyFormat();
    case ectDate: return formats->DateFormat();
    case ectTime: return formats->TimeFormat();
    case ectDateTime: return formats->DateTimeFormat();
    default: return String();
  }
}

// When the holder has no formats, an empty format on a formattable column still counts as the
// default, since both sides are empty.
bool TQExportColumn::IsDefaultFormat() const { return FAllowFormat && FFormat == GetDefaultFormat(); }

// ---- TQExportColumns -------------------------------------------------------------------------------

const TClassInfo& TQExportColumns::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TQExportColumns, TCollection>(u"TQExportColumns").Build();
  return info;
}

// The holder is kept as a plain pointer and read again at every Fill, so it must still exist then.
TQExportColumns::TQExportColumns(TObject* Holder, TNormalFunc NormalFunc)
    : TCollection(TQExportColumn::StaticClassInfo()), FHolder(Holder), FNormalFunc(std::move(NormalFunc)) {}

// Reads the holder through its published properties, so an exporter and a dialog can both serve
// without a common base class. A property the holder lacks leaves its member as it was. Lists,
// formats and sources are taken as pointers, so edits inside them show at once, whereas flags and
// counts are copies.
void TQExportColumns::LoadOwnerProperties() {
  TObject* holder = FHolder;
  auto prop = [holder](const char16_t* name) { return GetPropInfo(holder, name); };
  auto object = [&](const char16_t* name, auto& target) {
    using T = std::remove_reference_t<decltype(target)>;
    // The dynamic_cast stores null when the property holds an object of a different class, and the
    // later steps treat null as a setting that is absent.
    if (const TPropInfo* p = prop(name); p && p->Kind() == tkClass)
      target = dynamic_cast<T>(GetObjectProp(holder, p));
  };
  auto ordinal = [&](const char16_t* name, auto& target) {
    using T = std::remove_reference_t<decltype(target)>;
    // Enumerations, booleans and integers share this path; a property without an ordinal getter is
    // passed over.
    if (const TPropInfo* p = prop(name); p && p->GetOrd) target = static_cast<T>(GetOrdProp(holder, p));
  };
  object(u"ExportedFields", FOwnerExportedFields);
  ordinal(u"ExportSource", FOwnerSource.ExportSource);
  object(u"DataSet", FOwnerSource.DataSet);
  object(u"CustomSource", FOwnerSource.CustomSource);
  object(u"ListView", FOwnerSource.ListView);
  object(u"DBGrid", FOwnerSource.DBGrid);
  object(u"StringGrid", FOwnerSource.StringGrid);
  ordinal(u"OnlyVisibleFields", FOwnerOnlyVisibleFields);
  object(u"Formats", FOwnerFormats);
  ordinal(u"AutoCalcStrType", FOwnerAutoCalcStrType);
  // Without a CaptionRow property the value has to be negative, as that makes ColumnCaption number
  // the string grid columns.
  FOwnerCaptionRow = -1;
  ordinal(u"CaptionRow", FOwnerCaptionRow);
  object(u"UserFormats", FOwnerUserFormats);
  object(u"ColumnsWidth", FOwnerColumnsWidth);
  object(u"Captions", FOwnerCaptions);
  object(u"ColumnsAlign", FOwnerColumnsAlign);
  ordinal(u"SkipRecCount", FOwnerSkipRecCount);
  ordinal(u"ExportRecCount", FOwnerExportRecCount);
  object(u"ColumnsLength", FOwnerColumnsLength);
  ordinal(u"AutoCalcColWidth", FOwnerAutoCalcColWidth);
  // The event's address comes back untyped, so kind and signature are compared before the cast;
  // reading a handler of another signature through it would be undefined. The handler is copied,
  // so one assigned later is not called until the next Fill.
  if (const TPropInfo* p = prop(u"OnFetchedRecord");
      p && p->Kind() == tkMethod && *p->PropType->Signature == typeid(TExportedRecordEvent::Signature))
    FOwnerOnFetchedRecord = *static_cast<TExportedRecordEvent*>(p->EventAddress(holder));
}

// Returns null for a number past the end of the source as well as for sources without fields.
// Callers that can meet a grid column not bound to a field must test the result.
TField* TQExportColumns::ColumnField(const TQExportColumn* Column) const {
  const Integer number = Column->Number();
  switch (FOwnerSource.ExportSource) {
    case esDataSet: {
      TDataSet* dataSet = FOwnerSource.DataSet;
      return dataSet && number < dataSet->FieldCount() ? dataSet->Fields()->Fields(number) : nullptr;
    }
    case esDBGrid: {
      TDBGrid* grid = FOwnerSource.DBGrid;
      return grid && number < grid->Columns()->Count() ? grid->Columns()->Items(number)->Field() : nullptr;
    }
    default: return nullptr;
  }
}

// A source that is not assigned counts as having no columns. Fill then makes no calls to
// SourceColumnNumber for an empty field list, which is why that method can use the data set or
// grid there without a null check.
Integer TQExportColumns::SourceColumnCount() const {
  const TQExportSourceRefs& s = FOwnerSource;
  switch (s.ExportSource) {
    case esDataSet: return s.DataSet ? s.DataSet->FieldCount() : 0;
    case esListView: return s.ListView ? s.ListView->Columns()->Count() : 0;
    case esDBGrid: return s.DBGrid ? s.DBGrid->Columns()->Count() : 0;
    case esStringGrid: return s.StringGrid ? s.StringGrid->ColCount() : 0;
    case esCustom: return s.CustomSource ? s.CustomSource->ColCount() : 0;
  }
  return 0;
}

// Turns an entry into a column index of the source, or -1 to leave it out. With no exported fields
// listed the entry already is that index; otherwise it is a line of the list, looked up in the way
// the source kind requires.
Integer TQExportColumns::SourceColumnNumber(Integer Entry, bool IncludeBlobs) const {
  const TQExportSourceRefs& s = FOwnerSource;
  auto hidden = [&](const TField* field) { return FOwnerOnlyVisibleFields && !field->Visible(); };
  if (!FOwnerExportedFields || FOwnerExportedFields->Count() == 0) {
    if (s.ExportSource != esDataSet && s.ExportSource != esDBGrid) return Entry;
    TField* field = s.ExportSource == esDataSet ? s.DataSet->Fields()->Fields(Entry)
                                                : s.DBGrid->Columns()->Items(Entry)->Field();
    // A grid column without a field is left out here too. IncludeBlobs is consulted only on this
    // path, for fields that were not picked by name.
    if (!field || (!IncludeBlobs && field->IsBlob()) || hidden(field)) return -1;
    return Entry;
  }
  const String line = FOwnerExportedFields->Strings(Entry);
  const String name = NamePart(FOwnerExportedFields, Entry);
  switch (s.ExportSource) {
    case esDataSet: {
      if (!s.DataSet) return -1;
      TField* field = s.DataSet->FieldByName(name);
      return hidden(field) ? -1 : field->Index();
    }
    case esListView: {
      // Captions are compared with the whole line, ignoring case. The loop does not stop at a hit,
      // so of several equal captions the last one is taken.
      Integer found = -1;
      if (s.ListView)
        for (Integer i = 0; i < s.ListView->Columns()->Count(); ++i)
          if (AnsiSameText(s.ListView->Columns()->Items(i)->Caption(), line)) found = i;
      return found;
    }
    case esDBGrid: {
      Integer found = -1;
      if (s.DBGrid)
        for (Integer i = 0; i < s.DBGrid->Columns()->Count(); ++i) {
          TField* field = s.DBGrid->Columns()->Items(i)->Field();
          // Tries the whole line as well as the part before '=', so a field name that itself
          // contains '=' can still match. The last visible match is the one taken.
          if (field && (AnsiSameText(field->FieldName(), line) || AnsiSameText(field->FieldName(), name)) &&
              !hidden(field))
            found = i;
        }
      return found;
    }
    case esStringGrid: {
      // Accepts both "Field12" and a bare "12". Text shorter than six characters cannot be "Field"
      // plus a digit, so it is read as a number directly. This reverses the names that ColumnName
      // gives to string grid columns. A number outside the grid leaves the entry out.
      const String digits = line.size() < 6 ? line : StringReplace(line, u"Field", u"", TReplaceFlags());
      Integer number;
      if (!s.StringGrid || !TryStrToInt(digits, number) || number < 0 || number >= s.StringGrid->ColCount()) return -1;
      return number;
    }
    case esCustom: {
      TqeCustomColumn* column = s.CustomSource ? s.CustomSource->ColumnByName(line) : nullptr;
      return column ? column->Index() : -1;
    }
  }
  return -1;
}

// Settings are loaded before anything else because the entry count and the filters depend on them.
// The old columns are then dropped, so pointers to them do not survive a call.
void TQExportColumns::Fill(bool IncludeBlobs) {
  LoadOwnerProperties();
  Clear();
  const bool listed = FOwnerExportedFields && FOwnerExportedFields->Count() > 0;
  const Integer entries = listed ? FOwnerExportedFields->Count() : SourceColumnCount();
  // Skipped entries make column indexes and entry indexes drift apart. If entry 1 of three is
  // hidden, positions holds 0 and 2, and the second column takes its name from entry 2.
  std::vector<Integer> positions;  // the entry each column came from
  for (Integer i = 0; i < entries; ++i) {
    const Integer number = SourceColumnNumber(i, IncludeBlobs);
    if (number == -1) continue;
    Add()->SetNumber(number);
    positions.push_back(i);
  }
  for (Integer i = 0; i < Count(); ++i) SetupColumn(GetColumn(i), positions[i]);
}

// The order matters. The name comes first because the per-column lists are searched by it. The
// type decides format, alignment and the numeric and string flags, and the allow-format flag must
// be set before the default format is asked for. The width precedes the SQL type, which uses it
// for text columns of sources without fields.
void TQExportColumns::SetupColumn(TQExportColumn* Column, Integer Position) {
  TField* field = ColumnField(Column);
  Column->SetName(ColumnName(Column, Position));
  Column->SetColType(ColumnType(Column));
  Column->SetCaption(ColumnCaption(Column));
  Column->SetWidth(ColumnWidth(Column));
  Column->SetAllowFormat(AllowsFormat(Column->ColType()));
  Column->SetDefaultFormat();
  // A listed user format replaces the default, also for a type that has no default format.
  if (Listed(FOwnerUserFormats, Column->Name())) Column->SetFormat(FOwnerUserFormats->Values(Column->Name()));
  Column->SetColAlign(ColumnAlign(Column));
  Column->SetSQLType(field ? FieldTypeToSQLType(field) : ColumnToSQLType(Column));
  Column->SetIsString(Column->ColType() == ectString);
  // Columns of other types keep the length 0 they were created with.
  if (Column->IsString()) Column->SetLength(ColumnLength(Column));
  Column->SetIsNumeric(IsNumericType(Column->ColType()));
  Column->SetIsBlob(field && field->IsBlob());
  Column->SetIsMemo(field && IsMemoType(field->DataType()));
  // Columns without a field have no visibility of their own and count as visible.
  Column->SetIsVisible(!field || field->Visible());
}

String TQExportColumns::ColumnName(const TQExportColumn* Column, Integer Position) const {
  const TQExportSourceRefs& s = FOwnerSource;
  switch (s.ExportSource) {
    case esDataSet:
    case esDBGrid: {
      // An entry "ID=Key" exports field ID under the name Key, and captions, widths and formats
      // must then be listed under Key. An entry without '=' or with nothing after it falls back to
      // the field's own name. Position is an index into the list, not the column number.
      if (FOwnerExportedFields && Position < FOwnerExportedFields->Count() &&
          !FOwnerExportedFields->ValueFromIndex(Position).empty() &&
          FOwnerExportedFields->Strings(Position).find(u'=') != String::npos)
        return FOwnerExportedFields->ValueFromIndex(Position);
      TField* field = ColumnField(Column);
      return field ? field->FieldName() : String();
    }
    case esListView: return s.ListView->Columns()->Items(Column->Number())->Caption();
    case esStringGrid: return u"Field" + IntToStr(Column->Number());
    case esCustom: return s.CustomSource->Columns()->Items(Column->Number())->ColumnName();
  }
  return String();
}

// Besides returning the type, this stores the field type and, for numeric fields, precision and
// size in the column. ColumnToSQLType and other readers rely on these, so the call is not a mere
// query.
TQExportColType TQExportColumns::ColumnType(TQExportColumn* Column) const {
  const TQExportSourceRefs& s = FOwnerSource;
  const Integer number = Column->Number();
  const String trueText = FOwnerFormats ? FOwnerFormats->BooleanTrue() : u"true";
  const String falseText = FOwnerFormats ? FOwnerFormats->BooleanFalse() : u"false";
  switch (s.ExportSource) {
    case esDataSet:
    case esDBGrid: {
      TField* field = ColumnField(Column);
      if (!field) return ectUnknown;
      Column->SetFieldType(field->DataType());
      const TQExportColType type = FieldTypeToColType(field);
      if (type == ectNumeric) {
        if (auto* bcd = dynamic_cast<TBCDField*>(field)) Column->SetNumPrecision(bcd->Precision());
        Column->SetNumSize(field->Size());
      }
      return type;
    }
    case esListView: {
      if (!FOwnerAutoCalcStrType) return ectString;
      // With no items there is no text to judge by, and the column keeps the type it already has.
      if (s.ListView->Items()->Count() == 0) return Column->ColType();
      TListItem* item = s.ListView->Items()->Item(0);
      // A list item holds its first column as caption and the rest as subitems, so column 3 is
      // subitem 2.
      const String text = number == 0 ? item->Caption() : item->SubItems()->Strings(number - 1);
      return GuessColTypeOfText(text, trueText, falseText);
    }
    case esStringGrid:
      if (!FOwnerAutoCalcStrType) return ectString;
      // The guess rests on one cell, the one in the grid's current row, so the selected row
      // affects the type.
      return GuessColTypeOfText(s.StringGrid->Cells(number, s.StringGrid->Row()), trueText, falseText);
    case esCustom: return s.CustomSource->Columns()->Items(number)->ColumnType();
  }
  return ectUnknown;
}

// An entry in the holder's captions wins over whatever the source offers.
String TQExportColumns::ColumnCaption(const TQExportColumn* Column) const {
  if (Listed(FOwnerCaptions, Column->Name())) return FOwnerCaptions->Values(Column->Name());
  const TQExportSourceRefs& s = FOwnerSource;
  const Integer number = Column->Number();
  switch (s.ExportSource) {
    case esDataSet: return ColumnField(Column)->DisplayLabel();
    case esListView: return s.ListView->Columns()->Items(number)->Caption();
    case esDBGrid: return s.DBGrid->Columns()->Items(number)->Title()->Caption();
    case esStringGrid:
      // A negative caption row yields "ColNo_2" for column 2; otherwise the text is the cell of
      // that row.
      return FOwnerCaptionRow < 0 ? u"ColNo_" + IntToStr(number) : s.StringGrid->Cells(number, FOwnerCaptionRow);
    case esCustom: return s.CustomSource->Columns()->Items(number)->Caption();
  }
  return String();
}

// A width listed by the holder comes first, and one that does not read as a number becomes 0.
// Under automatic widths the others start at 0, since AutoCalcColWidth can only widen.
Integer TQExportColumns::ColumnWidth(const TQExportColumn* Column) const {
  if (Listed(FOwnerColumnsWidth, Column->Name()))
    return StrToIntDef(FOwnerColumnsWidth->Values(Column->Name()), 0);
  if (FOwnerAutoCalcColWidth) return 0;  // the pass over the data decides
  const TQExportSourceRefs& s = FOwnerSource;
  const Integer number = Column->Number();
  switch (s.ExportSource) {
    case esDataSet: {
      TField* field = ColumnField(Column);
      Integer width = field->DisplayWidth();
      const String integerFormat = FOwnerFormats ? FOwnerFormats->IntegerFormat() : DefaultIntegerFormat();
      const String floatFormat = FOwnerFormats ? FOwnerFormats->FloatFormat() : DefaultFloatFormat();
      // Integer and float fields are measured by their byte size and the holder's format instead
      // of the display width. An eight-byte float under "#,##0.00" needs 20 digits, 6 separators
      // and 3 places from the point on, 29 in all.
      switch (field->DataType()) {
        case ftSmallint:
        case ftInteger:
        case ftLargeint: width = DigitsWidth(field->DataSize(), integerFormat); break;
        case ftFloat: width = DigitsWidth(field->DataSize(), floatFormat); break;
        default: break;
      }
      // The limit of 100 holds for data set columns only; listed widths are taken as they are.
      return std::min(width, 100);
    }
    case esListView: return s.ListView->Columns()->Items(number)->Width() / 8;
    case esDBGrid: return TextWidthInCharacters(s.DBGrid->Canvas(), s.DBGrid->Columns()->Items(number)->Width());
    case esStringGrid: return TextWidthInCharacters(s.StringGrid->Canvas(), s.StringGrid->ColWidths(number));
    case esCustom: return s.CustomSource->Columns()->Items(number)->Width();
  }
  return 0;
}

// Without an alignment list everything is aligned left, numbers included. With a list, columns not
// named in it are aligned by type, so the column type must be known.
TQExportColAlign TQExportColumns::ColumnAlign(const TQExportColumn* Column) const {
  if (!FOwnerColumnsAlign) return ecaLeft;
  if (Listed(FOwnerColumnsAlign, Column->Name())) {
    const String value = FOwnerColumnsAlign->Values(Column->Name());
    // Only the first letter counts, in either case: "center" and "C" mean the same. An empty value
    // or another letter means left.
    const Char letter = value.empty() ? 0 : UpperCase(value.substr(0, 1))[0];
    return letter == u'C' ? ecaCenter : letter == u'R' ? ecaRight : ecaLeft;
  }
  if (IsNumericType(Column->ColType())) return ecaRight;
  return Column->ColType() == ectBoolean ? ecaCenter : ecaLeft;
}

// Called for string columns only. The holder's lengths are consulted just for list views and
// string grids, whose cells declare no size; text that is not a number falls back to 255.
Integer TQExportColumns::ColumnLength(const TQExportColumn* Column) const {
  const TQExportSourceRefs& s = FOwnerSource;
  if ((s.ExportSource == esListView || s.ExportSource == esStringGrid) && Listed(FOwnerColumnsLength, Column->Name()))
    return StrToIntDef(FOwnerColumnsLength->Values(Column->Name()), 255);
  switch (s.ExportSource) {
    // The declared field size passes through without the limit of 255 that data grid and custom
    // columns get.
    case esDataSet: return ColumnField(Column)->Size();
    case esListView:
    case esStringGrid: return 255;
    case esDBGrid: {
      TField* field = ColumnField(Column);
      return std::min(field ? field->Size() : 0, 255);
    }
    case esCustom: return std::min(s.CustomSource->Columns()->Items(Column->Number())->Size(), 255);
  }
  return 0;
}

// Uses the settings of the last Fill. Widths only grow, so a second call without a new Fill never
// narrows a column. Columns with a listed width are left alone in both the caption and the data
// step.
void TQExportColumns::AutoCalcColWidth(bool AllowCaptions) {
  auto measured = [this](const TQExportColumn* column) { return !Listed(FOwnerColumnsWidth, column->Name()); };
  if (AllowCaptions)
    for (Integer i = 0; i < Count(); ++i)
      if (measured(GetColumn(i)))
        GetColumn(i)->SetWidth(std::max(GetColumn(i)->Width(), static_cast<Integer>(GetColumn(i)->Caption().size())));

  const TQExportSourceRefs& source = FOwnerSource;
  TBookmark bookmark = GetSourceBookmark(source);
  // Returns the source to its bookmark and frees the bookmark on every way out, including an
  // exception thrown by the holder's event handler. It is declared after the bookmark and is
  // therefore destroyed first, while the bookmark still exists.
  struct TReturn {
    const TQExportSourceRefs& Source;
    TBookmark& Bookmark;
    bool Back = true;
    ~TReturn() {
      if (Back) GotoSourceBookmark(Source, Bookmark);
      FreeSourceBookmark(Source, Bookmark);
    }
  } back{source, bookmark};

  SourceFirst(source);
  if (IsExportSourceEmpty(source)) {
    // An empty source has no record to go back to, so only the freeing of the bookmark remains.
    back.Back = false;
    return;
  }
  FRecordCounter = 0;
  for (Integer i = 0; i < FOwnerSkipRecCount; ++i) SourceNext(source, FRecordCounter);
  // Skipping advances the same counter, so it starts again at 0 and the limit counts measured
  // records only. With 10 skipped and a limit of 5, records 11 to 15 are measured.
  FRecordCounter = 0;
  TQExportFormats ownFormats;  // for a holder without formats of its own
  TQExportFormats& formats = FOwnerFormats ? *FOwnerFormats : ownFormats;
  // An export count of 0 means no limit, so the pass then runs to the end of the source.
  while (!IsSourceEof(source, FOwnerSkipRecCount, FOwnerExportRecCount, FRecordCounter) &&
         (FOwnerExportRecCount == 0 || FRecordCounter < FOwnerExportRecCount)) {
    for (Integer i = 0; i < Count(); ++i) {
      TQExportColumn* column = GetColumn(i);
      if (!measured(column)) continue;
      Variant value;
      String text;
      GetSourceCellValue(source, value, text, FOwnerSkipRecCount, FRecordCounter, i, formats, *this);
      // Normalised before it is measured, because normalising can change the length of the text.
      if (FNormalFunc) text = FNormalFunc(text);
      column->SetWidth(std::max(column->Width(), static_cast<Integer>(text.size())));
    }
    SourceNext(source, FRecordCounter);
    // Raised after the move to the next record, so the handler gets the count of records done
    // while the source already stands further on.
    if (FOwnerOnFetchedRecord) FOwnerOnFetchedRecord(FHolder, FRecordCounter);
    YieldAfterRow(FRecordCounter);
  }
}

// Where names repeat, the first column in order is returned.
Integer TQExportColumns::IndexOfName(const String& AName) const {
  for (Integer i = 0; i < Count(); ++i)
    if (AnsiSameText(GetColumn(i)->Name(), AName)) return i;
  return -1;
}

void TQExportColumns::EmptyTags() {
  for (Integer i = 0; i < Count(); ++i) GetColumn(i)->SetTag(0);
}

bool TQExportColumns::ContainsBLOB() const {
  for (Integer i = 0; i < Count(); ++i)
    if (GetColumn(i)->IsBlob()) return true;
  return false;
}

bool TQExportColumns::ContainsMEMO() const {
  for (Integer i = 0; i < Count(); ++i)
    if (GetColumn(i)->IsMemo()) return true;
  return false;
}

// Index is the position in this collection; ColumnField translates it to the source's number. The
// answer concerns the record the source stands on now.
bool TQExportColumns::GetColumnIsNull(Integer Index) const {
  TField* field = ColumnField(GetColumn(Index));
  return field && field->IsNull();
}

void TQExportColumns::GetColumnData(Integer Index, Variant& Value) const {
  TField* field = ColumnField(GetColumn(Index));
  Value = field ? field->Value() : Variant(String());
}

// ---- Class-less routines ---------------------------------------------------------------------------

TQExportColType FieldTypeToColType(const TField* Field) {
  // Null is accepted here, unlike in FieldTypeToSQLType, which reads the field at once.
  if (!Field) return ectUnknown;
  switch (Field->DataType()) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
    case ftOraClob:
    case ftGuid:
    case ftFixedWideChar:
    case ftWideMemo: return ectString;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftByte: return ectInteger;
    case ftLargeint: return ectBigint;
    case ftBoolean: return ectBoolean;
    case ftFloat: return ectFloat;
    case ftCurrency: return ectCurrency;
    case ftBCD:
    case ftFMTBcd: return ectNumeric;
    case ftDate: return ectDate;
    case ftTime: return ectTime;
    case ftDateTime:
    case ftTimeStamp: return ectDateTime;
    // Field types not named above, such as ftBlob and ftGraphic, become unknown and so get no
    // default format.
    default: return ectUnknown;
  }
}

String FieldTypeToSQLType(const TField* Field) {
  switch (Field->DataType()) {
    case ftString:
    case ftWideString: return Format(u"CHAR(%d)", {Field->Size()});
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBoolean:
    case ftLargeint: return u"INTEGER";
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return u"DOUBLE PRECISION";
    case ftDate:
    case ftTime:
    case ftDateTime: return u"DATE";
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftOraBlob: return u"BLOB";
    case ftOraClob: return u"CLOB";
    default: return u"UNKNOWN";
  }
}

// Serves columns without a field. Text takes its size from the width, and numeric takes precision
// and size, so 10 and 2 give NUMERIC(10,2); these must be set before the call.
String ColumnToSQLType(const TQExportColumn* Column) {
  switch (Column->ColType()) {
    case ectFloat:
    case ectCurrency: return u"DOUBLE PRECISION";
    case ectDate:
    case ectTime:
    case ectDateTime: return u"DATE";
    case ectString: return Format(u"CHAR(%d)", {Column->Width()});
    case ectNumeric: return Format(u"NUMERIC(%d,%d)", {Column->NumPrecision(), Column->NumSize()});
    case ectBoolean:
    case ectUnknown: return String();
    case ectInteger:
    case ectBigint: break;
  }
  return u"INTEGER";
}

String ColTypeName(TQExportColType ColType) {
  switch (ColType) {
    case ectInteger:
    case ectBigint: return u"Integer";
    case ectFloat: return u"Float";
    case ectCurrency: return u"Currency";
    case ectDate: return u"Date";
    case ectTime: return u"Time";
    case ectDateTime: return u"DateTime";
    case ectString: return u"String";
    case ectBoolean: return u"Boolean";
    case ectNumeric: return u"Numeric";
    case ectUnknown: break;
  }
  return u"Unknown";
}

// Since a reference comes back, Default must outlive its use; a temporary passed here would be
// gone after the full expression.
const String& GetColumnFormatOrDefault(const TQExportColumn* Column, const String& Default) {
  return Column->Format().empty() ? Default : Column->Format();
}

// Boolean words are tried first, so with "1" as TrueText a "1" reads as boolean and not as
// integer. Narrow types precede wide ones: "42" is an integer, while "3000000000" exceeds 32 bits
// and becomes a big integer.
TQExportColType GuessColTypeOfText(const String& Text, const String& TrueText, const String& FalseText) {
  if (Text.empty()) return ectString;
  if (AnsiSameText(Text, TrueText) || AnsiSameText(Text, FalseText)) return ectBoolean;
  Integer integer;
  Int64 bigint;
  double number;
  TDateTime moment;
  if (TryStrToInt(Text, integer)) return ectInteger;
  if (TryStrToInt64(Text, bigint)) return ectBigint;
  if (TryStrToFloat(Text, number)) return ectFloat;
  if (!TryStrToDateTime(Text, moment)) return ectString;
  // The whole part of the value counts days and the fraction is the time of day. So 45000.0 is a
  // date, 0.5 a time and 45000.5 both; a date at midnight reads as a plain date.
  if (moment == std::trunc(moment)) return ectDate;
  return std::trunc(moment) == 0 ? ectTime : ectDateTime;
}

}  // namespace QExport4
