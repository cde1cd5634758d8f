/*
 * Converts between the Variants a data set holds for a row and the typed values, text and bytes
 * that callers use. Getters read through RawValue and setters store through PutValue, both of
 * which go to the data set, so a field object holds no row value itself. A typical write runs from
 * SetValue to SetAsString for text, or straight to the typed setter, and ends in PutValue.
 * CreateField picks the class for a column type, TFields owns the fields and keeps their order,
 * and TBlobStream gives stream access to blob contents.
 */
#include "platform/data/Fields.h"

#include <cstring>
#include <optional>

#include "platform/data/DataSet.h"
#include "platform/system/CodePages.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FloatText.h"
#include "platform/system/MathUtils.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace {

// Null and Empty both count as "no value", so a column that was never filled behaves like one that
// stores a null.
bool IsNullValue(const Variant& v) { return VarIsNull(v) || VarIsEmpty(v); }

// Text reads through the text routines so junk raises their conversion errors.
Int64 ToInt64(const Variant& v) {
  if (VarIsStr(v)) return StrToInt64(Trim(VarToStr(v)));
  switch (VarType(v)) {
    // Fractional types are rounded explicitly, so 2.7 becomes 3 when it is assigned to an integer
    // field.
    case varSingle: case varDouble: case varDate: case varCurrency:
      return Round(static_cast<double>(v));
    default:
      return static_cast<Int64>(v);
  }
}

double ToDouble(const Variant& v) {
  if (VarIsStr(v)) return StrToFloat(Trim(VarToStr(v)));
  return static_cast<double>(v);
}

// A typed field's Value: Null or Empty clears it, text goes through SetAsString (its parsing and
// its errors), anything else to `set`, the field's own typed setter.
template <typename Set>
void SetTypedValue(TField& field, const Variant& Value, Set set) {
  if (IsNullValue(Value)) field.Clear();
  else if (VarIsStr(Value)) field.SetAsString(VarToStr(Value));
  else set();
}

// A typed field's text: blank clears the field (nothing to store); other text must parse, or
// `error` is raised with the text and the field's name.
template <typename T>
std::optional<T> ParseFieldText(TField& field, const String& Value, bool (*parse)(const String&, T&),
                                const char16_t* error) {
  String text = Trim(Value);
  // The field is already cleared when nullopt comes back, so the caller must store nothing
  // further. The error below quotes the text as it was given, blanks included.
  if (text.empty()) {
    field.Clear();
    return std::nullopt;
  }
  T v{};
  if (!parse(text, v)) throw EConvertError(error, {Value, field.DisplayName()});
  return v;
}

}  // namespace

// ---- TField -------------------------------------------------------------------------------------

TField::TField(TDataSet* DataSet, const String& FieldName, TFieldType DataType, Integer Size)
    : TComponent(nullptr), FDataSet(DataSet), FFieldName(FieldName), FDataType(DataType), FSize(Size) {}

TField::~TField() = default;

Integer TField::DataSize() const { return 0; }

Integer TField::Index() const { return FIndex; }

// The index is the field's place in the list, which Move clamps to the valid range; the layout
// event then lets the links rebuild their columns.
void TField::SetIndex(Integer Value) {
  FDataSet->FFields.Move(FIndex, Value);
  FDataSet->DataEvent(deLayoutChange, 0);
}

void TField::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  FDataSet->DataEvent(deLayoutChange, 0);
}

// FFieldNo counts from 1 and the data set's columns from 0. Reordering rewrites FIndex but not
// FFieldNo, so a moved field still reads the column it was created for.
const Variant& TField::RawValue() const { return FDataSet->FieldValue(FFieldNo - 1); }

void TField::PutValue(const Variant& Value) { FDataSet->SetFieldValue(const_cast<TField*>(this), Value); }

