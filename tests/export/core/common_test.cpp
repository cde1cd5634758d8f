// The shared export routines: wide-string replace, numbered file names, separators, page units,
// SQL literals for large values and pictures by kind.

#include "export/core/QExport4Common.h"
#include "export/core/QExport4Graphics.h"
#include "export/core/QExport4SqlLiterals.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/PngImage.h"
#include "platform/system/StringStream.h"
#include "tests/export/core/ExportFixture.h"

using namespace QExport4Test;

// Text positions here are 1-based and 0 means not found. The separator functions take the decimal
// separator first, then the thousand separator.
TEST(ExportRoutines, TextsNamesAndSeparators) {
  EXPECT_EQ(ReplaceWideText(u"aXbxc", u"x", u"-", rwtReplaceAll | rwtIgnoreCase), u"a-b-c");
  // With no flags the match is case-sensitive, so the capital X is passed over and the lower-case
  // x is replaced.
  EXPECT_EQ(ReplaceWideText(u"aXbxc", u"x", u"-", 0), u"aXb-c");
  // An empty pattern matches nothing and gives the text back unchanged.
  EXPECT_EQ(ReplaceWideText(u"aXbxc", u"", u"-", rwtReplaceAll), u"aXbxc");
  EXPECT_EQ(FindWideSubStrFrom(u"b", u"abcb", 3), 4);
  // A start beyond the end of the text counts as not found.
  EXPECT_EQ(FindWideSubStrFrom(u"b", u"abcb", 9), 0);
  EXPECT_EQ(MakeNumberedFileName(u"report.html", 12, 3), u"report012.html");
  // The last argument is the least number of digits: 3 turns 12 into 012, while 0 adds no padding.
  EXPECT_EQ(MakeNumberedFileName(u"page.html", 3, 0), u"page3.html");
  // The two characters trade places. Replacing them one after the other over the whole text would
  // merge them: "1.234,56" would first become "1,234,56", and the decimal comma could no longer be
  // told apart.
  EXPECT_EQ(ConvertToInvariantSeparators(u"1.234,56", u',', u'.'), u"1,234.56");
  EXPECT_EQ(ConvertToInvariantSeparators(u"#.##0,00", u',', u'.'), u"#,##0.00");
  EXPECT_EQ(ConvertFromInvariantSeparators(u"1,234.56", u',', u'.'), u"1.234,56");
  EXPECT_EQ(UpperCaseAsciiAnsi("ab\xE9z"), "AB\xE9Z");
  TQExportCharSet set;
  set.set('<');
  EXPECT_TRUE(CharInAnsiSet(u'<', set));
  EXPECT_FALSE(CharInAnsiSet(u'\x13C', set));  // above 255: never in the set
}

TEST(ExportRoutines, PageUnits) {
  // A dot is 1/72 inch: 100 / 72 = 1.3889, kept to two decimals for inches.
  EXPECT_DOUBLE_EQ(DotsToUnits(unInch, 100), 1.39);
  EXPECT_EQ(UnitsToDots(unMillimeter, 10), 28);
  EXPECT_EQ(UnitsToDots(unInch, 8.27), 595);
  // 72 dots are 25.4 mm, but millimetres come back whole.
  EXPECT_DOUBLE_EQ(DotsToUnits(unMillimeter, 72), 25);
  EXPECT_DOUBLE_EQ(RoundToDecimals(0, 2.5), 2);  // halves to even
  EXPECT_DOUBLE_EQ(PageFormatHeight(pfA3), 420 / 25.4);  // ISO papers are whole millimetres
}

TEST(ExportRoutines, SQLLiteralsOfLargeValues) {
  // The expected bytes depend on the user's code page: in 1252 é is the single byte E9, which is
  // octal 351 in the PostgreSQL literal below.
  TUserCodePages westernUser("en_US");
  EXPECT_EQ(DB2BlobLiteral(u"AB"), u"BLOB(X'4142')");
  EXPECT_EQ(DB2BlobLiteral(String(16336, u'a')), kBlobTooLong);
  // C++ escaping halves the backslashes: the literal really holds two before each octal code, 047
  // for the quote and 134 for the backslash.
  EXPECT_EQ(PgBlobLiteral(u"a'b\\é"), u"'a\\\\047b\\\\134\\\\351'");
  EXPECT_EQ(PgBlobLiteral(u""), u"''");
  EXPECT_EQ(MySQLBlobLiteral(u""), u"''");
  EXPECT_EQ(MSBlobLiteral(u"\x01z"), u"0x017A");
  // This one adds no surrounding quotes; it only escapes the content.
  EXPECT_EQ(IBBlobLiteral(u"it's \"a\"\r\n\\"), u"it''s \\\"a\\\"\\r\\n\\\\");
  EXPECT_EQ(OracleLobLiteral(u"it's", ftOraClob), u"TO_CLOB('it''s')");
  EXPECT_EQ(OracleLobLiteral(u"AB", ftOraBlob), u"HEXTORAW('4142')");
  // An oversized value is replaced by a quoted message, so the result is still a string literal.
  EXPECT_EQ(OracleLobLiteral(String(4001, u'a'), ftOraClob), u"'-- !!! LOB value is too long !!! --'");
}

TEST(ExportRoutines, PicturesLoadByTheirKind) {
  TBitmap bitmap;
  bitmap.SetSize(4, 3);
  TPngImage png;
  png.Assign(&bitmap);
  TMemoryStream pngData;
  png.SaveToStream(pngData);
  TQEImagePartType kind;
  // Nothing here rewinds pngData after saving, so the loader must not rely on its caller for that.
  auto picture = LoadGraphicFromStream(&pngData, kind);
  EXPECT_EQ(kind, iptPng);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 4);

  TMetafile metafile;
  metafile.SetWidth(10);
  metafile.SetHeight(10);
  {
    // The metafile receives the recorded drawing when its canvas is destroyed, so this scope has
    // to close before SaveToStream.
    TMetafileCanvas canvas(&metafile, 0);
    canvas.Rectangle(1, 1, 8, 8);
  }
  TMemoryStream emfData;
  metafile.SaveToStream(emfData);
  EXPECT_TRUE(LoadGraphicFromStream(&emfData, kind));
  EXPECT_EQ(kind, iptEmf);

  TStringStream text("just some text, no picture");
  // kind still holds iptEmf from the call before, so the check below also proves that a failed
  // load resets it.
  EXPECT_FALSE(LoadGraphicFromStream(&text, kind));
  EXPECT_EQ(kind, iptUnknown);
  EXPECT_FALSE(LoadGraphicFromStream(nullptr, kind));
  EXPECT_EQ(ImageTypeExtension(iptJpeg), u"jpeg");
  EXPECT_EQ(ImageTypeExtension(iptUnknown), u"");
}
