#include "export/package/QExport4StyleSamples.h"

#include "platform/controls/ExtCtrls.h"

namespace QExport4 {

namespace {

constexpr char16_t kSample[] = u"Aa Zz";

// Fills the box and sets up the canvas's font; the sample's size comes back.
TSize PrepareSample(TPaintBox* PaintBox, const TFont& Font, bool UseBackground, TColor Background) {
  TCanvas* canvas = PaintBox->Canvas();
  canvas->Brush()->SetColor(UseBackground ? Background : clWhite);
  canvas->FillRect(PaintBox->ClientRect());
  canvas->Font()->SetName(Font.Name());
  canvas->Font()->SetSize(Font.Size());
  canvas->Font()->SetCharset(Font.Charset());
  canvas->Font()->SetColor(Font.Color());
  canvas->Font()->SetStyle(Font.Style());
  return canvas->TextExtent(kSample);
}

Integer HorizontalPlace(TMSCellAlignment Alignment, Integer Width, Integer TextWidth, Integer Justified) {
  switch (Alignment) {
    case caRight: return Width - TextWidth - 5;
    case caCenter: return (Width - TextWidth) / 2;
    case caJustify: return Justified;
    default: return 5;
  }
}

}  // namespace

void PaintXlsxStyleSample(TPaintBox* PaintBox, const TXlsxCellStyle* Style) {
  if (!Style) return;
  const TSize text = PrepareSample(PaintBox, *Style->Font(), Style->UseBackground, Style->BackgroundColor);
  const TRect box = PaintBox->ClientRect();
  const Integer x = HorizontalPlace(Style->Alignment, box.Width(), text.cx, 0);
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
