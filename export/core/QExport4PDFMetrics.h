#pragma once
// The advance widths of the fourteen standard PDF fonts, for laying text out without the font
// files: one table each for Helvetica (its four styles), Courier (600 throughout), Times (its four
// styles and Symbol) and ZapfDingbats, in thousandths of the font size, indexed by the code in the
// font's built-in encoding. They are read once from the AFM metrics of Debian's fonts-urw-base35
// (metric-compatible with the standard fonts).

#include <array>

#include "platform/system/Types.h"

namespace QExport4 {

enum TPDFFontName {
  poHelvetica, poHelveticaBold, poHelveticaOblique, poHelveticaBoldOblique, poCourier, poCourierBold,
  poCourierOblique, poCourierBoldOblique, poTimesRoman, poTimesBold, poTimesItalic, poTimesBoldItalic, poSymbol,
  poZapfDingbats
};

using TPDFWidthTable = std::array<Integer, 256>;

// "Helvetica", "Helvetica-Bold", ... "ZapfDingbats".
String StandardFontName(TPDFFontName Font);
// The width table of the font. A missing metrics file raises an exception that names it.
const TPDFWidthTable& StandardFontWidths(TPDFFontName Font);

}  // namespace QExport4
