// TMetafile and TMetafileCanvas: recording, replay at any scale (vector on PDF, thin lines kept
// in a reduction), the EMF file we write as emf2svg-conv, librsvg and our reader see it, and
// metafiles from elsewhere.

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include "ImageTools.h"
#include "SvgRaster.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/MetafileFormat.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/system/MemoryStream.h"

using namespace imagetest;

namespace {

// Adds nothing to the folder fixture. The separate name only gives these tests a suite of their
// own.
class TMetafileTest : public TImageFolderTest {};

// A red square (10,10)-(20,20) on a metafile of 40 x 30.
void RecordSquare(TMetafile& metafile, const String& createdBy = u"Rorove", const String& description = u"") {
  // The size is set before the canvas is opened, so the frame stays 40 x 30 whatever is drawn.
  // Without it the frame would come from the drawing, here 20 x 20. The canvas ends with this
  // function, so callers get a finished recording.
  metafile.SetWidth(40);
  metafile.SetHeight(30);
  TMetafileCanvas canvas(&metafile, nullptr, createdBy, description);
  canvas.Brush()->SetColor(clRed);
  // Right and bottom are not painted: the red pixels run from 10 to 19 in both directions, which
  // the scale tests below count on.
  canvas.FillRect(Rect(10, 10, 20, 20));
}

// Stretches the metafile into a new 100 x 100 bitmap and reads one pixel back. x and y are pixels
// of the bitmap, not of the recording, and a pixel nothing was drawn on reads as clWhite.
TColor PixelAfterDrawing(TMetafile& metafile, const TRect& where, Integer x, Integer y) {
  TBitmap target(100, 100);
  target.Canvas()->StretchDraw(where, &metafile);
  return target.Canvas()->Pixels(x, y);
}

TEST_F(TMetafileTest, ReplaysTheRecordingAtAnyScale) {
  TMetafile metafile;
  int changes = 0;
  metafile.OnChange = [&](TObject*) { ++changes; };
  RecordSquare(metafile);
  // Only some notice is asked for, since how many a recording sends is not part of the contract
  // tested here.
  EXPECT_GT(changes, 0);
  EXPECT_EQ(metafile.Width(), 40);
  EXPECT_EQ(metafile.Height(), 30);
  EXPECT_EQ(metafile.MMWidth(), 1058);  // 40 px at 96 per inch in 0.01 mm
  EXPECT_TRUE(metafile.Enhanced());
  // The points sit on both sides of the square's edges. At 80 x 60 the scale is 2, so the square
  // covers 20 to 39. In (5,5)-(25,20) the scale is 0.5 and its corner lands at 5 + 10 * 0.5 = 10,
  // so 10 is red and 9 is white.
  struct {
    TRect Where;
    Integer X, Y;
    TColor Expected;
  } cases[] = {
      {Rect(0, 0, 40, 30), 10, 10, clRed},   {Rect(0, 0, 40, 30), 19, 19, clRed},   {Rect(0, 0, 40, 30), 20, 20, clWhite},
      {Rect(0, 0, 80, 60), 20, 20, clRed},   {Rect(0, 0, 80, 60), 39, 39, clRed},   {Rect(0, 0, 80, 60), 19, 19, clWhite},
      {Rect(0, 0, 80, 60), 40, 40, clWhite}, {Rect(5, 5, 25, 20), 10, 10, clRed},   {Rect(5, 5, 25, 20), 9, 9, clWhite},
  };
  for (auto& c : cases) {
    EXPECT_EQ(PixelAfterDrawing(metafile, c.Where, c.X, c.Y), c.Expected)
        << c.Where.Left << "," << c.Where.Top << "-" << c.Where.Right << "," << c.Where.Bottom << " at " << c.X << ","
        << c.Y;
  }
  // Drawing at another size does not change the recording: Width and Height are the draw size.
  metafile.SetWidth(80);
  metafile.SetHeight(60);
  TBitmap target(100, 100);
  target.Canvas()->Draw(0, 0, &metafile);
  // Red here proves the scaling: at the recorded size the square ends at 19, and only at twice
  // that size does it reach 39.
  EXPECT_EQ(target.Canvas()->Pixels(39, 39), clRed);
}

TEST_F(TMetafileTest, WithoutASizeTheFrameIsWhatWasDrawn) {
  TMetafile metafile;
  {
    // The inner block closes the canvas before the size is read, because the frame is known only
    // when the recording is complete.
    TMetafileCanvas canvas(&metafile, nullptr);
    canvas.Brush()->SetColor(clBlue);
    canvas.FillRect(Rect(5, 5, 50, 40));
  }
  // The frame is measured from the origin to the right and bottom edge of the fill, so it is 50 x
  // 40 and not the 45 x 35 of the rectangle itself.
  EXPECT_EQ(metafile.Width(), 50);
  EXPECT_EQ(metafile.Height(), 40);
  EXPECT_EQ(metafile.CreatedBy(), u"");
  EXPECT_EQ(PixelAfterDrawing(metafile, Rect(0, 0, 50, 40), 49, 39), clBlue);
}

TEST_F(TMetafileTest, SavedEmfCarriesTheDescriptionAndTheDrawing) {
  // Each pass writes m.emf again, so the converter check after the loop works on the file of the
  // last description.
  for (const char16_t* description : {u"", u"Strip Chart", u"iPlot"}) {
    SCOPED_TRACE(UTF8Encode(description));
    TMetafile metafile;
    RecordSquare(metafile, u"Rorove", description);
    metafile.SaveToFile(NameOf("m.emf"));

    std::vector<Byte> bytes = ReadFile(PathOf("m.emf"));
    // Reads the header straight from the bytes, so a mistake that saving and loading through
    // TMetafile would both make still shows.
    TMetafileInfo info = ReadMetafile(bytes.data(), bytes.size());
    EXPECT_EQ(info.CreatedBy, u"Rorove");
    EXPECT_EQ(info.Description, description);
    EXPECT_EQ(info.Width, 40);
    EXPECT_EQ(info.Height, 30);
    EXPECT_FALSE(info.Raster.has_value()) << "drawing records, not a picture of pixels";

    TMetafile back;
    back.LoadFromFile(NameOf("m.emf"));
    EXPECT_EQ(back.Description(), description);
    EXPECT_EQ(back.MMHeight(), metafile.MMHeight());
    // At twice the size the square covers 20 to 39: (30, 30) is inside and (10, 10) outside.
    EXPECT_EQ(PixelAfterDrawing(back, Rect(0, 0, 80, 60), 30, 30), clRed);
    EXPECT_EQ(PixelAfterDrawing(back, Rect(0, 0, 80, 60), 10, 10), clWhite);
  }
  // The skip stands after the loop so that the checks of our own reader run even where the
  // converter is not installed.
  SKIP_WITHOUT("/usr/bin/emf2svg-conv");
  TRun run = RunTool("/usr/bin/emf2svg-conv -i " + Quote(PathOf("m.emf")) + " -o " + Quote(PathOf("m.svg")));
  EXPECT_EQ(run.Status, 0) << run.Output;
  std::vector<Byte> svg = ReadFile(PathOf("m.svg"));
  std::string text(svg.begin(), svg.end());
  EXPECT_EQ(text.find("<image"), std::string::npos) << text;
  // The exact text also guards the byte order of the colour: with red and blue swapped the fill
  // would read #0000FF.
  EXPECT_NE(text.find("fill=\"#FF0000\""), std::string::npos) << text;
}

// Lines, a fill, text with its font and a clip, recorded on 120 x 80.
void RecordScene(TMetafile& metafile) {
  metafile.SetWidth(120);
  metafile.SetHeight(80);
  TMetafileCanvas canvas(&metafile, nullptr, u"Rorove", u"scene");
  canvas.Brush()->SetColor(clWhite);
  // Paints the whole frame first, so later ink is compared against white in both renderers.
  canvas.FillRect(Rect(0, 0, 120, 80));
  // The lines and the text come before the clip is set. Both the straight line, which runs to x =
  // 115, and the zigzag would otherwise be cut at x = 60.
  canvas.Pen()->SetColor(clBlue);
  canvas.MoveTo(5, 5);
  canvas.LineTo(115, 5);
  const std::vector<TPoint> zigzag = {TPoint(5, 70), TPoint(30, 50), TPoint(55, 70), TPoint(80, 50)};
  canvas.Polyline(zigzag);
  canvas.Font()->SetName(u"Arial");
  canvas.Font()->SetSize(14);
  canvas.Font()->SetStyle(TFontStyles{fsBold});
  canvas.Font()->SetColor(clBlack);
  // With a clear brush the text is drawn without a filled box behind it. The brush must go back to
  // solid before the red band is filled.
  canvas.Brush()->SetStyle(bsClear);
  canvas.TextOut(10, 15, u"Force");
  // Only the left half of the red band shows.
  IntersectClipRect(canvas.Handle(), 0, 0, 60, 80);
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(clRed);
  canvas.FillRect(Rect(10, 38, 110, 46));
}

// Checks the converted file twice: first its SVG text for paths, text and font name, then its
// pixels against our own rendering. Only the second half needs librsvg, so a missing library skips
// after the first half has run.
TEST_F(TMetafileTest, SavedEmfIsDrawingRecordsOtherProgramsDrawAsWeDo) {
  SKIP_WITHOUT("/usr/bin/emf2svg-conv");
  TMetafile metafile;
  RecordScene(metafile);
  metafile.SaveToFile(NameOf("scene.emf"));
  TRun run = RunTool("/usr/bin/emf2svg-conv -i " + Quote(PathOf("scene.emf")) + " -o " + Quote(PathOf("scene.svg")));
  ASSERT_EQ(run.Status, 0) << run.Output;
  std::vector<Byte> bytes = ReadFile(PathOf("scene.svg"));
  const std::string svg(bytes.begin(), bytes.end());
  EXPECT_EQ(svg.find("<image"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<path"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<text"), std::string::npos) << svg;
  EXPECT_NE(svg.find("Force"), std::string::npos) << svg;
  EXPECT_NE(svg.find("Arial"), std::string::npos) << svg;

  const std::optional<TPixelBuffer> shown = RasterizeSvg(PathOf("scene.svg"), 120, 80);
  if (!shown) GTEST_SKIP() << "librsvg is not installed";
  const TPixelBuffer ours = metafile.Render();
  // Limits instead of exact colours, because smoothed edges differ between renderers.
  auto red = [](std::uint32_t p) { return RedOf(p) > 200 && GreenOf(p) < 80 && BlueOf(p) < 80; };
  // Lines may fall between pixels in another renderer: a blue tint counts.
  auto blue = [](std::uint32_t p) { return BlueOf(p) - std::max(RedOf(p), GreenOf(p)) > 60; };
  auto dark = [](std::uint32_t p) { return RedOf(p) < 100 && GreenOf(p) < 100 && BlueOf(p) < 100; };
  // The clip holds in both: red left of x = 60 only.
  EXPECT_TRUE(red(shown->At(30, 42)));
  // The band was filled from x = 10 to 110 and clipped at 60, so x = 30 shows it and x = 90 would
  // show it only if the clip were lost.
  EXPECT_FALSE(red(shown->At(90, 42)));
  EXPECT_TRUE(red(ours.At(30, 42)));
  EXPECT_FALSE(red(ours.At(90, 42)));
  // The line, the zigzag and the text's ink land in the same places.
  EXPECT_TRUE(blue(shown->At(60, 5)) || blue(shown->At(60, 4)));
  // The comparison goes one way: each blue or dark pixel of ours is looked up in the other
  // picture. Extra ink over there is not counted.
  Integer blueBoth = 0, blueOurs = 0, textOurs = 0, textBoth = 0;
  for (Integer y = 0; y < 80; ++y)
    for (Integer x = 0; x < 120; ++x) {
      // True if one of the nine pixels around (x, y) is blue in the other rendering, which allows
      // a line to be one pixel off. Neighbours outside the 120 x 80 picture are left out before At
      // is called.
      const bool nearBlue = [&] {
        for (Integer dy = -1; dy <= 1; ++dy)
          for (Integer dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < 120 && y + dy >= 0 && y + dy < 80 && blue(shown->At(x + dx, y + dy))) return true;
        return false;
      }();
      if (blue(ours.At(x, y))) {
        ++blueOurs;
        blueBoth += nearBlue;
      }
      // Rows 12 to 35 hold the text, which is drawn from y = 15, and stay clear of the red band
      // that starts at 38.
      if (y >= 12 && y < 36 && dark(ours.At(x, y))) {
        ++textOurs;
        textBoth += dark(shown->At(x, y));
      }
    }
  // Keeps the ratio below from passing on nothing, as 0 >= 0 would. The line gives about 110
  // pixels and the zigzag about 75, so 150 needs both.
  EXPECT_GT(blueOurs, 150);
  EXPECT_GE(blueBoth * 10, blueOurs * 9) << blueBoth << " of " << blueOurs;
  EXPECT_GT(textOurs, 50);
  // Half is enough for text, since glyph edges depend on the renderer far more than lines do.
  EXPECT_GE(textBoth * 2, textOurs) << textBoth << " of " << textOurs;
}

TEST_F(TMetafileTest, AReductionOntoPixelsKeepsEveryThinLine) {
  TMetafile metafile;
  metafile.SetWidth(200);
  metafile.SetHeight(100);
  {
    TMetafileCanvas canvas(&metafile, nullptr);
    canvas.Pen()->SetColor(clGreen);
    // Gives y = 10, 17 and so on to 94, which is 13 lines. The red loop gives x = 10 to 190 in
    // steps of 9, which is 21. Even at scale 0.4 neighbours are 2.8 and 3.6 pixels apart, so two
    // lines need not share a row or column.
    for (Integer y = 10; y < 100; y += 7) {
      canvas.MoveTo(0, y);
      canvas.LineTo(200, y);
    }
    canvas.Pen()->SetColor(clRed);
    for (Integer x = 10; x < 195; x += 9) {
      canvas.MoveTo(x, 0);
      canvas.LineTo(x, 100);
    }
  }
  for (double scale : {0.9, 0.55, 0.4}) {
    SCOPED_TRACE(scale);
    const Integer width = static_cast<Integer>(200 * scale), height = static_cast<Integer>(100 * scale);
    TBitmap target(width, height);
    target.Canvas()->StretchDraw(Rect(0, 0, width, height), &metafile);
    Integer rows = 0, columns = 0;
    for (Integer y = 0; y < height; ++y) {
      Integer green = 0;
      // Only the pure colour counts, so a line faded into the background by the reduction is taken
      // as lost.
      for (Integer x = 0; x < width; ++x) green += target.Canvas()->Pixels(x, y) == clGreen;
      // Half a row is enough because the red lines, drawn later, cross it. At scale 0.4 they take
      // about 21 of the 80 pixels and leave 59 green.
      rows += 2 * green >= width;
    }
    for (Integer x = 0; x < width; ++x) {
      Integer red = 0;
      for (Integer y = 0; y < height; ++y) red += target.Canvas()->Pixels(x, y) == clRed;
      columns += 2 * red >= height;
    }
    EXPECT_EQ(rows, 13);
    EXPECT_EQ(columns, 21);
  }
}

TEST_F(TMetafileTest, DrawingNoRecordDescribesIsSavedAsThePicture) {
  TMetafile metafile;
  metafile.SetWidth(40);
  metafile.SetHeight(30);
  {
    TMetafileCanvas canvas(&metafile, nullptr);
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(Rect(10, 10, 20, 20));
    // The arc is the drawing that no record describes. One such call turns the whole saved file
    // into a picture, the red square included.
    canvas.Arc(0, 0, 30, 30, 30, 15, 0, 15);
  }
  TMemoryStream stream;
  metafile.SaveToStream(stream);
  const auto* data = static_cast<const Byte*>(stream.Memory());
  TMetafileInfo info = ReadMetafile(data, static_cast<std::size_t>(stream.Size()));
  // Must stop the test on failure, because the next line reads through the optional.
  ASSERT_TRUE(info.Raster.has_value());
  // Buffer pixels hold alpha, red, green, blue from the top byte down, so this is opaque red.
  EXPECT_EQ(info.Raster->At(15, 15), 0xFFFF0000u);
}

TEST_F(TMetafileTest, MetafilesFromElsewhereGiveTheirSizeButNoPicture) {
  TMetafile ours;
  RecordSquare(ours);
  TMemoryStream stream;
  ours.SaveToStream(stream);
  std::vector<Byte> bytes(static_cast<Byte*>(stream.Memory()), static_cast<Byte*>(stream.Memory()) + stream.Size());
  // One more record (EMR_SETMAPMODE, which we never write) after the header: no longer our own.
  const std::uint32_t headerSize = bytes[4] | (bytes[5] << 8);
  // The record in little-endian 32-bit values: type 17, length 12 bytes, mode 1. It goes in right
  // after the header, whose length is read from the header itself.
  std::vector<Byte> record = {17, 0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0};
  bytes.insert(bytes.begin() + headerSize, record.begin(), record.end());
  WriteFile(PathOf("foreign.emf"), bytes);
  TMetafile foreign;
  foreign.LoadFromFile(NameOf("foreign.emf"));
  EXPECT_EQ(foreign.Width(), 40);
  EXPECT_FALSE(foreign.Empty());
  // The point lies in the red square of the original recording. White shows that the foreign file
  // is not replayed, although its size is known and it does not count as empty.
  EXPECT_EQ(PixelAfterDrawing(foreign, Rect(0, 0, 40, 30), 15, 15), clWhite);
  // Saved again as it was read.
  foreign.SaveToFile(NameOf("again.emf"));
  EXPECT_EQ(ReadFile(PathOf("again.emf")), bytes);
}

// A placeable WMF, 1440 x 720 units at 1440 per inch (96 x 48 pixels), whose left half is a red
// rectangle.
std::vector<Byte> RedHalfWmf() {
  std::vector<std::uint16_t> words = {0xCDD7, 0x9AC6, 0, 0, 0, 1440, 720, 1440, 0, 0, 0};
  std::uint16_t checksum = 0;
  // The checksum is the exclusive-or of the ten words before it and is stored as the eleventh.
  for (int i = 0; i < 10; ++i) checksum ^= words[i];
  words[10] = checksum;
  // Each record starts with its length in words, held in two words, then the function and its
  // arguments in reverse order: Rectangle lists bottom, right, top, left. The lengths 9 + 5 + 5 +
  // 7 + 4 + 7 + 3 add up to the 40 in the header, so both change with any record added.
  std::vector<std::uint16_t> records = {
      1, 9, 0x300, 40, 0, 1, 7, 0, 0,  // header: 40 words, one object, longest record 7
      5, 0, 0x020B, 0, 0,              // SetWindowOrg(0, 0)
      5, 0, 0x020C, 720, 1440,         // SetWindowExt(1440, 720)
      7, 0, 0x02FC, 0, 0x00FF, 0, 0,   // CreateBrushIndirect(solid, red)
      4, 0, 0x012D, 0,                 // SelectObject(0)
      7, 0, 0x041B, 720, 720, 0, 0,    // Rectangle(0, 0, 720, 720)
      3, 0, 0};                        // EOF
  words.insert(words.end(), records.begin(), records.end());
  std::vector<Byte> bytes;
  for (auto w : words) {
    // Low byte first, as WMF stores its words.
    bytes.push_back(Byte(w));
    bytes.push_back(Byte(w >> 8));
  }
  return bytes;
}

TEST_F(TMetafileTest, WindowsMetafileIsPlayedIntoPixels) {
  WriteFile(PathOf("red.wmf"), RedHalfWmf());
  TMetafile wmf;
  wmf.LoadFromFile(NameOf("red.wmf"));
  EXPECT_FALSE(wmf.Enhanced());
  EXPECT_EQ(wmf.Width(), 96);
  EXPECT_EQ(wmf.Height(), 48);
  // 1440 units at 1440 per inch are one inch, which is 2540 in 0.01 mm and 96 pixels.
  EXPECT_EQ(wmf.MMWidth(), 2540);
  TBitmap bitmap;
  bitmap.Assign(&wmf);
  // The red half covers x = 0 to 47, so 20 is inside it and 80 well outside.
  EXPECT_EQ(bitmap.Canvas()->Pixels(20, 24), clRed);
  EXPECT_EQ(bitmap.Canvas()->Pixels(80, 24), clWhite);
  // Saved as it was read.
  wmf.SaveToFile(NameOf("again.wmf"));
  EXPECT_EQ(ReadFile(PathOf("again.wmf")), RedHalfWmf());
}

TEST_F(TMetafileTest, ReplayOnPdfStaysVector) {
  SKIP_WITHOUT("/usr/bin/pdfimages");
  TMetafile metafile;
  RecordSquare(metafile);
  std::string pdf = PathOf("p.pdf").string();
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 595, 842);
  {
    // The canvas must be gone before the surface it draws on is finished and destroyed.
    TCanvas canvas(surface);
    canvas.StretchDraw(Rect(50, 50, 450, 350), &metafile);
  }
  // Finishing writes out the rest of the PDF; pdfimages would otherwise read an incomplete file.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  TRun run = RunTool("/usr/bin/pdfimages -list " + Quote(PathOf("p.pdf")));
  EXPECT_EQ(run.Status, 0) << run.Output;
  // Only the two heading lines: no image in the page.
  EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 2) << run.Output;
}

}  // namespace
