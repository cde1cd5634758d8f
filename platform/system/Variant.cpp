#include "platform/system/Variant.h"

#include <cmath>
#include <limits>

#include "platform/system/CodePages.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"
#include "platform/system/Utf8Append.h"
#include "platform/system/VariantInPlace.h"

// The array behind a variant of type varArray | element type.
struct TVarArrayData {
  // The high bound is derived as Low + Count - 1. A dimension from -5 to 5 is kept as Low -5 and
  // Count 11, and an empty one has Count 0.
  struct Bound {
    Integer Low;
    Integer Count;
  };
  TVarType ElementType;
  // Dimension 1 comes first. The product of the Count values is the number of elements in Items or
  // Bytes, which FlatIndex relies on to stay in range.
  std::vector<Bound> Bounds;
  std::vector<Variant> Items;  // every element type but varByte
  std::vector<Byte> Bytes;     // varByte elements, kept contiguous for VarArrayLock
};

// Private access for the free functions of this file.
struct TVariantAccess {
  // Sets the type code only. That completes a Null, but for a type with data the caller must fill
  // the matching slot next.
  static Variant Make(TVarType type) {
    Variant v;
    v.FType = type;
    return v;
  }
  // The accessors do not check the type code, so the caller must look at VType first and know how
  // that type uses the slot.
  static Int64& Int(Variant& v) { return v.FInt; }
  static Int64 Int(const Variant& v) { return v.FInt; }
  static double Float(const Variant& v) { return v.FFloat; }
  static double& Float(Variant& v) { return v.FFloat; }
  static const String& Text(const Variant& v) { return v.FText; }
  static const AnsiString& Ansi(const Variant& v) { return v.FAnsi; }
  // Null when the value is no array. A const Variant still gives a modifiable array here, because
  // constness does not pass through the owning pointer.
  static TVarArrayData* Array(const Variant& v) { return v.FArray.get(); }
  // Works on the existing FText instead of assigning a fresh Variant, so its storage can be
  // reused. The other slots are then cleared by hand to keep unused ones at their defaults.
  static void SetUTF8Text(Variant& v, std::string_view utf8) {
    AssignUTF8(v.FText, utf8);
    v.FAnsi.clear();
    v.FArray.reset();
    v.FType = varUString;
    v.FInt = 0;
    v.FFloat = 0;
  }
  static void SetArray(Variant& v, std::unique_ptr<TVarArrayData> array) {
    // The element type has to be read before the next line moves the array away.
    v.FType = static_cast<TVarType>(varArray | array->ElementType);
    v.FArray = std::move(array);
  }
};

namespace {

using A = TVariantAccess;

Variant MakeInt(TVarType type, Int64 value) {
  Variant v = A::Make(type);
  A::Int(v) = value;
  return v;
}

Variant MakeFloat(TVarType type, double value) {
  Variant v = A::Make(type);
  A::Float(v) = value;
  return v;
}

// Being noreturn, this can end a switch branch in a function that must return a value.
[[noreturn]] void CastError(TVarType from, TVarType to) {
  throw EVariantTypeCastError(u"Could not convert variant of type (%s) into type (%s)",
                              {VarTypeAsText(from), VarTypeAsText(to)});
}

[[noreturn]] void OverflowError() { throw EVariantOverflowError(u"Variant overflow"); }

[[noreturn]] void BadIndexError() {
  throw EVariantBadIndexError(u"Variant or safe array index out of bounds");
}

bool IsIntegerType(TVarType t) {
  switch (t) {
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varUInt64: case varBoolean:
      return true;
    default:
      return false;
  }
}

bool IsStringType(TVarType t) { return t == varOleStr || t == varUString || t == varString; }

// The range each integer type holds.
bool FitsType(TVarType t, Int64 value) {
  switch (t) {
    case varShortInt: return value >= -128 && value <= 127;
    case varByte: return value >= 0 && value <= 255;
    case varSmallint: return value >= -32768 && value <= 32767;
    case varWord: return value >= 0 && value <= 65535;
    case varInteger: return value >= INT32_MIN && value <= INT32_MAX;
    case varLongWord: return value >= 0 && value <= static_cast<Int64>(UINT32_MAX);
    // The value arrives as a signed Int64, so only the sign needs checking. ToInt64 has already
    // raised for UInt64 values of 2^63 and above.
    case varUInt64: return value >= 0;
    default: return true;
  }
}

// Meant for the string types only: varString is converted from its bytes, while varOleStr and
// varUString share FText.
String TextOf(const Variant& v) {
  return v.VType() == varString ? AnsiToString(A::Ansi(v)) : A::Text(v);
}

// Floats become integers by rounding halves to even, as the FPU does.
Int64 RoundToInt64(double value, TVarType from, TVarType to) {
  // NaN is reported as a failed conversion, not as an overflow. Infinities pass this test and fail
  // the range check below.
  if (std::isnan(value)) CastError(from, to);
  double rounded = std::nearbyint(value);
  // Both limits are exact doubles, -2^63 and 2^63. The upper one is excluded because it is one
  // more than an Int64 can hold, and the cast below is undefined outside the range.
  if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) OverflowError();
  return static_cast<Int64>(rounded);
}

