// Annotations: their frames and where each style answers the mouse, and selecting, moving and
// resizing them with scripted mouse input on the plot.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "charting/plot/iPlotAnnotation.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

class AnnotationTest : public AxisTest {
protected:
  void SetUp() override {
    AxisTest::SetUp();
    Form->Show();
    X()->SetMinSpan(0, 10);
    Y()->SetMinSpan(0, 10);
    A = Plot->GetAnnotation(Plot->AddAnnotation());
    UseFixedPitch(A->Font());
    A->SetText(u"note");
    Plot->OnAnnotationResizeUser = [this](Integer) { Events.push_back("resize"); };
    Plot->OnAnnotationMoveUser = [this](Integer) { Events.push_back("move"); };
    Plot->OnAnnotationCoordinatesChangeFinished = [this](Integer) { Events.push_back("finished"); };
    Plot->OnClickAnnotation = [this](Integer) { Events.push_back("click"); };
  }
  TiPlotDataView* View() const { return Plot->GetDataView(0); }
  // Paints the plot, which lays it out and gives the annotation its view and rectangles.
  void Paint() { Picture(); }
  void DragOnPlot(TPoint From, TPoint To) {
    TTestDriver::Drag(Plot, From, To);
    TTestDriver::ProcessMessages();
  }
  TiPlotAnnotation* A = nullptr;
  std::vector<std::string> Events;
};

TEST_F(AnnotationTest, TextSitsByItsAlignmentAndMarginsAroundItsPoint) {
  A->SetX(50);
  A->SetY(50);
  A->SetTextHorzAlignment(iahLeft);
  A->SetTextHorzMargin(1.0);
  Paint();
  ASSERT_TRUE(A->Showing());
  const Integer cx = View()->PositionPercentToPixelsX(50), cy = View()->PositionPercentToPixelsY(50);
  // One "A" (6 pixels) right of the view's centre; "note" is 24 wide and 12 high, centred down.
  EXPECT_EQ(A->ClickRect(), TRect(cx + 6, cy - 6, cx + 30, cy + 6));
  A->SetTextVertAlignment(iavBottom);
  A->SetTextHorzAlignment(iahRight);
  Paint();
  EXPECT_EQ(A->ClickRect(), TRect(cx - 30, cy - 12 - 12, cx - 6, cy - 12));
}

TEST_F(AnnotationTest, EachCoordinateUsesTheFrameItsReferenceNames) {
  Plot->GetChannel(0)->SetName(u"force");
  A->SetChannelName(u"force");
  A->SetStyle(ipasLineX);
  A->SetReference(iprtXChannelYDataView);
  A->SetX(2.5);  // on the channel's X axis
  Paint();
  const TRect view = View()->DrawRect();
  const Integer px = X()->PositionToPixels(2.5);
  // A line across the view answers 5 pixels left of it and 4 right.
  EXPECT_EQ(A->ClickRect(), TRect(px - 5, view.Top, px + 5, view.Bottom));
  // Y in percent: a text at Y 100 sits on the view's top edge.
  A->SetStyle(ipasText);
  A->SetY(100);
  A->SetX(0);
  Paint();
  EXPECT_EQ((A->ClickRect().Top + A->ClickRect().Bottom) / 2, view.Top);
  EXPECT_EQ((A->ClickRect().Left + A->ClickRect().Right) / 2, X()->PositionToPixels(0));
  // Without the channel nothing is drawn, so nothing answers the mouse.
  A->SetChannelName(u"gone");
  Paint();
  EXPECT_FALSE(A->Showing());
}

