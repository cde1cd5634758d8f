// TMetafile and TMetafileCanvas: recording, replay at any scale (vector on PDF), the EMF file we
// write as emf2svg-conv and our reader see it, and metafiles from elsewhere.

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include "ImageTools.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/MetafileFormat.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/system/MemoryStream.h"

using namespace imagetest;

namespace {

class TMetafileTest : public TImageFolderTest {};

// A red square (10,10)-(20,20) on a metafile of 40 x 30.
void RecordSquare(TMetafile& metafile, const String& createdBy = u"Rorove", const String& description = u"") {
  metafile.SetWidth(40);
  metafile.SetHeight(30);
  TMetafileCanvas canvas(&metafile, nullptr, createdBy, description);
  canvas.Brush()->SetColor(clRed);
  canvas.FillRect(Rect(10, 10, 20, 20));
}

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
  EXPECT_GT(changes, 0);
  EXPECT_EQ(metafile.Width(), 40);
  EXPECT_EQ(metafile.Height(), 30);
  EXPECT_EQ(metafile.MMWidth(), 1058);  // 40 px at 96 per inch in 0.01 mm
  EXPECT_TRUE(metafile.Enhanced());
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
  EXPECT_EQ(target.Canvas()->Pixels(39, 39), clRed);
}

TEST_F(TMetafileTest, WithoutASizeTheFrameIsWhatWasDrawn) {
  TMetafile metafile;
  {
    TMetafileCanvas canvas(&metafile, nullptr);
    canvas.Brush()->SetColor(clBlue);
    canvas.FillRect(Rect(5, 5, 50, 40));
  }
  EXPECT_EQ(metafile.Width(), 50);
  EXPECT_EQ(metafile.Height(), 40);
  EXPECT_EQ(metafile.CreatedBy(), u"");
  EXPECT_EQ(PixelAfterDrawing(metafile, Rect(0, 0, 50, 40), 49, 39), clBlue);
}

TEST_F(TMetafileTest, SavedEmfCarriesTheDescriptionAndThePicture) {
  for (const char16_t* description : {u"", u"Strip Chart", u"iPlot"}) {
    SCOPED_TRACE(UTF8Encode(description));
    TMetafile metafile;
    RecordSquare(metafile, u"Rorove", description);
    metafile.SaveToFile(NameOf("m.emf"));

    std::vector<Byte> bytes = ReadFile(PathOf("m.emf"));
    TMetafileInfo info = ReadMetafile(bytes.data(), bytes.size());
    EXPECT_EQ(info.CreatedBy, u"Rorove");
    EXPECT_EQ(info.Description, description);
    EXPECT_EQ(info.Width, 40);
    EXPECT_EQ(info.Height, 30);
    ASSERT_TRUE(info.Raster.has_value());
    EXPECT_EQ(info.Raster->At(15, 15), 0xFFFF0000u);
    EXPECT_EQ(info.Raster->At(5, 5), 0xFFFFFFFFu);

    TMetafile back;
    back.LoadFromFile(NameOf("m.emf"));
    EXPECT_EQ(back.Description(), description);
    EXPECT_EQ(back.MMHeight(), metafile.MMHeight());
    EXPECT_EQ(PixelAfterDrawing(back, Rect(0, 0, 80, 60), 30, 30), clRed);
    EXPECT_EQ(PixelAfterDrawing(back, Rect(0, 0, 80, 60), 10, 10), clWhite);
  }
  SKIP_WITHOUT("/usr/bin/emf2svg-conv");
  TRun run = RunTool("/usr/bin/emf2svg-conv -i " + Quote(PathOf("m.emf")) + " -o " + Quote(PathOf("m.svg")));
  EXPECT_EQ(run.Status, 0) << run.Output;
  std::vector<Byte> svg = ReadFile(PathOf("m.svg"));
  std::string text(svg.begin(), svg.end());
  EXPECT_NE(text.find("<image width=\"40.0000\" height=\"30.0000\""), std::string::npos) << text;
}

TEST_F(TMetafileTest, MetafilesFromElsewhereGiveTheirSizeButNoPicture) {
  TMetafile ours;
  RecordSquare(ours);
  TMemoryStream stream;
  ours.SaveToStream(stream);
  std::vector<Byte> bytes(static_cast<Byte*>(stream.Memory()), static_cast<Byte*>(stream.Memory()) + stream.Size());
  // One more record (EMR_SETBKMODE) after the header: no longer only our bitmap.
  const std::uint32_t headerSize = bytes[4] | (bytes[5] << 8);
  std::vector<Byte> record = {18, 0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0};
  bytes.insert(bytes.begin() + headerSize, record.begin(), record.end());
  WriteFile(PathOf("foreign.emf"), bytes);
  TMetafile foreign;
  foreign.LoadFromFile(NameOf("foreign.emf"));
  EXPECT_EQ(foreign.Width(), 40);
  EXPECT_FALSE(foreign.Empty());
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
  for (int i = 0; i < 10; ++i) checksum ^= words[i];
  words[10] = checksum;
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
  EXPECT_EQ(wmf.MMWidth(), 2540);
  TBitmap bitmap;
  bitmap.Assign(&wmf);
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
    TCanvas canvas(surface);
    canvas.StretchDraw(Rect(50, 50, 450, 350), &metafile);
  }
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  TRun run = RunTool("/usr/bin/pdfimages -list " + Quote(PathOf("p.pdf")));
  EXPECT_EQ(run.Status, 0) << run.Output;
  // Only the two heading lines: no image in the page.
  EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 2) << run.Output;
}

}  // namespace
