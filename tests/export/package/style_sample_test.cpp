// The dialog's XLSX, DOCX, ODS and ODT style previews, painted on a headless form and probed by pixel.

#include "export/package/QExport4StyleSamples.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

using namespace QExport4;

// Paints the style samples into boxes on a form, takes a picture of it and measures where the
// colours landed. NewBox places a 120 by 40 box at (10, 10) and hooks the painter to OnPaint; a
// test moves further boxes aside so they don't overlap. The painters capture styles by reference,
// so those must live until Snap has run, and the pixel checks read what Snap captured. The form
// owns the boxes, so tests don't delete them.
class StyleSampleTest : public SimpleControlsTest {
protected:
  TPaintBox* NewBox(std::function<void(TPaintBox*)> paint) {
    auto* box = new TPaintBox(Form);
    box->SetParent(Host);
    box->SetBounds(10, 10, 120, 40);
    box->OnPaint = [box, paint](TObject*) { paint(box); };
    return box;
  }
};

TEST_F(StyleSampleTest, XlsxSampleSitsOnItsBackgroundWhereItsAlignmentsSay) {
  TXlsxCellStyle style;
  style.UseBackground = true;
  style.BackgroundColor = clYellow;
  style.Alignment = caRight;
  style.VerticalAligment = cvaTop;
  NewBox([&](TPaintBox* box) { PaintXlsxStyleSample(box, &style); });
  Snap();
  EXPECT_TRUE(Is(10, 10, clYellow));
  // The box covers 10 to 129 across and 10 to 49 down, so this is its last pixel, opposite the
  // corner above.
  EXPECT_TRUE(Is(129, 49, clYellow));
  // Yellow is passed as the ground, so the fill does not count as ink and the bounds are those of
  // the text.
  const TRect ink = InkBounds(Rect(10, 10, 130, 50), clYellow);
  EXPECT_LE(ink.Right, 130 - 5);
  EXPECT_GE(ink.Right, 130 - 10);
  EXPECT_GE(ink.Top, 10 + 5);
  EXPECT_LT(ink.Top, 10 + 15);
}

TEST_F(StyleSampleTest, DocxSampleIgnoresTheBackgroundItDoesNotUseAndStartsAtTheTop) {
  TDocxCellStyle style;
  style.BackgroundColor = clRed;
  NewBox([&](TPaintBox* box) { PaintDocxStyleSample(box, &style); });
  // A null style must paint nothing, which the empty bounds below confirm.
  NewBox([&](TPaintBox* box) { PaintDocxStyleSample(box, nullptr); })->SetLeft(200);
  Snap();
  EXPECT_TRUE(Is(129, 49, clWhite));
  const TRect ink = InkBounds(Rect(10, 10, 130, 50));
  EXPECT_GE(ink.Left, 10 + 5);
  EXPECT_LT(ink.Left, 10 + 9);
  EXPECT_LT(ink.Top, 10 + 8);
  EXPECT_EQ(InkBounds(Rect(200, 10, 320, 50)), TRect());
}

TEST_F(StyleSampleTest, OdsSampleSitsWhereItsAlignmentsSay) {
  TODSCellParagraphStyle style;
  style.BackgroundColor = clYellow;  // allowed by default
  style.Alignment = taODFRight;
  style.VerticalAligment = taODFTop;
  NewBox([&](TPaintBox* box) { PaintODSCellStyleSample(box, &style); });
  Snap();
  EXPECT_TRUE(Is(10, 10, clYellow));
  const TRect ink = InkBounds(Rect(10, 10, 130, 50), clYellow);
  // The text ends 5 to 10 pixels from the right edge at 130.
  EXPECT_LE(ink.Right, 130 - 5);
  EXPECT_GE(ink.Right, 130 - 10);
  EXPECT_GE(ink.Top, 10 + 5);
  EXPECT_LT(ink.Top, 10 + 15);
}

// The highlight marks the text's box only where it shows against the background; the paragraph
// sample is centred upright whatever a cell would say.
TEST_F(StyleSampleTest, OdtHighlightShowsOnlyAgainstADifferentBackground) {
  TODTCellParagraphStyle cell;
  cell.AllowBackground = false;
  cell.AllowHighlight = true;
  cell.HighlightColor = clAqua;
  TODTCellParagraphStyle same;
  // The colour counts for the comparison even though the background is not allowed: the highlight
  // equals it and is left out, so no aqua appears at all.
  same.BackgroundColor = clAqua;
  same.AllowHighlight = true;
  same.HighlightColor = clAqua;
  same.AllowBackground = false;
  TODTParagraphStyle paragraph;
  paragraph.AllowBackground = false;
  NewBox([&](TPaintBox* box) { PaintODTCellStyleSample(box, &cell); });
  NewBox([&](TPaintBox* box) { PaintODTCellStyleSample(box, &same); })->SetLeft(200);
  NewBox([&](TPaintBox* box) { PaintODTParagraphStyleSample(box, &paragraph); })->SetTop(100);
  Snap();
  EXPECT_GT(Count(Rect(10, 10, 130, 50), clAqua), 50);
  EXPECT_EQ(Count(Rect(200, 10, 320, 50), clAqua), 0);
  const TRect ink = InkBounds(Rect(10, 100, 130, 140));
  // For centred ink the two distances add up to the box height: 12 and 28 give 40. The tolerance
  // of 8 lets the centre be off by 4 pixels.
  EXPECT_NEAR((ink.Top - 100) + (ink.Bottom - 100), 40, 8);  // about as far from the top as from the bottom
}

}  // namespace