// Every conversion, both ways, in both frames: with the axes reversed the annotation's X runs
// along the data view's Y; sizes are distances from the axis's minimum (or from 0 in percent).
TEST_F(AnnotationTest, ConversionsUseTheFrameAndDirectionOfEachCoordinate) {
  Plot->GetChannel(0)->SetName(u"force");
  A->SetChannelName(u"force");
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "normal");
    Plot->SetXYAxesReverse(reversed);
    A->SetReference(iprtDataView);
    Paint();
    ASSERT_EQ(A->XYAxesReversed(), reversed);
    auto viewX = [&](double v) { return View()->PositionPercentToPixelsX(v); };
    auto viewY = [&](double v) { return View()->PositionPercentToPixelsY(v); };
    auto alongX = [&](double v) { return reversed ? viewY(v) : viewX(v); };
    auto alongY = [&](double v) { return reversed ? viewX(v) : viewY(v); };
    EXPECT_EQ(A->PositionXToPixels(25), alongX(25));
    EXPECT_EQ(A->PositionYToPixels(25), alongY(25));
    EXPECT_EQ(A->SizeXToPixels(30), std::abs(alongX(30) - alongX(0)));
    EXPECT_EQ(A->SizeYToPixels(30), std::abs(alongY(30) - alongY(0)));
    const Integer p = alongX(40);
    EXPECT_DOUBLE_EQ(A->PixelsToPositionX(p), reversed ? View()->PixelsYToPositionPercent(p)
                                                       : View()->PixelsXToPositionPercent(p));
    EXPECT_DOUBLE_EQ(A->PixelsToSizeY(p), reversed ? View()->PixelsXToPositionPercent(p)
                                                   : View()->PixelsYToPositionPercent(p));

    A->SetReference(iprtChannel);
    Paint();
    EXPECT_EQ(A->PositionXToPixels(2.5), X()->PositionToPixels(2.5));
    EXPECT_EQ(A->PositionYToPixels(2.5), Y()->PositionToPixels(2.5));
    EXPECT_EQ(A->SizeXToPixels(2), std::abs(X()->PositionToPixels(X()->Min() + 2) - X()->PositionToPixels(X()->Min())));
    EXPECT_EQ(A->SizeYToPixels(2), std::abs(Y()->PositionToPixels(Y()->Min() + 2) - Y()->PositionToPixels(Y()->Min())));
    EXPECT_DOUBLE_EQ(A->PixelsToPositionY(p), Y()->PixelsToPosition(p));
    EXPECT_DOUBLE_EQ(A->PixelsToSizeX(p), X()->PixelsToPosition(p));
  }
}

TEST_F(AnnotationTest, OnlyInSelectModeUnlessTold_AndALineNeverAnswers) {
  A->SetStyle(ipasRectangle);
  A->SetX(50);
  A->SetY(50);
  A->SetWidth(20);
  A->SetHeight(20);
  Paint();
  TiPlotMouseData inside;
  inside.X = View()->PositionPercentToPixelsX(50);
  inside.Y = View()->PositionPercentToPixelsY(50);
  EXPECT_FALSE(A->iHitTest(inside));
  Plot->SetSelectActive(true);
  EXPECT_TRUE(A->iHitTest(inside));
  Plot->SetSelectActive(false);
  A->SetSelectModeOnlyInteraction(false);
  EXPECT_TRUE(A->iHitTest(inside));

  A->SetStyle(ipasLine);
  A->SetX(10);
  A->SetY(10);
  A->SetX2(90);
  A->SetY2(90);
  Paint();
  EXPECT_FALSE(A->Showing());
  EXPECT_FALSE(A->iHitTest(inside));
}

TEST_F(AnnotationTest, DraggingTheTopLeftHandleKeepsTheOppositeCorner) {
  Plot->SetSelectActive(true);
  A->SetStyle(ipasRectangle);
  A->SetUserCanSize(true);
  A->SetX(50);
  A->SetY(50);
  A->SetWidth(20);
  A->SetHeight(20);
  Paint();
  const TRect before = A->DrawRectangle();
  ASSERT_GT(before.Width(), 20);
  DragOnPlot(TPoint(before.Left, before.Top), TPoint(before.Left - 30, before.Top - 20));
  Paint();
  const TRect after = A->DrawRectangle();
  EXPECT_NEAR(after.Right, before.Right, 1);
  EXPECT_NEAR(after.Bottom, before.Bottom, 1);
  EXPECT_NEAR(after.Left, before.Left - 30, 1);
  EXPECT_NEAR(after.Top, before.Top - 20, 1);
  // X and Y are the new centre, Width and Height the new extent, in percent of the view.
  EXPECT_NEAR(A->X(), View()->PixelsXToPositionPercent((after.Left + after.Right) / 2), 1);
  EXPECT_GT(A->Width(), 20);
  EXPECT_GT(A->Height(), 20);
  EXPECT_TRUE(A->UserSelected());
  ASSERT_FALSE(Events.empty());
  EXPECT_EQ(Events.front(), "resize");
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "finished"), 1);
  EXPECT_EQ(Events.back(), "finished");
}