// The base class refuses nearly every conversion through this error, and a descendant overrides
// the ones it supports. The currency pair is routed through AsFloat and SetAsFloat, so a class
// that supplies those two gets currency access as well.
void TField::AccessError(const String& TypeName) const {
  DatabaseErrorFmt(u"Cannot access field '%s' as type %s", {DisplayName(), TypeName});
}

bool TField::IsNull() const { return IsNullValue(RawValue()); }

Variant TField::Value() const {
  Variant value;
  StoredValueInto(value);
  return value;
}

// Empty is turned into Null here, so callers have one "no value" to test for.
void TField::StoredValueInto(Variant& Out) const {
  const Variant& stored = RawValue();
  if (IsNullValue(stored)) Out = Null();
  else Out = stored;
}

void TField::SetValue(const Variant& Value) { PutValue(IsNullValue(Value) ? Null() : Value); }

String TField::AsString() const { return VarToStr(RawValue()); }
void TField::SetAsString(const String&) { AccessError(u"String"); }
Integer TField::AsInteger() const { AccessError(u"Integer"); }
void TField::SetAsInteger(Integer) { AccessError(u"Integer"); }
Int64 TField::AsLargeInt() const { AccessError(u"LargeInt"); }
void TField::SetAsLargeInt(Int64) { AccessError(u"LargeInt"); }
double TField::AsFloat() const { AccessError(u"Float"); }
void TField::SetAsFloat(double) { AccessError(u"Float"); }
Currency TField::AsCurrency() const { return Currency::FromDouble(AsFloat()); }
void TField::SetAsCurrency(Currency Value) { SetAsFloat(Value.ToDouble()); }
TDateTime TField::AsDateTime() const { AccessError(u"DateTime"); }
void TField::SetAsDateTime(TDateTime) { AccessError(u"DateTime"); }
bool TField::AsBoolean() const { AccessError(u"Boolean"); }
void TField::SetAsBoolean(bool) { AccessError(u"Boolean"); }

// ---- Text ----------------------------------------------------------------------------------------

Integer TStringField::DataSize() const { return Size() + 1; }
Integer TWideStringField::DataSize() const { return (Size() + 1) * 2; }

void TStringField::ValueInto(Variant& Out) const { StoredValueInto(Out); }

void TStringField::SetValue(const Variant& Value) {
  if (IsNullValue(Value)) Clear();
  else PutValue(VarToStr(Value));
}

String TStringField::AsString() const { return IsNull() ? String() : VarToStr(RawValue()); }
void TStringField::SetAsString(const String& Value) { PutValue(Value); }

// A null reads as 0 in the numeric getters and as date 0 in AsDateTime. Stored text that is not a
// number is left for the conversion routine to reject.
Integer TStringField::AsInteger() const { return IsNull() ? 0 : StrToInt(Trim(AsString())); }
void TStringField::SetAsInteger(Integer Value) { SetAsString(IntToStr(Value)); }
Int64 TStringField::AsLargeInt() const { return IsNull() ? 0 : StrToInt64(Trim(AsString())); }
void TStringField::SetAsLargeInt(Int64 Value) { SetAsString(IntToStr(Value)); }
double TStringField::AsFloat() const { return IsNull() ? 0 : StrToFloat(Trim(AsString())); }
void TStringField::SetAsFloat(double Value) { SetAsString(FloatToStr(Value)); }
TDateTime TStringField::AsDateTime() const { return IsNull() ? 0 : StrToDateTime(AsString()); }
void TStringField::SetAsDateTime(TDateTime Value) { SetAsString(DateTimeToStr(Value)); }

// Only the first character counts, in either case: "Yes" and "true" are true, while "1", text with
// a leading blank, and a null are false. TBooleanField follows different rules.
bool TStringField::AsBoolean() const {
  String s = AsString();
  return !s.empty() && (s[0] == u'T' || s[0] == u't' || s[0] == u'Y' || s[0] == u'y');
}
void TStringField::SetAsBoolean(bool Value) { SetAsString(Value ? u"True" : u"False"); }

