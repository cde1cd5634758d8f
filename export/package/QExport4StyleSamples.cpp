/*
 * Paints the style previews: each function prepares the box and font, measures the sample text,
 * works out its place and draws it. PrepareSample comes first because the places depend on the
 * text size in the style's own font. The ODF styles share their placement functions, and both ODT
 * previews run through PaintODTSample. XLSX and DOCX share only the horizontal placement.
 */
#include "export/package/QExport4StyleSamples.h"

#include <algorithm>

#include "platform/controls/ExtCtrls.h"

namespace QExport4 {

namespace {

constexpr char16_t kSample[] = u"Aa Zz";

// Fills the box and sets up the canvas's font; the sample's size comes back.
TSize PrepareSample(TPaintBox* PaintBox, const TFont& Font, bool UseBackground, TColor Background) {
  TCanvas* canvas = PaintBox->Canvas();
  // A style without a background is shown on white.
  canvas->Brush()->SetColor(UseBackground ? Background : clWhite);
  canvas->FillRect(PaintBox->ClientRect());
  canvas->Font()->SetName(Font.Name());
  canvas->Font()->SetSize(Font.Size());
  canvas->Font()->SetCharset(Font.Charset());
  canvas->Font()->SetColor(Font.Color());
  canvas->Font()->SetStyle(Font.Style());
  // Measured last, when the canvas already has the style's font.
  return canvas->TextExtent(kSample);
}

// Justified is the left edge for caJustify, which differs by format: XLSX passes 0 and DOCX 5. In
// a box 100 wide with text 40 wide, right gives 55 and centre 30. Text wider than the box gives a
// negative place for these two, so its start is cut off.
Integer HorizontalPlace(TMSCellAlignment Alignment, Integer Width, Integer TextWidth, Integer Justified) {
  switch (Alignment) {
    case caRight: return Width - TextWidth - 5;
    case caCenter: return (Width - TextWidth) / 2;
    case caJustify: return Justified;
    default: return 5;
  }
}

// Where an ODF style puts the sample across and down its box; 0 for a value of neither kind.
Integer ODFHorizontalPlace(TODFTextAlignment Alignment, Integer Width, Integer TextWidth) {
  switch (Alignment) {
    case taODFLeft:
    case taODFJustify: return 5;
    case taODFRight: return Width - TextWidth - 5;
    case taODFCenter: return (Width - TextWidth) / 2;
  }
  // The switch has no default, so a value outside the enumeration ends here.
  return 0;
}

Integer ODFVerticalPlace(TODFTextVerticalAligment Alignment, Integer Height, Integer TextHeight) {
  switch (Alignment) {
    case taODFTop: return 5;
    // With a box 50 high and text 20 high, middle gives 15 and bottom 25.
    case taODFMiddle: return (Height - TextHeight) / 2;
    case taODFBottom: return Height - TextHeight - 5;
  }
  return 0;
}

// The ODT samples: the highlight under the text when it shows against the background.
void PaintODTSample(TPaintBox* PaintBox, const TODTParagraphStyle& Style, const TODFTextVerticalAligment* Vertical) {
  const TSize text = PrepareSample(PaintBox, *Style.Font(), Style.AllowBackground, Style.BackgroundColor);
  const TRect box = PaintBox->ClientRect();
  const Integer x = ODFHorizontalPlace(Style.Alignment, box.Width(), text.cx);
  // A null Vertical means the style has no vertical alignment, as with paragraphs, and the text is
  // centred.
  const Integer y = Vertical ? ODFVerticalPlace(*Vertical, box.Height(), text.cy) : (box.Height() - text.cy) / 2;
  TCanvas* canvas = PaintBox->Canvas();
  if (Style.AllowHighlight && Style.HighlightColor != Style.BackgroundColor) {
    canvas->Brush()->SetColor(Style.HighlightColor);
    canvas->FillRect(TRect(x, y, x + std::min(box.Width(), text.cx), y + std::min(box.Height(), text.cy)));
  }
  // A clear brush keeps the text from painting its own background over the highlight. The solid
  // style is put back afterwards because the canvas keeps its brush between paints.
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextOut(x, y, kSample);
  canvas->Brush()->SetStyle(bsSolid);
}

}  // namespace

void PaintODSCellStyleSample(TPaintBox* PaintBox, const TODSCellParagraphStyle* Style) {
  if (!Style) return;
  const TSize text = PrepareSample(PaintBox, *Style->Font(), Style->AllowBackground, Style->BackgroundColor);
  const TRect box = PaintBox->ClientRect();
  PaintBox->Canvas()->TextOut(ODFHorizontalPlace(Style->Alignment, box.Width(), text.cx),
                              ODFVerticalPlace(Style->VerticalAligment, box.Height(), text.cy), kSample);
}

void PaintODTCellStyleSample(TPaintBox* PaintBox, const TODTCellParagraphStyle* Style) {
  if (Style) PaintODTSample(PaintBox, *Style, &Style->VerticalAligment);
}

void PaintODTParagraphStyleSample(TPaintBox* PaintBox, const TODTParagraphStyle* Style) {
  if (Style) PaintODTSample(PaintBox, *Style, nullptr);
}

void PaintXlsxStyleSample(TPaintBox* PaintBox, const TXlsxCellStyle* Style) {
  if (!Style) return;
  const TSize text = PrepareSample(PaintBox, *Style->Font(), Style->UseBackground, Style->BackgroundColor);
  const TRect box = PaintBox->ClientRect();
  const Integer x = HorizontalPlace(Style->Alignment, box.Width(), text.cx, 0);
  // Bottom is the starting value, so any alignment other than top or middle ends up there.
  Integer y = box.Height() - text.cy - 5;
  if (Style->VerticalAligment == cvaTop) y = 5;
  if (Style->VerticalAligment == cvaMiddle) y = (box.Height() - text.cy) / 2;
  PaintBox->Canvas()->TextOut(x, y, kSample);
}

void PaintDocxStyleSample(TPaintBox* PaintBox, const TDocxCellStyle* Style) {
  if (!Style) return;
  const TSize text = PrepareSample(PaintBox, *Style->Font(), Style->UseBackground, Style->BackgroundColor);
  PaintBox->Canvas()->TextOut(HorizontalPlace(Style->Alignment, PaintBox->ClientRect().Width(), text.cx, 5), 0,
                              kSample);
}

}  // namespace QExport4
