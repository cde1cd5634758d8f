// The codecs on plain pixel buffers: files written by ImageMagick read back to the same pixels,
// files we write pass the independent checkers, and damaged or cut files raise EInvalidGraphic.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "ImageTools.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GifCodec.h"
#include "platform/graphics/GraphicErrors.h"
#include "platform/graphics/IconCodec.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/PngCodec.h"

using namespace imagetest;

namespace {

using TReader = std::function<TPixelBuffer(const Byte*, std::size_t)>;

// A 13 x 7 picture (odd width, so rows need padding) using `colours` distinct colours.
TPixelBuffer Pattern(int colours, Integer width = 13, Integer height = 7) {
  TPixelBuffer image(width, height);
  for (Integer y = 0; y < height; ++y)
    for (Integer x = 0; x < width; ++x) {
      // With two colours this is a checkerboard, because 3x + 5y is odd exactly when x + y is. The
      // channel formulas wrap modulo 256, and the factor 37 is odd, so the red value alone keeps
      // up to 256 indexes distinct. Index 1 gives red 48, green 202, blue 100.
      int i = (x * 3 + y * 5) % colours;
      image.At(x, y) = PackArgb(0xFF, Byte(i * 37 + 11), Byte(255 - i * 53), Byte(i * 97 + 3));
    }
  return image;
}

void WritePpm(const fs::path& path, const TPixelBuffer& image) {
  // P6 is the binary form of PPM: a short text header with the size and the largest channel value,
  // then three bytes per pixel. It has no alpha, so that channel is dropped.
  std::string header = "P6\n" + std::to_string(image.Width) + " " + std::to_string(image.Height) + "\n255\n";
  std::vector<Byte> bytes(header.begin(), header.end());
  for (auto p : image.Pixels) {
    bytes.push_back(RedOf(p));
    bytes.push_back(GreenOf(p));
    bytes.push_back(BlueOf(p));
  }
  WriteFile(path, bytes);
}

// ImageMagick's own reading of a file, as RGBA pixels.
TPixelBuffer DecodeWithMagick(const fs::path& path, Integer width, Integer height) {
  fs::path raw = path;
  raw += ".rgba";
  // The [0] picks the first picture of a file that can hold several, such as a GIF or an icon. The
  // output is bare RGBA bytes without a header, so the caller has to know the width and height.
  TRun run = RunTool(std::string(Convert) + " " + Quote(path) + "[0] -depth 8 RGBA:" + Quote(raw));
  EXPECT_EQ(run.Status, 0) << run.Output;
  std::vector<Byte> bytes = ReadFile(raw);
  TPixelBuffer image(width, height);
  EXPECT_EQ(bytes.size(), image.Pixels.size() * 4);
  // A wrong length is already recorded as a failure above without stopping the test, so the loop
  // also checks the byte count and does not read past a short file.
  for (std::size_t i = 0; i < image.Pixels.size() && 4 * i + 3 < bytes.size(); ++i)
    image.Pixels[i] = PackArgb(bytes[4 * i + 3], bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2]);
  return image;
}

// Colour channels within `tolerance`; fully transparent pixels compare by alpha only.
void ExpectSamePixels(const TPixelBuffer& actual, const TPixelBuffer& expected, int tolerance, const std::string& what) {
  // Sizes are compared fatally first, since the loop below uses the coordinates of one picture to
  // index the other.
  ASSERT_EQ(actual.Width, expected.Width) << what;
  ASSERT_EQ(actual.Height, expected.Height) << what;
  int bad = 0;
  for (Integer y = 0; y < actual.Height; ++y)
    for (Integer x = 0; x < actual.Width; ++x) {
      std::uint32_t a = actual.At(x, y), e = expected.At(x, y);
      bool same = std::abs(AlphaOf(a) - AlphaOf(e)) <= tolerance &&
                  (AlphaOf(e) == 0 || (std::abs(RedOf(a) - RedOf(e)) <= tolerance &&
                                       std::abs(GreenOf(a) - GreenOf(e)) <= tolerance &&
                                       std::abs(BlueOf(a) - BlueOf(e)) <= tolerance));
      // At most three differing pixels are printed; a wrongly decoded picture would otherwise
      // flood the output with a line per pixel.
      if (!same && ++bad <= 3)
        ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex << a << ", expected " << e;
    }
}