double TextToDouble(const Variant& v, TVarType to) {
  double result = 0;
  if (!TryStrToFloat(TextOf(v), result)) CastError(v.VType(), to);
  return result;
}

// Gives the full Int64 range; narrower targets are checked afterwards by the caller with FitsType.
// The parameter to only names the target in error messages. Null and arrays reach the default
// branch and raise.
Int64 ToInt64(const Variant& v, TVarType to) {
  TVarType t = v.VType();
  switch (t) {
    case varEmpty: return 0;
    case varBoolean: return A::Int(v) ? -1 : 0;
    case varUInt64:
      // UInt64 is stored as its bits, so a negative FInt means a value of 2^63 or more.
      if (A::Int(v) < 0) OverflowError();
      return A::Int(v);
    case varSingle: case varDouble: case varDate:
      return RoundToInt64(A::Float(v), t, to);
    // Currency is stored times 10000: a stored 25000 is 2.5, which rounds to 2.
    case varCurrency: return RoundToInt64(static_cast<double>(A::Int(v)) / 10000.0, t, to);
    case varOleStr: case varUString: case varString: {
      Int64 result = 0;
      // Whole numbers are parsed as integers first because a double is exact only up to 2^53:
      // 9007199254740993 would otherwise lose its last digit. Other numeric text goes through
      // double and is rounded.
      if (TryStrToInt64(TextOf(v), result)) return result;
      return RoundToInt64(TextToDouble(v, to), t, to);
    }
    default:
      if (IsIntegerType(t)) return A::Int(v);
      CastError(t, to);
  }
}

double ToDouble(const Variant& v, TVarType to) {
  TVarType t = v.VType();
  switch (t) {
    case varEmpty: return 0;
    case varBoolean: return A::Int(v) ? -1 : 0;
    // The cast through UInt64 makes bits with the top bit set a large positive number instead of a
    // negative one.
    case varUInt64: return static_cast<double>(static_cast<UInt64>(A::Int(v)));
    case varSingle: case varDouble: case varDate: return A::Float(v);
    case varCurrency: return static_cast<double>(A::Int(v)) / 10000.0;
    case varOleStr: case varUString: case varString: {
      // For a date target, text must parse as a date and time; it is not tried as a plain number.
      if (to == varDate) {
        TDateTime result = 0;
        if (TryStrToDateTime(TextOf(v), result)) return result;
        CastError(t, to);
      }
      return TextToDouble(v, to);
    }
    default:
      if (IsIntegerType(t)) return static_cast<double>(A::Int(v));
      CastError(t, to);
  }
}

