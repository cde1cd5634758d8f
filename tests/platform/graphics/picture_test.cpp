// TPicture and the picture classes behind it: loading by extension and by content, the errors for
// unknown or damaged data, copies, and the JPEG and PNG options as independent tools see them.

#include <gtest/gtest.h>

#include <cstring>

#include "ImageTools.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GifImage.h"
#include "platform/graphics/IconImage.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/MetafileFormat.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PngImage.h"
#include "platform/classes/Filer.h"
#include "platform/system/MemoryStream.h"

using namespace imagetest;

namespace {

// A placeable WMF of 96 x 48 pixels (1440 x 720 at 1440 units per inch) that draws nothing.
std::vector<Byte> SmallWmf() {
  // The values are little-endian pairs: 0xA0, 0x05 is 1440 and 0xD0, 0x02 is 720. These 20 bytes
  // are the ten words the checksum below covers.
  std::vector<Byte> bytes = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xA0, 0x05, 0xD0, 0x02, 0xA0, 0x05, 0, 0, 0, 0};
  std::uint16_t checksum = 0;
  for (int i = 0; i < 10; ++i) checksum ^= std::uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  bytes.push_back(Byte(checksum));
  bytes.push_back(Byte(checksum >> 8));
  // The header gives the length in words, 12: nine for itself and three for the end record that
  // follows. The longest record is therefore 3 as well.
  std::vector<Byte> header = {1, 0, 9, 0, 0, 3, 12, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
  bytes.insert(bytes.end(), header.begin(), header.end());
  std::vector<Byte> eof = {3, 0, 0, 0, 0, 0};
  bytes.insert(bytes.end(), eof.begin(), eof.end());
  return bytes;
}

// Pixels whose x + y is even are blue, the others red, both opaque. So (0, 0) is blue and (1, 0)
// red, the two pixels the loading test reads.
TPixelBuffer Checker(Integer w, Integer h) {
  TPixelBuffer image(w, h);
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x) image.At(x, y) = (x + y) % 2 ? 0xFFFF0000u : 0xFF0000FFu;
  return image;
}

// Fixture whose sample files are made on request, so that a test which needs the converter can
// skip before calling MakeFiles.
class TPictureTest : public TImageFolderTest {
protected:
  // Files of every registered kind, 12 x 10 pixels (the WMF 96 x 48).
  void MakeFiles() {
    // The PPM comes first because the converter makes the other raster files from it.
    WritePpm();
    // The prefix before the output name fixes the format, whatever the extension says. a.JPEG is
    // there for its upper-case extension.
    for (auto [name, options] : {std::pair{"a.bmp", "BMP3:"}, {"a.png", "PNG:"}, {"a.jpg", "JPG:"}, {"a.gif", "GIF:"},
                                 {"a.ico", "ICO:"}, {"a.JPEG", "JPG:"}}) {
      TRun run = RunTool(std::string(Convert) + " " + Quote(PathOf("a.ppm")) + " " + options + Quote(PathOf(name)));
      // A failure here leaves only MakeFiles, not the calling test, which then goes on with files
      // missing.
      ASSERT_EQ(run.Status, 0) << run.Output;
    }
    WriteFile(PathOf("a.emf"), WriteEmf(Checker(12, 10), 318, 265, u"Rorove", u"iPlot"));
    WriteFile(PathOf("a.wmf"), SmallWmf());
  }
  // Writes a binary PPM of 120 pixels. The row length 12 is even, so the alternation gives upright
  // stripes and not a checker: even columns are blue, odd ones red.
  void WritePpm() {
    std::string ppm = "P6\n12 10\n255\n";
    // The length 3 is given because the strings hold zero bytes, which would otherwise end them
    // early.
    for (int i = 0; i < 120; ++i) ppm += i % 2 ? std::string("\xff\x00\x00", 3) : std::string("\x00\x00\xff", 3);
    WriteFile(PathOf("a.ppm"), std::vector<Byte>(ppm.begin(), ppm.end()));
  }
};

