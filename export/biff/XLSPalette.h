#pragma once
// The 56-colour spreadsheet palette: the model's colours are indexes into it, and each entry
// knows its BIFF8 palette index (8 to 63).

#include "platform/graphics/Colors.h"

namespace QExport4 {

enum TxlsColor : Byte {
  clrBlack, clrBrown, clrOliveGreen, clrDarkGreen, clrDarkTeal, clrDarkBlue, clrIndigo, clrGray80Percent,
  clrDarkRed, clrOrange, clrDarkYellow, clrGreen, clrTeal, clrBlue, clrBlueGray, clrGray50Percent, clrRed,
  clrLightOrange, clrLime, clrSeaGreen, clrAqua, clrLightBlue, clrViolet, clrGray40Percent, clrPink, clrGold,
  clrYellow, clrBrightGreen, clrTurquoise, clrSkyBlue, clrPlum, clrGray25Percent, clrRose, clrTan,
  clrLightYellow, clrLihtGreen, clrLightTurquoise, clrPaleBlue, clrLavender, clrWhite
};

constexpr Integer XlsPaletteCount = 56;
// TColor values (0x00BBGGRR).
extern const TColor XlsPalette[XlsPaletteCount];
extern const Byte XlsPaletteBiffIndex[XlsPaletteCount];

// The entry's colour as settings files write it: "clRed" and the like, else "$00BBGGRR".
String XlsColorToString(Integer Index);
// The first entry of that colour (0 when none); EConvertError for a text that is no colour.
Integer StringToXlsColor(const String& Text);

// The palette colour with that BIFF index (8..63); black for any other index.
TColor XlsColorOfBiffIndex(Integer BiffIndex);

}  // namespace QExport4
