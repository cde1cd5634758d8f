/*
 * Checks that text, pictures and registered formats survive the way between the program's
 * clipboard object and the MIME-typed data of the window system. What is written through
 * Clipboard() is read back through the same object and also through WindowSystem(), which shows
 * what other programs would get; WindowSystem().SetClipboard plays the opposite direction. A write
 * outside a session goes out at once, while writes between Open and Close wait for the last Close.
 * SetUp installs a new headless window system for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/controls/Clipbrd.h"
#include "platform/controls/WindowSystem.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/Picture.h"
#include "platform/system/StringList.h"
#include "tests/platform/TestSupport.h"

namespace {

class ClipboardTest : public ::testing::Test {
protected:
  void SetUp() override { SetWindowSystem(CreateHeadlessWindowSystem()); }

  // Asks the window system's own list instead of HasFormat, so it sees the types other programs
  // are offered.
  static bool Offered(const std::string& mime) {
    std::vector<std::string> formats = WindowSystem().ClipboardFormats();
    return std::find(formats.begin(), formats.end(), mime) != formats.end();
  }
};

TEST_F(ClipboardTest, TextRoundTripsAsUnicode) {
  // The sample holds what a conversion could lose: a CR LF pair, Chinese characters, one character
  // that takes two UTF-16 units, and trailing blanks.
  const String text = u"Force 12.5 N\r\n力值 \U0001F600 end  ";
  Clipboard()->SetAsText(text);
  EXPECT_EQ(Clipboard()->AsText(), text);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_UNICODETEXT));
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
  // Other programs read it as UTF-8.
  EXPECT_EQ(WindowSystem().ClipboardData("text/plain;charset=utf-8"), UTF8Encode(text));
}

TEST_F(ClipboardTest, TextFromAnotherProgramIsRead) {
  WindowSystem().SetClipboard({{"text/plain;charset=utf-8", "pasted \xE4\xB8\xAD"}});
  EXPECT_EQ(Clipboard()->AsText(), u"pasted 中");
  // With only a picture on offer, asking for text gives an empty string and no exception.
  WindowSystem().SetClipboard({{"image/png", "x"}});
  EXPECT_EQ(Clipboard()->AsText(), u"");
}

TEST_F(ClipboardTest, UnicodeBufferStopsAtItsTerminatingZero) {
  // An exporter hands the text with its terminating zero (2 * length + 2 bytes).
  const String text = u"a\tb\r\nc";
  String withZero = text + u'\0';
  // The size is given in bytes: six characters and the zero make 7 units, or 14 bytes.
  Clipboard()->SetBuffer(CF_UNICODETEXT, withZero.data(), static_cast<Integer>(withZero.size() * 2));
  EXPECT_EQ(Clipboard()->AsText(), text);
  // A zero inside ends the text there too.
  Clipboard()->SetAsText(String(u"ab\0cd", 5));
  // The explicit length 5 put the zero and the letters after it into the string. Without it the
  // literal itself would end at ab and the check would prove nothing.
  EXPECT_EQ(Clipboard()->AsText(), u"ab");
}

TEST_F(ClipboardTest, OpenAndCloseHandOverEverythingAtTheLastClose) {
  Clipboard()->SetAsText(u"old");
  Word custom = RegisterClipboardFormat(u"FG Test Record");
  Clipboard()->Open();
  // The nested Open means that the first Close below only steps back one level. The window system
  // still has the old text after it and receives both formats at the second.
  Clipboard()->Open();
  Clipboard()->SetAsText(u"new");
  // One of the three bytes is zero, so the length must come from the size passed and not from a
  // terminator.
  Clipboard()->SetBuffer(custom, "\x01\x00\x02", 3);
  // Inside the session the clipboard shows what was written, the window system still the old.
  EXPECT_EQ(Clipboard()->AsText(), u"new");
  EXPECT_EQ(WindowSystem().ClipboardData("text/plain;charset=utf-8"), "old");
  Clipboard()->Close();
  EXPECT_EQ(WindowSystem().ClipboardData("text/plain;charset=utf-8"), "old");
  Clipboard()->Close();
  EXPECT_EQ(Clipboard()->AsText(), u"new");
  EXPECT_EQ(Clipboard()->GetBuffer(custom), std::string("\x01\x00\x02", 3));
  EXPECT_TRUE(Clipboard()->HasFormat(custom));
  // An extra Close is harmless and a write after the session replaces everything again.
  Clipboard()->Close();
  Clipboard()->SetAsText(u"alone");
  EXPECT_FALSE(Clipboard()->HasFormat(custom));
}

TEST_F(ClipboardTest, ClearEmptiesTheClipboard) {
  Clipboard()->SetAsText(u"x");
  Clipboard()->Clear();
  EXPECT_FALSE(Clipboard()->HasFormat(CF_UNICODETEXT));
  EXPECT_EQ(Clipboard()->AsText(), u"");
  EXPECT_TRUE(WindowSystem().ClipboardFormats().empty());
}

TEST_F(ClipboardTest, RegisteredFormatsAreNumberedByNameWithoutRegardToCase) {
  Word a = RegisterClipboardFormat(u"Shell IDList Array");
  // Registered format numbers start at 0xC000, clear of the predefined ones such as CF_TEXT.
  EXPECT_GE(a, 0xC000);
  EXPECT_EQ(RegisterClipboardFormat(u"shell idlist array"), a);
  Word b = RegisterClipboardFormat(u"FG Another Format");
  EXPECT_NE(b, a);
  EXPECT_EQ(GetClipboardFormatName(a), u"Shell IDList Array");
  // A predefined format and a number nobody registered both give an empty name.
  EXPECT_EQ(GetClipboardFormatName(CF_TEXT), u"");
  EXPECT_EQ(GetClipboardFormatName(0xFFFF), u"");
  EXPECT_EQ(MessageOf<EClipboardException>([] { RegisterClipboardFormat(u""); }),
            u"A clipboard format needs a name");
  // A bitmap has to go through Assign; offered as raw bytes it is refused, and the message gives
  // the number of CF_BITMAP, 2.
  EXPECT_EQ(MessageOf<EClipboardException>([] { Clipboard()->SetBuffer(CF_BITMAP, "x", 1); }),
            u"Clipboard format 2 cannot be set from a buffer");
}

TEST_F(ClipboardTest, BitmapGoesOnAsBmpAndPngAndComesBackIntoAPicture) {
  TBitmap bitmap(5, 3);
  // The two marked pixels sit in opposite corners with different colours, so a flipped or mirrored
  // picture would be noticed.
  bitmap.Canvas()->SetPixels(4, 2, clRed);
  bitmap.Canvas()->SetPixels(0, 0, clBlue);
  Clipboard()->Assign(&bitmap);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  EXPECT_TRUE(Offered("image/bmp"));
  EXPECT_TRUE(Offered("image/png"));
  // Byte 0 of the PNG signature is not a letter; the three after it spell the name.
  EXPECT_EQ(WindowSystem().ClipboardData("image/png").substr(1, 3), "PNG");

  TPicture picture;
  picture.Assign(Clipboard());
  auto* back = dynamic_cast<TBitmap*>(picture.Graphic());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width(), 5);
  EXPECT_EQ(back->Height(), 3);
  EXPECT_EQ(back->Canvas()->Pixels(4, 2), clRed);
  EXPECT_EQ(back->Canvas()->Pixels(0, 0), clBlue);
}

TEST_F(ClipboardTest, PngFromAnotherProgramLoadsIntoABitmap) {
  TBitmap source(4, 4);
  source.Canvas()->SetPixels(1, 1, clLime);
  Clipboard()->Assign(&source);
  std::string png = WindowSystem().ClipboardData("image/png");
  // The PNG is put back alone, so the load below cannot fall back on the BMP data that Assign also
  // offered.
  WindowSystem().SetClipboard({{"image/png", png}});
  TBitmap bitmap;
  bitmap.Assign(Clipboard());
  EXPECT_EQ(bitmap.Width(), 4);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clLime);
}

TEST_F(ClipboardTest, MetafileGoesOnAsEmf) {
  TMetafile metafile;
  metafile.SetWidth(40);
  metafile.SetHeight(20);
  {
    // The drawing reaches the metafile when its canvas is destroyed, so this inner scope must end
    // before the metafile is assigned to the clipboard.
    TMetafileCanvas canvas(&metafile, nullptr, u"Rorove", u"Strip Chart");
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(TRect(0, 0, 40, 20));
  }
  Clipboard()->Assign(&metafile);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_ENHMETAFILE));
  EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
  TPicture picture;
  picture.Assign(Clipboard());
  auto* back = dynamic_cast<TMetafile*>(picture.Graphic());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width(), 40);
  EXPECT_EQ(back->Height(), 20);
}

TEST_F(ClipboardTest, JpegPictureIsSeenUnderItsRegisteredFormat) {
  TBitmap bitmap(8, 8);
  bitmap.Canvas()->Brush()->SetColor(clWhite);
  bitmap.Canvas()->FillRect(TRect(0, 0, 8, 8));
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  TPicture picture;
  picture.SetGraphic(&jpeg);

  Clipboard()->Assign(&picture);
  EXPECT_FALSE(Clipboard()->HasFormat(87)) << "no format number is bound to JPEG pictures yet";
  RegisterPictureClipboardFormat(87, u"TJPEGImage");
  // No new Assign comes in between: the registration alone makes the picture already on the
  // clipboard visible under number 87.
  EXPECT_TRUE(Clipboard()->HasFormat(87));
  std::string bytes = WindowSystem().ClipboardData("image/jpeg");
  ASSERT_GE(bytes.size(), 2u);
  // FF D8 is the marker that opens a JPEG stream.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);

  TPicture back;
  back.Assign(Clipboard());
  ASSERT_NE(dynamic_cast<TJPEGImage*>(back.Graphic()), nullptr);
  EXPECT_EQ(back.Width(), 8);

  EXPECT_EQ(MessageOf<EClipboardException>([] { RegisterPictureClipboardFormat(88, u"TIcon"); }),
            u"The clipboard cannot hold pictures of class TIcon");
}

TEST_F(ClipboardTest, WhatCannotBeAssignedIsRefused) {
  EXPECT_EQ(MessageOf<EClipboardException>([] { Clipboard()->Assign(nullptr); }),
            u"Nothing to put on the clipboard");
  TStringList list;
  // Only the type of the exception matters here, so its text is merely compared with what
  // MessageOf gives when nothing is thrown.
  EXPECT_NE(MessageOf<EConvertError>([&] { Clipboard()->Assign(&list); }), u"(no exception)");
  // Text only: no picture to take.
  Clipboard()->SetAsText(u"text");
  TPicture picture;
  EXPECT_NE(MessageOf<EConvertError>([&] { picture.Assign(Clipboard()); }), u"(no exception)");
  EXPECT_EQ(picture.Graphic(), nullptr);
}

}  // namespace