// ---- Numbers ------------------------------------------------------------------------------------

String TNumericField::DisplayText() const {
  if (IsNull()) return String();
  if (FDisplayFormat.empty()) return AsString();
  return FormatFloat(FDisplayFormat, AsFloat());
}

namespace {

// Raises instead of cutting off the high bits: 3000000000 is an error here, while both ends of the
// Integer range pass.
Integer FitInteger(Int64 value, const TField& field) {
  if (value < INT32_MIN || value > INT32_MAX)
    DatabaseErrorFmt(u"Value %d of field '%s' does not fit an Integer", {value, field.DisplayName()});
  return static_cast<Integer>(value);
}

}  // namespace

Integer TIntegerField::DataSize() const {
  switch (DataType()) {
    case ftSmallint: case ftWord: return 2;
    case ftShortint: case ftByte: return 1;
    case ftLargeint: return 8;
    default: return 4;
  }
}

// The stored value is looked up once: an export reads every cell through here.
Variant TIntegerField::Value() const {
  const Variant& stored = RawValue();
  if (IsNullValue(stored)) return Null();
  const Int64 v = ToInt64(stored);
  // The field's range, not the size of this value, decides the Variant type, so a column hands
  // over the same type in every row. SetAsLargeInt uses the same test when it stores.
  if (MaxValue() > INT32_MAX) return Variant(v);
  return Variant(static_cast<int>(v));
}

void TIntegerField::SetValue(const Variant& Value) {
  // A number takes the path ToInt64, SetAsLargeInt, PutValue, so it is rounded first and
  // range-checked afterwards.
  SetTypedValue(*this, Value, [&] { SetAsLargeInt(ToInt64(Value)); });
}

String TIntegerField::AsString() const { return IsNull() ? String() : IntToStr(AsLargeInt()); }

void TIntegerField::SetAsString(const String& Value) {
  // " 42 " is trimmed and parsed to 42, which must still pass the field's range check; blank text
  // has already cleared the field and skips the setter.
  if (auto v = ParseFieldText<Int64>(*this, Value, TryStrToInt64, u"'%s' is not a valid integer value for field '%s'"))
    SetAsLargeInt(*v);
}

Integer TIntegerField::AsInteger() const { return FitInteger(AsLargeInt(), *this); }
Integer TLargeintField::AsInteger() const { return FitInteger(AsLargeInt(), *this); }

Int64 TIntegerField::AsLargeInt() const {
  const Variant& v = RawValue();
  return IsNullValue(v) ? 0 : ToInt64(v);
}

// The integer setters for text, floats and Variants all end here, which makes this the one place
// where the range is enforced. The check comes before PutValue, so a refused value leaves the
// row's buffer as it was.
void TIntegerField::SetAsLargeInt(Int64 Value) {
  if (Value < MinValue() || Value > MaxValue())
    DatabaseErrorFmt(u"%d is not a valid value for field '%s'. The allowed range is %d to %d",
                     {Value, DisplayName(), MinValue(), MaxValue()});
  if (MaxValue() > INT32_MAX) PutValue(Variant(Value));
  else PutValue(Variant(static_cast<int>(Value)));
}

void TIntegerField::SetAsFloat(double Value) { SetAsLargeInt(Round(Value)); }

Variant TFloatField::Value() const {
  const Variant& stored = RawValue();
  return IsNullValue(stored) ? Null() : Variant(ToDouble(stored));
}

void TFloatField::SetValue(const Variant& Value) {
  SetTypedValue(*this, Value, [&] { SetAsFloat(static_cast<double>(Value)); });
}

double TFloatField::AsFloat() const {
  const Variant& v = RawValue();
  return IsNullValue(v) ? 0 : ToDouble(v);
}

void TFloatField::SetAsFloat(double Value) { PutValue(Variant(Value)); }

String TFloatField::AsString() const {
  // FPrecision is the number of significant digits, not of decimals.
  return IsNull() ? String() : FloatToStrF(AsFloat(), ffGeneral, FPrecision, 0);
}