class TCodecTest : public TImageFolderTest {};

TEST_F(TCodecTest, ReadsWhatImageMagickWrites) {
  SKIP_WITHOUT(Convert);
  struct TCase {
    const char* Name;
    int Colours;
    const char* Options;  // convert options and output prefix
    const char* Extension;
    TReader Reader;
    Integer Bits;  // SourceBits we report; 0: not checked
    // Largest difference allowed in a channel. Zero demands the exact value; RGB565 gets 4 because
    // five or six bits can be widened to eight in more than one way, and the JPEG rows get 3, or 8
    // for CMYK, because decoders round differently.
    int Tolerance;
  } cases[] = {
      {"bmp 1 bit", 2, "-type Palette BMP3:", "bmp", ReadBmp, 1, 0},
      {"bmp 4 bit", 16, "-type Palette BMP3:", "bmp", ReadBmp, 4, 0},
      {"bmp 8 bit", 40, "-type Palette BMP3:", "bmp", ReadBmp, 8, 0},
      {"bmp 8 bit RLE", 40, "-type Palette -compress RLE BMP3:", "bmp", ReadBmp, 8, 0},
      {"bmp 24 bit", 40, "-type TrueColor BMP3:", "bmp", ReadBmp, 24, 0},
      {"bmp core header", 40, "-type TrueColor BMP2:", "bmp", ReadBmp, 24, 0},
      {"bmp 16 bit 565", 40, "-define bmp:subtype=RGB565 BMP:", "bmp", ReadBmp, 16, 4},
      {"bmp 32 bit alpha", 40, "-alpha set -channel A -fx 0.5 BMP:", "bmp", ReadBmp, 32, 1},
      {"png palette", 40, "-type Palette PNG8:", "png", ReadPng, 8, 0},
      {"png rgb 16 bit", 40, "-depth 16 PNG48:", "png", ReadPng, 24, 0},
      {"png grey", 40, "-colorspace Gray PNG:", "png", ReadPng, 0, 0},
      {"png rgba", 40, "-alpha set -channel A -fx 0.25 PNG32:", "png", ReadPng, 32, 1},
      {"png interlaced", 40, "-interlace PNG PNG24:", "png", ReadPng, 24, 0},
      {"gif", 40, "GIF:", "gif", ReadGif, 8, 0},
      {"gif interlaced", 40, "-interlace GIF GIF:", "gif", ReadGif, 8, 0},
      {"jpeg baseline", 40, "-quality 95 JPG:", "jpg", [](const Byte* d, std::size_t n) { return ReadJpeg(d, n); }, 24, 3},
      {"jpeg progressive", 40, "-quality 95 -interlace Plane JPG:", "jpg", [](const Byte* d, std::size_t n) { return ReadJpeg(d, n); }, 24, 3},
      {"jpeg grey", 40, "-colorspace Gray JPG:", "jpg", [](const Byte* d, std::size_t n) { return ReadJpeg(d, n); }, 8, 3},
      {"jpeg cmyk", 40, "-colorspace CMYK -quality 100 JPG:", "jpg", [](const Byte* d, std::size_t n) { return ReadJpeg(d, n); }, 0, 8},
      {"ico", 40, "-alpha set ICO:", "ico", ReadIcon, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::path source = PathOf("source.ppm"), file = PathOf(std::string("picture.") + c.Extension);
    // ImageMagick starts from a plain PPM, so none of our writers is involved in making the file
    // that our reader is tested on.
    WritePpm(source, Pattern(c.Colours));
    TRun run = RunTool(std::string(Convert) + " " + Quote(source) + " " + c.Options + Quote(file));
    ASSERT_EQ(run.Status, 0) << run.Output;
    std::vector<Byte> bytes = ReadFile(file);
    TPixelBuffer ours = c.Reader(bytes.data(), bytes.size());
    // Lossy formats compare with ImageMagick's own decoding, the others with it too: it is the
    // independent reading of the same file.
    ExpectSamePixels(ours, DecodeWithMagick(file, 13, 7), c.Tolerance, c.Name);
    // Zero skips this check for the rows whose stored depth the table does not pin down.
    if (c.Bits) {
      EXPECT_EQ(ours.SourceBits, c.Bits);
    }
  }
}

TEST_F(TCodecTest, BmpTopDownAndRleDeltas) {
  // A top-down file (negative height) is our bottom-up file with its rows turned around.
  TPixelBuffer pattern = Pattern(40);
  std::vector<Byte> bottomUp = WriteBmp(pattern);
  // The first 54 bytes are the 14-byte file header and the 40-byte info header; the rows follow
  // directly, as a 24-bit file has no palette here.
  std::vector<Byte> topDown(bottomUp.begin(), bottomUp.begin() + 54);
  // Rows are padded to a multiple of four: 13 pixels take 39 bytes, and (39 + 3) & ~3 is 40.
  const std::size_t stride = (13 * 3 + 3) & ~3;
  // The top picture row is stored last in a bottom-up file, so copying from row 6 down to row 0
  // puts it first.
  for (int row = 6; row >= 0; --row)
    topDown.insert(topDown.end(), bottomUp.begin() + 54 + row * stride, bottomUp.begin() + 54 + (row + 1) * stride);
  std::int32_t negative = -7;
  // Byte 22 is where the info header keeps its height. The value is copied bytewise because that
  // offset is not aligned for a 32-bit store.
  std::memcpy(&topDown[22], &negative, 4);
  ExpectSamePixels(ReadBmp(topDown.data(), topDown.size()), pattern, 0, "top-down");

  // RLE4 by hand: 4 x 3, palette black/white/red. Row 0 (bottom): run of 4 alternating 1,2;
  // then end of line; a delta skips to (2, 2); literal 3 pixels "1 1 1" (the last one falls outside
  // the row and is dropped); end of bitmap.
  std::vector<Byte> rle = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 66, 0, 0, 0,
                           40, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 1, 0, 4, 0, 2, 0, 0, 0,
                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0,
                           0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0,
                           4, 0x12, 0, 0, 0, 2, 2, 1, 0, 3, 0x11, 0x10, 0, 1};
  // The run byte 0x12 alternates indexes 1 and 2, giving white, red, white, red. After the line
  // end the position is (0, 1), and the delta 2, 1 moves it to (2, 2), where two of the three
  // literal pixels fit. The pixels start at 66, after 54 header bytes and three palette entries of
  // 4 bytes. The file and image size fields are 0, so the reader must manage without them.
  TPixelBuffer image = ReadBmp(rle.data(), rle.size());
  const std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF, red = 0xFFFF0000;
  // Listed from the top, so the file's row 0 comes last. Pixels that the data skips are expected
  // in colour 0, black.
  std::uint32_t expected[3][4] = {{black, black, white, white}, {black, black, black, black}, {white, red, white, red}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.At(x, y), expected[y][x]) << x << "," << y;
}

