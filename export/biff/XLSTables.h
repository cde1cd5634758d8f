#pragma once
// Fixed texts the BIFF8 writer and the workbook model share: the built-in number formats, the
// cell error values and the display names of the palette colours.

#include "platform/system/Types.h"

namespace QExport4 {

constexpr Integer XlsBuiltinFormatCount = 50;
// The text of built-in number format Index (0 to 49); empty for 0, 23 to 36 and any other index.
String XlsBuiltinFormat(Integer Index);

constexpr Integer XlsErrorCount = 7;
// The cell error values in the order of their BIFF8 codes.
extern const Byte XlsErrorCodes[XlsErrorCount];
extern const char16_t* const XlsErrorTexts[XlsErrorCount];

// Display names of the 56 palette entries, in palette order.
extern const char16_t* const XlsColorNames[56];

}  // namespace QExport4