// Loads each sample twice, once by name and once from a stream without a name, and expects the
// same class both times. Then it draws each picture on a bitmap.
TEST_F(TPictureTest, LoadsEachRegisteredKindByExtensionAndByContent) {
  SKIP_WITHOUT(Convert);
  MakeFiles();
  struct {
    const char* File;
    const char16_t* ClassName;
    Integer Width, Height;
  } cases[] = {
      {"a.bmp", u"TBitmap", 12, 10},   {"a.png", u"TPngImage", 12, 10}, {"a.jpg", u"TJPEGImage", 12, 10},
      {"a.JPEG", u"TJPEGImage", 12, 10}, {"a.gif", u"TGIFImage", 12, 10}, {"a.ico", u"TIcon", 12, 10},
      {"a.emf", u"TMetafile", 12, 10}, {"a.wmf", u"TMetafile", 96, 48},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.File);
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TObject*) { ++changes; };
    picture.LoadFromFile(NameOf(c.File));
    // The lines below read through the pointer, so a null must end the test here.
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->ClassName(), c.ClassName);
    EXPECT_EQ(picture.Width(), c.Width);
    EXPECT_EQ(picture.Height(), c.Height);
    // At least one notice is required; a class may send more while it loads.
    EXPECT_GE(changes, 1);

    TMemoryStream stream;
    stream.LoadFromFile(NameOf(c.File));
    // Loading starts at the stream's position, so it is put at the first byte.
    stream.SetPosition(0);
    // A new picture has neither a file name nor an earlier class to go by, so only the bytes can
    // decide.
    TPicture sniffed;
    sniffed.LoadFromStream(stream);
    EXPECT_EQ(sniffed.Graphic()->ClassName(), c.ClassName);
    EXPECT_EQ(sniffed.Width(), c.Width);

    // Every picture draws on a bitmap; the raster kinds show their pixels.
    TBitmap bitmap;
    bitmap.Assign(picture.Graphic());
    EXPECT_EQ(bitmap.Width(), c.Width);
    // JPEG alters colours and the WMF draws nothing, so their pixels are not compared. Wrapping
    // the literals in String and std::string makes these comparisons of text, not of pointers.
    const bool lossless = c.ClassName != String(u"TJPEGImage") && std::string(c.File) != "a.wmf";
    if (lossless) {
      EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clBlue);
      EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), clRed);
    }
  }
}

TEST_F(TPictureTest, UnknownAndDamagedDataRaiseInvalidGraphic) {
  SKIP_WITHOUT(Convert);
  MakeFiles();
  TPicture picture;
  // This valid picture must outlive every failed load below; its class is checked again at the
  // end.
  picture.LoadFromFile(NameOf("a.png"));
  WriteFile(PathOf("a.xyz"), {1, 2, 3});
  try {
    picture.LoadFromFile(NameOf("a.xyz"));
    FAIL() << "unknown extension accepted";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), u"Unknown picture file extension (.xyz)");
  }
  EXPECT_EQ(picture.Graphic()->ClassName(), u"TPngImage") << "the old picture stays";

  TMemoryStream text;
  // 22 is the length of the text without its closing zero.
  text.WriteBuffer("plain text, no picture", 22);
  text.SetPosition(0);
  EXPECT_THROW(picture.LoadFromStream(text), EInvalidGraphic);

  // Each kind cut short, and with its header overwritten, through the picture and its extension.
  struct {
    const char* File;
    const char16_t* Message;
  } kinds[] = {{"a.bmp", u"Bitmap image is not valid"}, {"a.png", u"PNG image is not valid"},
               {"a.jpg", u"JPEG error #"},              {"a.gif", u"GIF image is not valid"},
               {"a.ico", u"Icon image is not valid"},   {"a.emf", u"Metafile is not valid"},
               {"a.wmf", u"Metafile is not valid"}};
  // For each kind the good file is cut at three lengths and then damaged at its start, and each
  // version must be refused.
  for (auto& kind : kinds) {
    SCOPED_TRACE(kind.File);
    std::vector<Byte> good = ReadFile(PathOf(kind.File));
    // The sample's extension is kept so that the class under test does the reading; an unknown one
    // would be refused before the data is looked at.
    std::string name = std::string("cut") + fs::path(kind.File).extension().string();
    // Half the file, all but the last two bytes, and the first ten bytes. The second shows that a
    // loader must notice a missing end even when nearly everything could be read.
    for (std::size_t keep : {good.size() / 2, good.size() - 2, std::size_t(10)}) {
      WriteFile(PathOf(name), std::vector<Byte>(good.begin(), good.begin() + keep));
      try {
        picture.LoadFromFile(NameOf(name));
        // Records the failure and goes on, so the other lengths and kinds are still tried.
        ADD_FAILURE() << "kept " << keep << " of " << good.size() << " bytes and loaded";
      } catch (const EInvalidGraphic& e) {
        // Only the start is compared, because the JPEG message continues after the number sign.
        EXPECT_EQ(e.Message().substr(0, String(kind.Message).size()), kind.Message) << UTF8Encode(e.Message());
      }
    }
    std::vector<Byte> damaged = good;
    // Exclusive-or with a value other than zero changes each of the eight bytes, whatever it held,
    // while the length stays right.
    for (std::size_t i = 0; i < 8 && i < damaged.size(); ++i) damaged[i] ^= 0x5A;
    WriteFile(PathOf(name), damaged);
    EXPECT_THROW(picture.LoadFromFile(NameOf(name)), EInvalidGraphic);
  }
  EXPECT_EQ(picture.Graphic()->ClassName(), u"TPngImage");
}