// Text is tried as the words True and False first, then as a number, where nonzero is true. Text
// that is neither raises, as do Null and arrays.
bool ToBoolean(const Variant& v) {
  TVarType t = v.VType();
  if (IsStringType(t)) {
    String text = TextOf(v);
    if (SameText(text, u"True")) return true;
    if (SameText(text, u"False")) return false;
    double number = 0;
    if (TryStrToFloat(text, number)) return number != 0;
    CastError(t, varBoolean);
  }
  if (t == varSingle || t == varDouble || t == varDate) return A::Float(v) != 0;
  // Empty gives false because its FInt is kept at 0. Currency needs no scaling here, since the
  // scaled value is zero exactly when the amount is.
  if (t == varEmpty || t == varCurrency || IsIntegerType(t)) return A::Int(v) != 0;
  CastError(t, varBoolean);
}

Currency ToCurrency(const Variant& v) {
  // Currency and text sources avoid the trip through double, which could lose digits of a large
  // amount.
  if (v.VType() == varCurrency) return Currency::FromScaled(A::Int(v));
  if (IsStringType(v.VType())) {
    Currency result;
    if (!TryStrToCurr(TextOf(v), result)) CastError(v.VType(), varCurrency);
    return result;
  }
  double value = ToDouble(v, varCurrency);
  // The limit is the largest Int64 divided by 10000. Written as a negated comparison, the test
  // also rejects NaN.
  if (!(std::fabs(value) <= 922337203685477.5807)) OverflowError();
  return Currency::FromDouble(value);
}

String ToText(const Variant& v, TVarType to) {
  TVarType t = v.VType();
  switch (t) {
    case varEmpty: return String();
    case varBoolean: return A::Int(v) ? u"True" : u"False";
    case varUInt64: return UIntToStr(static_cast<UInt64>(A::Int(v)));
    case varSingle: case varDouble: return FloatToStr(A::Float(v));
    case varDate: return DateTimeToStr(A::Float(v));
    case varCurrency: return CurrToStr(Currency::FromScaled(A::Int(v)));
    case varOleStr: case varUString: case varString: return TextOf(v);
    default:
      if (IsIntegerType(t)) return IntToStr(A::Int(v));
      CastError(t, to);
  }
}

// Element types an array may hold, and the value a new element starts with.
bool IsArrayElementType(TVarType t) {
  // varString and varUString are not accepted, so text in a typed array is held as varOleStr.
  return t == varVariant || t == varOleStr || t == varCurrency || t == varDate || t == varSingle ||
         t == varDouble || IsIntegerType(t);
}

Variant EmptyElement(TVarType t) {
  if (t == varVariant) return Variant();
  if (t == varOleStr) return Variant::FromOleStr(String());
  // Converting an integer 0 gives each remaining type its own zero: False for Boolean, date value
  // 0 for varDate.
  return VarAsType(Variant(0), t);
}

TVarArrayData& ArrayOf(const Variant& v) {
  TVarArrayData* array = A::Array(v);
  if (!array) throw EVariantInvalidArgError(u"Variant is not an array");
  return *array;
}

// Position of an element, the first index varying fastest.
std::size_t FlatIndex(const TVarArrayData& array, std::initializer_list<Integer> indices) {
  if (indices.size() != array.Bounds.size()) BadIndexError();
  std::size_t flat = 0;
  // The stride is the product of the counts of the earlier dimensions. With bounds {1, 2, -5, 5},
  // index (2, -3) has offsets 1 and 2 and strides 1 and 2, giving position 1 + 4 = 5.
  std::size_t stride = 1;
  auto bound = array.Bounds.begin();
  for (Integer index : indices) {
    // Widened first, since the difference of two Integers may not fit an Integer.
    Int64 offset = static_cast<Int64>(index) - bound->Low;
    if (offset < 0 || offset >= bound->Count) BadIndexError();
    flat += static_cast<std::size_t>(offset) * stride;
    stride *= static_cast<std::size_t>(bound->Count);
    ++bound;
  }
  return flat;
}

