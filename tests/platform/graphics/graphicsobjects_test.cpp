// Colours, fonts, pens and brushes: values, names, change notification and property tables.

#include <gtest/gtest.h>

#include "platform/classes/Properties.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/Exceptions.h"

namespace {

// System colours are negative numbers: -16777201 is 0xFF00000F, a marker in the top byte and the
// GetSysColor index 15 in the lowest. ColorToRGB looks such a value up, while a plain colour just
// loses its top byte, so 0x12345678 gives 0x345678.
TEST(Colors, SystemColoursResolveThroughTheClassicTable) {
  EXPECT_EQ(clBtnFace, -16777201);
  EXPECT_EQ(ColorToRGB(clBtnFace), static_cast<Integer>(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
  EXPECT_EQ(ColorToRGB(clBtnShadow), 0x808080);
  EXPECT_EQ(ColorToRGB(clInfoBk), static_cast<Integer>(RGB(255, 255, 225)));
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
  EXPECT_EQ(ColorToRGB(0x12345678), 0x345678);
  EXPECT_EQ(GetSysColor(99), 0u);
  EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
  EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
  // 8421376 is 0x808000, blue and green at half strength without red; 8421504 is 0x808080.
  EXPECT_EQ(clTeal, 8421376);
  EXPECT_EQ(clGray, 8421504);
}

TEST(Colors, NamesBothWays) {
  struct TCase {
    TColor Color;
    const char16_t* Text;
  } cases[] = {
      {clBlack, u"clBlack"}, {clWindow, u"clWindow"}, {clBtnFace, u"clBtnFace"}, {clNone, u"clNone"},
      {clDefault, u"clDefault"}, {clMoneyGreen, u"clMoneyGreen"}, {cl3DDkShadow, u"cl3DDkShadow"},
      {0x00123456, u"$00123456"}, {static_cast<TColor>(0x0A0B0C0D), u"$0A0B0C0D"},
  };
  // Running both directions over one table pins the exact text: a named colour comes out as its
  // name, another as a dollar sign and eight upper-case hex digits padded with zeros.
  for (const TCase& c : cases) {
    EXPECT_EQ(ColorToString(c.Color), c.Text);
    EXPECT_EQ(StringToColor(c.Text), c.Color);
  }
  EXPECT_EQ(StringToColor(u"CLRED"), clRed);
  EXPECT_EQ(StringToColor(u"255"), clRed);
  EXPECT_THROW(StringToColor(u"clNoSuchColour"), EConvertError);
  EXPECT_THROW(StringToColor(u""), EConvertError);
}

// The height is the point size times the pixels per inch over 72, rounded and negated. At 96
// pixels per inch size 8 gives 10.67 and so -11, size 10 gives 13.33 and so -13.
TEST(Font, SizeAndHeightAt96PixelsPerInch) {
  TFont font;
  EXPECT_EQ(font.Name(), u"MS Sans Serif");
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
  EXPECT_EQ(font.Color(), clWindowText);
  struct TCase {
    Integer Size, Height;
  } cases[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {72, -96}};
  // The way back has to round as well: height -13 is 13 * 72 / 96 = 9.75 points, which must read
  // as 10 and not 9.
  for (const TCase& c : cases) {
    font.SetSize(c.Size);
    EXPECT_EQ(font.Height(), c.Height) << c.Size;
    font.SetHeight(c.Height);
    EXPECT_EQ(font.Size(), c.Size) << c.Height;
  }
  font.SetPixelsPerInch(600);  // a printer canvas
  // 10 * 600 / 72 is 83.33, hence -83; the resolution is set first so that this conversion uses
  // it.
  font.SetSize(10);
  EXPECT_EQ(font.Height(), -83);
}

TEST(Font, ChangesNotifyOnceAndHandlesFollowThem) {
  TFont font;
  int changes = 0;
  font.OnChange = [&](TObject*) { ++changes; };
  font.SetName(u"Arial");
  font.SetName(u"Arial");  // no change, no event
  font.SetStyle({fsBold, fsItalic});
  font.SetOrientation(900);
  EXPECT_EQ(changes, 3);
  HFONT handle = font.Handle();
  EXPECT_EQ(LogFontFaceName(handle->LogFont), u"Arial");
  EXPECT_EQ(handle->LogFont.lfWeight, FW_BOLD);
  EXPECT_EQ(handle->LogFont.lfItalic, 1);
  EXPECT_EQ(handle->LogFont.lfEscapement, 900);

  // A handle made elsewhere sets every attribute it carries.
  LOGFONT lf = handle->LogFont;
  // Three fields of the copied record are changed. The italic flag stays from before, which is why
  // the style ends up italic without bold, and Orientation follows lfEscapement.
  lf.lfEscapement = 2700;
  lf.lfWeight = FW_NORMAL;
  lf.lfHeight = -20;
  HFONT other = CreateFontIndirect(lf);
  font.SetHandle(other);
  EXPECT_EQ(font.Orientation(), 2700);
  EXPECT_EQ(font.Height(), -20);
  EXPECT_EQ(font.Style(), TFontStyles({fsItalic}));
  LOGFONT copy;
  EXPECT_EQ(GetObject(other, sizeof copy, &copy), static_cast<Integer>(sizeof copy));
  EXPECT_EQ(copy.lfHeight, -20);
  // The test made this handle and deletes it itself, so the font may not depend on it afterwards;
  // its height still has to read -20 below.
  DeleteObject(other);
  // Setting the font's own handle back is safe although the change replaces that handle.
  font.SetHandle(font.Handle());
  EXPECT_EQ(font.Height(), -20);
}

TEST(Font, AssignCopiesAndRefusesOtherObjects) {
  TFont a, b;
  a.SetName(u"Courier New");
  a.SetSize(12);
  a.SetColor(clRed);
  a.SetStyle({fsUnderline});
  // Counting starts after a is set up and before the copy: four attributes of b change, yet Assign
  // reports them as one event.
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  b.Assign(&a);
  EXPECT_EQ(b.Name(), u"Courier New");
  EXPECT_EQ(b.Height(), -16);
  EXPECT_EQ(b.Color(), clRed);
  EXPECT_EQ(b.Style(), TFontStyles({fsUnderline}));
  EXPECT_EQ(changes, 1);
  TPen pen;
  EXPECT_THROW(b.Assign(&pen), EConvertError);
}

// Values pass through the property table by name, enumerations as identifiers and sets as a
// bracketed list; the font's own getters then confirm that the text arrived.
TEST(Font, PublishedPropertiesReadAndWriteAsText) {
  TFont font;
  EXPECT_EQ(GetPropValue(&font, u"Color"), u"clWindowText");
  EXPECT_EQ(GetPropValue(&font, u"Charset"), u"DEFAULT_CHARSET");
  SetPropValue(&font, u"Color", u"clHighlight");
  EXPECT_EQ(font.Color(), clHighlight);
  SetPropValue(&font, u"Style", u"[fsBold,fsStrikeOut]");
  EXPECT_EQ(font.Style(), TFontStyles({fsBold, fsStrikeOut}));
  SetPropValue(&font, u"Charset", u"GB2312_CHARSET");
  EXPECT_EQ(font.Charset(), GB2312_CHARSET);
  const TPropInfo* size = TFont::StaticClassInfo().FindProperty(u"Size");
  ASSERT_NE(size, nullptr);
  EXPECT_FALSE(size->StoredConst);  // Height carries the size in form files
}

TEST(GetObject, CopiesTheLogicalRecordBehindAHandleIntoABufferBigEnough) {
  TFont font;
  font.SetName(u"Courier New");
  font.SetHeight(-17);
  font.SetStyle({fsBold, fsItalic, fsUnderline, fsStrikeOut});
  font.SetCharset(GB2312_CHARSET);
  LOGFONTW lf;
  ASSERT_EQ(GetObjectW(font.Handle(), sizeof lf, &lf), static_cast<Integer>(sizeof lf));
  EXPECT_EQ(LogFontFaceName(lf), u"Courier New");
  EXPECT_EQ(lf.lfHeight, -17);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfCharSet, GB2312_CHARSET);

  TPen pen;
  pen.SetWidth(3);
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(1, 2, 3));
  struct Case {
    const char* what;
    HGDIOBJ handle;
    Integer size;
    bool buffer;
    Integer result;
  };
  // With no buffer the call reports the size needed. A buffer one byte too short gives 0 instead
  // of a partial count, and so does a null handle.
  const Case cases[] = {
      {"font, no buffer: the size", font.Handle(), 0, false, sizeof(LOGFONT)},
      {"font, short buffer", font.Handle(), sizeof(LOGFONT) - 1, true, 0},
      {"pen", pen.Handle(), sizeof(LOGPEN), true, sizeof(LOGPEN)},
      {"brush", brush, sizeof(LOGBRUSH), true, sizeof(LOGBRUSH)},
      {"no handle", nullptr, sizeof(LOGFONT), true, 0},
  };
  for (const Case& c : cases) {
    alignas(LOGFONT) unsigned char buffer[sizeof(LOGFONT)] = {};
    EXPECT_EQ(GetObjectW(c.handle, c.size, c.buffer ? buffer : nullptr), c.result) << c.what;
  }
  LOGPEN lp;
  GetObject(pen.Handle(), sizeof lp, &lp);
  EXPECT_EQ(lp.lopnWidth.X, 3);
  LOGBRUSH lb;
  GetObject(brush, sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, BS_HATCHED);
  EXPECT_EQ(lb.lbHatch, HS_CROSS);
  // CreateHatchBrush gave this brush to the test, which therefore deletes it; the font and pen
  // handles are left to their objects.
  DeleteObject(brush);
}

TEST(PenAndBrush, DefaultsHandlesAndRules) {
  TPen pen;
  EXPECT_EQ(pen.Color(), clBlack);
  EXPECT_EQ(pen.Width(), 1);
  EXPECT_EQ(pen.Mode(), pmCopy);
  pen.SetColor(clBtnShadow);
  pen.SetStyle(psDashDot);
  pen.SetWidth(-3);  // ignored
  EXPECT_EQ(pen.Width(), 1);
  // The record behind the handle holds the RGB value that clBtnShadow resolves to, not the system
  // colour constant.
  EXPECT_EQ(pen.Handle()->LogPen.lopnColor, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(pen.Handle()->LogPen.lopnStyle, PS_DASHDOT);
  EXPECT_EQ(GetPropValue(&pen, u"Mode"), u"pmCopy");

  TBrush brush;
  EXPECT_EQ(brush.Color(), clWhite);
  EXPECT_EQ(brush.Style(), bsSolid);
  // A hatched style is split over two fields: lbStyle says that the brush is hatched, lbHatch says
  // with which pattern.
  brush.SetStyle(bsDiagCross);
  EXPECT_EQ(brush.Handle()->LogBrush.lbStyle, BS_HATCHED);
  EXPECT_EQ(brush.Handle()->LogBrush.lbHatch, HS_DIAGCROSS);
  brush.SetStyle(bsClear);
  EXPECT_EQ(brush.Handle()->LogBrush.lbStyle, BS_NULL);
  brush.SetColor(clRed);  // a colour makes a clear brush solid again
  EXPECT_EQ(brush.Style(), bsSolid);
}

}  // namespace