TEST_F(TPictureTest, PictureKeepsCopiesAndMakesBitmapsOnDemand) {
  TBitmap bitmap(4, 3);
  bitmap.Canvas()->SetPixels(0, 0, clRed);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  // The source is changed after it was handed over. If the picture shared it, the next line would
  // read lime.
  bitmap.Canvas()->SetPixels(0, 0, clLime);
  EXPECT_EQ(picture.Bitmap()->Canvas()->Pixels(0, 0), clRed) << "the picture holds its own copy";

  TPicture other;
  other.Assign(&picture);
  // Assign between pictures makes a second graphic, so drawing on one does not reach the other.
  EXPECT_NE(other.Graphic(), picture.Graphic());
  EXPECT_EQ(other.Width(), 4);
  int changes = 0;
  other.OnChange = [&](TObject*) { ++changes; };
  // The graphic is a bitmap already, so Bitmap() hands it out as it is, and setting one pixel
  // sends exactly one notice.
  other.Bitmap()->Canvas()->SetPixels(1, 1, clBlue);
  EXPECT_EQ(changes, 1) << "changes of the graphic reach the picture";

  TPngImage png;
  png.Assign(&bitmap);
  other.Assign(&png);
  EXPECT_EQ(other.Graphic()->ClassName(), u"TPngImage");
  // Called for its effect: when the graphic is of another class, asking for the bitmap puts an
  // empty TBitmap in its place. The PNG's pixels are not converted, so callers who want them must
  // assign them to a bitmap first.
  other.Bitmap();
  EXPECT_EQ(other.Graphic()->ClassName(), u"TBitmap");
  EXPECT_TRUE(other.Graphic()->Empty()) << "another class is replaced by an empty bitmap";
  other.Assign(nullptr);
  EXPECT_EQ(other.Graphic(), nullptr);
  // A picture without a graphic answers 0 for its size and does not raise.
  EXPECT_EQ(other.Width(), 0);
}

TEST_F(TPictureTest, GifAndIconSaveTheFileTheyWereReadFrom) {
  SKIP_WITHOUT(Convert);
  MakeFiles();
  // Each kind needs three objects: one that reads the file, one that is assigned from it, and one
  // that has read nothing and so has nothing to save.
  struct {
    const char* File;
    std::unique_ptr<TGraphic> Read, Copy, Fresh;
    const char16_t* NotRead;
  } cases[] = {
      {"a.gif", std::make_unique<TGIFImage>(), std::make_unique<TGIFImage>(), std::make_unique<TGIFImage>(),
       u"GIF images can only be saved as they were read"},
      {"a.ico", std::make_unique<TIcon>(), std::make_unique<TIcon>(), std::make_unique<TIcon>(),
       u"Icons can only be saved as they were read"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.File);
    const std::vector<Byte> file = ReadFile(PathOf(c.File));
    // Returns the saved bytes as a copy, since the stream's memory goes with the stream at the end
    // of the lambda.
    auto saved = [](TGraphic& graphic) {
      TMemoryStream out;
      graphic.SaveToStream(out);
      const Byte* p = static_cast<const Byte*>(out.Memory());
      return std::vector<Byte>(p, p + out.Size());
    };
    c.Read->LoadFromFile(NameOf(c.File));
    EXPECT_EQ(c.Read->Width(), 12);
    // Equal to the last byte, which means the file is kept and not encoded again.
    EXPECT_EQ(saved(*c.Read), file);
    // A copy of the same kind takes the file and the pixels.
    c.Copy->Assign(c.Read.get());
    EXPECT_EQ(c.Copy->Height(), 10);
    EXPECT_EQ(saved(*c.Copy), file);
    try {
      saved(*c.Fresh);
      ADD_FAILURE() << "a picture not read from a file was saved";
    } catch (const EInvalidGraphicOperation& e) {
      EXPECT_EQ(e.Message(), c.NotRead);
    }
  }
}