// The reference points into the array held by v, so it must not outlive that array. A value that
// is no array raises before dim is checked.
const TVarArrayData::Bound& BoundOf(const Variant& v, Integer dim) {
  const TVarArrayData& array = ArrayOf(v);
  if (dim < 1 || dim > static_cast<Integer>(array.Bounds.size())) BadIndexError();
  return array.Bounds[static_cast<std::size_t>(dim - 1)];
}

// An integral value widened so UInt64 and negative values compare without wrapping.
__int128 Integral(const Variant& v) {
  // The bits are read directly because ToInt64 raises for values of 2^63 and above.
  if (v.VType() == varUInt64) return static_cast<UInt64>(A::Int(v));
  return ToInt64(v, varInt64);
}

// -1, 0 or 1 for two values that are neither Null nor arrays.
int CompareValues(const Variant& a, const Variant& b) {
  TVarType ta = a.VType();
  TVarType tb = b.VType();
  auto order = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
  // Empty takes the side of its partner: it is text only next to text. Two Empty values fall
  // through and compare as integers 0 and 0.
  bool textA = IsStringType(ta) || (ta == varEmpty && IsStringType(tb));
  bool textB = IsStringType(tb) || (tb == varEmpty && IsStringType(ta));
  auto asText = [&] { return order(ToText(a, varUString), ToText(b, varUString)); };
  // Two texts never compare as numbers, so "10" orders before "9". Past this line at most one side
  // is text.
  if (textA && textB) return asText();
  // Text next to a number is read as a number; text that is none compares as text, so a
  // comparison never fails on what a user typed.
  if (IsStringType(ta) || IsStringType(tb)) {
    double number = 0;
    // The parsed number is only a probe; the conversion itself happens in the last line. A Boolean
    // True equals the text "True" here, because that text is no number and both sides become text.
    if (!TryStrToFloat(TextOf(IsStringType(ta) ? a : b), number)) return asText();
  }
  // Booleans order False before True between themselves; next to numbers they count -1 and 0.
  if (ta == varBoolean && tb == varBoolean) return order(A::Int(a) != 0, A::Int(b) != 0);
  bool integralA = ta == varEmpty || IsIntegerType(ta);
  bool integralB = tb == varEmpty || IsIntegerType(tb);
  // Integers compare exactly and not through double, so 2^53 and 2^53 + 1 stay distinct. Currency,
  // floats, dates and numeric text use double below.
  if (integralA && integralB) return order(Integral(a), Integral(b));
  return order(ToDouble(a, varDouble), ToDouble(b, varDouble));
}

}  // namespace

// ---- Variant ----

Variant::Variant() = default;
// Each constructor fills the slot of its type and leaves the others at the defaults declared in
// the class. True is stored as 1 and becomes -1 only on conversion to a number.
Variant::Variant(bool value) : FType(varBoolean), FInt(value ? 1 : 0) {}
Variant::Variant(signed char value) : FType(varShortInt), FInt(value) {}
Variant::Variant(unsigned char value) : FType(varByte), FInt(value) {}
Variant::Variant(short value) : FType(varSmallint), FInt(value) {}
Variant::Variant(unsigned short value) : FType(varWord), FInt(value) {}
Variant::Variant(int value) : FType(varInteger), FInt(value) {}
Variant::Variant(unsigned value) : FType(varLongWord), FInt(value) {}
Variant::Variant(long value) : FType(varInt64), FInt(value) {}
Variant::Variant(unsigned long value) : FType(varUInt64), FInt(static_cast<Int64>(value)) {}
Variant::Variant(long long value) : FType(varInt64), FInt(value) {}
Variant::Variant(unsigned long long value) : FType(varUInt64), FInt(static_cast<Int64>(value)) {}
Variant::Variant(float value) : FType(varSingle), FFloat(value) {}
Variant::Variant(double value) : FType(varDouble), FFloat(value) {}
Variant::Variant(long double value) : FType(varDouble), FFloat(static_cast<double>(value)) {}
Variant::Variant(Currency value) : FType(varCurrency), FInt(value.Scaled) {}
Variant::Variant(char16_t value) : FType(varUString), FText(1, value) {}
Variant::Variant(char value) : FType(varString), FAnsi(1, value) {}
Variant::Variant(const String& value) : FType(varUString), FText(value) {}
// A null pointer gives an empty text, not Null or Empty.
Variant::Variant(const char16_t* value) : FType(varUString), FText(value ? value : u"") {}
Variant::Variant(const AnsiString& value) : FType(varString), FAnsi(value) {}
Variant::Variant(const char* value) : FType(varString), FAnsi(value ? value : "") {}

