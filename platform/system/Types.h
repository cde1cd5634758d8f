#pragma once
// The basic types every module speaks: UTF-16 strings, 8-bit strings, the fixed-width integer
// names, TDateTime, Currency, TObject and the argument record that Format takes.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

using Char = char16_t;
using WideChar = char16_t;
using AnsiChar = char;
using String = std::u16string;       // UTF-16 code units; lengths and indexes count these
using WideString = std::u16string;
using UnicodeString = std::u16string;
using AnsiString = std::string;      // 8-bit text in some code page
using RawByteString = std::string;
using UTF8String = std::string;

using Byte = std::uint8_t;
using ShortInt = std::int8_t;
using Word = std::uint16_t;
using SmallInt = std::int16_t;
using Integer = std::int32_t;
using LongInt = std::int32_t;
using Cardinal = std::uint32_t;
using LongWord = std::uint32_t;
using DWORD = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using NativeInt = std::intptr_t;
using NativeUInt = std::uintptr_t;
using Single = float;
using Double = double;
using Extended = long double;

// Whole days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

// Fixed-point money: the value times 10,000 in 64 bits.
struct Currency {
  Int64 Scaled = 0;
  static Currency FromScaled(Int64 scaled) { return Currency{scaled}; }
  // Rounds to the nearest 1/10,000, halves to even, as the FPU store does.
  static Currency FromDouble(double value);
  double ToDouble() const { return static_cast<double>(Scaled) / 10000.0; }
  friend bool operator==(Currency a, Currency b) = default;
  friend auto operator<=>(Currency a, Currency b) = default;
};

// UTF-16 surrogate pairs. NextCodePoint reads the code point at i (a pair counts as one, a lone
// half stands for itself) and advances i; AppendCodePoint writes one back as one or two units.
constexpr bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
char32_t NextCodePoint(std::u16string_view s, std::size_t& i);
void AppendCodePoint(String& out, char32_t cp);

// UTF-8 is used at the edges only (file names, the window system, SQLite, UTF-8 formats).
// Malformed input becomes U+FFFD rather than being dropped silently.
String UTF8ToString(std::string_view utf8);
std::string UTF8Encode(std::u16string_view text);

// Root of the class tree. ClassName defaults to the C++ type's name; classes registered
// with the property tables report their registered name.
class TObject {
public:
  virtual ~TObject() = default;
  virtual String ClassName() const;
};

// One argument of Format: the framework's "array of const" element.
struct TVarRec {
  enum TKind { vtInteger, vtBoolean, vtChar, vtExtended, vtPointer, vtCurrency, vtInt64, vtUInt64, vtUnicodeString };
  TKind VType;
  Int64 VInt = 0;          // vtInteger, vtInt64, vtBoolean, vtChar; vtUInt64 bit pattern
  Extended VExtended = 0;  // vtExtended
  const void* VPointer = nullptr;
  Currency VCurrency;
  String VString;

  TVarRec(int v) : VType(vtInteger), VInt(v) {}
  TVarRec(unsigned v) : VType(vtInt64), VInt(v) {}
  TVarRec(long v) : VType(vtInt64), VInt(v) {}
  TVarRec(long long v) : VType(vtInt64), VInt(v) {}
  TVarRec(unsigned long v) : VType(vtUInt64), VInt(static_cast<Int64>(v)) {}
  TVarRec(unsigned long long v) : VType(vtUInt64), VInt(static_cast<Int64>(v)) {}
  TVarRec(short v) : VType(vtInteger), VInt(v) {}
  TVarRec(unsigned short v) : VType(vtInteger), VInt(v) {}
  TVarRec(signed char v) : VType(vtInteger), VInt(v) {}
  TVarRec(unsigned char v) : VType(vtInteger), VInt(v) {}
  TVarRec(bool v) : VType(vtBoolean), VInt(v) {}
  TVarRec(char16_t v) : VType(vtChar), VInt(v) {}
  TVarRec(char v) : VType(vtChar), VInt(static_cast<unsigned char>(v)) {}
  TVarRec(float v) : VType(vtExtended), VExtended(v) {}
  TVarRec(double v) : VType(vtExtended), VExtended(v) {}
  TVarRec(long double v) : VType(vtExtended), VExtended(v) {}
  TVarRec(Currency v) : VType(vtCurrency), VCurrency(v) {}
  TVarRec(const String& v) : VType(vtUnicodeString), VString(v) {}
  TVarRec(std::u16string_view v) : VType(vtUnicodeString), VString(v) {}
  TVarRec(const char16_t* v) : VType(vtUnicodeString), VString(v ? v : u"") {}
  TVarRec(const void* v) : VType(vtPointer), VPointer(v) {}
};

using TVarRecs = std::initializer_list<TVarRec>;
