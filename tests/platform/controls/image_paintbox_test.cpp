// Images and paint boxes: where a picture is drawn for Stretch, Center and Proportional, auto size,
// drawing on the image's canvas, transparency, and the paint box's OnPaint.

#include "platform/graphics/MetafileImage.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

// Adds image helpers to the shared fixture. The tests set up a control on Host, call Snap to take
// the picture, and then ask InkBounds or Is about pixels in Host coordinates. A changed property
// shows up there only after another Snap.
class ImagePaintBoxTest : public SimpleControlsTest {
protected:
  // The expected numbers follow from these bounds: the image covers x 20 to 120 and y 20 to 100 of
  // Host, right and bottom exclusive.
  TImage* NewImage() {
    auto* image = new TImage(Form);
    image->SetParent(Host);
    image->SetBounds(20, 20, 100, 80);
    return image;
  }
  // A solid picture, with a differently coloured centre when centre is not clNone.
  static void LoadSolid(TImage* image, Integer w, Integer h, TColor color, TColor centre = clNone) {
    // This bitmap is destroyed on return, so painting later depends on the picture holding its own
    // copy.
    TBitmap bitmap;
    bitmap.SetSize(w, h);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(Rect(0, 0, w, h));
    if (centre != clNone) {
      bitmap.Canvas()->Brush()->SetColor(centre);
      // Leaves a border of a quarter on each side: an 8 x 8 picture gets its centre at (2, 2) to
      // (6, 6).
      bitmap.Canvas()->FillRect(Rect(w / 4, h / 4, w - w / 4, h - h / 4));
    }
    image->Picture()->SetGraphic(&bitmap);
  }
};

TEST_F(ImagePaintBoxTest, DestRectFollowsStretchCenterAndProportional) {
  TImage* image = NewImage();  // 100 x 80
  struct Case {
    Integer w, h;
    bool stretch, center, proportional;
    TRect dest;
  };
  // Proportional scales by the smaller ratio: 300 x 250 in 100 x 80 gives min(0.333, 0.32) = 0.32,
  // hence 96 x 80. Center halves what is left over: (100 - 40) / 2 = 30 across and (80 - 20) / 2 =
  // 30 down. When the picture is larger the same sum turns negative: (100 - 200) / 2 = -50.
  const Case cases[] = {
      {40, 20, false, false, false, Rect(0, 0, 40, 20)},
      {40, 20, false, true, false, Rect(30, 30, 70, 50)},
      {40, 20, true, false, false, Rect(0, 0, 100, 80)},
      {40, 20, true, false, true, Rect(0, 0, 100, 50)},      // grows, keeping 2:1
      {40, 20, true, true, true, Rect(0, 15, 100, 65)},
      {40, 20, false, false, true, Rect(0, 0, 40, 20)},      // proportional alone never grows
      {200, 100, false, false, true, Rect(0, 0, 100, 50)},   // but shrinks
      {100, 400, false, false, true, Rect(0, 0, 20, 80)},    // tall: fits the height
      {300, 250, false, false, true, Rect(0, 0, 96, 80)},    // wide, yet the height limits
      {200, 100, false, true, false, Rect(-50, -10, 150, 90)},  // centred overflow
  };
  for (const Case& c : cases) {
    LoadSolid(image, c.w, c.h, clRed);
    // One image serves all cases, so each sets all three flags and inherits nothing from the case
    // before.
    image->SetStretch(c.stretch);
    image->SetCenter(c.center);
    image->SetProportional(c.proportional);
    EXPECT_EQ(image->DestRect(), c.dest) << c.w << "x" << c.h << " stretch " << c.stretch << " center " << c.center
                                         << " proportional " << c.proportional;
  }
}

TEST_F(ImagePaintBoxTest, PaintsThePictureWhereDestRectSays) {
  TImage* image = NewImage();
  LoadSolid(image, 10, 10, clRed);
  Snap();
  EXPECT_EQ(InkBounds(Rect(0, 0, 200, 200)), Rect(20, 20, 30, 30));
  image->SetStretch(true);
  Snap();
  EXPECT_EQ(InkBounds(Rect(0, 0, 200, 200)), Rect(20, 20, 120, 100));
  // The last pixel inside the image, as 120 and 100 are already outside.
  EXPECT_TRUE(Is(119, 99, clRed));
}