// Arrays are values: a copy owns its own elements.
Variant::Variant(const Variant& other)
    : FType(other.FType), FInt(other.FInt), FFloat(other.FFloat), FText(other.FText),
      FAnsi(other.FAnsi),
      FArray(other.FArray ? std::make_unique<TVarArrayData>(*other.FArray) : nullptr) {}

Variant::Variant(Variant&& other) noexcept
    : FType(other.FType), FInt(other.FInt), FFloat(other.FFloat), FText(std::move(other.FText)),
      FAnsi(std::move(other.FAnsi)), FArray(std::move(other.FArray)) {
  // Without this the source would keep its type code while its text or array is gone, for instance
  // an array code with no array behind it.
  other.Reset();
}

// Member by member, so a text assigned over a text reuses its storage: data sets and exporters
// assign a value per cell.
Variant& Variant::operator=(const Variant& other) {
  if (this == &other) return *this;
  // The array is copied first: a failure there leaves this value as it was.
  std::unique_ptr<TVarArrayData> array = other.FArray ? std::make_unique<TVarArrayData>(*other.FArray) : nullptr;
  FText = other.FText;
  FAnsi = other.FAnsi;
  FArray = std::move(array);
  FType = other.FType;
  FInt = other.FInt;
  FFloat = other.FFloat;
  return *this;
}

// Numbers are most of what moves (a page of rows, a cell per column): the texts and the array
// are touched only when either side holds one.
Variant& Variant::operator=(Variant&& other) noexcept {
  // Moving onto itself would otherwise end with the value cleared by the lines below.
  if (this == &other) return *this;
  FType = other.FType;
  FInt = other.FInt;
  FFloat = other.FFloat;
  if (!FText.empty() || !other.FText.empty()) {
    FText = std::move(other.FText);
    // A moved-from string has unspecified content, so it is cleared to leave the source a proper
    // Empty.
    other.FText.clear();
  }
  if (!FAnsi.empty() || !other.FAnsi.empty()) {
    FAnsi = std::move(other.FAnsi);
    other.FAnsi.clear();
  }
  // Also covers a source without an array: assigning its null pointer frees the array held here.
  if (FArray || other.FArray) FArray = std::move(other.FArray);
  other.FType = varEmpty;
  other.FInt = 0;
  other.FFloat = 0;
  return *this;
}

Variant::~Variant() = default;

void Variant::Reset() {
  FType = varEmpty;
  FInt = 0;
  FFloat = 0;
  FText.clear();
  FAnsi.clear();
  FArray.reset();
}

void VarSetUTF8Text(Variant& v, std::string_view utf8) { A::SetUTF8Text(v, utf8); }

void VarToStrInto(String& out, const Variant& v) {
  // The direct copy lets out reuse its storage. Other types build a new string through VarToStr,
  // which turns Null into an empty text.
  if (v.VType() == varUString || v.VType() == varOleStr) out = A::Text(v);
  else out = VarToStr(v);
}

Variant Variant::FromDateTime(TDateTime value) { return MakeFloat(varDate, value); }

Variant Variant::FromOleStr(const String& value) {
  // Both wide string types keep their text in FText, so changing the type code is enough.
  Variant v(value);
  v.FType = varOleStr;
  return v;
}

Variant::operator int() const {
  Int64 value = ToInt64(*this, varInteger);
  // Checked after rounding: 2147483647.5 rounds to 2147483648 and raises an overflow.
  if (!FitsType(varInteger, value)) OverflowError();
  return static_cast<int>(value);
}

