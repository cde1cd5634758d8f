#pragma once
// The pictures of the Excel page's image list (ilXLSStyles): the marks of the format lists' items
// (a field exported or not, a strip style, an option row), the groups of the extensions tree and
// the tool buttons above the style list and the tree (the Word / RTF page's strip-style bar shows
// the same commands with them), drawn here as small 16 x 16 pictures.

#include "platform/system/Types.h"

class TCustomImageList;

namespace QExport4 {

// The tool buttons' pictures; the items' and the tree's indexes are those their lists give them
// (0 to 3, and 6 to 11 as TXLSExtensionImage names them).
enum TXLSToolImage { xtiAdd = 4, xtiDelete = 5, xtiUp = 12, xtiDown = 13, xtiLoad = 14, xtiSave = 15 };
constexpr Integer kXLSImageCount = 16;

// Replaces the list's pictures with the Excel page's.
void DrawXLSImages(TCustomImageList* Images);

}  // namespace QExport4