TEST_F(AnnotationTest, MovingAnEllipseMovesBothCornersAndAPolygonOnlyItsAnchor) {
  Plot->SetSelectActive(true);
  A->SetStyle(ipasEllipse);
  A->SetUserCanMove(true);
  A->SetX(20);
  A->SetY(20);
  A->SetX2(40);
  A->SetY2(60);
  Paint();
  const TRect before = A->DrawRectangle();
  const TPoint middle((before.Left + before.Right) / 2, (before.Top + before.Bottom) / 2);
  DragOnPlot(middle, TPoint(middle.X + 40, middle.Y + 25));
  EXPECT_NEAR(A->X2() - A->X(), 20, 1e-9);
  EXPECT_NEAR(A->Y2() - A->Y(), 40, 1e-9);
  Paint();
  EXPECT_NEAR(A->DrawRectangle().Left, before.Left + 40, 1);
  EXPECT_NEAR(A->DrawRectangle().Bottom, before.Bottom + 25, 1);
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "move"), 4);  // one per step of the drag
  EXPECT_EQ(Events.back(), "finished");

  // A polygon is drawn from its points: a move changes X and Y, and it stays where it is.
  A->SetStyle(ipasPolygon);
  A->PolyPointAdd(10, 10);
  A->PolyPointAdd(30, 10);
  A->PolyPointAdd(20, 30);
  Paint();
  const TRect polygon = A->DrawRectangle();
  const double x = A->X();
  DragOnPlot(TPoint(polygon.Left + 10, polygon.Bottom - 3), TPoint(polygon.Left + 40, polygon.Bottom - 3));
  EXPECT_GT(A->X(), x);
  Paint();
  EXPECT_EQ(A->DrawRectangle(), polygon);
  EXPECT_EQ(A->GetPolyPointX(0), 10);
}

TEST_F(AnnotationTest, ASelectedSizeableBoxShowsItsHandlesAndSizingCursors) {
  Plot->SetSelectActive(true);
  A->SetStyle(ipasRectangle2);
  A->SetBrushStyle(bsClear);
  A->SetUserCanSize(true);
  A->SetX(20);
  A->SetY(80);
  A->SetX2(60);
  A->SetY2(30);
  std::unique_ptr<TBitmap> plain = Picture();
  const TRect box = A->DrawRectangle();
  EXPECT_EQ(A->GetMouseCursor(TPoint(box.Left, box.Top)), crHandPoint);  // not selected yet
  A->SetUserSelected(true);
  std::unique_ptr<TBitmap> selected = Picture();
  // The handle's pixels are inverted: inside it, away from the frame line.
  EXPECT_NE(At(plain.get(), box.Left + 2, box.Top + 2), At(selected.get(), box.Left + 2, box.Top + 2));
  EXPECT_EQ(At(plain.get(), box.Left + 8, box.Top + 8), At(selected.get(), box.Left + 8, box.Top + 8));
  EXPECT_EQ(A->GetMouseCursor(TPoint(box.Left, box.Top)), crSizeNWSE);
  EXPECT_EQ(A->GetMouseCursor(TPoint(box.Right, box.Top)), crSizeNESW);
  EXPECT_EQ(A->GetMouseCursor(TPoint(box.Left + 10, box.Top + 10)), crHandPoint);
}

TEST_F(AnnotationTest, AnImageShowsItsOwnBitmapOrAPictureOfTheImageListItsIndexChooses) {
  // One 24 x 24 picture in each of the plot's lists, each list in its own colour.
  const TColor colours[] = {clRed, clLime, clBlue};
  for (Integer list = 0; list < 3; ++list) {
    TBitmap picture(24, 24);
    picture.Canvas()->Brush()->SetColor(colours[list]);
    picture.Canvas()->FillRect(TRect(0, 0, 24, 24));
    Plot->GetImageList(list)->AddMasked(&picture, clFuchsia);
  }
  A->SetStyle(ipasImage);
  A->SetX(50);
  A->SetY(50);
  Paint();
  const Integer cx = View()->PositionPercentToPixelsX(50), cy = View()->PositionPercentToPixelsY(50);
  const struct {
    Integer ListIndex;
    TColor Colour;
  } cases[] = {{0, clRed}, {1, clLime}, {2, clBlue}, {-1, clBlue}, {3, clBlue}};
  for (const auto& c : cases) {
    A->SetImageListIndex(c.ListIndex);
    auto picture = Picture();
    EXPECT_EQ(At(picture.get(), cx, cy), Rgb(c.Colour)) << c.ListIndex;
    EXPECT_EQ(A->ClickRect(), TRect(cx - 12, cy - 12, cx + 12, cy + 12)) << c.ListIndex;
  }
  // A picture the list does not hold draws nothing and answers nowhere.
  A->SetImageIndex(1);
  auto picture = Picture();
  EXPECT_NE(At(picture.get(), cx, cy), Rgb(clBlue));
  EXPECT_EQ(A->ClickRect(), TRect());
  // The annotation's own bitmap comes first, its bottom-left colour see-through.
  TBitmap own(10, 6);
  own.Canvas()->Brush()->SetColor(clYellow);
  own.Canvas()->FillRect(TRect(0, 0, 10, 6));
  own.Canvas()->SetPixels(0, 5, clFuchsia);
  A->SetImage(&own);
  picture = Picture();
  EXPECT_EQ(At(picture.get(), cx, cy), Rgb(clYellow));
  EXPECT_EQ(A->ClickRect(), TRect(cx - 5, cy - 3, cx + 5, cy + 3));
  EXPECT_NE(At(picture.get(), cx - 5, cy + 2), Rgb(clFuchsia));
}

}  // namespace