TEST_F(TCodecTest, WrittenBmpIsThePlain24BitForm) {
  SKIP_WITHOUT(Identify);
  TPixelBuffer pattern = Pattern(40);
  std::vector<Byte> bytes = WriteBmp(pattern);
  EXPECT_EQ(bytes.size(), 54u + 7 * 40);  // rows of 39 bytes padded to 40
  EXPECT_EQ(bytes[10], 54);                 // bfOffBits
  EXPECT_EQ(bytes[28], 24);                 // biBitCount
  WriteFile(PathOf("ours.bmp"), bytes);
  TRun run = RunTool(std::string(Identify) + " -format '%m %w %h %z' " + Quote(PathOf("ours.bmp")));
  EXPECT_EQ(run.Output, "BMP3 13 7 8");
  // The independent reading comes first: a round trip alone would also pass if our writer and
  // reader shared the same mistake.
  ExpectSamePixels(DecodeWithMagick(PathOf("ours.bmp"), 13, 7), pattern, 0, "ImageMagick reading our BMP");
  ExpectSamePixels(ReadBmp(bytes.data(), bytes.size()), pattern, 0, "round trip");
}

// zlib's FLEVEL (the top two bits of the second byte of the first IDAT's data).
int ZlibLevelOf(const std::vector<Byte>& png) {
  // Chunks start after the 8-byte signature. Each has a 4-byte big-endian length, a 4-byte type,
  // the data and a 4-byte checksum, hence the step of 12 + length. The data begins at i + 8, so i
  // + 9 is the second zlib byte; 0x9C there, for example, gives 0x9C >> 6 = 2.
  for (std::size_t i = 8; i + 8 < png.size();) {
    std::uint32_t length = (png[i] << 24) | (png[i + 1] << 16) | (png[i + 2] << 8) | png[i + 3];
    if (std::memcmp(&png[i + 4], "IDAT", 4) == 0) return png[i + 9] >> 6;
    i += 12 + length;
  }
  // No IDAT was found; -1 matches none of the expected levels, so the comparison in the test
  // fails.
  return -1;
}