Variant::operator Int64() const { return ToInt64(*this, varInt64); }
Variant::operator double() const { return ToDouble(*this, varDouble); }
Variant::operator bool() const { return ToBoolean(*this); }
Variant::operator Currency() const { return ToCurrency(*this); }
Variant::operator String() const { return ToText(*this, varUString); }

Variant::operator AnsiString() const {
  // A varString returns its own bytes, without a detour through UTF-16 and back.
  return FType == varString ? FAnsi : StringToAnsi(ToText(*this, varString));
}

// Returns a copy, so changing the result does not change the array; PutElement is the way to store
// an element.
Variant Variant::GetElement(std::initializer_list<Integer> indices) const {
  const TVarArrayData& array = ArrayOf(*this);
  std::size_t flat = FlatIndex(array, indices);
  if (array.ElementType == varByte) return Variant(array.Bytes[flat]);
  return array.Items[flat];
}

void Variant::PutElement(std::initializer_list<Integer> indices, const Variant& value) {
  TVarArrayData& array = ArrayOf(*this);
  std::size_t flat = FlatIndex(array, indices);
  // The indexes are checked before the value is converted, and the conversion finishes before the
  // element is written. Putting 256 into a byte array therefore raises and leaves the old byte in
  // place.
  if (array.ElementType == varByte)
    array.Bytes[flat] = static_cast<Byte>(TVariantAccess::Int(VarAsType(value, varByte)));
  else if (array.ElementType == varVariant)
    array.Items[flat] = value;
  else
    array.Items[flat] = VarAsType(value, array.ElementType);
}

// ---- Free functions ----

Variant Unassigned() { return Variant(); }
Variant Null() { return A::Make(varNull); }

TVarType VarType(const Variant& v) { return v.VType(); }
bool VarIsEmpty(const Variant& v) { return v.VType() == varEmpty; }
bool VarIsNull(const Variant& v) { return v.VType() == varNull; }
bool VarIsClear(const Variant& v) { return v.VType() == varEmpty; }
// Tests the flag alone, because the low bits of an array's code carry its element type.
bool VarIsArray(const Variant& v) { return (v.VType() & varArray) != 0; }
bool VarIsStr(const Variant& v) { return IsStringType(v.VType()); }
bool VarIsType(const Variant& v, TVarType varType) { return v.VType() == varType; }

bool VarIsNumeric(const Variant& v) {
  TVarType t = v.VType();
  return IsIntegerType(t) || t == varSingle || t == varDouble || t == varCurrency;
}

String VarTypeAsText(TVarType varType) {
  static const struct { TVarType type; const char16_t* name; } names[] = {
      {varEmpty, u"Empty"}, {varNull, u"Null"}, {varSmallint, u"Smallint"},
      {varInteger, u"Integer"}, {varSingle, u"Single"}, {varDouble, u"Double"},
      {varCurrency, u"Currency"}, {varDate, u"Date"}, {varOleStr, u"OleStr"},
      {varBoolean, u"Boolean"}, {varVariant, u"Variant"}, {varShortInt, u"ShortInt"},
      {varByte, u"Byte"}, {varWord, u"Word"}, {varLongWord, u"LongWord"}, {varInt64, u"Int64"},
      {varUInt64, u"UInt64"}, {varString, u"String"}, {varUString, u"UnicodeString"},
  };
  String text;
  for (const auto& n : names)
    if (n.type == (varType & varTypeMask)) text = n.name;
  // A code missing from the table is shown in hexadecimal. The prefixes follow, so a code with
  // both flags reads like "Ref Array Double".
  if (text.empty()) text = u"$" + IntToHex(varType & varTypeMask, 4);
  if (varType & varArray) text = u"Array " + text;
  if (varType & varByRef) text = u"Ref " + text;
  return text;
}

String VarToStr(const Variant& v) { return VarIsNull(v) ? String() : String(v); }

String VarToStrDef(const Variant& v, const String& defaultValue) {
  return VarIsNull(v) ? defaultValue : String(v);
}

