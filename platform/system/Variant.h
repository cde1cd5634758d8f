#pragma once
// The framework's Variant: a value that carries its own type code, with the framework's
// conversion and comparison rules, and arrays of one or more dimensions with free bounds.

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/system/Exceptions.h"
#include "platform/system/Types.h"

using TVarType = Word;

constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varUInt64 = 0x0015;
constexpr TVarType varString = 0x0100;   // AnsiString
constexpr TVarType varUString = 0x0102;  // String
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varArray = 0x2000;
constexpr TVarType varByRef = 0x4000;

// "Could not convert variant of type (Null) into type (Double)"
FG_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError);
// "Variant overflow": the value does not fit the target type.
FG_DECLARE_EXCEPTION(EVariantOverflowError, EVariantError);
// "Variant is not an array", "Variant array needs an even number of bounds"...
FG_DECLARE_EXCEPTION(EVariantInvalidArgError, EVariantError);
// "Variant or safe array index out of bounds"
FG_DECLARE_EXCEPTION(EVariantBadIndexError, EVariantError);
// "Error creating variant or safe array"
FG_DECLARE_EXCEPTION(EVariantArrayCreateError, EVariantError);
// "Invalid variant operation": comparing arrays.
FG_DECLARE_EXCEPTION(EVariantInvalidOpError, EVariantError);

struct TVarArrayData;

class Variant {
public:
  Variant();  // Unassigned (varEmpty)
  Variant(bool value);
  Variant(signed char value);
  Variant(unsigned char value);
  Variant(short value);
  Variant(unsigned short value);
  Variant(int value);
  Variant(unsigned value);
  Variant(long value);
  Variant(unsigned long value);
  Variant(long long value);
  Variant(unsigned long long value);
  Variant(float value);
  Variant(double value);
  Variant(long double value);
  Variant(Currency value);
  Variant(char16_t value);                // varUString of one character, as a Char assigns
  Variant(char value);                    // varString of one byte
  Variant(const String& value);           // varUString
  Variant(const char16_t* value);         // varUString
  Variant(const AnsiString& value);       // varString
  Variant(const char* value);             // varString (not a Boolean, as a pointer would be)

  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;
  ~Variant();

  static Variant FromDateTime(TDateTime value);  // varDate
  static Variant FromOleStr(const String& value);  // varOleStr

  TVarType VType() const { return FType; }

  // Conversions by the framework's rules. Empty gives 0, "" or False; Null and text that is no
  // number raise EVariantTypeCastError; values that do not fit raise EVariantOverflowError.
  // Booleans convert to -1 and 0; floats round to integers with halves to even; text is read
  // with the decimal separator of the process-wide FormatSettings.
  explicit operator int() const;
  explicit operator Int64() const;
  explicit operator double() const;
  explicit operator bool() const;
  explicit operator Currency() const;
  explicit operator String() const;
  explicit operator AnsiString() const;

  // Array elements, one index per dimension. An index outside the bounds or the wrong number
  // of indexes raises EVariantBadIndexError; a value put into a typed array is converted to
  // the element type first.
  Variant GetElement(std::initializer_list<Integer> indices) const;
  void PutElement(std::initializer_list<Integer> indices, const Variant& value);

private:
  friend struct TVariantAccess;

  void Reset();

  TVarType FType = varEmpty;
  Int64 FInt = 0;        // every integer type, Boolean, Currency (scaled); UInt64 as its bits
  double FFloat = 0;     // Single, Double, Date
  String FText;          // OleStr, UString
  AnsiString FAnsi;      // String
  std::unique_ptr<TVarArrayData> FArray;
};

using OleVariant = Variant;

Variant Unassigned();
Variant Null();

TVarType VarType(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsNull(const Variant& v);
bool VarIsClear(const Variant& v);
bool VarIsArray(const Variant& v);
bool VarIsNumeric(const Variant& v);  // integers, Boolean, Single, Double, Currency
bool VarIsStr(const Variant& v);      // varString, varOleStr, varUString
bool VarIsType(const Variant& v, TVarType varType);
// "Integer", "UnicodeString", "Array Double"...
String VarTypeAsText(TVarType varType);

// The text of a value; Null gives "" (where String(v) raises).
String VarToStr(const Variant& v);
String VarToStrDef(const Variant& v, const String& defaultValue);
TDateTime VarToDateTime(const Variant& v);

// A copy of the value converted to varType (a plain type code, no array).
Variant VarAsType(const Variant& v, TVarType varType);
// The same without raising: false (and dest unchanged) when the value does not convert.
bool TryVarAsType(const Variant& v, TVarType varType, Variant& dest);

// Comparison with the framework's cross-type rules: Null equals only Null and orders before
// every other value; Empty acts as 0 or "" next to a number or a text; text next to a number is
// read as a number, and compared as text when it is none (rather than failing); texts compare
// by code unit, case-sensitively. Arrays are equal when type, bounds and elements are; ordering
// them raises EVariantInvalidOpError.
enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };
// vrNotEqual when exactly one side is Null or an array, or for unequal arrays.
TVariantRelationship VarCompareValue(const Variant& a, const Variant& b);
bool operator==(const Variant& a, const Variant& b);
bool operator<(const Variant& a, const Variant& b);
bool operator>(const Variant& a, const Variant& b);
bool operator<=(const Variant& a, const Variant& b);
bool operator>=(const Variant& a, const Variant& b);

// Arrays. Bounds come in pairs (low, high) per dimension: {0, 9} or {1, 2, -5, 5}. Element
// types: the numeric types, varDate, varOleStr, varBoolean and varVariant; elements start as
// 0, "", False or Unassigned. The first index varies fastest in the array's memory.
Variant VarArrayCreate(std::initializer_list<Integer> bounds, TVarType varType);
// A one-dimensional varVariant array 0..n-1 of the given values.
Variant VarArrayOf(std::initializer_list<Variant> values);
Integer VarArrayDimCount(const Variant& v);  // 0 for a value that is no array
Integer VarArrayLowBound(const Variant& v, Integer dim);   // dim counts from 1
Integer VarArrayHighBound(const Variant& v, Integer dim);
// Direct access to the bytes of a varByte array (other element types are refused).
void* VarArrayLock(Variant& v);
void VarArrayUnlock(Variant& v);
