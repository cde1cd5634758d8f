/*
 * Turns raw register values into a number, names and a number picture. The range and unit indexes
 * read from the gauge select entries in constant tables, and the lookups that take them check
 * their bounds first and answer nullopt outside them.
 */
#include "app/GaugeRegisters.h"

#include <cstdint>
#include <cstring>

namespace {

// The position is the unit's index, and the rows of kDecimals follow the same order.
const char16_t* const kUnitNames[kUnitCount] = {u"N", u"KN", u"GF", u"KGF", u"TF", u"LBF", u"KLBF"};

// The position is the range's index, and the columns of kDecimals follow the same order.
const char16_t* const kRangeNames[kRangeCount] = {
    u"0.1N", u"0.2N", u"0.3N", u"0.5N", u"1N",    u"2N",    u"3N",    u"5N",
    u"10N",  u"20N",  u"30N",  u"50N",  u"100N",  u"200N",  u"300N",  u"500N",
    u"1kN",  u"2kN",  u"3kN",  u"5kN",  u"10kN",  u"20kN",  u"30kN",  u"50kN",
    u"100kN", u"200kN", u"300kN", u"500kN", u"1000kN", u"2000kN", u"3000kN", u"5000kN"};

const char16_t* const kDecimalsPictures[] = {u"0", u"0.0", u"0.00", u"0.000", u"0.0000"};

// Decimals by unit (rows) and range (columns), as the gauge's own display shows them.
constexpr Byte kDecimals[kUnitCount][kRangeCount] = {
    {4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0},
    {3, 3, 2, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1},
    {4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 1, 1, 1, 1}};

bool KnownRange(int Range) { return Range >= 0 && Range < kRangeCount; }
bool KnownUnit(int Unit) { return Unit >= 0 && Unit < kUnitCount; }

}  // namespace

// High 0x4020 with Low 0 gives the bits 0x40200000, which is 2.5. The bits are copied with memcpy
// because reading an integer through a float pointer would be undefined behaviour.
double GaugeFloat(Word High, Word Low) {
  const std::uint32_t bits = std::uint32_t(High) << 16 | Low;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::optional<String> RangeName(int Range) {
  if (!KnownRange(Range)) return std::nullopt;
  return String(kRangeNames[Range]);
}

std::optional<String> UnitName(int Unit) {
  if (!KnownUnit(Unit)) return std::nullopt;
  return String(kUnitNames[Unit]);
}

// Range 8 (10N) in unit 0 (N) gives 3, in unit 3 (KGF) 4.
std::optional<Byte> DecimalsFor(int Range, int Unit) {
  if (!KnownRange(Range) || !KnownUnit(Unit)) return std::nullopt;
  return kDecimals[Unit][Range];
}

// A count above 4 gets the four-decimal picture, which keeps the index inside the table.
String DecimalsPicture(Byte Decimals) { return kDecimalsPictures[Decimals < 5 ? Decimals : 4]; }