TEST_F(TPictureTest, JpegImageFromBitmapWithTheCallersOptions) {
  SKIP_WITHOUT(Identify);
  TBitmap bitmap(40, 30);
  // Only x = 0 to 19 is painted red; the right half keeps the white of a new bitmap.
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(Rect(0, 0, 20, 30));
  // The expected text is quality, interlace, colour space, width and height as the tool prints
  // them. Progressive encoding shows as "JPEG", its absence as "None".
  struct {
    Integer Quality;
    bool Progressive;
    TJPEGPerformance Performance;
    bool Grayscale;
    const char* Expected;
  } cases[] = {{100, true, jpBestQuality, false, "100 JPEG sRGB 40 30"},
               {100, false, jpBestSpeed, false, "100 None sRGB 40 30"},
               {5, false, jpBestQuality, true, "5 None Gray 40 30"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    // The options are set after Assign and take effect in Compress, which therefore comes last
    // before saving.
    jpeg.SetCompressionQuality(c.Quality);
    jpeg.SetProgressiveEncoding(c.Progressive);
    jpeg.SetPerformance(c.Performance);
    jpeg.SetGrayscale(c.Grayscale);
    jpeg.Compress();
    jpeg.SaveToFile(NameOf("c.jpg"));
    TRun run = RunTool(std::string(Identify) + " -format '%Q %[interlace] %[colorspace] %w %h' " + Quote(PathOf("c.jpg")));
    EXPECT_EQ(run.Output, c.Expected);

    TJPEGImage back;
    back.LoadFromFile(NameOf("c.jpg"));
    EXPECT_EQ(back.Width(), 40);
    TBitmap shown;
    shown.Assign(&back);
    // One point in each half, well away from the border at x = 20, where strong compression mixes
    // the colours.
    Integer left = ColorToRGB(shown.Canvas()->Pixels(5, 15)), right = ColorToRGB(shown.Canvas()->Pixels(35, 15));
    EXPECT_GT(GetRValue(right), 200) << "white half";
    // In grey, red becomes about 0.299 * 255 = 76 in all channels, so any channel can be read. In
    // colour the red channel is near 255, so green is read instead.
    EXPECT_LT(c.Grayscale ? GetRValue(left) : GetGValue(left), 120) << "red half";
  }
  TJPEGImage jpeg;
  // The quality runs from 1 to 100. Values just outside raise and leave the default of 90 in
  // place.
  EXPECT_THROW(jpeg.SetCompressionQuality(0), EInvalidGraphicOperation);
  EXPECT_THROW(jpeg.SetCompressionQuality(101), EInvalidGraphicOperation);
  EXPECT_EQ(jpeg.CompressionQuality(), 90);
}

TEST_F(TPictureTest, JpegRereadsItsFileInGreyAndKeepsItWhenALoadFails) {
  SKIP_WITHOUT(Convert);
  MakeFiles();
  const std::vector<Byte> file = ReadFile(PathOf("a.jpg"));
  TJPEGImage jpeg;
  jpeg.LoadFromFile(NameOf("a.jpg"));
  // Set after loading, so the image has to decode its stored file again for the next drawing.
  jpeg.SetGrayscale(true);
  TBitmap shown;
  shown.Assign(&jpeg);
  // This pixel is red in the sample, so equal channels can only come from the grey setting.
  const Integer pixel = ColorToRGB(shown.Canvas()->Pixels(1, 0));
  EXPECT_EQ(GetRValue(pixel), GetGValue(pixel));
  EXPECT_EQ(GetGValue(pixel), GetBValue(pixel));

  TMemoryStream damaged;
  damaged.WriteBuffer("not a JPEG file", 15);
  damaged.SetPosition(0);
  EXPECT_THROW(jpeg.LoadFromStream(damaged), EInvalidGraphic);
  EXPECT_EQ(jpeg.Width(), 12);
  TMemoryStream out;
  jpeg.SaveToStream(out);
  const Byte* p = static_cast<const Byte*>(out.Memory());
  // Neither the grey setting nor the failed load touched the stored file.
  EXPECT_EQ(std::vector<Byte>(p, p + out.Size()), file);
}

TEST_F(TPictureTest, PngImageCompressionLevelAndAlpha) {
  SKIP_WITHOUT("/usr/bin/pngcheck");
  TBitmap bitmap(64, 64);
  bitmap.Canvas()->Brush()->SetColor(clTeal);
  bitmap.Canvas()->FillRect(Rect(10, 10, 50, 50));
  TPngImage png;
  png.Assign(&bitmap);
  EXPECT_EQ(png.CompressionLevel(), 7);
  // The two ends of the range, recognised by the words pngcheck uses for the compression stored in
  // the file.
  for (auto [level, words] : {std::pair{0, "superfast"}, {9, "maximum"}}) {
    png.SetCompressionLevel(level);
    png.SaveToFile(NameOf("l.png"));
    TRun run = RunTool("/usr/bin/pngcheck -v " + Quote(PathOf("l.png")));
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find(words), std::string::npos) << run.Output;
    // 24-bit RGB means that no alpha channel is written for a plain bitmap.
    EXPECT_NE(run.Output.find("64 x 64 image, 24-bit RGB"), std::string::npos) << run.Output;
  }
  EXPECT_THROW(png.SetCompressionLevel(10), EInvalidGraphicOperation);

  // A half-transparent PNG blends over what is below it.
  SKIP_WITHOUT(Convert);
  TRun run = RunTool(std::string(Convert) + " -size 2x2 xc:'rgba(255,0,0,0.5)' PNG32:" + Quote(PathOf("half.png")));
  ASSERT_EQ(run.Status, 0) << run.Output;
  TPngImage half;
  half.LoadFromFile(NameOf("half.png"));
  TBitmap target(2, 2);
  target.Canvas()->Brush()->SetColor(clBlue);
  target.Canvas()->FillRect(Rect(0, 0, 2, 2));
  target.Canvas()->Draw(0, 0, &half);
  Integer mixed = ColorToRGB(target.Canvas()->Pixels(1, 1));
  // Half of 255 from each colour: red over blue gives about 128 and 127, with 2 allowed for
  // rounding.
  EXPECT_NEAR(GetRValue(mixed), 128, 2);
  EXPECT_NEAR(GetBValue(mixed), 127, 2);
}