// Text is parsed as a date and time, while a number is taken as the date value itself. Null
// raises.
TDateTime VarToDateTime(const Variant& v) { return ToDouble(v, varDate); }

Variant VarAsType(const Variant& v, TVarType varType) {
  // Arrays, and targets with flag bits such as varArray, are never converted: the types must match
  // exactly, and the result is then a copy.
  if (VarIsArray(v) || (varType & ~varTypeMask) != 0) {
    if (v.VType() == varType) return v;
    CastError(v.VType(), varType);
  }
  switch (varType) {
    case varEmpty: return Variant();
    case varNull: return Null();
    case varSingle: case varDouble: case varDate: {
      double value = ToDouble(v, varType);
      // The range is checked before narrowing, so 1e39 raises. Infinities and NaN are let through
      // as they are.
      if (varType == varSingle && std::isfinite(value) &&
          std::fabs(value) > std::numeric_limits<float>::max())
        OverflowError();
      // Narrowing to float makes the stored double carry Single precision: 0.1 becomes about
      // 0.100000001.
      return MakeFloat(varType, varType == varSingle ? static_cast<float>(value) : value);
    }
    case varCurrency: return Variant(ToCurrency(v));
    case varBoolean: return Variant(ToBoolean(v));
    case varOleStr: return Variant::FromOleStr(ToText(v, varType));
    case varUString: return Variant(ToText(v, varType));
    case varString: return Variant(AnsiString(v));
    case varUInt64:
      // Returned unconverted because ToInt64 would refuse the upper half of the UInt64 range.
      if (v.VType() == varUInt64) return v;
      [[fallthrough]];
    default:
      // Targets that are no plain value type, such as varVariant or an unknown code, end here with
      // a cast error.
      if (!IsIntegerType(varType)) CastError(v.VType(), varType);
      Int64 value = ToInt64(v, varType);
      if (!FitsType(varType, value)) OverflowError();
      return MakeInt(varType, value);
  }
}

bool TryVarAsType(const Variant& v, TVarType varType, Variant& dest) {
  try {
    dest = VarAsType(v, varType);
    // Reached only after the conversion has succeeded. Exceptions outside the EVariantError family
    // are not caught and reach the caller.
    return true;
  } catch (const EVariantError&) {
    return false;
  }
}

namespace {

bool ArraysEqual(const Variant& a, const Variant& b) {
  const TVarArrayData& x = ArrayOf(a);
  const TVarArrayData& y = ArrayOf(b);
  // Byte contents are compared here in one go. For other element types Bytes is empty on both
  // sides, and the elements are compared further down.
  if (x.ElementType != y.ElementType || x.Bounds.size() != y.Bounds.size() || x.Bytes != y.Bytes)
    return false;
  // Equal counts in every dimension also mean equally long Items, so the loop below can index both
  // arrays with i.
  for (std::size_t i = 0; i < x.Bounds.size(); ++i)
    if (x.Bounds[i].Low != y.Bounds[i].Low || x.Bounds[i].Count != y.Bounds[i].Count) return false;
  // Elements compare by value, not by type: in varVariant arrays an integer 1 equals a double 1.0.
  // Nested arrays recurse through VarCompareValue.
  for (std::size_t i = 0; i < x.Items.size(); ++i)
    if (VarCompareValue(x.Items[i], y.Items[i]) != vrEqual) return false;
  return true;
}

}  // namespace

TVariantRelationship VarCompareValue(const Variant& a, const Variant& b) {
  // An array next to a plain value is simply unequal; nothing raises here.
  if (VarIsArray(a) || VarIsArray(b))
    return VarIsArray(a) && VarIsArray(b) && ArraysEqual(a, b) ? vrEqual : vrNotEqual;
  if (VarIsNull(a) || VarIsNull(b)) return VarIsNull(a) && VarIsNull(b) ? vrEqual : vrNotEqual;
  int order = CompareValues(a, b);
  return order < 0 ? vrLessThan : order > 0 ? vrGreaterThan : vrEqual;
}