TEST_F(TCodecTest, PngCompressionLevelShowsInZlibHeader) {
  SKIP_WITHOUT("/usr/bin/pngcheck");
  TPixelBuffer pattern = Pattern(40, 200, 100);
  // The zlib header has two bits for the level, so several levels share a value: 0 and 1 both show
  // as 0. pngcheck puts the same field into words, which gives a second reading of it.
  struct {
    Integer Level;
    int Flevel;
    const char* Words;
  } cases[] = {{0, 0, "superfast"}, {1, 0, "superfast"}, {6, 2, "default"}, {9, 3, "maximum"}};
  for (auto c : cases) {
    SCOPED_TRACE(c.Level);
    std::vector<Byte> bytes = WritePng(pattern, c.Level);
    EXPECT_EQ(ZlibLevelOf(bytes), c.Flevel);
    WriteFile(PathOf("level.png"), bytes);
    TRun run = RunTool("/usr/bin/pngcheck -v " + Quote(PathOf("level.png")));
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find(c.Words), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("200 x 100 image, 24-bit RGB"), std::string::npos) << run.Output;
    ExpectSamePixels(ReadPng(bytes.data(), bytes.size()), pattern, 0, "round trip");
  }
  // 0 and 9 are accepted above, so these are the nearest values outside the range. -1 is zlib's
  // own code for its default level and is refused here all the same.
  EXPECT_THROW(WritePng(pattern, 10), EInvalidGraphicOperation);
  EXPECT_THROW(WritePng(pattern, -1), EInvalidGraphicOperation);
}

