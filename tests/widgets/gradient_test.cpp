// Gradients by pixels on memory surfaces: the end rows and the split line of the linear
// directions, the symmetry and coverage of the box directions, the corners of the diagonals;
// the transparent stretched copy and the parent's background.

#include <gtest/gtest.h>

#include "platform/graphics/Bitmap.h"
#include "tests/platform/controls/ControlTreeFixture.h"
#include "tests/platform/graphics/CanvasFixture.h"
#include "widgets/RzGrafx.h"

using namespace Rz;

namespace {

constexpr TColor kStart = RGB(0, 0, 0);
constexpr TColor kStop = RGB(200, 100, 50);
constexpr TColor kRed = RGB(255, 0, 0);
constexpr TColor kBlue = RGB(0, 0, 255);

class Gradient : public CanvasTest {
protected:
  Gradient() : CanvasTest(48, 40) {}
  // Every pixel of row y from x0 to x1 (excluded) has the colour.
  bool RowIs(int y, int x0, int x1, TColor c) {
    for (int x = x0; x < x1; ++x)
      if (At(x, y) != c) return false;
    return true;
  }
  bool ColumnIs(int x, int y0, int y1, TColor c) {
    for (int y = y0; y < y1; ++y)
      if (At(x, y) != c) return false;
    return true;
  }
  int Untouched(const TRect& r) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += At(x, y) == clWhite;
    return n;
  }
};

TEST_F(Gradient, HorizontalCenterPutsTheStopColourOnTheMiddleRowAndTheStartColourAtTheEdges) {
  // 37 wide, so the painted 8-pixel strip is copied across several times.
  DrawGradient(&Canvas, Bounds(3, 2, 37, 10), gdHorizontalCenter, kStart, kStop, 1);
  struct TRow {
    int Row;
    TColor Color;
  } rows[] = {
      {2 + 5, kStop},              // row H div 2
      {2 + 4, RGB(166, 83, 41)},   // one step toward the start
      {2 + 0, RGB(33, 16, 8)},     // the first row stops one step short of the start
      {2 + 9, kStart},             // the last row is the start colour
      {2 + 6, RGB(150, 75, 37)},   // the lower half runs from the last row back up
  };
  for (const TRow& r : rows) EXPECT_TRUE(RowIs(r.Row, 3, 40, r.Color)) << "row " << r.Row;
  EXPECT_EQ(InkBounds(), Bounds(3, 2, 37, 10));
}

TEST_F(Gradient, TheCentredDirectionsCopeWithTwoAndOnePixels) {
  DrawGradient(&Canvas, Bounds(0, 0, 10, 2), gdHorizontalCenter, kStart, kStop, 1);
  EXPECT_TRUE(RowIs(1, 0, 10, kStop));
  EXPECT_TRUE(RowIs(0, 0, 10, RGB(100, 50, 25)));
  DrawGradient(&Canvas, Bounds(0, 10, 2, 10), gdVerticalCenter, kStart, kStop, 1);
  EXPECT_TRUE(ColumnIs(1, 10, 20, kStop));
  EXPECT_TRUE(ColumnIs(0, 10, 20, RGB(100, 50, 25)));
  DrawGradient(&Canvas, Bounds(20, 0, 1, 5), gdVerticalCenter, kStart, kStop, 1);
  EXPECT_TRUE(ColumnIs(20, 0, 5, kStop));
  DrawGradient(&Canvas, Bounds(30, 0, 5, 1), gdHorizontalCenter, kStart, kStop, 1);
  EXPECT_TRUE(RowIs(0, 30, 35, kStop));
}

TEST_F(Gradient, VerticalCenterRunsAcrossTheColumns) {
  DrawGradient(&Canvas, Bounds(0, 0, 10, 37), gdVerticalCenter, kStart, kStop, 1);
  EXPECT_TRUE(ColumnIs(5, 0, 37, kStop));
  EXPECT_TRUE(ColumnIs(9, 0, 37, kStart));
  EXPECT_TRUE(ColumnIs(0, 0, 37, RGB(33, 16, 8)));
}