void TFloatField::SetAsString(const String& Value) {
  if (auto v = ParseFieldText<double>(*this, Value, TryStrToFloat,
                                      u"'%s' is not a valid floating point value for field '%s'"))
    SetAsFloat(*v);
}

// Rounds and then checks the range, so 2.6 reads as 3 and a null as 0.
Integer TFloatField::AsInteger() const { return FitInteger(AsLargeInt(), *this); }
Int64 TFloatField::AsLargeInt() const { return IsNull() ? 0 : Round(AsFloat()); }

// An explicit display format wins over the currency flag, and plain AsString is the last resort; a
// null shows as blank whatever the format.
String TFloatField::DisplayText() const {
  if (IsNull()) return String();
  if (!DisplayFormat().empty()) return FormatFloat(DisplayFormat(), AsFloat());
  if (FCurrency) return FloatToStrF(AsFloat(), ffCurrency, FPrecision, FormatSettings.CurrencyDecimals);
  return AsString();
}

Variant TBCDField::Value() const { return IsNull() ? Null() : Variant(AsCurrency()); }

void TBCDField::SetValue(const Variant& Value) {
  SetTypedValue(*this, Value, [&] { SetAsCurrency(static_cast<Currency>(Value)); });
}

// Stored text is parsed as a floating point number first; other types use the Variant's own
// currency conversion.
Currency TBCDField::AsCurrency() const {
  const Variant& v = RawValue();
  if (IsNullValue(v)) return Currency();
  if (VarIsStr(v)) return Currency::FromDouble(ToDouble(v));
  return static_cast<Currency>(v);
}

void TBCDField::SetAsCurrency(Currency Value) { PutValue(Variant(Value)); }

String TBCDField::AsString() const { return IsNull() ? String() : CurrToStr(AsCurrency()); }

void TBCDField::SetAsString(const String& Value) {
  if (auto v = ParseFieldText<double>(*this, Value, TryStrToFloat,
                                      u"'%s' is not a valid floating point value for field '%s'"))
    SetAsFloat(*v);
}

Integer TBCDField::AsInteger() const { return FitInteger(AsLargeInt(), *this); }
Int64 TBCDField::AsLargeInt() const { return IsNull() ? 0 : Round(AsCurrency().ToDouble()); }

// ---- Boolean ------------------------------------------------------------------------------------

Variant TBooleanField::Value() const { return IsNull() ? Null() : Variant(AsBoolean()); }

void TBooleanField::SetValue(const Variant& Value) {
  SetTypedValue(*this, Value, [&] { SetAsBoolean(static_cast<bool>(Value)); });
}

bool TBooleanField::AsBoolean() const {
  const Variant& v = RawValue();
  if (IsNullValue(v)) return false;
  if (VarIsStr(v)) {
    String s = Trim(VarToStr(v));
    Int64 n = 0;
    // Numeric text is decided here, before any word is compared: "0" is false and "2" is true.
    // Text that is neither a number nor one of the words below reads as false without an error,
    // whereas SetAsString raises for it.
    if (TryStrToInt64(s, n)) return n != 0;
    return SameText(s, FTrueText) || SameText(s, u"True") || SameText(s, u"T") || SameText(s, u"Y") ||
           SameText(s, u"Yes");
  }
  return static_cast<bool>(v);
}

void TBooleanField::SetAsBoolean(bool Value) { PutValue(Variant(Value)); }

String TBooleanField::AsString() const {
  if (IsNull()) return String();
  return AsBoolean() ? FTrueText : FFalseText;
}

