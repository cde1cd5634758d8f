#pragma once
// Fixed tables the BIFF8 writer and the workbook model share: the built-in number formats, the
// cell error values, the display names of the palette colours and the worksheet functions.

#include "platform/system/Types.h"

namespace QExport4 {

constexpr Integer XlsBuiltinFormatCount = 50;
// The text of built-in number format Index (0 to 49); empty for 0, 23 to 36 and any other index.
String XlsBuiltinFormat(Integer Index);
// Whether built-in number format Index shows a date or a time: the ones above with date or time
// codes, and the East Asian date and time formats (27 to 36, 50 to 58, 71 to 81) whose texts
// depend on the reader's language.
bool XlsBuiltinFormatIsDateTime(Integer Index);

constexpr Integer XlsErrorCount = 7;
// The cell error values in the order of their BIFF8 codes.
extern const Byte XlsErrorCodes[XlsErrorCount];
extern const char16_t* const XlsErrorTexts[XlsErrorCount];

// Display names of the 56 palette entries, in palette order.
extern const char16_t* const XlsColorNames[56];

// A built-in function of a formula: its least and greatest number of arguments (99 for an open
// list) and its name. Numbers that name no function carry the number as their name.
struct TXLS_FUNCTION {
  Byte Min;
  Byte Max;
  const char16_t* Name;
};

constexpr Integer XlsFunctionCount = 368;
// Indexed by the function number a formula's function token carries.
extern const TXLS_FUNCTION XlsFunctions[XlsFunctionCount];
// The number of the function named Name (exactly, as in the table); -1 when there is none.
Integer XlsFunctionNumber(const String& Name);

}  // namespace QExport4
