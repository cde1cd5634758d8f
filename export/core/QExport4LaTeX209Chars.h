#pragma once
// What a LaTeX 2.09 document can print of a character beyond ASCII: its fonts have no glyphs
// past ASCII and the document reads no input encoding, so accented Latin letters are built with
// accent commands and a few letters and signs have commands of their own.

#include "platform/system/Types.h"

namespace QExport4 {

// The commands that print C, in braces so that they join no neighbour ("{\'{e}}", "{\ss}",
// "{--}"); empty when 2.09 has none for it.
String LaTeX209Char(char32_t C);

}  // namespace QExport4