// Accepts any leading part of a word, ignoring case, so "y" stores true and "fal" stores false.
// Text longer than the word does not match it: "Truex" is an error.
void TBooleanField::SetAsString(const String& Value) {
  String text = Trim(Value);
  if (text.empty()) {
    Clear();
    return;
  }
  auto starts = [&](const String& word) { return !word.empty() && SameText(LeftUnits(word, static_cast<int>(text.size())), text); };
  // The true side is tried first and wins when a prefix fits both: with display values "Open;Off",
  // typing "o" stores true.
  if (starts(FTrueText) || starts(u"True") || starts(u"Yes") || text == u"1") SetAsBoolean(true);
  else if (starts(FFalseText) || starts(u"False") || starts(u"No") || text == u"0") SetAsBoolean(false);
  else throw EConvertError(u"'%s' is not a valid boolean value for field '%s'", {Value, DisplayName()});
}

// Splits at the first semicolon: "Paid;Due" shows Paid and Due, and in "a;b;c" the false text is
// "b;c". Without a semicolon the false text is empty, so a false value shows as blank, just like a
// null. An empty setting restores True and False.
void TBooleanField::SetDisplayValues(const String& Value) {
  FDisplayValues = Value;
  std::size_t sep = Value.find(u';');
  if (Value.empty()) {
    FTrueText = u"True";
    FFalseText = u"False";
  } else if (sep == String::npos) {
    FTrueText = Value;
    FFalseText.clear();
  } else {
    FTrueText = Value.substr(0, sep);
    FFalseText = Value.substr(sep + 1);
  }
}

// The longer of the two texts, so the default pair gives 5.
Integer TBooleanField::DefaultWidth() const {
  return static_cast<Integer>(std::max(FTrueText.size(), FFalseText.size()));
}

// ---- Dates --------------------------------------------------------------------------------------

Variant TDateTimeField::Value() const { return IsNull() ? Null() : Variant::FromDateTime(AsDateTime()); }

void TDateTimeField::SetValue(const Variant& Value) {
  // A value that is not text is read as a double and taken as a TDateTime.
  SetTypedValue(*this, Value, [&] { SetAsDateTime(static_cast<double>(Value)); });
}

TDateTime TDateTimeField::AsDateTime() const {
  const Variant& v = RawValue();
  if (IsNullValue(v)) return 0;
  if (VarIsStr(v)) return StrToDateTime(VarToStr(v));
  return static_cast<double>(v);
}

// Stored as a date Variant and not as a bare double, so the value keeps its date type when it is
// read as a Variant.
void TDateTimeField::SetAsDateTime(TDateTime Value) { PutValue(Variant::FromDateTime(Value)); }

String TDateTimeField::AsString() const {
  if (IsNull()) return String();
  TDateTime v = AsDateTime();
  // The column type selects which part is shown, without changing the stored value.
  if (DataType() == ftDate) return DateToStr(v);
  if (DataType() == ftTime) return TimeToStr(v);
  return DateTimeToStr(v);
}

// Date-only and time-only columns are parsed by the same StrToDateTime as full ones; blank text
// clears the field.
void TDateTimeField::SetAsString(const String& Value) {
  if (Trim(Value).empty()) Clear();
  else SetAsDateTime(StrToDateTime(Value));
}

String TDateTimeField::DisplayText() const {
  if (IsNull()) return String();
  if (FDisplayFormat.empty()) return AsString();
  return FormatDateTime(FDisplayFormat, AsDateTime());
}

// ---- Bytes and blobs ----------------------------------------------------------------------------

namespace {

// The bytes of a byte array or an AnsiString; text as UTF-8, as SQLite hands text to a blob.
AnsiString BytesOf(const Variant& v) {
  if (IsNullValue(v)) return AnsiString();
  if (VarType(v) == varString) return static_cast<AnsiString>(v);
  if (VarIsArray(v)) {
    // Locking needs a Variant that can be modified, hence the copy. The length comes from the
    // bounds, so 0 to 3 gives 4 bytes, and an array without elements returns before it is locked.
    Variant copy = v;
    Integer n = VarArrayHighBound(copy, 1) - VarArrayLowBound(copy, 1) + 1;
    if (n <= 0) return AnsiString();
    const char* p = static_cast<const char*>(VarArrayLock(copy));
    AnsiString bytes(p, p + n);
    VarArrayUnlock(copy);
    return bytes;
  }
  return UTF8Encode(VarToStr(v));
}

}  // namespace