TEST_F(Gradient, TheEndDirectionsRunFromOneEdgeToTheOther) {
  DrawGradient(&Canvas, Bounds(0, 0, 20, 16), gdHorizontalEnd, kStart, kStop, 1);
  EXPECT_TRUE(RowIs(0, 0, 20, kStart));
  EXPECT_TRUE(RowIs(15, 0, 20, kStop));
  DrawGradient(&Canvas, Bounds(24, 0, 20, 16), gdVerticalEnd, kStart, kStop, 1);
  EXPECT_TRUE(ColumnIs(24, 0, 16, kStart));
  EXPECT_TRUE(ColumnIs(43, 0, 16, kStop));
}

TEST_F(Gradient, AnEmptyRectangleDrawsNothingAndEqualColoursFillSolid) {
  for (TGradientDirection d : {gdDiagonalUp, gdHorizontalCenter, gdSquareBox, gdHorizontalEnd, gdVerticalEnd}) {
    DrawGradient(&Canvas, Rect(5, 5, 5, 30), d, kStart, kStop, 1);
    DrawGradient(&Canvas, Rect(5, 5, 30, 5), d, kStart, kStop, 1);
  }
  EXPECT_EQ(InkCount(), 0);
  for (TGradientDirection d : {gdDiagonalUp, gdDiagonalDown, gdHorizontalBox, gdVerticalBox, gdSquareBox,
                               gdBigSquareBox}) {
    Clear(clWhite);
    DrawGradient(&Canvas, Bounds(2, 3, 21, 17), d, kRed, kRed, 1);
    EXPECT_EQ(InkCount(), 21 * 17) << d;
    EXPECT_EQ(InkCount(kRed), 48 * 40 - 21 * 17) << d;
  }
}

TEST_F(Gradient, AWideStepMergesBandsIntoOneColour) {
  // A step of 20 makes bands at least 255 div 20 + 1 = 13 lines: the upper half is one band.
  DrawGradient(&Canvas, Bounds(0, 0, 10, 10), gdHorizontalCenter, kStart, kStop, 20);
  for (int y = 0; y <= 5; ++y) EXPECT_TRUE(RowIs(y, 0, 10, kStop)) << y;
}

TEST_F(Gradient, BoxesHaveTheStopColourInTheMiddleTheStartAtTheEdgesAndMirrorExactly) {
  for (TGradientDirection d : {gdHorizontalBox, gdVerticalBox, gdSquareBox, gdBigSquareBox}) {
    for (TSize size : {TSize(21, 21), TSize(20, 16), TSize(31, 12)}) {
      Clear(clWhite);
      const int w = size.cx, h = size.cy;
      DrawGradient(&Canvas, Bounds(0, 0, w, h), d, kBlue, kRed, 1);
      EXPECT_EQ(Untouched(Bounds(0, 0, w, h)), 0) << d << " " << w << "x" << h;
      EXPECT_EQ(At((w - 1) / 2, (h - 1) / 2), kRed) << d << " " << w << "x" << h;
      // The outermost band is the last full step of the ramp, next to the start colour.
      for (TPoint corner : {TPoint(0, 0), TPoint(w - 1, h - 1)}) {
        const TColor c = At(corner.X, corner.Y);
        EXPECT_TRUE(GetBValue(c) > 150 && GetRValue(c) < 100) << d << " " << w << "x" << h << std::hex << " " << c;
      }
      bool symmetric = true;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          symmetric = symmetric && At(x, y) == At(w - 1 - x, y) && At(x, y) == At(x, h - 1 - y);
      EXPECT_TRUE(symmetric) << d << " " << w << "x" << h;
    }
  }
  // Where the bands lie: a horizontal box keeps the stop colour along a middle bar.
  Clear(clWhite);
  DrawGradient(&Canvas, Bounds(0, 0, 21, 21), gdHorizontalBox, kBlue, kRed, 1);
  EXPECT_EQ(At(6, 10), kRed);
  EXPECT_NE(At(10, 6), kRed);
}