// Catches the binary "Data" value a picture declares for form files.
class TDataFiler : public TFiler {
public:
  // Ordinary properties are ignored, since this filer is after the binary one.
  void DefineProperty(const String&, const TReaderProc&, const TWriterProc&, bool) override {}
  // Keeps the two procedures instead of calling them, so the test decides when and on which stream
  // they run. They belong to the picture that declared them, which must still exist at that time.
  void DefineBinaryProperty(const String& name, const TStreamProc& read, const TStreamProc& write,
                            bool hasData) override {
    Name = name;
    Read = read;
    Write = write;
    HasData = hasData;
  }
  String Name;
  TStreamProc Read, Write;
  bool HasData = false;
};

// The using-declaration makes DefineProperties callable from the test.
class TStreamedPicture : public TPicture {
public:
  using TPicture::DefineProperties;
};

TEST_F(TPictureTest, FormDataNamesTheClassAndCarriesThePicture) {
  TBitmap bitmap(3, 2);
  bitmap.Canvas()->SetPixels(2, 1, clRed);
  TStreamedPicture picture;
  TDataFiler filer;
  picture.DefineProperties(&filer);
  EXPECT_FALSE(filer.HasData) << "an empty picture writes no data";
  picture.SetGraphic(&bitmap);
  picture.DefineProperties(&filer);
  // Stops the test if there is no data, because the captured writer is called next.
  ASSERT_TRUE(filer.HasData);
  EXPECT_EQ(filer.Name, u"Data");
  TMemoryStream data;
  filer.Write(&data);
  // One length byte and the class name, then a 32-bit size and the BMP file.
  const Byte* bytes = static_cast<const Byte*>(data.Memory());
  ASSERT_GT(data.Size(), 12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 8), "\x07TBitmap");
  // The size stands at offset 8, after one length byte and the seven letters of TBitmap. Its own
  // four bytes bring the prefix to 12, which is why 12 is taken off the stream size below.
  std::uint32_t size;
  std::memcpy(&size, bytes + 8, 4);
  EXPECT_EQ(size, data.Size() - 12);
  EXPECT_EQ(bytes[12], 'B');

  TStreamedPicture back;
  // A second filer holds the reader of the second picture, so loading cannot touch the first.
  TDataFiler reader;
  back.DefineProperties(&reader);
  // Writing left the position at the end, and reading starts where the stream stands.
  data.SetPosition(0);
  reader.Read(&data);
  ASSERT_NE(back.Graphic(), nullptr);
  EXPECT_EQ(back.Graphic()->ClassName(), u"TBitmap");
  EXPECT_EQ(back.Bitmap()->Canvas()->Pixels(2, 1), clRed);

  // A class nobody registered is refused.
  TMemoryStream unknown;
  // Ten bytes: the length 5, five letters and a size of zero. The form is right, so the unknown
  // name is what gets refused.
  unknown.WriteBuffer("\x05TNone\0\0\0\0", 10);
  unknown.SetPosition(0);
  EXPECT_THROW(reader.Read(&unknown), EInvalidGraphic);
}

}  // namespace