AnsiString TBinaryField::AsBytes() const { return BytesOf(RawValue()); }

void TBinaryField::SetAsBytes(const AnsiString& Value) { PutValue(Variant(Value)); }

Variant TBinaryField::Value() const {
  if (IsNull()) return Null();
  AnsiString bytes = AsBytes();
  // Three bytes give the bounds 0 to 2. An empty value that is not null gives 0 to -1, an array
  // without elements, which BytesOf turns back into no bytes; this keeps empty distinct from null.
  Variant array = VarArrayCreate({0, static_cast<Integer>(bytes.size()) - 1}, varByte);
  if (!bytes.empty()) {
    std::memcpy(VarArrayLock(array), bytes.data(), bytes.size());
    VarArrayUnlock(array);
  }
  return array;
}

// Byte arrays and AnsiStrings are stored byte for byte. Other values become text and pass through
// SetAsString, which encodes them in the ANSI code page, so characters outside that page are not
// preserved.
void TBinaryField::SetValue(const Variant& Value) {
  if (IsNullValue(Value)) {
    Clear();
  } else if (VarIsArray(Value) || VarType(Value) == varString) {
    SetAsBytes(BytesOf(Value));
  } else {
    SetAsString(VarToStr(Value));
  }
}

String TBinaryField::AsString() const { return CodePageToString(AsBytes(), CP_ACP); }
void TBinaryField::SetAsString(const String& Value) { SetAsBytes(StringToAnsi(Value)); }

