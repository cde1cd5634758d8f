// TBitmap: canvas drawing, scan-line layouts in every pixel format, transparency, resizing,
// stretching, assignment from other pictures, BMP files.

#include <gtest/gtest.h>

#include <cstring>

#include "ImageTools.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngImage.h"
#include "platform/system/MemoryStream.h"

using namespace imagetest;

namespace {

class TBitmapTest : public TImageFolderTest {};

// Each format is checked in both directions: pixels drawn on the canvas must appear as raw bytes
// in row 0, and raw bytes written to row 1 must read back as a colour.
TEST_F(TBitmapTest, ScanLinesFollowThePixelFormatLayout) {
  // Pixels red, white, teal in the top row; the bytes each format keeps for them.
  struct TCase {
    TPixelFormat Format;
    // Red in 5-5-5 is 31 << 10 = 0x7C00, stored low byte first as 00 7C. Teal's 128 becomes 16 in
    // five bits, giving 16 << 5 | 16 = 0x0210; in 5-6-5 its green has six bits and becomes 32,
    // giving 0x0410.
    std::vector<Byte> Row;  // the first bytes of ScanLine(0)
    TColor Written;         // colour of the bytes written at the start of ScanLine(1)
    // In the 1-bit and 4-bit formats one byte holds several pixels, so these bytes set the
    // neighbours of pixel (0,1) as well: 0x60 is teal followed by index 0.
    std::vector<Byte> Write;
  } cases[] = {
      {pf1bit, {0x40}, clWhite, {0x80}},                    // red -> black (0), white 1, teal -> black
      {pf4bit, {0x9F, 0x60}, clTeal, {0x60}},               // VGA palette: red 9, white 15, teal 6
      {pf8bit, {9, 15, 6}, clLime, {10}},                   // the VGA colours open the 256
      {pf15bit, {0x00, 0x7C, 0xFF, 0x7F, 0x10, 0x02}, clBlue, {0x1F, 0x00}},  // 5-5-5
      {pf16bit, {0x00, 0xF8, 0xFF, 0xFF, 0x10, 0x04}, clBlue, {0x1F, 0x00}},  // 5-6-5
      {pf24bit, {0, 0, 255, 255, 255, 255, 128, 128, 0}, clLime, {0, 255, 0}},
      {pf32bit, {0, 0, 255}, clLime, {0, 255, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Format);
    TBitmap bitmap(3, 2);
    bitmap.SetPixelFormat(c.Format);
    TCanvas* canvas = bitmap.Canvas();
    canvas->SetPixels(0, 0, clRed);
    canvas->SetPixels(1, 0, clWhite);
    canvas->SetPixels(2, 0, clTeal);
    auto* row = static_cast<Byte*>(bitmap.ScanLine(0));
    EXPECT_EQ(std::vector<Byte>(row, row + c.Row.size()), c.Row);
    // Row 0 has the highest address, so stepping down the picture means stepping back in memory.
    // The 32-bit format is left out of this check.
    if (c.Format != pf32bit) {
      EXPECT_GT(bitmap.ScanLine(0), bitmap.ScanLine(1)) << "rows are bottom-up";
    }
    // A write through the scan line reaches the canvas before its next drawing, even through a
    // canvas pointer taken earlier, and shows in the bitmap's canvas.
    std::memcpy(bitmap.ScanLine(1), c.Write.data(), c.Write.size());
    // Draws on another pixel of the same row. If the canvas worked from an older copy of the
    // pixels, this would wipe out the bytes just written.
    canvas->SetPixels(2, 1, clBlack);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 1), c.Written);
    // The same write again, this time read back with no drawing in between.
    std::memcpy(bitmap.ScanLine(1), c.Write.data(), c.Write.size());
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 1), c.Written);
  }
  TBitmap bitmap(2, 2);
  // The bitmap has two rows, so 0 and 1 are the valid indexes and 2 is the first one past the end.
  EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphicOperation);
  EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);
}

TEST_F(TBitmapTest, AKeptCanvasReadsAndCopiesScanLineEdits) {
  TBitmap bitmap(2, 1);
  bitmap.SetPixelFormat(pf24bit);
  // Taken once, before the raw writes, and not fetched again: the canvas has to notice the edits
  // by itself when it is read and when it is the source of a copy.
  TCanvas* canvas = bitmap.Canvas();
  canvas->SetPixels(0, 0, clWhite);
  const Byte blue[] = {255, 0, 0};  // rows hold blue, green, red
  std::memcpy(bitmap.ScanLine(0), blue, sizeof blue);
  EXPECT_EQ(canvas->Pixels(0, 0), clBlue);

  const Byte lime[] = {0, 255, 0};
  std::memcpy(bitmap.ScanLine(0), lime, sizeof lime);
  TBitmap copy(1, 1);
  copy.Canvas()->CopyRect(Rect(0, 0, 1, 1), canvas, Rect(0, 0, 1, 1));
  EXPECT_EQ(copy.Canvas()->Pixels(0, 0), clLime);
}