namespace {

// Null orders before every other value.
int Order(const Variant& a, const Variant& b) {
  // With arrays refused first, vrNotEqual below can only mean that exactly one side is Null.
  if (VarIsArray(a) || VarIsArray(b)) throw EVariantInvalidOpError(u"Invalid variant operation");
  TVariantRelationship r = VarCompareValue(a, b);
  if (r == vrNotEqual) return VarIsNull(a) ? -1 : 1;
  return r == vrLessThan ? -1 : r == vrGreaterThan ? 1 : 0;
}

}  // namespace

// Uses VarCompareValue directly and not Order, since equality is defined for arrays while ordering
// them raises.
bool operator==(const Variant& a, const Variant& b) { return VarCompareValue(a, b) == vrEqual; }
bool operator<(const Variant& a, const Variant& b) { return Order(a, b) < 0; }
bool operator>(const Variant& a, const Variant& b) { return Order(a, b) > 0; }
bool operator<=(const Variant& a, const Variant& b) { return Order(a, b) <= 0; }
bool operator>=(const Variant& a, const Variant& b) { return Order(a, b) >= 0; }

// ---- Arrays ----

Variant VarArrayCreate(std::initializer_list<Integer> bounds, TVarType varType) {
  if (bounds.size() == 0 || bounds.size() % 2 != 0)
    throw EVariantInvalidArgError(u"Variant array needs a low and a high bound per dimension");
  if (!IsArrayElementType(varType))
    throw EVariantArrayCreateError(u"Error creating variant or safe array");
  auto array = std::make_unique<TVarArrayData>();
  array->ElementType = varType;
  std::size_t total = 1;
  for (auto it = bounds.begin(); it != bounds.end(); it += 2) {
    Int64 count = static_cast<Int64>(it[1]) - it[0] + 1;
    // A high bound one below the low one is allowed and gives an empty dimension: {0, -1} has
    // count 0, while {0, -2} raises.
    if (count < 0) throw EVariantArrayCreateError(u"Error creating variant or safe array");
    array->Bounds.push_back({it[0], static_cast<Integer>(count)});
    total *= static_cast<std::size_t>(count);
  }
  if (varType == varByte)
    array->Bytes.assign(total, 0);
  else
    array->Items.assign(total, EmptyElement(varType));
  Variant v;
  A::SetArray(v, std::move(array));
  return v;
}

Variant VarArrayOf(std::initializer_list<Variant> values) {
  // An empty list gives the bounds {0, -1}, a valid array without elements. The Unassigned
  // elements created here are then replaced by copies of the values.
  Variant v = VarArrayCreate({0, static_cast<Integer>(values.size()) - 1}, varVariant);
  A::Array(v)->Items.assign(values.begin(), values.end());
  return v;
}

Integer VarArrayDimCount(const Variant& v) {
  // A value that is no array gives 0 here, whereas asking for its bounds raises.
  const TVarArrayData* array = A::Array(v);
  return array ? static_cast<Integer>(array->Bounds.size()) : 0;
}

Integer VarArrayLowBound(const Variant& v, Integer dim) { return BoundOf(v, dim).Low; }

Integer VarArrayHighBound(const Variant& v, Integer dim) {
  const auto& bound = BoundOf(v, dim);
  // An empty dimension gives Low - 1, so a loop from the low to the high bound runs zero times.
  return bound.Low + bound.Count - 1;
}

void* VarArrayLock(Variant& v) {
  TVarArrayData& array = ArrayOf(v);
  if (array.ElementType != varByte)
    throw EVariantInvalidArgError(u"Only byte arrays can be locked for direct access");
  // The pointer leads straight into the elements held by v, so writes change v itself. It is valid
  // only while v keeps this array: assigning another value to v or destroying it ends that.
  return array.Bytes.data();
}

// There is no lock state to release; the call only raises when v is not an array.
void VarArrayUnlock(Variant& v) { ArrayOf(v); }