// Writes at the stream's current position and leaves the stream untouched when there are no bytes.
void TBlobField::SaveToStream(TStream& Stream) const {
  AnsiString bytes = BlobBytes();
  if (!bytes.empty()) Stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

// Rewinds first, so the whole stream is loaded wherever its position was. An empty stream still
// reaches SetBlobBytes, with no bytes, and does not go through Clear.
void TBlobField::LoadFromStream(TStream& Stream) {
  Stream.SetPosition(0);
  AnsiString bytes(static_cast<std::size_t>(Stream.Size()), '\0');
  if (!bytes.empty()) Stream.ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  SetBlobBytes(bytes);
}

String TBlobField::DisplayText() const {
  String name;
  switch (DataType()) {
    case ftMemo: case ftFmtMemo: case ftOraClob: name = u"MEMO"; break;
    case ftWideMemo: name = u"WIDEMEMO"; break;
    case ftGraphic: name = u"GRAPHIC"; break;
    default: name = u"BLOB"; break;
  }
  // Case tells the two apart without showing the contents: "(MEMO)" holds a value and "(memo)" is
  // null.
  return u"(" + (IsNull() ? LowerCase(name) : name) + u")";
}

Variant TMemoField::Value() const { return IsNull() ? Null() : Variant(AsString()); }

void TMemoField::SetValue(const Variant& Value) {
  if (IsNullValue(Value)) Clear();
  else if (VarType(Value) == varString) SetBlobBytes(static_cast<AnsiString>(Value));
  else SetAsString(VarToStr(Value));
}

// The row may hold the memo as text or as an AnsiString; the latter is decoded with the ANSI code
// page.
String TMemoField::AsString() const {
  const Variant& v = RawValue();
  if (IsNullValue(v)) return String();
  if (VarType(v) == varString) return CodePageToString(static_cast<AnsiString>(v), CP_ACP);
  return VarToStr(v);
}

void TMemoField::SetAsString(const String& Value) { PutValue(Value); }

// A wide memo is laid out as UTF-16 with the low byte first, so "A" becomes the bytes 41 00 in
// hex; the other memo types use the ANSI code page. SetBlobBytes must stay the exact reverse.
AnsiString TMemoField::BlobBytes() const {
  String text = AsString();
  if (DataType() != ftWideMemo) return StringToAnsi(text);
  AnsiString bytes;
  bytes.reserve(text.size() * 2);
  for (Char c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

void TMemoField::SetBlobBytes(const AnsiString& Bytes) {
  if (DataType() != ftWideMemo) {
    SetAsString(CodePageToString(Bytes, CP_ACP));
    return;
  }
  String text;
  // Takes whole pairs only, so 5 bytes give 2 characters and the last byte is dropped. The casts
  // to Byte keep values from 80 hex upwards from being sign-extended into the other half of the
  // character.
  for (std::size_t i = 0; i + 1 < Bytes.size(); i += 2)
    text += static_cast<Char>(static_cast<Byte>(Bytes[i]) | (static_cast<Byte>(Bytes[i + 1]) << 8));
  SetAsString(text);
}

// ---- Creation and blob streams ------------------------------------------------------------------

std::unique_ptr<TField> CreateField(TDataSet* DataSet, const String& FieldName, TFieldType DataType,
                                    Integer Size, Integer Precision) {
  // The caller owns the result, and TFields::Add then takes it over. Related column types share a
  // class and pass their own DataType along, which the class uses later to tell them apart.
  switch (DataType) {
    case ftString: case ftFixedChar: case ftGuid:
      return std::make_unique<TStringField>(DataSet, FieldName, Size, DataType);
    case ftWideString: case ftFixedWideChar:
      return std::make_unique<TWideStringField>(DataSet, FieldName, Size, DataType);
    case ftSmallint: return std::make_unique<TSmallintField>(DataSet, FieldName);
    case ftWord: return std::make_unique<TWordField>(DataSet, FieldName);
    case ftInteger: return std::make_unique<TIntegerField>(DataSet, FieldName);
    case ftAutoInc: return std::make_unique<TAutoIncField>(DataSet, FieldName);
    case ftLargeint: return std::make_unique<TLargeintField>(DataSet, FieldName);
    case ftFloat: case ftExtended: {
      auto field = std::make_unique<TFloatField>(DataSet, FieldName, DataType);
      // A precision of 0 means none was given and keeps the class default.
      if (Precision > 0) field->SetPrecision(Precision);
      return field;
    }
    case ftCurrency: return std::make_unique<TCurrencyField>(DataSet, FieldName);
    case ftBCD: case ftFMTBcd: return std::make_unique<TBCDField>(DataSet, FieldName, Size, Precision, DataType);
    case ftBoolean: return std::make_unique<TBooleanField>(DataSet, FieldName);
    case ftDate: return std::make_unique<TDateField>(DataSet, FieldName);
    case ftTime: return std::make_unique<TTimeField>(DataSet, FieldName);
    case ftDateTime: case ftTimeStamp: return std::make_unique<TDateTimeField>(DataSet, FieldName, DataType);
    case ftBytes: return std::make_unique<TBytesField>(DataSet, FieldName, Size);
    case ftVarBytes: return std::make_unique<TVarBytesField>(DataSet, FieldName, Size);
    case ftBlob: case ftTypedBinary: case ftOraBlob: return std::make_unique<TBlobField>(DataSet, FieldName, DataType);
    case ftGraphic: return std::make_unique<TGraphicField>(DataSet, FieldName);
    case ftMemo: case ftFmtMemo: case ftOraClob: return std::make_unique<TMemoField>(DataSet, FieldName, DataType);
    case ftWideMemo: return std::make_unique<TWideMemoField>(DataSet, FieldName);
    default:
      // Types without a field class, such as ftCursor, stop here with the column's name, so no
      // column is dropped silently.
      DatabaseErrorFmt(u"Field '%s' has an unsupported type %s", {FieldName, FieldTypeName(DataType)});
  }
}

namespace {

// The bytes of a blob field as a memory stream; a writing stream stores them back when freed.
class TBlobStream : public TMemoryStream {
public:
  // State and read-only checks happen here, so a writer fails when it asks for the stream and not
  // when it frees it. A stream opened with bmWrite starts empty, while the other modes load the
  // present contents and rewind to the start.
  TBlobStream(TBlobField* field, TBlobStreamMode mode) : FField(field), FMode(mode) {
    if (mode != bmRead) {
      TDataSetState state = field->DataSet()->State();
      if (state != dsEdit && state != dsInsert) DatabaseError(u"Dataset not in edit or insert mode", field->DataSet());
      if (field->ReadOnly()) DatabaseErrorFmt(u"Field '%s' cannot be modified", {field->DisplayName()});
    }
    if (mode != bmWrite) {
      AnsiString bytes = FBytes();
      if (!bytes.empty()) WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
      SetPosition(0);
    }
  }
  // The field gets the bytes only at this point, so a writing stream must be freed before Post, or
  // the post goes out without them. The field has to outlive the stream. Freeing a bmWrite stream
  // that was never written to replaces the contents with nothing.
  ~TBlobStream() override {
    if (FMode != bmRead) FField->LoadFromStream(*this);
  }

private:
  // Goes through SaveToStream so that a memo delivers its text in the same byte form that
  // LoadFromStream expects back.
  AnsiString FBytes() const {
    TMemoryStream out;
    FField->SaveToStream(out);
    return AnsiString(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()));
  }
  TBlobField* FField;
  TBlobStreamMode FMode;
};

}  // namespace

// The caller owns the stream, and freeing it is what completes a write. Memo fields qualify too,
// as they are handled as blob fields.
std::unique_ptr<TStream> CreateBlobStream(TField* Field, TBlobStreamMode Mode) {
  auto* blob = dynamic_cast<TBlobField*>(Field);
  if (!blob) DatabaseErrorFmt(u"Field '%s' is not a blob field", {Field->DisplayName()});
  return std::make_unique<TBlobStream>(blob, Mode);
}

// ---- TFields ------------------------------------------------------------------------------------

TField* TFields::Fields(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
  return FList[Index].get();
}

// A linear search that ignores case. If two fields share a name, the one earlier in the current
// order is found, so moving fields can change the answer.
TField* TFields::FindField(const String& FieldName) const {
  for (const auto& field : FList)
    if (AnsiSameText(field->FieldName(), FieldName)) return field.get();
  return nullptr;
}

// For callers that need the field to exist: it never returns null but raises an error prefixed
// with the data set's name, if it has one.
TField* TFields::FieldByName(const String& FieldName) const {
  TField* field = FindField(FieldName);
  if (!field) DatabaseErrorFmt(u"Field '%s' not found", {FieldName}, FDataSet);
  return field;
}

void TFields::Add(std::unique_ptr<TField> Field) {
  // Count before the push is the new field's position.
  Field->FIndex = Count();
  FList.push_back(std::move(Field));
}

// Destroys the fields, so TField pointers obtained earlier are no longer valid.
void TFields::Clear() { FList.clear(); }

// NewIndex is the position after the move: taking A in A, B, C, D from 0 to 2 gives B, C, A, D.
// Targets out of range go to the nearest end. Only the owning pointers move, so TField pointers
// held elsewhere stay valid.
void TFields::Move(Integer CurIndex, Integer NewIndex) {
  if (NewIndex < 0) NewIndex = 0;
  if (NewIndex >= Count()) NewIndex = Count() - 1;
  if (CurIndex == NewIndex) return;
  auto field = std::move(FList[CurIndex]);
  FList.erase(FList.begin() + CurIndex);
  FList.insert(FList.begin() + NewIndex, std::move(field));
  // Every field between the two positions has shifted, so all are renumbered to keep FIndex equal
  // to the place in the list, which SetIndex relies on for its next move.
  for (std::size_t i = 0; i < FList.size(); ++i) FList[i]->FIndex = static_cast<Integer>(i);
}