TEST_F(TBitmapTest, FewerColoursMapToThePalette) {
  TBitmap bitmap(2, 1);
  bitmap.SetPixelFormat(pf24bit);
  bitmap.Canvas()->SetPixels(0, 0, RGB(250, 10, 5));
  bitmap.SetPixelFormat(pf4bit);
  // Going down to 16 colours moves (250,10,5) to the closest palette entry, which is pure red
  // (255,0,0).
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(bitmap.Palette().size(), 16u);
  // Two entries replace indexes 0 and 1 only. Pixel (1,0) was never drawn, so it is still the
  // white of a new bitmap and sits at index 15.
  bitmap.SetPalette({clBlack, clLime});
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), clWhite) << "index 15 keeps its colour";
  bitmap.SetPixelFormat(pf24bit);
  // A 24-bit bitmap has no palette to set.
  EXPECT_THROW(bitmap.SetPalette({clRed}), EInvalidGraphicOperation);
}

TEST_F(TBitmapTest, ResizeKeepsTheTopLeftAndFillsWhite) {
  TBitmap bitmap(2, 2);
  int changes = 0;
  bitmap.OnChange = [&](TObject*) { ++changes; };
  bitmap.Canvas()->SetPixels(1, 1, clRed);
  EXPECT_EQ(changes, 1);
  bitmap.SetSize(4, 3);
  // Changing width and height in one SetSize call notifies once, not once per dimension.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
  EXPECT_EQ(bitmap.Canvas()->Pixels(3, 2), clWhite);
  bitmap.SetWidth(1);
  EXPECT_EQ(bitmap.Width(), 1);
  EXPECT_FALSE(bitmap.Empty());
  // One zero dimension is enough to make the bitmap empty, although the width is still 1.
  bitmap.SetHeight(0);
  EXPECT_TRUE(bitmap.Empty());
}

TEST_F(TBitmapTest, TransparentDrawLeavesOutTheKeyColour) {
  // A teal picture (bottom-left pixel teal) with one red pixel.
  TBitmap glyph(3, 3);
  glyph.Canvas()->Brush()->SetColor(clTeal);
  glyph.Canvas()->FillRect(Rect(0, 0, 3, 3));
  glyph.Canvas()->SetPixels(1, 1, clRed);
  EXPECT_EQ(glyph.TransparentMode(), tmAuto);
  EXPECT_EQ(glyph.TransparentColor(), clTeal);

  TBitmap target(5, 5);
  target.Canvas()->Brush()->SetColor(clBlue);
  target.Canvas()->FillRect(Rect(0, 0, 5, 5));
  glyph.SetTransparent(true);
  // Drawn at (1,1), so the glyph's teal corner (0,0) falls on target (1,1) and its red centre
  // (1,1) on target (2,2).
  target.Canvas()->Draw(1, 1, &glyph);
  EXPECT_EQ(target.Canvas()->Pixels(1, 1), clBlue);
  EXPECT_EQ(target.Canvas()->Pixels(2, 2), clRed);

  // A fixed colour keys out that colour instead.
  glyph.SetTransparentColor(clRed);
  EXPECT_EQ(glyph.TransparentMode(), tmFixed);
  // The target's brush is still blue, so this wipes the first drawing before the second one.
  target.Canvas()->FillRect(Rect(0, 0, 5, 5));
  target.Canvas()->Draw(1, 1, &glyph);
  EXPECT_EQ(target.Canvas()->Pixels(1, 1), clTeal);
  EXPECT_EQ(target.Canvas()->Pixels(2, 2), clBlue);
  // Going back to automatic mode drops the fixed red and takes the key from the bottom-left pixel
  // again.
  glyph.SetTransparentMode(tmAuto);
  EXPECT_EQ(glyph.TransparentColor(), clTeal);
}

