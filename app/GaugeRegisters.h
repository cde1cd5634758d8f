#pragma once
// The gauge's register map and display tables: what the poll's thirteen holding registers mean
// and how the main window turns them into captions. Register i of the answer is element i.

#include <optional>

#include "platform/system/Types.h"

// Element indexes of the poll's answer.
enum TGaugeRegister : int {
  grReadingHigh = 0, grReadingLow = 1,
  grUpperHigh = 2, grUpperLow = 3,
  grLowerHigh = 4, grLowerLow = 5,
  grCompareHigh = 6, grCompareLow = 7,
  grRange = 10, grUnit = 11,
};

inline constexpr Word kGaugeFirstRegister = 0;
inline constexpr Word kGaugeRegisterCount = 13;
// Remote keys are written here as single-register writes of the key's code.
inline constexpr Word kGaugeKeyRegister = 100;

inline constexpr int kRangeCount = 32;
inline constexpr int kUnitCount = 7;

// Two registers read as one IEEE single, High being the upper 16 bits; widened to double.
double GaugeFloat(Word High, Word Low);

// The range's name ("0.1N" ... "5000kN"); none for an index the gauge does not define.
std::optional<String> RangeName(int Range);
// The unit's name ("N", "KN", "GF", "KGF", "TF", "LBF", "KLBF"); none for an unknown index.
std::optional<String> UnitName(int Unit);
// Decimals the gauge shows for this range in this unit (0..4); none when either index is unknown.
std::optional<Byte> DecimalsFor(int Range, int Unit);
// The number picture for that many decimals: "0", "0.0" ... "0.0000".
String DecimalsPicture(Byte Decimals);
