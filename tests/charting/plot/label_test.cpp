// The label: its thickness from the caption and margins, and what it shows (its own bitmap, an
// image-list picture or the caption).

#include <gtest/gtest.h>

#include "charting/plot/iPlotLabel.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

class LabelTest : public AxisTest {
protected:
  void SetUp() override {
    AxisTest::SetUp();
    UseFixedPitch(Title()->Font());
  }
  TiPlotLabel* Title() const { return Plot->GetLabel(0); }
  // How many pixels of the rectangle have the colour.
  static Integer Count(TBitmap* Picture, const TRect& Rect, TColor Color) {
    Integer n = 0;
    for (Integer y = Rect.Top; y < Rect.Bottom; ++y)
      for (Integer x = Rect.Left; x < Rect.Right; ++x) n += Picture->Canvas()->Pixels(x, y) == Color;
    return n;
  }
};

TEST_F(LabelTest, ThicknessIsTheCaptionsHeightPlusTheMargins) {
  Title()->SetCaption(u"one line");
  EXPECT_EQ(Title()->GetRequiredWidth(Canvas()), 12);
  Title()->SetCaption(u"two\r\nlines");
  EXPECT_EQ(Title()->GetRequiredWidth(Canvas()), 24);
  // The plot's title margin is label 0's bottom margin, in heights of "0".
  Plot->SetTitleMargin(0.5);
  EXPECT_EQ(Title()->MarginBottom(), 0.5);
  EXPECT_EQ(Title()->GetRequiredWidth(Canvas()), 24 + 6);
  Title()->SetMarginTop(1);
  EXPECT_EQ(Title()->GetRequiredWidth(Canvas()), 24 + 6 + 12);
  // A vertical label is as thick, its text running along it.
  Title()->SetHorizontal(false);
  EXPECT_EQ(Title()->GetRequiredWidth(Canvas()), 24 + 6 + 12);
}

TEST_F(LabelTest, AnOwnBitmapHidesTheCaptionAndAnImageListPictureNeedsAValidIndex) {
  Title()->SetCaption(u"WWWWWWWWWW");
  Title()->Font()->SetColor(clWhite);
  Title()->SetDrawRect(TRect(0, 0, 200, 40));
  const TRect area(0, 0, 200, 40);
  auto picture = [&] {
    auto bitmap = std::make_unique<TBitmap>(200, 40);
    bitmap->Canvas()->Brush()->SetColor(clBlack);
    bitmap->Canvas()->FillRect(area);
    Title()->Draw(bitmap->Canvas(), clBlack);
    return bitmap;
  };
  // After creation the caption shows, centred.
  EXPECT_GT(Count(picture().get(), TRect(70, 0, 130, 14), Rgb(clWhite)), 20);

  // An image-list index out of the list's range still shows the caption.
  Title()->SetImageListIndex(0);
  Title()->SetImageIndex(3);
  EXPECT_GT(Count(picture().get(), area, Rgb(clWhite)), 20);

  // Its own bitmap, a blue square on a red ground (red, its bottom-left colour, is transparent):
  // only the bitmap, centred.
  TBitmap own(20, 20);
  own.Canvas()->Brush()->SetColor(clRed);
  own.Canvas()->FillRect(TRect(0, 0, 20, 20));
  own.Canvas()->Brush()->SetColor(clBlue);
  own.Canvas()->FillRect(TRect(5, 5, 15, 15));
  Title()->SetImage(&own);
  auto shown = picture();
  EXPECT_EQ(Count(shown.get(), area, Rgb(clWhite)), 0);
  EXPECT_EQ(Count(shown.get(), area, Rgb(clBlue)), 100);
  EXPECT_EQ(Count(shown.get(), area, Rgb(clRed)), 0);
  EXPECT_EQ(shown->Canvas()->Pixels(95, 5), Rgb(clBlue));
  // Left-aligned it starts at the left margin.
  Title()->SetMarginLeft(1);
  Title()->SetAlignment(iahLeft);
  EXPECT_EQ(picture()->Canvas()->Pixels(6 + 5, 5), Rgb(clBlue));

  Title()->ImageClear();
  EXPECT_EQ(Title()->Image(), nullptr);
  EXPECT_GT(Count(picture().get(), area, Rgb(clWhite)), 20);
  // A file that cannot be read leaves the label as it was.
  EXPECT_ANY_THROW(Title()->ImageLoadFromFile(u"/nonexistent/picture.bmp"));
  EXPECT_EQ(Title()->Image(), nullptr);
}

TEST_F(LabelTest, AVerticalCaptionReadsUpwardAtTheEndItsAlignmentNames) {
  Title()->SetCaption(u"WWWW");  // 24 pixels along the label
  Title()->SetHorizontal(false);
  Title()->SetMarginLeft(1);
  Title()->SetMarginRight(1);
  Title()->SetDrawRect(TRect(0, 0, 12, 200));
  const struct {
    TiAlignmentHorizontal alignment;
    Integer top, bottom;  // where the text may lie along the label
  } cases[] = {{iahCenter, 88, 112}, {iahLeft, 200 - 6 - 24, 200 - 6}, {iahRight, 6, 6 + 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    Title()->SetAlignment(c.alignment);
    TBitmap picture(12, 200);
    picture.Canvas()->Brush()->SetColor(clBlack);
    picture.Canvas()->FillRect(TRect(0, 0, 12, 200));
    Title()->Draw(picture.Canvas(), clBlack);
    const TRect inside(0, c.top - 1, 12, c.bottom + 1);
    EXPECT_GT(Count(&picture, inside, Rgb(clWhite)), 20);
    EXPECT_EQ(Count(&picture, TRect(0, 0, 12, 200), Rgb(clWhite)), Count(&picture, inside, Rgb(clWhite)));
  }
}

}  // namespace