TEST_F(TBitmapTest, StretchDrawScalesByNearestPixelAndMirrors) {
  TBitmap source(2, 1);
  source.Canvas()->SetPixels(0, 0, clRed);
  source.Canvas()->SetPixels(1, 0, clLime);
  TBitmap target(8, 2);
  target.Canvas()->StretchDraw(Rect(0, 0, 4, 2), &source);
  // Two source pixels across four columns give two columns each: 0 and 1 red, 2 and 3 lime.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(target.Canvas()->Pixels(x, 1), x < 2 ? clRed : clLime) << x;
  // Right < Left mirrors.
  target.Canvas()->StretchDraw(Rect(8, 0, 4, 2), &source);
  // The rectangle runs from 8 back to 4 and covers columns 4 to 7. The source's left pixel, red,
  // lands at the right end, in columns 6 and 7.
  for (int x = 4; x < 8; ++x) EXPECT_EQ(target.Canvas()->Pixels(x, 0), x < 6 ? clLime : clRed) << x;
}

TEST_F(TBitmapTest, AssignCopiesBitmapsAndPaintsOtherPictures) {
  TBitmap source(3, 2);
  source.SetPixelFormat(pf8bit);
  source.Canvas()->SetPixels(2, 1, clRed);
  source.SetTransparent(true);
  TBitmap copy;
  copy.Assign(&source);
  // Drawn after the copy was made: the copy has to stay red, while the PNG taken from the source
  // below has to show blue.
  source.Canvas()->SetPixels(2, 1, clBlue);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.PixelFormat(), pf8bit);
  EXPECT_TRUE(copy.Transparent());
  EXPECT_EQ(copy.Canvas()->Pixels(2, 1), clRed) << "the copy is independent";

  TPngImage png;
  png.Assign(&source);
  TBitmap fromPng;
  fromPng.Assign(&png);
  EXPECT_EQ(fromPng.Width(), 3);
  EXPECT_EQ(fromPng.Canvas()->Pixels(2, 1), clBlue);

  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
  TFont notAPicture;
  // A font can be passed to Assign but holds no picture to paint, so the conversion is refused.
  EXPECT_THROW(copy.Assign(&notAPicture), EConvertError);
}

TEST_F(TBitmapTest, BmpFilesRoundTripAndImageMagickAgrees) {
  SKIP_WITHOUT(Identify);
  // A row of 21 pixels at 24 bits takes 63 bytes and BMP pads rows to a multiple of four, so a
  // mistake in the padding would show.
  TBitmap bitmap(21, 9);
  bitmap.Canvas()->Brush()->SetColor(clTeal);
  bitmap.Canvas()->FillRect(Rect(0, 0, 21, 9));
  bitmap.Canvas()->SetPixels(20, 0, clRed);
  bitmap.SaveToFile(NameOf("b.bmp"));
  TRun run = RunTool(std::string(Identify) + " -format '%m %w %h %[pixel:p{20,0}] %[pixel:p{0,8}]' " + Quote(PathOf("b.bmp")));
  // Red sits in the top right corner and teal in the bottom left one, so rows written in the wrong
  // order would swap the two results.
  EXPECT_EQ(run.Output, "BMP3 21 9 srgb(255,0,0) srgb(0,128,128)");

  TBitmap back;
  back.LoadFromFile(NameOf("b.bmp"));
  EXPECT_EQ(back.PixelFormat(), pf24bit);
  EXPECT_EQ(back.Canvas()->Pixels(20, 0), clRed);
  EXPECT_EQ(back.TransparentColor(), clTeal);

  // A palette file keeps its depth and palette.
  run = RunTool(std::string(Convert) + " -size 4x4 xc:teal -fill red -draw 'point 1,1' -fill blue -draw 'point 2,2' -colors 16 -type Palette BMP3:" +
                Quote(PathOf("p.bmp")));
  ASSERT_EQ(run.Status, 0) << run.Output;
  TBitmap palette;
  palette.LoadFromFile(NameOf("p.bmp"));
  // Three colours are used, within the limit of 16, and the file loads as a 4-bit bitmap instead
  // of being widened to 24 bits.
  EXPECT_EQ(palette.PixelFormat(), pf4bit);
  EXPECT_EQ(palette.Canvas()->Pixels(1, 1), clRed);
  EXPECT_EQ(palette.TransparentColor(), clTeal);

  // Data that is no bitmap leaves the error of the format, and the old picture.
  TMemoryStream junk;
  junk.WriteBuffer("not a bitmap", 12);
  // Writing leaves the position at the end of the stream; loading from there would find no data
  // instead of the wrong data.
  junk.SetPosition(0);
  try {
    palette.LoadFromStream(junk);
    FAIL() << "accepted text as a bitmap";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), u"Bitmap image is not valid");
  }
  // The width of the 4x4 picture loaded earlier shows that the failed load did not replace it.
  EXPECT_EQ(palette.Width(), 4);
}

}  // namespace
