/*
 * Translates between palette entries, their colours, their BIFF indexes and their text form. Two
 * tables run in parallel and share the entry number, so a change to one needs the same change at
 * the same place in the other. The lookups are linear and take the first match.
 */
#include "export/biff/XLSPalette.h"

namespace QExport4 {

namespace {
// Swaps red and blue to get TColor's byte order: 0xFF6600 becomes 0x000066FF.
constexpr TColor Rgb(Cardinal rgb) { return TColor((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16); }
}  // namespace

// The first 40 entries follow the order of TxlsColor, whose values index this table directly.
const TColor XlsPalette[XlsPaletteCount] = {
    Rgb(0x000000), Rgb(0x993300), Rgb(0x333300), Rgb(0x003300), Rgb(0x003366), Rgb(0x000080), Rgb(0x333399),
    Rgb(0x333333), Rgb(0x800000), Rgb(0xFF6600), Rgb(0x808000), Rgb(0x008000), Rgb(0x008080), Rgb(0x0000FF),
    Rgb(0x666699), Rgb(0x808080), Rgb(0xFF0000), Rgb(0xFF9900), Rgb(0x99CC00), Rgb(0x339966), Rgb(0x33CCCC),
    Rgb(0x3366FF), Rgb(0x800080), Rgb(0x969696), Rgb(0xFF00FF), Rgb(0xFFCC00), Rgb(0xFFFF00), Rgb(0x00FF00),
    Rgb(0x00FFFF), Rgb(0x00CCFF), Rgb(0x993366), Rgb(0xC0C0C0), Rgb(0xFF99CC), Rgb(0xFFCC99), Rgb(0xFFFF99),
    Rgb(0xCCFFCC), Rgb(0xCCFFFF), Rgb(0x99CCFF), Rgb(0xCC99FF), Rgb(0xFFFFFF),
    // BIFF indexes 24-39 with their default colours.
    Rgb(0x9999FF), Rgb(0x993366), Rgb(0xFFFFCC), Rgb(0xCCFFFF), Rgb(0x660066), Rgb(0xFF8080), Rgb(0x0066CC),
    Rgb(0xCCCCFF), Rgb(0x000080), Rgb(0xFF00FF), Rgb(0xFFFF00), Rgb(0x00FFFF), Rgb(0x800080), Rgb(0x800000),
    Rgb(0x008080), Rgb(0x0000FF)};

const Byte XlsPaletteBiffIndex[XlsPaletteCount] = {
    8, 60, 59, 58, 56, 18, 62, 63, 16, 53, 19, 17, 21, 12, 54, 23, 10, 52, 50, 57, 49, 48, 20, 55, 14, 51, 13, 11,
    15, 40, 61, 22, 45, 47, 43, 42, 41, 44, 46, 9,
    24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};

String XlsColorToString(Integer Index) { return ColorToString(XlsPalette[Index]); }

// Some colours occur twice, so an index may not survive the way through text: entry 41 (0x993366)
// comes back as entry 30, which has the same colour but BIFF index 61 instead of 25.
Integer StringToXlsColor(const String& Text) {
  const TColor color = StringToColor(Text);
  for (Integer i = 0; i < XlsPaletteCount; ++i)
    if (XlsPalette[i] == color) return i;
  return 0;
}

TColor XlsColorOfBiffIndex(Integer BiffIndex) {
  for (Integer i = 0; i < XlsPaletteCount; ++i)
    if (XlsPaletteBiffIndex[i] == BiffIndex) return XlsPalette[i];
  return TColor(0);
}

}  // namespace QExport4