TEST_F(ImagePaintBoxTest, TransparentPicturesLetTheBackgroundThrough) {
  TImage* image = NewImage();
  image->SetStretch(true);
  LoadSolid(image, 8, 8, clRed, clBlue);  // red edges: the bottom-left pixel names the transparent colour
  Snap();
  // Stretched from 8 x 8 to 100 x 80, a picture pixel covers 12.5 x 10. The blue centre therefore
  // spans x 45 to 95 and y 40 to 80 on Host: (22, 22) is border, (70, 60) is centre.
  EXPECT_TRUE(Is(22, 22, clRed));
  image->SetTransparent(true);
  // The image hands its flag on to the graphic it holds.
  EXPECT_TRUE(image->Picture()->Graphic()->Transparent());
  Snap();
  EXPECT_TRUE(Is(22, 22, clWhite));
  EXPECT_TRUE(Is(70, 60, clBlue));
}

TEST_F(ImagePaintBoxTest, AutoSizeTakesThePictureSize) {
  TImage* image = NewImage();
  image->SetAutoSize(true);
  LoadSolid(image, 30, 40, clRed);
  // Size follows the picture, while the corner stays at (20, 20).
  EXPECT_EQ(image->BoundsRect(), Bounds(20, 20, 30, 40));
  // Aligned to the top, only the height follows.
  image->SetAlign(alTop);
  LoadSolid(image, 10, 15, clRed);
  EXPECT_EQ(image->Height(), 15);
  EXPECT_EQ(image->Width(), Host->ClientWidth());
}

TEST_F(ImagePaintBoxTest, CanvasDrawsIntoABitmapPicture) {
  TImage* image = NewImage();
  // Asking for the canvas has a side effect: an empty image gets a bitmap of the control's size.
  TCanvas* canvas = image->Canvas();
  ASSERT_NE(dynamic_cast<TBitmap*>(image->Picture()->Graphic()), nullptr) << "an empty image becomes a bitmap";
  EXPECT_EQ(image->Picture()->Width(), 100);
  EXPECT_EQ(image->Picture()->Height(), 80);
  // White does not count as ink, so after this fill InkBounds finds just the blue square, at 20 +
  // 10 = 30.
  canvas->Brush()->SetColor(clWhite);
  canvas->FillRect(Rect(0, 0, 100, 80));
  canvas->Brush()->SetColor(clBlue);
  canvas->FillRect(Rect(10, 10, 20, 20));
  Snap();
  EXPECT_EQ(InkBounds(Rect(0, 0, 200, 200)), Rect(30, 30, 40, 40));

  // A metafile has no pixels to draw on, so the canvas request throws instead of replacing the
  // picture.
  TMetafile metafile;
  metafile.SetWidth(10);
  metafile.SetHeight(10);
  image->Picture()->SetGraphic(&metafile);
  EXPECT_EQ(MessageOf<EInvalidOperation>([&] { image->Canvas(); }),
            u"Can only modify an image if it contains a bitmap");
}

TEST_F(ImagePaintBoxTest, PaintBoxDrawsInOnPaint) {
  auto* box = new TPaintBox(Form);
  box->SetParent(Host);
  box->SetBounds(50, 40, 30, 30);
  box->SetColor(clGreen);
  int paints = 0;
  box->OnPaint = [&](TObject* Sender) {
    ++paints;
    EXPECT_EQ(Sender, box);
    TCanvas* canvas = box->Canvas();
    EXPECT_EQ(canvas->Brush()->Color(), clGreen) << "the brush starts in the box's colour";
    canvas->FillRect(Rect(0, 0, 10, 5));
    canvas->FillRect(Rect(25, 25, 60, 60));  // clipped to the box
  };
  Snap();
  // A lower bound, because the number of repaints is not part of the contract.
  EXPECT_GE(paints, 1);
  EXPECT_TRUE(Is(50, 40, clGreen));
  EXPECT_TRUE(Is(59, 44, clGreen));
  // The second rectangle is cut at the box's 30 x 30, so ink ends at 50 + 30 = 80 and 40 + 30 =
  // 70.
  EXPECT_EQ(InkBounds(Rect(0, 0, 200, 200)), Rect(50, 40, 80, 70));
  EXPECT_TRUE(Is(60, 40, clWhite)) << "nothing painted but what OnPaint drew";
}

}  // namespace
