#pragma once
// The previews of the export dialog's XLSX, DOCX, ODS and ODT pages: the text "Aa Zz" in a style's font on
// its background, placed as the style's alignment says. Called from the paint box's OnPaint.

#include "export/package/QExport4DocxStyles.h"
#include "export/package/QExport4ODFStyles.h"
#include "export/package/QExport4XlsxStyles.h"

class TPaintBox;

namespace QExport4 {

// Nothing for no style.
void PaintXlsxStyleSample(TPaintBox* PaintBox, const TXlsxCellStyle* Style);
// At the top of the box; the highlight is not shown.
void PaintDocxStyleSample(TPaintBox* PaintBox, const TDocxCellStyle* Style);

// Nothing for no style; the ODT cell sample marks the text's box in the highlight colour when
// the style has one that differs from its background; the paragraph sample is centred upright.
void PaintODSCellStyleSample(TPaintBox* PaintBox, const TODSCellParagraphStyle* Style);
void PaintODTCellStyleSample(TPaintBox* PaintBox, const TODTCellParagraphStyle* Style);
void PaintODTParagraphStyleSample(TPaintBox* PaintBox, const TODTParagraphStyle* Style);

}  // namespace QExport4
