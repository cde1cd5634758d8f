// Colour arithmetic on the 0..240 scale, shades and blends, the visual-style mapping, and the
// screen's colour count read from Xvfb screens of 8 and 24 bits.

#include <gtest/gtest.h>

#include <memory>

#include "tests/platform/controls/X11TestSupport.h"
#include "widgets/RzColors.h"

using namespace Rz;

namespace {

// Checks the conversions between RGB and hue, saturation and luminance, then the shades, blends
// and comparisons built on them, against values worked out beforehand. THsl and HslOf gather the
// three output bytes into one value that can be compared and printed. The StyleMapping tests
// install a replacement for the global style services and must put it back afterwards. The last
// test starts its own X servers to read the screen's colour depth.
struct THsl {
  int H, S, L;
  friend bool operator==(const THsl&, const THsl&) = default;
};
// The bytes are widened to int, since a stream would print a Byte as a character.
THsl HslOf(TColor c) {
  Byte h, s, l;
  ColorToHueSatLum(c, h, s, l);
  return {h, s, l};
}
std::ostream& operator<<(std::ostream& os, const THsl& v) { return os << "(" << v.H << "," << v.S << "," << v.L << ")"; }

TEST(Colors, ColorsConvertToHueSaturationAndLuminance) {
  // The primaries lie 80 apart on the hue scale. For RGB(255, 40, 0) the hue is 40 / 255 of the 40
  // steps from red to yellow, cut to 6. Navy's luminance is 128 * 240 / 510, cut to 60.
  struct TCase {
    TColor Color;
    THsl Expected;
  } cases[] = {
      {clBlack, {0, 0, 0}},
      {clWhite, {0, 0, 240}},
      {static_cast<TColor>(RGB(128, 128, 128)), {0, 0, 120}},  // greys have no hue nor saturation
      {clRed, {0, 240, 120}},
      {clLime, {80, 240, 120}},
      {clBlue, {160, 240, 120}},
      {clNavy, {160, 240, 60}},
      {static_cast<TColor>(RGB(255, 40, 0)), {6, 240, 120}},
  };
  for (const TCase& c : cases) EXPECT_EQ(HslOf(c.Color), c.Expected) << std::hex << c.Color;
  // A system colour is resolved first.
  EXPECT_EQ(HslOf(clBtnFace), HslOf(ColorToRGB(clBtnFace)));
  EXPECT_EQ(GetColorHue(clBlue), 160);
}

TEST(Colors, HueSatLumConvertBackWithTheHueCircleClosingAt239) {
  // Hue 120 is slightly more than half of a 239-step circle, just past cyan, so green has already
  // dropped from 255 to 252. A colour converted there and back may therefore differ a little.
  struct TCase {
    int H, S, L;
    COLORREF Expected;
  } cases[] = {
      {0, 0, 240, RGB(255, 255, 255)},
      {0, 0, 0, RGB(0, 0, 0)},
      {80, 0, 0, RGB(0, 0, 0)},         // no luminance: black whatever the hue
      {0, 240, 120, RGB(255, 0, 0)},
      {240, 240, 120, RGB(255, 0, 0)},  // hue 240 is red again
      {239, 240, 120, RGB(255, 0, 0)},
      {160, 240, 60, RGB(2, 0, 128)},   // a hue step is 1/239 of the circle
      {120, 240, 120, RGB(0, 252, 255)},
      {0, 0, 255, RGB(255, 255, 255)},  // luminance above 240 saturates
  };
  for (const TCase& c : cases)
    EXPECT_EQ(HueSatLumToColor(static_cast<Byte>(c.H), static_cast<Byte>(c.S), static_cast<Byte>(c.L)),
              static_cast<TColor>(c.Expected))
        << c.H << "," << c.S << "," << c.L;
}

TEST(Colors, ShadesMoveOnlyTheLuminanceAndStopAtTheEnds) {
  const TColor grey = static_cast<TColor>(RGB(128, 128, 128));
  // The grey has luminance 120. Taking off 50 leaves 70, and 70 * 255 / 240 rounds to 74. Adding
  // 50 gives 170, which rounds to 181.
  EXPECT_EQ(DarkerColor(grey, 50), static_cast<TColor>(RGB(74, 74, 74)));
  EXPECT_EQ(LighterColor(grey, 50), static_cast<TColor>(RGB(181, 181, 181)));
  EXPECT_EQ(LighterColor(clWhite, 100), clWhite);
  EXPECT_EQ(DarkerColor(clBlack, 50), clBlack);
  // Red has luminance 120 too, so this reaches exactly zero.
  EXPECT_EQ(DarkerColor(clRed, 120), clBlack);
  EXPECT_EQ(AdjustColor(grey, -50), DarkerColor(grey, 50));
  EXPECT_EQ(AdjustColor(grey, 50), LighterColor(grey, 50));
  EXPECT_EQ(AdjustColor(clBtnFace, 0), clBtnFace) << "no adjustment leaves even a system colour alone";
}

TEST(Colors, BlendsMixEachChannelByAlpha) {
  EXPECT_EQ(BlendColors(clRed, clBlue, 255), clRed);
  EXPECT_EQ(BlendColors(clRed, clBlue, 0), clBlue);
  // Alpha is the first colour's share out of 255: red keeps 128 and blue gets the remaining 127.
  EXPECT_EQ(BlendColors(clRed, clBlue, 128), static_cast<TColor>(RGB(128, 0, 127)));
  EXPECT_EQ(BlendColors(clBtnFace, clBlack, 255), ColorToRGB(clBtnFace)) << "system colours are resolved";
}

TEST(Colors, SimilarityLooksAtHueAndLuminanceOnly) {
  EXPECT_TRUE(ColorsAreSimilar(clRed, static_cast<TColor>(RGB(255, 40, 0))));
  // The hue is the same and the luminance is 141 against 120, which is still close enough.
  EXPECT_TRUE(ColorsAreSimilar(clRed, static_cast<TColor>(RGB(200, 100, 100)))) << "saturation is ignored";
  EXPECT_FALSE(ColorsAreSimilar(clRed, clLime)) << "hues 80 apart";
  EXPECT_FALSE(ColorsAreSimilar(clRed, static_cast<TColor>(RGB(64, 0, 0)))) << "luminances 90 apart";
  EXPECT_EQ(ComplementColor(clRed, 120), static_cast<TColor>(RGB(0, 252, 255)));
  // Hue 160 plus 120 wraps round 240 to 40. The hue is compared with that of a converted colour,
  // not with 40 itself, because the conversion can shift it.
  EXPECT_EQ(GetColorHue(ComplementColor(clBlue, 120)), GetColorHue(HueSatLumToColor(40, 240, 120)));
}

TEST(Colors, RectanglesAreCentredWithDivisionTowardZero) {
  EXPECT_EQ(RectCenteredIn(Rect(0, 0, 10, 10), 3, 3), Rect(3, 3, 6, 6));
  EXPECT_EQ(RectCenteredIn(Rect(0, 0, 10, 10), 14, 2), Rect(-2, 4, 12, 6));
  // The left edge is (-10 - 1 - 4) / 2 = -7.5, cut to -7. Rounding down would give -8.
  EXPECT_EQ(RectCenteredIn(Rect(-10, -10, -1, -1), 4, 4), Rect(-7, -7, -3, -3));
}

// A custom style that maps every system colour to one colour and names its style colours.
class TStyled : public TRecordingStyleServices {
public:
  bool IsSystemStyle() const override { return false; }
  // The three overrides ignore their argument and return different colours, so a result shows
  // which of them was asked.
  TColor GetSystemColor(TColor) override { return clPurple; }
  TColor GetStyleColor(TStyleColor) override { return clTeal; }
  TColor GetStyleFontColor(TStyleFont) override { return clOlive; }
};

class StyleMapping : public ::testing::Test {
protected:
  // The services are global, so a style left installed would change the colours in later tests.
  void TearDown() override { SetStyleServices(nullptr); }
};

TEST_F(StyleMapping, TheSystemStyleLeavesColoursAloneAndAStyleMapsThem) {
  EXPECT_TRUE(UsingSystemStyle());
  EXPECT_FALSE(StyleServicesEnabled());
  // Without a custom style a system colour comes back unresolved, and the other two lookups answer
  // clNone.
  EXPECT_EQ(ActiveStyleSystemColor(clBtnFace), clBtnFace);
  EXPECT_EQ(ActiveStyleColor(scPanel), clNone);
  EXPECT_EQ(ActiveStyleFontColor(3), clNone);
  SetStyleServices(std::make_unique<TStyled>());
  EXPECT_FALSE(UsingSystemStyle());
  EXPECT_TRUE(StyleServicesEnabled());
  EXPECT_EQ(ActiveStyleSystemColor(clBtnFace), clPurple);
  EXPECT_EQ(ActiveStyleColor(scPanel), clTeal);
  EXPECT_EQ(ActiveStyleFontColor(3), clOlive);
}

TEST_F(StyleMapping, ThemedElementColoursComeFromTheThemeOnlyWhenItIsOn) {
  EXPECT_EQ(GetThemedElementColor(0), clBtnFace);
  // The raw pointer is kept to read the records after ownership has passed on. It stays valid
  // until TearDown replaces the services.
  auto* themed = new TRecordingStyleServices;
  themed->ElementColor = clMaroon;
  SetStyleServices(std::unique_ptr<TCustomStyleServices>(themed));
  EXPECT_EQ(GetThemedElementColor(0), clMaroon);
  ASSERT_EQ(themed->Records.size(), 1u);
  EXPECT_EQ(themed->Records[0].Details.Element, teEdit);
  EXPECT_EQ(themed->Records[0].PropId, TMT_BORDERCOLOR);
  // Indexes 8 and -1 give white although the theme is on and would answer maroon.
  EXPECT_EQ(GetThemedElementColor(8), clWhite);
  EXPECT_EQ(GetThemedElementColor(-1), clWhite);
}

TEST(Colors, TheScreenHasMoreThan256ColoursOnlyAbove8BitsAPixel) {
  if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  const struct {
    const char* Screen;
    bool More;
  } cases[] = {{"640x480x8", false}, {"640x480x24", true}};
  for (const auto& c : cases) {
    TXvfb server;
    std::string whyNot;
    // The check has to run between Start and Stop, while the server is up. Eight bits give exactly
    // 256 colours, which is not more than 256.
    ASSERT_TRUE(server.Start(whyNot, false, c.Screen)) << whyNot;
    EXPECT_EQ(HasMoreThan256Colors(), c.More) << c.Screen;
    server.Stop();
  }
}

}  // namespace