TEST_F(Gradient, DiagonalsRunFromTheirStartingCornerToTheOppositeOne) {
  const TRect r = Bounds(4, 4, 40, 30);
  DrawGradient(&Canvas, r, gdDiagonalUp, kRed, kBlue, 1);
  EXPECT_EQ(Untouched(r), 0);
  auto reddish = [&](int x, int y) { return GetRValue(At(x, y)) > 230 && GetBValue(At(x, y)) < 25; };
  auto bluish = [&](int x, int y) { return GetBValue(At(x, y)) > 230 && GetRValue(At(x, y)) < 25; };
  EXPECT_TRUE(reddish(4, 33)) << "start colour at the bottom left";
  EXPECT_TRUE(bluish(43, 4)) << "stop colour at the top right";
  // Along the way the red falls and the blue rises, and lines parallel to the other diagonal
  // keep one colour.
  int lastRed = 256;
  for (int i = 0; i <= 29; ++i) {
    const int red = GetRValue(At(4 + i * 39 / 29, 33 - i));
    EXPECT_LE(red, lastRed) << i;
    lastRed = red;
  }
  EXPECT_LT(lastRed, 25);
  EXPECT_EQ(At(4 + 10, 4 + 5), At(4 + 10 + 4, 4 + 5 + 3));

  Clear(clWhite);
  DrawGradient(&Canvas, r, gdDiagonalDown, kRed, kBlue, 1);
  EXPECT_EQ(Untouched(r), 0);
  EXPECT_TRUE(reddish(4, 4)) << "start colour at the top left";
  EXPECT_TRUE(bluish(43, 33)) << "stop colour at the bottom right";
}

TEST_F(Gradient, ATransparentStretchedCopyLeavesTheKeyColourOutAndLandsOnTheDestination) {
  TBitmap source(4, 4);
  source.Canvas()->Brush()->SetColor(clFuchsia);
  source.Canvas()->FillRect(Rect(0, 0, 4, 4));
  source.Canvas()->SetPixels(1, 1, clRed);
  source.Canvas()->SetPixels(3, 0, clBlue);
  Clear(clLime);
  StretchTransparentBitmap(&Canvas, &source, Rect(10, 20, 18, 28), Rect(0, 0, 4, 4), clFuchsia);
  EXPECT_EQ(InkBounds(clLime), Rect(12, 20, 18, 24));
  EXPECT_EQ(At(12, 22), clRed);
  EXPECT_EQ(At(13, 23), clRed);
  EXPECT_EQ(At(16, 20), clBlue);
  EXPECT_EQ(At(17, 21), clBlue);
  EXPECT_EQ(At(14, 22), clLime) << "the key colour is left out";
}

class ParentBackground : public ControlTreeTest {};

TEST_F(ParentBackground, TheParentsPictureBehindTheControlIsPaintedIntoTheDC) {
  auto* mark = Add<TProbeGraphic>(Top, Bounds(25, 35, 10, 10), clRed);
  auto* child = Add<TProbeWindow>(Top, Bounds(20, 30, 40, 40), clBlue);
  (void)mark;
  ShowTop();
  TBitmap picture(40, 40);
  picture.Canvas()->Brush()->SetColor(clLime);
  picture.Canvas()->FillRect(Rect(0, 0, 40, 40));
  PaintParentBackgroundCanvas(child, picture.Canvas(), false);
  EXPECT_EQ(picture.Canvas()->Pixels(0, 0), clWhite) << "the parent's colour";
  EXPECT_EQ(picture.Canvas()->Pixels(5, 5), clRed) << "the parent's graphic child, in the control's coordinates";
  EXPECT_EQ(picture.Canvas()->Pixels(14, 14), clRed);
  EXPECT_EQ(picture.Canvas()->Pixels(15, 15), clWhite);

  // Without a parent nothing happens.
  auto* orphan = new TProbeWindow(Top);
  picture.Canvas()->FillRect(Rect(0, 0, 40, 40));
  PaintParentBackgroundCanvas(orphan, picture.Canvas(), true);
  EXPECT_EQ(picture.Canvas()->Pixels(5, 5), clLime);
}

}  // namespace