TEST_F(TCodecTest, JpegOptionsSeenByIdentifyAndJpeginfo) {
  SKIP_WITHOUT(Identify);
  SKIP_WITHOUT("/usr/bin/jpeginfo");
  TPixelBuffer pattern = Pattern(40, 64, 48);
  // The rows cover both ends of the quality range. ImageMagick calls a progressive file "JPEG" in
  // its interlace field and a baseline one "None". The last option varies too, but has no part in
  // the expected text.
  struct {
    TJpegOptions Options;
    const char* Expected;  // identify: quality, interlace, colour space
  } cases[] = {
      {{100, true, false, false}, "100 JPEG sRGB"},
      {{100, false, false, true}, "100 None sRGB"},
      {{1, false, false, false}, "1 None sRGB"},
      {{75, true, true, true}, "75 JPEG Gray"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    std::vector<Byte> bytes = WriteJpeg(pattern, c.Options);
    WriteFile(PathOf("q.jpg"), bytes);
    TRun run = RunTool(std::string(Identify) + " -format '%Q %[interlace] %[colorspace] %w %h' " + Quote(PathOf("q.jpg")));
    EXPECT_EQ(run.Output, std::string(c.Expected) + " 64 48");
    run = RunTool("/usr/bin/jpeginfo -c " + Quote(PathOf("q.jpg")));
    EXPECT_EQ(run.Status, 0) << run.Output;
    // "P" progressive or "N" normal, then the checked result.
    EXPECT_NE(run.Output.find(c.Options.Progressive ? " P JFIF" : " N JFIF"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find(" OK"), std::string::npos) << run.Output;
    // The comparison is with ImageMagick's decoding and not with the pattern, because quality 1
    // loses far too much to resemble the source.
    TPixelBuffer back = ReadJpeg(bytes.data(), bytes.size());
    ExpectSamePixels(back, DecodeWithMagick(PathOf("q.jpg"), 64, 48), 3, "our reading against ImageMagick's");
  }
  // Qualities 1 and 100 are written above, so 0 and 101 are the first refused values on either
  // side.
  for (Integer quality : {0, 101}) EXPECT_THROW(WriteJpeg(pattern, {quality}), EInvalidGraphicOperation);
}

TEST_F(TCodecTest, GifTransparentIndexBecomesTransparent) {
  SKIP_WITHOUT(Convert);
  // Red background made transparent, a blue square inside.
  TRun run = RunTool(std::string(Convert) + " -size 10x8 xc:red -fill blue -draw 'rectangle 2,2 5,5' -transparent red " +
                 Quote(PathOf("t.gif")));
  ASSERT_EQ(run.Status, 0) << run.Output;
  std::vector<Byte> bytes = ReadFile(PathOf("t.gif"));
  TPixelBuffer image = ReadGif(bytes.data(), bytes.size());
  // Fatal, so that the pixel reads below do not run on a picture of the wrong width.
  ASSERT_EQ(image.Width, 10);
  EXPECT_TRUE(image.HasAlpha);
  EXPECT_EQ(AlphaOf(image.At(0, 0)), 0);
  // Buffer pixels are ARGB, so this is opaque blue; the rectangle covers 2 to 5 in both directions
  // and (3, 3) lies inside it.
  EXPECT_EQ(image.At(3, 3), 0xFF0000FFu);
}

// Every way to damage a file: cut at several lengths (each must raise EInvalidGraphic), and bytes
// overwritten in the header and through the data (must raise EInvalidGraphic or decode; never
// crash or raise anything else).
void CheckDamage(const std::vector<Byte>& good, const TReader& reader, const String& message, const std::string& what) {
  SCOPED_TRACE(what);
  // The undamaged file has to be readable first; otherwise a reader that refuses everything would
  // pass all the cuts below.
  ASSERT_NO_THROW(reader(good.data(), good.size()));
  // The small lengths end in or near the headers, the half falls in the data, and the last two
  // take off just the tail, which a reader that stops early might not miss.
  for (std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(5), std::size_t(13), std::size_t(40),
                          good.size() / 2, good.size() - 30, good.size() - 3}) {
    // This also covers files under 30 bytes: the unsigned subtraction above then wraps to a huge
    // number, which is skipped here.
    if (cut >= good.size()) continue;
    std::vector<Byte> part(good.begin(), good.begin() + cut);
    try {
      reader(part.data(), part.size());
      ADD_FAILURE() << "cut at " << cut << " of " << good.size() << " was accepted";
    } catch (const EInvalidGraphic& e) {
      // Only the beginning is compared, because the JPEG message continues after the prefix passed
      // in.
      EXPECT_EQ(e.Message().substr(0, message.size()), message) << UTF8Encode(e.Message());
    }
  }
  // The first 64 bytes are tried one by one, as headers are dense with sizes and offsets. After
  // that about fifty positions are spread over the rest: the 3654-byte BMP below moves on by 3654
  // / 50 + 1 = 74 bytes.
  for (std::size_t at = 0; at < good.size(); at += (at < 64 ? 1 : good.size() / 50 + 1))
    for (Byte value : {Byte(0x00), Byte(0xFF), Byte(0x80)}) {
      // A fresh copy for every attempt keeps the damage to a single byte.
      std::vector<Byte> damaged = good;
      damaged[at] = value;
      try {
        reader(damaged.data(), damaged.size());
      } catch (const EInvalidGraphic&) {
      }
    }
}

TEST_F(TCodecTest, DamagedFilesRaiseInvalidGraphic) {
  SKIP_WITHOUT(Convert);
  TPixelBuffer pattern = Pattern(40, 40, 30);
  WritePpm(PathOf("s.ppm"), pattern);
  // Converts the shared source picture with the given options and returns the bytes of the result,
  // so each format can be damaged in memory while the file on disk stays whole.
  auto magick = [&](const std::string& options, const std::string& name) {
    TRun run = RunTool(std::string(Convert) + " " + Quote(PathOf("s.ppm")) + " " + options + Quote(PathOf(name)));
    EXPECT_EQ(run.Status, 0) << run.Output;
    return ReadFile(PathOf(name));
  };
  CheckDamage(WriteBmp(pattern), ReadBmp, SInvalidBitmap, "bmp 24");
  CheckDamage(magick("-type Palette -compress RLE BMP3:", "r.bmp"), ReadBmp, SInvalidBitmap, "bmp rle8");
  // Sixteen colours bring the palette file down to 4 bits per pixel, which is a separate path from
  // the RLE file above.
  CheckDamage(magick("-colors 16 -type Palette BMP3:", "p.bmp"), ReadBmp, SInvalidBitmap, "bmp 4");
  CheckDamage(WritePng(pattern, 6), ReadPng, SInvalidPng, "png");
  CheckDamage(WriteJpeg(pattern, {90}), [](const Byte* d, std::size_t n) { return ReadJpeg(d, n); }, u"JPEG error #",
              "jpeg");
  CheckDamage(WriteJpeg(pattern, {90, true}), [](const Byte* d, std::size_t n) { return ReadJpeg(d, n); },
              u"JPEG error #", "progressive jpeg");
  CheckDamage(magick("GIF:", "g.gif"), ReadGif, SInvalidGif, "gif");
  CheckDamage(magick("ICO:", "i.ico"), ReadIcon, SInvalidIcon, "ico");
}

TEST_F(TCodecTest, WrongFormatIsRefusedBySignature) {
  std::vector<Byte> bmp = WriteBmp(Pattern(4, 4, 4)), png = WritePng(Pattern(4, 4, 4), 6);
  EXPECT_TRUE(IsBmp(bmp.data(), bmp.size()));
  EXPECT_FALSE(IsPng(bmp.data(), bmp.size()));
  EXPECT_THROW(ReadPng(bmp.data(), bmp.size()), EInvalidGraphic);
  EXPECT_THROW(ReadBmp(png.data(), png.size()), EInvalidGraphic);
  EXPECT_THROW(ReadGif(png.data(), png.size()), EInvalidGraphic);
  EXPECT_THROW(ReadIcon(png.data(), png.size()), EInvalidGraphic);
  EXPECT_THROW(ReadJpeg(png.data(), png.size()), EInvalidGraphic);
  // A header that claims a picture far larger than its data is refused before any allocation.
  std::vector<Byte> huge = bmp;
  // The side goes into the width at byte 18 and the height at byte 22. At 24 bits that claims
  // 30000 * 30000 * 3 = 2,700,000,000 bytes, while the file holds four rows of 12 bytes.
  std::int32_t side = 30000;
  std::memcpy(&huge[18], &side, 4);
  std::memcpy(&huge[22], &side, 4);
  EXPECT_THROW(ReadBmp(huge.data(), huge.size()), EInvalidGraphic);
}

}  // namespace
