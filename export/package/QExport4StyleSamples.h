#pragma once
// The previews of the export dialog's XLSX and DOCX pages: the text "Aa Zz" in a style's font on
// its background, placed as the style's alignment says. Called from the paint box's OnPaint.

#include "export/package/QExport4DocxStyles.h"
#include "export/package/QExport4XlsxStyles.h"

class TPaintBox;

namespace QExport4 {

// Nothing for no style.
void PaintXlsxStyleSample(TPaintBox* PaintBox, const TXlsxCellStyle* Style);
// At the top of the box; the highlight is not shown.
void PaintDocxStyleSample(TPaintBox* PaintBox, const TDocxCellStyle* Style);

}  // namespace QExport4
