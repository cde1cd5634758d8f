/*
 * Checks the built-in resource bitmaps at three levels: the raw BMP bytes, their loading into
 * TBitmap, and how the external identify tool reads them. The byte-level tests fetch a whole file
 * by name and decode header, palette and pixels with small local readers, so they don't depend on
 * TBitmap. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ResourceBitmaps.h"
#include "platform/system/MemoryStream.h"

namespace {

// Reads little-endian, with no bounds check, so the caller must know that at + 3 is inside the
// vector. The top byte is cast first because shifting a promoted int by 24 could reach the sign
// bit.
std::uint32_t U32(const std::vector<Byte>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint32_t U16(const std::vector<Byte>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

// Palette index of pixel (x, y) (top-down y) of a bottom-up 4- or 8-bit BMP.
int IndexAt(const std::vector<Byte>& b, int x, int y) {
  const int width = static_cast<int>(U32(b, 18)), height = static_cast<int>(U32(b, 22));
  const int bits = static_cast<int>(U16(b, 28));
  // Rows are padded to whole 32-bit words: 24 pixels at 4 bits are 96 bits, giving 12 bytes.
  const std::size_t row = ((width * bits + 31) / 32) * 4;
  // The last picture row is stored first, so y = height - 1 lands right at the pixel data offset.
  // This relies on a positive height in the header.
  const Byte byte = b[U32(b, 10) + (height - 1 - y) * row + x * bits / 8];
  // At 4 bits the left pixel of each pair is the high nibble: x = 5 is in byte 2, low half.
  return bits == 8 ? byte : (x % 2 == 0 ? byte >> 4 : byte & 15);
}

// 0x00RRGGBB of palette entry i.
std::uint32_t PaletteColour(const std::vector<Byte>& b, int i) { return U32(b, 54 + 4 * i) & 0xFFFFFF; }

struct Family {
  const char* what;
  std::vector<String> names;
  int width, height, bits;
  // Held as 0x00RRGGBB, the form PaletteColour returns.
  std::uint32_t key;
};

}  // namespace

TEST(ResourceBitmaps, FamiliesHaveTheirSizeDepthAndKeyColour) {
  const std::vector<String> toolbar = {u"AUTO", u"PAUSE", u"SCROLL", u"ZOOM", u"ZOOMOUT", u"ZOOMIN", u"SELECT",
                                       u"SCROLLBOX", u"CURSOR", u"PROPERTIES", u"COPY", u"SAVE", u"PRINTER",
                                       u"PREVIEW"};
  std::vector<String> small;
  for (const auto& n : toolbar) small.push_back(u"SMALL" + n);
  std::vector<String> glyphs;
  for (const char16_t* n : {u"OK", u"CANCEL", u"HELP", u"YES", u"NO", u"CLOSE", u"ABORT", u"RETRY", u"IGNORE", u"ALL"})
    glyphs.push_back(String(u"RZCOMMON_") + n);
  const Family families[] = {{"toolbar", toolbar, 24, 24, 4, 0x008080},
                             {"small toolbar", small, 16, 16, 4, 0x008080},
                             {"button glyph", glyphs, 32, 16, 8, 0x808000}};
  std::size_t total = 0;
  for (const auto& f : families) {
    total += f.names.size();
    // Identical files collapse into one entry, so the size shows how many pictures really differ:
    // 14 for each toolbar family, at least 9 of 10 for the glyphs.
    std::set<std::string> distinct;  // the files' bytes
    for (const auto& name : f.names) {
      SCOPED_TRACE(std::string(f.what) + " " + UTF8Encode(name));
      const std::vector<Byte> b = ResourceBitmapFile(name);
      // Fatal, because the header reads below would run past the end of a shorter file.
      ASSERT_GE(b.size(), 54u);
      EXPECT_EQ(b[0], 'B');
      EXPECT_EQ(U32(b, 2), b.size());
      EXPECT_EQ(static_cast<int>(U32(b, 18)), f.width);
      EXPECT_EQ(static_cast<int>(U32(b, 22)), f.height);
      EXPECT_EQ(static_cast<int>(U16(b, 28)), f.bits);
      // Pixels follow the 54 header bytes and a full palette of 4-byte entries: offset 118 at 4
      // bits, 1078 at 8 bits.
      EXPECT_EQ(U32(b, 10), 54u + (4u << f.bits));
      // The transparent colour is taken from the bottom-left pixel.
      const int key = IndexAt(b, 0, f.height - 1);
      EXPECT_EQ(PaletteColour(b, key), f.key);
      int ink = 0;
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) ink += IndexAt(b, x, y) != key;
      // The integer limits are 48, 21 and 42 pixels for the three families.
      EXPECT_GT(ink, f.width * f.height / 12) << "picture almost empty";
      distinct.insert(std::string(b.begin(), b.end()));
    }
    // Every picture of a family differs from the others (the button kinds OK and Yes share one).
    EXPECT_GE(distinct.size(), f.names.size() - (f.bits == 8 ? 1 : 0));
  }
  // The families must cover the whole name list, 14 + 14 + 10 = 38, so a newly added resource
  // fails here until it is listed above.
  EXPECT_EQ(ResourceBitmapNames().size(), total);
}

// The disabled picture is the right half of the 32x16 glyph, columns 16 to 31. The key index comes
// from the left half's bottom-left pixel and applies to both halves.
TEST(ResourceBitmaps, DisabledGlyphCellIsGreyAndWhiteOnly) {
  const std::vector<Byte> b = ResourceBitmapFile(u"RZCOMMON_CANCEL");
  const int key = IndexAt(b, 0, 15);
  int grey = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 32; ++x) {
      const std::uint32_t c = PaletteColour(b, IndexAt(b, x, y));
      if (IndexAt(b, x, y) == key) continue;
      EXPECT_TRUE(c == 0x808080 || c == 0xFFFFFF) << x << "," << y;
      grey += c == 0x808080;
    }
  // Without this, a cell filled with the key colour would pass, since the loop skips such pixels.
  EXPECT_GT(grey, 10);
}

TEST(ResourceBitmaps, NamesIgnoreCaseAndUnknownNamesFail) {
  EXPECT_TRUE(ResourceBitmapExists(u"smallPrinter"));
  EXPECT_EQ(ResourceBitmapFile(u"smallPrinter"), ResourceBitmapFile(u"SMALLPRINTER"));
  EXPECT_FALSE(ResourceBitmapExists(u"NOSUCH"));
  // A plain try block is used because the message is checked as well as the exception type.
  try {
    TMemoryStream s;
    WriteResourceBitmap(u"NOSUCH", s);
    FAIL() << "no error";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), u"Resource NOSUCH not found");
  }
  TMemoryStream s;
  WriteResourceBitmap(u"AUTO", s);
  EXPECT_EQ(s.Size(), static_cast<Int64>(ResourceBitmapFile(u"AUTO").size()));
}

TEST(ResourceBitmaps, BitmapsLoadThemWithTheirDepthAndKey) {
  TBitmap small, glyph;
  LoadResourceBitmap(&small, u"SMALLSAVE");
  EXPECT_EQ(small.Width(), 16);
  EXPECT_EQ(small.PixelFormat(), pf4bit);
  EXPECT_EQ(small.TransparentColor(), clTeal);
  LoadResourceBitmap(&glyph, u"RZCOMMON_RETRY");
  EXPECT_EQ(glyph.Width(), 32);
  EXPECT_EQ(glyph.PixelFormat(), pf8bit);
  EXPECT_EQ(glyph.TransparentColor(), clOlive);
  EXPECT_THROW(LoadResourceBitmap(&glyph, u"MISSING"), EResNotFound);
  // The failed load must throw before it touches the target, so the earlier glyph's width remains.
  EXPECT_EQ(glyph.Width(), 32);  // unchanged
}

TEST(ResourceBitmaps, IdentifyReadsThemAsPaletteBitmaps) {
  if (std::system("command -v identify >/dev/null 2>&1") != 0) GTEST_SKIP() << "identify missing";
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("fg_resbmp_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::pair<const char16_t*, std::string> cases[] = {
      {u"SAVE", "BMP3 24 24 Palette"}, {u"SMALLCURSOR", "BMP3 16 16 Palette"}, {u"RZCOMMON_HELP", "BMP3 32 16 Palette"}};
  for (const auto& [name, expected] : cases) {
    const auto path = dir / (UTF8Encode(name) + ".bmp");
    const std::vector<Byte> b = ResourceBitmapFile(name);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before identify opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    // The single quotes keep the shell from splitting the format at its spaces or expanding the
    // brackets.
    const std::string cmd = "identify -format '%m %w %h %[type]' " + path.string();
    FILE* p = popen(cmd.c_str(), "r");
    char buf[256] = {};
    const std::size_t n = fread(buf, 1, sizeof buf - 1, p);
    // A non-fatal check, so a failure still lets the loop finish and the directory be removed.
    EXPECT_EQ(pclose(p), 0) << UTF8Encode(name);
    EXPECT_EQ(std::string(buf, n), expected);
  }
  std::filesystem::remove_all(dir);
}
